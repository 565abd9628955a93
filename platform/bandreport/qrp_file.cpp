// The prepared-report file (.QRP): a versioned binary file written with QDataStream.
//
//   magic "VKQRP\r\n\x1a", format version (quint16), report title (UTF-8 bytes),
//   font table: count, then name, size, style bits, colour per font,
//   pages: count, then width, height (mm), operation count and the operations
//   (kind, alignment, font, pen width, colour, box x, y, width, height, UTF-8 text).
//
// Reading checks every count against what is left of the file and every index against its
// table, so a damaged file is refused with a message instead of being half read.
#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <cstring>

#include "platform/bandreport/export_filter.h"
#include "platform/bandreport/page_store.h"

namespace plat {

namespace {

constexpr char kMagic[8] = {'V', 'K', 'Q', 'R', 'P', '\r', '\n', '\x1a'};
constexpr quint16 kVersion = 1;
// Bytes an operation takes at least (its fields and an empty text): bounds the counts read.
constexpr qint64 kMinOpBytes = 1 + 1 + 2 + 4 + 4 + 4 * 8 + 4;
constexpr qint64 kMinPageBytes = 8 + 8 + 4;
constexpr qint64 kMinFontBytes = 4 + 8 + 1 + 4;
constexpr double kMaxPageMM = 10000;

QByteArray Bytes(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }
std::string Str(const QByteArray& b) { return std::string(b.constData(), static_cast<size_t>(b.size())); }

std::string Named(const std::string& name) { return name.empty() ? std::string("(stream)") : name; }

[[noreturn]] void Damaged(const std::string& name)
{
    throw EReportFileError("The prepared report file '" + Named(name) + "' is damaged");
}

class Reader {
public:
    Reader(QIODevice& device, std::string name) : device_(device), in_(&device), name_(std::move(name))
    {
        in_.setVersion(QDataStream::Qt_6_0);
    }

    template <class T> T Read()
    {
        T value{};
        in_ >> value;
        Check();
        return value;
    }
    std::string Text()
    {
        QByteArray b;
        in_ >> b;
        Check();
        return Str(b);
    }
    // A count of items of at least `minBytes` each that must fit in the rest of the file.
    quint32 Count(qint64 minBytes)
    {
        const auto n = Read<quint32>();
        if (static_cast<qint64>(n) * minBytes > device_.bytesAvailable())
            Damaged(name_);
        return n;
    }
    void Check()
    {
        if (in_.status() != QDataStream::Ok)
            Damaged(name_);
    }
    QDataStream& Stream() { return in_; }
    const std::string& Name() const { return name_; }

private:
    QIODevice& device_;
    QDataStream in_;
    std::string name_;
};

double Size(Reader& r)
{
    const auto v = r.Read<double>();
    if (!(v > 0 && v <= kMaxPageMM))
        Damaged(r.Name());
    return v;
}

TDrawOp ReadOp(Reader& r, size_t fontCount)
{
    TDrawOp op;
    const auto kind = r.Read<quint8>();
    const auto align = r.Read<quint8>();
    if (kind > static_cast<quint8>(TDrawOpKind::Ellipse) || align > static_cast<quint8>(TReportAlignment::taCenter))
        Damaged(r.Name());
    op.Kind = static_cast<TDrawOpKind>(kind);
    op.Alignment = static_cast<TReportAlignment>(align);
    op.Font = r.Read<quint16>();
    if (op.Kind == TDrawOpKind::Text && op.Font >= fontCount)
        Damaged(r.Name());
    op.PenWidth = r.Read<float>();
    op.Color = r.Read<qint32>();
    const auto x = r.Read<double>(), y = r.Read<double>(), w = r.Read<double>(), h = r.Read<double>();
    op.Rect = QRectF(x, y, w, h);
    op.Text = r.Text();
    return op;
}

void WriteOp(QDataStream& out, const TDrawOp& op)
{
    out << static_cast<quint8>(op.Kind) << static_cast<quint8>(op.Alignment) << static_cast<quint16>(op.Font)
        << op.PenWidth << static_cast<qint32>(op.Color) << op.Rect.x() << op.Rect.y() << op.Rect.width()
        << op.Rect.height() << Bytes(op.Text);
}

std::string DeviceName(QIODevice& device)
{
    auto* file = qobject_cast<QFileDevice*>(&device);
    return file ? file->fileName().toStdString() : std::string();
}

} // namespace

void TPreparedPages::SaveToStream(QIODevice& device) const
{
    QDataStream out(&device);
    out.setVersion(QDataStream::Qt_6_0);
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    out.writeRawData(kMagic, sizeof kMagic);
    out << kVersion << Bytes(Title);
    out << static_cast<quint32>(fonts_.size());
    for (const auto& f : fonts_) {
        const quint8 style = (f.Bold ? 1 : 0) | (f.Italic ? 2 : 0) | (f.Underline ? 4 : 0) | (f.StrikeOut ? 8 : 0);
        out << Bytes(f.Name) << f.Size << style << static_cast<qint32>(f.Color);
    }
    out << static_cast<quint32>(pages_.size());
    for (const auto& page : pages_) {
        out << page.size_.width() << page.size_.height() << static_cast<quint32>(page.ops_.size());
        for (const auto& op : page.ops_)
            WriteOp(out, op);
    }
    if (out.status() != QDataStream::Ok)
        throw EReportFileError("Cannot write the prepared report file '" + Named(DeviceName(device)) + "'");
}

void TPreparedPages::LoadFromStream(QIODevice& device)
{
    Reader r(device, DeviceName(device));
    r.Stream().setFloatingPointPrecision(QDataStream::DoublePrecision);
    char magic[sizeof kMagic];
    if (r.Stream().readRawData(magic, sizeof magic) != sizeof magic || std::memcmp(magic, kMagic, sizeof magic) != 0)
        throw EReportFileError("'" + Named(r.Name()) + "' is not a prepared report file");
    const auto version = r.Read<quint16>();
    if (version == 0 || version > kVersion)
        throw EReportFileError("The prepared report file '" + Named(r.Name()) + "' has an unknown format version (" +
                               std::to_string(version) + ")");
    TPreparedPages loaded;
    loaded.Title = r.Text();
    const quint32 fontCount = r.Count(kMinFontBytes);
    for (quint32 i = 0; i < fontCount; ++i) {
        TReportFont f;
        f.Name = r.Text();
        f.Size = r.Read<double>();
        const auto style = r.Read<quint8>();
        f.Bold = style & 1;
        f.Italic = style & 2;
        f.Underline = style & 4;
        f.StrikeOut = style & 8;
        f.Color = r.Read<qint32>();
        loaded.fonts_.push_back(std::move(f));
    }
    const quint32 pageCount = r.Count(kMinPageBytes);
    for (quint32 i = 0; i < pageCount; ++i) {
        const double w = Size(r);
        const double h = Size(r);
        TPreparedPage& page = loaded.AddPage(QSizeF(w, h));
        const quint32 opCount = r.Count(kMinOpBytes);
        page.ops_.reserve(opCount);
        for (quint32 k = 0; k < opCount; ++k)
            page.ops_.push_back(ReadOp(r, loaded.fonts_.size()));
    }
    *this = std::move(loaded);
}

void TPreparedPages::SaveToFile(const std::string& fileName) const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    SaveToStream(buffer);
    WriteExportFile(fileName, bytes.toStdString());
}

void TPreparedPages::LoadFromFile(const std::string& fileName)
{
    QFile file(QString::fromStdString(fileName));
    if (!file.open(QIODevice::ReadOnly))
        throw EReportFileError("Cannot open file '" + fileName + "'");
    LoadFromStream(file);
}

} // namespace plat

// The prepared-report file: round trip and damaged files.
#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <gtest/gtest.h>

#include "bandreport/report_fixture.h"
#include "support/temp_dir.h"

using namespace plat;
using namespace bandtest;

namespace {

std::string ReadQrpFile(const std::string& name)
{
    QFile f(QString::fromStdString(name));
    f.open(QIODevice::ReadOnly);
    return f.readAll().toStdString();
}

void WriteAll(const std::string& name, const std::string& bytes)
{
    QFile f(QString::fromStdString(name));
    f.open(QIODevice::WriteOnly);
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string Prepared(TPreparedPages& out)
{
    StockReport r(Numbered(60, 20));
    r.AddGroup(false);
    auto* line = Add<TReportShape>(r.columnHeader, 0, 5, 190, 1);
    line->SetPenWidth(0.3);
    auto* frame = Add<TReportShape>(r.summary, 0, 0, 190, 6);
    frame->SetShape(TReportShapeType::stRectangle);
    r.report->ReportTitle = "Stan wyposażenia";
    r.report->Prepare();
    out = r.Pages();
    testsupport::TempDir dir;
    r.report->Printer().Save(dir.file("r.qrp"));
    return ReadQrpFile(dir.file("r.qrp"));
}

} // namespace

TEST(PreparedReportFile, RoundTripKeepsPagesTextsAndShapes)
{
    TPreparedPages original;
    const std::string bytes = Prepared(original);
    testsupport::TempDir dir;
    WriteAll(dir.file("copy.QRP"), bytes);

    TReportPrinter printer;
    printer.Load(dir.file("copy.QRP"));
    const TPreparedPages& loaded = printer.Pages();
    EXPECT_TRUE(printer.Finished());
    EXPECT_EQ(loaded.Title, "Stan wyposażenia");
    ASSERT_EQ(loaded.Count(), original.Count());
    EXPECT_EQ(loaded.Fonts(), original.Fonts());
    for (int p = 0; p < loaded.Count(); ++p) {
        EXPECT_EQ(loaded.Page(p).SizeMM(), original.Page(p).SizeMM());
        const auto& a = original.Page(p).Ops();
        const auto& b = loaded.Page(p).Ops();
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].Kind, b[i].Kind);
            EXPECT_EQ(a[i].Text, b[i].Text);
            EXPECT_EQ(a[i].Rect, b[i].Rect);
            EXPECT_EQ(a[i].Font, b[i].Font);
            EXPECT_EQ(a[i].Alignment, b[i].Alignment);
            EXPECT_EQ(a[i].PenWidth, b[i].PenWidth);
        }
    }
    // Saving what was loaded gives the same file.
    printer.Save(dir.file("again.qrp"));
    EXPECT_EQ(ReadQrpFile(dir.file("again.qrp")), bytes);
    // A loaded page still paints.
    EXPECT_FALSE(loaded.Picture(0).boundingRect().isEmpty());
}

TEST(PreparedReportFile, DamagedFilesAreRefusedAndKeepThePages)
{
    TPreparedPages original;
    const std::string good = Prepared(original);
    std::string badVersion = good;
    badVersion[9] = 99;   // the version follows the 8-byte magic (big-endian quint16)
    std::string hugeCount = good;
    // The title's length follows the version: make it claim more bytes than the file has.
    hugeCount[10] = '\x7f';

    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"empty", "", "is not a prepared report file"},
        {"other file", "%PDF-1.4 something else", "is not a prepared report file"},
        {"magic only", good.substr(0, 8), "is damaged"},
        {"later version", badVersion, "unknown format version (99)"},
        {"truncated in the pages", good.substr(0, good.size() / 2), "is damaged"},
        {"truncated by one byte", good.substr(0, good.size() - 1), "is damaged"},
        {"impossible length", hugeCount, "is damaged"},
    };
    testsupport::TempDir dir;
    for (const auto& c : cases) {
        TReportPrinter printer;
        printer.Pages() = original;
        const std::string name = dir.file(std::string(c.name) + ".qrp");
        WriteAll(name, c.bytes);
        try {
            printer.Load(name);
            ADD_FAILURE() << c.name;
        } catch (const EReportFileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << c.name;
        }
        EXPECT_EQ(printer.PageCount(), original.Count()) << c.name;
    }
    TReportPrinter printer;
    EXPECT_THROW(printer.Load(dir.file("missing.qrp")), EReportFileError);
    EXPECT_THROW(printer.Save(dir.file("no/such/folder/x.qrp")), EReportFileError);
}

// Every single damaged byte of a small file is either read or refused, never a crash.
TEST(PreparedReportFile, FlippedBytesNeverCrash)
{
    TPreparedPages pages;
    pages.Title = "t";
    TDrawOp op;
    op.Font = pages.FontIndex(TReportFont{});
    op.Text = "abc";
    op.Rect = QRectF(1, 2, 3, 4);
    pages.AddPage(QSizeF(210, 297)).Add(op);
    op.Kind = TDrawOpKind::Line;
    pages.Page(0).Add(op);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    pages.SaveToStream(buffer);
    const QByteArray good = buffer.data();
    for (int i = 0; i < good.size(); ++i)
        for (const char value : {'\x00', '\xff', '\x05'}) {
            QByteArray bytes = good;
            bytes[i] = value;
            QBuffer in(&bytes);
            in.open(QIODevice::ReadOnly);
            TPreparedPages loaded;
            try {
                loaded.LoadFromStream(in);
                for (int p = 0; p < loaded.Count(); ++p)
                    for (const TDrawOp* t : loaded.Texts(p))
                        EXPECT_LT(t->Font, loaded.Fonts().size());
            } catch (const EReportFileError&) {
            }
        }
}

// Only the pictures of the pages asked for last are kept; an older page's is made again.
TEST(PreparedPages, KeepsThePicturesOfRecentPagesOnly)
{
    TPreparedPages pages;
    const int count = static_cast<int>(TPreparedPages::kKeptPictures) + 4;
    for (int i = 0; i < count; ++i) {
        TDrawOp op;
        op.Kind = TDrawOpKind::Frame;
        op.Rect = QRectF(10, 10, 50, 20 + i);
        pages.AddPage(QSizeF(210, 297)).Add(op);
    }
    const QPicture first = pages.Picture(0);
    EXPECT_EQ(pages.Picture(0).data(), first.data()); // kept while it is recent
    for (int i = 1; i < count; ++i)
        pages.Picture(i);
    const QPicture last = pages.Picture(count - 1);
    EXPECT_EQ(pages.Picture(count - 1).data(), last.data());
    const QPicture again = pages.Picture(0);
    EXPECT_NE(again.data(), first.data());
    EXPECT_EQ(again.size(), first.size()); // the same drawing, made again
}

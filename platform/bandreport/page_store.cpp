#include "platform/bandreport/page_store.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTransform>
#include <algorithm>

namespace plat {

namespace {

int QtAlignment(TReportAlignment a)
{
    switch (a) {
    case TReportAlignment::taRightJustify: return Qt::AlignRight;
    case TReportAlignment::taCenter: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

QRectF Scaled(const QRectF& r, double scale, QPointF origin)
{
    return QRectF(origin.x() + r.x() * scale, origin.y() + r.y() * scale, r.width() * scale, r.height() * scale);
}

QPen ReportPen(const TDrawOp& op, double scale)
{
    QPen pen(ReportColor(op.Color));
    pen.setWidthF(std::max(1.0, op.PenWidth * scale));
    return pen;
}

} // namespace

QFont ToQFont(const TReportFont& font)
{
    QFont f(QString::fromStdString(font.Name));
    f.setPointSizeF(font.Size > 0 ? font.Size : 10);
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    f.setStrikeOut(font.StrikeOut);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QColor ReportColor(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

const TPreparedPage& TPreparedPages::Page(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return pages_[static_cast<size_t>(index)];
}

TPreparedPage& TPreparedPages::Page(int index)
{
    return const_cast<TPreparedPage&>(static_cast<const TPreparedPages&>(*this).Page(index));
}

TPreparedPage& TPreparedPages::AddPage(QSizeF sizeMM)
{
    pages_.emplace_back(sizeMM);
    return pages_.back();
}

void TPreparedPages::Clear()
{
    pages_.clear();
    fonts_.clear();
    keptPictures_.clear();
}

uint16_t TPreparedPages::FontIndex(const TReportFont& font)
{
    for (size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i] == font)
            return static_cast<uint16_t>(i);
    if (fonts_.size() >= 0xFFFF)
        return 0;
    fonts_.push_back(font);
    return static_cast<uint16_t>(fonts_.size() - 1);
}

std::vector<const TDrawOp*> TPreparedPages::Texts(int index) const
{
    std::vector<const TDrawOp*> texts;
    for (const auto& op : Page(index).Ops())
        if (op.Kind == TDrawOpKind::Text)
            texts.push_back(&op);
    return texts;
}

const TDrawOp* TPreparedPages::FindText(int index, const std::string& text) const
{
    for (const auto& op : Page(index).Ops())
        if (op.Kind == TDrawOpKind::Text && op.Text == text)
            return &op;
    return nullptr;
}

void TPreparedPages::Render(int index, QPainter& painter, double scale, QPointF origin) const
{
    const TPreparedPage& page = Page(index);
    const int deviceDpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    const double fontScale = scale * 25.4 / (deviceDpi > 0 ? deviceDpi : 96);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Texts are drawn kTextScale times larger under the inverse scale (see text_wrap.h).
    const QTransform shapes = painter.transform();
    const QTransform texts = QTransform::fromScale(1 / kTextScale, 1 / kTextScale) * shapes;
    int currentFont = -1;
    for (const TDrawOp& op : page.ops_) {
        const QRectF r = Scaled(op.Rect, scale, origin);
        painter.setTransform(op.Kind == TDrawOpKind::Text ? texts : shapes);
        switch (op.Kind) {
        case TDrawOpKind::Text: {
            if (op.Font != currentFont && op.Font < fonts_.size()) {
                currentFont = op.Font;
                const TReportFont& rf = fonts_[op.Font];
                QFont f = ToQFont(rf);
                f.setPointSizeF(std::max(0.5, (rf.Size > 0 ? rf.Size : 10) * fontScale) * kTextScale);
                painter.setFont(f);
                painter.setPen(ReportColor(rf.Color));
            }
            painter.drawText(QRectF(r.topLeft() * kTextScale, r.size() * kTextScale),
                             QtAlignment(op.Alignment) | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine,
                             QString::fromStdString(op.Text));
            break;
        }
        case TDrawOpKind::Line:
            painter.setPen(ReportPen(op, scale));
            painter.drawLine(r.topLeft(), r.bottomRight());
            currentFont = -1;
            break;
        case TDrawOpKind::Frame:
            painter.setPen(ReportPen(op, scale));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r);
            currentFont = -1;
            break;
        case TDrawOpKind::Ellipse:
            painter.setPen(ReportPen(op, scale));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(r);
            currentFont = -1;
            break;
        case TDrawOpKind::FilledRect:
            painter.fillRect(r, ReportColor(op.Color));
            break;
        }
    }
    painter.restore();
}

QPicture TPreparedPages::Picture(int index) const
{
    const TPreparedPage& page = Page(index);
    if (!page.picture_) {
        auto picture = std::make_shared<QPicture>();
        const double scale = picture->logicalDpiX() / 25.4;
        {
            QPainter painter(picture.get());
            Render(index, painter, scale);
        }
        picture->setBoundingRect(QRect(0, 0, static_cast<int>(page.size_.width() * scale + 0.5),
                                       static_cast<int>(page.size_.height() * scale + 0.5)));
        page.picture_ = std::move(picture);
    }
    KeepPicture(index);
    return *page.picture_;
}

void TPreparedPages::KeepPicture(int index) const
{
    std::erase(keptPictures_, index);
    keptPictures_.insert(keptPictures_.begin(), index);
    while (keptPictures_.size() > kKeptPictures) {
        const int oldest = keptPictures_.back();
        keptPictures_.pop_back();
        if (oldest < Count())
            pages_[static_cast<size_t>(oldest)].picture_.reset();
    }
}

} // namespace plat

#include "platform/bandreport/controls.h"

#include <algorithm>

#include "platform/bandreport/band_report.h"
#include "platform/bandreport/bands.h"
#include "platform/bandreport/text_wrap.h"
#include "platform/data/dataset.h"

namespace plat {

// ---- TReportControl

TReportControl::TReportControl(TReportBand* parent, TComponent* owner)
    : TComponent(owner ? owner : parent), band_(parent)
{
    if (band_) {
        font_ = band_->Font();
        band_->controls_.push_back(this);
    }
}

TReportControl::~TReportControl()
{
    if (band_) {
        auto& list = band_->controls_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

TReportFont& TReportControl::Font()
{
    fontIndex_ = -1;
    measure_.reset();
    wrappedLines_.clear();
    return font_;
}

void TReportControl::BeginPrepare(TBandReport& report)
{
    (void)report;
    fontIndex_ = -1;
    measure_.reset();
    wrappedLines_.clear();
}

double TReportControl::PrintHeight(TBandReport& report)
{
    if (!wordWrap_ || !autoStretch_)
        return bounds_.height();
    const size_t lines = WrappedLines(PrintText(report)).size();
    return lines > 1 ? bounds_.height() + static_cast<double>(lines - 1) * Measure().LineHeight() : bounds_.height();
}

void TReportControl::Print(TBandReport& report, QPointF origin)
{
    RecordText(report, origin, PrintText(report));
}

const TReportTextMeasure& TReportControl::Measure()
{
    if (!measure_)
        measure_ = std::make_unique<TReportTextMeasure>(font_);
    return *measure_;
}

const std::vector<std::string>& TReportControl::WrappedLines(const std::string& text)
{
    if (text != wrappedText_ || wrappedLines_.empty()) {
        wrappedText_ = text;
        wrappedLines_ = Measure().Wrap(text, bounds_.width());
    }
    return wrappedLines_;
}

void TReportControl::RecordText(TBandReport& report, QPointF origin, const std::string& text)
{
    if (text.empty())
        return;
    const QRectF box = bounds_.translated(origin);
    if (fontIndex_ < 0)
        fontIndex_ = report.FontIndex(font_);
    if (!wordWrap_) {
        RecordLine(report, box, text, LineFont(report, text, box.width()));
        return;
    }
    // The first line keeps the control's box; each further one sits a line lower and prints
    // while it fits the box, or always when the control stretches.
    const double step = Measure().LineHeight();
    const auto& lines = WrappedLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const double top = box.top() + static_cast<double>(i) * step;
        if (i > 0 && !autoStretch_ && top + step > box.bottom() + 0.01)
            break;
        RecordLine(report, QRectF(box.left(), top, box.width(), i == 0 ? box.height() : step), lines[i], fontIndex_);
    }
}

int TReportControl::LineFont(TBandReport& report, const std::string& text, double widthMM)
{
    // The outer blanks of a line (a mask's padding) print nowhere visible.
    const std::string shown = Trim(text);
    const TReportTextMeasure& measure = Measure();
    const double room = widthMM - measure.BlankWidth();
    double width = measure.Width(shown);
    if (width <= room || room <= 0)
        return fontIndex_;
    // A width follows the size nearly, not exactly: the smaller size is measured again until the
    // line fits.
    TReportFont smaller = font_;
    constexpr double kSmallest = 1;
    for (int tries = 0; width > room && smaller.Size > kSmallest && tries < 20; ++tries) {
        smaller.Size = std::max(kSmallest, smaller.Size * std::min(0.99, room / width));
        width = TReportTextMeasure(smaller).Width(shown);
    }
    return report.FontIndex(smaller);
}

void TReportControl::RecordLine(TBandReport& report, const QRectF& box, const std::string& text, int font)
{
    if (text.empty())
        return;
    TDrawOp op;
    op.Kind = TDrawOpKind::Text;
    op.Alignment = alignment_;
    op.Font = static_cast<uint16_t>(font);
    op.Rect = box;
    op.Text = text;
    if (text.find(TBandReport::kPageCountMarker) != std::string::npos)
        report.RecordPageCountText(std::move(op));
    else
        report.RecordOp(std::move(op));
}

// ---- masks

std::string FormatMasked(const Variant& value, const std::string& mask)
{
    if (value.IsNull() || value.IsEmpty())
        return {};
    if (mask.empty())
        return VarToStr(value);
    const TVarType type = value.VarType();
    if (type == varDate)
        return FormatDateTime(mask, value.AsDate());
    if (type == varCurrency)
        return FormatCurr(mask, value.AsCurrency());
    if (VarIsNumeric(value))
        return FormatFloat(mask, value.AsDouble());
    return VarToStr(value);
}

// ---- TReportDBText

void TReportDBText::BeginPrepare(TBandReport& report)
{
    TReportControl::BeginPrepare(report);
    TDataSet* ds = dataSet_ ? dataSet_ : report.DataSet();
    field_ = ds ? ds->FindField(dataField_) : nullptr;
    if (ds && !field_ && !dataField_.empty())
        throw EDatabaseError("Field '" + dataField_ + "' not found");
}

std::string TReportDBText::PrintText(TBandReport&)
{
    if (!field_)
        return {};
    if (mask_.empty())
        return field_->DisplayText();
    return FormatMasked(field_->IsDateTime() ? VarFromDateTime(field_->AsDateTime()) : field_->Value(), mask_);
}

// ---- TReportExpr

void TReportExpr::BeginPrepare(TBandReport& report)
{
    TReportControl::BeginPrepare(report);
    expression_.Bind(report.DataSet());
    expression_.Reset();
}

std::string TReportExpr::PrintText(TBandReport&) { return FormatMasked(expression_.Value(), mask_); }

void TReportExpr::Print(TBandReport& report, QPointF origin)
{
    TReportControl::Print(report, origin);
    if (resetAfterPrint_)
        expression_.Reset();
}

// ---- TReportSysData

std::string TReportSysData::PrintText(TBandReport& report)
{
    const std::string count(1, TBandReport::kPageCountMarker);
    const std::string page = std::to_string(report.PageNumber());
    switch (data_) {
    case TReportSysDataKind::sdDate: return text_ + DateToStr(report.PrintedAt());
    case TReportSysDataKind::sdTime: return text_ + TimeToStr(report.PrintedAt());
    case TReportSysDataKind::sdDateTime: return text_ + DateTimeToStr(report.PrintedAt());
    case TReportSysDataKind::sdPageNumber: return text_ + page;
    case TReportSysDataKind::sdPageCount: return text_ + count;
    case TReportSysDataKind::sdPageOfPages: return text_ + page + separator_ + count;
    case TReportSysDataKind::sdReportTitle: return text_ + report.ReportTitle;
    case TReportSysDataKind::sdDetailNo: return text_ + std::to_string(report.DetailNumber());
    }
    return text_;
}

void TReportSysData::Print(TBandReport& report, QPointF origin) { RecordText(report, origin, PrintText(report)); }

// ---- TReportShape

void TReportShape::Print(TBandReport& report, QPointF origin)
{
    const QRectF r = Bounds().translated(origin);
    TDrawOp op;
    op.PenWidth = static_cast<float>(penWidth_);
    op.Color = penColor_;
    auto line = [&](QPointF a, QPointF b) {
        op.Kind = TDrawOpKind::Line;
        op.Rect = QRectF(a, b);
        report.RecordOp(op);
    };
    switch (shape_) {
    case TReportShapeType::stHorzLine:
        line(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
        break;
    case TReportShapeType::stVertLine:
        line(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
        break;
    case TReportShapeType::stTopAndBottom:
        line(r.topLeft(), r.topRight());
        line(r.bottomLeft(), r.bottomRight());
        break;
    case TReportShapeType::stRectangle:
        op.Kind = TDrawOpKind::Frame;
        op.Rect = r;
        report.RecordOp(op);
        break;
    case TReportShapeType::stEllipse:
        op.Kind = TDrawOpKind::Ellipse;
        op.Rect = r;
        report.RecordOp(op);
        break;
    }
}

} // namespace plat

#include "auxreport/core/banded/bands.h"

#include "auxreport/core/banded/report.h"
#include "auxreport/core/model/registries.h"
#include "auxreport/core/text/text_measure.h"
#include "auxreport/core/util/geometry.h"
#include "platform/graphics/canvas.h"
#include "platform/component/classes.h"

namespace auxreport {

namespace {

template <class Band>
void RegisterBand(const char* name)
{
    plat::RegisterClass<Band>(name);
    prRegisterBand(name, &TprReport::staticMetaObject, "TprBandEditorForm");
}

} // namespace

namespace {

// The outline and the caption's font; returns the canvas's rectangle.
plat::TRect StartBandDesign(plat::TCanvas& canvas, const QRect& rect, plat::TColor colour)
{
    const plat::TRect r{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
    canvas.Pen().SetStyle(plat::psDot);
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetColor(colour);
    canvas.Brush().SetStyle(plat::bsClear);
    prDrawRectFrame(canvas, r);
    canvas.SetBkMode(plat::TRANSPARENT);
    return r;
}

} // namespace

void prDrawHBandDesign(const TprBand* band, QPainter* painter, const QRect& rect, int columns)
{
    if (!painter)
        return;
    plat::TCanvas canvas(painter);
    const plat::TRect r = StartBandDesign(canvas, rect, plat::clBlue);
    if (columns > 1) {
        const int step = (r.Right - r.Left) / columns;
        for (int k = 1; k < columns; ++k) {
            canvas.MoveTo(r.Left + k * step, r.Top);
            canvas.LineTo(r.Left + k * step, r.Bottom);
        }
    }
    canvas.SetFont(*prCreateArialFont(canvas, 8, plat::clBlack));
    const std::string caption = band->GetCaption();
    canvas.TextRect(r, r.Left + 2, r.Bottom - canvas.TextHeight(caption) - 2, caption);
}

void prDrawVBandDesign(const TprBand* band, QPainter* painter, const QRect& rect)
{
    if (!painter)
        return;
    plat::TCanvas canvas(painter);
    const plat::TRect r = StartBandDesign(canvas, rect, plat::clRed);
    canvas.SetFont(*prCreateRotatedArialFont(canvas, 8, plat::clBlack));
    const std::string caption = band->GetCaption();
    canvas.TextRect(r, r.Right - canvas.TextHeight(caption) - 2, r.Bottom - 2, caption);
}

void prRegisterBandedBands()
{
    RegisterBand<TprHTitleBand>("TprHTitleBand");
    RegisterBand<TprHSummaryBand>("TprHSummaryBand");
    RegisterBand<TprHPageHeaderBand>("TprHPageHeaderBand");
    RegisterBand<TprHPageFooterBand>("TprHPageFooterBand");
    RegisterBand<TprHDetailBand>("TprHDetailBand");
    RegisterBand<TprHDetailHeaderBand>("TprHDetailHeaderBand");
    RegisterBand<TprHDetailFooterBand>("TprHDetailFooterBand");
    RegisterBand<TprHGroupHeaderBand>("TprHGroupHeaderBand");
    RegisterBand<TprHGroupFooterBand>("TprHGroupFooterBand");
    RegisterBand<TprVTitleBand>("TprVTitleBand");
    RegisterBand<TprVSummaryBand>("TprVSummaryBand");
    RegisterBand<TprVPageHeaderBand>("TprVPageHeaderBand");
    RegisterBand<TprVPageFooterBand>("TprVPageFooterBand");
    RegisterBand<TprVDetailBand>("TprVDetailBand");
    RegisterBand<TprVDetailHeaderBand>("TprVDetailHeaderBand");
    RegisterBand<TprVDetailFooterBand>("TprVDetailFooterBand");
    RegisterBand<TprVGroupHeaderBand>("TprVGroupHeaderBand");
    RegisterBand<TprVGroupFooterBand>("TprVGroupFooterBand");
}

} // namespace auxreport

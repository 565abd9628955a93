#include "auxreport/core/banded/page.h"

#include <cmath>

#include "auxreport/core/banded/report.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

TprPage::TprPage(plat::TComponent* owner) : TprCustomPage(owner)
{
    pageInfo_.OnChange = [this] { Recalc(); };
}

void TprPage::SetDsgnWidth(int v)
{
    if (v - Width() == extraWidth_)
        return;
    extraWidth_ = v - Width();
    Recalc();
}

void TprPage::SetDsgnHeight(int v)
{
    if (v - Height() == extraHeight_)
        return;
    extraHeight_ = v - Height();
    Recalc();
}

TprReport* TprPage::BandedReport() const
{
    return qobject_cast<TprReport*>(Report());
}

void TprPage::Recalc()
{
    TprReport* report = BandedReport();
    const int px = report ? report->ScreenPixelsPerInchX() : 96;
    const int py = report ? report->ScreenPixelsPerInchY() : 96;
    auto area = [&](int width, int height) {
        const int w = plat::MulDiv(width, px * 100, 25400);
        const int h = plat::MulDiv(height, py * 100, 25400);
        auto pixels = [](int ppi, double mm) { return static_cast<int>(std::lround(ppi * mm * 1000 / 25400)); };
        return plat::TRect{pixels(px, lMargin()), pixels(py, tMargin()), w - pixels(px, rMargin()),
                           h - pixels(py, bMargin())};
    };
    dsgnBandsRect_ = area(DsgnWidth(), DsgnHeight());
    bandsRect_ = area(Width(), Height());
    ArrangeBands();
}

void TprPage::DefineProperties(TprPropertyDefiner& definer)
{
    TprCustomPage::DefineProperties(definer);
    definer.DefineProperty(
        "DsgnWidth", [this](TprComponentReader& r) { SetDsgnWidth(static_cast<int>(r.ReadInteger())); },
        [this](TprComponentWriter& w) { w.WriteInteger(DsgnWidth()); }, extraWidth_ != 0);
    definer.DefineProperty(
        "DsgnHeight", [this](TprComponentReader& r) { SetDsgnHeight(static_cast<int>(r.ReadInteger())); },
        [this](TprComponentWriter& w) { w.WriteInteger(DsgnHeight()); }, extraHeight_ != 0);
}

} // namespace auxreport

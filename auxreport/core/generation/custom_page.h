#pragma once
// The template page: a list of bands, arranged in its design area, generated into a grid in
// the first pass and laid out on prepared pages in the second. The banded report's page adds
// the paper geometry.
#include <functional>

#include "auxreport/core/generation/band.h"
#include "auxreport/core/generation/gen_grid.h"
#include "auxreport/core/model/component_stream.h"
#include "platform/component/component.h"
#include "platform/graphics/types.h"

namespace auxreport {

class TprCustomReport;

class TprCustomPage : public plat::TComponent, public IprStreamable {
    Q_OBJECT
    Q_PROPERTY(bool Visible MEMBER Visible)
    Q_CLASSINFO("Default.Visible", "True")

public:
    explicit TprCustomPage(plat::TComponent* owner = nullptr);
    ~TprCustomPage() override;

    bool Visible = true;
    TprBands& Bands() { return bands_; }
    const TprBands& Bands() const { return bands_; }
    TprCustomReport* Report() const { return report_; }
    // Leaves the old report's page list, joins the new one (once) and calls ReportChanged.
    void SetReport(TprCustomReport* report);
    int GetIndex() const;
    // True when a vertical band of the page uses horizontal bands.
    bool IsCrossTab() const;

    void GetChildren(const std::function<void(plat::TComponent*)>& proc) override;
    void SetParentComponent(plat::TComponent* parent) override;

    // The design area of the bands and the area of a page at generation (screen pixels).
    virtual plat::TRect GetDsgnBandsRect() const { return {}; }
    virtual plat::TRect GetBandsRect() const { return {}; }
    // The bands' rectangles in the design area: horizontal bands from the top (page footers
    // from the bottom), vertical ones from the left (page footers from the right).
    void ArrangeBands();

    TprGenGrid& Grid() { return grid_; }
    // The first pass: the grid is cleared, then the titles, page headers and footers, the
    // detail bands without a parent and the summary make their cells.
    virtual void FirstPass();
    // The second pass: the grid's rows and columns are laid out on new prepared pages of the
    // report made for target (this page for a report's own pages, the including report's page
    // for a subreport), from startY on the first page of a subreport.
    void SecondPass(TprCustomPage* target, int startY, int startPageIndex);

protected:
    virtual void ReportChanged() {}

private:
    TprCustomReport* report_ = nullptr;
    TprBands bands_;
    TprGenGrid grid_{this};
};

} // namespace auxreport

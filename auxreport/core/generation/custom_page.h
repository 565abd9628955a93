#pragma once
// The template page: a list of bands, generated page by page. The banded report's page adds
// the paper geometry.
#include <functional>

#include "auxreport/core/generation/band.h"
#include "auxreport/core/generation/gen_grid.h"
#include "auxreport/core/model/component_stream.h"
#include "platform/component/component.h"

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

    TprGenGrid& Grid() { return grid_; }
    // The first pass: the grid is cleared, then the title, page footer and page header, the
    // detail bands without a parent and the summary make their cells.
    virtual void FirstPass();
    // The second pass: the rows are laid out on prepared pages of the report.
    virtual void SecondPass() {}

protected:
    virtual void ReportChanged() {}

private:
    TprCustomReport* report_ = nullptr;
    TprBands bands_;
    TprGenGrid grid_;
};

} // namespace auxreport

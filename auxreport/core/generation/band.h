#pragma once
// The base of the generator's horizontal and vertical bands: it holds the objects placed on it
// (their parent) and belongs to a report.
#include "auxreport/core/model/design_component.h"
#include "auxreport/core/model/report_obj.h"

namespace auxreport {

class TprCustomReport;

class TprBand : public TprDesignComponent {
    Q_OBJECT
public:
    explicit TprBand(plat::TComponent* owner = nullptr);
    ~TprBand() override;

    TprObjs& Objects() { return objects_; }
    const TprObjs& Objects() const { return objects_; }
    // The report that owns the band (its owner), or nullptr.
    TprCustomReport* Report() const;

    // The objects are the band's children in the template stream.
    void GetChildren(const std::function<void(plat::TComponent*)>& proc) override;

private:
    TprObjs objects_;
};

} // namespace auxreport

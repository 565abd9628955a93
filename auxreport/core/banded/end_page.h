#pragma once
// A prepared page of the banded report: its paper and the object versions placed on it for
// drawing, in page order.
#include <memory>
#include <vector>

#include "auxreport/core/banded/page_object.h"
#include "auxreport/core/banded/page_info.h"
#include "auxreport/core/generation/custom_end_page.h"

namespace auxreport {

class TprPage;

class TprEndPage : public TprCustomEndPage {
public:
    explicit TprEndPage(TprCustomReport* report);
    TprEndPage(TprCustomReport* report, const TprPage& page);

    TprPageInfo& PageInfo() { return pageInfo_; }
    const TprPageInfo& PageInfo() const { return pageInfo_; }
    TprPageScaleInfo& ScaleInfo() { return scaleInfo_; }
    const TprPageScaleInfo& ScaleInfo() const { return scaleInfo_; }

    // Objects placed for drawing, in page order.
    std::vector<TprPageObject> Objects;
    // The third pass: version selection and placement of every record, then the records go.
    void MakeObjects() override;

    int GetWidth() const override { return pageInfo_.Width(); }
    int GetHeight() const override { return pageInfo_.Height(); }

private:
    // A plain instance, placed plain.
    void PlacePlain(TprGenRec& gen);

    TprPageInfo pageInfo_;
    TprPageScaleInfo scaleInfo_;
};

} // namespace auxreport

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
    // A plain instance with its text fully worked out becomes a page object at once in the
    // report's own run; any other record waits for the third pass, in its place among them.
    void AddObjRec(TprGenRec&& rec, bool ownRun) override;
    void ReserveLike(const TprCustomEndPage& other) override;
    // The third pass: version selection and placement of every waiting record, then the
    // records go.
    void MakeObjects() override;

    int GetWidth() const override { return pageInfo_.Width(); }
    int GetHeight() const override { return pageInfo_.Height(); }

private:
    // The page object of a waiting record; empty when it prints nothing.
    TprPageObject MakeObject(TprGenRec& gen);

    TprPageInfo pageInfo_;
    TprPageScaleInfo scaleInfo_;
    // For each of ObjRecs, the index of the empty page object that keeps its place.
    std::vector<size_t> waitingAt_;
};

} // namespace auxreport

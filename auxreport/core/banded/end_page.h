#pragma once
// A prepared page: its paper, the object records the generation placed on it (until the
// third pass) and the object versions placed for drawing, in page order.
#include <memory>
#include <vector>

#include "auxreport/core/banded/ex_obj.h"
#include "auxreport/core/banded/page_info.h"

namespace auxreport {

class TprCustomReport;
class TprPage;

class TprEndPage {
public:
    explicit TprEndPage(TprCustomReport* report);
    TprEndPage(TprCustomReport* report, const TprPage& page);

    TprCustomReport* Report() const { return report_; }
    TprPageInfo& PageInfo() { return pageInfo_; }
    const TprPageInfo& PageInfo() const { return pageInfo_; }
    TprPageScaleInfo& ScaleInfo() { return scaleInfo_; }
    const TprPageScaleInfo& ScaleInfo() const { return scaleInfo_; }

    // Numbering: the page's number and the pages of its run.
    int PageNumber = 0;
    int PagesCount = 0;
    bool ResetPagesCount = false;

    // Records placed by the generation, with their rectangles on the page.
    struct TPlacedRec {
        std::unique_ptr<TprObjRec> Rec;
        plat::TRect Rect;
    };
    std::vector<TPlacedRec> ObjRecs;
    void ClearObjRecs() { ObjRecs.clear(); }

    // Object versions placed for drawing (owned).
    std::vector<std::unique_ptr<TprExObjRecVersion>> Objects;
    // The third pass: version selection and placement of every record, then the records go.
    void MakeObjects();

    int GetWidth() const { return pageInfo_.Width(); }
    int GetHeight() const { return pageInfo_.Height(); }

private:
    TprCustomReport* report_;
    TprPageInfo pageInfo_;
    TprPageScaleInfo scaleInfo_;
};

} // namespace auxreport

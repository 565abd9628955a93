#pragma once
// A prepared page of a report: the object records the second pass placed on it (until the
// third pass turns them into drawable objects) and its numbering.
#include <memory>
#include <vector>

#include "auxreport/core/model/gen_rec.h"

namespace auxreport {

class TprCustomReport;

class TprCustomEndPage {
public:
    explicit TprCustomEndPage(TprCustomReport* report) : report_(report) {}
    virtual ~TprCustomEndPage() = default;
    TprCustomEndPage(const TprCustomEndPage&) = delete;
    TprCustomEndPage& operator=(const TprCustomEndPage&) = delete;

    TprCustomReport* Report() const { return report_; }

    // The page's number and the number of pages of its numbering run; a run starts on a page
    // with ResetPagesCount.
    int PageNumber = 0;
    int PagesCount = 0;
    bool ResetPagesCount = false;

    // Records placed by the second pass, in page positions (owned), that wait for the third
    // pass; they come in through AddObjRec.
    std::vector<TprGenRec> ObjRecs;
    // Takes a record the second pass places on the page. A page of the report's own run (not
    // one handed to an including report) may make a record that needs nothing of the third
    // pass what it prints at once; the base keeps every record for the third pass.
    virtual void AddObjRec(TprGenRec&& rec, bool ownRun)
    {
        (void)ownRun;
        ObjRecs.push_back(std::move(rec));
    }
    // Room for about as many records as another page of the same template holds, so that the
    // lists do not grow record by record.
    virtual void ReserveLike(const TprCustomEndPage& other) { ObjRecs.reserve(other.ObjRecs.size()); }
    int GetObjRecsCount() const { return static_cast<int>(ObjRecs.size()); }
    // The record at index, made a record of its own when it is plain.
    TprObjRec* GetObjRec(int index) { return &ObjRecs.at(static_cast<size_t>(index)).Full(); }
    void ClearObjRecs() { ObjRecs.clear(); }

    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    // The third pass: the versions of the placed records are chosen and made drawable.
    virtual void MakeObjects() = 0;

private:
    TprCustomReport* report_;
};

} // namespace auxreport

#include "auxreport/core/banded/end_page.h"

#include <algorithm>

#include "auxreport/core/banded/page.h"
#include "auxreport/core/generation/custom_report.h"
#include "auxreport/core/model/report_container.h"

namespace auxreport {

TprEndPage::TprEndPage(TprCustomReport* report) : TprCustomEndPage(report) {}

TprEndPage::TprEndPage(TprCustomReport* report, const TprPage& page) : TprCustomEndPage(report)
{
    pageInfo_.Assign(page.PageInfo());
    scaleInfo_.Assign(*const_cast<TprPage&>(page).PageScaleInfo());
}

namespace {

plat::TRect RectOf(const TprGenRec& gen)
{
    return {gen.Left(), gen.Top(), gen.Right(), gen.Bottom()};
}

// Whether the record is a plain instance with nothing left to work out.
bool PlainAndDone(const TprGenRec& gen)
{
    return gen.IsPlain() && !gen.PlainData().NotFullyCalculated;
}

// Whether a plain instance prints: its only version, the default one, is visible.
bool PlainPrints(const TprGenRec& gen)
{
    return gen.Shared()->Version(0)->Visible;
}

// The room a page keeps for its objects: a few more than it holds, as pages are kept for the
// life of the prepared report.
size_t RoomFor(size_t objects)
{
    return objects + objects / 8 + 16;
}

// Room for one object more. A page is given as much room as the page before it holds, so one
// that holds a few objects more grows by an eighth rather than to twice its room.
void MakeRoomForOne(std::vector<TprPageObject>& objects)
{
    if (objects.size() == objects.capacity())
        objects.reserve(RoomFor(objects.size()));
}

} // namespace

void TprEndPage::AddObjRec(TprGenRec&& rec, bool ownRun)
{
    if (ownRun && PlainAndDone(rec)) {
        if (PlainPrints(rec)) { // made in place: this runs for nearly every object of a report
            MakeRoomForOne(Objects);
            Objects.emplace_back(rec.TakeShared(), rec.TakePlainData(), RectOf(rec));
        }
        return;
    }
    // The record keeps its place among the page objects: an empty one until the third pass.
    waitingAt_.push_back(Objects.size());
    MakeRoomForOne(Objects);
    Objects.emplace_back();
    ObjRecs.push_back(std::move(rec));
}

void TprEndPage::ReserveLike(const TprCustomEndPage& other)
{
    TprCustomEndPage::ReserveLike(other);
    if (auto* page = dynamic_cast<const TprEndPage*>(&other))
        Objects.reserve(page->Objects.size());
}

void TprEndPage::MakeObjects()
{
    // Each waiting record's page object takes the place kept for it; a record added without
    // one goes last. The places of records that print nothing go afterwards.
    bool emptyPlaces = false;
    for (size_t i = 0; i < ObjRecs.size(); ++i) {
        TprPageObject made = MakeObject(ObjRecs[i]);
        if (i >= waitingAt_.size()) {
            if (made)
                Objects.push_back(std::move(made));
        } else if (made) {
            Objects[waitingAt_[i]] = std::move(made);
        } else {
            emptyPlaces = true;
        }
    }
    if (emptyPlaces)
        Objects.erase(std::remove_if(Objects.begin(), Objects.end(), [](const TprPageObject& obj) { return !obj; }),
                      Objects.end());
    if (Objects.capacity() > RoomFor(Objects.size())) // the last page of a run, after a full one
        Objects.shrink_to_fit();
    waitingAt_.clear();
    ClearObjRecs();
}

TprPageObject TprEndPage::MakeObject(TprGenRec& gen)
{
    if (PlainAndDone(gen)) {
        if (!PlainPrints(gen))
            return {};
        return TprPageObject(gen.TakeShared(), gen.TakePlainData(), RectOf(gen));
    }
    // Deferred texts and versions are worked out with the state they were generated with:
    // the report's, or that of the subreport that made them.
    TprObjRec& rec = gen.Full();
    TprParser* parser = rec.Container ? rec.Container->ContainerParser() : nullptr;
    rec.SelectVersionOnCalc(parser ? *parser : Report()->Parser());
    if (auto* ex = dynamic_cast<TprExObjRec*>(&rec))
        return ex->TakeForEndPage(plat::TRect{rec.Left, rec.Top, rec.Right, rec.Bottom});
    return {};
}

} // namespace auxreport

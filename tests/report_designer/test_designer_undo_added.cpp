// The undo record of a change that only added objects (a paste placed on the page): the snapshot
// taken before it with the added objects' elements written in is, byte for byte, the report
// written again after it; where that cannot be made, none is given (the whole report is written
// then).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/streams.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/objects/picture_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/prepared/picture_cache.h"
#include "report/designer/undo/designer_pictures.h"
#include "report/designer/undo/snapshot_additions.h"
#include "report_designer/designer_undo_fixture.h"

namespace report {

// Named: the tests of this folder are compiled together.
namespace undo_added_test {

// The report as the undo buffer writes it (pictures by their index into the cache, where given).
std::string Written(TfrxReport& report, TfrxPictureCache* pictures = nullptr)
{
    const TfrxPicturesByIndex byIndex(pictures,
                                      pictures ? frxPictureViewsOf(&report) : std::vector<TfrxPictureView*>());
    return designer_undo_test::SavedTemplate(report);
}

// A page with a band of objects, an empty band between it and a band of objects, objects on the
// page itself, and an empty band that ends the page.
struct TAddedReport {
    TfrxReport Report;
    TfrxReportPage* Page = new TfrxReportPage(&Report);
    TfrxBand* Full = new TfrxMasterData(Page);
    TfrxBand* Empty = new TfrxPageFooter(Page);
    TfrxBand* Last = new TfrxReportSummary(Page);
    TfrxBand* Ending = nullptr;
    int Count = 0;

    TAddedReport()
    {
        Page->SetName("Page1");
        Full->SetName("MasterData1");
        Full->SetBounds(0, 100, 700, 200);
        Empty->SetName("PageFooter1");
        Empty->SetBounds(0, 400, 700, 40);
        Last->SetName("ReportSummary1");
        Last->SetBounds(0, 500, 700, 60);
        for (TfrxComponent* parent : {static_cast<TfrxComponent*>(Full), static_cast<TfrxComponent*>(Last),
                                      static_cast<TfrxComponent*>(Page)})
            for (int i = 0; i < 3; ++i)
                Memo(parent, u"Poz. zażółć");
        Ending = new TfrxChild(Page);
        Ending->SetName("Child9");
        Ending->SetBounds(0, 600, 700, 20);
    }
    TfrxMemoView* Memo(TfrxComponent* parent, const std::u16string& text)
    {
        auto* memo = new TfrxMemoView(parent);
        memo->SetName("Memo" + std::to_string(++Count));
        memo->SetBounds(Count * 10.5, 4, 30, 15.5);
        memo->SetText(text);
        return memo;
    }
};

TEST(UndoAddedObjects, TheSnapshotWithTheAddedObjectsIsTheReportWrittenAgain)
{
    struct Case {
        const char* name;
        // Adds objects and gives them (with their descendants), in any order.
        std::function<std::vector<TfrxComponent*>(TAddedReport&)> add;
    };
    const Case cases[] = {
        {"to a band of objects",
         [](TAddedReport& r) {
             return std::vector<TfrxComponent*>{r.Memo(r.Full, u"A"), r.Memo(r.Full, u"B")};
         }},
        {"to the empty band before another band",
         [](TAddedReport& r) { return std::vector<TfrxComponent*>{r.Memo(r.Empty, u"C")}; }},
        {"to the page, the last band and the empty band, listed in another order",
         [](TAddedReport& r) {
             TfrxComponent* onPage = r.Memo(r.Page, u"D");
             TfrxComponent* inLast = r.Memo(r.Last, u"E");
             TfrxComponent* inEmpty = r.Memo(r.Empty, u"F");
             return std::vector<TfrxComponent*>{inEmpty, onPage, inLast};
         }},
        {"to the empty band that ends the page, and to the page after it",
         [](TAddedReport& r) {
             return std::vector<TfrxComponent*>{r.Memo(r.Ending, u"I"), r.Memo(r.Page, u"J")};
         }},
        {"a text written with references",
         [](TAddedReport& r) {
             TfrxMemoView* memo = r.Memo(r.Full, u"<b>\"Ł&ó\"</b>\r\nwiersz 2");
             memo->SetName("Pole_1");
             return std::vector<TfrxComponent*>{memo};
         }},
        {"a band with its objects",
         [](TAddedReport& r) {
             auto* band = new TfrxChild(r.Page);
             band->SetName("Child1");
             band->SetBounds(0, 700, 700, 30);
             return std::vector<TfrxComponent*>{band, r.Memo(band, u"G"), r.Memo(band, u"H")};
         }},
        {"none", [](TAddedReport&) { return std::vector<TfrxComponent*>{}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TAddedReport r;
        const std::string before = Written(r.Report);
        const std::vector<TfrxComponent*> added = c.add(r);
        const std::optional<std::string> snapshot = frxSnapshotWithAdded(before, added, nullptr);
        ASSERT_TRUE(snapshot);
        EXPECT_EQ(*snapshot, Written(r.Report));
    }
}

TEST(UndoAddedObjects, PicturesAreWrittenByTheirIndexAsInTheSnapshots)
{
    TfrxPictureCache cache;
    TAddedReport r;
    auto* kept = new TfrxPictureView(r.Full);
    kept->SetName("Picture1");
    designer_undo_test::LoadPicture(*kept, 8, 8, Qt::red);
    const std::string before = Written(r.Report, &cache);
    auto* added = new TfrxPictureView(r.Full);
    added->SetName("Picture2");
    designer_undo_test::LoadPicture(*added, 8, 8, Qt::blue);
    const std::optional<std::string> snapshot = frxSnapshotWithAdded(before, {added}, &cache);
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(*snapshot, Written(r.Report, &cache));
    EXPECT_EQ(snapshot->find("Picture.PropData"), std::string::npos) << "no picture written in full";
}

TEST(UndoAddedObjects, NoneWhereTheAddedObjectsCannotBeWrittenIn)
{
    TAddedReport r;
    const std::string before = Written(r.Report);
    // Not the last of its band's objects.
    TfrxComponent* first = r.Memo(r.Full, u"I");
    r.Full->Objects().insert(r.Full->Objects().begin(), r.Full->Objects().back());
    r.Full->Objects().pop_back();
    EXPECT_FALSE(frxSnapshotWithAdded(before, {first}, nullptr));
    // A band added without its objects.
    auto* band = new TfrxChild(r.Page);
    band->SetName("Child1");
    TfrxComponent* inBand = r.Memo(band, u"J");
    EXPECT_FALSE(frxSnapshotWithAdded(before, {band}, nullptr));
    // An object of a parent the snapshot does not hold, and one listed twice.
    EXPECT_FALSE(frxSnapshotWithAdded(before, {inBand}, nullptr));
    TfrxComponent* last = r.Memo(r.Last, u"K");
    EXPECT_FALSE(frxSnapshotWithAdded(before, {last, last}, nullptr));
    // A parent whose name the snapshot holds twice.
    std::string twice = before;
    twice.insert(twice.find("<TfrxMemoView"), "<TfrxMemoView Name=\"ReportSummary1\"/>\r\n");
    EXPECT_FALSE(frxSnapshotWithAdded(twice, {last}, nullptr));
    // The report written, not a page of it: the page is the root, written without its name.
    TfrxReport pageOnly;
    auto* page = new TfrxReportPage(&pageOnly);
    page->SetName("Page1");
    plat::TStringStream stream;
    page->SaveToStream(stream, true);
    TfrxComponent* onPage = new TfrxMemoView(page);
    onPage->SetName("Memo1");
    EXPECT_FALSE(frxSnapshotWithAdded(stream.DataString(), {onPage}, nullptr));
}

} // namespace undo_added_test
} // namespace report

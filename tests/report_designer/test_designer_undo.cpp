// The undo buffer: whole snapshots of the report, undone and redone, with pictures kept once in
// the designer's picture cache.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "designer_undo_fixture.h"
#include "report/core/prepared/picture_cache.h"
#include "report/designer/startup.h"
#include "report/designer/undo/undo_buffer.h"

namespace report {

namespace {

using designer_undo_test::TUndoFixture;
using designer_undo_test::SavedTemplate;

TfrxComponent* Find(TfrxReport& report, const char* name)
{
    TfrxComponent* object = report.FindObject(name);
    EXPECT_NE(object, nullptr) << name;
    return object;
}

// The designer's side of the protocol: a change ends in a snapshot and forgets the redo list;
// Undo and Redo are the buffer's pairs.
struct TDesignerSteps {
    TfrxUndoBuffer& buffer;
    TfrxReport& report;
    void Modified()
    {
        buffer.AddUndo(&report);
        buffer.ClearRedo();
    }
    void Undo()
    {
        buffer.AddRedo(&report);
        buffer.UndoLast(&report);
    }
    void Redo()
    {
        buffer.RedoLast(&report);
        buffer.AddUndo(&report);
    }
};

class DesignerUndoTest : public ::testing::Test {
protected:
    TUndoFixture fixture;
    TfrxPictureCache cache;
    TfrxUndoBuffer buffer;
    TDesignerSteps steps{buffer, *fixture.Report};
    void SetUp() override
    {
        buffer.SetPictureCache(&cache);
        steps.Modified();
    }
};

} // namespace

TEST_F(DesignerUndoTest, EveryStepUndoneAndRedoneSavesAsItDidAtThatStep)
{
    TfrxReport& report = *fixture.Report;
    const std::vector<std::function<void()>> edits = {
        [&] { Find(report, "NameMemo")->SetLeft(64); },
        [&] { Find(report, "AmountMemo")->SetBounds(300, 2, 120, 36); },
        [&] { qobject_cast<TfrxMemoView*>(Find(report, "Title"))->SetText(u"Nowy tytuł – ąę"); },
        [&] { designer_undo_test::AddMemo(Find(report, "MasterData1"), "Extra", 500, 0, 60, 18, u"dodatek"); },
        [&] { delete Find(report, "AmountMemo"); },
        [&] { Find(report, "Extra")->SetName("Renamed"); },
        [&] { designer_undo_test::LoadPicture(*qobject_cast<TfrxPictureView*>(Find(report, "Logo")), 20, 10, Qt::red); },
        [&] { qobject_cast<TfrxReportPage*>(Find(report, "Page1"))->SetLeftMargin(25); },
        [&] { Find(report, "MasterData1")->SetHeight(80); },
    };
    std::vector<std::string> saved{SavedTemplate(report)};
    for (const auto& edit : edits) {
        edit();
        steps.Modified();
        saved.push_back(SavedTemplate(report));
    }
    ASSERT_EQ(buffer.UndoCount(), static_cast<int>(edits.size()) + 1);
    for (size_t step = edits.size(); step > 0; --step) {
        steps.Undo();
        EXPECT_EQ(SavedTemplate(report), saved[step - 1]) << "undo to step " << step - 1;
    }
    EXPECT_EQ(buffer.UndoCount(), 1);
    EXPECT_EQ(buffer.RedoCount(), static_cast<int>(edits.size()));
    for (size_t step = 1; step <= edits.size(); ++step) {
        steps.Redo();
        EXPECT_EQ(SavedTemplate(report), saved[step]) << "redo to step " << step;
    }
    EXPECT_EQ(buffer.RedoCount(), 0);
    // Half way back, then a new change: the redo list is gone and undo still finds every step.
    for (int i = 0; i < 4; ++i)
        steps.Undo();
    Find(report, "Title")->SetTop(2);
    steps.Modified();
    const std::string changed = SavedTemplate(report);
    steps.Undo();
    EXPECT_EQ(SavedTemplate(report), saved[edits.size() - 4]);
    steps.Redo();
    EXPECT_EQ(SavedTemplate(report), changed);
}

TEST_F(DesignerUndoTest, RestoredObjectsAreDesigningAndRestricted)
{
    TfrxReport& report = *fixture.Report;
    Find(report, "NameMemo")->SetRestrictions(TfrxComponent::rfDontMove);
    steps.Modified();
    Find(report, "Title")->SetLeft(5);
    steps.Modified();
    steps.Undo();
    EXPECT_TRUE(report.IsDesigning());
    for (TfrxComponent* c : report.GetAllObjects())
        EXPECT_TRUE(c->IsDesigning()) << c->Name();
    TfrxComponent* memo = Find(report, "NameMemo");
    memo->SetLeft(300);
    EXPECT_EQ(memo->Left(), 20);
    EXPECT_FALSE(report.ReloadingAfterRun());
}

TEST_F(DesignerUndoTest, APictureSurvivesTenUndoStepsStoredOnce)
{
    TfrxReport& report = *fixture.Report;
    const std::string original = SavedTemplate(report);
    for (int i = 1; i <= 10; ++i) {
        Find(report, "Logo")->SetLeft(10 + i * 5);
        steps.Modified();
    }
    EXPECT_EQ(cache.Count(), 1);
    for (int i = 0; i < 10; ++i)
        steps.Undo();
    auto* logo = qobject_cast<TfrxPictureView*>(Find(report, "Logo"));
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(logo->Picture()->Graphic(), nullptr);
    EXPECT_EQ(logo->Picture()->Width(), 48);
    EXPECT_EQ(logo->Left(), 10);
    EXPECT_EQ(cache.Count(), 1);
    // The template is written with its picture again, as before the first step.
    EXPECT_EQ(SavedTemplate(report), original);
    for (int i = 0; i < 10; ++i)
        steps.Redo();
    EXPECT_EQ(cache.Count(), 1);
    EXPECT_EQ(Find(report, "Logo")->Left(), 60);
}

TEST_F(DesignerUndoTest, AChangedPictureIsCachedAgainAndTheOldOneComesBack)
{
    TfrxReport& report = *fixture.Report;
    designer_undo_test::LoadPicture(*qobject_cast<TfrxPictureView*>(Find(report, "Logo")), 30, 12, Qt::blue);
    steps.Modified();
    EXPECT_EQ(cache.Count(), 2);
    steps.Undo();
    EXPECT_EQ(qobject_cast<TfrxPictureView*>(Find(report, "Logo"))->Picture()->Width(), 48);
    steps.Redo();
    EXPECT_EQ(qobject_cast<TfrxPictureView*>(Find(report, "Logo"))->Picture()->Width(), 30);
    EXPECT_EQ(cache.Count(), 2);
}

TEST_F(DesignerUndoTest, AChangeMadeWithoutSnapshotIsKeptForRedoWhenTold)
{
    TfrxReport& report = *fixture.Report;
    Find(report, "Title")->SetLeft(111);
    steps.Modified();
    Find(report, "Title")->SetWidth(77);
    buffer.Changed();
    steps.Undo();
    EXPECT_EQ(Find(report, "Title")->Left(), 200);
    steps.Redo();
    EXPECT_EQ(Find(report, "Title")->Left(), 111);
    EXPECT_EQ(Find(report, "Title")->Width(), 77);
}

// A prepared page is edited on its own: the snapshots are of the page.
TEST_F(DesignerUndoTest, APageAloneIsUndoneAndRedone)
{
    TfrxUndoBuffer pageBuffer;
    pageBuffer.SetPictureCache(&cache);
    TfrxReportPage& page = *fixture.Page;
    pageBuffer.AddUndo(&page);
    page.FindObject("AmountMemo")->SetTop(33);
    pageBuffer.AddUndo(&page);
    pageBuffer.AddRedo(&page);
    pageBuffer.UndoLast(&page);
    EXPECT_EQ(page.FindObject("AmountMemo")->Top(), 10);
    EXPECT_NE(qobject_cast<TfrxPictureView*>(page.FindObject("Logo"))->Picture()->Graphic(), nullptr);
    pageBuffer.RedoLast(&page);
    pageBuffer.AddUndo(&page);
    EXPECT_EQ(page.FindObject("AmountMemo")->Top(), 33);
    EXPECT_EQ(pageBuffer.UndoCount(), 2);
    EXPECT_TRUE(page.FindObject("Title")->IsDesigning());
}

namespace {

// A report whose next load fails half way, as a damaged snapshot would.
class TFailingReport : public TfrxReport {
public:
    bool failNext = false;
    bool reloadingSeen = false;
    void LoadFromStream(plat::TStream& stream) override
    {
        reloadingSeen = ReloadingAfterRun();
        if (!failNext) {
            TfrxReport::LoadFromStream(stream);
            return;
        }
        failNext = false;
        Clear();
        throw plat::Exception("Broken snapshot");
    }
};

} // namespace

TEST(DesignerUndoFailureTest, AFailedLoadLeavesTheReportAsItStood)
{
    frxStartUpDesigner();
    TFailingReport report;
    report.EnsureDataPage();
    auto* page = new TfrxReportPage(&report);
    page->SetName("Page1");
    auto* memo = designer_undo_test::AddMemo(page, "Memo1", 10, 10, 50, 20, u"tekst");
    TfrxUndoBuffer buffer;
    TDesignerSteps steps{buffer, report};
    steps.Modified();
    memo->SetLeft(50);
    steps.Modified();
    const std::string moved = SavedTemplate(report);
    report.failNext = true;
    buffer.AddRedo(&report);
    EXPECT_THROW(buffer.UndoLast(&report), plat::Exception);
    EXPECT_TRUE(report.reloadingSeen);
    EXPECT_FALSE(report.ReloadingAfterRun());
    EXPECT_EQ(SavedTemplate(report), moved);
    EXPECT_EQ(buffer.UndoCount(), 2);
    // The next try works.
    buffer.UndoLast(&report);
    EXPECT_EQ(report.FindObject("Memo1")->Left(), 10);
}

TEST_F(DesignerUndoTest, ClearingEmptiesBothLists)
{
    Find(*fixture.Report, "Title")->SetLeft(1);
    steps.Modified();
    steps.Undo();
    buffer.ClearUndo();
    buffer.ClearRedo();
    EXPECT_EQ(buffer.UndoCount(), 0);
    EXPECT_EQ(buffer.RedoCount(), 0);
}

} // namespace report

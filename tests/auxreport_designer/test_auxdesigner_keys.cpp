// The design box's keys sent to the focused widget: walking with the arrows, step moves and
// resizes, Esc, the grid key, and keys the box does not handle.
#include <QApplication>

#include "auxreport/core/banded/memo.h"
#include "designer_fixture.h"
#include "support/focus_keys.h"
#include "support/temp_dir.h"

using namespace auxreport;

namespace {

class DesignerKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        title = host.Panel->InsertBand(bthTitle);
        detail = host.Panel->InsertBand(bthDetail);
        left = host.AddMemo(detail, QRect(100, 5, 80, 20), "Nazwa");
        right = host.AddMemo(detail, QRect(200, 8, 60, 20), "Cena");
        host.Panel->ClearSelection();
        host.Box()->setFocus();
    }
    dsgtest::Host host;
    TprBand* title = nullptr;
    TprBand* detail = nullptr;
    TprObj* left = nullptr;
    TprObj* right = nullptr;
};

TEST_F(DesignerKeys, ArrowsWalkFromComponentToComponent)
{
    struct Case {
        const char* name;
        std::vector<TprDesignComponent*> before;
        Qt::Key key;
        TprDesignComponent* after;
    } cases[] = {
        {"down with nothing selected: the topmost band", {}, Qt::Key_Down, title},
        {"down from the title: the next band", {title}, Qt::Key_Down, detail},
        {"up from the detail: the band above", {detail}, Qt::Key_Up, title},
        {"right from a band: its leftmost object", {detail}, Qt::Key_Right, left},
        {"right from an object: the next one", {left}, Qt::Key_Right, right},
        {"left with nothing left of it: the band", {left}, Qt::Key_Left, detail},
        {"several selected: the first", {right, left}, Qt::Key_Up, right},
    };
    for (const Case& c : cases) {
        host.Panel->ClearSelection();
        for (TprDesignComponent* s : c.before)
            host.Panel->AddToSelection(s);
        host.Key(c.key);
        EXPECT_EQ(host.Panel->SelectedObjects(), std::vector<TprDesignComponent*>{c.after}) << c.name;
    }
}

TEST_F(DesignerKeys, StepKeysMoveAndResizeWhatTheyMay)
{
    const QRect l = host.RectOf(left), t = host.RectOf(title);
    host.Panel->SelectOnly(left);
    host.Key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(host.RectOf(left), l.adjusted(0, 0, 1, 0));
    host.Panel->AddToSelection(title);
    host.Key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(host.RectOf(left), l.adjusted(1, 0, 2, 0));
    EXPECT_EQ(host.RectOf(title), t);
    host.Panel->SelectOnly(title);
    host.Key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(host.RectOf(title).height(), t.height() - 1);
    host.Key(Qt::Key_Left, Qt::ShiftModifier); // no handle on the left side of a band
    EXPECT_EQ(host.RectOf(title).width(), t.width());
    host.Panel->SetUseGrid(true);
    host.Panel->SelectOnly(right);
    const QRect r = host.RectOf(right);
    host.Key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(host.RectOf(right), r.translated(0, 8));
    EXPECT_TRUE(host.Report.TemplateModified());
}

// A step of many selected objects moves each that may move, and tells the others once: the report
// and its other windows hear of one change, the window of one move, and the surface shows what a
// whole repaint shows.
TEST_F(DesignerKeys, AStepOfManyObjectsMovesEachAndTellsTheChangeOnce)
{
    std::vector<TprObj*> memos = {left, right};
    for (int i = 0; i < 40; ++i)
        memos.push_back(host.AddMemo(detail, QRect(5 + (i % 10) * 30, 30 + (i / 10) * 14, 26, 12), std::to_string(i)));
    TprNotifyLink other;
    int heard = 0, drags = 0;
    other.OnNotify = [&](TprDesignComponent*) { ++heard; };
    host.Report.AddTemplateLink(&other);
    host.Panel->OnObjectDrag = [&](TprCustomDesignerPanel*, TprDesignComponent*) { ++drags; };
    host.Panel->ClearSelectionList();
    host.Panel->SelectionAdd(title); // a band: it does not move
    for (TprObj* m : memos)
        host.Panel->SelectionAdd(m);
    host.Panel->SelectionAdd(memos[3]); // already there: no second entry
    host.Panel->SelectionChanged();
    ASSERT_EQ(host.Panel->GetSelectedCount(), static_cast<int>(memos.size()) + 1);
    std::vector<QRect> before;
    for (TprObj* m : memos)
        before.push_back(host.RectOf(m));
    const QRect t = host.RectOf(title);
    host.Key(Qt::Key_Right, Qt::ControlModifier);
    for (size_t i = 0; i < memos.size(); ++i)
        EXPECT_EQ(host.RectOf(memos[i]), before[i].translated(1, 0)) << i;
    EXPECT_EQ(host.RectOf(title), t);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(drags, 1);
    EXPECT_TRUE(host.Report.TemplateModified());
    const QImage stepped = host.Shot();
    host.Box()->RepaintAll();
    EXPECT_EQ(stepped, host.Shot());
    host.Report.RemoveTemplateLink(&other);
}

TEST_F(DesignerKeys, EscSelectsTheBandOfTheSelectedObjects)
{
    host.Panel->SelectOnly(left);
    host.Panel->AddToSelection(right);
    host.Key(Qt::Key_Escape);
    EXPECT_EQ(host.Panel->SelectedObjects(), std::vector<TprDesignComponent*>{detail});
}

TEST_F(DesignerKeys, CtrlGTogglesTheGridOnScreen)
{
    const QImage plain = host.Shot();
    host.Key(Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(host.Panel->GetShowGrid());
    EXPECT_NE(host.Shot(), plain);
    host.Key(Qt::Key_G, Qt::ControlModifier);
    EXPECT_FALSE(host.Panel->GetShowGrid());
    EXPECT_EQ(host.Shot(), plain);
}

TEST_F(DesignerKeys, KeysTheBoxDoesNotHandleChangeNothing)
{
    host.Panel->SelectOnly(left);
    const QImage before = host.Shot();
    testsupport::SaveShot(before, "selected.png");
    for (auto [key, mods] : {std::pair{Qt::Key_Q, Qt::NoModifier}, std::pair{Qt::Key_A, Qt::ControlModifier},
                             std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_5, Qt::NoModifier},
                             std::pair{Qt::Key_Home, Qt::NoModifier}}) {
        host.Key(key, mods);
        EXPECT_TRUE(host.Window->isVisible()) << key;
        EXPECT_EQ(host.Shot(), before) << key;
        EXPECT_EQ(host.Panel->SelectedObjects(), std::vector<TprDesignComponent*>{left}) << key;
    }
    host.Key(Qt::Key_Tab);
    EXPECT_TRUE(host.Window->isVisible());
    EXPECT_EQ(host.Panel->SelectedObjects(), std::vector<TprDesignComponent*>{left});
}

} // namespace

namespace {

TEST(DesignerWithoutReport, AReportFreedUnderThePanelLeavesAnEmptySurface)
{
    dsgtest::Host host;
    auto report = std::make_unique<TprReport>();
    report->SetScreenPixelsPerInch(96, 96);
    host.Panel->SetReport(report.get());
    host.Panel->InsertPage(-1);
    TprBand* band = host.Panel->InsertBand(bthTitle);
    host.AddMemo(band, QRect(10, 5, 80, 20), "Nazwa");
    host.Panel->SelectOnly(band);
    report.reset();
    EXPECT_EQ(host.Panel->GetReport(), nullptr);
    EXPECT_EQ(host.Panel->ActivePageIndex(), -1);
    EXPECT_EQ(host.Panel->GetSelectedCount(), 0);
    host.Click(QPoint(60, 60));
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Delete, Qt::Key_C, Qt::Key_V})
        host.Key(key, key == Qt::Key_C || key == Qt::Key_V ? Qt::ControlModifier : Qt::NoModifier);
    EXPECT_TRUE(host.Window->isVisible());
    const QImage shot = host.Shot();
    EXPECT_EQ(shot.pixel(60, 60), qRgb(255, 255, 255));
}

} // namespace

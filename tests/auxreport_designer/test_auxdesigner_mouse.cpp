// The design box driven with the mouse through the event loop: band clicks, rubber frames,
// inserting by a click, the slow second click, Esc in a drag, grid and edge snapping, cursors.
#include <QApplication>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <string>
#include <vector>

#include "auxreport/core/banded/memo.h"
#include "designer_fixture.h"
#include "support/screens.h"

using namespace auxreport;

namespace {

class DesignerMouse : public ::testing::Test {
protected:
    void SetUp() override
    {
        title = host.Panel->InsertBand(bthTitle);
        detail = host.Panel->InsertBand(bthDetail);
        memo = host.AddMemo(detail, QRect(100, 5, 80, 20), "Nazwa");
        host.Panel->ClearSelection();
    }
    QPoint Inside(const TprDesignComponent* c, int dx = 3, int dy = 3) const
    {
        return host.RectOf(c).topLeft() + QPoint(dx, dy);
    }
    dsgtest::Host host;
    TprBand* title = nullptr;
    TprBand* detail = nullptr;
    TprObj* memo = nullptr;
};

TEST_F(DesignerMouse, BandClicksAndFramesSelectWhatTheyMeet)
{
    TprBand* vertical = host.Panel->InsertBand(btvTitle);
    ASSERT_NE(vertical, nullptr);
    host.Panel->ClearSelection();
    const QRect t = host.RectOf(title), v = host.RectOf(vertical);
    ASSERT_TRUE(t.intersects(v));
    const QPoint crossing = t.intersected(v).center();
    struct Case {
        const char* name;
        QPoint from, to;
        std::vector<TprDesignComponent*> expected;
    } cases[] = {
        {"click on an empty part of a horizontal band", QPoint(t.right() - 20, t.center().y()),
         QPoint(t.right() - 20, t.center().y()), {title}},
        {"click where a horizontal and a vertical band cross", crossing, crossing, {title}},
        {"frame across both bands", crossing, crossing + QPoint(40, 5), {title, vertical}},
        {"frame over part of an object", host.RectOf(memo).bottomRight() + QPoint(10, 2),
         host.RectOf(memo).center(), {memo}},
    };
    for (const Case& c : cases) {
        host.Panel->ClearSelection();
        if (c.from == c.to)
            host.Click(c.from);
        else
            host.Drag(c.from, c.to);
        std::vector<TprDesignComponent*> got = host.Panel->SelectedObjects();
        std::sort(got.begin(), got.end());
        std::vector<TprDesignComponent*> want = c.expected;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << c.name;
    }
}

TEST_F(DesignerMouse, AClickInInsertModeMakesAnObjectOfTheDefaultSizeOrOnTheGrid)
{
    for (bool grid : {false, true}) {
        host.Panel->SetUseGrid(grid);
        host.Panel->InsertingObjClass = "TprMemoObj";
        const QPoint p = Inside(title, 13, 5);
        const int before = title->Objects().Count();
        host.Click(p);
        ASSERT_EQ(title->Objects().Count(), before + 1) << grid;
        TprObj* made = title->Objects().GetItem(before);
        QRect expected(p, QSize(100, 40));
        if (grid) {
            auto snap = [](int v) { return prTruncToStep(v, 8); };
            expected = QRect(QPoint(snap(p.x()), snap(p.y())), QPoint(snap(p.x() + 100), snap(p.y() + 40)));
        }
        EXPECT_EQ(host.RectOf(made), expected) << grid;
        EXPECT_EQ(host.Panel->SelectedObjects(), std::vector<TprDesignComponent*>{made});
        EXPECT_TRUE(host.Report.TemplateModified());
        host.Panel->InsertingObjClass.clear();
    }
}

TEST_F(DesignerMouse, OnlyASlowSecondClickStartsInPlaceEditing)
{
    struct Case {
        std::vector<uint32_t> gaps; // milliseconds before each further click
        bool edits;
    } cases[] = {{{1000}, true}, {{500}, false}, {{2000}, false}, {{2000, 1000}, true}};
    for (const Case& c : cases) {
        host.Panel->ClearSelection();
        host.Now += 10000;
        const QPoint p = host.RectOf(memo).center();
        host.Click(p);
        for (uint32_t gap : c.gaps) {
            host.Now += gap;
            host.Click(p);
        }
        EXPECT_EQ(host.Panel->IsInplaceEditing(), c.edits) << c.gaps.size() << " " << c.gaps[0];
        if (host.Panel->IsInplaceEditing()) {
            EXPECT_EQ(QApplication::focusWidget(), host.Box()->InplaceEditor());
            host.Key(Qt::Key_Escape);
            QApplication::processEvents();
            EXPECT_FALSE(host.Panel->IsInplaceEditing());
        }
    }
}

TEST_F(DesignerMouse, InPlaceTextIsStoredByCtrlEnterAndByAClickElsewhere)
{
    for (bool byClick : {false, true}) {
        host.Panel->SelectOnly(memo);
        host.Panel->InplaceEditObject(memo);
        auto* editor = qobject_cast<QPlainTextEdit*>(host.Box()->InplaceEditor());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        const QString text = byClick ? "Po kliknieciu" : "Po Ctrl+Enter";
        QTest::keyClicks(editor, text);
        if (byClick)
            host.Click(Inside(title));
        else
            host.Key(Qt::Key_Return, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_FALSE(host.Panel->IsInplaceEditing());
        EXPECT_EQ(static_cast<TprMemoObj*>(memo)->DefaultMemoVersion()->Memo.Lines,
                  std::vector<std::string>{text.toStdString()});
    }
}

TEST_F(DesignerMouse, EscInADragLeavesEverythingInPlace)
{
    const QRect before = host.RectOf(memo);
    const QPoint from = before.center();
    QTest::mousePress(host.Surface(), Qt::LeftButton, {}, from);
    QTest::mouseMove(host.Surface(), from + QPoint(30, 12));
    EXPECT_EQ(host.Box()->MouseState(), TprDesignerEnums::msDrag);
    host.Key(Qt::Key_Escape);
    EXPECT_EQ(host.Box()->MouseState(), TprDesignerEnums::msIdle);
    QTest::mouseRelease(host.Surface(), Qt::LeftButton, {}, from + QPoint(30, 12));
    EXPECT_EQ(host.RectOf(memo), before);
    EXPECT_FALSE(host.Report.TemplateModified() && host.RectOf(memo) != before);
}

TEST_F(DesignerMouse, DragsSnapToTheGridOnlyWhenItIsUsed)
{
    for (bool grid : {false, true}) {
        host.Panel->SetUseGrid(grid);
        host.Panel->StuckMode = TprSelectionEnums::prsmDisabled;
        const QRect before = host.RectOf(memo);
        const QPoint from = before.topLeft() + QPoint(5, 6);
        const QPoint to = from + QPoint(13, 3);
        host.Panel->ClearSelection();
        host.Drag(from, to);
        QPoint moved = to - from;
        if (grid)
            moved = QPoint(prTruncToStep(to.x(), 8) - prTruncToStep(from.x(), 8),
                           prTruncToStep(to.y(), 8) - prTruncToStep(from.y(), 8));
        EXPECT_EQ(host.RectOf(memo).topLeft() - before.topLeft(), moved) << grid;
    }
}

TEST_F(DesignerMouse, EdgesSnapToANeighbourWithinTheStuckDistance)
{
    TprObj* other = host.AddMemo(detail, QRect(300, 5, 60, 20), "Cena");
    host.Panel->StuckMode = TprSelectionEnums::prsmAlways;
    const QRect target = host.RectOf(other);
    const QRect before = host.RectOf(memo);
    // The memo's right edge is dragged to 4 pixels left of the other's left edge.
    const int dx = target.left() - (before.left() + before.width()) - 4;
    const QPoint from = before.center();
    host.Drag(from, from + QPoint(dx, 0));
    EXPECT_EQ(host.RectOf(memo).left() + host.RectOf(memo).width(), target.left() + 1);
}

TEST_F(DesignerMouse, CursorsFollowTheHitTest)
{
    TprObj* other = host.AddMemo(detail, QRect(300, 5, 60, 20), "Cena");
    auto cursorAt = [&](QPoint p) {
        QTest::mouseMove(host.Surface(), p);
        QApplication::processEvents();
        return host.Surface()->cursor().shape();
    };
    host.Panel->SelectOnly(memo);
    host.Panel->AddToSelection(other);
    EXPECT_EQ(cursorAt(host.RectOf(other).center()), Qt::DragCopyCursor);
    host.Panel->SelectOnly(title);
    host.Panel->SetScrollPos(QPoint(300, 0)); // the band's right end in view
    const QRect t = host.RectOf(title);
    ASSERT_LT(t.left() + t.width(), host.Surface()->width());
    const int bottom = t.top() + t.height();
    const int right = t.left() + t.width();
    EXPECT_EQ(cursorAt(QPoint(t.left() + t.width() / 2, bottom)), Qt::SizeVerCursor);
    EXPECT_EQ(cursorAt(QPoint(right - 30, bottom)), Qt::PointingHandCursor);
    EXPECT_EQ(cursorAt(QPoint(right, t.top() + t.height() / 2)), Qt::ArrowCursor);
    host.Panel->InsertingObjClass = "TprMemoObj";
    EXPECT_EQ(cursorAt(t.center()), Qt::CrossCursor);
}

TEST_F(DesignerMouse, ResizingByAHandleChangesOnlyThatEdge)
{
    host.Panel->SelectOnly(memo);
    const QRect before = host.RectOf(memo);
    const QPoint bottomRight(before.left() + before.width(), before.top() + before.height());
    host.Drag(bottomRight, bottomRight + QPoint(20, 10));
    EXPECT_EQ(host.RectOf(memo), QRect(before.topLeft(), before.size() + QSize(20, 10)));
    // The band under the memo resizes from its bottom handle only.
    host.Panel->SelectOnly(title);
    const QRect t = host.RectOf(title);
    host.Drag(QPoint(t.left() + t.width() / 2, t.top() + t.height()),
              QPoint(t.left() + t.width() / 2, t.top() + t.height() + 16));
    EXPECT_EQ(host.RectOf(title).height(), t.height() + 16);
    EXPECT_EQ(host.RectOf(detail).top(), t.top() + t.height() + 16);
}

} // namespace

namespace {

TEST(DesignerWheel, CtrlScrollsAcrossAndShiftByPages)
{
    dsgtest::Host host;
    QScrollBar* h = host.Box()->horizontalScrollBar();
    QScrollBar* v = host.Box()->verticalScrollBar();
    ASSERT_GT(h->maximum(), 0);
    ASSERT_GT(v->maximum(), 0);
    auto wheel = [&](Qt::KeyboardModifiers mods) {
        const QPoint p(100, 100);
        QWheelEvent event(p, host.Surface()->mapToGlobal(p), QPoint(), QPoint(0, -120), Qt::NoButton, mods,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(host.Surface(), &event);
        QApplication::processEvents();
    };
    wheel(Qt::NoModifier);
    EXPECT_EQ(v->value(), v->singleStep());
    EXPECT_EQ(h->value(), 0);
    wheel(Qt::ControlModifier);
    EXPECT_EQ(h->value(), h->singleStep());
    wheel(Qt::ShiftModifier);
    EXPECT_EQ(v->value(), std::min(v->maximum(), v->singleStep() + v->pageStep()));
    // The rulers follow the view.
    const QImage ruler = host.Panel->HorRuler()->grab().toImage();
    wheel(Qt::ControlModifier);
    EXPECT_NE(host.Panel->HorRuler()->grab().toImage(), ruler);
}

} // namespace

namespace {

TEST(DesignerFeedback, DragOutlinesAreDrawnOverTheViewAndEscErasesThem)
{
    dsgtest::Host host;
    TprBand* detail = host.Panel->InsertBand(bthDetail);
    TprObj* memo = host.AddMemo(detail, QRect(100, 5, 80, 20), "Nazwa");
    host.Panel->SelectOnly(memo);
    const QImage before = host.Shot();
    const QPoint from = host.RectOf(memo).center();
    QTest::mousePress(host.Surface(), Qt::LeftButton, {}, from);
    QTest::mouseMove(host.Surface(), from + QPoint(40, 30));
    const QImage dragging = host.Shot();
    EXPECT_NE(dragging, before);
    // The outline lies where the memo would go; the memo itself is still painted where it is.
    const QRect target = host.RectOf(memo).translated(40, 30);
    EXPECT_NE(dragging.pixel(target.left(), target.center().y()), before.pixel(target.left(), target.center().y()));
    testsupport::SaveShot(dragging, "drag_feedback.png");
    host.Key(Qt::Key_Escape);
    EXPECT_EQ(host.Shot(), before);
    QTest::mouseRelease(host.Surface(), Qt::LeftButton, {}, from + QPoint(40, 30));
    EXPECT_EQ(host.Shot(), before);
}

} // namespace

namespace {

TEST(DesignerLinks, ADragFromALinkZoneLinksTheObjectAndTheLineIsShown)
{
    dsgtest::Host host;
    const auto [detail, a, b, zone] = host.AddLinkPair();
    const QImage before = host.Shot();
    const QRect rb = host.RectOf(b);
    QTest::mouseMove(host.Surface(), zone);
    EXPECT_EQ(host.Surface()->cursor().shape(), Qt::PointingHandCursor);
    host.Drag(zone, host.RectOf(a).center());
    ASSERT_TRUE(b->LeftObjs.Contains(a));
    EXPECT_TRUE(host.Report.TemplateModified());
    // The line runs from b's left middle to a's right middle.
    const QImage linked = host.Shot();
    const QPoint middle((rb.left() + host.RectOf(a).left() + host.RectOf(a).width()) / 2, rb.top() + 10);
    EXPECT_NE(linked.pixel(middle), before.pixel(middle));
}

} // namespace

namespace {

// What the surface shows on the screen now, as the paints of its changed parts left it.
QImage OnScreen(QWidget* surface)
{
    QApplication::processEvents();
    QWidget* window = surface->window();
    const QPixmap all = window->screen()->grabWindow(window->winId());
    const QRect at(surface->mapTo(window, QPoint(0, 0)), surface->size());
    return all.toImage().copy(at).convertToFormat(QImage::Format_RGB32);
}

TEST(DesignerFeedback, ADragOfManyObjectsRepaintsEveryOutlineItLeavesAndDraws)
{
    dsgtest::Host host;
    TprBand* detail = host.Panel->InsertBand(bthDetail);
    std::vector<TprObj*> memos;
    for (int i = 0; i < 120; ++i)
        memos.push_back(host.AddMemo(detail, QRect(10 + (i % 12) * 40, 2 + (i / 12) * 9, 36, 7), std::to_string(i)));
    host.Panel->ClearSelection();
    for (TprObj* m : memos)
        host.Panel->SelectionAdd(m);
    const QPoint from = host.RectOf(memos[5]).center();
    QTest::mouseMove(host.Surface(), from);
    QTest::mousePress(host.Surface(), Qt::LeftButton, {}, from);
    for (const QPoint d : {QPoint(7, 3), QPoint(19, 11), QPoint(-6, 20), QPoint(2, 2)}) {
        QTest::mouseMove(host.Surface(), from + d);
        const QImage shown = OnScreen(host.Surface());
        EXPECT_EQ(shown, host.Shot()) << "after the move by " << d.x() << "," << d.y();
    }
    testsupport::SaveShot(OnScreen(host.Surface()), "drag_many_feedback.png");
    QTest::mouseRelease(host.Surface(), Qt::LeftButton, {}, from + QPoint(2, 2));
    EXPECT_EQ(OnScreen(host.Surface()), host.Shot());
}

} // namespace

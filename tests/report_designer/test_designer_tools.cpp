// The designer's tools and guides on the workspace: guides drawn, snapped to, dragged off the
// page, dropped from a ruler, and unreadable guide lines skipped but kept; the text, zoom and
// format-painter tools; and a drag that draws only the moving objects again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <array>
#include <cmath>

#include "platform/graphics/colors.h"
#include "report/core/model/services.h"
#include "report/designer/workspace/inplace_memo.h"
#include "report/designer/workspace/ruler.h"
#include "report_designer/designer_workspace_fixture.h"
#include "support/focus_keys.h"

using namespace report;
using designertest::TFixturePage;
using designertest::TWorkspaceWindow;

namespace {

plat::TStringList& VLines(TFixturePage& f) { return f.page->VGuides()->Lines(); }

} // namespace

TEST(DesignerTools, GuidesSnapDrawAndSkipUnreadableLines)
{
    TFixturePage f;
    TWorkspaceWindow view(f);
    TDesignerWorkspace& ws = view.Workspace();
    ws.AlignToGrid = false;
    ws.SetShowGuides(true);
    // An unreadable line first: skipped in drawing and snapping, and kept.
    VLines(f).Add("abc");
    VLines(f).Add("150");
    ws.update();
    const QImage shot = view.Shot();
    EXPECT_EQ(shot.pixel(150, 600), plat::ToQColor(0xFFCC00).rgb());
    // memo1's left edge (10) moved by 137 comes within 6 of the guide at 150 and snaps onto it.
    const QPoint from = view.At(f.memo1->AbsLeft() + 50, f.memo1->AbsTop() + 10);
    view.Drag(from, from + QPoint(137, 0), Qt::NoModifier, 1);
    EXPECT_DOUBLE_EQ(f.memo1->AbsLeft(), 150);
    EXPECT_EQ(VLines(f).Count(), 2);
    EXPECT_EQ(VLines(f)[0], "abc");
}

TEST(DesignerTools, GuidesDroppedFromARulerAndDraggedOff)
{
    TFixturePage f;
    TWorkspaceWindow view(f);
    TDesignerWorkspace& ws = view.Workspace();
    ws.SetShowGuides(true);
    // A left ruler at the window's edge; the mouse pressed on it drags a guide over the page.
    auto* ruler = new TfrxRuler(&view.Window());
    ruler->SetAlign(TfrxRuler::alLeft);
    ruler->setGeometry(0, 0, 21, 600);
    ruler->show();
    ruler->raise();
    const QPoint target = ruler->mapFromGlobal(ws.mapToGlobal(QPoint(101, 300)));
    QTest::mousePress(ruler, Qt::LeftButton, {}, QPoint(10, 300));
    QTest::mouseMove(ruler, QPoint(30, 300));
    QTest::mouseMove(ruler, target);
    EXPECT_TRUE(ruler->Dragging());
    EXPECT_EQ(ws.InsertState(), 2);
    ASSERT_TRUE(QApplication::overrideCursor());
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::SplitHCursor);
    testsupport::SaveShot(view.Shot(), "guide_from_ruler.png");
    QTest::mouseRelease(ruler, Qt::LeftButton, {}, target);
    EXPECT_FALSE(QApplication::overrideCursor());
    EXPECT_EQ(ws.InsertState(), 0);
    ASSERT_EQ(VLines(f).Count(), 1);
    // Snapped down to whole grid steps.
    const double expected = TfrxDesignerWorkspace::Round8(std::trunc(101 / ws.GridX) * ws.GridX);
    double dropped = 0;
    ASSERT_TRUE(TDesignerWorkspace::GuideValue(VLines(f)[0], dropped));
    EXPECT_NEAR(dropped, expected, 1e-6);
    // Over it the mouse grabs the guide; dragged to the page's edge it goes.
    const QPoint on(qRound(dropped), 600);
    view.MoveTo(on, Qt::NoModifier, false);
    EXPECT_EQ(ws.Mode(), dmMoveGuide);
    view.Drag(on, QPoint(-3, 600), Qt::NoModifier, 4);
    EXPECT_EQ(VLines(f).Count(), 0);
}

TEST(DesignerTools, TextToolInsertsAndEditsInPlace)
{
    TFixturePage f;
    TWorkspaceWindow view(f);
    TDesignerWorkspace& ws = view.Workspace();
    ws.SetTool(TDesignerWorkspace::dtText);
    // A click on a text object edits it in place.
    view.Click(view.At(f.memo2->AbsLeft() + 20, f.memo2->AbsTop() + 5));
    EXPECT_TRUE(ws.InplaceEditor()->isVisible());
    EXPECT_EQ(ws.InplaceEditor()->Memo(), f.memo2);
    // A rectangle drawn inserts a text object there and edits it.
    view.Drag(QPoint(100, 520), QPoint(200, 560), Qt::NoModifier, 3);
    ASSERT_EQ(view.Host().inserted.size(), 1u);
    EXPECT_EQ(ws.InplaceEditor()->Memo(), view.Host().inserted[0]);
    EXPECT_NEAR(view.Host().inserted[0]->Width(), std::trunc(200 / ws.GridX) * ws.GridX - std::trunc(100 / ws.GridX) * ws.GridX, 1e-6);
    EXPECT_EQ(QApplication::focusWidget(), ws.InplaceEditor());
}

TEST(DesignerTools, FormatPainterAndZoomClicks)
{
    TFixturePage f;
    TWorkspaceWindow view(f);
    TDesignerWorkspace& ws = view.Workspace();
    f.memo1->SetColor(0x00FFFF);
    f.memo1->Font()->SetStyle(plat::fsBold);
    f.memo1->HAlign = TfrxCustomMemoView::haRight;
    view.Click(view.At(f.memo1->AbsLeft() + 50, f.memo1->AbsTop() + 10));
    ws.SetTool(TDesignerWorkspace::dtFormat);
    view.Click(view.At(f.memo2->AbsLeft() + 50, f.memo2->AbsTop() + 10));
    EXPECT_EQ(f.memo2->Color(), 0x00FFFF);
    EXPECT_EQ(f.memo2->Font()->Style(), plat::fsBold);
    EXPECT_EQ(f.memo2->HAlign, TfrxCustomMemoView::haRight);
    EXPECT_EQ(view.Host().modifiedCount, 1);

    ws.SetTool(TDesignerWorkspace::dtZoom);
    view.Click(QPoint(300, 300));
    EXPECT_DOUBLE_EQ(ws.Scale(), 2);
    view.Press(QPoint(300, 300), Qt::NoModifier, Qt::RightButton);
    view.Release(QPoint(300, 300), Qt::NoModifier, Qt::RightButton);
    EXPECT_DOUBLE_EQ(ws.Scale(), 1);
    view.Press(QPoint(300, 300), Qt::NoModifier, Qt::RightButton);
    view.Release(QPoint(300, 300), Qt::NoModifier, Qt::RightButton);
    EXPECT_DOUBLE_EQ(ws.Scale(), 0.75);
    EXPECT_TRUE(view.Window().isVisible());
}

TEST(DesignerTools, ADragDrawsOnlyTheMovingObjectsAgain)
{
    TFixturePage f;
    TWorkspaceWindow view(f);
    TDesignerWorkspace& ws = view.Workspace();
    ws.AlignToGrid = false;
    for (int i = 0; i < 30; ++i) {
        auto* m = new TfrxMemoView(f.page);
        m->SetName("Extra" + std::to_string(i));
        m->SetBounds(20 + (i % 6) * 110, 520 + (i / 6) * 30, 100, 20);
        m->SetText(u"Tekst");
    }
    view.ReloadLists();
    const QPoint from = view.At(f.memo1->AbsLeft() + 50, f.memo1->AbsTop() + 10);
    view.MoveTo(from, Qt::NoModifier, false);
    view.Press(from);
    view.MoveTo(from + QPoint(5, 0));
    view.Shot(); // the first step draws the still objects once
    view.MoveTo(from + QPoint(40, 0));
    const QImage during = view.Shot();
    EXPECT_EQ(ws.DrawnCount(), 1) << "only the moved object";
    view.Release(from + QPoint(40, 0));
    // The frame shown while dragging is the one a full paint makes (handles aside).
    ws.SetShowGrid(true);
    const QImage after = view.Shot();
    EXPECT_GT(ws.DrawnCount(), 30);
    int differing = 0;
    for (int y = 0; y < during.height(); ++y)
        for (int x = 0; x < during.width(); ++x)
            differing += during.pixel(x, y) != after.pixel(x, y);
    EXPECT_LE(differing, 8 * 5 * 5) << "only the eight handles differ";
    EXPECT_DOUBLE_EQ(f.memo1->Left(), 50);
}

namespace {

using TLine = std::array<double, 4>;

// The virtual guides of a drag step by their rule: for each selected object in selection order,
// moved by the step, each object of the snapshot but the page, bands and the selected ones, in
// the snapshot's order: its left and right edges against the moved left and right edges, then
// its top and bottom against the moved top and bottom.
std::vector<TLine> GuidesByTheRule(const TfrxObjectList& snapshot, const TfrxObjectList& selected,
                                   TfrxComponent* page, double dx, double dy)
{
    auto drawn = [page](TfrxComponent* c) { return c != page && qobject_cast<TfrxReportComponent*>(c); };
    auto bounds = [](TfrxComponent* c) {
        const double l = c->AbsLeft(), t = c->AbsTop(), r = l + c->Width(), b = t + c->Height();
        return TLine{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
    };
    std::vector<TLine> lines;
    for (TfrxComponent* c : selected) {
        if (!drawn(c))
            continue;
        TLine d = bounds(c);
        d = {d[0] + dx, d[1] + dy, d[2] + dx, d[3] + dy};
        for (TfrxComponent* o : snapshot) {
            if (!drawn(o) || std::find(selected.begin(), selected.end(), o) != selected.end() ||
                qobject_cast<TfrxBand*>(o))
                continue;
            const TLine r = bounds(o);
            for (double x : {d[0], d[2]})
                for (double ox : {r[0], r[2]})
                    if (std::abs(x - ox) < 0.001)
                        lines.push_back({x, d[1], ox, r[1]});
            for (double y : {d[1], d[3]})
                for (double oy : {r[1], r[3]})
                    if (std::abs(y - oy) < 0.001)
                        lines.push_back({d[0], y, r[0], oy});
        }
    }
    return lines;
}

std::vector<TLine> GuidesOf(TDesignerWorkspace& ws)
{
    std::vector<TLine> lines;
    for (int i = 0; i < ws.VirtualGuides().Count(); ++i) {
        const TfrxGuideItem& g = ws.VirtualGuides().Items(i);
        lines.push_back({g.X1, g.Y1, g.X2, g.Y2});
    }
    return lines;
}

} // namespace

// A drag of a column of objects and a band over a grid of objects whose edges touch: the virtual
// guides of every step are those the rule gives, in its order, the band's own objects (which
// move with it) included.
TEST(DesignerTools, VirtualGuidesOfEveryDragStepAreThoseOfTheRule)
{
    TFixturePage f;
    TfrxObjectList column;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 6; ++col) {
            auto* m = new TfrxMemoView(f.master);
            m->SetName("Cell" + std::to_string(row) + std::to_string(col));
            m->SetBounds(20 * col, 12 * row, 20, 12);
            if (col == 0)
                column.push_back(m);
        }
    auto* titled = new TfrxMemoView(f.title);
    titled->SetName("InTitle");
    titled->SetBounds(40, 0, 20, 12);
    TWorkspaceWindow view(f);
    TDesignerWorkspace& ws = view.Workspace();
    ws.AlignToGrid = false;
    ws.SetShowGuides(true);
    view.ReloadLists();
    TfrxObjectList& selected = view.Host().SelectedObjects();
    selected = column;
    selected.push_back(f.title);
    const QPoint from = view.At(column[0]->AbsLeft() + 10, column[0]->AbsTop() + 6);
    view.MoveTo(from, Qt::NoModifier, false);
    view.Press(from);
    ASSERT_EQ(ws.Mode(), dmMove);
    const TfrxObjectList snapshot = view.Host().Objects();
    QPoint at = from;
    size_t total = 0;
    for (QPoint step : {QPoint(20, 0), QPoint(20, 0), QPoint(0, 12), QPoint(-20, 12), QPoint(-20, -24)}) {
        const std::vector<TLine> expected = GuidesByTheRule(snapshot, selected, f.page, step.x(), step.y());
        at += step;
        ws.MouseMove(Qt::LeftButton, Qt::NoModifier, at.x(), at.y());
        EXPECT_EQ(GuidesOf(ws), expected) << "step to " << at.x() << "," << at.y();
        total += expected.size();
        QApplication::processEvents();
    }
    EXPECT_GT(total, 20u) << "the steps line edges up";
    view.Release(at);
    EXPECT_DOUBLE_EQ(column[0]->Left(), 0);
    EXPECT_DOUBLE_EQ(titled->AbsLeft(), 40);
}

TEST(DesignerTools, HandToolScrollsTheView)
{
    TFixturePage f;
    TWorkspaceWindow view(f, 2);
    TDesignerWorkspace& ws = view.Workspace();
    view.Box().widget()->resize(ws.Paper()->width() + 20, ws.Paper()->height() + 20);
    QApplication::processEvents();
    ws.SetTool(TDesignerWorkspace::dtHand);
    QScrollBar* h = view.Box().horizontalScrollBar();
    QScrollBar* v = view.Box().verticalScrollBar();
    ASSERT_GT(h->maximum(), 100);
    const int h0 = h->value(), v0 = v->value();
    view.Press(QPoint(300, 300));
    view.MoveTo(QPoint(250, 260));
    EXPECT_EQ(h->value(), h0 + 50);
    EXPECT_EQ(v->value(), v0 + 40);
    view.Release(QPoint(250, 260));
    // The hand leaves the selection alone.
    EXPECT_EQ(view.Host().selected, TfrxObjectList{f.page});
    EXPECT_EQ(ws.cursor().shape(), frxCursor(crHand).shape());
}

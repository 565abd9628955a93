// The designer window when a selection empties or its components go: with the box scrolled, an
// emptied selection names no place (its bounds are not moved by the scroll position) and the
// status bar goes blank; a deleted memo or band leaves no link list, band list or group naming
// it, and the page no longer shows it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <climits>

#include "auxreport/core/banded/memo.h"
#include "auxreport/core/banded/page.h"
#include "auxreport/core/generation/custom_page.h"
#include "auxreport/core/generation/group.h"
#include "auxreport/designer/custom_designer_box.h"
#include "designer_fixture.h"
#include "support/focus_keys.h"

using namespace auxreport;

namespace {

class DesignerDeselect : public ::testing::Test {
protected:
    void SetUp() override
    {
        dsgtest::WindowHost::BuildTemplate(host.Report);
        host.Design();
        ASSERT_NE(host.Form, nullptr);
        // Small enough for the page to scroll both ways.
        host.Form->resize(520, 420);
        QApplication::processEvents();
    }
    TprDesignerPanel* Panel() const { return host.Panel(); }
    QWidget* Surface() const { return Panel()->DesignerBox()->viewport(); }
    TprBand* Summary() const { return host.Report.GetPage(0)->Bands().GetItem(1); }
    TprObj* Memo(int i) const { return Summary()->Objects().GetItem(i); }
    QPoint CentreOf(const TprDesignComponent* c) const { return plat::ToQRect(Panel()->GetComponentRect(c)).center(); }
    void Click(QPoint p, Qt::KeyboardModifiers mods = {})
    {
        QTest::mouseClick(Surface(), Qt::LeftButton, mods, p);
        QApplication::processEvents();
    }
    // Clicks a scroll bar's arrow at its far end (down or right) the number of times.
    static void StepScrollBar(QScrollBar* bar, int times)
    {
        ASSERT_TRUE(bar->isVisible());
        const QPoint arrow = bar->orientation() == Qt::Vertical ? QPoint(bar->width() / 2, bar->height() - 4)
                                                                : QPoint(bar->width() - 4, bar->height() / 2);
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(bar, Qt::LeftButton, {}, arrow);
        QApplication::processEvents();
    }
    QString Status(int panel) const { return host.Form->StatusText(panel); }
    // The design surface as shown (the whole window kept as name.png for a look).
    QImage Page(const std::string& name) const
    {
        host.Shot(name);
        return Surface()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    dsgtest::WindowHost host;
};

} // namespace

TEST_F(DesignerDeselect, AnEmptiedSelectionWhileScrolledNamesNoPlace)
{
    TprCustomDesignerBox* box = Panel()->DesignerBox();
    StepScrollBar(box->horizontalScrollBar(), 3);
    StepScrollBar(box->verticalScrollBar(), 2);
    ASSERT_GT(Panel()->GetHorzScrollPos(), 0);
    ASSERT_GT(Panel()->GetVertScrollPos(), 0);
    const QImage empty = Page("scrolled_nothing_selected");

    // A click on a memo shows its place; a click on the page away from every band empties the
    // selection, and the status bar with it.
    Click(CentreOf(Memo(1)));
    ASSERT_EQ(Panel()->GetSelectedCount(), 1);
    EXPECT_FALSE(Status(1).isEmpty());
    const QPoint below(60, Surface()->height() - 20);
    ASSERT_LT(Panel()->GetComponentRect(Summary()).Bottom, below.y());
    Click(below);
    ASSERT_EQ(Panel()->GetSelectedCount(), 0);
    EXPECT_EQ(Panel()->SelRect(), (plat::TRect{INT_MAX, INT_MAX, -INT_MAX, -INT_MAX}));
    EXPECT_TRUE(Status(1).isEmpty()) << Status(1).toStdString();
    EXPECT_TRUE(Status(2).isEmpty()) << Status(2).toStdString();

    // Shift+click adds and removes: the one memo taken off empties the selection again.
    Click(CentreOf(Memo(0)), Qt::ShiftModifier);
    ASSERT_EQ(Panel()->GetSelectedCount(), 1);
    Click(CentreOf(Memo(0)), Qt::ShiftModifier);
    ASSERT_EQ(Panel()->GetSelectedCount(), 0);
    EXPECT_EQ(Panel()->SelRect(), (plat::TRect{INT_MAX, INT_MAX, -INT_MAX, -INT_MAX}));

    // Keys it does not handle leave the window showing the same page.
    for (const auto& [key, mods] : std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
             {Qt::Key_Q, {}}, {Qt::Key_F1, {}}, {Qt::Key_C, Qt::ControlModifier}}) {
        host.Key(key, mods);
        ASSERT_TRUE(host.Form);
        EXPECT_TRUE(host.Form->isVisible());
    }
    EXPECT_EQ(Page("scrolled_selection_emptied"), empty);
}

TEST_F(DesignerDeselect, DeletedComponentsLeaveNoListNamingThem)
{
    TprObj* nazwa = Memo(0);
    TprObj* ilosc = Memo(1);
    TprBand* summary = Summary();
    TprBand* title = host.Report.GetPage(0)->Bands().GetItem(0);
    // Ilość moves with Nazwa's right edge, and the band grows with Nazwa.
    ilosc->LinkList(TprObj::ltLeft).Add(nazwa);
    summary->ResizeObjs.Add(nazwa);
    auto* group = new TprGroup(&host.Report);
    group->Headers.AddOnce(title);
    Panel()->UpdateDesigner();
    const QImage before = Page("linked_before_delete");

    Click(CentreOf(nazwa));
    ASSERT_EQ(Panel()->GetSelectedCount(), 1);
    host.Key(Qt::Key_Delete);
    ASSERT_EQ(summary->Objects().Count(), 1);
    EXPECT_EQ(summary->Objects().GetItem(0), ilosc);
    EXPECT_TRUE(ilosc->LinkList(TprObj::ltLeft).Empty());
    EXPECT_TRUE(summary->ResizeObjs.Empty());
    EXPECT_EQ(Panel()->GetSelectedCount(), 0);
    const QImage after = Page("linked_after_delete");
    EXPECT_NE(after, before);

    // A band goes the same way: the group forgets it.
    Click(QPoint(Surface()->width() / 2, plat::ToQRect(Panel()->GetComponentRect(title)).top() + 3));
    ASSERT_EQ(Panel()->GetSelectedCount(), 1);
    ASSERT_EQ(Panel()->GetSelectedObject(0), title);
    host.Key(Qt::Key_Delete);
    EXPECT_EQ(group->Headers.Count(), 0);
    EXPECT_EQ(host.Report.GetPage(0)->Bands().Count(), 1);
    EXPECT_NE(Page("band_deleted"), after);

    // The window goes on: the remaining memo is picked and moved by a key.
    Click(CentreOf(ilosc));
    ASSERT_EQ(Panel()->GetSelectedCount(), 1);
    const int left = ilosc->DRec()->Left;
    host.Key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_NE(ilosc->DRec()->Left, left);
}

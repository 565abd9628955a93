// The speed button's state machine driven by synthetic mouse events.
#include "controls/kvcbtn.h"
#include "controls/kvcapplication.h"
#include "platform/gui/form.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace kvc;

namespace {

struct Buttons : ::testing::Test {
    QWidget parent;
    TKvcSpeedButton* make(int x)
    {
        auto* b = new TKvcSpeedButton(&parent);
        b->setGeometry(x, 0, 23, 22);
        b->OnClick = [this, b](QObject*) { clicks.push_back(b); };
        return b;
    }
    void SetUp() override
    {
        parent.resize(200, 50);
        parent.show();
    }
    std::vector<QObject*> clicks;
};

void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5)); }

} // namespace

TEST_F(Buttons, PushAndReleaseClicksOnce)
{
    auto* b = make(0);
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(b->State(), bsPushed);
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(b->State(), bsHot); // the mouse is still over a hover button
    // Released outside: no click; x = width counts as outside for a release.
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(23, 5));
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(b->State(), bsUp);
}

TEST_F(Buttons, GroupLatchesOneAtATime)
{
    auto* a = make(0);
    auto* b = make(30);
    auto* c = make(60);
    for (auto* x : {a, b, c})
        x->SetGroupIndex(1);
    Click(a);
    EXPECT_TRUE(a->Pressed());
    Click(b);
    EXPECT_TRUE(b->Pressed());
    EXPECT_FALSE(a->Pressed());
    EXPECT_EQ(a->State(), bsUp);
    const size_t before = clicks.size();
    Click(b); // a latched button of a group without AllowAllUp stays latched, no click
    EXPECT_TRUE(b->Pressed());
    EXPECT_EQ(clicks.size(), before);
    // AllowAllUp spreads to the group; a latched button then releases.
    c->SetAllowAllUp(true);
    EXPECT_TRUE(b->AllowAllUp());
    Click(b);
    EXPECT_FALSE(b->Pressed());

    auto* solo = make(90);
    solo->SetPressed(true);
    EXPECT_FALSE(solo->Pressed());
}

TEST_F(Buttons, DisablingLatchedShowsState7)
{
    auto* b = make(0);
    b->SetGroupIndex(2);
    b->SetPressed(true);
    b->setEnabled(false);
    EXPECT_EQ(b->State(), bsDisabledLatched);
    b->setEnabled(true);
    EXPECT_EQ(b->State(), bsLatched);
}

TEST_F(Buttons, InactiveMdiApplicationStillShowsEnableAndDisable)
{
    plat::TForm form;
    form.SetFormStyle(plat::fsMDIForm);
    auto* b = new TKvcSpeedButton(&form);
    auto saved = KvcApplicationActive();
    KvcApplicationActive() = [] { return false; };
    b->SetState(bsHot);
    EXPECT_EQ(b->State(), bsUp); // hover is dropped
    b->setEnabled(false);
    EXPECT_EQ(b->State(), bsDisabled);
    b->setEnabled(true);
    EXPECT_EQ(b->State(), bsUp);
    KvcApplicationActive() = saved;
}

TEST_F(Buttons, RepeatClickAndDelayRounding)
{
    auto* b = make(0);
    b->SetRepeatingDelay(75);
    EXPECT_EQ(b->RepeatingDelay() % 50, 0);
    EXPECT_EQ(b->RepeatingDelay(), 100);
    b->SetRepeatedClick(true);
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5)); // no raise for the rounded delay
    EXPECT_EQ(clicks.size(), 1u);                          // the first click comes at the press
    EXPECT_NE(b->TimerIdent(1), 0);
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.size(), 1u); // no click at the release
    EXPECT_EQ(b->TimerIdent(1), 0);
}

TEST_F(Buttons, SplitPartOpensMenuWithoutClick)
{
    auto* b = make(0);
    QMenu menu;
    menu.addAction("x");
    b->SetDropDownMenu(&menu);
    b->SetDropDownCombo(true);
    EXPECT_EQ(b->width(), 23 + 12);
    uint8_t during = 0;
    auto saved = KvcPopupMenu();
    KvcPopupMenu() = [&](QMenu*, QPoint) { during = b->State(); };
    int dropped = 0;
    b->OnDropDown = [&](QObject*) { ++dropped; };
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(b->width() - 3, 5));
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(b->width() - 3, 5));
    EXPECT_EQ(during, bsDropped);
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(b->State(), bsHot);
    EXPECT_TRUE(clicks.empty());
    // The main part clicks as usual.
    Click(b);
    EXPECT_EQ(clicks.size(), 1u);
    KvcPopupMenu() = saved;
}

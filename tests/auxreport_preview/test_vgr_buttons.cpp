// The drop-down form of the tool buttons: where it goes near the work area's edges, the button's
// state while it is open, and the ways it closes (Esc, a click outside, a click on the button,
// a choice, the button freed).
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include "auxreport/preview/vgr_buttons.h"

using namespace auxreport;

namespace {

void FreeDeferred()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A window holding a colour button and another control, placed on the screen.
struct ButtonWindow {
    explicit ButtonWindow(QPoint at = QPoint(0, 0))
    {
        window.setGeometry(QRect(at, QSize(200, 80)));
        button = new TvgrColorButton(&window);
        button->move(10, 10);
        other = new QWidget(&window);
        other->setGeometry(100, 10, 60, 40);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QRect ButtonOnScreen() const { return QRect(button->mapToGlobal(QPoint(0, 0)), button->size()); }
    // A click as the window system delivers it, so an open pop-up sees it first.
    void ClickAt(QWidget* control, QPoint at = QPoint(5, 5))
    {
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, control->mapTo(&window, at));
    }

    QWidget window;
    TvgrColorButton* button;
    QWidget* other;
};

} // namespace

TEST(DropDown, PositionFollowsTheWorkAreaEdges)
{
    const QSize palette(94, 173);
    struct Case {
        const char* what;
        QRect anchor, area;
        QPoint expected;
    };
    const QRect screen(0, 0, 800, 600);
    const QRect second(800, 0, 1024, 728); // a second screen with a task bar at its bottom
    for (const Case& c : {
             Case{"room below and right", QRect(100, 100, 45, 22), screen, QPoint(100, 122)},
             Case{"right edge just reached", QRect(706, 100, 45, 22), screen, QPoint(706, 122)},
             Case{"right edge passed", QRect(707, 100, 45, 22), screen, QPoint(707 - 94, 122)},
             Case{"bottom just reached", QRect(100, 405, 45, 22), screen, QPoint(100, 427)},
             Case{"bottom passed: above the button", QRect(100, 406, 45, 22), screen, QPoint(100, 406 - 173)},
             Case{"corner", QRect(760, 570, 45, 22), screen, QPoint(760 - 94, 570 - 173)},
             Case{"second screen's right edge", QRect(1740, 100, 45, 22), second, QPoint(1740 - 94, 122)},
             Case{"second screen's task bar", QRect(900, 600, 45, 22), second, QPoint(900, 600 - 173)},
             Case{"a point, as the palette is shown", QRect(750, 500, 0, 0), screen, QPoint(750 - 94, 500 - 173)},
         }) {
        EXPECT_EQ(vgrDropDownPosition(c.anchor, palette, c.area), c.expected) << c.what;
    }
}

TEST(DropDown, ButtonWithoutAFormClassDropsNothing)
{
    TvgrBaseButton button;
    button.DropDown();
    EXPECT_EQ(button.DropDownForm(), nullptr);
    EXPECT_FALSE(button.isDown());
}

TEST(DropDown, PaletteOpensUnderTheButtonAndClosesOnEsc)
{
    ButtonWindow w;
    w.button->SetSelectedColor(plat::clRed);
    QTest::mouseClick(w.button, Qt::LeftButton);
    QPointer<TvgrColorPaletteForm> palette = w.button->Palette();
    ASSERT_TRUE(palette);
    EXPECT_TRUE(palette->isVisible());
    EXPECT_EQ(palette->Button(), w.button);
    EXPECT_EQ(w.button->DropDownForm(), palette.data());
    EXPECT_TRUE(w.button->isDown());
    EXPECT_EQ(palette->pos(), w.ButtonOnScreen().bottomLeft() + QPoint(0, 1));
    EXPECT_EQ(palette->SelectedColor(), plat::clRed);

    QTest::keyClick(palette, Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_TRUE(palette && palette->isVisible());
    QTest::keyClick(palette, Qt::Key_Escape);
    EXPECT_EQ(w.button->DropDownForm(), nullptr);
    EXPECT_FALSE(w.button->isDown());
    FreeDeferred();
    EXPECT_TRUE(palette.isNull());
}

TEST(DropDown, NearTheScreensCornerThePaletteGoesAboveAndLeft)
{
    const QRect area = vgrWorkArea(QPoint(0, 0));
    ButtonWindow w(QPoint(area.x() + area.width() - 60, area.y() + area.height() - 40));
    w.button->DropDown();
    ASSERT_NE(w.button->Palette(), nullptr);
    const QRect b = w.ButtonOnScreen();
    EXPECT_EQ(w.button->Palette()->pos(), QPoint(b.x() - 94, b.y() - 173));
    w.button->Palette()->Close();
}

TEST(DropDown, ClickOutsideOrOnTheButtonClosesWithoutReopening)
{
    ButtonWindow w;
    QSignalSpy clicks(w.button, &QPushButton::clicked);
    w.ClickAt(w.button);
    ASSERT_NE(w.button->Palette(), nullptr);
    w.ClickAt(w.other);
    EXPECT_EQ(w.button->DropDownForm(), nullptr);
    FreeDeferred();

    w.ClickAt(w.button);
    ASSERT_NE(w.button->Palette(), nullptr);
    EXPECT_EQ(clicks.count(), 2);
    w.ClickAt(w.button); // closes the open palette only
    EXPECT_EQ(w.button->DropDownForm(), nullptr);
    EXPECT_FALSE(w.button->isDown());
    EXPECT_EQ(clicks.count(), 2);
    FreeDeferred();
}

TEST(DropDown, ChoiceReachesTheButtonAndFreeingTheButtonFreesTheForm)
{
    ButtonWindow w;
    std::vector<plat::TColor> chosen;
    w.button->OnColorSelected = [&](TvgrColorButton* sender, plat::TColor c) {
        EXPECT_EQ(sender, w.button);
        chosen.push_back(c);
    };
    w.button->DropDown();
    QPointer<TvgrColorPaletteForm> palette = w.button->Palette();
    ASSERT_TRUE(palette);
    QTest::mouseClick(palette, Qt::LeftButton, Qt::NoModifier, QPoint(2 + 23 * 1 + 5, 2 + 23 * 1 + 5)); // maroon
    EXPECT_EQ(chosen, std::vector<plat::TColor>{static_cast<plat::TColor>(0x000080)});
    EXPECT_EQ(w.button->SelectedColor(), static_cast<plat::TColor>(0x000080));
    EXPECT_EQ(w.button->DropDownForm(), nullptr);
    FreeDeferred();
    EXPECT_TRUE(palette.isNull());

    // "Other...": the palette steps aside for the colour dialog and comes back when it is
    // cancelled; a chosen colour becomes the button's other colour.
    w.button->DropDown();
    palette = w.button->Palette();
    bool hiddenMeanwhile = false;
    bool answer = false;
    TvgrColorPaletteForm::ColorDialogHook = [&](plat::TColor& c) {
        hiddenMeanwhile = !palette->isVisible();
        c = static_cast<plat::TColor>(0x336699);
        return answer;
    };
    palette->ClickAt(QPoint(10, 130));
    EXPECT_TRUE(hiddenMeanwhile);
    EXPECT_TRUE(palette->isVisible());
    EXPECT_EQ(w.button->DropDownForm(), palette.data());
    answer = true;
    palette->ClickAt(QPoint(10, 130));
    TvgrColorPaletteForm::ColorDialogHook = nullptr;
    EXPECT_EQ(w.button->OtherColor, static_cast<plat::TColor>(0x336699));
    EXPECT_EQ(chosen.back(), static_cast<plat::TColor>(0x336699));
    FreeDeferred();

    // The button freed while its palette is open takes the palette with it.
    w.button->DropDown();
    palette = w.button->Palette();
    delete w.button;
    EXPECT_TRUE(palette.isNull());
}

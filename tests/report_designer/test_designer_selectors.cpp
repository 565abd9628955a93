// The designer's drop-down controls: the popup window that goes away when it loses activation,
// the colour selector with the program's palette and its custom places, the line selector.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <array>
#include <memory>

#include "designer_trees_fixture.h"
#include "platform/graphics/colors.h"
#include "platform/gui/application.h"
#include "platform/gui/color_dialog.h"
#include "report/designer/controls/popup_form.h"
#include "report/designer/controls/selectors.h"
#include "support/focus_keys.h"
#include "support/temp_dir.h"

namespace {

using namespace report;
using designertest::PixelColor;

const plat::TColor kRGBBtnFace = plat::ColorToRGB(plat::clBtnFace);
const plat::TColor kRGBBtnShadow = plat::ColorToRGB(plat::clBtnShadow);

// A window with the tool-bar button that opens the selectors; the program's palette is put back
// after each test.
struct Selectors : ::testing::Test {
    Selectors() : saved(frxColorPalette())
    {
        window.setObjectName("Host");
        window.resize(300, 260);
        opener = new QPushButton("Kolor", &window);
        opener->setGeometry(20, 20, 60, 24);
        opener->setProperty("Tag", 7);
        window.show();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
    }
    ~Selectors() override
    {
        frxColorPalette() = saved;
        plat::SetColorDialogHook(nullptr);
    }
    // Lets the event loop free what went away.
    static void Settle()
    {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    QImage Shot(QWidget& widget, const QString& name)
    {
        const QImage shot = testsupport::WindowShot(widget);
        EXPECT_TRUE(testsupport::SaveShot(shot, name));
        return shot;
    }

    std::array<plat::TColor, frxPaletteSize> saved;
    QWidget window;
    QPushButton* opener = nullptr;
};

TEST_F(Selectors, PaletteKeepsCustomColoursInTheLastRow)
{
    const auto& palette = frxColorPalette();
    EXPECT_EQ(palette[0], plat::clNone);
    EXPECT_EQ(palette[11], 0x0000FF);
    EXPECT_EQ(palette[32], plat::clBtnFace);
    EXPECT_EQ(palette[39], 0xFFF4CC);
    for (int i = 40; i < 48; ++i)
        EXPECT_EQ(palette[static_cast<size_t>(i)], plat::clBtnFace) << i;

    frxAddCustomColor(0xFF0000); // already in row 1
    frxAddCustomColor(0xFFF4CC); // twice in the table already
    EXPECT_EQ(frxColorPalette(), saved);

    for (plat::TColor c = 0x010101; c <= 0x080808; c += 0x010101)
        frxAddCustomColor(c);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(palette[static_cast<size_t>(40 + i)], 0x010101 * (i + 1)) << i;
    frxAddCustomColor(0x090909); // the ninth pushes out the oldest
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(palette[static_cast<size_t>(40 + i)], 0x010101 * (i + 2)) << i;
    EXPECT_EQ(palette[47], 0x090909);
    frxAddCustomColor(0x050505); // a custom colour chosen again stays where it is
    EXPECT_EQ(palette[43], 0x050505);
    EXPECT_EQ(palette[47], 0x090909);
    EXPECT_EQ(palette[32], plat::clBtnFace);
}

TEST_F(Selectors, ColourSelectorOpensUnderItsButtonAndShowsThePalette)
{
    auto* selector = new TfrxColorSelector(opener);
    QPointer<TfrxPopupForm> popup = selector->Popup();
    ASSERT_TRUE(popup);
    Settle();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(selector->Tag(), 7);
    EXPECT_EQ(popup->size(), QSize(155, 143));
    EXPECT_EQ(popup->pos(), opener->mapToGlobal(QPoint(0, opener->height())) + QPoint(0, 2));

    const QImage shot = Shot(*popup, "color_selector.png");
    EXPECT_EQ(PixelColor(shot, 0, 0), kRGBBtnShadow) << "button-shadow border";
    EXPECT_EQ(PixelColor(shot, 3, 3), 0xFFFFFF) << "window colour inside";
    EXPECT_EQ(PixelColor(shot, 8, 8), 0x808080) << "cell frame";
    EXPECT_EQ(PixelColor(shot, 14, 14), 0x808080) << "the cross of the transparent cell";
    EXPECT_EQ(PixelColor(shot, 15, 11), 0xFFFFFF) << "the transparent cell is white";
    EXPECT_EQ(PixelColor(shot, 8 + 36 + 6, 8 + 18 + 6), 0x808000) << "row 1, column 2";
    EXPECT_EQ(PixelColor(shot, 8 + 54 + 6, 8 + 18 + 6), 0x0000FF) << "row 1, column 3";
    EXPECT_EQ(PixelColor(shot, 20, 130), kRGBBtnFace) << "the Other... button";
    EXPECT_EQ(selector->BtnCaption(), "Other...");
    // The button's caption is drawn in the middle of the button.
    bool text = false;
    for (int x = 60; x < 95 && !text; ++x)
        for (int y = 119; y < 130 && !text; ++y)
            text = PixelColor(shot, x, y) == 0;
    EXPECT_TRUE(text);

    // The mouse over a cell frames it; over the button it frames the button.
    QTest::mouseMove(selector, QPoint(8 + 54 + 6, 8 + 18 + 6));
    QImage hover = Shot(*popup, "color_selector_hover.png");
    EXPECT_EQ(PixelColor(hover, 5 + 54, 5 + 18), 0xC56A31);
    EXPECT_EQ(PixelColor(hover, 5 + 54 + 1, 5 + 18 + 1), 0xE8E6E2);
    QTest::mouseMove(selector, QPoint(70, 125));
    hover = Shot(*popup, "color_selector_hover_other.png");
    EXPECT_EQ(PixelColor(hover, 5, 113), 0xC56A31);
    EXPECT_NE(PixelColor(hover, 5 + 54, 5 + 18), 0xC56A31);
}

TEST_F(Selectors, ColourSelectorChoosesWithAClickAndGoes)
{
    struct Case {
        QPoint at;
        plat::TColor color;
    };
    for (const Case& c : {Case{QPoint(8 + 54 + 6, 8 + 18 + 6), 0x0000FF}, Case{QPoint(13, 13), plat::clNone},
                          Case{QPoint(150, 100), plat::clBtnFace}, Case{QPoint(2, 2), plat::clNone},
                          Case{QPoint(8 + 18 * 7 + 2, 8 + 18 * 4 + 2), 0xFFF4CC}}) {
        auto* selector = new TfrxColorSelector(opener);
        QPointer<TfrxPopupForm> popup = selector->Popup();
        int notices = 0;
        selector->OnChange = [&](TfrxCustomSelector* sender) {
            EXPECT_EQ(sender, selector);
            EXPECT_EQ(selector->Color(), c.color);
            ++notices;
        };
        Settle();
        const std::uint32_t before = plat::GetTickCount();
        QTest::mouseClick(selector, Qt::LeftButton, {}, c.at);
        Settle();
        EXPECT_EQ(notices, 1) << c.at.x() << "," << c.at.y();
        EXPECT_FALSE(popup) << "the popup frees itself after the choice";
        EXPECT_GE(frxPopupFormCloseTime(), before);
    }
    EXPECT_EQ(frxColorPalette(), saved);
}

TEST_F(Selectors, OtherColourGoesIntoTheCustomPlaces)
{
    plat::TColor offered = 0x123456;
    plat::TColor startedFrom = 0;
    bool confirm = true;
    plat::SetColorDialogHook([&](plat::TColor& color) {
        startedFrom = color;
        color = offered;
        return confirm;
    });
    auto choose = [&](plat::TColor current) {
        auto* selector = new TfrxColorSelector(opener);
        selector->SetColor(current);
        QPointer<TfrxPopupForm> popup = selector->Popup();
        int notices = 0;
        plat::TColor chosen = 0;
        selector->OnChange = [&](TfrxCustomSelector*) {
            ++notices;
            chosen = selector->Color();
        };
        Settle();
        QTest::mouseClick(selector, Qt::LeftButton, {}, QPoint(70, 125));
        Settle();
        EXPECT_FALSE(popup);
        return notices == 1 ? chosen : plat::TColor(0xDEAD);
    };

    EXPECT_EQ(choose(0x00FF00), 0x123456);
    EXPECT_EQ(startedFrom, 0x00FF00) << "the dialog starts from the current colour";
    EXPECT_EQ(frxColorPalette()[40], 0x123456);
    offered = 0x654321;
    EXPECT_EQ(choose(0x123456), 0x654321);
    EXPECT_EQ(frxColorPalette()[41], 0x654321);
    offered = 0x0000FF; // in the palette already
    EXPECT_EQ(choose(0), 0x0000FF);
    EXPECT_EQ(frxColorPalette()[42], plat::clBtnFace);
    confirm = false; // cancelled: no notice, no change
    offered = 0x777777;
    EXPECT_EQ(choose(0), 0xDEAD);
    EXPECT_EQ(frxColorPalette()[42], plat::clBtnFace);

    // A later selector shows the custom colour in its last row.
    auto* selector = new TfrxColorSelector(opener);
    QPointer<TfrxPopupForm> popup = selector->Popup();
    Settle();
    const QImage shot = Shot(*popup, "color_selector_custom.png");
    EXPECT_EQ(PixelColor(shot, 8 + 6, 8 + 90 + 6), 0x123456);
    EXPECT_EQ(PixelColor(shot, 8 + 18 + 6, 8 + 90 + 6), 0x654321);
    EXPECT_EQ(PixelColor(shot, 8 + 36 + 6, 8 + 90 + 6), kRGBBtnFace);
    popup->close();
}

TEST_F(Selectors, ASelectorGoneWhileTheColourDialogIsOpenChoosesNothing)
{
    auto* selector = new TfrxColorSelector(opener);
    QPointer<TfrxPopupForm> popup = selector->Popup();
    int notices = 0;
    selector->OnChange = [&](TfrxCustomSelector*) { ++notices; };
    plat::SetColorDialogHook([&](plat::TColor& color) {
        delete popup.data(); // the popup and its selector go meanwhile
        color = 0x112233;
        return true;
    });
    Settle();
    QTest::mouseClick(selector, Qt::LeftButton, {}, QPoint(70, 125));
    Settle();
    EXPECT_FALSE(popup);
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(frxColorPalette(), saved);
}

TEST_F(Selectors, LineSelectorDrawsAndChoosesTheSixStyles)
{
    auto* selector = new TfrxLineSelector(opener);
    QPointer<TfrxPopupForm> popup = selector->Popup();
    Settle();
    EXPECT_EQ(popup->size(), QSize(98, 106));
    EXPECT_EQ(selector->Tag(), 7);
    const QImage shot = Shot(*popup, "line_selector.png");
    auto blackRun = [&](int y) {
        int black = 0;
        for (int x = 7; x < 98 - 8; ++x)
            black += PixelColor(shot, x, y) == 0;
        return black;
    };
    EXPECT_EQ(blackRun(12), 98 - 15) << "solid";
    EXPECT_EQ(blackRun(13), 98 - 15);
    EXPECT_EQ(blackRun(11), 0);
    for (int entry = 1; entry < 5; ++entry) {
        EXPECT_GT(blackRun(12 + 16 * entry), 10) << entry;
        EXPECT_LT(blackRun(12 + 16 * entry), 98 - 15) << entry << " has gaps";
    }
    for (int y : {90, 91, 94, 95})
        EXPECT_EQ(blackRun(y), 98 - 15) << "double line at " << y;
    EXPECT_EQ(blackRun(92), 0);

    QTest::mouseMove(selector, QPoint(40, 12 + 32));
    QImage hover = Shot(*popup, "line_selector_hover.png");
    EXPECT_EQ(PixelColor(hover, 5, 5 + 32), kRGBBtnShadow);
    EXPECT_EQ(PixelColor(hover, 6, 6 + 32), 0xFFFFFF) << "one pixel wide while not pressed";
    QTest::mousePress(selector, Qt::LeftButton, {}, QPoint(40, 12 + 32));
    hover = Shot(*popup, "line_selector_pressed.png");
    EXPECT_EQ(PixelColor(hover, 6, 6 + 32), kRGBBtnShadow) << "two pixels wide while pressed";

    // The choice is read in the notice: the popup goes with the selector once it is made.
    int notices = 0, chosen = -1;
    selector->OnChange = [&](TfrxCustomSelector* sender) {
        ++notices;
        chosen = static_cast<TfrxLineSelector*>(sender)->Style();
    };
    QTest::mouseRelease(selector, Qt::LeftButton, {}, QPoint(40, 12 + 48));
    Settle();
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(chosen, 3) << "dash-dot";
    EXPECT_FALSE(popup);

    // Points above the first entry and below the last choose those.
    for (auto [y, style] : {std::pair{1, 0}, std::pair{104, 5}}) {
        auto* s = new TfrxLineSelector(opener);
        chosen = -1;
        s->OnChange = [&](TfrxCustomSelector* sender) { chosen = static_cast<TfrxLineSelector*>(sender)->Style(); };
        Settle();
        QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(40, y));
        Settle();
        EXPECT_EQ(chosen, style) << y;
    }
}

TEST_F(Selectors, PopupGoesWhenTheUserClicksElsewhereAndNotesTheTime)
{
    auto* selector = new TfrxLineSelector(opener);
    QPointer<TfrxPopupForm> popup = selector->Popup();
    int notices = 0;
    selector->OnChange = [&](TfrxCustomSelector*) { ++notices; };
    Settle();
    ASSERT_TRUE(popup && popup->isVisible());
    const std::uint32_t before = plat::GetTickCount();
    // A click on the host window, through the window system as a user's click comes.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(250, 200));
    Settle();
    EXPECT_FALSE(popup);
    EXPECT_EQ(notices, 0);
    EXPECT_GE(frxPopupFormCloseTime(), before);
    EXPECT_LE(frxPopupFormCloseTime() - before, 5000u);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(Selectors, KeysThePopupDoesNotHandleLeaveItAsItIs)
{
    for (bool colour : {true, false}) {
        TfrxCustomSelector* selector = colour ? static_cast<TfrxCustomSelector*>(new TfrxColorSelector(opener))
                                              : new TfrxLineSelector(opener);
        QPointer<TfrxPopupForm> popup = selector->Popup();
        int notices = 0;
        selector->OnChange = [&](TfrxCustomSelector*) { ++notices; };
        Settle();
        const QImage before = testsupport::WindowShot(*popup);
        for (auto [key, modifiers] : {std::pair{Qt::Key_Q, Qt::NoModifier}, std::pair{Qt::Key_C, Qt::ControlModifier},
                                      std::pair{Qt::Key_A, Qt::ControlModifier}, std::pair{Qt::Key_F1, Qt::NoModifier},
                                      std::pair{Qt::Key_Tab, Qt::NoModifier}}) {
            testsupport::KeyToFocus(*popup, key, modifiers);
            ASSERT_TRUE(popup) << key;
            EXPECT_TRUE(popup->isVisible()) << key;
            EXPECT_EQ(testsupport::WindowShot(*popup), before) << key;
        }
        // Esc closes it, choosing nothing.
        testsupport::KeyToFocus(*popup, Qt::Key_Escape);
        Settle();
        EXPECT_FALSE(popup);
        EXPECT_EQ(notices, 0);
    }
}

} // namespace

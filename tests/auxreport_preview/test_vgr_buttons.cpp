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
#include "platform/graphics/colors.h"
#include "platform/gui/color_dialog.h"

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
    plat::SetColorDialogHook([&](plat::TColor& c) {
        hiddenMeanwhile = !palette->isVisible();
        c = static_cast<plat::TColor>(0x336699);
        return answer;
    });
    palette->ClickAt(QPoint(10, 130));
    EXPECT_TRUE(hiddenMeanwhile);
    EXPECT_TRUE(palette->isVisible());
    EXPECT_EQ(w.button->DropDownForm(), palette.data());
    answer = true;
    palette->ClickAt(QPoint(10, 130));
    plat::SetColorDialogHook(nullptr);
    EXPECT_EQ(w.button->OtherColor, static_cast<plat::TColor>(0x336699));
    EXPECT_EQ(chosen.back(), static_cast<plat::TColor>(0x336699));
    FreeDeferred();

    // The button freed while its palette is open takes the palette with it.
    w.button->DropDown();
    palette = w.button->Palette();
    delete w.button;
    EXPECT_TRUE(palette.isNull());
}

// ---- Painting ----

namespace {

// Reports what PaintContent was given.
class ContentProbe : public TvgrBaseButton {
public:
    using TvgrBaseButton::TvgrBaseButton;
    bool focusRect = true;
    plat::TRect content;
    bool pressed = false, hot = false, focused = false, disabled = false;

protected:
    bool ShowFocusRect() const override { return focusRect; }
    void PaintContent(plat::TCanvas&, bool isDisabled, const plat::TRect& rect, bool isPressed, bool isFocused,
                      bool isHot) override
    {
        content = rect;
        disabled = isDisabled;
        pressed = isPressed;
        focused = isFocused;
        hot = isHot;
    }
};

QImage Shot(QWidget& w)
{
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRgb Rgb(plat::TColor color)
{
    return plat::ToQColor(color).rgb();
}

struct Pixel {
    int x, y;
    QRgb expected;
};

void ExpectPixels(const QImage& image, const char* what, std::initializer_list<Pixel> pixels)
{
    for (const Pixel& p : pixels)
        EXPECT_EQ(image.pixel(p.x, p.y), p.expected) << what << " at " << p.x << ", " << p.y;
}

void Hover(QWidget& w, bool over)
{
    if (over) {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), w.mapToGlobal(QPointF(5, 5)));
        QCoreApplication::sendEvent(&w, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&w, &leave);
    }
}

} // namespace

TEST(ButtonPainting, ContentGetsTheRectangleInsideFrameFocusAndArrow)
{
    struct Case {
        const char* what;
        bool flat, arrow, focusRect;
        plat::TRect expected;
    };
    for (const Case& c : {
             Case{"raised", false, false, true, plat::Rect(5, 5, 55, 25)},
             Case{"flat", true, false, true, plat::Rect(3, 3, 57, 27)},
             Case{"with the arrow", false, true, true, plat::Rect(5, 5, 45, 25)},
             Case{"without the focus rectangle", false, false, false, plat::Rect(3, 3, 57, 27)},
         }) {
        ContentProbe b;
        b.resize(60, 30);
        b.setFlat(c.flat);
        b.DropDownArrow = c.arrow;
        b.focusRect = c.focusRect;
        b.grab();
        EXPECT_EQ(b.content, c.expected) << c.what;
        EXPECT_FALSE(b.pressed || b.hot || b.focused || b.disabled) << c.what;
    }
    ContentProbe b;
    b.resize(60, 30);
    b.setDown(true);
    Hover(b, true);
    b.grab();
    EXPECT_TRUE(b.pressed && b.hot && !b.disabled);
    b.setEnabled(false);
    b.grab();
    EXPECT_TRUE(b.disabled);
}

// The colour button, 45 by 22: a soft raised frame (sunken while down), the arrow and its
// separator at the right, and the colour swatch with a one-pixel sunken frame.
TEST(ButtonPainting, ColourButtonRaisedAndDown)
{
    TvgrColorButton b;
    b.SetSelectedColor(plat::clRed);
    const QImage up = Shot(b);
    ASSERT_EQ(up.size(), QSize(45, 22));
    const QRgb red = qRgb(255, 0, 0);
    ExpectPixels(up, "up", {
        {0, 0, Rgb(plat::clBtnHighlight)}, {44, 10, Rgb(plat::cl3DDkShadow)},   // outer frame
        {1, 10, Rgb(plat::cl3DLight)}, {43, 10, Rgb(plat::clBtnShadow)},        // inner frame
        {3, 3, Rgb(plat::clBtnFace)},                                           // no focus rectangle
        // Arrow rows at y 10..12 from x 33, 34, 35 to 37, 36, 35; separator at x 30 and 31.
        {33, 10, Rgb(plat::clBlack)}, {37, 10, Rgb(plat::clBlack)}, {38, 10, Rgb(plat::clBtnFace)},
        {33, 11, Rgb(plat::clBtnFace)}, {35, 12, Rgb(plat::clBlack)}, {36, 12, Rgb(plat::clBtnFace)},
        {30, 8, Rgb(plat::clBtnShadow)}, {31, 8, Rgb(plat::clBtnHighlight)},
        // Swatch (7, 5)-(26, 17): shadow left and top, highlight right and bottom, red inside.
        {7, 10, Rgb(plat::clBtnShadow)}, {10, 5, Rgb(plat::clBtnShadow)},
        {25, 10, Rgb(plat::clBtnHighlight)}, {10, 16, Rgb(plat::clBtnHighlight)},
        {8, 6, red}, {24, 15, red},
    });

    b.setDown(true);
    ExpectPixels(Shot(b), "down", {
        {0, 0, Rgb(plat::cl3DDkShadow)}, {44, 10, Rgb(plat::clBtnHighlight)},
        {8, 10, Rgb(plat::clBtnShadow)}, {11, 6, Rgb(plat::clBtnShadow)}, // the swatch one pixel right and down
        {9, 7, red},
    });

    // Transparent and differing values: no swatch.
    for (plat::TColor none : {kvgrTransparent, kvgrValuesDiffer}) {
        b.setDown(false);
        b.SetSelectedColor(none);
        EXPECT_EQ(Shot(b).pixel(15, 10), Rgb(plat::clBtnFace));
        EXPECT_EQ(Shot(b).pixel(7, 10), Rgb(plat::clBtnFace));
    }
}

TEST(ButtonPainting, FlatButtonIsFramedOnlyWhileHotOrDown)
{
    TvgrColorButton b;
    b.setFlat(true);
    b.SetSelectedColor(plat::clBlue);
    const QRgb face = Rgb(plat::clBtnFace), light = Rgb(plat::clBtnHighlight), shadow = Rgb(plat::clBtnShadow);
    ExpectPixels(Shot(b), "plain", {{0, 0, face}, {44, 21, face}});

    Hover(b, true);
    EXPECT_TRUE(b.Hot());
    ExpectPixels(Shot(b), "hot: raised",
                 {{0, 10, light}, {10, 0, light}, {44, 10, shadow}, {10, 21, shadow}, {1, 10, face}});

    b.setDown(true); // down wins over hot
    ExpectPixels(Shot(b), "down: sunken", {{0, 10, shadow}, {10, 0, shadow}, {44, 10, light}, {10, 21, light}});

    b.setEnabled(false); // disabled: the face only
    ExpectPixels(Shot(b), "disabled", {{0, 10, face}, {44, 10, face}});

    b.setEnabled(true);
    b.setDown(false);
    Hover(b, false);
    EXPECT_FALSE(b.Hot());
    ExpectPixels(Shot(b), "left", {{0, 10, face}, {44, 10, face}});
}

TEST(ButtonPainting, StaysDownWhileItsPaletteIsOpen)
{
    ButtonWindow w;
    w.button->setFlat(true);
    w.button->DropDown();
    ASSERT_NE(w.button->Palette(), nullptr);
    EXPECT_EQ(Shot(*w.button).pixel(0, 10), Rgb(plat::clBtnShadow));
    w.button->Palette()->Close();
    EXPECT_EQ(Shot(*w.button).pixel(0, 10), Rgb(plat::clBtnFace));
    FreeDeferred();
}

TEST(ButtonPainting, FocusRectangleWhenFocusedAndEnabled)
{
    ButtonWindow w;
    w.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    w.button->setFocus();
    ASSERT_TRUE(w.button->hasFocus());
    // Every other pixel of the border of (3, 3)-(42, 19) inverted.
    const QRgb inverted = qRgb(255 - 192, 255 - 192, 255 - 192);
    auto dottedAt = [](const QImage& image, int x, int y, int dx, int dy, QRgb dot) {
        int dots = 0;
        for (int i = 0; i < 10; ++i)
            dots += image.pixel(x + i * dx, y + i * dy) == dot;
        return dots;
    };
    const QImage focused = Shot(*w.button);
    EXPECT_EQ(dottedAt(focused, 3, 3, 1, 0, inverted), 5);   // top
    EXPECT_EQ(dottedAt(focused, 3, 18, 1, 0, inverted), 5);  // bottom
    EXPECT_EQ(dottedAt(focused, 3, 6, 0, 1, inverted), 5);   // left
    EXPECT_EQ(dottedAt(focused, 41, 6, 0, 1, inverted), 5);  // right
    EXPECT_EQ(dottedAt(focused, 4, 4, 1, 0, inverted), 0);   // inside

    ContentProbe probe(&w.window);
    probe.focusRect = false;
    probe.setFocusPolicy(Qt::StrongFocus);
    probe.resize(45, 22);
    probe.show();
    probe.setFocus();
    ASSERT_TRUE(probe.hasFocus());
    EXPECT_EQ(dottedAt(Shot(probe), 3, 3, 1, 0, inverted), 0);
    EXPECT_TRUE(probe.focused);

    w.button->setFocus();
    w.button->setEnabled(false);
    EXPECT_EQ(dottedAt(Shot(*w.button), 3, 3, 1, 0, inverted), 0);
}

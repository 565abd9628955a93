// The shared message window: buttons shown by the mask, their layout, answers and re-entry.
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "app/windows/main/f_dialog.h"
#include "support/key_sweep.h"
#include "support/monkey.h"
#include "support/tool_run.h"
#include "support/xvfb_rerun.h"

using app::fDialog;
using app::ShowMessageWindow;

namespace {

class MessageWindowTest : public ::testing::Test {
protected:
    void TearDown() override { app::FreeMessageWindow(); }

    // Runs `action` on the open window once the modal wait has started.
    static void WhenShown(std::function<void(app::TfDialog&)> action)
    {
        QTimer::singleShot(0, [action] { action(fDialog()); });
    }

    static std::vector<std::string> VisibleCaptions()
    {
        std::vector<std::string> out;
        for (QPushButton* b : fDialog().ButtonsInOrder())
            if (!b->isHidden())
                out.push_back(b->text().toStdString());
        return out;
    }
};

TEST_F(MessageWindowTest, MaskChoosesButtonsInTheirFixedOrder)
{
    struct Case {
        unsigned mask;
        std::vector<std::string> captions;
    };
    const std::vector<Case> cases = {
        {0, {}},
        {2, {"&Zamknij"}},
        {12, {"&Tak", "&Nie"}},
        {1 | 4 | 8, {"&Tak", "&Nie", "&Porzuć"}},
        {63, {"&Tak", "&Nie", "&Porzuć", "&Powtórz", "Z&ignoruj", "&Zamknij"}},
    };
    for (const Case& c : cases) {
        ShowMessageWindow("T", "x", c.mask, false);
        EXPECT_EQ(VisibleCaptions(), c.captions) << "mask " << c.mask;
    }
}

TEST_F(MessageWindowTest, ButtonsCentredInEqualSlotsWithoutOverlap)
{
    for (unsigned mask : {2u, 12u, 13u, 29u, 61u, 63u}) {
        ShowMessageWindow("T", "x", mask, false);
        app::TfDialog& d = fDialog();
        std::vector<QPushButton*> visible;
        for (QPushButton* b : d.ButtonsInOrder())
            if (!b->isHidden())
                visible.push_back(b);
        const int n = static_cast<int>(visible.size());
        const int slot = d.ButtonAreaWidth() / n;
        for (int k = 0; k < n; ++k) {
            EXPECT_EQ(visible[k]->x(), slot / 2 - 40 + k * slot) << "mask " << mask << " button " << k;
            EXPECT_EQ(visible[k]->y(), 66);
            EXPECT_EQ(visible[k]->size(), QSize(80, 25));
            if (k > 0) {
                EXPECT_GE(visible[k]->x(), visible[k - 1]->x() + 80) << "overlap, mask " << mask;
            }
            EXPECT_LE(visible[k]->x() + 80, d.ClientWidth()) << "outside, mask " << mask;
        }
        if (n <= 4) {
            EXPECT_EQ(d.ClientWidth(), 388) << "mask " << mask;
        }
    }
}

TEST_F(MessageWindowTest, ButtonsFollowTheLaidOutWidthWheneverTheBoxIsShownOrResized)
{
    // Each button centred in its slot of the window's own width, whatever the frame around it.
    const auto expectCentred = [](const std::string& when) {
        app::TfDialog& d = fDialog();
        std::vector<QPushButton*> visible;
        for (QPushButton* b : d.ButtonsInOrder())
            if (!b->isHidden())
                visible.push_back(b);
        ASSERT_FALSE(visible.empty()) << when;
        const int slot = d.ClientWidth() / int(visible.size());
        for (size_t k = 0; k < visible.size(); ++k) {
            EXPECT_EQ(visible[k]->x(), slot / 2 - 40 + int(k) * slot) << when << ", button " << k;
            EXPECT_GE(visible[k]->x(), 0) << when;
            EXPECT_LE(visible[k]->x() + visible[k]->width(), d.ClientWidth()) << when;
        }
    };
    ShowMessageWindow("T", "x", 2, false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fDialog()));
    expectCentred("shown");
    fDialog().SetClientWidth(520);
    QApplication::processEvents();
    expectCentred("widened");
    fDialog().hide();
    ShowMessageWindow("T", "y", 12, false);
    expectCentred("shown again");
    fDialog().SetClientWidth(300);
    QApplication::processEvents();
    expectCentred("narrowed");
}

TEST_F(MessageWindowTest, TitleAndTextAreShownAsGiven)
{
    ShowMessageWindow(" U W A G A !!!", "\r\nPodaj ilość", 2, false);
    EXPECT_EQ(fDialog().Caption(), " U W A G A !!!");
    EXPECT_EQ(fDialog().TXT->toPlainText().toStdString(), "\nPodaj ilość");
    EXPECT_TRUE(fDialog().isVisible());
}

TEST_F(MessageWindowTest, ModalAnswerIsThePressedButton)
{
    struct Case {
        unsigned mask;
        std::function<void(app::TfDialog&)> press;
        int answer;
    };
    const std::vector<Case> cases = {
        {12, [](app::TfDialog& d) { d.BitBtn1->click(); }, 6},
        {12, [](app::TfDialog& d) { d.BitBtn2->click(); }, 7},
        {1, [](app::TfDialog& d) { d.BitBtn3->click(); }, 2},
        {2, [](app::TfDialog& d) { d.BitBtn6->click(); }, 3},
        {16, [](app::TfDialog& d) { d.BitBtn4->click(); }, 4},
        {32, [](app::TfDialog& d) { d.BitBtn5->click(); }, 5},
        {12, [](app::TfDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }, 6},
        {12, [](app::TfDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, 7},
        {1, [](app::TfDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, 2},
        {0, [](app::TfDialog& d) { d.close(); }, 2},
    };
    for (const Case& c : cases) {
        WhenShown(c.press);
        EXPECT_EQ(ShowMessageWindow("T", "q", c.mask, true), c.answer) << "mask " << c.mask;
        EXPECT_FALSE(fDialog().isVisible());
    }
}

TEST_F(MessageWindowTest, SecondCallWhileModalReturnsZeroAndChangesNothing)
{
    int nested = -1;
    std::string captionSeen;
    WhenShown([&](app::TfDialog& d) {
        nested = ShowMessageWindow("Other", "other", 63, true);
        captionSeen = d.Caption();
        d.BitBtn1->click();
    });
    EXPECT_EQ(ShowMessageWindow("First", "first", 12, true), 6);
    EXPECT_EQ(nested, 0);
    EXPECT_EQ(captionSeen, "First");
}

TEST_F(MessageWindowTest, FloatingMessageIsReplacedAndClosedOnlyByZamknij)
{
    EXPECT_EQ(ShowMessageWindow("A", "first", 2 | 4, false), 0);
    EXPECT_EQ(ShowMessageWindow("B", "second", 2, false), 0);
    EXPECT_EQ(fDialog().Caption(), "B");
    EXPECT_EQ(fDialog().TXT->toPlainText().toStdString(), "second");
    EXPECT_TRUE(fDialog().BitBtn1->isHidden());
    fDialog().BitBtn6->click();
    EXPECT_FALSE(fDialog().isVisible());
}

} // namespace

// Whether the box shows each visible button whole inside it, as the button paints itself.
bool ButtonsShownWhole(app::TfDialog& d)
{
    const QImage window = d.grab().toImage();
    for (QPushButton* b : d.ButtonsInOrder()) {
        if (b->isHidden())
            continue;
        if (b->x() < 0 || b->x() + b->width() > d.width())
            return false;
        if (window.copy(b->geometry()) != b->grab().toImage().convertToFormat(window.format()))
            return false;
    }
    return true;
}

TEST_F(MessageWindowTest, KeysItDoesNotHandleLeaveItShowingItsTextAndButtonAndAClickCloses)
{
    testsupport::SteadyCursor steady;
    ShowMessageWindow("T", "\r\nZapisano dokument", 2, false);
    app::TfDialog& d = fDialog();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.activateWindow();
    QApplication::processEvents();
    for (const testsupport::SweepKey& k : testsupport::UnhandledDialogKeys()) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &d, k.key, k.modifiers);
        QApplication::processEvents();
        ASSERT_TRUE(d.isVisible()) << k.key;
        EXPECT_EQ(d.TXT->toPlainText(), "\nZapisano dokument") << k.key;
        EXPECT_TRUE(ButtonsShownWhole(d)) << k.key;
    }
    // A click in the middle of "&Zamknij", through the window system, closes the box.
    const QPoint at = d.BitBtn6->geometry().center();
    QTest::mouseClick(d.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
    EXPECT_FALSE(d.isVisible());
}

// A seeded random run of keys, clicks and drags over a floating box with every button: the box
// is shown again whenever a button closed it, and whenever shown it shows every button whole.
// VUSKAN_MONKEY_SECONDS makes the run that long, VUSKAN_MONKEY_SEED replays a run.
TEST_F(MessageWindowTest, ARandomRunOfKeysClicksAndDragsKeepsEveryButtonInside)
{
    const unsigned seed = testsupport::MonkeySeed(62);
    const auto show = [] { ShowMessageWindow("Pytanie", "\r\nZapisać zmiany?", 63, false); };
    show();
    app::TfDialog& d = fDialog();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    testsupport::Monkey monkey(seed, [&](int step) {
        if (d.isVisible()) {
            EXPECT_TRUE(ButtonsShownWhole(d)) << "seed " << seed << ", step " << step;
        }
        return !HasFailure();
    });
    EXPECT_GE(monkey.Run(d, 300,
                         [&] {
                             show();
                             return &fDialog();
                         }),
              300)
        << "seed " << seed;
}

// The window manager is offered no title-bar button of the box ("no border icons"): its Motif
// hints name moving and closing only (the system's close command answers the box), neither
// minimising nor maximising, and its decorations are a title and a border. Read with xprop under
// an X server: MessageWindowUnderX runs it there; without an X server there are no such hints.
TEST_F(MessageWindowTest, TheWindowManagerIsOfferedNeitherMinimiseNorMaximise)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "the window manager's hints exist only under an X server; MessageWindowUnderX runs this there";
    const QString xprop = testsupport::FindTool("xprop");
    if (xprop.isEmpty())
        GTEST_SKIP() << testsupport::NotInstalled("xprop");
    ShowMessageWindow("T", "x", 2, false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fDialog()));
    const testsupport::ToolResult tool =
        testsupport::RunTool(xprop.toStdString(), {"-id", std::to_string(fDialog().winId()), "_MOTIF_WM_HINTS"});
    ASSERT_EQ(tool.exitCode, 0) << tool.err;
    // "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x24, 0xa, 0x0, 0x0": fields, functions, decorations.
    const QString out = QString::fromStdString(tool.out);
    const QStringList values = out.section('=', 1).split(',', Qt::SkipEmptyParts);
    ASSERT_GE(values.size(), 3) << out.toStdString();
    bool ok = false;
    const unsigned fields = values[0].trimmed().toUInt(&ok, 16);
    ASSERT_TRUE(ok) << out.toStdString();
    const unsigned functions = values[1].trimmed().toUInt(&ok, 16);
    ASSERT_TRUE(ok) << out.toStdString();
    const unsigned decorations = values[2].trimmed().toUInt(&ok, 16);
    ASSERT_TRUE(ok) << out.toStdString();
    // Hints a window manager is not given, it chooses itself: every button and function.
    EXPECT_EQ(fields & 3, 3u) << "functions or decorations left to the window manager: " << out.toStdString();
    EXPECT_EQ(functions & 1, 0u) << "every function offered: " << out.toStdString();
    EXPECT_EQ(functions & (8 | 16), 0u) << "minimise or maximise offered: " << out.toStdString();
    EXPECT_NE(functions & 32, 0u) << "closing taken away: " << out.toStdString();
    EXPECT_EQ(decorations & (16 | 32 | 64), 0u) << "title-bar buttons offered: " << out.toStdString();
}

TEST(MessageWindowUnderX, TheLayoutAndTheWindowManagersHintsUnderXvfb)
{
    const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb("MessageWindowTest.*", 0);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
    EXPECT_EQ(run.why.find("no xprop"), std::string::npos) << run.why;
    EXPECT_NE(run.why.find("[       OK ] MessageWindowTest.TheWindowManagerIsOfferedNeitherMinimiseNorMaximise"),
              std::string::npos)
        << run.why;
}

// The platform's modal boxes and dialog forms under a real X server with a window manager (Xvfb +
// openbox, see xvfb_rerun.h): every kind of message box, the application's error box and the
// forms with a dialog border or without border icons are windows of the window they are over,
// offer neither minimising nor maximising, come back when the window manager minimises them
// anyway, keep showing their text under keys they do not handle, and leave the window under them
// hearing clicks and keys once answered.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <functional>
#include <memory>
#include <string>

#include "platform/graphics/graphics_objects.h"
#include "platform/gui/application.h"
#include "platform/gui/color_dialog.h"
#include "platform/gui/file_dialog.h"
#include "platform/gui/font_dialog.h"
#include "platform/gui/form.h"
#include "platform/gui/message_box_hook.h"
#include "platform/rtl/exceptions.h"
#include "support/focus_keys.h"
#include "support/modal_answer.h"
#include "support/x_frame_offer.h"
#include "support/x_window.h"

using namespace plat;

namespace {

using testsupport::UnderX;

// A window the user works in, with a field to click, active.
class OwnerWindow : public TForm {
public:
    OwnerWindow()
    {
        SetCaption("Okno");
        SetBounds(60, 80, 520, 380);
        auto* layout = new QVBoxLayout(this);
        field = new QLabel("Pole", this);
        layout->addWidget(field);
        Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(this, 10000));
        QApplication::setActiveWindow(this);
    }
    QLabel* field;
};

} // namespace

TEST(BoxesUnderX, EveryKindOfMessageBoxWaitsOverItsWindowAndCannotBeLost)
{
    if (!UnderX())
        GTEST_SKIP() << "needs an X server";
    const struct {
        const char* what;
        int flags;
        int escapeAnswer;
    } kinds[] = {
        {"ok_error", 0 | 16, 1},          {"ok_cancel_question", 1 | 32, 2},    {"abort_retry_ignore", 2 | 48, 3},
        {"yes_no_cancel", 3 | 32, 2},     {"yes_no", 4 | 32, 7},                {"retry_cancel_warning", 5 | 48, 2},
        {"yes_no_cancel_all", 6 | 32, 2}, {"information", 0 | 64, 1},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.what);
        OwnerWindow owner;
        const std::string text = "Nieprawidłowa wartość w polu „Cena”.";
        int answer = 0;
        EXPECT_TRUE(testsupport::MessageBoxKeptOver(
            owner, text, kind.what, [&] { answer = ShowMessageBox(text, "Błąd", kind.flags); }, Qt::Key_Escape));
        EXPECT_EQ(answer, kind.escapeAnswer);
        EXPECT_TRUE(testsupport::HearsAClickAndAKey(owner, *owner.field)) << "the window stays deaf after the box";
    }
}

TEST(BoxesUnderX, TheApplicationsErrorBoxWaitsOverTheWindowTheErrorCameFrom)
{
    if (!UnderX())
        GTEST_SKIP() << "needs an X server";
    Application().SetOnException(nullptr);
    OwnerWindow owner;
    EXPECT_TRUE(testsupport::MessageBoxKeptOver(owner, "Nieprawidłowa wartość", "error_box", [&] {
        Application().HandleException(Exception("Nieprawidłowa wartość"), owner.field);
    }));
    EXPECT_TRUE(testsupport::HearsAClickAndAKey(owner, *owner.field));
}

// Modal forms that show no minimise or maximise button: a dialog border (whatever its icons say)
// and a single border without border icons.
TEST(BoxesUnderX, ModalFormsWithoutMinimiseButtonsWaitOverTheirWindowAndCannotBeLost)
{
    if (!UnderX())
        GTEST_SKIP() << "needs an X server";
    const struct {
        const char* what;
        TFormBorderStyle border;
        TBorderIcons icons;
    } kinds[] = {
        {"dialog_border", bsDialog, biSystemMenu | biMinimize | biMaximize},
        {"single_border_no_icons", bsSingle, 0},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.what);
        OwnerWindow owner;
        TForm box;
        box.SetCaption("Opcje");
        box.SetBorderStyle(kind.border);
        box.SetBorderIcons(kind.icons);
        box.SetClientWidth(300);
        box.SetClientHeight(120);
        auto* layout = new QVBoxLayout(&box);
        auto* text = new QLabel("Eksport do pliku", &box);
        layout->addWidget(text);
        bool checked = false;
        testsupport::AnswerNextModal(
            [&](QWidget& shown) {
                testsupport::ExpectBoxKeptOverItsWindow(shown, *text, owner, kind.what);
                checked = true;
                testsupport::KeyToFocus(shown, Qt::Key_Escape);
            },
            &owner);
        EXPECT_EQ(box.ShowModal(), mrCancel);
        EXPECT_TRUE(checked);
        EXPECT_TRUE(testsupport::HearsAClickAndAKey(owner, *owner.field));
    }
}

// The file, colour and font dialogs the windows open: each waits over its window like a box (the
// file and font dialogs may be resized), and Escape leaves the window hearing clicks and keys.
TEST(BoxesUnderX, TheFileColourAndFontDialogsWaitOverTheirWindowAndCannotBeLost)
{
    if (!UnderX())
        GTEST_SKIP() << "needs an X server";
    OwnerWindow owner;
    const struct {
        const char* what;
        std::function<bool()> open;
    } dialogs[] = {
        {"file_dialog",
         [&] {
             TFileDialogRequest request;
             request.owner = &owner;
             request.kind = TFileDialogKind::Save;
             request.nameFilters = {"Szablon (*.zu3)"};
             return RunFileDialog(request).chosen;
         }},
        {"colour_dialog",
         [&] {
             TColor color = clRed;
             return ChooseColor(color, &owner);
         }},
        {"font_dialog",
         [&] {
             TFont font;
             return ChooseFont(font, &owner);
         }},
    };
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog.what);
        bool checked = false;
        testsupport::AnswerNextModal(
            [&](QWidget& shown) {
                testsupport::ExpectKeptOverItsWindow(shown, owner, dialog.what);
                checked = true;
                testsupport::KeyToFocus(shown, Qt::Key_Escape);
            },
            &owner);
        EXPECT_FALSE(dialog.open());
        EXPECT_TRUE(checked);
        EXPECT_TRUE(testsupport::HearsAClickAndAKey(owner, *owner.field));
    }
}

TEST(BoxesWindowManager, UnderXvfbWithOpenbox)
{
    const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb("BoxesUnderX.*", 4);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}

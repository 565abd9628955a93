// A script form closed by the user (its close button or Alt+F4 through the window manager, Escape
// in a modal form) while a handler of its button runs stops that script, as Escape stops a
// report's run in its preview: the handler that waits for the user in a loop of its own does not
// outlive its window. Its neighbours go on as before: the script's own Close, a modal result set
// by the handler, the user's close of the form while no handler of it runs (the script that
// called ShowModal goes on), and the user's close of another window while the handler waits.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <string>

#include "script/bindings/fs_bindings.h"
#include "script/fs_script.h"

using namespace script;

namespace {

// What the user does while the form waits.
enum class TFormClose {
    None,        // clicks the button only: the handler ends by itself
    Form,        // closes the form (the window manager's close) while the handler waits
    FormEscape,  // presses Escape in the form while the handler waits
    Idle,        // closes the form before clicking anything (no handler runs)
    OtherWindow, // closes the other form while the handler waits, then lets it go on
};

struct TFormCloseCase {
    const char* what;
    bool modal;
    const char* handler; // the body of the button's handler
    TFormClose close;
    bool handlerGoesOn; // the line after the waiting ran
    bool mainGoesOn;    // the main block's line after ShowModal ran (modal forms)
};

// The handler's waiting: it marks Czeka, then lets the window system in until the test sets Dalej.
#define WAIT_LOOP "Czeka := 1; while Dalej = 0 do Application.ProcessMessages; "

const TFormCloseCase kFormCloseCases[] = {
    {"modal, closed by the user while its handler waits", true, WAIT_LOOP "Po := 1;", TFormClose::Form, false, false},
    {"modal, Escape while its handler waits", true, WAIT_LOOP "Po := 1;", TFormClose::FormEscape, false, false},
    {"not modal, closed by the user while its handler waits", false, WAIT_LOOP "Po := 1;", TFormClose::Form, false,
     false},
    {"modal, closed by its handler", true, "F.Close; Po := 1;", TFormClose::None, true, true},
    {"not modal, closed by its handler", false, "F.Close; Po := 1;", TFormClose::None, true, false},
    {"modal, a modal result set by its handler", true, "F.ModalResult := mrOk; Po := 1;", TFormClose::None, true, true},
    {"modal, closed by the user with no handler running", true, "Po := 1;", TFormClose::Idle, false, true},
    {"modal, another window closed by the user while its handler waits", true,
     "G.Show; " WAIT_LOOP "Po := 1; F.Close;", TFormClose::OtherWindow, true, true},
};

std::string FormCloseScript(const TFormCloseCase& c)
{
    return std::string("var F, G: TForm; B: TButton; Czeka, Dalej, Po, Koniec: Integer;\n"
                       "procedure BClick(Sender: TObject);\nbegin\n  ") +
           c.handler +
           "\nend;\n"
           "begin\n"
           "  F := TForm.Create(nil); F.Caption := 'Formularz';\n"
           "  B := TButton.Create(F); B.Name := 'Przycisk'; B.Parent := F; B.Caption := 'Czekaj';\n"
           "  B.SetBounds(20, 20, 120, 30); B.OnClick := 'BClick';\n"
           "  G := TForm.Create(nil); G.Caption := 'Drugi';\n" +
           (c.modal ? "  F.ShowModal;\n  Koniec := 1;\n" : "  F.Show;\n") + "end.";
}

QWidget* ShownWindow(const QString& title)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowTitle() == title)
            return window;
    return nullptr;
}

// The close the window manager asks of a window (its close button, Alt+F4).
void CloseAsTheWindowManager(QWidget* window)
{
    if (window && window->windowHandle())
        window->windowHandle()->close();
}

// Escape to the window's focused widget, as the window system delivers it (with its own key
// code, which the controls of a script form read).
void EscapeTo(QWidget* window)
{
    QWidget* focused = window->focusWidget() ? window->focusWidget() : window;
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent key(type, Qt::Key_Escape, Qt::NoModifier, 9, 0xff1b, 0, QStringLiteral("\x1b"));
        QApplication::sendEvent(focused, &key);
    }
}

class ScriptFormClose : public ::testing::Test {
protected:
    ScriptFormClose()
    {
        fsRegisterBindings();
        script.AddRTTIModules();
    }
    int Value(const char* name) const { return script.GetVariableValue(name).AsInteger(); }
    TfsScript script;
};

} // namespace

TEST_F(ScriptFormClose, AFormClosedByTheUserStopsItsWaitingHandlerAndNothingElse)
{
    for (const TFormCloseCase& c : kFormCloseCases) {
        SCOPED_TRACE(c.what);
        script.Clear();
        script.AddRTTIModules();
        script.SyntaxType = "PascalScript";
        script.SetText(FormCloseScript(c));
        ASSERT_TRUE(script.Compile()) << script.ErrorPosition << ": " << script.ErrorMessage;
        // The user, from the event loop the script lets in; a handler that was not stopped is let
        // go on after ten seconds, so that the case fails instead of hanging.
        int step = 0;
        QPointer<QWidget> form;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            if (step == 0 && (form = ShownWindow("Formularz"))) {
                step = 1;
                if (c.close == TFormClose::Idle) {
                    CloseAsTheWindowManager(form);
                    step = 3;
                    return;
                }
                auto* button = form->findChild<QPushButton*>("Przycisk");
                QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
            } else if (step == 1 && Value("Czeka") == 1) {
                step = 2;
                if (c.close == TFormClose::Form)
                    CloseAsTheWindowManager(form);
                else if (c.close == TFormClose::FormEscape)
                    EscapeTo(form);
                else if (c.close == TFormClose::OtherWindow)
                    CloseAsTheWindowManager(ShownWindow("Drugi"));
                if (c.close == TFormClose::OtherWindow)
                    script.SetVariableValue("Dalej", plat::Variant(1));
            }
        });
        user.start(10);
        QTimer rescue;
        rescue.setSingleShot(true);
        QObject::connect(&rescue, &QTimer::timeout, [&] { script.SetVariableValue("Dalej", plat::Variant(1)); });
        rescue.start(10000);
        script.Execute(); // returns once the modal form has closed
        // Over once the handler has run (or none was to run), nothing of the script runs any more and
        // the form is closed.
        const bool settled = QTest::qWaitFor(
            [&] {
                const bool handlerRan = c.close == TFormClose::Idle || Value("Czeka") == 1 || Value("Po") == 1;
                return step > 0 && handlerRan && script.Run.Depth == 0 && (!form || !form->isVisible());
            },
            20000);
        user.stop();
        EXPECT_TRUE(settled);
        EXPECT_TRUE(rescue.isActive()) << "the handler was not stopped by the close";
        EXPECT_EQ(Value("Po") == 1, c.handlerGoesOn);
        EXPECT_EQ(Value("Koniec") == 1, c.mainGoesOn);
        EXPECT_TRUE(!form || !form->isVisible());
        rescue.stop();
        for (QWidget* window : QApplication::topLevelWidgets())
            window->close();
        QApplication::processEvents();
    }
}

// The keys a clerk presses in the edit of a form a script shows reach the edit's OnKeyDown and
// OnKeyUp as the key codes scripts compare with (VK_ESCAPE 27, VK_F1 112, VK_NUMPAD3 99, ...), with
// the shift state (Shift 1, Alt 2, Ctrl 4; AltGr, which a Polish letter needs, Alt and Ctrl): a
// letter its capital's code, a Polish letter its base letter's, a punctuation key the code of its
// place on the keyboard. A key the handler sets to 0 is swallowed; every other key reaches the
// edit, one without a code (0 to the handler) too, and a character the key-press handler changes
// as the new one, so that the edit shows what was typed. In the
// four languages, offscreen with the events the window system gives and under Xvfb with openbox
// and a Polish keyboard through the X server's own keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <string>
#include <vector>

#include "platform/component/component.h"
#include "script/bindings/fs_bindings.h"
#include "script/fs_script.h"
#include "support/focus_keys.h"
#include "support/hostile_scripts.h"
#include "support/screens.h"
#include "support/script_languages.h"
#include "support/x_input.h"
#include "support/xvfb_rerun.h"

using namespace script;

namespace {

constexpr const char* kKeysCaption = "Klawisze";

// A form with the edit, whose key handlers write each key into Log ("D75/1 " down, "U75/1 " up)
// and swallow Q, and whose key-press handler makes x a y.
std::string KeysScript(const std::string& language)
{
    auto record = [&](const char* kind) {
        return testsupport::ScriptLineIn(language, std::string("Log = Log + \"") + kind +
                                                       "\" + IntToStr(Key) + \"/\" + IntToStr(Shift) + \" \"");
    };
    const std::vector<std::string> lines = {"F = TForm.Create(nil)", "F.Caption = \"" + std::string(kKeysCaption) + "\"",
                                            "F.SetBounds(60, 60, 360, 120)", "E = TEdit.Create(F)", "E.Parent = F",
                                            "E.SetBounds(20, 30, 300, 28)", "E.OnKeyDown = \"EKeyDown\"",
                                            "E.OnKeyUp = \"EKeyUp\"", "E.OnKeyPress = \"EKeyPress\"", "Log = \"\"",
                                            "F.Show()", "E.SetFocus()"};
    std::string main;
    for (const std::string& line : lines)
        main += "  " + testsupport::ScriptLineIn(language, line) + "\n";
    if (language == "PascalScript")
        return "var F, E, Log: Variant;\n\n"
               "procedure EKeyDown(Sender: TObject; var Key: Word; Shift: Integer);\nbegin\n  " +
               record("D") + "\n  if Key = 81 then Key := 0;\nend;\n\n"
               "procedure EKeyUp(Sender: TObject; var Key: Word; Shift: Integer);\nbegin\n  " +
               record("U") + "\nend;\n\nprocedure EKeyPress(Sender: TObject; var Key: Char);\nbegin\n"
               "  if Key = 'x' then Key := 'y';\nend;\n\nbegin\n" + main + "end.\n";
    if (language == "C++Script")
        return "Variant F, E, Log;\n\nvoid EKeyDown(TObject Sender, word &Key, int Shift)\n{\n  " + record("D") +
               "\n  if (Key == 81) Key = 0;\n}\n\nvoid EKeyUp(TObject Sender, word &Key, int Shift)\n{\n  " +
               record("U") + "\n}\n\nvoid EKeyPress(TObject Sender, char &Key)\n{\n  if (Key == \"x\") Key = \"y\";\n}\n\n{\n" +
               main + "}\n";
    if (language == "BasicScript")
        return "Dim F, E, Log\n\nsub EKeyDown(Sender, byref Key, Shift)\n  " + record("D") +
               "\n  if Key = 81 then\n    Key = 0\n  end if\nend sub\n\nsub EKeyUp(Sender, byref Key, Shift)\n  " +
               record("U") + "\nend sub\n\nsub EKeyPress(Sender, byref Key)\n  if Key = \"x\" then\n    Key = \"y\"\n"
               "  end if\nend sub\n\n" + main;
    return "var F, E, Log;\n\nfunction EKeyDown(Sender, Key, Shift)\n{\n  " + record("D") +
           "\n  if (Key == 81) Key = 0;\n}\n\nfunction EKeyUp(Sender, Key, Shift)\n{\n  " + record("U") +
           "\n}\n\nfunction EKeyPress(Sender, Key)\n{\n  if (Key == \"x\") Key = \"y\";\n}\n\n" + main;
}

// A key of the table: the event the window system gives offscreen, the key a clerk presses under
// X, what the handlers get and what the edit holds afterwards.
struct TKeyRow {
    const char* what;
    int key; // offscreen: the window system's key, modifiers and text
    Qt::KeyboardModifiers modifiers;
    const char* text;
    const char* typed;  // under X: the character typed on the Polish keyboard, or
    const char* keysym; // the key pressed, by its X name (the keypad's with Num Lock on)
    bool shift;         // ... with Shift held
    int code;           // what the handlers get
    int shiftState;
    const char* after; // the edit's text after the key
};

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kKeypad = Qt::KeypadModifier;
constexpr Qt::KeyboardModifiers kAltGr = Qt::GroupSwitchModifier;

const TKeyRow kKeyRows[] = {
    {"a letter", Qt::Key_K, kNone, "k", "k", nullptr, false, 75, 0, "k"},
    {"a capital", Qt::Key_K, kShift, "K", "K", nullptr, false, 75, 1, "kK"},
    {"a digit", Qt::Key_7, kNone, "7", "7", nullptr, false, 55, 0, "kK7"},
    {"a digit's key with Shift", Qt::Key_Ampersand, kShift, "&", "&", nullptr, false, 55, 1, "kK7&"},
    {"the semicolon", Qt::Key_Semicolon, kNone, ";", ";", nullptr, false, 186, 0, "kK7&;"},
    {"a keypad digit", Qt::Key_3, kKeypad, "3", nullptr, "KP_3", false, 99, 0, "kK7&;3"},
    {"the keypad's plus", Qt::Key_Plus, kKeypad, "+", nullptr, "KP_Add", false, 107, 0, "kK7&;3+"},
    {"ą, with AltGr", 0x104, kAltGr, "ą", "ą", nullptr, false, 65, 6, "kK7&;3+ą"},
    {"Ą, with Shift and AltGr", 0x104, kShift | kAltGr, "Ą", "Ą", nullptr, false, 65, 7, "kK7&;3+ąĄ"},
    {"ß, a key without a code", 0xDF, kAltGr, "ß", "ß", nullptr, false, 0, 6, "kK7&;3+ąĄß"},
    {"a letter the handler swallows", Qt::Key_Q, kNone, "q", "q", nullptr, false, 81, 0, "kK7&;3+ąĄß"},
    {"Escape", Qt::Key_Escape, kNone, "\x1b", nullptr, "Escape", false, 27, 0, "kK7&;3+ąĄß"},
    {"Enter", Qt::Key_Return, kNone, "\r", nullptr, "Return", false, 13, 0, "kK7&;3+ąĄß"},
    {"the keypad's Enter", Qt::Key_Enter, kKeypad, "\r", nullptr, "KP_Enter", false, 13, 0, "kK7&;3+ąĄß"},
    {"F1", Qt::Key_F1, kNone, "", nullptr, "F1", false, 112, 0, "kK7&;3+ąĄß"},
    {"F12", Qt::Key_F12, kNone, "", nullptr, "F12", false, 123, 0, "kK7&;3+ąĄß"},
    {"Left", Qt::Key_Left, kNone, "", nullptr, "Left", false, 37, 0, "kK7&;3+ąĄß"},
    {"Delete", Qt::Key_Delete, kNone, "\x7f", nullptr, "Delete", false, 46, 0, "kK7&;3+ąĄ"},
    {"Home", Qt::Key_Home, kNone, "", nullptr, "Home", false, 36, 0, "kK7&;3+ąĄ"},
    {"Right", Qt::Key_Right, kNone, "", nullptr, "Right", false, 39, 0, "kK7&;3+ąĄ"},
    {"Up", Qt::Key_Up, kNone, "", nullptr, "Up", false, 38, 0, "kK7&;3+ąĄ"},
    {"Down", Qt::Key_Down, kNone, "", nullptr, "Down", false, 40, 0, "kK7&;3+ąĄ"},
    {"Backspace", Qt::Key_Backspace, kNone, "\b", nullptr, "BackSpace", false, 8, 0, "K7&;3+ąĄ"},
    {"Space", Qt::Key_Space, kNone, " ", nullptr, "space", false, 32, 0, " K7&;3+ąĄ"},
    {"the equals sign's key with Shift", Qt::Key_Plus, kShift, "+", "+", nullptr, false, 187, 1, " +K7&;3+ąĄ"},
    {"a letter the key-press handler changes", Qt::Key_X, kNone, "x", "x", nullptr, false, 88, 0, " +yK7&;3+ąĄ"},
};

bool ThroughTheXServer() { return !testsupport::WindowManagerOfThisRun().empty() && testsupport::XInputAvailable(); }

// The entries of the log but for those of the modifier and lock keys themselves (Shift, Ctrl,
// Alt and AltGr, Num Lock), which the clerk's hands press around the keys under X.
std::string KeysOf(const std::string& log)
{
    std::string keys;
    size_t from = 0;
    for (size_t to = log.find(' '); to != std::string::npos; from = to + 1, to = log.find(' ', from)) {
        const std::string entry = log.substr(from, to - from);
        const int code = std::atoi(entry.c_str() + 1);
        if (code != 16 && code != 17 && code != 18 && code != 144)
            keys += entry + " ";
    }
    return keys;
}

// What the edit was given, for a failure to tell.
class TKeyWatch : public QObject {
public:
    std::string seen;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto* e = static_cast<QKeyEvent*>(event);
            seen += (event->type() == QEvent::KeyPress ? "press " : "release ") + QString::number(e->key(), 16).toStdString() +
                    " modifiers " + QString::number(e->modifiers().toInt(), 16).toStdString() + " native " +
                    QString::number(e->nativeVirtualKey(), 16).toStdString() + " text '" + e->text().toStdString() + "'; ";
        }
        return false;
    }
};

class ScriptFormKeys : public ::testing::Test {
protected:
    ScriptFormKeys() { fsRegisterBindings(); }

    // The row's key, as the clerk presses it.
    static void Press(const TKeyRow& row, QWidget& edit)
    {
        if (!ThroughTheXServer()) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &edit;
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key(row.key), QString::fromUtf8(row.text), row.modifiers);
            QApplication::processEvents();
            return;
        }
        const bool keypad = row.keysym && std::string(row.keysym).rfind("KP_", 0) == 0 && row.code != 13;
        if (keypad) {
            EXPECT_TRUE(testsupport::XPressKey("Num_Lock"));
        }
        if (row.typed) {
            EXPECT_TRUE(testsupport::XType(QString::fromUtf8(row.typed))) << row.typed;
        } else {
            EXPECT_TRUE(testsupport::XPressKey(row.keysym, false, row.shift)) << row.keysym;
        }
        if (keypad) {
            EXPECT_TRUE(testsupport::XPressKey("Num_Lock"));
        }
        EXPECT_TRUE(testsupport::XSettle(*edit.window()));
    }

    void RunTable(const std::string& language)
    {
        SCOPED_TRACE(language);
        const testsupport::SteadyCursor steady;
        TfsScript script;
        script.AddRTTIModules();
        script.SyntaxType = language;
        script.SetText(KeysScript(language));
        ASSERT_TRUE(script.Compile()) << script.ErrorPosition << ": " << script.ErrorMessage << "\n" << KeysScript(language);
        script.Execute();
        QWidget* form = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->windowTitle() == kKeysCaption)
                form = window;
        ASSERT_NE(form, nullptr) << "the script showed no form";
        QPointer<QLineEdit> edit = form->findChild<QLineEdit*>();
        ASSERT_TRUE(edit);
        testsupport::ActivateAsAUser(*form);
        if (ThroughTheXServer()) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return testsupport::XHasTheKeys(*form); }, 10000))
                << testsupport::XWhereTheKeysAre();
        }
        ASSERT_TRUE(testsupport::WaitForFocusIn(*edit)) << "the edit the script focused has no focus";
        TKeyWatch watch;
        edit->installEventFilter(&watch);
        for (const TKeyRow& row : kKeyRows) {
            SCOPED_TRACE(row.what);
            script.SetVariableValue("Log", plat::Variant(std::string()));
            watch.seen.clear();
            const QImage before = testsupport::WindowShot(*edit);
            const QString textBefore = edit->text();
            const int cursorBefore = edit->cursorPosition();
            Press(row, *edit);
            ASSERT_TRUE(edit && edit->isVisible()) << "the form went";
            const std::string expected = "D" + std::to_string(row.code) + "/" + std::to_string(row.shiftState) + " U" +
                                         std::to_string(row.code) + "/" + std::to_string(row.shiftState) + " ";
            EXPECT_EQ(KeysOf(plat::VarToStr(script.GetVariableValue("Log"))), expected) << watch.seen;
            EXPECT_EQ(edit->text().toStdString(), row.after) << watch.seen;
            // The edit shows it: changed where its text or its cursor moved, else as it was.
            const QImage after = testsupport::WindowShot(*edit);
            if (edit->text() == textBefore && edit->cursorPosition() == cursorBefore) {
                EXPECT_EQ(after, before) << "the edit changed on the screen";
            } else {
                EXPECT_NE(after, before) << "the edit did not show the key";
            }
        }
        edit->removeEventFilter(&watch);
        const QImage shot = testsupport::WindowShot(*form);
        testsupport::SaveShot(shot, QString::fromStdString("keys_" + language + ".png"));
        EXPECT_GT(testsupport::DistinctColours(testsupport::WindowShot(*edit)), 3) << "the edit shows no text";
        EXPECT_TRUE(form->isVisible());
        delete plat::TComponent::FromWindow(form);
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(ScriptFormKeys, EachKeyReachesTheHandlersAsItsCodeAndTheEditUnlessSwallowed)
{
    for (const char* language : testsupport::kScriptLanguages)
        RunTable(language);
}

TEST(ScriptFormKeysWindowManager, UnderXvfbWithOpenboxAndAPolishKeyboard)
{
    testsupport::XDisplayOptions options;
    options.keyboardLayout = "pl";
    const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb("ScriptFormKeys.*", 1, 240000, options);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}

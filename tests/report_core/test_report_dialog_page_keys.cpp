// The keys a clerk presses in a report's dialog page, shown by the report's script, reach the
// page's OnKeyDown and OnKeyUp as the key codes and shift states scripts compare with (VK_ESCAPE
// 27, VK_F1 112, a keypad digit VK_NUMPAD0 and on, a Polish letter its base letter's code with
// AltGr as Alt and Ctrl), in each language; the dialog stays up through them all but Escape,
// which the handlers let through and which closes it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

#include <string>

#include "engine_fixture.h"
#include "report/core/model/pages/dialog_page.h"
#include "script/fs_script.h"
#include "support/focus_keys.h"
#include "support/screens.h"
#include "support/script_languages.h"

using namespace report;
using namespace enginetest;

namespace {

// The page's key handlers write each key into Log ("D27/0 " down, "U27/0 " up); the main block
// shows the page.
std::string DialogKeysScript(const std::string& language)
{
    const std::string record = "Log + \"%\" + IntToStr(Key) + \"/\" + IntToStr(Shift) + \" \"";
    auto line = [&](const char* kind) {
        std::string text = record;
        text.replace(text.find('%'), 1, kind);
        if (language == "PascalScript") {
            for (char& c : text)
                if (c == '"')
                    c = '\'';
            return "Log := " + text + ";";
        }
        return "Log = " + text + (language == "BasicScript" ? "" : ";");
    };
    if (language == "PascalScript")
        return "var Log: String;\n\nprocedure DKeyDown(Sender: TfrxComponent; var Key: Word; Shift: Integer);\n"
               "begin\n  " + line("D") + "\nend;\n\n"
               "procedure DKeyUp(Sender: TfrxComponent; var Key: Word; Shift: Integer);\nbegin\n  " + line("U") +
               "\nend;\n\nbegin\n  Log := '';\n  DialogPage1.ShowModal;\nend.\n";
    if (language == "C++Script")
        return "Variant Log;\n\nvoid DKeyDown(TfrxComponent Sender, word &Key, int Shift)\n{\n  " + line("D") +
               "\n}\n\nvoid DKeyUp(TfrxComponent Sender, word &Key, int Shift)\n{\n  " + line("U") +
               "\n}\n\n{\n  Log = \"\";\n  DialogPage1.ShowModal();\n}\n";
    if (language == "BasicScript")
        return "Dim Log\n\nsub DKeyDown(Sender, byref Key, Shift)\n  " + line("D") +
               "\nend sub\n\nsub DKeyUp(Sender, byref Key, Shift)\n  " + line("U") +
               "\nend sub\n\nLog = \"\"\nDialogPage1.ShowModal()\n";
    return "var Log;\n\nfunction DKeyDown(Sender, Key, Shift)\n{\n  " + line("D") +
           "\n}\n\nfunction DKeyUp(Sender, Key, Shift)\n{\n  " + line("U") +
           "\n}\n\nLog = \"\";\nDialogPage1.ShowModal();\n";
}

// A key as the window system gives it, and what the handlers get.
struct TDialogKey {
    const char* what;
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    const char* logged;
};

const TDialogKey kDialogKeys[] = {
    {"a letter", Qt::Key_K, Qt::NoModifier, "k", "D75/0 U75/0 "},
    {"a capital", Qt::Key_K, Qt::ShiftModifier, "K", "D75/1 U75/1 "},
    {"a digit", Qt::Key_7, Qt::NoModifier, "7", "D55/0 U55/0 "},
    {"a keypad digit", Qt::Key_3, Qt::KeypadModifier, "3", "D99/0 U99/0 "},
    {"the semicolon", Qt::Key_Semicolon, Qt::NoModifier, ";", "D186/0 U186/0 "},
    {"ą, with AltGr", 0x104, Qt::GroupSwitchModifier, "ą", "D65/6 U65/6 "},
    {"ß, a key without a code", 0xDF, Qt::GroupSwitchModifier, "ß", "D0/6 U0/6 "},
    {"Enter", Qt::Key_Return, Qt::NoModifier, "\r", "D13/0 U13/0 "},
    {"F1", Qt::Key_F1, Qt::NoModifier, "", "D112/0 U112/0 "},
    {"F12 with Ctrl", Qt::Key_F12, Qt::ControlModifier, "", "D123/4 U123/4 "},
    {"Delete", Qt::Key_Delete, Qt::NoModifier, "\x7f", "D46/0 U46/0 "},
    {"Down", Qt::Key_Down, Qt::NoModifier, "", "D40/0 U40/0 "},
    // Last: the handler does not swallow it, so it goes on and closes the dialog.
    {"Escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", "D27/0 U27/0 "},
};

// The entries of the log but for those of Shift and Ctrl themselves, which the window system
// reports around the keys they are held with.
std::string DialogKeysOf(const std::string& log)
{
    std::string keys;
    size_t from = 0;
    for (size_t to = log.find(' '); to != std::string::npos; from = to + 1, to = log.find(' ', from)) {
        const std::string entry = log.substr(from, to - from);
        const int code = std::atoi(entry.c_str() + 1);
        if (code != 16 && code != 17)
            keys += entry + " ";
    }
    return keys;
}

} // namespace

TEST(ReportDialogPageKeys, TheKeysReachThePagesHandlersAsTheirCodesInEveryLanguage)
{
    for (const char* language : testsupport::kScriptLanguages) {
        SCOPED_TRACE(language);
        TOneMemoList list({"N"}, {{plat::Variant(1)}}, "[DS.\"N\"]");
        TfrxReport& r = *list.r;
        auto* page = new TfrxDialogPage(&r);
        page->SetParent(&r);
        page->SetName("DialogPage1");
        page->SetCaption("Pytanie");
        page->SetOnKeyDown("DKeyDown");
        page->SetOnKeyUp("DKeyUp");
        list.SetScript(language, DialogKeysScript(language));
        // The clerk's keys, one at each turn of the dialog's wait, to the widget that has the focus;
        // then the dialog is answered.
        std::vector<std::string> logged;
        size_t next = 0;
        bool shown = false;
        QTimer clerk;
        QObject::connect(&clerk, &QTimer::timeout, [&] {
            TfrxDialogForm* form = page->Form();
            if (!form || !form->isVisible())
                return;
            if (!shown) {
                shown = true;
                QApplication::setActiveWindow(form);
                testsupport::SaveShot(testsupport::WindowShot(*form), QString("dialog_%1.png").arg(language));
            }
            if (next > 0)
                logged.push_back(DialogKeysOf(plat::VarToStr(r.Script().GetVariableValue("Log"))));
            r.Script().SetVariableValue("Log", plat::Variant(std::string()));
            const TDialogKey& k = kDialogKeys[next++];
            QWidget* target = QApplication::focusWidget() && QApplication::focusWidget()->window() == form
                                  ? QApplication::focusWidget()
                                  : form;
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key(k.key), QString::fromUtf8(k.text), k.modifiers);
            if (next < std::size(kDialogKeys)) {
                EXPECT_TRUE(form->isVisible()) << k.what << ": the dialog went";
            }
        });
        clerk.start(20);
        EXPECT_TRUE(r.BuildPreparedReport()) << list.Errors();
        clerk.stop();
        logged.push_back(DialogKeysOf(plat::VarToStr(r.Script().GetVariableValue("Log"))));
        EXPECT_EQ(page->Form() && page->Form()->isVisible(), false) << "Escape did not close the dialog";
        EXPECT_EQ(list.Errors(), "");
        ASSERT_TRUE(shown) << "the script showed no dialog";
        ASSERT_EQ(logged.size(), std::size(kDialogKeys));
        for (size_t i = 0; i < logged.size(); ++i)
            EXPECT_EQ(logged[i], kDialogKeys[i].logged) << kDialogKeys[i].what;
    }
}

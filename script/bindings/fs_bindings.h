#pragma once
// The visual class bindings of scripts: graphics (canvas, pen, brush, font, bitmap), forms and
// controls, the common dialogs and the message and input boxes.
//
// fsRegisterBindings() appends their registration modules to the global module list (once), so
// that every script that adds its modules afterwards can use them, and makes ShowMessage show its
// text in a modal box with an OK button (plat::ShowMessageBox, whose hook answers it in tests); a
// program that wants the texts elsewhere sets its own handler afterwards (the script runner
// prints them). A program that shows script forms calls it at start-up.
//
// Dialogs and message boxes ask a replaceable hook, so that tests answer them without a window.
#include <functional>
#include <string>

#include "script/fs_script.h"

namespace plat {
class TCanvas;
}

namespace script {

void fsRegisterBindings();

// The script value of a canvas the host keeps (a bitmap's or a form's canvas): valid while its
// keeper lives.
plat::Variant fsCanvasHandle(plat::TCanvas* canvas, QObject* keeper);

class TfsGraphicsRTTI : public TfsRTTIModule {
public:
    explicit TfsGraphicsRTTI(TfsScript* script);
};

class TfsFormsRTTI : public TfsRTTIModule {
public:
    explicit TfsFormsRTTI(TfsScript* script);
};

class TfsDialogsRTTI : public TfsRTTIModule {
public:
    explicit TfsDialogsRTTI(TfsScript* script);
};

// What the user answers to a box. MessageDlg: the modal result of the pressed button; input
// boxes: whether the user confirmed, and the text; common dialogs: whether confirmed.
struct TfsDialogRequest {
    std::string Kind; // "MessageDlg", "InputBox", "InputQuery" or the dialog's class name
    std::string Caption;
    std::string Text;    // the message or the prompt
    int DlgType = 0;     // MessageDlg: the ordinal of TMsgDlgType
    int Buttons = 0;     // MessageDlg: the bit mask of TMsgDlgButtons
    std::string Value;   // input boxes: the text shown, replaced by the answer
};
// ShowMessage in a program with windows: a modal box with the text and an OK button, captioned
// with the application's title, over the window it is over (the one that runs the script).
void fsShowMessageBox(const std::string& text);

// Answers a box: returns the modal result (MessageDlg) or 1 for confirmed / 0 for cancelled.
using TfsDialogHook = std::function<int(TfsDialogRequest& request)>;
// Replaces how boxes are answered; an empty hook shows real modal boxes.
void fsSetDialogHook(TfsDialogHook hook);

} // namespace script

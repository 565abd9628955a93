#include "report/core/resources/message_boxes.h"

#include "report/core/resources/frx_res.h"

namespace report {

void frxShowErrorMessage(const std::string& text)
{
    frxMessageBox(text, frxGetResources().Get("mbError"), MB_OK | MB_ICONERROR);
}

int frxShowConfirmMessage(const std::string& text, int buttons)
{
    return frxMessageBox(text, frxGetResources().Get("mbConfirm"), buttons | MB_ICONQUESTION);
}

void frxShowInfoMessage(const std::string& text)
{
    frxMessageBox(text, frxGetResources().Get("mbInfo"), MB_OK | MB_ICONINFORMATION);
}

} // namespace report

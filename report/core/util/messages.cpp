#include "report/core/util/messages.h"

namespace report {

void frxSetMessageBoxHook(TfrxMessageBoxHook hook)
{
    plat::SetMessageBoxHook(std::move(hook));
}

int frxMessageBox(const std::string& text, const std::string& caption, int flags)
{
    return plat::ShowMessageBox(text, caption, flags);
}

} // namespace report

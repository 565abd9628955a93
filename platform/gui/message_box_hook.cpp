#include "platform/gui/message_box_hook.h"

namespace plat {

namespace {

TMessageBoxHook& Hook()
{
    static TMessageBoxHook hook;
    return hook;
}

} // namespace

void SetMessageBoxHook(TMessageBoxHook hook)
{
    Hook() = std::move(hook);
}

const TMessageBoxHook& MessageBoxHook()
{
    return Hook();
}

} // namespace plat

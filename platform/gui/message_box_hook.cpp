#include "platform/gui/message_box_hook.h"

namespace plat {

namespace {

TMessageBoxHook& MessageBoxHookSlot()
{
    static TMessageBoxHook hook;
    return hook;
}

} // namespace

void SetMessageBoxHook(TMessageBoxHook hook)
{
    MessageBoxHookSlot() = std::move(hook);
}

const TMessageBoxHook& MessageBoxHook()
{
    return MessageBoxHookSlot();
}

} // namespace plat

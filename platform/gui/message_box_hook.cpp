#include "platform/gui/message_box_hook.h"

#include <QMessageBox>

#include "platform/gui/modal_window.h"

namespace plat {

namespace {

TMessageBoxHook& MessageBoxHookSlot()
{
    static TMessageBoxHook hook;
    return hook;
}

QMessageBox::StandardButtons Buttons(int flags)
{
    switch (flags & 0x0F) {
    case 1: return QMessageBox::Ok | QMessageBox::Cancel;
    case 2: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case 3: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case 4: return QMessageBox::Yes | QMessageBox::No;
    case 5: return QMessageBox::Retry | QMessageBox::Cancel;
    case 6: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::YesToAll;
    default: return QMessageBox::Ok;
    }
}

QMessageBox::Icon Icon(int flags)
{
    switch (flags & 0xF0) {
    case 16: return QMessageBox::Critical;
    case 32: return QMessageBox::Question;
    case 48: return QMessageBox::Warning;
    case 64: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

int Code(int button)
{
    switch (button) {
    case QMessageBox::Ok: return 1;
    case QMessageBox::Abort: return 3;
    case QMessageBox::Retry: return 4;
    case QMessageBox::Ignore: return 5;
    case QMessageBox::Yes: return 6;
    case QMessageBox::No: return 7;
    case QMessageBox::YesToAll: return 8;
    default: return 2;
    }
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

int ShowMessageBox(const std::string& text, const std::string& caption, int flags)
{
    if (const TMessageBoxHook& hook = MessageBoxHook())
        return hook(text, caption, flags);
    QMessageBox box(Icon(flags), QString::fromStdString(caption), QString::fromStdString(text), Buttons(flags));
    return Code(ExecBox(box));
}

} // namespace plat

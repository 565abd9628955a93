#include "report/core/util/messages.h"

#include <QApplication>
#include <QMessageBox>

namespace report {

namespace {

QMessageBox::StandardButtons Buttons(int flags)
{
    switch (flags & 0x0F) {
    case MB_OKCANCEL: return QMessageBox::Ok | QMessageBox::Cancel;
    case MB_ABORTRETRYIGNORE: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case MB_YESNOCANCEL: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MB_YESNO: return QMessageBox::Yes | QMessageBox::No;
    case MB_RETRYCANCEL: return QMessageBox::Retry | QMessageBox::Cancel;
    case MB_YESNOCANCELALL: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::YesToAll;
    default: return QMessageBox::Ok;
    }
}

QMessageBox::Icon Icon(int flags)
{
    switch (flags & 0xF0) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

int Code(int button)
{
    switch (button) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Abort: return IDABORT;
    case QMessageBox::Retry: return IDRETRY;
    case QMessageBox::Ignore: return IDIGNORE;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::YesToAll: return IDALL;
    default: return IDCANCEL;
    }
}

} // namespace

void frxSetMessageBoxHook(TfrxMessageBoxHook hook)
{
    plat::SetMessageBoxHook(std::move(hook));
}

int frxMessageBox(const std::string& text, const std::string& caption, int flags)
{
    if (const plat::TMessageBoxHook& hook = plat::MessageBoxHook())
        return hook(text, caption, flags);
    QMessageBox box(Icon(flags), QString::fromStdString(caption), QString::fromStdString(text),
                    Buttons(flags), QApplication::activeWindow());
    return Code(box.exec());
}

} // namespace report

#include "app/core/session.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QString>

#include "app/core/baza_danych.h"
#include "app/core/global_settings.h"
#include "platform/rtl/write_policy.h"

namespace app {

TSession::TSession() : TemplatesFolder(ProgramFolder() + "Wzorce/QX/"), data_(std::make_unique<TBazaDanych>())
{
    bool ok = false;
    const int module = qEnvironmentVariable("VUSKAN_MODULE_ID").trimmed().toInt(&ok);
    ModuleId = ok ? module : 1;
    // The scripts of the register's templates may write in the templates folder.
    plat::TScriptWritePolicy::Global().SetFolders(this, {TemplatesFolder});
}

TSession::~TSession()
{
    plat::TScriptWritePolicy::Global().SetFolders(this, {});
}

plat::TADOConnection* TSession::Connection() const
{
    return data_->SERWER;
}

void TSession::SetMainWindow(TfGlowny* main, QLabel* statusPanel, QMdiArea* childArea)
{
    mainWindow_ = main;
    statusPanel_ = statusPanel;
    childArea_ = childArea;
}

void TSession::SetStatusLine(const std::string& text) const
{
    if (!statusPanel_)
        return;
    statusPanel_->setText(QString::fromStdString(text));
    statusPanel_->repaint();
}

std::string TSession::StatusLine() const
{
    return statusPanel_ ? statusPanel_->text().toStdString() : std::string();
}

bool TSession::IsOpen(const TOpenWindow& window) const
{
    return window.form && window.frame && childArea_ && childArea_->subWindowList().contains(window.frame.data());
}

void TSession::AddOpenWindow(const std::string& className, plat::TForm* form, QMdiSubWindow* frame)
{
    std::erase_if(openWindows_, [this](const TOpenWindow& w) { return !IsOpen(w); });
    openWindows_.push_back({className, form, frame});
}

plat::TForm* TSession::OpenWindow(const std::string& className) const
{
    for (const TOpenWindow& w : openWindows_)
        if (IsOpen(w) && w.className == className)
            return w.form;
    return nullptr;
}

std::vector<plat::TForm*> TSession::OpenWindows() const
{
    std::vector<plat::TForm*> open;
    for (const TOpenWindow& w : openWindows_)
        if (IsOpen(w))
            open.push_back(w.form);
    return open;
}

} // namespace app

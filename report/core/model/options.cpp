#include "report/core/model/options.h"

#include <QLineEdit>

#include "report/core/forms/password.h"
#include "report/core/model/report.h"
#include "report/core/resources/frx_res.h"

namespace report {

// --- engine options ---------------------------------------------------------------------------

TfrxEngineOptions::TfrxEngineOptions()
{
    Clear();
}

void TfrxEngineOptions::Clear()
{
    convertNulls_ = true;
    ignoreDevByZero_ = false;
    doublePass_ = false;
}

void TfrxEngineOptions::Assign(const TfrxEngineOptions& source)
{
    convertNulls_ = source.convertNulls_;
    doublePass_ = source.doublePass_;
    maxMemSize_ = source.maxMemSize_;
    printIfEmpty_ = source.printIfEmpty_;
    newSilentMode_ = source.newSilentMode_;
    tempDir_ = source.tempDir_;
    useFileCache_ = source.useFileCache_;
    ignoreDevByZero_ = source.ignoreDevByZero_;
}

// --- preview options --------------------------------------------------------------------------

TfrxPreviewOptions::TfrxPreviewOptions()
{
    Clear();
}

void TfrxPreviewOptions::Clear()
{
    outlineExpand_ = true;
    outlineVisible_ = false;
    outlineWidth_ = 120;
    pagesInCache_ = 50;
    thumbnailVisible_ = false;
}

void TfrxPreviewOptions::Assign(const TfrxPreviewOptions& source)
{
    allowEdit_ = source.allowEdit_;
    buttons_ = source.buttons_;
    doubleBuffered_ = source.doubleBuffered_;
    maximized_ = source.maximized_;
    mdiChild_ = source.mdiChild_;
    modal_ = source.modal_;
    outlineExpand_ = source.outlineExpand_;
    outlineVisible_ = source.outlineVisible_;
    outlineWidth_ = source.outlineWidth_;
    pagesInCache_ = source.pagesInCache_;
    thumbnailVisible_ = source.thumbnailVisible_;
    showCaptions_ = source.showCaptions_;
    zoom_ = source.zoom_;
    zoomMode_ = source.zoomMode_;
    pictureCacheInFile_ = source.pictureCacheInFile_;
}

// --- print options ----------------------------------------------------------------------------

TfrxPrintOptions::TfrxPrintOptions()
{
    Clear();
}

void TfrxPrintOptions::Clear()
{
    copies_ = 1;
    collate_ = true;
    pageNumbers_.clear();
    printer_ = frxGetResources().Get("prDefault");
    printMode_ = pmDefault;
    printOnSheet_ = 0;
    printPages_ = ppAll;
    reverse_ = false;
    showDialog_ = true;
    duplex_ = dmNone;
    splitValue_ = 3;
}

void TfrxPrintOptions::Assign(const TfrxPrintOptions& source)
{
    copies_ = source.copies_;
    collate_ = source.collate_;
    pageNumbers_ = source.pageNumbers_;
    printer_ = source.printer_;
    printMode_ = source.printMode_;
    printOnSheet_ = source.printOnSheet_;
    printPages_ = source.printPages_;
    reverse_ = source.reverse_;
    showDialog_ = source.showDialog_;
    splitValue_ = source.splitValue_;
}

// --- report options ---------------------------------------------------------------------------

TfrxReportOptions::TfrxReportOptions(TfrxReport* report) : report_(report)
{
    createDate_ = lastChange_ = plat::Now();
}

void TfrxReportOptions::Clear()
{
    author_.clear();
    compressed_ = false;
    description_.Lines().Clear();
    versionBuild_.clear();
    versionMajor_.clear();
    versionMinor_.clear();
    versionRelease_.clear();
    connectionName_.clear();
    initString_.clear();
    name_.clear();
    password_.clear();
    picture_->Clear();
    acceptedPassword_.clear();
    createDate_ = lastChange_ = plat::Now();
}

void TfrxReportOptions::Assign(const TfrxReportOptions& source)
{
    author_ = source.author_;
    compressed_ = source.compressed_;
    connectionName_ = source.connectionName_;
    createDate_ = source.createDate_;
    description_.Lines().Assign(source.description_.Lines());
    initString_ = source.initString_;
    name_ = source.name_;
    lastChange_ = source.lastChange_;
    password_ = source.password_;
    picture_->Assign(*source.picture_);
    versionBuild_ = source.versionBuild_;
    versionMajor_ = source.versionMajor_;
    versionMinor_ = source.versionMinor_;
    versionRelease_ = source.versionRelease_;
}

bool TfrxReportOptions::CheckPassword()
{
    if (password_.empty() || password_ == acceptedPassword_ || password_ == presetPassword_)
        return true;
    TfrxPasswordForm form;
    if (form.ShowModal() == plat::mrOk && form.PasswordE()->text().toStdString() == password_) {
        acceptedPassword_ = password_;
        return true;
    }
    if (report_) {
        report_->Errors().Add(frxGetResources().Get("Invalid password"));
        frxHandleReportError(*report_, frxGetResources().Get("clErrors") + "\r\n" + report_->Errors().Text());
    }
    return false;
}

} // namespace report

#pragma once
// The four option objects of a report: engine, preview, print and report (template description)
// options. Templates store them as dotted attributes ("EngineOptions.DoublePass").
#include <QObject>
#include <QString>
#include <memory>
#include <string>

#include "platform/rtl/sysutils.h"
#include "report/core/model/component.h"
#include "report/core/model/objects/picture.h"
#include "report/core/model/published_strings.h"

namespace report {

class TfrxReport;

class TfrxEngineOptions : public QObject {
    Q_OBJECT

public:
    enum TfrxSilentMode { simMessageBoxes, simSilent, simReThrow };
    Q_ENUM(TfrxSilentMode)

private:
    Q_PROPERTY(bool ConvertNulls READ ConvertNulls WRITE SetConvertNulls)
    Q_PROPERTY(bool DoublePass READ DoublePass WRITE SetDoublePass)
    Q_PROPERTY(int MaxMemSize READ MaxMemSize WRITE SetMaxMemSize)
    Q_PROPERTY(bool PrintIfEmpty READ PrintIfEmpty WRITE SetPrintIfEmpty)
    Q_PROPERTY(bool SilentMode READ SilentMode WRITE SetSilentMode)
    Q_PROPERTY(report::TfrxEngineOptions::TfrxSilentMode NewSilentMode READ NewSilentMode WRITE SetNewSilentMode)
    Q_PROPERTY(QString TempDir READ QTempDir WRITE SetQTempDir)
    Q_PROPERTY(bool UseFileCache READ UseFileCache WRITE SetUseFileCache)
    Q_PROPERTY(bool IgnoreDevByZero READ IgnoreDevByZero WRITE SetIgnoreDevByZero)
    Q_CLASSINFO("Default.ConvertNulls", "True")
    Q_CLASSINFO("Default.DoublePass", "False")
    Q_CLASSINFO("Default.MaxMemSize", "10")
    Q_CLASSINFO("Default.PrintIfEmpty", "True")
    Q_CLASSINFO("Default.SilentMode", "False")
    Q_CLASSINFO("Default.NewSilentMode", "simMessageBoxes")
    Q_CLASSINFO("Default.UseFileCache", "False")
    Q_CLASSINFO("Default.IgnoreDevByZero", "False")

public:
    TfrxEngineOptions();
    // Resets what a template decides: ConvertNulls, IgnoreDevByZero, DoublePass.
    void Clear();
    void Assign(const TfrxEngineOptions& source);

    bool ConvertNulls() const { return convertNulls_; }
    void SetConvertNulls(bool v) { convertNulls_ = v; }
    bool DestroyForms() const { return destroyForms_; }
    void SetDestroyForms(bool v) { destroyForms_ = v; }
    bool DoublePass() const { return doublePass_; }
    void SetDoublePass(bool v) { doublePass_ = v; }
    int MaxMemSize() const { return maxMemSize_; }
    void SetMaxMemSize(int v) { maxMemSize_ = v; }
    bool PrintIfEmpty() const { return printIfEmpty_; }
    void SetPrintIfEmpty(bool v) { printIfEmpty_ = v; }
    bool ThreadSafe() const { return threadSafe_; }
    void SetThreadSafe(bool v) { threadSafe_ = v; }
    bool SilentMode() const { return newSilentMode_ == simSilent; }
    void SetSilentMode(bool v) { newSilentMode_ = v ? simSilent : simMessageBoxes; }
    TfrxSilentMode NewSilentMode() const { return newSilentMode_; }
    void SetNewSilentMode(TfrxSilentMode v) { newSilentMode_ = v; }
    const std::string& TempDir() const { return tempDir_; }
    void SetTempDir(const std::string& v) { tempDir_ = v; }
    FRX_TEXT_PROPERTY_ACCESSORS(TempDir)
    bool UseProcessDataSets() const { return useProcessDataSets_; }
    void SetUseProcessDataSets(bool v) { useProcessDataSets_ = v; }
    bool UseFileCache() const { return useFileCache_; }
    void SetUseFileCache(bool v) { useFileCache_ = v; }
    bool IgnoreDevByZero() const { return ignoreDevByZero_; }
    void SetIgnoreDevByZero(bool v) { ignoreDevByZero_ = v; }

private:
    bool convertNulls_ = true;
    bool destroyForms_ = true;
    bool doublePass_ = false;
    int maxMemSize_ = 10;
    bool printIfEmpty_ = true;
    bool threadSafe_ = false;
    TfrxSilentMode newSilentMode_ = simMessageBoxes;
    std::string tempDir_;
    bool useProcessDataSets_ = true;
    bool useFileCache_ = false;
    bool ignoreDevByZero_ = false;
};

using TfrxSilentMode = TfrxEngineOptions::TfrxSilentMode;

class TfrxPreviewOptions : public QObject {
    Q_OBJECT

public:
    enum TfrxPreviewButton {
        pbPrint = 0x1, pbLoad = 0x2, pbSave = 0x4, pbExport = 0x8, pbZoom = 0x10, pbFind = 0x20,
        pbOutline = 0x40, pbPageSetup = 0x80, pbTools = 0x100, pbEdit = 0x200, pbNavigator = 0x400,
        pbExportQuick = 0x800, pbNoClose = 0x1000, pbNoFullScreen = 0x2000, pbNoEmail = 0x4000
    };
    Q_DECLARE_FLAGS(TfrxPreviewButtons, TfrxPreviewButton)
    Q_FLAG(TfrxPreviewButtons)
    enum TfrxZoomMode { zmDefault, zmWholePage, zmPageWidth, zmManyPages };
    Q_ENUM(TfrxZoomMode)

private:
    Q_PROPERTY(bool AllowEdit READ AllowEdit WRITE SetAllowEdit)
    Q_PROPERTY(report::TfrxPreviewOptions::TfrxPreviewButtons Buttons READ Buttons WRITE SetButtons)
    Q_PROPERTY(bool DoubleBuffered READ DoubleBuffered WRITE SetDoubleBuffered)
    Q_PROPERTY(bool Maximized READ Maximized WRITE SetMaximized)
    Q_PROPERTY(bool MDIChild READ MDIChild WRITE SetMDIChild)
    Q_PROPERTY(bool Modal READ Modal WRITE SetModal)
    Q_PROPERTY(bool OutlineExpand READ OutlineExpand WRITE SetOutlineExpand)
    Q_PROPERTY(bool OutlineVisible READ OutlineVisible WRITE SetOutlineVisible)
    Q_PROPERTY(int OutlineWidth READ OutlineWidth WRITE SetOutlineWidth)
    Q_PROPERTY(int PagesInCache READ PagesInCache WRITE SetPagesInCache)
    Q_PROPERTY(bool ThumbnailVisible READ ThumbnailVisible WRITE SetThumbnailVisible)
    Q_PROPERTY(bool ShowCaptions READ ShowCaptions WRITE SetShowCaptions)
    Q_PROPERTY(double Zoom READ Zoom WRITE SetZoom)
    Q_PROPERTY(report::TfrxPreviewOptions::TfrxZoomMode ZoomMode READ ZoomMode WRITE SetZoomMode)
    Q_PROPERTY(bool PictureCacheInFile READ PictureCacheInFile WRITE SetPictureCacheInFile)
    Q_CLASSINFO("Default.AllowEdit", "True")
    Q_CLASSINFO("Default.Buttons", "[pbPrint,pbLoad,pbSave,pbExport,pbZoom,pbFind,pbOutline,pbPageSetup,pbTools,pbEdit,pbNavigator,pbExportQuick]")
    Q_CLASSINFO("Default.DoubleBuffered", "True")
    Q_CLASSINFO("Default.Maximized", "True")
    Q_CLASSINFO("Default.MDIChild", "False")
    Q_CLASSINFO("Default.Modal", "True")
    Q_CLASSINFO("Default.OutlineExpand", "True")
    Q_CLASSINFO("Default.OutlineVisible", "False")
    Q_CLASSINFO("Default.OutlineWidth", "120")
    Q_CLASSINFO("Default.PagesInCache", "50")
    Q_CLASSINFO("Default.ThumbnailVisible", "False")
    Q_CLASSINFO("Default.ShowCaptions", "False")
    Q_CLASSINFO("Default.ZoomMode", "zmDefault")
    Q_CLASSINFO("Default.PictureCacheInFile", "False")

public:
    TfrxPreviewOptions();
    // Resets the outline and thumbnail settings and the page cache.
    void Clear();
    void Assign(const TfrxPreviewOptions& source);

    bool AllowEdit() const { return allowEdit_; }
    void SetAllowEdit(bool v) { allowEdit_ = v; }
    TfrxPreviewButtons Buttons() const { return buttons_; }
    void SetButtons(TfrxPreviewButtons v) { buttons_ = v; }
    bool DoubleBuffered() const { return doubleBuffered_; }
    void SetDoubleBuffered(bool v) { doubleBuffered_ = v; }
    bool Maximized() const { return maximized_; }
    void SetMaximized(bool v) { maximized_ = v; }
    bool MDIChild() const { return mdiChild_; }
    void SetMDIChild(bool v) { mdiChild_ = v; }
    bool Modal() const { return modal_; }
    void SetModal(bool v) { modal_ = v; }
    bool OutlineExpand() const { return outlineExpand_; }
    void SetOutlineExpand(bool v) { outlineExpand_ = v; }
    bool OutlineVisible() const { return outlineVisible_; }
    void SetOutlineVisible(bool v) { outlineVisible_ = v; }
    int OutlineWidth() const { return outlineWidth_; }
    void SetOutlineWidth(int v) { outlineWidth_ = v; }
    int PagesInCache() const { return pagesInCache_; }
    void SetPagesInCache(int v) { pagesInCache_ = v; }
    bool ThumbnailVisible() const { return thumbnailVisible_; }
    void SetThumbnailVisible(bool v) { thumbnailVisible_ = v; }
    bool ShowCaptions() const { return showCaptions_; }
    void SetShowCaptions(bool v) { showCaptions_ = v; }
    double Zoom() const { return zoom_; }
    void SetZoom(double v) { zoom_ = v; }
    TfrxZoomMode ZoomMode() const { return zoomMode_; }
    void SetZoomMode(TfrxZoomMode v) { zoomMode_ = v; }
    bool PictureCacheInFile() const { return pictureCacheInFile_; }
    void SetPictureCacheInFile(bool v) { pictureCacheInFile_ = v; }

private:
    bool allowEdit_ = true;
    TfrxPreviewButtons buttons_ = TfrxPreviewButtons(0xFFF);
    bool doubleBuffered_ = true;
    bool maximized_ = true;
    bool mdiChild_ = false;
    bool modal_ = true;
    bool outlineExpand_ = true;
    bool outlineVisible_ = false;
    int outlineWidth_ = 120;
    int pagesInCache_ = 50;
    bool thumbnailVisible_ = false;
    bool showCaptions_ = false;
    double zoom_ = 1;
    TfrxZoomMode zoomMode_ = zmDefault;
    bool pictureCacheInFile_ = false;
};

class TfrxPrintOptions : public QObject {
    Q_OBJECT

public:
    enum TfrxPrintMode { pmDefault, pmSplit, pmJoin, pmScale };
    Q_ENUM(TfrxPrintMode)
    enum TfrxPrintPages { ppAll, ppOdd, ppEven };
    Q_ENUM(TfrxPrintPages)
    enum TfrxDuplexMode { dmNone, dmVertical, dmHorizontal, dmSimplex };
    Q_ENUM(TfrxDuplexMode)

private:
    Q_PROPERTY(int Copies READ Copies WRITE SetCopies)
    Q_PROPERTY(bool Collate READ Collate WRITE SetCollate)
    Q_PROPERTY(QString PageNumbers READ QPageNumbers WRITE SetQPageNumbers)
    Q_PROPERTY(QString Printer READ QPrinter WRITE SetQPrinter)
    Q_PROPERTY(report::TfrxPrintOptions::TfrxPrintMode PrintMode READ PrintMode WRITE SetPrintMode)
    Q_PROPERTY(int PrintOnSheet READ PrintOnSheet WRITE SetPrintOnSheet)
    Q_PROPERTY(report::TfrxPrintOptions::TfrxPrintPages PrintPages READ PrintPages WRITE SetPrintPages)
    Q_PROPERTY(bool Reverse READ Reverse WRITE SetReverse)
    Q_PROPERTY(bool ShowDialog READ ShowDialog WRITE SetShowDialog)
    Q_PROPERTY(bool SwapPageSize READ SwapPageSize WRITE SetSwapPageSize STORED false)
    Q_CLASSINFO("Default.Copies", "1")
    Q_CLASSINFO("Default.Collate", "True")
    Q_CLASSINFO("Default.PrintMode", "pmDefault")
    Q_CLASSINFO("Default.PrintOnSheet", "0")
    Q_CLASSINFO("Default.PrintPages", "ppAll")
    Q_CLASSINFO("Default.Reverse", "False")
    Q_CLASSINFO("Default.ShowDialog", "True")

public:
    TfrxPrintOptions();
    void Clear();
    void Assign(const TfrxPrintOptions& source);

    int Copies() const { return copies_; }
    void SetCopies(int v) { copies_ = v; }
    bool Collate() const { return collate_; }
    void SetCollate(bool v) { collate_ = v; }
    const std::string& PageNumbers() const { return pageNumbers_; }
    void SetPageNumbers(const std::string& v) { pageNumbers_ = v; }
    FRX_TEXT_PROPERTY_ACCESSORS(PageNumbers)
    const std::string& Printer() const { return printer_; }
    void SetPrinter(const std::string& v) { printer_ = v; }
    FRX_TEXT_PROPERTY_ACCESSORS(Printer)
    TfrxPrintMode PrintMode() const { return printMode_; }
    void SetPrintMode(TfrxPrintMode v) { printMode_ = v; }
    int PrintOnSheet() const { return printOnSheet_; }
    void SetPrintOnSheet(int v) { printOnSheet_ = v; }
    TfrxPrintPages PrintPages() const { return printPages_; }
    void SetPrintPages(TfrxPrintPages v) { printPages_ = v; }
    bool Reverse() const { return reverse_; }
    void SetReverse(bool v) { reverse_ = v; }
    bool ShowDialog() const { return showDialog_; }
    void SetShowDialog(bool v) { showDialog_ = v; }
    bool SwapPageSize() const { return swapPageSize_; }
    void SetSwapPageSize(bool v) { swapPageSize_ = v; }
    TfrxDuplexMode Duplex() const { return duplex_; }
    void SetDuplex(TfrxDuplexMode v) { duplex_ = v; }
    const std::string& PrintFileName() const { return printFileName_; }
    void SetPrintFileName(const std::string& v) { printFileName_ = v; }
    int SplitValue() const { return splitValue_; }
    void SetSplitValue(int v) { splitValue_ = v; }

private:
    int copies_ = 1;
    bool collate_ = true;
    std::string pageNumbers_;
    std::string printer_;
    TfrxPrintMode printMode_ = pmDefault;
    int printOnSheet_ = 0;
    TfrxPrintPages printPages_ = ppAll;
    bool reverse_ = false;
    bool showDialog_ = true;
    bool swapPageSize_ = false;
    TfrxDuplexMode duplex_ = dmNone;
    std::string printFileName_;
    int splitValue_ = 3;
};

class TfrxReportOptions : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Author READ QAuthor WRITE SetQAuthor)
    Q_PROPERTY(bool Compressed READ Compressed WRITE SetCompressed)
    Q_PROPERTY(QString ConnectionName READ QConnectionName WRITE SetQConnectionName)
    Q_PROPERTY(double CreateDate READ CreateDate WRITE SetCreateDate)
    Q_CLASSINFO("Type.CreateDate", "TDateTime")
    Q_PROPERTY(report::TfrxPublishedStrings* Description READ Description)
    Q_PROPERTY(QString InitString READ QInitString WRITE SetQInitString)
    Q_PROPERTY(QString Name READ QName WRITE SetQName)
    Q_PROPERTY(double LastChange READ LastChange WRITE SetLastChange)
    Q_PROPERTY(QString Password READ QPassword WRITE SetQPassword)
    Q_PROPERTY(report::TfrxPicture* Picture READ Picture WRITE SetPicture)
    Q_PROPERTY(QString VersionBuild READ QVersionBuild WRITE SetQVersionBuild)
    Q_PROPERTY(QString VersionMajor READ QVersionMajor WRITE SetQVersionMajor)
    Q_PROPERTY(QString VersionMinor READ QVersionMinor WRITE SetQVersionMinor)
    Q_PROPERTY(QString VersionRelease READ QVersionRelease WRITE SetQVersionRelease)
    Q_CLASSINFO("Default.Compressed", "False")

public:
    explicit TfrxReportOptions(TfrxReport* report = nullptr);
    void Clear();
    void Assign(const TfrxReportOptions& source);
    // True when the template may be opened: no password, a known one, or the right one typed
    // into the password window. A wrong or cancelled one is reported and gives false.
    bool CheckPassword();

    TfrxReport* Report() const { return report_; }
    const std::string& Author() const { return author_; }
    void SetAuthor(const std::string& v) { author_ = v; }
    bool Compressed() const { return compressed_; }
    void SetCompressed(bool v) { compressed_ = v; }
    const std::string& ConnectionName() const { return connectionName_; }
    void SetConnectionName(const std::string& v) { connectionName_ = v; }
    plat::TDateTime CreateDate() const { return createDate_; }
    void SetCreateDate(plat::TDateTime v) { createDate_ = v; }
    TfrxPublishedStrings* Description() { return &description_; }
    const std::string& InitString() const { return initString_; }
    void SetInitString(const std::string& v) { initString_ = v; }
    const std::string& Name() const { return name_; }
    void SetName(const std::string& v) { name_ = v; }
    plat::TDateTime LastChange() const { return lastChange_; }
    void SetLastChange(plat::TDateTime v) { lastChange_ = v; }
    const std::string& Password() const { return password_; }
    void SetPassword(const std::string& v) { password_ = v; }
    // The template's preview picture; the setter copies.
    TfrxPicture* Picture() const { return picture_.get(); }
    void SetPicture(TfrxPicture* v) { if (v) picture_->Assign(*v); }
    const std::string& VersionBuild() const { return versionBuild_; }
    void SetVersionBuild(const std::string& v) { versionBuild_ = v; }
    const std::string& VersionMajor() const { return versionMajor_; }
    void SetVersionMajor(const std::string& v) { versionMajor_ = v; }
    const std::string& VersionMinor() const { return versionMinor_; }
    void SetVersionMinor(const std::string& v) { versionMinor_ = v; }
    const std::string& VersionRelease() const { return versionRelease_; }
    void SetVersionRelease(const std::string& v) { versionRelease_ = v; }
    const std::string& PresetPassword() const { return presetPassword_; }
    void SetPresetPassword(const std::string& v) { presetPassword_ = v; }
    const std::string& AcceptedPassword() const { return acceptedPassword_; }
    void SetAcceptedPassword(const std::string& v) { acceptedPassword_ = v; }
    FRX_TEXT_PROPERTY_ACCESSORS(Author)
    FRX_TEXT_PROPERTY_ACCESSORS(ConnectionName)
    FRX_TEXT_PROPERTY_ACCESSORS(InitString)
    FRX_TEXT_PROPERTY_ACCESSORS(Name)
    FRX_TEXT_PROPERTY_ACCESSORS(Password)
    FRX_TEXT_PROPERTY_ACCESSORS(VersionBuild)
    FRX_TEXT_PROPERTY_ACCESSORS(VersionMajor)
    FRX_TEXT_PROPERTY_ACCESSORS(VersionMinor)
    FRX_TEXT_PROPERTY_ACCESSORS(VersionRelease)

private:
    TfrxReport* report_;
    std::string author_;
    bool compressed_ = false;
    std::string connectionName_;
    plat::TDateTime createDate_ = 0;
    TfrxPublishedStrings description_;
    std::string initString_;
    std::string name_;
    plat::TDateTime lastChange_ = 0;
    std::string password_;
    std::unique_ptr<TfrxPicture> picture_ = std::make_unique<TfrxPicture>();
    std::string versionBuild_, versionMajor_, versionMinor_, versionRelease_;
    std::string presetPassword_;
    std::string acceptedPassword_;
};

} // namespace report

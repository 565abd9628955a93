#pragma once
// The abstract services the report talks to without naming their classes — the engine, the
// outline, the prepared pages, the preview control, the designer window, export filters and
// wizards — and the library's process-wide state: the report lock, the data-set list with its own
// lock, the cursor table and start-up/shut-down.
#include <QCursor>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/component/component.h"
#include "platform/gui/form.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/variant.h"
#include "report/core/model/component.h"

namespace plat {
class TCanvas;
}

namespace report {

class TfrxCustomPreviewPages;
class TfrxCustomOutline;
class TfrxCustomExportFilter;
class TfrxReportPage;
class TfrxBand;
class TfrxPictureView;
class TfrxXMLItem;

// --- engine -------------------------------------------------------------------------------------

class TfrxCustomEngine : public QObject {
    Q_OBJECT
    Q_PROPERTY(int CurColumn READ CurColumn WRITE SetCurColumn)
    Q_PROPERTY(int CurVColumn READ CurVColumn WRITE SetCurVColumn)
    Q_PROPERTY(double CurX READ CurX WRITE SetCurX)
    Q_PROPERTY(double CurY READ CurY WRITE SetCurY)
    Q_PROPERTY(bool DoublePass READ DoublePass)
    Q_PROPERTY(bool FinalPass READ FinalPass WRITE SetFinalPass)
    Q_PROPERTY(double PageHeight READ PageHeight WRITE SetPageHeight)
    Q_PROPERTY(double PageWidth READ PageWidth WRITE SetPageWidth)
    Q_PROPERTY(double StartDate READ StartDate WRITE SetStartDate)
    Q_PROPERTY(double StartTime READ StartTime WRITE SetStartTime)
    Q_PROPERTY(int TotalPages READ TotalPages WRITE SetTotalPages)
    Q_PROPERTY(bool SecondScriptCall READ SecondScriptCall WRITE SetSecondScriptCall)

public:
    explicit TfrxCustomEngine(TfrxReport* report) : report_(report) {}
    ~TfrxCustomEngine() override;

    virtual double GetPageHeight() { return pageHeight_; }
    virtual void EndPage() = 0;
    virtual void ResetKeeping() {}
    virtual void NewColumn() = 0;
    virtual void NewPage() = 0;
    virtual void ShowBand(TfrxComponent* band) = 0;
    virtual void ShowBandByClass(const std::string& bandClass) = 0;
    virtual double GetHeaderHeight() = 0;
    virtual double GetFooterHeight() = 0;
    virtual double FreeSpace() = 0;
    virtual plat::Variant GetAggregateValue(const std::string& name, const std::string& expression,
                                            TfrxComponent* band, int flags) = 0;
    virtual bool Run() = 0;
    // True while the band is printed again from the header list (the script's Band.Overflow).
    virtual bool Overflow(const TfrxBand* band) const { return false; }
    // The script's StozOvadad: stops the run.
    void StozOvadad();

    TfrxReport* Report() const { return report_; }
    TfrxCustomPreviewPages* PreviewPages() const { return previewPages_; }
    void SetPreviewPages(TfrxCustomPreviewPages* pages) { previewPages_ = pages; }
    TfrxObjectList& NotifyList() { return notifyList_; }
    int CurColumn() const { return curColumn_; }
    void SetCurColumn(int v) { curColumn_ = v; }
    int CurVColumn() const { return curVColumn_; }
    void SetCurVColumn(int v) { curVColumn_ = v; }
    int CurRowNo() const { return curRowNo_; }
    void SetCurRowNo(int v) { curRowNo_ = v; }
    int CurRowNoThrough() const { return curRowNoThrough_; }
    void SetCurRowNoThrough(int v) { curRowNoThrough_ = v; }
    double CurX() const { return curX_; }
    void SetCurX(double v) { curX_ = v; }
    double CurY() const { return curY_; }
    void SetCurY(double v) { curY_ = v; }
    bool DoublePass() const;
    bool FinalPass() const { return finalPass_; }
    void SetFinalPass(bool v) { finalPass_ = v; }
    double PageHeight() const { return pageHeight_; }
    void SetPageHeight(double v) { pageHeight_ = v; }
    double PageWidth() const { return pageWidth_; }
    void SetPageWidth(double v) { pageWidth_ = v; }
    bool Running() const { return running_; }
    void SetRunning(bool v) { running_ = v; }
    plat::TDateTime StartDate() const { return startDate_; }
    void SetStartDate(plat::TDateTime v) { startDate_ = v; }
    plat::TDateTime StartTime() const { return startTime_; }
    void SetStartTime(plat::TDateTime v) { startTime_ = v; }
    int TotalPages() const { return totalPages_; }
    void SetTotalPages(int v) { totalPages_ = v; }
    bool SecondScriptCall() const { return secondScriptCall_; }
    void SetSecondScriptCall(bool v) { secondScriptCall_ = v; }
    std::function<void(TfrxPage* page)> OnRunDialog;

private:
    TfrxReport* report_;
    TfrxCustomPreviewPages* previewPages_ = nullptr;
    TfrxObjectList notifyList_;
    int curColumn_ = 0, curVColumn_ = 0, curRowNo_ = 0, curRowNoThrough_ = 0;
    double curX_ = 0, curY_ = 0;
    bool finalPass_ = false;
    double pageHeight_ = 0, pageWidth_ = 0;
    bool running_ = false;
    plat::TDateTime startDate_ = 0, startTime_ = 0;
    int totalPages_ = 0;
    bool secondScriptCall_ = false;
};

// --- outline and prepared pages ---------------------------------------------------------------------

class TfrxCustomOutline : public QObject {
    Q_OBJECT

public:
    explicit TfrxCustomOutline(TfrxCustomPreviewPages* previewPages) : previewPages_(previewPages) {}
    virtual int GetCount() = 0;
    virtual void AddItem(const std::string& text, int top) = 0;
    virtual void LevelToChild(int index) = 0;
    virtual void LevelRoot() = 0;
    virtual void LevelUp() = 0;
    virtual void ReadItem(int index, std::string& text, int& page, int& top) = 0;
    // The entries after the given one move to the next page, by the distance from the first of
    // them to newTop.
    virtual void ShiftFollowingTops(TfrxXMLItem* entry, int newTop) = 0;
    // The last entry of the current level; none when the level is empty.
    virtual TfrxXMLItem* GetLastItem() = 0;
    TfrxCustomPreviewPages* PreviewPages() const { return previewPages_; }
    TfrxCustomEngine* GetEngine() const;
    // The script's AddItem(Text): at the engine's CurY, rounded.
    void ScriptAddItem(const std::string& text);

private:
    TfrxCustomPreviewPages* previewPages_;
};

// What a hit test over a shown page reports back to the preview: the cursor to show (in/out),
// the status texts and hint to show, and what the preview is to do.
struct TfrxHitResult {
    int cursor = 0;
    // The status bar's two texts: the link of the object under the mouse and the long part of
    // its hint (both emptied by every hit test).
    std::string url;
    std::string longHint;
    // The preview's hint: switched on (with the short part of the object's hint) or off when
    // hintChanged; left as it is otherwise.
    bool hintChanged = false;
    bool showHint = false;
    std::string hint;
    // A link "@n" clicked: the page (1-based) to go to; 0 for none.
    int goToPage = 0;
    // A link "#name" clicked: the anchor's page (0-based) and top to scroll to.
    bool scrollToAnchor = false;
    int anchorPage = 0;
    int anchorTop = 0;
    // A click handler changed the page (written back): the page is to be painted again.
    bool repaint = false;
    // A drill-down group was expanded or collapsed: the report is to be built again.
    bool rebuild = false;
};

// The prepared report as the engine builds it and the preview, printing and exports read it.
// Page indexes are 0-based; positions are pixels at 96 dpi.
class TfrxCustomPreviewPages {
public:
    // The outline is made by the implementation's constructor (it owns it).
    explicit TfrxCustomPreviewPages(TfrxReport* report) : report_(report) {}
    virtual ~TfrxCustomPreviewPages();
    TfrxCustomPreviewPages(const TfrxCustomPreviewPages&) = delete;
    TfrxCustomPreviewPages& operator=(const TfrxCustomPreviewPages&) = delete;

    virtual int GetCount() = 0;
    // A prepared page (a report page object, shared with the store's page cache, so that a page
    // dropped from the cache lives on while a caller still holds it) and its size in pixels;
    // none / (0, 0) for an index out of range.
    virtual std::shared_ptr<TfrxReportPage> GetPage(int index) = 0;
    virtual void GetPageSize(int index, int& width, int& height) = 0;
    virtual void Clear() = 0;
    // Takes the report's settings before a run.
    virtual void Initialize() = 0;

    // --- building, in the order the engine calls them ---
    // Writes the object (and its children) onto the current page.
    virtual void AddObject(TfrxComponent* object) = 0;
    // Moves to the next page of the given template page, adding one when needed.
    virtual void AddPage(TfrxReportPage* page) = 0;
    // Makes the source copy of a template page (before its first AddPage).
    virtual void AddSourcePage(TfrxReportPage* page) = 0;
    // Adds a copy of an object made at run time to the last source page.
    virtual void AddToSourcePage(TfrxComponent* object) = 0;
    virtual void MarkPassStart() = 0;
    virtual void DiscardFirstPass() = 0;
    // Moves the current page's objects from the index on aside, and back at (x, y).
    virtual void CutObjects(int index) = 0;
    virtual void Finish() = 0;
    virtual void IncLogicalPageNumber() = 0;
    virtual void ResetLogicalPageNumber() = 0;
    virtual void PasteObjects(double x, double y) = 0;
    virtual void ShiftAnchors(int from, int newTop) = 0;
    virtual void AddPicture(TfrxPictureView* picture) = 0;
    virtual bool BandExists(TfrxBand* band) = 0;
    virtual int GetPageObjectCount() = 0;
    virtual int GetAnchorCurPosition() = 0;
    // Bottom of the lowest band on the current page in the column at x (0: any column).
    virtual double GetLastY(double x = 0) = 0;
    virtual int GetLogicalPageNo() = 0;
    virtual int GetLogicalTotalPages() = 0;
    // Anchors (the script's Engine.AddAnchor / GetAnchorPage): a named place on the current
    // page at the engine's Y; the 1-based page of the last anchor of that text (1 when none).
    virtual void AddAnchor(const std::string& text) {}
    virtual int GetAnchorPage(const std::string& text) { return 1; }

    // --- drawing and editing finished pages ---
    virtual void AddEmptyPage(int index) = 0;
    virtual void DeletePage(int index) = 0;
    virtual void ModifyPage(int index, TfrxReportPage* page) = 0;
    virtual void DrawPage(int index, plat::TCanvas& canvas, double scaleX, double scaleY, double offsetX,
                          double offsetY) = 0;
    // Mouse over or click at (x, y) of a shown page: hints, cursor, links, drill-down, click events.
    virtual void HandleObjectAtPoint(int index, int x, int y, Qt::MouseButton button,
                                     Qt::KeyboardModifiers shift, double scale, double offsetX,
                                     double offsetY, bool click, TfrxHitResult& result,
                                     bool doubleClick = false) = 0;
    // Appends another report's prepared pages, anchors and outline.
    virtual void AddFrom(TfrxReport* report) = 0;

    // --- files, printing, exporting ---
    virtual void LoadFromStream(plat::TStream& stream, bool allowPartialLoading = false) = 0;
    virtual void SaveToStream(plat::TStream& stream) = 0;
    // Whether the file exists; a missing file raises when failIfMissing.
    virtual bool LoadFromFile(const std::string& fileName, bool failIfMissing = false) = 0;
    virtual void SaveToFile(const std::string& fileName) = 0;
    virtual bool Print() = 0;
    // Runs the export filter over the pages (frxExportPages gives the call order).
    virtual bool Export(TfrxCustomExportFilter& filter) = 0;
    // Frees the built pages the store keeps (callers holding one keep theirs); nothing for a
    // store that keeps none.
    virtual void ClearPageCache() {}
    // The same for a caller that walks the pages once (an export without a preview): what the
    // pages are built from stays, as the source pages have not changed.
    virtual void DropBuiltPages() { ClearPageCache(); }

    TfrxReport* Report() const { return report_; }
    TfrxCustomEngine* Engine() const { return engine_; }
    void SetEngine(TfrxCustomEngine* engine) { engine_ = engine; }
    TfrxCustomOutline* Outline() const { return outline_.get(); }
    int CurPreviewPage() const { return curPreviewPage_; }
    void SetCurPreviewPage(int v) { curPreviewPage_ = v; }
    // 0: AddPage writes over the current page when it exists; 1: always adds one.
    int AddPageAction() const { return addPageAction_; }
    void SetAddPageAction(int v) { addPageAction_ = v; }
    int CurPage() const { return curPage_; }
    void SetCurPage(int v) { curPage_ = v; }
    // First page of the current numbering run (for the logical page numbers).
    int FirstPage() const { return firstPage_; }
    void SetFirstPage(int v) { firstPage_ = v; }

protected:
    void SetOutline(std::unique_ptr<TfrxCustomOutline> outline) { outline_ = std::move(outline); }

private:
    TfrxReport* report_;
    TfrxCustomEngine* engine_ = nullptr;
    std::unique_ptr<TfrxCustomOutline> outline_;
    int curPreviewPage_ = 0;
    int addPageAction_ = 0;
    int curPage_ = -1;
    int firstPage_ = 0;
};

// The prepared pages a new report owns (the library's TfrxPreviewPages).
std::unique_ptr<TfrxCustomPreviewPages> frxCreatePreviewPages(TfrxReport* report);

// --- preview, designer, wizard -------------------------------------------------------------------------

class TfrxCustomPreview : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool UseReportHints READ UseReportHints WRITE SetUseReportHints)

public:
    explicit TfrxCustomPreview(QWidget* parent = nullptr) : QWidget(parent) {}
    virtual void InitFromReport() = 0;
    virtual void LockUpdates() = 0;
    virtual void UnlockUpdates() = 0;
    virtual void RebuildReport() = 0;
    virtual void BeginProgress(QObject* sender, int progressType, int progress) = 0;
    virtual void StepProgress(QObject* sender, int progressType, int progress) = 0;
    virtual void EndProgress(QObject* sender, int progressType, int progress) = 0;
    // The report's preparation as a whole (its script compiled and run, its engine, a refresh)
    // began or ended: `Report()->Preparing()` says which.
    virtual void PreparingChanged() {}
    TfrxReport* Report() const { return report_; }
    void SetReport(TfrxReport* report) { report_ = report; }
    TfrxCustomPreviewPages* PreviewPages() const { return previewPages_; }
    void SetPreviewPages(TfrxCustomPreviewPages* pages) { previewPages_ = pages; }
    // Whether the hints of report objects are shown over the pages.
    bool UseReportHints() const { return useReportHints_; }
    void SetUseReportHints(bool v) { useReportHints_ = v; }

private:
    TfrxReport* report_ = nullptr;
    TfrxCustomPreviewPages* previewPages_ = nullptr;
    bool useReportHints_ = true;
};

class TfrxCustomDesigner : public plat::TForm {
    Q_OBJECT

public:
    TfrxCustomDesigner(QWidget* parent, TfrxReport* report, bool previewDesigner = false)
        : plat::TForm(parent), report_(report), previewDesigner_(previewDesigner) {}
    // True also marks the report modified.
    virtual void SetModified(bool value);
    virtual void SetCurrentPage(TfrxPage* page) { page_ = page; }
    virtual plat::TStrings& GetScriptLines() = 0;
    virtual std::string InsertExpression(const std::string& expression) = 0;
    virtual void ResetSelection() = 0;
    virtual void ReloadPages(int index) = 0;
    virtual void ReloadReport() = 0;
    virtual void UpdateDataTree() = 0;
    virtual void RepaintPage() = 0;
    // The unit positions are shown in: 0 centimetres, 1 inches, 2 pixels, 3 characters.
    virtual int GetUnits() const { return 0; }
    // The expression editor: the text typed there on OK, else an empty text (also when the
    // designer has none).
    virtual std::string EditExpressionText(const std::string& text) { return {}; }
    // The text editor's box shows the object's own font, or else this name and size.
    virtual bool UseObjectFont() const { return true; }
    virtual std::string MemoFontName() const { return "Arial"; }
    virtual int MemoFontSize() const { return 10; }
    // Gives the code editor the focus with its cursor on the 1-based line and column (the
    // designer was switched to the code page first).
    virtual void SetCodeCursor(int line, int column) {}

    TfrxReport* Report() const { return report_; }
    bool IsPreviewDesigner() const { return previewDesigner_; }
    bool Modified() const { return modified_; }
    TfrxPage* Page() const { return page_; }
    TfrxObjectList& Objects() { return objects_; }
    TfrxObjectList& SelectedObjects() { return selectedObjects_; }

private:
    TfrxReport* report_;
    bool previewDesigner_;
    bool modified_ = false;
    TfrxPage* page_ = nullptr;
    TfrxObjectList objects_;
    TfrxObjectList selectedObjects_;
};

// The event DesignReport posts to a new designer window once its message loop runs (the
// start-up screen).
constexpr QEvent::Type kDesignerStartEvent = static_cast<QEvent::Type>(QEvent::User + 1);

// The designer class the designer's start-up installs: makes a designer for (report, mode).
using TfrxDesignerClass = std::function<std::unique_ptr<TfrxCustomDesigner>(TfrxReport*, bool)>;
TfrxDesignerClass& frxDesignerClass();

// The preview window a report opens when no preview control is attached to it.
class TfrxCustomPreviewForm : public plat::TForm {
    Q_OBJECT

public:
    explicit TfrxCustomPreviewForm(QWidget* parent = nullptr) : plat::TForm(parent) {}
    // The window's preview control, which the report links to itself and its prepared pages.
    virtual TfrxCustomPreview* PreviewControl() = 0;
    // Takes the report's preview options (zoom, outline, buttons ...).
    virtual void SetupFromOptions() {}
    // A status text in the status bar (the hint panel when isHint).
    virtual void ShowProgressText(const std::string& text, bool isHint) {}
};

// The preview window class the preview's start-up installs: makes a window (no parent).
using TfrxPreviewFormClass = std::function<TfrxCustomPreviewForm*()>;
TfrxPreviewFormClass& frxPreviewFormClass();

class TfrxCustomWizard : public plat::TComponent {
    Q_OBJECT

public:
    // The owner is the designer's component; its designer and report are taken from it.
    explicit TfrxCustomWizard(plat::TComponent* owner, TfrxCustomDesigner* designer = nullptr);
    virtual std::string GetDescription() { return {}; }
    virtual bool Execute() = 0;
    TfrxCustomDesigner* Designer() const { return designer_; }
    // The designer window the wizard works in (the registry makes wizards with an owner only).
    void SetDesigner(TfrxCustomDesigner* designer) { designer_ = designer; }
    TfrxReport* Report() const { return designer_ ? designer_->Report() : nullptr; }

private:
    TfrxCustomDesigner* designer_;
};

// --- export filters --------------------------------------------------------------------------------

class TfrxCustomExportFilter : public plat::TComponent {
    Q_OBJECT
    Q_PROPERTY(bool ShowDialog READ ShowDialog WRITE SetShowDialog)
    Q_PROPERTY(QString FileName READ QFileName WRITE SetQFileName)
    Q_PROPERTY(bool ExportNotPrintable READ ExportNotPrintable WRITE SetExportNotPrintable)
    Q_PROPERTY(bool UseFileCache READ UseFileCache WRITE SetUseFileCache)
    Q_PROPERTY(QString DefaultPath READ QDefaultPath WRITE SetQDefaultPath)
    Q_PROPERTY(bool ShowProgress READ ShowProgress WRITE SetShowProgress)
    Q_PROPERTY(bool OverwritePrompt READ OverwritePrompt WRITE SetOverwritePrompt)
    Q_PROPERTY(double CreationTime READ CreationTime WRITE SetCreationTime)
    Q_PROPERTY(bool DataOnly READ DataOnly WRITE SetDataOnly)
    Q_CLASSINFO("Default.ShowDialog", "True")
    Q_CLASSINFO("Default.ExportNotPrintable", "False")
    Q_CLASSINFO("Default.UseFileCache", "True")
    Q_CLASSINFO("Default.ShowProgress", "True")
    Q_CLASSINFO("Default.OverwritePrompt", "False")
    Q_CLASSINFO("Default.DataOnly", "False")

public:
    // Registers the filter in the export filter registry (unless made by CreateUnregistered).
    explicit TfrxCustomExportFilter(plat::TComponent* owner);
    ~TfrxCustomExportFilter() override;
    // A filter without owner that is not listed in the registry (a dialog's own filter).
    template <class T>
    static std::unique_ptr<T> CreateUnregistered()
    {
        UnregisteredScope scope;
        return std::make_unique<T>(nullptr);
    }

    virtual std::string GetDescription() { return {}; }
    virtual int ShowModal() { return plat::mrOk; }
    virtual bool Start() { return true; }
    virtual void ExportObject(TfrxComponent* object) = 0;
    virtual void Finish() {}
    virtual void FinishPage(TfrxComponent* page, int index) {}
    virtual void StartPage(TfrxComponent* page, int index) {}

    bool ShowDialog() const { return showDialog_; }
    void SetShowDialog(bool v) { showDialog_ = v; }
    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& v) { fileName_ = v; }
    FRX_TEXT_PROPERTY_ACCESSORS(FileName)
    bool ExportNotPrintable() const { return exportNotPrintable_; }
    void SetExportNotPrintable(bool v) { exportNotPrintable_ = v; }
    bool UseFileCache() const { return useFileCache_; }
    void SetUseFileCache(bool v) { useFileCache_ = v; }
    const std::string& DefaultPath() const { return defaultPath_; }
    void SetDefaultPath(const std::string& v) { defaultPath_ = v; }
    FRX_TEXT_PROPERTY_ACCESSORS(DefaultPath)
    bool ShowProgress() const { return showProgress_; }
    void SetShowProgress(bool v) { showProgress_ = v; }
    bool OverwritePrompt() const { return overwritePrompt_; }
    void SetOverwritePrompt(bool v) { overwritePrompt_ = v; }
    plat::TDateTime CreationTime() const { return creationTime_; }
    void SetCreationTime(plat::TDateTime v) { creationTime_ = v; }
    bool DataOnly() const { return dataOnly_; }
    void SetDataOnly(bool v) { dataOnly_ = v; }
    bool CurPage() const { return curPage_; }
    void SetCurPage(bool v) { curPage_ = v; }
    const std::string& PageNumbers() const { return pageNumbers_; }
    void SetPageNumbers(const std::string& v) { pageNumbers_ = v; }
    TfrxReport* Report() const { return report_; }
    void SetReport(TfrxReport* v) { report_ = v; }
    bool SuppressPageHeadersFooters() const { return suppressPageHeadersFooters_; }
    void SetSuppressPageHeadersFooters(bool v) { suppressPageHeadersFooters_ = v; }
    bool Slave() const { return slave_; }
    void SetSlave(bool v) { slave_ = v; }
    // Set by the export loop before FinishPage and Finish when the export stopped early (an
    // error or a cancel): Finish then only cleans up, and a file export keeps the old file.
    bool Aborted() const { return aborted_; }
    void SetAborted(bool v) { aborted_ = v; }
    bool Unregistered() const { return unregistered_; }
    plat::TStream* Stream() const { return stream_; }
    void SetStream(plat::TStream* v) { stream_ = v; }
    const std::string& FilterDesc() const { return filterDesc_; }
    void SetFilterDesc(const std::string& v) { filterDesc_ = v; }
    const std::string& DefaultExt() const { return defaultExt_; }
    void SetDefaultExt(const std::string& v) { defaultExt_ = v; }
    std::function<void(TfrxCustomExportFilter& sender)> OnBeginExport;

private:
    struct UnregisteredScope {
        UnregisteredScope();
        ~UnregisteredScope();
    };
    bool showDialog_ = true;
    bool aborted_ = false;
    std::string fileName_;
    bool exportNotPrintable_ = false;
    bool useFileCache_ = true;
    std::string defaultPath_;
    bool showProgress_ = true;
    bool overwritePrompt_ = false;
    plat::TDateTime creationTime_ = 0;
    bool dataOnly_ = false;
    bool curPage_ = false;
    std::string pageNumbers_;
    TfrxReport* report_ = nullptr;
    bool suppressPageHeadersFooters_ = false;
    bool slave_ = false;
    bool unregistered_ = false;
    plat::TStream* stream_ = nullptr;
    std::string filterDesc_;
    std::string defaultExt_;
};

// Progress of a report operation, told to the report's progress routines (0 running,
// 1 exporting, 2 printing).
struct TfrxProgressSink {
    std::function<void(int type, int progress)> Begin, Step, End;
};

// Raised by a filter, or by the driver when the report was stopped, to end an export early; the
// export then counts as cancelled (false, the old file kept), and nothing is reported.
VK_DECLARE_EXCEPTION(EExportTerminated, Exception)

// Drives an export over prepared pages in the order every filter relies on: creation time and
// report, the options dialog, the page list, OnBeginExport, Start (false ends the export with
// false), then per page StartPage, a picture object "_pagebackground" with the page's colour,
// frame and background picture, each band and each of its children, FinishPage (also after an
// error), and Finish (also after an error, then with the filter's Aborted flag set). Pages are
// moved by their margins while exported. Errors other than EExportTerminated, those of
// FinishPage and Finish included, end the export with false and are reported through the
// report. Progress goes to the sink when given, else to the report's progress routines.
bool frxExportPages(TfrxCustomPreviewPages& pages, TfrxCustomExportFilter& filter,
                    const TfrxProgressSink& progress = {});

// --- process-wide state ------------------------------------------------------------------------------

// The library's report lock: template reading in thread-safe mode, destruction of dialog pages.
std::recursive_mutex& frxGlobalLock();

// The data sets of the whole process, under their own lock.
class TfrxGlobalDataSetList {
public:
    void Lock() { mutex_.lock(); }
    void Unlock() { mutex_.unlock(); }
    std::vector<plat::TComponent*>& Items() { return items_; }
    void Add(plat::TComponent* dataSet);
    void Remove(plat::TComponent* dataSet);

private:
    std::recursive_mutex mutex_;
    std::vector<plat::TComponent*> items_;
};
TfrxGlobalDataSetList& frxDataSetList();

// The cursors the library adds to the cursor table.
constexpr int crHand = 150;
constexpr int crZoom = 151;
constexpr int crFormat = 152;
// A cursor of the table (the platform's standard ones for unknown numbers).
QCursor frxCursor(int id);
bool frxHasCursor(int id);

// The model floor's part of the library's start-up and shut-down (report/core/startup.h runs
// the whole library's): process-wide state, cursors, the classes of the model, the core's texts.
void frxStartUpModel();
void frxShutDownModel();

} // namespace report

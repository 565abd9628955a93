#pragma once
// The report component of the auxiliary generator: it owns the template (pages, bands,
// objects, groups), its expression parser and the preview user data made by generation,
// streams its template in binary or text form, and tells the windows that registered notify
// links when its template changes. The banded report and the text-mode report derive from it.
#include <QCursor>
#include <QFlags>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "auxreport/core/generation/custom_end_page.h"
#include "auxreport/core/expr/parser.h"
#include "auxreport/core/forms/progress_form.h"
#include "auxreport/core/model/component_stream.h"
#include "auxreport/core/model/notify_link.h"
#include "auxreport/core/model/preview_user_data.h"
#include "auxreport/core/model/report_container.h"
#include "auxreport/core/generation/values.h"
#include "auxreport/core/expr/parser_host.h"
#include "auxreport/core/generation/report_host.h"
#include "auxreport/core/util/text_routines.h"
#include "platform/component/component.h"

namespace plat {
class TStream;
}

namespace auxreport {

class TprObj;
class TprObjRec;
class TprCustomPage;
class TprGroup;
class TprBand;
class TprProgressForm;
class TprGenGrid;
class TprGenHorzBandInfo;
class TprGenVertBandInfo;
class TprSubReportData;
class TprPreview;
class TprDesigner;

class TprCustomReport : public plat::TComponent,
                        public IprReportContainer,
                        public IprStreamable,
                        public TprReportHost {
    Q_OBJECT
    Q_PROPERTY(bool ShowProgress MEMBER ShowProgress)
    Q_PROPERTY(bool CanUserEdit MEMBER CanUserEdit)
    Q_PROPERTY(TprFormMode DesignerFormMode MEMBER DesignerFormMode)
    Q_PROPERTY(TprFormMode PreviewFormMode MEMBER PreviewFormMode)
    Q_PROPERTY(bool Collate MEMBER Collate)
    Q_PROPERTY(int Copies MEMBER Copies)
    Q_PROPERTY(int FromPage MEMBER FromPage)
    Q_PROPERTY(int ToPage MEMBER ToPage)
    Q_PROPERTY(QString PrintPages READ QPrintPages WRITE SetQPrintPages)
    Q_PROPERTY(TprPrintPagesMode PrintPagesMode MEMBER PrintPagesMode)
    Q_PROPERTY(QString Title READ QTitle WRITE SetQTitle)
    Q_PROPERTY(QString ExportFilter READ QExportFilter WRITE SetQExportFilter)
    Q_PROPERTY(QString ExportFileName READ QExportFileName WRITE SetQExportFileName)
    Q_PROPERTY(TprExportOptionsSet ExportOptions READ ExportOptions WRITE SetExportOptions)
    Q_PROPERTY(TprPrintPagesMode ExportPagesMode MEMBER ExportPagesMode)
    Q_PROPERTY(int ExportFromPage MEMBER ExportFromPage)
    Q_PROPERTY(int ExportToPage MEMBER ExportToPage)
    Q_PROPERTY(QString ExportPages READ QExportPages WRITE SetQExportPages)
    Q_PROPERTY(auxreport::TprValues* Values READ Values)
    Q_PROPERTY(auxreport::TprVariables* Variables READ Variables)
    Q_PROPERTY(QString PrinterName READ QPrinterName WRITE SetQPrinterName)
    Q_PROPERTY(QString CustomActionInPreviewCaption READ QCustomAction WRITE SetQCustomAction)
    Q_CLASSINFO("Default.ShowProgress", "False")
    Q_CLASSINFO("Default.CanUserEdit", "False")
    Q_CLASSINFO("Default.DesignerFormMode", "fmNormal")
    Q_CLASSINFO("Default.PreviewFormMode", "fmNormal")
    Q_CLASSINFO("Default.Collate", "False")
    Q_CLASSINFO("Default.Copies", "1")
    Q_CLASSINFO("Default.FromPage", "-1")
    Q_CLASSINFO("Default.ToPage", "-1")
    Q_CLASSINFO("Default.PrintPages", "")
    Q_CLASSINFO("Default.PrintPagesMode", "ppmAll")
    Q_CLASSINFO("Default.Title", "")
    Q_CLASSINFO("Default.ExportFilter", "")
    Q_CLASSINFO("Default.ExportFileName", "")
    Q_CLASSINFO("Default.ExportOptions", "[preoShowParamsDlg,preoShowProgress,preoShowAfterGenerate]")
    Q_CLASSINFO("Default.ExportPagesMode", "ppmAll")
    Q_CLASSINFO("Default.ExportFromPage", "-1")
    Q_CLASSINFO("Default.ExportToPage", "-1")
    Q_CLASSINFO("Default.ExportPages", "")
    Q_CLASSINFO("Default.PrinterName", "")
    Q_CLASSINFO("Default.CustomActionInPreviewCaption", "")

public:
    enum TprFormMode : uint8_t { fmNormal, fmMDIChild };
    Q_ENUM(TprFormMode)
    enum TprPrintPagesMode : uint8_t { ppmAll, ppmPagesRange, ppmSelection, ppmPagesList };
    Q_ENUM(TprPrintPagesMode)
    enum TprExportOption {
        preoShowParamsDlg = 1,
        preoShowProgress = 2,
        preoShowAfterGenerate = 4,
        preoShowWhileGenerate = 8
    };
    Q_DECLARE_FLAGS(TprExportOptionsSet, TprExportOption)
    Q_FLAG(TprExportOptionsSet)

    explicit TprCustomReport(plat::TComponent* owner = nullptr);
    ~TprCustomReport() override;

    // Published settings.
    bool ShowProgress = false;
    bool CanUserEdit = false;
    TprFormMode DesignerFormMode = fmNormal;
    TprFormMode PreviewFormMode = fmNormal;
    bool Collate = false;
    int Copies = 1;
    int FromPage = -1;
    int ToPage = -1;
    TprPrintPagesMode PrintPagesMode = ppmAll;
    std::string Title;
    std::string ExportFilter;
    std::string ExportFileName;
    TprPrintPagesMode ExportPagesMode = ppmAll;
    int ExportFromPage = -1;
    int ExportToPage = -1;
    std::string ExportPages;
    std::string CustomActionInPreviewCaption;

    const std::string& PrintPages() const { return printPages_; }
    // Accepts only a valid page list; any other text is ignored.
    void SetPrintPages(const std::string& text);
    const TprPageList& PrintPagesList() const { return printPagesList_; }
    TprExportOptionsSet ExportOptions() const { return exportOptions_; }
    void SetExportOptions(TprExportOptionsSet value) { exportOptions_ = value; }

    virtual std::string GetPrinterName() const { return printerName_; }
    virtual void SetPrinterName(const std::string& name) { printerName_ = name; }
    virtual std::string GetDesignerFormClassName() const { return {}; }
    virtual std::string GetPreviewFormClassName() const { return {}; }

    TprParser& Parser() { return *parser_; }
    TprValues* Values() const { return values_.get(); }
    TprVariables* Variables() const { return variables_.get(); }
    // "PagesCount" and "Page".
    TprValues* SystemValues() const { return systemValues_.get(); }

    // Data sets: from OnGetAvailableDatasets, else the data sets (platform ones and TprDataset)
    // among the report's and its owner's components, each once.
    using TprComponentList = std::vector<std::pair<std::string, plat::TComponent*>>;
    std::function<void(TprCustomReport* sender, TprComponentList& list)> OnGetAvailableDatasets;
    std::function<void(TprCustomReport* sender, TprComponentList& list)> OnGetAvailableComponents;
    TprComponentList GetAvailableDatasets();
    TprComponentList GetAvailableComponents();
    plat::TComponent* GetDataSetByName(const std::string& name);
    // The other reports among the available components: the subreports a band may name.
    TprComponentList GetAvailableReports();
    TprCustomReport* GetReportByName(const std::string& name);

    // Record numbers of the data sets being walked (from 1; -1 when the data set has none).
    void InitRecNo(const TprDatasetLink* link);
    void IncRecNo(const TprDatasetLink* link);
    int GetRecNo(const TprDatasetLink* link) const;
    int GetRecNoOfDataset(const plat::TComponent* dataset) const;
    void ClearRecNos() { recNos_.clear(); }

    // Formulas.
    bool CalcBooleanFormula(const std::string& formula);
    // True (noResult) with the text replaced by the parser's deferred key when it cannot be
    // calculated yet.
    bool CalcVisibleFormula(std::string& formula, bool& noResult);
    // Raises "Unaible to calculate expression in one pass" when it cannot be calculated now.
    plat::Variant CalcFormulaToVariant(const std::string& formula);

    // The prepared page being calculated in the third pass and the prepared page index of a
    // generated cell; -1 when there is none.
    int CurrentEndPageIndex() const { return currentEndPage_; }
    void SetCurrentEndPageIndex(int index) { currentEndPage_ = index; }
    int CellPageIndex(const void* cell) const;
    // The current prepared page's number and its run's page count (0 without a current page).
    int CurrentPageNumber() const;
    int CurrentPagesCount() const;

    // Unknown-name events; each sets processed when it supplies the value.
    std::function<void(TprCustomReport*, const std::string&, TprVarValue&, bool&)> OnUnknownVariable;
    std::function<void(TprCustomReport*, const std::string&, const TprVarValue*, int, TprVarValue&, bool&)>
        OnUnknownFunction;
    std::function<void(TprCustomReport*, plat::TComponent*, const std::string&, const TprVarValue*, int,
                       TprVarValue&, bool&)>
        OnUnknownObjFunction;
    std::function<void(TprCustomReport*, plat::TComponent*, const std::string&, const std::string&, TprVarValue&,
                       bool&)>
        OnUnknownObjProp;

    // What the expression language asks of the report (values, variables, components).
    IprParserHost& ParserHost() { return *this; }

    // Pages and groups.
    int GetPagesCount() const { return static_cast<int>(pages_.size()); }
    TprCustomPage* GetPage(int index) const { return pages_.at(static_cast<size_t>(index)); }
    int IndexOfPage(const TprCustomPage* page) const;
    // CreatePage, then moves the new page to the index.
    TprCustomPage* InsertPage(int index);
    void MovePage(TprCustomPage* page, int index);
    std::vector<TprGroup*> Groups() const;
    // Frees the pages (with their bands and objects) and the groups; the template is then
    // unmodified.
    void ClearTemplate();

    // The template stream: binary or text form. Writing leaves the root without a name.
    // Reading reads aside first: a damaged or unknown-class template raises and leaves the
    // template as it was.
    void SaveTemplateToStream(plat::TStream& stream, bool binary);
    void LoadTemplateFromStream(plat::TStream& stream, bool binary);
    // Files are written beside the target and renamed over it; the form is told by the
    // content when reading.
    void SaveTemplateToFile(const std::string& fileName, bool binary);
    void LoadTemplateFromFile(const std::string& fileName);

    // Generation. False when the user cancelled in the progress window (nothing is raised);
    // any other failure frees the partial result and is raised again.
    virtual bool PrepareReport();
    bool Cancelled() const { return cancelled_; }
    // Printing of the prepared report, each report kind its own way: the print dialog (true
    // when the user confirmed), then the printing (true on success). Neither does anything in
    // the base.
    virtual bool SetupPrintParams() { return false; }
    virtual bool PrintPreparedReport() { return false; }
    // Generation as the subreport of a row of another report's page: its pages are laid out on
    // target's geometry from startY on, and are taken over afterwards (TprSubReportData). A
    // subreport that is already being generated (subreports naming each other) raises.
    void GenerateAsSubReport(TprCustomPage* target, TprCustomPage* parentPage, int startY, int startPageIndex);
    // Runs a subreport for a row being laid out on target; the report keeps the data it left.
    TprSubReportData* RunSubReport(TprCustomReport& subReport, int userData, TprCustomPage* target,
                                   TprCustomPage* parentPage, int startY, int startPageIndex);
    // Where the second pass ended on the last prepared page.
    int LastY = 0;
    // Prepared pages.
    int GetEndPagesCount() const { return static_cast<int>(endPages_.size()); }
    TprCustomEndPage* GetEndPage(int index) const { return endPages_.at(static_cast<size_t>(index)).get(); }
    int IndexOfEndPage(const TprCustomEndPage* page) const;
    void AppendEndPage(std::unique_ptr<TprCustomEndPage> page);
    void InsertEndPage(std::unique_ptr<TprCustomEndPage> page, int index);
    void DeleteEndPage(int index);
    void ClearEndPages();
    // A new prepared page of a template page, and an empty one.
    virtual std::unique_ptr<TprCustomEndPage> CreateEndPageFromPage(TprCustomPage* page);
    virtual std::unique_ptr<TprCustomEndPage> CreateEndPage();
    // The prepared pages leave the report (for the report including it as a subreport).
    std::vector<std::unique_ptr<TprCustomEndPage>> TakeEndPages();
    // The parser leaves the report, which gets a new one.
    std::unique_ptr<TprParser> TakeParser();
    // "Page" and "PagesCount" of a list of system values read this report's current page.
    void LinkPageValues(TprValues& systemValues);
    // Closes the preview window and clears the prepared pages (ClearPreparedPages).
    virtual void ClearPreparedReport();
    // Frees the prepared pages and the preview user data; the report is no longer prepared. A
    // preview window stays open: a prepared report loaded from a file replaces what it shows.
    void ClearPreparedPages();

    // Preview and designer windows. PreviewPreparedReport raises "Report empty" without
    // prepared pages, "MDI form can not bi modal" for a modal request in MDI mode and "Preview
    // form class not found" when no window class is registered under GetPreviewFormClassName.
    virtual bool RequiresPagesForPreview() const { return true; }
    // Whether there is nothing prepared to show, print or export: no prepared page here.
    virtual bool IsPreparedReportEmpty() const { return endPages_.empty(); }
    void PreviewPreparedReport(bool modal);
    TprPreview* PreviewForm() const;
    void SetPreviewForm(TprPreview* form);
    // The preview window stops being the report's at once (OnDestroyPreview fires) and is hidden
    // and freed once control is back in the event loop, as a form that frees itself on closing
    // is: whoever still holds it (a handler of the window that cleared or regenerated the
    // report) returns into a live window.
    void ReleasePreviewForm();
    TprDesigner* DesignerForm() const;
    // Brings the report's designer window forward, or creates the window class registered under
    // GetDesignerFormClassName; raises "Designer form class not found [name]" when there is none.
    void DesignReport(bool modal);
    void SetDesignerForm(TprDesigner* form);
    std::function<void(TprCustomReport* sender)> OnCreatePreview, OnDestroyPreview;
    std::function<void(TprCustomReport* sender)> OnCreateDesigner, OnDestroyDesigner;
    // The designer's template file commands: a handler may cancel the command, change the file
    // name, hand over a stream to read or write in place of the file (the designer frees it) and
    // choose the binary form of the template.
    std::function<void(TprCustomReport* sender, std::string& fileName, std::unique_ptr<plat::TStream>& stream,
                       bool& cancelSave, bool& isBinaryFormat, bool isSaveAs)>
        OnDesignerSaveTemplate;
    std::function<void(TprCustomReport* sender, std::string& fileName, std::unique_ptr<plat::TStream>& stream,
                       bool& cancelOpen, bool& isBinaryFormat)>
        OnDesignerOpenTemplate;
    std::function<void(TprCustomReport* sender)> OnCustomActionInPreview;
    // The preview window of either report kind passes its mouse events on with the user data of
    // the object or region under the mouse (null over none). On a move the handler may choose
    // the cursor (left unset: the preview's own) and ask for the object to be highlighted.
    std::function<void(TprCustomReport* sender, TprPreviewUserData* data, std::optional<QCursor>& cursor,
                       bool& highlightObject)>
        OnPreviewMouseMove;
    std::function<void(TprCustomReport* sender, TprPreviewUserData* data, Qt::KeyboardModifiers shift)>
        OnPreviewMouseDown;
    std::function<void(TprCustomReport* sender, TprPreviewUserData* data)> OnPreviewDblClick;

    // Export through the registered filter named by ExportFilter (any letter case); nothing
    // happens when none has that name. With preoShowParamsDlg, SetupExportParams runs first
    // and False ends the export.
    virtual bool SetupExportParams() { return true; }
    virtual void ExportPreparedReport();

    // Generation services for bands, groups and pages. A record of a detail band: the values on
    // its data set, and the cross-tab values of the crossing horizontal detail band, take it.
    void NotifyDetailRecord(const TprDatasetLink* link, const TprBand* horzBand, const void* cell);
    // The end of a detail band's data: its values reset, and for a vertical band the values on
    // its data set close their last version.
    void NotifyDataSetEof(const TprDatasetLink* link, bool vertical);
    void ResetGroupValues(const TprGroup* group);
    // The prepared page of a generated cell is kept only for the cells a page-reset value took
    // a record of (watched during the first pass): the others are never asked for.
    void WatchCellPage(const void* cell);
    bool IsCellPageWatched(const void* cell) const { return cellPages_.contains(cell); }
    void SetCellPage(const void* cell, int endPageIndex);
    // Changes whenever a watched cell, or its page, does: what was worked out from the cells'
    // pages under another stamp is out of date.
    uint64_t CellPagesStamp() const { return cellPagesStamp_; }

    // Progress window (only while ShowProgress generation runs).
    void BeginProgress(const std::string& caption, int max);
    // Raises EActionCanceled ("Action terminated") when the user cancelled.
    void UpdateProgress(const std::string& text);
    void EndProgress();
    TprProgressForm* ProgressForm() const { return progress_.get(); }

    // "@@COPY@@", "@@COPIES@@", "@@PRINTER@@" and others through OnFoundPrintVariable.
    void ReplacePrintVariables(std::string& text);
    int CurrentCopy = 1;

    // Events.
    std::function<void(TprCustomReport* sender, TprCustomPage* page)> OnTemplatePageGenerate;
    std::function<void(TprCustomReport* sender, TprBand* band, plat::TComponent* dataset, const std::string& name)>
        OnInitDetailBandDataSet;
    std::function<void(TprCustomReport* sender, const std::string& name, std::string& value)> OnFoundPrintVariable;
    std::function<void(TprCustomReport* sender, TprObj* obj, bool& manuallyProcessed)> OnFirstPassObject;
    std::function<void(TprCustomReport* sender, TprObj* obj, TprObjRec* objRec, TprPreviewUserData*& userData)>
        OnPreviewGetUserData;
    // Every new cell of a grid (titles and page bands excepted), with the band information of
    // its row and column (nullptr when it has none); a handler may change them.
    std::function<void(TprCustomReport* sender, TprGenHorzBandInfo* horz, TprGenVertBandInfo* vert)>
        OnBandGenerateCell;
    std::function<void(TprCustomReport* sender, TprCustomReport* subReport, int userData)> OnBeginSubReportGenerate;
    // Whether a handler is set that runs while the objects of a band instance are generated
    // (object, preview user data and unknown-name events) and so may change their records.
    bool HandlersMayChangeRecords() const
    {
        return OnFirstPassObject || OnPreviewGetUserData || OnUnknownVariable || OnUnknownFunction ||
               OnUnknownObjFunction || OnUnknownObjProp;
    }
    // Whether a handler is set that runs during the first pass and may change the templates
    // themselves: those above and the page, data set, cell and subreport events.
    bool HandlersMayChangeTemplate() const
    {
        return HandlersMayChangeRecords() || OnTemplatePageGenerate || OnInitDetailBandDataSet ||
               OnBandGenerateCell || OnBeginSubReportGenerate;
    }
    // Counts the report's runs (its own and as a subreport); what is found out about the
    // template once per run is kept with the number of the run.
    unsigned GenerationRun() const { return generationRun_; }

    // IprReportContainer through the report's parser.
    bool FormatStrings(const plat::TStrings& source, plat::TStrings& dest, bool deleteEmptyLines,
                       bool deleteEmptyLinesAtEnd) override;
    bool FormatTemplate(const std::string& text, std::string& result) override;
    TprParser* ContainerParser() override { return parser_.get(); }

    // The report owns the user data until the prepared report is cleared.
    void AddPreviewUserData(std::unique_ptr<TprPreviewUserData> data);
    int PreviewUserDataCount() const { return static_cast<int>(previewUserData_.size()); }
    void ClearPreviewUserData() { previewUserData_.clear(); }

    // Notify links (not owned); each is added once.
    void AddTemplateLink(TprNotifyLink* link);
    void RemoveTemplateLink(TprNotifyLink* link);
    const std::vector<TprNotifyLink*>& TemplateLinks() const { return templateLinks_; }
    void AddPreviewLink(TprNotifyLink* link);
    void RemovePreviewLink(TprNotifyLink* link);
    // SetTemplateModified(modified), then every template link but the sender hears of it.
    void NotifyTemplateChanged(TprNotifyLink* sender, bool modified);
    void NotifyPreparedReportChanged(TprNotifyLink* sender);

    virtual void SetTemplateModified(bool value) { templateModified_ = value; }
    bool TemplateModified() const { return templateModified_; }
    bool Prepared() const { return prepared_; }
    // The start of the last generation ("StartDateTime" in expressions).
    double StartDateTime = 0;

    // Streaming: pages then groups are the children; "SystemInfo" is written and skipped.
    void GetChildren(const std::function<void(plat::TComponent*)>& proc) override;
    void DefineProperties(TprPropertyDefiner& definer) override;

    // The lines of "SystemInfo" for this machine.
    static std::vector<std::string> SystemInfoLines();

    // Pages register themselves.
    void AddPage(TprCustomPage* page);
    void RemovePage(TprCustomPage* page);

    // Qt boundary of the string properties.
    QString QPrintPages() const { return QString::fromStdString(printPages_); }
    void SetQPrintPages(const QString& v) { SetPrintPages(v.toStdString()); }
    QString QTitle() const { return QString::fromStdString(Title); }
    void SetQTitle(const QString& v) { Title = v.toStdString(); }
    QString QExportFilter() const { return QString::fromStdString(ExportFilter); }
    void SetQExportFilter(const QString& v) { ExportFilter = v.toStdString(); }
    QString QExportFileName() const { return QString::fromStdString(ExportFileName); }
    void SetQExportFileName(const QString& v) { ExportFileName = v.toStdString(); }
    QString QExportPages() const { return QString::fromStdString(ExportPages); }
    void SetQExportPages(const QString& v) { ExportPages = v.toStdString(); }
    QString QPrinterName() const { return QString::fromStdString(GetPrinterName()); }
    void SetQPrinterName(const QString& v) { SetPrinterName(v.toStdString()); }
    QString QCustomAction() const { return QString::fromStdString(CustomActionInPreviewCaption); }
    void SetQCustomAction(const QString& v) { CustomActionInPreviewCaption = v.toStdString(); }

protected:
    // The report adds nothing of its own to the removal of components it owns: it passes the
    // notices on, each receiver once for all of them.
    void RemovalsNotification(const std::vector<plat::TComponent*>& removed, const plat::TComponentSet& gone) override
    {
        TakeRemovals(removed, gone);
    }
    // A new template page attached to the report; none here.
    virtual TprCustomPage* CreatePage() { return nullptr; }
    // Before reading a template.
    virtual void BeforeLoad() {}
    // After reading a template: links of objects and bands become references.
    virtual void AfterLoad();

private:
    void ReadTemplate(plat::TStream& stream, bool binary);
    // The passes; parentPage is nullptr for a report of its own.
    bool Generate(TprCustomPage* target, TprCustomPage* parentPage, int startY, int startPageIndex);
    void CleanUpGeneration(bool own);
    // Has the bands of the template pages keep the report they belong to for the run, or stop.
    void KeepBandReports(bool keep);
    void NumberPages();
    std::vector<std::unique_ptr<TprCustomEndPage>> endPages_;
    std::vector<std::unique_ptr<TprSubReportData>> subReportData_;
    TprCustomPage* parentPage_ = nullptr; // while generated as a subreport
    bool generating_ = false;
    unsigned generationRun_ = 0;
    int currentEndPage_ = -1;
    std::unordered_map<const void*, int> cellPages_;
    uint64_t cellPagesStamp_ = 0;
    std::unique_ptr<TprProgressForm> progress_;
    bool cancelled_ = false;
    QPointer<QObject> previewForm_;  // a TprPreview
    QPointer<QObject> designerForm_; // a TprDesigner

    std::unique_ptr<TprValues> values_;
    std::unique_ptr<TprVariables> variables_;
    std::unique_ptr<TprValues> systemValues_;
    std::vector<std::pair<const TprDatasetLink*, int>> recNos_;

    std::unique_ptr<TprParser> parser_;
    std::vector<TprCustomPage*> pages_;
    std::vector<std::unique_ptr<TprPreviewUserData>> previewUserData_;
    std::vector<TprNotifyLink*> templateLinks_;
    std::vector<TprNotifyLink*> previewLinks_;
    std::string printPages_;
    TprPageList printPagesList_;
    std::string printerName_;
    TprExportOptionsSet exportOptions_ = TprExportOptionsSet(preoShowParamsDlg | preoShowProgress | preoShowAfterGenerate);
    bool templateModified_ = false;
    bool prepared_ = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TprCustomReport::TprExportOptionsSet)

} // namespace auxreport

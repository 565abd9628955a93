#pragma once
// The report component: the root of a template's object tree and the object through which a
// program loads and saves templates (with their password and ancestor template), and keeps the
// report's options, data-set lists, variables and styles.
//
// Its methods lie on three floors of the library, each in the files of its floor: the model
// (model/report.cpp, model/report_preview.cpp) owns the tree, loading and saving, options and
// lists; the scripts (script/report_script.cpp) own compiling the script, expressions, names,
// values and events; the engine (engine/report_run.cpp) owns the run services, preparing,
// showing, designing, exporting and progress. A floor calls only what its own floor or one
// below defines.
#include <QElapsedTimer>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/rtl/inifiles.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/write_policy.h"
#include "report/core/model/component.h"
#include "report/core/model/options.h"
#include "report/core/model/published_strings.h"
#include "report/core/model/report_datasets.h"
#include "report/core/model/styles.h"
#include "report/core/model/variables.h"

class QTimer;

namespace script {
class TfsScript;
class TfsCustomVariable;
}

namespace report {

class TfrxXMLSerializer;
class TfrxXMLDocument;
class TfrxExpressionCache;
struct TfrxNameRef;
struct TfrxExpressionSlot;
// Frees the expression cache where its class is complete (the script floor).
struct TfrxExpressionCacheDeleter {
    void operator()(TfrxExpressionCache* cache) const;
};
class TfrxCustomEngine;
class TfrxCustomPreviewPages;
class TfrxCustomPreview;
class TfrxCustomPreviewForm;
class TfrxCustomDesigner;
class TfrxCustomExportFilter;
class TfrxProgress;
class TfrxReportComponent;
class TfrxView;

class TfrxReport : public TfrxComponent {
    Q_OBJECT
    Q_PROPERTY(QString Version READ QVersion WRITE SetQVersion)
    Q_PROPERTY(QString ParentReport READ QParentReport WRITE SetQParentReport)
    Q_PROPERTY(plat::TComponent* DataSet READ DataSet WRITE SetDataSet)
    Q_PROPERTY(QString DataSetName READ QDataSetName WRITE SetQDataSetName)
    Q_PROPERTY(bool DotMatrixReport READ DotMatrixReport WRITE SetDotMatrixReport)
    Q_PROPERTY(report::TfrxEngineOptions* EngineOptions READ EngineOptions)
    // Where the program keeps its settings is the program's choice: read-only to scripts, never
    // read from a template (SetIniFile is for the program).
    Q_PROPERTY(QString IniFile READ QIniFile)
    Q_PROPERTY(bool OldStyleProgress READ OldStyleProgress WRITE SetOldStyleProgress)
    Q_PROPERTY(report::TfrxPreviewOptions* PreviewOptions READ PreviewOptions)
    Q_PROPERTY(report::TfrxPrintOptions* PrintOptions READ PrintOptions)
    Q_PROPERTY(report::TfrxReportOptions* ReportOptions READ ReportOptions)
    Q_PROPERTY(QString ScriptLanguage READ QScriptLanguage WRITE SetQScriptLanguage)
    Q_PROPERTY(report::TfrxPublishedStrings* ScriptText READ ScriptText)
    Q_PROPERTY(bool ShowProgress READ ShowProgress WRITE SetShowProgress)
    Q_PROPERTY(bool StoreInDFM READ StoreInDFM WRITE SetStoreInDFM)
    Q_PROPERTY(QString OnRunDialogs READ QOnRunDialogs WRITE SetQOnRunDialogs)
    Q_CLASSINFO("Type.OnRunDialogs", "TfrxRunDialogsEvent")
    Q_PROPERTY(QString OnStartReport READ QOnStartReport WRITE SetQOnStartReport)
    Q_CLASSINFO("Type.OnStartReport", "TfrxNotifyEvent")
    Q_PROPERTY(QString OnStozOvadad READ QOnStozOvadad WRITE SetQOnStozOvadad)
    Q_CLASSINFO("Type.OnStozOvadad", "TfrxNotifyEvent")
    Q_PROPERTY(QString OnReportPrint READ QOnReportPrint WRITE SetQOnReportPrint)
    Q_CLASSINFO("Type.OnReportPrint", "TfrxNotifyEvent")
    Q_CLASSINFO("Default.DotMatrixReport", "False")
    Q_CLASSINFO("Default.OldStyleProgress", "False")
    Q_CLASSINFO("Default.ShowProgress", "True")
    Q_CLASSINFO("Default.StoreInDFM", "True")

public:
    explicit TfrxReport(plat::TComponent* owner = nullptr);
    ~TfrxReport() override;

    // Empties the report: pages, lists, options a template decides, script, ancestor.
    void Clear() override;
    std::string GetTypeDescription() const override;

    // --- templates ------------------------------------------------------------------------
    // Whether the file exists; a missing one leaves an empty report unless exceptionIfNotFound,
    // when the file-open error propagates. A file that is not a template (or whose password is
    // not given) leaves the report empty and without a file name: no folder becomes its own.
    // A report made or loaded while a script runs has no more rights to write than that script
    // (write_policy.h), wherever its own script runs later.
    bool LoadFromFile(const std::string& fileName, bool exceptionIfNotFound = false);
    // How many scripts stand between the program and this report: 0 for a report no script made
    // or loaded, else one more than the most of the reports whose scripts made or loaded it (a
    // report a script shows may make and show another ...).
    int ScriptGeneration() const;
    // The reports made or loaded by scripts that are still there (a script leaves behind what it
    // made without an owner and never freed).
    static std::vector<TfrxReport*> MadeByScripts();
    // What the scripts that made or loaded the report gave it: its generation and where it may
    // write. A host that puts the report back as it stood before a run of its script (the
    // designer after its Preview) takes it before the run and gives it back after.
    struct TScriptMaking {
        int Generation = 0;
        plat::TScriptWritePolicy::TWriterRights Rights;
    };
    TScriptMaking ScriptMaking() const;
    void SetScriptMaking(const TScriptMaking& making);
    // Written beside the file and renamed over it: a failed save keeps the old file and raises why.
    void SaveToFile(const std::string& fileName);
    // Reads a template; errors are collected and reported once at the end (NewSilentMode).
    void LoadFromStream(plat::TStream& stream) override;
    void SaveToStream(plat::TStream& stream, bool saveChildren = true, bool saveDefaultValues = false,
                      bool keepClassNames = false) override;
    // The template reader at work while the report loads (its stored lists read through it).
    TfrxXMLSerializer* LoadingSerializer() const { return loadingSerializer_; }
    void SetLoadingSerializer(TfrxXMLSerializer* serializer) { loadingSerializer_ = serializer; }
    // The same with the template kept in memory as a document (the template saved aside for a
    // run): its text is neither written nor parsed.
    void LoadFromDocument(TfrxXMLDocument& document);
    void SaveToDocument(TfrxXMLDocument& document);
    // Reads a template into the root (this report or one of its objects) from the stream's
    // document or the element given, under the library's global lock when the report is
    // thread-safe.
    void ReadTemplate(TfrxXMLSerializer& serializer, TfrxComponent* root, TfrxXMLItem* item = nullptr);
    // For a name, the object of that name in the ancestor template (the ancestor report for the
    // report's own name); none without ancestor.
    QObject* FindAncestorObject(const std::string& name);

    // --- inheritance ------------------------------------------------------------------------
    const std::string& ParentReport() const { return parentReport_; }
    // Loads the ancestor template into the report (or, for an empty path, forgets it).
    void SetParentReport(const std::string& path);
    TfrxReport* AncestorReport() const { return ancestorReport_.get(); }
    // Makes the report inherit from a template file: the report's own objects are merged onto the
    // template's. Clashing names are settled by choice: 0 asks (TfrxInheritErrorForm), 1 deletes
    // the report's duplicates, anything else renames them. False when nothing changed.
    bool SetAncestorTemplate(const std::string& ancestorFile, int choice);
    // A host loader for ancestor templates (report, template name).
    std::function<void(TfrxReport&, const std::string&)> OnLoadTemplate;

    // --- pages and data -----------------------------------------------------------------------
    // The pages among the report's children (report, dialog and data pages alike), in order. A
    // child of another kind (a band or text a damaged template holds at the root) is no page: it
    // is neither counted nor returned, and reading the template says so.
    int GetPageCount() const;
    TfrxPage* GetPage(int index) const;
    // Moves the page at one index to another among the pages; the other children keep their places.
    void MovePage(int from, int to);
    using TfrxComponent::GetPage;
    TfrxReportDataSets& DataSets() { return dataSets_; }
    TfrxReportDataSets& EnabledDataSets() { return enabledDataSets_; }
    TfrxVariables& Variables() { return variables_; }
    TfrxStyles& Styles() { return styles_; }
    // None clears the styles; otherwise copies them in and applies them.
    void SetStyles(const TfrxStyles* styles);
    std::string GetDataSetAlias(const plat::TComponent* dataSet);
    plat::TComponent* GetDataset(const std::string& alias);
    // frxDok."Opis" gives the data set frxDok and the field Opis; without ." both are empty.
    void SplitDataFieldRef(const std::string& text, plat::TComponent*& dataSet, std::string& fieldName);
    void ListDataSets(plat::TStrings& list, bool skipUserDataSets = false);
    // Every data set of the process (the ones a report may add).
    void ListAvailableDataSets(plat::TStrings& list);
    // Makes sure a data page exists (first child) and moves the dialog components onto it.
    void EnsureDataPage();

    // --- settings ----------------------------------------------------------------------------
    // The settings store of IniFile: a key of the settings store for "\Software\...", else an ini
    // file of that name.
    std::unique_ptr<plat::TCustomIniFile> GetIniFile() const;
    // The current folder at design time, else the program's folder (with a trailing "/").
    std::string GetBaseFolder() const;

    // --- published values --------------------------------------------------------------------
    const std::string& Version() const { return version_; }
    void SetVersion(const std::string&) { version_ = "1.0.0"; }
    plat::TComponent* DataSet() const { return dataSet_.data(); }
    void SetDataSet(plat::TComponent* v);
    std::string DataSetName() const;
    void SetDataSetName(const std::string& v);
    bool DotMatrixReport() const { return dotMatrixReport_; }
    void SetDotMatrixReport(bool v) { dotMatrixReport_ = v; }
    TfrxEngineOptions* EngineOptions() { return &engineOptions_; }
    const std::string& IniFile() const { return iniFile_; }
    void SetIniFile(const std::string& v) { iniFile_ = v; }
    bool OldStyleProgress() const { return oldStyleProgress_; }
    void SetOldStyleProgress(bool v) { oldStyleProgress_ = v; }
    TfrxPreviewOptions* PreviewOptions() { return &previewOptions_; }
    TfrxPrintOptions* PrintOptions() { return &printOptions_; }
    TfrxReportOptions* ReportOptions() { return &reportOptions_; }
    const std::string& ScriptLanguage() const { return scriptLanguage_; }
    void SetScriptLanguage(const std::string& v) { scriptLanguage_ = v; }
    TfrxPublishedStrings* ScriptText() { return &scriptText_; }
    bool ShowProgress() const { return showProgress_; }
    void SetShowProgress(bool v) { showProgress_ = v; }
    bool StoreInDFM() const { return storeInDFM_; }
    void SetStoreInDFM(bool v) { storeInDFM_ = v; }
    const std::string& OnRunDialogs() const { return onRunDialogs_; }
    void SetOnRunDialogs(const std::string& v) { onRunDialogs_ = v; }
    const std::string& OnStartReport() const { return onStartReport_; }
    void SetOnStartReport(const std::string& v) { onStartReport_ = v; }
    const std::string& OnStozOvadad() const { return onStozOvadad_; }
    void SetOnStozOvadad(const std::string& v) { onStozOvadad_ = v; }
    const std::string& OnReportPrint() const { return onReportPrint_; }
    void SetOnReportPrint(const std::string& v) { onReportPrint_ = v; }
    FRX_TEXT_PROPERTY_ACCESSORS(Version)
    FRX_TEXT_PROPERTY_ACCESSORS(ParentReport)
    FRX_TEXT_PROPERTY_ACCESSORS(DataSetName)
    FRX_TEXT_PROPERTY_ACCESSORS(IniFile)
    FRX_TEXT_PROPERTY_ACCESSORS(ScriptLanguage)
    FRX_TEXT_PROPERTY_ACCESSORS(OnRunDialogs)
    FRX_TEXT_PROPERTY_ACCESSORS(OnStartReport)
    FRX_TEXT_PROPERTY_ACCESSORS(OnStozOvadad)
    FRX_TEXT_PROPERTY_ACCESSORS(OnReportPrint)

    // --- run state -----------------------------------------------------------------------------
    // Errors met while loading, compiling and running: sorted, each text once.
    plat::TStringList& Errors() { return errors_; }
    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& value) { fileName_ = value; }
    plat::TStringList& SysVariables() { return sysVariables_; }
    // The name of the object being prepared, for error texts.
    const std::string& CurObject() const;
    void SetCurObject(const std::string& v)
    {
        curObject_ = v;
        curObjectByRef_ = false;
    }
    // The object being prepared: its name is read only when an error text needs it. The pointer
    // is kept plain (this is set for every object of every band); when components have been
    // freed since, CurObject names it only if it is still in the report.
    void SetCurObject(const TfrxComponent* object)
    {
        curObjectRef_ = object;
        curObjectFreedCount_ = TfrxComponent::FreedCount();
        curObjectByRef_ = true;
    }
    bool Terminated() const { return terminated_; }
    // Setting true also stops a running script.
    void SetTerminated(bool v);
    bool StoppedRun() const;
    bool Modified() const { return modified_; }
    void SetModified(bool v) { modified_ = v; }
    bool ReloadingAfterRun() const { return reloadingAfterRun_; }
    void SetReloadingAfterRun(bool v) { reloadingAfterRun_ = v; }

    // --- script and expressions (report/core/script) -----------------------------------------
    // The report's script (characters 128 to 255 allowed in identifiers; binding modules added).
    script::TfsScript& Script() const { return *script_; }
    TfrxExpressionCache& ExpressionCache() const { return *expressionCache_; }
    // Registers the report's objects, names and functions and compiles ScriptText; a failure
    // adds "Script error at ..." to Errors.
    bool CompileReportScript();
    // The value of a data field, system variable, host value, report or global variable, or
    // script variable; false when the name is none of them.
    bool LookupValue(const std::string& name, plat::Variant& value);
    // Evaluates an expression; an error is added to Errors (prefixed by CurObject) and raised.
    // A call from a script (fromScript) only raises, its text starting with "clErrorInExp".
    plat::Variant Calc(const std::string& expression, bool fromScript = false);
    // The same for an object that keeps the expression's slot between evaluations.
    plat::Variant Calc(const std::string& expression, TfrxExpressionSlot& slot);
    // While the report prepares, an expression that is one data field ("DataSet."Field"") and
    // was evaluated through the slot before in this run: its value read straight from the data
    // set, as Calc reads it. False (value untouched) for anything else; then use Calc.
    bool CalcField(const std::string& expression, TfrxExpressionSlot& slot, plat::Variant& value);
    void SetScriptValue(const plat::Variant& value);
    void SetScriptSelf(QObject* view);
    // Runs the script procedure with the sender as its argument while the engine runs (or when
    // forced); nothing for an empty name.
    void CallScriptEvent(QObject* sender, const std::string& procName, bool force = false);
    // The same with an array of arguments; the values of var parameters come back in params.
    void CallScriptEventWithParams(const std::string& procName, plat::Variant& params, bool force = false);
    void NotifyBeforePrint(TfrxReportComponent* object);
    void NotifyAfterPrint(TfrxReportComponent* object);
    // A click on a prepared object: its script handler OnPreviewClick / OnPreviewDblClick with
    // (the object, button, shift, var modified).
    void CallObjectClickScript(TfrxView* view, int button, int shift, bool& modified, bool doubleClick);
    script::TfsCustomVariable* ScriptValueVariable() const { return scriptValueVariable_; }
    script::TfsCustomVariable* ScriptSelfVariable() const { return scriptSelfVariable_; }

    // Host callbacks (never stored).
    std::function<void(const std::string& varName, plat::Variant& value)> OnGetValue;
    std::function<void(TfrxReport& sender, const std::string& varName, plat::Variant& value)> OnNewGetValue;
    std::function<void(TfrxReportComponent* sender)> OnBeforePrint, OnAfterPrint;
    std::function<void(TfrxReport& sender)> OnAfterScriptCompile, OnBeginDoc, OnEndDoc, OnPreview;
    // The preview window closes (sender: the window).
    std::function<void(QObject& sender)> OnClosePreview;
    std::function<void(TfrxPage* page)> OnManualBuild;
    // Edits a database connection string (the connections dialog's "..." button): the new
    // string for the given one. Unset by default.
    std::function<std::string(const std::string& connectionString)> OnEditConnection;

    // --- prepared pages, preview, progress ------------------------------------------------------
    // The prepared pages the engine fills and the preview, printing and exports read: one store,
    // made with the report and kept for its whole life.
    TfrxCustomPreviewPages* PreviewPages() const { return previewPages_.get(); }
    // The preview control showing the prepared pages (none). Setting one detaches the previous
    // control, binds the new one to the report and its pages and initialises it.
    TfrxCustomPreview* Preview() const;
    void SetPreview(TfrxCustomPreview* preview);
    // The DrillName values of the expanded drill-down groups.
    plat::TStringList& DrillState() { return drillState_; }
    // Progress of running (0), exporting (1) and printing (2): the events, the progress window
    // (for running only with OldStyleProgress), and for running the preview's progress.
    virtual void BeginProgress(int type, int progress = 0);
    virtual void StepProgress(int type, int progress);
    virtual void EndProgress(int type, int progress = 0);
    std::function<void(TfrxReport& sender, int type, int progress)> OnProgressStart, OnProgress, OnProgressStop;
    // Printing: before and after the job, and before each page is printed (page, copy number).
    std::function<void(TfrxReport& sender)> OnPrintReport, OnAfterPrintReport;
    std::function<void(TfrxComponent* page, int copyNo)> OnPrintPage;
    // The mouse over and clicks on objects of a shown page; a click handler sets modified when
    // it changed the object, so that the page is written back.
    std::function<void(TfrxView* object)> OnMouseOverObject;
    std::function<void(TfrxView* object, Qt::MouseButton button, Qt::KeyboardModifiers shift, bool& modified)>
        OnClickObject, OnDblClickObject;
    // A click or double click on an object of a shown page: the object's script handler, then
    // OnClickObject or OnDblClickObject.
    void NotifyObjectClick(TfrxView* object, Qt::MouseButton button, bool doubleClick, bool& modified,
                           Qt::KeyboardModifiers shift);

    // --- running (report/core/engine) ------------------------------------------------------------
    TfrxCustomEngine* Engine() const { return engine_.get(); }
    // Builds the prepared pages; false (and the errors reported) when anything failed. Nothing
    // happens (false) while the report's script runs (ScriptRunning): the run would compile the
    // script anew under the running procedure.
    bool BuildPreparedReport(bool clearLastReport = true);
    // Shows the report in the preview, preparing it from the timer (or first, with
    // OldStyleProgress). Called while the report's script runs (from one of its handlers), the
    // preparation waits for the script to return; where it could not wait (OldStyleProgress, or a
    // new modal preview window, which the handler would wait for) ShowReport is refused with
    // EInvalidOperation, which the script meets as an error of its statement.
    void ShowReport(bool clearLastReport = true);
    void PreviewPreparedReport();
    // The timer's handler: prepares the report, once its script is not running.
    void PrepareOnTimer();
    // True while code of the report's script runs (its main block, an event handler, a handler
    // of a form or control it made, an expression).
    bool ScriptRunning() const;
    void DesignReport(bool modal = true, bool mdiChild = false);
    bool DesignPreparedPage();
    bool RunExport(TfrxCustomExportFilter& filter);
    void ShowStatusText(const std::string& text, bool isHint = false);
    // True from the start to the end of BuildPreparedReport.
    bool Preparing() const { return preparing_; }
    // Every long loop of a preparation (the script's names, the copies of the source pages, a
    // band's objects and their output) calls this at each step. At most every 20 ms it lets the
    // window system in, so that Escape, the close button and paints are handled in the middle of
    // long work; it says whether the preparation goes on (false once it has been stopped). Another
    // preparation of this report cannot start meanwhile (BuildPreparedReport refuses it).
    bool PreparationGoesOn();
    // Every listed data set exists; otherwise one "clDSNotExist" line per missing one.
    bool CheckDataSets();
    TfrxCustomPreviewForm* PreviewForm() const;
    TfrxCustomDesigner* Designer() const;
    TfrxProgress* ProgressWindow() const { return progressWindow_.get(); }
    QTimer& PreparationTimer() const { return *preparationTimer_; }

    // Extra binary properties: "Datasets", "Variables" and "Style".
    void WriteExtraProperties(TfrxPropWriter& writer) override;
    bool ReadExtraProperty(const std::string& name, TfrxPropReader& reader) override;

protected:
    void Notification(plat::TComponent* component, plat::TOperation operation) override;

private:
    void WriteWithStoredPassword(const std::function<void()>& write);
    // False when the template could not be read (or its password was not given).
    bool ReadTemplateKeepingSettings(const std::function<void()>& read);
    // Made or loaded while scripts run: no more rights to write than theirs, one generation more.
    void TakeOnRunningScripts();
    static std::unordered_map<const void*, int>& ScriptGenerations();
    void ClearReportState();
    void MarkAncestors(bool value);
    // The file a ParentReport path names: beside this template, else in the base folder.
    std::string AncestorFile(const std::string& path) const;
    void MergeInto(TfrxComponent* source, TfrxComponent* target, bool deleteDuplicates, TfrxXMLSerializer& serializer);
    void CreateRunServices();
    void DestroyRunServices();
    void RegisterScriptNames();
    int SystemVariableIndex(const std::string& name) const;
    plat::Variant SystemVariable(int index);
    plat::Variant CalcIn(const std::string& expression, script::TfsScript* script, bool fromScript,
                         TfrxExpressionSlot* slot = nullptr);
    // LookupValue with what is known of the name (filled while preparing, else anew).
    bool LookupName(const std::string& name, TfrxNameRef& ref, plat::Variant& value);
    // The value of the data field the name resolved to (ConvertNulls applied); false for no field.
    bool ReadField(TfrxNameRef& ref, plat::Variant& value);
    void ResolveName(const std::string& name, TfrxNameRef& ref);
    // The item of the report's script table of that name (none: nullptr).
    script::TfsCustomVariable* ScriptItem(const std::string& name, TfrxNameRef& ref);
    plat::Variant ScriptGet(std::string_view name);
    // The script procedure of that name (none: nullptr), for an event.
    script::TfsCustomVariable* EventHandler(const std::string& name);
    plat::Variant ScriptIIF(const std::string& condition, const std::string& whenTrue, const std::string& whenFalse);
    plat::Variant ScriptAggregate(const std::string& kind, const std::string& expression, const plat::Variant& band,
                                  const plat::Variant& flags);
    bool RunPreparation();
    // The text of an error that ended a run (called where it is caught): a run-time error of
    // the script with its place, "Script error at 3:5: ...".
    std::string RunErrorText(const std::exception& error);
    void ReportRunErrors();

    std::string version_ = "1.0.0";
    std::string parentReport_;
    QPointer<plat::TComponent> dataSet_;
    std::string dataSetName_;
    bool dotMatrixReport_ = false;
    TfrxEngineOptions engineOptions_;
    std::string iniFile_ = "\\Software\\Zizo Davedav";
    bool oldStyleProgress_ = false;
    TfrxPreviewOptions previewOptions_;
    TfrxPrintOptions printOptions_;
    TfrxReportOptions reportOptions_{this};
    std::string scriptLanguage_ = "PascalScript";
    TfrxPublishedStrings scriptText_;
    bool showProgress_ = true;
    bool storeInDFM_ = true;
    std::string onRunDialogs_, onStartReport_, onStozOvadad_, onReportPrint_;

    plat::TStringList errors_;
    std::string fileName_;
    TfrxReportDataSets dataSets_{this};
    TfrxReportDataSets enabledDataSets_{this};
    TfrxVariables variables_;
    TfrxStyles styles_{this};
    plat::TStringList sysVariables_;
    mutable std::string curObject_;
    const TfrxComponent* curObjectRef_ = nullptr;
    uint64_t curObjectFreedCount_ = 0;
    bool curObjectByRef_ = false;
    bool terminated_ = false;
    bool modified_ = false;
    bool reloadingAfterRun_ = false;
    std::unique_ptr<TfrxReport> ancestorReport_;
    // The templates whose ancestors are being loaded into this report, outermost first.
    std::vector<std::string> ancestorChain_;
    TfrxXMLSerializer* loadingSerializer_ = nullptr;
    plat::TStringList drillState_;
    QPointer<QObject> preview_;
    std::unique_ptr<TfrxCustomPreviewPages> previewPages_;

    // Script, engine and running state (the engine goes before the pages it fills).
    std::unique_ptr<script::TfsScript> script_;
    std::unique_ptr<TfrxExpressionCache, TfrxExpressionCacheDeleter> expressionCache_;
    script::TfsCustomVariable* scriptValueVariable_ = nullptr;
    script::TfsCustomVariable* scriptSelfVariable_ = nullptr;
    // The event handler found last, and the class of the last sender: every row of a list runs
    // the same handler of the same band.
    struct TfrxLastEvent {
        std::string Name;
        uint64_t ScriptVersion = 0;
        script::TfsCustomVariable* Handler = nullptr;
        const QMetaObject* SenderClass = nullptr;
        bool SenderIsView = false;
    } lastEvent_;
    // The name Get was asked for last, and what is known of it for the run (from the expression
    // cache, cleared only when the script is compiled again, where this is cleared too).
    std::string lastGetName_;
    TfrxNameRef* lastGetRef_ = nullptr;
    std::unique_ptr<TfrxCustomEngine> engine_;
    QPointer<TfrxCustomPreviewForm> previewForm_;
    QPointer<TfrxCustomDesigner> designer_;
    std::unique_ptr<TfrxProgress> progressWindow_;
    std::unique_ptr<QTimer> preparationTimer_;
    bool preparing_ = false;
    QElapsedTimer messagesClock_; // since the window system was last let in during a preparation
};

// Reports collected errors by the report's EngineOptions.NewSilentMode: one error box (the
// default), nothing, or one exception with the text.
void frxHandleReportError(TfrxReport& report, const std::string& text);

// "Name: message", unless the message names the object already or the name is empty.
std::string frxPrefixObjectName(const std::string& objectName, const std::string& message);

// The password as templates store it: every character code (in the ANSI code page) lowered by
// 10, modulo 256; and back.
std::string frxEncodePassword(const std::string& password);
std::string frxDecodePassword(const std::string& stored);

} // namespace report

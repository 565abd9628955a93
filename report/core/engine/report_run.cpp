// Running a report: building the prepared pages (with the template saved aside and restored),
// showing them in the preview, opening the designer, exporting, progress and status texts, and
// the report of the errors met on the way.
#include <QCoreApplication>
#include <QEvent>
#include <QScopeGuard>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/gui/application.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/write_policy.h"
#include "report/core/engine/engine.h"
#include "report/core/forms/progress.h"
#include "report/core/model/datasets/dataset.h"
#include "report/core/model/deferred_frees.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/core/resources/frx_res.h"
#include "report/core/script/expression_cache.h"
#include "report/core/util/messages.h"
#include "report/core/util/temp_files.h"
#include "report/core/xml/xml_document.h"
#include "script/fs_script.h"
#include "script/fs_statements.h"

namespace report {

namespace {

// The template of a report saved aside for the time of a run (DestroyForms).
class TfrxSavedTemplate {
public:
    explicit TfrxSavedTemplate(TfrxReport& report) : report_(report)
    {
        password_ = report.ReportOptions()->Password();
        splitValue_ = report.PrintOptions()->SplitValue();
        report.ReportOptions()->SetPassword({});
        for (TfrxComponent* object : TfrxObjectList(report.GetAllObjects()))
            if (auto* dataSet = qobject_cast<TfrxDataSet*>(object); dataSet && !dataSet->Name().empty())
                templateDataSets_.emplace_back(dataSet, dataSet->Name());
        try {
            if (report.EngineOptions()->UseFileCache()) {
                const std::string folder = report.EngineOptions()->TempDir();
                tempFile_ = frxCreateTempFileIn(folder.empty() ? frxGetTempPath() : folder);
                stream_ = std::make_unique<plat::TFileStream>(tempFile_, plat::fmCreate);
                report.SaveToStream(*stream_, true, false);
            } else {
                // Kept in memory as its element tree: no text to write now and to parse after.
                document_ = std::make_unique<TfrxXMLDocument>();
                report.SaveToDocument(*document_);
            }
        } catch (...) {
            Release();
            throw;
        }
    }
    ~TfrxSavedTemplate() { Release(); }

    // Loads the saved template back; the errors of the run survive the reload.
    void Restore()
    {
        const std::string errors = report_.Errors().Text();
        report_.SetReloadingAfterRun(true);
        const auto done = qScopeGuard([this] {
            report_.SetReloadingAfterRun(false);
            report_.ReportOptions()->SetPassword(password_);
            report_.PrintOptions()->SetSplitValue(splitValue_);
        });
        // Errors of the reload itself are reported by loading; the run's are kept.
        const auto mode = report_.EngineOptions()->NewSilentMode();
        report_.EngineOptions()->SetNewSilentMode(TfrxEngineOptions::simSilent);
        const auto silent = qScopeGuard([this, mode] { report_.EngineOptions()->SetNewSilentMode(mode); });
        std::vector<TfrxKeptDataSet> kept = DetachDataSets();
        // The objects of the run go: none of them is named in a later error text.
        report_.SetCurObject(static_cast<const TfrxComponent*>(nullptr));
        if (document_) {
            report_.LoadFromDocument(*document_);
        } else {
            stream_->SetPosition(0);
            report_.LoadFromStream(*stream_);
        }
        ReattachDataSets(kept);
        report_.Errors().SetText(errors);
    }

private:
    // A data set taken out of the template's tree for the reload, and where it stood.
    struct TfrxKeptDataSet {
        QPointer<TfrxDataSet> DataSet;
        std::string ParentName; // empty: the report itself
        size_t Index = 0;
    };

    // The data sets are the host's way to its data (its callbacks, its database dataset, a class
    // of its own that the template names by the registered class it derives from): made again
    // from the template they would lose it, and a second run would read nothing or never end.
    // They leave the tree, so that the reload does not free them; still owned by the report, the
    // reload finds them by name and loads the template's values back into them. Only the named
    // data sets of the saved template under their saved names are kept: the reload finds no
    // other, and one made during the run is not the template's.
    std::vector<TfrxKeptDataSet> DetachDataSets()
    {
        std::vector<TfrxKeptDataSet> kept;
        for (const auto& [saved, name] : templateDataSets_) {
            TfrxDataSet* dataSet = saved.data();
            TfrxComponent* parent = dataSet ? dataSet->Parent() : nullptr;
            if (!parent || dataSet->Name() != name || dataSet->GetReport() != &report_)
                continue;
            TfrxComponent* object = dataSet;
            const TfrxObjectList& siblings = parent->Objects();
            const auto at = std::find(siblings.begin(), siblings.end(), object);
            kept.push_back({dataSet, parent == &report_ ? std::string() : parent->Name(),
                            static_cast<size_t>(at - siblings.begin())});
        }
        for (auto it = kept.rbegin(); it != kept.rend(); ++it)
            it->DataSet->SetParent(nullptr);
        return kept;
    }

    // Each kept data set goes back to its place: the parent of that name as reloaded (the report
    // when it is gone), at its old position.
    void ReattachDataSets(const std::vector<TfrxKeptDataSet>& kept)
    {
        for (const TfrxKeptDataSet& entry : kept) {
            TfrxDataSet* dataSet = entry.DataSet.data();
            if (!dataSet || dataSet->Parent())
                continue;
            TfrxComponent* parent = entry.ParentName.empty() ? nullptr : report_.FindObject(entry.ParentName);
            if (!parent)
                parent = &report_;
            dataSet->SetParent(parent);
            TfrxObjectList& siblings = parent->Objects();
            const auto at = std::find(siblings.begin(), siblings.end(), dataSet);
            const size_t index = std::min(entry.Index, siblings.size() - 1);
            std::rotate(siblings.begin() + static_cast<std::ptrdiff_t>(index), at, at + 1);
        }
    }

    void Release()
    {
        document_.reset();
        stream_.reset();
        if (!tempFile_.empty()) {
            std::error_code ignored;
            std::filesystem::remove(tempFile_, ignored);
            tempFile_.clear();
        }
    }

    TfrxReport& report_;
    std::unique_ptr<TfrxXMLDocument> document_; // the template in memory
    std::unique_ptr<plat::TStream> stream_;     // or in a file of the file cache
    std::string tempFile_;
    // The named data sets of the saved template, with their names then.
    std::vector<std::pair<QPointer<TfrxDataSet>, std::string>> templateDataSets_;
    std::string password_;
    int splitValue_ = 0;
};

} // namespace

// --- the report's run services ---------------------------------------------------------------------

void TfrxReport::CreateRunServices()
{
    script_ = std::make_unique<script::TfsScript>();
    script_->ExtendedIdentifiers = true;
    script_->Run.Writer = this; // the script writes where this report may
    script_->AddRTTIModules();
    expressionCache_.reset(new TfrxExpressionCache(script_.get()));
    lastGetRef_ = nullptr;
    preparationTimer_ = std::make_unique<QTimer>();
    preparationTimer_->setInterval(50);
    preparationTimer_->setSingleShot(true);
    QObject::connect(preparationTimer_.get(), &QTimer::timeout, this, &TfrxReport::PrepareOnTimer);
    engine_ = std::make_unique<TfrxEngine>(this);
    engine_->SetPreviewPages(previewPages_.get());
    if (previewPages_)
        previewPages_->SetEngine(engine_.get());
}

void TfrxReport::DestroyRunServices()
{
    plat::TScriptWritePolicy::Global().Forget(this);
    preparationTimer_->stop();
    delete previewForm_.data();
    delete designer_.data();
    SetPreview(nullptr);
    progressWindow_.reset();
}

TfrxCustomPreviewForm* TfrxReport::PreviewForm() const { return previewForm_.data(); }
TfrxCustomDesigner* TfrxReport::Designer() const { return designer_.data(); }

// --- building ------------------------------------------------------------------------------------------

bool TfrxReport::CheckDataSets()
{
    for (int i = 0; i < dataSets_.Count(); ++i)
        if (!dataSets_[i]->DataSet())
            errors_.Add(plat::Format(frxGetResources().Get("clDSNotExist"), {dataSets_[i]->DataSetName()}));
    return errors_.Count() == 0;
}

bool TfrxReport::ScriptRunning() const { return script_ && script_->InUse(); }

bool TfrxReport::BuildPreparedReport(bool clearLastReport)
{
    // The window system is let in while a report is prepared: nothing it does starts this
    // report's preparation again, or clears the pages it is writing. Nor does a preparation start
    // under a procedure of the report's script that runs (the window system is let in there too):
    // compiling would free the procedure.
    if (preparing_ || ScriptRunning())
        return false;
    if (clearLastReport && previewPages_)
        previewPages_->Clear();
    errors_.Clear();
    terminated_ = false;
    bool result = false;
    const TfrxDeferredFrees::TPreparation preparation(*this);
    preparing_ = true;
    if (TfrxCustomPreview* preview = Preview())
        preview->PreparingChanged();
    // The preview is asked again at the end: the window system may have closed it meanwhile.
    const auto done = qScopeGuard([this] {
        preparing_ = false;
        if (TfrxCustomPreview* preview = Preview())
            preview->PreparingChanged();
    });
    if (CheckDataSets()) {
        std::unique_ptr<TfrxSavedTemplate> saved;
        if (engineOptions_.DestroyForms())
            saved = std::make_unique<TfrxSavedTemplate>(*this);
        // Nothing raised on the way, by the engine, the script or a host call it made, leaves
        // the run: it is the run's error.
        try {
            result = RunPreparation();
        } catch (const std::exception& e) {
            errors_.Add(RunErrorText(e));
        } catch (...) {
            errors_.Add("Unknown exception");
        }
        if (saved)
            saved->Restore();
    }
    if (errors_.Count() > 0) {
        result = false;
        ReportRunErrors();
    }
    return result;
}

bool TfrxReport::RunPreparation()
{
    if (OnBeginDoc)
        OnBeginDoc(*this);
    const bool compiled = CompileReportScript();
    if (compiled && !terminated_) {
        if (OnAfterScriptCompile)
            OnAfterScriptCompile(*this);
        if (script_->Statement() && script_->Statement()->Count() > 0 && !terminated_)
            script_->Execute();
        if (!terminated_ && engine_->Run() && !terminated_) {
            if (OnEndDoc)
                OnEndDoc(*this);
            return true;
        }
    }
    // A script that does not compile leaves its error in the preview; a run that failed or was
    // stopped (also while the script was compiled) closes the preview.
    if ((compiled || terminated_) && previewForm_)
        previewForm_->Close();
    return false;
}

std::string TfrxReport::RunErrorText(const std::exception& error)
{
    const auto* e = dynamic_cast<const plat::Exception*>(&error);
    const std::string message = !e ? std::string(error.what()) : e->Message().empty() ? e->ClassName() : e->Message();
    const std::string place = script_ ? script_->RunErrorPlace(std::current_exception()) : std::string();
    return place.empty() ? message : plat::Format(frxGetResources().Get("clScrError"), {place, message});
}

void TfrxReport::ReportRunErrors()
{
    frxHandleReportError(*this, frxGetResources().Get("clErrors") + "\r\n" + errors_.Text());
}

// --- showing ------------------------------------------------------------------------------------------

void TfrxReport::ShowReport(bool clearLastReport)
{
    if (preparing_)
        return; // see BuildPreparedReport
    // From a handler of the report's own script, the preparation waits until the script has
    // returned; it cannot where it would have to be made before (the old-style progress prepares
    // first), or where the handler would wait for it (a new modal window).
    if (ScriptRunning() &&
        (oldStyleProgress_ || (!Preview() && previewOptions_.Modal() && frxPreviewFormClass())))
        throw plat::EInvalidOperation("The report cannot be prepared while its script runs");
    const TfrxDeferredFrees::TShow show(*this);
    if (clearLastReport && previewPages_)
        previewPages_->Clear();
    if (!oldStyleProgress_) {
        preparationTimer_->start();
        PreviewPreparedReport();
    } else if (BuildPreparedReport(false)) {
        PreviewPreparedReport();
    }
}

void TfrxReport::PrepareOnTimer()
{
    preparationTimer_->stop();
    if (ScriptRunning()) {
        preparationTimer_->start(); // once the handler that showed the report has returned
        return;
    }
    BuildPreparedReport(false);
}

void TfrxReport::PreviewPreparedReport()
{
    previewForm_ = nullptr;
    if (TfrxCustomPreview* preview = Preview()) {
        preview->SetReport(this);
        preview->SetPreviewPages(previewPages_.get());
        preview->InitFromReport();
        return;
    }
    const TfrxPreviewFormClass& formClass = frxPreviewFormClass();
    if (!formClass) {
        // Nothing to show the pages in: they are built at once, so that errors are still reported.
        if (preparationTimer_->isActive())
            PrepareOnTimer();
        return;
    }
    TfrxCustomPreviewForm* form = formClass();
    previewForm_ = form;
    if (TfrxCustomPreview* control = form->PreviewControl()) {
        control->SetReport(this);
        control->SetPreviewPages(previewPages_.get());
        preview_ = control;
    }
    form->SetupFromOptions();
    if (OnPreview)
        OnPreview(*this);
    if (previewOptions_.Maximized())
        form->SetPosition(plat::poDesigned);
    if (previewOptions_.Modal()) {
        form->ShowModal();
        delete form;
        previewForm_ = nullptr;
        return;
    }
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (!previewOptions_.MDIChild())
        form->setWindowFlag(Qt::Window);
    form->Show();
}

// --- designing ------------------------------------------------------------------------------------------

void TfrxReport::DesignReport(bool modal, bool mdiChild)
{
    const TfrxDesignerClass& designerClass = frxDesignerClass();
    if (designer_ || !designerClass)
        return;
    script_->RemoveOwnerItems(this);
    modified_ = false;
    std::unique_ptr<TfrxCustomDesigner> designer = designerClass(this, false);
    if (!designer)
        return;
    designer_ = designer.get();
    if (mdiChild)
        designer->SetFormStyle(plat::fsMDIChild);
    QCoreApplication::postEvent(designer.get(), new QEvent(kDesignerStartEvent));
    if (modal) {
        designer->ShowModal();
        designer.reset();
        plat::Application().ProcessMessages();
        designer_ = nullptr;
        return;
    }
    TfrxCustomDesigner* window = designer.release();
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (!window->MDIFrame())
        window->setWindowFlag(Qt::Window);
    window->Show();
}

bool TfrxReport::DesignPreparedPage()
{
    const TfrxDesignerClass& designerClass = frxDesignerClass();
    if (designer_ || !designerClass)
        return false;
    std::unique_ptr<TfrxCustomDesigner> designer = designerClass(this, true);
    if (!designer)
        return false;
    designer_ = designer.get();
    designer->ShowModal();
    designer.reset();
    designer_ = nullptr;
    return modified_;
}

bool TfrxReport::RunExport(TfrxCustomExportFilter& filter)
{
    return previewPages_ && previewPages_->Export(filter);
}

// --- progress and status ----------------------------------------------------------------------------------

void TfrxReport::BeginProgress(int progressType, int progress)
{
    if (engineOptions_.ThreadSafe())
        return;
    if (OnProgressStart)
        OnProgressStart(*this, progressType, progress);
    if ((oldStyleProgress_ || progressType != 0) && showProgress_) {
        progressWindow_.reset();
        progressWindow_ = std::make_unique<TfrxProgress>();
        progressWindow_->OnTerminate = [this] { SetTerminated(true); };
        progressWindow_->ShowProgress(0, {}, true, false);
    }
    if (TfrxCustomPreview* preview = Preview(); preview && progressType == 0)
        preview->BeginProgress(this, progressType, progress);
    plat::Application().ProcessMessages();
}

void TfrxReport::StepProgress(int progressType, int progress)
{
    if (engineOptions_.ThreadSafe())
        return;
    if (OnProgress)
        OnProgress(*this, progressType, progress);
    if ((oldStyleProgress_ || progressType != 0) && showProgress_ && progressWindow_) {
        const char* key = progressType == 1   ? "prExporting"
                          : progressType == 2 ? "prPrinting"
                          : engine_->FinalPass() ? "prRunning"
                                                 : "prRunningFirst";
        progressWindow_->SetMessage(plat::Format(frxGetResources().Get(key), {progress}));
        if (progressWindow_->Terminated())
            SetTerminated(true);
    }
    if (TfrxCustomPreview* preview = Preview(); preview && progressType == 0)
        preview->StepProgress(this, progressType, progress - 1);
    plat::Application().ProcessMessages();
}

void TfrxReport::EndProgress(int progressType, int progress)
{
    if (engineOptions_.ThreadSafe())
        return;
    if (OnProgressStop)
        OnProgressStop(*this, progressType, progress);
    if ((oldStyleProgress_ || progressType != 0) && showProgress_)
        progressWindow_.reset();
    if (TfrxCustomPreview* preview = Preview(); preview && progressType == 0)
        preview->EndProgress(this, progressType, progress);
    plat::Application().ProcessMessages();
}

void TfrxReport::ShowStatusText(const std::string& text, bool isHint)
{
    if (engineOptions_.ThreadSafe())
        return;
    if (oldStyleProgress_ && engine_->Running() && showProgress_ && progressWindow_)
        progressWindow_->SetMessage(text);
    if (previewForm_)
        previewForm_->ShowProgressText(text, isHint);
    plat::Application().ProcessMessages();
}

} // namespace report

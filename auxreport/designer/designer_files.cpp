// The template file commands of a designer panel, with preview and print of the designed report.
#include <QFileInfo>

#include "auxreport/core/banded/report.h"
#include "auxreport/core/generation/custom_report.h"
#include "auxreport/core/util/messages.h"
#include "auxreport/core/util/ui_texts.h"
#include "auxreport/designer/custom_designer_box.h"
#include "auxreport/designer/custom_designer_panel.h"
#include "platform/component/component.h"
#include "platform/gui/file_dialog.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

namespace {

// "Report templates (*.prt)|*.prt|All files (*.*)|*.*" as the dialog's name filters.
QStringList TemplateNameFilters()
{
    const QStringList parts = QString::fromStdString(prLoadStr(-83)).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i];
    return filters;
}

// Asks for a template file; empty when the dialog was cancelled.
std::string AskTemplateFileName(QWidget* parent, const std::string& fileName, bool save)
{
    plat::TFileDialogRequest request;
    request.owner = parent;
    request.kind = save ? plat::TFileDialogKind::Save : plat::TFileDialogKind::Open;
    request.name = save ? "SaveDialog" : "OpenDialog";
    request.nameFilters = TemplateNameFilters();
    request.defaultSuffix = "prt";
    // The overwrite question is asked by the caller, the same way with every dialog.
    request.confirmOverwrite = false;
    const QFileInfo info(QString::fromStdString(fileName));
    if (!fileName.empty()) {
        request.where = plat::TDialogFolder::AsGiven;
        request.folder = info.absolutePath();
        request.fileName = info.fileName();
    }
    const plat::TFileChoice choice = plat::RunFileDialog(request);
    if (!choice.chosen)
        return {};
    QString chosen = choice.fileName;
    if (save && QFileInfo(chosen).suffix().isEmpty() && choice.nameFilter == TemplateNameFilters().first())
        chosen += ".prt";
    return chosen.toStdString();
}

// Shows an error raised by a command; false when there was one.
bool RunShowingError(const std::function<void()>& command)
{
    try {
        command();
        return true;
    } catch (const plat::Exception& e) {
        prShowError(e.Message());
    } catch (const std::exception& e) {
        prShowError(e.what());
    }
    return false;
}

} // namespace

void TprCustomDesignerPanel::ClearTemplate()
{
    TprCustomReport* report = GetReport();
    if (!report)
        return;
    box_->FreeInplaceEditor();
    selected_.clear();
    report->ClearTemplate();
    activePageIndex_ = -1;
}

bool TprCustomDesignerPanel::CheckSaveChanges()
{
    TprCustomReport* report = GetReport();
    if (!report || !report->TemplateModified() || report->HasState(plat::csDesigning))
        return true;
    switch (prMessageBox(prLoadStr(-170), prLoadStr(-38), 3 | 32)) {
    case 6:
        return SaveTemplate();
    case 7:
        return true;
    default:
        return false;
    }
}

bool TprCustomDesignerPanel::NewTemplate()
{
    if (!GetReport() || !CheckSaveChanges())
        return false;
    ClearTemplate();
    InsertPage(-1);
    SetScrollPos(QPoint(0, 0));
    SetFileName({});
    SelectionChanged();
    return true;
}

bool TprCustomDesignerPanel::OpenTemplate()
{
    TprCustomReport* report = GetReport();
    if (!report || !CheckSaveChanges())
        return false;
    std::unique_ptr<plat::TStream> stream;
    bool cancel = false;
    bool binary = false;
    if (OnOpenTemplate)
        OnOpenTemplate(this, stream, cancel, binary);
    if (cancel)
        return false;
    std::string chosen;
    if (!stream) {
        chosen = AskTemplateFileName(this, fileName_, false);
        if (chosen.empty())
            return false;
    }
    // The template and its name change only once the whole file has been read.
    const bool loaded = RunShowingError([&] {
        if (!stream)
            stream = std::make_unique<plat::TFileStream>(chosen, plat::fmOpenRead | plat::fmShareDenyWrite);
        box_->FreeInplaceEditor();
        selected_.clear();
        report->LoadTemplateFromStream(*stream, binary);
    });
    stream.reset();
    if (!loaded)
        return false;
    if (report->GetPagesCount() == 0)
        InsertPage(-1);
    SetScrollPos(QPoint(0, 0));
    if (!chosen.empty())
        SetFileName(chosen);
    report->SetTemplateModified(false);
    SelectionChanged();
    return true;
}

bool TprCustomDesignerPanel::SaveTemplate()
{
    return SaveTemplateCommand(false);
}

bool TprCustomDesignerPanel::SaveTemplateAs()
{
    return SaveTemplateCommand(true);
}

bool TprCustomDesignerPanel::SaveTemplateCommand(bool saveAs)
{
    TprCustomReport* report = GetReport();
    if (!report)
        return false;
    std::unique_ptr<plat::TStream> stream;
    bool cancel = false;
    bool binary = false;
    if (OnSaveTemplate)
        OnSaveTemplate(this, stream, cancel, binary, saveAs);
    if (cancel)
        return false;
    if (stream) {
        const bool wasModified = report->TemplateModified();
        const bool saved = RunShowingError([&] { report->SaveTemplateToStream(*stream, binary); });
        if (!saved)
            report->SetTemplateModified(wasModified);
        return saved;
    }
    std::string target = saveAs ? std::string() : fileName_;
    if (target.empty()) {
        target = AskTemplateFileName(this, fileName_, true);
        if (target.empty())
            return false;
        if (QFileInfo::exists(QString::fromStdString(target)) &&
            prMessageBox(plat::Format("File \"%s\" already exists. Overwrite?", {target}), prLoadStr(-38),
                         4 | 48) != 6)
            return false;
    }
    // The template is written beside the file and renamed over it: a failure keeps the old
    // file, the name and the changed state.
    const bool wasModified = report->TemplateModified();
    const bool saved = RunShowingError([&] {
        plat::TStringStream buffer;
        report->SaveTemplateToStream(buffer, binary);
        plat::SaveFileAtomically(target, buffer.DataString());
    });
    if (!saved) {
        report->SetTemplateModified(wasModified);
        return false;
    }
    SetFileName(target);
    return true;
}

void TprCustomDesignerPanel::PreviewReport()
{
    TprCustomReport* report = GetReport();
    if (!report)
        return;
    RunShowingError([&] {
        if (!report->PrepareReport())
            return;
        bool modal = false;
        if (report->PreviewFormMode != TprCustomReport::fmMDIChild) {
            auto* form = qobject_cast<plat::TForm*>(window());
            modal = !form || (form->FormState() & plat::fsModal);
        }
        report->PreviewPreparedReport(modal);
    });
}

void TprCustomDesignerPanel::PrintReport()
{
    TprCustomReport* report = GetReport();
    if (!report)
        return;
    RunShowingError([&] {
        if (report->PrepareReport() && report->SetupPrintParams())
            report->PrintPreparedReport();
    });
}

} // namespace auxreport

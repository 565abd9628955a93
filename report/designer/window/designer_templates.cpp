// The designer window's services to the new-item dialog and the report wizards: the template
// list of the template folder, and running a command that replaces the report with the report
// kept to be put back when the command gives up.

#include "platform/rtl/streams.h"
#include "report/core/model/report.h"
#include "report/core/prepared/picture_cache.h"
#include "report/core/resources/message_boxes.h"
#include "report/core/xml/xml_item.h"
#include "report/designer/undo/undo_buffer.h"
#include "report/designer/window/designer_form.h"

namespace report {

bool TfrxDesignerForm::ReplaceReport(const std::function<bool()>& replace)
{
    // Nothing replaces the report while a run has it.
    if (!Allows(TfrxDesigner::drDontCreateReport) || !CheckSaveBeforeLoad(true))
        return false;
    TfrxReport* report = Report();
    ApplyCodeToScript();
    plat::TMemoryStream saved;
    report->SaveToStream(saved);
    const std::string fileName = report->FileName();
    const bool modified = Modified();
    const bool reportModified = report->Modified();
    int pageIndex = -2;
    for (int i = 0; i < report->GetPageCount(); ++i)
        if (report->GetPage(i) == Page())
            pageIndex = i;
    TfrxXMLItem pictures;
    pictures_->SaveToXML(pictures);
    std::unique_ptr<TfrxUndoBuffer> history = std::move(undo_);
    undo_ = std::make_unique<TfrxUndoBuffer>();
    undo_->SetPictureCache(pictures_.get());

    auto restore = [&] {
        ResetSelection();
        report->Clear();
        saved.SetPosition(0);
        report->LoadFromStream(saved);
        report->SetFileName(fileName);
        ReloadReport();
        pictures_->LoadFromXML(pictures);
        undo_ = std::move(history);
        undo_->Changed();
        if (pageIndex != -2)
            ReloadPages(pageIndex);
        TfrxCustomDesigner::SetModified(modified);
        report->SetModified(reportModified);
        UpdateCaption();
        UpdateActions();
    };
    bool replaced = false;
    try {
        replaced = replace();
    } catch (...) {
        restore();
        throw;
    }
    if (!replaced)
        restore();
    return replaced;
}

} // namespace report

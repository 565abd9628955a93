// The report's side of its prepared pages: the preview control it shows them in, the progress
// of running, exporting and printing, and the events of printing and of the preview's mouse.
#include "report/core/model/report.h"
#include "report/core/model/services.h"

namespace report {

TfrxCustomPreview* TfrxReport::Preview() const
{
    return qobject_cast<TfrxCustomPreview*>(preview_.data());
}

void TfrxReport::SetPreview(TfrxCustomPreview* preview)
{
    if (TfrxCustomPreview* old = Preview()) {
        old->SetReport(nullptr);
        old->SetPreviewPages(nullptr);
    }
    preview_ = preview;
    if (preview) {
        preview->SetReport(this);
        preview->SetPreviewPages(previewPages_.get());
        preview->InitFromReport();
    }
}

void TfrxReport::BeginProgress(int type, int progress)
{
    if (OnProgressStart)
        OnProgressStart(*this, type, progress);
    if (type == 0)
        if (TfrxCustomPreview* preview = Preview())
            preview->BeginProgress(this, type, progress);
}

void TfrxReport::StepProgress(int type, int progress)
{
    if (OnProgress)
        OnProgress(*this, type, progress);
    if (type == 0)
        if (TfrxCustomPreview* preview = Preview())
            preview->StepProgress(this, type, progress);
}

void TfrxReport::EndProgress(int type, int progress)
{
    if (OnProgressStop)
        OnProgressStop(*this, type, progress);
    if (type == 0)
        if (TfrxCustomPreview* preview = Preview())
            preview->EndProgress(this, type, progress);
}

void TfrxReport::NotifyObjectClick(TfrxView* object, Qt::MouseButton button, bool doubleClick, bool& modified,
                                   Qt::KeyboardModifiers shift)
{
    const auto& handler = doubleClick ? OnDblClickObject : OnClickObject;
    if (handler)
        handler(object, button, shift, modified);
}

} // namespace report

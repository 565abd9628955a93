// The report's side of its prepared pages: the preview control it shows them in, the progress
// of running, exporting and printing, and the events of printing and of the preview's mouse.
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/core/resources/frx_res.h"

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
        if (!preview)
            previewForm_ = nullptr;
    }
    preview_ = preview;
    if (preview) {
        preview->SetReport(this);
        preview->SetPreviewPages(previewPages_.get());
        preview->InitFromReport();
    }
}

void TfrxReport::NotifyObjectClick(TfrxView* object, Qt::MouseButton button, bool doubleClick, bool& modified,
                                   Qt::KeyboardModifiers shift)
{
    try {
        CallObjectClickScript(object, static_cast<int>(button), static_cast<int>(shift), modified, doubleClick);
    } catch (const std::exception& e) {
        // The handler's error is the script's, told as a run's errors are, with its place; the
        // preview goes on.
        frxHandleReportError(*this, frxGetResources().Get("clErrors") + "\r\n" + RunErrorText(e));
    }
    const auto& handler = doubleClick ? OnDblClickObject : OnClickObject;
    if (handler)
        handler(object, button, shift, modified);
}

} // namespace report

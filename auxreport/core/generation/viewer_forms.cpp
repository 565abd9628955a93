#include "auxreport/core/generation/viewer_forms.h"

#include "auxreport/core/generation/custom_report.h"

namespace auxreport {

TprPreview::~TprPreview()
{
    LeaveReport();
}

void TprPreview::LeaveReport()
{
    if (report_ && report_->PreviewForm() == this) {
        report_->SetPreviewForm(nullptr);
        if (report_->OnDestroyPreview)
            report_->OnDestroyPreview(report_);
    }
}

void TprPreview::SetReport(TprCustomReport* report)
{
    report_ = report;
    if (report)
        report->SetPreviewForm(this);
}

void TprPreview::DoCustomAction()
{
    if (report_ && report_->OnCustomActionInPreview)
        report_->OnCustomActionInPreview(report_);
}

TprDesigner::~TprDesigner()
{
    LeaveReport();
}

void TprDesigner::LeaveReport()
{
    if (report_ && report_->DesignerForm() == this) {
        report_->SetDesignerForm(nullptr);
        if (report_->OnDestroyDesigner)
            report_->OnDestroyDesigner(report_);
    }
}

void TprDesigner::SetReport(TprCustomReport* report)
{
    report_ = report;
    if (report)
        report->SetDesignerForm(this);
}

} // namespace auxreport

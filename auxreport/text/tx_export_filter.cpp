#include "auxreport/text/tx_export_filter.h"

#include "auxreport/core/forms/progress_form.h"
#include "auxreport/text/tx_report.h"

namespace auxreport {

void TprTxTXTExportFilter::Export(TprCustomReport* report)
{
    auto* text = qobject_cast<TprTxReport*>(report);
    if (!text)
        return;
    TprTxExportProgress progress;
    if (text->ExportOptions() & TprCustomReport::preoShowProgress) {
        progress.Begin = [text](const std::string& caption, int steps) { text->BeginProgress(caption, steps); };
        progress.Step = [text](const std::string& step) { text->UpdateProgress(step); };
    }
    try {
        prTxExportLines(prTxReportOptions(), text->Device().Lines(), text->ExportSettings().Params, progress);
    } catch (const EActionCanceled&) {
    } catch (...) {
        text->EndProgress();
        throw;
    }
    text->EndProgress();
}

} // namespace auxreport

#include "platform/gui/desktop_open.h"
#include "report/export/xml/xml_export.h"

#include "report/core/model/report.h"
#include "report/core/model/views/view.h"
#include "report/core/resources/frx_res.h"
#include "report/export/matrix/export_matrix.h"
#include "report/export/resources/export_texts.h"
#include "report/export/util/cached_stream.h"
#include "report/export/util/export_files.h"
#include "report/export/xml/xml_export_dialog.h"
#include "report/export/xml/xml_workbook.h"

namespace report {

namespace {
// Excel's tallest row: 409 points at 1.376 pixels per point.
constexpr double kXmlRowLimit = 562.784;
}

TfrxXMLExport::TfrxXMLExport(plat::TComponent* owner) : TfrxCustomExportFilter(owner)
{
    frxAddExportTexts();
    SetFilterDesc(frxGetResources().Get("8105"));
    SetDefaultExt(frxGetResources().Get("8106"));
}

TfrxXMLExport::~TfrxXMLExport() = default;

void TfrxXMLExport::SetRowsCount(int v)
{
    rowsCount_ = v > 0 ? v : 0;
    split_ = v > 0 ? ssRowsCount : ssNotSplit;
}

std::string TfrxXMLExport::GetDescription() { return frxGetResources().Get("XlsXMLexport"); }

int TfrxXMLExport::ShowModal()
{
    if (Stream())
        return plat::mrOk;
    TfrxXMLExportDialog dialog(*this);
    return dialog.Execute();
}

bool TfrxXMLExport::Start()
{
    if (Slave())
        SetFileName(frxSlaveExportFileName(Report(), DefaultExt()));
    if (FileName().empty() && !Stream())
        return false;
    target_ = frxExportTargetName(*this);
    firstPage_ = true;
    matrix_ = std::make_unique<TfrxIEMatrix>();
    TfrxIEMatrix& m = *matrix_;
    m.WithProgress = ShowProgress();
    m.DotMatrixFonts = Report() && Report()->DotMatrixReport();
    m.RowHeightLimit = kXmlRowLimit;
    m.PageBackground = background_ && emptyLines_;
    m.PageBackgroundAsPicture = false;
    m.NonPrintable = ExportNotPrintable();
    m.RichObjects = true;
    m.RichAsPlainText = true;
    m.KeepEmptyRows = emptyLines_;
    m.EdgeTolerance = wysiwyg_ ? 0.5 : 10;
    m.StripHTMLTags = true;
    pageBreaks_ = exportPageBreaks_ && emptyLines_;
    output_ = frxOpenExportOutput(*this, target_);
    if (!output_)
        matrix_.reset();
    return output_ != nullptr;
}

void TfrxXMLExport::StartPage(TfrxComponent* page, int)
{
    auto* reportPage = qobject_cast<TfrxReportPage*>(page);
    if (!firstPage_ || !reportPage)
        return;
    firstPage_ = false;
    pageSetup_.Left = reportPage->LeftMargin();
    pageSetup_.Top = reportPage->TopMargin();
    pageSetup_.Right = reportPage->RightMargin();
    pageSetup_.Bottom = reportPage->BottomMargin();
    pageSetup_.Orientation = reportPage->Orientation();
}

void TfrxXMLExport::ExportObject(TfrxComponent* object)
{
    if (!matrix_ || !object)
        return;
    // Every top moves down by the tolerance, so the first row of a page never merges with the
    // last one of the page before.
    if (TfrxPage* page = object->GetPage())
        page->SetTop(matrix_->EdgeTolerance);
    auto* view = qobject_cast<TfrxView*>(object);
    if (view && view->Name() != "_pagebackground")
        matrix_->PlaceObject(view);
}

void TfrxXMLExport::FinishPage(TfrxComponent* page, int index)
{
    auto* reportPage = qobject_cast<TfrxReportPage*>(page);
    if (!matrix_ || !reportPage)
        return;
    matrix_->ClosePage(reportPage->Orientation(), reportPage->MirrorMargins(), index, reportPage->Width(),
                       reportPage->Height(), reportPage->LeftMargin(), reportPage->TopMargin(),
                       reportPage->RightMargin(), reportPage->BottomMargin());
    // The page just recorded: with a page range the matrix counts only the pages exported.
    if (TfrxIEMPage* recorded = matrix_->PageAt(matrix_->PageCount() - 1)) {
        recorded->Name = reportPage->Name();
        recorded->PrintOnPreviousPage = reportPage->PrintOnPreviousPage();
    }
}

void TfrxXMLExport::Finish()
{
    const std::unique_ptr<TfrxIEMatrix> matrix = std::move(matrix_);
    const std::unique_ptr<TfrxExportOutput> output = std::move(output_);
    if (!matrix || !output)
        return;
    frxFinishExportStep(*this, [&] {
        matrix->BuildGrid();
        TfrxXMLWorkbookOptions options;
        options.ExportStyles = exportStyles_;
        options.ExportPageBreaks = pageBreaks_;
        options.ShowProgress = ShowProgress();
        options.RowsCount = rowsCount_;
        options.Split = split_;
        options.Creator = creator_;
        options.PageSetup = pageSetup_;
        if (TfrxReport* report = Report()) {
            const TfrxReportOptions& info = *report->ReportOptions();
            options.Title = info.Name();
            options.Author = info.Author();
            options.Version = info.VersionMajor() + "." + info.VersionMinor() + "." + info.VersionRelease() + "." +
                              info.VersionBuild();
            options.Cancelled = [report] { return report->Terminated(); };
        }
        TCachedStream cache(&output->Stream(), false);
        const bool complete = frxWriteXMLWorkbook(*matrix, options, cache);
        cache.Flush();
        if (!complete)
            throw EExportTerminated("The export was stopped");   // the old file stays
        output->Commit();
        if (openExcelAfterExport_ && !output->ToCallerStream())
            plat::OpenFileWithDesktop(target_);
    });
}

} // namespace report

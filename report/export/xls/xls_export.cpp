#include "report/export/xls/xls_export.h"

#include <filesystem>

#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/resources/frx_res.h"
#include "report/export/matrix/export_matrix.h"
#include "report/export/resources/export_texts.h"
#include "report/export/util/export_files.h"
#include "report/export/xls/excel_link.h"
#include "report/export/xls/xls_export_dialog.h"

namespace report {

namespace {
// Excel's tallest row: 409 points at 1.315 pixels per point.
constexpr double kExcelRowLimit = 537.835;
}

TfrxXLSExport::TfrxXLSExport(plat::TComponent* owner) : TfrxCustomExportFilter(owner)
{
    frxAddExportTexts();
    SetFilterDesc(frxGetResources().Get("8009"));
    SetDefaultExt(frxGetResources().Get("8010"));
}

TfrxXLSExport::~TfrxXLSExport() = default;

std::string TfrxXLSExport::GetDescription() { return frxGetResources().Get("XlsOLEexport"); }

int TfrxXLSExport::ShowModal()
{
    TfrxXLSExportDialog dialog(*this);
    return dialog.Execute();
}

bool TfrxXLSExport::Start()
{
    if (Slave())
        SetFileName(frxSlaveExportFileName(Report(), DefaultExt()));
    if (FileName().empty())
        return false;
    target_ = frxExportTargetName(*this);
    // Excel first: without it nothing of the export is done.
    excel_ = std::make_unique<TfrxExcel>();
    try {
        excel_->OpenWorkbook();
    } catch (const plat::Exception& e) {
        excel_.reset();
        frxReportExportError(Report(), e.Message());
        return false;
    }
    firstPage_ = true;
    matrix_ = std::make_unique<TfrxIEMatrix>();
    TfrxIEMatrix& m = *matrix_;
    m.DotMatrixFonts = Report() && Report()->DotMatrixReport();
    m.WithProgress = ShowProgress();
    m.RowHeightLimit = kExcelRowLimit;
    m.PageBackgroundAsPicture = false;
    m.PageBackground = background_ && emptyLines_;
    m.RichObjects = !exportEMF_;
    m.RichAsPlainText = !exportEMF_;
    m.EdgeTolerance = wysiwyg_ ? 0.5 : 10;
    m.RotatedAsPicture = false;
    m.StripHTMLTags = true;
    m.NonPrintable = ExportNotPrintable();
    m.KeepEmptyRows = emptyLines_;
    m.MetafilePictures = exportEMF_;
    return true;
}

void TfrxXLSExport::StartPage(TfrxComponent* page, int)
{
    auto* reportPage = qobject_cast<TfrxReportPage*>(page);
    if (!firstPage_ || !reportPage)
        return;
    firstPage_ = false;
    pageSetup_.Left = reportPage->LeftMargin() * 2.6;
    pageSetup_.Top = reportPage->TopMargin() * 2.6;
    pageSetup_.Bottom = reportPage->BottomMargin() * 2.6;
    pageSetup_.Right = reportPage->RightMargin() * 2.6;
    pageSetup_.Landscape = reportPage->Orientation() == TfrxReportPage::poLandscape;
}

void TfrxXLSExport::ExportObject(TfrxComponent* object)
{
    if (!matrix_ || !object)
        return;
    if (TfrxPage* page = object->GetPage())
        page->SetTop(matrix_->EdgeTolerance);
    auto* view = qobject_cast<TfrxView*>(object);
    if (!view || view->Name() == "_pagebackground")
        return;
    if ((view->Printable() || ExportNotPrintable()) && (qobject_cast<TfrxCustomMemoView*>(view) || exportPictures_))
        matrix_->PlaceObject(view);
}

void TfrxXLSExport::FinishPage(TfrxComponent* page, int index)
{
    auto* p = qobject_cast<TfrxReportPage*>(page);
    if (matrix_ && p)
        matrix_->ClosePage(p->Orientation(), p->MirrorMargins(), index, p->Width(), p->Height(), p->LeftMargin(),
                           p->TopMargin(), p->RightMargin(), p->BottomMargin());
}

void TfrxXLSExport::Finish()
{
    const std::unique_ptr<TfrxIEMatrix> matrix = std::move(matrix_);
    const std::unique_ptr<TfrxExcel> excel = std::move(excel_);
    if (!matrix || !excel)
        return;
    std::string error;
    if (!(Report() && Report()->Terminated())) {
        try {
            frxOleSet(frxOleGet(excel->AppObject, "ActiveWindow"), "DisplayGridlines", gridLines_);
            matrix->BuildGrid();
            if (fastExport_)
                WriteSheetGrouped(*matrix, *excel);
            else
                WriteSheetPerObject(*matrix, *excel);
            excel->SelectRange(1, 1, 1, 1);
            frxOleCall(excel->RangeObject, "Select");
            if (openExcelAfterExport_)
                excel->SetVisible(true);
        } catch (const plat::Exception& e) {
            error = e.Message();
        }
    }
    Save(*excel);
    if (!error.empty())
        frxReportExportError(Report(), error);
}

// Saves the workbook and gives Excel back its settings; Excel quits unless it is to stay open.
// Errors here are Excel's to show.
void TfrxXLSExport::Save(TfrxExcel& excel)
{
    try {
        std::string name = target_;
        if (!std::filesystem::path(name).has_parent_path())
            name = (std::filesystem::current_path() / name).string();
        const plat::Variant none{};
        frxOleCall(excel.BookObject, "SaveAs",
                   {name, TfrxExcel::xlWorkbookNormal, none, none, none, none, 1, none, none, none});
    } catch (const plat::Exception&) {
    }
    try {
        const plat::Variant application = frxOleGet(excel.AppObject, "Application");
        frxOleSet(application, "DisplayAlerts", true);
        frxOleSet(application, "ScreenUpdating", true);
        if (!openExcelAfterExport_) {
            frxOleCall(excel.AppObject, "Quit");
            excel.AppObject = plat::Variant();
        }
    } catch (const plat::Exception&) {
    }
}

} // namespace report

#include "platform/gui/desktop_open.h"
#include "report/export/rtf/rtf_export.h"

#include "report/core/forms/progress.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/classes.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/model/views/view.h"
#include "report/core/resources/frx_res.h"
#include "report/export/matrix/export_matrix.h"
#include "report/export/resources/export_texts.h"
#include "report/export/rtf/rtf_document.h"
#include "report/export/rtf/rtf_export_dialog.h"
#include "report/export/util/cached_stream.h"
#include "report/export/util/export_files.h"

namespace report {

TfrxRTFExport::TfrxRTFExport(plat::TComponent* owner) : TfrxCustomExportFilter(owner)
{
    frxAddExportTexts();
    SetShowDialog(true);
    SetFilterDesc(frxGetResources().Get("8504"));
    SetDefaultExt(frxGetResources().Get("8505"));
}

TfrxRTFExport::~TfrxRTFExport() = default;

std::string TfrxRTFExport::GetDescription() { return frxGetResources().Get("RTFexport"); }

int TfrxRTFExport::ShowModal()
{
    if (Stream())
        return plat::mrOk;
    TfrxRTFExportDialog dialog(*this);
    return dialog.Execute();
}

bool TfrxRTFExport::Start()
{
    if (Slave())
        SetFileName(frxSlaveExportFileName(Report(), ".rtf"));
    if (FileName().empty() && !Stream())
        return false;
    target_ = frxExportTargetName(*this);
    matrix_ = std::make_unique<TfrxIEMatrix>();
    TfrxIEMatrix& m = *matrix_;
    m.WithProgress = ShowProgress();
    m.EdgeTolerance = wysiwyg_ ? 0.5 : 10;
    m.RotatedAsPicture = true;
    m.RichObjects = true;
    m.RichAsPlainText = false;
    m.BackgroundCell = true;
    m.BackgroundCellFromContent = true;
    m.StripHTMLTags = false;
    m.PageBackgroundAsPicture = false;
    m.PageBackground = false;
    m.NonPrintable = ExportNotPrintable();
    // Pictures as metafiles for the blips; as bitmaps for the metafile-wrapped forms.
    m.MetafilePictures = pictureType_ != gpBMP && pictureType_ != gpEMF;
    output_ = frxOpenExportOutput(*this, target_);
    if (!output_)
        matrix_.reset();
    return output_ != nullptr;
}

void TfrxRTFExport::ExportObject(TfrxComponent* object)
{
    if (!matrix_)
        return;
    if (qobject_cast<TfrxPageHeader*>(object)) {
        matrix_->SetPageHeaderBand(object);
        return;
    }
    if (qobject_cast<TfrxPageFooter*>(object)) {
        matrix_->SetPageFooterBand(object);
        return;
    }
    auto* view = qobject_cast<TfrxView*>(object);
    if (!view || !(view->Printable() || ExportNotPrintable()))
        return;
    if (qobject_cast<TfrxCustomMemoView*>(view) || exportPictures_)
        matrix_->PlaceObject(view);
}

void TfrxRTFExport::FinishPage(TfrxComponent* page, int index)
{
    auto* reportPage = qobject_cast<TfrxReportPage*>(page);
    if (!matrix_ || !reportPage)
        return;
    matrix_->ClosePage(reportPage->Orientation(), reportPage->MirrorMargins(), index, reportPage->Width(),
                       reportPage->Height(), reportPage->LeftMargin(), reportPage->TopMargin(),
                       reportPage->RightMargin(), reportPage->BottomMargin());
}

void TfrxRTFExport::Finish()
{
    const std::unique_ptr<TfrxIEMatrix> matrix = std::move(matrix_);
    const std::unique_ptr<TfrxExportOutput> output = std::move(output_);
    if (!matrix || !output)
        return;
    frxFinishExportStep(*this, [&] {
        matrix->BuildGrid();
        std::unique_ptr<TfrxProgress> progress;
        if (ShowProgress())
            progress = std::make_unique<TfrxProgress>();
        TfrxRTFOptions options;
        options.PictureType = pictureType_;
        options.ExportPageBreaks = exportPageBreaks_;
        options.ExportPictures = exportPictures_;
        options.AutoSize = autoSize_;
        options.HeaderFooter = headerFooterMode_ == hfPrint  ? TfrxRTFHeaderFooter::Print
                               : headerFooterMode_ == hfNone ? TfrxRTFHeaderFooter::None
                                                             : TfrxRTFHeaderFooter::Text;
        options.Title = Report() ? Report()->ReportOptions()->Name() : std::string();
        options.Creator = creator_;
        options.CreationTime = CreationTime() != 0 ? CreationTime() : plat::Now();
        TCachedStream cache(&output->Stream(), false);
        cache.SetCacheSize(1 << 16);
        TfrxRTFDocument(*matrix, options, progress.get()).Write(cache);
        cache.Flush();
        if ((Report() && Report()->Terminated()) || (progress && progress->Terminated()))
            throw EExportTerminated("The export was stopped");   // the old file stays
        output->Commit();
        if (openAfterExport_ && !output->ToCallerStream())
            plat::OpenFileWithDesktop(target_);
    });
}

} // namespace report

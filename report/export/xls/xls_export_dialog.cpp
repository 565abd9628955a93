#include "report/export/xls/xls_export_dialog.h"

#include <QCheckBox>
#include <QGroupBox>

#include "report/export/xls/xls_export.h"

namespace report {

TfrxXLSExportDialog::TfrxXLSExportDialog(TfrxXLSExport& filter)
    : TfrxExportDialog("frxXLSExportDialog", "8000", 261, 340), filter_(filter)
{
    pageRange_ = std::make_unique<TfrxPageRangeGroup>(this, 4, 4, 253);
    QGroupBox* quality = AddGroup("GroupQuality", "8", 4, 120, 253, 168);
    ContinuousCB = AddCheck(quality, "ContinuousCB", "8950", 12, 20, 110);
    PicturesCB = AddCheck(quality, "PicturesCB", "8002", 12, 38, 110);
    MergeCB = AddCheck(quality, "MergeCB", "8003", 12, 56, 110);
    PageBreaksCB = AddCheck(quality, "PageBreaksCB", "6", 12, 74, 110);
    FastExpCB = AddCheck(quality, "FastExpCB", "8004", 12, 92, 110);
    WCB = AddCheck(quality, "WCB", "8005", 130, 20, 110);
    AsTextCB = AddCheck(quality, "AsTextCB", "8006", 130, 38, 110);
    BackgrCB = AddCheck(quality, "BackgrCB", "8007", 130, 56, 110);
    cbGrid = AddCheck(quality, "cbGrid", "9155", 130, 74, 110);
    OpenExcelCB = AddCheck(this, "OpenExcelCB", "8008", 12, 292);
    AddButtons(308);
    FitWrappedLabels();
}

TfrxXLSExportDialog::~TfrxXLSExportDialog() = default;

int TfrxXLSExportDialog::Execute()
{
    OpenExcelCB->setVisible(!filter_.Slave());
    if (filter_.Slave())
        filter_.SetOpenExcelAfterExport(false);
    ContinuousCB->setChecked(!filter_.EmptyLines() || filter_.SuppressPageHeadersFooters());
    PicturesCB->setChecked(filter_.ExportPictures());
    MergeCB->setChecked(filter_.MergeCells());
    WCB->setChecked(filter_.Wysiwyg());
    OpenExcelCB->setChecked(filter_.OpenExcelAfterExport());
    AsTextCB->setChecked(filter_.AsText());
    BackgrCB->setChecked(filter_.Background());
    FastExpCB->setChecked(filter_.FastExport());
    PageBreaksCB->setChecked(filter_.PageBreaks());
    cbGrid->setChecked(filter_.GridLines());
    pageRange_->Load(filter_);
    const int result = ShowModal();
    if (result != plat::mrOk)
        return result;
    pageRange_->Store(filter_);
    filter_.SetExportPictures(PicturesCB->isChecked());
    filter_.SetMergeCells(MergeCB->isChecked());
    filter_.SetWysiwyg(WCB->isChecked());
    filter_.SetOpenExcelAfterExport(OpenExcelCB->isChecked());
    filter_.SetAsText(AsTextCB->isChecked());
    filter_.SetBackground(BackgrCB->isChecked());
    filter_.SetFastExport(FastExpCB->isChecked());
    filter_.SetPageBreaks(PageBreaksCB->isChecked());
    filter_.SetGridLines(cbGrid->isChecked());
    filter_.SetEmptyLines(!ContinuousCB->isChecked());
    filter_.SetSuppressPageHeadersFooters(ContinuousCB->isChecked());
    if (!frxChooseExportFile(this, filter_, "8009", "8010"))
        return plat::mrCancel;
    return result;
}

} // namespace report

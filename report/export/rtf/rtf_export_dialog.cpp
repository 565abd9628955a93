#include "report/export/rtf/rtf_export_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include "report/export/rtf/rtf_export.h"

namespace report {

TfrxRTFExportDialog::TfrxRTFExportDialog(TfrxRTFExport& filter)
    : TfrxExportDialog("frxRTFExportDialog", "8500", 261, 306), filter_(filter)
{
    pageRange_ = std::make_unique<TfrxPageRangeGroup>(this, 4, 4, 253);
    QGroupBox* quality = AddGroup("GroupQuality", "8", 4, 120, 253, 122);
    PicturesCB = AddCheck(quality, "PicturesCB", "8501", 12, 20, 110);
    WCB = AddCheck(quality, "WCB", "8502", 130, 20, 110);
    PageBreaksCB = AddCheck(quality, "PageBreaksCB", "6", 12, 40, 110);
    ContinuousCB = AddCheck(quality, "ContinuousCB", "8950", 130, 40, 110);
    HeadFootL = AddLabel(quality, "HeadFootL", frxExportText("8951"), 12, 66, 229);
    PColontitulCB = new QComboBox(quality);
    PColontitulCB->setObjectName("PColontitulCB");
    PColontitulCB->setGeometry(12, 86, 229, 22);
    PColontitulCB->setEditable(false);
    PColontitulCB->addItems({frxExportText("8952"), frxExportText("8953"), frxExportText("8954")});
    OpenCB = AddCheck(this, "OpenCB", "8503", 12, 250);
    AddButtons(274);
    FitWrappedLabels();
}

TfrxRTFExportDialog::~TfrxRTFExportDialog() = default;

void TfrxRTFExportDialog::Load()
{
    OpenCB->setVisible(!filter_.Slave());
    if (filter_.Slave())
        filter_.SetOpenAfterExport(false);
    ContinuousCB->setChecked(filter_.SuppressPageHeadersFooters());
    PicturesCB->setChecked(filter_.ExportPictures());
    PageBreaksCB->setChecked(filter_.ExportPageBreaks());
    WCB->setChecked(filter_.Wysiwyg());
    OpenCB->setChecked(filter_.OpenAfterExport());
    pageRange_->Load(filter_);
    PColontitulCB->setCurrentIndex(static_cast<int>(filter_.HeaderFooterMode()));
}

void TfrxRTFExportDialog::Store()
{
    filter_.SetHeaderFooterMode(static_cast<TfrxRTFExport::TfrxHeaderFooterMode>(PColontitulCB->currentIndex()));
    pageRange_->Store(filter_);
    filter_.SetSuppressPageHeadersFooters(ContinuousCB->isChecked() ||
                                          filter_.HeaderFooterMode() == TfrxRTFExport::hfPrint);
    filter_.SetExportPictures(PicturesCB->isChecked());
    filter_.SetExportPageBreaks(PageBreaksCB->isChecked());
    filter_.SetWysiwyg(WCB->isChecked());
    filter_.SetOpenAfterExport(OpenCB->isChecked());
}

int TfrxRTFExportDialog::Execute()
{
    Load();
    const int result = ShowModal();
    if (result != plat::mrOk)
        return result;
    Store();
    if (!frxChooseExportFile(this, filter_, "8504", "8505"))
        return plat::mrCancel;
    return result;
}

} // namespace report

#include "report/export/text/simple_text_dialog.h"

#include <QCheckBox>
#include <QGroupBox>

#include "report/export/text/simple_text_export.h"

namespace report {

TfrxSimpleTextExportDialog::TfrxSimpleTextExportDialog(TfrxSimpleTextExport& filter)
    : TfrxExportDialog("frxSimpleTextExportDialog", "8800", 261, 290), filter_(filter)
{
    pageRange_ = std::make_unique<TfrxPageRangeGroup>(this, 4, 4, 253);
    QGroupBox* quality = AddGroup("GroupQuality", "8302", 4, 120, 253, 100);
    PageBreaksCB = AddCheck(quality, "PageBreaksCB", "6", 12, 20);
    FramesCB = AddCheck(quality, "FramesCB", "8312", 12, 38);
    EmptyLinesCB = AddCheck(quality, "EmptyLinesCB", "8305", 12, 56);
    OEMCB = AddCheck(quality, "OEMCB", "8304", 12, 74);
    OpenCB = AddCheck(this, "OpenCB", "8706", 12, 228);
    AddButtons(256);
    FitWrappedLabels();
}

TfrxSimpleTextExportDialog::~TfrxSimpleTextExportDialog() = default;

int TfrxSimpleTextExportDialog::Execute()
{
    OpenCB->setVisible(!filter_.Slave());
    if (filter_.Slave())
        filter_.SetOpenAfterExport(false);
    PageBreaksCB->setChecked(filter_.PageBreaks());
    OpenCB->setChecked(filter_.OpenAfterExport());
    FramesCB->setChecked(filter_.Frames());
    EmptyLinesCB->setChecked(filter_.EmptyLines());
    OEMCB->setChecked(filter_.OEMCodepage());
    pageRange_->Load(filter_);
    const int result = ShowModal();
    if (result != plat::mrOk)
        return result;
    pageRange_->Store(filter_);
    filter_.SetPageBreaks(PageBreaksCB->isChecked());
    filter_.SetOpenAfterExport(OpenCB->isChecked());
    filter_.SetFrames(FramesCB->isChecked());
    filter_.SetEmptyLines(EmptyLinesCB->isChecked());
    filter_.SetOEMCodepage(OEMCB->isChecked());
    if (!frxChooseExportFile(this, filter_, "8801", "8802"))
        return plat::mrCancel;
    return result;
}

} // namespace report

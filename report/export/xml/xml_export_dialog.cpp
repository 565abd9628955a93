#include "report/export/xml/xml_export_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include "report/core/resources/message_boxes.h"
#include "report/export/xml/xml_export.h"

namespace report {

TfrxXMLExportDialog::TfrxXMLExportDialog(TfrxXMLExport& filter)
    : TfrxExportDialog("frxXMLExportDialog", "8100", 261, 400), filter_(filter)
{
    pageRange_ = std::make_unique<TfrxPageRangeGroup>(this, 4, 4, 253);
    QGroupBox* quality = AddGroup("GroupQuality", "8", 4, 120, 253, 100);
    ContinuousCB = AddCheck(quality, "ContinuousCB", "8950", 12, 20);
    PageBreaksCB = AddCheck(quality, "PageBreaksCB", "6", 12, 38);
    WCB = AddCheck(quality, "WCB", "8102", 12, 56);
    BackgrCB = AddCheck(quality, "BackgrCB", "8103", 12, 74);
    QGroupBox* split = AddGroup("SplitToSheetGB", "9001", 4, 224, 253, 110);
    NotSplitRB = AddRadio(split, "NotSplitRB", "9002", 12, 20);
    RPagesRB = AddRadio(split, "RPagesRB", "9003", 12, 40);
    PrintOnPrevRB = AddRadio(split, "PrintOnPrevRB", "9004", 12, 60);
    RowsCountRB = AddRadio(split, "RowsCountRB", "9000", 12, 80, 120);
    NotSplitRB->setChecked(true);
    ERows = AddEdit(split, "ERows", 136, 78, 100);
    ERows->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), ERows));
    connect(ERows, &QLineEdit::textEdited, RowsCountRB, [this] { RowsCountRB->setChecked(true); });
    OpenExcelCB = AddCheck(this, "OpenExcelCB", "8104", 12, 342);
    AddButtons(366);
    FitWrappedLabels();
}

TfrxXMLExportDialog::~TfrxXMLExportDialog() = default;

void TfrxXMLExportDialog::Load()
{
    OpenExcelCB->setVisible(!filter_.Slave());
    if (filter_.Slave())
        filter_.SetOpenExcelAfterExport(false);
    ContinuousCB->setChecked(!filter_.EmptyLines() || filter_.SuppressPageHeadersFooters());
    PageBreaksCB->setChecked(filter_.ExportPageBreaks() && !ContinuousCB->isChecked());
    PrintOnPrevRB->setChecked(filter_.Split() == TfrxXMLExport::ssPrintOnPrev);
    RPagesRB->setChecked(filter_.Split() == TfrxXMLExport::ssRPages);
    NotSplitRB->setChecked(filter_.Split() == TfrxXMLExport::ssNotSplit);
    if (filter_.RowsCount() != 0) {
        ERows->setText(QString::number(filter_.RowsCount()));
        RowsCountRB->setChecked(true);
    }
    WCB->setChecked(filter_.Wysiwyg());
    OpenExcelCB->setChecked(filter_.OpenExcelAfterExport());
    BackgrCB->setChecked(filter_.Background());
    pageRange_->Load(filter_);
}

// A rows count that is no number greater than 0 is refused with a message, the dialog open.
bool TfrxXMLExportDialog::CanClose()
{
    if (!RowsCountRB->isChecked())
        return true;
    bool ok = false;
    const int rows = ERows->text().toInt(&ok);
    if (ok && rows > 0)
        return true;
    frxShowErrorMessage("'" + ERows->text().toStdString() + "' is not a valid number of rows");
    ERows->setFocus();
    return false;
}

void TfrxXMLExportDialog::Store()
{
    pageRange_->Store(filter_);
    if (RowsCountRB->isChecked()) {
        filter_.SetSplit(TfrxXMLExport::ssRowsCount);
        filter_.SetRowsCountDirect(ERows->text().toInt());
    } else {
        filter_.SetSplit(PrintOnPrevRB->isChecked() ? TfrxXMLExport::ssPrintOnPrev
                         : RPagesRB->isChecked()    ? TfrxXMLExport::ssRPages
                                                    : TfrxXMLExport::ssNotSplit);
    }
    filter_.SetExportPageBreaks(PageBreaksCB->isChecked() && !ContinuousCB->isChecked());
    filter_.SetEmptyLines(!ContinuousCB->isChecked());
    filter_.SetSuppressPageHeadersFooters(ContinuousCB->isChecked());
    filter_.SetWysiwyg(WCB->isChecked());
    filter_.SetOpenExcelAfterExport(OpenExcelCB->isChecked());
    filter_.SetBackground(BackgrCB->isChecked());
}

int TfrxXMLExportDialog::Execute()
{
    Load();
    int result = ShowModal();
    if (result != plat::mrOk)
        return result;
    Store();
    if (!frxChooseExportFile(this, filter_, "8105", "8106"))
        return plat::mrCancel;
    return result;
}

} // namespace report

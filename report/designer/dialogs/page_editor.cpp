#include "report/designer/dialogs/page_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/rtl/exceptions.h"
#include "report/core/model/bands/subreport.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/published_strings.h"
#include "report/core/model/services.h"
#include "report/core/preview/page_settings_form.h"
#include "report/core/printing/printers.h"
#include "report/core/resources/frx_res.h"
#include "report/core/resources/message_boxes.h"
#include "report/core/util/numbers.h"

namespace report {

namespace {

TfrxCustomPrinter* PagePrinter()
{
    return frxGetPrinterList().GetSelectedPrinter();
}

const char* const kUnitKeys[] = {"uCm", "uInch", "uPix", "uChar"};

} // namespace

TfrxPageEditorForm::TfrxPageEditorForm(TfrxCustomDesigner* designer)
    : TfrxEditorForm(designer), page_(designer ? qobject_cast<TfrxReportPage*>(designer->Page()) : nullptr)
{
    Q_ASSERT(page_);
    Setup("frxPageEditorForm", 2700);

    const QString unit = frxDesignerText(kUnitKeys[std::clamp(Designer()->GetUnits(), 0, 3)]);
    auto sizeRow = [&](QGridLayout* grid, int row, int id, QLineEdit* box) {
        grid->addWidget(new QLabel(frxDesignerText(id)), row, 0);
        grid->addWidget(box, row, 1);
        grid->addWidget(new QLabel(unit), row, 2);
    };

    auto* layout = new QVBoxLayout(this);
    PageControl = frxNamed(new QTabWidget(this), "PageControl");
    layout->addWidget(PageControl);

    auto* paperPage = new QWidget(PageControl);
    auto* paperLayout = new QVBoxLayout(paperPage);
    auto* sizeGB = frxNamed(new QGroupBox(frxDesignerText(2704)), "SizeGB");
    auto* sizeGrid = new QGridLayout(sizeGB);
    SizeCB = frxNamed(new QComboBox, "SizeCB");
    WidthE = frxNamed(new QLineEdit, "WidthE");
    HeightE = frxNamed(new QLineEdit, "HeightE");
    sizeGrid->addWidget(SizeCB, 0, 0, 1, 3);
    sizeRow(sizeGrid, 1, 2702, WidthE);
    sizeRow(sizeGrid, 2, 2703, HeightE);
    paperLayout->addWidget(sizeGB);

    auto* orientGB = frxNamed(new QGroupBox(frxDesignerText(2705)), "OrientationGB");
    auto* orientGrid = new QGridLayout(orientGB);
    PortraitRB = frxNamed(new QRadioButton(frxDesignerText(2714)), "PortraitRB");
    LandscapeRB = frxNamed(new QRadioButton(frxDesignerText(2715)), "LandscapeRB");
    PortraitImg = frxNamed(new QLabel, "PortraitImg");
    PortraitImg->setPixmap(frxSheetPicture(false));
    LandscapeImg = frxNamed(new QLabel, "LandscapeImg");
    LandscapeImg->setPixmap(frxSheetPicture(true));
    orientGrid->addWidget(PortraitRB, 0, 0);
    orientGrid->addWidget(LandscapeRB, 1, 0);
    orientGrid->addWidget(PortraitImg, 0, 1, 2, 1);
    orientGrid->addWidget(LandscapeImg, 0, 1, 2, 1);
    PortraitRB->setChecked(true);
    paperLayout->addWidget(orientGB);

    auto* marginsGB = frxNamed(new QGroupBox(frxDesignerText(2710)), "MarginsGB");
    auto* marginsGrid = new QGridLayout(marginsGB);
    MarginLeftE = frxNamed(new QLineEdit, "MarginLeftE");
    MarginTopE = frxNamed(new QLineEdit, "MarginTopE");
    MarginRightE = frxNamed(new QLineEdit, "MarginRightE");
    MarginBottomE = frxNamed(new QLineEdit, "MarginBottomE");
    sizeRow(marginsGrid, 0, 2706, MarginLeftE);
    sizeRow(marginsGrid, 1, 2707, MarginTopE);
    sizeRow(marginsGrid, 2, 2708, MarginRightE);
    sizeRow(marginsGrid, 3, 2709, MarginBottomE);
    paperLayout->addWidget(marginsGB);

    auto* sourceGB = frxNamed(new QGroupBox(frxDesignerText(2711)), "SourceGB");
    auto* sourceGrid = new QGridLayout(sourceGB);
    Tray1CB = frxNamed(new QComboBox, "Tray1CB");
    Tray2CB = frxNamed(new QComboBox, "Tray2CB");
    sourceGrid->addWidget(new QLabel(frxDesignerText(2712)), 0, 0);
    sourceGrid->addWidget(Tray1CB, 0, 1);
    sourceGrid->addWidget(new QLabel(frxDesignerText(2713)), 1, 0);
    sourceGrid->addWidget(Tray2CB, 1, 1);
    paperLayout->addWidget(sourceGB);
    PageControl->addTab(paperPage, frxDesignerText(2701));

    auto* otherPage = new QWidget(PageControl);
    auto* otherLayout = new QVBoxLayout(otherPage);
    auto* columnsGB = frxNamed(new QGroupBox(frxDesignerText(2717)), "ColumnsGB");
    auto* columnsGrid = new QGridLayout(columnsGB);
    ColumnsNumberE = frxNamed(new QSpinBox, "ColumnsNumberE");
    ColumnsNumberE->setRange(0, 1000);
    ColumnWidthE = frxNamed(new QLineEdit, "ColumnWidthE");
    ColumnPositionsM = frxNamed(new QPlainTextEdit, "ColumnPositionsM");
    columnsGrid->addWidget(new QLabel(frxDesignerText(2718)), 0, 0);
    columnsGrid->addWidget(ColumnsNumberE, 0, 1);
    sizeRow(columnsGrid, 1, 2719, ColumnWidthE);
    columnsGrid->addWidget(new QLabel(frxDesignerText(2720)), 2, 0, Qt::AlignTop);
    columnsGrid->addWidget(ColumnPositionsM, 2, 1);
    otherLayout->addWidget(columnsGB);

    auto* otherGB = frxNamed(new QGroupBox(frxDesignerText(2721)), "OtherGB");
    auto* otherGrid = new QGridLayout(otherGB);
    DuplexCB = frxNamed(new QComboBox, "DuplexCB");
    for (const char* key : {"dupDefault", "dupVert", "dupHorz", "dupSimpl"})
        DuplexCB->addItem(frxDesignerText(key));
    otherGrid->addWidget(new QLabel(frxDesignerText(2722)), 0, 0);
    otherGrid->addWidget(DuplexCB, 0, 1);
    PrintOnPrevCB = frxNamed(new QCheckBox(frxDesignerText(2723)), "PrintOnPrevCB");
    MirrorMarginsCB = frxNamed(new QCheckBox(frxDesignerText(2724)), "MirrorMarginsCB");
    LargeHeightCB = frxNamed(new QCheckBox(frxDesignerText(2725)), "LargeHeightCB");
    EndlessWidthCB = frxNamed(new QCheckBox(frxDesignerText(2726)), "EndlessWidthCB");
    EndlessHeightCB = frxNamed(new QCheckBox(frxDesignerText(2727)), "EndlessHeightCB");
    int row = 1;
    for (QCheckBox* box : {PrintOnPrevCB, MirrorMarginsCB, LargeHeightCB, EndlessWidthCB, EndlessHeightCB})
        otherGrid->addWidget(box, row++, 0, 1, 2);
    otherLayout->addWidget(otherGB);
    otherLayout->addStretch();
    PageControl->addTab(otherPage, frxDesignerText(2716));

    layout->addLayout(OkCancelRow(OkB, CancelB, false));
    SetClientWidth(std::max(307, sizeHint().width()));
    SetClientHeight(std::max(410, sizeHint().height()));

    connect(OkB, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(PortraitRB, &QRadioButton::toggled, this, [this] { OrientationChanged(); });
    connect(SizeCB, &QComboBox::currentIndexChanged, this, [this] { PaperChanged(); });
    connect(WidthE, &QLineEdit::textEdited, this, [this] { SizeTyped(); });
    connect(HeightE, &QLineEdit::textEdited, this, [this] { SizeTyped(); });
    connect(ColumnsNumberE, &QSpinBox::valueChanged, this, [this] { ColumnsChanged(); });
}

QString TfrxPageEditorForm::ShowUnits(double mm, bool horizontal) const
{
    return QString::fromStdString(frxFloatToText(frxMillimetresToUnits(Designer()->GetUnits(), mm, horizontal)));
}

double TfrxPageEditorForm::ReadUnits(const QLineEdit* box, bool horizontal) const
{
    return frxUnitsToMillimetres(Designer()->GetUnits(), frxParseFloat(box->text().toStdString()), horizontal);
}

void TfrxPageEditorForm::FormShow()
{
    updating_ = true;
    TfrxCustomPrinter* printer = PagePrinter();
    SizeCB->clear();
    Tray1CB->clear();
    Tray2CB->clear();
    if (printer) {
        for (const TfrxPrinterItem& paper : printer->Papers())
            SizeCB->addItem(QString::fromStdString(paper.Name));
        int index = printer->IndexOfPaper(page_->PaperSize());
        SizeCB->setCurrentIndex(index >= 0 ? index : printer->IndexOfPaper(kCustomPaper));
        for (const TfrxPrinterItem& bin : printer->Bins()) {
            Tray1CB->addItem(QString::fromStdString(bin.Name));
            Tray2CB->addItem(QString::fromStdString(bin.Name));
        }
        auto binIndex = [printer](int code) {
            const int index = printer->IndexOfBin(code);
            return index >= 0 ? index : printer->IndexOfBin(kDefaultBin);
        };
        Tray1CB->setCurrentIndex(binIndex(page_->Bin()));
        Tray2CB->setCurrentIndex(binIndex(page_->BinOtherPages()));
    }
    WidthE->setText(ShowUnits(page_->PaperWidth(), true));
    HeightE->setText(ShowUnits(page_->PaperHeight(), false));
    MarginLeftE->setText(ShowUnits(page_->LeftMargin(), true));
    MarginTopE->setText(ShowUnits(page_->TopMargin(), false));
    MarginRightE->setText(ShowUnits(page_->RightMargin(), true));
    MarginBottomE->setText(ShowUnits(page_->BottomMargin(), false));
    if (page_->Orientation() == TfrxReportPage::poLandscape)
        LandscapeRB->setChecked(true);
    else
        PortraitRB->setChecked(true);

    ColumnsNumberE->setValue(page_->Columns());
    ColumnWidthE->setText(ShowUnits(page_->ColumnWidth(), true));
    QStringList positions;
    const plat::TStringList& lines = page_->ColumnPositions()->Lines();
    for (int i = 0; i < lines.Count(); ++i) {
        double mm = 0;
        try {
            mm = frxParseFloat(lines.Strings(i));
        } catch (const plat::Exception&) {
        }
        positions << ShowUnits(mm, true);
    }
    ColumnPositionsM->setPlainText(positions.join('\n'));
    DuplexCB->setCurrentIndex(static_cast<int>(page_->Duplex()));
    PrintOnPrevCB->setChecked(page_->PrintOnPreviousPage());
    MirrorMarginsCB->setChecked(page_->MirrorMargins());
    LargeHeightCB->setChecked(page_->LargeDesignHeight());
    EndlessWidthCB->setChecked(page_->EndlessWidth());
    EndlessHeightCB->setChecked(page_->EndlessHeight());
    updating_ = false;
    OrientationChanged();
}

void TfrxPageEditorForm::OrientationChanged()
{
    PortraitImg->setVisible(PortraitRB->isChecked());
    LandscapeImg->setVisible(LandscapeRB->isChecked());
    RecomputeSize();
}

void TfrxPageEditorForm::PaperChanged()
{
    RecomputeSize();
}

void TfrxPageEditorForm::RecomputeSize()
{
    TfrxCustomPrinter* printer = PagePrinter();
    if (updating_ || !printer)
        return;
    double width = 0, height = 0;
    try {
        width = ReadUnits(WidthE, true);
        height = ReadUnits(HeightE, false);
    } catch (const plat::Exception&) {
        return; // the box is named when OK is pressed
    }
    updating_ = true;
    const int code = printer->PaperCodeOfName(SizeCB->currentText().toStdString());
    const auto orientation = LandscapeRB->isChecked() ? TPrinterOrientation::poLandscape : TPrinterOrientation::poPortrait;
    // A custom size turned over exchanges its sides; a standard size brings its own.
    if (code == kCustomPaper)
        printer->SetPageGeometry(code, height, width, orientation);
    else
        printer->SetPageGeometry(code, width, height, orientation);
    WidthE->setText(ShowUnits(printer->PaperWidth(), true));
    HeightE->setText(ShowUnits(printer->PaperHeight(), false));
    updating_ = false;
}

void TfrxPageEditorForm::SizeTyped()
{
    if (updating_)
        return;
    const QSignalBlocker blocker(SizeCB);
    SizeCB->setCurrentIndex(0);
}

void TfrxPageEditorForm::ColumnsChanged()
{
    if (updating_)
        return;
    const int n = std::max(1, ColumnsNumberE->value());
    double width = 0;
    try {
        width = (ReadUnits(WidthE, true) - ReadUnits(MarginLeftE, true) - ReadUnits(MarginRightE, true)) / n;
    } catch (const plat::Exception&) {
        return;
    }
    ColumnWidthE->setText(ShowUnits(width, true));
    QStringList positions;
    for (int i = 0; i < n; ++i)
        positions << ShowUnits(i * width, true);
    ColumnPositionsM->setPlainText(positions.join('\n'));
}

bool TfrxPageEditorForm::CheckNumbers(std::string& badBox) const
{
    const std::pair<const QLineEdit*, int> boxes[] = {{WidthE, 2702},      {HeightE, 2703},     {MarginLeftE, 2706},
                                                      {MarginTopE, 2707},  {MarginRightE, 2708}, {MarginBottomE, 2709},
                                                      {ColumnWidthE, 2719}};
    for (const auto& [box, caption] : boxes)
        try {
            frxParseFloat(box->text().toStdString());
        } catch (const plat::Exception&) {
            badBox = frxGetResText(caption);
            return false;
        }
    const QStringList lines = ColumnPositionsM->toPlainText().split('\n');
    for (const QString& line : lines)
        try {
            if (!line.trimmed().isEmpty())
                frxParseFloat(line.toStdString());
        } catch (const plat::Exception&) {
            badBox = frxGetResText(2720);
            return false;
        }
    return true;
}

void TfrxPageEditorForm::OkClick()
{
    std::string badBox;
    if (!CheckNumbers(badBox)) {
        frxShowErrorMessage(frxDesignerMessage("dsBadNumber", {badBox}));
        return;
    }
    SetModalResult(plat::mrOk);
}

void TfrxPageEditorForm::WriteTo(TfrxReportPage& page) const
{
    page.SetOrientation(LandscapeRB->isChecked() ? TfrxReportPage::poLandscape : TfrxReportPage::poPortrait);
    TfrxCustomPrinter* printer = PagePrinter();
    const int paper = printer ? printer->PaperCodeOfName(SizeCB->currentText().toStdString()) : page.PaperSize();
    page.SetPaperSizeWidthHeight(paper, ReadUnits(WidthE, true), ReadUnits(HeightE, false));
    page.SetLeftMargin(ReadUnits(MarginLeftE, true));
    page.SetRightMargin(ReadUnits(MarginRightE, true));
    page.SetTopMargin(ReadUnits(MarginTopE, false));
    page.SetBottomMargin(ReadUnits(MarginBottomE, false));
    if (printer) {
        page.SetBin(printer->BinCodeOfName(Tray1CB->currentText().toStdString()));
        page.SetBinOtherPages(printer->BinCodeOfName(Tray2CB->currentText().toStdString()));
    }
    page.SetColumns(ColumnsNumberE->value());
    page.SetColumnWidth(ReadUnits(ColumnWidthE, true));
    plat::TStringList& positions = page.ColumnPositions()->Lines();
    positions.Clear();
    for (const QString& line : ColumnPositionsM->toPlainText().split('\n'))
        if (!line.trimmed().isEmpty())
            positions.Add(frxFloatToText(frxUnitsToMillimetres(Designer()->GetUnits(), frxParseFloat(line.toStdString()), true)));
    page.SetPrintOnPreviousPage(PrintOnPrevCB->isChecked());
    page.SetMirrorMargins(MirrorMarginsCB->isChecked());
    page.SetEndlessWidth(EndlessWidthCB->isChecked());
    page.SetEndlessHeight(EndlessHeightCB->isChecked());
    page.SetLargeDesignHeight(LargeHeightCB->isChecked());
    page.SetDuplex(static_cast<TfrxReportPage::TDuplexMode>(DuplexCB->currentIndex()));
}

void TfrxPageEditorForm::FormHide(int modalResult)
{
    if (modalResult != plat::mrOk)
        return;
    WriteTo(*page_);
    for (TfrxComponent* c : page_->GetAllObjects())
        if (auto* subreport = qobject_cast<TfrxSubreport*>(c); subreport && subreport->Page())
            WriteTo(*subreport->Page());
}

} // namespace report

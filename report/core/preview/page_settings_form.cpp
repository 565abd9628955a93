#include "report/core/preview/page_settings_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/printing/printers.h"
#include "report/core/resources/frx_res.h"
#include "report/core/resources/message_boxes.h"
#include "report/core/util/numbers.h"

namespace report {

namespace {

TfrxCustomPrinter* SelectedPrinter()
{
    return frxGetPrinterList().GetSelectedPrinter();
}

} // namespace

QPixmap frxSheetPicture(bool landscape)
{
    const QSize size = landscape ? QSize(40, 30) : QSize(30, 40);
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(0, 0, size.width() - 1, size.height() - 1);
    for (int y = 6; y < size.height() - 4; y += 4)
        p.drawLine(4, y, size.width() - 5, y);
    return picture;
}

TfrxPageSettingsForm::TfrxPageSettingsForm(TfrxReportPage* page, TfrxReport* report, QWidget* parent)
    : TfrxPreviewDialog(parent), page_(page), report_(report)
{
    SetName("frxPageSettingsForm");
    SetBorderStyle(plat::bsDialog);
    SetPosition(plat::poScreenCenter);
    BuildControls();
}

void TfrxPageSettingsForm::BuildControls()
{
    auto* layout = new QVBoxLayout(this);

    SizeL = frxNamed(new QGroupBox(this), "SizeL");
    auto* sizeGrid = new QGridLayout(SizeL);
    WidthL = frxNamed(new QLabel(SizeL), "WidthL");
    HeightL = frxNamed(new QLabel(SizeL), "HeightL");
    WidthE = frxNamed(new QLineEdit(SizeL), "WidthE");
    HeightE = frxNamed(new QLineEdit(SizeL), "HeightE");
    UnitL1 = frxNamed(new QLabel(SizeL), "UnitL1");
    UnitL2 = frxNamed(new QLabel(SizeL), "UnitL2");
    SizeCB = frxNamed(new QComboBox(SizeL), "SizeCB");
    sizeGrid->addWidget(SizeCB, 0, 0, 1, 3);
    sizeGrid->addWidget(WidthL, 1, 0);
    sizeGrid->addWidget(WidthE, 1, 1);
    sizeGrid->addWidget(UnitL1, 1, 2);
    sizeGrid->addWidget(HeightL, 2, 0);
    sizeGrid->addWidget(HeightE, 2, 1);
    sizeGrid->addWidget(UnitL2, 2, 2);
    layout->addWidget(SizeL);

    OrientationL = frxNamed(new QGroupBox(this), "OrientationL");
    auto* orientationRow = new QHBoxLayout(OrientationL);
    PortraitImg = frxNamed(new QLabel(OrientationL), "PortraitImg");
    LandscapeImg = frxNamed(new QLabel(OrientationL), "LandscapeImg");
    PortraitImg->setPixmap(frxSheetPicture(false));
    LandscapeImg->setPixmap(frxSheetPicture(true));
    PortraitImg->setFixedSize(44, 44);
    LandscapeImg->setFixedSize(44, 44);
    PortraitRB = frxNamed(new QRadioButton(OrientationL), "PortraitRB");
    LandscapeRB = frxNamed(new QRadioButton(OrientationL), "LandscapeRB");
    PortraitRB->setChecked(true);
    auto* radios = new QVBoxLayout;
    radios->addWidget(PortraitRB);
    radios->addWidget(LandscapeRB);
    orientationRow->addWidget(PortraitImg);
    orientationRow->addWidget(LandscapeImg);
    orientationRow->addLayout(radios, 1);
    layout->addWidget(OrientationL);

    MarginsL = frxNamed(new QGroupBox(this), "MarginsL");
    auto* marginGrid = new QGridLayout(MarginsL);
    LeftL = frxNamed(new QLabel(MarginsL), "LeftL");
    TopL = frxNamed(new QLabel(MarginsL), "TopL");
    RightL = frxNamed(new QLabel(MarginsL), "RightL");
    BottomL = frxNamed(new QLabel(MarginsL), "BottomL");
    MarginLeftE = frxNamed(new QLineEdit(MarginsL), "MarginLeftE");
    MarginTopE = frxNamed(new QLineEdit(MarginsL), "MarginTopE");
    MarginRightE = frxNamed(new QLineEdit(MarginsL), "MarginRightE");
    MarginBottomE = frxNamed(new QLineEdit(MarginsL), "MarginBottomE");
    UnitL3 = frxNamed(new QLabel(MarginsL), "UnitL3");
    UnitL4 = frxNamed(new QLabel(MarginsL), "UnitL4");
    UnitL5 = frxNamed(new QLabel(MarginsL), "UnitL5");
    UnitL6 = frxNamed(new QLabel(MarginsL), "UnitL6");
    marginGrid->addWidget(LeftL, 0, 0);
    marginGrid->addWidget(MarginLeftE, 0, 1);
    marginGrid->addWidget(UnitL3, 0, 2);
    marginGrid->addWidget(RightL, 0, 3);
    marginGrid->addWidget(MarginRightE, 0, 4);
    marginGrid->addWidget(UnitL5, 0, 5);
    marginGrid->addWidget(TopL, 1, 0);
    marginGrid->addWidget(MarginTopE, 1, 1);
    marginGrid->addWidget(UnitL4, 1, 2);
    marginGrid->addWidget(BottomL, 1, 3);
    marginGrid->addWidget(MarginBottomE, 1, 4);
    marginGrid->addWidget(UnitL6, 1, 5);
    layout->addWidget(MarginsL);

    OtherL = frxNamed(new QGroupBox(this), "OtherL");
    auto* other = new QVBoxLayout(OtherL);
    ApplyToCurRB = frxNamed(new QRadioButton(OtherL), "ApplyToCurRB");
    ApplyToAllRB = frxNamed(new QRadioButton(OtherL), "ApplyToAllRB");
    ApplyToCurRB->setChecked(true);
    other->addWidget(ApplyToCurRB);
    other->addWidget(ApplyToAllRB);
    layout->addWidget(OtherL);

    auto* buttons = new QHBoxLayout;
    OKB = frxNamed(new QPushButton(this), "OKB");
    CancelB = frxNamed(new QPushButton(this), "CancelB");
    OKB->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(OKB);
    buttons->addWidget(CancelB);
    layout->addLayout(buttons);

    connect(WidthE, &QLineEdit::textChanged, this, [this] { WidthEChange(); });
    connect(HeightE, &QLineEdit::textChanged, this, [this] { WidthEChange(); });
    connect(SizeCB, QOverload<int>::of(&QComboBox::activated), this, [this] { SizeCBClick(); });
    connect(PortraitRB, &QRadioButton::clicked, this, [this] { PortraitRBClick(); });
    connect(LandscapeRB, &QRadioButton::clicked, this, [this] { PortraitRBClick(); });
    connect(OKB, &QPushButton::clicked, this, [this] { OKBClick(); });
    connect(CancelB, &QPushButton::clicked, this, [this] { SetModalResult(plat::mrCancel); });
    SetClientWidth(286);
}

bool TfrxPageSettingsForm::ApplyToAll() const
{
    return ApplyToAllRB->isChecked();
}

double TfrxPageSettingsForm::ToUnits(double mm) const
{
    return units_ == 1 ? mm / 25.4 : mm / 10;
}

double TfrxPageSettingsForm::FromUnits(double value) const
{
    return units_ == 1 ? value * 25.4 : value * 10;
}

void TfrxPageSettingsForm::FormShow()
{
    updating_ = true;
    SetCaption(frxGetResText(400));
    WidthL->setText(frxResQString(401));
    HeightL->setText(frxResQString(402));
    SizeL->setTitle(frxResQString(403));
    OrientationL->setTitle(frxResQString(404));
    LeftL->setText(frxResQString(405));
    TopL->setText(frxResQString(406));
    RightL->setText(frxResQString(407));
    BottomL->setText(frxResQString(408));
    MarginsL->setTitle(frxResQString(409));
    PortraitRB->setText(frxResQString(410));
    LandscapeRB->setText(frxResQString(411));
    OKB->setText(frxResQString(1));
    CancelB->setText(frxResQString(2));
    OtherL->setTitle(frxResQString(412));
    ApplyToCurRB->setText(frxResQString(413));
    ApplyToAllRB->setText(frxResQString(414));

    // The units the designer was last set to; an unknown value counts as centimetres.
    units_ = 0;
    if (report_)
        if (std::unique_ptr<plat::TCustomIniFile> ini = report_->GetIniFile())
            units_ = ini->ReadInteger("Form4.TfrxDesignerForm", "Units", 0);
    if (units_ < 0 || units_ > 3)
        units_ = 0;
    const QString unit = QString::fromStdString(frxGetResources().Get(units_ == 1 ? "uInch" : "uCm"));
    for (QLabel* label : {UnitL1, UnitL2, UnitL3, UnitL4, UnitL5, UnitL6})
        label->setText(unit);

    SizeCB->clear();
    if (TfrxCustomPrinter* printer = SelectedPrinter()) {
        for (const TfrxPrinterItem& paper : printer->Papers())
            SizeCB->addItem(QString::fromStdString(paper.Name));
        int index = printer->IndexOfPaper(page_->PaperSize());
        if (index < 0)
            index = printer->IndexOfPaper(kCustomPaper);
        SizeCB->setCurrentIndex(index);
    }
    auto show = [this](QLineEdit* edit, double mm) { edit->setText(QString::fromStdString(frxFloatToText(ToUnits(mm)))); };
    show(WidthE, page_->PaperWidth());
    show(HeightE, page_->PaperHeight());
    PortraitRB->setChecked(page_->Orientation() == TfrxReportPage::poPortrait);
    LandscapeRB->setChecked(page_->Orientation() == TfrxReportPage::poLandscape);
    show(MarginLeftE, page_->LeftMargin());
    show(MarginRightE, page_->RightMargin());
    show(MarginTopE, page_->TopMargin());
    show(MarginBottomE, page_->BottomMargin());
    PortraitRBClick();
    updating_ = false;
}

void TfrxPageSettingsForm::PortraitRBClick()
{
    PortraitImg->setVisible(PortraitRB->isChecked());
    LandscapeImg->setVisible(LandscapeRB->isChecked());
    SizeCBClick();
}

void TfrxPageSettingsForm::SizeCBClick()
{
    TfrxCustomPrinter* printer = SelectedPrinter();
    if (updating_ || !printer)
        return;
    double width = 0, height = 0;
    std::string error;
    if (!ReadMM(WidthE, width, error) || !ReadMM(HeightE, height, error)) {
        frxShowErrorMessage(error);
        return;
    }
    updating_ = true;
    const int code = printer->PaperCodeOfName(SizeCB->currentText().toStdString());
    const auto orientation = LandscapeRB->isChecked() ? TPrinterOrientation::poLandscape : TPrinterOrientation::poPortrait;
    // A custom size turned over exchanges its sides; a standard size brings its own.
    if (code == kCustomPaper)
        printer->SetPageGeometry(code, height, width, orientation);
    else
        printer->SetPageGeometry(code, width, height, orientation);
    WidthE->setText(QString::fromStdString(frxFloatToText(ToUnits(printer->PaperWidth()))));
    HeightE->setText(QString::fromStdString(frxFloatToText(ToUnits(printer->PaperHeight()))));
    updating_ = false;
}

void TfrxPageSettingsForm::WidthEChange()
{
    if (updating_)
        return;
    if (TfrxCustomPrinter* printer = SelectedPrinter()) {
        const int custom = printer->IndexOfPaper(kCustomPaper);
        SizeCB->setCurrentIndex(custom >= 0 ? custom : 0);
    }
}

bool TfrxPageSettingsForm::ReadMM(QLineEdit* edit, double& mm, std::string& error) const
{
    try {
        mm = FromUnits(frxParseFloat(edit->text().toStdString()));
        return true;
    } catch (const plat::Exception& e) {
        // The field is named with the conversion's own message.
        const QLabel* label = edit == WidthE         ? WidthL
                              : edit == HeightE      ? HeightL
                              : edit == MarginLeftE  ? LeftL
                              : edit == MarginTopE   ? TopL
                              : edit == MarginRightE ? RightL
                                                     : BottomL;
        error = label->text().toStdString() + ": " + e.Message();
        return false;
    }
}

void TfrxPageSettingsForm::OKBClick()
{
    // Everything is checked before anything changes, so a bad value leaves the page as it was.
    std::string error;
    double values[6] = {};
    QLineEdit* edits[6] = {WidthE, HeightE, MarginLeftE, MarginRightE, MarginTopE, MarginBottomE};
    for (int i = 0; i < 6; ++i) {
        if (!ReadMM(edits[i], values[i], error)) {
            frxShowErrorMessage(error);
            edits[i]->setFocus();
            return;
        }
    }
    if (values[0] <= 0 || values[1] <= 0) {
        frxShowErrorMessage(frxGetResources().Get("clZeroPaperSize"));
        (values[0] <= 0 ? WidthE : HeightE)->setFocus();
        return;
    }
    SetModalResult(plat::mrOk);
}

void TfrxPageSettingsForm::FormHide()
{
    if (ModalResult() != plat::mrOk)
        return;
    std::string error;
    double width = 0, height = 0, left = 0, right = 0, top = 0, bottom = 0;
    if (!ReadMM(WidthE, width, error) || !ReadMM(HeightE, height, error) || !ReadMM(MarginLeftE, left, error) ||
        !ReadMM(MarginRightE, right, error) || !ReadMM(MarginTopE, top, error) || !ReadMM(MarginBottomE, bottom, error))
        return;
    page_->SetOrientation(LandscapeRB->isChecked() ? TfrxReportPage::poLandscape : TfrxReportPage::poPortrait);
    page_->SetPaperWidth(width);
    page_->SetPaperHeight(height);
    if (TfrxCustomPrinter* printer = SelectedPrinter())
        page_->SetPaperSize(printer->PaperCodeOfName(SizeCB->currentText().toStdString()));
    page_->SetLeftMargin(left);
    page_->SetRightMargin(right);
    page_->SetTopMargin(top);
    page_->SetBottomMargin(bottom);
    page_->ApplyChildAlignment();
}

void TfrxPageSettingsForm::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F1: event->accept(); return; // no help viewer here
    case Qt::Key_Escape: SetModalResult(plat::mrCancel); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: OKB->click(); return;
    default: TfrxPreviewDialog::keyPressEvent(event);
    }
}

} // namespace report

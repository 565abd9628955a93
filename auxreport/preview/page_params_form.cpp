#include "auxreport/preview/page_params_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "auxreport/core/banded/end_page.h"
#include "auxreport/core/banded/page_info.h"
#include "auxreport/preview/dialog_buttons.h"
#include "platform/printing/paper.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

namespace {

QString ShowMM(double mm)
{
    return QString::fromStdString(plat::FormatFloat("0.0", mm));
}

QLineEdit* NumberEdit(const char* name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    // Digits and one decimal mark, "." or ",".
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*[.,]?[0-9]*"), edit));
    return edit;
}

} // namespace

TprPageParamsForm::TprPageParamsForm(QWidget* parent) : TprForm(parent)
{
    setObjectName("TprPageParamsForm");
    setWindowTitle("Page params");
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    layout->addWidget(tabs);

    auto* paperTab = new QWidget;
    paperTab->setObjectName("TabSheet1");
    auto* paperLayout = new QGridLayout(paperTab);
    auto* sizes = new QGroupBox(" Sizes ");
    auto* sizesForm = new QFormLayout(sizes);
    paper_ = new QComboBox;
    paper_->setObjectName("EDPaperSize");
    for (const plat::TPaperInfo& p : plat::PaperTable())
        paper_->addItem(QString::fromUtf8(p.Name), p.Code);
    paper_->addItem("Other", -1);
    width_ = NumberEdit("EDPageWidth");
    height_ = NumberEdit("EDPageHeight");
    sizesForm->addRow(paper_);
    sizesForm->addRow("Width (mm):", width_);
    sizesForm->addRow("Height (mm):", height_);
    auto* orientation = new QGroupBox(" Orientation ");
    auto* orientationLayout = new QVBoxLayout(orientation);
    portrait_ = new QRadioButton("Portrait");
    portrait_->setObjectName("RBPortrait");
    landscape_ = new QRadioButton("Landscape");
    landscape_->setObjectName("RBLandscape");
    orientationLayout->addWidget(portrait_);
    orientationLayout->addWidget(landscape_);
    auto* fields = new QGroupBox(" Fields (mm) ");
    auto* fieldsForm = new QFormLayout(fields);
    const char* names[4] = {"EDLeft", "EDTop", "EDRight", "EDBottom"};
    const char* captions[4] = {"Left:", "Top:", "Right:", "Bottom:"};
    for (int i = 0; i < 4; ++i) {
        margins_[i] = NumberEdit(names[i]);
        fieldsForm->addRow(captions[i], margins_[i]);
    }
    paperLayout->addWidget(sizes, 0, 0);
    paperLayout->addWidget(orientation, 0, 1);
    paperLayout->addWidget(fields, 1, 0, 1, 2);
    tabs->addTab(paperTab, "Paper");

    auto* scaleTab = new QWidget;
    scaleTab->setObjectName("TabSheet3");
    auto* scaleForm = new QFormLayout(scaleTab);
    auto* explanation = new QLabel(
        "You can define as to act in that case if the printer on which will be printed the report not support used "
        "format of a paper: scale to nearest papersize, scale to defined papersize and so on.");
    explanation->setWordWrap(true);
    scaleForm->addRow(explanation);
    scaleMode_ = new QComboBox;
    scaleMode_->setObjectName("EDScaleMode");
    scaleMode_->addItems({"To nearest paper size", "To predetermined paper size", "User selected"});
    scaleForm->addRow("Scale mode:", scaleMode_);
    fitObjects_ = new QCheckBox("Fit objects");
    fitObjects_->setObjectName("CBFitObjects");
    scaleForm->addRow(fitObjects_);
    tabs->addTab(scaleTab, "Scale");

    prAddOkCancelButtons(this, layout);

    connect(paper_, &QComboBox::activated, this, [this] { PaperChosen(); });
    connect(portrait_, &QRadioButton::clicked, this, [this] { OrientationClicked(); });
    connect(landscape_, &QRadioButton::clicked, this, [this] { OrientationClicked(); });
    connect(width_, &QLineEdit::textEdited, this, [this] { SizeTyped(); });
    connect(height_, &QLineEdit::textEdited, this, [this] { SizeTyped(); });
}

double TprPageParamsForm::ReadMM(const QLineEdit* edit, double defaultValue)
{
    QString text = edit->text().trimmed();
    text.replace(',', '.');
    if (text.endsWith('.'))
        text.chop(1);
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : defaultValue;
}

void TprPageParamsForm::PaperChosen()
{
    if (updating_)
        return;
    updating_ = true;
    if (paper_->currentData().toInt() == -1)
        paper_->setCurrentIndex(0);
    const plat::TPaperInfo& p = plat::PaperTable()[static_cast<size_t>(paper_->currentIndex())];
    const bool turned = landscape_->isChecked();
    width_->setText(ShowMM((turned ? p.Height : p.Width) / 10.0));
    height_->setText(ShowMM((turned ? p.Width : p.Height) / 10.0));
    updating_ = false;
}

void TprPageParamsForm::OrientationClicked()
{
    if (updating_)
        return;
    if (paper_->currentData().toInt() != -1) {
        PaperChosen();
        return;
    }
    const double w = ReadMM(width_, 0), h = ReadMM(height_, 0);
    if ((portrait_->isChecked() && h < w) || (landscape_->isChecked() && w < h)) {
        updating_ = true;
        width_->setText(ShowMM(h));
        height_->setText(ShowMM(w));
        updating_ = false;
    }
}

void TprPageParamsForm::SizeTyped()
{
    if (updating_)
        return;
    updating_ = true;
    const int w = static_cast<int>(std::nearbyint(ReadMM(width_, 0))), h = static_cast<int>(std::nearbyint(ReadMM(height_, 0)));
    int found = -1;
    bool turned = false;
    const auto table = plat::PaperTable();
    for (size_t i = 0; i < table.size() && found < 0; ++i) {
        const int pw = static_cast<int>(std::nearbyint(table[i].Width / 10.0));
        const int ph = static_cast<int>(std::nearbyint(table[i].Height / 10.0));
        if (pw == w && ph == h)
            found = static_cast<int>(i);
        else if (pw == h && ph == w)
            found = static_cast<int>(i), turned = true;
    }
    paper_->setCurrentIndex(found >= 0 ? found : paper_->count() - 1);
    if (found >= 0)
        (turned ? landscape_ : portrait_)->setChecked(true);
    updating_ = false;
}

void TprPageParamsForm::Fill(const TprPageInfo& info, const TprPageScaleInfo& scale)
{
    updating_ = true;
    const int index = paper_->findData(info.PaperSize());
    paper_->setCurrentIndex(info.PaperSize() != -1 && index >= 0 ? index : paper_->count() - 1);
    (info.Orientation() == TprPrinterOrientation::poLandscape ? landscape_ : portrait_)->setChecked(true);
    width_->setText(ShowMM(info.Width() / 10.0));
    height_->setText(ShowMM(info.Height() / 10.0));
    const double margins[4] = {info.lMargin(), info.tMargin(), info.rMargin(), info.bMargin()};
    for (int i = 0; i < 4; ++i)
        margins_[i]->setText(ShowMM(margins[i]));
    scaleMode_->setCurrentIndex(scale.ScaleMode);
    fitObjects_->setChecked(scale.FitObjects);
    updating_ = false;
}

void TprPageParamsForm::Store(TprPageInfo& info, TprPageScaleInfo& scale)
{
    info.SetOrientation(landscape_->isChecked() ? TprPrinterOrientation::poLandscape : TprPrinterOrientation::poPortrait);
    info.SetPaperSize(paper_->currentData().toInt());
    // A size that is not a positive number keeps the page's old size.
    auto size = [](const QLineEdit* edit, int old) {
        const double mm = ReadMM(edit, 0);
        return mm > 0 ? static_cast<int>(std::nearbyint(mm * 10)) : old;
    };
    info.SetWidth(size(width_, info.Width()));
    info.SetHeight(size(height_, info.Height()));
    scale.ScaleMode = static_cast<TprPageScaleInfo::TprPageScaleMode>(std::max(0, scaleMode_->currentIndex()));
    scale.FitObjects = fitObjects_->isChecked();
    info.SetlMargin(ReadMM(margins_[0], info.lMargin()));
    info.SetrMargin(ReadMM(margins_[2], info.rMargin()));
    info.SettMargin(ReadMM(margins_[1], info.tMargin()));
    info.SetbMargin(ReadMM(margins_[3], info.bMargin()));
}

bool TprPageParamsForm::EditPageParams(TprPageInfo& info, TprPageScaleInfo& scale)
{
    Fill(info, scale);
    if (ShowModal() != plat::mrOk)
        return false;
    Store(info, scale);
    return true;
}

bool prEditPageParams(TprEndPage& page, QWidget*)
{
    TprFormPtr<TprPageParamsForm> form = prCreateForm<TprPageParamsForm>();
    return form->EditPageParams(page.PageInfo(), page.ScaleInfo());
}

} // namespace auxreport

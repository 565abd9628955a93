#include "auxreport/core/banded/paper_size_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <cmath>

#include "auxreport/core/banded/report.h"
#include "auxreport/core/util/ui_texts.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

namespace {

// A sheet with a few lines of text, upright or lying.
QPixmap PagePicture(bool landscape)
{
    const int w = landscape ? 44 : 32, h = landscape ? 32 : 44;
    QPixmap pixmap(w + 2, h + 2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(0, 0, w, h);
    for (int y = 6; y < h - 4; y += 5)
        p.drawLine(5, y, w - 5, y);
    return pixmap;
}

QString MMText(int tenths) { return QString::fromStdString(plat::FormatFloat("0.0", tenths / 10.0)); }

} // namespace

TprSelectPrintPaperSizeForm::TprSelectPrintPaperSizeForm(QWidget* parent) : TprForm(parent)
{
    SetName("TprSelectPrintPaperSizeForm");
    SetCaption("Not supported paper size");
    SetBorderStyle(plat::bsDialog);
    SetPosition(plat::poScreenCenter);

    Label1 = prNamed(new QLabel(this), "Label1");
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label5 = prNamed(new QLabel("Select possible operation:", this), "Label5");
    RBScale = prNamed(new QRadioButton("Scale to paper size:", this), "RBScale");
    RBSkip = prNamed(new QRadioButton("Skip page", this), "RBSkip");
    RBScale->setChecked(true);

    GBOrientation = prNamed(new QGroupBox(" Orientation ", this), "GBOrientation");
    RBPortrait = prNamed(new QRadioButton("Portrait", GBOrientation), "RBPortrait");
    RBLandscape = prNamed(new QRadioButton("Landscape", GBOrientation), "RBLandscape");
    RBPortrait->setChecked(true);
    iPagePortrait = prNamed(new QLabel(GBOrientation), "iPagePortrait");
    iPagePortrait->setPixmap(PagePicture(false));
    iPageLandscape = prNamed(new QLabel(GBOrientation), "iPageLandscape");
    iPageLandscape->setPixmap(PagePicture(true));
    auto* orientation = new QGridLayout(GBOrientation);
    orientation->addWidget(RBPortrait, 0, 0);
    orientation->addWidget(RBLandscape, 1, 0);
    // The two pictures share one place; only the chosen orientation's shows.
    orientation->addWidget(iPagePortrait, 0, 1, 2, 1, Qt::AlignCenter);
    orientation->addWidget(iPageLandscape, 0, 1, 2, 1, Qt::AlignCenter);
    iPageLandscape->hide();

    GBSizes = prNamed(new QGroupBox(" Sizes ", this), "GBSizes");
    EDPaperSize = prNamed(new QComboBox(GBSizes), "EDPaperSize");
    Label6 = prNamed(new QLabel("Width (mm):", GBSizes), "Label6");
    EDPageWidth = prNamed(new QLineEdit(GBSizes), "EDPageWidth");
    Label7 = prNamed(new QLabel("Height (mm):", GBSizes), "Label7");
    EDPageHeight = prNamed(new QLineEdit(GBSizes), "EDPageHeight");
    const QString separator = QRegularExpression::escape(QString(QChar(plat::FormatSettings().DecimalSeparator)));
    for (QLineEdit* edit : {EDPageWidth, EDPageHeight})
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.," + separator + "]*"), edit));
    auto* sizes = new QGridLayout(GBSizes);
    sizes->addWidget(EDPaperSize, 0, 0, 1, 2);
    sizes->addWidget(Label6, 1, 0);
    sizes->addWidget(EDPageWidth, 1, 1);
    sizes->addWidget(Label7, 2, 0);
    sizes->addWidget(EDPageHeight, 2, 1);

    CBDontAsk = prNamed(new QCheckBox("Don't ask this question again", this), "CBDontAsk");
    CBDontAsk->setChecked(true);
    bOK = prNamed(new QPushButton("OK", this), "bOK");
    bOK->setDefault(true);
    bCancel = prNamed(new QPushButton("Cancel", this), "bCancel");

    auto* groups = new QHBoxLayout;
    groups->addWidget(GBOrientation);
    groups->addWidget(GBSizes, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bOK);
    buttons->addWidget(bCancel);
    auto* main = new QVBoxLayout(this);
    main->addWidget(Label1);
    main->addWidget(Label5);
    main->addWidget(RBScale);
    main->addLayout(groups);
    main->addWidget(RBSkip);
    main->addWidget(CBDontAsk);
    main->addLayout(buttons);
    main->setSizeConstraint(QLayout::SetFixedSize);
    Label1->setMinimumWidth(420);

    connect(RBScale, &QRadioButton::toggled, this, [this] { CBOtherClick(); });
    connect(RBPortrait, &QRadioButton::toggled, this, [this] { RBPortraitClick(); });
    connect(EDPaperSize, &QComboBox::activated, this, [this] { EDPaperSizeClick(); });
    connect(EDPageWidth, &QLineEdit::textChanged, this, [this] { EDPageWidthChange(); });
    connect(EDPageHeight, &QLineEdit::textChanged, this, [this] { EDPageWidthChange(); });
    connect(bOK, &QPushButton::clicked, this, [this] { SetModalResult(plat::mrOk); });
    connect(bCancel, &QPushButton::clicked, this, [this] { SetModalResult(plat::mrCancel); });
}

int TprSelectPrintPaperSizeForm::ParseMM(const std::string& text)
{
    QString s = QString::fromStdString(text).trimmed();
    s.replace(QChar(plat::FormatSettings().DecimalSeparator), '.').replace(',', '.');
    if (s.endsWith('.'))
        s.chop(1);
    static const QRegularExpression number("^[0-9]+(\\.[0-9]+)?$");
    if (!number.match(s).hasMatch())
        return -1;
    const double tenths = std::round(s.toDouble() * 10);
    return tenths >= 1 && tenths <= 1e9 ? static_cast<int>(tenths) : -1;
}

bool TprSelectPrintPaperSizeForm::OtherSelected() const { return EDPaperSize->currentData().toInt() == -1; }

void TprSelectPrintPaperSizeForm::SelectPaper(int code)
{
    const int index = EDPaperSize->findData(code);
    EDPaperSize->setCurrentIndex(index >= 0 ? index : EDPaperSize->count() - 1);
}

void TprSelectPrintPaperSizeForm::SetEdits(int width, int height)
{
    EDPageWidth->setText(MMText(width));
    EDPageHeight->setText(MMText(height));
}

void TprSelectPrintPaperSizeForm::ShowPaperSize()
{
    const auto [w, h] = printer_->GetPaperSize(EDPaperSize->currentData().toInt());
    if (RBLandscape->isChecked())
        SetEdits(h, w);
    else
        SetEdits(w, h);
}

void TprSelectPrintPaperSizeForm::Fill(TprReport* report, const TprEndPage* page)
{
    printer_ = &report->Printer();
    printer_->CheckPrinter();
    const int W = page->PageInfo().Width(), H = page->PageInfo().Height();
    const std::string size = plat::Format("%dmm x %dmm", {W / 10, H / 10});
    const std::string text =
        prLoadStrFmt(-435, {printer_->PrinterName(), size, report->IndexOfEndPage(page) + 1});
    Label1->setText(QString::fromStdString(text).replace("\r\n", "\n"));
    EDPaperSize->clear();
    for (const TprPaper& paper : printer_->Papers())
        EDPaperSize->addItem(QString::fromStdString(paper.Name), paper.Code);
    EDPaperSize->addItem(QString::fromStdString(prLoadStr(-175)), -1);
    EDPaperSize->setCurrentIndex(std::max(0, EDPaperSize->findData(plat::kPaperA4)));
    SetEdits(2100, 2970);
    CBOtherClick();
}

void TprSelectPrintPaperSizeForm::Store(TprPaperSubstitution& answer) const
{
    answer.Action = RBScale->isChecked() ? 0 : 1;
    answer.Landscape = RBLandscape->isChecked();
    answer.PaperCode = OtherSelected() ? -1 : EDPaperSize->currentData().toInt();
    answer.Width = ParseMM(EDPageWidth->text().toStdString());
    answer.Height = ParseMM(EDPageHeight->text().toStdString());
    answer.Remember = CBDontAsk->isChecked();
}

bool TprSelectPrintPaperSizeForm::Execute(TprReport* report, const TprEndPage* page, TprPaperSubstitution& answer)
{
    auto form = prCreateForm<TprSelectPrintPaperSizeForm>();
    form->Fill(report, page);
    if (form->ShowModal() != plat::mrOk)
        return false;
    form->Store(answer);
    return true;
}

void TprSelectPrintPaperSizeForm::CBOtherClick()
{
    const bool scale = RBScale->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{EDPaperSize, EDPageWidth, EDPageHeight, Label6, Label7,
                                                      RBPortrait, RBLandscape})
        w->setEnabled(scale);
    UpdateOK();
}

void TprSelectPrintPaperSizeForm::RBPortraitClick()
{
    const bool landscape = RBLandscape->isChecked();
    iPagePortrait->setVisible(!landscape);
    iPageLandscape->setVisible(landscape);
    if (updating_ || !printer_)
        return;
    updating_ = true;
    if (OtherSelected()) {
        const int w = ParseMM(EDPageWidth->text().toStdString());
        const int h = ParseMM(EDPageHeight->text().toStdString());
        if ((!landscape && h < w) || (landscape && w < h)) {
            const QString width = EDPageWidth->text();
            EDPageWidth->setText(EDPageHeight->text());
            EDPageHeight->setText(width);
        }
    } else {
        ShowPaperSize();
    }
    updating_ = false;
}

void TprSelectPrintPaperSizeForm::EDPaperSizeClick()
{
    if (updating_ || !printer_)
        return;
    updating_ = true;
    if (OtherSelected())
        EDPaperSize->setCurrentIndex(0);
    ShowPaperSize();
    updating_ = false;
    UpdateOK();
}

void TprSelectPrintPaperSizeForm::EDPageWidthChange()
{
    if (updating_ || !printer_) {
        UpdateOK();
        return;
    }
    updating_ = true;
    const int w = ParseMM(EDPageWidth->text().toStdString());
    const int h = ParseMM(EDPageHeight->text().toStdString());
    const auto match = w > 0 && h > 0 ? printer_->FindPaperBySize(w, h, true) : std::nullopt;
    if (match) {
        SelectPaper(match->Code);
        (match->Landscape ? RBLandscape : RBPortrait)->setChecked(true);
    } else {
        SelectPaper(-1);
    }
    updating_ = false;
    UpdateOK();
}

void TprSelectPrintPaperSizeForm::UpdateOK()
{
    // Scaling needs a paper size: a number in both edits.
    bOK->setEnabled(!RBScale->isChecked() || (ParseMM(EDPageWidth->text().toStdString()) > 0 &&
                                              ParseMM(EDPageHeight->text().toStdString()) > 0));
}

} // namespace auxreport

#include "auxreport/preview/page_params_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>

#include "auxreport/core/banded/end_page.h"
#include "auxreport/core/banded/page_info.h"
#include "auxreport/core/banded/printer.h"
#include "auxreport/core/banded/report.h"
#include "auxreport/core/util/messages.h"
#include "auxreport/preview/dialog_buttons.h"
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

QRadioButton* RadioButton(const char* name, const char* caption)
{
    auto* button = new QRadioButton(caption);
    button->setObjectName(name);
    return button;
}

// Tenths of a millimetre from a millimetre edit; the old value when it is no positive number.
int ReadSize(const QLineEdit* edit, int old)
{
    const double mm = TprPageParamsForm::ReadMM(edit, 0);
    return mm > 0 ? static_cast<int>(std::nearbyint(mm * 10)) : old;
}

// A printer's unprintable strip in whole millimetres.
int PixelsToMM(int pixels, int pixelsPerInch)
{
    return pixelsPerInch > 0 ? static_cast<int>(std::lround(pixels * 25.4 / pixelsPerInch)) : 0;
}

// The picture beside an orientation button: a page with text lines, upright or lying.
QLabel* PagePicture(const QString& name, bool landscape)
{
    const QSize size = landscape ? QSize(40, 30) : QSize(30, 40);
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    for (int y = 5; y < size.height() - 5; y += 4)
        painter.drawLine(5, y, size.width() - 6, y);
    painter.end();
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setPixmap(pixmap);
    return label;
}

} // namespace

TprPageParamsForm::TprPageParamsForm(QWidget* parent) : TprForm(parent), printer_(std::make_unique<TprPrinter>())
{
    setObjectName("TprPageParamsForm");
    setWindowTitle("Page params");
    auto* layout = new QVBoxLayout(this);
    auto* printerRow = new QFormLayout;
    printerList_ = new QComboBox;
    printerList_->setObjectName("EDPrinter");
    for (const std::string& name : printer_->PrinterNames())
        printerList_->addItem(QString::fromStdString(name));
    printerRow->addRow("Printer:", printerList_);
    layout->addLayout(printerRow);
    auto* tabs = new QTabWidget(this);
    tabs_ = tabs;
    layout->addWidget(tabs);

    auto* paperTab = new QWidget;
    paperTab->setObjectName("TabSheet1");
    auto* paperLayout = new QVBoxLayout(paperTab);
    paperLayout->addWidget(MakePaperGroups(page_, ""));
    auto* fields = new QGroupBox(" Fields (mm) ");
    fields->setObjectName("GroupBox3");
    auto* fieldsGrid = new QGridLayout(fields);
    const char* names[4] = {"EDLeft", "EDTop", "EDRight", "EDBottom"};
    const char* captions[4] = {"Left:", "Top:", "Right:", "Bottom:"};
    fieldsGrid->addWidget(new QLabel("Minimal:"), 2, 0);
    for (int i = 0; i < 4; ++i) {
        margins_[i] = NumberEdit(names[i]);
        minMargins_[i] = new QLineEdit;
        minMargins_[i]->setObjectName(QString(names[i]) + "Min");
        minMargins_[i]->setReadOnly(true);
        fieldsGrid->addWidget(new QLabel(captions[i]), 0, i + 1);
        fieldsGrid->addWidget(margins_[i], 1, i + 1);
        fieldsGrid->addWidget(minMargins_[i], 2, i + 1);
    }
    paperLayout->addWidget(fields);
    visible_ = new QCheckBox("Visible");
    visible_->setObjectName("CBVisible");
    paperLayout->addWidget(visible_);
    paperLayout->addStretch();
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
    auto* predetermined = new QLabel("Predetermined paper size:");
    QFont bold = predetermined->font();
    bold.setBold(true);
    predetermined->setFont(bold);
    scaleGroups_ = new QWidget;
    auto* scaleGroupsLayout = new QVBoxLayout(scaleGroups_);
    scaleGroupsLayout->setContentsMargins(0, 0, 0, 0);
    scaleGroupsLayout->addWidget(predetermined);
    scaleGroupsLayout->addWidget(MakePaperGroups(scalePaper_, "Scale"));
    scaleForm->addRow(scaleGroups_);
    tabs->addTab(scaleTab, "Scale");

    designTab_ = new QWidget;
    designTab_->setObjectName("PDesign");
    auto* designForm = new QFormLayout(designTab_);
    auto* designCaption = new QLabel("Design page size:");
    designCaption->setFont(bold);
    designForm->addRow(designCaption);
    auto* designNote = new QLabel(
        "The parameters indicated here are used only by designer and do not used during generation of the report");
    designNote->setWordWrap(true);
    designForm->addRow(designNote);
    designWidth_ = NumberEdit("EDDsgnWidth");
    designHeight_ = NumberEdit("EDDsgnHeight");
    designForm->addRow("Width (mm):", designWidth_);
    designForm->addRow("Height (mm):", designHeight_);
    tabs->addTab(designTab_, "Design");

    prAddOkCancelButtons(this, layout);

    connect(printerList_, &QComboBox::activated, this, [this](int index) { Handle([this, index] { SelectPrinter(index); }); });
    connect(scaleMode_, &QComboBox::currentIndexChanged, this, [this] { UpdateScaleMode(); });
    for (TPaperGroup* group : {&page_, &scalePaper_}) {
        // After a change of the page's paper the design size follows it.
        auto run = [this, group](void (TprPageParamsForm::*handler)(TPaperGroup&)) {
            Handle([this, group, handler] {
                (this->*handler)(*group);
                if (group == &page_)
                    ShowDesignSize();
            });
        };
        auto paper = [run] { run(&TprPageParamsForm::PaperChosen); };
        auto orientation = [run] { run(&TprPageParamsForm::OrientationClicked); };
        auto size = [run] { run(&TprPageParamsForm::SizeTyped); };
        connect(group->Paper, &QComboBox::activated, this, paper);
        connect(group->Portrait, &QRadioButton::clicked, this, orientation);
        connect(group->Landscape, &QRadioButton::clicked, this, orientation);
        connect(group->Width, &QLineEdit::textEdited, this, size);
        connect(group->Height, &QLineEdit::textEdited, this, size);
    }
    for (QLineEdit* edit : {designWidth_, designHeight_})
        connect(edit, &QLineEdit::textEdited, this, [this] { Handle([this] { DesignTyped(); }); });
    // Margins under the printer's minimum are kept only when the user confirms them.
    OnCloseQuery = [this](plat::TForm*, bool& canClose) {
        canClose = ModalResult() != plat::mrOk || !MarginsBelowMinimal() ||
                   prMessageBox("Entered page margins less then minimal margins for selected printer", "Attention",
                                4 + 48) == 6;
    };
}

void TprPageParamsForm::Handle(const std::function<void()>& handler)
{
    // A handler that sets other controls must not run their handlers, nor any while the
    // dialog fills itself.
    if (updating_)
        return;
    updating_ = true;
    handler();
    updating_ = false;
}

TprPageParamsForm::~TprPageParamsForm() = default;

QWidget* TprPageParamsForm::MakePaperGroups(TPaperGroup& group, const char* prefix)
{
    const QString p(prefix);
    const bool scale = !p.isEmpty();
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto* sizes = new QGroupBox(" Sizes ");
    sizes->setObjectName(scale ? "GroupBox5" : "GroupBox1");
    auto* sizesForm = new QFormLayout(sizes);
    group.Paper = new QComboBox;
    group.Paper->setObjectName("ED" + p + "PaperSize");
    group.Width = NumberEdit(("ED" + p + "PageWidth").toUtf8().constData());
    group.Height = NumberEdit(("ED" + p + "PageHeight").toUtf8().constData());
    sizesForm->addRow(group.Paper);
    sizesForm->addRow("Width (mm):", group.Width);
    sizesForm->addRow("Height (mm):", group.Height);
    auto* orientation = new QGroupBox(" Orientation ");
    orientation->setObjectName(scale ? "GroupBox4" : "GroupBox2");
    auto* orientationLayout = new QVBoxLayout(orientation);
    group.Portrait = RadioButton(scale ? "RBScalePortrait" : "RBPortrait", "Portrait");
    group.Landscape = RadioButton(scale ? "RBScaleLandscape" : "RBLandscape", "Landscape");
    const QString pictures = scale ? "iScalePage" : "iPage";
    QLabel* portraitPicture = PagePicture(pictures + "Portrait", false);
    QLabel* landscapePicture = PagePicture(pictures + "Landscape", true);
    auto* orientationGrid = new QGridLayout;
    orientationGrid->addWidget(group.Portrait, 0, 0);
    orientationGrid->addWidget(group.Landscape, 1, 0);
    orientationGrid->addWidget(portraitPicture, 0, 1, 2, 1);
    orientationGrid->addWidget(landscapePicture, 0, 1, 2, 1);
    orientationLayout->addLayout(orientationGrid);
    // Each picture shows exactly while its button is checked.
    portraitPicture->hide();
    landscapePicture->hide();
    connect(group.Portrait, &QRadioButton::toggled, portraitPicture, &QWidget::setVisible);
    connect(group.Landscape, &QRadioButton::toggled, landscapePicture, &QWidget::setVisible);
    row->addWidget(sizes);
    row->addWidget(orientation);
    return box;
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

void TprPageParamsForm::SelectPrinter(int index)
{
    printer_->SetPrinterIndex(index);
    if (!printer_->LoadPrinterInfo() || !printer_->LoadPrinterCaps()) {
        prShowError("Printer [" + printer_->PrinterName() + "] is unavailable, virtual printer selected");
        printer_->SetPrinterIndex(0);
        printer_->LoadPrinterInfo();
        printer_->LoadPrinterCaps();
    }
    printerList_->setCurrentIndex(printer_->PrinterIndex());
    for (TPaperGroup* group : {&page_, &scalePaper_}) {
        FillPapers(*group);
        SizeTyped(*group);
    }
    const TprPrinter& p = *printer_;
    const int minimal[4] = {PixelsToMM(p.PrintableLeft(), p.PixelsPerInchX()),
                            PixelsToMM(p.PrintableTop(), p.PixelsPerInchY()),
                            PixelsToMM(p.PhysicalWidth() - p.PrintableRight(), p.PixelsPerInchX()),
                            PixelsToMM(p.PhysicalHeight() - p.PrintableBottom(), p.PixelsPerInchY())};
    for (int i = 0; i < 4; ++i)
        minMargins_[i]->setText(QString::number(minimal[i]));
}

void TprPageParamsForm::FillPapers(TPaperGroup& group)
{
    group.Paper->clear();
    for (const TprPaper& paper : printer_->Papers())
        group.Paper->addItem(QString::fromStdString(paper.Name), paper.Code);
    group.Paper->addItem("Other", -1);
    group.Paper->setCurrentIndex(0);
}

void TprPageParamsForm::PaperChosen(TPaperGroup& group)
{
    if (group.Paper->currentData().toInt() == -1)
        group.Paper->setCurrentIndex(0);
    const int index = group.Paper->currentIndex();
    if (index < 0 || index >= printer_->PaperCount())
        return; // a printer without papers offers only "Other"
    const TprPaper& p = printer_->Papers()[static_cast<size_t>(index)];
    const bool turned = group.Landscape->isChecked();
    group.Width->setText(ShowMM((turned ? p.Height : p.Width) / 10.0));
    group.Height->setText(ShowMM((turned ? p.Width : p.Height) / 10.0));
}

void TprPageParamsForm::OrientationClicked(TPaperGroup& group)
{
    if (group.Paper->currentData().toInt() != -1) {
        PaperChosen(group);
        return;
    }
    const double w = ReadMM(group.Width, 0), h = ReadMM(group.Height, 0);
    if ((group.Portrait->isChecked() && h < w) || (group.Landscape->isChecked() && w < h)) {
        group.Width->setText(ShowMM(h));
        group.Height->setText(ShowMM(w));
    }
}

void TprPageParamsForm::SizeTyped(TPaperGroup& group)
{
    const int w = ReadSize(group.Width, 0), h = ReadSize(group.Height, 0);
    const std::optional<plat::TPaperMatch> match = printer_->FindPaperBySize(w, h, true);
    const int index = match ? printer_->IndexOfPaper(match->Code) : -1;
    group.Paper->setCurrentIndex(index >= 0 ? index : group.Paper->count() - 1);
    if (index >= 0)
        (match->Landscape ? group.Landscape : group.Portrait)->setChecked(true);
}

void TprPageParamsForm::ShowPaper(TPaperGroup& group, int code, bool landscape, int width, int height)
{
    const int index = code != -1 ? printer_->IndexOfPaper(code) : -1;
    group.Paper->setCurrentIndex(index >= 0 ? index : group.Paper->count() - 1);
    (landscape ? group.Landscape : group.Portrait)->setChecked(true);
    group.Width->setText(ShowMM(width / 10.0));
    group.Height->setText(ShowMM(height / 10.0));
    if (index >= 0)
        PaperChosen(group);
}

void TprPageParamsForm::StorePaper(const TPaperGroup& group, int& code, bool& landscape, int& width,
                                   int& height) const
{
    landscape = group.Landscape->isChecked();
    code = group.Paper->currentData().toInt();
    width = ReadSize(group.Width, width);
    height = ReadSize(group.Height, height);
}

void TprPageParamsForm::UpdateScaleMode()
{
    scaleGroups_->setEnabled(scaleMode_->currentIndex() == TprPageScaleInfo::psmToDefined);
}

void TprPageParamsForm::Fill(const TprPageInfo& info, const TprPageScaleInfo& scale)
{
    ShowPaper(page_, info.PaperSize(), info.Orientation() == TprPrinterOrientation::poLandscape, info.Width(),
              info.Height());
    ShowPaper(scalePaper_, scale.PaperSize, scale.Orientation == TprPageScaleInfo::poLandscape, scale.PageWidth,
              scale.PageHeight);
    const double margins[4] = {info.lMargin(), info.tMargin(), info.rMargin(), info.bMargin()};
    for (int i = 0; i < 4; ++i)
        margins_[i]->setText(ShowMM(margins[i]));
    scaleMode_->setCurrentIndex(scale.ScaleMode);
    fitObjects_->setChecked(scale.FitObjects);
    UpdateScaleMode();
}

void TprPageParamsForm::ShowDesignSize()
{
    designWidth_->setText(ShowMM((ReadSize(page_.Width, 0) + designDx_) / 10.0));
    designHeight_->setText(ShowMM((ReadSize(page_.Height, 0) + designDy_) / 10.0));
}

void TprPageParamsForm::DesignTyped()
{
    designDx_ = ReadSize(designWidth_, 0) - ReadSize(page_.Width, 0);
    designDy_ = ReadSize(designHeight_, 0) - ReadSize(page_.Height, 0);
}

void TprPageParamsForm::FillDesign(const TprPageInfo& info, const TprPageDesignParams* design)
{
    const bool showDesign = design && design->ShowDesign;
    tabs_->setTabVisible(tabs_->indexOf(designTab_), showDesign);
    visible_->setVisible(design && design->ShowVisible);
    if (design)
        visible_->setChecked(design->Visible);
    if (showDesign) {
        designDx_ = design->DesignWidth - info.Width();
        designDy_ = design->DesignHeight - info.Height();
        designWidth_->setText(ShowMM(design->DesignWidth / 10.0));
        designHeight_->setText(ShowMM(design->DesignHeight / 10.0));
    }
}

void TprPageParamsForm::StoreDesign(TprPageDesignParams& design) const
{
    if (design.ShowDesign) {
        design.DesignWidth = ReadSize(designWidth_, design.DesignWidth);
        design.DesignHeight = ReadSize(designHeight_, design.DesignHeight);
    }
    if (design.ShowVisible)
        design.Visible = visible_->isChecked();
}

bool TprPageParamsForm::MarginsBelowMinimal() const
{
    for (int i = 0; i < 4; ++i) {
        const double minimal = minMargins_[i]->text().toDouble();
        if (ReadMM(margins_[i], minimal) < minimal)
            return true;
    }
    return false;
}

void TprPageParamsForm::Store(TprPageInfo& info, TprPageScaleInfo& scale)
{
    int code = info.PaperSize(), width = info.Width(), height = info.Height();
    bool landscape = false;
    StorePaper(page_, code, landscape, width, height);
    info.SetOrientation(landscape ? TprPrinterOrientation::poLandscape : TprPrinterOrientation::poPortrait);
    info.SetPaperSize(code);
    info.SetWidth(width);
    info.SetHeight(height);
    StorePaper(scalePaper_, scale.PaperSize, landscape, scale.PageWidth, scale.PageHeight);
    scale.Orientation = landscape ? TprPageScaleInfo::poLandscape : TprPageScaleInfo::poPortrait;
    scale.ScaleMode = static_cast<TprPageScaleInfo::TprPageScaleMode>(std::max(0, scaleMode_->currentIndex()));
    scale.FitObjects = fitObjects_->isChecked();
    info.SetlMargin(ReadMM(margins_[0], info.lMargin()));
    info.SetrMargin(ReadMM(margins_[2], info.rMargin()));
    info.SettMargin(ReadMM(margins_[1], info.tMargin()));
    info.SetbMargin(ReadMM(margins_[3], info.bMargin()));
}

bool TprPageParamsForm::EditPageParams(TprPageInfo& info, TprPageScaleInfo& scale, int printerIndex,
                                       TprPageDesignParams* design)
{
    updating_ = true;
    SelectPrinter(std::clamp(printerIndex, 0, static_cast<int>(printer_->PrinterNames().size()) - 1));
    FillDesign(info, design);
    Fill(info, scale);
    updating_ = false;
    if (ShowModal() != plat::mrOk)
        return false;
    Store(info, scale);
    if (design)
        StoreDesign(*design);
    return true;
}

bool prEditPageParams(TprEndPage& page, QWidget*)
{
    TprFormPtr<TprPageParamsForm> form = prCreateForm<TprPageParamsForm>();
    auto* report = qobject_cast<TprReport*>(page.Report());
    return form->EditPageParams(page.PageInfo(), page.ScaleInfo(), report ? report->Printer().PrinterIndex() : 0);
}

} // namespace auxreport

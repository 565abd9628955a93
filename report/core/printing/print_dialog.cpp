#include "report/core/printing/print_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>
#include <climits>

#include "platform/gui/file_dialog.h"
#include "platform/gui/modal_window.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/page_list.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/sysutils.h"
#include "report/core/forms/form_texts.h"
#include "report/core/printing/printers.h"
#include "report/core/resources/frx_res.h"
#include "report/core/resources/message_boxes.h"
#include "report/core/util/numbers.h"

namespace report {

namespace {

QString ResId(int id) { return QString::fromStdString(frxGetResText(id)); }

template <class W>
W* Named(W* widget, const char* name)
{
    widget->setObjectName(name);
    return widget;
}

QComboBox* DropDown(QWidget* parent, const char* name, std::initializer_list<const char*> keys)
{
    auto* box = Named(new QComboBox(parent), name);
    for (const char* key : keys)
        box->addItem(ResQText(key));
    box->setCurrentIndex(0);
    return box;
}

// Three sheets of two copies, in the order they leave the printer.
QPixmap CopiesPicture(bool collate)
{
    QPixmap picture(96, 44);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    const int order[2][6] = {{1, 2, 3, 1, 2, 3}, {1, 1, 2, 2, 3, 3}};
    for (int i = 0; i < 6; ++i) {
        const int x = (i / 3) * 48 + (i % 3) * 9, y = (i % 3) * 6;
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawRect(x, y, 22, 28);
        p.drawText(QRect(x, y, 22, 28), Qt::AlignCenter, QString::number(order[collate ? 0 : 1][i]));
    }
    return picture;
}

// A sheet (grey outline) with pages (white, black outline) on it, 64 x 32 pixels.
QPixmap ModePicture(int mode)
{
    QPixmap picture(64, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    auto page = [&](const QRect& r) {
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawRect(r);
    };
    p.setPen(Qt::darkGray);
    p.setBrush(Qt::lightGray);
    switch (mode) {
    case 1:   // a big page over two sheets
        p.drawRect(2, 2, 26, 28);
        p.drawRect(34, 2, 26, 28);
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(6, 6, 50, 20);
        break;
    case 2:   // two small pages on one sheet
        p.drawRect(16, 2, 34, 28);
        page({19, 6, 13, 20});
        page({34, 6, 13, 20});
        break;
    case 3:   // a small page made to fill the sheet
        p.drawRect(24, 2, 26, 28);
        page({4, 12, 10, 14});
        page({27, 5, 20, 22});
        p.drawLine(15, 19, 25, 16);
        break;
    default:   // each page on a sheet of its size
        p.drawRect(22, 2, 22, 28);
        page({25, 5, 16, 22});
        break;
    }
    return picture;
}

} // namespace

TfrxPrintModeImages::TfrxPrintModeImages(QObject* parent) : QObject(parent)
{
    setObjectName("PrintModeIL");
    for (int mode = 0; mode < 4; ++mode)
        images_.push_back(ModePicture(mode));
}

TfrxPrintDialog::TfrxPrintDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("frxPrintDialog");
    setWindowTitle(ResId(200));
    CreateControls();
    TfrxPrinters& printers = frxGetPrinterList();
    const TfrxImageList& images = frxGetResources().GetPreviewButtonImages();
    const QIcon icon = images.Count() > 2 ? QIcon(QPixmap::fromImage(images.Image(2))) : QIcon();
    for (const std::string& name : printers.Printers())
        PrintersCB->addItem(icon, QString::fromStdString(name));
    PrintersCB->setCurrentIndex(printers.SelectedIndex());
    PrintersCBClick();
    oldPrinter_ = printers.SelectedIndex();
    CollateCBClick();
    connect(PrintersCB, QOverload<int>::of(&QComboBox::activated), this, [this] { PrintersCBClick(); });
    connect(PropButton, &QPushButton::clicked, this, [this] { PropButtonClick(); });
    connect(PrintModeCB, QOverload<int>::of(&QComboBox::activated), this, [this] { PrintModeCBClick(); });
    connect(CollateCB, &QCheckBox::toggled, this, [this] { CollateCBClick(); });
    connect(PageNumbersRB, &QRadioButton::clicked, this, [this] { PageNumbersRBClick(); });
    connect(UpB, &QToolButton::clicked, this, [this] { StepCopies(1); });
    connect(DownB, &QToolButton::clicked, this, [this] { StepCopies(-1); });
    connect(OkB, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelB, &QPushButton::clicked, this, &QDialog::reject);
}

TfrxPrintDialog::~TfrxPrintDialog() = default;

void TfrxPrintDialog::CreateControls()
{
    auto* grid = new QGridLayout(this);

    Label12 = Named(new QGroupBox(ResId(201), this), "Label12");
    NameL = Named(new QLabel(ResId(212), Label12), "NameL");
    PrintersCB = Named(new QComboBox(Label12), "PrintersCB");
    PropButton = Named(new QPushButton(ResId(209), Label12), "PropButton");
    WhereL = Named(new QLabel(ResId(208), Label12), "WhereL");
    WhereL1 = Named(new QLabel(Label12), "WhereL1");
    FileCB = Named(new QCheckBox(ResId(210), Label12), "FileCB");
    auto* printerGrid = new QGridLayout(Label12);
    printerGrid->addWidget(NameL, 0, 0);
    printerGrid->addWidget(PrintersCB, 0, 1);
    printerGrid->addWidget(PropButton, 0, 2);
    printerGrid->addWidget(WhereL, 1, 0);
    printerGrid->addWidget(WhereL1, 1, 1);
    printerGrid->addWidget(FileCB, 1, 2);
    printerGrid->setColumnStretch(1, 1);

    Label1 = Named(new QGroupBox(ResId(202), this), "Label1");
    AllRB = Named(new QRadioButton(ResId(3), Label1), "AllRB");
    AllRB->setChecked(true);
    CurPageRB = Named(new QRadioButton(ResId(4), Label1), "CurPageRB");
    PageNumbersRB = Named(new QRadioButton(ResId(5), Label1), "PageNumbersRB");
    PageNumbersE = Named(new QLineEdit(Label1), "PageNumbersE");
    PageNumbersE->installEventFilter(this);
    DescrL = Named(new QLabel(ResId(9), Label1), "DescrL");
    DescrL->setWordWrap(true);
    DescrL->setMinimumHeight(DescrL->fontMetrics().lineSpacing() * 3);
    auto* pagesGrid = new QGridLayout(Label1);
    pagesGrid->addWidget(AllRB, 0, 0, 1, 2);
    pagesGrid->addWidget(CurPageRB, 1, 0, 1, 2);
    pagesGrid->addWidget(PageNumbersRB, 2, 0);
    pagesGrid->addWidget(PageNumbersE, 2, 1);
    pagesGrid->addWidget(DescrL, 3, 0, 1, 2);

    Label2 = Named(new QGroupBox(ResId(205), this), "Label2");
    CopiesL = Named(new QLabel(ResId(203), Label2), "CopiesL");
    CopiesE = Named(new QLineEdit("1", Label2), "CopiesE");
    CopiesE->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), CopiesE));
    CopiesE->setMaximumWidth(48);
    UpB = Named(new QToolButton(Label2), "UpDown1");
    UpB->setArrowType(Qt::UpArrow);
    DownB = Named(new QToolButton(Label2), "UpDown1Down");
    DownB->setArrowType(Qt::DownArrow);
    CollateImg = Named(new QLabel(Label2), "CollateImg");
    CollateImg->setPixmap(CopiesPicture(true));
    CollateImg->hide();
    NonCollateImg = Named(new QLabel(Label2), "NonCollateImg");
    NonCollateImg->setPixmap(CopiesPicture(false));
    NonCollateImg->hide();
    CopiesPB = Named(new QLabel(Label2), "CopiesPB");
    CollateCB = Named(new QCheckBox(ResId(204), Label2), "CollateCB");
    CollateCB->setChecked(true);
    auto* copiesGrid = new QGridLayout(Label2);
    auto* copiesRow = new QHBoxLayout;
    copiesRow->addWidget(CopiesE);
    copiesRow->addWidget(UpB);
    copiesRow->addWidget(DownB);
    copiesRow->addStretch();
    copiesGrid->addWidget(CopiesL, 0, 0);
    copiesGrid->addLayout(copiesRow, 0, 1);
    copiesGrid->addWidget(CopiesPB, 1, 0);
    copiesGrid->addWidget(CollateCB, 1, 1);

    ScaleGB = Named(new QGroupBox(ResId(213), this), "ScaleGB");
    PrintModeCB = DropDown(ScaleGB, "PrintModeCB", {"pmDefault", "pmSplit", "pmJoin", "pmScale"});
    PrintModeIL = new TfrxPrintModeImages(this);
    PrintModeCB->setIconSize(QSize(64, 32));
    for (int mode = 0; mode < PrintModeIL->Count(); ++mode)
        PrintModeCB->setItemIcon(mode, QIcon(PrintModeIL->Image(mode)));
    PagSizeL = Named(new QLabel(ResId(214), ScaleGB), "PagSizeL");
    PagPageSizeCB = Named(new QComboBox(ScaleGB), "PagPageSizeCB");
    auto* scaleGrid = new QGridLayout(ScaleGB);
    scaleGrid->addWidget(PrintModeCB, 0, 0, 1, 2);
    scaleGrid->addWidget(PagSizeL, 1, 0);
    scaleGrid->addWidget(PagPageSizeCB, 1, 1);

    OtherGB = Named(new QGroupBox(ResId(207), this), "OtherGB");
    PrintL = Named(new QLabel(ResId(206), OtherGB), "PrintL");
    PrintPagesCB = DropDown(OtherGB, "PrintPagesCB", {"ppAll", "ppOdd", "ppEven"});
    DuplexL = Named(new QLabel(ResId(216), OtherGB), "DuplexL");
    DuplexCB = DropDown(OtherGB, "DuplexCB", {"dupDefault", "dupVert", "dupHorz", "dupSimpl"});
    OrderL = Named(new QLabel(ResId(211), OtherGB), "OrderL");
    OrderCB = DropDown(OtherGB, "OrderCB", {"poDirect", "poReverse"});
    auto* otherGrid = new QGridLayout(OtherGB);
    otherGrid->addWidget(PrintL, 0, 0);
    otherGrid->addWidget(PrintPagesCB, 0, 1);
    otherGrid->addWidget(DuplexL, 1, 0);
    otherGrid->addWidget(DuplexCB, 1, 1);
    otherGrid->addWidget(OrderL, 2, 0);
    otherGrid->addWidget(OrderCB, 2, 1);

    OkB = Named(new QPushButton(ResId(1), this), "OkB");
    OkB->setDefault(true);
    CancelB = Named(new QPushButton(ResId(2), this), "CancelB");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkB);
    buttons->addWidget(CancelB);

    grid->addWidget(Label12, 0, 0, 1, 2);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(Label2, 1, 1);
    grid->addWidget(ScaleGB, 2, 0);
    grid->addWidget(OtherGB, 2, 1);
    grid->addLayout(buttons, 3, 0, 1, 2);
    resize(557, 333);
}

void TfrxPrintDialog::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TfrxPrintDialog::FormShow()
{
    if (!options_)
        return;
    CopiesE->setText(QString::number(std::max(1, options_->Copies)));
    CollateCB->setChecked(options_->Collate);
    PageNumbersE->setText(QString::fromStdString(options_->PageNumbers));
    if (!options_->PageNumbers.empty())
        PageNumbersRB->setChecked(true);
    PrintPagesCB->setCurrentIndex(static_cast<int>(options_->PrintPages));
    OrderCB->setCurrentIndex(options_->Reverse ? 1 : 0);
    PrintModeCB->setCurrentIndex(static_cast<int>(options_->PrintMode));
    DuplexCB->setCurrentIndex(static_cast<int>(options_->Duplex));
    PrintModeCBClick();
    if (options_->PrintMode != TfrxPrintMode::pmDefault) {
        const int index = SheetIndexOfCode(options_->PrintOnSheet);
        if (index >= 0)
            PagPageSizeCB->setCurrentIndex(index);
    }
}

void TfrxPrintDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        frxGetResources().Help(this);
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TfrxPrintDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PageNumbersE && event->type() == QEvent::FocusIn)
        PageNumbersRB->setChecked(true);
    return QDialog::eventFilter(watched, event);
}

int TfrxPrintDialog::SheetIndexOfCode(int code) const
{
    const TfrxCustomPrinter* printer = frxGetPrinterList().GetSelectedPrinter();
    if (!printer || printer->IndexOfPaper(code) < 0)
        return -1;
    int index = printer->IndexOfPaper(code) + 1;
    if (printer->IndexOfPaper(kCustomPaper) < printer->IndexOfPaper(code))
        --index;
    return index;
}

void TfrxPrintDialog::FillSheetSizes()
{
    PagPageSizeCB->clear();
    PagPageSizeCB->addItem(ResQText("pgDefault"));
    if (const TfrxCustomPrinter* printer = frxGetPrinterList().GetSelectedPrinter())
        for (const TfrxPrinterItem& paper : printer->Papers())
            if (paper.Code != kCustomPaper)
                PagPageSizeCB->addItem(QString::fromStdString(paper.Name));
}

void TfrxPrintDialog::PrintersCBClick()
{
    TfrxPrinters& printers = frxGetPrinterList();
    std::optional<int> sheet;
    if (PagPageSizeCB->currentIndex() > 0 && printers.GetSelectedPrinter())
        sheet = printers.GetSelectedPrinter()->PaperCodeOfName(PagPageSizeCB->currentText().toStdString());
    if (PrintersCB->currentIndex() >= 0)   // an empty list (no printer) keeps the stand-in
        printers.SelectPrinter(PrintersCB->currentIndex());
    const TfrxCustomPrinter* printer = printers.GetSelectedPrinter();
    WhereL1->setText(printer ? QString::fromStdString(printer->Port()) : QString());
    FillSheetSizes();
    const int index = sheet ? SheetIndexOfCode(*sheet) : -1;
    PagPageSizeCB->setCurrentIndex(index < 0 ? 0 : index);
}

void TfrxPrintDialog::PropButtonClick()
{
    TfrxCustomPrinter* printer = frxGetPrinterList().GetSelectedPrinter();
    if (!printer)
        return;
    printer->ShowPropertiesDialog();
    const int d = printer->ChosenDuplex();
    const int choice = d == 1 ? 3 : d - 1;
    if (choice > 0)
        DuplexCB->setCurrentIndex(choice);
}

void TfrxPrintDialog::PrintModeCBClick()
{
    const int mode = PrintModeCB->currentIndex();
    if (mode == 0)
        PagPageSizeCB->setCurrentIndex(0);
    PagPageSizeCB->setEnabled(mode != 0);
    if (mode != 0 && PagPageSizeCB->currentIndex() == 0) {
        const int a4 = SheetIndexOfCode(plat::kPaperA4);
        if (a4 > 0)
            PagPageSizeCB->setCurrentIndex(a4);
    }
}

void TfrxPrintDialog::CollateCBClick()
{
    CopiesPB->setPixmap((CollateCB->isChecked() ? CollateImg : NonCollateImg)->pixmap());
}

void TfrxPrintDialog::PageNumbersRBClick()
{
    if (isVisible())
        PageNumbersE->setFocus();
}

void TfrxPrintDialog::StepCopies(int delta)
{
    const int copies = std::max(1, plat::StrToIntDef(CopiesE->text().toStdString(), 1) + delta);
    CopiesE->setText(QString::number(copies));
}

bool TfrxPrintDialog::CheckEntries()
{
    try {
        plat::StrToInt(CopiesE->text().toStdString());
    } catch (const plat::EConvertError& e) {
        frxShowErrorMessage(e.Message());
        CopiesE->setFocus();
        return false;
    }
    if (PageNumbersRB->isChecked()) {
        try {
            plat::TPageList pages;
            plat::ParsePageRanges(PageNumbersE->text().toStdString(), pages, pageCount_ > 0 ? pageCount_ : INT_MAX);
        } catch (const plat::EConvertError& e) {
            frxShowErrorMessage(e.Message());
            PageNumbersE->setFocus();
            return false;
        }
    }
    return true;
}

bool TfrxPrintDialog::AskPrintFile()
{
    TfrxCustomPrinter* printer = frxGetPrinterList().GetSelectedPrinter();
    if (printer)
        printer->SetFileName({});
    if (!FileCB->isChecked())
        return true;
    plat::TFileDialogRequest request;
    request.owner = this;
    request.kind = plat::TFileDialogKind::Save;
    request.name = "FileDlg";
    request.caption = ResId(507);
    // "Printer file (*.prn)|*.prn": the part before "|" is the filter as shown.
    request.nameFilters = {ResId(510).section('|', 0, 0)};
    request.defaultSuffix = "prn";
    const plat::TFileChoice choice = plat::RunFileDialog(request);
    if (!choice.chosen)
        return false;
    const QFileInfo info(choice.fileName);
    const QString prn = info.path() + "/" + info.completeBaseName() + ".prn";
    if (printer)
        printer->SetFileName(prn.toStdString());
    return true;
}

void TfrxPrintDialog::WriteOptions()
{
    if (!options_)
        return;
    options_->Copies = plat::StrToInt(CopiesE->text().toStdString());
    options_->Collate = CollateCB->isChecked();
    if (AllRB->isChecked())
        options_->PageNumbers.clear();
    else if (CurPageRB->isChecked())
        options_->PageNumbers = std::to_string(currentPage_);
    else
        options_->PageNumbers = PageNumbersE->text().toStdString();
    options_->PrintPages = static_cast<TfrxPrintPages>(PrintPagesCB->currentIndex());
    options_->Duplex = static_cast<TfrxDuplexMode>(DuplexCB->currentIndex());
    options_->Reverse = OrderCB->currentIndex() == 1;
    options_->PrintMode = static_cast<TfrxPrintMode>(PrintModeCB->currentIndex());
    const TfrxCustomPrinter* printer = frxGetPrinterList().GetSelectedPrinter();
    options_->PrintOnSheet = printer ? printer->PaperCodeOfName(PagPageSizeCB->currentText().toStdString()) : kCustomPaper;
    if (printer)
        options_->Printer = printer->Name();
}

void TfrxPrintDialog::done(int result)
{
    if (result != QDialog::Accepted) {
        frxGetPrinterList().SelectPrinter(oldPrinter_);
        QDialog::done(result);
        return;
    }
    if (!CheckEntries())
        return;
    if (!AskPrintFile()) {
        QDialog::done(QDialog::Rejected);
        return;
    }
    WriteOptions();
    QDialog::done(result);
}

bool frxPrintDialog(TfrxPrintOptionValues& options, int currentPage, int pageCount, QWidget* parent)
{
    TfrxPrintDialog dialog(parent);
    dialog.SetOptions(&options);
    dialog.SetCurrentPage(currentPage);
    dialog.SetPageCount(pageCount);
    return plat::ExecBox(dialog) == QDialog::Accepted;
}

} // namespace report

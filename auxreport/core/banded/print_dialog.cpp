#include "auxreport/core/banded/print_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "auxreport/core/banded/report.h"
#include "auxreport/core/util/messages.h"
#include "auxreport/core/util/text_routines.h"
#include "auxreport/core/util/ui_texts.h"
#include "platform/gui/modal_window.h"

namespace auxreport {

namespace {

template <class T>
T* Control(T* widget, int id)
{
    widget->setObjectName(QString("ctl%1").arg(id));
    return widget;
}

TprPrintDialogHook& Hook()
{
    static TprPrintDialogHook hook;
    return hook;
}

constexpr int kWarning = 48;

} // namespace

TprPrintDialog::TprPrintDialog(QWidget* parent, TprReport* report)
    : QDialog(parent), report_(report), maxPage_(std::max(1, report->GetEndPagesCount()))
{
    setObjectName("TprPrintDialog");
    setWindowTitle("Print");
    TprPrinter& printer = report->Printer();

    auto* printerBox = new QGroupBox("Printer", this);
    Printer = Control(new QComboBox(printerBox), 1139);
    for (size_t i = 1; i < printer.PrinterNames().size(); ++i)
        Printer->addItem(QString::fromStdString(printer.PrinterNames()[i]));
    Printer->setCurrentIndex(std::max(0, printer.PrinterIndex() - 1));
    auto* printerRow = new QHBoxLayout(printerBox);
    printerRow->addWidget(new QLabel("Name:", printerBox));
    printerRow->addWidget(Printer, 1);

    auto* range = new QGroupBox("Print range", this);
    AllPages = Control(new QRadioButton("All", range), 1056);
    PageRange = Control(new QRadioButton("Pages", range), 1058);
    FromPage = Control(new QSpinBox(range), 1152);
    ToPage = Control(new QSpinBox(range), 1153);
    for (QSpinBox* edit : {FromPage, ToPage})
        edit->setRange(MinPage(), MaxPage());
    FromPage->setValue(std::min(std::max(1, report->FromPage), MaxPage()));
    ToPage->setValue(std::min(std::max(1, report->ToPage), MaxPage()));
    PageList = Control(new QRadioButton("Pages list:", range), 1000);
    PageListEdit = Control(new QLineEdit(QString::fromStdString(report->PrintPages()), range), 1001);
    auto* group = new QButtonGroup(this);
    for (QRadioButton* radio : {AllPages, PageRange, PageList})
        group->addButton(radio);
    switch (report->PrintPagesMode) {
    case TprCustomReport::ppmPagesRange: PageRange->setChecked(true); break;
    case TprCustomReport::ppmPagesList: PageList->setChecked(true); break;
    default: AllPages->setChecked(true); break;
    }
    auto* rangeGrid = new QGridLayout(range);
    rangeGrid->addWidget(AllPages, 0, 0, 1, 5);
    rangeGrid->addWidget(PageRange, 1, 0);
    rangeGrid->addWidget(new QLabel("from:", range), 1, 1);
    rangeGrid->addWidget(FromPage, 1, 2);
    rangeGrid->addWidget(new QLabel("to:", range), 1, 3);
    rangeGrid->addWidget(ToPage, 1, 4);
    rangeGrid->addWidget(PageList, 2, 0);
    rangeGrid->addWidget(PageListEdit, 2, 1, 1, 4);

    auto* copiesBox = new QGroupBox("Copies", this);
    Copies = Control(new QSpinBox(copiesBox), 1154);
    Copies->setRange(1, 9999);
    Copies->setValue(std::max(report->Copies, 1));
    Collate = Control(new QCheckBox("Collate", copiesBox), 1041);
    Collate->setChecked(report->Collate);
    auto* copiesGrid = new QGridLayout(copiesBox);
    copiesGrid->addWidget(new QLabel("Number of copies:", copiesBox), 0, 0);
    copiesGrid->addWidget(Copies, 0, 1);
    copiesGrid->addWidget(Collate, 1, 0, 1, 2);

    bOK = Control(new QPushButton("OK", this), 1);
    bOK->setDefault(true);
    bCancel = Control(new QPushButton("Cancel", this), 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bOK);
    buttons->addWidget(bCancel);
    auto* lower = new QHBoxLayout;
    lower->addWidget(range, 1);
    lower->addWidget(copiesBox);
    auto* main = new QVBoxLayout(this);
    main->addWidget(printerBox);
    main->addLayout(lower);
    main->addLayout(buttons);

    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(PageList, &QRadioButton::clicked, this, [this] { PageListEdit->setFocus(); });
    connect(PageListEdit, &QLineEdit::textEdited, this, [this] { PageList->setChecked(true); });
    for (QSpinBox* edit : {FromPage, ToPage})
        connect(edit, &QSpinBox::valueChanged, this, [this] { PageRange->setChecked(true); });
    prCenterWindow(this);
}

bool TprPrintDialog::CheckPages()
{
    const std::string text = PageListEdit->text().toStdString();
    switch (PageList->isChecked() ? plat::CheckPageList(text, MinPage(), MaxPage()) : plat::TPageListCheck::Valid) {
    case plat::TPageListCheck::Empty:
        prMessageBox(prLoadStr(-77), prLoadStr(-38), kWarning);
        return false;
    case plat::TPageListCheck::OutOfRange:
        PageListEdit->setFocus();
        prMessageBox(prLoadStrFmt(-78, {MinPage(), MaxPage()}), prLoadStr(-38), kWarning);
        return false;
    case plat::TPageListCheck::Valid:
        break;
    }
    report_->SetPrintPages(text);
    report_->PrintPagesMode = PageList->isChecked()    ? TprCustomReport::ppmPagesList
                              : PageRange->isChecked() ? TprCustomReport::ppmPagesRange
                                                       : TprCustomReport::ppmAll;
    return true;
}

void TprPrintDialog::accept()
{
    if (CheckPages())
        QDialog::accept();
}

void prSetPrintDialogHook(TprPrintDialogHook hook) { Hook() = std::move(hook); }

int prExecPrintDialog(TprPrintDialog& dialog) { return Hook() ? Hook()(dialog) : plat::ExecBox(dialog); }

bool TprReport::SetupPrintParams()
{
    TprPrinter& printer = Printer();
    if (printer.IsVirtual())
        printer.SelectDefaultPrinter();
    TprPrintDialog dialog(QApplication::activeWindow(), this);
    bool result = prExecPrintDialog(dialog) == QDialog::Accepted;
    if (result) {
        Collate = dialog.Collate->isChecked();
        Copies = dialog.Copies->value();
        FromPage = std::min(dialog.FromPage->value(), dialog.ToPage->value());
        ToPage = std::max(dialog.FromPage->value(), dialog.ToPage->value());
        SetPrinterName(dialog.Printer->currentText().toStdString());
        // Copies and collation are the print run's: the device prints each sheet once.
        TprDevMode mode;
        if (printer.LoadPrinterInfo() && printer.DevMode())
            mode = *printer.DevMode();
        if (!printer.SetDevMode(mode)) {
            prShowError(prLoadStrFmt(-104, {printer.PrinterName()}));
            result = false;
        }
    }
    if (OnCloseSetupDialog)
        OnCloseSetupDialog(this, result);
    return result;
}

} // namespace auxreport

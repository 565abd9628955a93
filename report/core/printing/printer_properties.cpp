// The printer's "Properties..." dialog: in place of a driver's own dialog it offers the bins
// and duplex modes the queue reports.
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

#include "platform/gui/modal_window.h"
#include "report/core/forms/form_texts.h"
#include "report/core/printing/printers.h"
#include "report/core/resources/frx_res.h"

namespace report {

namespace {

const char* DuplexKey(int code)
{
    switch (static_cast<plat::TDuplexMode>(code)) {
    case plat::TDuplexMode::Vertical: return "dupVert";
    case plat::TDuplexMode::Horizontal: return "dupHorz";
    case plat::TDuplexMode::Simplex: break;
    }
    return "dupSimpl";
}


} // namespace

std::optional<TfrxPrinterChoice> frxShowPrinterPropertiesDialog(TfrxCustomPrinter& printer)
{
    QDialog dialog;
    dialog.setObjectName("frxPrinterPropertiesDialog");
    dialog.setWindowTitle(QString::fromStdString(printer.Name()));
    auto* layout = new QFormLayout(&dialog);
    auto* bins = new QComboBox(&dialog);
    bins->setObjectName("BinCB");
    for (const TfrxPrinterItem& bin : printer.Bins())
        bins->addItem(QString::fromStdString(bin.Name), bin.Code);
    const int chosenBin = printer.IndexOfBin(printer.ChosenBin());
    bins->setCurrentIndex(chosenBin < 0 ? 0 : chosenBin);
    auto* duplex = new QComboBox(&dialog);
    duplex->setObjectName("DuplexCB");
    for (int mode : printer.DuplexModes())
        duplex->addItem(ResQText(DuplexKey(mode)), mode);
    const int shown = duplex->findData(printer.ChosenDuplex() > 0 ? printer.ChosenDuplex() : printer.DefDuplex());
    duplex->setCurrentIndex(shown < 0 ? 0 : shown);
    layout->addRow(QStringLiteral("Paper source"), bins);
    layout->addRow(QString::fromStdString(frxGetResText(216)), duplex);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromStdString(frxGetResText(1)));
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromStdString(frxGetResText(2)));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addRow(buttons);
    if (plat::ExecBox(dialog) != QDialog::Accepted)
        return std::nullopt;
    return TfrxPrinterChoice{bins->currentData().toInt(), duplex->count() ? duplex->currentData().toInt() : -1};
}

} // namespace report

#include "auxreport/text/tx_print_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "auxreport/core/util/messages.h"
#include "auxreport/core/util/text_routines.h"
#include "platform/gui/modal_window.h"
#include "platform/printing/printers.h"
#include "platform/rtl/qt_text.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

namespace {

// Dialog units of the template's 8-point font.
QRect Cells(int x, int y, int w, int h)
{
    return QRect(x * 3 / 2, y * 13 / 8, w * 3 / 2, h * 13 / 8);
}

int IntOf(const QLineEdit* edit)
{
    bool ok = false;
    const int v = edit->text().trimmed().toInt(&ok);
    return ok ? v : 0;
}

void Attention(const std::string& text)
{
    prMessageBox(text, "Attention", 48);
}

const char* StateText(plat::TPrinterState state)
{
    switch (state) {
    case plat::TPrinterState::Idle: return "Ready";
    case plat::TPrinterState::Processing: return "Printing";
    case plat::TPrinterState::Stopped: return "Paused";
    case plat::TPrinterState::Unknown: break;
    }
    return "";
}

TprTxPrintDialogHook& PrintDialogHookSlot()
{
    static TprTxPrintDialogHook hook;
    return hook;
}

} // namespace

TprTxPrintDialog::TprTxPrintDialog(QWidget* parent, const TprTxReportOptions& options, int pageCount, int lineCount,
                                   const TprTxPrintParams& params)
    : QDialog(parent), options_(options), pageCount_(pageCount), lineCount_(lineCount), params_(params)
{
    setObjectName("prTxPrintDialog");
    setWindowTitle("Print");
    setFont(QFont("MS Sans Serif", 8));
    setFixedSize(Cells(0, 0, 356, 226).size());
    Build();
    Fill();
    prCenterWindow(this);
}

QRadioButton* TprTxPrintDialog::Radio(int id, const char* text, int x, int y, int w, int h)
{
    auto* radio = new QRadioButton(text, this);
    radio->setObjectName(QString("ctl%1").arg(id));
    radio->setAutoExclusive(false);
    radio->setGeometry(Cells(x, y, w, h));
    radio->resize(std::max(radio->width(), radio->sizeHint().width()), radio->height());
    return radio;
}

QLineEdit* TprTxPrintDialog::Edit(int id, int x, int y, int w, int h, bool digits)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString("ctl%1").arg(id));
    edit->setGeometry(Cells(x, y, w, h));
    if (digits)
        edit->setValidator(new QIntValidator(0, 999999, edit));
    return edit;
}

void TprTxPrintDialog::Build()
{
    const auto group = [this](int id, const char* text, int x, int y, int w, int h) {
        auto* box = new QGroupBox(text, this);
        if (id)
            box->setObjectName(QString("ctl%1").arg(id));
        box->setGeometry(Cells(x, y, w, h));
        box->lower();
    };
    const auto label = [this](int id, const char* text, int x, int y, int w) {
        auto* l = new QLabel(text, this);
        if (id)
            l->setObjectName(QString("ctl%1").arg(id));
        l->setGeometry(Cells(x, y, w, 8));
        return l;
    };
    group(1075, "Printer", 8, 4, 208, 100);
    label(1093, "Name:", 12, 20, 42);
    printer_ = new QComboBox(this);
    printer_->setObjectName("ctl1139");
    printer_->setGeometry(Cells(58, 18, 148, 12));
    label(0, "ESC model:", 12, 36, 42);
    model_ = new QComboBox(this);
    model_->setObjectName("ctl1002");
    model_->setGeometry(Cells(58, 34, 148, 12));
    label(1095, "Status:", 12, 53, 42);
    status_ = label(1099, "", 58, 53, 148);
    label(1094, "Type:", 12, 65, 42);
    type_ = label(1098, "", 58, 65, 148);
    label(1097, "Where:", 12, 77, 42);
    where_ = label(1101, "", 58, 77, 148);
    label(1096, "Comment:", 12, 89, 42);
    comment_ = label(1100, "", 58, 89, 148);

    group(1073, "Additional", 221, 4, 128, 100);
    QLabel* copiesLabel = label(1092, "Number of &copies:", 227, 20, 77);
    copies_ = Edit(1154, 309, 18, 32, 12, true);
    copiesLabel->setBuddy(copies_);
    label(0, "Left spaces (symbols):", 227, 36, 80);
    leftSpaces_ = Edit(1003, 309, 34, 32, 12, true);
    label(0, "Split after column:", 227, 52, 80);
    wrap_ = Edit(1005, 309, 50, 32, 12, true);

    group(1072, "", 7, 109, 159, 88);
    sheets_ = Radio(1007, "Print on pages", 20, 109, 71, 10);
    all_ = Radio(1056, "All", 20, 121, 64, 11);
    range_ = Radio(1058, "Pages", 20, 135, 40, 11);
    label(1089, "from:", 68, 136, 22);
    fromPage_ = Edit(1152, 92, 134, 24, 12, true);
    label(1090, "to:", 118, 136, 16);
    toPage_ = Edit(1153, 135, 134, 24, 12, true);
    selection_ = Radio(1057, "Selection", 20, 151, 95, 9);
    selection_->setEnabled(false);
    list_ = Radio(1000, "Pages list:", 20, 164, 68, 10);
    pageList_ = Edit(1001, 91, 163, 67, 12, false);
    useLines_ = new QCheckBox("Rows on page:", this);
    useLines_->setObjectName("ctl1004");
    useLines_->setGeometry(Cells(47, 180, 80, 10));
    linesOnPage_ = Edit(1157, 134, 179, 24, 12, true);

    group(1074, "", 172, 109, 177, 64);
    roll_ = Radio(1008, "Print on roll", 186, 109, 51, 10);
    rollAll_ = Radio(1059, "All", 186, 121, 64, 11);
    rollRows_ = Radio(1060, "Rows", 186, 135, 61, 11);
    label(1091, "from:", 251, 136, 22);
    fromLine_ = Edit(1155, 274, 134, 24, 12, true);
    label(1102, "to:", 300, 136, 16);
    toLine_ = Edit(1156, 316, 134, 24, 12, true);
    formFeeds_ = new QCheckBox("Process paper feed", this);
    formFeeds_->setObjectName("ctl1006");
    formFeeds_->setGeometry(Cells(187, 156, 155, 10));
    eject_ = new QCheckBox("Eject page after print", this);
    eject_->setObjectName("ctl1009");
    eject_->setGeometry(Cells(172, 187, 174, 10));

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("ctl1");
    ok->setGeometry(Cells(247, 206, 50, 14));
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("ctl2");
    cancel->setGeometry(Cells(301, 206, 50, 14));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    connect(printer_, &QComboBox::currentIndexChanged, this, [this] { PrinterChanged(); });
    connect(sheets_, &QRadioButton::clicked, this, [this] { SelectSheets(nullptr); });
    for (QRadioButton* r : {all_, range_})
        connect(r, &QRadioButton::clicked, this, [this, r] { SelectSheets(r); });
    connect(list_, &QRadioButton::clicked, this, [this] {
        SelectSheets(list_);
        pageList_->setFocus();
    });
    connect(pageList_, &QLineEdit::textEdited, this, [this] { SelectSheets(list_); });
    for (QLineEdit* e : {fromPage_, toPage_})
        connect(e, &QLineEdit::textEdited, this, [this] { SelectSheets(range_); });
    connect(roll_, &QRadioButton::clicked, this, [this] { SelectRoll(nullptr); });
    connect(rollAll_, &QRadioButton::clicked, this, [this] { SelectRoll(rollAll_); });
    connect(rollRows_, &QRadioButton::clicked, this, [this] {
        SelectRoll(rollRows_);
        fromLine_->setFocus();
    });
    for (QLineEdit* e : {fromLine_, toLine_})
        connect(e, &QLineEdit::textEdited, this, [this] { SelectRoll(rollRows_); });
}

void TprTxPrintDialog::Fill()
{
    const int maxPage = std::max(pageCount_, 1);
    const auto clampPage = [maxPage](int v) { return QString::number(std::clamp(v, 1, maxPage)); };
    const auto clampLine = [this](int v, int unset) {
        return QString::number(v == -1 ? unset : std::clamp(v, 1, std::max(1, lineCount_)));
    };
    copies_->setText(QString::number(params_.Copies == 0 ? 1 : params_.Copies));
    fromPage_->setText(clampPage(params_.FromPage));
    toPage_->setText(clampPage(params_.ToPage));
    pageList_->setText(plat::ToQString(params_.PageListText));
    fromLine_->setText(clampLine(params_.FromLine, 1));
    toLine_->setText(clampLine(params_.ToLine, lineCount_));
    linesOnPage_->setText(QString::number(params_.LinesOnPage));
    wrap_->setText(QString::number(params_.WrapAfterColumn == -1 ? 0 : params_.WrapAfterColumn));
    leftSpaces_->setText(QString::number(params_.LeftSpaces));
    formFeeds_->setChecked(params_.MakeFormFeedOnRulon);
    if (params_.PaperType == TprTxPaperType::ptPage) {
        sheets_->setChecked(true);
        switch (params_.PagesMode) {
        case TprTxPrintPagesMode::ppmPagesRange: range_->setChecked(true); break;
        case TprTxPrintPagesMode::ppmSelection: selection_->setChecked(true); break;
        case TprTxPrintPagesMode::ppmPagesList: list_->setChecked(true); break;
        case TprTxPrintPagesMode::ppmAll: all_->setChecked(true); break;
        }
    } else {
        roll_->setChecked(true);
        (params_.RulonMode == TprTxPrintRulonMode::prmAllLines ? rollAll_ : rollRows_)->setChecked(true);
    }
    for (int i = 0; i < options_.ESCModelsCount(); ++i)
        model_->addItem(plat::ToQString(options_.ESCModels(i).ModelName));
    model_->setCurrentIndex(options_.IndexOfESCModel(params_.ESCModelName));
    const QSignalBlocker block(printer_);
    for (const std::string& name : plat::PrinterNames())
        printer_->addItem(plat::ToQString(name));
    const std::string printer = params_.PrinterName.empty() ? plat::DefaultPrinterName() : params_.PrinterName;
    printer_->setCurrentIndex(printer_->findText(plat::ToQString(printer)));
    if (params_.ESCModelName.empty())
        PrinterChanged();
    else
        ShowPrinterDetails();
    useLines_->setChecked(params_.UseLinesOnPage);
    eject_->setChecked(params_.EjectPageAfterPrint);
}

void TprTxPrintDialog::ShowPrinterDetails()
{
    plat::PrinterInfo info;
    try {
        if (printer_->currentIndex() >= 0)
            info = plat::GetPrinterInfo(printer_->currentText().toStdString());
    } catch (const plat::EPrinter&) {
    }
    status_->setText(StateText(info.State));
    type_->setText(plat::ToQString(info.Model));
    where_->setText(plat::ToQString(info.Location));
    comment_->setText(plat::ToQString(info.Comment));
}

void TprTxPrintDialog::PrinterChanged()
{
    ShowPrinterDetails();
    const TprESCModel* model = options_.FindESCModelByDriver(printer_->currentText().toStdString());
    model_->setCurrentIndex(model ? options_.IndexOfESCModel(model->ModelName) : -1);
}

void TprTxPrintDialog::SelectSheets(QRadioButton* sheetRadio)
{
    for (QRadioButton* r : {roll_, rollAll_, rollRows_})
        r->setChecked(false);
    if (sheetRadio)
        for (QRadioButton* r : {all_, range_, selection_, list_})
            r->setChecked(r == sheetRadio);
    sheets_->setChecked(true);
}

void TprTxPrintDialog::SelectRoll(QRadioButton* rollRadio)
{
    for (QRadioButton* r : {sheets_, all_, range_, selection_, list_})
        r->setChecked(false);
    if (rollRadio)
        for (QRadioButton* r : {rollAll_, rollRows_})
            r->setChecked(r == rollRadio);
    roll_->setChecked(true);
}

bool TprTxPrintDialog::CheckLines()
{
    if (!rollRows_->isChecked())
        return true;
    const int from = IntOf(fromLine_);
    const int to = IntOf(toLine_);
    bool ok = true;
    if (to < from) {
        Attention("Lines range is invalid");
        ok = false;
    }
    if (from < 1 || to > lineCount_) {
        Attention(plat::Format("Lines range is invalid, valid range is from %d to %d", {1, lineCount_}));
        ok = false;
    }
    return ok;
}

bool TprTxPrintDialog::CheckPageList()
{
    if (!list_->isChecked())
        return true;
    const int maxPage = std::max(pageCount_, 1);
    switch (plat::CheckPageList(pageList_->text().toStdString(), 1, maxPage)) {
    case plat::TPageListCheck::Valid:
        return true;
    case plat::TPageListCheck::Empty:
        Attention("Enter list of pages that need to print");
        break;
    case plat::TPageListCheck::OutOfRange:
        Attention(plat::Format("List of pages that you entered is invalid, valid range is from %d to %d", {1, maxPage}));
        break;
    }
    pageList_->setFocus();
    return false;
}

bool TprTxPrintDialog::CheckAndStore()
{
    if (model_->currentIndex() < 0 || !options_.FindESCModel(model_->currentText().toStdString())) {
        Attention("ESC model of printer is invalid");
        return false;
    }
    if (!CheckLines() || !CheckPageList())
        return false;
    if (useLines_->isChecked() && IntOf(linesOnPage_) <= 0) {
        Attention("Invalid defined rows on page");
        return false;
    }
    TprTxPrintParams& p = params_;
    p.ESCModelName = model_->currentText().toStdString();
    p.PrinterName = printer_->currentText().toStdString();
    p.EjectPageAfterPrint = eject_->isChecked();
    p.UseLinesOnPage = useLines_->isChecked();
    p.LinesOnPage = IntOf(linesOnPage_);
    p.WrapAfterColumn = IntOf(wrap_);
    p.MakeFormFeedOnRulon = formFeeds_->isChecked();
    p.LeftSpaces = IntOf(leftSpaces_);
    p.Copies = IntOf(copies_);
    if (roll_->isChecked())
        p.PaperType = TprTxPaperType::ptRulon;
    else if (sheets_->isChecked())
        p.PaperType = TprTxPaperType::ptPage;
    p.FromLine = IntOf(fromLine_);
    p.ToLine = IntOf(toLine_);
    if (rollAll_->isChecked())
        p.RulonMode = TprTxPrintRulonMode::prmAllLines;
    else if (rollRows_->isChecked())
        p.RulonMode = TprTxPrintRulonMode::prmLinesRange;
    p.FromPage = IntOf(fromPage_);
    p.ToPage = IntOf(toPage_);
    p.PageListText = pageList_->text().toStdString();
    prParsePageList(p.PageListText, p.PageList);
    if (list_->isChecked())
        p.PagesMode = TprTxPrintPagesMode::ppmPagesList;
    else if (all_->isChecked())
        p.PagesMode = TprTxPrintPagesMode::ppmAll;
    else if (range_->isChecked())
        p.PagesMode = TprTxPrintPagesMode::ppmPagesRange;
    return true;
}

void TprTxPrintDialog::accept()
{
    if (CheckAndStore())
        QDialog::accept();
}

void prSetTxPrintDialogHook(TprTxPrintDialogHook hook)
{
    PrintDialogHookSlot() = std::move(hook);
}

bool prTxEditPrintParams(QWidget* parent, const TprTxReportOptions& options, int pageCount, int lineCount,
                         TprTxPrintParams& params)
{
    TprTxPrintDialog dialog(parent, options, pageCount, lineCount, params);
    const int result = PrintDialogHookSlot() ? PrintDialogHookSlot()(dialog) : plat::ExecBox(dialog);
    if (result != QDialog::Accepted)
        return false;
    params = dialog.Params();
    return true;
}

} // namespace auxreport

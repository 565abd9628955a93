#include "report/export/txt/prn_init_dialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>

#include "platform/gui/file_dialog.h"
#include "report/core/printing/printers.h"
#include "report/core/resources/message_boxes.h"
#include "report/export/txt/txt_export.h"

namespace report {

namespace {

// The printer glyph beside each printer's name.
QPixmap PrinterGlyph()
{
    QPixmap pixmap(18, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.setBrush(QColor(192, 192, 192));
    p.drawRect(1, 6, 15, 7);
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 9, 5);
    p.drawRect(4, 11, 9, 4);
    return pixmap;
}

std::optional<std::string> AskTemplateFile(QWidget* parent, bool save)
{
    const QString filter = frxExportText(save ? "8411" : "8409").section('|', 0, 0);
    plat::TFileDialogRequest request;
    request.owner = parent;
    request.kind = save ? plat::TFileDialogKind::Save : plat::TFileDialogKind::Open;
    request.name = save ? "SaveDialog1" : "OpenDialog1";
    request.nameFilters = filter.split(";;", Qt::SkipEmptyParts);
    request.defaultSuffix = "fpi";
    const plat::TFileChoice choice = plat::RunFileDialog(request);
    if (!choice.chosen)
        return std::nullopt;
    return choice.fileName.toStdString();
}

} // namespace

TfrxPrnInit::TfrxPrnInit(TfrxTXTExport& filter) : TfrxExportDialog("frxPrnInit", "8400", 330, 362), filter_(filter)
{
    QGroupBox* printer = AddGroup("GroupBox1", "8401", 4, 4, 322, 56);
    AddLabel(printer, "Label4", frxExportText("8402"), 8, 24, 40);
    CB1 = new QComboBox(printer);
    CB1->setObjectName("CB1");
    CB1->setGeometry(50, 20, 180, 22);
    auto* image = new QLabel(printer);
    image->setObjectName("Image1");
    image->setPixmap(PrinterGlyph());
    image->hide();
    auto* properties = new QPushButton(frxExportText("8403"), printer);
    properties->setObjectName("PropButton");
    properties->setGeometry(236, 19, 78, 25);

    QGroupBox* copies = AddGroup("GroupBox3", "8404", 4, 64, 322, 50);
    AddLabel(copies, "Label2", frxExportText("8405"), 8, 22, 150);
    E1 = AddEdit(copies, "E1", 170, 18, 60);
    E1->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,5}"), E1));
    E1->setText("1");
    UpDown1 = new QSpinBox(copies);
    UpDown1->setObjectName("UpDown1");
    UpDown1->setGeometry(232, 18, 18, 21);
    UpDown1->setRange(1, 9999);
    UpDown1->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    connect(UpDown1, &QSpinBox::valueChanged, E1, [this](int v) { E1->setText(QString::number(v)); });

    QGroupBox* init = AddGroup("GroupBox2", "8406", 4, 118, 322, 200);
    AddLabel(init, "Label1", frxExportText("8407"), 8, 22, 90);
    ComboBox1 = new QComboBox(init);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setGeometry(100, 18, 214, 22);
    CheckListBox1 = new QListWidget(init);
    CheckListBox1->setObjectName("CheckListBox1");
    CheckListBox1->setGeometry(8, 46, 306, 116);
    auto* load = new QPushButton("Load...", init);
    load->setObjectName("Button1");
    load->setGeometry(8, 168, 90, 25);
    auto* save = new QPushButton("Save...", init);
    save->setObjectName("Button2");
    save->setGeometry(104, 168, 90, 25);
    AddButtons(328, "OK", "Cancel");

    TfrxPrinters& printers = frxGetPrinterList();
    for (const std::string& name : printers.Printers())
        CB1->addItem(QIcon(PrinterGlyph()), QString::fromStdString(name));
    oldPrinter_ = printers.SelectedIndex();
    CB1->setCurrentIndex(oldPrinter_ >= 0 ? oldPrinter_ : 0);
    connect(CB1, &QComboBox::activated, this, [](int index) { frxGetPrinterList().SelectPrinter(index); });
    connect(properties, &QPushButton::clicked, this, [] {
        if (TfrxCustomPrinter* selected = frxGetPrinterList().GetSelectedPrinter())
            selected->ShowPropertiesDialog();
    });

    TfrxPrinterTypes& types = filter_.PrinterTypes();
    for (int i = 0; i < types.Count(); ++i)
        ComboBox1->addItem(QString::fromStdString(types.Type(i).Name));
    ComboBox1->setCurrentIndex(types.Selected());
    FillCommands();
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int index) {
        filter_.PrinterTypes().Select(index);
        FillCommands();
    });
    connect(CheckListBox1, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        TfrxPrinterType& type = filter_.PrinterTypes().Type(filter_.PrinterTypes().Selected());
        const int row = CheckListBox1->row(item);
        if (row >= 0 && row < static_cast<int>(type.Commands.size()))
            type.Commands[static_cast<size_t>(row)].Enabled = item->checkState() == Qt::Checked;
    });
    connect(load, &QPushButton::clicked, this, [this] {
        if (std::optional<std::string> name = AskTemplateFile(this, false))
            LoadTemplate(*name);
    });
    connect(save, &QPushButton::clicked, this, [this] {
        if (std::optional<std::string> name = AskTemplateFile(this, true))
            SaveTemplate(*name);
    });
}

TfrxPrnInit::~TfrxPrnInit() = default;

void TfrxPrnInit::FillCommands()
{
    const QSignalBlocker block(CheckListBox1);
    CheckListBox1->clear();
    const TfrxPrinterTypes& types = filter_.PrinterTypes();
    for (const TfrxPrinterCommand& command : types.Type(types.Selected()).Commands) {
        auto* item = new QListWidgetItem(QString::fromStdString(command.Name), CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(command.Enabled ? Qt::Checked : Qt::Unchecked);
    }
}

void TfrxPrnInit::LoadTemplate(const std::string& fileName)
{
    try {
        filter_.LoadPrinterInit(fileName);
    } catch (const plat::Exception& e) {
        frxShowErrorMessage(e.Message());
        return;
    }
    const QSignalBlocker block(ComboBox1);
    ComboBox1->setCurrentIndex(filter_.PrinterTypes().Selected());
    FillCommands();
}

void TfrxPrnInit::SaveTemplate(const std::string& fileName)
{
    try {
        filter_.SavePrinterInit(fileName);
    } catch (const plat::Exception& e) {
        frxShowErrorMessage(e.Message());
    }
}

// The copies must be a number from 1 to 9999; anything else is refused with a message.
bool TfrxPrnInit::CanClose()
{
    bool ok = false;
    const int copies = E1->text().toInt(&ok);
    if (!ok || copies < 1 || copies > 9999) {
        frxShowErrorMessage("'" + E1->text().toStdString() + "' is not a valid number of copies (1 to 9999)");
        E1->setFocus();
        return false;
    }
    copies_ = copies;
    return true;
}

void TfrxPrnInit::hideEvent(QHideEvent* event)
{
    if (ModalResult() != plat::mrOk && oldPrinter_ >= 0)
        frxGetPrinterList().SelectPrinter(oldPrinter_);
    TfrxExportDialog::hideEvent(event);
}

} // namespace report

#include "report/designer/window/report_editor.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/gui/file_dialog.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/objects/picture.h"
#include "report/core/model/report.h"
#include "report/core/preview/preview_dialog.h"
#include "report/core/printing/printers.h"
#include "report/core/resources/frx_res.h"
#include "report/core/resources/message_boxes.h"
#include "report/designer/designer.h"
#include "report/designer/dialogs/picture_editor.h"
#include "report/designer/window/designer_form.h"

namespace report {

namespace {

constexpr int kPictureBoxWidth = 160;
constexpr int kPictureBoxHeight = 120;
// Where a printer entry keeps the name stored in the report (the text shown may add the port).
constexpr int kPrinterNameRole = Qt::UserRole;

// The printer list's entries: the background, the printer picture and the text beside it.
class TReportPrinterDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& palette = option.palette;
        painter->fillRect(option.rect, selected ? palette.highlight() : palette.base());
        TfrxImageList& images = frxGetResources().GetPreviewButtonImages();
        if (images.Count() > 2)
            painter->drawImage(option.rect.left() + 2, option.rect.top(), images.Image(2));
        painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
        painter->setFont(option.font);
        const QRect text = option.rect.adjusted(24, 1, 0, 0);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, index.data().toString());
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int height = option.widget && option.widget->logicalDpiY() > 96 ? 19 : 16;
        return {QStyledItemDelegate::sizeHint(option, index).width() + 24, std::max(height, option.fontMetrics.height() + 2)};
    }
};

QLineEdit* ReportNumberBox(const char* name)
{
    auto* box = frxNamed(new QLineEdit, name);
    box->setMaximumWidth(60);
    return box;
}

QString ReportDateText(plat::TDateTime value)
{
    return QString::fromStdString(plat::DateTimeToStr(value));
}

} // namespace

TfrxReportEditorForm::TfrxReportEditorForm(TfrxDesignerForm* designer)
    : TfrxEditorForm(designer), form_(designer), picture_(std::make_unique<TfrxPicture>())
{
    Q_ASSERT(form_);
    Setup("frxReportEditorForm", 4700);
    KeepPlace("TfrxReportEditorForm");
    templates_.SetSorted(true);

    auto* layout = new QVBoxLayout(this);
    PageControl = frxNamed(new QTabWidget(this), "PageControl");
    PageControl->addTab(BuildGeneral(), frxDesignerText(4701));
    PageControl->addTab(BuildInheritance(), frxDesignerText(4728));
    PageControl->addTab(BuildDescription(), frxDesignerText(4709));
    layout->addWidget(PageControl);
    layout->addLayout(OkCancelRow(OkB, CancelB, false));
    SetClientWidth(std::max(420, sizeHint().width()));
    SetClientHeight(std::max(440, sizeHint().height()));

    connect(OkB, &QPushButton::clicked, this, [this] { OkClick(); });
    // Enter in the templates path must not close the dialog.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int index) { OkB->setDefault(index != 1); });
    connect(PathE, &QLineEdit::returnPressed, this, [this] { PathEntered(); });
    connect(PathB, &QToolButton::clicked, this, [this] { BrowseTemplateFolder(); });
    connect(PictureB, &QPushButton::clicked, this, [this] { BrowsePicture(); });
}

TfrxReportEditorForm::~TfrxReportEditorForm() = default;

QWidget* TfrxReportEditorForm::BuildGeneral()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* printerGB = frxNamed(new QGroupBox(frxDesignerText(4702)), "PrinterGB");
    auto* printerGrid = new QGridLayout(printerGB);
    PrintersLB = frxNamed(new QListWidget, "PrintersLB");
    PrintersLB->setItemDelegate(new TReportPrinterDelegate(PrintersLB));
    CopiesE = ReportNumberBox("CopiesE");
    CopiesE->setText("1");
    CollateCB = frxNamed(new QCheckBox(frxDesignerText(4706)), "CollateCB");
    printerGrid->addWidget(PrintersLB, 0, 0, 1, 4);
    printerGrid->addWidget(new QLabel(frxDesignerText(4703)), 1, 0);
    printerGrid->addWidget(CopiesE, 1, 1);
    printerGrid->addWidget(CollateCB, 1, 2);
    printerGrid->setColumnStretch(3, 1);
    layout->addWidget(printerGB);

    auto* generalGB = frxNamed(new QGroupBox(frxDesignerText(4704)), "GeneralGB");
    auto* generalGrid = new QGridLayout(generalGB);
    DoublePassCB = frxNamed(new QCheckBox(frxDesignerText(4707)), "DoublePassCB");
    PrintIfEmptyCB = frxNamed(new QCheckBox(frxDesignerText(4708)), "PrintIfEmptyCB");
    PasswordE = frxNamed(new QLineEdit, "PasswordE");
    generalGrid->addWidget(DoublePassCB, 0, 0, 1, 2);
    generalGrid->addWidget(PrintIfEmptyCB, 1, 0, 1, 2);
    generalGrid->addWidget(new QLabel(frxDesignerText(4705)), 2, 0);
    generalGrid->addWidget(PasswordE, 2, 1);
    layout->addWidget(generalGB);
    return page;
}

QWidget* TfrxReportEditorForm::BuildInheritance()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* box = frxNamed(new QGroupBox(frxDesignerText(4723)), "InheritGB");
    auto* grid = new QGridLayout(box);
    InheritStateL = frxNamed(new QLabel, "InheritStateL");
    InheritStateL->setWordWrap(true);
    DontChangeRB = frxNamed(new QRadioButton(frxDesignerText(4725)), "DontChangeRB");
    DetachRB = frxNamed(new QRadioButton(frxDesignerText(4726)), "DetachRB");
    InheritRB = frxNamed(new QRadioButton(frxDesignerText(4727)), "InheritRB");
    TemplatesLV = frxNamed(new QListWidget, "TemplatesLV");
    TemplatesLV->setViewMode(QListView::IconMode);
    TemplatesLV->setIconSize({32, 32});
    TemplatesLV->setResizeMode(QListView::Adjust);
    TemplatesLV->setMovement(QListView::Static);
    PathE = frxNamed(new QLineEdit, "PathE");
    PathB = frxNamed(new QToolButton, "PathB");
    PathB->setText("...");
    grid->addWidget(InheritStateL, 0, 0, 1, 3);
    grid->addWidget(new QLabel(frxDesignerText(4724)), 1, 0, 1, 3);
    grid->addWidget(DontChangeRB, 2, 0, 1, 3);
    grid->addWidget(DetachRB, 3, 0, 1, 3);
    grid->addWidget(InheritRB, 4, 0, 1, 3);
    grid->addWidget(TemplatesLV, 5, 0, 1, 3);
    grid->addWidget(new QLabel(frxDesignerText(4729)), 6, 0);
    grid->addWidget(PathE, 6, 1);
    grid->addWidget(PathB, 6, 2);
    layout->addWidget(box);
    return page;
}

QWidget* TfrxReportEditorForm::BuildDescription()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* box = frxNamed(new QGroupBox(frxDesignerText(4720)), "DescriptionGB");
    auto* grid = new QGridLayout(box);
    NameE = frxNamed(new QLineEdit, "NameE");
    AuthorE = frxNamed(new QLineEdit, "AuthorE");
    DescriptionE = frxNamed(new QPlainTextEdit, "DescriptionE");
    DescriptionE->setMaximumHeight(70);
    PictureImg = frxNamed(new QLabel, "PictureImg");
    PictureImg->setFixedSize(kPictureBoxWidth, kPictureBoxHeight);
    PictureImg->setFrameShape(QFrame::Box);
    PictureImg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PictureB = frxNamed(new QPushButton(frxDesignerText(4722)), "PictureB");
    grid->addWidget(new QLabel(frxDesignerText(4710)), 0, 0);
    grid->addWidget(NameE, 0, 1, 1, 2);
    grid->addWidget(new QLabel(frxDesignerText(4713)), 1, 0);
    grid->addWidget(AuthorE, 1, 1, 1, 2);
    grid->addWidget(new QLabel(frxDesignerText(4711)), 2, 0, Qt::AlignTop);
    grid->addWidget(DescriptionE, 2, 1, 1, 2);
    grid->addWidget(new QLabel(frxDesignerText(4712)), 3, 0, Qt::AlignTop);
    grid->addWidget(PictureImg, 3, 1);
    grid->addWidget(PictureB, 3, 2, Qt::AlignTop);
    layout->addWidget(box);

    auto* versionGB = frxNamed(new QGroupBox(frxDesignerText(4721)), "VersionGB");
    auto* versionGrid = new QGridLayout(versionGB);
    MajorE = ReportNumberBox("MajorE");
    MinorE = ReportNumberBox("MinorE");
    ReleaseE = ReportNumberBox("ReleaseE");
    BuildE = ReportNumberBox("BuildE");
    const std::pair<int, QLineEdit*> versions[] = {{4714, MajorE}, {4715, MinorE}, {4716, ReleaseE}, {4717, BuildE}};
    int column = 0;
    for (const auto& [id, edit] : versions) {
        versionGrid->addWidget(new QLabel(frxDesignerText(id)), 0, column++);
        versionGrid->addWidget(edit, 0, column++);
    }
    CreatedL = frxNamed(new QLabel, "CreatedL");
    ModifiedL = frxNamed(new QLabel, "ModifiedL");
    versionGrid->addWidget(new QLabel(frxDesignerText(4718)), 1, 0, 1, 2);
    versionGrid->addWidget(CreatedL, 1, 2, 1, 6);
    versionGrid->addWidget(new QLabel(frxDesignerText(4719)), 2, 0, 1, 2);
    versionGrid->addWidget(ModifiedL, 2, 2, 1, 6);
    layout->addWidget(versionGB);
    return page;
}

void TfrxReportEditorForm::FormShow()
{
    TfrxReport* report = Report();
    FillPrinters();
    CollateCB->setChecked(report->PrintOptions()->Collate());
    CopiesE->setText(QString::number(report->PrintOptions()->Copies()));
    DoublePassCB->setChecked(report->EngineOptions()->DoublePass());
    PrintIfEmptyCB->setChecked(report->EngineOptions()->PrintIfEmpty());
    TfrxReportOptions& options = *report->ReportOptions();
    // A password the host program set is not shown nor changed here.
    const bool hostPassword = !options.PresetPassword().empty();
    PasswordE->setEnabled(!hostPassword);
    if (hostPassword) {
        QPalette grey = PasswordE->palette();
        grey.setColor(QPalette::Base, QColor(0x80, 0x80, 0x80));
        PasswordE->setPalette(grey);
        PasswordE->clear();
    } else {
        PasswordE->setText(QString::fromStdString(options.Password()));
    }

    const bool inherited = !plat::Trim(report->ParentReport()).empty();
    InheritStateL->setText(inherited ? frxDesignerText("riInherited").replace("%s", QString::fromStdString(report->ParentReport()))
                                     : frxDesignerText("riNotInherited"));
    DetachRB->setEnabled(inherited);
    DontChangeRB->setChecked(true);
    PathE->setText(QString::fromStdString(form_->TemplateDir()));
    FillTemplates();

    NameE->setText(QString::fromStdString(options.Name()));
    AuthorE->setText(QString::fromStdString(options.Author()));
    QStringList description;
    const plat::TStringList& lines = options.Description()->Lines();
    for (int i = 0; i < lines.Count(); ++i)
        description << QString::fromStdString(lines[i]);
    DescriptionE->setPlainText(description.join('\n'));
    picture_->Assign(*options.Picture());
    ShowPicture();
    MajorE->setText(QString::fromStdString(options.VersionMajor()));
    MinorE->setText(QString::fromStdString(options.VersionMinor()));
    ReleaseE->setText(QString::fromStdString(options.VersionRelease()));
    BuildE->setText(QString::fromStdString(options.VersionBuild()));
    CreatedL->setText(ReportDateText(options.CreateDate()));
    ModifiedL->setText(ReportDateText(options.LastChange()));
}

void TfrxReportEditorForm::FillPrinters()
{
    PrintersLB->clear();
    auto add = [this](const QString& shown, const QString& name) {
        auto* item = new QListWidgetItem(shown, PrintersLB);
        item->setData(kPrinterNameRole, name);
    };
    const QString defaultText = frxDesignerText("prDefault");
    add(defaultText, defaultText);
    TfrxPrinters& printers = frxGetPrinterList();
    const std::vector<std::string>& names = printers.Printers();
    for (size_t i = 0; i < names.size(); ++i) {
        const QString name = QString::fromStdString(names[i]);
        const TfrxCustomPrinter* printer = printers.GetItem(static_cast<int>(i));
        const std::string port = printer ? printer->Port() : std::string();
        add(port.empty() ? name : name + " " + frxDesignerText("rePrnOnPort") + " " + QString::fromStdString(port), name);
    }
    const QString current = QString::fromStdString(Report()->PrintOptions()->Printer());
    for (int i = 0; i < PrintersLB->count(); ++i)
        if (PrintersLB->item(i)->data(kPrinterNameRole).toString() == current)
            PrintersLB->setCurrentRow(i);
}

void TfrxReportEditorForm::FillTemplates()
{
    form_->GetTemplateList(templates_);
    TemplatesLV->clear();
    TfrxImageList& images = frxGetResources().GetWizardImages();
    const QIcon icon = images.Count() > 5 ? QIcon(QPixmap::fromImage(images.Image(5))) : QIcon();
    for (int i = 0; i < templates_.Count(); ++i) {
        auto* item = new QListWidgetItem(icon, QFileInfo(QString::fromStdString(templates_[i])).fileName(), TemplatesLV);
        item->setData(Qt::UserRole, i);
    }
}

void TfrxReportEditorForm::PathEntered()
{
    const std::string folder = PathE->text().toStdString();
    if (folder.empty() || !QFileInfo(PathE->text()).isDir())
        return;
    form_->SetTemplateDir(folder);
    FillTemplates();
}

void TfrxReportEditorForm::BrowseTemplateFolder()
{
    plat::TFileDialogRequest request;
    request.owner = this;
    request.kind = plat::TFileDialogKind::Folder;
    request.caption = "Select folder";
    request.folder = PathE->text();
    request.where = plat::TDialogFolder::AsGiven;
    const plat::TFileChoice choice = plat::RunFileDialog(request);
    if (!choice.chosen)
        return;
    PathE->setText(choice.fileName);
    form_->SetTemplateDir(PathE->text().toStdString());
    FillTemplates();
}

void TfrxReportEditorForm::BrowsePicture()
{
    TfrxPictureEditorForm editor(Designer());
    editor.Picture().Assign(*picture_);
    if (!editor.Execute())
        return;
    picture_->Assign(editor.Picture());
    ShowPicture();
}

void TfrxReportEditorForm::ShowPicture()
{
    PictureImg->setPixmap(frxPictureInBox(*picture_, kPictureBoxWidth, kPictureBoxHeight));
}

void TfrxReportEditorForm::OkClick()
{
    const bool checked = frxCheckNumberBoxes({{CopiesE, 4703, true},
                                              {MajorE, 4714, true, true},
                                              {MinorE, 4715, true, true},
                                              {ReleaseE, 4716, true, true},
                                              {BuildE, 4717, true, true}});
    if (!checked)
        return;
    SetModalResult(plat::mrOk);
}

void TfrxReportEditorForm::FormHide(int modalResult)
{
    if (modalResult != plat::mrOk)
        return;
    TfrxReport* report = Report();
    TfrxPrintOptions& print = *report->PrintOptions();
    if (const QListWidgetItem* printer = PrintersLB->currentItem()) {
        print.SetPrinter(printer->data(kPrinterNameRole).toString().toStdString());
        frxGetPrinterList().SelectPrinterNamed(print.Printer());
    }
    print.SetCollate(CollateCB->isChecked());
    print.SetCopies(plat::StrToInt(CopiesE->text().trimmed().toStdString()));
    report->EngineOptions()->SetDoublePass(DoublePassCB->isChecked());
    report->EngineOptions()->SetPrintIfEmpty(PrintIfEmptyCB->isChecked());
    TfrxReportOptions& options = *report->ReportOptions();
    if (options.PresetPassword().empty())
        options.SetPassword(PasswordE->text().toStdString());
    ApplyInheritance();
    options.SetName(NameE->text().toStdString());
    options.SetAuthor(AuthorE->text().toStdString());
    options.Description()->Lines().SetText(DescriptionE->toPlainText().toStdString());
    options.SetPicture(picture_.get());
    options.SetVersionMajor(MajorE->text().trimmed().toStdString());
    options.SetVersionMinor(MinorE->text().trimmed().toStdString());
    options.SetVersionRelease(ReleaseE->text().trimmed().toStdString());
    options.SetVersionBuild(BuildE->text().trimmed().toStdString());
}

void TfrxReportEditorForm::ApplyInheritance()
{
    if (DontChangeRB->isChecked())
        return;
    TfrxReport* report = Report();
    form_->ResetSelection();
    try {
        if (DetachRB->isChecked()) {
            report->SetParentReport("");
        } else if (const QListWidgetItem* item = TemplatesLV->currentItem(); item && InheritRB->isChecked()) {
            report->SetParentReport("");
            report->SetAncestorTemplate(templates_[item->data(Qt::UserRole).toInt()], 0);
        }
    } catch (const std::exception& e) {
        form_->ReloadReport();
        frxShowErrorMessage(e.what());
        return;
    }
    form_->ReloadReport();
}

void frxReportOptionsCommand(TfrxDesignerForm& designer)
{
    if (!designer.Allows(TfrxDesigner::drDontChangeReportOptions))
        return;
    TfrxReportEditorForm dialog(&designer);
    if (dialog.Execute())
        designer.SetModified(true);
}

} // namespace report

#include "report/designer/wizards/std_wizard_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/graphics/canvas.h"
#include "platform/rtl/streams.h"
#include "report/core/model/datasets/db_dataset.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/registries.h"
#include "report/core/model/report.h"
#include "report/core/model/styles.h"
#include "report/core/resources/frx_res.h"
#include "report/core/util/temp_files.h"
#include "report/designer/wizards/std_wizard.h"
#include "report/designer/wizards/wizard_builder.h"
#include "report/designer/wizards/wizard_host.h"
#include "report/designer/wizards/wizard_samples.h"

namespace report {

namespace {

// A preview of a report's text objects: black outline, window-coloured ground, each object
// drawn at scale 1, 10 pixels in from the top left.
class TWizardPreviewBox : public QWidget {
public:
    TWizardPreviewBox(TfrxReport& report, const char* name, QWidget* parent) : QWidget(parent), report_(report)
    {
        setObjectName(name);
        setMinimumSize(460, 230);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Base));
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        plat::TCanvas canvas(&painter);
        for (TfrxComponent* c : report_.GetAllObjects())
            if (auto* memo = qobject_cast<TfrxCustomMemoView*>(c))
                memo->DrawOnCanvas(canvas, 1, 1, 10, 10);
    }

private:
    TfrxReport& report_;
};

void LoadWizardReport(TfrxReport& report, const std::string& xml)
{
    plat::TStringStream stream(xml);
    report.LoadFromStream(stream);
}

QStringList WizardListTexts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

std::vector<std::string> WizardListStrings(const QListWidget* list)
{
    std::vector<std::string> texts;
    for (const QString& text : WizardListTexts(list))
        texts.push_back(text.toStdString());
    return texts;
}

// A page for the orientation picture: portrait or landscape, with a letter on it.
QPixmap WizardOrientationPicture(bool landscape)
{
    QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    const QRect sheet = landscape ? QRect(3, 10, 42, 30) : QRect(9, 3, 30, 42);
    p.setPen(QColor(40, 40, 40));
    p.setBrush(Qt::white);
    p.drawRect(sheet);
    QFont font("Arial");
    font.setPixelSize(22);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(30, 80, 190));
    p.drawText(sheet, Qt::AlignCenter, "A");
    return QPixmap::fromImage(image);
}

QPushButton* WizardButton(const QString& text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

QListWidget* WizardList(const char* name, bool multiSelect, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    if (multiSelect)
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

QLabel* StepLabel(int id, QWidget* parent)
{
    auto* label = new QLabel(frxDesignerText(id), parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// A page of two lists side by side: the step's text above, "Available fields:" over the left
// list and the caption over the right one, the buttons that move entries between them in the
// middle and the right list's up and down buttons beside it.
void LayListPair(QWidget* page, int stepId, int rightCaptionId, QListWidget* left, QListWidget* right,
                 std::initializer_list<QPushButton*> moves, QPushButton* up, QPushButton* down)
{
    auto* grid = new QGridLayout(page);
    grid->addWidget(StepLabel(stepId, page), 0, 0, 1, 4);
    grid->addWidget(new QLabel(frxDesignerText(5618), page), 1, 0);
    grid->addWidget(new QLabel(frxDesignerText(rightCaptionId), page), 1, 2);
    grid->addWidget(left, 2, 0);
    grid->addWidget(right, 2, 2);
    auto* middle = new QVBoxLayout;
    for (QPushButton* button : moves)
        middle->addWidget(button);
    middle->addStretch();
    grid->addLayout(middle, 2, 1);
    auto* order = new QVBoxLayout;
    order->addWidget(up);
    order->addWidget(down);
    order->addStretch();
    grid->addLayout(order, 2, 3);
}

} // namespace

TfrxStdWizardForm::TfrxStdWizardForm(TfrxCustomDesigner* designer, bool dotMatrix)
    : TfrxEditorForm(designer), dotMatrix_(dotMatrix), layoutReport_(std::make_unique<TfrxReport>()),
      styleReport_(std::make_unique<TfrxReport>()), styleSheet_(std::make_unique<TfrxStyleSheet>())
{
    Setup("frxStdWizardForm", 5600);
    KeepPlace("TfrxStdWizardForm");
    LoadWizardReport(*styleReport_, frxWizardStylePreview());
    frxLoadWizardStyleSheet(*styleSheet_, frxGetModuleFolder() + "wizstyle.xml");

    auto* layout = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    Pages->setObjectName("Pages");
    Pages->addTab(BuildDataPage(), frxDesignerText(5601));
    Pages->addTab(BuildFieldsPage(), frxDesignerText(5602));
    Pages->addTab(BuildGroupsPage(), frxDesignerText(5603));
    Pages->addTab(BuildLayoutPage(), frxDesignerText(5604));
    Pages->addTab(BuildStylePage(), frxDesignerText(5605));
    layout->addWidget(Pages);
    auto* row = new QHBoxLayout;
    row->addStretch();
    BackB = WizardButton(frxDesignerText(5627), "BackB", this);
    NextB = WizardButton(frxDesignerText(5628), "NextB", this);
    FinishB = WizardButton(frxDesignerText(5629), "FinishB", this);
    CancelB = WizardButton(frxDesignerText(2), "CancelB", this);
    NextB->setDefault(true);
    for (QPushButton* button : {BackB, NextB, FinishB, CancelB})
        row->addWidget(button);
    layout->addLayout(row);
    connect(BackB, &QPushButton::clicked, this, [this] { GoBack(); });
    connect(NextB, &QPushButton::clicked, this, [this] { GoNext(); });
    connect(FinishB, &QPushButton::clicked, this, [this] { SetModalResult(plat::mrOk); });
    connect(CancelB, &QPushButton::clicked, this, [this] { SetModalResult(plat::mrCancel); });
    connect(Pages, &QTabWidget::currentChanged, this, [this] { PageChanged(); });
    SetClientWidth(std::max(560, sizeHint().width()));
    SetClientHeight(std::max(420, sizeHint().height()));
}

TfrxStdWizardForm::~TfrxStdWizardForm() = default;

// --- pages ---------------------------------------------------------------------------------------

QWidget* TfrxStdWizardForm::BuildDataPage()
{
    auto* page = new QWidget;
    page->setObjectName("DataTab");
    auto* grid = new QGridLayout(page);
    grid->addWidget(StepLabel(5606, page), 0, 0, 1, 3);
    DatasetsCB = new QComboBox(page);
    DatasetsCB->setObjectName("DatasetsCB");
    grid->addWidget(DatasetsCB, 1, 0, 1, 3);
    NewTableB = WizardButton(frxDesignerText(5630), "NewTableB", page);
    NewQueryB = WizardButton(frxDesignerText(5631), "NewQueryB", page);
    grid->addWidget(NewTableB, 2, 0);
    grid->addWidget(NewQueryB, 2, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(3, 1);
    connect(DatasetsCB, &QComboBox::activated, this, [this] { DataSetChosen(); });
    connect(NewTableB, &QPushButton::clicked, this, [this] { RunDataWizard("TfrxDBTableWizard"); });
    connect(NewQueryB, &QPushButton::clicked, this, [this] { RunDataWizard("TfrxDBQueryWizard"); });
    return page;
}

QWidget* TfrxStdWizardForm::BuildFieldsPage()
{
    auto* page = new QWidget;
    page->setObjectName("FieldsTab");
    FieldsLB = WizardList("FieldsLB", true, page);
    SelectedFieldsLB = WizardList("SelectedFieldsLB", true, page);
    AddFieldB = WizardButton(frxDesignerText(5611), "AddFieldB", page);
    AddAllFieldsB = WizardButton(frxDesignerText(5612), "AddAllFieldsB", page);
    RemoveFieldB = WizardButton(frxDesignerText(5613), "RemoveFieldB", page);
    RemoveAllFieldsB = WizardButton(frxDesignerText(5614), "RemoveAllFieldsB", page);
    FieldUpB = WizardButton(QString::fromUtf8("\u25b2"), "FieldUpB", page);
    FieldDownB = WizardButton(QString::fromUtf8("\u25bc"), "FieldDownB", page);
    LayListPair(page, 5607, 5617, FieldsLB, SelectedFieldsLB, {AddFieldB, AddAllFieldsB, RemoveFieldB, RemoveAllFieldsB},
                FieldUpB, FieldDownB);
    connect(AddFieldB, &QPushButton::clicked, this, [this] { AddFields(); });
    connect(AddAllFieldsB, &QPushButton::clicked, this, [this] { AddAllFields(); });
    connect(RemoveFieldB, &QPushButton::clicked, this, [this] { RemoveFields(); });
    connect(RemoveAllFieldsB, &QPushButton::clicked, this, [this] { RemoveAllFields(); });
    connect(FieldUpB, &QPushButton::clicked, this, [this] { SwapCurrent(SelectedFieldsLB, -1); });
    connect(FieldDownB, &QPushButton::clicked, this, [this] { SwapCurrent(SelectedFieldsLB, 1); });
    connect(FieldsLB, &QListWidget::itemDoubleClicked, this, [this] { AddFields(); });
    connect(SelectedFieldsLB, &QListWidget::itemDoubleClicked, this, [this] { RemoveFields(); });
    return page;
}

QWidget* TfrxStdWizardForm::BuildGroupsPage()
{
    auto* page = new QWidget;
    page->setObjectName("GroupsTab");
    AvailableFieldsLB = WizardList("AvailableFieldsLB", false, page);
    GroupsLB = WizardList("GroupsLB", false, page);
    AddGroupB = WizardButton(frxDesignerText(5615), "AddGroupB", page);
    RemoveGroupB = WizardButton(frxDesignerText(5616), "RemoveGroupB", page);
    GroupUpB = WizardButton(QString::fromUtf8("\u25b2"), "GroupUpB", page);
    GroupDownB = WizardButton(QString::fromUtf8("\u25bc"), "GroupDownB", page);
    LayListPair(page, 5608, 5619, AvailableFieldsLB, GroupsLB, {AddGroupB, RemoveGroupB}, GroupUpB, GroupDownB);
    connect(AddGroupB, &QPushButton::clicked, this, [this] { AddGroup(); });
    connect(RemoveGroupB, &QPushButton::clicked, this, [this] { RemoveGroup(); });
    connect(GroupUpB, &QPushButton::clicked, this, [this] { SwapCurrent(GroupsLB, -1); });
    connect(GroupDownB, &QPushButton::clicked, this, [this] { SwapCurrent(GroupsLB, 1); });
    connect(AvailableFieldsLB, &QListWidget::itemDoubleClicked, this, [this] { AddGroup(); });
    connect(GroupsLB, &QListWidget::itemDoubleClicked, this, [this] { RemoveGroup(); });
    return page;
}

QWidget* TfrxStdWizardForm::BuildLayoutPage()
{
    auto* page = new QWidget;
    page->setObjectName("LayoutTab");
    auto* grid = new QGridLayout(page);
    grid->addWidget(StepLabel(5609, page), 0, 0, 1, 2);
    auto* orientation = new QGroupBox(frxDesignerText(5620), page);
    orientation->setObjectName("OrientationGB");
    auto* orientationRows = new QGridLayout(orientation);
    PortraitRB = new QRadioButton(frxDesignerText(5622), orientation);
    PortraitRB->setObjectName("PortraitRB");
    LandscapeRB = new QRadioButton(frxDesignerText(5623), orientation);
    LandscapeRB->setObjectName("LandscapeRB");
    OrientationImage = new QLabel(orientation);
    OrientationImage->setObjectName("OrientationImage");
    orientationRows->addWidget(PortraitRB, 0, 0);
    orientationRows->addWidget(LandscapeRB, 1, 0);
    orientationRows->addWidget(OrientationImage, 0, 1, 2, 1);
    auto* layoutBox = new QGroupBox(frxDesignerText(5621), page);
    layoutBox->setObjectName("LayoutGB");
    auto* layoutRows = new QVBoxLayout(layoutBox);
    TabularRB = new QRadioButton(frxDesignerText(5624), layoutBox);
    TabularRB->setObjectName("TabularRB");
    ColumnarRB = new QRadioButton(frxDesignerText(5625), layoutBox);
    ColumnarRB->setObjectName("ColumnarRB");
    layoutRows->addWidget(TabularRB);
    layoutRows->addWidget(ColumnarRB);
    FitWidthCB = new QCheckBox(frxDesignerText(5626), page);
    FitWidthCB->setObjectName("FitWidthCB");
    FitWidthCB->setChecked(true);
    PortraitRB->setChecked(true);
    TabularRB->setChecked(true);
    LayoutPB = new TWizardPreviewBox(*layoutReport_, "LayoutPB", page);
    auto* left = new QVBoxLayout;
    left->addWidget(orientation);
    left->addWidget(layoutBox);
    left->addWidget(FitWidthCB);
    left->addStretch();
    grid->addLayout(left, 1, 0);
    grid->addWidget(LayoutPB, 1, 1);
    grid->setColumnStretch(1, 1);
    connect(PortraitRB, &QRadioButton::toggled, this, [this] { OrientationChosen(); });
    connect(TabularRB, &QRadioButton::toggled, this, [this] { LayoutChosen(); });
    OrientationChosen();
    return page;
}

QWidget* TfrxStdWizardForm::BuildStylePage()
{
    auto* page = new QWidget;
    page->setObjectName("StyleTab");
    auto* grid = new QGridLayout(page);
    grid->addWidget(StepLabel(5610, page), 0, 0, 1, 2);
    StyleLB = WizardList("StyleLB", false, page);
    StyleLB->setMaximumWidth(140);
    StylePB = new TWizardPreviewBox(*styleReport_, "StylePB", page);
    grid->addWidget(StyleLB, 1, 0);
    grid->addWidget(StylePB, 1, 1);
    grid->setColumnStretch(1, 1);
    connect(StyleLB, &QListWidget::currentRowChanged, this, [this] { StyleChosen(); });
    return page;
}

// --- showing and steps ---------------------------------------------------------------------------

void TfrxStdWizardForm::FormShow()
{
    TfrxCustomDesigner* designer = Designer();
    designer->ResetSelection();
    frxMakeWizardPages(*Report(), dotMatrix_);
    if (TfrxWizardHost* host = frxWizardHostOf(designer))
        host->ApplyReportDefaults();
    designer->ReloadReport();
    FillDataSets();
    if (DatasetsCB->count() > 0)
        DatasetsCB->setCurrentIndex(0);
    DataSetChosen();
    StyleLB->clear();
    for (int i = 0; i < styleSheet_->Count(); ++i)
        StyleLB->addItem(QString::fromStdString(styleSheet_->GetItems(i)->Name()));
    if (StyleLB->count() > 0)
        StyleLB->setCurrentRow(0);
    LayoutChosen();
    if (dotMatrix_)
        Pages->removeTab(Pages->indexOf(StyleLB->parentWidget()));
    Pages->setCurrentIndex(0);
    PageChanged();
}

void TfrxStdWizardForm::FormHide(int modalResult)
{
    if (modalResult == plat::mrOk)
        Finish();
}

void TfrxStdWizardForm::GoNext()
{
    if (Pages->currentIndex() < Pages->count() - 1)
        Pages->setCurrentIndex(Pages->currentIndex() + 1);
}

void TfrxStdWizardForm::GoBack()
{
    if (Pages->currentIndex() > 0)
        Pages->setCurrentIndex(Pages->currentIndex() - 1);
}

void TfrxStdWizardForm::PageChanged()
{
    NextB->setEnabled(Pages->currentIndex() < Pages->count() - 1);
    BackB->setEnabled(Pages->currentIndex() > 0);
    if (Pages->currentWidget() == GroupsLB->parentWidget() && AvailableFieldsLB->count() > 0)
        AvailableFieldsLB->setCurrentRow(0);
}

// --- data ----------------------------------------------------------------------------------------

void TfrxStdWizardForm::FillDataSets()
{
    DatasetsCB->clear();
    plat::TStringList available;
    Report()->ListAvailableDataSets(available);
    available.Sort();
    for (int i = 0; i < available.Count(); ++i) {
        auto* dataSet = qobject_cast<TfrxCustomDBDataSet*>(static_cast<plat::TComponent*>(available.Objects(i)));
        if (dataSet)
            DatasetsCB->addItem(QString::fromStdString(dataSet->UserName()),
                                QVariant::fromValue(static_cast<QObject*>(dataSet)));
    }
}

TfrxDataSet* TfrxStdWizardForm::CurrentDataSet() const
{
    return qobject_cast<TfrxDataSet*>(DatasetsCB->currentData().value<QObject*>());
}

void TfrxStdWizardForm::DataSetChosen()
{
    SelectedFieldsLB->clear();
    ListAvailableFields();
    ResetGroups();
}

void TfrxStdWizardForm::ListAvailableFields()
{
    FieldsLB->clear();
    if (TfrxDataSet* dataSet = CurrentDataSet()) {
        plat::TStringList fields;
        dataSet->GetFieldList(fields);
        for (int i = 0; i < fields.Count(); ++i)
            FieldsLB->addItem(QString::fromStdString(fields.Strings(i)));
    }
    if (FieldsLB->count() > 0)
        FieldsLB->setCurrentRow(0);
}

void TfrxStdWizardForm::ResetGroups()
{
    AvailableFieldsLB->clear();
    AvailableFieldsLB->addItems(WizardListTexts(SelectedFieldsLB));
    GroupsLB->clear();
}

void TfrxStdWizardForm::RunDataWizard(const char* className)
{
    const TfrxWizardCollection& registry = frxGetWizardRegistry();
    for (int i = 0; i < registry.Count(); ++i) {
        const TfrxWizardItem& item = registry.GetItem(i);
        if (item.ClassRef.Name != className)
            continue;
        const std::unique_ptr<TfrxCustomWizard> wizard = item.ClassRef.Create(nullptr);
        if (!wizard)
            return;
        wizard->SetDesigner(Designer());
        TfrxReport* report = Report();
        report->DataSets().Clear();
        if (wizard->Execute()) {
            FillDataSets();
            const std::string name = report->DataSets().Count() > 0 && report->DataSets()[0]->DataSet()
                                         ? frxDataSetUserName(report->DataSets()[0]->DataSet())
                                         : std::string();
            DatasetsCB->setCurrentIndex(DatasetsCB->findText(QString::fromStdString(name)));
            DataSetChosen();
            report->DataSets().Clear();
            Designer()->ReloadReport();
        }
        return;
    }
}

// --- fields and groups ------------------------------------------------------------------------------

void TfrxStdWizardForm::MoveSelected(QListWidget* from, QListWidget* to)
{
    int first = -1;
    for (int i = 0; i < from->count();) {
        if (!from->item(i)->isSelected()) {
            ++i;
            continue;
        }
        if (first < 0)
            first = i;
        to->addItem(from->takeItem(i)->text());
    }
    from->clearSelection();
    if (from->count() > 0 && first >= 0)
        from->setCurrentRow(std::min(first, from->count() - 1));
    ResetGroups();
}

void TfrxStdWizardForm::AddFields()
{
    if (!FieldsLB->currentItem())
        return;
    MoveSelected(FieldsLB, SelectedFieldsLB);
}

void TfrxStdWizardForm::AddAllFields()
{
    if (FieldsLB->count() == 0)
        return;
    // Every field of the data set, in its order: those chosen before are not listed twice.
    SelectedFieldsLB->clear();
    ListAvailableFields();
    FieldsLB->selectAll();
    MoveSelected(FieldsLB, SelectedFieldsLB);
}

void TfrxStdWizardForm::RemoveFields()
{
    if (!SelectedFieldsLB->currentItem())
        return;
    MoveSelected(SelectedFieldsLB, FieldsLB);
}

void TfrxStdWizardForm::RemoveAllFields()
{
    ListAvailableFields();
    SelectedFieldsLB->clear();
    ResetGroups();
}

void TfrxStdWizardForm::SwapCurrent(QListWidget* list, int step)
{
    const int row = list->currentRow();
    const int other = row + step;
    if (row < 0 || other < 0 || other >= list->count())
        return;
    QListWidgetItem* item = list->takeItem(row);
    list->insertItem(other, item);
    list->clearSelection();
    // Up keeps the selection on the row; Down follows the entry.
    list->setCurrentRow(step < 0 ? row : other);
    if (list == SelectedFieldsLB)
        ResetGroups();
}

void TfrxStdWizardForm::AddGroup()
{
    const int row = AvailableFieldsLB->currentRow();
    if (row < 0)
        return;
    GroupsLB->addItem(AvailableFieldsLB->takeItem(row)->text());
    if (AvailableFieldsLB->count() > 0)
        AvailableFieldsLB->setCurrentRow(std::min(row, AvailableFieldsLB->count() - 1));
}

void TfrxStdWizardForm::RemoveGroup()
{
    const int row = GroupsLB->currentRow();
    if (row < 0)
        return;
    AvailableFieldsLB->addItem(GroupsLB->takeItem(row)->text());
    if (GroupsLB->count() > 0)
        GroupsLB->setCurrentRow(std::min(row, GroupsLB->count() - 1));
}

// --- layout and style ----------------------------------------------------------------------------------

void TfrxStdWizardForm::OrientationChosen()
{
    OrientationImage->setPixmap(WizardOrientationPicture(LandscapeRB->isChecked()));
}

void TfrxStdWizardForm::LayoutChosen()
{
    LoadWizardReport(*layoutReport_, ColumnarRB->isChecked() ? frxWizardColumnarPreview() : frxWizardTabularPreview());
    if (styleSheet_->Count() > 0)
        layoutReport_->SetStyles(styleSheet_->GetItems(0));
    LayoutPB->update();
}

void TfrxStdWizardForm::StyleChosen()
{
    const int row = StyleLB->currentRow();
    if (row >= 0 && row < styleSheet_->Count())
        styleReport_->SetStyles(styleSheet_->GetItems(row));
    StylePB->update();
}

// --- finishing -------------------------------------------------------------------------------------------

TfrxWizardChoice TfrxStdWizardForm::Choice() const
{
    TfrxWizardChoice choice;
    choice.DataSet = CurrentDataSet();
    choice.Columns = WizardListStrings(AvailableFieldsLB);
    choice.Groups = WizardListStrings(GroupsLB);
    choice.Landscape = LandscapeRB->isChecked();
    choice.Columnar = ColumnarRB->isChecked();
    choice.FitToWidth = FitWidthCB->isChecked();
    choice.DotMatrix = dotMatrix_;
    const int style = StyleLB->currentRow();
    choice.Style = style >= 0 && style < styleSheet_->Count() ? styleSheet_->GetItems(style) : nullptr;
    return choice;
}

void TfrxStdWizardForm::Finish()
{
    TfrxCustomDesigner* designer = Designer();
    designer->ResetSelection();
    try {
        frxBuildWizardReport(*Report(), Choice());
    } catch (...) {
        designer->ReloadReport();
        throw;
    }
    designer->ReloadReport();
}

} // namespace report

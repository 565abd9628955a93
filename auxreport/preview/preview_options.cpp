#include "auxreport/preview/preview_options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "auxreport/core/banded/pos_size_units.h"
#include "auxreport/preview/dialog_buttons.h"
#include "auxreport/preview/preview_panel.h"
#include "auxreport/preview/prv_editors.h"
#include "auxreport/core/model/registries.h"
#include "auxreport/core/util/ui_texts.h"
#include "platform/component/classes.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

// ---- TprPreviewPanelForm ----

TprPreviewPanelForm::TprPreviewPanelForm(TprPreviewPanel* panel) : TprToolWindowForm(panel), panel_(panel)
{
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

QWidget* TprPreviewPanelForm::GetOwnerControl()
{
    return panel_;
}

void TprPreviewPanelForm::ApplyObjectsProps()
{
    panel_->ApplyObjectsProps();
}

// ---- TprPreviewObjectsPropsForm ----

namespace {

// Left, Right, Top, Bottom, Width, Height of a page-space rectangle.
int BoundValue(const plat::TRect& r, int index)
{
    const int values[6] = {r.Left, r.Right, r.Top, r.Bottom, r.Width(), r.Height()};
    return values[index];
}

bool Horizontal(int index)
{
    return index == 0 || index == 1 || index == 4;
}

bool ReadNumber(const QLineEdit* edit, double& value)
{
    try {
        value = plat::StrToFloat(edit->text().trimmed().toStdString());
        return true;
    } catch (const plat::Exception&) {
        return false;
    }
}

} // namespace

TprPreviewObjectsPropsForm::TprPreviewObjectsPropsForm(TprPreviewPanel* panel) : TprCustomPreviewObjectsPropsForm(panel)
{
    setObjectName("TprPreviewObjectsPropsForm");
    auto* layout = new QVBoxLayout(this);
    emptyLabel_ = new QLabel("No objects selected or unaible to show properties of selected objects", this);
    emptyLabel_->setWordWrap(true);
    layout->addWidget(emptyLabel_);
    pages_ = new QTabWidget(this);
    pages_->setObjectName("PC");
    layout->addWidget(pages_);
    auto* sizes = new QWidget;
    sizes->setObjectName("SizesSheet");
    auto* unitsLabel = new QLabel("Units:", sizes);
    unitsLabel->setGeometry(4, 4, 48, 21);
    unitsLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    units_ = new QComboBox(sizes);
    units_->setObjectName("CBUnits");
    units_->setGeometry(60, 4, 185, 21);
    units_->addItems({"Pixels", "Millimeters", "Centimetres", "Inches", "Meters"});
    struct Place { const char* caption; int x, y; };
    const Place places[6] = {{"Left:", 4, 32}, {"Right:", 4, 80}, {"Top:", 4, 56},
                             {"Bottom:", 4, 104}, {"Width:", 132, 80}, {"Height:", 132, 104}};
    static const char* const names[6] = {"EDLeft", "EDRight", "EDTop", "EDBottom", "EDWidth", "EDHeight"};
    for (int i = 0; i < 6; ++i) {
        auto* label = new QLabel(places[i].caption, sizes);
        label->setGeometry(places[i].x, places[i].y, 48, 21);
        auto* edit = new QLineEdit(sizes);
        edit->setObjectName(names[i]);
        edit->setGeometry(places[i].x + 56, places[i].y, 65, 21);
        connect(edit, &QLineEdit::textEdited, this, [this, i] {
            if (!loading_)
                changed_[static_cast<size_t>(i)] = true;
        });
        edits_[static_cast<size_t>(i)] = edit;
    }
    sizesTab_ = sizes;
    pages_->addTab(sizes, "Sizes and position");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("bOK");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("bCancel");
    buttons->button(QDialogButtonBox::Apply)->setObjectName("bApply");
    connect(buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, [this] { ApplyAll(); hide(); });
    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, [this] { ApplyAll(); });
    connect(buttons->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this, [this] { hide(); });
    layout->addWidget(buttons);
    connect(units_, &QComboBox::currentIndexChanged, this, [this](int index) { SetCurrentUnits(index); });
    resize(280, 220);
    UpdateInfo();
}

void TprPreviewObjectsPropsForm::SetCurrentUnits(int units)
{
    units = std::clamp(units, 0, 4);
    if (units == currentUnits_)
        return;
    // Every readable value is shown again in the new unit.
    for (int i = 0; i < 6; ++i) {
        double value;
        QLineEdit* edit = edits_[static_cast<size_t>(i)];
        if (!ReadNumber(edit, value))
            continue;
        const int pixels = prPosSizeUnitsToPixels(static_cast<TprPosSizeUnits>(currentUnits_), Horizontal(i), value);
        const bool wasLoading = loading_;
        loading_ = true;
        edit->setText(QString::fromStdString(
            prPixelsToPosSizeUnitsText(pixels, static_cast<TprPosSizeUnits>(units), Horizontal(i))));
        loading_ = wasLoading;
    }
    currentUnits_ = units;
    units_->setCurrentIndex(units);
}

TprPreviewObjectsPropsForm::~TprPreviewObjectsPropsForm()
{
    RemoveEditor();
}

void TprPreviewObjectsPropsForm::RemoveEditor()
{
    if (!editor_)
        return;
    // The sizes page goes back to the window's own page control.
    pages_->addTab(sizesTab_, "Sizes and position");
    editor_.reset();
    editorClass_.clear();
}

// The editor of the selection: the one of its objects' class when all share it, else none.
std::string TprPreviewObjectsPropsForm::SelectionEditorClass() const
{
    const auto& selection = Panel()->Selection();
    if (selection.empty())
        return {};
    const std::string versionClass = plat::RegisteredClassName(selection[0]);
    const bool same = std::all_of(selection.begin(), selection.end(), [&](const TprExObjRecVersion* o) {
        return plat::AnsiSameText(plat::RegisteredClassName(o), versionClass);
    });
    return same ? prPreviewFormClassName(versionClass) : std::string();
}

void TprPreviewObjectsPropsForm::UpdateInfo()
{
    const int count = Panel()->GetSelCount();
    const std::string editorClass = SelectionEditorClass();
    if (editor_ && editorClass != editorClass_)
        RemoveEditor();
    if (!editorClass.empty() && !editor_) {
        editor_ = prCreatePreviewEditor(editorClass, this, Panel());
        if (editor_) {
            editorClass_ = editorClass;
            static_cast<QBoxLayout*>(layout())->insertWidget(1, editor_.get(), 1);
            editor_->PC()->addTab(sizesTab_, "Sizes and position");
        }
    }
    emptyLabel_->setVisible(count == 0);
    pages_->setVisible(count > 0 && !editor_);
    if (editor_)
        editor_->setVisible(count > 0);
    if (editor_ && count > 0)
        setWindowTitle(count == 1 ? QString("Properties selected object") : QString("%1 objects selected").arg(count));
    else
        setWindowTitle({});
    if (editor_)
        editor_->LoadFromSelection();
    changed_.fill(false);
    ShowValues();
}

void TprPreviewObjectsPropsForm::ShowValues()
{
    loading_ = true;
    const auto& selection = Panel()->Selection();
    for (int i = 0; i < 6; ++i) {
        QString text;
        if (!selection.empty()) {
            const int first = BoundValue(selection[0]->DrawRect, i);
            const bool same = std::all_of(selection.begin(), selection.end(),
                                          [&](const TprExObjRecVersion* o) { return BoundValue(o->DrawRect, i) == first; });
            if (same)
                text = QString::fromStdString(
                    prPixelsToPosSizeUnitsText(first, static_cast<TprPosSizeUnits>(currentUnits_), Horizontal(i)));
        }
        edits_[static_cast<size_t>(i)]->setText(text);
    }
    loading_ = false;
}

void TprPreviewObjectsPropsForm::ApplyAll()
{
    if (Panel()->GetSelCount() == 0)
        return;
    // An editor shown for other objects than those chosen now writes nothing into them: the
    // window shows the chosen ones instead.
    if (editor_ && SelectionEditorClass() != editorClass_) {
        UpdateInfo();
        return;
    }
    for (int i = 0; i < 6; ++i) {
        double value;
        if (!changed_[static_cast<size_t>(i)] || !ReadNumber(edits_[static_cast<size_t>(i)], value))
            continue;
        Panel()->SetSelectionBounds(
            i, prPosSizeUnitsToPixels(static_cast<TprPosSizeUnits>(currentUnits_), Horizontal(i), value));
    }
    if (editor_)
        editor_->Apply();
    ApplyObjectsProps();
}

void TprPreviewObjectsPropsForm::keyPressEvent(QKeyEvent* event)
{
    const auto mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (event->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
        hide();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (mods == Qt::ControlModifier || mods == Qt::AltModifier)) {
        ApplyAll();
        Panel()->setFocus();
        return;
    }
    TprCustomPreviewObjectsPropsForm::keyPressEvent(event);
}

void TprPreviewObjectsPropsForm::LoadFromIni(plat::TCustomIniFile& ini, const std::string& section)
{
    TprCustomPreviewObjectsPropsForm::LoadFromIni(ini, section);
    SetCurrentUnits(std::max(0, ini.ReadInteger(section, "CurrentUnits", 0)));
}

void TprPreviewObjectsPropsForm::SaveToIni(plat::TCustomIniFile& ini, const std::string& section)
{
    TprCustomPreviewObjectsPropsForm::SaveToIni(ini, section);
    ini.WriteInteger(section, "CurrentUnits", currentUnits_);
}

TprCustomPreviewObjectsPropsForm* prCreatePreviewObjectsPropsForm(TprPreviewPanel* panel)
{
    auto* form = new TprPreviewObjectsPropsForm(panel);
    form->AfterCreate();
    return form;
}

void prUpdateObjectsPropsForm(TprCustomPreviewObjectsPropsForm* form)
{
    form->UpdateInfo();
}

int prToolWindowOpacity(const TprCustomPreviewObjectsPropsForm* form)
{
    return form->GetOpacity();
}

void prSetToolWindowOpacity(TprCustomPreviewObjectsPropsForm* form, int percent)
{
    form->SetOpacity(percent);
}

// ---- Options dialog ----

TprPreviewPanelOptionsForm::TprPreviewPanelOptionsForm(QWidget* parent) : TprForm(parent)
{
    setObjectName("TprPreviewPanelOptionsForm");
    setWindowTitle("Options");
}

bool TprPreviewPanelOptionsForm::EditOptions(TprPreviewPanel* panel)
{
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    layout->addWidget(tabs);
    auto* gridPage = new QWidget;
    auto* gridLayout = new QVBoxLayout(gridPage);
    auto* gridGroup = new QGroupBox(" Grid options: ", gridPage);
    auto* gridForm = new QFormLayout(gridGroup);
    auto* showGrid = new QCheckBox("Show grid");
    showGrid->setObjectName("CBShowGrid");
    auto* useGrid = new QCheckBox("Use grid");
    useGrid->setObjectName("CBUseGrid");
    auto* gridSize = new QSpinBox;
    gridSize->setObjectName("UDGridSize");
    gridSize->setRange(2, 32767);
    gridForm->addRow(showGrid);
    gridForm->addRow(useGrid);
    gridForm->addRow("Grid size (step):", gridSize);
    auto* stuckGroup = new QGroupBox(" Stuck options: ", gridPage);
    auto* stuckForm = new QFormLayout(stuckGroup);
    auto* stuckMode = new QComboBox;
    stuckMode->setObjectName("CBStuckMode");
    stuckMode->addItems({"Disabled", "Always", "When the Ctrl key is pressed"});
    auto* stuckOffs = new QSpinBox;
    stuckOffs->setObjectName("UDStuckOffs");
    stuckOffs->setRange(2, 32767);
    auto* stuckOver = new QCheckBox("Stuck over");
    stuckOver->setObjectName("CBStuckOver");
    stuckForm->addRow("Active:", stuckMode);
    stuckForm->addRow("Stuck offset (in pixels):", stuckOffs);
    stuckForm->addRow(stuckOver);
    gridLayout->addWidget(gridGroup);
    gridLayout->addWidget(stuckGroup);
    tabs->addTab(gridPage, "Grid && Stuck");
    auto* popupPage = new QWidget;
    auto* popupLayout = new QVBoxLayout(popupPage);
    auto* opacityGroup = new QGroupBox(" Opacity (percent 0-100): ", popupPage);
    auto* opacityForm = new QFormLayout(opacityGroup);
    auto* opacity = new QSpinBox;
    opacity->setObjectName("UDOpacityObjectsPropsForm");
    opacity->setRange(0, 100);
    opacityForm->addRow("Objects properties:", opacity);
    popupLayout->addWidget(opacityGroup);
    tabs->addTab(popupPage, "Popup forms");
    prAddOkCancelButtons(this, layout);

    showGrid->setChecked(panel->ShowGrid());
    useGrid->setChecked(panel->UseGrid());
    gridSize->setValue(panel->GridSize());
    stuckMode->setCurrentIndex(panel->StuckMode);
    stuckOffs->setValue(panel->StuckOffs);
    stuckOver->setChecked(panel->StuckOptions.testFlag(TprSelectionEnums::prpsoStuckOver));
    opacity->setValue(panel->OpacityObjectsPropsForm());
    if (ShowModal() != plat::mrOk)
        return false;
    panel->SetShowGrid(showGrid->isChecked());
    panel->SetUseGrid(useGrid->isChecked());
    panel->SetGridSize(gridSize->value());
    panel->StuckMode = static_cast<TprStuckMode>(stuckMode->currentIndex());
    panel->StuckOffs = stuckOffs->value();
    panel->StuckOptions = stuckOver->isChecked() ? TprPreviewStuckOptionsSet(TprSelectionEnums::prpsoStuckOver)
                                                 : TprPreviewStuckOptionsSet();
    panel->SetOpacityObjectsPropsForm(opacity->value());
    return true;
}

bool prEditPreviewPanelOptions(TprPreviewPanel* panel)
{
    TprFormPtr<TprPreviewPanelOptionsForm> form = prCreateForm<TprPreviewPanelOptionsForm>();
    return form->EditOptions(panel);
}

} // namespace auxreport

namespace auxreport {

void TprPreviewPanel::ShowObjectsPropsForm(bool visible)
{
    if (!objectsPropsForm_)
        return;
    objectsPropsForm_->setVisible(visible);
    if (objectsPropsForm_->isVisible())
        objectsPropsForm_->ActivateFirstControl();
}

bool TprPreviewPanel::IsObjectsPropsFormVisible() const
{
    return objectsPropsForm_ && objectsPropsForm_->isVisible();
}

} // namespace auxreport

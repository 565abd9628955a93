#include "auxreport/designer/props_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/generation/report_obj.h"
#include "auxreport/core/model/obj_rec.h"
#include "auxreport/designer/custom_designer_box.h"
#include "auxreport/designer/custom_designer_panel.h"
#include "auxreport/preview/designer_functions.h"

namespace auxreport {

void prSetButtonGlyph(QAbstractButton* button, const char* name, const char* glyph, const QString& caption,
                      const char* hint)
{
    button->setObjectName(name);
    button->setToolTip(hint);
    QPixmap picture;
    if (prLoadResBitmap(picture, glyph))
        button->setIcon(QIcon(picture));
    else
        button->setText(caption);
}

void prSyncEmptyLinesChecks(QCheckBox* lines, QCheckBox* atEnd)
{
    const bool on = lines->checkState() == Qt::Checked;
    if (on)
        atEnd->setCheckState(Qt::Checked);
    atEnd->setEnabled(!on);
}

void prCoupleEmptyLinesChecks(QCheckBox* lines, QCheckBox* atEnd)
{
    QObject::connect(lines, &QCheckBox::stateChanged, atEnd, [lines, atEnd] { prSyncEmptyLinesChecks(lines, atEnd); });
}

// ---- TprPropsForm ----

TprPropsForm::TprPropsForm(QWidget* parent, TprCustomDesignerPanel* panel) : TprBoundControlsForm(parent), panel_(panel)
{
    Q_ASSERT(panel);
    setWindowFlags(Qt::Widget);
}

void TprPropsForm::Apply()
{
    // The host then reports the changed objects (ApplyObjectsProps), which repaints them.
    panel_->NotifyTemplateChanged(true);
}

// ---- TprObjVersionsEditor ----

namespace {

std::string VersionEntryText(int index, const TprObjRecVersion* version)
{
    char number[16];
    std::snprintf(number, sizeof number, "%4d.  ", index + 1);
    return number + (version->Formula.empty() ? std::string("Formula not defined") : version->Formula);
}

} // namespace

TprObjVersionsEditor::TprObjVersionsEditor(QWidget* parent) : QWidget(parent)
{
    setObjectName("VersionsEditor");
    list_ = new QComboBox(this);
    list_->setObjectName("CBVersions");
    connect(list_, &QComboBox::activated, this, [this](int index) { ListClick(index); });
    AddButton("bNewVersion", "NEWVERSION", "+", "Add version", &TprObjVersionsEditor::AddVersion);
    AddButton("bDelVersion", "DELVERSION", "-", "Delete version", &TprObjVersionsEditor::DeleteVersion);
    AddButton("bUpVersion", "MOVEUP", "\u25B2", "Move current version up", &TprObjVersionsEditor::MoveVersionUp);
    AddButton("bDownVersion", "MOVEDOWN", "\u25BC", "Move current version down",
              &TprObjVersionsEditor::MoveVersionDown);
    AddButton("bDefVersion", "SETASDEFAULT", "D", "Set current version as default",
              &TprObjVersionsEditor::SetDefaultVersion);
    AddButton("bFormula", "FORMULAEDITOR", "f", "Edit formula for current version",
              &TprObjVersionsEditor::EditFormula);
    auto* options = new QToolButton(this);
    options->setObjectName("bOptions");
    options->setText("Options");
    options->setFixedWidth(60);
    menu_ = new QMenu(this);
    const char* items[] = {"Visible", "Set width as width vertical band", "Set height as height horizontal band",
                           "Can split"};
    for (const char* caption : items)
        menu_->addAction(caption)->setCheckable(true);
    connect(menu_->actions()[0], &QAction::triggered, this, [this](bool on) {
        current_->Visible = on;
        Changed();
    });
    connect(menu_->actions()[1], &QAction::triggered, this, [this](bool on) {
        obj_->DRec()->WidthAsVerticalBand = on;
        Changed();
    });
    connect(menu_->actions()[2], &QAction::triggered, this, [this](bool on) {
        obj_->DRec()->HeightAsHorizontalBand = on;
        Changed();
    });
    connect(menu_->actions()[3], &QAction::triggered, this, [this](bool on) {
        obj_->DRec()->SetCanSplit(on);
        Changed();
    });
    connect(options, &QToolButton::clicked, this,
            [this, options] { menu_->popup(options->mapToGlobal(QPoint(0, options->height()))); });
    buttons_.push_back(options);
    setFixedHeight(std::max(list_->sizeHint().height(), options->sizeHint().height()) + 3);
    UpdateState();
}

QToolButton* TprObjVersionsEditor::AddButton(const char* name, const char* glyph, const char* caption,
                                             const char* hint, void (TprObjVersionsEditor::*run)())
{
    auto* button = prGlyphButton(new QToolButton(this), name, glyph, QString::fromUtf8(caption), hint);
    button->setFixedSize(23, 22);
    connect(button, &QToolButton::clicked, this, [this, run] { (this->*run)(); });
    buttons_.push_back(button);
    return button;
}

void TprObjVersionsEditor::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int h = height();
    auto place = [h](QWidget* w, int left) { w->move(left, (h - w->height()) / 2); };
    // From the right: options, formula, default, down, up, delete, new.
    const int gaps[] = {1, 4, 1, 4, 4, 4}; // between button i and the next
    int left = width() - 70;
    place(buttons_[6], left);
    for (int i = 5; i >= 0; --i) {
        left -= gaps[i] + buttons_[static_cast<size_t>(i)]->width();
        place(buttons_[static_cast<size_t>(i)], left);
    }
    list_->resize(std::max(20, left - 8), list_->sizeHint().height());
    place(list_, 4);
}

void TprObjVersionsEditor::SetObj(TprObj* obj)
{
    if (obj == obj_)
        return;
    obj_ = obj;
    current_ = obj ? obj->DRec()->Version(0) : nullptr;
    FillList();
    list_->setCurrentIndex(obj ? 0 : -1);
    UpdateState();
}

void TprObjVersionsEditor::FillList()
{
    const int chosen = list_->currentIndex();
    filling_ = true;
    list_->clear();
    if (obj_) {
        TprObjRec* rec = obj_->DRec();
        for (int i = 0; i < rec->VersionCount(); ++i) {
            list_->addItem(QString::fromStdString(VersionEntryText(i, rec->Version(i))));
            QFont font = list_->font();
            font.setBold(i == rec->DefVersion);
            list_->setItemData(i, font, Qt::FontRole);
        }
    }
    list_->setCurrentIndex(std::min(chosen, list_->count() - 1));
    filling_ = false;
}

void TprObjVersionsEditor::SetCurrentVersion(TprObjRecVersion* version)
{
    if (OnVersionChange)
        OnVersionChange(current_, version);
    current_ = version;
}

void TprObjVersionsEditor::UpdateState()
{
    const bool on = obj_ != nullptr;
    const int chosen = list_->currentIndex();
    const int count = on ? obj_->DRec()->VersionCount() : 0;
    list_->setEnabled(on);
    buttons_[0]->setEnabled(on);
    buttons_[1]->setEnabled(on && count > 1);
    buttons_[2]->setEnabled(on && chosen > 0);
    buttons_[3]->setEnabled(on && chosen >= 0 && chosen < count - 1);
    buttons_[4]->setEnabled(on && chosen >= 0 && chosen != obj_->DRec()->DefVersion);
    buttons_[5]->setEnabled(on);
    buttons_[6]->setEnabled(on);
    const QList<QAction*> items = menu_->actions();
    items[0]->setChecked(on && current_ && current_->Visible);
    items[1]->setChecked(on && obj_->DRec()->WidthAsVerticalBand);
    items[2]->setChecked(on && obj_->DRec()->HeightAsHorizontalBand);
    items[3]->setChecked(on && obj_->DRec()->GetCanSplit());
    items[3]->setEnabled(on && obj_->DRec()->GetSupportSplit());
}

void TprObjVersionsEditor::Changed()
{
    FillList();
    UpdateState();
    if (OnChanged)
        OnChanged();
}

void TprObjVersionsEditor::ListClick(int index)
{
    if (filling_)
        return;
    if (index >= 0)
        SetCurrentVersion(obj_->DRec()->Version(index));
    UpdateState();
}

void TprObjVersionsEditor::AddVersion()
{
    if (!obj_)
        return;
    TprObjRec* rec = obj_->DRec();
    TprObjRecVersion* added = rec->Versions()->Add();
    if (current_)
        added->Assign(current_);
    added->Formula.clear();
    FillList();
    list_->setCurrentIndex(rec->VersionCount() - 1);
    SetCurrentVersion(added);
    Changed();
}

void TprObjVersionsEditor::DeleteVersion()
{
    if (!obj_)
        return;
    TprObjRec* rec = obj_->DRec();
    const int count = rec->VersionCount();
    const int index = list_->currentIndex();
    if (count < 2 || index < 0)
        return;
    // The default stays on its version: the last one when the default itself goes.
    if (index < rec->DefVersion || rec->DefVersion == count - 1)
        rec->DefVersion = rec->DefVersion - 1;
    rec->TakeVersion(index).reset();
    current_ = nullptr;
    FillList();
    list_->setCurrentIndex(index > 0 ? index - 1 : 0);
    SetCurrentVersion(rec->Version(list_->currentIndex()));
    Changed();
}

void TprObjVersionsEditor::MoveVersion(int delta)
{
    if (!obj_)
        return;
    TprObjRec* rec = obj_->DRec();
    const int index = list_->currentIndex();
    const int target = index + delta;
    if (index < 0 || target < 0 || target >= rec->VersionCount())
        return;
    // The default index follows its version.
    if (rec->DefVersion == index)
        rec->DefVersion = target;
    else if (rec->DefVersion == target)
        rec->DefVersion = index;
    rec->Version(index)->SetIndex(target);
    FillList();
    list_->setCurrentIndex(target);
    Changed();
}

void TprObjVersionsEditor::SetDefaultVersion()
{
    if (!obj_ || list_->currentIndex() < 0)
        return;
    obj_->DRec()->DefVersion = list_->currentIndex();
    Changed();
}

void TprObjVersionsEditor::EditFormula()
{
    if (!current_)
        return;
    std::string formula = current_->Formula;
    if (!FormulaEditor || !FormulaEditor(formula) || formula == current_->Formula)
        return;
    current_->Formula = formula;
    Changed();
}

// ---- TprObjPropsForm ----

TprObjPropsForm::TprObjPropsForm(QWidget* parent, TprCustomDesignerPanel* panel) : TprPropsForm(parent, panel)
{
    versions_ = new TprObjVersionsEditor(this);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, versions_);
    versions_->OnVersionChange = [this](TprObjRecVersion* o, TprObjRecVersion* n) { VersionChanging(o, n); };
    versions_->OnChanged = [this] { DesignerPanel()->NotifyTemplateChanged(true); };
    versions_->FormulaEditor = [this](std::string& formula) {
        return prEditExpression(DesignerPanel(), this, formula, false);
    };
}

bool TprObjPropsForm::SingleSelected() const
{
    return DesignerPanel()->GetSelectedCount() == 1;
}

std::vector<TprObjRecVersion*> TprObjPropsForm::DefVersions() const
{
    std::vector<TprObjRecVersion*> versions;
    prGetObjectsDefVersions(DesignerPanel()->SelectedObjects(), versions);
    return versions;
}

void TprObjPropsForm::LoadFromSelection()
{
    if (SingleSelected()) {
        versions_->SetObj(dynamic_cast<TprObj*>(DesignerPanel()->GetSelectedObject(0)));
        if (TprObjRecVersion* v = versions_->CurrentVersion())
            LoadFromVersion(v);
    } else {
        versions_->SetObj(nullptr);
        LoadFromVersions(DefVersions());
    }
    UpdateControlsState();
}

void TprObjPropsForm::VersionChanging(TprObjRecVersion* oldVersion, TprObjRecVersion* newVersion)
{
    if (oldVersion)
        ApplyToVersion(oldVersion);
    if (newVersion)
        LoadFromVersion(newVersion);
}

void TprObjPropsForm::ApplyToVersion(TprObjRecVersion* version)
{
    ApplyToVersions({version});
}

void TprObjPropsForm::LoadFromVersion(TprObjRecVersion* version)
{
    LoadFromVersions({version});
}

void TprObjPropsForm::ApplyToVersions(const std::vector<TprObjRecVersion*>& list)
{
    ApplyBound(std::vector<QObject*>(list.begin(), list.end()));
}

void TprObjPropsForm::LoadFromVersions(const std::vector<TprObjRecVersion*>& list)
{
    LoadBound(std::vector<QObject*>(list.begin(), list.end()));
}

void TprObjPropsForm::Apply()
{
    if (TprObjRecVersion* v = versions_->CurrentVersion())
        ApplyToVersion(v);
    else
        ApplyToVersions(DefVersions());
    TprPropsForm::Apply();
}

void TprObjPropsForm::Cancel()
{
    if (TprObjRecVersion* v = versions_->CurrentVersion())
        LoadFromVersion(v);
    else
        LoadFromVersions(DefVersions());
}

} // namespace auxreport

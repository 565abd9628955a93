#include "report/designer/dialogs/tab_order_editor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "report/core/model/dialogs/dialog_control.h"
#include "report/core/model/services.h"
#include "report/core/resources/frx_res.h"

namespace report {

namespace {

const char* const kTabOrderProperty = "TabOrder";

// A dialog control that wraps a window.
bool IsWindowedControl(const TfrxComponent* c)
{
    const auto* control = qobject_cast<const TfrxDialogControl*>(c);
    return control && control->Control();
}

// Links the windows of the parent's controls into a focus chain in tab order.
void LinkFocusChain(TfrxComponent* parent)
{
    std::vector<TfrxComponent*> controls;
    for (TfrxComponent* c : parent->Objects())
        if (IsWindowedControl(c))
            controls.push_back(c);
    std::stable_sort(controls.begin(), controls.end(),
                     [](const TfrxComponent* a, const TfrxComponent* b) { return frxTabOrder(a) < frxTabOrder(b); });
    for (size_t i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(static_cast<TfrxDialogControl*>(controls[i - 1])->Control(),
                             static_cast<TfrxDialogControl*>(controls[i])->Control());
}

} // namespace

TfrxComponent* frxTabOrderParent(TfrxCustomDesigner& designer)
{
    TfrxObjectList& selected = designer.SelectedObjects();
    return selected.empty() ? designer.Page() : selected.front();
}

bool frxHasWindowedControls(const TfrxComponent& parent)
{
    return std::any_of(parent.Objects().begin(), parent.Objects().end(), IsWindowedControl);
}

int frxTabOrder(const TfrxComponent* control)
{
    const QVariant order = control->property(kTabOrderProperty);
    if (order.isValid())
        return order.toInt();
    const TfrxComponent* parent = control->Parent();
    if (!parent)
        return 0;
    int index = 0;
    for (const TfrxComponent* c : parent->Objects()) {
        if (c == control)
            return index;
        if (IsWindowedControl(c))
            ++index;
    }
    return index;
}

void frxSetTabOrder(TfrxComponent* control, int order)
{
    control->setProperty(kTabOrderProperty, order);
    if (control->Parent())
        LinkFocusChain(control->Parent());
}

TfrxTabOrderEditorForm::TfrxTabOrderEditorForm(TfrxCustomDesigner* designer) : TfrxEditorForm(designer)
{
    Setup("frxTabOrderEditorForm", 5400);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(frxDesignerText(5401), this), 0, 0, 1, 2);
    ControlsLB = new QListWidget(this);
    ControlsLB->setObjectName("ControlsLB");
    layout->addWidget(ControlsLB, 1, 0, 3, 1);
    UpB = new QPushButton(frxDesignerText(5402), this);
    UpB->setObjectName("UpB");
    DownB = new QPushButton(frxDesignerText(5403), this);
    DownB->setObjectName("DownB");
    layout->addWidget(UpB, 1, 1);
    layout->addWidget(DownB, 2, 1);
    layout->addLayout(OkCancelRow(OkB, CancelB), 4, 0, 1, 2);
    SetClientWidth(std::max(320, sizeHint().width()));
    SetClientHeight(std::max(280, sizeHint().height()));

    connect(UpB, &QPushButton::clicked, this, [this] { MoveUp(); });
    connect(DownB, &QPushButton::clicked, this, [this] { MoveDown(); });
}

void TfrxTabOrderEditorForm::FormShow()
{
    parent_ = Designer() ? frxTabOrderParent(*Designer()) : nullptr;
    ControlsLB->clear();
    backup_.clear();
    backupTabOrders_.clear();
    if (!parent_)
        return;
    backup_ = parent_->Objects();
    for (TfrxComponent* c : backup_) {
        backupTabOrders_.push_back(frxTabOrder(c));
        if (!IsWindowedControl(c))
            continue;
        auto* item = new QListWidgetItem(QString::fromStdString(c->Name() + ": " + c->GetTypeDescription()), ControlsLB);
        item->setData(Qt::UserRole, QVariant::fromValue(static_cast<QObject*>(c)));
    }
    if (ControlsLB->count() > 0)
        ControlsLB->setCurrentRow(0);
}

std::vector<TfrxComponent*> TfrxTabOrderEditorForm::Listed() const
{
    std::vector<TfrxComponent*> listed;
    for (int i = 0; i < ControlsLB->count(); ++i)
        listed.push_back(static_cast<TfrxComponent*>(ControlsLB->item(i)->data(Qt::UserRole).value<QObject*>()));
    return listed;
}

void TfrxTabOrderEditorForm::MoveUp()
{
    Move(-1);
}

void TfrxTabOrderEditorForm::MoveDown()
{
    Move(1);
}

void TfrxTabOrderEditorForm::Move(int step)
{
    const int row = ControlsLB->currentRow();
    const int other = row + step;
    if (row < 0 || other < 0 || other >= ControlsLB->count())
        return;
    std::vector<TfrxComponent*> listed = Listed();
    TfrxObjectList& children = parent_->Objects();
    auto a = std::find(children.begin(), children.end(), listed[row]);
    auto b = std::find(children.begin(), children.end(), listed[other]);
    Q_ASSERT(a != children.end() && b != children.end());
    std::iter_swap(a, b);
    QListWidgetItem* item = ControlsLB->takeItem(row);
    ControlsLB->insertItem(other, item);
    ControlsLB->setCurrentRow(other);
    Renumber();
}

void TfrxTabOrderEditorForm::Renumber()
{
    const std::vector<TfrxComponent*> listed = Listed();
    for (size_t i = 0; i < listed.size(); ++i)
        listed[i]->setProperty(kTabOrderProperty, 1000 + static_cast<int>(i));
    for (size_t i = 0; i < listed.size(); ++i)
        frxSetTabOrder(listed[i], static_cast<int>(i));
}

void TfrxTabOrderEditorForm::FormHide(int modalResult)
{
    if (modalResult == plat::mrOk || !parent_)
        return;
    // Anything but OK puts back the order of the children and their tab orders.
    parent_->Objects() = backup_;
    for (size_t i = 0; i < backup_.size(); ++i)
        if (IsWindowedControl(backup_[i]))
            backup_[i]->setProperty(kTabOrderProperty, backupTabOrders_[i]);
    LinkFocusChain(parent_);
}

} // namespace report

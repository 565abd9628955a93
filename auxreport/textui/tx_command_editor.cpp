#include "auxreport/textui/tx_command_editor.h"

#include <QAction>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/designer/objects_props_form.h"
#include "auxreport/text/tx_command.h"
#include "auxreport/text/tx_options.h"

namespace auxreport {

namespace {

std::vector<TprTxCommandObjRecVersion*> CommandVersions(const std::vector<TprObjRecVersion*>& list)
{
    std::vector<TprTxCommandObjRecVersion*> versions;
    for (TprObjRecVersion* v : list)
        if (auto* command = qobject_cast<TprTxCommandObjRecVersion*>(v))
            versions.push_back(command);
    return versions;
}

const TprTxCommand* CommandOfItem(const QListWidgetItem* item)
{
    return static_cast<const TprTxCommand*>(item->data(Qt::UserRole).value<const void*>());
}

} // namespace

TprTxCommandEditorForm::TprTxCommandEditorForm(QWidget* parent, TprCustomDesignerPanel* panel)
    : TprObjPropsForm(parent, panel)
{
    QFormLayout* tab = AddTab("Commands");
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel("Available commands:", page), 0, 0);
    layout->addWidget(new QLabel("Selected commands:", page), 0, 2);
    lbAll_ = new QListWidget(page);
    lbAll_->setObjectName("LBAll");
    lbSelected_ = new QListWidget(page);
    lbSelected_->setObjectName("LBSelected");
    layout->addWidget(lbAll_, 1, 0);
    layout->addWidget(lbSelected_, 1, 2);
    auto* moves = new QVBoxLayout;
    auto* order = new QVBoxLayout;
    const struct {
        QAction** Action;
        const char* Name;
        const char* Glyph;
        const char* Caption;
        const char* Hint;
        QVBoxLayout* Column;
    } defs[] = {
        {&aRight, "aRight", "RIGHT", ">", "Add", moves},
        {&aRightAll, "aRightAll", "RIGHTALL", ">>", "Add all", moves},
        {&aLeft, "aLeft", "LEFT", "<", "Remove", moves},
        {&aLeftAll, "aLeftAll", "LEFTALL", "<<", "Remove all", moves},
        {&aMoveUp, "aMoveUp", "MOVEUP", "\u25B2", "Move up", order},
        {&aMoveDown, "aMoveDown", "MOVEDOWN", "\u25BC", "Move down", order},
    };
    for (const auto& def : defs) {
        auto* action = new QAction(QString::fromUtf8(def.Caption), this);
        action->setObjectName(def.Name);
        action->setToolTip(def.Hint);
        QPixmap picture;
        if (prLoadResBitmap(picture, def.Glyph))
            action->setIcon(QIcon(picture));
        *def.Action = action;
        auto* button = new QToolButton(page);
        button->setObjectName(QString("b") + (def.Name + 1));
        button->setDefaultAction(action);
        button->setFixedSize(25, 25);
        def.Column->addWidget(button);
    }
    moves->addStretch(1);
    order->addStretch(1);
    layout->addLayout(moves, 1, 1);
    layout->addLayout(order, 1, 3);
    tab->setContentsMargins(4, 4, 4, 4);
    tab->addRow(page);

    connect(aRight, &QAction::triggered, this, [this] { MoveItem(lbAll_, lbSelected_); });
    connect(aLeft, &QAction::triggered, this, [this] { MoveItem(lbSelected_, lbAll_); });
    connect(aRightAll, &QAction::triggered, this, [this] { MoveAll(lbAll_, lbSelected_); });
    connect(aLeftAll, &QAction::triggered, this, [this] { MoveAll(lbSelected_, lbAll_); });
    connect(aMoveUp, &QAction::triggered, this, [this] { Exchange(-1); });
    connect(aMoveDown, &QAction::triggered, this, [this] { Exchange(1); });
    connect(lbAll_, &QListWidget::itemDoubleClicked, this, [this] { Run(aRight); });
    connect(lbSelected_, &QListWidget::itemDoubleClicked, this, [this] { Run(aLeft); });
    for (QListWidget* list : {lbAll_, lbSelected_}) {
        list->installEventFilter(this);
        connect(list, &QListWidget::currentRowChanged, this, [this] { UpdateActions(); });
    }
    UpdateActions();
}

void TprTxCommandEditorForm::AddItem(QListWidget* list, const TprTxCommand* command)
{
    auto* item = new QListWidgetItem(QString::fromStdString(command->Description()), list);
    item->setData(Qt::UserRole, QVariant::fromValue(static_cast<const void*>(command)));
}

std::vector<const TprTxCommand*> TprTxCommandEditorForm::SelectedCommands() const
{
    std::vector<const TprTxCommand*> commands;
    for (int i = 0; i < lbSelected_->count(); ++i)
        commands.push_back(CommandOfItem(lbSelected_->item(i)));
    return commands;
}

void TprTxCommandEditorForm::UpdateActions()
{
    const int all = lbAll_->currentRow(), selected = lbSelected_->currentRow();
    const int selectedCount = lbSelected_->count();
    aRight->setEnabled(all >= 0);
    aRightAll->setEnabled(lbAll_->count() > 0);
    aLeft->setEnabled(selected >= 0);
    aLeftAll->setEnabled(selectedCount > 0);
    aMoveUp->setEnabled(selected > 0);
    aMoveDown->setEnabled(selected >= 0 && selected < selectedCount - 1);
}

void TprTxCommandEditorForm::Run(QAction* action)
{
    UpdateActions();
    if (action->isEnabled())
        action->trigger();
}

void TprTxCommandEditorForm::MoveItem(QListWidget* from, QListWidget* to)
{
    const int row = from->currentRow();
    if (row < 0)
        return;
    to->addItem(from->takeItem(row));
    from->setCurrentRow(std::min(row, from->count() - 1));
    UpdateActions();
}

void TprTxCommandEditorForm::MoveAll(QListWidget* from, QListWidget* to)
{
    while (from->count() > 0)
        to->addItem(from->takeItem(0));
    UpdateActions();
}

void TprTxCommandEditorForm::Exchange(int delta)
{
    const int row = lbSelected_->currentRow();
    const int target = row + delta;
    if (row < 0 || target < 0 || target >= lbSelected_->count())
        return;
    lbSelected_->insertItem(target, lbSelected_->takeItem(row));
    lbSelected_->setCurrentRow(target);
    UpdateActions();
}

bool TprTxCommandEditorForm::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == lbAll_ || watched == lbSelected_) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            Run(watched == lbAll_ ? aRight : aLeft);
            return true;
        }
    }
    return TprObjPropsForm::eventFilter(watched, event);
}

void TprTxCommandEditorForm::LoadFromVersions(const std::vector<TprObjRecVersion*>& list)
{
    TprObjPropsForm::LoadFromVersions(list);
    const std::vector<TprTxCommandObjRecVersion*> versions = CommandVersions(list);
    differ_ = std::any_of(versions.begin(), versions.end(),
                          [&](auto* v) { return v->Commands != versions.front()->Commands; });
    loaded_ = versions.empty() || differ_ ? std::vector<const TprTxCommand*>() : versions.front()->Commands;
    lbAll_->clear();
    lbSelected_->clear();
    for (const TprTxCommand* command : loaded_)
        AddItem(lbSelected_, command);
    const TprTxReportOptions& catalogue = prTxReportOptions();
    for (int i = 0; i < catalogue.TxCommandsCount(); ++i) {
        const TprTxCommand* command = &catalogue.TxCommands(i);
        if (std::find(loaded_.begin(), loaded_.end(), command) == loaded_.end())
            AddItem(lbAll_, command);
    }
    UpdateActions();
}

void TprTxCommandEditorForm::ApplyToVersions(const std::vector<TprObjRecVersion*>& list)
{
    const std::vector<const TprTxCommand*> chosen = SelectedCommands();
    if (chosen != loaded_) {
        for (TprTxCommandObjRecVersion* v : CommandVersions(list))
            v->Commands = chosen;
        loaded_ = chosen;
        differ_ = false;
    }
    TprObjPropsForm::ApplyToVersions(list);
}

void prRegisterTxCommandEditor()
{
    prRegisterPropsForm("TprTxCommandEditorForm", [](QWidget* parent, TprCustomDesignerPanel* panel) {
        return std::unique_ptr<TprPropsForm>(new TprTxCommandEditorForm(parent, panel));
    });
}

} // namespace auxreport

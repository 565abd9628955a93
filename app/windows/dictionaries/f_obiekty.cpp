#include "app/windows/dictionaries/f_obiekty.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <vector>

#include "app/core/session.h"
#include "app/widgets/dict_tools.h"
#include "controls/kvcbtn.h"
#include "platform/data/ado_command.h"
#include "platform/data/ado_dataset.h"
#include "platform/graphics/graphics_enums.h"
#include "platform/gui/modal_window.h"
#include "platform/rtl/qt_text.h"
#include "platform/rtl/sysutils.h"

namespace app {

namespace {

const QString kSeparator = QStringLiteral(" - ");

QString NodeText(const QString& code, const QString& name)
{
    return code + kSeparator + name;
}

// The children of a node, or the top level of the tree for none.
struct Level {
    QTreeWidget* tree;
    QTreeWidgetItem* parent;

    int Count() const { return parent ? parent->childCount() : tree->topLevelItemCount(); }
    QTreeWidgetItem* At(int i) const { return parent ? parent->child(i) : tree->topLevelItem(i); }
    int IndexOf(QTreeWidgetItem* item) const
    {
        return parent ? parent->indexOfChild(item) : tree->indexOfTopLevelItem(item);
    }
    void Insert(int i, QTreeWidgetItem* item) const
    {
        parent ? parent->insertChild(i, item) : tree->insertTopLevelItem(i, item);
    }
    QTreeWidgetItem* Take(int i) const { return parent ? parent->takeChild(i) : tree->takeTopLevelItem(i); }
};

Level LevelOf(QTreeWidgetItem* node)
{
    return {node->treeWidget(), node->parent()};
}

int Depth(const QTreeWidgetItem* node)
{
    int depth = 0;
    for (const QTreeWidgetItem* p = node->parent(); p; p = p->parent())
        ++depth;
    return depth;
}

// The node before `node` in display order (every node counted, expanded or not).
QTreeWidgetItem* PreviousNode(QTreeWidgetItem* node)
{
    const Level level = LevelOf(node);
    const int index = level.IndexOf(node);
    if (index == 0)
        return node->parent();
    QTreeWidgetItem* previous = level.At(index - 1);
    while (previous->childCount() > 0)
        previous = previous->child(previous->childCount() - 1);
    return previous;
}

} // namespace

TfObiekty::TfObiekty(TSession& session) : TTaskWindow(session, "TfObiekty")
{
    SetName("fObiekty");
    SetCaption("GRUPY WYPOSAŻENIA");
    SetBorderIcons(0);
    resize(520, 560);
    BuildCommands();
    BuildControls();
    // The window's creation.
    ready_ = true;
    mode_ = mBrowsing;
    LoadTree();
}

void TfObiekty::BuildCommands()
{
    Zbior = MakeServerDataSet(Component(), session_.Connection(), "Zbior", "SELECT * FROM qxGrupy\r\nWHERE (Aktualne = 1)\r\nORDER BY Grupa", 60);
    auto command = [this](const char* name, const char* procedure, std::vector<std::pair<const char*, int>> params) {
        auto* c = new plat::TADOCommand(&Component());
        c->SetName(name);
        c->SetConnection(session_.Connection());
        c->SetCommandType(plat::TCommandType::cmdStoredProc);
        c->SetCommandText(procedure);
        c->SetCommandTimeout(60);
        for (const auto& [param, size] : params)
            c->Parameters().CreateParameter(param, plat::TFieldType::ftFixedChar, plat::TParameterDirection::pdInput, size);
        return c;
    };
    Z_Ins = command("Z_Ins", "qx_Grupy_Ins;1", {{"@Obiekt", 20}, {"@Nazwa", 100}});
    Z_UPD = command("Z_UPD", "qx_Grupy_UPD;1", {{"@Obiekt", 20}, {"@ObiektZ", 20}, {"@Nazwa", 100}});
    Z_Del = command("Z_Del", "qx_Grupy_Del;1", {{"@Obiekt", 20}});
}

void TfObiekty::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);

    panG = new QWidget(this);
    panG->setObjectName("panG");
    auto* top = new QHBoxLayout(panG);
    top->setContentsMargins(0, 0, 0, 0);
    auto speedButton = [this, top](const char* name, const char* caption, void (TfObiekty::*click)()) {
        auto* b = new kvc::TKvcSpeedButton(panG);
        b->setObjectName(name);
        b->SetCaption(caption);
        b->Font().SetStyle(plat::fsBold);
        b->setFixedSize(23, 22);
        b->OnClick = [this, click](QObject*) { RunGuarded(this, [this, click] { (this->*click)(); }); };
        top->addWidget(b);
        return b;
    };
    P1 = speedButton("P1", "-", &TfObiekty::P1Click);
    P2 = speedButton("P2", "+", &TfObiekty::P2Click);
    Kl_Wyszukaj = MakeButton(panG, "Kl_Wyszukaj", "P&rzejdź do grupy:");
    top->addWidget(Kl_Wyszukaj);
    Wyszukaj = new QLineEdit(panG);
    Wyszukaj->setObjectName("Wyszukaj");
    Wyszukaj->setMaxLength(10);
    MakeUpperCase(Wyszukaj);
    top->addWidget(Wyszukaj, 1);
    layout->addWidget(panG);

    OB = new QTreeWidget(this);
    OB->setObjectName("OB");
    OB->setHeaderHidden(true);
    OB->setColumnCount(1);
    OB->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(OB, 1);

    panDane = new QWidget(this);
    panDane->setObjectName("panDane");
    auto* data = new QVBoxLayout(panDane);
    data->setContentsMargins(0, 0, 0, 0);
    auto* symbolRow = new QHBoxLayout;
    symbolRow->addWidget(new QLabel("Symbol", panDane));
    Symbol = new QLineEdit(panDane);
    Symbol->setObjectName("Symbol");
    Symbol->setMaxLength(10);
    MakeUpperCase(Symbol);
    symbolRow->addWidget(Symbol);
    paUwagi = new QLabel(panDane);
    paUwagi->setObjectName("paUwagi");
    paUwagi->setStyleSheet("color: red");
    symbolRow->addWidget(paUwagi, 1);
    data->addLayout(symbolRow);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel("Nazwa", panDane));
    Nazwa = new QLineEdit(panDane);
    Nazwa->setObjectName("Nazwa");
    Nazwa->setMaxLength(100);
    nameRow->addWidget(Nazwa, 1);
    data->addLayout(nameRow);
    panDane->hide();
    layout->addWidget(panDane);

    panKl = new QWidget(this);
    panKl->setObjectName("panKl");
    auto* buttons = new QHBoxLayout(panKl);
    buttons->setContentsMargins(0, 0, 0, 0);
    auto button = [this, buttons](const char* name, const char* caption, void (TfObiekty::*click)()) {
        QPushButton* b = MakeButton(panKl, name, caption);
        connect(b, &QPushButton::clicked, this, [this, click] { RunGuarded(this, [this, click] { (this->*click)(); }); });
        buttons->addWidget(b);
        return b;
    };
    kIns = button("kIns", "&Dodaj", &TfObiekty::kInsClick);
    kDel = button("kDel", "&Usuń", &TfObiekty::kDelClick);
    kEdit = button("kEdit", "P&opraw", &TfObiekty::kEditClick);
    kTak = button("kTak", "&Zapisz", &TfObiekty::kTakClick);
    kNie = button("kNie", "&Porzuć", &TfObiekty::kNieClick);
    buttons->addStretch(1);
    kKon = MakeButton(panKl, "kKon", "&Zakończ");
    connect(kKon, &QPushButton::clicked, this, [this] { Close(); });
    buttons->addWidget(kKon);
    kTak->hide();
    kNie->hide();
    layout->addWidget(panKl);

    connect(Kl_Wyszukaj, &QPushButton::clicked, this, [this] { RunGuarded(this, [this] { Kl_WyszukajClick(); }); });
    connect(Wyszukaj, &QLineEdit::returnPressed, Kl_Wyszukaj, &QPushButton::click);
}

QString TfObiekty::NodeCode(const QTreeWidgetItem* node)
{
    const QString text = node->text(0);
    const int at = text.indexOf(kSeparator);
    return at < 0 ? text : text.left(at);
}

std::string TfObiekty::DeleteQuestion(const std::string& nodeText)
{
    return "Na pewno usunąć obiekt \r" + nodeText + "\r" + "i wszystkie jego pochodne?";
}

void TfObiekty::LoadTree()
{
    Zbior->Close();
    Zbior->Open();
    OB->clear();
    QTreeWidgetItem* current = nullptr;
    QString prefix;
    for (Zbior->First(); !Zbior->Eof(); Zbior->Next()) {
        const QString code = plat::ToQString(plat::Trim(Zbior->FieldByName("Grupa")->AsString())).toUpper();
        const QString text = NodeText(code, plat::ToQString(Zbior->FieldByName("Nazwa")->AsString()));
        auto* node = new QTreeWidgetItem(QStringList{text});
        if (!current) {
            OB->addTopLevelItem(node);
        } else {
            for (;;) {
                if (prefix.size() < code.size() && code.startsWith(prefix)) {
                    current->addChild(node);
                    break;
                }
                if (!current->parent()) {
                    OB->insertTopLevelItem(OB->indexOfTopLevelItem(current) + 1, node);
                    break;
                }
                // Back to the nearest node of another level, and try again from there.
                const int depth = Depth(current);
                QTreeWidgetItem* back = current;
                do
                    back = PreviousNode(back);
                while (Depth(back) == depth);
                current = back;
                prefix = NodeCode(current);
            }
        }
        current = node;
        prefix = code;
    }
    Zbior->Close();
}

void TfObiekty::InsertNode(const QString& code, const QString& name)
{
    const QString text = NodeText(code, name);
    auto* node = new QTreeWidgetItem(QStringList{text});
    if (OB->topLevelItemCount() == 0) {
        OB->addTopLevelItem(node);
        SelectNode(node);
        return;
    }
    Level level{OB, nullptr};
    int i = 0;
    for (;;) {
        if (i >= level.Count()) {
            level.Insert(level.Count(), node);
            break;
        }
        QTreeWidgetItem* sibling = level.At(i);
        const QString k = NodeCode(sibling);
        if (k == code) {
            delete node;
            sibling->setText(0, text);
            SelectNode(sibling);
            return;
        }
        if (code.startsWith(k)) {
            level = Level{OB, sibling};
            i = 0;
            continue;
        }
        if (QString::compare(k, code, Qt::CaseSensitive) > 0) {
            level.Insert(i, node);
            // The groups that follow and belong under the new code move beneath it.
            while (i + 1 < level.Count() && level.At(i + 1)->text(0).startsWith(code))
                node->addChild(level.Take(i + 1));
            break;
        }
        ++i;
    }
    SelectNode(node);
}

void TfObiekty::RemoveEditedNode()
{
    QTreeWidgetItem* node = NodeAt(editedIndex_);
    if (!node)
        return;
    const Level level = LevelOf(node);
    int at = level.IndexOf(node);
    for (QTreeWidgetItem* child : node->takeChildren())
        level.Insert(at++, child);
    delete node;
}

void TfObiekty::SelectNode(QTreeWidgetItem* node)
{
    OB->setCurrentItem(node);
    OB->scrollToItem(node);
    OB->setFocus();
}

QTreeWidgetItem* TfObiekty::NodeAt(int absoluteIndex) const
{
    int i = 0;
    for (QTreeWidgetItemIterator it(OB); *it; ++it, ++i)
        if (i == absoluteIndex)
            return *it;
    return nullptr;
}

int TfObiekty::AbsoluteIndex(const QTreeWidgetItem* node) const
{
    int i = 0;
    for (QTreeWidgetItemIterator it(OB); *it; ++it, ++i)
        if (*it == node)
            return i;
    return -1;
}

void TfObiekty::P1Click()
{
    if (ready_)
        OB->collapseAll();
}

void TfObiekty::P2Click()
{
    if (ready_)
        OB->expandAll();
}

void TfObiekty::Kl_WyszukajClick()
{
    if (!ready_)
        return;
    const QString wanted = Wyszukaj->text().trimmed();
    if (!wanted.isEmpty()) {
        QTreeWidgetItem* found = nullptr;
        QTreeWidgetItem* last = nullptr;
        for (QTreeWidgetItemIterator it(OB); *it; ++it) {
            last = *it;
            if (!found && QString::compare((*it)->text(0).left(wanted.size()), wanted, Qt::CaseSensitive) >= 0)
                found = *it;
        }
        if (QTreeWidgetItem* target = found ? found : last)
            OB->setCurrentItem(target);
    }
    OB->setFocus();
}

void TfObiekty::kInsClick()
{
    if (mode_ != mBrowsing)
        return;
    mode_ = mAdding;
    EnterEditLayout();
    Symbol->clear();
    Nazwa->clear();
    Symbol->setFocus();
}

void TfObiekty::kEditClick()
{
    QTreeWidgetItem* node = OB->currentItem();
    if (mode_ != mBrowsing || !node)
        return;
    editedIndex_ = AbsoluteIndex(node);
    mode_ = mEditing;
    EnterEditLayout();
    const QString text = node->text(0);
    const int at = text.indexOf(kSeparator);
    Symbol->setText(NodeCode(node));
    Nazwa->setText(at < 0 ? QString() : text.mid(at + kSeparator.size()).trimmed().left(100));
    Symbol->setFocus();
}

void TfObiekty::kDelClick()
{
    if (mode_ != mBrowsing)
        return;
    mode_ = mDeleting;
    ready_ = false;
    panG->setEnabled(false);
    panKl->hide();
    if (QTreeWidgetItem* node = OB->currentItem()) {
        QMessageBox question(QMessageBox::Question, "Vuskan",
                             plat::ToQString(DeleteQuestion(plat::FromQString(node->text(0)))).replace('\r', '\n'),
                             QMessageBox::Yes | QMessageBox::No, this);
        question.setObjectName("DeleteQuestion");
        if (plat::ExecBox(question) == QMessageBox::Yes) {
            // A refused delete keeps the node and is reported like every other error.
            RunGuarded(this, [this, node] {
                Z_Del->Parameters().ParamByName("@Obiekt").SetValue(plat::Variant(plat::FromQString(NodeCode(node))));
                Z_Del->Execute();
                delete node;
            });
        }
    }
    LeaveEditLayout();
}

void TfObiekty::kTakClick()
{
    if (!ready_)
        return;
    paUwagi->clear();
    ready_ = false;
    const QString symbol = Symbol->text().trimmed();
    const QString name = Nazwa->text();
    if (symbol.isEmpty() || name.trimmed().isEmpty()) {
        paUwagi->setText(QString::fromUtf8("Wypełnij Symbol i Nazwę grupy !!!"));
        ready_ = true;
        return;
    }
    try {
        Save();
    } catch (...) {
        // The server refused: everything typed stays in the edit layout for another try.
        ready_ = true;
        throw;
    }
    LeaveEditLayout();
}

void TfObiekty::Save()
{
    const QString symbol = Symbol->text().trimmed();
    const QString name = Nazwa->text();
    if (mode_ == mAdding) {
        Z_Ins->Parameters().ParamByName("@Obiekt").SetValue(plat::Variant(plat::FromQString(symbol)));
        Z_Ins->Parameters().ParamByName("@Nazwa").SetValue(plat::Variant(plat::FromQString(name)));
        Z_Ins->Execute();
        InsertNode(symbol, name.trimmed());
        return;
    }
    QTreeWidgetItem* node = NodeAt(editedIndex_);
    if (!node)
        return;
    const QString oldCode = NodeCode(node);
    Z_UPD->Parameters().ParamByName("@Obiekt").SetValue(plat::Variant(plat::FromQString(oldCode)));
    Z_UPD->Parameters().ParamByName("@ObiektZ").SetValue(plat::Variant(plat::FromQString(symbol)));
    Z_UPD->Parameters().ParamByName("@Nazwa").SetValue(plat::Variant(plat::FromQString(name)));
    Z_UPD->Execute();
    if (oldCode != symbol) {
        RemoveEditedNode();
        InsertNode(symbol, name.trimmed());
    } else {
        node->setText(0, NodeText(oldCode, name.trimmed()));
        SelectNode(node);
    }
}

void TfObiekty::kNieClick()
{
    if (!ready_)
        return;
    paUwagi->clear();
    LeaveEditLayout();
}

void TfObiekty::EnterEditLayout()
{
    panDane->show();
    for (QPushButton* b : {kIns, kDel, kEdit, kKon})
        b->hide();
    kTak->show();
    kNie->show();
}

void TfObiekty::LeaveEditLayout()
{
    panDane->hide();
    for (QPushButton* b : {kIns, kDel, kEdit, kKon})
        b->show();
    kTak->hide();
    kNie->hide();
    panKl->show();
    panG->setEnabled(true);
    mode_ = mBrowsing;
    ready_ = true;
    OB->setFocus();
}

} // namespace app

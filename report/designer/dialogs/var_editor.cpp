#include "report/designer/dialogs/var_editor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <optional>

#include "platform/rtl/inifiles.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/core/model/variables.h"
#include "report/core/resources/frx_res.h"
#include "report/core/resources/message_boxes.h"
#include "report/designer/dialogs/expr_editor.h"
#include "report/designer/dialogs/form_position.h"
#include "report/designer/dialogs/strings_editor.h"
#include "report/designer/dialogs/xml_set_file.h"
#include "report/designer/trees/tree_nodes.h"

namespace report {

namespace {

const char* const kVarEditorSection = "Form4.TfrxVarEditorForm";
constexpr int kVarNodeKindRole = Qt::UserRole + 7;
constexpr int kVarNodeNameRole = Qt::UserRole + 8;
constexpr int kVarFolderImage = 66;
constexpr int kVarVariableImage = 80;

// The data tree's view state of the variables editors, for the rest of the run.
std::optional<std::pair<int, int>>& VarEditorViewState()
{
    static std::optional<std::pair<int, int>> state;
    return state;
}

QString VarDictionaryFilter()
{
    return frxDesignerText(2909) + "|" + frxDesignerText(2910);
}

} // namespace

TfrxVarEditorForm::TfrxVarEditorForm(TfrxCustomDesigner* designer)
    : TfrxEditorForm(designer), variables_(std::make_unique<TfrxVariables>())
{
    Setup("frxVarEditorForm", 2900, plat::bsSizeable);
    if (designer)
        setWindowIcon(designer->windowIcon());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ToolBar = new QToolBar(this);
    ToolBar->setObjectName("ToolBar");
    NewCategoryB = frxAddToolButton(ToolBar, "NewCategoryB", kVarFolderImage, 2901);
    NewVarB = frxAddToolButton(ToolBar, "NewVarB", kVarVariableImage, 2902);
    EditB = frxAddToolButton(ToolBar, "EditB", 29, 2903);
    DeleteB = frxAddToolButton(ToolBar, "DeleteB", 51, 2904);
    EditListB = frxAddToolButton(ToolBar, "EditListB", 52, 2905);
    ToolBar->addSeparator();
    LoadB = frxAddToolButton(ToolBar, "LoadB", 1, 2906);
    SaveB = frxAddToolButton(ToolBar, "SaveB", 2, 2907);
    ToolBar->addSeparator();
    CancelToolB = frxAddToolButton(ToolBar, "CancelB", 55, 2);
    OkToolB = frxAddToolButton(ToolBar, "OkB", 56, 1);
    layout->addWidget(ToolBar);

    Splitter2 = new QSplitter(Qt::Horizontal, this);
    Splitter2->setObjectName("Splitter2");
    Splitter2->setChildrenCollapsible(false);
    Splitter1 = new QSplitter(Qt::Vertical, Splitter2);
    Splitter1->setObjectName("Splitter1");
    Splitter1->setChildrenCollapsible(false);
    VarTree = new QTreeWidget(Splitter1);
    VarTree->setObjectName("VarTree");
    VarTree->setHeaderHidden(true);
    VarTree->setFrameShape(QFrame::Box);
    VarTree->setLineWidth(1);
    VarTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VarTree->installEventFilter(this);
    frxAddExpressionPanel(Splitter1, " " + frxDesignerText(2908), this, ExprL, ExprMemo);
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    RightPn = new QWidget(Splitter2);
    RightPn->setObjectName("RightPn");
    Splitter2->setStretchFactor(0, 1);
    Splitter2->setStretchFactor(1, 0);
    layout->addWidget(Splitter2, 1);
    resize(720, 480);

    if (TfrxReport* report = Report())
        variables_->Assign(report->Variables());
    dataTree_ = new TfrxEditorDataTree(this, Report(), RightPn, ExprMemo, 64);

    connect(NewCategoryB, &QToolButton::clicked, this, [this] { NewCategory(); });
    connect(NewVarB, &QToolButton::clicked, this, [this] { NewVariable(); });
    connect(EditB, &QToolButton::clicked, this, [this] { EditNode(); });
    connect(DeleteB, &QToolButton::clicked, this, [this] { DeleteNode(); });
    connect(EditListB, &QToolButton::clicked, this, [this] { EditList(); });
    connect(LoadB, &QToolButton::clicked, this, [this] { LoadDictionary(); });
    connect(SaveB, &QToolButton::clicked, this, [this] { SaveDictionary(); });
    connect(OkToolB, &QToolButton::clicked, this, [this] { SetModalResult(plat::mrOk); });
    connect(CancelToolB, &QToolButton::clicked, this, [this] { SetModalResult(plat::mrCancel); });
    connect(VarTree, &QTreeWidget::currentItemChanged, this, [this] { SelectionChanged(); });
    connect(VarTree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* node) { NodeRenamed(node); });
}

TfrxVarEditorForm::~TfrxVarEditorForm() = default;

// --- showing and hiding ---------------------------------------------------------------------------------

void TfrxVarEditorForm::FormShow()
{
    frxRestoreFormPosition(*this, Report(), kVarEditorSection);
    int memoHeight = 76, panelWidth = 400;
    if (TfrxReport* report = Report()) {
        std::unique_ptr<plat::TCustomIniFile> ini = report->GetIniFile();
        memoHeight = ini->ReadInteger(kVarEditorSection, "Split1Pos", memoHeight);
        panelWidth = ini->ReadInteger(kVarEditorSection, "Split2Pos", panelWidth);
    }
    layout()->activate();
    Splitter2->setSizes({std::max(1, Splitter2->width() - Splitter2->handleWidth() - panelWidth), panelWidth});
    Splitter1->setSizes({std::max(1, Splitter1->height() - Splitter1->handleWidth() - memoHeight), memoHeight});
    BuildTree();
    VarTree->setFocus();
    dataTree_->RestoreViewState(VarEditorViewState());
}

void TfrxVarEditorForm::FormHide(int modalResult)
{
    frxSaveFormPosition(*this, Report(), kVarEditorSection);
    TfrxReport* report = Report();
    if (report) {
        std::unique_ptr<plat::TCustomIniFile> ini = report->GetIniFile();
        ini->WriteInteger(kVarEditorSection, "Split1Pos", Splitter1->sizes().value(1));
        ini->WriteInteger(kVarEditorSection, "Split2Pos", Splitter2->sizes().value(1));
        ini->UpdateFile();
    }
    VarEditorViewState() = dataTree_->SaveViewState();
    if (modalResult != plat::mrOk)
        return;
    SelectRoot();
    if (report)
        report->Variables().Assign(*variables_);
}

// --- the tree ------------------------------------------------------------------------------------------

TfrxVarEditorForm::TNodeKind TfrxVarEditorForm::KindOf(const QTreeWidgetItem* node)
{
    return node ? static_cast<TNodeKind>(node->data(0, kVarNodeKindRole).toInt()) : nkRoot;
}

std::string TfrxVarEditorForm::EntryName(const QTreeWidgetItem* node)
{
    const std::string name = node->data(0, kVarNodeNameRole).toString().toStdString();
    return KindOf(node) == nkCategory ? " " + name : name;
}

QTreeWidgetItem* TfrxVarEditorForm::Root() const
{
    return VarTree->topLevelItem(0);
}

QTreeWidgetItem* TfrxVarEditorForm::AddNode(QTreeWidgetItem* parent, const std::string& caption, TNodeKind kind)
{
    const bool wasRebuilding = rebuilding_;
    rebuilding_ = true;
    QTreeWidgetItem* node = frxAddNode(VarTree, parent, caption, frxGetResources().GetDesignerButtonImages(),
                                       kind == nkVariable ? kVarVariableImage : kVarFolderImage);
    node->setData(0, kVarNodeKindRole, kind);
    node->setData(0, kVarNodeNameRole, QString::fromStdString(caption));
    if (kind != nkRoot)
        node->setFlags(node->flags() | Qt::ItemIsEditable);
    rebuilding_ = wasRebuilding;
    return node;
}

void TfrxVarEditorForm::BuildTree()
{
    rebuilding_ = true;
    VarTree->clear();
    QTreeWidgetItem* root = AddNode(nullptr, {}, nkRoot);
    plat::TStringList categories, names;
    variables_->GetCategoriesList(categories);
    auto addVariables = [&](QTreeWidgetItem* parent, const std::string& category) {
        variables_->GetVariablesList(category, names);
        for (int i = 0; i < names.Count(); ++i)
            AddNode(parent, names[i], nkVariable);
    };
    for (int i = 0; i < categories.Count(); ++i)
        addVariables(AddNode(root, categories[i], nkCategory), categories[i]);
    if (categories.Count() == 0)
        addVariables(root, {});
    UpdateRootCaption();
    VarTree->expandAll();
    VarTree->scrollToItem(root, QAbstractItemView::PositionAtTop);
    memoVariable_.clear();
    ExprMemo->clear();
    rebuilding_ = false;
}

void TfrxVarEditorForm::UpdateRootCaption()
{
    QTreeWidgetItem* root = Root();
    const bool wasRebuilding = rebuilding_;
    rebuilding_ = true;
    root->setText(0, frxDesignerText(root->childCount() > 0 ? "vaVar" : "vaNoVar"));
    rebuilding_ = wasRebuilding;
}

std::string TfrxVarEditorForm::UniqueName(const std::string& base) const
{
    for (int n = 1;; ++n) {
        const std::string name = base + std::to_string(n);
        if (variables_->IndexOf(name) < 0)
            return name;
    }
}

void TfrxVarEditorForm::SelectRoot()
{
    VarTree->setCurrentItem(Root());
}

// --- commands --------------------------------------------------------------------------------------------

void TfrxVarEditorForm::NewCategory()
{
    const std::string name = UniqueName(" New Category");
    variables_->Add()->SetName(name);
    QTreeWidgetItem* node = AddNode(Root(), name.substr(1), nkCategory);
    UpdateRootCaption();
    Root()->setExpanded(true);
    VarTree->setCurrentItem(node);
}

void TfrxVarEditorForm::NewVariable()
{
    QTreeWidgetItem* category = VarTree->currentItem();
    if (KindOf(category) == nkVariable)
        category = category->parent();
    if (KindOf(category) != nkCategory) {
        category = nullptr;
        for (int i = Root()->childCount() - 1; i >= 0 && !category; --i)
            if (KindOf(Root()->child(i)) == nkCategory)
                category = Root()->child(i);
    }
    if (!category)
        return;
    const std::string name = UniqueName("New Variable");
    variables_->AddVariable(EntryName(category).substr(1), name, plat::Variant(std::string()));
    QTreeWidgetItem* node = AddNode(category, name, nkVariable);
    category->setExpanded(true);
    VarTree->setCurrentItem(node);
}

void TfrxVarEditorForm::EditNode()
{
    QTreeWidgetItem* node = VarTree->currentItem();
    if (!node || KindOf(node) == nkRoot)
        return;
    VarTree->editItem(node, 0);
}

void TfrxVarEditorForm::NodeRenamed(QTreeWidgetItem* node)
{
    if (rebuilding_ || KindOf(node) == nkRoot)
        return;
    const QString oldCaption = node->data(0, kVarNodeNameRole).toString();
    const QString typed = node->text(0).trimmed();
    auto restore = [&] {
        rebuilding_ = true;
        node->setText(0, oldCaption);
        rebuilding_ = false;
    };
    if (typed == oldCaption) {
        restore();
        return;
    }
    const std::string oldEntry = EntryName(node);
    const std::string newEntry = (KindOf(node) == nkCategory ? " " : "") + typed.toStdString();
    const int index = variables_->IndexOf(oldEntry);
    const int other = variables_->IndexOf(newEntry);
    if (typed.isEmpty()) {
        restore();
        frxShowErrorMessage(frxGetResources().Get("dsEmptyName"));
        return;
    }
    if (other >= 0 && other != index) {
        restore();
        frxShowErrorMessage(frxGetResources().Get("vaDupName"));
        return;
    }
    rebuilding_ = true;
    node->setText(0, typed);
    node->setData(0, kVarNodeNameRole, typed);
    rebuilding_ = false;
    if (index >= 0)
        variables_->GetItem(index)->SetName(newEntry);
    if (memoVariable_ == oldEntry)
        memoVariable_ = newEntry;
}

void TfrxVarEditorForm::DeleteNode()
{
    QTreeWidgetItem* node = VarTree->currentItem();
    if (!node || KindOf(node) == nkRoot)
        return;
    if (KindOf(node) == nkCategory)
        variables_->DeleteCategory(EntryName(node).substr(1));
    else
        variables_->DeleteVariable(EntryName(node));
    rebuilding_ = true;
    delete node;
    rebuilding_ = false;
    if (variables_->IndexOf(memoVariable_) < 0)
        memoVariable_.clear();
    UpdateRootCaption();
    SelectionChanged();
}

void TfrxVarEditorForm::EditList()
{
    SelectRoot();
    TfrxStringsEditorForm editor(Designer());
    plat::TStringList lines;
    for (int i = 0; i < variables_->Count(); ++i) {
        const std::string& name = variables_->GetItem(i)->Name();
        lines.Add(name.starts_with(' ') ? name.substr(1) : " " + name);
    }
    editor.SetLines(lines);
    if (editor.Execute()) {
        editor.GetLines(lines);
        TfrxVariables list;
        for (int i = 0; i < lines.Count(); ++i) {
            const std::string& line = lines[i];
            if (plat::Trim(line).empty())
                continue;
            const std::string name = line.starts_with(' ') ? line.substr(1) : " " + line;
            TfrxVariable* entry = list.Add();
            entry->SetName(name);
            const int existing = variables_->IndexOf(name);
            if (existing >= 0)
                entry->SetValue(variables_->GetItem(existing)->Value());
            else if (!name.starts_with(' '))
                entry->SetValue(plat::Variant(std::string()));
        }
        variables_->Assign(list);
        BuildTree();
    }
    SelectRoot();
}

void TfrxVarEditorForm::LoadDictionary()
{
    const std::string fileName = frxChooseSetFile(this, false, VarDictionaryFilter(), "zd3");
    if (fileName.empty())
        return;
    const bool loaded = frxLoadXMLSetFile(fileName, "variables", [this](TfrxXMLItem* root, bool ansiStrings) {
        variables_->LoadFromXMLItem(root, ansiStrings);
    });
    if (loaded)
        BuildTree();
}

void TfrxVarEditorForm::SaveDictionary()
{
    SelectRoot();
    const std::string fileName = frxChooseSetFile(this, true, VarDictionaryFilter(), "zd3");
    if (!fileName.empty())
        frxSaveXMLSetFile(fileName, [this](const std::string& name) { variables_->SaveToFile(name); });
}

// --- selection and the memo ----------------------------------------------------------------------------

void TfrxVarEditorForm::StorePendingEdit()
{
    if (memoVariable_.empty() || !ExprMemo->document()->isModified())
        return;
    variables_->SetVariable(memoVariable_, plat::Variant(ExprMemo->toPlainText().toStdString()));
    ExprMemo->document()->setModified(false);
}

void TfrxVarEditorForm::ShowSelectedValue()
{
    const QTreeWidgetItem* node = VarTree->currentItem();
    memoVariable_ = KindOf(node) == nkVariable ? EntryName(node) : std::string();
    const int index = memoVariable_.empty() ? -1 : variables_->IndexOf(memoVariable_);
    ExprMemo->setPlainText(index < 0 ? QString()
                                     : QString::fromStdString(plat::VarToStr(variables_->GetItem(index)->Value())));
    ExprMemo->document()->setModified(false);
}

void TfrxVarEditorForm::SelectionChanged()
{
    if (rebuilding_)
        return;
    StorePendingEdit();
    ShowSelectedValue();
}

// --- keys ---------------------------------------------------------------------------------------------------

bool TfrxVarEditorForm::HandleTreeKey(int key)
{
    switch (key) {
    case Qt::Key_Insert: {
        plat::TStringList categories;
        variables_->GetCategoriesList(categories);
        if (categories.Count() == 0)
            NewCategory();
        else
            NewVariable();
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        EditNode();
        return true;
    case Qt::Key_Delete:
        DeleteNode();
        return true;
    default:
        return false;
    }
}

bool TfrxVarEditorForm::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == VarTree || watched == ExprMemo) && HandleCloseKeys(event))
        return true;
    // Keys the in-place editor passes on to the tree are not the tree's.
    if (watched == VarTree && event->type() == QEvent::KeyPress && QApplication::focusWidget() == VarTree) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && HandleTreeKey(key->key()))
            return true;
    }
    return TfrxEditorForm::eventFilter(watched, event);
}

void TfrxVarEditorForm::keyPressEvent(QKeyEvent* event)
{
    if (HandleCloseKeys(event))
        return;
    TfrxEditorForm::keyPressEvent(event);
}

} // namespace report

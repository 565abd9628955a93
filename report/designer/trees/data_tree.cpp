#include "report/designer/trees/data_tree.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QMimeData>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/rtl/stringlist.h"
#include "platform/rtl/strings.h"
#include "report/core/model/datasets/dataset.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/core/resources/frx_res.h"
#include "report/designer/trees/tree_nodes.h"
#include "script/fs_script.h"
#include "script/fs_tools.h"
#include "script/fs_xml.h"

namespace report {

namespace {

// Images of the nodes in the designer's button images.
enum : int {
    imgDataRoot = 53,
    imgDataSet = 72,
    imgField = 54,
    imgFolder = 66,
    imgVariable = 80,
    imgFunction = 52,
    imgClass = 78,
    imgProperty = 73,
    imgEvent = 79,
    imgMember = 74,
};

const char* const kSystemVariables[] = {"Date", "Time", "Page", "Page#", "TotalPages", "TotalPages#",
                                        "Line", "Line#", "CopyName#"};

std::string Res(std::string_view key)
{
    return frxGetResources().Get(key);
}

const TfrxImageList& Images()
{
    return frxGetResources().GetDesignerButtonImages();
}

void SetBold(QTreeWidgetItem* node, bool bold)
{
    QFont font = node->font(0);
    font.setBold(bold);
    node->setFont(0, font);
}

// The part of a function's declaration a node shows: after the first blank, at most 255
// characters.
std::string FunctionShownText(const std::string& declaration)
{
    const size_t blank = declaration.find(' ');
    const QString shown = QString::fromStdString(blank == std::string::npos ? declaration : declaration.substr(blank + 1));
    return shown.left(255).toStdString();
}

// The call a function's text inserts: its name, "(", a comma between each two parameters and
// ")"; the name alone for a function without parameters.
std::string FunctionCallText(const std::string& text)
{
    const size_t open = text.find('(');
    const int commas = static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return c == ',' || c == ';'; }));
    const int params = (open != std::string::npos ? 1 : 0) + commas;
    if (params > 0 && open != std::string::npos)
        return text.substr(0, open + 1) + std::string(static_cast<size_t>(params - 1), ',') + ")";
    return text.substr(0, text.find(':'));
}

int MemberImage(const std::string& text)
{
    if (text.starts_with("property"))
        return imgProperty;
    if (text.starts_with("event"))
        return imgEvent;
    return imgMember;
}

} // namespace

std::string& frxCollapsedDataSets()
{
    static std::string collapsed;
    return collapsed;
}

// --- construction ----------------------------------------------------------------------------------

TfrxDataTreeForm::TfrxDataTreeForm(QWidget* owner)
    : plat::TForm(owner), contents_(std::make_unique<script::TfsXMLDocument>()),
      ownedByDesigner_(dynamic_cast<TfrxCustomDesigner*>(owner) != nullptr)
{
    setObjectName("frxDataTreeForm");
    SetBorderStyle(plat::bsSizeToolWin);
    SetFormStyle(plat::fsStayOnTop);
    setFont(QFont("Tahoma", 8));
    SetCaption(frxGetResText(2100));

    tabs_ = new QTabBar(this);
    tabs_->setObjectName("PageTabs");
    // All four tabs stay in sight in a narrow window: they share its width, with narrow margins.
    tabs_->setUsesScrollButtons(false);
    tabs_->setElideMode(Qt::ElideRight);
    tabs_->setExpanding(true);
    tabs_->setStyleSheet("QTabBar::tab { padding: 2px 4px; border: 1px solid palette(mid); border-bottom: none;"
                         " background: palette(button); }"
                         "QTabBar::tab:selected { background: palette(window); }"
                         "QTabBar::tab:!selected { margin-top: 2px; }");
    for (int id : {2101, 2102, 2103, 2106})
        tabs_->addTab(QString::fromStdString(frxGetResText(id)));
    BuildDataPage();
    BuildVariablesPage();
    BuildFunctionsPage();
    BuildClassesPage();
    tabs_->lower();
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) { ShowPage(index); });
    dataTreeAlive_ = DataTree;
    resize(220, 400);
    ShowPage(pgData);
}

TfrxDataTreeForm::~TfrxDataTreeForm()
{
    if (ownedByDesigner_ && dataTreeAlive_)
        frxCollapsedDataSets() = CollapsedDataSets();
    updating_ = true;
    // The pages go while the window is whole (those an editor borrowed go with the editor).
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

namespace {

// A tree of the window whose drags carry, beside the items, the text a drop inserts; a drop
// copies, so the dragged node always stays in the tree.
class TDataTreeDragView : public QTreeWidget {
public:
    TDataTreeDragView(const TfrxDataTreeForm& form, QWidget* parent) : QTreeWidget(parent), form_(form)
    {
        setDefaultDropAction(Qt::CopyAction);
    }

protected:
    QStringList mimeTypes() const override { return QTreeWidget::mimeTypes() << kFrxDataTreeMimeType; }
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override
    {
        QMimeData* data = QTreeWidget::mimeData(items);
        if (data)
            data->setData(kFrxDataTreeMimeType, QByteArray::fromStdString(form_.SelectedItemText()));
        return data;
    }
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }

private:
    const TfrxDataTreeForm& form_;
};

} // namespace

QTreeWidget* TfrxDataTreeForm::MakeTree(QWidget* parent, const char* name)
{
    auto* tree = new TDataTreeDragView(*this, parent);
    tree->setObjectName(name);
    tree->setHeaderHidden(true);
    tree->setRootIsDecorated(false);
    tree->setIndentation(19);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setDragEnabled(true);
    tree->setDragDropMode(QAbstractItemView::DragOnly);
    tree->setFrameShape(QFrame::Box);
    tree->setLineWidth(1);
    connect(tree, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (OnDblClick)
            OnDblClick(this);
    });
    return tree;
}

void TfrxDataTreeForm::BuildDataPage()
{
    DataPn = new QWidget(this);
    DataPn->setObjectName("DataPn");
    auto* layout = new QVBoxLayout(DataPn);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    DataTree = MakeTree(DataPn, "DataTree");
    layout->addWidget(DataTree, 1);

    CBPanel = new QWidget(DataPn);
    CBPanel->setObjectName("CBPanel");
    auto* boxes = new QVBoxLayout(CBPanel);
    boxes->setContentsMargins(2, 2, 2, 2);
    boxes->setSpacing(0);
    auto box = [&](const char* name, int textId) {
        auto* cb = new QCheckBox(QString::fromStdString(frxGetResText(textId)), CBPanel);
        cb->setObjectName(name);
        boxes->addWidget(cb);
        return cb;
    };
    InsFieldCB = box("InsFieldCB", 2104);
    InsFieldCB->setChecked(true);
    InsCaptionCB = box("InsCaptionCB", 2105);
    SortCB = box("SortCB", 6004);
    connect(SortCB, &QCheckBox::clicked, this, [this] { UpdateDataTree(); });
    CBPanel->hide();
    layout->addWidget(CBPanel);

    NoDataPn = new QScrollArea(DataPn);
    NoDataPn->setObjectName("NoDataPn");
    NoDataPn->setFrameShape(QFrame::NoFrame);
    NoDataPn->setWidgetResizable(true);
    NoDataL = new QLabel;
    NoDataL->setObjectName("NoDataL");
    NoDataL->setWordWrap(true);
    NoDataL->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    NoDataL->installEventFilter(this);
    NoDataPn->setWidget(NoDataL);
    NoDataPn->hide();
}

void TfrxDataTreeForm::BuildVariablesPage()
{
    VariablesPn = new QWidget(this);
    VariablesPn->setObjectName("VariablesPn");
    auto* layout = new QVBoxLayout(VariablesPn);
    layout->setContentsMargins(0, 0, 0, 0);
    VariablesTree = MakeTree(VariablesPn, "VariablesTree");
    layout->addWidget(VariablesTree);
}

void TfrxDataTreeForm::BuildFunctionsPage()
{
    FunctionsPn = new QWidget(this);
    FunctionsPn->setObjectName("FunctionsPn");
    auto* layout = new QVBoxLayout(FunctionsPn);
    layout->setContentsMargins(0, 0, 0, 0);
    Splitter1 = new QSplitter(Qt::Vertical, FunctionsPn);
    Splitter1->setObjectName("Splitter1");
    layout->addWidget(Splitter1);
    FunctionsTree = MakeTree(Splitter1, "FunctionsTree");
    connect(FunctionsTree, &QTreeWidget::currentItemChanged, this, [this] { FunctionsTreeChange(); });

    HintPanel = new QScrollArea(Splitter1);
    HintPanel->setObjectName("HintPanel");
    HintPanel->setWidgetResizable(true);
    auto* hints = new QWidget;
    QPalette palette = hints->palette();
    palette.setColor(QPalette::Window, plat::ToQColor(plat::clInfoBk));
    palette.setColor(QPalette::WindowText, plat::ToQColor(plat::clInfoText));
    hints->setPalette(palette);
    hints->setAutoFillBackground(true);
    auto* hintLayout = new QVBoxLayout(hints);
    hintLayout->setContentsMargins(4, 4, 4, 4);
    FunctionNameL = new QLabel(hints);
    FunctionNameL->setObjectName("FunctionNameL");
    QFont bold("Tahoma", 8);
    bold.setBold(true);
    FunctionNameL->setFont(bold);
    FunctionNameL->setWordWrap(true);
    FunctionDescL = new QLabel(hints);
    FunctionDescL->setObjectName("FunctionDescL");
    FunctionDescL->setWordWrap(true);
    hintLayout->addWidget(FunctionNameL);
    hintLayout->addWidget(FunctionDescL);
    hintLayout->addStretch(1);
    HintPanel->setWidget(hints);
    Splitter1->setStretchFactor(0, 3);
    Splitter1->setStretchFactor(1, 1);
}

void TfrxDataTreeForm::BuildClassesPage()
{
    ClassesPn = new QWidget(this);
    ClassesPn->setObjectName("ClassesPn");
    auto* layout = new QVBoxLayout(ClassesPn);
    layout->setContentsMargins(0, 0, 0, 0);
    ClassesTree = MakeTree(ClassesPn, "ClassesTree");
    layout->addWidget(ClassesTree);
    connect(ClassesTree, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* node) { ClassesTreeExpanding(node); });
}

QWidget* TfrxDataTreeForm::Page(int index) const
{
    QWidget* const pages[] = {DataPn, VariablesPn, FunctionsPn, ClassesPn};
    return pages[index];
}

QTreeWidget* TfrxDataTreeForm::Tree(int index) const
{
    QTreeWidget* const trees[] = {DataTree, VariablesTree, FunctionsTree, ClassesTree};
    return trees[index];
}

// --- pages --------------------------------------------------------------------------------------------

void TfrxDataTreeForm::ShowPage(int index)
{
    if (index < 0 || index >= tabs_->count())
        return;
    tabs_->setCurrentIndex(index);
    for (int i = 0; i < tabs_->count(); ++i)
        Page(i)->setVisible(i == index);
    if (!report_)
        return; // built when shown with a report
    if (index == pgFunctions && FunctionsTree->topLevelItemCount() == 0)
        UpdateFunctionsTree();
    if (index == pgClasses && ClassesTree->topLevelItemCount() == 0)
        UpdateClassesTree();
}

int TfrxDataTreeForm::ActivePageIndex() const
{
    return tabs_->currentIndex();
}

void TfrxDataTreeForm::ArrangeControls()
{
    QWidget* host = tabs_->parentWidget();
    const int tabsHeight = host->logicalDpiY() > 96 ? 26 : 22;
    tabs_->setGeometry(0, 0, host->width(), tabsHeight);
    const int top = tabsHeight - 2;
    for (int i = 0; i < tabs_->count(); ++i)
        Page(i)->setGeometry(0, top, host->width(), std::max(0, host->height() - top));
    NoDataPn->setGeometry(10, 20, std::max(0, DataPn->width() - 20), 140);
    NoDataPn->raise();
    FunctionNameL->adjustSize();
}

void TfrxDataTreeForm::MoveControlsTo(QWidget* panel)
{
    if (QWidget* old = tabs_->parentWidget(); old != this)
        old->removeEventFilter(this);
    tabs_->setParent(panel);
    for (int i = 0; i < tabs_->count(); ++i)
        Page(i)->setParent(panel);
    tabs_->lower();
    tabs_->show();
    ShowPage(ActivePageIndex());
    if (panel != this)
        panel->installEventFilter(this);
    ArrangeControls();
}

void TfrxDataTreeForm::resizeEvent(QResizeEvent* event)
{
    plat::TForm::resizeEvent(event);
    if (tabs_->parentWidget() == this)
        ArrangeControls();
}

bool TfrxDataTreeForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == NoDataL && event->type() == QEvent::MouseButtonDblClick) {
        if (OnDblClick)
            OnDblClick(this);
        return true;
    }
    if (event->type() == QEvent::Resize && watched == tabs_->parentWidget())
        ArrangeControls();
    return plat::TForm::eventFilter(watched, event);
}

void TfrxDataTreeForm::SetTreeColor(plat::TColor color)
{
    for (int i = 0; i < 4; ++i) {
        QPalette palette = Tree(i)->palette();
        palette.setColor(QPalette::Base, plat::ToQColor(color));
        Tree(i)->setPalette(palette);
    }
}

std::pair<int, int> TfrxDataTreeForm::SaveViewState() const
{
    const QTreeWidget* tree = Tree(ActivePageIndex());
    return {ActivePageIndex(), std::max(0, frxAbsoluteIndex(tree->itemAt(0, 0)))};
}

void TfrxDataTreeForm::RestoreViewState(const std::pair<int, int>& state)
{
    ShowPage(state.first);
    QTreeWidget* tree = Tree(ActivePageIndex());
    if (QTreeWidgetItem* top = frxNodeAt(tree, state.second))
        tree->scrollToItem(top, QAbstractItemView::PositionAtTop);
}

void TfrxDataTreeForm::SetBoldParents(QTreeWidget* tree)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        SetBold(*it, (*it)->childCount() > 0);
}

// --- data and variables ----------------------------------------------------------------------------------

void TfrxDataTreeForm::RebuildItems()
{
    UpdateDataTree();
    UpdateVariablesTree();
    firstUpdate_ = false;
}

std::string TfrxDataTreeForm::CollapsedDataSets() const
{
    std::string collapsed;
    if (QTreeWidgetItem* root = DataTree->topLevelItem(0))
        for (int i = 0; i < root->childCount(); ++i)
            if (root->child(i)->childCount() > 0 && !root->child(i)->isExpanded())
                collapsed += frxNodeText(root->child(i)) + ",";
    return collapsed;
}

void TfrxDataTreeForm::UpdateDataTree()
{
    if (!report_)
        return;
    plat::TStringList dataSets;
    report_->ListDataSets(dataSets);
    if (SortCB->isChecked())
        dataSets.Sort();
    // Whole names are looked for: a data set named like the end of a collapsed one stays open.
    const std::string collapsed = "," + (firstUpdate_ ? frxCollapsedDataSets() : CollapsedDataSets());

    DataTree->setUpdatesEnabled(false);
    DataTree->clear();
    if (dataSets.Count() == 0) {
        NoDataL->setText(QString::fromStdString(Res("dtNoData") + "\n\n" + Res("dtNoData1")));
        NoDataPn->show();
        NoDataPn->raise();
        DataTree->setUpdatesEnabled(true);
        return;
    }
    NoDataPn->hide();
    QTreeWidgetItem* root = frxAddNode(DataTree, nullptr, Res("dtData"), Images(), imgDataRoot);
    for (int i = 0; i < dataSets.Count(); ++i) {
        auto* dataSet = static_cast<plat::TComponent*>(dataSets.Objects(i));
        const std::string alias = report_->GetDataSetAlias(dataSet);
        QTreeWidgetItem* node = frxAddNode(DataTree, root, alias, Images(), imgDataSet);
        frxSetNodeData(node, dataSet);
        plat::TStringList fields;
        if (auto* ds = qobject_cast<TfrxDataSet*>(dataSet)) {
            try {
                ds->GetFieldList(fields);
            } catch (const std::exception&) {
                fields.Clear(); // a data set that cannot list its fields shows none
            }
        }
        if (SortCB->isChecked())
            fields.Sort();
        for (int f = 0; f < fields.Count(); ++f)
            frxSetNodeData(frxAddNode(DataTree, node, fields[f], Images(), imgField), dataSet);
    }
    root->setExpanded(true);
    for (int i = 0; i < root->childCount(); ++i)
        root->child(i)->setExpanded(collapsed.find("," + frxNodeText(root->child(i)) + ",") == std::string::npos);
    SetBoldParents(DataTree);
    DataTree->setUpdatesEnabled(true);
}

void TfrxDataTreeForm::UpdateVariablesTree()
{
    if (!report_)
        return;
    VariablesTree->setUpdatesEnabled(false);
    VariablesTree->clear();
    QTreeWidgetItem* root = frxAddNode(VariablesTree, nullptr, Res("dtVar"), Images(), imgFolder);
    const TfrxVariables& variables = report_->Variables();
    plat::TStringList categories, names;
    variables.GetCategoriesList(categories);
    auto addVariables = [&](QTreeWidgetItem* parent, const std::string& category) {
        variables.GetVariablesList(category, names);
        for (int i = 0; i < names.Count(); ++i)
            frxAddNode(VariablesTree, parent, names[i], Images(), imgVariable);
    };
    if (categories.Count() == 0)
        addVariables(root, {});
    for (int i = 0; i < categories.Count(); ++i)
        addVariables(frxAddNode(VariablesTree, root, categories[i], Images(), imgFolder), categories[i]);
    QTreeWidgetItem* system = frxAddNode(VariablesTree, nullptr, Res("dtSysVar"), Images(), imgFolder);
    for (const char* name : kSystemVariables)
        frxAddNode(VariablesTree, system, name, Images(), imgVariable);
    VariablesTree->expandAll();
    SetBoldParents(VariablesTree);
    VariablesTree->setUpdatesEnabled(true);
    VariablesTree->scrollToItem(root);
}

// --- functions and classes -------------------------------------------------------------------------------

// The script's contents, taken once from the report's script with its modules of classes.
void TfrxDataTreeForm::FillContents()
{
    if (!report_ || contents_->Root()->GetCount() > 0)
        return;
    report_->Script().AddRTTIModules();
    script::fsBuildContentsXML(&report_->Script(), contents_->Root());
}

void TfrxDataTreeForm::UpdateFunctionsTree()
{
    FillContents();
    updating_ = true;
    FunctionsTree->clear();
    QTreeWidgetItem* top = frxAddNode(FunctionsTree, nullptr, Res("dtFunc"), Images(), imgFolder);
    AddFunctions(top, contents_->Root()->FindItem("Functions"));
    FunctionsTree->expandAll();
    SetBoldParents(FunctionsTree);
    FunctionsTree->scrollToTop();
    updating_ = false;
}

void TfrxDataTreeForm::AddFunctions(QTreeWidgetItem* parent, script::TfsXMLItem* item)
{
    for (int i = 0; i < item->GetCount(); ++i) {
        script::TfsXMLItem* child = item->GetItem(i);
        const bool category = child->GetCount() > 0;
        const std::string shown = category ? Res(child->GetProp("text")) : FunctionShownText(child->GetProp("text"));
        if (plat::SameText(shown, "hidden"))
            continue;
        QTreeWidgetItem* node = frxAddNode(FunctionsTree, parent, shown, Images(), category ? imgFolder : imgFunction);
        if (category)
            AddFunctions(node, child);
        else
            frxSetNodeData(node, child);
    }
}

void TfrxDataTreeForm::FunctionsTreeChange()
{
    if (updating_)
        return;
    const QTreeWidgetItem* node = FunctionsTree->currentItem();
    auto* item = node && node->childCount() == 0 ? static_cast<script::TfsXMLItem*>(frxNodeData(node)) : nullptr;
    FunctionNameL->setText(item ? QString::fromStdString(item->GetProp("text")) : QString());
    FunctionDescL->setText(item ? QString::fromStdString(Res(item->GetProp("description"))) : QString());
    FunctionNameL->adjustSize();
}

void TfrxDataTreeForm::UpdateClassesTree()
{
    FillContents();
    updating_ = true;
    ClassesTree->clear();
    QTreeWidgetItem* top = frxAddNode(ClassesTree, nullptr, Res("2106"), Images(), imgFolder);
    SetBold(top, true);
    script::TfsXMLItem* classes = contents_->Root()->FindItem("Classes");
    for (int i = 0; i < classes->GetCount(); ++i) {
        script::TfsXMLItem* item = classes->GetItem(i);
        QTreeWidgetItem* node = frxAddNode(ClassesTree, top, item->GetProp("text"), Images(), imgClass);
        frxSetNodeData(node, item);
        new QTreeWidgetItem(node, QStringList(QStringLiteral("more...")));
    }
    top->setExpanded(true);
    updating_ = false;
}

// A class node gets its members when it is first opened.
void TfrxDataTreeForm::ClassesTreeExpanding(QTreeWidgetItem* node)
{
    auto* item = static_cast<script::TfsXMLItem*>(frxNodeData(node));
    if (updating_ || !item || !node->parent())
        return;
    frxSetNodeData(node, nullptr);
    qDeleteAll(node->takeChildren());
    for (int i = 0; i < item->GetCount(); ++i) {
        const std::string text = item->GetItem(i)->GetProp("text");
        frxAddNode(ClassesTree, node, text, Images(), MemberImage(text));
    }
}

// --- insertion and selection -----------------------------------------------------------------------------

std::string TfrxDataTreeForm::SelectedItemText() const
{
    const QTreeWidgetItem* node = Tree(ActivePageIndex())->currentItem();
    if (!node || node->childCount() > 0)
        return {};
    switch (ActivePageIndex()) {
    case pgData: {
        // A field: its parent is the node of the data set both refer to.
        auto* dataSet = static_cast<const plat::TComponent*>(frxNodeData(node));
        if (!dataSet || !report_ || frxNodeData(node->parent()) != dataSet)
            return {};
        return "<" + report_->GetDataSetAlias(dataSet) + ".\"" + frxNodeText(node) + "\">";
    }
    case pgVariables:
        return "<" + frxNodeText(node) + ">";
    case pgFunctions:
        return FunctionCallText(frxNodeText(node));
    default:
        return {};
    }
}

bool TfrxDataTreeForm::InsertFieldChecked() const
{
    return InsFieldCB->isChecked();
}

bool TfrxDataTreeForm::InsertCaptionChecked() const
{
    return InsCaptionCB->isChecked();
}

void TfrxDataTreeForm::SelectDataSetOfSelection()
{
    if (!IsDataPageActive())
        return;
    DataTree->setCurrentItem(nullptr);
    DataTree->clearSelection();
    TfrxCustomDesigner* designer = report_ ? report_->Designer() : nullptr;
    if (!designer || designer->SelectedObjects().size() != 1)
        return;
    auto* dataSet = qobject_cast<TfrxDataSet*>(designer->SelectedObjects().front());
    if (!dataSet)
        return;
    for (QTreeWidgetItemIterator it(DataTree); *it; ++it)
        if (frxNodeData(*it) == static_cast<plat::TComponent*>(dataSet)) {
            DataTree->setCurrentItem(*it);
            return;
        }
}

} // namespace report

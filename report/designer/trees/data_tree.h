#pragma once
// TfrxDataTreeForm: the designer's tool window that lists what an expression of the report can
// name, on four pages: the fields of the report's data sets, the report's variables by category
// with the system variables, the script functions by category with their descriptions, and the
// script classes with their members. A drop or a double click inserts the selected entry's text
// (SelectedItemText). The function and class pages are built when first shown. The expression
// and variables editors borrow the pages (MoveControlsTo); the window changes nothing in the
// report.
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/graphics/colors.h"
#include "platform/gui/form.h"
#include "report/designer/workspace/workspace_host.h"

class QCheckBox;
class QLabel;
class QScrollArea;
class QSplitter;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace script {
class TfsXMLDocument;
class TfsXMLItem;
} // namespace script

namespace report {

class TfrxReport;

class TfrxDataTreeForm : public plat::TForm, public TfrxDataTreeSource {
    Q_OBJECT

public:
    enum TPage { pgData, pgVariables, pgFunctions, pgClasses };

    // The owner is the designer window or an editor that embeds the trees.
    explicit TfrxDataTreeForm(QWidget* owner);
    ~TfrxDataTreeForm() override;

    TfrxReport* Report() const { return report_; }
    void SetReport(TfrxReport* report) { report_ = report; }

    // Rebuilds the data and variables pages from the report.
    void RebuildItems();
    void UpdateDataTree();
    void UpdateVariablesTree();

    // Shows the page (ignored for an index out of range), building the function and class pages
    // on their first showing.
    void ShowPage(int index);
    int ActivePageIndex() const;
    bool IsDataPageActive() const { return ActivePageIndex() == pgData; }
    // What a drop or double click of the selected node inserts: <DataSet."Field">, <Variable>,
    // a function call with its commas; empty for anything else.
    std::string SelectedItemText() const override;
    // "Create field", "Create caption" and the data page, for a drop on the workspace.
    bool InsertFieldChecked() const override;
    bool InsertCaptionChecked() const override;
    bool OnDataPage() const override { return IsDataPageActive(); }
    // On the data page: selects the node of the data set that is the designer's only selected
    // object; otherwise no node.
    void SelectDataSetOfSelection();
    void SetTreeColor(plat::TColor color);
    // (active page, place of the active tree's top node among all its nodes).
    std::pair<int, int> SaveViewState() const;
    void RestoreViewState(const std::pair<int, int>& state);
    // Moves the page tabs and the four pages into another panel, which they then fill.
    void MoveControlsTo(QWidget* panel);
    // Lays the tabs and pages out in their parent.
    void ArrangeControls();

    // A double click on a tree or on the "no data" text.
    std::function<void(TfrxDataTreeForm* sender)> OnDblClick;

    // The window's parts, named as in the designer.
    QWidget* DataPn = nullptr;
    QTreeWidget* DataTree = nullptr;
    QWidget* CBPanel = nullptr;
    QCheckBox* InsFieldCB = nullptr;
    QCheckBox* InsCaptionCB = nullptr;
    QCheckBox* SortCB = nullptr;
    QScrollArea* NoDataPn = nullptr;
    QLabel* NoDataL = nullptr;
    QWidget* VariablesPn = nullptr;
    QTreeWidget* VariablesTree = nullptr;
    QWidget* FunctionsPn = nullptr;
    QSplitter* Splitter1 = nullptr;
    QScrollArea* HintPanel = nullptr;
    QLabel* FunctionDescL = nullptr;
    QLabel* FunctionNameL = nullptr;
    QTreeWidget* FunctionsTree = nullptr;
    QWidget* ClassesPn = nullptr;
    QTreeWidget* ClassesTree = nullptr;
    QTabBar* PageTabs() const { return tabs_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildDataPage();
    void BuildVariablesPage();
    void BuildFunctionsPage();
    void BuildClassesPage();
    QTreeWidget* MakeTree(QWidget* parent, const char* name);
    QWidget* Page(int index) const;
    QTreeWidget* Tree(int index) const;
    // The names of the collapsed data-set nodes, each followed by ",".
    std::string CollapsedDataSets() const;
    void FillContents();
    void UpdateFunctionsTree();
    void AddFunctions(QTreeWidgetItem* parent, script::TfsXMLItem* item);
    void UpdateClassesTree();
    void ClassesTreeExpanding(QTreeWidgetItem* node);
    void FunctionsTreeChange();
    void SetBoldParents(QTreeWidget* tree);

    std::unique_ptr<script::TfsXMLDocument> contents_;
    TfrxReport* report_ = nullptr;
    bool updating_ = false;
    bool firstUpdate_ = true;
    const bool ownedByDesigner_;
    QTabBar* tabs_ = nullptr;
    // The data tree itself, which an editor borrowing the pages may have freed.
    QPointer<QTreeWidget> dataTreeAlive_;
};

// The collapsed data-set nodes a data tree of a designer window left when it was destroyed,
// each name followed by ","; the next data tree starts from them.
std::string& frxCollapsedDataSets();

} // namespace report

#pragma once
// TfrxVarEditorForm ("Edit Variables"): the report's variables, grouped in categories, on a
// working copy that replaces the report's variables on OK. The tree shows the categories under
// a root and the variables under their category; the box below shows the selected variable's
// expression, and the designer's data tree beside them inserts its texts into the box. The copy
// can be edited as a list of lines and loaded from or saved to dictionary files (".zd3").
#include <memory>
#include <string>

#include "report/designer/dialogs/editor_form.h"

class QLabel;
class QPlainTextEdit;
class QSplitter;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace report {

class TfrxEditorDataTree;
class TfrxVariables;

class TfrxVarEditorForm : public TfrxEditorForm {
    Q_OBJECT

public:
    // The kind of a tree node.
    enum TNodeKind { nkRoot, nkCategory, nkVariable };

    explicit TfrxVarEditorForm(TfrxCustomDesigner* designer);
    ~TfrxVarEditorForm() override;

    // The working copy.
    TfrxVariables& Variables() const { return *variables_; }
    TfrxEditorDataTree& DataTree() const { return *dataTree_; }
    static TNodeKind KindOf(const QTreeWidgetItem* node);

    // The tool bar's commands.
    void NewCategory();
    void NewVariable();
    void EditNode();
    void DeleteNode();
    void EditList();
    void LoadDictionary();
    void SaveDictionary();

    QToolBar* ToolBar;
    QToolButton* NewCategoryB;
    QToolButton* NewVarB;
    QToolButton* EditB;
    QToolButton* DeleteB;
    QToolButton* EditListB;
    QToolButton* LoadB;
    QToolButton* SaveB;
    QToolButton* CancelToolB;
    QToolButton* OkToolB;
    QSplitter* Splitter2;
    QSplitter* Splitter1;
    QTreeWidget* VarTree;
    QLabel* ExprL;
    QPlainTextEdit* ExprMemo;
    QWidget* RightPn;

protected:
    void FormShow() override;
    void FormHide(int modalResult) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTreeWidgetItem* Root() const;
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const std::string& caption, TNodeKind kind);
    void BuildTree();
    void UpdateRootCaption();
    // b followed by the first n from 1 that names no entry of the copy.
    std::string UniqueName(const std::string& base) const;
    // The copy's entry name of a category or variable node.
    static std::string EntryName(const QTreeWidgetItem* node);
    void NodeRenamed(QTreeWidgetItem* node);
    // The memo's modified text goes into its variable; the memo then shows the selected node.
    void SelectionChanged();
    void StorePendingEdit();
    void ShowSelectedValue();
    void SelectRoot();
    bool HandleTreeKey(int key);

    std::unique_ptr<TfrxVariables> variables_;
    TfrxEditorDataTree* dataTree_ = nullptr;
    bool rebuilding_ = false;
    // The variable whose value the memo shows (empty for none).
    std::string memoVariable_;
};

} // namespace report

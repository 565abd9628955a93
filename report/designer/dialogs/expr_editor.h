#pragma once
// TfrxExprEditorForm ("Expression Editor"): one expression in a text box with the designer's
// data tree beside it; a double click on the tree or a drag of one of its nodes onto the box
// inserts the node's text (<Customers."Name">, <Variable>, a function call) at the cursor. The
// designer presets the box's text and reads it back on OK.
//
// TfrxEditorDataTree is the data tree such an editor borrows (the variables editor has one too).
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "report/designer/dialogs/editor_form.h"

class QLabel;
class QPlainTextEdit;
class QSplitter;

namespace report {

class TfrxDataTreeForm;

// The panel "ExprPn" in the splitter: the caption "ExprL" above the boxed expression memo
// "ExprMemo", whose keys go to the filter.
QWidget* frxAddExpressionPanel(QSplitter* splitter, const QString& caption, QObject* keyFilter, QLabel*& label,
                               QPlainTextEdit*& memo);

class TfrxEditorDataTree : public QObject {
    Q_OBJECT

public:
    // Makes the data tree for the report with its pages in the panel and its function hints
    // hintHeight pixels high; the memo takes its drops.
    TfrxEditorDataTree(QWidget* editor, TfrxReport* report, QWidget* panel, QPlainTextEdit* memo, int hintHeight);

    TfrxDataTreeForm* Tree() const { return tree_; }
    // Inserts the selected node's text at the memo's cursor; false when the node has none.
    bool InsertSelected();
    // The page and top node shown, as remembered for the next editor of its kind.
    void RestoreViewState(const std::optional<std::pair<int, int>>& state);
    std::pair<int, int> SaveViewState() const;

    // After an insertion (double click or drop).
    std::function<void()> OnInserted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TfrxDataTreeForm* tree_;
    QPlainTextEdit* memo_;
    // The memo's viewport, whose drops the filter takes: kept apart, for the memo may be part
    // way through its destruction when its children's last events come.
    QPointer<QWidget> memoViewport_;
};

class TfrxExprEditorForm : public TfrxEditorForm {
    Q_OBJECT

public:
    explicit TfrxExprEditorForm(TfrxCustomDesigner* designer);

    TfrxEditorDataTree& DataTree() const { return *dataTree_; }

    QLabel* ExprL;
    QPlainTextEdit* ExprMemo;
    QSplitter* Splitter;
    QWidget* DataTreePn;

protected:
    void FormShow() override;
    void FormHide(int modalResult) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TfrxEditorDataTree* dataTree_ = nullptr;
};

} // namespace report

#include "report/designer/dialogs/expr_editor.h"

#include <QDropEvent>
#include <algorithm>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

#include "report/core/model/report.h"
#include "report/designer/dialogs/form_position.h"
#include "report/designer/trees/data_tree.h"

namespace report {

namespace {

const char* const kExprEditorSection = "Form4.TfrxExprEditorForm";
// What a tree view puts into its drags.
const char* const kExprTreeDragMime = "application/x-qabstractitemmodeldatalist";

// The data tree's view state of the expression editors, for the rest of the run.
std::optional<std::pair<int, int>>& ExprEditorViewState()
{
    static std::optional<std::pair<int, int>> state;
    return state;
}

} // namespace

QWidget* frxAddExpressionPanel(QSplitter* splitter, const QString& caption, QObject* keyFilter, QLabel*& label,
                               QPlainTextEdit*& memo)
{
    auto* panel = new QWidget(splitter);
    panel->setObjectName("ExprPn");
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->setSpacing(2);
    label = new QLabel(caption, panel);
    label->setObjectName("ExprL");
    layout->addWidget(label);
    memo = new QPlainTextEdit(panel);
    memo->setObjectName("ExprMemo");
    memo->setFrameShape(QFrame::Box);
    memo->setLineWidth(1);
    memo->setMinimumHeight(24);
    memo->installEventFilter(keyFilter);
    layout->addWidget(memo, 1);
    splitter->addWidget(panel);
    return panel;
}

// --- TfrxEditorDataTree -----------------------------------------------------------------------------

TfrxEditorDataTree::TfrxEditorDataTree(QWidget* editor, TfrxReport* report, QWidget* panel, QPlainTextEdit* memo,
                                       int hintHeight)
    : QObject(editor), tree_(new TfrxDataTreeForm(editor)), memo_(memo)
{
    tree_->SetReport(report);
    tree_->MoveControlsTo(panel);
    tree_->RebuildItems();
    tree_->OnDblClick = [this](TfrxDataTreeForm*) { InsertSelected(); };
    memoViewport_ = memo_->viewport();
    memoViewport_->installEventFilter(this);
    tree_->HintPanel->setMinimumHeight(hintHeight);
    tree_->Splitter1->setProperty("HintHeight", hintHeight);
    tree_->Splitter1->installEventFilter(this);
}

bool TfrxEditorDataTree::InsertSelected()
{
    const std::string text = tree_->SelectedItemText();
    if (text.empty())
        return false;
    memo_->textCursor().insertText(QString::fromStdString(text));
    if (OnInserted)
        OnInserted();
    return true;
}

void TfrxEditorDataTree::RestoreViewState(const std::optional<std::pair<int, int>>& state)
{
    if (state)
        tree_->RestoreViewState(*state);
}

std::pair<int, int> TfrxEditorDataTree::SaveViewState() const
{
    return tree_->SaveViewState();
}

bool TfrxEditorDataTree::eventFilter(QObject* watched, QEvent* event)
{
    // The function hints keep their height whatever the size of the panel.
    if (watched == tree_->Splitter1 && event->type() == QEvent::Resize) {
        QSplitter* splitter = tree_->Splitter1;
        const int hint = splitter->property("HintHeight").toInt();
        splitter->setSizes({std::max(0, splitter->height() - splitter->handleWidth() - hint), hint});
        return false;
    }
    if (!memoViewport_ || watched != memoViewport_)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const bool accepted = drop->mimeData() && drop->mimeData()->hasFormat(kExprTreeDragMime) &&
                              !tree_->SelectedItemText().empty();
        if (!accepted) {
            event->ignore();
            return true;
        }
        drop->acceptProposedAction();
        if (event->type() == QEvent::Drop)
            InsertSelected();
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

// --- TfrxExprEditorForm ------------------------------------------------------------------------------

TfrxExprEditorForm::TfrxExprEditorForm(TfrxCustomDesigner* designer) : TfrxEditorForm(designer)
{
    Setup("frxExprEditorForm", 4400, plat::bsSizeable);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    Splitter = new QSplitter(Qt::Vertical, this);
    Splitter->setObjectName("Splitter");
    Splitter->setChildrenCollapsible(false);
    frxAddExpressionPanel(Splitter, frxDesignerText(4401), this, ExprL, ExprMemo);
    DataTreePn = new QWidget(Splitter);
    DataTreePn->setObjectName("DataTreePn");
    Splitter->addWidget(DataTreePn);
    Splitter->setSizes({110, 300});
    Splitter->setStretchFactor(1, 1);
    layout->addWidget(Splitter, 1);
    layout->addLayout(OkCancelRow(OkB, CancelB));
    resize(480, 460);

    dataTree_ = new TfrxEditorDataTree(this, Report(), DataTreePn, ExprMemo, 60);
    dataTree_->OnInserted = [this] { ExprMemo->setFocus(); };
}

void TfrxExprEditorForm::FormShow()
{
    frxRestoreFormPosition(*this, Report(), kExprEditorSection);
    dataTree_->RestoreViewState(ExprEditorViewState());
    ExprMemo->setFocus();
    ExprMemo->moveCursor(QTextCursor::End);
}

void TfrxExprEditorForm::FormHide(int)
{
    frxSaveFormPosition(*this, Report(), kExprEditorSection);
    ExprEditorViewState() = dataTree_->SaveViewState();
}

bool TfrxExprEditorForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ExprMemo && HandleCloseKeys(event))
        return true;
    return TfrxEditorForm::eventFilter(watched, event);
}

} // namespace report

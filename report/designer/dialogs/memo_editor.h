#pragma once
// TfrxMemoEditorForm ("Memo"): the text of a memo view with its display format and highlight on
// three pages; inserts expressions, aggregates and formatting tags into the text. The text is
// kept whole as wide text, whatever the font's character set.
#include <memory>
#include <string>

#include "report/designer/dialogs/editor_form.h"

class QDialogButtonBox;
class QPushButton;
class QTabWidget;
class QToolBar;
class QToolButton;
class QWidget;

namespace report {

class TfrxCustomMemoView;
class TfrxFormatEditorForm;
class TfrxHighlightEditorForm;
class TUnicodeMemo;

class TfrxMemoEditorForm : public TfrxEditorForm {
    Q_OBJECT

public:
    TfrxMemoEditorForm(TfrxCustomDesigner* designer, TfrxCustomMemoView* memo);
    ~TfrxMemoEditorForm() override;

    TfrxCustomMemoView* MemoView() const { return memo_; }
    // The text of the box after the dialog closed (the opener writes it to the memo on OK).
    const std::u16string& Text() const { return text_; }

    // Inserts the text into the box in place of its selection (the three insert buttons).
    void InsertExpression();
    void InsertAggregate();
    void InsertFormatting();

    QTabWidget* PageControl;
    QWidget* TextTS;
    QWidget* FormatTS;
    QWidget* HighlightTS;
    QToolBar* TextTB;
    QToolButton* ExprB;
    QToolButton* AggregateB;
    QToolButton* LocalFormatB;
    QToolButton* WordWrapB;
    TUnicodeMemo* MemoBox;

protected:
    void FormShow() override;
    void FormHide(int modalResult) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyWordWrap();
    void ReplaceSelection(const std::u16string& text);

    TfrxCustomMemoView* memo_;
    std::u16string text_;
    std::unique_ptr<TfrxFormatEditorForm> formatEditor_;
    std::unique_ptr<TfrxHighlightEditorForm> highlightEditor_;
};

} // namespace report

// The text editors of report objects: the system-text editor, the memo editor, the display
// format and highlight editors, each answered from a timer through the event loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "designer_dialogs_fixture.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/gui/color_dialog.h"
#include "report/core/controls/combo_edit.h"
#include "report/core/model/views/frame.h"
#include "report/core/model/views/highlight.h"
#include "report/designer/controls/unicode_memo.h"
#include "report/designer/dialogs/format_editor.h"
#include "report/designer/dialogs/highlight_editor.h"
#include "report/designer/dialogs/memo_editor.h"
#include "report/designer/dialogs/sys_memo_editor.h"
#include "support/focus_keys.h"
#include "support/key_sweep.h"
#include "support/temp_dir.h"

using namespace report;
using dialogtest::AnswerNextModal;
using dialogtest::Child;
using dialogtest::ClickControl;

namespace {

// The system-text editor run on the text; the steps answer it. The result text and OK.
struct TSysMemoRun {
    bool ok = false;
    std::string text;
};

TSysMemoRun RunSysMemoEditor(dialogtest::TDialogsReport& t, const std::string& text, bool aggregateOnly,
                             std::function<void(TfrxSysMemoEditorForm& form)> step)
{
    TfrxSysMemoEditorForm form(t.designer.get());
    form.SetText(text);
    form.SetAggregateOnly(aggregateOnly);
    AnswerNextModal("frxSysMemoEditorForm", [step](QWidget& window) { step(static_cast<TfrxSysMemoEditorForm&>(window)); });
    TSysMemoRun run;
    run.ok = form.Execute();
    run.text = form.Text();
    return run;
}

} // namespace

TEST(DesignerDialogsText, SysMemoBuildsAggregatesAsTheControlsSay)
{
    dialogtest::TDialogsReport t;
    const TSysMemoRun sum = RunSysMemoEditor(t, "", false, [&](TfrxSysMemoEditorForm& form) {
        ClickControl(form.AggregateRB);
        EXPECT_TRUE(form.AggregateRB->isChecked());
        form.FunctionCB->setCurrentText("SUM");
        form.DataBandCB->setCurrentText("MasterData1");
        form.DataSetCB->setCurrentText("Orders");
        EXPECT_EQ(form.DataFieldCB->count(), 2);
        form.DataFieldCB->setCurrentText("Amount");
        ClickControl(form.RunningTotalCB);
        EXPECT_EQ(form.SampleL->text(), "SUM(<Orders.\"Amount\">,MasterData1,2)");
        dialogtest::DialogShot(form, "sys_memo_aggregate.png");
        ClickControl(form.OkB);
    });
    EXPECT_TRUE(sum.ok);
    EXPECT_EQ(sum.text, "[SUM(<Orders.\"Amount\">,MasterData1,2)]");

    const TSysMemoRun count = RunSysMemoEditor(t, "", true, [](TfrxSysMemoEditorForm& form) {
        EXPECT_FALSE(form.SysRB->isVisible());
        EXPECT_FALSE(form.TextE->isVisible());
        EXPECT_EQ(form.Caption(), "Insert Aggregate");
        form.FunctionCB->setCurrentText("COUNT");
        ClickControl(form.OkB);
    });
    EXPECT_EQ(count.text, "[COUNT()]");

    // An expression goes before the band; both flags give 3.
    t.designer->expressionAnswer = "<Orders.\"Amount\"> * 2";
    const TSysMemoRun expression = RunSysMemoEditor(t, "", true, [](TfrxSysMemoEditorForm& form) {
        form.FunctionCB->setCurrentText("MAX");
        form.DataBandCB->setCurrentText("MasterData1");
        ClickControl(form.ExpressionE->Button());
        ClickControl(form.CountInvisibleCB);
        ClickControl(form.RunningTotalCB);
        ClickControl(form.OkB);
    });
    EXPECT_EQ(expression.text, "[MAX(<Orders.\"Amount\"> * 2,MasterData1,3)]");
}

// Only a trailing line break is cut from the text given: "Total" stays "Total".
TEST(DesignerDialogsText, SysMemoOpensOnTheVariableOrTheTextAndCancelKeepsIt)
{
    dialogtest::TDialogsReport t;
    struct Case {
        std::string text;
        bool variable;
        QString shown;
    };
    for (const Case& c : {Case{"[PAGE#]\r\n", true, "[PAGE#]"}, Case{"Total\r\n", false, "Total"},
                          Case{"Total", false, "Total"}, Case{"Zażółć\n", false, "Zażółć"}}) {
        const TSysMemoRun run = RunSysMemoEditor(t, c.text, false, [&](TfrxSysMemoEditorForm& form) {
            EXPECT_EQ(form.SysRB->isChecked(), c.variable) << c.text;
            EXPECT_EQ(form.TextRB->isChecked(), !c.variable) << c.text;
            EXPECT_EQ(c.variable ? form.SysVariableCB->currentText() : form.TextE->text(), c.shown) << c.text;
            ClickControl(form.OkB);
        });
        EXPECT_EQ(run.text, c.shown.toStdString());
    }
    const TSysMemoRun cancelled = RunSysMemoEditor(t, "Total\r\n", false, [](TfrxSysMemoEditorForm& form) {
        form.TextE->setText("Other");
        ClickControl(form.CancelB);
    });
    EXPECT_FALSE(cancelled.ok);
    EXPECT_EQ(cancelled.text, "Total\r\n");
}

TEST(DesignerDialogsText, SysMemoSurvivesKeysItDoesNotHandle)
{
    dialogtest::TDialogsReport t;
    TfrxSysMemoEditorForm form(t.designer.get());
    form.SetText("Total\r\n");
    auto sweep = testsupport::SweepNextModal(testsupport::UnhandledDialogKeys(), {Qt::Key_Escape});
    EXPECT_FALSE(form.Execute());
    EXPECT_EQ(sweep->survived, static_cast<int>(testsupport::UnhandledDialogKeys().size()));
    EXPECT_TRUE(sweep->done);
    EXPECT_EQ(form.Text(), "Total\r\n");
}

TEST(DesignerDialogsText, MemoEditorInsertsExpressionsAggregatesAndFormatTags)
{
    dialogtest::TDialogsReport t;
    t.memo->SetText(u"Kwota: ");
    t.designer->expressionAnswer = "<Orders.\"Amount\">";
    TfrxMemoEditorForm form(t.designer.get(), t.memo);
    AnswerNextModal("frxMemoEditorForm", [&](QWidget&) {
        EXPECT_EQ(QApplication::focusWidget(), form.MemoBox);
        form.MemoBox->moveCursor(QTextCursor::EndOfLine);
        ClickControl(form.ExprB);
        EXPECT_EQ(form.MemoBox->toPlainText(), "Kwota: [Orders.\"Amount\"]\n");
        // A format tag lands inside the closing bracket.
        AnswerNextModal("frxFormatEditorForm", [](QWidget& window) {
            auto& format = static_cast<TfrxFormatEditorForm&>(window);
            format.CategoryLB->setCurrentRow(1);
            EXPECT_TRUE(format.SeparatorE->isEnabled());
            format.FormatLB->setCurrentRow(2);
            EXPECT_EQ(format.FormatE->text(), "%2.2n");
            format.SeparatorE->setText(",;");
            ClickControl(format.OkB);
        });
        ClickControl(form.LocalFormatB);
        EXPECT_EQ(form.MemoBox->toPlainText(), "Kwota: [Orders.\"Amount\" #n%2,2n]\n");
        form.MemoBox->moveCursor(QTextCursor::EndOfLine);
        AnswerNextModal("frxSysMemoEditorForm", [](QWidget& window) {
            auto& sys = static_cast<TfrxSysMemoEditorForm&>(window);
            sys.FunctionCB->setCurrentText("COUNT");
            ClickControl(sys.OkB);
        });
        ClickControl(form.AggregateB);
        EXPECT_EQ(form.MemoBox->toPlainText(), "Kwota: [Orders.\"Amount\" #n%2,2n][COUNT()]\n");
        dialogtest::DialogShot(form, "memo_editor_text.png");
        QApplication::setActiveWindow(&form);
        form.MemoBox->setFocus();
        testsupport::KeyToFocus(form, Qt::Key_Return, Qt::ControlModifier);
    });
    EXPECT_TRUE(form.Execute());
    EXPECT_EQ(form.Text(), u"Kwota: [Orders.\"Amount\" #n%2,2n][COUNT()]\r\n");
    // The opener writes the text; the dialog changed nothing of it.
    EXPECT_EQ(t.memo->Text(), u"Kwota: \r\n");
}

// Text of a memo whose font has a character set of its own keeps every character.
TEST(DesignerDialogsText, MemoEditorKeepsTheTextWholeWhateverTheCharset)
{
    dialogtest::TDialogsReport t;
    t.memo->Font()->SetCharset(238);
    const std::u16string text = u"Zażółć gęślą jaźń\r\n漢字 ∑ €\r\n";
    t.memo->SetText(text);
    TfrxMemoEditorForm form(t.designer.get(), t.memo);
    AnswerNextModal("frxMemoEditorForm", [&](QWidget&) {
        EXPECT_EQ(form.MemoBox->toPlainText(), QString::fromStdU16String(text).replace("\r\n", "\n"));
        EXPECT_EQ(form.MemoBox->toPlainText().count(QChar(u'ż')), 1);
        ClickControl(form.OkB);
    });
    EXPECT_TRUE(form.Execute());
    EXPECT_EQ(form.Text(), text);
}

TEST(DesignerDialogsText, MemoEditorWritesFormatAndHighlightOnOkOnly)
{
    dialogtest::TDialogsReport t;
    t.memo->Font()->SetName("Times New Roman");
    t.memo->Font()->SetSize(14);
    auto edit = [&](bool ok) {
        TfrxMemoEditorForm form(t.designer.get(), t.memo);
        AnswerNextModal("frxMemoEditorForm", [&](QWidget&) {
            form.PageControl->setCurrentIndex(1);
            auto* category = Child<QListWidget>(form, "CategoryLB");
            category->setCurrentRow(3);
            Child<QListWidget>(form, "FormatLB")->setCurrentRow(1);
            form.PageControl->setCurrentIndex(2);
            Child<TfrxComboEdit>(form, "ConditionE")->setEditText("<Orders.\"Amount\"> > 100");
            ClickControl(Child<QCheckBox>(form, "BoldCB"));
            if (ok)
                dialogtest::DialogShot(form, "memo_editor_highlight.png");
            testsupport::KeyToFocus(form, ok ? Qt::Key_Return : Qt::Key_Escape);
        });
        return form.Execute();
    };
    EXPECT_FALSE(edit(false));
    EXPECT_EQ(t.memo->DisplayFormat()->Kind(), TfrxFormat::fkText);
    EXPECT_EQ(t.memo->Highlight()->Condition(), "");
    EXPECT_TRUE(edit(true));
    EXPECT_EQ(t.memo->DisplayFormat()->Kind(), TfrxFormat::fkBoolean);
    EXPECT_EQ(t.memo->DisplayFormat()->FormatStr, "No,Yes");
    EXPECT_EQ(t.memo->Highlight()->Condition(), "<Orders.\"Amount\"> > 100");
    EXPECT_EQ(t.memo->Highlight()->Font()->Name(), "Times New Roman");
    EXPECT_EQ(t.memo->Highlight()->Font()->Size(), 14);
    EXPECT_TRUE(t.memo->Highlight()->Font()->Style().testFlag(plat::fsBold));
}

TEST(DesignerDialogsText, MemoEditorKeys)
{
    dialogtest::TDialogsReport t;
    t.memo->SetText(u"abc");
    TfrxMemoEditorForm form(t.designer.get(), t.memo);
    AnswerNextModal("frxMemoEditorForm", [&](QWidget&) {
        testsupport::KeyToFocus(form, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(form.MemoBox->textCursor().selectedText(), QString("abc") + QChar::ParagraphSeparator);
        testsupport::TypeToFocus(form, "xyz");
        for (auto [key, mods] : {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_C, Qt::ControlModifier},
                                 std::pair{Qt::Key_Return, Qt::NoModifier}}) {
            testsupport::KeyToFocus(form, key, mods);
            EXPECT_TRUE(form.isVisible());
        }
        EXPECT_EQ(form.MemoBox->toPlainText(), "xyz\n");
        EXPECT_TRUE(form.isVisible());
        ClickControl(form.WordWrapB);
        EXPECT_EQ(form.MemoBox->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        testsupport::KeyToFocus(form, Qt::Key_Escape);
    });
    EXPECT_FALSE(form.Execute());
    EXPECT_EQ(t.memo->Text(), u"abc\r\n");
    // The word wrap toggle is kept in the report's settings for the next time.
    TfrxMemoEditorForm again(t.designer.get(), t.memo);
    AnswerNextModal("frxMemoEditorForm", [&](QWidget&) {
        EXPECT_TRUE(again.WordWrapB->isChecked());
        ClickControl(again.CancelB);
    });
    EXPECT_FALSE(again.Execute());
}

TEST(DesignerDialogsText, FormatEditorCategoriesAndCancel)
{
    dialogtest::TDialogsReport t;
    TfrxFormatEditorForm form(t.designer.get());
    form.Format().SetKind(TfrxFormat::fkText);
    form.Format().FormatStr = "abc";
    AnswerNextModal("frxFormatEditorForm", [&](QWidget&) {
        EXPECT_EQ(form.CategoryLB->currentRow(), 0);
        EXPECT_EQ(form.FormatLB->count(), 0);
        EXPECT_FALSE(form.SeparatorE->isEnabled());
        EXPECT_EQ(form.FormatE->text(), "abc");
        form.CategoryLB->setCurrentRow(2);
        EXPECT_EQ(form.FormatLB->count(), 7);
        EXPECT_EQ(form.FormatLB->item(1)->text(), "28 nov 2002");
        dialogtest::DialogShot(form, "format_editor.png");
        ClickControl(form.CancelB);
    });
    TfrxFormat original;
    original.Assign(form.Format());
    EXPECT_FALSE(form.Execute());
    // The editor's own copy changed; the opener copies it back only on OK.
    EXPECT_EQ(form.Format().Kind(), TfrxFormat::fkDateTime);

    TfrxFormatEditorForm number(t.designer.get());
    number.Format().SetKind(TfrxFormat::fkNumeric);
    number.Format().FormatStr = "%2.2n";
    AnswerNextModal("frxFormatEditorForm", [&](QWidget&) {
        EXPECT_EQ(number.FormatLB->currentRow(), 2);
        EXPECT_TRUE(number.SeparatorE->isEnabled());
        number.SeparatorE->setText("");
        ClickControl(number.OkB);
    });
    EXPECT_TRUE(number.Execute());
    EXPECT_EQ(number.Format().FormatStr, "%2.2n");
    EXPECT_EQ(number.Format().DecimalSeparator, "");
}

TEST(DesignerDialogsText, HighlightEditorTransparentAndColours)
{
    dialogtest::TDialogsReport t;
    t.memo->Highlight()->SetColor(clTransparent);
    plat::SetColorDialogHook([](plat::TColor& color) {
        color = 0x00FF00;
        return true;
    });
    TfrxHighlightEditorForm form(t.designer.get(), t.memo);
    AnswerNextModal("frxHighlightEditorForm", [&](QWidget&) {
        EXPECT_TRUE(form.TransparentRB->isChecked());
        EXPECT_FALSE(form.BackColorB->isEnabled());
        ClickControl(form.OtherRB);
        EXPECT_TRUE(form.BackColorB->isEnabled());
        ClickControl(form.BackColorB);
        ClickControl(form.ItalicCB);
        dialogtest::DialogShot(form, "highlight_editor.png");
        ClickControl(form.OkB);
    });
    EXPECT_TRUE(form.Execute());
    plat::SetColorDialogHook(nullptr);
    EXPECT_EQ(t.memo->Highlight()->Color(), 0x00FF00);
    EXPECT_TRUE(t.memo->Highlight()->Font()->Style().testFlag(plat::fsItalic));
    EXPECT_EQ(t.memo->Highlight()->Font()->Name(), t.memo->Font()->Name());
}

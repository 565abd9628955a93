// Find..., Replace... and Find Next through the window's keys and the search dialog (answered
// through the preview dialogs' hook): on the Code tab the editor is searched from the top or
// from the caret, replacements go in one by one or all at once (an occurrence right after
// another included); on a page "Search from top" is offered disabled; nothing found says so.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "designer_window_fixture.h"
#include "report/core/preview/search_dialog.h"
#include "report/core/util/messages.h"
#include "report/designer/code/syntax_memo.h"
#include "support/focus_keys.h"

namespace report {

namespace {

// The dialog's answer: the texts, the switches, OK; what the dialog offered is recorded.
struct TFindDialogAnswer {
    std::string text, replaceWith;
    bool fromTop = true;
    bool replaceShown = false, topEnabled = false, shown = false;
};

void AnswerFindDialogWith(TFindDialogAnswer& answer)
{
    frxPreviewModalHook() = [&answer](TfrxPreviewDialog& dialog) {
        auto& search = dynamic_cast<TfrxSearchDialog&>(dialog);
        answer.shown = true;
        answer.replaceShown = !search.ReplacePanel->isHidden();
        answer.topEnabled = search.TopCB->isEnabled();
        search.TextE->setText(QString::fromStdString(answer.text));
        search.ReplaceE->setText(QString::fromStdString(answer.replaceWith));
        search.TopCB->setChecked(answer.fromTop);
        search.OkB->click();
    };
}

// The window on its Code tab with the code, the editor focused.
void OpenFindCodeTab(designertest::TDesignerWindowFixture& f, const std::string& code)
{
    f.Open();
    QTabBar* tabs = f.Window().PageTabs();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    f.Window().CodeEditor()->SetText(code);
    f.Window().CodeEditor()->setFocus();
    QApplication::processEvents();
}

struct TFindModalHookReset {
    ~TFindModalHookReset() { frxPreviewModalHook() = nullptr; }
};

} // namespace

TEST(DesignerWindowFind, ReplaceAllOnTheCodeTabTakesAdjacentOccurrences)
{
    TFindModalHookReset reset;
    designertest::TDesignerWindowFixture f;
    OpenFindCodeTab(f, "begin\r\n  xxx := 1;\r\nend.");
    TFindDialogAnswer answer{"x", "ab"};
    AnswerFindDialogWith(answer);
    f.Answers = {IDALL};
    testsupport::KeyToFocus(f.Window(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(answer.shown);
    EXPECT_TRUE(answer.replaceShown);
    EXPECT_TRUE(answer.topEnabled);
    EXPECT_EQ(f.Window().CodeEditor()->Text(), "begin\r\n  ababab := 1;\r\nend.\r\n");
    ASSERT_EQ(f.Boxes.size(), 1u);
    EXPECT_EQ(f.Boxes[0].Text, "Replace this occurence of 'x'?");
    EXPECT_TRUE(f.Window().Action("FindNextCmd")->isEnabled());
    const QImage shot = f.Shot();
    EXPECT_TRUE(testsupport::SaveShot(shot, "find_replaced_code.png"));
}

TEST(DesignerWindowFind, FindOnTheCodeTabFromTopOrFromTheCaretAndFindNext)
{
    TFindModalHookReset reset;
    designertest::TDesignerWindowFixture f;
    OpenFindCodeTab(f, "n := 1;\r\nn := 2;\r\nn := 3;");
    TfrxSyntaxMemo& memo = *f.Window().CodeEditor();
    memo.SetCaretPos(3, 2);
    TFindDialogAnswer answer{"n", ""};
    answer.fromTop = false;
    AnswerFindDialogWith(answer);
    testsupport::KeyToFocus(f.Window(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_FALSE(answer.replaceShown);
    EXPECT_EQ(memo.SelStart(), QPoint(1, 3));
    // From the top, then Find Next (F3) goes on to the next one; past the last: not found.
    answer.fromTop = true;
    testsupport::KeyToFocus(f.Window(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(memo.SelStart(), QPoint(1, 1));
    testsupport::KeyToFocus(f.Window(), Qt::Key_F3);
    EXPECT_EQ(memo.SelStart(), QPoint(1, 2));
    testsupport::KeyToFocus(f.Window(), Qt::Key_F3);
    testsupport::KeyToFocus(f.Window(), Qt::Key_F3);
    ASSERT_FALSE(f.Boxes.empty());
    EXPECT_EQ(f.Boxes.back().Text, "Text 'n' not found");
    EXPECT_EQ(memo.Text(), "n := 1;\r\nn := 2;\r\nn := 3;\r\n");
}

TEST(DesignerWindowFind, OnAPageSearchFromTopIsDisabledAndCancelChangesNothing)
{
    TFindModalHookReset reset;
    designertest::TDesignerWindowFixture f;
    f.Report().LoadFromFile(f.WriteTemplate("find.zu3", u"Stary tekst"));
    f.Open();
    ASSERT_NE(f.Window().Page(), nullptr);
    TFindDialogAnswer answer{"tekst", ""};
    AnswerFindDialogWith(answer);
    f.Window().setFocus();
    testsupport::KeyToFocus(f.Window(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(answer.shown);
    EXPECT_FALSE(answer.topEnabled);
    ASSERT_EQ(f.Window().SelectedObjects().size(), 1u);
    EXPECT_EQ(f.Window().SelectedObjects().front()->Name(), "Memo1");
    // A cancelled dialog leaves the search as it was.
    frxPreviewModalHook() = [](TfrxPreviewDialog& dialog) { dynamic_cast<TfrxSearchDialog&>(dialog).CancelB->click(); };
    testsupport::KeyToFocus(f.Window(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(f.Window().FindState().Text, "tekst");
    EXPECT_FALSE(f.Window().FindState().Replace);
}

} // namespace report

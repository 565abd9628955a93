// Code completion: the scan of the text before the caret, the inserted text, and the popup
// opened with Ctrl+Space and answered with keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>

#include "designer_workspace_fixture.h"
#include "report/designer/code/code_completion.h"
#include "report/designer/code/syntax_memo.h"
#include "report/designer/startup.h"
#include "support/focus_keys.h"

namespace report {

TEST(DesignerCodeCompletion, ScanOfTheTextBeforeTheCaret)
{
    const struct {
        const char* line;
        int caretX;
        const char* expected;
    } cases[] = {
        {"  Memo1.Fon", 11, "Memo1.Fo"},              // qualified name, caret on its last letter
        {"  Memo1.Font.Name := 1", 17, "Memo1.Font.Nam"}, // the caret column cuts the line
        {"x := 'abc'.Len", 14, " .Le"},               // the string literal is skipped
        {"x := Copy(s, 1).Len", 19, " Copy.Le"},      // the bracketed part is skipped
        {"Foo(')').Ba", 11, "Foo.B"},                 // a bracket inside quotes does not count
        {"a + b", 5, " "},
        {"", 1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frxCompletionScanText(c.line, c.caretX), c.expected) << c.line;

    int back = -1;
    EXPECT_EQ(frxCompletionInsertText("ShowMessage(Msg: String)", back), "ShowMessage()");
    EXPECT_EQ(back, 1);
    EXPECT_EQ(frxCompletionInsertText("Memo1: TfrxMemoView", back), "Memo1");
    EXPECT_EQ(back, 0);
}

TEST(DesignerCodeCompletion, CtrlSpaceOpensThePopupAndEnterInserts)
{
    frxStartUpDesigner();
    testsupport::SteadyCursor steady;
    TfrxSyntaxMemo memo;
    memo.resize(420, 200);
    memo.show();
    QApplication::setActiveWindow(&memo);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo));
    plat::TStringList text;
    text.Add("begin");
    text.Add("  Show");
    text.Add("end.");
    memo.SetLines(text);
    memo.SetSyntax("PascalScript");
    std::string asked;
    memo.OnCodeCompletion = [&](TfrxSyntaxMemo*, const std::string& before, plat::TStrings& items) {
        asked = before;
        items.AddObject("ShowMessage(Msg: String)", reinterpret_cast<void*>(2));
        items.AddObject("Memo1: TfrxMemoView", reinterpret_cast<void*>(0));
        items.AddObject("Font: TFont", reinterpret_cast<void*>(1));
        items.AddObject("Create: Constructor", reinterpret_cast<void*>(3));
    };
    memo.setFocus();
    memo.SetCaretPos(7, 2);
    testsupport::KeyToFocus(memo, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(asked, "Sho");
    auto* list = qobject_cast<QListWidget*>(QApplication::focusWidget());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->objectName(), "CompletionList");
    EXPECT_EQ(list->count(), 4);
    QWidget* popup = list->window();
    testsupport::SaveShot(testsupport::WindowShot(*popup), "designer_code_completion.png");
    // Sorted: Create, Font, Memo1, ShowMessage.
    testsupport::KeyToFocus(*popup, Qt::Key_End);
    EXPECT_EQ(list->currentItem()->text(), "ShowMessage(Msg: String)");
    testsupport::KeyToFocus(*popup, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(memo.Line(2), "  ShowShowMessage()");
    EXPECT_EQ(memo.GetCaretPos(), QPoint(19, 2));

    // Escape closes the list and leaves the text alone.
    QApplication::setActiveWindow(&memo);
    memo.setFocus();
    testsupport::KeyToFocus(memo, Qt::Key_Space, Qt::ControlModifier);
    list = qobject_cast<QListWidget*>(QApplication::focusWidget());
    ASSERT_NE(list, nullptr);
    testsupport::KeyToFocus(*list->window(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(memo.Line(2), "  ShowShowMessage()");

    // Without a handler Ctrl+Space does nothing.
    memo.OnCodeCompletion = nullptr;
    QApplication::setActiveWindow(&memo);
    memo.setFocus();
    testsupport::KeyToFocus(memo, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(memo.Line(2), "  ShowShowMessage()");
}

} // namespace report

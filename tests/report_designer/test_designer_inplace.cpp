// The in-place editor: Alt over a text object shows the I-beam, Alt+click edits the text in
// place; typed text is kept when the edit ends by a click elsewhere and dropped by Escape. Only
// the final line break of the text stays out of the editor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "report/designer/workspace/inplace_memo.h"
#include "report_designer/designer_workspace_fixture.h"
#include "support/focus_keys.h"

using namespace report;
using designertest::TFixturePage;
using designertest::TWorkspaceWindow;

TEST(DesignerInplace, AltClickEditsAndAClickElsewhereKeepsTheText)
{
    TFixturePage f;
    TWorkspaceWindow view(f);
    const testsupport::SteadyCursor steady;
    const QPoint on = view.At(f.memo1->AbsLeft() + 50, f.memo1->AbsTop() + 10);
    view.MoveTo(on, Qt::AltModifier, false);
    EXPECT_EQ(view.Workspace().cursor().shape(), Qt::IBeamCursor);
    view.Press(on, Qt::AltModifier);
    view.Release(on, Qt::AltModifier);
    TInplaceMemo* editor = view.Workspace().InplaceEditor();
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_EQ(editor->toPlainText(), "Pierwszy");
    EXPECT_EQ(view.Host().selected, TfrxObjectList{f.memo1});
    // Polish letters typed as the keyboard sends them: keys with their text.
    for (QChar ch : QString("Żółw"))
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
    testsupport::SaveShot(testsupport::WindowShot(view.Window()), "inplace_editor.png");
    // Ctrl+A and F1 in the editor keep it open with the text.
    testsupport::KeyToFocus(view.Window(), Qt::Key_A, Qt::ControlModifier);
    testsupport::KeyToFocus(view.Window(), Qt::Key_F1);
    EXPECT_TRUE(editor->isVisible());
    view.Click(view.At(500, f.footer->AbsTop() + 10));
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(f.memo1->Text(), u"Żółw\r\n");
    EXPECT_EQ(view.Host().modifiedCount, 1);
}

TEST(DesignerInplace, EscapeLeavesTheTextAsItWas)
{
    TFixturePage f;
    TWorkspaceWindow view(f);
    view.Workspace().StartEdit(f.memo2);
    testsupport::TypeToFocus(view.Window(), "inny");
    testsupport::KeyToFocus(view.Window(), Qt::Key_Escape);
    EXPECT_FALSE(view.Workspace().InplaceEditor()->isVisible());
    EXPECT_EQ(f.memo2->Text(), u"Drugi\r\n");
    EXPECT_EQ(view.Host().modifiedCount, 0);
    EXPECT_TRUE(view.Window().isVisible());
}

TEST(DesignerInplace, OnlyTheFinalLineBreakIsLeftOut)
{
    struct Case {
        std::u16string text;
        QString shown;
    };
    const Case cases[] = {
        {u"Ab\r\nCd", "Ab\nCd"},
        {u"Ab\r\n\r\n", "Ab\n"},
        {u"", ""},
        {u"Jeden wiersz", "Jeden wiersz"},
    };
    TFixturePage f;
    TWorkspaceWindow view(f);
    for (const Case& c : cases) {
        f.memo1->SetText(c.text);
        view.Workspace().StartEdit(f.memo1);
        EXPECT_EQ(view.Workspace().InplaceEditor()->toPlainText(), c.shown);
        // Ended unchanged, the text stays whole.
        const std::u16string before = f.memo1->Text();
        view.Workspace().EndEdit(true);
        EXPECT_EQ(f.memo1->Text(), before);
    }
}

TEST(DesignerInplace, AClickIntoTheEditorEndsTheEditKeepingTheText)
{
    TFixturePage f;
    TWorkspaceWindow view(f);
    view.Workspace().StartEdit(f.memo2);
    testsupport::TypeToFocus(view.Window(), "Trzeci");
    TInplaceMemo* editor = view.Workspace().InplaceEditor();
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(f.memo2->Text(), u"Trzeci\r\n");
}

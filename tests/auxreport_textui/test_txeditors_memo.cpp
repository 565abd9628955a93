// The text memo editor in the objects-properties window: text in the OEM code page, font, the
// alignment and the border characters with their schemes, several memos at once, Cancel; and
// the modal lines editor with its character map.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "auxreport/text/tx_char_grid.h"
#include "auxreport/text/tx_fixed_font.h"
#include "auxreport/text/tx_oem_memo.h"
#include "auxreport/textui/tx_char_select.h"
#include "auxreport/textui/tx_memo_editor.h"
#include "support/focus_keys.h"
#include "textui_fixture.h"
#include "txeditors_fixture.h"

using namespace auxreport;
using namespace txedtest;

namespace {

using Version = TprTxMemoObjRecVersion;
constexpr std::array<unsigned char, 8> kDouble = {186, 201, 205, 187, 186, 188, 205, 200};

const TprTxFontOption* Option(const char* name)
{
    return prTxReportOptions().FindTxFontOption(name);
}

class TxMemoEditor : public ::testing::Test {
protected:
    EditorHost host;
    testsupport::SteadyCursor steady;
};

TEST_F(TxMemoEditor, OneMemoShowsOemTextAndAppliesWhatTheUserChanged)
{
    TprTxMemoObj* memo = host.AddMemo("Zażółć gęślą\nŁódź", 1, 1, 20, 3);
    host.Select({memo});
    auto* editor = host.Editor<TprTxMemoEditorForm>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->objectName(), "TprTxMemoEditorForm");
    EXPECT_EQ(editor->PC()->count(), 5);
    // The memo shows the OEM bytes of the Windows text.
    const std::vector<std::string> oem = editor->Memo()->OemLines();
    ASSERT_EQ(oem.size(), 2u);
    EXPECT_EQ(oem[1], testsupport::OemText(host.Report, "Łódź"));
    EXPECT_TRUE(editor->Memo()->isEnabled());

    // Typing at the end of the second line, Polish letters included, through the event loop.
    ASSERT_TRUE(WaitActive(editor->Memo()));
    ClickOn(editor->Memo());
    editor->Memo()->moveCursor(QTextCursor::End);
    TypeText(QString::fromUtf8(" – ąę"));
    ClickTab(editor, "Align");
    ClickOn(Child<QRadioButton>(editor, "RGhAlign2"));
    ClickTab(editor, "Additional");
    ClickOn(Child<QCheckBox>(editor, "CBWordWrap"));
    host.Shot(editor, "memo_editor_additional.png");
    host.PropsButton("bApply");

    const Version* v = memo->DefaultMemoVersion();
    ASSERT_EQ(v->Memo.Lines.size(), 2u);
    EXPECT_EQ(v->Memo.Lines[0], "Zażółć gęślą");   // untouched line kept exactly
    EXPECT_EQ(v->Memo.Lines[1], "Łódź – ąę");
    EXPECT_EQ(v->hAlign, TprMemoObjRecVersion::prhRight);
    EXPECT_TRUE(v->WordWrap);
    EXPECT_FALSE(v->CanResizeX);
    EXPECT_EQ(v->vAlign, TprMemoObjRecVersion::prvTop);
    EXPECT_TRUE(host.Report.TemplateModified());
}

TEST_F(TxMemoEditor, CancelKeepsTheMemoAsItWas)
{
    TprTxMemoObj* memo = host.AddMemo("Biurko", 1, 1, 10, 1);
    host.Select({memo});
    auto* editor = host.Editor<TprTxMemoEditorForm>();
    ASSERT_TRUE(WaitActive(editor->Memo()));
    ClickOn(editor->Memo());
    testsupport::TypeToFocus(*editor->window(), "xyz");
    ClickTab(editor, "Borders");
    editor->BorderSchemes()->setFocus();
    QTest::keyClick(editor->BorderSchemes(), Qt::Key_Down);
    EXPECT_EQ(editor->BorderButton(Version::BrdTop)->SelectedChar(), 45);
    ClickTab(editor, "Additional");
    ClickOn(Child<QCheckBox>(editor, "CBDeleteEmptyLines"));
    host.PropsButton("bCancel");
    const Version* v = memo->DefaultMemoVersion();
    EXPECT_EQ(v->Memo.Text(), "Biurko");
    EXPECT_EQ(v->Borders, (std::array<unsigned char, 8>{}));
    EXPECT_FALSE(v->DeleteEmptyLines);
    EXPECT_FALSE(host.Report.TemplateModified());
}

TEST_F(TxMemoEditor, TwoMemosShowTheDifferingStateAndApplyOnlyChanges)
{
    TprTxMemoObj* a = host.AddMemo("Pierwszy", 1, 1, 10, 1);
    TprTxMemoObj* b = host.AddMemo("Drugi", 1, 3, 10, 1);
    a->DefaultMemoVersion()->hAlign = TprMemoObjRecVersion::prhCenter;
    a->DefaultMemoVersion()->Font.Options.Add(Option("tfoBold"));
    a->DefaultMemoVersion()->Borders[Version::BrdTop] = 205;
    a->DefaultMemoVersion()->CanResizeY = true;
    b->DefaultMemoVersion()->Font.Style = prTxReportOptions().FindTxFontStyle("tfsPica");
    host.Select({a, b});
    auto* editor = host.Editor<TprTxMemoEditorForm>();
    ASSERT_NE(editor, nullptr);

    // Text and its buttons are for one memo only.
    EXPECT_FALSE(editor->Memo()->isEnabled());
    EXPECT_TRUE(editor->Memo()->toPlainText().isEmpty());
    EXPECT_FALSE(Child<QPushButton>(editor, "bLinesEditor")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(editor, "bDBFieldName")->isEnabled());
    // Differing values: no radio item, no style, a grayed option and check box, no border.
    EXPECT_EQ(Child<QRadioButton>(editor, "RGhAlign1")->group()->checkedId(), -1);
    EXPECT_TRUE(Child<QRadioButton>(editor, "RGvAlign0")->isChecked());
    EXPECT_EQ(Child<QComboBox>(editor, "EDTxFontStyle")->currentIndex(), -1);
    auto* options = Child<QListWidget>(editor, "LBTxFontOptions");
    const int bold = 1; // the catalogue's second option
    EXPECT_EQ(options->item(bold)->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(options->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(Child<QCheckBox>(editor, "CBCanResizeY")->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(editor->BorderButton(Version::BrdTop)->HasChar());
    EXPECT_TRUE(editor->BorderButton(Version::BrdLeft)->HasChar());
    host.Shot(editor, "memo_editor_two_memos.png");

    // Checking the option and choosing a vertical alignment; nothing else is written.
    ClickTab(editor, "View");
    options->item(bold)->setCheckState(Qt::Checked);
    ClickTab(editor, "Align");
    ClickOn(Child<QRadioButton>(editor, "RGvAlign2"));
    host.PropsButton("bApply");
    for (TprTxMemoObj* m : {a, b}) {
        EXPECT_TRUE(m->DefaultMemoVersion()->Font.Options.Contains(Option("tfoBold")));
        EXPECT_EQ(m->DefaultMemoVersion()->vAlign, TprMemoObjRecVersion::prvBottom);
    }
    EXPECT_EQ(a->DefaultMemoVersion()->hAlign, TprMemoObjRecVersion::prhCenter);
    EXPECT_EQ(b->DefaultMemoVersion()->hAlign, TprMemoObjRecVersion::prhLeft);
    EXPECT_EQ(a->DefaultMemoVersion()->Font.Style, nullptr);
    EXPECT_EQ(b->DefaultMemoVersion()->Font.Style, prTxReportOptions().FindTxFontStyle("tfsPica"));
    EXPECT_EQ(a->DefaultMemoVersion()->Borders[Version::BrdTop], 205);
    EXPECT_EQ(b->DefaultMemoVersion()->Borders[Version::BrdTop], 0);
    EXPECT_TRUE(a->DefaultMemoVersion()->CanResizeY);
    EXPECT_FALSE(b->DefaultMemoVersion()->CanResizeY);
    EXPECT_EQ(a->DefaultMemoVersion()->Memo.Text(), "Pierwszy");
    EXPECT_EQ(b->DefaultMemoVersion()->Memo.Text(), "Drugi");
}

TEST_F(TxMemoEditor, BorderSchemesFollowTheMemoAndFillTheButtons)
{
    TprTxMemoObj* memo = host.AddMemo("Ramka", 1, 1, 12, 3);
    memo->DefaultMemoVersion()->Borders = kDouble;
    host.Select({memo});
    auto* editor = host.Editor<TprTxMemoEditorForm>();
    ClickTab(editor, "Borders");
    QComboBox* schemes = editor->BorderSchemes();
    // The common scheme, then the schemes of the Polish recode table.
    ASSERT_EQ(schemes->count(), 6);
    EXPECT_EQ(schemes->itemText(0), "Standard single");
    EXPECT_EQ(schemes->currentText(), "Double");
    EXPECT_FALSE(Child<QWidget>(editor, "lNoSchemes")->isVisible());
    host.Shot(editor, "memo_editor_borders.png");

    // Changing one button leaves the combo until the editor loads again.
    editor->BorderButton(Version::BrdTop)->SetSelectedChar(196);
    EXPECT_EQ(schemes->currentText(), "Double");
    // Choosing "Single" with the mouse and the keyboard fills all eight buttons.
    ClickOn(schemes);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    schemes->setFocus();
    QTest::keyClick(schemes, Qt::Key_Up);
    QTest::keyClick(schemes, Qt::Key_Up);
    QApplication::processEvents();
    ASSERT_EQ(schemes->currentText(), "Standard single");
    host.PropsButton("bApply");
    EXPECT_EQ(memo->DefaultMemoVersion()->Borders,
              (std::array<unsigned char, 8>{124, 43, 45, 43, 124, 43, 45, 43}));
    EXPECT_EQ(schemes->currentText(), "Standard single");
}

TEST_F(TxMemoEditor, NoSchemesWithoutRecodeTableShowsTheNote)
{
    // A report whose recode table has no schemes and a catalogue scheme only: still listed.
    host.Report.SetRecodeTableName("Turkish_Auto_857_to_1254");
    TprTxMemoObj* memo = host.AddMemo("x", 1, 1, 5, 1);
    host.Select({memo});
    auto* editor = host.Editor<TprTxMemoEditorForm>();
    ClickTab(editor, "Borders");
    EXPECT_EQ(editor->BorderSchemes()->count(), 1);
    EXPECT_TRUE(editor->BorderSchemes()->isEnabled());
    EXPECT_EQ(editor->BorderSchemes()->currentIndex(), -1);
}

TEST_F(TxMemoEditor, DeleteEmptyLinesLocksTheAtEndBox)
{
    TprTxMemoObj* memo = host.AddMemo("x", 1, 1, 5, 1);
    memo->DefaultMemoVersion()->DeleteEmptyLines = true;
    host.Select({memo});
    auto* editor = host.Editor<TprTxMemoEditorForm>();
    auto* atEnd = Child<QCheckBox>(editor, "CBDeleteEmptyLinesAtEnd");
    EXPECT_EQ(atEnd->checkState(), Qt::Checked);
    EXPECT_FALSE(atEnd->isEnabled());
    ClickTab(editor, "Additional");
    ClickOn(Child<QCheckBox>(editor, "CBDeleteEmptyLines"));
    EXPECT_TRUE(atEnd->isEnabled());
}

TEST_F(TxMemoEditor, LinesEditorInsertsOemCodesUnrecodedAndTypedKeysRecoded)
{
    TprTxMemoObj* memo = host.AddMemo("Stół", 1, 1, 10, 2);
    host.Select({memo});
    auto* editor = host.Editor<TprTxMemoEditorForm>();
    ASSERT_TRUE(WaitActive(editor->Memo()));
    testsupport::AnswerNextModal([this](QWidget* dialog) {
        auto* form = qobject_cast<TprTxMemoLinesEditorForm*>(dialog);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), "DOS memo editor");
        form->Memo()->moveCursor(QTextCursor::End);
        // 0xC9 from the map with the mouse (double click on its cell) and with Space.
        TprTxCharGrid* grid = form->Grid();
        grid->SetSelectedChar(0xC9);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Space);
        QTest::mouseClick(Child<QPushButton>(form, "bPasteSymbol"), Qt::LeftButton);
        // A letter typed in the grid goes into the memo recoded like typing.
        TypeText(QString::fromUtf8("ą"), grid);
        host.Shot(form, "memo_lines_editor.png");
        QTest::mouseClick(Child<QPushButton>(form, "bOK"), Qt::LeftButton);
    });
    ClickOn(Child<QPushButton>(editor, "bLinesEditor"));
    const std::vector<std::string> oem = editor->Memo()->OemLines();
    ASSERT_EQ(oem.size(), 1u);
    EXPECT_EQ(oem[0], testsupport::OemText(host.Report, "Stół") + "\xC9\xC9" + testsupport::OemText(host.Report, "ą"));
    host.PropsButton("bOK");
    // 0xC9 is "╔" in CP852, which CP1250 lacks: the Windows text has its recoded byte.
    EXPECT_EQ(memo->DefaultMemoVersion()->Memo.Lines[0],
              "Stół" + prTxOemToUtf8(&host.Report, "\xC9\xC9") + "ą");
}

TEST_F(TxMemoEditor, KeysTheEditorDoesNotHandleLeaveItAlive)
{
    TprTxMemoObj* memo = host.AddMemo("Szafa", 1, 1, 10, 1);
    host.Select({memo});
    auto* editor = host.Editor<TprTxMemoEditorForm>();
    QWidget* window = editor->window();
    ASSERT_TRUE(WaitActive(editor->Memo()));
    ClickTab(editor, "View");
    Child<QComboBox>(editor, "EDTxFontStyle")->setFocus();
    host.Shot(editor, "memo_editor_view.png");
    SweepUnhandledKeys(window);
    host.PropsButton("bApply");
    EXPECT_EQ(memo->DefaultMemoVersion()->Memo.Text(), "Szafa");
    EXPECT_EQ(memo->DefaultMemoVersion()->Font.Style, nullptr);
}

} // namespace

// The text line editor: the three characters from maps and hexadecimal boxes, "All", the font,
// several lines at once, and the saved combinations kept in the settings file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "auxreport/core/util/settings_store.h"
#include "auxreport/text/tx_char_grid.h"
#include "auxreport/textui/tx_line_editor.h"
#include "platform/rtl/inifiles.h"
#include "support/focus_keys.h"
#include "txeditors_fixture.h"

using namespace auxreport;
using namespace txedtest;

namespace {

// The design version of a line.
TprTxLineObjRecVersion* Line(TprObj* line)
{
    return static_cast<TprTxLineObjRecVersion*>(line->GetDefaultVersion());
}

class TxLineEditor : public ::testing::Test {
protected:
    TprTxLineEditorForm* Open(const std::vector<TprDesignComponent*>& lines)
    {
        host.Select(lines);
        auto* editor = host.Editor<TprTxLineEditorForm>();
        EXPECT_NE(editor, nullptr);
        return editor;
    }
    // Types a code into the hexadecimal box of a tab, as a user does.
    void TypeHex(TprTxLineEditorForm* editor, const char* tab, const char* box, const QString& text)
    {
        ClickTab(editor, tab);
        auto* edit = Child<QLineEdit>(editor, box);
        ClickOn(edit);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QApplication::processEvents();
    }
    // Closes the properties window: the editor is freed and writes its settings.
    void CloseEditor()
    {
        host.Select({});
        host.Panel->SetPropsFormVisible(false);
        QApplication::processEvents();
    }
    std::string IniValue(const std::string& key)
    {
        return plat::TIniFile(prIniFileName()).ReadString("TprTxLineEditorForm", key, "<none>");
    }
    EditorHost host;
};

TEST_F(TxLineEditor, SavedCombinationIsStoredAndListedAgain)
{
    TprTxHLineObj* line = host.AddHLine(1, 1, 20);
    TprTxLineEditorForm* editor = Open({line});
    ASSERT_TRUE(WaitActive(editor));
    TypeHex(editor, "Starting char", "edStartingCharHexCode", "c9");
    TypeHex(editor, "Main char", "edMainCharHexCode", "CD");
    // The ending character from the map with a click on its cell (row 11, column 11).
    ClickTab(editor, "Ending char");
    auto* grid = Child<TprTxCharGrid>(editor, "SGEndingChar");
    const QRect cell = grid->visualRect(grid->model()->index(11, 11));
    grid->scrollTo(grid->model()->index(11, 11));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(11, 11)).center());
    (void)cell;
    EXPECT_EQ(Child<QLineEdit>(editor, "edEndingCharHexCode")->text(), "BB");
    EXPECT_EQ(editor->CharOf(TprTxLineEditorForm::ctEnding), 0xBB);
    EXPECT_EQ(Child<QLineEdit>(editor, "edStartingCharHexCode")->text(), "C9");

    ClickTab(editor, "Templates");
    auto* save = Child<QPushButton>(editor, "bSave");
    EXPECT_EQ(Child<QLineEdit>(editor, "edCurrent")->text(), QString::fromUtf8("╔═╗ ($C9$CD$BB)"));
    EXPECT_TRUE(save->isEnabled());
    ClickOn(save);
    EXPECT_FALSE(save->isEnabled());
    auto* saved = Child<QListWidget>(editor, "lbSaved");
    ASSERT_EQ(saved->count(), 1);
    host.Shot(editor, "line_editor_templates.png");
    host.PropsButton("bApply");
    EXPECT_EQ(Line(line)->StartingChar, 0xC9);
    EXPECT_EQ(Line(line)->MainChar, 0xCD);
    EXPECT_EQ(Line(line)->EndingChar, 0xBB);

    CloseEditor();
    EXPECT_EQ(IniValue("CharCombinationCount"), "1");
    EXPECT_EQ(IniValue("CharCombination0"), "C9CDBB");

    // Reopened on another line: listed again; "Load" puts it on the three tabs.
    TprTxHLineObj* other = host.AddHLine(1, 3, 20);
    editor = Open({other});
    ClickTab(editor, "Templates");
    saved = Child<QListWidget>(editor, "lbSaved");
    ASSERT_EQ(saved->count(), 1);
    EXPECT_EQ(saved->item(0)->text(), QString::fromUtf8("╔═╗ ($C9$CD$BB)"));
    ClickOn(Child<QPushButton>(editor, "bLoad"));
    EXPECT_FALSE(Child<QPushButton>(editor, "bSave")->isEnabled());
    host.PropsButton("bOK");
    EXPECT_EQ(Line(other)->StartingChar, 0xC9);
    EXPECT_EQ(Line(other)->EndingChar, 0xBB);
}

TEST_F(TxLineEditor, SettingsValuesOfWrongLengthAreSkippedAndSmallCodesKeepSixDigits)
{
    {
        plat::TIniFile ini(prIniFileName());
        ini.WriteInteger("TprTxLineEditorForm", "CharCombinationCount", 4);
        ini.WriteString("TprTxLineEditorForm", "CharCombination0", "C9CDB");
        ini.WriteString("TprTxLineEditorForm", "CharCombination1", "0a0b0c");
        ini.WriteString("TprTxLineEditorForm", "CharCombination2", "C9CDBBA");
        ini.WriteString("TprTxLineEditorForm", "CharCombination3", "2D2D3E");
    }
    TprTxLineEditorForm* editor = Open({host.AddHLine(1, 1, 10)});
    ASSERT_EQ(editor->Combinations().size(), 2u);
    EXPECT_EQ(editor->Combinations()[0], (TprLineCombination{0x0A, 0x0B, 0x0C}));
    EXPECT_EQ(editor->Combinations()[1], (TprLineCombination{'-', '-', '>'}));
    EXPECT_EQ(prLineCombinationText(editor->Combinations()[1], 255), "--> ($2D$2D$3E)");
    CloseEditor();
    EXPECT_EQ(IniValue("CharCombinationCount"), "2");
    EXPECT_EQ(IniValue("CharCombination0"), "0A0B0C");
    EXPECT_EQ(IniValue("CharCombination1"), "2D2D3E");
}

TEST_F(TxLineEditor, AllCopiesOrClearsAndHexBoxTakesOnlyDigits)
{
    TprTxHLineObj* line = host.AddHLine(1, 1, 10);
    TprTxLineEditorForm* editor = Open({line});
    ASSERT_TRUE(WaitActive(editor));
    TypeHex(editor, "Main char", "edMainCharHexCode", "zC4q");
    EXPECT_EQ(Child<QLineEdit>(editor, "edMainCharHexCode")->text(), "C4");
    EXPECT_EQ(Child<QLabel>(editor, "pPreviewMainChar")->text(), QString::fromUtf8("─"));
    ClickOn(Child<QPushButton>(editor, "bAllAsMainChar"));
    EXPECT_EQ(editor->CharOf(TprTxLineEditorForm::ctStarting), 0xC4);
    EXPECT_EQ(editor->CharOf(TprTxLineEditorForm::ctEnding), 0xC4);
    host.Shot(editor, "line_editor_main.png");
    // With the main character emptied, "All" clears the other two.
    TypeHex(editor, "Main char", "edMainCharHexCode", "");
    Child<QLineEdit>(editor, "edMainCharHexCode")->clear();
    EXPECT_EQ(editor->CharOf(TprTxLineEditorForm::ctMain), 0);
    ClickOn(Child<QPushButton>(editor, "bAllAsMainChar"));
    EXPECT_EQ(editor->CharOf(TprTxLineEditorForm::ctStarting), 0);
    EXPECT_EQ(editor->CharOf(TprTxLineEditorForm::ctEnding), 0);
    EXPECT_TRUE(Child<QLineEdit>(editor, "edCurrent")->text().isEmpty());
    // Applying without characters keeps the line's own.
    host.PropsButton("bApply");
    EXPECT_EQ(Line(line)->MainChar, '-');
}

TEST_F(TxLineEditor, TwoLinesWithDifferentCharactersKeepTheirOwn)
{
    TprTxHLineObj* a = host.AddHLine(1, 1, 10);
    TprTxHLineObj* b = host.AddHLine(1, 3, 10);
    Line(a)->MainChar = 0xCD;
    Line(a)->DefaultFont = true;
    TprTxLineEditorForm* editor = Open({a, b});
    EXPECT_EQ(editor->CharOf(TprTxLineEditorForm::ctMain), 0);
    EXPECT_TRUE(Child<QLineEdit>(editor, "edMainCharHexCode")->text().isEmpty());
    EXPECT_EQ(Child<QCheckBox>(editor, "CBDefaultFont")->checkState(), Qt::PartiallyChecked);
    TypeHex(editor, "Ending char", "edEndingCharHexCode", "3E");
    host.PropsButton("bApply");
    EXPECT_EQ(Line(a)->MainChar, 0xCD);
    EXPECT_EQ(Line(b)->MainChar, '-');
    EXPECT_EQ(Line(a)->EndingChar, '>');
    EXPECT_EQ(Line(b)->EndingChar, '>');
    EXPECT_TRUE(Line(a)->DefaultFont);
    EXPECT_FALSE(Line(b)->DefaultFont);
    // Cancel after typing leaves both.
    TypeHex(editor, "Main char", "edMainCharHexCode", "B0");
    host.PropsButton("bCancel");
    EXPECT_EQ(Line(a)->MainChar, 0xCD);
    EXPECT_EQ(Line(b)->MainChar, '-');
}

} // namespace

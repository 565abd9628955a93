// The fixed font, the OEM memo and the character grid: OEM bytes shown as CP852 characters
// (CP1250 without a recode table), typing and pasting recoded to OEM, copying as Windows text.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QMimeData>
#include <QKeyEvent>
#include <QTest>

#include "auxreport/text/tx_char_grid.h"
#include "auxreport/text/tx_fixed_font.h"
#include "auxreport/text/tx_oem_memo.h"
#include "platform/rtl/inifiles.h"
#include "support/focus_keys.h"
#include "support/temp_dir.h"
#include "textui_fixture.h"

using namespace auxreport;
using namespace testsupport;

namespace {

// Types letters a key test cannot name (Polish ones): key events carrying the text, sent to
// the focused widget.
void TypeLetters(const QString& text)
{
    for (const QChar ch : text) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &release);
    }
    QApplication::processEvents();
}

class TextUiOem : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitTextUiTests();
        memo.resize(300, 120);
        memo.show();
        QApplication::setActiveWindow(&memo);
        memo.setFocus();
        QApplication::processEvents();
    }
    TprTxReport report; // the shipped Polish table is the default
    TprTxOEMMemo memo;
    TempDir dir;
};

} // namespace

TEST(TextUiFixedFont, StoresOnlyWhatDiffersAndNotifiesChanges)
{
    TprFixedFont font;
    EXPECT_FALSE(font.IsNameStored());
    EXPECT_FALSE(font.IsSizeStored());
    int changes = 0;
    font.OnChange = [&](TprOptions&) { ++changes; };
    font.SetSize(14);
    EXPECT_EQ(changes, 0);
    font.SetSize(10);
    EXPECT_TRUE(font.IsSizeStored());
    EXPECT_FALSE(font.IsNameStored());
    EXPECT_EQ(changes, 1);

    TempDir dir;
    plat::TIniFile ini(dir.file("f.ini"));
    font.SetName("DejaVu Sans Mono");
    font.SaveToIni(ini, "S", "Font");
    EXPECT_EQ(ini.ReadString("S", "FontName", ""), "DejaVu Sans Mono");
    EXPECT_EQ(ini.ReadInteger("S", "FontSize", 0), 10);
    TprFixedFont read;
    read.LoadFromIni(ini, "S", "Font");
    EXPECT_EQ(read.Name(), "DejaVu Sans Mono");
    EXPECT_EQ(read.Size(), 10);
    TprFixedFont missing;
    missing.LoadFromIni(ini, "Other", "Font");
    EXPECT_EQ(missing.Name(), "Courier New");
    EXPECT_EQ(missing.Size(), 14);
}

TEST(TextUiFixedFont, FontsHaveMulDivPixelHeights)
{
    EXPECT_EQ(prTxCreateOEMFont("Courier New", 14).pixelSize(), 19); // MulDiv(14, 96, 72)
    TprFixedFont font;
    font.SetSize(10);
    EXPECT_EQ(prTxCreateCellFont(192, font).pixelSize(), 27);
    EXPECT_TRUE(QFontInfo(prTxCreateOEMFont("Courier New", 14)).fixedPitch());
}

TEST(TextUiFixedFont, BytesShowAsCp852OrCp1250)
{
    EXPECT_EQ(prTxScreenChar(0xA5, OEM_CHARSET), QChar(u'ą'));
    EXPECT_EQ(prTxScreenChar(0xA5, DEFAULT_CHARSET), QChar(u'Ą'));
    EXPECT_EQ(prTxScreenChar(0xC9, OEM_CHARSET), QChar(u'╔'));
    EXPECT_EQ(prTxScreenText("A\x88" "b", OEM_CHARSET), QString::fromUtf8("Ałb"));
    InitTextUiTests();
    TprTxReport report;
    EXPECT_EQ(report.OEMCharset(), OEM_CHARSET);
    EXPECT_EQ(prTxOemToUtf8(&report, OemText(report, "Zażółć")), "Zażółć");
}

TEST_F(TextUiOem, TypingRecodesToOemOnlyWithAReport)
{
    memo.SetReport(&report);
    TypeLetters(QString::fromUtf8("łą"));
    ASSERT_EQ(memo.OemLines().size(), 1u);
    EXPECT_EQ(memo.OemLines()[0], "\x88\xA5");
    EXPECT_EQ(memo.toPlainText(), QString::fromUtf8("łą")); // the OEM bytes show as the letters typed
    EXPECT_TRUE(memo.IsModified());

    TprTxOEMMemo plain;
    plain.show();
    QApplication::setActiveWindow(&plain);
    plain.setFocus();
    TypeLetters(QString::fromUtf8("ł"));
    EXPECT_EQ(plain.toPlainText(), QString::fromUtf8("ł"));
}

TEST_F(TextUiOem, PasteBreaksOnceAtEveryKindOfLineEnd)
{
    memo.SetReport(&report);
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {{"A\r\nB", {"A", "B"}}, {"A\nB", {"A", "B"}}, {"A\rB", {"A", "B"}},
                 {"A\n\nB", {"A", "", "B"}}, {"A\r\n\r\nB", {"A", "", "B"}}, {"ż\n", {"\xBE", ""}}};
    for (const Case& c : cases) {
        memo.clear();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.text));
        KeyToFocus(memo, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(memo.OemLines(), c.lines) << c.text;
    }
}

// Data without any format (an X11 clipboard whose owner has exited) pastes nothing, with or
// without a recoding report.
TEST_F(TextUiOem, DataWithoutAFormatPastesNothing)
{
    for (TprTxReport* r : {static_cast<TprTxReport*>(nullptr), &report}) {
        memo.SetReport(r);
        memo.setPlainText("Biurko");
        QGuiApplication::clipboard()->setMimeData(new QMimeData);
        KeyToFocus(memo, Qt::Key_V, Qt::ControlModifier);
        KeyToFocus(memo, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(memo.toPlainText(), "Biurko");
        EXPECT_TRUE(memo.isVisible());
    }
}

TEST_F(TextUiOem, CopyGivesWindowsTextWithPolishLetters)
{
    memo.SetReport(&report);
    memo.SetOemLines({OemText(report, "Łódź"), OemText(report, "gęś")});
    EXPECT_FALSE(memo.IsModified());
    KeyToFocus(memo, Qt::Key_A, Qt::ControlModifier);
    KeyToFocus(memo, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("Łódź\ngęś"));
    for (Qt::Key key : {Qt::Key_F1, Qt::Key_Tab})
        KeyToFocus(memo, key);
    EXPECT_TRUE(memo.isVisible());
}

TEST(TextUiCharGrid, CellsHoldTheirCodesAndDrawOemCharacters)
{
    TprTxCharGrid grid;
    grid.resize(16 * 21 + 30, 16 * 21 + 10);
    grid.show();
    QApplication::setActiveWindow(&grid);
    grid.setFocus();
    grid.SetSelectedChar(179);
    EXPECT_EQ(grid.currentRow(), 11);
    EXPECT_EQ(grid.currentColumn(), 3);
    EXPECT_EQ(grid.SelectedChar(), 179);
    KeyToFocus(grid, Qt::Key_Right);
    EXPECT_EQ(grid.SelectedChar(), 180);
    const QRect cell = grid.visualRect(grid.model()->index(4, 1)); // 'A'
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(grid.SelectedChar(), 65);
    grid.CharsetOfFont(OEM_CHARSET);
    EXPECT_EQ(grid.FontCharset(), OEM_CHARSET);
    const QImage shot = WindowShot(grid);
    EXPECT_TRUE(SaveShot(shot, "char_grid.png"));
    // The selected cell is filled with the highlight colour; the others are the base colour.
    EXPECT_EQ(shot.pixelColor(cell.left() + 2, cell.top() + 2), grid.palette().highlight().color());
}

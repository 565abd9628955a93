// The design-time look of text templates: bands with their frames and captions, memos with
// borders and text in the report's OEM code page, command and line objects; the popup menus and
// the memo's in-place OEM editor.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QTest>

#include "auxreport/core/text/text_measure.h"
#include "auxreport/text/tx_bands.h"
#include "auxreport/text/tx_command.h"
#include "auxreport/text/tx_line.h"
#include "auxreport/text/tx_memo.h"
#include "auxreport/text/tx_oem_memo.h"
#include "support/focus_keys.h"
#include "support/temp_dir.h"
#include "textui_fixture.h"

using namespace auxreport;
using namespace testsupport;

namespace {

QAction* FindAction(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
        if (action->menu())
            if (QAction* inner = FindAction(action->menu(), text))
                return inner;
    }
    return nullptr;
}

// Whether some pixel of the rectangle has the colour.
bool Has(const QImage& image, const QRect& area, const QColor& color)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == color)
                return true;
    return false;
}

class TextUiDesign : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitTextUiTests();
        page = static_cast<TprTxPage*>(report.InsertPage(0));
        page->SetColNum(40);
        page->SetLineNum(20);
        cell = prTxDesignCellFont(14);
    }
    template <class Band>
    Band* AddBand(const char* name)
    {
        auto* band = new Band(&report);
        band->SetName(name);
        band->SetPage(page);
        return band;
    }
    TprTxMemoObj* AddMemo(TprBand* band, const std::string& text, QRect cells)
    {
        auto* memo = new TprTxMemoObj(&report);
        memo->SetName("Memo" + std::to_string(++count));
        memo->SetBand(band);
        memo->DRec()->SetRect(cells.left(), cells.top(), cells.right() + 1, cells.bottom() + 1);
        memo->DefaultMemoVersion()->Memo.SetText(text);
        return memo;
    }
    QRect Pixels(const TprObj* obj) const
    {
        const TprObjRec* r = obj->DRec();
        return QRect(r->Left * cell.CharWidth, r->Top * cell.CharHeight, (r->Right - r->Left) * cell.CharWidth,
                     (r->Bottom - r->Top) * cell.CharHeight);
    }

    TprTxReport report;
    TprTxPage* page = nullptr;
    TprTxCellFont cell;
    int count = 0;
};

} // namespace

TEST_F(TextUiDesign, BandsAndObjectsDrawInCells)
{
    auto* title = AddBand<TprTxHTitleBand>("Title");
    auto* detail = AddBand<TprTxHDetailBand>("Detail");
    detail->ColCount = 2;
    auto* vertical = AddBand<TprTxVDetailBand>("Columns");
    TprTxMemoObj* framed = AddMemo(title, "Łódź", QRect(1, 1, 12, 3));
    framed->DefaultMemoVersion()->Borders = {186, 201, 205, 187, 186, 188, 205, 200};
    framed->DefaultMemoVersion()->hAlign = TprMemoObjRecVersion::prhCenter;
    auto* command = new TprTxCommandObj(&report);
    command->SetBand(title);
    command->DRec()->SetRect(20, 1, 21, 2);
    auto* line = new TprTxHLineObj(&report);
    line->SetBand(title);
    line->DRec()->SetRect(1, 5, 13, 6);

    QImage image(40 * cell.CharWidth, 12 * cell.CharHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        title->DrawDesign(&painter, QRect(0, 0, image.width(), 7 * cell.CharHeight));
        detail->DrawDesign(&painter, QRect(0, 7 * cell.CharHeight, image.width(), 3 * cell.CharHeight));
        vertical->DrawDesign(&painter, QRect(25 * cell.CharWidth, 0, 6 * cell.CharWidth, 11 * cell.CharHeight));
        for (TprTxObj* obj : std::initializer_list<TprTxObj*>{framed, command, line})
            obj->DrawDesign(&painter, 14, Pixels(obj));
    }
    EXPECT_TRUE(SaveShot(image, "text_design.png"));

    // Horizontal bands: a dotted blue frame; the detail band is split into two columns.
    EXPECT_TRUE(Has(image, QRect(0, 0, 200, 1), QColor(0, 0, 255)));
    EXPECT_TRUE(Has(image, QRect(image.width() / 2 - 1, 8 * cell.CharHeight, 3, 10), QColor(0, 0, 255)));
    // The vertical band's frame is red.
    EXPECT_TRUE(Has(image, QRect(25 * cell.CharWidth, 2, 1, 100), QColor(255, 0, 0)));
    // Memo: white with a gray frame, the double border and the text drawn in black.
    const QRect m = Pixels(framed);
    EXPECT_EQ(image.pixelColor(m.left(), m.center().y()), QColor(128, 128, 128));
    EXPECT_TRUE(Has(image, QRect(m.left() + 1, m.top() + 1, cell.CharWidth - 1, cell.CharHeight - 1), Qt::black));
    EXPECT_TRUE(Has(image, QRect(m.left() + 4 * cell.CharWidth, m.top() + cell.CharHeight, 4 * cell.CharWidth,
                                 cell.CharHeight),
                    Qt::black));
    EXPECT_FALSE(Has(image, QRect(m.left() + cell.CharWidth, m.top() + cell.CharHeight, 2 * cell.CharWidth,
                                  cell.CharHeight),
                     Qt::black)); // centred: the first inner cells stay blank
    // Command: a button-face box.
    const QRect c = Pixels(command);
    EXPECT_EQ(image.pixelColor(c.right() - 2, c.bottom() - 2), plat::ToQColor(vgrColorToRGB(plat::clBtnFace)));
    // Line: its characters across the cells.
    const QRect l = Pixels(line);
    EXPECT_TRUE(Has(image, QRect(l.right() - cell.CharWidth + 1, l.top() + 1, cell.CharWidth - 2, l.height() - 2),
                    Qt::black));
}

TEST_F(TextUiDesign, PopupMenusSwitchTheDesignVersion)
{
    auto* band = AddBand<TprTxHTitleBand>("Title");
    TprTxMemoObj* memo = AddMemo(band, "x", QRect(0, 0, 5, 1));
    QMenu menu;
    memo->DsgnDefinePopupMenu(&menu);
    for (const char* item : {"Use font, installed for page", "Word wrap", "Resize vertically", "Align text right"})
        ASSERT_NE(FindAction(&menu, item), nullptr) << item;
    FindAction(&menu, "Use font, installed for page")->trigger();
    FindAction(&menu, "Word wrap")->trigger();
    FindAction(&menu, "Align text right")->trigger();
    EXPECT_TRUE(memo->DefaultMemoVersion()->DefaultFont);
    EXPECT_TRUE(memo->DefaultMemoVersion()->WordWrap);
    EXPECT_EQ(memo->DefaultMemoVersion()->hAlign, TprMemoObjRecVersion::prhRight);

    auto* line = new TprTxVLineObj(&report);
    line->SetBand(band);
    QMenu lineMenu;
    line->DsgnDefinePopupMenu(&lineMenu);
    FindAction(&lineMenu, "Use font, installed for page")->trigger();
    EXPECT_TRUE(static_cast<TprTxLineObjRecVersion*>(line->GetDefaultVersion())->DefaultFont);
}

TEST_F(TextUiDesign, InplaceEditorWritesBackOnlyChangedLines)
{
    auto* band = AddBand<TprTxHTitleBand>("Title");
    // "→" has no OEM counterpart: recoding it would leave "?".
    TprTxMemoObj* memo = AddMemo(band, "Opłata → 5 zł\nŁódź", QRect(0, 0, 20, 2));
    QWidget host;
    host.resize(400, 100);
    host.show();
    QApplication::setActiveWindow(&host);
    TprTxOEMMemo* editor = memo->CreateInplaceEditor(&host, 14, QRect(10, 10, 300, 60));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Report(), &report);
    EXPECT_EQ(editor->geometry(), QRect(10, 9, 300, 62));
    EXPECT_EQ(editor->toPlainText(), QString::fromUtf8("Opłata ? 5 zł\nŁódź"));
    memo->SaveInplaceEditor(editor);
    EXPECT_EQ(memo->DefaultMemoVersion()->Memo.Lines, (std::vector<std::string>{"Opłata → 5 zł", "Łódź"}));

    editor->setFocus();
    KeyToFocus(host, Qt::Key_Down);
    KeyToFocus(host, Qt::Key_End);
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("ą"));
    QApplication::sendEvent(editor, &press);
    for (auto [key, mods] : {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_C, Qt::ControlModifier}})
        KeyToFocus(host, key, mods);
    EXPECT_TRUE(host.isVisible());
    memo->SaveInplaceEditor(editor);
    EXPECT_EQ(memo->DefaultMemoVersion()->Memo.Lines, (std::vector<std::string>{"Opłata → 5 zł", "Łódźą"}));
    const QImage shot = WindowShot(host);
    EXPECT_TRUE(SaveShot(shot, "text_inplace.png"));
}

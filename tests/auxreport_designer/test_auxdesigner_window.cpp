// The banded designer window: its parts by name, the popup menu built at each opening, the
// actions' states, the keys through the focused widget, the caption and status bar, the settings
// and the screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "auxreport/core/banded/page.h"
#include "auxreport/core/banded/memo.h"
#include "auxreport/core/banded/pos_size_units.h"
#include "auxreport/core/banded/rich.h"
#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/generation/custom_page.h"
#include "auxreport/core/util/settings_store.h"
#include "auxreport/designer/band_strips.h"
#include "auxreport/preview/control_bar.h"
#include "auxreport/preview/vgr_buttons.h"
#include "designer_fixture.h"
#include "support/focus_keys.h"
#include "platform/gui/application.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/inifiles.h"

using namespace auxreport;

namespace {

// The menu as lines: "caption" with " [off]" when disabled and " [x]" when ticked, "-" for a
// separator, and the items of a submenu indented under "caption >".
std::vector<std::string> WindowMenuLines(const QMenu* menu, const std::string& indent = "")
{
    std::vector<std::string> lines;
    for (const QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            lines.push_back(indent + "-");
            continue;
        }
        std::string line = indent + a->text().toStdString();
        if (a->menu()) {
            lines.push_back(line + " >");
            for (const std::string& sub : WindowMenuLines(a->menu(), indent + "  "))
                lines.push_back(sub);
            continue;
        }
        if (!a->isEnabled())
            line += " [off]";
        if (a->isChecked())
            line += " [x]";
        lines.push_back(line);
    }
    return lines;
}

// Opens the panel's popup menu with a right click at the point and reads it.
std::vector<std::string> WindowPopupAt(dsgtest::Host& host, QPoint p)
{
    host.Click(p, {}, Qt::RightButton);
    QMenu* menu = host.Panel->PopupMenu();
    EXPECT_NE(menu, nullptr);
    if (!menu)
        return {};
    EXPECT_TRUE(menu->isVisible());
    std::vector<std::string> lines = WindowMenuLines(menu);
    menu->hide();
    QApplication::processEvents();
    return lines;
}

const std::vector<std::string> kWindowInsertBands = {
    "Insert band >",           "  Report title",          "  Report summary",          "  Page header",
    "  Page footer",           "  Detail",                "  Detail header",           "  Detail footer",
    "  Group header",          "  Group footer",          "  Vertical report title",   "  Vertical report summary",
    "  Vertical page header",  "  Vertical page footer",  "  Vertical detail",         "  Vertical detail header",
    "  Vertical detail footer", "  Vertical group header", "  Vertical group footer"};

std::vector<std::string> WindowJoin(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(DesignerPopupMenu, ContentsForNothingObjectsAndBands)
{
    // Paste is offered only for designer objects on the clipboard: none here.
    QGuiApplication::clipboard()->clear();
    dsgtest::Host host;
    dsgtest::Host::LinkPair pair = host.AddLinkPair();
    const std::vector<std::string> fixedEnd = {
        "-", "Object links", "Position, size", "Properties", "Change [off]", "-", "Find in template...", "-",
        "Insert object >"};
    auto insertObjects = [&](const std::vector<std::string>& lines) {
        // The insert-object submenu lists "Cancel insert object" and the registered kinds.
        const auto at = std::find(lines.begin(), lines.end(), "Insert object >");
        EXPECT_NE(at, lines.end());
        std::vector<std::string> items;
        for (auto it = at + 1; it != lines.end() && it->rfind("  ", 0) == 0; ++it)
            items.push_back(*it);
        return items;
    };
    // Nothing selected: a click on the empty page below the bands.
    const QRect detail = host.RectOf(pair.Detail);
    host.Panel->ClearSelection();
    std::vector<std::string> nothing = WindowPopupAt(host, QPoint(300, detail.bottom() + 80));
    const std::vector<std::string> nothingHead = {"Cut [off]", "Copy [off]", "Paste [off]", "-", "Delete [off]"};
    ASSERT_GE(nothing.size(), 5U);
    EXPECT_EQ(std::vector<std::string>(nothing.begin(), nothing.begin() + 5), nothingHead);
    const std::vector<std::string> objectItems = insertObjects(nothing);
    ASSERT_FALSE(objectItems.empty());
    EXPECT_EQ(objectItems[0], "  Cancel insert object [x]");
    EXPECT_EQ(nothing, WindowJoin(WindowJoin(WindowJoin(nothingHead, fixedEnd), objectItems), kWindowInsertBands));

    // One memo: its own items first, then a separator, Cut and Copy enabled, Change enabled.
    std::vector<std::string> memo = WindowPopupAt(host, host.RectOf(pair.A).center());
    ASSERT_EQ(host.Panel->GetSelectedCount(), 1);
    const auto cut = std::find(memo.begin(), memo.end(), "Cut");
    ASSERT_NE(cut, memo.end());
    ASSERT_NE(cut, memo.begin());
    EXPECT_EQ(*(cut - 1), "-");
    EXPECT_EQ(std::vector<std::string>(cut, cut + 5),
              (std::vector<std::string>{"Cut", "Copy", "Paste [off]", "-", "Delete"}));
    EXPECT_NE(std::find(memo.begin(), memo.end(), "Change"), memo.end());

    // One band: its items and a separator, then Cut and Copy disabled (no report object), Delete
    // enabled.
    std::vector<std::string> band = WindowPopupAt(host, QPoint(detail.left() + 400, detail.top() + 30));
    ASSERT_EQ(host.Panel->GetSelectedCount(), 1);
    ASSERT_EQ(host.Panel->GetSelectedObject(0), pair.Detail);
    const auto bandCut = std::find(band.begin(), band.end(), "Cut [off]");
    ASSERT_NE(bandCut, band.end());
    EXPECT_EQ(*(bandCut - 1), "-");
    EXPECT_EQ(std::vector<std::string>(bandCut, bandCut + 5),
              (std::vector<std::string>{"Cut [off]", "Copy [off]", "Paste [off]", "-", "Delete"}));

    // With the main menu: a separator and "Main menu" with "&File", "&Page", "&Edit" and "&View"
    // at the end; nothing selected, so the Edit items on the selection are off; the grid shown
    // is ticked.
    host.Panel->PopupInsertObjectMenu = false;
    host.Panel->PopupInsertBandMenu = false;
    host.Panel->PopupMainMenu = true;
    host.Panel->SetShowGrid(true);
    host.Panel->ClearSelection();
    std::vector<std::string> main = WindowPopupAt(host, QPoint(300, detail.bottom() + 80));
    const std::vector<std::string> mainTail = {
        "-",          "Main menu >",       "  &File >",           "    Create",       "    Open...",
        "    Save",   "    Save as...",    "    -",               "    Report params...", "    Page params...",
        "    -",      "    Preview",       "    Print...",        "  &Page >",       "    Add page",
        "    Delete page... [off]", "    Page params...", "    -", "    Next page", "    Previos page",
        "  &Edit >", "    Bring to front [off]", "    Send to back [off]", "    -", "    Align to grid [off]",
        "    Align and resize to grid [off]", "    -", "    Groups...", "    Aggregate variables...",
        "    Variables...", "  &View >", "    Show grid [x]", "    Use grid", "    Grid size...", "    -",
        "    Options..."};
    ASSERT_GE(main.size(), mainTail.size());
    EXPECT_EQ(std::vector<std::string>(main.end() - static_cast<long>(mainTail.size()), main.end()), mainTail);

    // With a memo selected its Edit items are on, and they run on the selection.
    host.Panel->SelectOnly(pair.A);
    QMenu popup;
    host.Panel->AddEditMenuItems(&popup);
    const std::vector<std::string> withMemo = WindowMenuLines(&popup);
    for (const char* line : {"    Bring to front", "    Send to back", "    Align to grid", "    Align and resize to grid"})
        EXPECT_NE(std::find(withMemo.begin(), withMemo.end(), line), withMemo.end()) << line;
    QAction* front = nullptr;
    for (QAction* a : popup.findChildren<QAction*>())
        if (a->text() == "Bring to front")
            front = a;
    ASSERT_NE(front, nullptr);
    ASSERT_EQ(pair.Detail->Objects().GetItem(0), pair.A);
    front->trigger();
    EXPECT_EQ(pair.Detail->Objects().GetItem(pair.Detail->Objects().Count() - 1), pair.A);
}

TEST(DesignerPopupMenu, MainMenuItemsWithoutAReportAreDisabled)
{
    dsgtest::Host host;
    host.Panel->SetReport(nullptr);
    QMenu menu;
    host.Panel->AddMainMenuItems(&menu, nullptr);
    const std::vector<std::string> lines = WindowMenuLines(&menu);
    // Every item of "&File", "&Page" and "&Edit" needs a report; those of "&View" do not.
    std::string submenu;
    int view = 0;
    for (const std::string& line : lines) {
        if (line.rfind("  ", 0) != 0) {
            submenu = line;
            continue;
        }
        if (line == "  -")
            continue;
        if (submenu == "&View >") {
            EXPECT_EQ(line.find("[off]"), std::string::npos) << line;
            ++view;
        } else {
            EXPECT_NE(line.find("[off]"), std::string::npos) << submenu << line;
        }
    }
    EXPECT_EQ(view, 4);
}

// A panel on its own, outside any designer window, runs every command of its menu and keys:
// the properties and find windows, the groups, aggregate-values and variables windows.
TEST(DesignerPopupMenu, APanelAloneRunsEveryCommand)
{
    dsgtest::Host host;
    dsgtest::Host::LinkPair pair = host.AddLinkPair();
    host.Panel->SelectOnly(pair.A);
    host.Panel->PopupMainMenu = true;
    QMenu popup;
    host.Panel->AddEditMenuItems(&popup);
    auto item = [&popup](const char* text) {
        for (QAction* a : popup.findChildren<QAction*>())
            if (a->text() == text && !a->menu())
                return a;
        return static_cast<QAction*>(nullptr);
    };
    for (const char* text : {"Properties", "Find in template...", "Groups...", "Aggregate variables...",
                             "Variables..."}) {
        QAction* a = item(text);
        ASSERT_NE(a, nullptr) << text;
        EXPECT_TRUE(a->isEnabled()) << text;
    }
    item("Properties")->trigger();
    EXPECT_TRUE(host.Panel->PropsFormVisible());
    item("Find in template...")->trigger();
    EXPECT_TRUE(host.Panel->FindFormVisible());
    for (const char* text : {"Groups...", "Aggregate variables...", "Variables..."}) {
        QString shown;
        testsupport::AnswerNextModal([&shown](QWidget* dialog) {
            shown = dialog->metaObject()->className();
            dialog->close();
        });
        item(text)->trigger();
        EXPECT_FALSE(shown.isEmpty()) << text;
    }
    // And by keys in the design box.
    host.Panel->SetPropsFormVisible(false);
    host.Panel->SetFindFormVisible(false);
    host.Box()->setFocus();
    host.Key(Qt::Key_Return, Qt::AltModifier);
    EXPECT_TRUE(host.Panel->PropsFormVisible());
    QApplication::setActiveWindow(host.Window.get());
    host.Box()->setFocus();
    host.Key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(host.Panel->FindFormVisible());
}

class DesignerWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        dsgtest::WindowHost::BuildTemplate(host.Report);
        host.Design();
        ASSERT_NE(host.Form, nullptr);
    }
    TprBand* Detail() const { return host.Report.GetPage(0)->Bands().GetItem(1); }
    TprObj* Memo(int i) const { return Detail()->Objects().GetItem(i); }
    dsgtest::WindowHost host;
};

TEST_F(DesignerWindow, PartsCarryTheirNamesAndTheMenuHasTheFiveMenus)
{
    TprDesignerForm* f = host.Form;
    EXPECT_EQ(f->Caption(), "Designer - []");
    for (const char* name : {"aNew", "aOpen", "aSave", "aSaveAs", "aClose", "aGroups", "aFunc", "aVariables",
                             "aDelete", "aShowGrid", "aAlignToGrid", "aGridSize", "aOptions", "aPreview", "aPrint",
                             "aPageParams", "aReportParams", "aCut", "aCopy", "aPaste", "aNewPage", "aDelPage",
                             "aNextPage", "aPriorPage", "aObjLinks", "aPosSize", "aFind", "aProperties",
                             "aInplaceEdit", "aSendToBack", "aBringToFront", "aHToLeft", "aAlignToGridAll", "aOLeft",
                             "aSBottom"})
        EXPECT_NE(f->Action(name), nullptr) << name;
    const std::pair<const char*, const char*> shortcuts[] = {
        {"aNew", "Ctrl+N"},   {"aOpen", "Ctrl+O"},         {"aSave", "Ctrl+S"},        {"aShowGrid", "Ctrl+G"},
        {"aPreview", "Ctrl+P"}, {"aPrint", "F9"},          {"aNextPage", "Ctrl+PgDown"}, {"aPriorPage", "Ctrl+PgUp"},
        {"aFind", "Ctrl+F"},  {"aProperties", "Alt+Return"}, {"aInplaceEdit", "Ctrl+Return"},
        {"aAlignToGridLeftTop", "Ctrl+Shift+Alt+G"}, {"aAlignToGridAll", "Ctrl+Alt+G"}, {"aCut", "Ctrl+X"},
        {"aDelete", "Ctrl+Del"}};
    for (const auto& [name, key] : shortcuts)
        EXPECT_EQ(f->Action(name)->shortcut(), QKeySequence(key)) << name;
    std::vector<std::string> menus;
    for (QAction* a : f->MainMenu()->actions())
        menus.push_back(a->text().toStdString());
    EXPECT_EQ(menus, (std::vector<std::string>{"&File", "&Edit", "&View", "&Object", "&Page"}));
    for (const char* bar : {"tbObjects", "tbText", "tbFile", "tbObject", "tbBorders", "tbAlign", "tbSize", "tbNudge"}) {
        QToolBar* toolBar = f->ToolBarByName(bar);
        ASSERT_NE(toolBar, nullptr) << bar;
        EXPECT_TRUE(f->ControlBarManager()->TopCB->Holds(toolBar)) << bar;
    }
    EXPECT_NE(f->findChild<QComboBox*>("CBFontName"), nullptr);
    EXPECT_NE(f->findChild<QComboBox*>("CBFontSize"), nullptr);
    EXPECT_NE(f->findChild<QAction*>("bObjArrow"), nullptr);
    EXPECT_NE(f->findChild<QAction*>("bTprMemoObj"), nullptr);
    EXPECT_NE(f->findChild<TprBandCaptions*>("HorBandsCaptions"), nullptr);
    EXPECT_NE(f->findChild<TprBandCaptions*>("VerBandsCaptions"), nullptr);
}

TEST_F(DesignerWindow, CommandsOfTheEditorsAreEnabledAndStatesFollowTheSelection)
{
    TprDesignerForm* f = host.Form;
    f->UpdateActions();
    for (const char* name : {"aGroups", "aFunc", "aVariables", "aFind", "aProperties"})
        EXPECT_TRUE(f->Action(name)->isEnabled()) << name;
    EXPECT_FALSE(f->Action("aSave")->isEnabled()) << "an unchanged template";
    EXPECT_FALSE(f->Action("aDelPage")->isEnabled()) << "a single page";
    EXPECT_FALSE(f->Action("aCut")->isEnabled());
    EXPECT_EQ(f->StatusText(3), "No objects selected");
    EXPECT_FALSE(f->findChild<QComboBox*>("CBFontName")->isEnabled());

    host.Panel()->SelectOnly(Memo(0));
    EXPECT_EQ(f->StatusText(3).toStdString(), Memo(0)->Name() + " : TprMemoObj");
    EXPECT_TRUE(f->Action("aCut")->isEnabled());
    EXPECT_TRUE(f->findChild<QComboBox*>("CBFontName")->isEnabled());
    EXPECT_TRUE(f->Button("bbTop")->isEnabled());
    const plat::TRect r = host.Panel()->GetComponentPageRect(Memo(0));
    auto status = [](int x, int y) {
        return x == 0 ? std::string()
                      : std::to_string(x) + "," + std::to_string(y) + " (" + prPixelsToPosSizeUnitsText(x, prpsuMM, true) +
                            "," + prPixelsToPosSizeUnitsText(y, prpsuMM, false) + "mm)";
    };
    EXPECT_EQ(f->StatusText(1).toStdString(), status(r.Left, r.Top));
    EXPECT_EQ(f->StatusText(2).toStdString(), status(120, 24));
    host.Panel()->AddToSelection(Memo(1));
    host.Panel()->AddToSelection(Detail());
    EXPECT_EQ(f->StatusText(3), "Selected 3 objects");
    host.Panel()->ClearSelection();
    EXPECT_EQ(f->StatusText(1), "");
    // A change enables Save; a second page enables Delete page.
    f->Action("aNewPage")->trigger();
    EXPECT_EQ(host.Report.GetPagesCount(), 2);
    f->UpdateActions();
    EXPECT_TRUE(f->Action("aSave")->isEnabled());
    EXPECT_TRUE(f->Action("aDelPage")->isEnabled());
}

TEST_F(DesignerWindow, AnObjectMovedByKeyMakesSaveAvailable)
{
    TprDesignerForm* f = host.Form;
    host.Panel()->SelectOnly(Memo(0));
    ASSERT_FALSE(f->Action("aSave")->isEnabled());
    host.Panel()->DesignerBox()->setFocus();
    host.Key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_TRUE(host.Report.TemplateModified());
    EXPECT_TRUE(f->Action("aSave")->isEnabled());
}

TEST_F(DesignerWindow, NudgeStepsByTheGridWhileItIsUsed)
{
    TprDesignerForm* f = host.Form;
    host.Panel()->SelectOnly(Memo(0));
    const int left = Memo(0)->DRec()->Left;
    f->Action("aOLeft")->trigger();
    EXPECT_EQ(Memo(0)->DRec()->Left, left - 1);
    host.Panel()->SetUseGrid(true);
    host.Panel()->SetGridSize(8);
    f->Action("aORight")->trigger();
    EXPECT_EQ(Memo(0)->DRec()->Left, left - 1 + 8);
}

TEST_F(DesignerWindow, FontSizeAndBordersChangeOnlyTheSelectedMemos)
{
    TprDesignerForm* f = host.Form;
    host.Panel()->SelectOnly(Memo(0));
    QComboBox* size = f->findChild<QComboBox*>("CBFontSize");
    size->setEditText("14");
    QTest::keyClick(size->lineEdit(), Qt::Key_Return);
    auto* version = static_cast<TprMemoObj*>(Memo(0))->DefaultMemoVersion();
    EXPECT_EQ(version->Font().Size(), 14);
    EXPECT_EQ(static_cast<TprMemoObj*>(Memo(1))->DefaultMemoVersion()->Font().Size(), 10);
    EXPECT_TRUE(host.Report.TemplateModified());
    const bool top = version->tBorder.Show;
    f->Button("bbTop")->click();
    EXPECT_NE(version->tBorder.Show, top);
    f->Button("bbAll")->click();
    EXPECT_TRUE(version->lBorder.Show && version->rBorder.Show && version->bBorder.Show);
    EXPECT_TRUE(f->Button("bbLeft")->isChecked());
    // Two memos of different fonts: the boxes show no common value.
    host.Panel()->AddToSelection(Memo(1));
    EXPECT_EQ(size->currentText(), "");
    EXPECT_FALSE(f->Button("bBold")->isChecked());
    // A size that is no number changes nothing and says so.
    dsgtest::Messages messages;
    size->setEditText("duży");
    QTest::keyClick(size->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(messages.Texts, std::vector<std::string>{"'duży' is not a valid integer value"});
    EXPECT_EQ(version->Font().Size(), 14);
}

// The font box shows the selected memos' font name, also a name the font map stands for and
// the list of installed families does not hold ("Arial", "Courier New").
TEST_F(DesignerWindow, TheFontBoxShowsTheMemosFontName)
{
    TprDesignerForm* f = host.Form;
    auto* box = f->findChild<QComboBox*>("CBFontName");
    ASSERT_NE(box, nullptr);
    auto font = [this](int i) -> plat::TFont& { return static_cast<TprMemoObj*>(Memo(i))->DefaultMemoVersion()->Font(); };
    font(1).SetName("Courier New");
    const QRect first = plat::ToQRect(host.Panel()->GetComponentRect(Memo(0)));
    QTest::mouseClick(host.Panel()->DesignerBox()->viewport(), Qt::LeftButton, {}, first.center());
    QApplication::processEvents();
    ASSERT_EQ(host.Panel()->GetSelectedCount(), 1);
    EXPECT_EQ(box->currentText().toStdString(), font(0).Name());
    EXPECT_EQ(box->currentText(), "Arial");
    const QImage arial = host.Shot("font_box_arial");
    const QRect second = plat::ToQRect(host.Panel()->GetComponentRect(Memo(1)));
    QTest::mouseClick(host.Panel()->DesignerBox()->viewport(), Qt::LeftButton, {}, second.center());
    QApplication::processEvents();
    EXPECT_EQ(box->currentText(), "Courier New");
    const QRect shown(box->mapTo(f, QPoint()), box->size());
    EXPECT_NE(host.Shot("font_box_courier").copy(shown), arial.copy(shown));
    // Both: they differ, the box shows none; a name listed once is not listed twice.
    host.Panel()->AddToSelection(Memo(0));
    EXPECT_EQ(box->currentIndex(), -1);
    EXPECT_EQ(box->findText("Arial"), box->findText("Arial", Qt::MatchFixedString));
    int arials = 0;
    for (int i = 0; i < box->count(); ++i)
        arials += box->itemText(i) == "Arial";
    EXPECT_EQ(arials, 1);
    // A family chosen in the box goes to the selected memos.
    host.Panel()->SelectOnly(Memo(0));
    box->setFocus();
    testsupport::KeyToFocus(*f, Qt::Key_Down);
    EXPECT_NE(font(0).Name(), "Arial");
    EXPECT_EQ(box->currentText().toStdString(), font(0).Name());
    EXPECT_EQ(font(1).Name(), "Courier New");
}

// What the text and borders tool bars show for a selection.
struct TextBarsShown {
    plat::TColor FontColor, FillColor;
    std::string FontName, FontSize;
    std::vector<std::string> Checked; // the pushed buttons of both bars, in the bars' order
    bool operator==(const TextBarsShown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TextBarsShown& s)
{
    out << "font colour " << s.FontColor << ", fill " << s.FillColor << ", " << s.FontName << " " << s.FontSize << ",";
    for (const std::string& name : s.Checked)
        out << " " << name;
    return out;
}

TextBarsShown ReadTextBars(TprDesignerForm* f)
{
    TextBarsShown shown{f->findChild<TvgrColorButton*>("bFontColor")->SelectedColor(),
                        f->findChild<TvgrColorButton*>("bFillColor")->SelectedColor(),
                        f->findChild<QComboBox*>("CBFontName")->currentText().toStdString(),
                        f->findChild<QComboBox*>("CBFontSize")->currentText().toStdString(),
                        {}};
    for (const char* bar : {"tbText", "tbBorders"})
        for (const QToolButton* b : f->ToolBarByName(bar)->findChildren<QToolButton*>())
            if (b->isCheckable() && b->isChecked())
                shown.Checked.push_back(b->objectName().toStdString());
    return shown;
}

// The text tool bars show the values the selected memos share, and each value alone falls back to
// "none" where they differ, whichever value differs first; the borders follow the rich-text
// objects too. The selections are made by clicks and Shift+clicks on the page.
TEST(DesignerWindowTextBars, ShowTheValuesTheSelectionShares)
{
    dsgtest::WindowHost host;
    dsgtest::WindowHost::BuildTemplate(host.Report);
    TprBand* detail = host.Report.GetPage(0)->Bands().GetItem(1);
    for (int left : {300, 400}) {
        auto* memo = new TprMemoObj(&host.Report);
        memo->SetName(prMakeUniqueComponentName(memo));
        memo->SetBand(detail);
        memo->DRec()->SetRect(left, 10, left + 80, 34);
        memo->DefaultMemoVersion()->Memo.Lines = {"Cena"};
    }
    auto* rich = new TprRichObj(&host.Report);
    rich->SetName(prMakeUniqueComponentName(rich));
    rich->SetBand(detail);
    rich->DRec()->SetRect(500, 10, 560, 34);
    // Memos 0 and 1 alike; memo 2 differs in its font colour, its horizontal alignment and its left
    // border only, memo 3 in its vertical alignment only; the rich text has the top border and not
    // the left one.
    auto style = [](TprObj* obj) -> TprMemoObjRecVersion& { return *static_cast<TprMemoObj*>(obj)->DefaultMemoVersion(); };
    for (int i : {0, 1, 2, 3}) {
        TprMemoObjRecVersion& v = style(detail->Objects().GetItem(i));
        v.Font().SetColor(i == 2 ? plat::clBlue : plat::clRed);
        v.Font().SetName("Courier New");
        v.Font().SetSize(12);
        v.Font().SetStyle(plat::gfx::TFontStyles(plat::gfx::fsBold) | plat::gfx::fsItalic);
        v.FillColor = plat::clYellow;
        v.hAlign = i == 2 ? TprMemoObjRecVersion::prhRight : TprMemoObjRecVersion::prhCenter;
        v.vAlign = i == 3 ? TprMemoObjRecVersion::prvCenter : TprMemoObjRecVersion::prvBottom;
        v.tBorder.Show = true;
        v.lBorder.Show = i != 2;
        v.bBorder.Show = v.rBorder.Show = false;
    }
    TprRichObjRecVersion& r = *rich->DefaultRichVersion();
    r.tBorder.Show = true;
    r.lBorder.Show = r.bBorder.Show = r.rBorder.Show = false;
    host.Report.SetTemplateModified(false);
    host.Design();
    TprDesignerForm* f = host.Form;
    ASSERT_NE(f, nullptr);
    testsupport::SteadyCursor steady;

    auto clickOn = [&](int index, Qt::KeyboardModifiers mods) {
        const QRect r = plat::ToQRect(host.Panel()->GetComponentRect(detail->Objects().GetItem(index)));
        QTest::mouseClick(host.Panel()->DesignerBox()->viewport(), Qt::LeftButton, mods, r.center());
        QApplication::processEvents();
    };
    // A click on the empty page below the bands chooses nothing.
    auto clickAway = [&] {
        const QRect band = plat::ToQRect(host.Panel()->GetComponentRect(detail));
        QTest::mouseClick(host.Panel()->DesignerBox()->viewport(), Qt::LeftButton, {}, band.bottomLeft() + QPoint(20, 80));
        QApplication::processEvents();
    };
    auto bars = [&] {
        QImage image(f->ToolBarByName("tbText")->grab().toImage());
        QImage borders = f->ToolBarByName("tbBorders")->grab().toImage();
        return std::make_pair(image, borders);
    };
    const std::vector<std::string> alike = {"bBold", "bItalic", "bHCenter", "bVBottom", "bbTop", "bbLeft"};
    const TextBarsShown one{plat::clRed, plat::clYellow, "Courier New", "12", alike};
    struct Case {
        const char* name;
        std::vector<int> chosen; // clicked, then Shift+clicked
        TextBarsShown shown;
    };
    const std::vector<Case> cases = {
        {"one", {0}, one},
        {"alike", {0, 1}, one},
        {"alike_other_order", {1, 0}, one},
        {"mixed", {0, 2}, {plat::clBlack, plat::clYellow, "Courier New", "12", {"bBold", "bItalic", "bVBottom", "bbTop"}}},
        {"mixed_last", {0, 1, 2}, {plat::clBlack, plat::clYellow, "Courier New", "12", {"bBold", "bItalic", "bVBottom", "bbTop"}}},
        // One value differs at the second memo, others only at the third.
        {"mixed_twice", {0, 3, 2}, {plat::clBlack, plat::clYellow, "Courier New", "12", {"bBold", "bItalic", "bbTop"}}},
        {"with_rich", {0, 4}, {plat::clRed, plat::clYellow, "Courier New", "12", {"bBold", "bItalic", "bHCenter", "bVBottom", "bbTop"}}},
    };
    std::pair<QImage, QImage> oneBars;
    for (const Case& c : cases) {
        clickAway();
        ASSERT_EQ(host.Panel()->GetSelectedCount(), 0) << c.name;
        for (size_t i = 0; i < c.chosen.size(); ++i)
            clickOn(c.chosen[i], i == 0 ? Qt::NoModifier : Qt::ShiftModifier);
        ASSERT_EQ(host.Panel()->GetSelectedCount(), int(c.chosen.size())) << c.name;
        EXPECT_EQ(ReadTextBars(f), c.shown) << c.name;
        const std::pair<QImage, QImage> shown = bars();
        host.Shot(std::string("text_bars_") + c.name);
        if (c.shown == one) {
            if (oneBars.first.isNull())
                oneBars = shown;
            EXPECT_EQ(shown.first, oneBars.first) << c.name << ": the text bar shows what one memo shows";
            EXPECT_EQ(shown.second, oneBars.second) << c.name;
        } else {
            EXPECT_NE(shown, oneBars) << c.name;
        }
        // Keys the window does not handle leave the bars as they were.
        for (const auto& [key, mods] : std::vector<std::pair<int, Qt::KeyboardModifiers>>{
                 {Qt::Key_Q, {}}, {Qt::Key_F1, {}}, {Qt::Key_C, Qt::ControlModifier}, {Qt::Key_A, Qt::ControlModifier}}) {
            host.Key(key, mods);
            ASSERT_NE(host.Form, nullptr);
            EXPECT_EQ(ReadTextBars(f), c.shown) << c.name << " after key " << key;
        }
        EXPECT_EQ(bars(), shown) << c.name;
        host.Panel()->DesignerBox()->setFocus();
    }
    EXPECT_FALSE(host.Report.TemplateModified());
}

TEST_F(DesignerWindow, KeysTheWindowDoesNotHandleLeaveItAliveAndUnchanged)
{
    host.Panel()->SelectOnly(Memo(0));
    const QImage before = host.Shot("window_before_keys");
    for (const auto& [key, mods] :
         std::vector<std::pair<int, Qt::KeyboardModifiers>>{{Qt::Key_Q, {}},
                                                            {Qt::Key_F1, {}},
                                                            {Qt::Key_A, Qt::ControlModifier},
                                                            {Qt::Key_C, Qt::ControlModifier},
                                                            {Qt::Key_Tab, {}}}) {
        host.Key(key, mods);
        ASSERT_NE(host.Form, nullptr);
        EXPECT_TRUE(host.Form->isVisible());
    }
    EXPECT_EQ(host.Panel()->GetSelectedCount(), 1);
    EXPECT_FALSE(host.Report.TemplateModified());
    EXPECT_EQ(host.Shot("window_after_keys").size(), before.size());
    // Ctrl+G through the window shows the grid: the page changes.
    host.Panel()->DesignerBox()->setFocus();
    const QImage box = host.Panel()->DesignerBox()->grab().toImage();
    host.Key(Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(host.Panel()->GetShowGrid());
    EXPECT_NE(host.Panel()->DesignerBox()->grab().toImage(), box);
    host.Shot("window_grid");
}

TEST_F(DesignerWindow, FreshSettingsGiveTheDefaultsAndCloseAndReopenRestorePlaces)
{
    TprDesignerForm* f = host.Form;
    // Defaults: every tool bar docked on the top bar and shown, the grid off, both strips shown.
    for (QToolBar* bar : f->ControlBarManager()->ToolBars())
        EXPECT_TRUE(f->ControlBarManager()->IsToolbarVisible(bar)) << bar->objectName().toStdString();
    EXPECT_FALSE(host.Panel()->GetShowGrid());
    EXPECT_TRUE(host.Panel()->HorBandsCaptionsVisible);
    // The "Toolbars" menu ticks the shown tool bars and hides one when its item is chosen.
    emit f->ToolbarsMenu()->aboutToShow();
    QAction* nudge = f->ToolbarsMenu()->findChild<QAction*>("mtbNudge");
    ASSERT_NE(nudge, nullptr);
    EXPECT_TRUE(nudge->isEnabled() && nudge->isChecked());
    nudge->trigger();
    EXPECT_FALSE(f->ControlBarManager()->IsToolbarVisible(f->ToolBarByName("tbNudge")));
    f->ControlBarManager()->DockToolBar(f->ToolBarByName("tbSize"), f->ControlBarManager()->LeftCB, 0);
    host.Panel()->SetShowGrid(true);
    f->SetBounds(40, 30, 760, 520);
    ASSERT_TRUE(host.CloseWindow());
    plat::TIniFile ini(prIniFileName());
    EXPECT_EQ(ini.ReadInteger("TprDesignerForm", "Width", 0), 760);

    host.Design();
    f = host.Form;
    EXPECT_EQ(f->Width(), 760);
    EXPECT_EQ(f->Height(), 520);
    EXPECT_TRUE(host.Panel()->GetShowGrid());
    EXPECT_FALSE(f->ControlBarManager()->IsToolbarVisible(f->ToolBarByName("tbNudge")));
    EXPECT_EQ(f->ControlBarManager()->BarOf(f->ToolBarByName("tbSize")), f->ControlBarManager()->LeftCB.data());
}

TEST_F(DesignerWindow, InPlaceEditingTakesTheMenuShortcutsUntilItEnds)
{
    TprDesignerForm* f = host.Form;
    host.Panel()->SelectOnly(Memo(0));
    ASSERT_EQ(f->Action("aCopy")->shortcut(), QKeySequence("Ctrl+C"));
    host.Key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(host.Panel()->IsInplaceEditing());
    EXPECT_TRUE(f->Action("aCopy")->shortcut().isEmpty());
    EXPECT_TRUE(f->Action("aDelete")->shortcut().isEmpty());
    EXPECT_FALSE(f->findChild<QComboBox*>("CBFontName")->isEnabled()) << "the text tools wait for the editor";
    // Ctrl+A and Ctrl+C act in the editor, not on the selection.
    host.Key(Qt::Key_A, Qt::ControlModifier);
    host.Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(host.Report.GetPage(0)->Bands().GetItem(1)->Objects().Count(), 2);
    host.Key(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(host.Panel()->IsInplaceEditing());
    EXPECT_EQ(f->Action("aCopy")->shortcut(), QKeySequence("Ctrl+C"));
}

TEST(DesignerWindowMDI, OpensAsASubwindowOnlyInMDIMode)
{
    dsgtest::WindowHost host;
    dsgtest::WindowHost::BuildTemplate(host.Report);
    QWidget main;
    auto* area = new QMdiArea(&main);
    (new QVBoxLayout(&main))->addWidget(area);
    main.resize(1000, 700);
    main.show();
    plat::Application().SetMDIArea(area);
    host.Design();
    EXPECT_EQ(host.Form->MDIFrame(), nullptr) << "fmNormal";
    ASSERT_TRUE(host.CloseWindow());
    host.Report.DesignerFormMode = TprCustomReport::fmMDIChild;
    host.Design();
    ASSERT_NE(host.Form->MDIFrame(), nullptr);
    EXPECT_EQ(area->subWindowList().size(), 1);
    EXPECT_TRUE(host.CloseWindow());
    QApplication::processEvents();
    EXPECT_TRUE(area->subWindowList().isEmpty());
    plat::Application().SetMDIArea(nullptr);
}

} // namespace

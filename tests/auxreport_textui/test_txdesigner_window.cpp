// The text designer window: made by the text report's design call, its tool bars, menus and
// status panels, the text tool bar's rules on the selected memos, the question before a changed
// template is closed, and its settings restored on reopening.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include "auxreport/core/text/text_measure.h"
#include "auxreport/designer/custom_designer_box.h"
#include "auxreport/designer/template_find_form.h"
#include "auxreport/preview/control_bar.h"
#include "auxreport/text/tx_memo.h"
#include "auxreport/text/tx_options.h"
#include "auxreport/textui/tx_designer_dialogs.h"
#include "platform/rtl/inifiles.h"
#include "support/focus_keys.h"
#include "textui_fixture.h"
#include "txdesigner_fixture.h"

using namespace auxreport;
using namespace testsupport;

namespace {

TprTxMemoObj* TxMemo(TprTxReport& report, const char* name)
{
    return qobject_cast<TprTxMemoObj*>(report.FindComponent(name));
}

class TxDesignerWindowTest : public ::testing::Test {
protected:
    void SetUp() override { BuildPolishTemplate(host.Report); }
    TxDesignerHost host;
    TxMessages messages;
};

} // namespace

TEST_F(TxDesignerWindowTest, OpensWithItsBarsAndSurvivesKeys)
{
    SteadyCursor steady;
    host.Design();
    TprTxDesignerForm* form = host.Form;
    EXPECT_EQ(form->objectName(), "TprTxDesignerForm");
    for (const char* bar : {"tbFile", "tbObject", "tbObjects", "tbText", "tbAlign", "tbSize", "tbNudge"})
        EXPECT_NE(form->ToolBarByName(bar), nullptr) << bar;
    EXPECT_EQ(form->ToolBarByName("tbBorders"), nullptr);
    EXPECT_NE(form->Action("aQuit"), nullptr);
    EXPECT_EQ(form->Action("aShowGrid"), nullptr);
    EXPECT_FALSE(form->Action("aDelPage")->isEnabled()); // a single page
    EXPECT_EQ(form->Action("aNextPage")->shortcut(), QKeySequence("Ctrl+PgDown"));
    // One check item per tool bar under "Toolbars".
    EXPECT_EQ(form->ToolbarsMenu()->actions().size(), 7);
    // The object buttons: selection plus one per registered text object.
    EXPECT_GE(form->ToolBarByName("tbObjects")->actions().size(), 6);

    const QImage shown = host.Shot("txdesigner_polish.png");
    // The title memo is drawn on white cells with its double frame in black.
    const QRect memo = plat::ToQRect(host.Panel()->GetComponentRect(TxMemo(host.Report, "Naglowek")));
    const QImage& box = host.Panel()->DesignerBox()->BackingImage();
    bool ink = false;
    for (int x = memo.left() + 2; x < memo.left() + host.Panel()->CharWidth(); ++x)
        ink = ink || box.pixelColor(x, memo.top() + host.Panel()->CharHeight() / 2) == QColor(Qt::black);
    EXPECT_TRUE(ink);

    // Keys the window does not use change nothing on screen.
    for (auto [key, mods] : {std::pair{Qt::Key_X, Qt::NoModifier}, std::pair{Qt::Key_F1, Qt::NoModifier},
                             std::pair{Qt::Key_C, Qt::ControlModifier}}) {
        KeyToFocus(*form, key, mods);
        ASSERT_TRUE(host.Form);
        EXPECT_EQ(WindowShot(*form), shown) << key;
    }
    for (auto [key, mods] : {std::pair{Qt::Key_A, Qt::ControlModifier}, std::pair{Qt::Key_Tab, Qt::NoModifier}}) {
        KeyToFocus(*form, key, mods);
        ASSERT_TRUE(host.Form);
        EXPECT_TRUE(form->isVisible());
    }
    EXPECT_TRUE(host.CloseWindow());
    EXPECT_TRUE(messages.Texts.empty()); // an unchanged template closes without a question
}

TEST_F(TxDesignerWindowTest, TextToolBarFollowsTheSelectedMemos)
{
    host.Design();
    TprTxDesignerForm* form = host.Form;
    TprTxMemoObj* head = TxMemo(host.Report, "Naglowek");
    TprTxMemoObj* name = TxMemo(host.Report, "Nazwa");
    QToolBar* text = form->ToolBarByName("tbText");

    // Only a command selected: the text tool bar is off.
    host.Click(host.Middle(qobject_cast<TprDesignComponent*>(host.Report.FindComponent("Polecenie"))));
    ASSERT_EQ(host.Panel()->GetSelectedCount(), 1);
    EXPECT_FALSE(form->Button("bHLeft")->isEnabled());
    EXPECT_EQ(form->StatusText(4), "Polecenie : TprTxCommandObj");

    // One centred memo presses the centre buttons; adding a left one releases them.
    host.Click(host.Middle(head));
    EXPECT_TRUE(form->Button("bHCenter")->isEnabled());
    EXPECT_TRUE(form->Button("bHCenter")->isChecked());
    EXPECT_TRUE(form->Button("bVCenter")->isChecked());
    EXPECT_EQ(form->StatusText(1), "1,1");
    EXPECT_EQ(form->StatusText(2), "30,3");
    host.Click(host.Middle(name), Qt::ShiftModifier);
    ASSERT_EQ(host.Panel()->GetSelectedCount(), 2);
    for (const char* b : {"bHLeft", "bHCenter", "bHRight", "bHJustify"})
        EXPECT_FALSE(form->Button(b)->isChecked()) << b;

    // "Align text right" on both memos changes both and the template.
    EXPECT_FALSE(host.Report.TemplateModified());
    QTest::mouseClick(form->Button("bHRight"), Qt::LeftButton);
    EXPECT_EQ(head->DefaultMemoVersion()->hAlign, TprMemoObjRecVersion::prhRight);
    EXPECT_EQ(name->DefaultMemoVersion()->hAlign, TprMemoObjRecVersion::prhRight);
    EXPECT_TRUE(form->Button("bHRight")->isChecked());
    EXPECT_TRUE(host.Report.TemplateModified());
    EXPECT_TRUE(form->Action("aSave")->isEnabled());
    // Releasing the pressed button changes nothing.
    QTest::mouseClick(form->Button("bHRight"), Qt::LeftButton);
    EXPECT_EQ(head->DefaultMemoVersion()->hAlign, TprMemoObjRecVersion::prhRight);

    // A font option ticked for none is added to both; ticked for all, it is taken from both.
    const TprTxReportOptions& options = prTxReportOptions();
    ASSERT_GT(options.TxFontOptionsCount(), 0);
    const TprTxFontOption* option = &options.TxFontOptions(0);
    for (bool expected : {true, false}) {
        ClickPopupItem([](QMenu* menu) { return menu->actions().at(0); });
        QTest::mouseClick(form->Button("bFontOptions"), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(head->DefaultMemoVersion()->Font.Options.Contains(option), expected);
        EXPECT_EQ(name->DefaultMemoVersion()->Font.Options.Contains(option), expected);
        EXPECT_EQ(form->FontOptionsMenu()->actions().at(0)->isChecked(), expected);
    }

    // The font style list: a key on it sets the style of both.
    QComboBox* style = form->FontStyleBox();
    ASSERT_GT(style->count(), 1);
    // The window active again once the menu has gone (a loaded machine may not be there yet).
    QApplication::setActiveWindow(form);
    style->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), style);
    KeyToFocus(*form, Qt::Key_Down);
    ASSERT_GE(style->currentIndex(), 0);
    const TprTxFontStyle* chosen = &options.TxFontStyles(style->currentIndex());
    EXPECT_EQ(head->DefaultMemoVersion()->Font.Style, chosen);
    EXPECT_EQ(name->DefaultMemoVersion()->Font.Style, chosen);
    host.Shot("txdesigner_text_toolbar.png");
    (void)text;
}

TEST_F(TxDesignerWindowTest, MouseCellAndNudgeInCells)
{
    host.Design();
    TprTxDesignerForm* form = host.Form;
    QWidget* surface = host.Panel()->DesignerBox()->viewport();
    QTest::mouseMove(surface, QPoint(2, 2));
    QApplication::processEvents();
    EXPECT_EQ(form->StatusText(3), "0,0");
    const int cw = host.Panel()->CharWidth(), ch = host.Panel()->CharHeight();
    QTest::mouseMove(surface, QPoint(5 * cw + 1, 3 * ch + 1));
    QApplication::processEvents();
    EXPECT_EQ(form->StatusText(3), "5,3");

    TprTxMemoObj* name = TxMemo(host.Report, "Nazwa");
    host.Click(host.Middle(name));
    form->Action("aORight")->trigger();
    form->Action("aSRight")->trigger();
    EXPECT_EQ(name->DRec()->Left, 2);
    EXPECT_EQ(name->DRec()->Right, 22);

    // "Position, size" shows the selection in cells.
    form->Action("aPosSize")->trigger();
    auto* posSize = dynamic_cast<TprTxObjectPosSizeForm*>(host.Panel()->PosSizeForm());
    ASSERT_NE(posSize, nullptr);
    EXPECT_TRUE(posSize->isVisible());
    EXPECT_TRUE(form->Action("aPosSize")->isChecked());
    EXPECT_EQ(posSize->Edit(prpsvLeft)->text(), "2");
    EXPECT_EQ(posSize->Edit(prpsvWidth)->text(), "20");
    form->Action("aPosSize")->trigger();
    EXPECT_FALSE(posSize->isVisible());
}

TEST_F(TxDesignerWindowTest, ChangedTemplateClosesOnlyWhenSavedOrDropped)
{
    host.Design();
    host.Click(host.Middle(TxMemo(host.Report, "Nazwa")));
    host.Form->Action("aOBottom")->trigger();
    ASSERT_TRUE(host.Report.TemplateModified());

    // Cancel keeps the window.
    messages.Answers = {2};
    EXPECT_FALSE(host.CloseWindow());
    ASSERT_EQ(messages.Texts.size(), 1u);
    EXPECT_EQ(messages.Texts[0], "Report template changed, save?");

    // Yes with a save that fails keeps the window, the template and its changed state.
    host.Form->SetFileName(host.Dir.file("no-such-folder/wzorzec.prt"));
    messages.Texts.clear();
    messages.Answers = {6};
    EXPECT_FALSE(host.CloseWindow());
    EXPECT_GE(messages.Texts.size(), 2u); // the question, then why the save failed
    EXPECT_TRUE(host.Report.TemplateModified());
    EXPECT_EQ(TxMemo(host.Report, "Nazwa")->DRec()->Top, 1);

    // Yes with a save that works closes.
    const std::string target = host.Dir.file("wzorzec.prt");
    host.Form->SetFileName(target);
    messages.Answers = {6};
    EXPECT_TRUE(host.CloseWindow());
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(target)));
    EXPECT_FALSE(host.Report.TemplateModified());
}

TEST_F(TxDesignerWindowTest, ClosingKeepsSettingsThatReopeningRestores)
{
    host.Design();
    host.Panel()->HorRulerOptions().SetRulerStep(8);
    host.Panel()->VerRulerOptions().SetVisible(false);
    // The "Toolbars" menu hides the nudge bar.
    QMenu* bars = host.Form->ToolbarsMenu();
    emit bars->aboutToShow();
    QAction* nudge = bars->findChild<QAction*>("mtbNudge");
    ASSERT_NE(nudge, nullptr);
    EXPECT_TRUE(nudge->isChecked());
    nudge->trigger();
    EXPECT_FALSE(host.Form->ControlBarManager()->IsToolbarVisible(host.Form->ToolBarByName("tbNudge")));
    ASSERT_TRUE(host.CloseWindow());

    plat::TIniFile ini(host.Ini());
    EXPECT_EQ(ini.ReadInteger("TprTxDesignerForm", "HorRulerOptionsRulerUnits", 0), 8);
    EXPECT_FALSE(ini.ReadBool("TprTxDesignerForm", "VerRulerOptionsVisible", true));
    EXPECT_EQ(ini.ReadString("TprTxDesignerForm", "FontName", ""), "Courier New");
    QFile file(QString::fromStdString(host.Ini()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("[TprTxDesignerForm_TB")); // the tool bar layout

    host.Design();
    EXPECT_EQ(host.Panel()->HorTxRuler()->RulerStep(), 8);
    EXPECT_TRUE(host.Panel()->VerTxRuler()->isHidden());
    EXPECT_FALSE(host.Form->ControlBarManager()->IsToolbarVisible(host.Form->ToolBarByName("tbNudge")));
    host.Shot("txdesigner_reopened.png");
}

TEST_F(TxDesignerWindowTest, OptionsDialogSetsTheRulerStepAndTheCellFont)
{
    host.Design();
    testsupport::AnswerNextModal([](QWidget* dialog) {
        auto* tabs = dialog->findChild<QTabWidget*>("PageControl");
        ASSERT_NE(tabs, nullptr);
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
        auto* step = dialog->findChild<QSpinBox*>("UDHorizontalRulerStep");
        ASSERT_NE(step, nullptr);
        step->setFocus();
        QTest::keyClick(step, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(step, "5");
        auto* size = dialog->findChild<QSpinBox*>("UDFontSize");
        size->setValue(12);
        QTest::mouseClick(dialog->findChild<QPushButton*>("bOK"), Qt::LeftButton);
    });
    host.Form->Action("aOptions")->trigger();
    EXPECT_EQ(host.Panel()->HorTxRuler()->RulerStep(), 5);
    EXPECT_EQ(host.Panel()->Font().Size(), 12);
    EXPECT_EQ(host.Panel()->CharHeight(), prGetFontCharSize("Courier New", 12).Y);
    // The objects follow the new cell.
    const QRect memo = plat::ToQRect(host.Panel()->GetComponentRect(TxMemo(host.Report, "Naglowek")));
    EXPECT_EQ(memo.width(), 30 * host.Panel()->CharWidth());
    host.Shot("txdesigner_options_applied.png");
}

// The find window's options and histories survive closing the window, as in the banded designer.
TEST_F(TxDesignerWindowTest, TheFindWindowKeepsItsOptionsAndHistoriesWhenTheWindowCloses)
{
    host.Design();
    KeyToFocus(*host.Form, Qt::Key_F, Qt::ControlModifier);
    auto* find = host.Panel()->findChild<TprTemplateFindForm*>();
    ASSERT_NE(find, nullptr);
    ASSERT_TRUE(find->isVisible());
    auto* findText = find->findChild<QComboBox*>("EDFindText");
    ASSERT_EQ(QApplication::focusWidget(), findText);
    TypeToFocus(*find, "Biurko");
    for (const char* name : {"CBCaseSensitive", "CBPromptOnReplace"}) {
        auto* box = find->findChild<QCheckBox*>(name);
        const bool was = box->isChecked();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        ASSERT_NE(box->isChecked(), was) << name;
    }
    auto* button = find->findChild<QPushButton*>("bFind");
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QApplication::processEvents();
    ASSERT_GE(find->Found().Count(), 1);
    ASSERT_TRUE(host.CloseWindow());

    host.Design();
    KeyToFocus(*host.Form, Qt::Key_F, Qt::ControlModifier);
    find = host.Panel()->findChild<TprTemplateFindForm*>();
    ASSERT_NE(find, nullptr);
    findText = find->findChild<QComboBox*>("EDFindText");
    ASSERT_EQ(findText->count(), 1);
    EXPECT_EQ(findText->itemText(0), "Biurko");
    EXPECT_FALSE(find->findChild<QCheckBox*>("CBWholeWordsOnly")->isChecked());
    EXPECT_TRUE(find->findChild<QCheckBox*>("CBCaseSensitive")->isChecked());
    EXPECT_FALSE(find->findChild<QCheckBox*>("CBPromptOnReplace")->isChecked());
    SaveShot(WindowShot(*find), "txdesigner_find_back.png");
}

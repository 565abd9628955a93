// The designer window's remaining tool-bar and menu items, driven through the event loop: Page
// Settings, the highlight editor, the dot-matrix font menu, Fit to Grid, the sample format that
// new text objects receive, the editor opened after an insertion and the component editor's
// items in the page popup.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "report/core/model/bands/band.h"
#include "report/core/model/objects/dmp_objects.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/dmp_page.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/views/highlight.h"
#include "report/designer/dialogs/editor_form.h"
#include "report/designer/undo/undo_buffer.h"
#include "report/designer/window/designer_toolbars.h"
#include "report/designer/window/sample_format.h"
#include "report/designer/workspace/designer_workspace.h"
#include "report_designer/designer_window_fixture.h"
#include "support/focus_keys.h"
#include "support/key_sweep.h"
#include "support/modal_answer.h"

using namespace report;
using designertest::TDesignerWindowFixture;

namespace {

TfrxMemoView* ItemsMemo(TDesignerWindowFixture& f, const char* name = "Memo1")
{
    return qobject_cast<TfrxMemoView*>(designertest::FindNamed(&f.Report(), name));
}

QPoint ItemsMiddleOf(TfrxDesignerForm& w, TfrxComponent* object)
{
    const double s = w.Workspace()->Scale();
    return {qRound((object->AbsLeft() + object->Width() / 2) * s), qRound((object->AbsTop() + object->Height() / 2) * s)};
}

void ItemsClickObject(TfrxDesignerForm& w, TfrxComponent* object, Qt::KeyboardModifiers modifiers = {})
{
    QApplication::setActiveWindow(&w);
    QTest::mouseClick(w.Workspace(), Qt::LeftButton, modifiers, ItemsMiddleOf(w, object));
    QApplication::processEvents();
}

// The tool button of a Standard bar command or of a formatting control.
QWidget* ItemsButton(TfrxDesignerForm& w, const char* name)
{
    if (QAction* action = w.Action(name))
        return w.findChild<QToolBar*>("StandardTB")->widgetForAction(action);
    auto* standard = w.findChild<QToolBar*>("StandardTB");
    if (auto* action = standard->findChild<QAction*>(name))
        return standard->widgetForAction(action);
    return w.findChild<QToolButton*>(name);
}

bool ItemsWaitShown(QWidget* widget)
{
    return QTest::qWaitFor([widget] { return widget->isVisible(); }, 10000);
}

// Clicks the menu's item of that text.
void ItemsClickMenuItem(QMenu* menu, const QString& text)
{
    ASSERT_TRUE(ItemsWaitShown(menu));
    QAction* item = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == text && a->isVisible())
            item = a;
    ASSERT_TRUE(item) << text.toStdString();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QApplication::processEvents();
}

// A drag on the workspace with the left button held, as the mouse sends it.
void ItemsDrag(QWidget* workspace, QPoint a, QPoint b)
{
    const auto send = [workspace](QEvent::Type type, QPoint p, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(p), QPointF(workspace->mapToGlobal(p)), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(workspace, &event);
        QApplication::processEvents();
    };
    send(QEvent::MouseMove, a, Qt::NoButton);
    send(QEvent::MouseButtonPress, a, Qt::LeftButton);
    for (int i = 1; i <= 4; ++i)
        send(QEvent::MouseMove, a + (b - a) * i / 4, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, b, Qt::NoButton);
}

// Clicks the item of a menu that a button opens in a loop of its own, from a timer that keeps
// trying until the menu is shown.
std::shared_ptr<bool> ItemsClickItemWhenShown(QMenu* menu, const QString& text)
{
    auto clicked = std::make_shared<bool>(false);
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, clicked, menu, text] {
        if (!menu->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        for (QAction* a : menu->actions())
            if (a->text() == text) {
                *clicked = true;
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            }
    });
    timer->start(10);
    return clicked;
}

// Clicks OK of the next modal editor dialog, from a timer that keeps trying until it is shown.
std::shared_ptr<bool> ItemsClickOkOfNextDialog()
{
    auto clicked = std::make_shared<bool>(false);
    testsupport::AnswerModalsOf<TfrxEditorForm>([clicked](TfrxEditorForm& dialog) {
        if (!dialog.OkB)
            return false;
        *clicked = true;
        QTest::mouseClick(dialog.OkB, Qt::LeftButton);
        return true;
    });
    return clicked;
}

} // namespace

TEST(DesignerWindowItems, PageSettingsOpensThePageOptionsOnReportPagesOnly)
{
    TDesignerWindowFixture f;
    f.Report().LoadFromFile(f.WriteTemplate("strona.zu3"));
    TfrxDesignerForm& w = f.Open();
    QAction* settings = w.Action("PageSettingsCmd");
    ASSERT_TRUE(settings->isEnabled());
    auto* page = qobject_cast<TfrxReportPage*>(w.Page());
    ASSERT_TRUE(page);

    // Escape: nothing changes; the keys the dialog does not handle leave it open.
    auto sweep = testsupport::SweepNextModal(testsupport::HarmlessDialogKeys(), {Qt::Key_Escape});
    QTest::mouseClick(ItemsButton(w, "PageSettingsCmd"), Qt::LeftButton);
    EXPECT_TRUE(sweep->done);
    EXPECT_EQ(sweep->survived, 3);
    EXPECT_FALSE(w.Modified());
    // Enter: OK, a change with its undo step.
    const int undoSteps = w.UndoBuffer().UndoCount();
    sweep = testsupport::SweepNextModal({}, {Qt::Key_Return});
    QTest::mouseClick(ItemsButton(w, "PageSettingsCmd"), Qt::LeftButton);
    EXPECT_TRUE(sweep->done);
    EXPECT_TRUE(w.Modified());
    EXPECT_EQ(w.UndoBuffer().UndoCount(), undoSteps + 1);

    // The data page has no page options.
    w.PageTabs()->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_FALSE(settings->isEnabled());
    settings->trigger();
    EXPECT_TRUE(w.isVisible());
}

TEST(DesignerWindowItems, TheHighlightOfTheFirstMemoGoesToTheOthers)
{
    TDesignerWindowFixture f;
    f.Report().LoadFromFile(f.WriteTemplate("wyroznienie.zu3"));
    TfrxDesignerForm& w = f.Open();
    TfrxMemoView* first = ItemsMemo(f);
    auto* second = new TfrxMemoView(first->Parent());
    second->SetName("Memo2");
    second->SetBounds(300, 4, 100, 20);
    w.ReloadReport();
    first = ItemsMemo(f);
    second = ItemsMemo(f, "Memo2");
    first->Highlight()->SetCondition("Value > 5");
    ItemsClickObject(w, first);
    ItemsClickObject(w, second, Qt::ShiftModifier);
    ASSERT_EQ(w.SelectedObjects().size(), 2u);
    QWidget* highlight = ItemsButton(w, "HighlightB");
    ASSERT_TRUE(highlight->isEnabled());
    const auto ok = ItemsClickOkOfNextDialog();
    QTest::mouseClick(highlight, Qt::LeftButton);
    ASSERT_TRUE(*ok);
    EXPECT_EQ(second->Highlight()->Condition(), "Value > 5");
    EXPECT_TRUE(w.Modified());
}

TEST(DesignerWindowItems, TheDotMatrixFontMenuTogglesTheStyleOfTheSelection)
{
    TDesignerWindowFixture f;
    TfrxDMPMemoView* memo = f.MakeDotMatrixReport();
    TfrxDesignerForm& w = f.Open();
    memo = qobject_cast<TfrxDMPMemoView*>(designertest::FindNamed(&f.Report(), "DMPMemo1"));
    ASSERT_TRUE(memo);
    ItemsClickObject(w, memo);
    ASSERT_EQ(w.SelectedObjects().front(), memo);
    auto* font = w.findChild<QToolButton*>("FontB");
    ASSERT_TRUE(font->isEnabled());
    QMenu* menu = w.ToolBars()->DotMatrixMenu();
    EXPECT_EQ(font->menu(), menu);
    EXPECT_FALSE(w.findChild<QWidget*>("FontNameCB")->isEnabled()) << "no font names on a dot-matrix page";

    auto clicked = ItemsClickItemWhenShown(menu, "Bold");
    QTest::mouseClick(font, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(*clicked);
    EXPECT_TRUE(memo->FontStyle().testFlag(TfrxDMPFont::fsxBold));
    EXPECT_TRUE(w.Modified());
    EXPECT_TRUE(menu->actions().at(0)->isChecked()) << "the menu shows the style";
    clicked = ItemsClickItemWhenShown(menu, "Wide");
    QTest::mouseClick(font, Qt::LeftButton);
    clicked = ItemsClickItemWhenShown(menu, "Bold");
    QTest::mouseClick(font, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(*clicked);
    EXPECT_FALSE(memo->FontStyle().testFlag(TfrxDMPFont::fsxBold));
    EXPECT_TRUE(memo->FontStyle().testFlag(TfrxDMPFont::fsxWide));
}

TEST(DesignerWindowItems, FitToGridGivesAThinObjectOneGridStep)
{
    TDesignerWindowFixture f;
    f.Report().LoadFromFile(f.WriteTemplate("siatka.zu3"));
    TfrxDesignerForm& w = f.Open();
    TfrxMemoView* memo = ItemsMemo(f);
    memo->SetBounds(10.4, 4.6, 1, 20.2);
    ItemsClickObject(w, memo);
    QWidget* fit = ItemsButton(w, "SetToGridB");
    ASSERT_TRUE(fit && fit->isEnabled());
    QTest::mouseClick(fit, Qt::LeftButton);
    QApplication::processEvents();
    const double step = w.Workspace()->GridX;
    EXPECT_NEAR(memo->Left(), 3 * step, 1e-9);
    EXPECT_NEAR(memo->Top(), 1 * step, 1e-9);
    EXPECT_NEAR(memo->Width(), step, 1e-9) << "a width that became 0 is one step";
    EXPECT_NEAR(memo->Height(), 5 * step, 1e-9);
    EXPECT_TRUE(w.Modified());
    // Nothing selected: the button is disabled.
    QTest::mouseClick(w.Workspace(), Qt::LeftButton, {}, QPoint(3, 500));
    QApplication::processEvents();
    EXPECT_FALSE(fit->isEnabled());
}

TEST(DesignerWindowItems, ANewMemoTakesTheLastFormatAndOpensItsEditor)
{
    TDesignerWindowFixture f;
    f.Report().LoadFromFile(f.WriteTemplate("probka.zu3"));
    TfrxDesignerForm& w = f.Open();
    ASSERT_TRUE(w.EditAfterInsert()) << "the default layout";
    ItemsClickObject(w, ItemsMemo(f));
    QTest::mouseClick(w.findChild<QToolButton*>("BoldB"), Qt::LeftButton);
    QTest::mouseClick(w.findChild<QToolButton*>("TextAlignRightB"), Qt::LeftButton);
    EXPECT_TRUE(w.SampleFormat().Memo().Font()->Style().testFlag(plat::gfx::fsBold));

    // A memo drawn on the band: the sample's format, then its editor (closed with Escape).
    auto* objects = w.findChild<QToolBar*>("ObjectsTB1");
    QTest::mouseClick(objects->widgetForAction(objects->findChild<QAction*>("TfrxMemoViewB0")), Qt::LeftButton);
    auto* band = designertest::FindNamed(&f.Report(), "MasterData1");
    const double s = w.Workspace()->Scale();
    const QPoint from(qRound((band->AbsLeft() + 300) * s), qRound((band->AbsTop() + 4) * s));
    auto sweep = testsupport::SweepNextModal(testsupport::HarmlessDialogKeys(), {Qt::Key_Escape});
    ItemsDrag(w.Workspace(), from, from + QPoint(120, 20));
    QApplication::processEvents();
    EXPECT_TRUE(sweep->done) << "the editor opened after the insertion";
    auto* inserted = qobject_cast<TfrxMemoView*>(w.SelectedObjects().front());
    ASSERT_TRUE(inserted && inserted != ItemsMemo(f));
    EXPECT_TRUE(inserted->Font()->Style().testFlag(plat::gfx::fsBold));
    EXPECT_EQ(inserted->HAlign, TfrxCustomMemoView::haRight);

    // With the option off, no editor.
    w.SetEditAfterInsert(false);
    QTest::mouseClick(objects->widgetForAction(objects->findChild<QAction*>("TfrxMemoViewB0")), Qt::LeftButton);
    const QPoint below = from + QPoint(0, 40);
    ItemsDrag(w.Workspace(), below, below + QPoint(120, 20));
    QApplication::processEvents();
    EXPECT_FALSE(QApplication::activeModalWidget());
    EXPECT_TRUE(w.isVisible());
}

// A system text publishes fewer flags than a text object: its popup shows them unticked, and a
// flag of the popup given to a selection holding both goes to the objects that have it.
TEST(DesignerWindowItems, ThePopupsFlagsPassOverASystemTextThatHasNone)
{
    TDesignerWindowFixture f;
    f.Report().LoadFromFile(f.WriteTemplate("menu.zu3"));
    TfrxDesignerForm& w = f.Open();
    auto* system = new TfrxSysMemoView(ItemsMemo(f)->Parent());
    system->SetName("SysMemo1");
    system->SetBounds(300, 4, 100, 20);
    w.ReloadReport();
    TfrxMemoView* memo = ItemsMemo(f);
    system = qobject_cast<TfrxSysMemoView*>(designertest::FindNamed(&f.Report(), "SysMemo1"));
    ASSERT_TRUE(memo && system && memo->AllowExpressions && system->AllowExpressions);
    auto* popup = w.findChild<QMenu*>("PagePopup");
    ASSERT_TRUE(popup);

    QApplication::setActiveWindow(&w);
    QTest::mouseClick(w.Workspace(), Qt::RightButton, {}, ItemsMiddleOf(w, system));
    ASSERT_TRUE(ItemsWaitShown(popup));
    ItemsClickMenuItem(popup, "Allow Expressions");
    EXPECT_TRUE(system->AllowExpressions);
    EXPECT_TRUE(w.isVisible());

    ItemsClickObject(w, memo);
    ItemsClickObject(w, system, Qt::ShiftModifier);
    ASSERT_EQ(w.SelectedObjects().size(), 2u);
    QTest::mouseClick(w.Workspace(), Qt::RightButton, {}, ItemsMiddleOf(w, memo));
    ItemsClickMenuItem(popup, "Allow Expressions");
    EXPECT_FALSE(memo->AllowExpressions);
    EXPECT_TRUE(system->AllowExpressions);
    EXPECT_TRUE(w.isVisible());
}

TEST(DesignerWindowItems, ThePagePopupCarriesTheComponentEditorsItems)
{
    TDesignerWindowFixture f;
    f.Report().LoadFromFile(f.WriteTemplate("menu.zu3"));
    TfrxDesignerForm& w = f.Open();
    TfrxMemoView* memo = ItemsMemo(f);
    ASSERT_TRUE(memo->WordWrap);
    QApplication::setActiveWindow(&w);
    QTest::mouseClick(w.Workspace(), Qt::RightButton, {}, ItemsMiddleOf(w, memo));
    auto* popup = w.findChild<QMenu*>("PagePopup");
    ASSERT_TRUE(popup);
    ASSERT_TRUE(ItemsWaitShown(popup));
    EXPECT_TRUE(w.Action("EditCmd")->isEnabled());
    QStringList texts;
    for (QAction* a : popup->actions())
        if (a->isVisible() && !a->isSeparator())
            texts << a->text();
    EXPECT_TRUE(texts.contains("Word Wrap")) << texts.join('|').toStdString();
    EXPECT_FALSE(texts.contains("Tab Order...")) << "only on dialog pages";
    EXPECT_FALSE(texts.contains("Add child band")) << "only for bands";
    ItemsClickMenuItem(popup, "Word Wrap");
    EXPECT_FALSE(memo->WordWrap);
    EXPECT_TRUE(w.Modified());

    // On a band: "Add child band" puts a child band under it.
    auto* band = qobject_cast<TfrxBand*>(designertest::FindNamed(&f.Report(), "MasterData1"));
    const double s = w.Workspace()->Scale();
    QTest::mouseClick(w.Workspace(), Qt::RightButton, {}, QPoint(qRound((band->AbsLeft() + 600) * s), qRound((band->AbsTop() + 25) * s)));
    ASSERT_TRUE(ItemsWaitShown(popup));
    ASSERT_EQ(w.SelectedObjects().front(), band);
    ItemsClickMenuItem(popup, "Add child band");
    ASSERT_TRUE(band->Child());
    EXPECT_EQ(w.SelectedObjects().front(), band->Child());
}

// The designer window's Text and Frame tool bars and its zoom box, driven through the event loop:
// a memo selected on the workspace, its font and frame changed from the bars, undone, saved.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>

#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/registries.h"
#include "report/designer/controls/popup_form.h"
#include "report/designer/controls/selectors.h"
#include "report/designer/undo/undo_buffer.h"
#include "report/designer/window/designer_toolbars.h"
#include "report/designer/workspace/designer_workspace.h"
#include "report/designer/workspace/scroll_box.h"
#include "report_designer/designer_window_fixture.h"
#include "support/focus_keys.h"

using namespace report;
using designertest::TDesignerWindowFixture;

namespace {

TfrxMemoView* ToolBarsMemo(TDesignerWindowFixture& f, const char* name = "Memo1")
{
    return qobject_cast<TfrxMemoView*>(designertest::FindNamed(&f.Report(), name));
}

void ToolBarsMouse(QWidget* w, QEvent::Type type, QPoint p)
{
    QMouseEvent event(type, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
    QApplication::processEvents();
}

// A click on the workspace over the object's middle (the Select tool selects it).
void ToolBarsClickObject(TfrxDesignerForm& w, TfrxComponent* object, Qt::KeyboardModifiers modifiers = {})
{
    TDesignerWorkspace* ws = w.Workspace();
    const double s = ws->Scale();
    const QPoint p(qRound((object->AbsLeft() + object->Width() / 2) * s), qRound((object->AbsTop() + object->Height() / 2) * s));
    QTest::mouseClick(ws, Qt::LeftButton, modifiers, p);
    QApplication::processEvents();
}

QToolButton* ToolBarsButton(TfrxDesignerForm& w, const char* name)
{
    auto* button = w.findChild<QToolButton*>(name);
    EXPECT_TRUE(button) << name;
    return button;
}

void ToolBarsClick(TfrxDesignerForm& w, const char* name)
{
    QTest::mouseClick(ToolBarsButton(w, name), Qt::LeftButton);
    QApplication::processEvents();
}

// Types the text into the box's edit and presses Enter.
void ToolBarsEnterInBox(TfrxDesignerForm& w, const char* name, const QString& text)
{
    auto* box = w.findChild<QComboBox*>(name);
    ASSERT_TRUE(box) << name;
    QApplication::setActiveWindow(&w);
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
    box->setFocus();
    testsupport::KeyToFocus(w, Qt::Key_A, Qt::ControlModifier);
    testsupport::TypeToFocus(w, text);
    EXPECT_EQ(QApplication::focusWidget(), box) << name;
    testsupport::KeyToFocus(w, Qt::Key_Return);
}

// The colour selector that the last colour button opened.
TfrxColorSelector* ToolBarsOpenSelector()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible())
            if (auto* selector = top->findChild<TfrxColorSelector*>())
                return selector;
    return nullptr;
}

// Picks the palette colour at (row, column) in the open colour selector.
plat::TColor ToolBarsPickColour(int row, int column)
{
    TfrxColorSelector* selector = ToolBarsOpenSelector();
    EXPECT_TRUE(selector);
    if (!selector)
        return plat::clNone;
    const QPoint p(5 + 18 * column + 9, 5 + 18 * row + 9);
    ToolBarsMouse(selector, QEvent::MouseButtonPress, p);
    ToolBarsMouse(selector, QEvent::MouseButtonRelease, p);
    return frxColorPalette()[static_cast<size_t>(row * 8 + column)];
}

// The window over a one-memo template with the memo selected and the font-size box focused.
TfrxDesignerForm& ToolBarsOpenOnMemo(TDesignerWindowFixture& f, const std::string& name)
{
    f.Report().LoadFromFile(f.WriteTemplate(name));
    TfrxDesignerForm& w = f.Open();
    ToolBarsClickObject(w, ToolBarsMemo(f));
    QApplication::setActiveWindow(&w);
    w.findChild<QComboBox*>("FontSizeCB")->setFocus();
    QApplication::processEvents();
    return w;
}

constexpr TfrxFrameTypes kToolBarsAllLines =
    TfrxFrameTypes(TfrxFrameStyles::ftLeft | TfrxFrameStyles::ftRight | TfrxFrameStyles::ftTop | TfrxFrameStyles::ftBottom);

} // namespace

TEST(DesignerWindowToolBars, FormattingTheSelectedMemoIsUndoneAndSaved)
{
    TDesignerWindowFixture f;
    f.Report().LoadFromFile(f.WriteTemplate("pasek.zu3"));
    TfrxDesignerForm& w = f.Open();
    ToolBarsClickObject(w, ToolBarsMemo(f));
    ASSERT_EQ(w.SelectedObjects(), TfrxObjectList{ToolBarsMemo(f)});
    ASSERT_TRUE(ToolBarsButton(w, "BoldB")->isEnabled());
    const QImage plain = testsupport::WindowShot(*w.Workspace());

    ToolBarsClick(w, "BoldB");
    EXPECT_TRUE(ToolBarsMemo(f)->Font()->Style().testFlag(plat::gfx::fsBold));
    EXPECT_TRUE(w.Modified());
    ToolBarsEnterInBox(w, "FontSizeCB", "14");
    EXPECT_EQ(ToolBarsMemo(f)->Font()->Size(), 14);
    ToolBarsClick(w, "TextAlignCenterB");
    EXPECT_EQ(ToolBarsMemo(f)->HAlign, TfrxCustomMemoView::haCenter);
    EXPECT_FALSE(ToolBarsButton(w, "TextAlignLeftB")->isChecked()) << "the alignments exclude each other";
    ToolBarsClick(w, "FrameTopB");
    EXPECT_EQ(ToolBarsMemo(f)->Frame()->Typ(), TfrxFrameTypes(TfrxFrameStyles::ftTop));
    ToolBarsClick(w, "FrameAllB");
    EXPECT_EQ(ToolBarsMemo(f)->Frame()->Typ(), kToolBarsAllLines);
    EXPECT_TRUE(ToolBarsButton(w, "FrameLeftB")->isChecked()) << "the buttons show the new lines";
    ToolBarsEnterInBox(w, "FrameWidthCB", "2,5");
    EXPECT_DOUBLE_EQ(ToolBarsMemo(f)->Frame()->Width(), 2.5);
    ToolBarsClick(w, "FontColorB");
    const plat::TColor fontColour = ToolBarsPickColour(1, 2);
    EXPECT_EQ(ToolBarsMemo(f)->Font()->Color(), fontColour);
    ToolBarsClick(w, "FillColorB");
    const plat::TColor fill = ToolBarsPickColour(2, 3);
    EXPECT_EQ(ToolBarsMemo(f)->Color(), fill);
    EXPECT_FALSE(ToolBarsOpenSelector()) << "the popup went away";
    const QImage formatted = testsupport::WindowShot(*w.Workspace());
    EXPECT_NE(formatted, plain);
    testsupport::SaveShot(testsupport::WindowShot(w), "designer_toolbars.png");

    // Saved, the template keeps what the bars set.
    const std::string file = f.Temp.file("sformatowany.zu3");
    f.Files = {file};
    w.Action("SaveAsCmd")->trigger();
    ASSERT_TRUE(std::filesystem::exists(file));
    {
        TfrxReport saved;
        ASSERT_TRUE(saved.LoadFromFile(file));
        auto* memo = qobject_cast<TfrxMemoView*>(designertest::FindNamed(&saved, "Memo1"));
        ASSERT_TRUE(memo);
        EXPECT_TRUE(memo->Font()->Style().testFlag(plat::gfx::fsBold));
        EXPECT_EQ(memo->Font()->Size(), 14);
        EXPECT_EQ(memo->Font()->Color(), fontColour);
        EXPECT_EQ(memo->Color(), fill);
        EXPECT_EQ(memo->HAlign, TfrxCustomMemoView::haCenter);
        EXPECT_EQ(memo->Frame()->Typ(), kToolBarsAllLines);
        EXPECT_DOUBLE_EQ(memo->Frame()->Width(), 2.5);
    }

    // Undone to the start of the history, the memo is as it was.
    for (int step = 0; step < 20 && w.Action("UndoCmd")->isEnabled(); ++step)
        w.Action("UndoCmd")->trigger();
    TfrxMemoView* memo = ToolBarsMemo(f);
    ASSERT_TRUE(memo);
    EXPECT_FALSE(memo->Font()->Style().testFlag(plat::gfx::fsBold));
    EXPECT_EQ(memo->Font()->Size(), 10);
    EXPECT_EQ(memo->HAlign, TfrxCustomMemoView::haLeft);
    EXPECT_EQ(memo->Frame()->Typ(), TfrxFrameTypes());
    ToolBarsClickObject(w, memo);
    EXPECT_EQ(testsupport::WindowShot(*w.Workspace()), plain);
    EXPECT_FALSE(ToolBarsButton(w, "BoldB")->isChecked());
}

TEST(DesignerWindowToolBars, ControlsShowTheFirstSelectedObjectAndApplyOnlyWhereTheyFit)
{
    TDesignerWindowFixture f;
    f.Report().LoadFromFile(f.WriteTemplate("dwa.zu3"));
    auto* band = qobject_cast<TfrxBand*>(designertest::FindNamed(&f.Report(), "MasterData1"));
    auto* second = new TfrxMemoView(band);
    second->SetName("Memo2");
    second->SetBounds(300, 4, 200, 20);
    second->Font()->SetStyle(plat::gfx::fsItalic);
    second->Font()->SetSize(18);
    second->HAlign = TfrxCustomMemoView::haRight;
    second->VAlign = TfrxCustomMemoView::vaBottom;
    second->Frame()->SetTyp(TfrxFrameStyles::ftLeft);
    second->Frame()->SetWidth(3);
    f.Report().Styles().Add()->SetName("Naglowek");
    TfrxDesignerForm& w = f.Open();
    TfrxDesignerToolBars& bars = *w.ToolBars();

    ToolBarsClickObject(w, ToolBarsMemo(f, "Memo2"));
    ASSERT_EQ(w.SelectedObjects(), TfrxObjectList{ToolBarsMemo(f, "Memo2")});
    EXPECT_EQ(w.findChild<QComboBox*>("FontSizeCB")->currentText(), "18");
    EXPECT_EQ(w.findChild<QComboBox*>("FontNameCB")->currentText(), "Arial");
    EXPECT_EQ(w.findChild<QComboBox*>("FrameWidthCB")->currentText(), "3");
    for (auto [name, down] : {std::pair{"ItalicB", true}, {"BoldB", false}, {"TextAlignRightB", true},
                              {"TextAlignLeftB", false}, {"TextAlignBottomB", true}, {"FrameLeftB", true},
                              {"FrameTopB", false}, {"ShadowB", false}})
        EXPECT_EQ(ToolBarsButton(w, name)->isChecked(), down) << name;

    // The band is no text object: the alignments are disabled and released.
    w.SelectedObjects() = {band};
    w.NotifySelectionChanged(nullptr);
    EXPECT_FALSE(ToolBarsButton(w, "TextAlignRightB")->isEnabled());
    EXPECT_FALSE(ToolBarsButton(w, "TextAlignRightB")->isChecked());
    EXPECT_EQ(w.findChild<QComboBox*>("FontSizeCB")->currentText(), "10") << "the band's own font";

    // Band and memo together: everything is enabled, and Center reaches the memo alone.
    ToolBarsClickObject(w, ToolBarsMemo(f), Qt::ShiftModifier);
    ASSERT_EQ(w.SelectedObjects().size(), 2u);
    EXPECT_TRUE(ToolBarsButton(w, "TextAlignCenterB")->isEnabled());
    ToolBarsClick(w, "TextAlignCenterB");
    EXPECT_EQ(ToolBarsMemo(f)->HAlign, TfrxCustomMemoView::haCenter);
    EXPECT_EQ(ToolBarsMemo(f, "Memo2")->HAlign, TfrxCustomMemoView::haRight);

    // An object that must not be modified is left alone, and nothing is marked changed.
    w.SetModified(false);
    ToolBarsMemo(f, "Memo2")->SetRestrictions(TfrxComponent::rfDontModify);
    ToolBarsClickObject(w, ToolBarsMemo(f, "Memo2"));
    ToolBarsClick(w, "BoldB");
    EXPECT_FALSE(ToolBarsMemo(f, "Memo2")->Font()->Style().testFlag(plat::gfx::fsBold));
    EXPECT_FALSE(w.Modified());

    // The line-style picker sets the frame style.
    ToolBarsClickObject(w, ToolBarsMemo(f));
    ToolBarsClick(w, "FrameStyleB");
    TfrxLineSelector* lines = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && !lines)
            lines = top->findChild<TfrxLineSelector*>();
    ASSERT_TRUE(lines);
    ToolBarsMouse(lines, QEvent::MouseButtonPress, QPoint(20, 5 + 16 * 2 + 8));
    ToolBarsMouse(lines, QEvent::MouseButtonRelease, QPoint(20, 5 + 16 * 2 + 8));
    EXPECT_EQ(bars.CurrentFrameStyle(), 2);
    EXPECT_EQ(ToolBarsMemo(f)->Frame()->Style(), TfrxFrameStyles::fsDot);
    EXPECT_TRUE(w.Modified());

    // The style box lists the report's styles; Down chooses the next one for the memo.
    auto* styles = w.findChild<QComboBox*>("StyleCB");
    ASSERT_EQ(styles->count(), 2);
    EXPECT_EQ(styles->itemText(0), "No style");
    EXPECT_EQ(styles->currentIndex(), 0);
    QApplication::setActiveWindow(&w);
    styles->setFocus();
    testsupport::KeyToFocus(w, Qt::Key_Down);
    EXPECT_EQ(ToolBarsMemo(f)->Style(), "Naglowek");
    // A font change drops the style.
    ToolBarsClick(w, "ItalicB");
    EXPECT_EQ(ToolBarsMemo(f)->Style(), "");
    EXPECT_EQ(styles->currentIndex(), 0);
}

TEST(DesignerWindowToolBars, KeysInTheBoxesChangeNothingUntilEnter)
{
    testsupport::SteadyCursor steady;
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = ToolBarsOpenOnMemo(f, "klawisze_paska.zu3");
    const QImage page = testsupport::WindowShot(*w.Workspace());
    for (auto [key, mods] : {std::pair{Qt::Key_Q, Qt::NoModifier}, std::pair{Qt::Key_F1, Qt::NoModifier},
                             std::pair{Qt::Key_C, Qt::ControlModifier}, std::pair{Qt::Key_A, Qt::ControlModifier},
                             std::pair{Qt::Key_Escape, Qt::NoModifier}}) {
        testsupport::KeyToFocus(w, key, mods);
        EXPECT_TRUE(w.isVisible()) << key;
        EXPECT_FALSE(w.Modified()) << key;
        EXPECT_EQ(testsupport::WindowShot(*w.Workspace()), page) << key;
    }
    // A size that is no number is not applied.
    ToolBarsEnterInBox(w, "FontSizeCB", "duzy");
    EXPECT_EQ(ToolBarsMemo(f)->Font()->Size(), 10);
    EXPECT_FALSE(w.Modified());
    testsupport::KeyToFocus(w, Qt::Key_Tab);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(testsupport::WindowShot(*w.Workspace()), page);
}

TEST(DesignerWindowToolBars, ZoomBoxSetsTheScale)
{
    TDesignerWindowFixture f;
    f.Report().LoadFromFile(f.WriteTemplate("skala.zu3"));
    TfrxDesignerForm& w = f.Open();
    auto* box = w.findChild<QComboBox*>("ScaleCB");
    ASSERT_TRUE(box && box->isEnabled());
    EXPECT_EQ(box->currentText(), "100%");
    const QSize before = w.Workspace()->size();
    ToolBarsEnterInBox(w, "ScaleCB", "150 %");
    EXPECT_DOUBLE_EQ(w.Scale(), 1.5);
    EXPECT_EQ(box->currentText(), "150%");
    EXPECT_GT(w.Workspace()->width(), before.width());
    // An empty or senseless value changes nothing.
    ToolBarsEnterInBox(w, "ScaleCB", "%");
    EXPECT_DOUBLE_EQ(w.Scale(), 1.5);
    EXPECT_EQ(box->currentText(), "150%");
    // Whole page: the page fits the scroll box.
    box->setFocus();
    box->activated(7);
    QApplication::processEvents();
    EXPECT_LT(w.Scale(), 1.5);
    EXPECT_EQ(box->currentText(), QString::number(qRound(w.Scale() * 100)) + "%");
}

// Opens the box's list as the author does (a click on its arrow, or Alt+Down in its edit) and
// picks the row of that text with the mouse or with the keys.
void ToolBarsPickInList(QComboBox* box, const QString& text, bool mouse)
{
    QAbstractItemView* list = box->view();
    if (mouse) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 6, box->height() / 2));
    } else {
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 10000));
    const QModelIndex row = box->model()->index(box->findText(text), 0);
    ASSERT_TRUE(row.isValid()) << text.toStdString();
    if (mouse) {
        // The list takes no release in its first moments: the author clicks until it takes one.
        const QPoint at = list->visualRect(row).center();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                if (list->isVisible())
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
                return !list->isVisible();
            },
            10000));
    } else {
        // The open list has the keys (it is a window of its own).
        const auto keyToList = [&](Qt::Key key) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_TRUE(focus && (focus == list || list->window()->isAncestorOf(focus)));
            QTest::keyClick(focus, key);
            QApplication::processEvents();
        };
        for (int i = 0; i < box->count() && list->currentIndex() != row; ++i)
            keyToList(Qt::Key_Down);
        ASSERT_EQ(list->currentIndex(), row);
        keyToList(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }, 10000));
    }
    QApplication::processEvents();
}

// The first pick in the zoom box's list after the window opens zooms the page, whether the author
// picks with the mouse or with the keys; the keys the box leaves alone change nothing afterwards.
TEST(DesignerWindowToolBars, TheFirstPickInTheZoomListZoomsThePage)
{
    for (const bool mouse : {true, false}) {
        SCOPED_TRACE(mouse ? "mouse" : "keys");
        TDesignerWindowFixture f;
        f.Report().LoadFromFile(f.WriteTemplate(mouse ? "lista_mysz.zu3" : "lista_klawisze.zu3"));
        TfrxDesignerForm& w = f.Open();
        testsupport::SteadyCursor steady;
        auto* box = w.findChild<QComboBox*>("ScaleCB");
        ASSERT_TRUE(box && box->isEnabled());
        QApplication::setActiveWindow(&w);
        const QImage before = testsupport::WindowShot(*w.ScrollBox());
        ToolBarsPickInList(box, "200%", mouse);
        EXPECT_DOUBLE_EQ(w.Scale(), 2);
        EXPECT_EQ(box->currentText(), "200%");
        const QImage zoomed = testsupport::WindowShot(*w.ScrollBox());
        testsupport::SaveShot(testsupport::WindowShot(w), mouse ? "zoom_picked_by_mouse.png" : "zoom_picked_by_keys.png");
        EXPECT_NE(zoomed, before);
        for (auto [key, mods] : {std::pair{Qt::Key_Q, Qt::NoModifier}, std::pair{Qt::Key_F1, Qt::NoModifier},
                                 std::pair{Qt::Key_C, Qt::ControlModifier}}) {
            testsupport::KeyToFocus(w, key, mods);
            EXPECT_TRUE(w.isVisible()) << key;
            EXPECT_DOUBLE_EQ(w.Scale(), 2) << key;
        }
        EXPECT_EQ(testsupport::WindowShot(*w.ScrollBox()), zoomed);
        f.CloseWindow();
    }
}

// The same for the font size of the selected text object: the first pick in the list sizes it.
TEST(DesignerWindowToolBars, TheFirstPickInTheFontSizeListSizesTheSelectedMemo)
{
    for (const bool mouse : {true, false}) {
        SCOPED_TRACE(mouse ? "mouse" : "keys");
        TDesignerWindowFixture f;
        f.Report().LoadFromFile(f.WriteTemplate("rozmiar.zu3"));
        TfrxDesignerForm& w = f.Open();
        ToolBarsClickObject(w, ToolBarsMemo(f));
        ASSERT_EQ(w.SelectedObjects(), TfrxObjectList{ToolBarsMemo(f)});
        QApplication::setActiveWindow(&w);
        const QImage before = testsupport::WindowShot(*w.Workspace());
        ToolBarsPickInList(w.findChild<QComboBox*>("FontSizeCB"), "20", mouse);
        EXPECT_EQ(ToolBarsMemo(f)->Font()->Size(), 20);
        EXPECT_TRUE(w.Modified());
        EXPECT_NE(testsupport::WindowShot(*w.Workspace()), before);
        f.CloseWindow();
    }
}

TEST(DesignerWindowToolBars, CtrlWheelZoomsByFivePercentAndStopsAtThirty)
{
    TDesignerWindowFixture f;
    f.Report().LoadFromFile(f.WriteTemplate("kolko.zu3"));
    TfrxDesignerForm& w = f.Open();
    auto* box = w.findChild<QComboBox*>("ScaleCB");
    const auto wheel = [&](int delta, Qt::KeyboardModifiers mods) {
        QWidget* ws = w.Workspace();
        const QPointF at(20, 20);
        QWheelEvent event(at, ws->mapToGlobal(at), {}, QPoint(0, delta), Qt::NoButton, mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(ws, &event);
        QApplication::processEvents();
    };
    wheel(120, Qt::ControlModifier);
    EXPECT_NEAR(w.Scale(), 1.05, 1e-9);
    EXPECT_EQ(box->currentText(), "105%");
    w.SetScale(0.35);
    wheel(-120, Qt::ControlModifier);
    wheel(-120, Qt::ControlModifier);
    EXPECT_NEAR(w.Scale(), 0.3, 1e-9);
    EXPECT_EQ(box->currentText(), "30%");
    // The wheel alone scrolls and leaves the scale.
    w.SetScale(2);
    auto* bar = w.ScrollBox()->verticalScrollBar();
    bar->setValue(0);
    wheel(-120, Qt::NoModifier);
    EXPECT_DOUBLE_EQ(w.Scale(), 2);
    EXPECT_EQ(bar->value(), 16);
}

TEST(DesignerWindowToolBars, ObjectButtonsFollowThePageKind)
{
    TDesignerWindowFixture f;
    f.Report().LoadFromFile(f.WriteTemplate("rodzaje.zu3"));
    TfrxDesignerForm& w = f.Open();
    auto* objects = w.findChild<QToolBar*>("ObjectsTB1");
    ASSERT_TRUE(objects);
    const auto shown = [&](const char* name) {
        auto* action = objects->findChild<QAction*>(name);
        EXPECT_TRUE(action) << name;
        return action && action->isVisible();
    };
    EXPECT_TRUE(shown("SelectB"));
    EXPECT_TRUE(shown("HandB"));
    EXPECT_TRUE(shown("InsertBandB"));
    EXPECT_TRUE(shown("TfrxMemoViewB0"));
    w.NewDialog();
    EXPECT_TRUE(shown("SelectB"));
    EXPECT_FALSE(shown("HandB")) << "no fixed tools on a dialog page";
    EXPECT_FALSE(shown("InsertBandB"));
    EXPECT_FALSE(w.findChild<QComboBox*>("ScaleCB")->isEnabled());
    w.SetCurrentPage(nullptr);
    EXPECT_TRUE(shown("SelectB"));
    EXPECT_FALSE(shown("TfrxMemoViewB0")) << "the Code tab keeps the Select tool alone";
    w.SetCurrentPage(qobject_cast<TfrxPage*>(designertest::FindNamed(&f.Report(), "Page1")));
    EXPECT_TRUE(shown("HandB"));
    EXPECT_TRUE(shown("TfrxMemoViewB0"));
}

namespace {

class TToolBarsTestWizard : public TfrxCustomWizard {
public:
    using TfrxCustomWizard::TfrxCustomWizard;
    static inline int Runs = 0;
    std::string GetDescription() override { return "Kreator próbny"; }
    bool Execute() override
    {
        ++Runs;
        return true;
    }
};

} // namespace

TEST(DesignerWindowToolBars, ExtraToolsHasAButtonPerWizardAndRunsIt)
{
    {
        TDesignerWindowFixture f;
        TfrxDesignerForm& w = f.Open();
        EXPECT_FALSE(w.findChild<QToolBar*>("ExtraToolsTB")->isVisible()) << "no wizard, no bar";
        EXPECT_FALSE(w.Action("ExtraTBCmd")->isVisible());
    }
    frxGetWizardRegistry().Register(
        {"TToolBarsTestWizard", [](plat::TComponent* owner) { return std::make_unique<TToolBarsTestWizard>(owner); }}, 30,
        nullptr, true);
    {
        TDesignerWindowFixture f;
        f.Report().LoadFromFile(f.WriteTemplate("kreator.zu3"));
        TfrxDesignerForm& w = f.Open();
        auto* bar = w.findChild<QToolBar*>("ExtraToolsTB");
        ASSERT_TRUE(bar->isVisible());
        EXPECT_TRUE(w.Action("ExtraTBCmd")->isVisible());
        QAction* button = bar->findChild<QAction*>("TToolBarsTestWizardB");
        ASSERT_TRUE(button);
        EXPECT_EQ(button->toolTip(), "Kreator próbny");
        QTest::mouseClick(bar->widgetForAction(button), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(TToolBarsTestWizard::Runs, 1);
        EXPECT_TRUE(w.Modified());
        w.Action("ExtraTBCmd")->trigger();
        EXPECT_FALSE(bar->isVisible()) << "the View item hides the bar";
    }
    frxGetWizardRegistry().Unregister("TToolBarsTestWizard");
}

TEST(DesignerWindowToolBars, LeavingABoxOrClosingTheWindowAppliesNothing)
{
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = ToolBarsOpenOnMemo(f, "porzucony.zu3");
    auto* size = w.findChild<QComboBox*>("FontSizeCB");
    testsupport::KeyToFocus(w, Qt::Key_A, Qt::ControlModifier);
    testsupport::TypeToFocus(w, "20");
    // A click elsewhere takes the focus away: the typed size is not applied.
    w.Workspace()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(ToolBarsMemo(f)->Font()->Size(), 10);
    EXPECT_FALSE(w.Modified());
    // Typed again and the window closed with the box focused: it goes quietly.
    size->setFocus();
    testsupport::KeyToFocus(w, Qt::Key_A, Qt::ControlModifier);
    testsupport::TypeToFocus(w, "20");
    f.CloseWindow();
    EXPECT_EQ(ToolBarsMemo(f)->Font()->Size(), 10);
}

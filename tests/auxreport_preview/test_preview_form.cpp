// The preview window of the banded report: components by name, the two modes, status texts,
// settings, the dialogs (answered from timers), the workbook its Export writes and screenshots
// against golden images.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "auxreport/core/util/messages.h"
#include "auxreport/core/util/settings_store.h"
#include "auxreport/preview/control_bar.h"
#include "auxreport/preview/find_dialog.h"
#include "auxreport/preview/page_params_form.h"
#include "auxreport/preview/preview_form.h"
#include "auxreport/preview/preview_options.h"
#include "auxreport/preview/vgr_buttons.h"
#include "auxreport/preview/xls/export_params.h"
#include "platform/gui/color_dialog.h"
#include "platform/gui/desktop_open.h"
#include "platform/gui/file_dialog.h"
#include "platform/rtl/inifiles.h"
#include "preview_fixture.h"
#include "support/aux_messages.h"
#include "support/focus_keys.h"
#include "support/goldens.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"
#include "xls_fixture.h"

using namespace auxreport;
using namespace testsupport;

namespace {

// Compares the widget's look with the golden image of that name (support/goldens.h). The focus is taken away first: a blinking text cursor or a focus frame
// would depend on timing.
void CheckGolden(QWidget* widget, const std::string& name)
{
    if (QWidget* focused = widget->focusWidget())
        focused->clearFocus();
    EXPECT_TRUE(MatchesGoldenImage("tests/auxreport_preview/golden/" + name, widget->grab().toImage()));
}

class PreviewForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitPreviewTests();
        // The screenshots show no button under the pointer and no Paste offered from what an
        // earlier test of the process copied.
        ParkMouse();
        QGuiApplication::clipboard()->clear();
        prSetIniFileName(dir.file("pr.ini"));
        report.SetScreenPixelsPerInch(96, 96);
        report.Title = "Stock";
        FillPreparedReport(report);
    }
    // The window the report makes by class name.
    TprPreviewForm* Open()
    {
        report.PreviewPreparedReport(false);
        auto* form = qobject_cast<TprPreviewForm*>(report.PreviewForm());
        EXPECT_NE(form, nullptr);
        QApplication::processEvents();
        return form;
    }
    void Close(TprPreviewForm* form)
    {
        QPointer<TprPreviewForm> guard(form);
        form->Close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guard.isNull());
    }
    TempDir dir;
    TprReport report;
};

} // namespace

TEST_F(PreviewForm, ComponentsCaptionAndStatus)
{
    TprPreviewForm* form = Open();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), "Preview - [Stock]");
    for (const char* name : {"SB", "Preview", "TopControlBar", "LeftControlBar", "RightControlBar", "EDScale", "EDPage",
                             "CBFontName", "CBFontSize", "bBold", "bFontColor", "bbAll", "MainMenu"})
        EXPECT_NE(form->findChild<QObject*>(name), nullptr) << name;
    for (const char* name : {"tbPreviewCommon", "tbText", "tbBorders", "tbAlign", "tbSize", "tbNudge", "tbObject",
                             "tbObjects"})
        EXPECT_NE(form->findChild<QToolBar*>(name), nullptr) << name;
    for (const char* name : {"aPrint", "aPreviewEdit", "aHToLeft", "aAlignToGridAll", "aSBottom", "aPageParams"})
        EXPECT_NE(form->findChild<QAction*>(name), nullptr) << name;
    EXPECT_EQ(form->ControlBarManager()->objectName(), "ControlBarManager");
    EXPECT_EQ(form->StatusText(0), "Total pages: 3");
    EXPECT_EQ(form->StatusText(3), "No objects selected");
    EXPECT_EQ(form->findChild<QLineEdit*>("EDPage")->text(), "1");

    // The page box and the scale box.
    auto* page = form->findChild<QLineEdit*>("EDPage");
    page->setText("3");
    QTest::keyClick(page, Qt::Key_Return);
    EXPECT_EQ(form->Preview()->GetActivePageIndex(), 2);
    EXPECT_FALSE(form->Action("aPreviewNextPage")->isEnabled());
    auto* scale = form->findChild<QLineEdit*>("EDScale");
    scale->setText("75 %"); // not a whole number: 100 %
    QTest::keyClick(scale, Qt::Key_Return);
    EXPECT_EQ(form->Preview()->ScalePercent(), 100);
    scale->setText("50");
    QTest::keyClick(scale, Qt::Key_Return);
    EXPECT_EQ(form->Preview()->ScalePercent(), 50);
    EXPECT_EQ(scale->text(), "50 %");

    // The object buttons choose what a click inserts; the arrow chooses nothing.
    QToolBar* objects = form->ToolBarByName("tbObjects");
    QAction* shapeButton = objects->findChild<QAction*>("bTprShapeObj");
    ASSERT_NE(shapeButton, nullptr);
    shapeButton->trigger();
    EXPECT_EQ(form->Preview()->InsertObjectClass(), "TprShapeObj");
    objects->findChild<QAction*>("bObjArrow")->trigger();
    EXPECT_EQ(form->Preview()->InsertObjectClass(), "");

    // An error of a command is shown, not thrown out of the event handler.
    std::vector<std::string> shown;
    prSetMessageBoxHook([&](const std::string& text, const std::string&, int) {
        shown.push_back(text);
        return 1;
    });
    // (Clearing the prepared report would close the window.)
    while (report.GetEndPagesCount() > 0)
        report.DeleteEndPage(0);
    ASSERT_TRUE(form->Action("aExportToXLS")->isEnabled());
    form->Action("aExportToXLS")->trigger();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Report empty");
    prSetMessageBoxHook(nullptr);
    Close(form);
}

TEST_F(PreviewForm, SwitchingModesShowsTheEditToolsAndStatus)
{
    report.PreviewParams()->SetOptions(TprPreviewParams::prpoAllowChangePreviewMode);
    TprPreviewForm* form = Open();
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->findChild<QMenuBar*>("MainMenu")->isVisible());
    EXPECT_TRUE(form->ToolBarByName("tbPreviewCommon")->isVisible());
    EXPECT_FALSE(form->ToolBarByName("tbAlign")->isVisible());
    EXPECT_FALSE(form->ToolbarsMenu()->menuAction()->isVisible());
    CheckGolden(form, "preview_mode.png");

    form->Action("aPreviewEdit")->trigger();
    EXPECT_TRUE(report.CanUserEdit);
    EXPECT_EQ(form->Action("aPreviewEdit")->text(), "Preview mode");
    EXPECT_TRUE(form->findChild<QMenuBar*>("MainMenu")->isVisible());
    EXPECT_TRUE(form->ToolBarByName("tbAlign")->isVisible());
    EXPECT_EQ(form->ToolbarsMenu()->actions().size(), 8);
    EXPECT_TRUE(form->ToolbarsMenu()->menuAction()->isVisible());

    // A click on an object: the page and the object kind show in the status bar.
    TprPreviewPanel* panel = form->Preview();
    TprExObjRecVersion* memo = report.GetEndPage(0)->Objects[0].get();
    const plat::TRect r = panel->GetObjectClientRect(memo);
    QTest::mouseClick(panel->Box()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(r.Left + 3, r.Top + 3));
    EXPECT_EQ(form->StatusText(0), "Page 1 from 3");
    EXPECT_EQ(form->StatusText(3), "Text");
    EXPECT_TRUE(form->ToolBarByName("tbText")->actions().first()->isEnabled());
    EXPECT_TRUE(form->Action("aOLeft")->isEnabled());
    panel->AddSelection(report.GetEndPage(0)->Objects[1].get());
    EXPECT_EQ(form->StatusText(3), "Selected 2 objects");
    CheckGolden(form, "edit_mode.png");

    // The text tools write into the selected text objects.
    form->findChild<QToolButton*>("bBold")->click();
    auto* first = static_cast<TprMemoObjRecVersion*>(memo);
    EXPECT_TRUE(static_cast<int>(first->Font().Style()) & 1);
    form->findChild<QToolButton*>("bHRight")->click();
    EXPECT_EQ(first->hAlign, TprMemoObjRecVersion::prhRight);
    form->findChild<QToolButton*>("bbNone")->click();
    EXPECT_FALSE(first->lBorder.Show);
    form->findChild<QToolButton*>("bbTop")->click();
    EXPECT_TRUE(first->tBorder.Show);

    form->Action("aPreviewEdit")->trigger();
    EXPECT_FALSE(report.CanUserEdit);
    EXPECT_EQ(panel->GetSelCount(), 0);
    EXPECT_FALSE(form->findChild<QMenuBar*>("MainMenu")->isVisible());
    EXPECT_FALSE(form->ToolBarByName("tbAlign")->isVisible());
    EXPECT_FALSE(form->ToolbarsMenu()->menuAction()->isVisible());
    Close(form);
}

TEST_F(PreviewForm, SettingsRestorePanelPlacementAndToolbarDocking)
{
    report.CanUserEdit = true;
    TprPreviewForm* form = Open();
    ASSERT_TRUE(form);
    form->Preview()->SetGridSize(12);
    form->Preview()->SetShowGrid(true);
    form->Preview()->StuckMode = TprSelectionEnums::prsmAlways;
    form->Preview()->StuckOffs = 7;
    form->move(40, 50);
    form->resize(700, 400);
    TvgrControlBarManager* manager = form->ControlBarManager();
    manager->DockToolBar(form->ToolBarByName("tbNudge"), manager->LeftCB, 0);
    manager->FloatToolBar(form->ToolBarByName("tbSize"), QRect(300, 200, 150, 40));
    manager->SetToolbarVisible(form->ToolBarByName("tbObject"), false);
    Close(form);

    plat::TIniFile ini(prIniFileName());
    EXPECT_EQ(ini.ReadInteger("TprPreviewForm", "GridSize", 0), 12);
    EXPECT_EQ(ini.ReadInteger("TprPreviewForm_TBtbNudge", "DockSide", -1), 0);

    form = Open();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->Preview()->GridSize(), 12);
    EXPECT_TRUE(form->Preview()->ShowGrid());
    EXPECT_EQ(form->Preview()->StuckMode, TprSelectionEnums::prsmAlways);
    EXPECT_EQ(form->Preview()->StuckOffs, 7);
    EXPECT_EQ(form->pos(), QPoint(40, 50));
    EXPECT_EQ(form->size(), QSize(700, 400));
    manager = form->ControlBarManager();
    EXPECT_EQ(manager->BarOf(form->ToolBarByName("tbNudge")), manager->LeftCB.data());
    EXPECT_TRUE(manager->IsFloating(form->ToolBarByName("tbSize")));
    EXPECT_EQ(form->ToolBarByName("tbSize")->geometry(), QRect(300, 200, 150, 40));
    EXPECT_FALSE(manager->IsToolbarVisible(form->ToolBarByName("tbObject")));
    Close(form);
}

TEST_F(PreviewForm, DialogsAnsweredFromTimers)
{
    TprPreviewPanel panel;
    report.CanUserEdit = true;
    panel.SetReport(&report);

    testsupport::AnswerNextModalOf<TprGridSizeForm>([](TprGridSizeForm* dialog) {
        CheckGolden(dialog, "grid_size.png");
        dialog->GridSizeEdit()->setValue(16);
        ClickButton(dialog, "bOK");
    });
    int value = 8;
    TprFormPtr<TprGridSizeForm> grid = prCreateForm<TprGridSizeForm>();
    EXPECT_TRUE(grid->EditGridSize(value));
    EXPECT_EQ(value, 16);

    testsupport::AnswerNextModalOf<TprPreviewPanelOptionsForm>([](TprPreviewPanelOptionsForm* dialog) {
        CheckGolden(dialog, "options.png");
        EXPECT_TRUE(dialog->findChild<QCheckBox*>("CBStuckOver")->isChecked());
        dialog->findChild<QCheckBox*>("CBStuckOver")->setChecked(false);
        dialog->findChild<QSpinBox*>("UDGridSize")->setValue(20);
        ClickButton(dialog, "bOK");
    });
    EXPECT_TRUE(panel.ShowOptionsDialog());
    EXPECT_EQ(panel.GridSize(), 20);
    EXPECT_FALSE(panel.StuckOptions.testFlag(TprSelectionEnums::prpsoStuckOver));

    // Page parameters: a size of 0 keeps the old value; "148,0" reads as 148 mm.
    testsupport::AnswerNextModalOf<TprPageParamsForm>([](TprPageParamsForm* dialog) {
        CheckGolden(dialog, "page_params.png");
        dialog->findChild<QLineEdit*>("EDPageWidth")->setText("0");
        dialog->findChild<QLineEdit*>("EDPageHeight")->setText("148,0");
        dialog->findChild<QLineEdit*>("EDLeft")->setText("12.5");
        ClickButton(dialog, "bOK");
    });
    panel.SetCurrentPage(report.GetEndPage(0));
    EXPECT_TRUE(panel.EditCurrentPageParams());
    EXPECT_EQ(report.GetEndPage(0)->PageInfo().Width(), 2100);
    EXPECT_EQ(report.GetEndPage(0)->PageInfo().Height(), 1480);
    EXPECT_DOUBLE_EQ(report.GetEndPage(0)->PageInfo().lMargin(), 12.5);
    testsupport::AnswerNextModalOf<TprPageParamsForm>([](TprPageParamsForm* dialog) { ClickButton(dialog, "bCancel"); });
    EXPECT_FALSE(panel.EditCurrentPageParams());
}

TEST_F(PreviewForm, ColourPaletteChoosesCellsOtherAndTransparent)
{
    QWidget owner;
    plat::TColor chosen = plat::clNone;
    auto onSelected = [&](TvgrColorPaletteForm*, plat::TColor c) { chosen = c; };
    TvgrColorPaletteForm* palette =
        vgrShowColorPalette(&owner, 0, 0, plat::clRed, plat::clWhite, onSelected, "&Other", "Transp.");
    CheckGolden(palette, "palette.png");
    palette->ClickAt(QPoint(2 + 23 * 2 + 5, 2 + 23 * 3 + 5)); // fuchsia
    EXPECT_EQ(static_cast<uint32_t>(chosen), 0xFF00FFu);

    palette = vgrShowColorPalette(&owner, 0, 0, plat::clRed, plat::clWhite, onSelected, "&Other", "Transp.");
    palette->ClickAt(QPoint(10, 160));
    EXPECT_EQ(static_cast<uint32_t>(chosen), 0x1FFFFFFFu);

    // "Other": a cancelled colour dialog leaves the palette open; a chosen colour is taken.
    bool answer = false;
    plat::SetColorDialogHook([&](plat::TColor& c) {
        c = static_cast<plat::TColor>(0x123456);
        return answer;
    });
    QPointer<TvgrColorPaletteForm> open =
        vgrShowColorPalette(&owner, 0, 0, plat::clRed, plat::clWhite, onSelected, "&Other", "Transp.");
    open->ClickAt(QPoint(10, 130));
    QApplication::processEvents();
    EXPECT_TRUE(open);
    answer = true;
    open->ClickAt(QPoint(10, 130));
    EXPECT_EQ(static_cast<uint32_t>(chosen), 0x123456u);
    plat::SetColorDialogHook(nullptr);
    // A system colour of the last row reaches the handler as RGB.
    palette = vgrShowColorPalette(&owner, 0, 0, plat::clRed, plat::clWhite, onSelected, "&Other", "Transp.");
    palette->ClickAt(QPoint(5, 2 + 23 * 4 + 5));
    EXPECT_EQ(chosen, plat::ColorToRGB(static_cast<plat::TColor>(0x8000000F)));
}

TEST_F(PreviewForm, SaveAndOpenDialogsOpenInTheFolderLastUsed)
{
    // The tool bar's Save and Open ask through the program's one file dialog: it opens in the
    // folder of the file chosen last, and the report saved there opens again.
    TprPreviewForm* form = Open();
    ASSERT_NE(form, nullptr);
    const QString folder = QString::fromStdString(dir.path()) + "/wydruki";
    QDir().mkpath(folder);
    plat::ResetLastFileDialogFolder();
    std::vector<QString> openedIn;
    std::vector<plat::TFileDialogKind> modes;
    plat::SetFileDialogHook([&](const plat::TFileDialogRequest& request) {
        openedIn.push_back(request.folder);
        modes.push_back(request.kind);
        // Saved without an extension, the file gets the default one.
        return plat::TFileChoice{true, folder + (modes.size() == 1 ? "/stan" : "/stan.pr"), {}};
    });
    std::vector<std::string> messages;
    prSetMessageBoxHook([&](const std::string& text, const std::string&, int) {
        messages.push_back(text);
        return 1;
    });
    const int pages = form->Preview()->GetPageCount();
    for (const char* name : {"aSave", "aOpen"}) {
        QToolButton* button = nullptr;
        for (QToolBar* bar : form->findChildren<QToolBar*>())
            if (QWidget* widget = bar->widgetForAction(form->Action(name)))
                button = qobject_cast<QToolButton*>(widget);
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    plat::SetFileDialogHook(nullptr);
    prSetMessageBoxHook(nullptr);
    EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(messages);
    ASSERT_EQ(openedIn.size(), 2U);
    EXPECT_EQ(modes[0], plat::TFileDialogKind::Save);
    EXPECT_EQ(modes[1], plat::TFileDialogKind::Open);
    EXPECT_EQ(openedIn[1], folder);
    EXPECT_TRUE(QFileInfo::exists(folder + "/stan.pr"));
    EXPECT_EQ(form->Preview()->GetPageCount(), pages);
    Close(form);
}

// The objects-properties window keeps its unit when the preview window closes: it goes with the
// preview panel as its child, and hands over its settings first.
TEST_F(PreviewForm, TheObjectsPropertiesUnitComesBackAfterThePreviewCloses)
{
    report.CanUserEdit = true;
    TprPreviewForm* form = Open();
    ASSERT_TRUE(form);
    TprPreviewPanel* panel = form->Preview();
    TprExObjRecVersion* memo = report.GetEndPage(0)->Objects[0].get();
    const plat::TRect r = panel->GetObjectClientRect(memo);
    QTest::mouseClick(panel->Box()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(r.Left + 3, r.Top + 3));
    QWidget* button = form->ToolBarByName("tbObject")->widgetForAction(form->Action("aProperties"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    auto* props = static_cast<TprPreviewObjectsPropsForm*>(panel->ObjectsPropsForm());
    ASSERT_TRUE(props->isVisible());
    auto* units = props->findChild<QComboBox*>("CBUnits");
    ASSERT_NE(units, nullptr);
    units->setFocus();
    KeyToFocus(*props, Qt::Key_Down);
    KeyToFocus(*props, Qt::Key_Down);
    ASSERT_EQ(props->CurrentUnits(), 2);
    Close(form);

    form = Open();
    ASSERT_TRUE(form);
    props = static_cast<TprPreviewObjectsPropsForm*>(form->Preview()->ObjectsPropsForm());
    EXPECT_EQ(props->CurrentUnits(), 2);
    EXPECT_EQ(props->findChild<QComboBox*>("CBUnits")->currentIndex(), 2);
    Close(form);
}

// A preview opens whole on the screen: centred over the window it was called from (the screen
// without one), and a stored place past the screen's edge is brought back onto it.
TEST_F(PreviewForm, OpensCentredOverItsCallerAndWholeOnTheScreen)
{
    auto inside = [](const QWidget* w) {
        const QRect area = w->screen()->availableGeometry();
        return area.contains(w->frameGeometry()) ? std::string() : "frame outside the screen";
    };
    QWidget caller;
    caller.setGeometry(60, 80, 420, 300);
    caller.show();
    QApplication::setActiveWindow(&caller);
    QApplication::processEvents();
    TprPreviewForm* form = Open();
    ASSERT_TRUE(form);
    QApplication::processEvents();
    EXPECT_EQ(inside(form), "");
    // Wider than the screen allows around the caller's centre: moved in, but still over it.
    EXPECT_TRUE(form->geometry().contains(caller.geometry().center()));
    const QPoint placed = form->pos();
    Close(form);

    {
        plat::TIniFile ini(prIniFileName());
        ini.WriteInteger("TprPreviewForm", "Left", 5000);
        ini.WriteInteger("TprPreviewForm", "Top", 4000);
    }
    caller.hide();
    form = Open();
    ASSERT_TRUE(form);
    QApplication::processEvents();
    EXPECT_EQ(inside(form), "");
    EXPECT_NE(form->pos(), placed);
    Close(form);
}

// The find dialog has the size of its content, with both directions shown.
TEST_F(PreviewForm, TheFindDialogIsOfItsContentsSize)
{
    auto form = prCreateForm<TprPreviewFindForm>();
    form->show();
    QApplication::processEvents();
    EXPECT_EQ(form->size(), form->sizeHint());
    EXPECT_LT(form->width(), 400);
    EXPECT_LT(form->height(), 200);
    for (const char* name : {"RBUp", "RBDown"}) {
        auto* button = form->findChild<QRadioButton*>(name);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible()) << name;
        EXPECT_TRUE(form->rect().contains(button->mapTo(form.get(), button->rect().center()))) << name;
    }
    const testsupport::SteadyCursor steady;
    const QImage shot = WindowShot(*form);
    SaveShot(shot, "preview_find_dialog.png");
    // Focus on the text; keys it does not handle leave it shown and unchanged.
    for (auto [key, mods] : {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_C, Qt::ControlModifier},
                             std::pair{Qt::Key_A, Qt::ControlModifier}}) {
        KeyToFocus(*form, key, mods);
        EXPECT_TRUE(form->isVisible());
    }
    EXPECT_EQ(WindowShot(*form), shot);
}

namespace {

// Two A5 landscape pages with texts the filled report has not.
void FillOtherReport(TprReport& other)
{
    other.SetScreenPixelsPerInch(96, 96);
    for (int i = 1; i <= 2; ++i) {
        TprEndPage& page = AddPreparedPage(other, 2100, 1480);
        AddPreparedMemo(page, "Wczytany raport " + std::to_string(i), plat::TRect{60, 60, 400, 90});
        AddPreparedMemo(page, "Łódź, strona " + std::to_string(i), plat::TRect{60, 300, 400, 330});
    }
}

QImage PageView(TprPreviewForm* form)
{
    QApplication::processEvents();
    return form->Preview()->Box()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// "Load generated report" replaces the pages the window shows and keeps the window: it shows the
// loaded pages as a preview of that report opened afresh does, goes on taking keys, and a damaged
// file leaves the old pages with a message saying why.
TEST_F(PreviewForm, LoadingAGeneratedReportKeepsTheWindowAndShowsTheLoadedPages)
{
    TprReport other;
    FillOtherReport(other);
    const std::string file = dir.file("wczytany.pr");
    other.SavePreparedReportToFile(file);
    const std::string damaged = dir.file("uszkodzony.pr");
    {
        QFile out(QString::fromStdString(damaged));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("PR\x01 to nie jest raport");
    }
    QPointer<TprPreviewForm> form = Open();
    ASSERT_TRUE(form);
    form->resize(640, 480);
    QApplication::setActiveWindow(form);
    form->Preview()->Box()->setFocus();
    const QImage before = PageView(form);
    ASSERT_EQ(form->Preview()->GetPageCount(), 3);

    std::string chosen = file;
    plat::SetFileDialogHook([&](const plat::TFileDialogRequest&) { return plat::TFileChoice{true, QString::fromStdString(chosen), {}}; });
    testsupport::Messages messages;
    KeyToFocus(*form, Qt::Key_O, Qt::ControlModifier);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    ASSERT_TRUE(form) << "the preview was closed by the load";
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(report.PreviewForm(), form.data());
    EXPECT_TRUE(messages.Texts.empty()) << ::testing::PrintToString(messages.Texts);
    EXPECT_EQ(form->Preview()->GetPageCount(), 2);
    EXPECT_EQ(form->StatusText(0), "Total pages: 2");
    const QImage loaded = PageView(form);
    SaveShot(loaded, "loaded.png");
    EXPECT_NE(loaded, before);

    // The same pages in a preview of their own report, opened fresh at the same size.
    other.PreviewPreparedReport(false);
    QPointer<TprPreviewForm> fresh = qobject_cast<TprPreviewForm*>(other.PreviewForm());
    ASSERT_TRUE(fresh);
    fresh->resize(640, 480);
    const QImage expected = PageView(fresh);
    SaveShot(expected, "fresh.png");
    EXPECT_EQ(loaded, expected);
    Close(fresh);

    // Keys go on working: Ctrl+PgDown shows the end of the last page, Ctrl+PgUp the start again.
    QApplication::setActiveWindow(form);
    form->Preview()->Box()->setFocus();
    KeyToFocus(*form, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_NE(PageView(form), loaded);
    for (auto [key, mods] : {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_A, Qt::ControlModifier},
                             std::pair{Qt::Key_Q, Qt::NoModifier}})
        KeyToFocus(*form, key, mods);
    form->Preview()->Box()->setFocus();
    KeyToFocus(*form, Qt::Key_PageUp, Qt::ControlModifier);
    ASSERT_TRUE(form);
    EXPECT_EQ(PageView(form), loaded);

    // A damaged file: the loaded pages stay, and the message says the file could not be read.
    chosen = damaged;
    KeyToFocus(*form, Qt::Key_O, Qt::ControlModifier);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    plat::SetFileDialogHook(nullptr);
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(messages.Texts.size(), 1U);
    EXPECT_FALSE(messages.Texts[0].empty());
    EXPECT_EQ(form->Preview()->GetPageCount(), 2);
    EXPECT_EQ(PageView(form), loaded);
    SaveShot(testsupport::WindowShot(*form), "after_damaged.png");
    Close(form);
}

// A program that starts only the preview (as the designer does, which starts it) has the
// workbook export: the Export button opens the export parameters dialog and the workbook it
// writes reads back with xlrd.
TEST_F(PreviewForm, ExportOfAProgramThatStartsOnlyThePreviewWritesAWorkbook)
{
    VUSKAN_NEEDS_TOOLS("python3");
    plat::SetOpenFileHook([](const std::string&) {});
    const std::string file = dir.file("zestawienie.xls");
    QStringList formats;
    QImage dialogShot;
    TprExportParamsForm::SetShowHook([&](TprExportParamsForm& dialog) {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QApplication::processEvents();
        for (int i = 0; i < dialog.EDExportFilter->count(); ++i)
            formats << dialog.EDExportFilter->itemText(i);
        dialog.EDExportFileName->setText(QString::fromStdString(file));
        dialogShot = testsupport::WindowShot(dialog);
        QTest::mouseClick(dialog.bOK, Qt::LeftButton, {}, dialog.bOK->rect().center());
        return dialog.ModalResult();
    });
    const auto restore = qScopeGuard([] {
        TprExportParamsForm::SetShowHook(nullptr);
        plat::SetOpenFileHook(nullptr);
    });
    testsupport::Messages messages;
    TprPreviewForm* form = Open();
    ASSERT_TRUE(form);
    QToolBar* bar = form->ToolBarByName("tbPreviewCommon");
    QWidget* button = bar->widgetForAction(form->Action("aExportToXLS"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QApplication::processEvents();
    SaveShot(dialogShot, "export_params.png");
    EXPECT_TRUE(messages.Texts.empty()) << ::testing::PrintToString(messages.Texts);
    EXPECT_EQ(formats, (QStringList{"Excel workbook", "Web page"}));
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(file)));
    const QJsonObject book = xlstest::RunScriptJson("xls_read.py", {file});
    const QJsonArray sheets = book["sheets"].toArray();
    ASSERT_FALSE(sheets.isEmpty()) << QJsonDocument(book).toJson().toStdString();
    QStringList texts;
    for (const QJsonValue cell : sheets[0]["cells"].toArray())
        texts << cell["value"].toString();
    EXPECT_TRUE(texts.contains("Total 10")) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains("Report of total items")) << texts.join(" | ").toStdString();
    EXPECT_TRUE(form->isVisible());
    Close(form);
}

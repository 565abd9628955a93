// The designer window's Data, Variables and Styles commands, chosen from its menu with clicks,
// the report data dialog in both modes, and the window's expression editor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <QToolButton>
#include <QTreeWidget>

#include "designer_data_fixture.h"
#include "designer_dialogs_fixture.h"
#include "designer_trees_fixture.h"
#include "designer_window_fixture.h"
#include "platform/graphics/canvas.h"
#include "platform/gui/font_dialog.h"
#include "platform/settings/registry.h"
#include "report/core/model/datasets/dataset.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/dialog_page.h"
#include "report/core/model/styles.h"
#include "report/designer/controls/popup_form.h"
#include "report/designer/controls/selectors.h"
#include "report/designer/dialogs/expr_editor.h"
#include "report/designer/dialogs/report_data_form.h"
#include "report/designer/dialogs/style_editor.h"
#include "report/designer/dialogs/var_editor.h"
#include "report/designer/inspector/property_editor.h"
#include "report/designer/trees/data_tree.h"
#include "support/focus_keys.h"
#include "support/key_sweep.h"

using namespace report;
using dialogtest::AnswerNextModal;
using dialogtest::ClickControl;

namespace {

using TListed = std::vector<std::string>;

// The list's rows as "name" or "name*" when ticked.
TListed DataFormRows(const QListWidget& list)
{
    TListed rows;
    for (int i = 0; i < list.count(); ++i)
        rows.push_back(list.item(i)->text().toStdString() + (list.item(i)->checkState() == Qt::Checked ? "*" : ""));
    return rows;
}

// A click on the row's check box.
void TickDataFormRow(QListWidget& list, int row)
{
    const QRect rect = list.visualItemRect(list.item(row));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 10, rect.center().y()));
    QApplication::processEvents();
}

// Chooses the command from the window's menu bar with two clicks: the menu's title, then the
// item once the menu is open (waiting a bounded time for it).
void ChooseDataCommandFromMenu(TfrxDesignerForm& window, const char* command)
{
    QAction* action = window.Action(command);
    ASSERT_TRUE(action && action->isEnabled()) << command;
    auto* bar = window.findChild<QMenuBar*>();
    ASSERT_TRUE(bar);
    for (QAction* title : bar->actions()) {
        QMenu* menu = title->menu();
        if (!menu || !menu->actions().contains(action))
            continue;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
        // The menu shown on the screen, as the user sees it before clicking its item.
        ASSERT_TRUE(QTest::qWaitFor(
            [menu] {
                return QApplication::activePopupWidget() == menu && menu->windowHandle() &&
                       menu->windowHandle()->isExposed();
            },
            10000));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        QApplication::processEvents();
        return;
    }
    ADD_FAILURE() << command << " is in no menu";
}

// Presses the keys a dialog does not handle; the dialog stays.
void SweepDataDialogKeys(QWidget& window)
{
    for (const testsupport::SweepKey& key : testsupport::UnhandledDialogKeys()) {
        testsupport::KeyToFocus(window, key.key, key.modifiers);
        EXPECT_TRUE(window.isVisible()) << key.key;
    }
}


} // namespace

TEST(DesignerDataWindow, ReportDataTicksTheDataSetsOfThisReportOnly)
{
    dialogtest::TDialogsReport t;
    TfrxUserDataSet freeSet(nullptr);
    freeSet.SetUserName("Free");
    TfrxReport second;
    auto* secondPage = new TfrxDataPage(&second);
    auto* foreign = new TfrxUserDataSet(secondPage);
    foreign->SetUserName("Foreign");
    TfrxReportDataForm form(t.designer.get());
    EXPECT_FALSE(form.ConnectionMode());
    AnswerNextModal("frxReportDataForm", [&](QWidget& window) {
        EXPECT_EQ(window.windowTitle(), "Select Report Datasets");
        EXPECT_EQ(DataFormRows(*form.DataSetsLB), TListed({"Customers*", "Free", "Orders*"}));
        TickDataFormRow(*form.DataSetsLB, 1);
        TickDataFormRow(*form.DataSetsLB, 2);
        EXPECT_EQ(DataFormRows(*form.DataSetsLB), TListed({"Customers*", "Free*", "Orders"}));
        const QRect list = form.DataSetsLB->geometry();
        EXPECT_EQ(list.topLeft(), QPoint(4, 4));
        EXPECT_EQ(form.CancelB->geometry().right(), window.width() - 5);
        EXPECT_EQ(form.CancelB->geometry().left() - form.OkB->geometry().right(), 5);
        testsupport::SaveShot(testsupport::WindowShot(window), "report_data.png");
        SweepDataDialogKeys(window);
        window.resize(360, 280);
        ClickControl(form.OkB);
    });
    EXPECT_TRUE(form.Execute());
    TListed used;
    for (int i = 0; i < t.report->DataSets().Count(); ++i)
        used.push_back(frxDataSetUserName(t.report->DataSets()[i]->DataSet()));
    EXPECT_EQ(used, TListed({"Customers", "Free"}));

    // The size stays for the next dialog; the enabled data sets, when there are some, are the list.
    t.report->EnabledDataSets().AddDataSet(t.orders);
    TfrxReportDataForm next(t.designer.get());
    AnswerNextModal("frxReportDataForm", [&](QWidget& window) {
        EXPECT_EQ(window.size(), QSize(360, 280));
        EXPECT_EQ(DataFormRows(*next.DataSetsLB), TListed{"Orders"});
        testsupport::KeyToFocus(window, Qt::Key_Escape);
    });
    EXPECT_FALSE(next.Execute());
    EXPECT_EQ(t.report->DataSets().Count(), 2);
}

TEST(DesignerDataWindow, ConnectionModeTicksOneConnectionAtMost)
{
    testsupport::TempDir store;
    setenv("VUSKAN_REGISTRY_DIR", store.path().c_str(), 1);
    {
        QFile machine(QString::fromStdString(plat::TRegistry::StoreFile(plat::HKEY_LOCAL_MACHINE)));
        ASSERT_TRUE(machine.open(QIODevice::WriteOnly));
        machine.write("[Software\\Zizo Davedav\\Connections]\nCentrala=s:Provider=SQLOLEDB;Data Source=srv\n");
    }
    {
        plat::TRegistry user;
        ASSERT_TRUE(user.OpenKey("\\Software\\Zizo Davedav\\Connections", true));
        user.WriteString("Oddzial", "Data Source=b");
        user.WriteString("Magazyn", "Data Source=c");
    }
    dialogtest::TDialogsReport t;
    t.report->ReportOptions()->SetConnectionName("ODDZIAL");
    TfrxDesigner component;
    component.SetStandalone(true);
    TfrxReportDataForm form(t.designer.get());
    EXPECT_TRUE(form.ConnectionMode());
    AnswerNextModal("frxReportDataForm", [&](QWidget& window) {
        EXPECT_EQ(window.windowTitle(), "Connections");
        // The machine's connections first, then the user's, as stored.
        EXPECT_EQ(DataFormRows(*form.DataSetsLB), TListed({"Centrala", "Oddzial*", "Magazyn"}));
        TickDataFormRow(*form.DataSetsLB, 0);
        EXPECT_EQ(DataFormRows(*form.DataSetsLB), TListed({"Centrala*", "Oddzial", "Magazyn"}));
        TickDataFormRow(*form.DataSetsLB, 2);
        EXPECT_EQ(DataFormRows(*form.DataSetsLB), TListed({"Centrala", "Oddzial", "Magazyn*"}));
        testsupport::SaveShot(testsupport::WindowShot(window), "connections.png");
        ClickControl(form.OkB);
    });
    EXPECT_TRUE(form.Execute());
    EXPECT_EQ(t.report->ReportOptions()->ConnectionName(), "Magazyn");

    TfrxReportDataForm none(t.designer.get());
    AnswerNextModal("frxReportDataForm", [&](QWidget&) {
        TickDataFormRow(*none.DataSetsLB, 2);
        EXPECT_EQ(DataFormRows(*none.DataSetsLB), TListed({"Centrala", "Oddzial", "Magazyn"}));
        ClickControl(none.OkB);
    });
    EXPECT_TRUE(none.Execute());
    EXPECT_EQ(t.report->ReportOptions()->ConnectionName(), "");
    unsetenv("VUSKAN_REGISTRY_DIR");
}

TEST(DesignerDataWindow, MenuOpensTheDialogsAndOkModifiesTheReport)
{
    testsupport::SteadyCursor steady;
    designertest::TDesignerWindowFixture f;
    f.Report().LoadFromFile(f.WriteTemplate("report.zu3"));
    f.Report().EnsureDataPage();
    auto* dataPage = qobject_cast<TfrxDataPage*>(designertest::FindNamed(&f.Report(), "Data"));
    ASSERT_TRUE(dataPage);
    designertest::AddDataSet(f.Report(), dataPage, "Customers", "Name\nCountry");
    TfrxDesignerForm& w = f.Open();
    ASSERT_FALSE(w.Modified());

    // Variables: a category and a variable through the keys, OK with Ctrl+Enter.
    AnswerNextModal("frxVarEditorForm", [&](QWidget& window) {
        auto& editor = static_cast<TfrxVarEditorForm&>(window);
        SweepDataDialogKeys(window);
        editor.VarTree->setFocus();
        testsupport::KeyToFocus(window, Qt::Key_Insert);
        testsupport::KeyToFocus(window, Qt::Key_Insert);
        testsupport::SaveShot(testsupport::WindowShot(window), "window_variables.png");
        testsupport::KeyToFocus(window, Qt::Key_Return, Qt::ControlModifier);
    });
    ChooseDataCommandFromMenu(w, "VariablesCmd");
    ASSERT_EQ(f.Report().Variables().Count(), 2);
    EXPECT_EQ(f.Report().Variables()[1]->Name(), "New Variable1");
    EXPECT_TRUE(w.Modified());
    auto* tree = w.findChild<TfrxDataTreeForm*>("frxDataTreeForm");
    ASSERT_TRUE(tree);
    EXPECT_FALSE(tree->VariablesTree->findItems("New Variable1", Qt::MatchExactly | Qt::MatchRecursive).isEmpty());

    // Styles: a style with a fill colour and a font; a text object naming it draws with its look.
    plat::SetFontDialogHook([](QFont& font) {
        font.setFamily("Times New Roman");
        font.setPointSize(14);
        return true;
    });
    AnswerNextModal("frxStyleEditorForm", [&](QWidget& window) {
        auto& editor = static_cast<TfrxStyleEditorForm&>(window);
        ClickControl(editor.AddB);
        testsupport::KeyToFocus(window, Qt::Key_Return);
        ClickControl(editor.ColorB);
        for (QWidget* widget : QApplication::allWidgets())
            if (widget->objectName() == "frxColorSelector" && widget->isVisible())
                QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(14, 32));
        QApplication::processEvents();
        ClickControl(editor.FontB);
        SweepDataDialogKeys(window);
        testsupport::SaveShot(testsupport::WindowShot(window), "window_styles.png");
        ClickControl(editor.OkToolB);
    });
    ChooseDataCommandFromMenu(w, "ReportStylesCmd");
    ASSERT_EQ(f.Report().Styles().Count(), 1);
    const plat::TColor fill = frxColorPalette()[8];
    EXPECT_EQ(f.Report().Styles()[0]->Color(), fill);
    auto* memo = qobject_cast<TfrxMemoView*>(designertest::FindNamed(&f.Report(), "Memo1"));
    ASSERT_TRUE(memo);
    plat::SetFontDialogHook(nullptr);
    const auto drawMemo = [memo] {
        QImage image(260, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        plat::TCanvas canvas(&image);
        memo->DrawOnCanvas(canvas, 1, 1, -memo->AbsLeft() + 10, -memo->AbsTop() + 10);
        return image;
    };
    const QImage plain = drawMemo();
    memo->SetStyle("Style1");
    const QImage styled = drawMemo();
    EXPECT_EQ(designertest::PixelColor(styled, 200, 20), fill);
    EXPECT_EQ(memo->Font()->Name(), "Times New Roman");
    // The text itself is drawn in the style's font: its pixels differ where the fill does not.
    plat::TFont arial;
    arial.Assign(*memo->Font());
    arial.SetName("Arial");
    memo->SetFont(&arial);
    QImage arialImage = drawMemo();
    EXPECT_NE(arialImage, styled);
    EXPECT_NE(plain, styled);

    // Data: the data set unticked and ticked back.
    AnswerNextModal("frxReportDataForm", [&](QWidget& window) {
        auto& form = static_cast<TfrxReportDataForm&>(window);
        EXPECT_EQ(DataFormRows(*form.DataSetsLB), TListed{"Customers*"});
        SweepDataDialogKeys(window);
        ClickControl(form.OkB);
    });
    ChooseDataCommandFromMenu(w, "ReportDataCmd");
    EXPECT_EQ(f.Report().DataSets().Count(), 1);

    // The expression editor of the other dialogs.
    AnswerNextModal("frxExprEditorForm", [&](QWidget& window) {
        auto& editor = static_cast<TfrxExprEditorForm&>(window);
        EXPECT_EQ(editor.ExprMemo->toPlainText(), "1 +");
        editor.ExprMemo->moveCursor(QTextCursor::End);
        testsupport::TypeToFocus(window, " 2");
        testsupport::KeyToFocus(window, Qt::Key_Return, Qt::ControlModifier);
    });
    EXPECT_EQ(w.EditExpressionText("1 +"), "1 + 2");
    AnswerNextModal("frxExprEditorForm", [&](QWidget& window) { testsupport::KeyToFocus(window, Qt::Key_Escape); });
    EXPECT_EQ(w.EditExpressionText("1 +"), "");
    EXPECT_TRUE(w.isVisible());
}

TEST(DesignerDataWindow, RestrictionsDisableTheCommands)
{
    designertest::TDesignerWindowFixture f;
    TfrxDesigner component;
    component.SetRestrictions(TfrxDesigner::drDontEditVariables | TfrxDesigner::drDontEditReportData);
    TfrxDesignerForm& w = f.Open();
    EXPECT_FALSE(w.Action("VariablesCmd")->isEnabled());
    EXPECT_FALSE(w.Action("ReportDataCmd")->isEnabled());
    EXPECT_TRUE(w.Action("ReportStylesCmd")->isEnabled());
}

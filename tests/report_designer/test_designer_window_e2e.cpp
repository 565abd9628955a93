// The designer window driven as a user drives it, offscreen: New Report, a band and a text object
// inserted from the object tool bar, the text typed in place and Left set in the inspector, Save
// As, reopened and saved again, the file checked by xmllint and prepared by the report core; and
// keys the window does not handle.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <fstream>

#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/prepared/preview_pages.h"
#include "report/designer/code/syntax_memo.h"
#include "report/designer/inspector/object_inspector.h"
#include "report/designer/workspace/designer_workspace.h"
#include "report/designer/workspace/inplace_memo.h"
#include "report_designer/designer_window_fixture.h"
#include "support/focus_keys.h"
#include "support/key_sweep.h"
#include "support/tool_run.h"

using namespace report;
using designertest::TDesignerWindowFixture;

namespace {

void E2EClickAction(QToolBar* bar, const char* name)
{
    QAction* action = bar->findChild<QAction*>(name);
    ASSERT_TRUE(action) << name;
    QWidget* button = bar->widgetForAction(action);
    ASSERT_TRUE(button) << name;
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
}

void E2EMouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(p), QPointF(w->mapToGlobal(p)), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
    QApplication::processEvents();
}

// A drag on the workspace between two page points (pixels at the workspace's scale).
void E2EDrag(TDesignerWorkspace* ws, QPointF from, QPointF to)
{
    const double s = ws->Scale();
    const QPoint a(qRound(from.x() * s), qRound(from.y() * s)), b(qRound(to.x() * s), qRound(to.y() * s));
    E2EMouse(ws, QEvent::MouseMove, a, Qt::NoButton);
    E2EMouse(ws, QEvent::MouseButtonPress, a, Qt::LeftButton);
    for (int i = 1; i <= 4; ++i)
        E2EMouse(ws, QEvent::MouseMove, a + (b - a) * i / 4, Qt::LeftButton);
    E2EMouse(ws, QEvent::MouseButtonRelease, b, Qt::NoButton);
}

std::string E2EFileText(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(DesignerWindowE2E, NewReportInsertTypeSaveReopenAndPrepare)
{
    VUSKAN_NEEDS_TOOLS("xmllint");
    testsupport::SteadyCursor steady;
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = f.Open();
    auto* standard = w.findChild<QToolBar*>("StandardTB");
    auto* objects = w.findChild<QToolBar*>("ObjectsTB1");
    ASSERT_TRUE(standard && objects);

    // New Report from the Standard bar.
    QTest::mouseClick(standard->widgetForAction(w.Action("NewReportCmd")), Qt::LeftButton);
    auto* master = qobject_cast<TfrxBand*>(designertest::FindNamed(&f.Report(), "MasterData1"));
    ASSERT_TRUE(master);

    // A page header from the band menu of the object tool bar.
    E2EClickAction(objects, "InsertBandB");
    auto* bands = w.findChild<QMenu*>("BandsMenu");
    ASSERT_TRUE(bands && bands->isVisible());
    QAction* header = nullptr;
    for (QAction* a : bands->actions())
        if (a->text() == "Page Header")
            header = a;
    ASSERT_TRUE(header && header->isEnabled());
    QTest::mouseClick(bands, Qt::LeftButton, {}, bands->actionGeometry(header).center());
    QApplication::processEvents();
    auto* pageHeader = qobject_cast<TfrxBand*>(designertest::FindNamed(&f.Report(), "PageHeader1"));
    ASSERT_TRUE(pageHeader);
    EXPECT_TRUE(w.Modified());

    // A text object drawn in the master band with the text object's tool.
    // The default layout opens the new object's editor at once ("EditAfterInsert"): closed with Escape.
    E2EClickAction(objects, "TfrxMemoViewB0");
    const double top = master->AbsTop() + 2, left = master->AbsLeft() + 40;
    const auto editor = testsupport::SweepNextModal({}, {Qt::Key_Escape});
    E2EDrag(w.Workspace(), {left, top}, {left + 150, top + 20});
    EXPECT_TRUE(editor->done) << "the text object's editor opened after the insertion";
    auto* memo = qobject_cast<TfrxMemoView*>(designertest::FindNamed(&f.Report(), "Memo2"));
    ASSERT_TRUE(memo) << "inserted text object";
    EXPECT_EQ(memo->Parent(), master);
    EXPECT_EQ(w.SelectedObjects(), TfrxObjectList{memo});
    EXPECT_TRUE(objects->findChild<QAction*>("SelectB")->isChecked()) << "the Select tool comes back";

    // Its text typed in place with the Edit Text tool.
    E2EClickAction(objects, "TextB");
    const QPointF inside(memo->AbsLeft() + 10, memo->AbsTop() + 5);
    E2EDrag(w.Workspace(), inside, inside);
    TInplaceMemo* inplace = w.Workspace()->InplaceEditor();
    ASSERT_TRUE(inplace && inplace->isVisible());
    QApplication::setActiveWindow(&w);
    inplace->setFocus();
    testsupport::TypeToFocus(w, "Razem wydruku");
    QTest::mouseClick(inplace, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(memo->Text().substr(0, 13), u"Razem wydruku");
    E2EClickAction(objects, "SelectB");

    // Left set in the inspector: 2 cm.
    w.SelectedObjects() = {memo};
    w.NotifySelectionChanged(nullptr);
    TfrxObjectInspector* inspector = w.Inspector();
    int leftRow = -1;
    for (int i = 0; i < inspector->RowCount(); ++i)
        if (inspector->RowName(i) == "Left")
            leftRow = i;
    ASSERT_GE(leftRow, 0);
    QWidget* rows = inspector->findChild<QWidget*>("PB");
    ASSERT_TRUE(rows);
    QTest::mouseClick(rows, Qt::LeftButton, {}, QPoint(20, leftRow * inspector->RowHeight() + inspector->RowHeight() / 2));
    QApplication::processEvents();
    auto* edit = inspector->findChild<QLineEdit*>("Edit1");
    ASSERT_EQ(QApplication::focusWidget(), edit);
    edit->selectAll();
    testsupport::TypeToFocus(w, "2");
    testsupport::KeyToFocus(w, Qt::Key_Return);
    EXPECT_NEAR(memo->Left(), 2 * 37.7953, 0.01);
    testsupport::SaveShot(f.Shot(), "designer_page.png");

    // Save As, then reopened through Open and saved again by the core: the same bytes.
    const std::string file = f.Temp.file("wydruk.zu3");
    f.Files = {file};
    w.Action("SaveAsCmd")->trigger();
    ASSERT_TRUE(f.Boxes.empty()) << f.Boxes.front().Text;
    EXPECT_EQ(w.windowTitle(), "DovaVavudo - wydruk.zu3");
    f.Files = {file};
    testsupport::KeyToFocus(w, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(f.FileDialogs, 2);
    auto* reopened = qobject_cast<TfrxMemoView*>(designertest::FindNamed(&f.Report(), "Memo2"));
    ASSERT_TRUE(reopened);
    EXPECT_NEAR(reopened->Left(), 2 * 37.7953, 0.01);
    TfrxReport check;
    check.SetIniFile(f.Report().IniFile());
    ASSERT_TRUE(check.LoadFromFile(file));
    const std::string again = f.Temp.file("ponownie.zu3");
    check.SaveToFile(again);
    EXPECT_EQ(E2EFileText(again), E2EFileText(file));
    const testsupport::ToolResult lint = testsupport::RunTool("xmllint", {"--noout", file});
    ASSERT_NE(lint.exitCode, -1) << lint.err;
    EXPECT_EQ(lint.exitCode, 0) << lint.err;

    // Prepared by the core: the typed text is on the page.
    auto* band = qobject_cast<TfrxMasterData*>(designertest::FindNamed(&check, "MasterData1"));
    ASSERT_TRUE(band);
    band->SetRowCount(1);
    ASSERT_TRUE(check.BuildPreparedReport());
    std::shared_ptr<TfrxReportPage> page = check.PreviewPages()->GetPage(0);
    ASSERT_TRUE(page);
    bool found = false;
    for (TfrxComponent* c : page->GetAllObjects())
        if (auto* m = qobject_cast<TfrxCustomMemoView*>(c); m && m->Text().find(u"Razem wydruku") != std::u16string::npos)
            found = true;
    EXPECT_TRUE(found);

    // The Code tab (Ctrl+E).
    testsupport::KeyToFocus(w, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(w.Page(), nullptr);
    EXPECT_EQ(w.PageTabs()->currentIndex(), 0);
    testsupport::SaveShot(f.Shot(), "designer_code_tab.png");
}

TEST(DesignerWindowE2E, KeysTheWindowDoesNotHandleLeaveItAsItWas)
{
    testsupport::SteadyCursor steady;
    TDesignerWindowFixture f;
    f.Report().LoadFromFile(f.WriteTemplate("klawisze.zu3"));
    TfrxDesignerForm& w = f.Open();
    QApplication::setActiveWindow(&w);
    w.Workspace()->setFocus();
    QApplication::processEvents();
    const QImage before = testsupport::WindowShot(*w.Workspace());
    for (auto [key, mods] : {std::pair{Qt::Key_Q, Qt::NoModifier}, std::pair{Qt::Key_F1, Qt::NoModifier},
                             std::pair{Qt::Key_C, Qt::ControlModifier}}) {
        testsupport::KeyToFocus(w, key, mods);
        EXPECT_TRUE(w.isVisible()) << key;
        EXPECT_EQ(testsupport::WindowShot(*w.Workspace()), before) << key;
        EXPECT_FALSE(w.Modified()) << key;
    }
    // Ctrl+A selects the page's bands; Tab moves the selection on; nothing is changed.
    testsupport::KeyToFocus(w, Qt::Key_A, Qt::ControlModifier);
    EXPECT_GT(w.SelectedObjects().size(), 0u);
    EXPECT_NE(w.SelectedObjects().front(), w.Page());
    testsupport::KeyToFocus(w, Qt::Key_Tab);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.Modified());
    EXPECT_EQ(f.Report().GetPageCount(), 2);
    testsupport::SaveShot(f.Shot(), "designer_keys.png");
}

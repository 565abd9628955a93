// What the designer window keeps and tells, through the real window: the status bar's description
// of the selected object, the watches and the inspector's splits kept from one opening to the
// next in an INI store and in the default store, and the save question.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <deque>

#include "platform/rtl/inifiles.h"
#include "platform/settings/registry.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/datasets/dataset.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/resources/message_boxes.h"
#include "report/designer/code/watch_form.h"
#include "report/designer/inspector/object_inspector.h"
#include "report_designer/designer_author_fixture.h"
#include "report_designer/designer_window_fixture.h"
#include "support/focus_keys.h"

using namespace report;
using designertest::TDesignerWindowFixture;

TEST(DesignerAuthorState, TheStatusBarTellsWhatTheSelectedObjectShows)
{
    TDesignerWindowFixture f;
    TfrxReport& report = f.Report();
    TfrxUserDataSet customers(nullptr);
    customers.SetName("CustomersDS");
    customers.SetUserName("Customers");
    report.DataSets().AddDataSet(&customers);
    TfrxMemoView* bound = designertest::BuildGroupedPage(report);
    auto* data = qobject_cast<TfrxDataBand*>(bound->Parent());
    auto* group = qobject_cast<TfrxGroupHeader*>(designertest::FindNamed(&report, "GroupHeader1"));
    group->SetCondition("Customers.\"Country\"");
    data->SetDataSet(&customers);
    bound->SetDataSet(&customers);
    bound->SetDataField("Name");
    auto* text = new TfrxMemoView(data);
    text->SetName("Memo2");
    text->SetBounds(300, 5, 150, 20);
    text->SetText(u"Razem:\r\n" + std::u16string(200, u'x'));
    TfrxDesignerForm& w = f.Open();
    auto* status = w.findChild<QLabel*>("ObjectStatus");
    ASSERT_TRUE(status);
    const std::pair<TfrxComponent*, QString> cases[] = {
        {bound, "Memo1: Customers.\"Name\""},
        {text, "Memo2: Razem: " + QString(120, 'x')},
        {data, "MasterData1: Customers"},
        {group, "GroupHeader1: Customers.\"Country\""},
    };
    for (const auto& [object, expected] : cases) {
        designertest::ClickObject(w, object, QPoint(object == data || object == group ? 200 : 5, 3));
        ASSERT_EQ(w.SelectedObjects(), TfrxObjectList{object});
        EXPECT_EQ(status->text().toStdString(), expected.toStdString());
    }
    testsupport::SaveShot(f.Shot(), "author_status.png");
    f.CloseWindow();
    report.DataSets().Clear();
}

namespace {

// The store of the report: an INI file, or the default settings store under a key of its own,
// emptied first (the store lives as long as the test process, and an earlier test may have left
// watches there).
void AuthorUseStore(TDesignerWindowFixture& f, bool ini)
{
    const std::string key = "\\Software\\Zizo Davedav\\AuthorTest";
    if (!ini) {
        plat::TRegistry registry;
        registry.SetRootKey(plat::HKEY_CURRENT_USER);
        registry.DeleteKey(key);
    }
    f.Report().SetIniFile(ini ? f.Temp.file("projektant.ini") : key);
}

} // namespace

TEST(DesignerAuthorState, WatchesAndTheInspectorsSplitsComeBackFromEveryStore)
{
    for (const bool ini : {true, false}) {
        SCOPED_TRACE(ini ? "INI file" : "default store");
        const std::vector<std::string> watches = {"Memo1.Text", "<Page#> + 1", "Copy('a, b', 1, 2)", "\"quoted\""};
        int names = 0, help = 0;
        {
            TDesignerWindowFixture f;
            AuthorUseStore(f, ini);
            TfrxDesignerForm& w = f.Open();
            TfrxWatchForm* form = w.WatchForm();
            std::deque<std::string> typed(watches.begin(), watches.end());
            form->OnAskExpression = [&typed](std::string& expression) {
                expression = typed.front();
                typed.pop_front();
                return true;
            };
            designertest::ClickTab(w.PageTabs(), 0);
            for (size_t i = 0; i < watches.size(); ++i)
                designertest::ClickAt(form->AddB(), QPoint(5, 5));
            ASSERT_EQ(form->Watches().Count(), 4);
            // The author drags the inspector's splitters.
            w.Inspector()->SetNameColumnWidth(names = w.Inspector()->width() / 3);
            w.Inspector()->SetSplitterPos(help = 90);
            f.CloseWindow();
            if (ini) {
                plat::TIniFile stored(f.Temp.file("projektant.ini"));
                const std::string list = stored.ReadString("Form4.TfrxDesignerForm", "WatchList", "");
                EXPECT_EQ(list.find_first_of("\r\n"), std::string::npos) << "one line in an INI file";
            }
            // Opened again over the same store.
            f.Make();
            f.ShowWindow();
            TfrxWatchForm* again = f.Window().WatchForm();
            ASSERT_EQ(again->Watches().Count(), 4);
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(again->Watches()[i], watches[static_cast<size_t>(i)]);
            // Shown at once, before any debug stop: disabled until ticked again.
            ASSERT_EQ(again->WatchLB()->count(), 4);
            EXPECT_EQ(again->WatchLB()->item(1)->text().toStdString(), "<Page#> + 1: disabled");
            EXPECT_EQ(f.Window().Inspector()->NameColumnWidth(), names);
            EXPECT_EQ(f.Window().Inspector()->SplitterPos(), help);
            f.CloseWindow();
        }
    }
}

TEST(DesignerAuthorState, WatchListsStoredAsLinesStillReadWhole)
{
    TDesignerWindowFixture f;
    AuthorUseStore(f, false);
    {
        std::unique_ptr<plat::TCustomIniFile> store = f.Report().GetIniFile();
        store->WriteFloat("Form4.TfrxDesignerForm", "Scale", 1);
        store->WriteString("Form4.TfrxDesignerForm", "WatchList", "Memo1.Text\r\nSuma + 1");
    }
    TfrxDesignerForm& w = f.Open();
    ASSERT_EQ(w.WatchForm()->Watches().Count(), 2);
    EXPECT_EQ(w.WatchForm()->Watches()[1], "Suma + 1");
}

TEST(DesignerAuthorState, TheSaveQuestionUsesTheTextTableAsItStands)
{
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = f.Open();
    designertest::ClickAt(w.findChild<QToolBar*>("StandardTB")->widgetForAction(w.Action("NewPageCmd")), QPoint(5, 5));
    f.Answers = {IDCANCEL};
    w.Close();
    QApplication::processEvents();
    ASSERT_EQ(f.Boxes.size(), 1u);
    EXPECT_EQ(f.Boxes[0].Text, "Save changes to  Untitled.zu3?");
    EXPECT_TRUE(w.isVisible());
}

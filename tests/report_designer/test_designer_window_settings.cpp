// The designer window's settings in the report's settings store: the default layout of an empty
// store, a round trip of the designer's keys, grid steps stored as 0, a black workspace.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSplitter>

#include "platform/rtl/inifiles.h"
#include "report/designer/inspector/object_inspector.h"
#include "report/designer/window/dock_site.h"
#include "report/designer/workspace/designer_workspace.h"
#include "report_designer/designer_window_fixture.h"

using namespace report;
using designertest::TDesignerWindowFixture;

namespace {

const std::string kSettingsForm = "Form4.TfrxDesignerForm";

} // namespace

TEST(DesignerWindowSettings, AnEmptyStoreGivesTheDefaultLayout)
{
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = f.Open();
    EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(w.EditAfterInsert());
    EXPECT_DOUBLE_EQ(w.Scale(), 1);
    const auto sites = w.DockSites();
    EXPECT_EQ(sites[1]->objectName(), "LeftDockSite2");
    EXPECT_TRUE(sites[1]->Holds(w.Inspector()));
    EXPECT_TRUE(sites[2]->Holds(w.findChild<QWidget*>("frxDataTreeForm")));
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(w.GridStep(i), (i < 2 ? 0.1 : 4)) << i;
    f.CloseWindow();
    plat::TMemIniFile stored(f.Temp.file("designer.ini"));
    EXPECT_DOUBLE_EQ(stored.ReadFloat(kSettingsForm, "Scale", 0), 1);
    EXPECT_TRUE(stored.ReadBool(kSettingsForm, "EditAfterInsert", false));
    EXPECT_FALSE(stored.ReadString("Dock4.LeftDockSite2", "Data", "").empty());
}

TEST(DesignerWindowSettings, ARoundTripKeepsEveryKey)
{
    TDesignerWindowFixture f;
    const std::vector<std::pair<std::string, std::string>> keys = {
        {"Scale", "1,5"},          {"ShowGrid", "0"},           {"GridAlign", "0"},
        {"ShowRulers", "0"},       {"ShowGuides", "0"},         {"Grid1", "0,25"},
        {"Grid2", "0,2"},          {"Grid3", "8"},              {"Grid4", "6"},
        {"Units", "1"},            {"ScriptFontName", "Liberation Mono"}, {"ScriptFontSize", "12"},
        {"MemoFontName", "Tahoma"}, {"MemoFontSize", "9"},      {"UseObjectFont", "0"},
        {"WorkspaceColor", "16777215"}, {"ToolsColor", "15790320"}, {"GridLCD", "1"},
        {"EditAfterInsert", "0"},  {"RecentFiles", "\"/tmp/a, b.zu3\",/tmp/c.zu3"},
        {"FreeBands", "1"},        {"BandsGap", "6"},           {"ShowBandCaptions", "0"},
        {"DropFields", "0"},       {"ShowStartup", "0"},        {"WatchList", "Suma"}};
    {
        plat::TIniFile ini(f.Temp.file("designer.ini"));
        for (const auto& [key, value] : keys)
            ini.WriteString(kSettingsForm, key, value);
    }
    TfrxDesignerForm& w = f.Open();
    EXPECT_DOUBLE_EQ(w.Scale(), 1.5);
    EXPECT_EQ(w.Units(), TfrxDesignerForm::duInches);
    EXPECT_EQ(w.RecentFiles(), (std::vector<std::string>{"/tmp/a, b.zu3", "/tmp/c.zu3"}));
    EXPECT_FALSE(w.ShowStartup());
    f.CloseWindow();
    plat::TIniFile ini(f.Temp.file("designer.ini"));
    for (const auto& [key, value] : keys)
        EXPECT_EQ(ini.ReadString(kSettingsForm, key, "?"), value) << key;
}

TEST(DesignerWindowSettings, GridStepsStoredAsZeroComeBackAsDefaults)
{
    TDesignerWindowFixture f;
    {
        plat::TIniFile ini(f.Temp.file("designer.ini"));
        ini.WriteFloat(kSettingsForm, "Scale", 1);
        for (const char* key : {"Grid1", "Grid2", "Grid3", "Grid4"})
            ini.WriteFloat(kSettingsForm, key, 0);
    }
    TfrxDesignerForm& w = f.Open();
    EXPECT_DOUBLE_EQ(w.GridStep(0), 0.1);
    EXPECT_DOUBLE_EQ(w.GridStep(1), 0.1);
    EXPECT_DOUBLE_EQ(w.GridStep(2), 4);
    EXPECT_DOUBLE_EQ(w.GridStep(3), 4);
    w.SetGridStep(2, 0);
    w.SetGridStep(2, -3);
    EXPECT_DOUBLE_EQ(w.GridStep(2), 4);
}

TEST(DesignerWindowSettings, ABlackWorkspaceNeitherBlocksSavingNorHidesTheSettings)
{
    TDesignerWindowFixture f;
    {
        plat::TIniFile ini(f.Temp.file("designer.ini"));
        ini.WriteFloat(kSettingsForm, "Scale", 2);
        ini.WriteInteger(kSettingsForm, "WorkspaceColor", 0);
    }
    TfrxDesignerForm& w = f.Open();
    EXPECT_DOUBLE_EQ(w.Scale(), 2);
    w.SetRecentFiles({"/tmp/nowy.zu3"});
    f.CloseWindow();
    plat::TIniFile ini(f.Temp.file("designer.ini"));
    EXPECT_EQ(ini.ReadString(kSettingsForm, "RecentFiles", ""), "/tmp/nowy.zu3");
    EXPECT_EQ(ini.ReadInteger(kSettingsForm, "WorkspaceColor", -1), 0);
}

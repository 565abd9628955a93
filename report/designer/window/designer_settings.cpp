// The designer window's settings: read from the report's settings store when the window is
// first shown and written when it closes. A store without designer settings (no "Scale") gives
// the default layout.
#include <QSplitter>
#include <QToolBar>

#include "platform/rtl/inifiles.h"
#include "platform/rtl/streams.h"
#include "report/core/model/pages/dmp_page.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/util/stream_utils.h"
#include "report/designer/code/syntax_memo.h"
#include "report/designer/inspector/object_inspector.h"
#include "report/designer/trees/data_tree.h"
#include "report/designer/trees/report_tree.h"
#include "report/designer/window/designer_form.h"
#include "report/designer/workspace/designer_workspace.h"

namespace report {

namespace {

const std::string kForm = "Form4.TfrxDesignerForm";

// The default layout as store content.
void FillDefaultLayout(plat::TCustomIniFile& ini)
{
    ini.WriteInteger("Form4.TfrxObjectInspector", "Width", 159);
    ini.WriteInteger("Form4.TfrxObjectInspector", "SplitPos", 75);
    ini.WriteInteger("Form4.TfrxObjectInspector", "Split1Pos", 65);
    ini.WriteString("Form4.TfrxObjectInspector", "Dock4", "LeftDockSite2");
    ini.WriteBool(kForm, "EditAfterInsert", true);
    ini.WriteBool(kForm, "Maximized", true);
    ini.WriteInteger("Form4.TfrxDataTreeForm", "Width", 143);
    ini.WriteString("Form4.TfrxDataTreeForm", "Dock4", "RightDockSite");
    ini.WriteInteger("Form4.TfrxReportTreeForm", "Width", 159);
    ini.WriteString("Form4.TfrxReportTreeForm", "Dock4", "LeftDockSite2");
    ini.WriteInteger("Form4.TfrxWatchForm", "Height", 100);
    ini.WriteString("Form4.TfrxWatchForm", "Dock4", "CodeDockSite");
    struct Bar {
        const char* name;
        bool visible;
        int left, top, width;
    };
    for (const Bar& bar : {Bar{"StandardTB", true, 0, 0, 576}, Bar{"TextTB", true, 0, 27, 651},
                           Bar{"FrameTB", true, 651, 27, 305}}) {
        const std::string section = std::string("ToolBar4.") + bar.name;
        ini.WriteBool(section, "Float", false);
        ini.WriteBool(section, "Visible", bar.visible);
        ini.WriteInteger(section, "Left", bar.left);
        ini.WriteInteger(section, "Top", bar.top);
        ini.WriteInteger(section, "Width", bar.width);
        ini.WriteInteger(section, "Height", 27);
        ini.WriteString(section, "Dock4", "DockTop");
    }
    ini.WriteBool("ToolBar4.AlignTB", "Visible", false);
    ini.WriteBool("ToolBar4.ExtraToolsTB", "Visible", false);
    ini.WriteInteger("Dock4.LeftDockSite2", "Width", 160);
    ini.WriteInteger("Dock4.RightDockSite", "Width", 160);
}

// The layout of a dock site in the store: the splitter's own state as hexadecimal text.
std::string SplitterData(const QSplitter& splitter)
{
    const QByteArray state = splitter.saveState();
    plat::TMemoryStream stream;
    stream.Write(state.constData(), state.size());
    return frxStreamToHex(stream);
}

void RestoreSplitter(QSplitter& splitter, const std::string& hex)
{
    if (hex.empty())
        return;
    plat::TMemoryStream stream;
    frxHexToStream(hex, stream);
    QByteArray bytes(static_cast<int>(stream.Size()), '\0');
    stream.SetPosition(0);
    stream.Read(bytes.data(), bytes.size());
    splitter.restoreState(bytes);
}

// The options of the store; absent keys and grid steps not greater than 0 read the defaults.
TfrxDesignerOptions ReadDesignerOptions(plat::TCustomIniFile& ini)
{
    const TfrxDesignerOptions d;
    TfrxDesignerOptions o;
    o.ShowGrid = ini.ReadBool(kForm, "ShowGrid", d.ShowGrid);
    o.GridAlign = ini.ReadBool(kForm, "GridAlign", d.GridAlign);
    for (size_t i = 0; i < o.Grid.size(); ++i) {
        const double step = ini.ReadFloat(kForm, "Grid" + std::to_string(i + 1), 0);
        o.Grid[i] = step > 0 ? step : d.Grid[i];
    }
    o.Units = std::clamp(ini.ReadInteger(kForm, "Units", d.Units), 0, 3);
    o.ScriptFontName = ini.ReadString(kForm, "ScriptFontName", d.ScriptFontName);
    o.ScriptFontSize = ini.ReadInteger(kForm, "ScriptFontSize", d.ScriptFontSize);
    o.MemoFontName = ini.ReadString(kForm, "MemoFontName", d.MemoFontName);
    o.MemoFontSize = ini.ReadInteger(kForm, "MemoFontSize", d.MemoFontSize);
    o.UseObjectFont = ini.ReadBool(kForm, "UseObjectFont", d.UseObjectFont);
    o.WorkspaceColor = ini.ReadInteger(kForm, "WorkspaceColor", d.WorkspaceColor);
    o.ToolsColor = ini.ReadInteger(kForm, "ToolsColor", d.ToolsColor);
    o.GridLCD = ini.ReadBool(kForm, "GridLCD", d.GridLCD);
    o.EditAfterInsert = ini.ReadBool(kForm, "EditAfterInsert", d.EditAfterInsert);
    o.FreeBands = ini.ReadBool(kForm, "FreeBands", d.FreeBands);
    o.BandsGap = ini.ReadInteger(kForm, "BandsGap", d.BandsGap);
    o.ShowBandCaptions = ini.ReadBool(kForm, "ShowBandCaptions", d.ShowBandCaptions);
    o.DropFields = ini.ReadBool(kForm, "DropFields", d.DropFields);
    o.ShowStartup = ini.ReadBool(kForm, "ShowStartup", d.ShowStartup);
    return o;
}

} // namespace

TfrxDesignerOptions TfrxDesignerForm::DefaultOptions()
{
    plat::TMemIniFile defaults("");
    FillDefaultLayout(defaults);
    return ReadDesignerOptions(defaults);
}

void TfrxDesignerForm::RestoreSettings(bool forceDefaults)
{
    std::unique_ptr<plat::TCustomIniFile> store = forceDefaults ? nullptr : Report()->GetIniFile();
    plat::TMemIniFile defaults("");
    plat::TCustomIniFile* ini = store.get();
    // Only a store without "Scale" has no designer settings.
    if (!ini || ini->ReadFloat(kForm, "Scale", 0) == 0) {
        FillDefaultLayout(defaults);
        ini = &defaults;
    }
    SetScale(ini->ReadFloat(kForm, "Scale", 1));
    settings_.ShowRulers = ini->ReadBool(kForm, "ShowRulers", true);
    workspace_->SetShowGuides(ini->ReadBool(kForm, "ShowGuides", true));
    SetOptions(ReadDesignerOptions(*ini), true);
    if (!forceDefaults) {
        plat::TStringList recent;
        recent.SetCommaText(ini->ReadString(kForm, "RecentFiles", ""));
        std::vector<std::string> files;
        for (int i = 0; i < recent.Count(); ++i)
            if (!recent[i].empty())
                files.push_back(recent[i]);
        SetRecentFiles(std::move(files));
        settings_.WatchList = ini->ReadString(kForm, "WatchList", "");
    }
    standardTB_->setVisible(ini->ReadBool("ToolBar4.StandardTB", "Visible", true));
    inspector_->setVisible(ini->ReadBool("Form4.TfrxObjectInspector", "Visible", true));
    reportTree_->setVisible(ini->ReadBool("Form4.TfrxReportTreeForm", "Visible", true));
    dataTree_->setVisible(ini->ReadBool("Form4.TfrxDataTreeForm", "Visible", true));
    if (!IsPreviewDesigner()) {
        RestoreSplitter(*leftDock_, ini->ReadString("Dock4.LeftDockSite2", "Data", ""));
        RestoreSplitter(*rightDock_, ini->ReadString("Dock4.RightDockSite", "Data", ""));
    }
    if (!forceDefaults) {
        if (ini->ReadBool(kForm, "Maximized", false))
            setWindowState(windowState() | Qt::WindowMaximized);
        else if (ini->ValueExists(kForm, "Width"))
            SetBounds(ini->ReadInteger(kForm, "Left", Left()), ini->ReadInteger(kForm, "Top", Top()),
                      ini->ReadInteger(kForm, "Width", Width()), ini->ReadInteger(kForm, "Height", Height()));
    }
    // The page in front shows the settings read (units, scale and grid are set above).
    if (qobject_cast<TfrxReportPage*>(Page()))
        SetUnits(qobject_cast<TfrxDMPPage*>(Page()) ? duChars : savedUnits_);
    else if (Page())
        ShowPixelUnits();
    ApplyPageDimensions();
}

void TfrxDesignerForm::SaveSettings()
{
    if (IsPreviewDesigner())
        return;
    std::unique_ptr<plat::TCustomIniFile> ini = Report()->GetIniFile();
    if (!ini)
        return;
    ini->WriteFloat(kForm, "Scale", scale_);
    ini->WriteBool(kForm, "ShowGrid", workspace_->ShowGrid());
    ini->WriteBool(kForm, "GridAlign", workspace_->AlignToGrid);
    ini->WriteBool(kForm, "ShowRulers", settings_.ShowRulers);
    ini->WriteBool(kForm, "ShowGuides", workspace_->ShowGuides());
    for (int i = 0; i < 4; ++i)
        ini->WriteFloat(kForm, "Grid" + std::to_string(i + 1), grid_[static_cast<size_t>(i)]);
    ini->WriteInteger(kForm, "Units", savedUnits_);
    ini->WriteString(kForm, "ScriptFontName", settings_.ScriptFontName);
    ini->WriteInteger(kForm, "ScriptFontSize", settings_.ScriptFontSize);
    ini->WriteString(kForm, "MemoFontName", settings_.MemoFontName);
    ini->WriteInteger(kForm, "MemoFontSize", settings_.MemoFontSize);
    ini->WriteBool(kForm, "UseObjectFont", settings_.UseObjectFont);
    ini->WriteInteger(kForm, "WorkspaceColor", settings_.WorkspaceColor);
    ini->WriteInteger(kForm, "ToolsColor", settings_.ToolsColor);
    ini->WriteBool(kForm, "GridLCD", workspace_->LCDGrid);
    ini->WriteBool(kForm, "EditAfterInsert", settings_.EditAfterInsert);
    ini->WriteBool(kForm, "LocalizedOI", false);
    plat::TStringList recent;
    for (const std::string& file : recentFiles_)
        recent.Add(file);
    ini->WriteString(kForm, "RecentFiles", recent.CommaText());
    ini->WriteBool(kForm, "FreeBands", workspace_->FreeBands);
    ini->WriteInteger(kForm, "BandsGap", workspace_->BandGap);
    ini->WriteBool(kForm, "ShowBandCaptions", workspace_->ShowBandCaptions());
    ini->WriteBool(kForm, "DropFields", dropFields_);
    ini->WriteBool(kForm, "ShowStartup", showStartup_);
    ini->WriteString(kForm, "WatchList", settings_.WatchList);
    const bool maximized = windowState() & Qt::WindowMaximized;
    ini->WriteInteger(kForm, "Left", Left());
    ini->WriteInteger(kForm, "Top", Top());
    ini->WriteInteger(kForm, "Width", Width());
    ini->WriteInteger(kForm, "Height", Height());
    ini->WriteBool(kForm, "Maximized", maximized);
    ini->WriteBool(kForm, "Visible", true);
    auto tool = [&](const char* section, QWidget* w, const char* dock) {
        ini->WriteInteger(section, "Width", w->width());
        ini->WriteInteger(section, "Height", w->height());
        ini->WriteBool(section, "Visible", w->isVisibleTo(this));
        ini->WriteString(section, "Dock4", dock);
    };
    tool("Form4.TfrxObjectInspector", inspector_, "LeftDockSite2");
    tool("Form4.TfrxReportTreeForm", reportTree_, "LeftDockSite2");
    tool("Form4.TfrxDataTreeForm", dataTree_, "RightDockSite");
    ini->WriteBool("ToolBar4.StandardTB", "Float", false);
    ini->WriteBool("ToolBar4.StandardTB", "Visible", standardTB_->isVisibleTo(this));
    ini->WriteString("ToolBar4.StandardTB", "Dock4", "DockTop");
    auto dock = [&](const char* section, QSplitter* site) {
        ini->WriteString(section, "Data", SplitterData(*site));
        ini->WriteInteger(section, "Width", site->width());
        ini->WriteInteger(section, "Height", site->height());
        ini->WriteInteger(section, "Size", site->width() > 0 ? site->width() : 100);
    };
    dock("Dock4.LeftDockSite2", leftDock_);
    dock("Dock4.RightDockSite", rightDock_);
    ini->UpdateFile();
}

} // namespace report

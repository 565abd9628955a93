// The designer window's settings: read from the report's settings store when the window is
// first shown and written when it closes. A store without designer settings (no "Scale") gives
// the default layout.
#include <QStyle>
#include <QTabBar>
#include <QToolBar>
#include <algorithm>

#include "platform/rtl/inifiles.h"
#include "platform/rtl/streams.h"
#include "report/core/model/pages/dmp_page.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/util/stream_utils.h"
#include "report/designer/code/syntax_memo.h"
#include "report/designer/code/watch_form.h"
#include "report/designer/window/control_bar.h"
#include "report/designer/window/designer_toolbars.h"
#include "report/designer/window/dock_site.h"
#include "report/designer/inspector/object_inspector.h"
#include "report/designer/trees/data_tree.h"
#include "report/designer/trees/report_tree.h"
#include "report/designer/window/designer_form.h"
#include "report/designer/workspace/designer_workspace.h"

namespace report {

namespace {

const std::string kForm = "Form4.TfrxDesignerForm";
const std::string kInspector = "Form4.TfrxObjectInspector";

std::string LayoutHex(const QByteArray& layout);

// The widths of the tool windows at the first start: the inspector shows the names and the
// values of the common properties (of text objects, bands, pages) whole, the data tree its four
// tabs.
struct TToolWidths {
    int InspectorNames = 75, Inspector = 159, DataTree = 143;
};

TToolWidths MeasureToolWidths(const TfrxObjectInspector& inspector, const TfrxDataTreeForm& dataTree)
{
    const QFontMetrics metrics(inspector.font());
    auto widest = [&metrics](std::initializer_list<const char*> texts) {
        int width = 0;
        for (const char* text : texts)
            width = std::max(width, metrics.horizontalAdvance(QString::fromUtf8(text)));
        return width;
    };
    const int extra = inspector.logicalDpiX() > 96 ? 2 : 0;
    TToolWidths widths;
    // A row: the expander, the name, the splitter; the value after 2 pixels, a check box before
    // a Boolean.
    widths.InspectorNames =
        13 + extra + widest({"ExpressionDelimiters", "ShowFooterIfDrillDown", "BackPicturePrintable"}) + 6;
    const int values = 2 + widest({"smDontStretch", "(TfrxHighlight)", "(Not assigned)", "A4 210 x 297 mm"}) + 8;
    const int scrollBar = inspector.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    widths.Inspector = widths.InspectorNames + values + scrollBar + 4;
    widths.DataTree = dataTree.PageTabs()->sizeHint().width() + 8;
    return widths;
}

// The default layout as store content.
void FillDefaultLayout(plat::TCustomIniFile& ini, const TToolWidths& widths = {})
{
    ini.WriteInteger(kInspector, "Width", widths.Inspector);
    ini.WriteInteger(kInspector, "SplitPos", widths.InspectorNames);
    ini.WriteInteger(kInspector, "Split1Pos", 65);
    ini.WriteString(kInspector, "Dock4", "LeftDockSite2");
    ini.WriteBool(kForm, "EditAfterInsert", true);
    ini.WriteBool(kForm, "Maximized", true);
    ini.WriteInteger("Form4.TfrxDataTreeForm", "Width", widths.DataTree);
    ini.WriteString("Form4.TfrxDataTreeForm", "Dock4", "RightDockSite");
    ini.WriteInteger("Form4.TfrxReportTreeForm", "Width", widths.Inspector);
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
    ini.WriteInteger("Dock4.LeftDockSite2", "Width", widths.Inspector + 1);
    ini.WriteString("Dock4.LeftDockSite2", "Data", LayoutHex(frxDefaultLeftLayout));
    ini.WriteInteger("Dock4.RightDockSite", "Width", widths.DataTree);
    ini.WriteString("Dock4.RightDockSite", "Data", LayoutHex("frxDataTreeForm:0"));
}

// The layout of a dock site in the store, as hexadecimal text.
std::string LayoutHex(const QByteArray& layout)
{
    plat::TMemoryStream stream;
    stream.Write(layout.constData(), layout.size());
    return frxStreamToHex(stream);
}

QByteArray LayoutFromHex(const std::string& hex)
{
    if (hex.empty())
        return {};
    plat::TMemoryStream stream;
    frxHexToStream(hex, stream);
    QByteArray bytes(static_cast<int>(stream.Size()), '\0');
    stream.SetPosition(0);
    stream.Read(bytes.data(), bytes.size());
    return bytes;
}

// The least size a dock site, or a floating tool window, comes back with.
constexpr int kMinRestoredSiteSize = 60;

// The store's section of a tool window, by its class.
std::string FormSection(const QWidget* window)
{
    std::string name = window->metaObject()->className();
    if (const size_t colon = name.rfind("::"); colon != std::string::npos)
        name.erase(0, colon + 2);
    return "Form4." + name;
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

// The watch list read back. A store written when the list was kept as lines holds a line break,
// or for one watch a text that is not a comma text of itself: both read as they were meant.
void ReadWatchList(const std::string& text, plat::TStrings& watches)
{
    watches.Clear();
    if (text.find_first_of("\r\n") != std::string::npos) {
        watches.SetText(text);
        return;
    }
    plat::TStringList list;
    list.SetCommaText(text);
    if (list.CommaText() != text) {
        watches.Add(text);
        return;
    }
    for (int i = 0; i < list.Count(); ++i)
        watches.Add(list[i]);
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
        FillDefaultLayout(defaults, MeasureToolWidths(*inspector_, *dataTree_));
        ini = &defaults;
    }
    SetScale(ini->ReadFloat(kForm, "Scale", 1));
    SetShowRulers(ini->ReadBool(kForm, "ShowRulers", true));
    SetShowGuides(ini->ReadBool(kForm, "ShowGuides", true));
    SetOptions(ReadDesignerOptions(*ini), true);
    if (!forceDefaults) {
        plat::TStringList recent;
        recent.SetCommaText(ini->ReadString(kForm, "RecentFiles", ""));
        std::vector<std::string> files;
        for (int i = 0; i < recent.Count(); ++i)
            if (!recent[i].empty())
                files.push_back(recent[i]);
        SetRecentFiles(std::move(files));
        ReadWatchList(ini->ReadString(kForm, "WatchList", ""), watchForm_->Watches());
        watchForm_->UpdateWatches();
    }
    RestoreLayout(*ini);
    RestoreInspectorSplits(*ini);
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

void TfrxDesignerForm::RestoreInspectorSplits(plat::TCustomIniFile& ini)
{
    const int width = inspector_->width();
    const int names = ini.ReadInteger(kInspector, "SplitPos", width / 2);
    inspector_->SetNameColumnWidth(names > width - 10 ? width / 2 : names);
    const int help = ini.ReadInteger(kInspector, "Split1Pos", 65);
    inspector_->SetSplitterPos(help < 10 ? 65 : help);
}

void TfrxDesignerForm::RestoreLayout(plat::TCustomIniFile& ini)
{
    // The tool windows: docked into the site their "Dock4" names, or floating.
    for (QWidget* tool : ToolWindows()) {
        if (IsPreviewDesigner() && tool != inspector_)
            continue;
        const std::string section = FormSection(tool);
        const std::string site = ini.ReadString(section, "Dock4", "");
        TfrxDockSite* target = nullptr;
        for (TfrxDockSite* candidate : DockSites())
            if (candidate->objectName().toStdString() == site)
                target = candidate;
        const QSize size(std::max(ini.ReadInteger(section, "Width", tool->width()), kMinRestoredSiteSize),
                         std::max(ini.ReadInteger(section, "Height", tool->height()), kMinRestoredSiteSize));
        tool->resize(size);
        if (target) {
            target->Dock(tool);
        } else if (auto* zone = qobject_cast<TfrxDockZone*>(tool->parentWidget())) {
            zone->Float(QRect(QPoint(ini.ReadInteger(section, "Left", 100), ini.ReadInteger(section, "Top", 100)), size));
        }
        ShowToolWindow(tool, ini.ReadBool(section, "Visible", true));
    }
    // The tool bars: floating at their rectangle or in the strip at their place.
    for (QToolBar* bar : ToolBarsInOrder()) {
        const std::string section = "ToolBar4." + bar->objectName().toStdString();
        const QRect bounds = dockTop_->BarBounds(bar);
        const QRect stored(ini.ReadInteger(section, "Left", bounds.left()), ini.ReadInteger(section, "Top", bounds.top()),
                           ini.ReadInteger(section, "Width", bounds.width()), ini.ReadInteger(section, "Height", bounds.height()));
        if (ini.ReadBool(section, "Float", false))
            dockTop_->Float(bar, stored);
        else if (ini.ReadString(section, "Dock4", "DockTop") == "DockTop")
            dockTop_->Insert(bar, stored.left(), stored.top());
        bar->setVisible(ini.ReadBool(section, "Visible", true));
    }
    // The Extra Tools bar is there exactly when some wizard has a button.
    toolBars_->ExtraToolsTB()->setVisible(!toolBars_->ExtraToolsTB()->actions().isEmpty());
    if (!IsPreviewDesigner()) {
        for (TfrxDockSite* site : DockSites()) {
            const std::string section = "Dock4." + site->objectName().toStdString();
            site->LoadLayout(LayoutFromHex(ini.ReadString(section, "Data", "")));
            const bool bottom = site->Align() == TfrxDockSite::alBottom;
            const int size = bottom ? ini.ReadInteger(section, "Height", site->SiteSize())
                                    : ini.ReadInteger(section, "Width", site->SiteSize());
            // A site dragged down to a sliver comes back wide enough to be seen and used.
            if (size > 0)
                site->SetSiteSize(std::max(size, kMinRestoredSiteSize));
            site->SetRememberedSize(std::max(ini.ReadInteger(section, "Size", 100), kMinRestoredSiteSize));
        }
    }
    // The watch window is shown, and docked under the code when it floats.
    watchForm_->show();
    if (!codeDock_->Holds(watchForm_) && !IsPreviewDesigner())
        codeDock_->Dock(watchForm_);
}

void TfrxDesignerForm::SaveLayout(plat::TCustomIniFile& ini)
{
    for (QWidget* tool : ToolWindows()) {
        const std::string section = FormSection(tool);
        auto* zone = qobject_cast<TfrxDockZone*>(tool->parentWidget());
        const QRect bounds = zone && zone->Floating() ? zone->FloatingBounds() : tool->geometry();
        ini.WriteInteger(section, "Left", bounds.left());
        ini.WriteInteger(section, "Top", bounds.top());
        ini.WriteInteger(section, "Width", bounds.width());
        ini.WriteInteger(section, "Height", bounds.height());
        ini.WriteBool(section, "Maximized", false);
        ini.WriteBool(section, "Visible", !tool->isHidden());
        std::string site;
        for (TfrxDockSite* candidate : DockSites())
            if (candidate->Holds(tool))
                site = candidate->objectName().toStdString();
        ini.WriteString(section, "Dock4", site);
    }
    for (QToolBar* bar : ToolBarsInOrder()) {
        const std::string section = "ToolBar4." + bar->objectName().toStdString();
        const QRect bounds = dockTop_->BarBounds(bar);
        ini.WriteBool(section, "Float", dockTop_->Floating(bar));
        ini.WriteBool(section, "Visible", !bar->isHidden());
        ini.WriteInteger(section, "Left", bounds.left());
        ini.WriteInteger(section, "Top", bounds.top());
        ini.WriteInteger(section, "Width", bounds.width());
        ini.WriteInteger(section, "Height", bounds.height());
        if (dockTop_->Holds(bar))
            ini.WriteString(section, "Dock4", "DockTop");
        else
            ini.DeleteKey(section, "Dock4");
    }
    // The sites' layouts name the tool windows: stored only while they have their own names.
    const std::array<const char*, 4> names = {"frxObjectInspector", "frxDataTreeForm", "frxReportTreeForm", "frxWatchForm"};
    const std::array<QWidget*, 4> tools = ToolWindows();
    for (size_t i = 0; i < tools.size(); ++i)
        if (tools[i]->objectName() != names[i])
            return;
    for (TfrxDockSite* site : DockSites()) {
        const std::string section = "Dock4." + site->objectName().toStdString();
        ini.WriteString(section, "Data", LayoutHex(site->SaveLayout()));
        ini.WriteInteger(section, "Width", site->Align() == TfrxDockSite::alBottom ? site->width() : site->SiteSize());
        ini.WriteInteger(section, "Height", site->Align() == TfrxDockSite::alBottom ? site->SiteSize() : site->height());
        ini.WriteInteger(section, "Size", site->RememberedSize());
    }
}

void TfrxDesignerForm::SaveSettings()
{
    if (IsPreviewDesigner())
        return;
    std::unique_ptr<plat::TCustomIniFile> ini = Report()->GetIniFile();
    if (!ini)
        return;
    ini->WriteInteger(kInspector, "SplitPos", inspector_->NameColumnWidth());
    ini->WriteInteger(kInspector, "Split1Pos", inspector_->SplitterPos());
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
    // The watch list as one line, a comma text, which every store keeps whole.
    ini->WriteString(kForm, "WatchList", watchForm_->Watches().CommaText());
    const bool maximized = windowState() & Qt::WindowMaximized;
    ini->WriteInteger(kForm, "Left", Left());
    ini->WriteInteger(kForm, "Top", Top());
    ini->WriteInteger(kForm, "Width", Width());
    ini->WriteInteger(kForm, "Height", Height());
    ini->WriteBool(kForm, "Maximized", maximized);
    ini->WriteBool(kForm, "Visible", true);
    SaveLayout(*ini);
    ini->UpdateFile();
}

} // namespace report

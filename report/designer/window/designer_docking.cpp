// The designer window's tool windows in its dock sites and its tool bars: the default places,
// showing and hiding, and the floating ones kept above the other windows while the designer is
// in use.
#include <QAction>
#include <QElapsedTimer>
#include <QTimer>
#include <QPointer>
#include <QToolBar>
#include <QWindow>

#include <algorithm>

#include "platform/gui/frame_hints.h"
#include "report/core/model/report.h"
#include "report/designer/code/watch_form.h"
#include "report/designer/inspector/object_inspector.h"
#include "report/designer/trees/data_tree.h"
#include "report/designer/trees/report_tree.h"
#include "report/designer/window/control_bar.h"
#include "report/designer/window/designer_form.h"
#include "report/designer/window/designer_toolbars.h"
#include "report/designer/window/dock_site.h"

namespace report {

namespace {

// Puts a window above the other windows or lets it go back among them, without hiding, moving,
// sizing or activating it: the widget takes the flag as it is, the platform window is told (which
// writes the window's kind and functions anew: a floating zone offers its own again).
void SetWindowTopmost(QWidget& window, bool on)
{
    Qt::WindowFlags flags = window.windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    if (flags == window.windowFlags())
        return;
    window.overrideWindowFlags(flags);
    if (QWindow* handle = window.windowHandle()) {
        handle->setFlags(flags);
        if (auto* zone = qobject_cast<TfrxDockZone*>(&window))
            zone->AdvertiseFrame();
    }
}

} // namespace

std::vector<QWidget*> TfrxDesignerForm::FloatableWindows() const
{
    std::vector<QWidget*> windows{reportTree_, dataTree_, inspector_};
    for (QToolBar* bar : ToolBarsInOrder())
        windows.push_back(bar);
    return windows;
}

std::vector<QWidget*> TfrxDesignerForm::FloatingToolWindows() const
{
    std::vector<QWidget*> windows;
    for (QWidget* tool : FloatableWindows())
        if (tool->window() != window())
            windows.push_back(tool->window());
    return windows;
}

void TfrxDesignerForm::FloatingWindowShown(QObject* watched, const QEvent& e)
{
    if (e.type() != QEvent::Show || !watched->isWidgetType())
        return;
    QWidget* host = static_cast<QWidget*>(watched)->window();
    if (host == window())
        return;
    const std::vector<QWidget*> tools = FloatableWindows();
    if (std::find(tools.begin(), tools.end(), watched) != tools.end())
        SetWindowTopmost(*host, toolWindowsTopmost_);
}

void TfrxDesignerForm::ShowFloatingWindowsAbove()
{
    // The floating ones the settings brought back are shown after the window itself (those shown
    // already, again): a window manager keeps a window above the one it belongs to only when it
    // knew that one first.
    std::vector<QPointer<QWidget>> shown;
    for (QWidget* tool : FloatableWindows()) {
        QWidget* host = tool->window();
        if (host == window() || tool->isHidden())
            continue;
        shown.emplace_back(host);
        host->hide();
    }
    if (shown.empty())
        return;
    QElapsedTimer waited;
    waited.start();
    ShowAgainWhenLetGo(shown, waited);
}

// Shows the hidden tool windows once the window manager has let go of them all (shown at once
// again, one could stay unmapped for good), or after two seconds of waiting.
void TfrxDesignerForm::ShowAgainWhenLetGo(const std::vector<QPointer<QWidget>>& tools, QElapsedTimer waited)
{
    QTimer::singleShot(10, this, [this, tools, waited] {
        const bool managed = std::any_of(tools.begin(), tools.end(),
                                         [](const QPointer<QWidget>& tool) { return tool && plat::StillManaged(*tool); });
        if (managed && waited.elapsed() < 2000) {
            ShowAgainWhenLetGo(tools, waited);
            return;
        }
        for (const QPointer<QWidget>& tool : tools)
            if (tool)
                tool->show();
        // The window, not a tool window, has the keys when it opens.
        activateWindow();
    });
}

void TfrxDesignerForm::SetToolWindowsTopmost(bool on)
{
    toolWindowsTopmost_ = on;
    for (QWidget* tool : FloatingToolWindows())
        SetWindowTopmost(*tool, on);
}

void TfrxDesignerForm::ApplicationStateChanged(Qt::ApplicationState state)
{
    if (state != Qt::ApplicationActive)
        SetToolWindowsTopmost(false);
    else if (!Report()->PreviewForm())
        SetToolWindowsTopmost(true);
}

std::array<QWidget*, 4> TfrxDesignerForm::ToolWindows() const { return {inspector_, dataTree_, reportTree_, watchForm_}; }

std::array<QToolBar*, 5> TfrxDesignerForm::ToolBarsInOrder() const
{
    return {standardTB_, toolBars_->TextTB(), toolBars_->FrameTB(), alignTB_, toolBars_->ExtraToolsTB()};
}

QWidget* TfrxDesignerForm::ToggledWidget(const QAction* action) const
{
    static const char* const kBars[] = {"StandardTBCmd", "TextTBCmd", "FrameTBCmd", "AlignTBCmd", "ExtraTBCmd"};
    const std::array<QToolBar*, 5> bars = ToolBarsInOrder();
    for (size_t i = 0; i < bars.size(); ++i)
        if (action->objectName() == kBars[i])
            return bars[i];
    if (action->objectName() == "InspectorTBCmd")
        return inspector_;
    if (action->objectName() == "DataTreeTBCmd")
        return dataTree_;
    if (action->objectName() == "ReportTreeTBCmd")
        return reportTree_;
    return nullptr;
}

void TfrxDesignerForm::DockDefaultLayout()
{
    leftDock_->Dock(reportTree_);
    leftDock_->Dock(inspector_);
    leftDock_->LoadLayout(frxDefaultLeftLayout);
    leftDock_->SetSiteSize(160);
    rightDock_->Dock(dataTree_);
    rightDock_->SetSiteSize(160);
    codeDock_->Dock(watchForm_);
    codeDock_->SetSiteSize(100);
}

void TfrxDesignerForm::ShowToolWindow(QWidget* window, bool show)
{
    TfrxDockSite* site = nullptr;
    for (TfrxDockSite* candidate : DockSites())
        if (candidate->Holds(window))
            site = candidate;
    if (!site || window->isHidden() != show) {
        window->setVisible(show);
        return;
    }
    if (!show && site->SiteSize() > 0)
        site->SetRememberedSize(site->SiteSize());
    window->setVisible(show);
    if (show)
        site->SetSiteSize(site->RememberedSize());
}

} // namespace report

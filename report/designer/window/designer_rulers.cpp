// The designer window's rulers beside the workspace and the page's guides: the rulers follow the
// page as the scroll box shows it, the View menu shows and hides rulers and guides, and Delete
// Guides clears the page's guides.
#include <QAction>
#include <QEvent>
#include <QScrollArea>
#include <QSignalBlocker>

#include "report/core/model/pages/report_page.h"
#include "report/designer/window/designer_form.h"
#include "report/designer/workspace/designer_workspace.h"
#include "report/designer/workspace/ruler.h"
#include "report/designer/workspace/scroll_box.h"

namespace report {

namespace {

// A ruler's zero point and start along one direction: at the page's corner, or at the edge of
// the visible area with the hidden pixels as start when the corner is scrolled out of view.
void PlaceRulerZero(TfrxRuler& ruler, int corner, int visibleEdge, int rulerEdge)
{
    if (corner < visibleEdge) {
        ruler.SetOffset(visibleEdge - rulerEdge);
        ruler.SetStart(visibleEdge - corner);
    } else {
        ruler.SetOffset(corner - rulerEdge);
        ruler.SetStart(0);
    }
}

} // namespace

void TfrxDesignerForm::UpdateRulers()
{
    if (!topRuler_ || !workspace_)
        return;
    const QPoint corner = workspace_->mapTo(workspacePanel_, QPoint(0, 0));
    const QPoint visible = scrollBox_->viewport()->mapTo(workspacePanel_, QPoint(0, 0));
    PlaceRulerZero(*topRuler_, corner.x(), visible.x(), topRuler_->x());
    PlaceRulerZero(*leftRuler_, corner.y(), visible.y(), leftRuler_->y());
    topRuler_->SetScale(workspace_->Scale());
    leftRuler_->SetScale(workspace_->Scale());
}

bool TfrxDesignerForm::eventFilter(QObject* watched, QEvent* e)
{
    const bool moved = e->type() == QEvent::Move || e->type() == QEvent::Resize;
    if (moved && (watched == scrollBox_ || watched == scrollContent_))
        UpdateRulers();
    if (watched == scrollBox_ && PageDebugKey(*e))
        return true;
    FloatingWindowShown(watched, *e);
    return TfrxCustomDesigner::eventFilter(watched, e);
}

void TfrxDesignerForm::SetShowRulers(bool on)
{
    settings_.ShowRulers = on;
    topRuler_->setVisible(on);
    leftRuler_->setVisible(on);
    const QSignalBlocker block(Action("ShowRulersCmd"));
    Action("ShowRulersCmd")->setChecked(on);
}

void TfrxDesignerForm::SetShowGuides(bool on)
{
    workspace_->SetShowGuides(on);
    const QSignalBlocker block(Action("ShowGuidesCmd"));
    Action("ShowGuidesCmd")->setChecked(on);
}

void TfrxDesignerForm::DeleteGuides()
{
    auto* page = qobject_cast<TfrxReportPage*>(Page());
    if (!page)
        return;
    page->ClearGuides();
    RepaintPage();
    SetModified(true);
}

} // namespace report

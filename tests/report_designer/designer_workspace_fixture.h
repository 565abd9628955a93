#pragma once
// A report page in the designer's workspace, driven by a stand-in for the designer window:
// a shown window with the scroll box, the paper and the workspace; a page of a report title, a
// master data band and a page footer with text objects and a diagonal line; and what the window
// would do when the workspace reports (objects inserted, errors shown, notices counted).
#include <QImage>
#include <QPoint>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "report/core/model/bands/band.h"
#include "report/core/model/objects/line_view.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/designer/workspace/designer_workspace.h"
#include "report/designer/workspace/scroll_box.h"
#include "report/designer/workspace/workspace_host.h"

namespace designertest {

// One grid step of the fixture page (1 mm at 96 dpi, in pixels).
constexpr double kGrid = 3.77953;

class TStandInWindow : public report::TfrxWorkspaceHost {
public:
    report::TfrxObjectList& Objects() override { return objects; }
    report::TfrxObjectList& SelectedObjects() override { return selected; }
    report::TfrxComponent* Page() override { return page; }
    void NotifyModified(QObject*) override { ++modifiedCount; }
    void NotifySelectionChanged(QObject*) override { ++selectionCount; }
    void EditRequested(QObject*) override { ++editCount; }
    void InsertionFinished(QObject* sender) override;
    void PositionChanged(QObject*, const report::TfrxFloatRect& bounds) override { position = bounds; }
    void TopLeftChanged(QObject*) override {}
    void SetScale(double scale) override;
    void RebuildPageTabs() override { ++rebuildCount; }
    void ShowError(const std::string& text) override { errors.push_back(text); }
    bool DropFields() const override { return dropFields; }

    report::TfrxObjectList objects;
    report::TfrxObjectList selected;
    report::TfrxComponent* page = nullptr;
    report::TDesignerWorkspace* workspace = nullptr;
    bool dropFields = false;
    int modifiedCount = 0, selectionCount = 0, editCount = 0, rebuildCount = 0;
    report::TfrxFloatRect position;
    std::vector<std::string> errors;
    std::vector<report::TfrxComponent*> inserted;
};

// The fixture page: paper A4 with 10 mm margins; bands and objects by name.
struct TFixturePage {
    TFixturePage();
    ~TFixturePage();
    report::TfrxReport report{nullptr};
    report::TfrxReportPage* page;
    report::TfrxReportTitle* title;
    report::TfrxMasterData* master;
    report::TfrxPageFooter* footer;
    report::TfrxMemoView* memo1; // in the master band
    report::TfrxMemoView* memo2; // in the master band, right of memo1
    report::TfrxMemoView* memo3; // in the title
    report::TfrxLineView* line;  // diagonal, in the title
    TFixturePage(const TFixturePage&) = delete;
    TFixturePage& operator=(const TFixturePage&) = delete;
};

// The window with the workspace on the fixture page, shown at a scale.
class TWorkspaceWindow {
public:
    explicit TWorkspaceWindow(TFixturePage& fixture, double scale = 1);
    ~TWorkspaceWindow();
    QWidget& Window() { return *window_; }
    report::TDesignerWorkspace& Workspace() { return *workspace_; }
    report::TfrxScrollBox& Box() { return *box_; }
    TStandInWindow& Host() { return host_; }
    // Fills the lists from the page again (as the window does after a reload).
    void ReloadLists();
    // The client point of a page point (page units) at the workspace's scale.
    QPoint At(double x, double y) const;

    // Mouse steps through the event loop, with modifiers on every event.
    void Press(QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier, Qt::MouseButton button = Qt::LeftButton);
    void MoveTo(QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier, bool down = true);
    void Release(QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier, Qt::MouseButton button = Qt::LeftButton);
    void Click(QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier);
    // Press at from, move there in steps, release at to.
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods = Qt::NoModifier, int steps = 5);
    // The workspace as the screen shows it.
    QImage Shot();

private:
    TFixturePage& fixture_;
    TStandInWindow host_;
    std::unique_ptr<QWidget> window_;
    report::TfrxScrollBox* box_ = nullptr;
    report::TDesignerWorkspace* workspace_ = nullptr;
};

} // namespace designertest

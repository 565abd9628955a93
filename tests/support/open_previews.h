#pragma once
// The report previews open on the screen (their windows shown, a report in each), and where a
// clerk clicks in one. Header only: its includers link the report library.
#include <QApplication>
#include <QImage>
#include <QPoint>
#include <memory>
#include <vector>

#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/preview/preview.h"
#include "report/core/preview/preview_form.h"
#include "report/core/preview/preview_workspace.h"
#include "report/core/model/views/view.h"

namespace testsupport {

inline std::vector<report::TfrxPreviewForm*> OpenPreviews()
{
    std::vector<report::TfrxPreviewForm*> open;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<report::TfrxPreviewForm*>(window); form && form->isVisible() && form->Report())
            open.push_back(form);
    return open;
}

// The middle of the first text object with a click handler on the first page the preview shows,
// in the workspace's viewport; (-1, -1) when none is there.
inline QPoint ClickableMemoPoint(report::TfrxPreviewForm& form)
{
    report::TfrxPreviewWorkspace& workspace = *form.Preview()->Workspace();
    report::TfrxCustomPreviewPages* pages = form.Preview()->PreviewPages();
    const std::shared_ptr<report::TfrxReportPage> page = pages ? pages->GetPage(0) : nullptr;
    if (!page)
        return {-1, -1};
    const double zoom = workspace.Zoom();
    const plat::TRect r = workspace.ClientPageRect(0);
    for (report::TfrxComponent* object : report::TfrxObjectList(page->GetAllObjects())) {
        auto* view = qobject_cast<report::TfrxView*>(object);
        if (!view || view->OnPreviewClick().empty())
            continue;
        const double x = (page->LeftMargin() * report::kFrxMMToPixels + view->AbsLeft() + view->Width() / 2) * zoom;
        const double y = (page->TopMargin() * report::kFrxMMToPixels + view->AbsTop() + view->Height() / 2) * zoom;
        return {r.Left + static_cast<int>(x), r.Top + static_cast<int>(y)};
    }
    return {-1, -1};
}

// Dark pixels inside the first page the preview's workspace shows: the pages are on the screen.
inline int PreviewPageInk(report::TfrxPreviewForm& form)
{
    report::TfrxPreviewWorkspace& workspace = *form.Preview()->Workspace();
    const plat::TRect r = workspace.ClientPageRect(0);
    const QImage shot = workspace.viewport()->grab().toImage();
    const QRect page = QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom)).adjusted(2, 2, -2, -2).intersected(shot.rect());
    int ink = 0;
    for (int y = page.top(); y <= page.bottom(); ++y)
        for (int x = page.left(); x <= page.right(); ++x)
            ink += qGray(shot.pixel(x, y)) < 128;
    return ink;
}

} // namespace testsupport

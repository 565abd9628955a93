#include "report/core/preview/preview_edit.h"

#include <QScopeGuard>

#include "report/core/model/bands/band.h"
#include "report/core/model/pages/dmp_page.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/core/model/views/view.h"
#include "report/core/prepared/preview_pages.h"

namespace report {

namespace {

void FlattenEditCopy(TfrxReportPage& page)
{
    const TfrxObjectList objects = page.GetAllObjects();
    std::vector<TfrxComponent*> bands;
    for (TfrxComponent* object : objects) {
        auto* view = qobject_cast<TfrxView*>(object);
        if (view) {
            view->SetDataField({});
            view->SetDataSet(nullptr);
            view->SetRestrictions({});
        }
        if (object->Parent() != &page) {
            const double left = object->AbsLeft(), top = object->AbsTop();
            object->SetLeft(left);
            object->SetTop(top);
            object->SetParentFont(false);
            object->SetParent(&page);
        }
        if (view && (view->Align() == TfrxView::baBottom || view->Align() == TfrxView::baClient))
            view->SetAlign(TfrxView::baNone);
        if (qobject_cast<TfrxBand*>(object))
            bands.push_back(object);
    }
    for (TfrxComponent* band : bands)
        delete band;
}

} // namespace

std::unique_ptr<TfrxReport> frxMakeEditCopy(TfrxReportPage& source)
{
    auto report = std::make_unique<TfrxReport>();
    TfrxReportPage* page = qobject_cast<TfrxDMPPage*>(&source) ? new TfrxDMPPage(report.get())
                                                                : new TfrxReportPage(report.get());
    page->AssignWithChildren(&source);
    page->SetParent(report.get());
    FlattenEditCopy(*page);
    return report;
}

void frxCopyPageGeometry(const TfrxReportPage& from, TfrxReportPage& to)
{
    to.SetOrientation(from.Orientation());
    to.SetPaperWidth(from.PaperWidth());
    to.SetPaperHeight(from.PaperHeight());
    to.SetPaperSize(from.PaperSize());
    to.SetLeftMargin(from.LeftMargin());
    to.SetRightMargin(from.RightMargin());
    to.SetTopMargin(from.TopMargin());
    to.SetBottomMargin(from.BottomMargin());
}

bool frxBuildPreparedReport(TfrxReport& report)
{
    // Rebuilding needs the report engine, which is not linked into this library yet.
    return false;
}

bool frxDesignPreparedPage(TfrxReport& report)
{
    // The designer is opened through the report engine, not linked into this library yet.
    return false;
}

void frxDesignSourcePages(TfrxReport& report, TfrxCustomPreviewPages& pages)
{
    auto* prepared = dynamic_cast<TfrxPreviewPages*>(&pages);
    if (!prepared)
        return;
    TfrxReport temporary;
    TfrxObjectList& list = temporary.Objects();
    const auto release = qScopeGuard([&] { list.clear(); });
    for (int i = 0; i < prepared->SourcePageCount(); ++i)
        list.push_back(prepared->SourcePage(i));
    // The designer is opened through the report engine, not linked into this library yet.
}

} // namespace report

#include "report/core/preview/preview_edit.h"

#include <QScopeGuard>

#include "platform/component/classes.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/classes.h"
#include "report/core/model/pages/dmp_page.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/model/serializer.h"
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

// Copies the children of one object under another, one by one: the objects of a prepared page
// share their names, which a copy through the template reader would take for one object.
void CopyChildren(const TfrxComponent& from, TfrxComponent& to)
{
    for (TfrxComponent* child : from.Objects()) {
        auto* copy = plat::CreateComponentAs<TfrxComponent>(frxClassName(child), nullptr);
        copy->Assign(child);
        copy->SetParent(&to);
        CopyChildren(*child, *copy);
    }
}

} // namespace

std::unique_ptr<TfrxReport> frxMakeEditCopy(TfrxReportPage& source)
{
    auto report = std::make_unique<TfrxReport>();
    TfrxReportPage* page = qobject_cast<TfrxDMPPage*>(&source) ? new TfrxDMPPage(report.get())
                                                                : new TfrxReportPage(report.get());
    page->Assign(&source);
    page->SetParent(report.get());
    CopyChildren(source, *page);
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

namespace {

// Gives the object the edited object's stored values (defaults included), leaving its children.
void TakeValues(TfrxComponent& object, TfrxComponent& edited)
{
    TfrxXMLSerializer writer;
    writer.SetSaveDefaultValues(true);
    const std::string values = writer.PropertiesToXML(&edited);
    TfrxXMLSerializer reader;
    reader.SetOwner(object.GetReport());
    reader.XMLToProperties(values, &object);
    reader.ResolveFixups();
}

} // namespace

void frxDesignSourcePages(TfrxReport& report, TfrxCustomPreviewPages& pages)
{
    auto* prepared = dynamic_cast<TfrxPreviewPages*>(&pages);
    if (!prepared)
        return;
    // The store keeps its source pages: the designer works on a copy of them, whatever it
    // reloads or frees meanwhile.
    TfrxReport copy;
    std::vector<TfrxPage*> copies;
    for (int i = 0; i < prepared->SourcePageCount(); ++i) {
        TfrxReportPage* source = prepared->SourcePage(i);
        auto* page = plat::CreateComponentAs<TfrxReportPage>(frxClassName(source), &copy);
        page->SetParent(&copy);
        page->AssignWithChildren(source);
        copies.push_back(page);
    }
    copy.DesignReport(true, false);
    if (!copy.Modified())
        return;
    // The edits go back into the source objects the prepared pages refer to, by name; objects
    // the designer added or removed do not touch the prepared pages.
    std::vector<TfrxPage*> edited;
    for (int i = 0; i < copy.GetPageCount(); ++i)
        if (qobject_cast<TfrxReportPage*>(copy.GetPage(i)))
            edited.push_back(copy.GetPage(i));
    for (int i = 0; i < prepared->SourcePageCount() && i < static_cast<int>(edited.size()); ++i) {
        TfrxReportPage* source = prepared->SourcePage(i);
        TakeValues(*source, *edited[static_cast<size_t>(i)]);
        for (TfrxComponent* object : TfrxObjectList(source->GetAllObjects())) {
            TfrxComponent* match = edited[static_cast<size_t>(i)]->FindObject(object->Name());
            if (match && match->metaObject() == object->metaObject())
                TakeValues(*object, *match);
        }
    }
    prepared->SourcePagesChanged();
    (void)report;
}

} // namespace report

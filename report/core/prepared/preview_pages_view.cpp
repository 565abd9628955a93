// Prepared pages on a canvas and under the mouse: drawing a page at a scale and offset, finding
// the object at a point (hints, cursors, links, drill-down groups, click events), and editing the
// list of pages.
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/graphics/metafile.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/model/serializer.h"
#include "report/core/prepared/preview_pages.h"
#include "report/core/prepared/printer_canvas.h"

namespace report {

namespace {

constexpr int crHandPoint = -21;

// Positions of a damaged page may lie far beyond any screen: they stop well before the ends
// of int, so that sums of two positions still fit.
int Nearest(double value)
{
    constexpr double kFarthest = 1 << 29;
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::nearbyint(std::clamp(value, -kFarthest, kFarthest)));
}

// The page's margins exchanged for the second, fourth ... page of a mirrored report, and put
// back when drawing ends.
class MirroredMargins {
public:
    MirroredMargins(TfrxReportPage& page, int index)
        : page_(page), mirrored_(page.MirrorMargins() && index % 2 == 1)
    {
        if (mirrored_)
            Swap();
    }
    ~MirroredMargins()
    {
        if (mirrored_)
            Swap();
    }
    MirroredMargins(const MirroredMargins&) = delete;
    MirroredMargins& operator=(const MirroredMargins&) = delete;

private:
    void Swap()
    {
        const double left = page_.LeftMargin();
        page_.SetLeftMargin(page_.RightMargin());
        page_.SetRightMargin(left);
    }
    TfrxReportPage& page_;
    bool mirrored_;
};

// The clip of a canvas narrowed for one drawing, and put back afterwards.
class NarrowedClip {
public:
    NarrowedClip(plat::TCanvas& canvas, const plat::TRect& area) : canvas_(canvas)
    {
        if (canvas.HasClipRect())
            saved_ = canvas.ClipRect();
        canvas.SetClipRect(saved_ ? plat::IntersectRect(*saved_, area) : area);
    }
    ~NarrowedClip()
    {
        if (saved_)
            canvas_.SetClipRect(*saved_);
        else
            canvas_.ClearClipRect();
    }
    NarrowedClip(const NarrowedClip&) = delete;
    NarrowedClip& operator=(const NarrowedClip&) = delete;

private:
    plat::TCanvas& canvas_;
    std::optional<plat::TRect> saved_;
};

bool RectVisible(const plat::TCanvas& canvas, const plat::TRect& r)
{
    return !plat::IsRectEmpty(plat::IntersectRect(canvas.ClipRect(), r));
}

std::string ShortHint(const std::string& hint)
{
    return hint.substr(0, hint.find('|'));
}

std::string LongHint(const std::string& hint)
{
    const size_t bar = hint.find('|');
    return bar == std::string::npos ? hint : hint.substr(bar + 1);
}

TfrxGroupHeader* DrillDownGroup(TfrxComponent* object)
{
    auto* group = qobject_cast<TfrxGroupHeader*>(object);
    return group && group->DrillDown() ? group : nullptr;
}

} // namespace

std::function<bool(const QUrl&)>& frxOpenURLHook()
{
    static std::function<bool(const QUrl&)> hook = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return hook;
}

bool frxOpenURL(const std::string& text)
{
    const QUrl url = QUrl::fromUserInput(QString::fromStdString(text));
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "http" && scheme != "https" && scheme != "mailto" && scheme != "file"))
        return false;
    if (scheme == "file") {
        // A document is opened with the program that shows it; a program is never started.
        const QFileInfo file(url.toLocalFile());
        if (file.isFile() && file.isExecutable())
            return false;
    }
    return frxOpenURLHook() && frxOpenURLHook()(url);
}

// --- drawing ----------------------------------------------------------------------------------------

void TfrxPreviewPages::DrawPage(int index, plat::TCanvas& canvas, double scaleX, double scaleY, double offsetX,
                                double offsetY)
{
    const std::shared_ptr<TfrxReportPage> page = GetPage(index);
    if (!page)
        return;
    MirroredMargins margins(*page, index);
    const bool printer = dynamic_cast<TfrxPrinterCanvas*>(&canvas) != nullptr;
    const bool metafile = dynamic_cast<plat::TMetafileCanvas*>(&canvas) != nullptr;
    std::optional<NarrowedClip> clip;
    if (!printer)
        clip.emplace(canvas, plat::Rect(Nearest(offsetX), Nearest(offsetY),
                                        Nearest(page->PaperWidth() * kFrxMMToPixels * scaleX + offsetX - 1),
                                        Nearest(page->PaperHeight() * kFrxMMToPixels * scaleY + offsetY - 1)));

    page->SetIsPrinting(printer);
    page->PaintBackPicture(canvas, scaleX, scaleY, offsetX, offsetY);
    offsetX += page->LeftMargin() * kFrxMMToPixels * scaleX;
    offsetY += page->TopMargin() * kFrxMMToPixels * scaleY;

    const int pageCount = GetCount();
    for (TfrxComponent* object : TfrxObjectList(page->GetAllObjects())) {
        auto* view = qobject_cast<TfrxView*>(object);
        if (!view || (printer && !view->Printable()))
            continue;
        const plat::TRect area = plat::InflateRect(
            plat::Rect(Nearest(view->AbsLeft() * scaleX + offsetX), Nearest(view->AbsTop() * scaleY + offsetY),
                       Nearest((view->AbsLeft() + view->Width()) * scaleX + offsetX),
                       Nearest((view->AbsTop() + view->Height()) * scaleY + offsetY)),
            20, 20);
        if (!metafile && !RectVisible(canvas, area))
            continue;
        view->SetIsPrinting(printer);
        if (auto* memo = qobject_cast<TfrxCustomMemoView*>(view)) {
            memo->TotalPagesValue = pageCount;
            memo->CopyNoValue = copyNo_;
            memo->PrintScale = printScale_;
        }
        view->DrawOnCanvas(canvas, scaleX, scaleY, offsetX, offsetY);
        view->SetIsPrinting(false);
    }
    page->SetIsPrinting(false);
}

// --- the mouse over a page ------------------------------------------------------------------------

void TfrxPreviewPages::HandleObjectAtPoint(int index, int x, int y, Qt::MouseButton button,
                                           Qt::KeyboardModifiers shift, double scale, double offsetX, double offsetY,
                                           bool click, TfrxHitResult& result, bool doubleClick)
{
    if (index < 0 || index >= GetCount() || Running())
        return;
    const std::shared_ptr<TfrxReportPage> page = GetPage(index);
    if (!page)
        return;
    const bool mirrored = page->MirrorMargins() && index % 2 == 1;
    offsetX += (mirrored ? page->RightMargin() : page->LeftMargin()) * kFrxMMToPixels * scale;
    offsetY += page->TopMargin() * kFrxMMToPixels * scale;
    result.url.clear();
    result.longHint.clear();

    TfrxReport* report = Report();
    TfrxCustomPreview* preview = report ? report->Preview() : nullptr;
    const bool reportHints = !preview || preview->UseReportHints();
    auto hit = [&](TfrxComponent* object) {
        const plat::TRect r = plat::Rect(Nearest(object->AbsLeft() * scale), Nearest(object->AbsTop() * scale),
                                         Nearest((object->AbsLeft() + object->Width()) * scale),
                                         Nearest((object->AbsTop() + object->Height()) * scale));
        return plat::PtInRect(plat::OffsetRect(r, Nearest(offsetX), Nearest(offsetY)), plat::Point(x, y));
    };

    TfrxGroupHeader* drillDown = nullptr;
    const TfrxObjectList objects = page->GetAllObjects();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        TfrxComponent* object = *it;
        const bool isHit = hit(object);
        if (isHit && DrillDownGroup(object))
            drillDown = DrillDownGroup(object);
        auto* view = qobject_cast<TfrxView*>(object);
        if (!view || !isHit) {
            if (view && view->ShowHint() && reportHints) {
                result.hintChanged = true;
                result.showHint = false;
            }
            continue;
        }

        if (TfrxGroupHeader* group = DrillDownGroup(view->Parent()))
            drillDown = group;
        if (view->Cursor() != 0)
            result.cursor = view->Cursor();
        const std::string url = view->URL();
        if (!url.empty()) {
            result.url = url;
            if (view->Cursor() == 0)
                result.cursor = crHandPoint;
        }
        if (!view->Hint().empty() && view->ShowHint() && reportHints) {
            result.longHint = LongHint(view->Hint());
            result.hint = ShortHint(view->Hint());
            result.hintChanged = true;
            result.showHint = true;
        }
        if (!click || drillDown) {
            if (report && report->OnMouseOverObject)
                report->OnMouseOverObject(view);
        } else {
            if (!url.empty() && url[0] == '@') {
                result.goToPage = plat::StrToIntDef(url.substr(1), 0);
            } else if (!url.empty() && url[0] == '#') {
                if (const TfrxXMLItem* anchor = LookupAnchor(url.substr(1))) {
                    result.scrollToAnchor = true;
                    result.anchorPage = plat::StrToIntDef(anchor->GetProp("page"), 0);
                    result.anchorTop = plat::StrToIntDef(anchor->GetProp("top"), 0);
                }
            } else if (!url.empty()) {
                frxOpenURL(url);
            }
            bool modified = false;
            if (report)
                report->NotifyObjectClick(view, button, doubleClick, modified, shift);
            if (modified) {
                ModifyPage(index, page.get());
                result.repaint = true;
            }
        }
        break;
    }

    if (drillDown) {
        result.cursor = crHandPoint;
        if (click && button == Qt::LeftButton && report) {
            plat::TStringList& state = report->DrillState();
            const int at = state.IndexOf(drillDown->DrillName());
            if (at < 0)
                state.Add(drillDown->DrillName());
            else
                state.Delete(at);
            result.rebuild = true;
        }
    }
}

// --- editing ---------------------------------------------------------------------------------------

void TfrxPreviewPages::AddEmptyPage(int index)
{
    TfrxXMLItem* pages = PagesElement();
    if (pages->GetCount() == 0 || index < 0 || index >= pages->GetCount())
        return;
    auto element = std::make_unique<TfrxXMLItem>();
    element->SetName(pages->GetItem(index)->Name());
    pages->InsertItem(index, std::move(element));
    ClearPageCache();
}

void TfrxPreviewPages::DeletePage(int index)
{
    TfrxXMLItem* pages = PagesElement();
    if (pages->GetCount() < 2 || index < 0 || index >= pages->GetCount())
        return;
    pages->GetItem(index)->Detach();
    ClearPageCache();
}

void TfrxPreviewPages::ModifyPage(int index, TfrxReportPage* page)
{
    TfrxXMLItem* pages = PagesElement();
    if (!page || index < 0 || index >= pages->GetCount())
        return;
    // The cache's copy may be the page itself: it stays alive until written.
    const std::shared_ptr<TfrxReportPage> held = GetPage(index);
    TfrxXMLItem* element = pages->GetItem(index);
    store_->Document.LoadItem(element);
    element->Clear();
    element->SetText({});
    element->SetUnloadable(false);
    element->SetLoaded(true);
    frxWritePageElement(*page, *element);
    ClearPageCache();
}

void TfrxPreviewPages::CopyOutline(TfrxCustomOutline& from, int firstPage)
{
    const int count = from.GetCount();
    for (int i = 0; i < count; ++i) {
        std::string text;
        int page = 0, top = 0;
        from.ReadItem(i, text, page, top);
        SetCurPage(firstPage + page);
        outline_->AddItem(text, top);
        from.LevelToChild(i);
        CopyOutline(from, firstPage);
        from.LevelUp();
        outline_->LevelUp();
    }
}

void TfrxPreviewPages::AddFrom(TfrxReport* report)
{
    TfrxCustomPreviewPages* other = report ? report->PreviewPages() : nullptr;
    if (!other || other == this)
        return;
    const int first = GetCount();
    for (int i = 0; i < other->GetCount(); ++i) {
        const std::shared_ptr<TfrxReportPage> page = other->GetPage(i);
        if (!page)
            continue;
        frxWritePageElement(*page, *PagesElement()->Add());
    }

    if (auto* pages = dynamic_cast<TfrxPreviewPages*>(other))
        if (TfrxXMLItem* anchors = pages->FindSection("anchors"))
            for (int i = 0; i < anchors->GetCount(); ++i) {
                const TfrxXMLItem& source = *anchors->GetItem(i);
                TfrxXMLItem* anchor = Section("anchors")->Add();
                anchor->SetName(source.Name());
                anchor->SetText(source.Text());
                anchor->SetProp("page", std::to_string(plat::StrToIntDef(source.GetProp("page"), 0) + first));
            }

    if (TfrxCustomOutline* outline = other->Outline()) {
        outline->LevelRoot();
        outline_->LevelRoot();
        CopyOutline(*outline, first);
    }

    if (other->GetCount() > 0) {
        other->SetCurPage(other->GetCount() - 1);
        lastY_ = other->GetLastY(0);
        other->SetCurPage(-1);
    }
    ClearPageCache();
}

} // namespace report

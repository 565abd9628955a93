// Stacking of the bands of a report page and the re-parenting of objects into the band under
// them.
#include <QString>
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/rtl/dot_numbers.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/views/view.h"
#include "report/designer/workspace/workspace.h"

namespace report {

namespace {

enum class BandGroup { Top, Middle, Bottom };

std::string OrderKey(TfrxBand* band, bool titleBeforeHeader)
{
    double key = std::abs(band->Top());
    if (qobject_cast<TfrxPageHeader*>(band))
        key = titleBeforeHeader ? 0.01 : 0;
    else if (qobject_cast<TfrxReportTitle*>(band))
        key = titleBeforeHeader ? 0 : 0.01;
    else if (qobject_cast<TfrxColumnHeader*>(band))
        key = 0.02;
    else if (qobject_cast<TfrxColumnFooter*>(band))
        key = 99999;
    else if (qobject_cast<TfrxReportSummary*>(band))
        key = 100000;
    else if (qobject_cast<TfrxPageFooter*>(band))
        key = 100001;
    return plat::DotFixed(key, 2, 9);
}

BandGroup GroupOf(TfrxBand* band)
{
    if (qobject_cast<TfrxPageHeader*>(band) || qobject_cast<TfrxReportTitle*>(band) ||
        qobject_cast<TfrxColumnHeader*>(band))
        return BandGroup::Top;
    if (qobject_cast<TfrxPageFooter*>(band) || qobject_cast<TfrxReportSummary*>(band) ||
        qobject_cast<TfrxColumnFooter*>(band))
        return BandGroup::Bottom;
    return BandGroup::Middle;
}

// Runs the change with the object's restrictions lifted.
template <class F> void Unrestricted(TfrxComponent* c, F&& change)
{
    const TfrxRestrictions kept = c->Restrictions();
    c->SetRestrictions({});
    change();
    c->SetRestrictions(kept);
}

constexpr double kGroupGap[] = {40, 37.7953, 38.4, 0, 17, 0};

// An object the arrangement may move between the page and its horizontal bands.
bool MovesBetweenBands(TfrxComponent* v, TfrxComponent* page)
{
    if (!qobject_cast<TfrxView*>(v) || !v->Parent())
        return false;
    auto* holder = qobject_cast<TfrxBand*>(v->Parent());
    return v->Parent() == page || (holder && !holder->Vertical());
}

} // namespace

std::vector<TfrxBand*> TfrxDesignerWorkspace::StackingOrder() const
{
    auto* page = qobject_cast<TfrxReportPage*>(Page());
    const bool titleFirst = page && page->TitleBeforeHeader();
    // Sorted by the key's text; a band whose key equals a listed one goes before it.
    std::vector<std::pair<QString, TfrxBand*>> keyed;
    for (TfrxComponent* c : Objects()) {
        auto* band = qobject_cast<TfrxBand*>(c);
        if (!band || band->Vertical())
            continue;
        const QString key = QString::fromStdString(OrderKey(band, titleFirst));
        auto at = std::lower_bound(keyed.begin(), keyed.end(), key, [](const auto& entry, const QString& k) {
            return QString::compare(entry.first, k, Qt::CaseInsensitive) < 0;
        });
        keyed.insert(at, {key, band});
    }
    std::vector<TfrxBand*> order;
    for (auto& entry : keyed)
        order.push_back(entry.second);
    // A chain of child bands follows its parent.
    for (size_t i = 0, guard = 0; i < order.size() && guard < order.size() * order.size() + 10; ++i, ++guard) {
        TfrxBand* child = order[i]->Child();
        auto it = std::find(order.begin(), order.end(), child);
        if (!child || it == order.end())
            continue;
        TfrxBand* parent = order[i];
        order.erase(it);
        const auto parentAt = std::find(order.begin(), order.end(), parent);
        order.insert(parentAt + 1, child);
        i = static_cast<size_t>(parentAt - order.begin());
    }
    return order;
}

bool TfrxDesignerWorkspace::ObjectsInTheirBands()
{
    // ReparentObjects puts each object that may change band into the last band (in the order of
    // the object list) whose height holds its top, or onto the page when none does, and a band
    // then holds its objects in the order of the object list. A page already so needs no moves.
    TfrxComponent* page = Page();
    struct Range {
        TfrxBand* Band;
        double From, To;
        TfrxObjectList Children;
    };
    std::vector<Range> bands;
    for (TfrxComponent* c : Objects())
        if (auto* band = qobject_cast<TfrxBand*>(c); band && !band->Vertical())
            bands.push_back({band, band->Top() - 0.0001, band->Top() + band->Height() + 0.0001, {}});
    for (TfrxComponent* v : Objects()) {
        if (!MovesBetweenBands(v, page))
            continue;
        const double top = v->AbsTop() - page->AbsTop();
        Range* target = nullptr;
        for (Range& range : bands)
            if (top >= range.From && top < range.To)
                target = &range;
        if (target)
            target->Children.push_back(v);
        else if (v->Parent() != page)
            return false;
    }
    return std::all_of(bands.begin(), bands.end(), [](const Range& r) { return r.Band->Objects() == r.Children; });
}

void TfrxDesignerWorkspace::ReparentObjects(bool reparent)
{
    TfrxComponent* page = Page();
    for (TfrxComponent* c : Objects()) {
        auto* band = qobject_cast<TfrxBand*>(c);
        if (!band || band->Vertical())
            continue;
        const TfrxObjectList children = band->Objects();
        for (TfrxComponent* child : children) {
            const double left = child->AbsLeft() - page->AbsLeft(), top = child->AbsTop() - page->AbsTop();
            Unrestricted(child, [&] {
                child->SetParent(page);
                child->SetLeft(left);
                child->SetTop(top);
            });
        }
        if (!reparent)
            continue;
        const double from = band->Top() - 0.0001, to = band->Top() + band->Height() + 0.0001;
        for (TfrxComponent* v : Objects()) {
            if (!MovesBetweenBands(v, page))
                continue;
            const double top = v->AbsTop() - page->AbsTop();
            if (top < from || top >= to || v->Parent() == band)
                continue;
            const double left = v->AbsLeft() - page->AbsLeft();
            Unrestricted(v, [&] {
                v->SetParent(band);
                v->SetLeft(left - band->Left());
                v->SetTop(top - band->Top());
            });
        }
    }
}

void TfrxDesignerWorkspace::FitBandsToPage()
{
    for (TfrxComponent* c : Objects())
        if (auto* band = qobject_cast<TfrxBand*>(c)) {
            if (band->Vertical())
                band->SetTop(0);
            else
                band->SetLeft(0);
        }
    // The page takes its printable size, its bands the page's (or one column's) width, and
    // aligned objects their places.
    if (auto* page = qobject_cast<TfrxReportPage*>(Page()))
        page->ApplyChildAlignment();
}

void TfrxDesignerWorkspace::ArrangeBands(bool reparent)
{
    TfrxComponent* page = Page();
    if (!page)
        return;
    const std::vector<TfrxBand*> order = StackingOrder();

    if (!FreeBands && !order.empty()) {
        std::vector<BandGroup> groups;
        for (size_t i = 0; i < order.size(); ++i)
            groups.push_back(i > 0 && qobject_cast<TfrxChild*>(order[i]) ? groups[i - 1] : GroupOf(order[i]));
        const double groupGap = kGroupGap[std::clamp(gridKind_, 0, 5)];
        order[0]->SetTop(Round8(bandHeader_));
        for (size_t i = 1; i < order.size(); ++i) {
            TfrxBand* prev = order[i - 1];
            const bool split = (groups[i - 1] == BandGroup::Top && groups[i] != BandGroup::Top) ||
                               (groups[i] == BandGroup::Bottom && groups[i - 1] != BandGroup::Bottom);
            const double top = std::nearbyint((prev->Top() + prev->Height() + bandHeader_ + BandGap) / GridY) * GridY +
                               (split ? groupGap : 0);
            order[i]->SetTop(Round8(top));
        }
    }

    if (!reparent || !ObjectsInTheirBands())
        ReparentObjects(reparent);
    FitBandsToPage();

    TfrxObjectList& objects = Objects();
    std::stable_partition(objects.begin(), objects.end(), [](TfrxComponent* c) { return qobject_cast<TfrxBand*>(c); });
    InvalidateAll();
}

} // namespace report

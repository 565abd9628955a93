#include "report/designer/undo/snapshot_places.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "platform/rtl/sysutils.h"
#include "report/core/xml/xml_escape.h"

namespace report {

namespace {

constexpr std::string_view kNameAttribute = " Name=\"";
constexpr size_t kNotOnce = std::string_view::npos;
using TSpan = TfrxSnapshotPlaces::TSpan;

} // namespace

std::unordered_map<std::string_view, size_t> frxSnapshotNames(std::string_view text)
{
    // The blank is everywhere in a template: the search looks for the rest of the attribute
    // first and the blank before it then.
    constexpr std::string_view kName = kNameAttribute.substr(1);
    const std::boyer_moore_horspool_searcher searcher(kName.begin(), kName.end());
    std::unordered_map<std::string_view, size_t> names;
    for (auto it = std::search(text.begin(), text.end(), searcher); it != text.end();
         it = std::search(it + 1, text.end(), searcher)) {
        const size_t from = static_cast<size_t>(it - text.begin()) + kName.size();
        if (from == kName.size() || text[from - kName.size() - 1] != ' ')
            continue;
        const size_t to = text.find('"', from);
        if (to == std::string_view::npos)
            break;
        const auto [entry, added] = names.emplace(text.substr(from, to - from), from - kNameAttribute.size());
        if (!added)
            entry->second = kNotOnce;
    }
    return names;
}

std::string_view frxWrittenName(std::string& buffer, const std::string& name)
{
    buffer.clear();
    frxAppendXMLAttribute(buffer, "Name", name);
    return std::string_view(buffer).substr(kNameAttribute.size(), buffer.size() - kNameAttribute.size() - 1);
}

namespace {

// The text of a place as a template writes it, each value converted once: the objects of a
// page mostly share their lefts and tops with others.
class TPlaceTexts {
public:
    const std::string& Of(double value)
    {
        const auto [entry, added] = texts_.try_emplace(std::bit_cast<uint64_t>(value));
        if (added)
            entry->second = plat::FloatToStr(value);
        return entry->second;
    }

private:
    std::unordered_map<uint64_t, std::string> texts_;
};

// The Left and Top attributes of the start tag that holds the attribute at `at`; false when the
// tag is not whole or has either of them not exactly once.
bool PlaceAttributes(std::string_view text, size_t at, TSpan& left, TSpan& top)
{
    const size_t open = text.rfind('<', at);
    if (open == std::string_view::npos || text.find('>', open) < at)
        return false;
    size_t i = text.find(' ', open);
    int lefts = 0, tops = 0;
    while (i < text.size() && text[i] == ' ') {
        const size_t name = i + 1, eq = text.find("=\"", name);
        if (eq == std::string_view::npos)
            return false;
        const size_t close = text.find('"', eq + 2);
        if (close == std::string_view::npos)
            return false;
        const std::string_view attribute = text.substr(name, eq - name);
        const TSpan span{i, close + 1};
        if (attribute == "Left") {
            left = span;
            ++lefts;
        } else if (attribute == "Top") {
            top = span;
            ++tops;
        }
        i = close + 1;
    }
    const bool tagEnds = i < text.size() && (text[i] == '>' || text.compare(i, 2, "/>") == 0);
    return tagEnds && lefts == 1 && tops == 1;
}

} // namespace

TfrxSnapshotPlaces::TfrxSnapshotPlaces(std::string_view snapshot) : size_(snapshot.size())
{
    for (const auto& [name, at] : frxSnapshotNames(snapshot)) {
        TPlace place;
        const bool placed = at != kNotOnce && PlaceAttributes(snapshot, at, place.Left, place.Top);
        byName_.emplace(std::string(name), placed ? places_.size() : kUnplaced);
        if (placed)
            places_.push_back(place);
    }
}

std::optional<std::string> TfrxSnapshotPlaces::WithPlaces(std::string_view snapshot,
                                                          const std::vector<TfrxComponent*>& moved)
{
    assert(snapshot.size() == size_);
    struct TReplacement {
        TSpan Span;
        std::string Text;
    };
    std::vector<TReplacement> replacements;
    replacements.reserve(moved.size() * 2);
    std::string attribute;
    TPlaceTexts places;
    for (TfrxComponent* c : moved) {
        const auto found = byName_.find(std::string(frxWrittenName(attribute, c->Name())));
        if (found == byName_.end() || found->second == kUnplaced)
            return std::nullopt;
        const TPlace& place = places_[found->second];
        std::string leftText, topText;
        frxAppendXMLAttribute(leftText, "Left", places.Of(c->Left()));
        frxAppendXMLAttribute(topText, "Top", places.Of(c->Top()));
        replacements.push_back({place.Left, std::move(leftText)});
        replacements.push_back({place.Top, std::move(topText)});
    }
    // In the order of the text; objects listed in the order of the template come so already.
    const auto before = [](const TReplacement& a, const TReplacement& b) { return a.Span.From < b.Span.From; };
    if (!std::is_sorted(replacements.begin(), replacements.end(), before))
        std::sort(replacements.begin(), replacements.end(), before);
    std::string out;
    out.reserve(snapshot.size() + snapshot.size() / 64);
    size_t done = 0;
    for (const TReplacement& r : replacements) {
        if (r.Span.From < done)
            return std::nullopt; // one object named twice in the list
        out.append(snapshot.substr(done, r.Span.From - done));
        out += r.Text;
        done = r.Span.To;
    }
    out.append(snapshot.substr(done));

    // Every attribute now stands as far from where it stood as the replacements before it
    // lengthened the text; a replaced one ends where its new text ends.
    std::vector<size_t> froms;
    std::vector<int64_t> shifts(1, 0);
    froms.reserve(replacements.size());
    shifts.reserve(replacements.size() + 1);
    for (const TReplacement& r : replacements) {
        froms.push_back(r.Span.From);
        shifts.push_back(shifts.back() + int64_t(r.Text.size()) - int64_t(r.Span.To - r.Span.From));
    }
    auto shifted = [&](TSpan& span) {
        const size_t k = static_cast<size_t>(std::lower_bound(froms.begin(), froms.end(), span.From) - froms.begin());
        const bool replaced = k < froms.size() && froms[k] == span.From;
        const size_t from = static_cast<size_t>(int64_t(span.From) + shifts[k]);
        span.To = replaced ? from + replacements[k].Text.size() : static_cast<size_t>(int64_t(span.To) + shifts[k]);
        span.From = from;
    };
    for (TPlace& place : places_) {
        shifted(place.Left);
        shifted(place.Top);
    }
    size_ = out.size();
    return out;
}

std::optional<std::string> frxSnapshotWithPlaces(const std::string& snapshot, const std::vector<TfrxComponent*>& moved)
{
    return TfrxSnapshotPlaces(snapshot).WithPlaces(snapshot, moved);
}

} // namespace report

#include "report/designer/undo/snapshot_places.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "platform/rtl/sysutils.h"
#include "report/core/xml/xml_escape.h"

namespace report {

namespace {

constexpr std::string_view kNameAttribute = " Name=\"";
constexpr size_t kNotOnce = std::string_view::npos;

// Where each name value stands in the text (its ` Name="` attribute), kNotOnce for a value
// found more than once.
std::unordered_map<std::string_view, size_t> NamesOf(std::string_view text)
{
    std::unordered_map<std::string_view, size_t> names;
    for (size_t at = text.find(kNameAttribute); at != std::string_view::npos;
         at = text.find(kNameAttribute, at + kNameAttribute.size())) {
        const size_t from = at + kNameAttribute.size(), to = text.find('"', from);
        if (to == std::string_view::npos)
            break;
        const auto [entry, added] = names.emplace(text.substr(from, to - from), at);
        if (!added)
            entry->second = kNotOnce;
    }
    return names;
}

// An attribute's text in a start tag: from the blank before its name past its closing quote.
struct TSpan {
    size_t From = 0, To = 0;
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

std::optional<std::string> frxSnapshotWithPlaces(const std::string& snapshot, const std::vector<TfrxComponent*>& moved)
{
    const std::string_view text(snapshot);
    const auto names = NamesOf(text);
    struct TReplacement {
        TSpan Span;
        std::string Text;
    };
    std::vector<TReplacement> replacements;
    replacements.reserve(moved.size() * 2);
    std::string attribute;
    for (TfrxComponent* c : moved) {
        attribute.clear();
        frxAppendXMLAttribute(attribute, "Name", c->Name());
        const std::string_view value =
            std::string_view(attribute).substr(kNameAttribute.size(), attribute.size() - kNameAttribute.size() - 1);
        const auto found = names.find(value);
        TSpan left, top;
        if (found == names.end() || found->second == kNotOnce || !PlaceAttributes(text, found->second, left, top))
            return std::nullopt;
        std::string leftText, topText;
        frxAppendXMLAttribute(leftText, "Left", plat::FloatToStr(c->Left()));
        frxAppendXMLAttribute(topText, "Top", plat::FloatToStr(c->Top()));
        replacements.push_back({left, std::move(leftText)});
        replacements.push_back({top, std::move(topText)});
    }
    std::sort(replacements.begin(), replacements.end(),
              [](const TReplacement& a, const TReplacement& b) { return a.Span.From < b.Span.From; });
    std::string out;
    out.reserve(snapshot.size() + snapshot.size() / 64);
    size_t done = 0;
    for (const TReplacement& r : replacements) {
        if (r.Span.From < done)
            return std::nullopt; // one object named twice in the list
        out.append(text.substr(done, r.Span.From - done));
        out += r.Text;
        done = r.Span.To;
    }
    out.append(text.substr(done));
    return out;
}

} // namespace report

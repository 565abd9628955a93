#include "report/designer/undo/snapshot_changes.h"

#include <string>

namespace report {

namespace {

constexpr std::string_view kChangesLineEnd = "\r\n";

// A start tag of a line: the class, the attribute text and the names of the attributes.
struct TStartTag {
    size_t Indent = 0;
    std::string_view Tag, Attributes, Name;
    std::vector<std::string_view> Names;
};

// The line's start tag; none for any other line (an end tag, the header, an element holding a
// value, a line not written as the template writes them).
std::optional<TStartTag> StartTagOf(std::string_view line)
{
    const size_t open = line.find_first_not_of(' ');
    if (open == std::string_view::npos || line[open] != '<' || open + 1 >= line.size() ||
        line[open + 1] == '/' || line[open + 1] == '?')
        return std::nullopt;
    std::string_view rest = line.substr(open + 1);
    if (rest.ends_with("/>"))
        rest.remove_suffix(2);
    else if (rest.ends_with(">"))
        rest.remove_suffix(1);
    else
        return std::nullopt;
    TStartTag tag;
    tag.Indent = open;
    const size_t blank = rest.find(' ');
    tag.Tag = rest.substr(0, blank);
    if (tag.Tag.empty() || tag.Tag.find_first_of("<>/\"") != std::string_view::npos)
        return std::nullopt;
    // The attribute text as the element holds it: each attribute with the blank before it.
    tag.Attributes = blank == std::string_view::npos ? std::string_view() : rest.substr(blank);
    // name="value" pairs; a value holds no quote (it is written as a reference).
    std::string_view text = tag.Attributes;
    while (!text.empty()) {
        if (text.front() != ' ')
            return std::nullopt;
        text.remove_prefix(1);
        const size_t eq = text.find("=\"");
        if (eq == std::string_view::npos || eq == 0 || text.substr(0, eq).find(' ') != std::string_view::npos)
            return std::nullopt;
        const size_t close = text.find('"', eq + 2);
        if (close == std::string_view::npos)
            return std::nullopt;
        const std::string_view name = text.substr(0, eq);
        tag.Names.push_back(name);
        if (name == "Name" && tag.Name.empty())
            tag.Name = text.substr(eq + 2, close - eq - 2);
        text.remove_prefix(close + 1);
    }
    return tag;
}

// The next line of the text from `at` (without its end), `at` moved past it.
std::string_view NextLine(std::string_view text, size_t& at)
{
    const size_t end = text.find(kChangesLineEnd, at);
    const size_t to = end == std::string_view::npos ? text.size() : end;
    const std::string_view line = text.substr(at, to - at);
    at = end == std::string_view::npos ? text.size() : end + kChangesLineEnd.size();
    return line;
}

} // namespace

std::optional<std::vector<TfrxChangedElement>> frxChangedElements(std::string_view before, std::string_view after)
{
    std::vector<TfrxChangedElement> changed;
    size_t atBefore = 0, atAfter = 0;
    bool rootSeen = false;
    while (atBefore < before.size() || atAfter < after.size()) {
        if (atBefore >= before.size() || atAfter >= after.size())
            return std::nullopt; // lines added or removed
        const std::string_view was = NextLine(before, atBefore), is = NextLine(after, atAfter);
        const std::optional<TStartTag> tag = StartTagOf(was);
        const bool root = tag && !rootSeen;
        rootSeen = rootSeen || tag.has_value();
        if (was == is)
            continue;
        const std::optional<TStartTag> now = StartTagOf(is);
        if (root || !tag || !now || tag->Indent != now->Indent || tag->Tag != now->Tag || tag->Name.empty() ||
            tag->Name != now->Name)
            return std::nullopt;
        changed.push_back({tag->Tag, tag->Name, tag->Attributes, tag->Names == now->Names});
    }
    return changed;
}

} // namespace report

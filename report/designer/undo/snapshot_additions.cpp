#include "report/designer/undo/snapshot_additions.h"

#include <algorithm>
#include <cassert>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "platform/rtl/streams.h"
#include "report/core/model/component.h"
#include "report/core/model/objects/picture_view.h"
#include "report/core/model/report.h"
#include "report/core/model/serializer.h"
#include "report/core/xml/xml_item.h"
#include "report/core/xml/xml_writer.h"
#include "report/designer/undo/designer_pictures.h"
#include "report/designer/undo/snapshot_places.h"

namespace report {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// A parent that was not added, and its added children: the last of its list, in its order.
struct TAddedChildren {
    TfrxComponent* Parent = nullptr;
    std::vector<TfrxComponent*> Children;
};

// The added objects by parent; none when an added object has no parent, one of its descendants
// was not added, or it is not among the last of its parent's list.
std::optional<std::vector<TAddedChildren>> AddedByParent(const std::vector<TfrxComponent*>& added)
{
    const std::unordered_set<TfrxComponent*> isAdded(added.begin(), added.end());
    if (isAdded.size() != added.size())
        return std::nullopt;
    std::vector<TAddedChildren> parents;
    std::unordered_map<TfrxComponent*, size_t> parentIndex;
    size_t tops = 0;
    for (TfrxComponent* c : added) {
        TfrxComponent* parent = c->Parent();
        if (!parent)
            return std::nullopt;
        if (isAdded.count(parent))
            continue;
        ++tops;
        const TfrxObjectList& descendants = c->GetAllObjects();
        if (!std::all_of(descendants.begin(), descendants.end(), [&](TfrxComponent* d) { return isAdded.count(d); }))
            return std::nullopt;
        if (parentIndex.emplace(parent, parents.size()).second)
            parents.push_back({parent, {}});
    }
    size_t placed = 0;
    for (TAddedChildren& p : parents) {
        const TfrxObjectList& list = p.Parent->Objects();
        auto first = list.end();
        while (first != list.begin() && isAdded.count(*(first - 1)))
            --first;
        p.Children.assign(first, list.end());
        placed += p.Children.size();
    }
    // An added child followed in its parent's list by one that was there before is not counted.
    if (placed != tops)
        return std::nullopt;
    return parents;
}

// An edit of the snapshot: the bytes [At, At + Replaced) replaced by the text. Of two edits at
// one place, the one of the deeper element comes first: an empty element that ends where its
// parent's children end is closed before the parent's new children follow.
struct TEdit {
    size_t At = 0, Replaced = 0;
    std::string Text;
    size_t Depth = 0;
};

// The elements of the objects, each with its subtree, written as a template writes them at the
// indentation given.
std::string ElementsOf(const std::vector<TfrxComponent*>& objects, int indent)
{
    plat::TStringStream stream;
    TfrxXMLWriter writer(stream);
    writer.SetAutoIndent(true);
    for (TfrxComponent* c : objects) {
        TfrxXMLItem item;
        TfrxXMLSerializer serializer;
        serializer.SetOwner(c->GetReport());
        serializer.WriteDescendantTree(c, &item);
        writer.WriteRootItem(item, indent);
    }
    return stream.DataString();
}

// The edits that put the children's elements into the parent's element whose Name attribute
// stands at `at`; false when the element is not written as a template writes it.
bool ChildrenEdits(std::string_view text, size_t at, const std::vector<TfrxComponent*>& children,
                   std::vector<TEdit>& edits)
{
    const size_t newline = text.rfind('\n', at);
    const size_t lineStart = newline == std::string_view::npos ? 0 : newline + 1;
    const size_t open = text.find_first_not_of(' ', lineStart);
    const size_t lineEnd = text.find(kLineEnd, at);
    if (open >= at || text[open] != '<' || lineEnd == std::string_view::npos || lineEnd < open + 2)
        return false;
    const std::string_view indent = text.substr(lineStart, open - lineStart);
    const size_t classEnd = text.find(' ', open);
    const std::string_view className = text.substr(open + 1, classEnd - open - 1);
    const std::string endTag = std::string(indent) + "</" + std::string(className) + ">";
    const std::string elements = ElementsOf(children, static_cast<int>(indent.size()) + 2);
    if (text.substr(lineEnd - 2, 2) == "/>") {
        // A parent that had no children: its empty element opens, and ends after them.
        edits.push_back({lineEnd - 2, 1, "", indent.size()});
        edits.push_back({lineEnd + kLineEnd.size(), 0, elements + endTag + std::string(kLineEnd), indent.size()});
        return true;
    }
    if (text[lineEnd - 1] != '>')
        return false;
    // The end tag is the next line indented as the start tag that ends an element.
    const std::string closing = "\n" + std::string(indent) + "</";
    const size_t close = text.find(closing, lineEnd);
    if (close == std::string_view::npos || text.compare(close + 1, endTag.size(), endTag) != 0)
        return false;
    edits.push_back({close + 1, 0, elements, indent.size()});
    return true;
}

} // namespace

std::optional<std::string> frxSnapshotWithAdded(std::string_view snapshot, const std::vector<TfrxComponent*>& added,
                                                TfrxPictureCache* pictures)
{
    const std::optional<std::vector<TAddedChildren>> parents = AddedByParent(added);
    if (!parents)
        return std::nullopt;
    const std::unordered_map<std::string_view, size_t> names = frxSnapshotNames(snapshot);
    std::vector<TfrxPictureView*> views;
    if (pictures)
        for (TfrxComponent* c : added)
            if (auto* view = qobject_cast<TfrxPictureView*>(c))
                views.push_back(view);
    const TfrxPicturesByIndex byIndex(pictures, std::move(views));
    std::vector<TEdit> edits;
    std::string buffer;
    for (const TAddedChildren& p : *parents) {
        const auto found = names.find(frxWrittenName(buffer, p.Parent->Name()));
        if (found == names.end() || found->second == std::string_view::npos ||
            !ChildrenEdits(snapshot, found->second, p.Children, edits))
            return std::nullopt;
    }
    std::sort(edits.begin(), edits.end(),
              [](const TEdit& a, const TEdit& b) { return a.At != b.At ? a.At < b.At : a.Depth > b.Depth; });
    size_t length = snapshot.size();
    for (const TEdit& e : edits)
        length += e.Text.size() - e.Replaced;
    std::string out;
    out.reserve(length);
    size_t done = 0;
    for (const TEdit& e : edits) {
        assert(e.At >= done);
        out.append(snapshot.substr(done, e.At - done));
        out += e.Text;
        done = e.At + e.Replaced;
    }
    out.append(snapshot.substr(done));
    return out;
}

} // namespace report

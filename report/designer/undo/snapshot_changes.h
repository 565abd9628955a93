#pragma once
// What a run of the report changed in the template, read from two snapshots of it (the template
// text the undo buffer keeps): the one taken before the run and one taken after it. A template
// writes every element on a line of its own, a start tag with the object's class, its Name (but
// the root's) and its stored properties as attributes; a property at its default value is not
// written. So two snapshots with the same lines but some start tags, each still naming the same
// object of the same class and holding the same attributes, differ only in values of those
// objects' properties, and reading those attributes back into the objects undoes the change.
#include <optional>
#include <string_view>
#include <vector>

namespace report {

// A start tag the run changed: its class and its Name as the snapshot writes them, and the
// attributes it had before the run (each with the blank before it, as the element holds them).
struct TfrxChangedElement {
    std::string_view Tag, Name, Before;
};

// The start tags of `before` that differ from those of `after`, where that is all that differs
// and each names the same object with the same attributes in both; none when anything else differs
// (lines added, removed or moved, an end tag, the root element, a tag without a Name).
std::optional<std::vector<TfrxChangedElement>> frxChangedElements(std::string_view before, std::string_view after);

} // namespace report

#pragma once
// What a run of the report changed in the template, read from two snapshots of it (the template
// text the undo buffer keeps): the one taken before the run and one taken after it. A template
// writes every element on a line of its own, a start tag with the object's class, its Name (but
// the root's) and its stored properties as attributes; a property at its default value is not
// written. So two snapshots with the same lines but some start tags, each still naming the same
// object of the same class, differ only in those objects' own properties: reading the attributes
// back into the objects undoes the change where both tags hold the same attributes; where the run
// gave a property a value or took it back to its default, the object takes every stored property
// from an object made afresh from the old tag.
#include <optional>
#include <string_view>
#include <vector>

namespace report {

// A start tag the run changed: its class and its Name as the snapshot writes them, the attributes
// it had before the run (each with the blank before it, as the element holds them), and whether it
// holds the same attributes after the run (with other values).
struct TfrxChangedElement {
    std::string_view Tag, Name, Before;
    bool SameAttributes = true;
};

// The start tags of `before` that differ from those of `after`, where that is all that differs
// and each names the same object of the same class in both; none when anything else differs
// (lines added, removed or moved, an end tag, the root element, a tag without a Name).
std::optional<std::vector<TfrxChangedElement>> frxChangedElements(std::string_view before, std::string_view after);

} // namespace report

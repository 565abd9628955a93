#pragma once
// A snapshot of the report (the template text the undo buffer keeps) made again after a change
// that only added objects, as a paste placed on the page does: the snapshot taken before it, with
// the added objects' elements written into their parents' elements. A template writes every
// element on a line of its own, indented by two blanks a level, and a parent's children between
// its start and end tags in the order of its list of objects; line breaks and angle brackets in
// attribute values are written as references. So a parent's element is found by its name, and
// where its children end by its indentation.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace report {

class TfrxComponent;
class TfrxPictureCache;

// The snapshot with the elements of the added objects (each with its subtree) after those of
// their parents' other children. Every added object's descendants are among the added, and the
// added children of a parent that was not added are the last of its list. None when that does not
// hold, or a parent's element is not found once (the whole report is to be written then).
// Pictures are written by their index into the cache where one is given, as the snapshots are.
std::optional<std::string> frxSnapshotWithAdded(std::string_view snapshot, const std::vector<TfrxComponent*>& added,
                                                TfrxPictureCache* pictures);

} // namespace report

#pragma once
// A snapshot of the report (the template text the undo buffer keeps) made again after a change
// that only moved some objects: the snapshot taken before it, with the Left and Top attributes of
// each moved object's element written afresh. Writing a template gives each component's element
// its Name and writes Left and Top as numbers for every placed object, whatever their values;
// the rest of the text does not depend on where the objects stand.
#include <optional>
#include <string>
#include <vector>

#include "report/core/model/component.h"

namespace report {

// The snapshot with the objects' places as they stand; none when an object's element or one of
// its two attributes is not found once (the whole report is to be written then).
std::optional<std::string> frxSnapshotWithPlaces(const std::string& snapshot, const std::vector<TfrxComponent*>& moved);

} // namespace report

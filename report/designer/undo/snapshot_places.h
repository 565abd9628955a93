#pragma once
// A snapshot of the report (the template text the undo buffer keeps) made again after a change
// that only moved some objects: the snapshot taken before it, with the Left and Top attributes of
// each moved object's element written afresh. Writing a template gives each component's element
// its Name and writes Left and Top as numbers for every placed object, whatever their values;
// the rest of the text does not depend on where the objects stand.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "report/core/model/component.h"

namespace report {

// Where the Left and Top attributes of each element named once stand in a snapshot: read once,
// then carried over to each snapshot made from it with other places, so that a run of moves
// does not read the whole text again at each of them.
class TfrxSnapshotPlaces {
public:
    // An attribute's text in a start tag: from the blank before its name past its closing quote.
    struct TSpan {
        size_t From = 0, To = 0;
    };

    explicit TfrxSnapshotPlaces(std::string_view snapshot);
    // The snapshot these places were read from or carried to, with the objects' places as they
    // stand; these places then describe the snapshot given back. None, with nothing changed,
    // when an object's element or one of its two attributes is not found once, or an object is
    // listed twice.
    std::optional<std::string> WithPlaces(std::string_view snapshot, const std::vector<TfrxComponent*>& moved);

private:
    struct TPlace {
        TSpan Left, Top;
    };
    static constexpr size_t kUnplaced = static_cast<size_t>(-1);
    // Each name's entry in places_; kUnplaced for a name found more than once or in an element
    // without its place attributes once each.
    std::unordered_map<std::string, size_t> byName_;
    std::vector<TPlace> places_;
    // The length of the snapshot described.
    size_t size_ = 0;
};

// Where the Name attribute of each name in a snapshot stands (the blank before it); npos for a
// name found more than once. The names are as the snapshot writes them (frxWrittenName).
std::unordered_map<std::string_view, size_t> frxSnapshotNames(std::string_view snapshot);
// A component's name as a snapshot writes it, kept in the buffer given.
std::string_view frxWrittenName(std::string& buffer, const std::string& name);

// The snapshot with the objects' places as they stand; none when an object's element or one of
// its two attributes is not found once (the whole report is to be written then).
std::optional<std::string> frxSnapshotWithPlaces(const std::string& snapshot, const std::vector<TfrxComponent*>& moved);

} // namespace report

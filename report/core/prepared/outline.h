#pragma once
// The document outline of a prepared report: a tree of titles, each pointing at a page and a
// vertical position, kept as "item" elements (attributes text, page, top) of the prepared
// report's "outline" section, with a cursor that the engine moves down and up while it builds.
#include <functional>
#include <string>

#include "report/core/xml/xml_item.h"

namespace report {

class TfrxOutline {
public:
    // root: the prepared report's root element (not owned); currentPage: the index of the page
    // being built, which new entries point at.
    TfrxOutline(TfrxXMLItem* root, std::function<int()> currentPage);

    // The "outline" section, made when missing.
    TfrxXMLItem* Root() const;
    TfrxXMLItem* Cursor() const { return cursor_; }

    int GetCount() const;
    // Appends an entry under the cursor and moves the cursor to it.
    void AddItem(const std::string& text, int top);
    void LevelToChild(int index);
    void LevelRoot();
    // To the parent, unless the cursor is at the outline's root.
    void LevelUp();
    // The entry's values; page and top stay as they were when the entry has none.
    void ReadItem(int index, std::string& text, int& page, int& top) const;
    // The entries after the given one (on its level, with all their entries) move to the next
    // page by the distance from the first of them to newTop.
    void ShiftFollowingTops(TfrxXMLItem* entry, int newTop);
    // The last entry of the cursor's level; null when the level is empty.
    TfrxXMLItem* GetLastItem() const;

private:
    TfrxXMLItem* root_;
    std::function<int()> currentPage_;
    TfrxXMLItem* cursor_ = nullptr;
};

} // namespace report

#pragma once
// The document outline of a prepared report: a tree of titles, each pointing at a page and a
// vertical position, kept as "item" elements (attributes text, page, top) of the prepared
// report's "outline" section, with a cursor that the engine moves down and up while it builds.
#include <functional>
#include <string>

#include "report/core/model/services.h"
#include "report/core/xml/xml_item.h"

namespace report {

class TfrxOutline : public TfrxCustomOutline {
    Q_OBJECT

public:
    // root: the prepared report's root element (not owned); currentPage: the index of the page
    // being built, which new entries point at; pages: the prepared pages it belongs to.
    TfrxOutline(TfrxXMLItem* root, std::function<int()> currentPage, TfrxCustomPreviewPages* pages = nullptr);

    // The "outline" section, made when missing.
    TfrxXMLItem* Root() const;
    TfrxXMLItem* Cursor() const { return cursor_; }
    // Follows the prepared report to another document root; the cursor is dropped.
    void SetDocumentRoot(TfrxXMLItem* root);
    // Forgets the cursor (its entries were freed); the next entry goes to the outline's root.
    void ResetCursor() { cursor_ = nullptr; }

    int GetCount() override;
    // Appends an entry under the cursor and moves the cursor to it.
    void AddItem(const std::string& text, int top) override;
    void LevelToChild(int index) override;
    void LevelRoot() override;
    // To the parent, unless the cursor is at the outline's root.
    void LevelUp() override;
    // The entry's values; page and top stay as they were when the entry has none.
    void ReadItem(int index, std::string& text, int& page, int& top) override;
    // The entries after the given one (on its level, with all their entries) move to the next
    // page by the distance from the first of them to newTop.
    void ShiftFollowingTops(TfrxXMLItem* entry, int newTop) override;
    // The last entry of the cursor's level; null when the level is empty.
    TfrxXMLItem* GetLastItem() override;

private:
    TfrxXMLItem* root_;
    std::function<int()> currentPage_;
    TfrxXMLItem* cursor_ = nullptr;
};

} // namespace report

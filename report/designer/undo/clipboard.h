#pragma once
// TfrxClipboard: report objects exchanged with the system clipboard as plain UTF-8 text: the
// header "#ZU3 clipboard#", a line feed and a carriage return, then one element per object
// (class name, Name, then the stored properties as the template serializer writes them). The
// objects are placed relative to the selection's top-left corner, which stands at (0, 0).
#include <string>
#include <string_view>

namespace report {

class TfrxComponent;
class TfrxCustomDesigner;
class TfrxPictureCache;

class TfrxClipboard {
public:
    explicit TfrxClipboard(TfrxCustomDesigner* designer) : designer_(designer) {}

    // The designer's picture cache (not owned): picture objects carry their index into it.
    void SetPictureCache(TfrxPictureCache* cache) { pictureCache_ = cache; }

    // Puts the selected objects of the designer's current page on the system clipboard.
    void Copy();
    // Pastes the objects of the system clipboard onto the current page: they join the
    // designer's objects and, when on the page itself, its selection (the page when nothing was
    // pasted). Objects that do not suit the page, and a second band of a kind a page has once,
    // are left out silently; an element that cannot be read ends the paste, keeping what was
    // pasted before it.
    void Paste();
    // Whether the system clipboard holds text with the header; any error counts as no.
    bool PasteAvailable() const;

    // The clipboard text of the current selection (what Copy puts on the clipboard).
    std::string CopyText();
    // Pastes from a clipboard text (what Paste reads from the clipboard).
    void PasteText(std::string_view text);

    static constexpr std::string_view kHeader = "#ZU3 clipboard#";

private:
    std::string ElementOf(TfrxComponent* source, double minLeft, double minTop);
    // Whether the pasted object may stand on the current page.
    bool Suits(TfrxComponent* object) const;
    // Gives the pasted object the element's name or, when that is taken or empty, a new one.
    void NameObject(TfrxComponent* object, const std::string& name) const;

    TfrxCustomDesigner* designer_;
    TfrxPictureCache* pictureCache_ = nullptr;
};

} // namespace report

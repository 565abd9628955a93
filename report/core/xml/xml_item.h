#pragma once
// One element of the report XML store. The attributes are kept as one text of name="value"
// pairs and split only on demand (GetProp, SetProp); the store never decodes or encodes
// character sets, it keeps the bytes it is given.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace report {

// One attribute's value in an attribute text (name="value" pairs), decoded; empty when absent.
std::string frxGetAttribute(std::string_view text, std::string_view name);

class TfrxXMLItem {
public:
    TfrxXMLItem() = default;
    TfrxXMLItem(const TfrxXMLItem&) = delete;
    TfrxXMLItem& operator=(const TfrxXMLItem&) = delete;
    ~TfrxXMLItem();

    // Frees every child; an unloadable element is then flagged not loaded.
    void Clear();

    int GetCount() const
    {
        return children_ ? static_cast<int>(children_->size()) : records_ ? records_->TopCount : 0;
    }
    TfrxXMLItem* GetItem(int index) const;
    TfrxXMLItem* operator[](int index) const { return GetItem(index); }

    // A new empty child at the end.
    TfrxXMLItem* Add();
    // Room for that many children in all, when their number is known beforehand.
    void Reserve(int count);
    // Adopts a free element as the last child.
    TfrxXMLItem* AddItem(std::unique_ptr<TfrxXMLItem> item);
    // Moves a child of any element (this one included) to the end of this one's children.
    void AddItem(TfrxXMLItem* child);
    // As AddItem, then moves the element to the index.
    void InsertItem(int index, TfrxXMLItem* child);
    void InsertItem(int index, std::unique_ptr<TfrxXMLItem> item);
    // Takes this element out of its parent's children; dropping the result frees it.
    std::unique_ptr<TfrxXMLItem> Detach();

    // Index of the first child of that name (case-insensitive), -1 when none.
    int Find(std::string_view name) const;
    // That child; a missing one is appended (lookups create missing sections).
    TfrxXMLItem* FindItem(std::string_view name);
    int IndexOf(const TfrxXMLItem* item) const;

    // --- children kept as records ---
    // A printed object of a prepared page (and each object inside it) can be appended as a
    // record rather than as an element of its own: a record costs no allocation beyond its
    // attribute text, and the page's records are written, swapped out and built into objects
    // as they stand. Records turn into plain elements on the first access to the children
    // other than GetCount (GetItem, Add, Find ...), so every other operation sees elements.
    struct TRecord {
        // The name, then the attribute text, kept in the element's record storage.
        const char* Data = nullptr;
        uint32_t Size = 0;
        uint32_t NameSize = 0;
        // 0 for a child of this element, n + 1 for a child of the last record of level n.
        int32_t Level = 0;

        std::string_view Name() const { return {Data, NameSize}; }
        std::string_view Text() const { return {Data + NameSize, Size - NameSize}; }
    };
    // Appends a record of the name and attribute text (both copied); with children already
    // elements, appends an element at that place.
    void AddRecord(int level, std::string_view name, std::string_view text);
    // Room for that many records, when their number can be guessed (a page like the one before).
    void ReserveRecords(int count);
    // The children still held as records, in document order; none once they became elements.
    const std::vector<TRecord>* Records() const { return records_ ? &records_->List : nullptr; }

    // One attribute's value, decoded; empty when absent. The first match wins.
    std::string GetProp(std::string_view name) const;
    // Replaces the pair of that name in place, or appends a new one; the value is escaped.
    void SetProp(std::string_view name, std::string_view value);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // All attributes as one text.
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // Text written between start and end tag of an element without children (not read back).
    const std::string& Value() const;
    void SetValue(std::string value);
    TfrxXMLItem* Parent() const { return parent_; }
    void* Data() const { return data_; }
    void SetData(void* data) { data_ = data; }
    bool Loaded() const { return loaded_; }
    void SetLoaded(bool v) { loaded_ = v; }
    bool Unloadable() const { return unloadable_; }
    void SetUnloadable(bool v) { unloadable_ = v; }
    // Where the start tag begins in the swap file or the backing stream of a partial load.
    int64_t Offset() const { return offset_; }
    void SetOffset(int64_t offset) { offset_ = offset; }
    // Whether the offset points into the document's own swap file (else the backing stream).
    bool InSwapFile() const { return inSwapFile_; }
    void SetInSwapFile(bool v) { inSwapFile_ = v; }

private:
    using ChildList = std::vector<std::unique_ptr<TfrxXMLItem>>;
    // The records and the storage of their texts: blocks filled one after another and freed
    // together, so that a record costs no allocation of its own.
    struct TRecords {
        std::vector<TRecord> List;
        int TopCount = 0;
        std::vector<std::unique_ptr<char[]>> Blocks;
        char* Free = nullptr;
        size_t Left = 0;
        // Room for that many bytes, valid while the records live.
        char* Take(size_t size)
        {
            if (size > Left)
                AddBlock(size);
            char* taken = Free;
            Free += size;
            Left -= size;
            return taken;
        }
        void AddBlock(size_t size);
    };
    ChildList& Children();
    // Turns the records into elements (the children are then elements only).
    void MakeElements() const;
    std::unique_ptr<TfrxXMLItem> TakeChild(const TfrxXMLItem* child);
    // AddRecord where the children are elements already: the record becomes one at its place.
    void AddRecordAsElement(int level, std::string_view name, std::string_view text);
    // Position and end of the pair `name="..."` in the attribute text; npos when absent.
    std::pair<size_t, size_t> FindPair(std::string_view name) const;

    // A prepared report holds one element per printed object: the rarely used parts stay out
    // of line, so that an element is a small allocation.
    std::string name_;
    std::string text_;
    std::unique_ptr<std::string> value_;
    TfrxXMLItem* parent_ = nullptr;
    // Children are elements or records, never both; they become elements on first use.
    mutable std::unique_ptr<ChildList> children_;
    mutable std::unique_ptr<TRecords> records_;
    void* data_ = nullptr;
    int64_t offset_ = 0;
    bool loaded_ = true;
    bool unloadable_ = false;
    bool inSwapFile_ = false;
};

} // namespace report

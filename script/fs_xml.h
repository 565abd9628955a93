#pragma once
// The script engine's own small XML tree: elements with a raw attribute text, no text content.
// It holds the language grammars, the program form made by the parser and XML documents that
// scripts build. Only numeric character references and "&quot;" are understood.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace script {

class TfsXMLItem {
public:
    TfsXMLItem() = default;
    ~TfsXMLItem(); // frees the children and leaves the parent
    TfsXMLItem(const TfsXMLItem&) = delete;
    TfsXMLItem& operator=(const TfsXMLItem&) = delete;

    void Clear();                       // frees every child
    int GetCount() const { return static_cast<int>(children_.size()); }
    TfsXMLItem* GetItem(int index) const { return children_.at(static_cast<size_t>(index)); }
    TfsXMLItem* operator[](int index) const { return GetItem(index); }

    TfsXMLItem* Add();                  // a new child at the end
    // Take the item from its former parent. Raise EInvalidOperation for this item or one above
    // it, and for a document's root.
    void AddItem(TfsXMLItem* item);
    void InsertItem(int index, TfsXMLItem* item);
    int IndexOf(const std::string& name) const; // first child of that name (case-insensitive)
    TfsXMLItem* FindItem(const std::string& name); // that child, or a new one of that name
    TfsXMLItem* Root();

    std::string GetProp(const std::string& name) const;
    void SetProp(const std::string& name, const std::string& value);
    void CopyFrom(const TfsXMLItem& item);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Everything between the name and the end of the tag, for example: x="1" y="2".
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    TfsXMLItem* Parent() const { return parent_; }
    void* Data() const { return data_; }
    void SetData(void* data) { data_ = data; }

private:
    friend class TfsXMLDocument;
    void Detach();

    void* data_ = nullptr;
    std::vector<TfsXMLItem*> children_;
    std::string name_;
    TfsXMLItem* parent_ = nullptr;
    std::string text_;
    bool documentRoot_ = false; // its document frees it
};

// Reads tags from a stream through a 4096-byte buffer. When destroyed, it puts the stream just
// after the last character it consumed.
class TfsXMLReader {
public:
    explicit TfsXMLReader(std::istream& stream);
    ~TfsXMLReader();
    // Reads the XML header tag; raises "Invalid file format" when it is not one.
    void ReadHeader();
    // Reads one element with its children into the item. Returns false when the tag read was a
    // closing tag or the end of the stream (the item is then left unchanged).
    bool ReadItem(TfsXMLItem& item);

private:
    bool ReadChar(char& c);
    // Name and attribute text of the next tag; an empty name at the end of the stream.
    void ReadTag(std::string& name, std::string& attributes);

    std::istream& stream_;
    char buffer_[4096];
    int64_t bufferLength_ = 0;
    int64_t bufferIndex_ = 0;
    int64_t startPosition_ = 0;
    int64_t consumed_ = 0;
    bool positionKnown_ = false;
    std::string lastTag_;
};

class TfsXMLWriter {
public:
    TfsXMLWriter(std::ostream& stream, bool autoIndent);
    ~TfsXMLWriter();
    void WriteHeader();
    void WriteItem(const TfsXMLItem& item, int level = 0);
    void Flush();

private:
    void WriteLine(const std::string& line, int level);

    std::ostream& stream_;
    std::string pending_;
    bool autoIndent_;
};

class TfsXMLDocument {
public:
    TfsXMLDocument();
    ~TfsXMLDocument();
    TfsXMLDocument(const TfsXMLDocument&) = delete;
    TfsXMLDocument& operator=(const TfsXMLDocument&) = delete;

    TfsXMLItem* Root() const { return root_.get(); }
    bool AutoIndent() const { return autoIndent_; }
    void SetAutoIndent(bool value) { autoIndent_ = value; }

    void LoadFromStream(std::istream& stream);
    void SaveToStream(std::ostream& stream) const;
    void LoadFromFile(const std::string& fileName);
    void SaveToFile(const std::string& fileName) const;
    // Convenience for in-memory use: the text SaveToStream writes, and loading from a text.
    std::string SaveToString() const;
    void LoadFromString(const std::string& text);

private:
    bool autoIndent_ = false;
    std::unique_ptr<TfsXMLItem> root_;
};

// Escaping of attribute values: CR, LF, double quote, "<" and ">" become numeric references;
// "&quot;" becomes "&#34;"; any other "&" stays.
std::string fsXMLEscape(const std::string& text);
// Numeric references (decimal) and "&quot;" back to characters; anything else stays.
std::string fsXMLUnescape(const std::string& text);

} // namespace script

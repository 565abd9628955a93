#pragma once
// A small, lenient RTF reader: the text becomes a tree of groups, control words, control
// symbols, hexadecimal characters and text runs that keep their positions in the source; the
// tree gives the font and colour tables, lets control-word values change and sub-trees be cut,
// and writes any node back as RTF.
//
// Every node belongs to its document, which frees them all; the sub-node lists only refer to
// nodes, so a list may be cut, shared or rebuilt without copying or freeing anything.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

namespace report {

using plat::Exception;
VK_DECLARE_EXCEPTION(EGmlError, Exception)

class TGmlRtf;
class TGmlRtfNode;
using TGmlNodeList = std::vector<TGmlRtfNode*>;

// A span of the document text; an own text, when set, stands for the span.
struct TGmlStr {
    int Start = 0;
    int Length = 0;
    std::string Own;
};

class TGmlNode {
public:
    virtual ~TGmlNode() = default;
    virtual std::string GetHeader() const = 0;
    virtual std::string GetBody() const = 0;
};

class TGmlRtfNode : public TGmlNode {
public:
    explicit TGmlRtfNode(TGmlRtf* document) : document_(document) {}

    std::string GetHeader() const override;
    std::string GetBody() const override;
    virtual void WriteTo(plat::TStream& stream) const { WriteRange(stream, 0, -1); }

    TGmlRtf* Document() const { return document_; }
    TGmlRtfNode* Parent() const { return parent_; }
    TGmlStr& Header() { return header_; }
    TGmlStr& Body() { return body_; }
    const TGmlStr& Header() const { return header_; }
    const TGmlStr& Body() const { return body_; }

    // The sub-nodes: absent (empty) when the node has none.
    const TGmlNodeList& SubNodes() const { return subNodes_; }
    void SetSubNodes(TGmlNodeList nodes) { subNodes_ = std::move(nodes); }
    int SubNodeCount() const { return static_cast<int>(subNodes_.size()); }
    bool IsEmpty() const { return subNodes_.empty(); }
    // nullptr when i is negative or past the end.
    TGmlRtfNode* SubNode(int i) const;
    // Sets the parent of every descendant.
    void LinkParents();
    // Removes the node from its parent's list. The document keeps the node's memory until it
    // is freed itself, so references held elsewhere stay valid.
    void Detach();
    // -1 without a parent; raises when the parent's list does not hold the node.
    int IndexInParent() const;
    // The sub-nodes first..last (last -1: the last one), shared.
    TGmlNodeList SubNodeRange(int first, int last) const;
    // Writes sub-nodes first..last (last -1: the last one); a blank follows a control word
    // that the list continues with a text run.
    void WriteRange(plat::TStream& stream, int first, int last) const;
    // The first descendant (depth first, the node itself excluded) whose header is the name.
    TGmlRtfNode* FindNode(std::string_view name) const;
    // Every node, the node itself included, in pre-order whose header is the name (an empty
    // name matches all); with max >= 1 the walk stops at max nodes.
    TGmlNodeList FindNodes(std::string_view name, int max = 0) const;

protected:
    std::string SpanText(const TGmlStr& span) const;
    void WriteText(plat::TStream& stream, std::string_view text) const;

private:
    friend class TGmlRtf;
    void CollectNodes(std::string_view name, int max, TGmlNodeList& out) const;

    TGmlRtf* document_;
    TGmlRtfNode* parent_ = nullptr;
    TGmlStr header_;
    TGmlStr body_;
    TGmlNodeList subNodes_;
};

// A braced group.
class TGmlRtfGroup : public TGmlRtfNode {
public:
    using TGmlRtfNode::TGmlRtfNode;
    void WriteTo(plat::TStream& stream) const override;
};

// A run of plain characters; written without its CR and LF characters.
class TGmlRtfText : public TGmlRtfNode {
public:
    using TGmlRtfNode::TGmlRtfNode;
    void WriteTo(plat::TStream& stream) const override;
};

// A control word: the name is the header.
class TGmlRtfControl : public TGmlRtfNode {
public:
    using TGmlRtfNode::TGmlRtfNode;
    void WriteTo(plat::TStream& stream) const override;
    bool HasValue() const { return hasValue_; }
    // Raises "RTF control word doesn't have a value" without one.
    int32_t GetValue() const;
    void SetValue(int32_t v);

private:
    bool hasValue_ = false;
    int32_t value_ = 0;
};

// A hexadecimal character \'hh.
class TGmlRtfNumber : public TGmlRtfNode {
public:
    TGmlRtfNumber(TGmlRtf* document, uint8_t value) : TGmlRtfNode(document), value_(value) {}
    void WriteTo(plat::TStream& stream) const override;
    uint8_t Value() const { return value_; }

private:
    uint8_t value_;
};

// A control symbol: the one character after the backslash.
class TGmlRtfSymbol : public TGmlRtfNode {
public:
    TGmlRtfSymbol(TGmlRtf* document, char symbol) : TGmlRtfNode(document), symbol_(symbol) {}
    void WriteTo(plat::TStream& stream) const override;
    char Symbol() const { return symbol_; }

private:
    char symbol_;
};

// One colour-table entry: its red, green and blue control words (nodes of the tree).
struct TGmlRtfColor {
    TGmlRtfControl* Red = nullptr;
    TGmlRtfControl* Green = nullptr;
    TGmlRtfControl* Blue = nullptr;
};

class TGmlRtf {
public:
    // Groups nested deeper than this are a parse error rather than a risk to the stack.
    static constexpr int kMaxDepth = 256;

    // Parses the 8-bit RTF text; raises EGmlError (or EConvertError for a control-word value
    // beyond 32 bits) on malformed input.
    explicit TGmlRtf(std::string text);
    ~TGmlRtf();
    TGmlRtf(const TGmlRtf&) = delete;
    TGmlRtf& operator=(const TGmlRtf&) = delete;

    const std::string& Text() const { return text_; }
    TGmlRtfNode& Root() { return *root_; }
    const TGmlRtfNode& Root() const { return *root_; }

    int FontCount() const { return static_cast<int>(fonts_.size()); }
    TGmlRtfNode* FontAt(int i) const;
    int ColorCount() const { return static_cast<int>(colors_.size()); }
    const TGmlRtfColor* ColorAt(int i) const;

    // The span's own text, else its characters, never past the end of the text.
    std::string SpanText(const TGmlStr& span) const;

    // A new group of the document (not part of the tree) holding the given nodes; they keep
    // their parents.
    TGmlRtfGroup* CreateGroup(TGmlNodeList subNodes);

private:
    class Reader;
    template <class T, class... Args>
    T* Make(Args&&... args);
    void BuildFontList();
    void BuildColorList();

    std::string text_;
    std::vector<std::unique_ptr<TGmlRtfNode>> nodes_; // every node of the document
    TGmlRtfNode* root_ = nullptr;
    std::vector<TGmlRtfNode*> fonts_;
    std::vector<TGmlRtfColor> colors_;
};

// The value of the group's first "f" word (-1 without one).
int GmlFontNumber(const TGmlRtfNode& font);
// The value of the group's first "fcharset" word (0 without one).
int GmlFontCharset(const TGmlRtfNode& font);
// The body of the group's first direct text run without one trailing ";".
std::string GmlFontName(const TGmlRtfNode& font);
// "\redR\greenG\blueB".
std::string GmlColorText(const TGmlRtfColor& color);

} // namespace report

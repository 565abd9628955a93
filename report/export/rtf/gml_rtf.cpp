#include "report/export/rtf/gml_rtf.h"

#include <algorithm>
#include <cassert>
#include <new>

#include "platform/rtl/hex_digits.h"
#include "platform/rtl/sysutils.h"

namespace report {

namespace {

std::string Range(int a, int b) { return "[" + std::to_string(a) + ", " + std::to_string(b); }

bool IsLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }

} // namespace

// ---------------------------------------------------------------- nodes

std::string TGmlRtfNode::SpanText(const TGmlStr& span) const { return document_->SpanText(span); }
std::string TGmlRtfNode::GetHeader() const { return SpanText(header_); }
std::string TGmlRtfNode::GetBody() const { return SpanText(body_); }

void TGmlRtfNode::WriteText(plat::TStream& stream, std::string_view text) const
{
    if (!text.empty())
        stream.WriteBytes(text);
}

TGmlRtfNode* TGmlRtfNode::SubNode(int i) const
{
    return i < 0 || i >= SubNodeCount() ? nullptr : subNodes_[static_cast<size_t>(i)];
}

void TGmlRtfNode::LinkParents()
{
    for (TGmlRtfNode* node : subNodes_) {
        node->parent_ = this;
        node->LinkParents();
    }
}

void TGmlRtfNode::Detach()
{
    if (!parent_)
        return;
    auto& list = parent_->subNodes_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    parent_ = nullptr;
}

int TGmlRtfNode::IndexInParent() const
{
    if (!parent_)
        return -1;
    const auto& list = parent_->subNodes_;
    const auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end())
        throw EGmlError("RTF node is not contained in the list of parent's subnodes");
    return static_cast<int>(it - list.begin());
}

TGmlNodeList TGmlRtfNode::SubNodeRange(int first, int last) const
{
    if (last == -1)
        last = SubNodeCount() - 1;
    if (first < 0 || last < first || last >= SubNodeCount())
        throw EGmlError("Invalid range of subnodes " + Range(first, last) + "]");
    return TGmlNodeList(subNodes_.begin() + first, subNodes_.begin() + last + 1);
}

void TGmlRtfNode::WriteRange(plat::TStream& stream, int first, int last) const
{
    if (IsEmpty())
        return;
    if (last == -1)
        last = SubNodeCount() - 1;
    if (first < 0 || last >= SubNodeCount() || last < first)
        throw EGmlError("Invalid range " + Range(first, last) + "] for serialization");
    for (int i = first; i <= last; ++i) {
        const TGmlRtfNode* node = subNodes_[static_cast<size_t>(i)];
        node->WriteTo(stream);
        if (dynamic_cast<const TGmlRtfControl*>(node) && dynamic_cast<const TGmlRtfText*>(SubNode(i + 1)))
            stream.WriteBytes(" ");
    }
}

TGmlRtfNode* TGmlRtfNode::FindNode(std::string_view name) const
{
    for (TGmlRtfNode* node : subNodes_) {
        if (node->GetHeader() == name)
            return node;
        if (TGmlRtfNode* found = node->FindNode(name))
            return found;
    }
    return nullptr;
}

void TGmlRtfNode::CollectNodes(std::string_view name, int max, TGmlNodeList& out) const
{
    if (max >= 1 && static_cast<int>(out.size()) >= max)
        return;
    if (name.empty() || GetHeader() == name)
        out.push_back(const_cast<TGmlRtfNode*>(this));
    for (const TGmlRtfNode* node : subNodes_)
        node->CollectNodes(name, max, out);
}

TGmlNodeList TGmlRtfNode::FindNodes(std::string_view name, int max) const
{
    TGmlNodeList out;
    CollectNodes(name, max, out);
    return out;
}

void TGmlRtfGroup::WriteTo(plat::TStream& stream) const
{
    stream.WriteBytes("{");
    WriteRange(stream, 0, -1);
    stream.WriteBytes("}");
}

void TGmlRtfText::WriteTo(plat::TStream& stream) const
{
    std::string text = GetBody();
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }),
               text.end());
    WriteText(stream, text);
}

int32_t TGmlRtfControl::GetValue() const
{
    if (!hasValue_)
        throw EGmlError("RTF control word doesn't have a value");
    return value_;
}

void TGmlRtfControl::SetValue(int32_t v)
{
    hasValue_ = true;
    value_ = v;
}

void TGmlRtfControl::WriteTo(plat::TStream& stream) const
{
    WriteText(stream, "\\" + GetHeader());
    if (hasValue_)
        WriteText(stream, std::to_string(value_));
}

void TGmlRtfNumber::WriteTo(plat::TStream& stream) const
{
    static const char kDigits[] = "0123456789abcdef";
    const char text[4] = {'\\', '\'', kDigits[value_ >> 4], kDigits[value_ & 15]};
    stream.WriteBytes(std::string_view(text, 4));
}

void TGmlRtfSymbol::WriteTo(plat::TStream& stream) const
{
    const char text[2] = {'\\', symbol_};
    stream.WriteBytes(std::string_view(text, 2));
}

// ---------------------------------------------------------------- reader

// Reads one range of the text into nodes of the document. Every rule saves the position and
// restores it when it does not match.
class TGmlRtf::Reader {
public:
    enum Token { kEnd = 0, kControl = 256, kOpen = 257, kClose = 258 };

    Reader(TGmlRtf& doc, int first, int last) : doc_(doc), text_(doc.text_), pos_(first), last_(last) {}

    TGmlNodeList ReadSequence()
    {
        TGmlNodeList list;
        for (;;) {
            TGmlRtfNode* node = ReadControlWord();
            if (!node) node = ReadGroup();
            if (!node) node = ReadHexChar();
            if (!node) node = ReadControlSymbol();
            if (!node) node = ReadText();
            if (!node)
                return list;
            list.push_back(node);
        }
    }

private:
    int Peek(int offset = 0) const
    {
        const int p = pos_ + offset;
        if (p > last_)
            return 0;
        if (p < 0 || p >= static_cast<int>(text_.size()))
            throw EGmlError("The specified index " + std::to_string(p) + " is out of bounds " +
                            Range(0, static_cast<int>(text_.size()) - 1) + "]");
        return static_cast<unsigned char>(text_[static_cast<size_t>(p)]);
    }

    int ReadSymbol()
    {
        const int c = Peek();
        if (c == 0)
            return kEnd;
        if (c == '\\') {
            const int next = Peek(1);
            if (next == '\\' || next == '{' || next == '}') {
                pos_ += 2;
                return next;
            }
            ++pos_;
            return kControl;
        }
        ++pos_;
        return c == '{' ? kOpen : c == '}' ? kClose : c;
    }

    void Save() { saved_.push_back(pos_); }
    void Drop() { Pop(); }
    void Restore() { pos_ = Pop(); }
    int Pop()
    {
        if (saved_.empty())
            throw EGmlError("Parser stack is empty");
        const int p = saved_.back();
        saved_.pop_back();
        return p;
    }
    template <class T>
    T* NoMatch()
    {
        Restore();
        return nullptr;
    }

    TGmlRtfNode* ReadControlWord()
    {
        Save();
        const int start = pos_;
        if (ReadSymbol() != kControl)
            return NoMatch<TGmlRtfNode>();
        const int nameStart = pos_;
        while (pos_ - nameStart < 32 && IsLetter(Peek()))
            ++pos_;
        if (pos_ == nameStart)
            return NoMatch<TGmlRtfNode>();
        const int nameLength = pos_ - nameStart;
        const bool negative = Peek() == '-';
        if (Peek() == '-' || Peek() == '+')
            ++pos_;
        const int digitsStart = pos_;
        while (pos_ - digitsStart < 10 && IsDigit(Peek()))
            ++pos_;
        auto* node = doc_.Make<TGmlRtfControl>(&doc_);
        node->Header() = {nameStart, nameLength, {}};
        if (pos_ > digitsStart) {
            const std::string digits = text_.substr(static_cast<size_t>(digitsStart),
                                                    static_cast<size_t>(pos_ - digitsStart));
            node->SetValue(plat::StrToInt((negative ? "-" : "") + digits));
        }
        if (Peek() == ' ')
            ++pos_;
        node->Body() = {start, pos_ - start, {}};
        Drop();
        return node;
    }

    TGmlRtfNode* ReadGroup()
    {
        Save();
        if (ReadSymbol() != kOpen)
            return NoMatch<TGmlRtfNode>();
        if (depth_ >= kMaxDepth)
            throw EGmlError("RTF groups are nested deeper than " + std::to_string(kMaxDepth) + " levels");
        const size_t mark = doc_.nodes_.size();
        const int bodyStart = pos_;
        ++depth_;
        TGmlNodeList inner = ReadSequence();
        --depth_;
        const int bodyEnd = pos_;
        if (inner.empty() || ReadSymbol() != kClose) {
            doc_.nodes_.resize(mark); // the nodes read for the group go with it
            return NoMatch<TGmlRtfNode>();
        }
        auto* group = doc_.Make<TGmlRtfGroup>(&doc_);
        group->Body() = {bodyStart, bodyEnd - bodyStart, {}};
        group->SetSubNodes(std::move(inner));
        Drop();
        return group;
    }

    TGmlRtfNode* ReadHexChar()
    {
        if (Peek() != '\\' || Peek(1) != '\'')
            return nullptr;
        const int high = plat::HexDigitValue(Peek(2));
        const int low = high < 0 ? -1 : plat::HexDigitValue(Peek(3));
        if (low < 0)
            return nullptr;
        auto* node = doc_.Make<TGmlRtfNumber>(&doc_, static_cast<uint8_t>(high * 16 + low));
        node->Body() = {pos_, 4, {}};
        pos_ += 4;
        return node;
    }

    TGmlRtfNode* ReadControlSymbol()
    {
        // A backslash at the very end has no symbol to go with: it stays unread.
        const int symbol = Peek(1);
        if (Peek() != '\\' || symbol == 0 || IsLetter(symbol))
            return nullptr;
        auto* node = doc_.Make<TGmlRtfSymbol>(&doc_, static_cast<char>(symbol));
        node->Body() = {pos_, 2, {}};
        pos_ += 2;
        return node;
    }

    TGmlRtfNode* ReadText()
    {
        const int start = pos_;
        for (int c = Peek(); c != 0 && c != '\\' && c != '{' && c != '}'; c = Peek())
            ++pos_;
        if (pos_ == start)
            return nullptr;
        auto* node = doc_.Make<TGmlRtfText>(&doc_);
        node->Body() = {start, pos_ - start, {}};
        return node;
    }

    TGmlRtf& doc_;
    const std::string& text_;
    int pos_;
    int last_;
    int depth_ = 0;
    std::vector<int> saved_;
};

// ---------------------------------------------------------------- document

template <class T, class... Args>
T* TGmlRtf::Make(Args&&... args)
{
    auto node = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = node.get();
    nodes_.push_back(std::move(node));
    return raw;
}

TGmlRtf::TGmlRtf(std::string text) : text_(std::move(text))
{
    const int length = static_cast<int>(text_.size());
    root_ = Make<TGmlRtfNode>(this);
    root_->Body() = {0, length, {}};
    const int first = 0, last = length - 1;
    if (!(0 <= first && first < last && last < length))
        throw EGmlError("Range for parsing " + Range(first, last + 1) + ") is out of bounds " +
                        Range(0, length) + ")");
    root_->SetSubNodes(Reader(*this, first, last).ReadSequence());
    root_->LinkParents();
    if (!root_->IsEmpty()) {
        BuildFontList();
        BuildColorList();
    }
}

TGmlRtf::~TGmlRtf() = default;

TGmlRtfNode* TGmlRtf::FontAt(int i) const
{
    return i < 0 || i >= FontCount() ? nullptr : fonts_[static_cast<size_t>(i)];
}

const TGmlRtfColor* TGmlRtf::ColorAt(int i) const
{
    return i < 0 || i >= ColorCount() ? nullptr : &colors_[static_cast<size_t>(i)];
}

std::string TGmlRtf::SpanText(const TGmlStr& span) const
{
    if (!span.Own.empty())
        return span.Own;
    const int size = static_cast<int>(text_.size());
    if (span.Start < 0 || span.Start >= size || span.Length <= 0)
        return {};
    const int length = std::min(span.Length, size - span.Start);
    try {
        return text_.substr(static_cast<size_t>(span.Start), static_cast<size_t>(length));
    } catch (const std::bad_alloc&) {
        throw EGmlError("Failed to allocate " + std::to_string(length) + " bytes");
    }
}

TGmlRtfGroup* TGmlRtf::CreateGroup(TGmlNodeList subNodes)
{
    auto* group = Make<TGmlRtfGroup>(this);
    group->SetSubNodes(std::move(subNodes));
    return group;
}

void TGmlRtf::BuildFontList()
{
    const TGmlRtfNode* table = root_->FindNode("fonttbl");
    if (!table || !table->Parent())
        return;
    const TGmlNodeList& siblings = table->Parent()->SubNodes();
    auto it = std::find(siblings.begin(), siblings.end(), table);
    for (++it; it != siblings.end(); ++it)
        if (dynamic_cast<TGmlRtfGroup*>(*it))
            fonts_.push_back(*it);
}

void TGmlRtf::BuildColorList()
{
    const TGmlRtfNode* table = root_->FindNode("colortbl");
    if (!table || !table->Parent())
        return;
    const TGmlNodeList& siblings = table->Parent()->SubNodes();
    auto it = std::find(siblings.begin(), siblings.end(), table);
    TGmlRtfColor pending;
    int filled = 0;
    for (++it; it != siblings.end(); ++it) {
        auto* word = dynamic_cast<TGmlRtfControl*>(*it);
        if (!word)
            continue;
        const std::string name = word->GetHeader();
        TGmlRtfControl** slot = name == "red"     ? &pending.Red
                                : name == "green" ? &pending.Green
                                : name == "blue"  ? &pending.Blue
                                                  : nullptr;
        if (!slot)
            continue;
        if (*slot)
            throw EGmlError("Invalid RTF color table");
        *slot = word;
        if (++filled == 3) {
            colors_.push_back(pending);
            pending = {};
            filled = 0;
        }
    }
    if (filled != 0)
        throw EGmlError("Invalid RTF color table");
}

// ---------------------------------------------------------------- table readers

namespace {

int ValueOfFirst(const TGmlRtfNode& group, std::string_view name, int absent)
{
    const auto* word = dynamic_cast<const TGmlRtfControl*>(group.FindNode(name));
    return word ? word->GetValue() : absent;
}

} // namespace

int GmlFontNumber(const TGmlRtfNode& font) { return ValueOfFirst(font, "f", -1); }
int GmlFontCharset(const TGmlRtfNode& font) { return ValueOfFirst(font, "fcharset", 0); }

std::string GmlFontName(const TGmlRtfNode& font)
{
    for (const TGmlRtfNode* node : font.SubNodes()) {
        if (!dynamic_cast<const TGmlRtfText*>(node))
            continue;
        std::string name = node->GetBody();
        if (!name.empty() && name.back() == ';')
            name.pop_back();
        return name;
    }
    return {};
}

std::string GmlColorText(const TGmlRtfColor& color)
{
    return "\\red" + std::to_string(color.Red->GetValue()) + "\\green" +
           std::to_string(color.Green->GetValue()) + "\\blue" + std::to_string(color.Blue->GetValue());
}

} // namespace report

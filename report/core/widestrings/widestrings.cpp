#include "report/core/widestrings/widestrings.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/rtl/streams.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "report/core/widestrings/wide_conversions.h"

namespace report {

uint64_t TWideStrings::NewStamp()
{
    static std::atomic<uint64_t> stamps{0};
    return stamps.fetch_add(1, std::memory_order_relaxed) + 1;
}

std::u16string TWideStrings::GetLine(int index) const
{
    return InRange(index) ? Lines()[index].text : std::u16string();
}

int32_t TWideStrings::GetObject(int index) const { return InRange(index) ? Lines()[index].value : 0; }

void TWideStrings::Put(int index, const std::u16string& text)
{
    if (index == GetCount())
        Add(text);
    else if (InRange(index)) {
        Lines()[index].text = text;
        Changed();
    } else {
        throw plat::Exception("Wide String Out of Bounds");
    }
}

void TWideStrings::PutObject(int index, int32_t value)
{
    if (InRange(index)) {
        Lines()[index].value = value;
        Changed();
    }
}

int TWideStrings::AddObject(const std::u16string& text, int32_t value)
{
    Lines().push_back({text, value});
    Changed();
    return GetCount() - 1;
}

void TWideStrings::Delete(int index)
{
    if (!InRange(index))
        throw plat::EListError(plat::Format("List index out of bounds (%d)", {index}));
    std::vector<TWString>& lines = Lines();
    lines.erase(lines.begin() + index);
    Changed();
}

int TWideStrings::IndexOf(const std::u16string& text) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (Lines()[i].text == text)
            return i;
    return -1;
}

void TWideStrings::AddStrings(const TWideStrings& source)
{
    const std::vector<TWString> copy = source.Lines(); // source may be this list
    std::vector<TWString>& lines = Lines();
    lines.insert(lines.end(), copy.begin(), copy.end());
    Changed();
}

std::u16string TWideStrings::GetText() const
{
    std::u16string text;
    for (const TWString& line : Lines()) {
        text += line.text;
        text += u"\r\n";
    }
    return text;
}

namespace {

// Past the line break at `pos`: a NUL, a CR, a LF and a line separator, each where it comes in
// this order, end one line.
template <class Unit>
size_t SkipBreak(std::basic_string_view<Unit> text, size_t pos, std::basic_string_view<Unit> separator)
{
    for (const Unit c : {Unit(0), Unit(13), Unit(10)})
        if (pos < text.size() && text[pos] == c)
            ++pos;
    if (text.substr(pos, separator.size()) == separator)
        pos += separator.size();
    return pos;
}

} // namespace

void TWideStrings::SetText(std::u16string_view text)
{
    // The lines' storage is used again: text objects set their text at every printed row.
    const auto isBreak = [](char16_t c) { return c > 13 ? c == 0x2028 : c == 0 || c == 10 || c == 13; };
    pendingLine_ = false;
    size_t count = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = pos;
        while (end < text.size() && !isBreak(text[end]))
            ++end;
        ReusedLine(count++).text.assign(text.substr(pos, end - pos));
        pos = SkipBreak(text, end, std::u16string_view(u"\u2028"));
    }
    lines_.resize(count);
    Changed();
}

namespace {

// Whether the UTF-8 text is one line (it has characters and no break) that SetUTF8Text reads
// exactly.
bool IsOneExactLine(std::string_view utf8)
{
    if (utf8.empty())
        return false;
    // Eight bytes at a time while they are ASCII other than NUL, LF and CR.
    constexpr uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
    const auto hasZeroByte = [](uint64_t w) { return (w - kOnes) & ~w & kHighs; };
    size_t pos = 0;
    for (; utf8.size() - pos >= 8; pos += 8) {
        uint64_t w;
        std::memcpy(&w, utf8.data() + pos, sizeof w);
        if ((w & kHighs) || hasZeroByte(w) || hasZeroByte(w ^ (kOnes * 10)) || hasZeroByte(w ^ (kOnes * 13)))
            break;
    }
    while (pos < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[pos]);
        if (b < 0x80) {
            if (b == 0 || b == 10 || b == 13)
                return false;
            ++pos;
        } else if (b == 0xE2 && utf8.substr(pos + 1, 2) == "\x80\xA8") {
            return false;
        } else {
            char16_t units[2];
            bool exact = true;
            frxReadUTF8Char(utf8, pos, units, exact);
            if (!exact)
                return false;
        }
    }
    return true;
}

} // namespace

void TWideStrings::ReadPendingLine() const
{
    pendingLine_ = false;
    if (lines_.empty())
        lines_.emplace_back();
    lines_.resize(1);
    lines_[0].value = 0;
    lines_[0].text.clear();
    frxAppendUTF8ToWide(lines_[0].text, std::string_view(pendingText_.data(), pendingText_.size()));
}

bool TWideStrings::SetUTF8Text(std::string_view utf8)
{
    // One line, with or without a final CR LF (a text object's printed text has one).
    if (const std::string_view line = utf8.ends_with("\r\n") ? utf8.substr(0, utf8.size() - 2) : utf8;
        IsOneExactLine(line)) {
        pendingText_.assign(line.begin(), line.end());
        pendingLine_ = true;
        Changed();
        return true;
    }
    pendingLine_ = false;
    // A line is read straight into its own storage, with room for the rest of the text (a byte
    // gives at most one unit), while that rest is short: printed texts mostly are. A longer rest
    // goes through one scratch buffer, so that no line's storage is filled, or kept, for the whole
    // rest of a long text.
    constexpr size_t kDirectRoom = 256;
    bool joinedBack = true;
    size_t count = 0;
    size_t pos = 0;
    while (pos < utf8.size()) {
        std::u16string& line = ReusedLine(count++).text;
        const size_t rest = utf8.size() - pos;
        std::u16string* into = &line;
        if (rest > kDirectRoom) {
            thread_local std::u16string scratch;
            into = &scratch;
        }
        if (into->size() < rest)
            into->resize(rest);
        const auto length = static_cast<size_t>(frxConvertUTF8(utf8, pos, into->data(), true, joinedBack) - into->data());
        if (into == &line)
            line.resize(length);
        else
            line.assign(into->data(), length);
        if (pos == utf8.size())
            break;
        const size_t lineEnd = pos;
        pos = SkipBreak(utf8, lineEnd, std::string_view("\xE2\x80\xA8"));
        joinedBack = joinedBack && pos - lineEnd == 2 && utf8[lineEnd] == '\r';
    }
    lines_.resize(count);
    Changed();
    return joinedBack;
}

bool TWideStrings::SameText(std::u16string_view text) const
{
    size_t at = 0;
    for (const TWString& line : Lines()) {
        const size_t length = line.text.size();
        if (text.size() - at < length + 2 || text.substr(at, length) != line.text ||
            text.substr(at + length, 2) != u"\r\n")
            return false;
        at += length + 2;
    }
    return at == text.size();
}

bool TWideStrings::AnyLineHolds(std::string_view ascii) const
{
    if (pendingLine_) // ASCII bytes of UTF-8 are the characters themselves
        return std::string_view(pendingText_.data(), pendingText_.size()).find(ascii) != std::string_view::npos;
    const std::u16string wide(ascii.begin(), ascii.end());
    return std::any_of(lines_.begin(), lines_.end(),
                       [&wide](const TWString& line) { return line.text.find(wide) != std::u16string::npos; });
}

void TWideStrings::LoadFromStream(plat::TStream& stream)
{
    const std::string bytes = stream.ReadToEnd();
    if (bytes.size() > 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        std::u16string text;
        text.reserve(bytes.size() / 2);
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
            text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                          (static_cast<unsigned char>(bytes[i + 1]) << 8));
        SetText(text);
    } else {
        SetText(frxAnsiToWide(bytes, DEFAULT_CHARSET, 0));
    }
}

void TWideStrings::SaveToStream(plat::TStream& stream) const
{
    const std::u16string text = GetText();
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t u : text) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    stream.WriteBytes(bytes);
}

void TWideStrings::LoadFromFile(const std::string& fileName)
{
    plat::TFileStream file(fileName, plat::fmOpenRead | plat::fmShareDenyWrite);
    LoadFromStream(file);
}

void TWideStrings::SaveToFile(const std::string& fileName) const
{
    // The file starts with the UTF-16 signature, so that LoadFromFile reads it back as written.
    plat::TStringStream stream(std::string("\xFF\xFE", 2));
    stream.Seek(0, plat::soFromEnd);
    SaveToStream(stream);
    plat::SaveFileAtomically(fileName, stream.DataString());
}

void TWideStrings::Assign(const plat::TStrings& source)
{
    std::vector<TWString> lines;
    for (int i = 0; i < source.Count(); ++i)
        lines.push_back({plat::Utf8ToUtf16(source.Get(i)),
                         static_cast<int32_t>(reinterpret_cast<intptr_t>(source.GetObject(i)))});
    pendingLine_ = false;
    lines_ = std::move(lines);
    Changed();
}

void TWideStrings::AssignToTarget(plat::TStrings& target) const
{
    target.BeginUpdate();
    try {
        target.Clear();
        for (const TWString& line : Lines())
            target.AddObject(frxWideToUTF8(line.text), reinterpret_cast<void*>(intptr_t(line.value)));
    } catch (...) {
        target.EndUpdate();
        throw;
    }
    target.EndUpdate();
}

std::vector<std::string> TWideStrings::WriteUTF8() const
{
    std::vector<std::string> items;
    const std::vector<TWString>& lines = Lines();
    items.reserve(lines.size());
    for (const TWString& line : lines)
        items.push_back(frxWideToUTF8(line.text));
    return items;
}

void TWideStrings::ReadUTF8(const std::vector<std::string>& items)
{
    Clear();
    for (const std::string& item : items)
        Add(frxUTF8ToWide(item));
}

void TWideStrings::ReadStrings(const std::vector<std::string>& ansiItems)
{
    Clear();
    for (const std::string& item : ansiItems)
        Add(frxAnsiToWide(item, DEFAULT_CHARSET, 0));
}

} // namespace report

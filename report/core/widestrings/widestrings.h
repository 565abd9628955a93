#pragma once
// TWideStrings: the list of UTF-16 lines that text objects, the text layout and the exports use.
// Each line carries a 32-bit value (the line's "object").
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/rtl/exceptions.h"

namespace plat {
class TStream;
class TStrings;
} // namespace plat

namespace report {

class TWideStrings {
public:
    TWideStrings() = default;
    TWideStrings(const TWideStrings& other) = default;
    TWideStrings& operator=(const TWideStrings& other) = default;

    // Names the list's content: every change gives a stamp no list had before, a copy takes the
    // stamp of its source. Two lists with one stamp hold the same lines (the reverse need not
    // hold), so a caller can tell that a list is unchanged without comparing its lines.
    uint64_t Stamp() const { return stamp_; }

    void Clear()
    {
        pendingLine_ = false;
        lines_.clear();
        Changed();
    }
    int GetCount() const { return pendingLine_ ? 1 : static_cast<int>(lines_.size()); }

    // The empty text / 0 for an index out of range.
    std::u16string GetLine(int index) const;
    // The same without a copy; good until the list changes.
    std::u16string_view LineView(int index) const
    {
        return InRange(index) ? std::u16string_view(Lines()[static_cast<size_t>(index)].text) : std::u16string_view();
    }
    int32_t GetObject(int index) const;
    // Index = count appends; any other index out of range raises "Wide String Out of Bounds".
    void Put(int index, const std::u16string& text);
    void PutObject(int index, int32_t value); // ignored out of range

    int Add(const std::u16string& text) { return AddObject(text, 0); }
    int AddObject(const std::u16string& text, int32_t value);
    // Raises EListError "List index out of bounds (%d)" for an index out of range.
    void Delete(int index);
    int IndexOf(const std::u16string& text) const;
    void AddStrings(const TWideStrings& source);

    // Every line followed by CR LF (the last one too).
    std::u16string GetText() const;
    // Cuts the text at NUL, LF, CR and U+2028; CR LF ends one line, a final break adds no line.
    void SetText(std::u16string_view text);
    // The same from UTF-8 read as frxUTF8ToWide reads it, each line converted straight into its
    // storage. True when the lines, joined by CR LF, are the text but a final CR LF byte for byte
    // (the text is exact UTF-8 and each of its breaks is one CR LF). A text of one exact line
    // (as most printed texts are) is kept as it is and read into its line only when a line is
    // first asked for: a list's lines are often replaced before anyone reads them.
    bool SetUTF8Text(std::string_view utf8);
    // Whether GetText would give this text (without making it).
    bool SameText(std::u16string_view text) const;
    // Whether a line holds `ascii` (ASCII without a break), looked for without making the text
    // and without reading a kept UTF-8 line.
    bool AnyLineHolds(std::string_view ascii) const;

    // A stream that starts with FF FE holds UTF-16LE text; anything else is ANSI text (CP1250).
    void LoadFromStream(plat::TStream& stream);
    // UTF-16LE without signature.
    void SaveToStream(plat::TStream& stream) const;
    void LoadFromFile(const std::string& fileName);
    // The UTF-16 signature, then the text; written beside the file and renamed over it when
    // complete.
    void SaveToFile(const std::string& fileName) const;

    void Assign(const TWideStrings& source) { *this = source; }
    // Exchanges lines and stamps, without copying a line.
    void Swap(TWideStrings& other) noexcept
    {
        lines_.swap(other.lines_);
        pendingText_.swap(other.pendingText_);
        std::swap(pendingLine_, other.pendingLine_);
        std::swap(stamp_, other.stamp_);
    }
    // From a list of the platform (UTF-8 lines): lines and their values.
    void Assign(const plat::TStrings& source);
    // Into a list of the platform: cleared, then every line as UTF-8 with its value.
    void AssignToTarget(plat::TStrings& target) const;

    // Stored forms of the list in templates: "UTF8" (one UTF-8 item per line, read and written)
    // and the legacy "Strings" (8-bit items in the ANSI code page, read only). Both are stored
    // only when the list has lines, and both readers clear the list first.
    bool HasStoredLines() const { return pendingLine_ || !lines_.empty(); }
    std::vector<std::string> WriteUTF8() const;
    void ReadUTF8(const std::vector<std::string>& items);
    void ReadStrings(const std::vector<std::string>& ansiItems);

private:
    struct TWString {
        std::u16string text;
        int32_t value = 0;
    };
    // Line `index` (at most one past the last) with value 0, its text's storage kept for reuse.
    TWString& ReusedLine(size_t index)
    {
        if (index == lines_.size())
            lines_.emplace_back();
        lines_[index].value = 0;
        return lines_[index];
    }
    bool InRange(int index) const { return index >= 0 && index < GetCount(); }
    void Changed() { stamp_ = NewStamp(); }
    static uint64_t NewStamp();
    // The lines, with a kept UTF-8 line read into them first.
    std::vector<TWString>& Lines() const
    {
        if (pendingLine_)
            ReadPendingLine();
        return lines_;
    }
    void ReadPendingLine() const;

    // Mutable for the kept line, which is read into them on first use (the content is the same).
    mutable std::vector<TWString> lines_;
    // The one exact line of UTF-8 the lines stand for while pendingLine_ is set.
    // (Not a string: lists are swapped at every printed row, and swapping vectors swaps pointers.)
    mutable std::vector<char> pendingText_;
    mutable bool pendingLine_ = false;
    uint64_t stamp_ = 0; // every new empty list holds the same (no) lines
};

} // namespace report

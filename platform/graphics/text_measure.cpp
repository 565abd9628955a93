#include "platform/graphics/text_measure.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QString>
#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/strings.h"

namespace plat {

namespace {

// ---- widths by (font, text), bounded ----

// A (font, text) pair being looked up, with the hash of both worked out once.
struct WidthKeyView {
    int font;
    std::string_view text;
    size_t hash;
};

size_t WidthHashOf(int font, std::string_view text)
{
    return std::hash<std::string_view>()(text) ^ (static_cast<size_t>(font) * 0x9E3779B97F4A7C15ull);
}

// Values by (font, text) in flat arrays: the entries in the order stored, the keys' texts one
// after another in a single buffer, and a table twice the capacity whose slots, probed in turn
// from the hash's place, name an entry and carry a few more bits of its hash. Storing a text
// allocates nothing but the room its bytes take in the buffer, and looking up a text that is
// not there reads one slot of the small table in the usual case.
template <class Value, size_t Capacity>
class FlatTextTable {
    static_assert((Capacity & (Capacity - 1)) == 0 && Capacity <= (size_t(1) << 16),
                  "the capacity is a power of two that the slots can number");
    static_assert(sizeof(size_t) == 8, "the slots take bits from both halves of the hash");

public:
    size_t Size() const { return entries_.size(); }

    Value* Find(const WidthKeyView& key)
    {
        if (entries_.empty())
            return nullptr;
        const uint32_t slot = *SlotOf(key);
        return slot == 0 ? nullptr : &entries_[(slot & kEntryMask) - 1].value;
    }

    // Stores a key that Find did not find; the table has room for it. The value stays where it
    // is until the table is cleared.
    Value* Insert(const WidthKeyView& key, Value value)
    {
        assert(entries_.size() < Capacity && key.text.size() <= UINT32_MAX);
        if (slots_.empty()) {
            slots_.assign(2 * Capacity, 0);
            entries_.reserve(Capacity);
        }
        uint32_t* slot = SlotOf(key);
        assert(*slot == 0);
        entries_.push_back({texts_.size(), static_cast<uint32_t>(key.text.size()), static_cast<uint32_t>(key.hash),
                            key.font, std::move(value)});
        texts_.append(key.text);
        *slot = TagOf(key.hash) | static_cast<uint32_t>(entries_.size());
        return &entries_.back().value;
    }

    void Clear()
    {
        if (entries_.empty())
            return;
        std::fill(slots_.begin(), slots_.end(), 0);
        entries_.clear();
        texts_.clear();
    }

    void Swap(FlatTextTable& other) noexcept
    {
        slots_.swap(other.slots_);
        entries_.swap(other.entries_);
        texts_.swap(other.texts_);
    }

private:
    struct Entry {
        size_t offset;     // of the text in texts_
        uint32_t length;
        uint32_t hash;     // the key's hash, its low half
        int font;
        Value value;
    };

    // A slot holds the entry's number from 1 in its low bits (0: empty) and high bits of the
    // key's hash above them.
    static constexpr uint32_t kEntryMask = (uint32_t(1) << 17) - 1;
    static uint32_t TagOf(size_t hash) { return static_cast<uint32_t>(hash >> 32) & ~kEntryMask; }

    bool Holds(const Entry& e, const WidthKeyView& key) const
    {
        return e.hash == static_cast<uint32_t>(key.hash) && e.font == key.font && e.length == key.text.size() &&
               std::string_view(texts_).substr(e.offset, e.length) == key.text;
    }

    // The slot naming the key's entry, or the empty slot where it would go.
    uint32_t* SlotOf(const WidthKeyView& key)
    {
        const size_t mask = slots_.size() - 1;
        const uint32_t tag = TagOf(key.hash);
        for (size_t i = key.hash & mask;; i = (i + 1) & mask) {
            uint32_t& slot = slots_[i];
            if (slot == 0 || ((slot & ~kEntryMask) == tag && Holds(entries_[(slot & kEntryMask) - 1], key)))
                return &slot;
        }
    }

    std::vector<uint32_t> slots_;
    std::vector<Entry> entries_;
    std::string texts_;
};

// Two rounds of values by (font, text): when the current round is full it becomes the previous
// one, and a text found there moves back into the current round. Texts in use stay; the rest
// go.
template <class Value, size_t Capacity>
class TwoRoundCache {
public:
    const Value* Find(const WidthKeyView& key)
    {
        if (const Value* value = current_.Find(key))
            return value;
        if (Value* value = previous_.Find(key))
            return Store(key, std::move(*value));
        return nullptr;
    }

    void Clear()
    {
        current_.Clear();
        previous_.Clear();
    }

    // Stores a key that Find did not find.
    const Value* Store(const WidthKeyView& key, Value value)
    {
        if (current_.Size() >= Capacity) {
            previous_.Swap(current_);
            current_.Clear();
        }
        return current_.Insert(key, std::move(value));
    }

private:
    FlatTextTable<Value, Capacity> current_;
    FlatTextTable<Value, Capacity> previous_;
};

TwoRoundCache<int, kMaxCachedWidths>& Widths()
{
    thread_local TwoRoundCache<int, kMaxCachedWidths> cache;
    return cache;
}

TwoRoundCache<std::vector<int>, kMaxCachedAdvances>& AdvanceLists()
{
    thread_local TwoRoundCache<std::vector<int>, kMaxCachedAdvances> cache;
    return cache;
}

std::atomic<int> nextFontId{1};

std::vector<std::shared_ptr<const MeasuredFont>>& Fonts()
{
    thread_local std::vector<std::shared_ptr<const MeasuredFont>> fonts;
    return fonts;
}

QFont DrawingFontOf(const TFont& font, int charExtra)
{
    QFont f = font.ToQFont();
    if (charExtra != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, charExtra);
    return f;
}

// The text as Qt takes it, decoded into a buffer the thread keeps, which the string refers to:
// measuring a text of a line's length allocates nothing. The string is good until the next
// call. A longer text, one that is not valid UTF-8, or one that starts with a byte order mark
// goes through Qt's own decoder, whose replacement characters and dropped mark it then gets.
QString QtTextOf(std::string_view text)
{
    constexpr size_t kMaxBufferedText = 4096;
    thread_local std::u16string buffer;
    if (text.size() > kMaxBufferedText)
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    buffer.resize(text.size());   // never more UTF-16 units than UTF-8 bytes
    char16_t* out = buffer.data();
    for (size_t pos = 0; pos < text.size();) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80) {
            *out++ = byte;
            ++pos;
            continue;
        }
        char32_t ch = 0;
        if ((pos == 0 && text.starts_with("\xEF\xBB\xBF")) || !Utf8Next(text, pos, ch))
            return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        if (ch >= 0x10000) {
            *out++ = static_cast<char16_t>(0xD800 + ((ch - 0x10000) >> 10));
            *out++ = static_cast<char16_t>(0xDC00 + ((ch - 0x10000) & 0x3FF));
        } else {
            *out++ = static_cast<char16_t>(ch);
        }
    }
    return QString::fromRawData(reinterpret_cast<const QChar*>(buffer.data()), out - buffer.data());
}

} // namespace

MeasuredFont::MeasuredFont(const TFont& font, int charExtra, int id)
    : name_(font.Name()),
      height_(font.Height()),
      style_(font.Style().toInt()),
      pitch_(font.Pitch()),
      charExtra_(charExtra),
      id_(id),
      font_(DrawingFontOf(font, charExtra)),
      metrics_(font_),
      ascent_(metrics_.ascent()),
      descent_(metrics_.descent())
{
}

bool MeasuredFont::Matches(const TFont& font, int charExtra) const
{
    return height_ == font.Height() && charExtra_ == charExtra && style_ == font.Style().toInt() &&
           pitch_ == font.Pitch() && name_ == font.Name();
}

const QRawFont& MeasuredFont::Raw() const
{
    if (!rawMade_)
        raw_ = QRawFont::fromFont(font_);
    rawMade_ = true;
    return raw_;
}

bool MeasuredFont::SmoothlyScalable() const
{
    if (!scalable_)
        scalable_ = QFontDatabase::isSmoothlyScalable(QFontInfo(font_).family());
    return *scalable_;
}

int MeasuredFont::Width(std::string_view text) const
{
    auto& cache = Widths();
    const WidthKeyView key{id_, text, WidthHashOf(id_, text)};
    if (const int* width = cache.Find(key))
        return *width;
    const int width = metrics_.horizontalAdvance(QtTextOf(text));
    cache.Store(key, width);
    return width;
}

std::vector<int> MeasuredFont::Advances(std::string_view text,
                                        std::vector<int> (*shape)(const QFont&, std::string_view)) const
{
    auto& cache = AdvanceLists();
    const WidthKeyView key{id_, text, WidthHashOf(id_, text)};
    if (const std::vector<int>* advances = cache.Find(key))
        return *advances;
    return *cache.Store(key, shape(font_, text));
}

std::shared_ptr<const MeasuredFont> MeasuredFontOf(const TFont& font, int charExtra)
{
    auto& fonts = Fonts();
    for (const auto& f : fonts)
        if (f->Matches(font, charExtra))
            return f;
    if (fonts.size() >= kMaxMeasuredFonts)
        fonts.erase(fonts.begin());
    fonts.push_back(std::make_shared<const MeasuredFont>(font, charExtra, nextFontId++));
    return fonts.back();
}

void ClearTextMeasureCache()
{
    Fonts().clear();
    Widths().Clear();
    AdvanceLists().Clear();
}

} // namespace plat

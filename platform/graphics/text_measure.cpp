#include "platform/graphics/text_measure.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QString>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <atomic>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/graphics_objects.h"
#include "platform/graphics/plain_characters.h"
#include "platform/graphics/unwrapped_line.h"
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

// ---- plain characters for the pair widths ----

// The printable characters of ASCII, Latin-1 and Latin Extended-A (the soft hyphen left out):
// where each stands in the pair tables, -1 for any other character.
constexpr int kPlainChars = 95 + 0xE0;
constexpr size_t kMaxPairSummedLine = 512; // bytes; longer lines are measured whole

int PlainIndexOf(char32_t c)
{
    if (c >= 0x20 && c < 0x7F)
        return static_cast<int>(c - 0x20);
    if (c >= 0xA0 && c < 0x180 && c != 0xAD)
        return static_cast<int>(c - 0xA0) + 95;
    return -1;
}

QChar PlainCharAt(int index)
{
    return QChar(static_cast<char16_t>(index < 95 ? 0x20 + index : 0xA0 + index - 95));
}

// The next character of a UTF-8 text when it is a plain one (of one or two bytes), moving past
// it; -1 otherwise.
int NextPlainIndex(std::string_view text, size_t& pos)
{
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80) {
        ++pos;
        return PlainIndexOf(byte);
    }
    if (byte < 0xC2 || byte > 0xC5 || pos + 1 >= text.size())
        return -1;
    const auto next = static_cast<unsigned char>(text[pos + 1]);
    if ((next & 0xC0) != 0x80)
        return -1;
    pos += 2;
    return PlainIndexOf(static_cast<char32_t>((byte & 0x1F) << 6 | (next & 0x3F)));
}

} // namespace

// The widths of lines of plain characters in one font, from their pairs. Shaping gives every
// character of such a line an advance that depends only on the character and the one after it
// (its own advance and the pair's kerning): the line's width is the sum of the steps from each
// character to the next and the last character's advance, in the 64ths of a pixel that Qt's
// layout adds up, rounded as Qt rounds the sum (halves up). Each pair is shaped once, when a line
// first has it, and serves only where Qt shaped it into the two characters' own glyphs, the
// second starting at the step and keeping its own advance: a ligature, a glyph from another
// font or one moved off its pen leaves the lines that have the pair to Qt.
class PlainPairWidths {
public:
    explicit PlainPairWidths(const QFont& font) : font_(font), metrics_(font) { singles_.fill(kUnknown); }

    // The width of a line of two or more plain characters whose pairs serve; nothing otherwise.
    std::optional<int> Width(std::string_view text)
    {
        if (text.size() < 2 || text.size() > kMaxPairSummedLine)
            return std::nullopt;
        int64_t sum = 0;
        int previous = -1;
        for (size_t pos = 0; pos < text.size();) {
            const int index = NextPlainIndex(text, pos);
            if (index < 0)
                return std::nullopt;
            if (previous >= 0) {
                const int32_t step = Step(previous, index);
                if (step == kNotPlain)
                    return std::nullopt;
                sum += step;
            } else if (pos == text.size()) {
                return std::nullopt; // one character of two bytes
            }
            previous = index;
        }
        sum += Single(previous);
        return static_cast<int>((sum + 32) >> 6);
    }

private:
    static constexpr int32_t kUnknown = INT32_MIN, kNotPlain = INT32_MIN + 1;
    using Row = std::array<int32_t, kPlainChars>;

    static int64_t In64ths(qreal pixels) { return std::llround(pixels * 64); }

    // The advance of the character alone (as the last of a line).
    int32_t Single(int c)
    {
        int32_t& single = singles_[static_cast<size_t>(c)];
        if (single == kUnknown)
            single = static_cast<int32_t>(In64ths(metrics_.horizontalAdvance(QString(PlainCharAt(c)))));
        return single;
    }

    int32_t Step(int a, int b)
    {
        std::unique_ptr<Row>& row = rows_[static_cast<size_t>(a)];
        if (!row) {
            row = std::make_unique<Row>();
            row->fill(kUnknown);
        }
        int32_t& step = (*row)[static_cast<size_t>(b)];
        if (step == kUnknown)
            step = ShapedStep(a, b);
        return step;
    }

    // The step from a to b shaped as a line of the two, or kNotPlain.
    int32_t ShapedStep(int a, int b)
    {
        const QChar pair[2] = {PlainCharAt(a), PlainCharAt(b)};
        const QString text(pair, 2);
        const int64_t step = In64ths(metrics_.horizontalAdvance(text)) - Single(b);
        QTextLayout layout(text, font_);
        const QList<QGlyphRun> runs = LayOutUnwrapped(layout).glyphRuns();
        if (runs.size() != 1)
            return kNotPlain;
        const QList<quint32> glyphs = runs.front().glyphIndexes();
        const QList<QPointF> positions = runs.front().positions();
        quint32 own[2] = {0, 0};
        int count = 2;
        if (glyphs.size() != 2 || positions.size() != 2 ||
            !runs.front().rawFont().glyphIndexesForChars(pair, 2, own, &count) || count != 2 || own[0] == 0 ||
            own[1] == 0 || own[0] != glyphs[0] || own[1] != glyphs[1])
            return kNotPlain;
        if (positions[0].x() != 0 || positions[1].y() != positions[0].y() || positions[1].x() * 64 != double(step))
            return kNotPlain;
        return static_cast<int32_t>(step);
    }

    QFont font_;
    QFontMetricsF metrics_;
    std::array<int32_t, kPlainChars> singles_;
    std::array<std::unique_ptr<Row>, kPlainChars> rows_; // by the first character, made when used
};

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

MeasuredFont::~MeasuredFont() = default;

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

const TPlainFont& MeasuredFont::Plain() const
{
    if (!plain_)
        plain_ = SharedPlainFontOf(Raw());
    return *plain_;
}

bool MeasuredFont::SmoothlyScalable() const
{
    if (!scalable_)
        scalable_ = QFontDatabase::isSmoothlyScalable(QFontInfo(font_).family());
    return *scalable_;
}

int MeasuredFont::Width(std::string_view text) const
{
    if (charExtra_ == 0) {
        if (!pairs_)
            pairs_ = std::make_unique<PlainPairWidths>(font_);
        if (const std::optional<int> width = pairs_->Width(text))
            return *width;
    }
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

namespace {

std::vector<std::shared_ptr<const SmoothFont>>& SmoothFonts()
{
    thread_local std::vector<std::shared_ptr<const SmoothFont>> fonts;
    return fonts;
}

QFont SmoothQFontOf(const TFont& font)
{
    QFont f = font.ToQFont();
    f.setStyleStrategy(QFont::PreferAntialias);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

} // namespace

SmoothFont::SmoothFont(const TFont& font)
    : name_(font.Name()),
      height_(font.Height()),
      style_(font.Style().toInt()),
      pitch_(font.Pitch()),
      font_(SmoothQFontOf(font)),
      raw_(QRawFont::fromFont(font_))
{
}

double SmoothFont::Advance(QStringView character) const
{
    assert(character.size() == 1 || character.size() == 2);
    quint32 glyph = 0;
    int count = 1;
    if (!raw_.glyphIndexesForChars(character.data(), int(character.size()), &glyph, &count) || count != 1 ||
        glyph == 0)
        return QFontMetricsF(font_).horizontalAdvance(character.toString()); // drawn in a font that has it
    QPointF advance;
    raw_.advancesForGlyphIndexes(&glyph, &advance, 1);
    return advance.x();
}

bool SmoothFont::Matches(const TFont& font) const
{
    return height_ == font.Height() && style_ == unsigned(font.Style().toInt()) && pitch_ == font.Pitch() &&
           name_ == font.Name();
}

std::shared_ptr<const SmoothFont> SmoothFontOf(const TFont& font)
{
    auto& fonts = SmoothFonts();
    for (const auto& f : fonts)
        if (f->Matches(font))
            return f;
    if (fonts.size() >= kMaxMeasuredFonts)
        fonts.erase(fonts.begin());
    fonts.push_back(std::make_shared<const SmoothFont>(font));
    return fonts.back();
}

void ClearTextMeasureCache()
{
    Fonts().clear();
    SmoothFonts().clear();
    Widths().Clear();
    AdvanceLists().Clear();
}

} // namespace plat

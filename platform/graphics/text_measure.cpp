#include "platform/graphics/text_measure.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QString>
#include <algorithm>
#include <atomic>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/graphics/graphics_objects.h"

namespace plat {

namespace {

// ---- widths by (font, text), bounded ----

// Keys carry their hash, so that a text missing from the cache is hashed once, not once per
// lookup and again when stored.
struct WidthKey {
    int font;
    std::string text;
    size_t hash;
};
struct WidthKeyView {
    int font;
    std::string_view text;
    size_t hash;
};

size_t WidthHashOf(int font, std::string_view text)
{
    return std::hash<std::string_view>()(text) ^ (static_cast<size_t>(font) * 0x9E3779B97F4A7C15ull);
}

struct WidthHash {
    using is_transparent = void;
    size_t operator()(const WidthKeyView& k) const { return k.hash; }
    size_t operator()(const WidthKey& k) const { return k.hash; }
};

struct WidthEqual {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const
    {
        return a.hash == b.hash && a.font == b.font && std::string_view(a.text) == std::string_view(b.text);
    }
};

// Two rounds of values by (font, text): when the current round is full it becomes the previous
// one, and a text found there moves back into the current round. Texts in use stay; the rest
// go. Both rounds have their full room from the start, so filling one never rehashes it.
template <class Value, size_t Capacity>
class TwoRoundCache {
public:
    TwoRoundCache()
    {
        current_.reserve(Capacity);
        previous_.reserve(Capacity);
    }

    const Value* Find(const WidthKeyView& key)
    {
        if (auto it = current_.find(key); it != current_.end())
            return &it->second;
        if (previous_.empty())
            return nullptr;
        if (auto it = previous_.find(key); it != previous_.end())
            return Store(key, std::move(it->second));
        return nullptr;
    }

    void Clear()
    {
        current_.clear();
        previous_.clear();
    }

    const Value* Store(const WidthKeyView& key, Value value)
    {
        if (current_.size() >= Capacity) {
            previous_.swap(current_);
            current_.clear();
        }
        return &current_.emplace(WidthKey{key.font, std::string(key.text), key.hash}, std::move(value)).first->second;
    }

private:
    using Map = std::unordered_map<WidthKey, Value, WidthHash, WidthEqual>;
    Map current_;
    Map previous_;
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

} // namespace

MeasuredFont::MeasuredFont(const TFont& font, int charExtra, int id)
    : name_(font.Name()),
      height_(font.Height()),
      style_(font.Style().toInt()),
      pitch_(font.Pitch()),
      charExtra_(charExtra),
      id_(id),
      font_(DrawingFontOf(font, charExtra)),
      metrics_(font_)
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
    const int width = metrics_.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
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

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

// Two rounds of widths: when the current round is full it becomes the previous one, and a
// text found there moves back into the current round. Texts in use stay; the rest go. Both
// rounds have their full room from the start, so filling one never rehashes it.
class WidthCache {
public:
    WidthCache()
    {
        current_.reserve(kMaxCachedWidths);
        previous_.reserve(kMaxCachedWidths);
    }

    std::optional<int> Find(const WidthKeyView& key)
    {
        if (auto it = current_.find(key); it != current_.end())
            return it->second;
        if (previous_.empty())
            return std::nullopt;
        if (auto it = previous_.find(key); it != previous_.end()) {
            const int width = it->second;
            Store(key, width);
            return width;
        }
        return std::nullopt;
    }

    void Clear()
    {
        current_.clear();
        previous_.clear();
    }

    void Store(const WidthKeyView& key, int width)
    {
        if (current_.size() >= kMaxCachedWidths) {
            previous_.swap(current_);
            current_.clear();
        }
        current_.emplace(WidthKey{key.font, std::string(key.text), key.hash}, width);
    }

private:
    using Map = std::unordered_map<WidthKey, int, WidthHash, WidthEqual>;
    Map current_;
    Map previous_;
};

WidthCache& Widths()
{
    thread_local WidthCache cache;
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
    WidthCache& cache = Widths();
    const WidthKeyView key{id_, text, WidthHashOf(id_, text)};
    if (std::optional<int> width = cache.Find(key))
        return *width;
    const int width = metrics_.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    cache.Store(key, width);
    return width;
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
}

} // namespace plat

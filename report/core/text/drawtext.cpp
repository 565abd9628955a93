#include "report/core/text/drawtext.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <array>
#include <cassert>
#include <cmath>
#include <limits>
#include <mutex>
#include <numeric>
#include <numbers>
#include <unordered_map>
#include <utility>

#include "platform/graphics/colors.h"
#include "platform/rtl/rounding.h"
#include "platform/graphics/text_advances.h"
#include "platform/graphics/text_measure.h"
#include "report/core/text/hyphenation.h"

namespace report {

namespace {

constexpr double kUnits = 6.25; // layout units per report unit (600 / 96)

// Layout units of any size a template gives: beyond an int, held at its ends.
int Round(double v) { return plat::RoundIntClamped(v); }

std::recursive_mutex& LayoutLock()
{
    static std::recursive_mutex lock;
    return lock;
}

plat::TFontStyles ToStyles(uint8_t bits) { return plat::TFontStyles(static_cast<int>(bits & 0x0F)); }

uint8_t StyleBits(const plat::TFont& font) { return static_cast<uint8_t>(font.Style().toInt() & 0x0F); }

// Adds step to k entries of the range, spread evenly by halving.
void DistributeIncrements(std::vector<int>& a, int from, int to, int step, int k)
{
    if (k <= 0 || to < from)
        return;
    const int half = std::max(1, (to - from + 1) / 2);
    if (k == 1) {
        a[from + half - 1] += step;
        return;
    }
    DistributeIncrements(a, from, from + half - 1, step, k / 2);
    DistributeIncrements(a, from + half, to, step, k - k / 2);
}

// Spreads a correction p over the entries: whole steps to each, the rest by halving.
void Spread(std::vector<int>& a, int from, int to, int p)
{
    const int n = to - from + 1;
    if (n <= 0 || p == 0)
        return;
    const int sign = p < 0 ? -1 : 1;
    if (std::abs(p) >= n) {
        for (int i = from; i <= to; ++i)
            a[i] += p / n;
        p -= (p / n) * n;
    }
    DistributeIncrements(a, from, to, sign, std::abs(p));
}

// Gives each character the width that puts it where the layout measured it: the measured
// positions scaled to the total. On a device of whole pixels (the printer) each position is
// rounded on its own, so no character is more than half a pixel off its place and none takes its
// neighbour's room. (Correcting the output font's own advances here and there instead moves whole
// pixels at a few characters, which at small sizes pushes a narrow letter into the next one.)
void PlaceAsMeasured(std::vector<double>& widths, const std::vector<int>& measured, double total, bool wholePixels)
{
    Q_ASSERT(widths.size() == measured.size());
    const long long sum = std::accumulate(measured.begin(), measured.end(), 0LL);
    if (sum <= 0) {
        const double rest = total - std::accumulate(widths.begin(), widths.end(), 0.0);
        if (wholePixels) {
            std::vector<int> whole(widths.begin(), widths.end());
            Spread(whole, 0, int(whole.size()) - 1, int(rest));
            widths.assign(whole.begin(), whole.end());
        } else if (!widths.empty()) {
            for (double& w : widths)
                w += rest / double(widths.size());
        }
        return;
    }
    const double scale = total / double(sum);
    long long measuredSoFar = 0;
    double placed = 0;
    for (size_t k = 0; k < widths.size(); ++k) {
        measuredSoFar += measured[k];
        const double exact = double(measuredSoFar) * scale;
        const double at = wholePixels ? Round(exact) : exact;
        widths[k] = at - placed;
        placed = at;
    }
}

double LogicalDpi(const plat::TCanvas& canvas, bool vertical)
{
    if (const QImage* image = canvas.Image()) {
        const int dpi = vertical ? image->logicalDpiY() : image->logicalDpiX();
        if (dpi > 0)
            return dpi;
    }
    return 96;
}

} // namespace

namespace {

// Advances of the characters of one font measured so far (kUnknown for one not measured yet):
// the Latin letters of the texts in a flat table, the rest in a map.
class TAdvanceTable {
public:
    static constexpr int kUnknown = std::numeric_limits<int>::min();
    TAdvanceTable() { latin_.fill(kUnknown); }
    int& operator[](char16_t c)
    {
        return c < latin_.size() ? latin_[c] : others_.try_emplace(c, kUnknown).first->second;
    }
    // The same without making a place for the character.
    int Known(char16_t c) const
    {
        if (c < latin_.size())
            return latin_[c];
        const auto it = others_.find(c);
        return it == others_.end() ? kUnknown : it->second;
    }

private:
    std::array<int, 0x250> latin_; // up to the end of Latin Extended-B
    std::unordered_map<char16_t, int> others_;
};

} // namespace

struct TfrxDrawText::TStyleCache {
    QFont font;
    QFontMetrics metrics;
    TAdvanceTable advances;
    explicit TStyleCache(const QFont& f) : font(f), metrics(f) {}
};

// An output font with what drawing needs beyond the font: the advances of the characters
// measured so far.
struct TfrxDrawText::TGlyphFont {
    explicit TGlyphFont(std::shared_ptr<const plat::MeasuredFont> f) : font(std::move(f)) {}

    // The advance of a character that is not half of a surrogate pair.
    int Advance(char16_t c)
    {
        int& known = advances_[c];
        if (known == TAdvanceTable::kUnknown)
            known = font->Metrics().horizontalAdvance(QChar(c));
        return known;
    }

    const std::shared_ptr<const plat::MeasuredFont> font;

private:
    TAdvanceTable advances_;
};

// The font a line is drawn with on the output canvas.
// Fonts and their metrics come from the platform's font cache; neighbouring characters
// mostly share a style and size, so the last font asked for is kept at hand.
struct TfrxDrawText::TOutputFont {
    plat::TFont base;
    double pointsToPixels = 1; // pixels per point on the output canvas
    std::vector<std::unique_ptr<TGlyphFont>>* glyphFonts = nullptr; // the layout's, kept between texts

    TGlyphFont& Font(const TfrxHTMLTag& tag)
    {
        const TKey key = KeyOf(tag);
        if (!last_ || key != lastKey_) {
            plat::TFont f;
            Describe(f, key);
            last_ = &GlyphFontOf(plat::MeasuredFontOf(f, 0));
            lastKey_ = key;
        }
        return *last_;
    }

    // The font of a record on the screen: the same, smooth.
    const plat::SmoothFont& Smooth(const TfrxHTMLTag& tag)
    {
        const TKey key = KeyOf(tag);
        if (!lastSmooth_ || key != lastSmoothKey_) {
            plat::TFont f;
            Describe(f, key);
            lastSmooth_ = plat::SmoothFontOf(f);
            lastSmoothKey_ = key;
        }
        return *lastSmooth_;
    }

private:
    // A record's font on the output canvas: its height (negative: the em in pixels) and style.
    using TKey = std::pair<int, uint8_t>;
    TKey KeyOf(const TfrxHTMLTag& tag) const
    {
        return {-std::max(1, Round(tag.FontSize * pointsToPixels)), uint8_t(tag.FontStyle & 0x0F)};
    }
    void Describe(plat::TFont& f, const TKey& key) const
    {
        f.Assign(base);
        f.SetStyle(ToStyles(key.second));
        f.SetHeight(key.first);
    }

    TGlyphFont& GlyphFontOf(const std::shared_ptr<const plat::MeasuredFont>& measured)
    {
        auto& fonts = *glyphFonts;
        for (const auto& f : fonts)
            if (f->font == measured)
                return *f;
        if (fonts.size() >= plat::kMaxMeasuredFonts)
            fonts.erase(fonts.begin());
        fonts.push_back(std::make_unique<TGlyphFont>(measured));
        return *fonts.back();
    }

    TGlyphFont* last_ = nullptr;
    TKey lastKey_;
    std::shared_ptr<const plat::SmoothFont> lastSmooth_;
    TKey lastSmoothKey_;
};

std::function<bool(plat::TCanvas&)> TfrxDrawText::IsPrinterHook;

TfrxDrawText::TfrxDrawText() : measureImage_(1, 1, QImage::Format_RGB32), measureCanvas_(&measureImage_)
{
    measureImage_.setDotsPerMeterX(Round(RefResolution / 0.0254));
    measureImage_.setDotsPerMeterY(Round(RefResolution / 0.0254));
}

TfrxDrawText::~TfrxDrawText() = default;

void TfrxDrawText::Lock() { LayoutLock().lock(); }
void TfrxDrawText::Unlock() { LayoutLock().unlock(); }

namespace {
TfrxDrawText* sharedDrawText = nullptr;
void FreeSharedDrawText()
{
    delete sharedDrawText;
    sharedDrawText = nullptr;
}
} // namespace

// Made on first use and freed with the application object, while its fonts can still be freed.
TfrxDrawText& frxSharedDrawText()
{
    std::lock_guard<std::recursive_mutex> guard(LayoutLock());
    if (!sharedDrawText) {
        sharedDrawText = new TfrxDrawText;
        qAddPostRoutine(FreeSharedDrawText);
    }
    return *sharedDrawText;
}

void TfrxDrawText::SetFont(const plat::TFont& font)
{
    plat::TFont& m = measureCanvas_.Font();
    if (m.Name() != font.Name())
        m.SetName(font.Name());
    if (m.Style() != font.Style())
        m.SetStyle(font.Style());
    if (m.Charset() != font.Charset())
        m.SetCharset(font.Charset());
    if (m.Color() != font.Color())
        m.SetColor(font.Color());
    FontSize = font.Size();
    measureHeight_ = Round(FontSize * double(RefResolution) / 72);
    m.SetHeight(-measureHeight_);
}

void TfrxDrawText::SetOptions(bool wordWrap, bool allowTags, int rotation, bool wysiwyg, bool clipped, bool wordBreak,
                              bool rtlReading)
{
    WordWrap = wordWrap;
    tags_.TagsAllowed = allowTags;
    Rotation = ((rotation % 360) + 360) % 360;
    Wysiwyg = wysiwyg;
    WordBreak = wordBreak;
    RTLReading = rtlReading;
    TextOutOptions = (rtlReading ? 128 : 0) | (clipped ? 4 : 0);
}

void TfrxDrawText::SetDimensions(double scaleX, double scaleY, double printScale, const TfrxDrawText::TRectF& layoutRect,
                                 const plat::TRect& outputRect)
{
    ScaleX = scaleX, ScaleY = scaleY, PrintScale = printScale;
    LayoutRect = layoutRect;
    OutputRect = outputRect;
}

void TfrxDrawText::SetSpacing(double lineSpacing, double charSpacing, double paragraphGap)
{
    LineSpacing = lineSpacing, CharSpacing = charSpacing, ParagraphGap = paragraphGap;
}

// ---- measuring ----

void TfrxDrawText::SetMeasureStyle(uint8_t style) { measureCanvas_.Font().SetStyle(ToStyles(style)); }

void TfrxDrawText::SyncStyleCaches()
{
    const plat::TFont& f = measureCanvas_.Font();
    if (cacheFont_ != f.Name() || cacheHeight_ != f.Height()) {
        styleCache_.clear();
        styleCache_.resize(16);
        cacheFont_ = f.Name();
        cacheHeight_ = f.Height();
    }
}

inline int TfrxDrawText::Advance(const TfrxHTMLTag* tag, char16_t c, char16_t next)
{
    const plat::TFont& f = measureCanvas_.Font();
    assert(cacheFont_ == f.Name() && cacheHeight_ == f.Height() && styleCache_.size() == 16);
    const uint8_t style = (tag ? tag->FontStyle : StyleBits(f)) & 0x0F;
    TStyleCache* cache = styleCache_[style].get();
    if (cache && !QChar::isSurrogate(c)) {
        const int known = cache->advances.Known(c);
        if (known != TAdvanceTable::kUnknown)
            return known;
    }
    return MeasureAdvance(style, c, next);
}

int TfrxDrawText::MeasureAdvance(uint8_t style, char16_t c, char16_t next)
{
    auto& cache = styleCache_[style];
    if (!cache) {
        plat::TFont styled;
        styled.Assign(measureCanvas_.Font());
        styled.SetStyle(ToStyles(style));
        cache = std::make_unique<TStyleCache>(styled.ToQFont());
    }
    if (QChar::isLowSurrogate(c))
        return 0; // the pair's width goes to its first half
    if (QChar::isHighSurrogate(c)) {
        const char16_t pair[2] = {c, next};
        return cache->metrics.horizontalAdvance(QString::fromUtf16(pair, 2));
    }
    int& known = cache->advances[c];
    if (known == TAdvanceTable::kUnknown)
        known = cache->metrics.horizontalAdvance(QChar(c));
    return known;
}

int TfrxDrawText::FillCharWidths(const TfrxHTMLTags& tags, const std::u16string& text, bool cumulative, int spacing,
                                 std::vector<int>& widths)
{
    widths.assign(text.size(), 0);
    SyncStyleCaches();
    int total = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const TfrxHTMLTag* tag = i < tags.size() ? &tags[i] : (tags.empty() ? nullptr : &tags.back());
        int w = Advance(tag, text[i], i + 1 < text.size() ? text[i + 1] : 0) + spacing;
        if (tag && tag->Reduced)
            w = Round(w / 1.5);
        total += w;
        widths[i] = cumulative ? total : w;
    }
    return total;
}

// ---- layout ----

void TfrxDrawText::SetText(const TWideStrings& lines)
{
    SourceText.clear();
    WrappedLines.Clear();
    if (lines.GetCount() == 0)
        return;
    const uint8_t savedStyle = StyleBits(measureCanvas_.Font());
    tags_.SetDefaults(measureCanvas_.Font().Color(), FontSize, savedStyle);
    const bool vertical = (Rotation >= 90 && Rotation <= 179) || (Rotation >= 270 && Rotation <= 359);
    // A line wider than a million pixels (which no page holds) breaks at that width: the sums of
    // widths in layout units then stay within an int.
    constexpr double kWidestLine = 1e6;
    const double width =
        std::min(vertical ? LayoutRect.Bottom - LayoutRect.Top : LayoutRect.Right - LayoutRect.Left, kWidestLine);
    const int w = Round(width * kUnits);
    const int spacing = Round(CharSpacing * kUnits);
    const int first = Round((width - ParagraphGap) * kUnits);
    for (int i = 0; i < lines.GetCount(); ++i) {
        std::u16string s = lines.GetLine(i);
        if (s.empty())
            s = u" ";
        SourceText += s;
        SourceText += u"\r\n";
        const int before = WrappedLines.GetCount();
        WrapLine(std::move(s), w, spacing, first);
        const int added = WrappedLines.GetCount() - before;
        if (added > 0) {
            WrappedLines.PutObject(before, 1);
            const int last = WrappedLines.GetCount() - 1;
            WrappedLines.PutObject(last, WrappedLines.GetObject(last) | 2);
        }
    }
    SetMeasureStyle(savedStyle);
}

void TfrxDrawText::WrapLine(std::u16string s, int width, int spacing, int firstWidth)
{
    tags_.NewLine();
    tags_.ParseTags(s);
    tags_.TextPos += 2; // the line end
    const int n = static_cast<int>(s.size());
    if (!WordWrap || n <= 1) {
        WrappedLines.Add(s);
        return;
    }
    std::vector<int>& cum = wrapWidths_;
    const int total = FillCharWidths(tags_.Line(tags_.Count() - 1), s, true, spacing, cum);
    if (total < firstWidth) {
        WrappedLines.Add(s);
        return;
    }
    int start = 0, base = 0, brk = 0, limit = firstWidth;
    for (int i = 0; i < n;) {
        const TfrxHTMLTags& tags = tags_.Line(tags_.Count() - 1);
        const size_t r = size_t(i - start);
        if (s[i] == u' ' && !(r < tags.size() && tags[r].NoWrap))
            brk = i;
        if (limit >= cum[i] - base) {
            ++i;
            continue;
        }
        // Character i overflows: end the line in hand.
        std::u16string text;
        int keep = 0, next = 0;
        bool hyphen = false;
        if (brk != start) {
            const std::u16string part = WordBreak ? FindHyphenation(s, size_t(brk) + 1, size_t(i)) : std::u16string();
            if (!part.empty()) {
                text = s.substr(start, brk - start + 1) + part + u"-";
                keep = brk - start + 1 + int(part.size());
                next = brk + 1 + int(part.size());
                hyphen = true;
            } else {
                text = s.substr(start, brk - start);
                keep = brk - start + 1; // the blank's record stays at the end of the line
                next = brk + 1;
            }
        } else if (i == start) {
            text = s.substr(start, 1);
            keep = 1;
            next = start + 1;
        } else {
            const std::u16string part = WordBreak ? FindHyphenation(s, size_t(start), size_t(i)) : std::u16string();
            if (!part.empty()) {
                text = part + u"-";
                keep = int(part.size());
                next = start + int(part.size());
                hyphen = true;
            } else {
                text = s.substr(start, i - start);
                keep = i - start;
                next = i;
            }
        }
        WrappedLines.Add(text);
        tags_.SplitLine(keep, hyphen);
        if (brk != start && !hyphen) {
            // A line broken at a blank: the rest of a cut text starts at that blank.
            TfrxHTMLTags& moved = tags_.Line(tags_.Count() - 1);
            if (!moved.empty())
                moved.front().TextPos = tags_.Line(tags_.Count() - 2).back().TextPos;
        }
        base = cum[next - 1];
        start = i = brk = next;
        limit = width;
    }
    if (start < n)
        WrappedLines.Add(s.substr(start));
    else
        tags_.RemoveLinesFrom(tags_.Count() - 1); // nothing left after the last break
}

void TfrxDrawText::SetParaBreaks(bool first, bool last)
{
    const int n = WrappedLines.GetCount();
    if (n == 0)
        return;
    if (first)
        WrappedLines.PutObject(0, WrappedLines.GetObject(0) & ~1);
    if (last)
        WrappedLines.PutObject(n - 1, WrappedLines.GetObject(n - 1) & ~2);
}

std::u16string TfrxDrawText::RemoveTags(const std::u16string& text)
{
    TfrxHTMLTagsList parser;
    std::u16string copy = text;
    parser.ParseTags(copy);
    return text.empty() ? std::u16string() : copy;
}

// ---- heights and widths ----

double TfrxDrawText::GetLineHeight() const { return MeasureHeight() / kUnits + LineSpacing; }

double TfrxDrawText::CalcHeight() const
{
    const int n = WrappedLines.GetCount();
    if (n == 0)
        return 0;
    return GetLineHeight() * n + (LineSpacing < 0 ? -LineSpacing : 0);
}

double TfrxDrawText::CalcTextWidth()
{
    SyncStyleCaches();
    int widest = 0;
    for (int i = 0; i < WrappedLines.GetCount(); ++i) {
        const std::u16string_view line = WrappedLines.LineView(i);
        static const TfrxHTMLTags kNone;
        const TfrxHTMLTags& tags = i < tags_.Count() && tags_.TagsAllowed ? tags_.Line(i) : kNone;
        int w = 0;
        for (size_t k = 0; k < line.size(); ++k)
            w += Advance(k < tags.size() ? &tags[k] : nullptr, line[k], k + 1 < line.size() ? line[k + 1] : 0);
        w += Round(int(line.size()) * CharSpacing * kUnits);
        if (WrappedLines.GetObject(i) & 1)
            w += Round(ParagraphGap * kUnits);
        widest = std::max(widest, w);
    }
    return widest / kUnits;
}

double TfrxDrawText::GetUnusedHeight() const
{
    const double h = GetLineHeight();
    const double H = LayoutRect.Bottom - LayoutRect.Top + 1;
    const int n = h > 0 ? static_cast<int>(H / h) : 0;
    if (n == 0)
        return 0;
    const double rest = H - n * h;
    return rest == 0 ? 0.0001 : rest;
}

std::u16string TfrxDrawText::GetOutBoundsText(bool& paragraphBreak)
{
    paragraphBreak = false;
    const double h = GetLineHeight();
    const double H = LayoutRect.Bottom - LayoutRect.Top + 1;
    const int n = std::min(h > 0 ? static_cast<int>(H / h) : 0, WrappedLines.GetCount());
    if (n >= tags_.Count() || tags_.Line(n).empty())
        return {};
    while (WrappedLines.GetCount() > n)
        WrappedLines.Delete(WrappedLines.GetCount() - 1);
    paragraphBreak = n > 0 && !(WrappedLines.GetObject(n - 1) & 2);
    const TfrxHTMLTag first = tags_.Line(n).front();
    tags_.RemoveLinesFrom(n);
    const size_t cut = std::min(SourceText.size(), size_t(std::max(first.TextPos, 1) - 1));
    std::u16string rest = SourceText.substr(cut);
    SourceText.resize(cut);
    if (paragraphBreak && !rest.empty() && rest.front() == u' ')
        rest.erase(0, 1);
    if (WordBreak && n > 0) {
        const std::u16string last = WrappedLines.GetLine(n - 1);
        if (!last.empty() && last.back() == u'-' && (SourceText.empty() || SourceText.back() != u'-'))
            SourceText += u"-";
    }
    if (tags_.TagsAllowed) {
        const plat::TColor c = plat::ColorToRGB(first.FontColor);
        char hex[8];
        std::snprintf(hex, sizeof hex, "%02X%02X%02X", plat::GetRValue(c), plat::GetGValue(c), plat::GetBValue(c));
        std::u16string prefix = u"<font color=\"#" + std::u16string(hex, hex + 6) + u"\">";
        if (first.FontStyle & 4)
            prefix += u"<u>";
        if (first.FontStyle & 2)
            prefix += u"<i>";
        if (first.FontStyle & 1)
            prefix += u"<b>";
        rest = prefix + rest;
    }
    return rest;
}

// ---- drawing ----

void TfrxDrawText::DrawText(plat::TCanvas& canvas, int hAlign, int vAlign)
{
    const int n = WrappedLines.GetCount();
    if (n == 0 || tags_.Count() == 0)
        return;
    const double dpiX = LogicalDpi(canvas, false), dpiY = LogicalDpi(canvas, true);
    const bool printer = IsPrinter(canvas);
    printing_ = printer;

    TOutputFont font;
    font.glyphFonts = &glyphFonts_;
    font.base.Assign(measureCanvas_.Font());
    font.pointsToPixels = printer ? dpiY * PrintScale / 72 : ScaleY * 96 / 72;
    const int fh = std::max(1, Round(FontSize * font.pointsToPixels));
    const int h600 = MeasureHeight();

    // Total height and the advance of each line, with the rounding excess spread over them.
    int T;
    if (printer) {
        const double e = 600 / dpiY / PrintScale;
        T = Round((LineSpacing * ScaleY * e * n + double(h600) * n) / e);
    } else {
        T = Round((LineSpacing * kUnits * n + double(h600) * n) / kUnits * ScaleY);
    }
    const int step = fh + Round(LineSpacing * ScaleY);
    std::vector<int> advance(size_t(n), step);
    if (Wysiwyg && n > 1)
        Spread(advance, 0, n - 2, T - n * step);

    // Start point, line width and free height for the angle.
    const double a = Rotation * std::numbers::pi / 180;
    const double s = std::abs(std::sin(a)), c = std::abs(std::cos(a));
    const int L = OutputRect.Left, Tp = OutputRect.Top, R = OutputRect.Right, B = OutputRect.Bottom;
    const int H = T;
    const int oblique = c > 0 ? Round((R - L - s * H) / c) : 0;
    int x = L, y = Tp, w = R - L, m = B - Tp;
    const int r = Rotation;
    if (r == 0) {
    } else if (r < 90) {
        w = oblique, y = Round(s * w) + Tp, m = H + B - y - Round(c * H);
    } else if (r == 90) {
        y = B, w = B - Tp, m = R - L;
    } else if (r < 180) {
        w = oblique, x = Round(c * w) + L, y = B, m = H + B - Tp - Round(c * H + s * w);
    } else if (r == 180) {
        x = R, y = B;
    } else if (r < 270) {
        w = oblique, x = R, y = B - Round(s * w), m = H + y - Tp - Round(c * H);
    } else if (r == 270) {
        x = R, y = Tp, w = B - Tp, m = R - L;
    } else {
        w = oblique, x = Round(s * H) + L, y = Tp, m = H + B - Tp - Round(s * w + c * H);
    }
    if (vAlign == 1 || vAlign == 2) {
        const double d = (m - H) * (vAlign == 1 ? 1.0 : 0.5);
        double u = std::cos(a), v = std::sin(a);
        if (r % 90 != 0) {
            u = (r > 90 && r < 270) ? -1 : 1;
            v = 0;
        }
        y += Round(d * u);
        x += Round(d * v);
    }

    const auto draw = [&](QPainter& painter) {
        painter.setLayoutDirection(RTLReading ? Qt::RightToLeft : Qt::LeftToRight);
        for (int i = 0; i < n; ++i) {
            const int flags = WrappedLines.GetObject(i);
            const int indent = (flags & 1) && (hAlign == 0 || hAlign == 3) ? Round(ParagraphGap * ScaleX) : 0;
            int align = hAlign;
            if (hAlign == 3 && (flags & 2))
                align = RTLReading ? 1 : 0;
            DrawTextLine(painter, font, i, align, w - indent, y - Round(indent * std::sin(a)),
                         x + Round(indent * std::cos(a)), dpiX);
            y += Round(advance[i] * std::cos(a));
            x += Round(advance[i] * std::sin(a));
        }
    };
    const plat::TRect clip = OutputRect;
    canvas.Paint(draw, (TextOutOptions & 4) ? &clip : nullptr);
}

void TfrxDrawText::DrawTextLine(QPainter& painter, TOutputFont& font, int lineIndex, int align, int width, int y,
                                int x, double dpiX)
{
    const std::u16string line = WrappedLines.GetLine(lineIndex);
    if (line.empty() || lineIndex >= tags_.Count())
        return;
    const TfrxHTMLTags& tags = tags_.Line(lineIndex);
    const auto tagAt = [&](size_t k) -> const TfrxHTMLTag& { return tags[std::min(k, tags.size() - 1)]; };
    if (tags.empty())
        return;
    // The printer places characters at whole device pixels with its own hinted fonts; the screen
    // draws smooth fonts at the fractional places the layout measured, so it reads like the paper.
    const bool printer = printing_;
    const auto place = [printer](double v) { return printer ? double(Round(v)) : v; };

    // Width at 600 dpi, and the advances on the output canvas.
    std::vector<int> ref;
    const int g = FillCharWidths(tags, line, false, Round(CharSpacing * kUnits), ref);
    const double outSpacing = place(CharSpacing * ScaleX);
    workWidths_.assign(line.size(), 0);
    double mSum = 0;
    for (size_t k = 0; k < line.size(); ++k) {
        const TfrxHTMLTag& tag = tagAt(k);
        // The size of a reduced character is already the reduced one on the output canvas.
        const bool pair = QChar::isHighSurrogate(line[k]) && k + 1 < line.size();
        double adv = 0;
        if (QChar::isLowSurrogate(line[k]))
            adv = 0;
        else if (!printer)
            adv = font.Smooth(tag).Advance(QStringView(line).mid(qsizetype(k), pair ? 2 : 1));
        else if (pair)
            adv = font.Font(tag).font->Metrics().horizontalAdvance(QString::fromStdU16String(line.substr(k, 2)));
        else
            adv = font.Font(tag).Advance(line[k]);
        workWidths_[k] = adv + outSpacing;
        mSum += workWidths_[k];
    }
    const int g600 = g - Round(CharSpacing * kUnits);
    double t = printer ? Round(g600 * PrintScale / (600 / dpiX)) : g600 / kUnits * ScaleX;
    if (Wysiwyg)
        PlaceAsMeasured(workWidths_, ref, t + outSpacing, printer);
    else
        t = mSum - outSpacing;

    const double a = Rotation * std::numbers::pi / 180;
    const double ca = std::cos(a), sa = std::sin(a);
    const double freeSpace = width - t;
    const bool boldOrItalic = (tags.front().FontStyle & 3) != 0;
    double ox = x, oy = y;
    if (align == 1) {
        ox += place((freeSpace + 1) * ca);
        oy -= place((freeSpace + 1) * sa);
        ox -= (boldOrItalic && Rotation == 0) ? 2 : 1;
    } else if (align == 2) {
        ox += place(freeSpace / 2.0 * ca);
        oy -= place(freeSpace / 2.0 * sa);
    }
    if (align == 3)
        Justify(line, std::abs(width) + outSpacing, printer);

    // Output by runs of one style.
    // Pen and font are set for every run; the canvas puts them back once the text is drawn.
    const QTransform saved = painter.transform();
    painter.translate(ox, oy);
    painter.rotate(-Rotation);
    if (!printer)
        painter.setRenderHint(QPainter::TextAntialiasing, true);
    double pos = 0;
    size_t k = 0;
    while (k < line.size()) {
        const TfrxHTMLTag& tag = tagAt(k);
        size_t end = k + 1;
        while (end < line.size() && tagAt(end).FontStyle == tag.FontStyle && tagAt(end).FontSize == tag.FontSize &&
               tagAt(end).FontColor == tag.FontColor && tagAt(end).Lowered == tag.Lowered)
            ++end;
        painter.setPen(plat::ToQColor(tag.FontColor));
        const int lowered = Round(tag.Lowered * tag.FontSize * ScaleY);
        if (!printer) {
            const plat::SmoothFont& smooth = font.Smooth(tag);
            DrawPlacedRun(painter, smooth.Font(), smooth.Raw(), line, k, end, pos, Round(smooth.Ascent()) + lowered);
        } else {
            TGlyphFont& out = font.Font(tag);
            const double baseline = out.font->Metrics().ascent() + lowered;
            if (Wysiwyg) {
                DrawPlacedRun(painter, out.font->Font(), out.font->Raw(), line, k, end, pos, baseline);
            } else {
                painter.setFont(out.font->Font());
                const QString run = QString::fromStdU16String(line.substr(k, end - k));
                painter.drawText(QPointF(pos, baseline), run);
                for (size_t j = k; j < end; ++j)
                    pos += workWidths_[j];
            }
        }
        k = end;
    }
    painter.setTransform(saved);
}

// The blanks of the line take up the rest of the width: on whole pixels, the rest's whole
// pixels spread over them from the first.
void TfrxDrawText::Justify(const std::u16string& line, double width, bool wholePixels)
{
    std::vector<size_t> blanks;
    for (size_t k = 0; k < line.size(); ++k)
        if (line[k] == u' ' || line[k] == 0xA0)
            blanks.push_back(k);
    if (blanks.empty())
        return;
    const double rest = width - std::accumulate(workWidths_.begin(), workWidths_.end(), 0.0);
    const int n = int(blanks.size());
    if (!wholePixels) {
        for (size_t b : blanks)
            workWidths_[b] += rest / n;
        return;
    }
    const int p = Round(rest), each = p / n, remainder = p % n;
    for (int b = 0; b < n; ++b)
        workWidths_[blanks[size_t(b)]] += each + (b < std::abs(remainder) ? (remainder < 0 ? -1 : 1) : 0);
}

// Each character at the place the layout gave it (pos advances by workWidths_), in one call.
void TfrxDrawText::DrawPlacedRun(QPainter& painter, const QFont& font, const QRawFont& raw, const std::u16string& line,
                                 size_t from, size_t to, double& pos, double baseline)
{
    workX_.resize(to - from);
    for (size_t j = from; j < to; ++j) {
        workX_[j - from] = pos;
        pos += workWidths_[j];
    }
    const QStringView text(reinterpret_cast<const QChar*>(line.data()) + from, static_cast<qsizetype>(to - from));
    plat::DrawCharsAt(painter, font, raw, text, workX_.data(), baseline);
}

} // namespace report

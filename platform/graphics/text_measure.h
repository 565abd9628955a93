#pragma once
// Measuring text for canvases. Building a QFont and its QFontMetrics costs far more than one
// measurement, and layout code measures the same words again and again: so each distinct font
// is made once (per thread) and kept with its metrics, and the width of every (font, text)
// pair measured, and the character advances of those drawn character by character, are
// remembered in bounded caches.
#include <QFont>
#include <QFontMetrics>
#include <QRawFont>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class TFont;
class TPlainFont;
class PlainPairWidths;

// A font as a canvas draws it, with its metrics.
class MeasuredFont {
public:
    MeasuredFont(const TFont& font, int charExtra, int id);
    ~MeasuredFont();

    const QFont& Font() const { return font_; }
    const QFontMetrics& Metrics() const { return metrics_; }
    // The metrics' ascent and descent, asked once (each question looks the font engine up).
    int Ascent() const { return ascent_; }
    int Descent() const { return descent_; }
    // Whether this is the font for that canvas font and character extra.
    bool Matches(const TFont& font, int charExtra) const;
    // The width of the text in this font: a line of printable Latin characters (up to U+017F)
    // summed from its neighbouring pairs, each pair shaped once for the font; any other text
    // measured once while the cache keeps it.
    int Width(std::string_view text) const;
    // The advances of the characters of the text in this font (those CharAdvances gives), worked
    // out by shape the first time and kept while the cache keeps them.
    std::vector<int> Advances(std::string_view text, std::vector<int> (*shape)(const QFont&, std::string_view)) const;
    // The font's raw font (for glyph runs), made when first asked for.
    const QRawFont& Raw() const;
    // The raw font's plain characters (see TPlainCharacters), found when first asked for.
    const TPlainFont& Plain() const;
    // Names this font among the measured fonts of the process (never given twice).
    int Id() const { return id_; }
    // Whether the font's family scales smoothly (a TrueType-like outline font), found once.
    bool SmoothlyScalable() const;

private:
    std::string name_;
    int height_;
    unsigned style_;
    int pitch_;
    int charExtra_;
    int id_;            // names the font in the width cache
    QFont font_;
    QFontMetrics metrics_;
    int ascent_;
    int descent_;
    mutable QRawFont raw_;
    mutable bool rawMade_ = false;
    mutable std::optional<bool> scalable_;
    mutable std::shared_ptr<const TPlainFont> plain_;
    mutable std::unique_ptr<PlainPairWidths> pairs_; // made when first asked for
};

// The measured font for a canvas font and character extra: the same object for equal fonts
// while the font cache keeps it (at most kMaxFonts fonts per thread).
std::shared_ptr<const MeasuredFont> MeasuredFontOf(const TFont& font, int charExtra);

// A font as the screen shows text that must read as it prints, at any scale: its outlines
// smoothed (antialiased) and not fitted to the pixel grid (unhinted), so every glyph keeps the
// shape, width and stroke weight it has on paper (at the whole pixel size of the canvas font)
// and can stand at a fractional position. (The canvas's own fonts are hinted and unsmoothed, as
// the old screen drew them: at a small size such a glyph takes a whole pixel more or less than
// its share and a bold stroke comes out one pixel wide, like a regular one.)
class SmoothFont {
public:
    explicit SmoothFont(const TFont& font);

    // The font for characters drawn as text (those the raw font lacks, or a decorated line).
    const QFont& Font() const { return font_; }
    // The same font for glyph runs.
    const QRawFont& Raw() const { return raw_; }
    double Ascent() const { return raw_.ascent(); }
    // The advance of one character (a surrogate pair whole), unrounded.
    double Advance(QStringView character) const;
    bool Matches(const TFont& font) const;

private:
    std::string name_;
    int height_;
    unsigned style_;
    int pitch_;
    QFont font_;
    QRawFont raw_;
};

// The smooth font for a canvas font: the same object for equal fonts while the cache keeps it
// (at most kMaxMeasuredFonts fonts per thread).
std::shared_ptr<const SmoothFont> SmoothFontOf(const TFont& font);

// Forgets the fonts and widths this thread has measured (after the installed fonts changed).
void ClearTextMeasureCache();

inline constexpr size_t kMaxMeasuredFonts = 64;
// The width cache holds at most twice this many texts: the texts measured since it last
// filled up, and those of the round before.
inline constexpr size_t kMaxCachedWidths = size_t(1) << 16;
// The same for the advances of texts drawn character by character: the texts that repeat from
// row to row and page to page (codes, amounts, captions) are shaped once.
inline constexpr size_t kMaxCachedAdvances = size_t(1) << 12;

} // namespace plat

#pragma once
// Characters that shaping leaves as they are. In a left-to-right line of Latin and Polish
// characters that no substitution of the font's default features replaces, that no
// positioning other than pair kerning moves and that stand in no kerned pair, every character
// is the font's own glyph for it with that glyph's own advance. Such a line is laid out glyph
// by glyph from the font's character map and advances, without running the shaper, with the
// same result. Found once per font from its layout tables.
#include <QRawFont>
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

struct hb_font_t;

namespace plat {

class TPlainCharacters {
public:
    // The characters looked at: the printable ones up to Latin Extended-B.
    static constexpr char32_t kEnd = 0x250;

    // The font's plain characters, for lines shaped with its kerning (as Qt lays out a line
    // with the font's default kerning) or without it (as the PDF export shapes).
    TPlainCharacters(hb_font_t* font, bool kerning);

    // The font's glyph for the character where it is plain; 0 where it is not.
    uint16_t Glyph(char32_t c) const { return c < kEnd ? glyphs_[c] : 0; }
    bool Plain(char32_t c) const { return Glyph(c) != 0; }
    // Whether every character of the line is plain and no two neighbours are a kerned pair.
    bool PlainLine(std::u16string_view line) const;
    // Whether the pair of plain characters is kerned.
    bool Kerned(char16_t first, char16_t second) const
    {
        if (kerned_.empty()) return false;
        const size_t bit = size_t(index_[first]) * count_ + index_[second];
        return kerned_[bit / 64] >> (bit % 64) & 1;
    }

private:

    std::array<uint16_t, kEnd> glyphs_{};
    // Where it is plain, the character's number among the plain ones (from 0), for the table
    // of kerned pairs: a bit per pair of plain characters, first by second; empty when none.
    std::array<uint16_t, kEnd> index_{};
    size_t count_ = 0;
    std::vector<uint64_t> kerned_;
};

// A raw font's plain characters at its size, as Qt lays out a line of them (the face's kerning
// applied): the glyph and the advance of each.
class TPlainFont {
public:
    TPlainFont(const QRawFont& raw, std::shared_ptr<const TPlainCharacters> characters);

    const QRawFont& Raw() const { return raw_; }
    const TPlainCharacters& Characters() const { return *characters_; }
    // The raw font's glyph for the character where it is plain; 0 where it is not.
    quint32 Glyph(char16_t c) const { return c < TPlainCharacters::kEnd ? glyphs_[c] : 0; }
    // The advance of a plain character.
    double Advance(char16_t c) const { return advances_[c]; }

private:
    QRawFont raw_;
    std::shared_ptr<const TPlainCharacters> characters_;
    std::array<quint32, TPlainCharacters::kEnd> glyphs_{};
    std::array<double, TPlainCharacters::kEnd> advances_{};
};

// The raw font's plain characters, its face's read once per face and kept with the font's
// glyphs and advances for the thread (the shared one lives on while it is held after the
// thread's list has let it go).
std::shared_ptr<const TPlainFont> SharedPlainFontOf(const QRawFont& raw);
inline const TPlainFont& PlainFontOf(const QRawFont& raw) { return *SharedPlainFontOf(raw); }

} // namespace plat

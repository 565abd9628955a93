#include "report/export/pdf/text_shaper.h"

#include <algorithm>
#include <array>
#include <fribidi/fribidi.h>
#include <harfbuzz/hb.h>

#include "platform/graphics/plain_characters.h"

namespace report {

namespace {

struct Run {
    int Start;
    int Length;
    int Level;
};

std::vector<FriBidiLevel> BidiLevels(const std::u32string& line, bool rightToLeft)
{
    const auto n = static_cast<FriBidiStrIndex>(line.size());
    std::vector<FriBidiCharType> types(line.size());
    std::vector<FriBidiBracketType> brackets(line.size());
    std::vector<FriBidiLevel> levels(line.size(), rightToLeft ? 1 : 0);
    const auto* chars = reinterpret_cast<const FriBidiChar*>(line.data());
    fribidi_get_bidi_types(chars, n, types.data());
    fribidi_get_bracket_types(chars, n, types.data(), brackets.data());
    FriBidiParType base = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()) == 0)
        std::fill(levels.begin(), levels.end(), rightToLeft ? 1 : 0);
    return levels;
}

// Runs of one level, in visual order (rule L2: from the highest level down to the lowest odd
// one, every sequence of runs at that level or above is reversed).
std::vector<Run> VisualRuns(const std::vector<FriBidiLevel>& levels)
{
    std::vector<Run> runs;
    for (int i = 0; i < static_cast<int>(levels.size());) {
        int j = i;
        while (j < static_cast<int>(levels.size()) && levels[j] == levels[i])
            ++j;
        runs.push_back({i, j - i, levels[i]});
        i = j;
    }
    int highest = 0, lowestOdd = 255;
    for (const Run& r : runs) {
        highest = std::max(highest, r.Level);
        if (r.Level % 2 == 1)
            lowestOdd = std::min(lowestOdd, r.Level);
    }
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        for (auto it = runs.begin(); it != runs.end();) {
            if (it->Level < level) {
                ++it;
                continue;
            }
            auto end = std::find_if(it, runs.end(), [level](const Run& r) { return r.Level < level; });
            std::reverse(it, end);
            it = end;
        }
    }
    return runs;
}

// Below the Hebrew block no character is right-to-left, nor an Arabic number, nor a directional
// mark or embedding: a left-to-right line of such characters is one run at level 0.
bool PlainLeftToRight(const std::u32string& line, bool rightToLeft)
{
    return !rightToLeft && std::all_of(line.begin(), line.end(), [](char32_t c) { return c < 0x0590; });
}

// One HarfBuzz buffer per thread, emptied for every run rather than made and freed.
class TShapeBuffer {
public:
    TShapeBuffer() : buffer_(hb_buffer_create()) {}
    ~TShapeBuffer() { hb_buffer_destroy(buffer_); }
    TShapeBuffer(const TShapeBuffer&) = delete;
    TShapeBuffer& operator=(const TShapeBuffer&) = delete;
    hb_buffer_t* Empty()
    {
        hb_buffer_clear_contents(buffer_);
        return buffer_;
    }

private:
    hb_buffer_t* buffer_;
};

const hb_feature_t kNoKerning = {HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};

// The glyphs and advances of the characters that shaping without kerning leaves as they are
// in a font (see plat::TPlainCharacters).
class TPlainGlyphs {
public:
    explicit TPlainGlyphs(hb_font_t* font) : plain_(font, false)
    {
        for (char32_t c = 0x20; c < plat::TPlainCharacters::kEnd; ++c)
            if (const uint16_t glyph = plain_.Glyph(c))
                advances_[c] = hb_font_get_glyph_h_advance(font, glyph);
    }

    bool Plain(char32_t c) const { return plain_.Plain(c); }

    // The line's glyphs when it is plain; false (and out untouched) else.
    bool Shape(const std::u32string& line, std::vector<TfrxShapedGlyph>& out) const
    {
        thread_local std::u16string units;
        units.clear();
        for (const char32_t c : line) {
            if (!Plain(c))
                return false;
            units.push_back(static_cast<char16_t>(c));
        }
        if (!plain_.PlainLine(units))
            return false;
        for (size_t i = 0; i < line.size(); ++i)
            out.push_back({plain_.Glyph(line[i]), advances_[line[i]], static_cast<int>(i)});
        return true;
    }

    bool Glyphs(std::u16string_view line, std::vector<uint16_t>& out) const
    {
        out.clear();
        if (!plain_.PlainLine(line))
            return false;
        for (const char16_t c : line)
            out.push_back(plain_.Glyph(c));
        return true;
    }

    // Made once per font and kept with it.
    static const TPlainGlyphs& Of(hb_font_t* font)
    {
        static hb_user_data_key_t key;
        if (const auto* known = static_cast<const TPlainGlyphs*>(hb_font_get_user_data(font, &key)))
            return *known;
        auto* made = new TPlainGlyphs(font);
        if (hb_font_set_user_data(font, &key, made, [](void* p) { delete static_cast<TPlainGlyphs*>(p); }, false))
            return *made;
        // Another thread was first, or the font keeps no data (HarfBuzz's empty font).
        delete made;
        static const TPlainGlyphs none(hb_font_get_empty());
        const auto* known = static_cast<const TPlainGlyphs*>(hb_font_get_user_data(font, &key));
        return known ? *known : none;
    }

private:
    plat::TPlainCharacters plain_;
    std::array<int, plat::TPlainCharacters::kEnd> advances_{};
};

void ShapeRun(hb_font_t* font, const std::u32string& line, const Run& run, std::vector<TfrxShapedGlyph>& out)
{
    thread_local TShapeBuffer shapeBuffer;
    hb_buffer_t* buffer = shapeBuffer.Empty();
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(line.data()), static_cast<int>(line.size()),
                        static_cast<unsigned>(run.Start), run.Length);
    hb_buffer_set_direction(buffer, run.Level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font, buffer, &kNoKerning, 1);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    for (unsigned i = 0; i < count; ++i)
        out.push_back({static_cast<uint16_t>(info[i].codepoint), pos[i].x_advance, static_cast<int>(info[i].cluster)});
}

} // namespace

std::vector<TfrxShapedGlyph> frxShapeText(hb_font_t* font, const std::u32string& line, bool rightToLeft)
{
    std::vector<TfrxShapedGlyph> glyphs;
    if (line.empty() || !font)
        return glyphs;
    glyphs.reserve(line.size());
    if (PlainLeftToRight(line, rightToLeft)) {
        if (TPlainGlyphs::Of(font).Shape(line, glyphs))
            return glyphs;
        ShapeRun(font, line, {0, static_cast<int>(line.size()), 0}, glyphs);
        return glyphs;
    }
    for (const Run& run : VisualRuns(BidiLevels(line, rightToLeft)))
        ShapeRun(font, line, run, glyphs);
    return glyphs;
}

bool frxPlainCharacter(hb_font_t* font, char32_t c) { return font && TPlainGlyphs::Of(font).Plain(c); }

bool frxPlainGlyphs(hb_font_t* font, std::u16string_view line, std::vector<uint16_t>& glyphs)
{
    return font && TPlainGlyphs::Of(font).Glyphs(line, glyphs);
}

} // namespace report

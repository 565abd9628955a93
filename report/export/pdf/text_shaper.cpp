#include "report/export/pdf/text_shaper.h"

#include <algorithm>
#include <array>
#include <fribidi/fribidi.h>
#include <harfbuzz/hb-aat.h>
#include <harfbuzz/hb-ot.h>
#include <harfbuzz/hb.h>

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

// The type of a GPOS lookup (an extension lookup gives the type it wraps); 0 when the table
// cannot be read there.
unsigned GposLookupType(hb_blob_t* gpos, unsigned lookup)
{
    unsigned length = 0;
    const auto* data = reinterpret_cast<const uint8_t*>(hb_blob_get_data(gpos, &length));
    const auto u16 = [&](size_t at) -> unsigned { return at + 2 <= length ? unsigned(data[at]) << 8 | data[at + 1] : 0; };
    const size_t list = u16(8);
    if (list == 0 || lookup >= u16(list))
        return 0;
    const size_t table = list + u16(list + 2 + 2 * size_t(lookup));
    const unsigned type = u16(table);
    if (type != 9 || u16(table + 4) == 0)
        return type;
    return u16(table + u16(table + 6) + 2);
}

// Mark-to-base, mark-to-ligature and mark-to-mark attachment act only at mark glyphs and move
// them by offsets: they never change an advance.
bool MarkAttachment(unsigned gposType) { return gposType >= 4 && gposType <= 6; }

// The glyphs at which a lookup of the plans of a left-to-right Latin or script-less text may
// start to act (advance-keeping mark attachments left out).
void CollectActingGlyphs(hb_font_t* font, hb_set_t* acting)
{
    hb_face_t* face = hb_font_get_face(font);
    hb_blob_t* gpos = hb_face_reference_table(face, HB_OT_TAG_GPOS);
    hb_set_t* lookups = hb_set_create();
    for (const hb_script_t script : {HB_SCRIPT_LATIN, HB_SCRIPT_COMMON, HB_SCRIPT_INVALID}) {
        hb_segment_properties_t props = HB_SEGMENT_PROPERTIES_DEFAULT;
        props.direction = HB_DIRECTION_LTR;
        props.script = script;
        props.language = hb_language_get_default();
        hb_shape_plan_t* plan = hb_shape_plan_create_cached(face, &props, &kNoKerning, 1, nullptr);
        for (const hb_tag_t table : {HB_OT_TAG_GSUB, HB_OT_TAG_GPOS}) {
            hb_set_clear(lookups);
            hb_ot_shape_plan_collect_lookups(plan, table, lookups);
            for (hb_codepoint_t l = HB_SET_VALUE_INVALID; hb_set_next(lookups, &l);)
                if (table == HB_OT_TAG_GSUB || !MarkAttachment(GposLookupType(gpos, l)))
                    hb_ot_layout_lookup_collect_glyphs(face, table, l, nullptr, acting, nullptr, nullptr);
        }
        hb_shape_plan_destroy(plan);
    }
    hb_set_destroy(lookups);
    hb_blob_destroy(gpos);
}

// The characters of a font that shaping leaves as they are: in a left-to-right line of such
// characters each becomes its own glyph with the font's advance, one cluster per character.
// They are the printable characters up to Latin Extended-B (no marks, controls or soft hyphen)
// that the font maps to a glyph which no substitution or advance-changing positioning of the
// font's default features can act on, and which the font does not class as a mark (whose
// advance shaping zeroes). A font shaped by the AAT tables has none.
class TPlainGlyphs {
public:
    static constexpr char32_t kEnd = 0x250;

    explicit TPlainGlyphs(hb_font_t* font)
    {
        hb_face_t* face = hb_font_get_face(font);
        if (hb_aat_layout_has_substitution(face) || hb_aat_layout_has_positioning(face) ||
            hb_aat_layout_has_tracking(face))
            return;
        hb_set_t* acting = hb_set_create();
        CollectActingGlyphs(font, acting);
        for (char32_t c = 0x20; c < kEnd; ++c) {
            hb_codepoint_t glyph = 0;
            if ((c >= 0x7F && c < 0xA0) || c == 0xAD || !hb_font_get_nominal_glyph(font, c, &glyph) || glyph == 0 ||
                glyph > 0xFFFF || hb_set_has(acting, glyph) ||
                hb_ot_layout_get_glyph_class(face, glyph) == HB_OT_LAYOUT_GLYPH_CLASS_MARK)
                continue;
            glyphs_[c] = {static_cast<uint16_t>(glyph), hb_font_get_glyph_h_advance(font, glyph), 0};
        }
        hb_set_destroy(acting);
    }

    bool Plain(char32_t c) const { return c < kEnd && glyphs_[c].Glyph != 0; }

    // The line's glyphs when every character of it is plain; false (and out untouched) else.
    bool Shape(const std::u32string& line, std::vector<TfrxShapedGlyph>& out) const
    {
        if (!std::all_of(line.begin(), line.end(), [this](char32_t c) { return Plain(c); }))
            return false;
        for (size_t i = 0; i < line.size(); ++i) {
            out.push_back(glyphs_[line[i]]);
            out.back().Cluster = static_cast<int>(i);
        }
        return true;
    }

    bool Glyphs(std::u16string_view line, std::vector<uint16_t>& out) const
    {
        out.clear();
        for (const char16_t c : line) {
            if (!Plain(c))
                return false;
            out.push_back(glyphs_[c].Glyph);
        }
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
        static const TPlainGlyphs none;
        const auto* known = static_cast<const TPlainGlyphs*>(hb_font_get_user_data(font, &key));
        return known ? *known : none;
    }

private:
    TPlainGlyphs() = default;

    std::array<TfrxShapedGlyph, kEnd> glyphs_{}; // glyph 0: not plain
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

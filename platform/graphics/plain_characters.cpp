#include "platform/graphics/plain_characters.h"

#include <QByteArray>
#include <algorithm>
#include <bit>
#include <harfbuzz/hb-aat.h>
#include <harfbuzz/hb-ot.h>
#include <harfbuzz/hb.h>
#include <memory>
#include <utility>

namespace plat {

namespace {

// Big-endian fields of one of the font's tables, read within its bounds (0 past its end, so a
// damaged table reads as an empty one).
class TPlainFontTable {
public:
    TPlainFontTable(hb_face_t* face, hb_tag_t tag) : blob_(hb_face_reference_table(face, tag))
    {
        data_ = reinterpret_cast<const uint8_t*>(hb_blob_get_data(blob_, &length_));
    }
    ~TPlainFontTable() { hb_blob_destroy(blob_); }
    TPlainFontTable(const TPlainFontTable&) = delete;
    TPlainFontTable& operator=(const TPlainFontTable&) = delete;

    bool Empty() const { return length_ == 0; }
    unsigned U16(size_t at) const { return at + 2 <= length_ ? unsigned(data_[at]) << 8 | data_[at + 1] : 0; }
    size_t U32(size_t at) const { return size_t(U16(at)) << 16 | U16(at + 2); }
    // Whether any of the size bytes from at is not zero (or lies past the end).
    bool AnyNonZero(size_t at, size_t size) const
    {
        if (at + size > length_) return size > 0;
        return std::any_of(data_ + at, data_ + at + size, [](uint8_t b) { return b != 0; });
    }

private:
    hb_blob_t* blob_;
    const uint8_t* data_ = nullptr;
    unsigned length_ = 0;
};

// A positioning lookup: its type (that of the lookups an extension lookup wraps) and where its
// subtables start in the table.
struct TPlainLookup {
    unsigned Type = 0;
    std::vector<size_t> Subtables;
};

constexpr unsigned kPlainPairPositioning = 2, kPlainExtension = 9;

TPlainLookup PlainPositioningLookup(const TPlainFontTable& gpos, unsigned lookup)
{
    TPlainLookup out;
    const size_t list = gpos.U16(8);
    if (list == 0 || lookup >= gpos.U16(list)) return out;
    const size_t table = list + gpos.U16(list + 2 + 2 * size_t(lookup));
    const unsigned type = gpos.U16(table), count = gpos.U16(table + 4);
    out.Type = type;
    for (unsigned i = 0; i < count; ++i) {
        size_t subtable = table + gpos.U16(table + 6 + 2 * size_t(i));
        if (type == kPlainExtension) {
            if (i == 0) out.Type = gpos.U16(subtable + 2);
            subtable += gpos.U32(subtable + 4);
        }
        out.Subtables.push_back(subtable);
    }
    return out;
}

// Mark-to-base, mark-to-ligature and mark-to-mark attachment act only at mark glyphs and move
// them by offsets: they never change an advance.
bool PlainMarkAttachment(unsigned type) { return type >= 4 && type <= 6; }

constexpr size_t kNoPlainRecord = ~size_t(0);

// Binary search over count records of size bytes from at, ordered by the glyph range
// [first(record), last(record)]: the record holding the glyph, or kNoPlainRecord.
template <class First, class Last>
size_t FindPlainGlyphRecord(size_t at, unsigned count, size_t size, unsigned glyph, First first, Last last)
{
    size_t low = 0, high = count;
    while (low < high) {
        const size_t mid = (low + high) / 2, record = at + mid * size;
        if (glyph < first(record))
            high = mid;
        else if (glyph > last(record))
            low = mid + 1;
        else
            return record;
    }
    return kNoPlainRecord;
}

// The glyph's index in the coverage table at at; -1 where the table does not cover it.
long PlainCoverageIndex(const TPlainFontTable& t, size_t at, unsigned glyph)
{
    const unsigned format = t.U16(at), count = t.U16(at + 2);
    const auto u16 = [&](size_t a) { return t.U16(a); };
    if (format == 1) {
        const size_t r = FindPlainGlyphRecord(at + 4, count, 2, glyph, u16, u16);
        return r == kNoPlainRecord ? -1 : long((r - at - 4) / 2);
    }
    if (format == 2) {
        const size_t r = FindPlainGlyphRecord(at + 4, count, 6, glyph, u16, [&](size_t a) { return t.U16(a + 2); });
        return r == kNoPlainRecord ? -1 : long(t.U16(r + 4) + glyph - t.U16(r));
    }
    return -1;
}

// The glyph's class in the class definition table at at (0 where it names none).
unsigned PlainClassOf(const TPlainFontTable& t, size_t at, unsigned glyph)
{
    const unsigned format = t.U16(at);
    if (format == 1) {
        const unsigned start = t.U16(at + 2), count = t.U16(at + 4);
        return glyph >= start && glyph - start < count ? t.U16(at + 6 + 2 * size_t(glyph - start)) : 0;
    }
    if (format == 2) {
        const size_t r = FindPlainGlyphRecord(at + 4, t.U16(at + 2), 6, glyph, [&](size_t a) { return t.U16(a); },
                                         [&](size_t a) { return t.U16(a + 2); });
        return r == kNoPlainRecord ? 0 : t.U16(r + 4);
    }
    return 0;
}

size_t PlainValueRecordSize(unsigned format) { return 2 * size_t(std::popcount(format & 0xFFu)); }

// The plain characters' glyphs (by their number among the plain ones) and the glyphs' numbers
// sorted by glyph, for finding the characters of a glyph a table names.
struct TPlainSet {
    std::vector<unsigned> Glyphs;
    std::vector<std::pair<unsigned, size_t>> ByGlyph;

    template <class F>
    void ForEachOfGlyph(unsigned glyph, F&& f) const
    {
        auto it = std::lower_bound(ByGlyph.begin(), ByGlyph.end(), std::pair<unsigned, size_t>(glyph, 0));
        for (; it != ByGlyph.end() && it->first == glyph; ++it)
            f(it->second);
    }
};

// Calls kern(first, second) for every pair of plain characters whose glyphs the pair
// positioning subtable at at moves (any value of the pair not zero).
template <class Kern>
void PlainKernedPairsOf(const TPlainFontTable& gpos, size_t at, const TPlainSet& plain, Kern&& kern)
{
    const unsigned format = gpos.U16(at);
    const size_t coverage = at + gpos.U16(at + 2);
    const size_t values = PlainValueRecordSize(gpos.U16(at + 4)) + PlainValueRecordSize(gpos.U16(at + 6));
    const size_t n = plain.Glyphs.size();
    if (format == 1) {
        const unsigned sets = gpos.U16(at + 8);
        for (size_t first = 0; first < n; ++first) {
            const long index = PlainCoverageIndex(gpos, coverage, plain.Glyphs[first]);
            if (index < 0 || index >= long(sets)) continue;
            const size_t set = at + gpos.U16(at + 10 + 2 * size_t(index));
            const unsigned count = gpos.U16(set);
            for (unsigned r = 0; r < count; ++r) {
                const size_t record = set + 2 + r * (2 + values);
                if (gpos.AnyNonZero(record + 2, values))
                    plain.ForEachOfGlyph(gpos.U16(record), [&](size_t second) { kern(first, second); });
            }
        }
    } else if (format == 2) {
        const size_t classes1 = at + gpos.U16(at + 8), classes2 = at + gpos.U16(at + 10);
        const unsigned count1 = gpos.U16(at + 12), count2 = gpos.U16(at + 14);
        std::vector<unsigned> class2(n);
        for (size_t second = 0; second < n; ++second)
            class2[second] = PlainClassOf(gpos, classes2, plain.Glyphs[second]);
        std::vector<bool> moves(count2);
        for (size_t first = 0; first < n; ++first) {
            const unsigned class1 = PlainClassOf(gpos, classes1, plain.Glyphs[first]);
            if (class1 >= count1 || PlainCoverageIndex(gpos, coverage, plain.Glyphs[first]) < 0) continue;
            const size_t row = at + 16 + size_t(class1) * count2 * values;
            for (unsigned c = 0; c < count2; ++c)
                moves[c] = gpos.AnyNonZero(row + c * values, values);
            for (size_t second = 0; second < n; ++second)
                if (class2[second] < count2 && moves[class2[second]]) kern(first, second);
        }
    }
}

const hb_feature_t kPlainNoKerning = {HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};

// The positioning lookups the plan applies.
void PlainPositioningLookups(hb_face_t* face, const hb_segment_properties_t& props, bool kerning, hb_set_t* lookups)
{
    hb_shape_plan_t* plan =
        hb_shape_plan_create_cached(face, &props, kerning ? nullptr : &kPlainNoKerning, kerning ? 0 : 1, nullptr);
    hb_ot_shape_plan_collect_lookups(plan, HB_OT_TAG_GPOS, lookups);
    hb_shape_plan_destroy(plan);
}

// Calls kern(first, second) for every pair of plain characters that the kerning table (the
// OpenType form, of subtables listing pairs) moves. False where the table holds another form.
template <class Kern>
bool PlainKernTablePairs(const TPlainFontTable& table, const TPlainSet& plain, Kern&& kern)
{
    if (table.U16(0) != 0) return false;
    const unsigned count = table.U16(2);
    size_t at = 4;
    for (unsigned i = 0; i < count; ++i) {
        if (table.U16(at + 4) >> 8 != 0) return false;
        const unsigned pairs = table.U16(at + 6);
        for (unsigned p = 0; p < pairs; ++p) {
            const size_t record = at + 14 + 6 * size_t(p);
            if (table.U16(record + 4) == 0) continue;
            plain.ForEachOfGlyph(table.U16(record), [&](size_t first) {
                plain.ForEachOfGlyph(table.U16(record + 2), [&](size_t second) { kern(first, second); });
            });
        }
        // The length field of a long subtable overflows; its pairs give its length.
        at += 14 + 6 * size_t(pairs);
    }
    return true;
}

// What the plans of a left-to-right Latin or script-less text apply: the glyphs at which a
// substitution, or a positioning other than a pair's or a mark's attachment, may start to act
// (Acting), the pair positioning lookups (Pairs), and whether the kerning table kerns a script
// whose positioning table has no kerning of its own (KernTable). Shaped is false for a font
// shaped by the tables of the AAT shaper, whose result is not read here.
struct TPlainLookups {
    TPlainLookups() : Acting(hb_set_create()), Pairs(hb_set_create()) {}
    ~TPlainLookups()
    {
        hb_set_destroy(Pairs);
        hb_set_destroy(Acting);
    }
    TPlainLookups(const TPlainLookups&) = delete;
    TPlainLookups& operator=(const TPlainLookups&) = delete;

    hb_set_t* Acting;
    hb_set_t* Pairs;
    bool KernTable = false;
    bool Shaped = true;
};

void CollectPlainLookups(hb_face_t* face, bool kerning, const TPlainFontTable& gpos, TPlainLookups& out)
{
    if (hb_aat_layout_has_substitution(face) || hb_aat_layout_has_positioning(face) ||
        hb_aat_layout_has_tracking(face)) {
        out.Shaped = false;
        return;
    }
    const bool kernTable = kerning && !TPlainFontTable(face, HB_TAG('k', 'e', 'r', 'n')).Empty();
    hb_set_t* lookups = hb_set_create();
    hb_set_t* unkerned = hb_set_create();
    for (const hb_script_t script : {HB_SCRIPT_LATIN, HB_SCRIPT_COMMON, HB_SCRIPT_INVALID}) {
        hb_segment_properties_t props = HB_SEGMENT_PROPERTIES_DEFAULT;
        props.direction = HB_DIRECTION_LTR;
        props.script = script;
        props.language = hb_language_get_default();
        hb_shape_plan_t* plan = hb_shape_plan_create_cached(face, &props, kerning ? nullptr : &kPlainNoKerning,
                                                            kerning ? 0 : 1, nullptr);
        hb_set_clear(lookups);
        hb_ot_shape_plan_collect_lookups(plan, HB_OT_TAG_GSUB, lookups);
        hb_shape_plan_destroy(plan);
        for (hb_codepoint_t l = HB_SET_VALUE_INVALID; hb_set_next(lookups, &l);)
            hb_ot_layout_lookup_collect_glyphs(face, HB_OT_TAG_GSUB, l, nullptr, out.Acting, nullptr, nullptr);
        hb_set_clear(lookups);
        PlainPositioningLookups(face, props, kerning, lookups);
        for (hb_codepoint_t l = HB_SET_VALUE_INVALID; hb_set_next(lookups, &l);) {
            const unsigned type = PlainPositioningLookup(gpos, l).Type;
            if (type == kPlainPairPositioning)
                hb_set_add(out.Pairs, l);
            else if (!PlainMarkAttachment(type))
                hb_ot_layout_lookup_collect_glyphs(face, HB_OT_TAG_GPOS, l, nullptr, out.Acting, nullptr, nullptr);
        }
        // Where the font's kerning feature adds no positioning lookup for the script (digits and
        // signs alone are shaped with the font's default script), the kerning table kerns.
        if (kernTable) {
            hb_set_clear(unkerned);
            PlainPositioningLookups(face, props, false, unkerned);
            out.KernTable = out.KernTable || hb_set_is_equal(lookups, unkerned);
        }
    }
    hb_set_destroy(unkerned);
    hb_set_destroy(lookups);
}

} // namespace

TPlainCharacters::TPlainCharacters(hb_font_t* font, bool kerning)
{
    hb_face_t* face = hb_font_get_face(font);
    const TPlainFontTable gpos(face, HB_OT_TAG_GPOS);
    TPlainLookups lookups;
    CollectPlainLookups(face, kerning, gpos, lookups);
    if (!lookups.Shaped) return;
    TPlainSet plain;
    std::array<uint16_t, kEnd> glyphs{};
    for (char32_t c = 0x20; c < kEnd; ++c) {
        hb_codepoint_t glyph = 0;
        if ((c >= 0x7F && c < 0xA0) || c == 0xAD || !hb_font_get_nominal_glyph(font, c, &glyph) || glyph == 0 ||
            glyph > 0xFFFF || hb_set_has(lookups.Acting, glyph) ||
            hb_ot_layout_get_glyph_class(face, glyph) == HB_OT_LAYOUT_GLYPH_CLASS_MARK)
            continue;
        glyphs[c] = static_cast<uint16_t>(glyph);
        index_[c] = static_cast<uint16_t>(plain.Glyphs.size());
        plain.ByGlyph.emplace_back(glyph, plain.Glyphs.size());
        plain.Glyphs.push_back(glyph);
    }
    count_ = plain.Glyphs.size();
    std::sort(plain.ByGlyph.begin(), plain.ByGlyph.end());
    const auto kern = [&](size_t first, size_t second) {
        if (kerned_.empty()) kerned_.assign((count_ * count_ + 63) / 64, 0);
        const size_t bit = first * count_ + second;
        kerned_[bit / 64] |= uint64_t(1) << (bit % 64);
    };
    for (hb_codepoint_t l = HB_SET_VALUE_INVALID; hb_set_next(lookups.Pairs, &l);)
        for (const size_t subtable : PlainPositioningLookup(gpos, l).Subtables)
            PlainKernedPairsOf(gpos, subtable, plain, kern);
    if (lookups.KernTable && !PlainKernTablePairs(TPlainFontTable(face, HB_TAG('k', 'e', 'r', 'n')), plain, kern))
        return; // kerned in a way not read here: nothing is plain
    glyphs_ = glyphs;
}

bool TPlainCharacters::PlainLine(std::u16string_view line) const
{
    for (size_t i = 0; i < line.size(); ++i)
        if (!Plain(line[i]) || (i > 0 && Kerned(line[i - 1], line[i]))) return false;
    return true;
}

namespace {

// A table of the raw font, for HarfBuzz reading the font's face.
hb_blob_t* PlainRawFontTable(hb_face_t*, hb_tag_t tag, void* data)
{
    const char name[5] = {char(tag >> 24), char(tag >> 16), char(tag >> 8), char(tag), 0};
    auto* bytes = new QByteArray(static_cast<const QRawFont*>(data)->fontTable(name));
    return hb_blob_create(bytes->constData(), static_cast<unsigned>(bytes->size()), HB_MEMORY_MODE_READONLY, bytes,
                          [](void* p) { delete static_cast<QByteArray*>(p); });
}

std::shared_ptr<const TPlainCharacters> PlainCharactersOfFace(const QRawFont& raw)
{
    hb_face_t* face = hb_face_create_for_tables(PlainRawFontTable, new QRawFont(raw),
                                                [](void* p) { delete static_cast<QRawFont*>(p); });
    hb_font_t* font = hb_font_create(face);
    auto plain = std::make_shared<const TPlainCharacters>(font, true);
    hb_font_destroy(font);
    hb_face_destroy(face);
    return plain;
}

} // namespace

TPlainFont::TPlainFont(const QRawFont& raw, std::shared_ptr<const TPlainCharacters> characters)
    : raw_(raw), characters_(std::move(characters))
{
    std::u16string plain;
    for (char16_t c = 0x20; c < TPlainCharacters::kEnd; ++c)
        if (characters_->Plain(c)) plain += c;
    const int count = static_cast<int>(plain.size());
    std::vector<quint32> glyphs(plain.size());
    std::vector<QPointF> advances(plain.size());
    int mapped = count;
    if (!raw.glyphIndexesForChars(reinterpret_cast<const QChar*>(plain.data()), count, glyphs.data(), &mapped) ||
        mapped != count || !raw.advancesForGlyphIndexes(glyphs.data(), advances.data(), count))
        return;
    // A character Qt maps to another glyph than the face's character map gives is left out.
    for (size_t i = 0; i < plain.size(); ++i) {
        if (glyphs[i] != characters_->Glyph(plain[i])) continue;
        glyphs_[plain[i]] = glyphs[i];
        advances_[plain[i]] = advances[i].x();
    }
}

std::shared_ptr<const TPlainFont> SharedPlainFontOf(const QRawFont& raw)
{
    constexpr size_t kMaxPlainFonts = 64;
    // The fonts (a face at a size) asked for, and the faces read, newest last.
    thread_local std::vector<std::shared_ptr<const TPlainFont>> fonts;
    thread_local std::vector<std::pair<QByteArray, std::shared_ptr<const TPlainCharacters>>> faces;
    for (auto it = fonts.rbegin(); it != fonts.rend(); ++it)
        if ((*it)->Raw() == raw) return *it;
    const QByteArray face = raw.familyName().toUtf8() + '\n' + raw.styleName().toUtf8() + '\n' +
                            QByteArray::number(raw.weight()) + '\n' + raw.fontTable("head");
    auto known = std::find_if(faces.begin(), faces.end(), [&](const auto& f) { return f.first == face; });
    if (known == faces.end()) {
        if (faces.size() >= kMaxPlainFonts) faces.erase(faces.begin());
        faces.emplace_back(face, PlainCharactersOfFace(raw));
        known = faces.end() - 1;
    }
    if (fonts.size() >= kMaxPlainFonts) fonts.erase(fonts.begin());
    fonts.push_back(std::make_shared<const TPlainFont>(raw, known->second));
    return fonts.back();
}

} // namespace plat

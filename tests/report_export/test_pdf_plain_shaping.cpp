// Lines of plain Latin and Polish characters are mapped glyph by glyph without running the
// shaper: for every font the register's templates name, every pair of such characters must
// come out exactly as HarfBuzz shapes it (glyphs, advances, clusters), and the characters that
// a font's features do change must still go through the shaper.
#include <gtest/gtest.h>

#include <harfbuzz/hb.h>
#include <map>
#include <string>
#include <vector>

#include "report/export/pdf/font_file.h"
#include "report/export/pdf/pdf_font.h"
#include "report/export/pdf/text_shaper.h"

using namespace report;

namespace {

// What HarfBuzz itself makes of a left-to-right line, shaped as the export shapes it.
std::vector<TfrxShapedGlyph> ShapedByHarfBuzz(hb_font_t* font, const std::u32string& line)
{
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(line.data()), static_cast<int>(line.size()), 0,
                        static_cast<int>(line.size()));
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer);
    const hb_feature_t noKerning = {HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
    hb_shape(font, buffer, &noKerning, 1);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    std::vector<TfrxShapedGlyph> glyphs;
    for (unsigned i = 0; i < count; ++i)
        glyphs.push_back({static_cast<uint16_t>(info[i].codepoint), pos[i].x_advance, static_cast<int>(info[i].cluster)});
    hb_buffer_destroy(buffer);
    return glyphs;
}

struct FontCase {
    const char* face;
    bool bold, italic;
};

const FontCase kFonts[] = {
    {"Arial", false, false}, {"Arial", true, false},         {"Arial", false, true},
    {"Times New Roman", false, false}, {"Courier New", false, false}, {"Tahoma", false, false},
    {"Verdana", true, false},
};

} // namespace

TEST(PDFPlainShaping, EveryPairOfPlainCharactersComesOutAsTheShaperMakesIt)
{
    for (const FontCase& f : kFonts) {
        SCOPED_TRACE(std::string(f.face) + (f.bold ? " bold" : "") + (f.italic ? " italic" : ""));
        const auto file = TfrxFontFile::Find(f.face, f.bold, f.italic);
        ASSERT_TRUE(file);
        std::u32string plain;
        for (char32_t c = 0x20; c < 0x250; ++c)
            if (frxPlainCharacter(file->HbFont(), c))
                plain += c;
        // Every letter of the Polish alphabet and every digit is plain in these fonts but for
        // the few that a ligature of DejaVu Sans starts with.
        for (const char32_t c : std::u32string(U"0123456789 ,.-ĄĆĘŁŃÓŚŹŻąćęłńóśźżAZaz"))
            EXPECT_NE(plain.find(c), std::u32string::npos) << "U+" << std::hex << unsigned(c);
        // Each plain character followed by each plain character, one line.
        std::u32string line;
        for (const char32_t a : plain)
            for (const char32_t b : plain)
                line += std::u32string{a, b};
        const std::vector<TfrxShapedGlyph> mapped = frxShapeText(file->HbFont(), line, false);
        const std::vector<TfrxShapedGlyph> shaped = ShapedByHarfBuzz(file->HbFont(), line);
        ASSERT_EQ(mapped.size(), shaped.size());
        for (size_t i = 0; i < shaped.size(); ++i) {
            ASSERT_EQ(mapped[i].Glyph, shaped[i].Glyph) << "at " << i;
            ASSERT_EQ(mapped[i].Advance, shaped[i].Advance) << "at " << i;
            ASSERT_EQ(mapped[i].Cluster, shaped[i].Cluster) << "at " << i;
        }
    }
}

TEST(PDFPlainShaping, CharactersTheFontChangesAreShaped)
{
    // DejaVu Sans (Tahoma) joins "fi" into one glyph; a combining mark, a soft hyphen and a
    // control character are never mapped on their own.
    const auto sans = TfrxFontFile::Find("Tahoma", false, false);
    ASSERT_TRUE(sans);
    EXPECT_FALSE(frxPlainCharacter(sans->HbFont(), U'f'));
    for (const char32_t c : {char32_t(0x301), char32_t(0xAD), char32_t(0x9), char32_t(0x85), char32_t(0x5D0)})
        EXPECT_FALSE(frxPlainCharacter(sans->HbFont(), c)) << "U+" << std::hex << unsigned(c);
    for (const std::u32string line : {U"fifty", U"e\u0301 ą", U"a\u00ADb"}) {
        const std::vector<TfrxShapedGlyph> mapped = frxShapeText(sans->HbFont(), line, false);
        const std::vector<TfrxShapedGlyph> shaped = ShapedByHarfBuzz(sans->HbFont(), line);
        ASSERT_EQ(mapped.size(), shaped.size());
        for (size_t i = 0; i < shaped.size(); ++i)
            EXPECT_TRUE(mapped[i].Glyph == shaped[i].Glyph && mapped[i].Advance == shaped[i].Advance &&
                        mapped[i].Cluster == shaped[i].Cluster);
    }
    EXPECT_LT(frxShapeText(sans->HbFont(), U"fi", false).size(), 2u);
}

TEST(PDFPlainShaping, AMappedLineRecordsItsGlyphsAsAShapedOne)
{
    // The same characters once in a plain line and once behind an en dash, which sends the
    // line through the shaper: the same glyphs, each recorded with the same width and text.
    const std::u16string line = u"Zażółć gęślą jaźń 1 234,56";
    TfrxPDFFont mapped("Arial", {}, 0), shaped("Arial", {}, 1);
    const std::vector<uint16_t> glyphs = mapped.GetGlyphs(line, false);
    const std::vector<uint16_t> withDash = shaped.GetGlyphs(u"\u2013 " + line, false);
    ASSERT_EQ(withDash.size(), glyphs.size() + 2);
    EXPECT_EQ(std::vector<uint16_t>(withDash.begin() + 2, withDash.end()), glyphs);
    const auto records = [](const TfrxPDFFont& font) {
        std::map<uint16_t, std::pair<int, std::u16string>> out;
        for (size_t i = 0; i < font.UsedGlyphs().size(); ++i)
            out[font.UsedGlyphs()[i]] = {font.Widths()[i], font.UnicodeValues()[i]};
        return out;
    };
    auto expected = records(shaped);
    expected.erase(withDash[0]);
    EXPECT_EQ(records(mapped), expected);
    // A line mapped again gives the same glyphs and records nothing new.
    EXPECT_EQ(mapped.GetGlyphs(line, false), glyphs);
    EXPECT_EQ(mapped.UsedGlyphs().size(), expected.size());
}

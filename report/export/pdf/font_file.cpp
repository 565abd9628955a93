#include "report/export/pdf/font_file.h"

#include <algorithm>
#include <cmath>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <freetype/freetype.h>
#include <freetype/tttables.h>
#include <freetype/tttags.h>
#include <harfbuzz/hb-ot.h>
#include <harfbuzz/hb-subset.h>
#include <harfbuzz/hb.h>
#include <mutex>

namespace report {

namespace {

// FreeType's library object, shared and guarded: faces are only opened and read briefly.
std::mutex& FreeTypeLock()
{
    static std::mutex lock;
    return lock;
}

FT_Library FreeType()
{
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        FT_Init_FreeType(&lib);
        return lib;
    }();
    return library;
}

int Scaled(long value, int unitsPerEm)
{
    return static_cast<int>(std::lround(static_cast<double>(value) * 1000.0 / unitsPerEm));
}

bool ReadMetrics(const std::string& path, int index, TfrxFontMetrics& m)
{
    std::lock_guard<std::mutex> guard(FreeTypeLock());
    FT_Face face = nullptr;
    if (!FreeType() || FT_New_Face(FreeType(), path.c_str(), index, &face) != 0)
        return false;
    // The export embeds TrueType outlines (a CIDFontType2 font); a face with PostScript
    // outlines would be unreadable there, so it counts as not found and Arial's file stands in.
    FT_ULong glyfLength = 0;
    if (!FT_IS_SFNT(face) || FT_Load_Sfnt_Table(face, TTAG_glyf, 0, nullptr, &glyfLength) != 0 || glyfLength == 0) {
        FT_Done_Face(face);
        return false;
    }
    const int em = face->units_per_EM > 0 ? face->units_per_EM : 1000;
    m.BBoxLeft = Scaled(face->bbox.xMin, em);
    m.BBoxBottom = Scaled(face->bbox.yMin, em);
    m.BBoxRight = Scaled(face->bbox.xMax, em);
    m.BBoxTop = Scaled(face->bbox.yMax, em);
    m.Ascent = Scaled(face->ascender, em);
    m.Descent = Scaled(face->descender, em);
    m.Leading = std::max(0, m.Ascent - m.Descent - 1000);
    m.MaxWidth = Scaled(face->max_advance_width, em);
    m.CapHeight = m.Ascent;
    m.AvgWidth = m.MaxWidth / 2;
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))) {
        m.Weight = os2->usWeightClass;
        m.AvgWidth = Scaled(os2->xAvgCharWidth, em);
        if (os2->version >= 2 && os2->sCapHeight > 0)
            m.CapHeight = Scaled(os2->sCapHeight, em);
    }
    if (const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST)))
        m.ItalicAngle = static_cast<double>(post->italicAngle) / 65536.0;
    FT_Done_Face(face);
    return true;
}

} // namespace

std::unique_ptr<TfrxFontFile> TfrxFontFile::Find(const std::string& family, bool bold, bool italic)
{
    // The process's current configuration: the one Qt's font database reads as well.
    if (!FcInit())
        return nullptr;
    FcConfig* config = FcConfigGetCurrent();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::unique_ptr<TfrxFontFile> file;
    FcChar8* path = nullptr;
    int index = 0;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        file = Open(reinterpret_cast<const char*>(path), index);
    }
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

std::unique_ptr<TfrxFontFile> TfrxFontFile::Open(const std::string& path, int index)
{
    std::unique_ptr<TfrxFontFile> file(new TfrxFontFile(path, index));
    if (!file->Load())
        return nullptr;
    return file;
}

bool TfrxFontFile::Load()
{
    if (!ReadMetrics(path_, index_, metrics_))
        return false;
    blob_ = hb_blob_create_from_file_or_fail(path_.c_str());
    if (!blob_)
        return false;
    face_ = hb_face_create(blob_, static_cast<unsigned>(index_));
    if (hb_face_get_glyph_count(face_) == 0)
        return false;
    font_ = hb_font_create(face_);
    hb_font_set_scale(font_, 1000, 1000);
    return true;
}

TfrxFontFile::~TfrxFontFile()
{
    if (font_) hb_font_destroy(font_);
    if (face_) hb_face_destroy(face_);
    if (blob_) hb_blob_destroy(blob_);
}

std::string TfrxFontFile::Subset(const std::vector<uint16_t>& glyphs) const
{
    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    if (!input)
        return {};
    hb_set_t* set = hb_subset_input_glyph_set(input);
    hb_set_add(set, 0);
    for (uint16_t g : glyphs)
        hb_set_add(set, g);
    hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS);
    // Layout tables serve shaping only, which is done already.
    hb_set_t* drop = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const char* tag : {"GSUB", "GPOS", "GDEF", "morx", "kerx", "kern"})
        hb_set_add(drop, hb_tag_from_string(tag, -1));
    std::string bytes;
    if (hb_face_t* subset = hb_subset_or_fail(face_, input)) {
        hb_blob_t* blob = hb_face_reference_blob(subset);
        unsigned length = 0;
        const char* data = hb_blob_get_data(blob, &length);
        bytes.assign(data ? data : "", data ? length : 0);
        hb_blob_destroy(blob);
        hb_face_destroy(subset);
    }
    hb_subset_input_destroy(input);
    return bytes;
}

} // namespace report

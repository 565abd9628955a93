#pragma once
// One font of the PDF export: a Type0 font with Identity-H encoding over a CIDFontType2 whose
// CIDs are the glyph indices of the font file. Lines are shaped into glyphs; the font keeps
// every glyph used with its advance and the text it stands for, and at the end writes the
// embedded subset, the descriptor, the ToUnicode CMap and the font dictionaries.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/graphics/graphics_enums.h"
#include "report/export/pdf/font_file.h"
#include "report/export/pdf/text_shaper.h"

namespace report {

class TfrxPDFWriter;

class TfrxPDFFont {
public:
    // The font file is the one the face is drawn with in that style; a face that cannot be
    // found is measured and drawn with Arial's file.
    TfrxPDFFont(std::string faceName, plat::TFontStyles style, int index);

    const std::string& FaceName() const { return faceName_; }
    plat::TFontStyles Style() const { return style_; }
    // The resource name: "/F" and the font's index in the document's list.
    const std::string& Name() const { return name_; }
    const TfrxFontFile* File() const { return file_.get(); }

    // The line's glyph indices in visual order; new glyphs are recorded with their advance
    // and text (a glyph stands for the text of its cluster when it is the cluster's first
    // glyph, otherwise for the cluster's first character).
    std::vector<uint16_t> GetGlyphs(std::u16string_view line, bool rightToLeft);
    // The line's glyphs as a PDF hexadecimal string ("<0024...>") appended to the text.
    void AppendGlyphString(std::string& out, std::u16string_view line, bool rightToLeft);

    // The PDF name of the font: the face name with the characters a name cannot hold written
    // as "#xx", then ",Bold", ",Italic" or ",BoldItalic".
    std::string GetFontName() const;

    // Writes the font's objects and its Type0 font, at the number reserved for it when a page
    // used it, else at a new number. The font program is always embedded, as a subset: the
    // content streams show glyph indices of this very file, which another copy of a font of
    // that name need not share.
    void WriteFontObjects(TfrxPDFWriter& writer);

    int Type0Number = 0;
    bool Type0Reserved = false;

    const std::vector<uint16_t>& UsedGlyphs() const { return glyphs_; }
    const std::vector<int>& Widths() const { return widths_; }
    const std::vector<std::u16string>& UnicodeValues() const { return unicodes_; }

private:
    // The line's glyphs, shaped once: a report repeats most of its texts (captions, groups,
    // amounts), so lines shaped before are kept, up to kShapedLines of each direction. A line
    // of characters plain in the font is mapped glyph by glyph instead, which costs less than
    // looking it up. The glyphs are good until the next call.
    const std::vector<uint16_t>& ShapedLine(std::u16string_view line, bool rightToLeft);
    void RecordNewGlyphs(const std::u32string& text, const std::vector<TfrxShapedGlyph>& shaped);
    std::string ToUnicodeCMap(const std::string& name) const;
    std::string SubsetTag() const;

    std::string faceName_;
    plat::TFontStyles style_;
    std::string name_;
    std::unique_ptr<TfrxFontFile> file_;
    std::mutex lock_;
    std::vector<uint16_t> glyphs_;
    std::vector<int> widths_;
    std::vector<std::u16string> unicodes_;
    // Per glyph index: 1 + its place in glyphs_, 0 while the glyph is not used.
    std::vector<uint32_t> slotOf_ = std::vector<uint32_t>(65536, 0);
    // The glyphs of the last line mapped without shaping.
    std::vector<uint16_t> plainGlyphs_;
    // Scratch of RecordNewGlyphs, per character of the line.
    std::vector<uint8_t> clusterStart_, clusterSeen_;
    struct TLineHash {
        using is_transparent = void;
        size_t operator()(std::u16string_view line) const { return std::hash<std::u16string_view>()(line); }
    };
    static constexpr size_t kShapedLines = 8192;
    std::unordered_map<std::u16string, std::vector<uint16_t>, TLineHash, std::equal_to<>> shapedLines_[2];
};

// The export's document fonts: one per face name (exact) and style (bold, italic, underline
// and strike-out all count), in order of first use.
class TfrxPDFFontList {
public:
    TfrxPDFFont& FindDocumentFont(const std::string& faceName, plat::TFontStyles style);
    int Count() const { return static_cast<int>(fonts_.size()); }
    TfrxPDFFont& At(int i) { return *fonts_.at(static_cast<size_t>(i)); }
    void Clear()
    {
        fonts_.clear();
        last_ = nullptr;
    }

private:
    std::vector<std::unique_ptr<TfrxPDFFont>> fonts_;
    // The font found last: neighbouring text objects mostly share one.
    TfrxPDFFont* last_ = nullptr;
};

} // namespace report

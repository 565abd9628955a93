#pragma once
// The font file a face is drawn with, found through fontconfig (the same configuration Qt
// uses), with its metrics read by FreeType and its glyphs shaped and subset by HarfBuzz.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct hb_blob_t;
struct hb_face_t;
struct hb_font_t;

namespace report {

// Metrics of the face in thousandths of an em.
struct TfrxFontMetrics {
    int BBoxLeft = 0, BBoxBottom = 0, BBoxRight = 0, BBoxTop = 0;
    double ItalicAngle = 0; // degrees, counter-clockwise from vertical
    int Ascent = 0;
    int Descent = 0;        // negative below the baseline
    int Leading = 0;        // internal leading: ascent - descent - em
    int CapHeight = 0;
    int Weight = 400;
    int AvgWidth = 0;
    int MaxWidth = 0;
};

class TfrxFontFile {
public:
    // The file fontconfig picks for the family in that weight and slant; nullptr when none
    // can be found or read.
    static std::unique_ptr<TfrxFontFile> Find(const std::string& family, bool bold, bool italic);
    // The face of a font file (index: the face within a collection).
    static std::unique_ptr<TfrxFontFile> Open(const std::string& path, int index);
    ~TfrxFontFile();
    TfrxFontFile(const TfrxFontFile&) = delete;
    TfrxFontFile& operator=(const TfrxFontFile&) = delete;

    const std::string& Path() const { return path_; }
    int Index() const { return index_; }
    const TfrxFontMetrics& Metrics() const { return metrics_; }
    // A HarfBuzz font scaled to 1000 units per em.
    hb_font_t* HbFont() const { return font_; }
    // A font program holding only the glyphs given (and glyph 0), each at its own index, so
    // glyph indices used in content streams stay valid; one face even from a collection.
    // Empty when subsetting fails.
    std::string Subset(const std::vector<uint16_t>& glyphs) const;

private:
    TfrxFontFile(std::string path, int index) : path_(std::move(path)), index_(index) {}
    bool Load();

    std::string path_;
    int index_;
    TfrxFontMetrics metrics_;
    hb_blob_t* blob_ = nullptr;
    hb_face_t* face_ = nullptr;
    hb_font_t* font_ = nullptr;
};

} // namespace report

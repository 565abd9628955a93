#pragma once
// The page store of a prepared report. Preparing a report records what each page draws (texts
// with their boxes and fonts, lines, frames) instead of painting it; a page is painted only
// when it is shown, printed or asked for as a QPicture. Every printed text stays readable with
// its position, which is what searching, the export filters and the tests work from.
//
// Positions and sizes are millimetres from the page's top-left corner.
#include <QColor>
#include <QFont>
#include <QIODevice>
#include <QPicture>
#include <QRectF>
#include <QSizeF>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/exceptions.h"

class QPainter;

namespace plat {

enum class TReportAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };

struct TReportFont {
    std::string Name = "Arial";
    double Size = 10;           // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    int32_t Color = 0;          // 0x00BBGGRR
    bool operator==(const TReportFont&) const = default;
};

enum class TDrawOpKind : uint8_t { Text, Line, Frame, FilledRect, Ellipse };

// One recorded drawing operation. Text: Rect is the text's box, drawn with the font and the
// alignment given (vertically at the top). Line: from the top-left to the bottom-right corner
// of Rect. Frame / FilledRect / Ellipse: the shape inside Rect.
struct TDrawOp {
    TDrawOpKind Kind = TDrawOpKind::Text;
    TReportAlignment Alignment = TReportAlignment::taLeftJustify;
    uint16_t Font = 0;          // index into the store's font table (texts)
    float PenWidth = 0.2f;      // millimetres (lines and shapes)
    int32_t Color = 0;          // pen or fill colour of shapes
    QRectF Rect;
    std::string Text;
};

class TPreparedPage {
public:
    TPreparedPage() = default;
    explicit TPreparedPage(QSizeF sizeMM) : size_(sizeMM) {}

    QSizeF SizeMM() const { return size_; }
    const std::vector<TDrawOp>& Ops() const { return ops_; }
    std::vector<TDrawOp>& Ops() { picture_.reset(); return ops_; }
    void Add(TDrawOp op) { ops_.push_back(std::move(op)); }

private:
    friend class TPreparedPages;
    QSizeF size_{210, 297};
    std::vector<TDrawOp> ops_;
    mutable std::shared_ptr<QPicture> picture_;
};

// A prepared-report file that cannot be read or written.
VK_DECLARE_EXCEPTION(EReportFileError, Exception)

class TPreparedPages {
public:
    std::string Title;

    int Count() const { return static_cast<int>(pages_.size()); }
    bool Empty() const { return pages_.empty(); }
    // Pages are numbered from 0 here; EListError when out of range.
    const TPreparedPage& Page(int index) const;
    TPreparedPage& Page(int index);
    TPreparedPage& AddPage(QSizeF sizeMM);
    void Clear();

    const std::vector<TReportFont>& Fonts() const { return fonts_; }
    // The font's index in the font table, added when new.
    uint16_t FontIndex(const TReportFont& font);

    // The text operations of a page in drawing order, and the first one with exactly that text.
    std::vector<const TDrawOp*> Texts(int index) const;
    const TDrawOp* FindText(int index, const std::string& text) const;

    // Paints a page with its top-left corner at `origin` (device pixels); `dotsPerMM` is the
    // scale (a 100 % preview on a 96 dpi screen is 96 / 25.4).
    void Render(int index, QPainter& painter, double dotsPerMM, QPointF origin = {}) const;
    // The page as a picture. The pictures of the last kKeptPictures pages asked for are kept
    // (until their page changes); older ones are made again when asked for.
    QPicture Picture(int index) const;
    static constexpr size_t kKeptPictures = 8;

    // The prepared-report file (.QRP). Loading replaces the pages only when the whole file was
    // read; a file that is not a prepared report, is damaged or of a later version raises
    // EReportFileError with the reason.
    void SaveToFile(const std::string& fileName) const;
    void LoadFromFile(const std::string& fileName);
    void SaveToStream(QIODevice& device) const;
    void LoadFromStream(QIODevice& device);

private:
    void KeepPicture(int index) const;

    std::vector<TPreparedPage> pages_;
    std::vector<TReportFont> fonts_;
    mutable std::vector<int> keptPictures_;  // pages whose picture is kept, the latest first
};

// The Qt font of a report font (the size left for the caller to scale), unhinted.
QFont ToQFont(const TReportFont& font);
// Texts are laid out and drawn in their font made this many times larger, under the inverse
// scale: at a screen's resolution a font's size is rounded to whole pixels and its glyphs'
// advances too, which would make a line wider there than on paper; at this size neither rounding
// shows, and a page reads on the screen at any zoom as it does on paper.
inline constexpr double kTextScale = 8;
QColor ReportColor(int32_t color);

} // namespace plat

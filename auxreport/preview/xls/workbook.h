#pragma once
// The in-memory workbook that the spreadsheet writers save. A worksheet is an ordered list of
// rectangular ranges (each one cell or one merged block carrying one value and one format), with
// column widths, row heights, page breaks, pictures and the page setup beside it. Row and column
// numbers count from 0. The model knows nothing of reports.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/variant.h"

namespace vte {

using plat::TColor;

enum class TvteXLSHorizontalAlignment : uint8_t {
    General, Left, Center, Right, Fill, Justify, CenterAcrossSelection
};
enum class TvteXLSVerticalAlignment : uint8_t { Top, Center, Bottom, Justify };
enum class TvteXLSLineStyle : uint8_t {
    None, Thin, Medium, Dashed, Dotted, Thick, Double, Hair, MediumDashed, DashDot,
    MediumDashDot, DashDotDot, MediumDashDotDot, SlantedDashDot
};
enum class TvteXLSBorderType : uint8_t { DiagonalDown, DiagonalUp, EdgeBottom, EdgeLeft, EdgeRight, EdgeTop };
constexpr int kBorderTypeCount = 6;
enum class TvteXLSFillPattern : uint8_t {
    None, Automatic, Checker, CrissCross, Down, Gray8, Gray16, Gray25, Gray50, Gray75, Grid,
    Horizontal, LightDown, LightHorizontal, LightUp, LightVertical, SemiGray75, Solid, Up, Vertical
};
enum class TvteImageBorderStyle : uint8_t {
    Solid, Dash, Dot, DashDot, DashDotDot, None, DarkGray, MediumGray, LightGray
};
enum class TvteImageBorderWeight : uint8_t { Hairline, Single, Double, Triple };
enum class TvteXLSCellDataType { Number, String, Formula };

// Screen measures of the pixel conversions: the width of one character of Arial 10 (average
// width plus external leading) and the pixels per inch, used for rows as well.
int vteScreenCharWidth();
int vteScreenPixelsPerInch();

class TvteXLSWorkbook;
class TvteXLSWorksheet;

struct TvteXLSRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TvteXLSRect&) const = default;
    int32_t Width() const { return Right - Left + 1; }
    int32_t Height() const { return Bottom - Top + 1; }
    bool Overlaps(const TvteXLSRect& r) const
    {
        return Left <= r.Right && r.Left <= Right && Top <= r.Bottom && r.Top <= Bottom;
    }
};

struct TvteXLSBorder {
    TColor Color = 0;
    TvteXLSLineStyle LineStyle = TvteXLSLineStyle::None;
    bool HasLine() const { return LineStyle != TvteXLSLineStyle::None; }
};

class TvteXLSBorders {
public:
    TvteXLSBorder& operator[](TvteXLSBorderType t) { return items_[static_cast<int>(t)]; }
    const TvteXLSBorder& operator[](TvteXLSBorderType t) const { return items_[static_cast<int>(t)]; }

private:
    TvteXLSBorder items_[kBorderTypeCount];
};

class TvteXLSRange {
public:
    TvteXLSRange(TvteXLSWorksheet* owner, const TvteXLSRect& place);
    ~TvteXLSRange();

    TvteXLSWorksheet* Worksheet() const { return owner_; }
    const TvteXLSRect& Place() const { return place_; }
    bool IsMerged() const { return place_.Left != place_.Right || place_.Top != place_.Bottom; }

    TvteXLSBorders Borders;
    plat::TFont& Font() { return *font_; }
    const plat::TFont& Font() const { return *font_; }
    TvteXLSHorizontalAlignment HorizontalAlignment = TvteXLSHorizontalAlignment::General;
    TvteXLSVerticalAlignment VerticalAlignment = TvteXLSVerticalAlignment::Bottom;
    bool WrapText = false;
    uint8_t Rotation = 0;
    std::string Format;
    TvteXLSFillPattern FillPattern = TvteXLSFillPattern::None;
    TColor ForegroundFillPatternColor = 0;
    TColor BackgroundFillPatternColor = 0;
    std::string Formula;
    // Set by the BIFF8 writer to its own record of this range while it writes; no other use.
    void* WriterData = nullptr;

    const plat::Variant& Value() const { return value_; }
    // Text values keep LF for every CR LF pair; other values are stored as given.
    void SetValue(const plat::Variant& v);
    TvteXLSCellDataType GetCellDataType() const;

private:
    TvteXLSWorksheet* owner_;
    TvteXLSRect place_;
    std::unique_ptr<plat::TFont> font_;
    plat::Variant value_;
};

class TvteXLSRow {
public:
    explicit TvteXLSRow(int32_t index) : Index(index) {}
    int32_t Index;
    int32_t Height = 255; // twips
    int GetHeightPx() const;
    void SetHeightPx(int px);
};

class TvteXLSCol {
public:
    static constexpr int32_t kMaxWidth = 65280;
    explicit TvteXLSCol(int32_t index) : Index(index) {}
    int32_t Index;
    int32_t Width() const { return width_; } // 1/256 of one character
    void SetWidth(int32_t w); // kept within 0..65280
    int GetWidthPx() const;
    void SetWidthPx(int px);

private:
    int32_t width_ = 2048;
};

struct TvteXLSPageSetup {
    bool BlackAndWhite = false;
    std::string CenterFooter, CenterHeader;
    bool CenterHorizontally = false, CenterVertically = false;
    bool DraftQuality = false;
    int32_t FirstPageNumber = 1;
    int32_t FitToPagesTall = 1, FitToPagesWide = 1;
    std::string LeftFooter, LeftHeader;
    uint8_t Order = 0;       // 1 = across then down
    uint8_t Orientation = 0; // 0 = portrait
    uint8_t PaperSize = 9;   // 9 = A4
    bool PrintGridLines = false, PrintHeaders = false, PrintNotes = false;
    std::string RightFooter, RightHeader;
    double LeftMargin = 2.0, RightMargin = 2.0; // inches
    double TopMargin = 2.5, BottomMargin = 2.5;
    double FooterMargin = 0, HeaderMargin = 0;
    int32_t Scale = 100;
    int32_t Copies = 0;
    bool UseScale = true; // false: fit to FitToPagesWide by FitToPagesTall pages
};

class TvteImage {
public:
    // Corner cells: upper-left (Left, Top) and lower-right (Right, Bottom). With ownsPicture
    // the image keeps its own copy of the picture; otherwise the caller keeps the picture alive
    // until the workbook has been written.
    TvteImage(int32_t left, int32_t top, int32_t right, int32_t bottom, plat::TGraphic* picture, bool ownsPicture);
    ~TvteImage();

    int32_t Left, Top, Right, Bottom;
    int32_t LeftOffset = 0, RightOffset = 0;  // 1/1024 of the column width
    int32_t TopOffset = 0, BottomOffset = 0;  // 1/256 of the row height
    TColor BorderColor = plat::clWhite;
    TvteImageBorderStyle BorderStyle = TvteImageBorderStyle::Solid;
    TvteImageBorderWeight BorderWeight = TvteImageBorderWeight::Hairline;
    int32_t ScaleX = 0, ScaleY = 0; // percent; 0 or less: stretched from corner to corner

    plat::TGraphic* Picture() const { return picture_; }
    bool OwnsPicture() const { return owned_ != nullptr; }
    // The picture drawn at its own size.
    QImage Render() const;

private:
    plat::TGraphic* picture_;
    std::unique_ptr<plat::TGraphic> owned_;
};

class TvteXLSWorksheet {
public:
    explicit TvteXLSWorksheet(TvteXLSWorkbook* workbook);
    ~TvteXLSWorksheet();

    TvteXLSWorkbook* Workbook() const { return workbook_; }
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name); // at most 31 characters, cut then trimmed
    int GetIndexInWorkbook() const;

    TvteXLSPageSetup PageSetup;

    // The range of exactly this rectangle; a new one replaces every range it overlaps.
    TvteXLSRange& GetRange(int32_t left, int32_t top, int32_t right, int32_t bottom);
    int RangesCount() const { return static_cast<int>(ranges_.size()); }
    TvteXLSRange& GetRangeByIndex(int index) const;

    TvteXLSCol* FindCol(int32_t index) const;
    TvteXLSRow* FindRow(int32_t index) const;
    TvteXLSCol& GetCol(int32_t index);
    TvteXLSRow& GetRow(int32_t index);
    TvteXLSCol& AddCol(int32_t index);
    TvteXLSRow& AddRow(int32_t index);
    int ColsCount() const { return static_cast<int>(cols_.size()); }
    TvteXLSCol& GetColByIndex(int index) const;
    int RowsCount() const { return static_cast<int>(rows_.size()); }
    TvteXLSRow& GetRowByIndex(int index) const;

    void AddPageBreak(int32_t row);
    int PageBreaksCount() const { return static_cast<int>(pageBreaks_.size()); }
    int32_t GetPageBreak(int index) const;

    TvteImage& AddImage(int32_t left, int32_t top, int32_t right, int32_t bottom, plat::TGraphic* picture, bool ownsPicture);
    int ImagesCount() const { return static_cast<int>(images_.size()); }
    TvteImage& GetImage(int index) const;

    // The used rectangle; every bound is -1 until something widens it.
    const TvteXLSRect& Dimensions() const { return dimensions_; }
    bool HasDimensions() const;
    int32_t MaxRangeHeight() const { return maxRangeHeight_; }

    int DefaultColWidthPx() const;
    int DefaultRowHeightPx() const;
    // Width of a column and height of a row in pixels: the object's or the sheet default.
    int ColWidthPx(int32_t col) const;
    int RowHeightPx(int32_t row) const;

private:
    int FindFirstRangeIndex(int32_t top) const;
    TvteXLSRange& InsertRange(int first, const TvteXLSRect& r);
    void WidenDimensions(int32_t left, int32_t top, int32_t right, int32_t bottom);

    TvteXLSWorkbook* workbook_;
    std::string name_;
    std::vector<std::unique_ptr<TvteXLSRange>> ranges_;
    std::vector<std::unique_ptr<TvteXLSCol>> cols_;
    std::vector<std::unique_ptr<TvteXLSRow>> rows_;
    // Rows and columns by their index, for lookups (the lists keep the order they were added in).
    std::unordered_map<int32_t, TvteXLSCol*> colsByIndex_;
    std::unordered_map<int32_t, TvteXLSRow*> rowsByIndex_;
    std::vector<int32_t> pageBreaks_;
    std::vector<std::unique_ptr<TvteImage>> images_;
    TvteXLSRect dimensions_{-1, -1, -1, -1};
    int32_t maxRangeHeight_ = 0;
};

class TvteXLSWorkbook {
public:
    TvteXLSWorkbook();
    ~TvteXLSWorkbook();

    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title); // at most 66 characters, cut then trimmed

    TvteXLSWorksheet& AddSheet();
    int SheetsCount() const { return static_cast<int>(sheets_.size()); }
    TvteXLSWorksheet& GetSheet(int index) const;
    int IndexOfSheet(const std::string& name) const; // exact name; -1 when none
    int IndexOfSheet(const TvteXLSWorksheet* sheet) const;
    void Clear();

    void SaveAsXLS(const std::string& fileName);
    void SaveAsHTML(const std::string& fileName);

private:
    std::string title_ = "ZOvadad";
    std::vector<std::unique_ptr<TvteXLSWorksheet>> sheets_;
};

class TvteCustomWriter {
public:
    virtual ~TvteCustomWriter() = default;
    virtual void Save(TvteXLSWorkbook& workbook, const std::string& fileName) {}
};

// The first characters (code points) of a UTF-8 text.
std::string vteLeftChars(const std::string& s, size_t count);
// Raises the platform list's index error when index is outside 0..count-1.
void vteCheckListIndex(int index, int count);

} // namespace vte

#pragma once
// TfrxIEMatrix: lays the freely placed objects of prepared pages out as a table for the
// table-shaped exports (spreadsheets, plain text, RTF). Objects are placed page after page
// (each page below the content of the ones before), then BuildGrid turns the collected column
// and row edges into a grid of cells; each object's entry says which cells it covers, and
// equal cell styles are kept once. Coordinates are report pixels (96 dpi).
//
// Calling order: set the options, PlaceObject for every object of a page and ClosePage at its
// end, page after page; BuildGrid once; then read. Reset empties the matrix for reuse.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "report/core/util/geometry.h"
#include "report/export/matrix/iem_items.h"

namespace report {

class TfrxView;
class TfrxComponent;
class TfrxProgress;

// A rich-text object (a class a program registers under the name "TfrxRichView") gives its
// plain text from GetPlainText while this mode is on, and its rich-text source otherwise.
class IfrxRichTextObject {
public:
    virtual ~IfrxRichTextObject() = default;
    virtual void SetPlainTextMode(bool on) = 0;
};

class TfrxIEMatrix {
public:
    TfrxIEMatrix();
    ~TfrxIEMatrix();
    TfrxIEMatrix(const TfrxIEMatrix&) = delete;
    TfrxIEMatrix& operator=(const TfrxIEMatrix&) = delete;

    // --- options (set before the first PlaceObject) ---------------------------------------------
    bool WithProgress = true;               // BuildGrid shows a progress window
    double RowHeightLimit = 0;              // no row taller than this (0: no limit)
    double ColumnWidthLimit = 0;            // no column wider than this (0: no limit)
    double EdgeTolerance = 0;               // neighbouring edges closer than this become one
    bool RotatedAsPicture = false;          // rotated text objects are drawn as pictures
    bool HatchAsPicture = true;             // hatched text objects are drawn as pictures
    bool RichObjects = false;               // "TfrxRichView" objects are taken as rich text
    bool RichAsPlainText = true;            // ... and then as plain text objects
    bool BackgroundCell = false;            // one white cell under everything
    bool BackgroundCellFromContent = false; // ... starting at the content's top-left
    bool MergeFrames = false;               // drop frame lines a neighbour draws already
    bool StripHTMLTags = false;             // texts with tags become laid-out plain lines
    bool WrapLines = false;                 // every text becomes its laid-out wrapped lines
    bool PageBackground = false;            // objects named "_pagebackground" are laid out
    bool PageBackgroundAsPicture = false;   // ... as pictures (else as empty coloured cells)
    bool NonPrintable = true;               // the export's ExportNotPrintable
    bool WithPictures = true;               // other objects are drawn as pictures
    bool MetafilePictures = false;          // pictures as metafiles instead of bitmaps
    bool KeepEmptyRows = true;              // rows without objects stay
    bool DotMatrixFonts = false;            // every style font gets size 9

    // --- collecting -------------------------------------------------------------------------------
    void PlaceObject(TfrxView* view);
    // Records the page whose objects were placed last; the next page's objects go below it.
    // Margins are millimetres; on mirrored pages with an odd index left and right swap.
    void ClosePage(TfrxReportPage::TPrinterOrientation orientation, bool mirror, int index, double width,
                   double height, double left, double top, double right, double bottom);
    void SetPageHeaderBand(TfrxComponent* band) { pageHeader_ = band; }
    void SetPageFooterBand(TfrxComponent* band) { pageFooter_ = band; }
    void BuildGrid();
    void Reset();

    // --- reading (after BuildGrid) ---------------------------------------------------------------
    int ColumnCount() const { return columnCount_; }
    int RowCount() const { return rowCount_; }
    // The entry of the cell; -1 for an empty cell or one outside the grid.
    int CellAt(int column, int row) const;
    TfrxIEMObject* ObjectAt(int column, int row) const;
    int EntryCount() const { return static_cast<int>(entries_.size()); }
    TfrxIEMObject* EntryObject(int index) const;
    const TfrxIEMObjectList& EntrySpan(int index) const;
    double ColumnEdge(int index) const;
    double RowEdge(int index) const;
    int StyleCount() const { return static_cast<int>(styles_.size()); }
    TfrxIEMStyle* StyleAt(int index) const;
    int PageCount() const { return static_cast<int>(pages_.size()); }
    TfrxIEMPage* PageAt(int index) const;
    double PageEnd(int index) const;
    double PageWidthOf(int index) const;
    double PageHeightOf(int index) const;
    double PageLeftMarginOf(int index) const;
    double PageTopMarginOf(int index) const;
    double PageRightMarginOf(int index) const;
    double PageBottomMarginOf(int index) const;
    TfrxReportPage::TPrinterOrientation PageOrientationOf(int index) const;
    static TfrxFloatRect ObjectRect(const TfrxIEMObject& object);

    double ContentLeft() const { return contentLeft_; }
    double ContentTop() const { return contentTop_; }
    double ContentRight() const { return contentRight_; }
    double ContentBottom() const { return contentBottom_; }
    double PageOffset() const { return pageOffset_; }

    // The character set of a font as the font file fontconfig finds for it tells: 2 for a
    // symbol font, 238 for a text font, 0 when no file can be read. Measured once per name.
    int FontCharset(const plat::TFont& font);

private:
    bool IsTextObject(const TfrxView* view) const;
    bool PlaceSpecial(TfrxView* view);
    void PlaceDropShadow(TfrxCustomMemoView* memo);
    void PlaceRichAsText(TfrxView* view);
    void PlaceRectangle(TfrxView* view);
    void PlaceStrip(TfrxView& temp, double left, double top, double width, double height);
    void TakeText(TfrxCustomMemoView* memo, TfrxIEMObject& object);
    void TakeRichText(TfrxView* view, TfrxIEMObject& object);
    void TakeLine(TfrxIEMObject& object);
    void DrawPicture(TfrxView* view, TfrxIEMObject& object);
    void Extend(const TfrxIEMObject& object);

    int MakeStyle(TfrxView* view);
    int InternStyle(std::unique_ptr<TfrxIEMStyle> candidate);
    void UseFont(TfrxIEMStyle& style, const plat::TFont& font);
    void SetObjectStyle(TfrxIEMObject& object, int styleNo);
    int StyleWithSides(const TfrxIEMStyle& source, TfrxFrameTypes sides);
    int StyleWithColor(const TfrxIEMStyle& source, plat::TColor color);
    // A copy of the style changed as given, interned.
    int StyleLike(const TfrxIEMStyle& source, const std::function<void(TfrxIEMStyle&)>& change);

    static void AddEdge(std::vector<double>& list, double coordinate);
    void AddEntry(std::unique_ptr<TfrxIEMObject> object, int column, int row, int colSpan, int rowSpan);

    // Grid building (matrix_grid.cpp).
    void Advance();
    void AddBackgroundCell();
    void ComputeSpans();
    void SortEdges(std::vector<double>& list, bool rows);
    static int FindEdge(const std::vector<double>& list, double coordinate, bool& found);
    void SpanOf(const std::vector<double>& list, double start, double size, int& first, int& span) const;
    void FillCells();
    void DeleteEmptyRows();
    void SplitEntries();
    void RegionAt(int column, int row, int& width, int& height) const;
    void SplitOff(int entry, int column, int row, int width, int height);
    void TrimPieceFrame(const TfrxIEMObject& source, TfrxIEMObject& piece);
    void MergeFrameLines();
    int& Cell(int column, int row) { return cells_[static_cast<size_t>(column + row * columnCount_)]; }

    std::vector<TfrxIEMObjectList> entries_;
    std::vector<std::unique_ptr<TfrxIEMStyle>> styles_;
    std::vector<double> columnEdges_;
    std::vector<double> rowEdges_;
    std::vector<std::unique_ptr<TfrxIEMPage>> pages_;
    std::vector<int> cells_;
    int columnCount_ = 0;
    int rowCount_ = 0;
    double contentRight_ = 0;
    double contentBottom_ = 0;
    double contentLeft_ = 99999;
    double contentTop_ = 99999;
    double pageOffset_ = 0;
    TfrxComponent* pageHeader_ = nullptr;
    TfrxComponent* pageFooter_ = nullptr;
    std::map<std::string, int> fontCharsets_;
    std::unique_ptr<TfrxProgress> progress_;
};

} // namespace report

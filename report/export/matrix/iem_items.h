#pragma once
// The pieces of the export matrix: a cell style (equal styles are kept once), one laid-out
// object with its text or picture, an entry of the matrix's list (the object and the cells it
// covers) and a recorded source page.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/graphics_enums.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/graphics/metafile.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/views/frame.h"
#include "report/core/model/views/highlight.h"
#include "report/core/widestrings/widestrings.h"

namespace report {

class TfrxIEMStyle {
public:
    TfrxIEMStyle();
    ~TfrxIEMStyle();
    TfrxIEMStyle(const TfrxIEMStyle&) = delete;
    TfrxIEMStyle& operator=(const TfrxIEMStyle&) = delete;

    // Every field; the font and the display format by assignment.
    void CopyFrom(const TfrxIEMStyle& source);
    // Equal in every field that tells cell styles apart (the display format's thousand
    // separator does not count).
    bool SameAs(const TfrxIEMStyle& other) const;

    std::unique_ptr<plat::TFont> Font;
    plat::TColor Color = 0;   // the fill; clTransparent for none
    TfrxHAlign HAlign = TfrxCustomMemoView::haLeft;
    TfrxVAlign VAlign = TfrxCustomMemoView::vaTop;
    double LineSpacing = 0;
    double GapX = 0;
    double GapY = 0;
    double ParagraphGap = 0;
    double CharSpacing = 0;
    bool WordBreak = false;
    bool WordWrap = false;
    int Rotation = 0;
    plat::TBrushStyle BrushStyle = plat::bsSolid;
    std::unique_ptr<TfrxFormat> DisplayFormat;
    TfrxFrameTypes FrameSides;
    float FrameLineWidth = 0;
    plat::TColor FrameLineColor = 0;
    TfrxFrameStyle FrameLineStyle = TfrxFrameStyles::fsSolid;
    int TextCharset = 0;
};

// One object as the matrix lays it out: a rectangle in matrix coordinates with its lines of
// text, its rich-text source or its picture.
class TfrxIEMObject {
public:
    TfrxIEMObject();
    ~TfrxIEMObject();
    TfrxIEMObject(const TfrxIEMObject&) = delete;
    TfrxIEMObject& operator=(const TfrxIEMObject&) = delete;

    // The picture drawn as a metafile; made on first use (text cells never need one).
    plat::TMetafile& Metafile();
    bool HasMetafile() const { return metafile_ != nullptr; }
    // Takes the other object's picture, bitmap and metafile alike (a piece of a cut object).
    void TakePicture(TfrxIEMObject& source);

    TWideStrings Text;
    int StyleNo = -1;
    TfrxIEMStyle* CellStyle = nullptr;   // the style table's item, not owned
    bool HoldsText = true;
    bool HoldsRichText = false;
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
    std::unique_ptr<plat::TBitmap> Bitmap;
    // Free for the exports; the Excel exports mark an object written once with 1.
    int32_t WrittenFlag = 0;
    bool HTMLText = false;
    bool InHeader = false;
    bool InFooter = false;

private:
    std::unique_ptr<plat::TMetafile> metafile_;
};

// One entry of the matrix: the object and the cells (column, row, spans) it covers.
struct TfrxIEMObjectList {
    std::unique_ptr<TfrxIEMObject> Object;
    int Column = 0;
    int Row = 0;
    int ColSpan = 1;
    int RowSpan = 1;
    bool Placed = false;
};

// A source page as ClosePage recorded it: where its content ends in matrix coordinates, its
// size in pixels and its margins in millimetres (left and right swapped on mirrored pages).
struct TfrxIEMPage {
    double EndY = 0;
    TfrxReportPage::TPrinterOrientation Orientation = TfrxReportPage::poPortrait;
    double Width = 0;
    double Height = 0;
    double LeftMargin = 0;
    double TopMargin = 0;
    double RightMargin = 0;
    double BottomMargin = 0;
    bool Mirrored = false;
    bool PrintOnPreviousPage = false;
    std::string Name;
};

} // namespace report

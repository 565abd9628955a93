#pragma once
// One page of the dot-matrix text export: the text objects of the page queued with their
// absolute rectangles, laid out on a character grid (a character stands for 7 x 8 pixels times
// the scales), their frames drawn with a frame set whose corners and crossings are resolved
// afterwards, and the grid's lines.
#include <string>
#include <vector>

#include "report/core/model/objects/memo_view.h"
#include "report/core/model/views/frame.h"
#include "report/export/text/text_grid.h"

namespace report {

// The 11 frame characters: vertical, horizontal, the corners top-left, top-right, bottom-left,
// bottom-right, then the tees up, right, down and left, and the cross.
using TfrxFrameSet = std::string;
TfrxFrameSet frxPlainFrameSet();
TfrxFrameSet frxBoxFrameSet();
// A custom set shorter than 11 characters is completed from the plain set.
TfrxFrameSet frxCompleteFrameSet(const std::string& custom);

// Breaks the text into lines of at most width characters (at most maxLines of them), at
// blanks, tabs and hyphens where it can; the lines are joined by CR LF.
std::string frxWrapText(const std::string& text, int width, int maxLines);
// Turns the corners of the frames into the junctions their neighbours call for.
void frxResolveJunctions(TfrxTextGrid& grid, const TfrxFrameSet& set);

struct TfrxTXTObject {
    double Left = 0, Top = 0, Width = 0, Height = 0;
    std::string Text;   // 8-bit text of the export's code page, lines joined by CR LF
    TfrxHAlign HAlign = TfrxCustomMemoView::haLeft;
    TfrxVAlign VAlign = TfrxCustomMemoView::vaTop;
    TfrxFrameTypes Frame;
};

struct TfrxTXTPageOptions {
    double ScaleWidth = 1;
    double ScaleHeight = 1;
    bool Borders = false;
    bool OEMCodepage = false;
    bool EmptyLines = false;
    bool LeadSpaces = false;
    TfrxFrameSet FrameSet;
};

class TfrxTXTPage {
public:
    // Every object of the page widens the page's extent; text objects are also queued.
    void Extend(double right, double bottom);
    void Add(TfrxTXTObject object);
    void Clear();

    // The page's lines as written (each with CR LF); the longest line and the line count are
    // the page's statistics.
    std::string Render(const TfrxTXTPageOptions& options, int& longest, int& lines) const;

private:
    void Draw(TfrxTextGrid& grid, const TfrxTXTObject& object, const TfrxTXTPageOptions& options) const;

    double right_ = 0;
    double bottom_ = 0;
    std::vector<TfrxTXTObject> queue_;
};

} // namespace report

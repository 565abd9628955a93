#pragma once
// Pictures of a BIFF8 workbook as drawing records: one drawing group in the globals holding
// every picture as PNG, and per sheet one drawing with a picture shape and an OBJ record per
// picture, anchored to its cells.
#include <string>
#include <vector>

#include "auxreport/preview/xls/byte_buffer.h"
#include "auxreport/preview/xls/workbook.h"

namespace vte {

// Cell anchor of a picture: corner cells with offsets in 1/1024 of the column width and 1/256
// of the row height.
struct TvteImageAnchor {
    int Left, LeftOffset, Top, TopOffset, Right, RightOffset, Bottom, BottomOffset;
};
// The anchor of a picture: its own corners, or, with a scale above 0, the lower-right corner
// found by walking the columns (rows) until the scaled picture's width (height) is used up.
TvteImageAnchor vteImageAnchor(const TvteXLSWorksheet& sheet, const TvteImage& image);

class TvteExcelDrawing {
public:
    explicit TvteExcelDrawing(const TvteXLSWorkbook& workbook);

    // MSODRAWINGGROUP, when the workbook has pictures.
    void WriteGroup(TvteBytes& out) const;
    // MSODRAWING and OBJ records of the sheet's pictures, when it has any.
    void WriteSheet(TvteBytes& out, int sheetIndex) const;

private:
    struct SheetDrawing {
        int DrawingId = 0;  // 0: no pictures
        int FirstBlip = 0;  // blip index (from 0) of its first picture
        int Pictures = 0;
    };
    const TvteXLSWorkbook& workbook_;
    std::vector<std::string> blips_; // PNG files
    std::vector<SheetDrawing> sheets_;
};

} // namespace vte

#pragma once
// The HTML writer: saves a TvteXLSWorkbook as a small HTML 4.0 site in UTF-8. The named file
// holds a frameset of sheet tabs and a sheet frame; the folder "<name>_files" beside it holds
// header.htm, one page per sheet (the sheet as one table, merged ranges as row and column
// spans, formats as CSS classes) and the pictures as bitmap files. The folder is written under
// a temporary name and takes its place, with the main file, only when everything is written,
// so a failed export leaves an older export as it was.
#include <string>
#include <vector>

#include "auxreport/preview/xls/workbook.h"

namespace vte {

// Text as HTML: line breaks become <BR>, a blank at the start or after a blank &nbsp;, and
// the characters " & < > their entities.
std::string vteHTMLEscape(const std::string& text);
// "#RRGGBB" of a colour.
std::string vteColorToHTML(plat::TColor color);

class TvteHTMLWriter : public TvteCustomWriter {
public:
    void Save(TvteXLSWorkbook& workbook, const std::string& fileName) override;
    // One sheet page, with its pictures beside it; the page has a style list of its own.
    void WriteSheet(const TvteXLSWorksheet& sheet, const std::string& fileName);

    // CSS texts of a range and of a picture.
    static std::string FontCSS(const plat::TFont& font);
    static std::string CellCSS(const TvteXLSRange& range);
    static std::string BordersCSS(const TvteXLSBorders& borders);
    static std::string ImageStyle(const TvteImage& image);

private:
    std::string FramesetPage(const std::string& baseName, const std::string& folderName) const;
    std::string HeaderPage(const TvteXLSWorkbook& workbook, const std::string& baseName) const;
};

} // namespace vte

#pragma once
// The RTF document of the RTF export, written from a built export matrix: font, colour and
// information groups, then one table row per matrix row (one cell per object, vertical merges
// for objects over several rows), a section per source page with its paper and margins, and
// page headers and footers in the body, in header and footer groups, or left out.
#include <string>

#include "platform/rtl/streams.h"
#include "platform/rtl/sysutils.h"
#include "report/export/image/image_converter.h"
#include "report/export/rtf/rtf_tables.h"

namespace report {

class TfrxIEMatrix;
class TfrxIEMObject;
class TfrxIEMStyle;
class TfrxProgress;

// Where page header and footer objects go.
enum class TfrxRTFHeaderFooter { Text, Print, None };

struct TfrxRTFOptions {
    TfrxPictureType PictureType = gpPNG;
    bool ExportPageBreaks = true;
    bool ExportPictures = true;
    bool AutoSize = false;
    TfrxRTFHeaderFooter HeaderFooter = TfrxRTFHeaderFooter::Text;
    std::string Title;   // UTF-8
    std::string Creator; // UTF-8
    plat::TDateTime CreationTime = 0;
};

class TfrxRTFDocument {
public:
    // progress: advanced per row, its Cancel ends the pass; may be null.
    TfrxRTFDocument(TfrxIEMatrix& matrix, const TfrxRTFOptions& options, TfrxProgress* progress);

    void Write(plat::TStream& stream);

private:
    enum TPass { kBody = 1, kFooter = 2, kHeader = 3 };

    void CollectFontsAndColors();
    void WriteLine(const std::string& text);
    void WriteTable(const std::string& start, const std::vector<std::string>& entries);
    void WriteSectionProperties(int page);
    void WritePass(TPass pass);
    bool RowHasContent(int row) const;
    bool SkippedInPass(const TfrxIEMObject& object, TPass pass) const;
    std::string CellBorders(const TfrxIEMStyle& style);
    // Cell contents (rtf_cells.cpp).
    std::string TextCell(TfrxIEMObject& object, double factor);
    std::string HTMLText(const TfrxIEMObject& object, const std::u16string& text);
    std::string PictureCell(TfrxIEMObject& object);
    std::string MetafileBitmapCell(const plat::TBitmap& bitmap, double width, double height);
    std::string BlipCell(TfrxIEMObject& object);

    TfrxIEMatrix& matrix_;
    TfrxRTFOptions options_;
    TfrxProgress* progress_;
    TfrxRTFTables tables_;
    plat::TStream* out_ = nullptr;
    int page_ = 0;
    double factor_ = 15;
    // The next row written starts a page of the report (after a section break).
    bool pageStart_ = false;
};

} // namespace report

#pragma once
// The spreadsheet export filters of the banded report: the prepared pages become a workbook
// (a grid built from the objects' edges, one sheet per run of pages of equal geometry), which
// is then saved as a BIFF8 workbook or as HTML pages.
#include <memory>
#include <string>

#include "auxreport/core/banded/report.h"
#include "auxreport/core/model/registries.h"
#include "platform/rtl/variant.h"

namespace vte {
class TvteXLSRange;
class TvteXLSWorkbook;
} // namespace vte

namespace auxreport {

class TprExObjRecVersion;
class TprReport;

// A memo text read as the register writes numbers: the value (a number when the text is one)
// and the display format it asks for ("" for none).
struct TprExportValue {
    plat::Variant Value;
    std::string Format;
};
// With asStrings the text stays text; CR are removed from every text value.
TprExportValue prExportTextValue(const std::string& text, bool asStrings);

class TprvteExportFilter : public TprCustomExportFilter {
public:
    // Builds the workbook, saves it, and opens the file with the desktop's program for it
    // (plat::OpenFileWithDesktop) when the report asks for it.
    void Export(TprCustomReport* report) override;

    // The workbook of the report's chosen pages, with the report's progress window when its
    // export options ask for one (cancelling it raises EActionCanceled). With dataAsStrings
    // memo texts stay texts; by default as the report's ExportDataAsStrings says.
    static void BuildWorkbook(TprReport& report, vte::TvteXLSWorkbook& workbook, bool dataAsStrings);
    static void BuildWorkbook(TprReport& report, vte::TvteXLSWorkbook& workbook)
    {
        BuildWorkbook(report, workbook, report.ExportDataAsStrings);
    }
    // One object's content into its range.
    static void ExportObject(const TprExObjRecVersion& object, vte::TvteXLSRange& range, bool dataAsStrings);

    // The number of the first sheet row a page may take; a page that would pass it starts a
    // new sheet.
    static constexpr int kMaxSheetRows = 65536;

protected:
    // Whether memo texts stay texts: the report's ExportDataAsStrings.
    virtual bool DataAsStrings(const TprReport& report) const;
    virtual void SaveWorkbook(TprReport& report, vte::TvteXLSWorkbook& workbook) = 0;
};

class TprXLSExportFilter : public TprvteExportFilter {
protected:
    void SaveWorkbook(TprReport& report, vte::TvteXLSWorkbook& workbook) override;
};

class TprHTMLExportFilter : public TprvteExportFilter {
protected:
    // A page shows values as text without their formats: the texts stay as the report
    // printed them ("12,50 zł", not "12,5").
    bool DataAsStrings(const TprReport&) const override { return true; }
    void SaveWorkbook(TprReport& report, vte::TvteXLSWorkbook& workbook) override;
};

// Registers the two filters for the banded report ("xls" "Excel workbook", "htm" "Web page")
// and the export parameters dialog, after the report core. Calling it again does nothing.
void prInitSpreadsheetExport();

} // namespace auxreport

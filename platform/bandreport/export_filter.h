#pragma once
// Export filters: write prepared pages to another file format. Filters are offered through a
// registry, in the order registered; a preview's save dialog lists the prepared-report file
// first and then every registered filter.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/bandreport/page_store.h"

namespace plat {

class TReportExportFilter {
public:
    virtual ~TReportExportFilter() = default;
    virtual std::string Description() const = 0;   // shown in the save dialog
    virtual std::string Extension() const = 0;     // without the dot, upper case
    // Writes the pages to the file; raises EReportFileError when it cannot be written.
    virtual void Export(const TPreparedPages& pages, const std::string& fileName) = 0;
};

struct TExportFilterEntry {
    std::string Description;
    std::string Extension;
    std::function<std::unique_ptr<TReportExportFilter>()> Create;
};

// Adds a filter to the registry; a filter of the same description is registered once.
void RegisterExportFilter(std::function<std::unique_ptr<TReportExportFilter>()> create);
const std::vector<TExportFilterEntry>& ExportFilters();
// Registers the text, CSV, HTML, spreadsheet and RTF filters.
void RegisterStandardExportFilters();

inline constexpr const char* kPreparedReportExtension = "QRP";
inline constexpr const char* kPreparedReportDescription = "Prepared report file";

// The save dialog's filter list (Qt's "Description (*.EXT);;..." form): the prepared-report
// file first, then the registered filters.
std::string SaveDialogFilter();
// Writes the pages as the save dialog's entry `filterIndex` says (1: the prepared-report
// file; n > 1: the (n - 1)-th registered filter). EReportFileError for an index out of range.
void SaveOrExport(const TPreparedPages& pages, int filterIndex, const std::string& fileName);

// ---- shared by the filters
// The texts of a page gathered into rows: texts whose tops lie within a millimetre of the
// row's first text share a row; rows go down the page, texts in a row from left to right.
struct TTextRow {
    double Top = 0;
    std::vector<const TDrawOp*> Texts;
};
std::vector<TTextRow> TextRows(const TPreparedPages& pages, int pageIndex);
// Writes bytes to a file beside it and renames them over it, so a failure leaves the old file
// whole; EReportFileError "Cannot create file \"name\". reason" on failure (a read-only file is
// refused).
void WriteExportFile(const std::string& fileName, const std::string& bytes);

// The standard filters.
class TTextExportFilter : public TReportExportFilter {
public:
    std::string Description() const override { return "Text file"; }
    std::string Extension() const override { return "TXT"; }
    void Export(const TPreparedPages& pages, const std::string& fileName) override;
    double CharWidthMM = 2.0;   // one character column
};

class TCSVExportFilter : public TReportExportFilter {
public:
    std::string Description() const override { return "Comma separated values"; }
    std::string Extension() const override { return "CSV"; }
    void Export(const TPreparedPages& pages, const std::string& fileName) override;
    char Separator = ',';
};

class THTMLExportFilter : public TReportExportFilter {
public:
    std::string Description() const override { return "HTML document"; }
    std::string Extension() const override { return "HTML"; }
    void Export(const TPreparedPages& pages, const std::string& fileName) override;
};

class TSpreadsheetExportFilter : public TReportExportFilter {
public:
    std::string Description() const override { return "Spreadsheet (XML)"; }
    std::string Extension() const override { return "XLS"; }
    void Export(const TPreparedPages& pages, const std::string& fileName) override;
};

class TRTFExportFilter : public TReportExportFilter {
public:
    std::string Description() const override { return "Rich text document"; }
    std::string Extension() const override { return "RTF"; }
    void Export(const TPreparedPages& pages, const std::string& fileName) override;
};

} // namespace plat

#include "platform/bandreport/export_filter.h"

#include <algorithm>

#include "platform/rtl/streams.h"

namespace plat {

namespace {
std::vector<TExportFilterEntry>& Registry()
{
    static std::vector<TExportFilterEntry> filters;
    return filters;
}

template <class T> std::unique_ptr<TReportExportFilter> Make() { return std::make_unique<T>(); }
} // namespace

void RegisterExportFilter(std::function<std::unique_ptr<TReportExportFilter>()> create)
{
    auto sample = create();
    const std::string description = sample->Description();
    auto& filters = Registry();
    if (std::any_of(filters.begin(), filters.end(), [&](const auto& e) { return e.Description == description; }))
        return;
    filters.push_back({description, sample->Extension(), std::move(create)});
}

const std::vector<TExportFilterEntry>& ExportFilters() { return Registry(); }

void RegisterStandardExportFilters()
{
    RegisterExportFilter(Make<TTextExportFilter>);
    RegisterExportFilter(Make<TCSVExportFilter>);
    RegisterExportFilter(Make<THTMLExportFilter>);
    RegisterExportFilter(Make<TSpreadsheetExportFilter>);
    RegisterExportFilter(Make<TRTFExportFilter>);
}

std::string SaveDialogFilter()
{
    auto entry = [](const std::string& description, const std::string& ext) {
        return description + " (*." + ext + ")";
    };
    std::string filter = entry(kPreparedReportDescription, kPreparedReportExtension);
    for (const auto& e : Registry())
        filter += ";;" + entry(e.Description, e.Extension);
    return filter;
}

void SaveOrExport(const TPreparedPages& pages, int filterIndex, const std::string& fileName)
{
    const int count = static_cast<int>(Registry().size());
    if (filterIndex == 1) {
        pages.SaveToFile(fileName);
        return;
    }
    if (filterIndex < 1 || filterIndex > count + 1)
        throw EReportFileError("There is no export filter number " + std::to_string(filterIndex));
    auto filter = Registry()[static_cast<size_t>(filterIndex - 2)].Create();
    filter->Export(pages, fileName);
}

std::vector<TTextRow> TextRows(const TPreparedPages& pages, int pageIndex)
{
    std::vector<const TDrawOp*> texts = pages.Texts(pageIndex);
    std::stable_sort(texts.begin(), texts.end(), [](const TDrawOp* a, const TDrawOp* b) {
        return a->Rect.top() < b->Rect.top();
    });
    std::vector<TTextRow> rows;
    for (const TDrawOp* t : texts) {
        if (rows.empty() || t->Rect.top() - rows.back().Top > 1.0)
            rows.push_back({t->Rect.top(), {}});
        rows.back().Texts.push_back(t);
    }
    for (auto& row : rows)
        std::stable_sort(row.Texts.begin(), row.Texts.end(), [](const TDrawOp* a, const TDrawOp* b) {
            return a->Rect.left() < b->Rect.left();
        });
    return rows;
}

void WriteExportFile(const std::string& fileName, const std::string& bytes)
{
    try {
        SaveFileAtomically(fileName, bytes);
    } catch (const EFCreateError& e) {
        throw EReportFileError(e.Message());
    }
}

} // namespace plat

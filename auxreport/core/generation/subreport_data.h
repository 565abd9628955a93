#pragma once
// What a subreport leaves behind when it has been generated inside another report's page
// layout: its prepared pages (until the including report takes them over), a copy of its
// aggregate values and its parser with the deferred expressions, so that the third pass
// expands the texts of its records with the subreport's state even after the same subreport
// was generated again. Page numbers inside it are those of the including report.
#include <memory>
#include <vector>

#include "auxreport/core/generation/report_host.h"
#include "auxreport/core/model/report_container.h"
#include "auxreport/core/generation/values.h"

namespace auxreport {

class TprCustomEndPage;
class TprCustomReport;
class TprParser;

class TprSubReportData : public IprReportContainer, public TprReportHost {
public:
    // Takes over the subreport's prepared pages and parser (it gets new ones) and copies its
    // values; "Page" and "PagesCount" read the including report's current page.
    TprSubReportData(TprCustomReport& subReport, TprCustomReport& report);
    ~TprSubReportData() override;

    std::vector<std::unique_ptr<TprCustomEndPage>> Pages;
    int EndY = 0; // where the subreport's last page ended

    bool IsEmpty() const { return Pages.empty(); }
    TprValues& Values() { return *values_; }
    TprValues& SystemValues() { return *systemValues_; }

    // IprReportContainer, through the parser taken over.
    bool FormatStrings(const plat::TStrings& source, plat::TStrings& dest, bool deleteEmptyLines,
                       bool deleteEmptyLinesAtEnd) override;
    bool FormatTemplate(const std::string& text, std::string& result) override;
    TprParser* ContainerParser() override { return parser_.get(); }

    // The parser's host: the values from the copies, everything else from the subreport.
    bool FindSystemValue(const std::string& name, std::string& key) override;
    bool FindReportValue(const std::string& name, std::string& key) override;
    bool GetValueResult(const std::string& key, plat::Variant& result) override;

private:
    std::unique_ptr<TprValues> values_;
    std::unique_ptr<TprValues> systemValues_;
    std::unique_ptr<TprParser> parser_;
};

} // namespace auxreport

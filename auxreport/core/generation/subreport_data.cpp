#include "auxreport/core/generation/subreport_data.h"

#include "auxreport/core/generation/custom_end_page.h"
#include "auxreport/core/generation/custom_report.h"
#include "platform/rtl/stringlist.h"

namespace auxreport {

namespace {

std::unique_ptr<TprValues> CopyValues(const TprValues& source, TprCustomReport& owner)
{
    auto copy = std::make_unique<TprValues>(&owner);
    for (int i = 0; i < source.Count(); ++i)
        copy->Add()->Assign(*source.GetItem(i));
    return copy;
}

} // namespace

TprSubReportData::TprSubReportData(TprCustomReport& subReport, TprCustomReport& report)
    : TprReportHost(subReport),
      values_(CopyValues(*subReport.Values(), subReport)),
      systemValues_(CopyValues(*subReport.SystemValues(), subReport))
{
    Pages = subReport.TakeEndPages();
    EndY = subReport.LastY;
    report.LinkPageValues(*systemValues_);
    parser_ = subReport.TakeParser();
    parser_->SetHost(this);
}

TprSubReportData::~TprSubReportData() = default;

bool TprSubReportData::FormatStrings(const plat::TStrings& source, plat::TStrings& dest, bool deleteEmptyLines,
                                     bool deleteEmptyLinesAtEnd)
{
    return parser_ && parser_->FormatTemplateLines(source, dest, deleteEmptyLines, deleteEmptyLinesAtEnd);
}

bool TprSubReportData::FormatTemplate(const std::string& text, std::string& result)
{
    return parser_ && parser_->FormatTemplateText(text, result);
}

bool TprSubReportData::FindSystemValue(const std::string& name, std::string& key)
{
    return prFindValueRef(*systemValues_, name, key);
}

bool TprSubReportData::FindReportValue(const std::string& name, std::string& key)
{
    return prFindValueRef(*values_, name, key);
}

bool TprSubReportData::GetValueResult(const std::string& key, plat::Variant& result)
{
    return prGetValueResult(*systemValues_, *values_, key, result);
}

} // namespace auxreport

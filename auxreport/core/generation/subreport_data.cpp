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
    : sub_(subReport.ParserHost()),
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

int TprSubReportData::IndexOfVariable(const std::string& name)
{
    return sub_.IndexOfVariable(name);
}

bool TprSubReportData::GetVariable(int index, TprVarValue& value, std::string& formula)
{
    return sub_.GetVariable(index, value, formula);
}

plat::TComponent* TprSubReportData::FindComponentByPath(const std::string& path)
{
    return sub_.FindComponentByPath(path);
}

std::vector<std::string> TprSubReportData::PropertyNames()
{
    return sub_.PropertyNames();
}

void TprSubReportData::GetPropertyValue(const std::string& name, TprVarValue& value)
{
    sub_.GetPropertyValue(name, value);
}

int TprSubReportData::DatasetLineNo(plat::TComponent* dataset)
{
    return sub_.DatasetLineNo(dataset);
}

bool TprSubReportData::OnUnknownVariable(const std::string& name, TprVarValue& value)
{
    return sub_.OnUnknownVariable(name, value);
}

bool TprSubReportData::OnUnknownFunction(const std::string& name, const TprVarValue* args, int count,
                                         TprVarValue& value)
{
    return sub_.OnUnknownFunction(name, args, count, value);
}

bool TprSubReportData::OnUnknownObjFunction(plat::TComponent* component, const std::string& name,
                                            const TprVarValue* args, int count, TprVarValue& value)
{
    return sub_.OnUnknownObjFunction(component, name, args, count, value);
}

bool TprSubReportData::OnUnknownObjProp(plat::TComponent* component, const std::string& propName,
                                        const std::string& identName, TprVarValue& value)
{
    return sub_.OnUnknownObjProp(component, propName, identName, value);
}

} // namespace auxreport

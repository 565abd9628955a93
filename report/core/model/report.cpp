#include "report/core/model/report.h"

#include "report/core/resources/frx_res.h"

namespace report {

TfrxReport::TfrxReport(plat::TComponent* owner) : TfrxComponent(owner)
{
    errors_.SetSorted(true);
    errors_.SetDuplicates(plat::dupIgnore);
}

TfrxReport::~TfrxReport()
{
    // The pages go first, while the report's own members still stand.
    Clear();
}

TfrxPage* TfrxReport::GetPage(int index) const
{
    return qobject_cast<TfrxPage*>(Objects().at(static_cast<size_t>(index)));
}

TfrxDataSet* TfrxReport::FindDataSet(const std::string& name)
{
    return nullptr;
}

std::string TfrxReport::GetTypeDescription() const
{
    return frxGetResources().Get("obReport");
}

} // namespace report

#include "report/core/model/report_datasets.h"

#include "report/core/model/datasets/dataset.h"

#include "platform/component/properties.h"
#include "platform/rtl/strings.h"
#include "report/core/model/report.h"

namespace report {

std::string frxDataSetUserName(const plat::TComponent* dataSet)
{
    if (!dataSet || !plat::IsPublishedProp(dataSet, "UserName"))
        return dataSet ? dataSet->Name() : std::string();
    return plat::GetPropText(dataSet, "UserName");
}

void TfrxDataSetItem::SetDataSet(plat::TComponent* dataSet)
{
    dataSet_ = dataSet;
    dataSetName_ = frxDataSetUserName(dataSet);
}

std::string TfrxDataSetItem::DataSetName() const
{
    return dataSet_ ? frxDataSetUserName(dataSet_.data()) : dataSetName_;
}

void TfrxDataSetItem::SetDataSetName(const std::string& name)
{
    dataSetName_ = name;
    if (name.empty()) {
        dataSet_ = nullptr;
    } else if (list_ && list_->Report()) {
        // The report's own list is what is being filled: an entry read from a template binds
        // to the host's adapter of that name anywhere in the process.
        dataSet_ = list_->Report()->FindDataSet(name);
        if (!dataSet_)
            dataSet_ = frxFindDataSet(nullptr, name, list_->Report());
    }
}

TfrxDataSetItem* TfrxReportDataSets::Add()
{
    items_.push_back(std::make_unique<TfrxDataSetItem>(this));
    return items_.back().get();
}

TfrxDataSetItem* TfrxReportDataSets::GetItem(int index) const
{
    if (index < 0 || index >= Count())
        throw plat::EListError("List index out of bounds (" + std::to_string(index) + ")");
    return items_[static_cast<size_t>(index)].get();
}

void TfrxReportDataSets::Delete(int index)
{
    GetItem(index);
    items_.erase(items_.begin() + index);
}

void TfrxReportDataSets::AddDataSet(plat::TComponent* dataSet)
{
    Add()->SetDataSet(dataSet);
}

TfrxDataSetItem* TfrxReportDataSets::FindDataSet(const plat::TComponent* dataSet) const
{
    for (const auto& item : items_)
        if (item->DataSet() == dataSet)
            return item.get();
    return nullptr;
}

TfrxDataSetItem* TfrxReportDataSets::FindByUserName(const std::string& name) const
{
    for (const auto& item : items_)
        if (item->DataSet() && plat::SameText(frxDataSetUserName(item->DataSet()), name))
            return item.get();
    return nullptr;
}

} // namespace report

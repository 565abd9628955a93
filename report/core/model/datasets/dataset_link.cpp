#include "report/core/model/datasets/dataset_link.h"

#include "report/core/model/datasets/dataset.h"

namespace report {

void TfrxDataSetLink::SetDataSet(TfrxDataSet* dataSet)
{
    Attach(dataSet);
    name_ = dataSet ? dataSet->UserName() : std::string();
}

std::string TfrxDataSetLink::Name() const { return dataSet_ ? dataSet_->UserName() : name_; }

void TfrxDataSetLink::SetName(const std::string& name)
{
    name_ = name;
    Attach(qobject_cast<TfrxDataSet*>(owner_.FindDataSet(name)));
}

void TfrxDataSetLink::Assign(const TfrxDataSetLink& other)
{
    Attach(other.dataSet_);
    name_ = other.name_;
}

void TfrxDataSetLink::Removed(const plat::TComponent* component)
{
    if (component == dataSet_)
        dataSet_ = nullptr;
}

void TfrxDataSetLink::Attach(TfrxDataSet* dataSet)
{
    if (dataSet_ == dataSet)
        return;
    if (dataSet_)
        owner_.RemoveFreeNotification(dataSet_);
    dataSet_ = dataSet;
    if (dataSet_)
        owner_.FreeNotification(dataSet_);
}

} // namespace report

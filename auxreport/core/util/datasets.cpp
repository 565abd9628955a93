#include "auxreport/core/util/datasets.h"

#include <algorithm>

#include "auxreport/core/util/ui_texts.h"
#include "platform/data/dataset.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

bool prDatasetFieldValue(TprDataset& dataset, const std::string& fieldName, plat::Variant& value)
{
    value = plat::Variant();
    dataset.GetFieldValue(fieldName, value);
    if (!value.IsEmpty())
        return true;
    std::vector<std::string> names;
    dataset.GetFieldNames(names);
    if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return plat::SameText(n, fieldName); }))
        return false;
    throw plat::Exception(plat::Format("Data source [%s] gives no value for its field [%s]: Next on its last record "
                                       "must set Eof and stay on that record",
                                       {dataset.Name(), fieldName}));
}

void TprDatasetLink::SetDataset(plat::TComponent* component)
{
    if (!component) {
        dataset_ = nullptr;
        kind_ = Kind::None;
    } else if (qobject_cast<plat::TDataSet*>(component)) {
        dataset_ = component;
        kind_ = Kind::DataSet;
    } else if (qobject_cast<TprDataset*>(component)) {
        dataset_ = component;
        kind_ = Kind::PrDataset;
    } else {
        throw plat::Exception(prLoadStr(-141));
    }
}

bool TprDatasetLink::GetActive() const
{
    switch (DatasetKind()) {
    case Kind::DataSet: return static_cast<plat::TDataSet*>(dataset_.data())->Active();
    case Kind::PrDataset: return static_cast<TprDataset*>(dataset_.data())->GetActive();
    default: return false;
    }
}

bool TprDatasetLink::GetEof() const
{
    switch (DatasetKind()) {
    case Kind::DataSet: return static_cast<plat::TDataSet*>(dataset_.data())->Eof();
    case Kind::PrDataset: return static_cast<TprDataset*>(dataset_.data())->GetEof();
    default: return false;
    }
}

void TprDatasetLink::Open()
{
    if (DatasetKind() == Kind::DataSet)
        static_cast<plat::TDataSet*>(dataset_.data())->Open();
    else if (DatasetKind() == Kind::PrDataset)
        static_cast<TprDataset*>(dataset_.data())->Open();
}

void TprDatasetLink::First()
{
    if (DatasetKind() == Kind::DataSet)
        static_cast<plat::TDataSet*>(dataset_.data())->First();
    else if (DatasetKind() == Kind::PrDataset)
        static_cast<TprDataset*>(dataset_.data())->First();
}

void TprDatasetLink::Next()
{
    if (DatasetKind() == Kind::DataSet)
        static_cast<plat::TDataSet*>(dataset_.data())->Next();
    else if (DatasetKind() == Kind::PrDataset)
        static_cast<TprDataset*>(dataset_.data())->Next();
}

void TprDatasetLink::Prior()
{
    if (DatasetKind() == Kind::DataSet)
        static_cast<plat::TDataSet*>(dataset_.data())->Prior();
    else if (DatasetKind() == Kind::PrDataset)
        static_cast<TprDataset*>(dataset_.data())->Prior();
}

} // namespace auxreport

#pragma once
// Data sources of the generator: a data source written in program code (TprDataset) and the
// adapter through which generation walks it or a platform dataset (TprDatasetLink).
#include <string>
#include <vector>

#include <QPointer>

#include "platform/component/component.h"
#include "platform/rtl/variant.h"

namespace plat {
class TDataSet;
}

namespace auxreport {

// A data source written in program code. Its end-of-data contract is that of the platform's
// data sets, on which generation relies:
// - First puts it on its first record; GetEof is true at once when it has no record.
// - Next on the last record sets GetEof and stays on that record: the engine still reads its
//   fields there (the last group footer and the totals show the last record's values), and Prior
//   from there clears GetEof and moves back one record.
// - GetFieldValue gives a value (Null included) for every name GetFieldNames lists, at the end
//   too; it leaves the value empty only for a name that is not a field.
// A data source that moves past its last record gives nothing for its fields there; reading one
// then raises the error of prDatasetFieldValue naming the data source.
class TprDataset : public plat::TComponent {
    Q_OBJECT
public:
    explicit TprDataset(plat::TComponent* owner = nullptr) : plat::TComponent(owner) {}

    virtual bool GetActive() = 0;
    virtual bool GetEof() = 0;
    virtual int GetRecordCount() = 0;
    // Leaves value empty when the name is not a field.
    virtual void GetFieldValue(const std::string& fieldName, plat::Variant& value) = 0;
    virtual void Open() = 0;
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual void Prior() = 0;
    virtual void GetFieldNames(std::vector<std::string>& names) = 0;
};

// The value of a field of a data source written in program code; false (value empty) for a name
// that is not one of its fields. A listed field without a value breaks the contract above and
// raises "Data source [%s] gives no value for its field [%s]: Next on its last record must set
// Eof and stay on that record" (the data source's name and the field).
bool prDatasetFieldValue(TprDataset& dataset, const std::string& fieldName, plat::Variant& value);

class TprDatasetLink {
public:
    enum class Kind { None, DataSet, PrDataset };

    plat::TComponent* Dataset() const { return dataset_; }
    // The kind of the dataset; None once the dataset has been freed.
    Kind DatasetKind() const { return dataset_ ? kind_ : Kind::None; }
    // No component, a platform dataset or a TprDataset; anything else raises "For class
    // TprDatasetLink invalid value for property Dataset" and leaves the link as it was.
    void SetDataset(plat::TComponent* component);

    bool GetActive() const;
    bool GetEof() const;
    void Open();
    void First();
    void Next();
    void Prior();

private:
    QPointer<plat::TComponent> dataset_; // not owned
    Kind kind_ = Kind::None;
};

} // namespace auxreport

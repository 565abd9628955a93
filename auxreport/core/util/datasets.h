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

#pragma once
// TClientDataSet: a dataset held only in memory. Declare its fields with AddField, then
// CreateDataSet opens it empty; rows are added with Append/Insert/AppendRecord and kept until
// the dataset is closed or emptied. Used for lookup lists and as the dataset of tests.
#include "platform/data/dataset.h"

namespace plat {

class TClientDataSet : public TDataSet {
    Q_OBJECT
public:
    explicit TClientDataSet(TComponent* owner = nullptr) : TDataSet(owner) {}

    void CreateDataSet() { Open(); }
    // Removes every row (the dataset stays open).
    void EmptyDataSet();
};

} // namespace plat

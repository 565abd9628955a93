// The link of a band, page or view to its data set.
#pragma once

#include <string>

namespace plat {
class TComponent;
}

namespace report {

class TfrxComponent;
class TfrxDataSet;

// Holds the data set while it lives (asking the owner to be told when it goes) and otherwise the
// name it was given, so a template may name a data set that is attached later.
class TfrxDataSetLink {
public:
    explicit TfrxDataSetLink(TfrxComponent& owner) : owner_(owner) {}
    TfrxDataSetLink(const TfrxDataSetLink&) = delete;
    TfrxDataSetLink& operator=(const TfrxDataSetLink&) = delete;

    TfrxDataSet* DataSet() const { return dataSet_; }
    // Links the data set and takes its name (none for no data set).
    void SetDataSet(TfrxDataSet* dataSet);
    std::string Name() const;
    // Keeps the name and links the data set of that name the owner finds, if any.
    void SetName(const std::string& name);
    // Links what the other link holds: its data set, or else its name (without a look-up).
    void Assign(const TfrxDataSetLink& other);
    // Called from the owner's Notification: a removed data set is no longer linked.
    void Removed(const plat::TComponent* component);

private:
    void Attach(TfrxDataSet* dataSet);

    TfrxComponent& owner_;
    TfrxDataSet* dataSet_ = nullptr;
    std::string name_;
};

} // namespace report

#pragma once
// TDataSource joins a dataset to data-aware controls; TDataLink is the base that every
// data-aware control derives from to hear about the dataset.
#include <functional>
#include <vector>

#include "platform/component/component.h"
#include "platform/data/dataset.h"

namespace plat {

class TDataLink;

class TDataSource : public TComponent {
    Q_OBJECT
public:
    explicit TDataSource(TComponent* owner = nullptr);
    ~TDataSource() override;

    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* dataSet);
    // The dataset's state, dsInactive without an enabled, open dataset.
    TDataSetState State() const { return state_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool AutoEdit() const { return autoEdit_; }
    void SetAutoEdit(bool v) { autoEdit_ = v; }
    // Puts the dataset into edit mode when AutoEdit allows it.
    void Edit();

    std::function<void(TDataSource&)> OnStateChange;
    std::function<void(TDataSource&, TField* field)> OnDataChange;
    std::function<void(TDataSource&)> OnUpdateData;

    // Used by the dataset and the links.
    void DataEvent(TDataEvent event, TField* field);
    void AddLink(TDataLink* link);
    void RemoveLink(TDataLink* link);
    void DataSetGone(); // the dataset is being destroyed

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void UpdateState();
    void NotifyLinks(TDataEvent event, TField* field);

    TDataSet* dataSet_ = nullptr;
    TDataSetState state_ = TDataSetState::dsInactive;
    bool enabled_ = true;
    bool autoEdit_ = true;
    std::vector<TDataLink*> links_;
};

class TDataLink {
public:
    TDataLink() = default;
    virtual ~TDataLink();
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    TDataSource* DataSource() const { return source_; }
    void SetDataSource(TDataSource* source);
    TDataSet* DataSet() const;
    bool Active() const { return active_; }
    bool Editing() const { return editing_; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v);
    // Puts the dataset into edit mode (when the link is not read-only and the source allows);
    // returns whether it is editing afterwards.
    bool Edit();
    // Writes the control's pending edit into the field (UpdateData) now.
    void UpdateRecord();

protected:
    virtual void ActiveChanged() {}
    virtual void DataSetChanged() {}
    virtual void DataSetScrolled(int distance) { (void)distance; DataSetChanged(); }
    virtual void LayoutChanged() { DataSetChanged(); }
    virtual void RecordChanged(TField* field) { (void)field; }
    virtual void EditingChanged() {}
    virtual void UpdateData() {}
    virtual void CheckBrowseMode() {}

private:
    friend class TDataSource;
    void DataEvent(TDataEvent event, TField* field);
    void UpdateState();
    void SourceGone() { source_ = nullptr; UpdateState(); }

    TDataSource* source_ = nullptr;
    bool active_ = false;
    bool editing_ = false;
    bool readOnly_ = false;
    bool updating_ = false;
};

} // namespace plat

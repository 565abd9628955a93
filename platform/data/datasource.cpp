#include "platform/data/datasource.h"

#include <algorithm>

namespace plat {

TDataSource::TDataSource(TComponent* owner) : TComponent(owner) {}

TDataSource::~TDataSource()
{
    if (dataSet_)
        dataSet_->RemoveDataSource(this);
    dataSet_ = nullptr;
    auto links = links_;
    for (TDataLink* link : links)
        link->SourceGone();
    links_.clear();
}

void TDataSource::SetDataSet(TDataSet* dataSet)
{
    if (dataSet == dataSet_)
        return;
    if (dataSet_)
        dataSet_->RemoveDataSource(this);
    dataSet_ = dataSet;
    if (dataSet_)
        dataSet_->AddDataSource(this);
    UpdateState();
    NotifyLinks(TDataEvent::deLayoutChange, nullptr);
}

void TDataSource::DataSetGone()
{
    dataSet_ = nullptr;
    UpdateState();
}

void TDataSource::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
}

void TDataSource::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    UpdateState();
}

void TDataSource::Edit()
{
    if (autoEdit_ && dataSet_ && state_ == TDataSetState::dsBrowse)
        dataSet_->Edit();
}

void TDataSource::UpdateState()
{
    TDataSetState s = enabled_ && dataSet_ ? dataSet_->State() : TDataSetState::dsInactive;
    if (s == state_)
        return;
    state_ = s;
    NotifyLinks(TDataEvent::deUpdateState, nullptr);
    if (OnStateChange)
        OnStateChange(*this);
}

void TDataSource::NotifyLinks(TDataEvent event, TField* field)
{
    auto links = links_; // a link may detach itself while notified
    for (TDataLink* link : links)
        if (std::find(links_.begin(), links_.end(), link) != links_.end())
            link->DataEvent(event, field);
}

void TDataSource::DataEvent(TDataEvent event, TField* field)
{
    if (event == TDataEvent::deUpdateState) {
        UpdateState();
        return;
    }
    if (!enabled_ || state_ == TDataSetState::dsInactive)
        return;
    NotifyLinks(event, field);
    switch (event) {
    case TDataEvent::deFieldChange: case TDataEvent::deRecordChange:
    case TDataEvent::deDataSetChange: case TDataEvent::deDataSetScroll:
    case TDataEvent::deLayoutChange:
        if (OnDataChange)
            OnDataChange(*this, event == TDataEvent::deFieldChange ? field : nullptr);
        break;
    case TDataEvent::deUpdateRecord:
        if (OnUpdateData)
            OnUpdateData(*this);
        break;
    default:
        break;
    }
}

void TDataSource::AddLink(TDataLink* link)
{
    links_.push_back(link);
}

void TDataSource::RemoveLink(TDataLink* link)
{
    links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
}

// ---------------------------------------------------------------- TDataLink

TDataLink::~TDataLink()
{
    if (source_)
        source_->RemoveLink(this);
}

void TDataLink::SetDataSource(TDataSource* source)
{
    if (source == source_)
        return;
    if (source_)
        source_->RemoveLink(this);
    source_ = source;
    if (source_)
        source_->AddLink(this);
    UpdateState();
}

TDataSet* TDataLink::DataSet() const { return source_ ? source_->DataSet() : nullptr; }

void TDataLink::SetReadOnly(bool v)
{
    if (v == readOnly_)
        return;
    readOnly_ = v;
    UpdateState();
}

bool TDataLink::Edit()
{
    if (!readOnly_ && source_)
        source_->Edit();
    return editing_;
}

void TDataLink::UpdateRecord()
{
    updating_ = true;
    try {
        UpdateData();
    } catch (...) {
        updating_ = false;
        throw;
    }
    updating_ = false;
}

void TDataLink::UpdateState()
{
    const TDataSetState s = source_ ? source_->State() : TDataSetState::dsInactive;
    const bool active = s != TDataSetState::dsInactive;
    const bool editing = !readOnly_ && (s == TDataSetState::dsEdit || s == TDataSetState::dsInsert ||
                                        s == TDataSetState::dsSetKey);
    if (active != active_) {
        active_ = active;
        ActiveChanged();
    }
    if (editing != editing_) {
        editing_ = editing;
        EditingChanged();
    }
}

void TDataLink::DataEvent(TDataEvent event, TField* field)
{
    switch (event) {
    case TDataEvent::deUpdateState: UpdateState(); break;
    case TDataEvent::deFieldChange: case TDataEvent::deRecordChange:
        if (!updating_)
            RecordChanged(field);
        break;
    case TDataEvent::deDataSetChange: DataSetChanged(); break;
    case TDataEvent::deDataSetScroll: DataSetScrolled(0); break;
    case TDataEvent::deLayoutChange: LayoutChanged(); break;
    case TDataEvent::deUpdateRecord: UpdateRecord(); break;
    case TDataEvent::deCheckBrowseMode: CheckBrowseMode(); break;
    }
}

} // namespace plat

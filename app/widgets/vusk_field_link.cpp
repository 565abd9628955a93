#include "app/widgets/vusk_field_link.h"

namespace app {

void TVuskFieldDataLink::SetFieldName(const std::string& name)
{
    if (name == fieldName_)
        return;
    fieldName_ = name;
    UpdateField();
}

bool TVuskFieldDataLink::CanModify() const
{
    plat::TDataSet* ds = DataSet();
    return !ReadOnly() && field_ && !field_->ReadOnly() && ds && ds->Active() && ds->CanModify();
}

void TVuskFieldDataLink::Reset()
{
    modified_ = false;
    Fire(OnDataChange);
}

void TVuskFieldDataLink::UpdateField()
{
    plat::TDataSet* ds = DataSet();
    field_ = Active() && ds && !fieldName_.empty() ? ds->FindField(fieldName_) : nullptr;
    modified_ = false;
    Fire(OnDataChange);
}

void TVuskFieldDataLink::ActiveChanged()
{
    UpdateField();
    Fire(OnActiveChange);
}

void TVuskFieldDataLink::DataSetChanged()
{
    // Found again: a dataset reopened while its controls were disabled may have made new fields.
    UpdateField();
}

void TVuskFieldDataLink::LayoutChanged()
{
    UpdateField();
}

void TVuskFieldDataLink::RecordChanged(plat::TField* field)
{
    if (field && field != field_)
        return;
    modified_ = false;
    Fire(OnDataChange);
}

void TVuskFieldDataLink::EditingChanged()
{
    Fire(OnEditingChange);
}

void TVuskFieldDataLink::UpdateData()
{
    if (modified_ && field_) {
        Fire(OnUpdateData);
        modified_ = false;
    }
}

} // namespace app

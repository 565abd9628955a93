#pragma once
// The link between one field of a data source and a data-aware control: it finds the field by
// name whenever the dataset's layout changes, tells the control when the field's value or the
// dataset's state changes, and asks the control for its pending text when the record is written.
#include <functional>
#include <string>

#include "platform/data/datasource.h"

namespace app {

class TVuskFieldDataLink : public plat::TDataLink {
public:
    const std::string& FieldName() const { return fieldName_; }
    void SetFieldName(const std::string& name);
    plat::TField* Field() const { return field_; }

    // True when the field can be changed now or after Edit (an open, modifiable dataset and a
    // field that is not read-only).
    bool CanModify() const;
    // The control's text differs from the field.
    bool Modified() const { return modified_; }
    void SetModified() { modified_ = true; }
    // Drops the control's pending change and shows the field again.
    void Reset();

    std::function<void()> OnDataChange;    // show the field's value
    std::function<void()> OnEditingChange; // the dataset entered or left edit mode
    std::function<void()> OnUpdateData;    // write the control's value into the field
    std::function<void()> OnActiveChange;  // the dataset opened or closed

protected:
    void ActiveChanged() override;
    void DataSetChanged() override;
    void LayoutChanged() override;
    void RecordChanged(plat::TField* field) override;
    void EditingChanged() override;
    void UpdateData() override;

private:
    void UpdateField();
    void Fire(const std::function<void()>& f) { if (f) f(); }

    std::string fieldName_;
    plat::TField* field_ = nullptr;
    bool modified_ = false;
};

} // namespace app

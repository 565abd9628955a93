#pragma once
// The aggregate values of a report: the list window ("Aggregate variables for report [%s]") and
// the value dialog.
#include "auxreport/designer/list_editor_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace auxreport {

class TprValue;

class TprValueEditorForm : public TprForm {
    Q_OBJECT
public:
    explicit TprValueEditorForm(QWidget* parent = nullptr);
    // True when the dialog ended with OK (the value then holds the values).
    bool EditValue(TprValue* value);

private:
    void OkClick();
    // The first failed check's message, nullptr when the values may be written.
    const char* Check() const;
    void UpdateEnabled();
    TprValue* value_ = nullptr;
    QLineEdit* name_;
    QComboBox *aggFunction_, *calcOn_, *dataSet_, *crossTab_;
    QLineEdit* formula_;
    QCheckBox* accumulate_;
    QComboBox *resetOn_, *group_, *resetDataSet_;
};

class TprValuesEditorForm : public TprListEditorForm {
    Q_OBJECT
public:
    TprValuesEditorForm();
    void EditValues(TprCustomReport* report);
    void SetReport(TprCustomReport* report);
    // The dialog of a value; replaceable (tests answer it without a window).
    static std::function<bool(TprValue*)> ValueDialogHook;

protected:
    int ItemCount() const override;
    QStringList ItemCells(int index) const override;
    void AddItem() override;
    void EditItem(int index) override;
    const char* DeleteQuestion() const override { return "Delete var?"; }
    void DeleteItem(int index) override;
    std::vector<std::string> ItemFields(int index) const override;
    void PasteItem(const std::vector<std::string>& fields) override;

private:
    bool RunValueDialog(TprValue* value);
    TprValue* Item(int index) const;
};

} // namespace auxreport

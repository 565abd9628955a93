#pragma once
// The groups of a report: the list window ("Groups for report [%s]") and the group dialog.
#include "auxreport/designer/list_editor_form.h"

class QComboBox;
class QLineEdit;

namespace auxreport {

class TprGroup;

class TprGroupEditorForm : public TprForm {
    Q_OBJECT
public:
    explicit TprGroupEditorForm(QWidget* parent = nullptr);
    // True when the dialog ended with OK (the group then holds the values).
    bool EditGroup(TprGroup* group);

private:
    void OkClick();
    TprGroup* group_ = nullptr;
    QLineEdit* name_;
    QLineEdit* valid_;
    QComboBox* detailBand_;
};

class TprGroupsEditorForm : public TprListEditorForm {
    Q_OBJECT
public:
    TprGroupsEditorForm();
    // Fills the grid and shows the window modally.
    void EditGroups(TprCustomReport* report);
    // The window for a report without showing it (tests and the designer window).
    void SetReport(TprCustomReport* report);
    // The dialog of a group; replaceable (tests answer it without a window).
    static std::function<bool(TprGroup*)> GroupDialogHook;

protected:
    int ItemCount() const override;
    QStringList ItemCells(int index) const override;
    void AddItem() override;
    void EditItem(int index) override;
    const char* DeleteQuestion() const override { return "Delete group?"; }
    void DeleteItem(int index) override;
    std::vector<std::string> ItemFields(int index) const override;
    void PasteItem(const std::vector<std::string>& fields) override;

private:
    bool RunGroupDialog(TprGroup* group);
};

} // namespace auxreport

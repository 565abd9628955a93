#pragma once
// The variables of a report ("Variables for report [%s]"): a list of all variables with their
// type and value, edit fields for the selected ones, in-place renaming, and add, delete, cut,
// copy and paste (clipboard format 22).
#include <string>
#include <vector>

#include "auxreport/core/forms/pr_form.h"

class QAction;
class QComboBox;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace auxreport {

class TprCustomReport;
class TprVariable;

// The type list's index of a variable (0 Formula ... 5 Null, -1 for the others) and its text.
int prVariableTypeIndex(const TprVariable* variable);
std::string prVariableTypeText(const TprVariable* variable);
// The formula of a formula variable, else the value as text.
std::string prVariableValueText(const TprVariable* variable);
// Sets a variable from a typed value: empty null, "=..." a formula, then integer, floating
// point, date-time, else the text itself.
void prSetVariableFromText(TprVariable* variable, const std::string& text);

class TprVariablesEditorForm : public TprForm {
    Q_OBJECT
public:
    explicit TprVariablesEditorForm(QWidget* parent = nullptr);
    // Fills the list for the report, focuses the variable (or the first), shows the window.
    void EditVariables(TprCustomReport* report, TprVariable* variable);
    // Fills the list without showing the window.
    void SetReport(TprCustomReport* report, TprVariable* variable);
    QTreeWidget* LV() const { return lv_; }
    QAction* Action(const char* name) const;
    std::string MakeNewVariableName() const;
    // The variables of the selected items, in list order.
    std::vector<TprVariable*> SelectedVariables() const;

    void ApplyEdits();
    void AddVariable();
    void DeleteSelected();
    void CopySelected();
    void Paste();

    void LoadFromIni(plat::TCustomIniFile& ini, const std::string& section) override;
    void SaveToIni(plat::TCustomIniFile& ini, const std::string& section) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowSelection();
    void TypeClick(int index);
    void RefreshItem(QTreeWidgetItem* item);
    QTreeWidgetItem* AddItem(TprVariable* variable);
    void ItemRenamed(QTreeWidgetItem* item);
    bool NameTaken(const std::string& name, const TprVariable* except) const;
    void Changed();
    void UpdateActions();

    TprCustomReport* report_ = nullptr;
    QTreeWidget* lv_;
    QLineEdit* name_;
    QComboBox* type_;
    QLineEdit* value_;
    bool nameChanged_ = false;
    bool valueChanged_ = false;
    bool showing_ = false;
};

} // namespace auxreport

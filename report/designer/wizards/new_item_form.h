#pragma once
// TfrxNewItemForm ("New Item"): every registered wizard (Items) and every report template of the
// designer's template folder (Templates), with large pictures from the wizard image list. Closed
// with OK, it runs the chosen wizard or opens the chosen template as a new untitled report (or,
// with "Inherit the report", a report inheriting from it).
#include <string>
#include <vector>

#include "report/designer/dialogs/editor_form.h"
#include "report/designer/wizards/wizard_host.h"

class QCheckBox;
class QListWidget;
class QTabWidget;

namespace report {

class TfrxNewItemForm : public TfrxEditorForm {
    Q_OBJECT

public:
    explicit TfrxNewItemForm(TfrxWizardHost& host);

    // The templates listed, sorted, with their full paths.
    const std::vector<std::string>& Templates() const { return templates_; }

    QTabWidget* Pages = nullptr;
    QListWidget* ItemsLV = nullptr;
    QListWidget* TemplatesLV = nullptr;
    QCheckBox* InheritCB = nullptr;

protected:
    void FormShow() override;
    void FormHide(int modalResult) override;

private:
    void ListWizards();
    void ListTemplates();
    void RunWizard(int registryIndex);
    void OpenTemplate(const std::string& path);

    TfrxWizardHost& host_;
    std::vector<std::string> templates_;
};

// The designer's New... command: the dialog shown modally, and what was chosen done.
void frxShowNewItemForm(TfrxWizardHost& host);

} // namespace report

#pragma once
// The tool window and dialogs of the banded preview panel: the objects-properties window with
// its position and size page, and the options dialog (grid, sticking, opacity).
#include <QPointer>
#include <array>
#include <memory>
#include <string>

#include "auxreport/core/forms/pr_form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace auxreport {

class TprPreviewPanel;
class TprPreviewPropsForm;

// A tool window that works for a preview panel.
class TprPreviewPanelForm : public TprToolWindowForm {
    Q_OBJECT
public:
    explicit TprPreviewPanelForm(TprPreviewPanel* panel);
    TprPreviewPanel* Panel() const { return panel_; }
    QWidget* GetOwnerControl() override;
    // The selected objects are repainted and the panel's OnApplyObjectsProps fires.
    void ApplyObjectsProps();

private:
    TprPreviewPanel* panel_;
};

class TprCustomPreviewObjectsPropsForm : public TprPreviewPanelForm {
    Q_OBJECT
public:
    using TprPreviewPanelForm::TprPreviewPanelForm;
};

// The objects-properties window: position and size of the selection in a unit of choice.
class TprPreviewObjectsPropsForm : public TprCustomPreviewObjectsPropsForm {
    Q_OBJECT
public:
    explicit TprPreviewObjectsPropsForm(TprPreviewPanel* panel);

    int CurrentUnits() const { return currentUnits_; }
    void SetCurrentUnits(int units);
    QLineEdit* ValueEdit(int index) const { return edits_[static_cast<size_t>(index)]; }
    // The editor of the selection's object kind (nullptr for none or mixed kinds).
    TprPreviewPropsForm* Editor() const { return editor_.get(); }
    ~TprPreviewObjectsPropsForm() override;
    void UpdateInfo() override;
    // Apply and OK: every changed value that reads as a number goes to the panel.
    void ApplyAll();

    void LoadFromIni(plat::TCustomIniFile& ini, const std::string& section) override;
    void SaveToIni(plat::TCustomIniFile& ini, const std::string& section) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::string SelectionEditorClass() const;
    void ShowValues();
    void RemoveEditor();
    QTabWidget* pages_;
    QWidget* sizesTab_;
    std::unique_ptr<TprPreviewPropsForm> editor_;
    std::string editorClass_;
    QLabel* emptyLabel_;
    QComboBox* units_;
    std::array<QLineEdit*, 6> edits_{};
    std::array<bool, 6> changed_{};
    bool loading_ = false;
    int currentUnits_ = 0;
};

TprCustomPreviewObjectsPropsForm* prCreatePreviewObjectsPropsForm(TprPreviewPanel* panel);
void prUpdateObjectsPropsForm(TprCustomPreviewObjectsPropsForm* form);
int prToolWindowOpacity(const TprCustomPreviewObjectsPropsForm* form);
void prSetToolWindowOpacity(TprCustomPreviewObjectsPropsForm* form, int percent);

// The options dialog of a panel; true after OK (the values are written back).
class TprPreviewPanelOptionsForm : public TprForm {
    Q_OBJECT
public:
    explicit TprPreviewPanelOptionsForm(QWidget* parent = nullptr);
    bool EditOptions(TprPreviewPanel* panel);
};

bool prEditPreviewPanelOptions(TprPreviewPanel* panel);

} // namespace auxreport

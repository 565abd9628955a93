#pragma once
// The properties form of text command objects ("TprTxCommandEditorForm"): the catalogue's
// commands moved between the available and the selected list, and ordered. Over several objects
// the selected list shows their commands only when all hold the same list; a list is written
// only when the user changed it.
#include <vector>

#include "auxreport/designer/custom_designer_panel.h"
#include "auxreport/designer/props_form.h"

class QAction;
class QListWidget;

namespace auxreport {

class TprTxCommand;

class TprTxCommandEditorForm : public TprObjPropsForm {
    Q_OBJECT
public:
    TprTxCommandEditorForm(QWidget* parent, TprCustomDesignerPanel* panel);

    void ApplyToVersions(const std::vector<TprObjRecVersion*>& list) override;
    void LoadFromVersions(const std::vector<TprObjRecVersion*>& list) override;

    QListWidget* All() const { return lbAll_; }
    QListWidget* Selected() const { return lbSelected_; }
    // The commands of the selected list, in order.
    std::vector<const TprTxCommand*> SelectedCommands() const;
    // The versions' lists differ: the selected list shows none of them.
    bool ValuesDiffer() const { return differ_; }
    // Re-evaluates the enabling of the six actions.
    void UpdateActions();

    QAction *aRight, *aRightAll, *aLeft, *aLeftAll, *aMoveUp, *aMoveDown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs the action after re-evaluating its enabling.
    void Run(QAction* action);
    void MoveItem(QListWidget* from, QListWidget* to);
    void MoveAll(QListWidget* from, QListWidget* to);
    void Exchange(int delta);
    void AddItem(QListWidget* list, const TprTxCommand* command);

    QListWidget* lbAll_;
    QListWidget* lbSelected_;
    std::vector<const TprTxCommand*> loaded_;
    bool differ_ = false;
};

// Registers "TprTxCommandEditorForm" with the property-form registry.
void prRegisterTxCommandEditor();

} // namespace auxreport

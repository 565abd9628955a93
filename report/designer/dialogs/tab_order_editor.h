#pragma once
// TfrxTabOrderEditorForm ("Tab Order"): the order in which the windowed controls of a dialog page
// (or of the selected object) take the focus. Anything but OK puts back the order of the
// controls and their tab orders as they were at opening.
#include <vector>

#include "report/core/model/component.h"
#include "report/designer/dialogs/editor_form.h"

class QListWidget;
class QPushButton;
class QWidget;

namespace report {

class TfrxTabOrderEditorForm : public TfrxEditorForm {
    Q_OBJECT

public:
    explicit TfrxTabOrderEditorForm(TfrxCustomDesigner* designer);

    // The object whose children are ordered.
    TfrxComponent* ParentObject() const { return parent_; }
    void MoveUp();
    void MoveDown();

    QListWidget* ControlsLB;
    QPushButton* UpB;
    QPushButton* DownB;

protected:
    void FormShow() override;
    void FormHide(int modalResult) override;

private:
    void Move(int step);
    void Renumber();
    std::vector<TfrxComponent*> Listed() const;

    TfrxComponent* parent_ = nullptr;
    TfrxObjectList backup_;
    std::vector<int> backupTabOrders_;
};

// The object whose controls the dialog orders: the designer's first selected object, else its page.
TfrxComponent* frxTabOrderParent(TfrxCustomDesigner& designer);
// Whether it holds a dialog control with a window of its own (something to order).
bool frxHasWindowedControls(const TfrxComponent& parent);

// The tab order of a dialog control's window (its place in the focus chain of its parent).
int frxTabOrder(const TfrxComponent* control);
// Sets the tab order and links the parent's windows into a focus chain in tab order.
void frxSetTabOrder(TfrxComponent* control, int order);

} // namespace report

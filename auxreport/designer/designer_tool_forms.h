#pragma once
// The bases of the tool windows that follow the selection of one designer panel: links,
// position and size, find, objects properties. The panel makes each on first use, with itself
// as the owner control, and refreshes the shown ones when the selection or the template changes.
#include <QPointer>
#include <cstdint>

#include "auxreport/core/forms/pr_form.h"

namespace auxreport {

class TprCustomDesignerPanel;
class TprDesignComponent;

class TprDesignerPanelForm : public TprToolWindowForm {
    Q_OBJECT
public:
    explicit TprDesignerPanelForm(TprCustomDesignerPanel* panel);
    TprCustomDesignerPanel* DesignerPanel() const { return panel_; }
    QWidget* GetOwnerControl() override;
    // After a change of the selected objects: the panel repaints them.
    void ApplyObjectsProps();

private:
    QPointer<TprCustomDesignerPanel> panel_;
};

class TprCustomObjLinksForm : public TprDesignerPanelForm {
    Q_OBJECT
public:
    using TprDesignerPanelForm::TprDesignerPanelForm;
};

class TprCustomTemplateFindForm : public TprDesignerPanelForm {
    Q_OBJECT
public:
    using TprDesignerPanelForm::TprDesignerPanelForm;
};

class TprCustomObjectsPropsForm : public TprDesignerPanelForm {
    Q_OBJECT
public:
    using TprDesignerPanelForm::TprDesignerPanelForm;
};

// Value indexes of the position and size of a component.
enum TprPosSizeValue { prpsvLeft, prpsvRight, prpsvTop, prpsvBottom, prpsvWidth, prpsvHeight };
constexpr int kPosSizeValueCount = 6;

// One value of a band or report object in page pixels; -1 for anything else.
int prGetPosSizeValue(const TprDesignComponent* component, int index);

// The selection's geometry: which values apply to the whole selection, which are the same for
// every selected component, and the values of the first one (-1 each without a selection).
class TprCustomPosSizeForm : public TprDesignerPanelForm {
    Q_OBJECT
public:
    using TprDesignerPanelForm::TprDesignerPanelForm;
    uint8_t EnabledValues = 0; // bit i: value i
    uint8_t EqualValues = 0;
    int32_t Values[kPosSizeValueCount] = {-1, -1, -1, -1, -1, -1};
    void UpdateInfo() override;
};

} // namespace auxreport

#include "auxreport/designer/designer_tool_forms.h"

#include "auxreport/core/generation/band.h"
#include "auxreport/core/generation/report_obj.h"
#include "auxreport/designer/custom_designer_box.h"
#include "auxreport/designer/custom_designer_panel.h"

namespace auxreport {

// A tool window of the designer's panel: the window manager keeps it above the designer window
// it belongs to, and only above that one (a preview opened from the designer comes above it).
TprDesignerPanelForm::TprDesignerPanelForm(TprCustomDesignerPanel* panel) : TprToolWindowForm(panel), panel_(panel)
{
}

QWidget* TprDesignerPanelForm::GetOwnerControl()
{
    return panel_;
}

void TprDesignerPanelForm::ApplyObjectsProps()
{
    if (panel_)
        panel_->SelectedObjectsChanged();
}

int prGetPosSizeValue(const TprDesignComponent* component, int index)
{
    plat::TRect r;
    if (auto* obj = qobject_cast<const TprObj*>(component)) {
        const TprObjRec* rec = obj->DRec();
        const TprBand* band = obj->Band();
        const int bl = band ? band->Left : 0, bt = band ? band->Top : 0;
        r = plat::TRect{rec->Left + bl, rec->Top + bt, rec->Right + bl, rec->Bottom + bt};
    } else if (auto* band = qobject_cast<const TprBand*>(component)) {
        r = band->Rect();
    } else {
        return -1;
    }
    switch (index) {
    case prpsvLeft: return r.Left;
    case prpsvRight: return r.Right;
    case prpsvTop: return r.Top;
    case prpsvBottom: return r.Bottom;
    case prpsvWidth: return r.Right - r.Left;
    case prpsvHeight: return r.Bottom - r.Top;
    default: return -1;
    }
}

void TprCustomPosSizeForm::UpdateInfo()
{
    TprCustomDesignerPanel* panel = DesignerPanel();
    const int count = panel ? panel->GetSelectedCount() : 0;
    if (count == 0) {
        EnabledValues = EqualValues = 0;
        std::fill(std::begin(Values), std::end(Values), -1);
        return;
    }
    EnabledValues = EqualValues = 0x3f;
    const TprDesignComponent* first = panel->GetSelectedObject(0);
    for (int i = 0; i < kPosSizeValueCount; ++i)
        Values[i] = prGetPosSizeValue(first, i);
    for (int n = 0; n < count; ++n) {
        const TprDesignComponent* c = panel->GetSelectedObject(n);
        if (qobject_cast<const TprCustomHBand*>(c))
            EnabledValues &= 1 << prpsvHeight;
        else if (qobject_cast<const TprCustomVBand*>(c))
            EnabledValues &= 1 << prpsvWidth;
        if (n == 0)
            continue;
        for (int i = 0; i < kPosSizeValueCount; ++i)
            if (!(EnabledValues & (1 << i)) || prGetPosSizeValue(c, i) != Values[i])
                EqualValues &= static_cast<uint8_t>(~(1 << i));
    }
}

} // namespace auxreport

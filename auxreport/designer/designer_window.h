#pragma once
// The window in which a banded report template is designed ("TprDesignerForm", made by the
// report's design call by class name): the designer panel, a main menu, eight tool bars on the
// dock bars of the preview, a status bar with the selection's position and size, editing of the
// selected memos' font, alignment, borders and colours, and the question before a changed
// template is closed.
#include <vector>

#include "auxreport/designer/designer_window_base.h"
#include "platform/graphics/types.h"

namespace auxreport {

class TprDesignerPanel;
class TprReport;
class TprTextTools;

class TprDesignerForm : public TprCustomDesignerForm {
    Q_OBJECT
public:
    explicit TprDesignerForm(QWidget* parent = nullptr);
    ~TprDesignerForm() override;

    TprCustomDesignerPanel* GetDesignerPanel() const override;
    TprDesignerPanel* DesignerPanel() const { return designerPanel_; }
    TprReport* BandedReport() const;

    void UpdateActions() override;

protected:
    void ConnectDesignerPanel() override;
    void SelectionChanged() override;
    void UpdateStatusBar() override;
    void UpdateToolbars() override;
    int NudgeStep() const override;
    void CreateTextToolBars() override;
    void ReportBound() override;

private:
    void CreateGridActions();
    // The default versions of the selected memos (and rich-text objects).
    std::vector<QObject*> SelectedVersions(bool withRich) const;
    void ShowStatusRect(const plat::TRect& r);

    TprDesignerPanel* designerPanel_;
    TprTextTools* textTools_ = nullptr; // a child of the text tool bar
};

// Registers "TprDesignerForm" with the class registry (once).
void prInitDesigner();

} // namespace auxreport

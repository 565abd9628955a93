#pragma once
// The window in which a text report template is designed ("TprTxDesignerForm", made by the
// text report's design call by class name): the text designer panel, a main menu, seven tool
// bars on three dock bars, a status bar with the selection's and the mouse's cells, the text
// tool bar that sets the font style, font options and alignment of the selected text memos, and
// the question before a changed template is closed.
#include <vector>

#include "auxreport/designer/designer_window_base.h"

class QComboBox;

namespace auxreport {

class TprTxDesignerPanel;
class TprTxMemoObjRecVersion;
class TprTxReport;

class TprTxDesignerForm : public TprCustomDesignerForm {
    Q_OBJECT
public:
    explicit TprTxDesignerForm(QWidget* parent = nullptr);
    ~TprTxDesignerForm() override;

    TprCustomDesignerPanel* GetDesignerPanel() const override;
    TprTxDesignerPanel* DesignerPanel() const { return designerPanel_; }
    TprTxReport* TxReport() const;
    QComboBox* FontStyleBox() const { return edFontStyle_; }
    QMenu* FontOptionsMenu() const { return pmFontOptions_; }

    void UpdateActions() override;

    // The text tool bar's handlers: each changes the default version of every selected text
    // memo (other components are left alone).
    // An alignment button clicked: the pressed one's value (none pressed: nothing changes).
    void AlignClick(bool horizontal);
    void FontStyleClick();
    void FontOptionClick(QAction* item);

protected:
    void ConnectDesignerPanel() override;
    void SelectionChanged() override;
    void UpdateStatusBar() override;
    void UpdateToolbars() override;
    void CreateTextToolBars() override;

private:
    std::vector<TprTxMemoObjRecVersion*> SelectedMemoVersions() const;
    // Marks the template changed when a memo changed, then repaints the selection.
    void MemosChanged(bool changed);
    void ShowCellRect(const plat::TRect& r);

    TprTxDesignerPanel* designerPanel_;
    QComboBox* edFontStyle_ = nullptr;
    QMenu* pmFontOptions_ = nullptr;
    bool updating_ = false; // UpdateToolbars is running: the text tool bar's handlers do nothing
};

// Registers "TprTxDesignerForm" with the class registry (once), with the banded designer's
// editing windows it shares; the text reports' windows call it when they start.
void prInitTextDesigner();

} // namespace auxreport

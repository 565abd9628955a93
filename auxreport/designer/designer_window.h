#pragma once
// The window in which a banded report template is designed ("TprDesignerForm", made by the
// report's design call by class name): the designer panel, a main menu, eight tool bars on the
// dock bars of the preview, a status bar with the selection's position and size, editing of the
// selected memos' font, alignment, borders and colours, and the question before a changed
// template is closed.
#include <functional>
#include <vector>
#include <map>
#include <string>

#include "auxreport/designer/designer_window_base.h"
#include "platform/graphics/types.h"

class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace auxreport {

class TprDesignerPanel;
class TprReport;
class TprTextTools;
class TvgrControlBar;
class TvgrControlBarManager;

class TprDesignerForm : public TprCustomDesignerForm {
    Q_OBJECT
public:
    explicit TprDesignerForm(QWidget* parent = nullptr);
    ~TprDesignerForm() override;

    TprCustomDesignerPanel* GetDesignerPanel() const override;
    TprDesignerPanel* DesignerPanel() const { return designerPanel_; }
    TprReport* BandedReport() const;

    QToolBar* ToolBarByName(const std::string& name) const;
    QToolButton* Button(const std::string& name) const;
    TvgrControlBarManager* ControlBarManager() const { return manager_; }
    QMenuBar* MainMenu() const { return mainMenu_; }
    QMenu* ToolbarsMenu() const { return mToolbars_; }
    QString StatusText(int panel) const;

    // The enabled and ticked states of the actions.
    void UpdateActions();

    void LoadFromIni(plat::TCustomIniFile& ini, const std::string& section) override;
    void SaveToIni(plat::TCustomIniFile& ini, const std::string& section) override;
    // Shown for the first time, the window becomes an MDI child when its report asks for one.
    void setVisible(bool visible) override;

protected:
    void ConnectDesignerPanel() override;
    void SelectionChanged() override;
    void DoObjectResized() override;
    void DoObjectDrag() override;
    void UpdateStatusBar() override;
    void UpdateToolbars() override;
    void showEvent(QShowEvent* event) override;

private:
    QAction* AddAction(const std::string& name, int textId, const QString& shortcut, std::function<void()> run);
    void CreateActions();
    void CreateToolBars();
    void CreateTextToolBars();
    void CreateMenu();
    void CreateStatusBar();
    void BindReport();
    QToolBar* NewToolBar(const std::string& name, int captionId, int row);
    QToolButton* ToolButton(QToolBar* bar, const std::string& name, int hintId, bool checkable);
    bool CloseQuery();
    // The default versions of the selected memos (and rich-text objects).
    std::vector<QObject*> SelectedVersions(bool withRich) const;
    void ShowStatusRect(const plat::TRect& r);

    TprDesignerPanel* designerPanel_;
    QMenuBar* mainMenu_;
    QMenu* mToolbars_ = nullptr;
    QStatusBar* statusBar_;
    QLabel* statusPanels_[4] = {};
    TvgrControlBar* topBar_;
    TvgrControlBarManager* manager_;
    std::map<std::string, QToolBar*> toolBars_;
    std::map<std::string, QToolButton*> buttons_;
    TprTextTools* textTools_ = nullptr; // a child of the text tool bar
    bool bound_ = false;
    bool toolbarsRestored_ = false;
    std::string iniFileName_, iniSection_;
};

// Registers "TprDesignerForm" with the class registry (once).
void prInitDesigner();

} // namespace auxreport

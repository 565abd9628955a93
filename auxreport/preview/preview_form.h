#pragma once
// The preview window of the banded report ("TprPreviewForm", made by the report by class name):
// the preview panel, a status bar, a main menu and dock bars with the tool bars of preview and
// edit mode; and the grid-size dialog.
#include <QAction>
#include <QHash>
#include <QPointer>
#include <map>
#include <string>

#include "auxreport/core/generation/viewer_forms.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QProgressBar;
class QSpinBox;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace auxreport {

class TprPreviewPanel;
class TprReport;
class TvgrControlBar;
class TvgrControlBarManager;
class TprTextTools;

class TprPreviewForm : public TprPreview {
    Q_OBJECT
public:
    explicit TprPreviewForm(QWidget* parent = nullptr);
    ~TprPreviewForm() override;

    TprPreviewPanel* Preview() const { return preview_; }
    TprReport* BandedReport() const;
    // Takes over the report set with SetReport (done once, at the latest when first shown).
    void BindReport();

    QAction* Action(const std::string& name) const;
    QToolBar* ToolBarByName(const std::string& name) const;
    TvgrControlBarManager* ControlBarManager() const { return manager_; }
    QStatusBar* StatusBar() const { return statusBar_; }
    QString StatusText(int panel) const;
    QMenu* ToolbarsMenu() const { return mToolbars_; }

    // The enabled and checked states of the actions, from the panel and the report.
    void UpdateActions();
    void UpdateViewFromParams();
    void ApplyToolbarVisibility();
    void SwitchMode();
    void UpdateTextTools();
    void UpdatePageStatus();

    void LoadFromIni(plat::TCustomIniFile& ini, const std::string& section) override;
    void SaveToIni(plat::TCustomIniFile& ini, const std::string& section) override;

    // Shown for the first time, the window becomes an MDI child when its report asks for one.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QAction* AddAction(const std::string& name, int textId, const QString& shortcut, std::function<void()> run);
    void CreateActions();
    void CreateToolBars();
    void CreateMenu();
    void CreateStatusBar();
    QToolBar* NewToolBar(const std::string& name, int captionId);
    QToolButton* ToolButton(QToolBar* bar, const std::string& name, int hintId, bool checkable);
    void SelectionChanged(int count);
    std::vector<QObject*> SelectedMemos() const;
    std::vector<QObject*> SelectedBordered() const;

    TprPreviewPanel* preview_;
    QStatusBar* statusBar_;
    QLabel* statusPanels_[4] = {};
    QProgressBar* progressBar_;
    TvgrControlBar* topBar_;
    TvgrControlBarManager* manager_;
    QMenuBar* mainMenu_;
    QMenu* mToolbars_ = nullptr;
    QAction* toolbarsSeparator_ = nullptr;
    std::map<std::string, QAction*> actions_;
    std::map<std::string, QToolBar*> toolBars_;
    QLineEdit* edScale_;
    QLineEdit* edPage_;
    TprTextTools* textTools_; // a child of the text tool bar
    bool toolbarsRestored_ = false;
    bool bound_ = false;
    std::string iniFileName_, iniSection_;
};

class TprGridSizeForm : public TprForm {
    Q_OBJECT
public:
    explicit TprGridSizeForm(QWidget* parent = nullptr);
    // True after OK, with the new step in value.
    bool EditGridSize(int& value);
    QSpinBox* GridSizeEdit() const { return udGridSize_; }

private:
    QSpinBox* udGridSize_;
};

// Registers "TprPreviewForm" and the preview's other window classes, and the export filters its
// Export offers with their parameters dialog (once).
void prInitPreview();

} // namespace auxreport

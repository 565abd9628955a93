#pragma once
// The base of the designer windows of both report kinds: it holds one designer panel, turns the
// panel's events into virtual handlers, keeps the caption with the template's file name and the
// menu shortcuts in step with in-place editing, routes the template file events to the report's
// own events, keeps the panel's settings with the window's and forwards the window's commands
// to the panel.
//
// The window's commands are actions found by their names (aNew, aSave, aProperties, aFind,
// aGroups, aFunc, aVariables...); each calls the panel's command.
//
// The base also builds what the windows of both report kinds share: the main menu, the three
// dock bars with their tool bars (the layout kept under the settings section + "_TB"), the
// status bar, the commands every designer has, the object and band insertion controls, and the
// question before a changed template is closed.
#include <QPointer>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "auxreport/core/generation/viewer_forms.h"
#include "platform/graphics/types.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace auxreport {

class TprCustomDesignerPanel;
class TvgrControlBar;
class TvgrControlBarManager;

class TprCustomDesignerForm : public TprDesigner {
    Q_OBJECT
public:
    explicit TprCustomDesignerForm(QWidget* parent = nullptr);
    ~TprCustomDesignerForm() override;

    virtual TprCustomDesignerPanel* GetDesignerPanel() const = 0;
    // The window's action of that name; nullptr when there is none.
    QAction* Action(const std::string& name) const;
    QToolBar* ToolBarByName(const std::string& name) const;
    QToolButton* Button(const std::string& name) const;
    TvgrControlBarManager* ControlBarManager() const { return manager_; }
    QMenuBar* MainMenu() const { return mainMenu_; }
    QMenu* ToolbarsMenu() const { return mToolbars_; }
    QString StatusText(int panel) const;
    // The enabled and ticked states of the actions.
    virtual void UpdateActions();

    std::string GetFileName() const;
    void SetFileName(const std::string& value);
    // "No objects selected", "name : class" or "Selected %d objects".
    std::string GetSelectionInfo() const;

    // Commands. The file commands tell whether the template was written or read.
    void NewTemplate();
    bool OpenTemplate();
    bool SaveTemplate();
    bool SaveTemplateAs();
    void PrintReport();
    void PreviewReport();
    void EditGroups();
    void EditValues();
    void EditVariables();

    // Handlers for the descendants' controls: the item's data is the band type; the button's
    // data the object registry index, -1 for the selection mode.
    void InsertBandMenuItemClick(QAction* item);
    void InsertObjectButtonClick(QAction* button);

    void UpdateDesignerView() override;
    // The panel's settings and the window placement; the tool bar layout is read when the
    // window is first shown and written with the rest under the section + "_TB".
    void LoadFromIni(plat::TCustomIniFile& ini, const std::string& section) override;
    void SaveToIni(plat::TCustomIniFile& ini, const std::string& section) override;
    // Shown for the first time, the window becomes an MDI child when its report asks for one.
    void setVisible(bool visible) override;

protected:
    // One panel of the status bar: its width, and the picture drawn before its text.
    struct TStatusPanel {
        int Width;
        const char* Picture;
    };
    // The lists of the main menu that differ between the designers (names of actions, "-" a
    // separator) and the "Toolbars" items (tool bar name, text id).
    struct TMenuLists {
        std::initializer_list<const char*> File, Edit, View;
        std::initializer_list<std::pair<const char*, int>> Toolbars;
    };
    // Lays the window out around the panel: main menu, dock bars, status bar.
    void BuildFrame(std::initializer_list<TStatusPanel> statusPanels);
    QAction* AddAction(const std::string& name, int textId, const QString& shortcut, std::function<void()> run);
    // The commands of both designers; nudging and sizing move by NudgeStep design units.
    void CreateCommonActions();
    virtual int NudgeStep() const { return 1; }
    // The tool bars, with the text tool bars of the descendant in the second row.
    void CreateToolBars();
    virtual void CreateTextToolBars() = 0;
    void CreateMenu(const TMenuLists& lists);
    QToolBar* NewToolBar(const std::string& name, int captionId, int row);
    QToolButton* ToolButton(QToolBar* bar, const std::string& name, int hintId, bool checkable);
    void SetStatusText(int panel, const QString& text);
    // The insert-object buttons and the insert-band menu for the report (once).
    void BindReport();
    virtual void ReportBound() {}
    // "Report template changed, save?": closes only once a changed template is saved.
    bool CloseQuery();
    void showEvent(QShowEvent* event) override;

    // Panel events.
    virtual void DoInplaceEditObject();
    virtual void DoEndInplaceEditObject();
    virtual void DoSaveInplaceEditObject();
    virtual void DoObjectResized();
    virtual void DoObjectDrag();
    virtual void SelectionChanged();
    virtual void FileNameChanged();
    virtual void ConnectDesignerPanel();
    virtual void UpdateStatusBar() = 0;
    virtual void UpdateToolbars() = 0;

    // Registers an action of the window under its name.
    QAction* AddNamedAction(QAction* action);
    void DoAfterCreate() override;

private:
    std::map<std::string, QPointer<QAction>> actions_;
    QMenuBar* mainMenu_ = nullptr;
    QMenu* mToolbars_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    std::vector<QLabel*> statusPanels_;
    TvgrControlBar* topBar_ = nullptr;
    TvgrControlBar* leftBar_ = nullptr;
    TvgrControlBar* rightBar_ = nullptr;
    TvgrControlBarManager* manager_ = nullptr;
    std::map<std::string, QToolBar*> toolBars_;
    std::map<std::string, QToolButton*> buttons_;
    bool bound_ = false;
    bool toolbarsRestored_ = false;
    std::string iniFileName_, iniSection_;
};

} // namespace auxreport

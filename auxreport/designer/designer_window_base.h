#pragma once
// The base of the designer windows of both report kinds: it holds one designer panel, turns the
// panel's events into virtual handlers, keeps the caption with the template's file name and the
// menu shortcuts in step with in-place editing, routes the template file events to the report's
// own events, keeps the panel's settings with the window's and forwards the window's commands
// to the panel.
//
// The window's commands are actions found by their names (aNew, aSave, aProperties, aFind,
// aGroups, aFunc, aVariables...). The commands whose windows come with the editors of the
// template (properties, find, groups, aggregate values, variables) run through the hooks of
// prDesignerCommandHooks(); an action whose hook is empty stays disabled.
#include <QPointer>
#include <functional>
#include <map>
#include <string>

#include "auxreport/core/generation/viewer_forms.h"

class QAction;

namespace auxreport {

class TprCustomDesignerPanel;

// The commands served by windows of their own. Each Run hook performs the command for a panel;
// each Visible hook tells whether that window is shown (the action's tick).
struct TprDesignerCommandHooks {
    std::function<void(TprCustomDesignerPanel*)> ShowPropsForm;
    std::function<bool(TprCustomDesignerPanel*)> PropsFormVisible;
    std::function<void(TprCustomDesignerPanel*)> ToggleFindForm;
    std::function<bool(TprCustomDesignerPanel*)> FindFormVisible;
    std::function<void(TprCustomDesignerPanel*)> EditGroups;
    std::function<void(TprCustomDesignerPanel*)> EditValues;
    std::function<void(TprCustomDesignerPanel*)> EditVariables;
};
TprDesignerCommandHooks& prDesignerCommandHooks();

class TprCustomDesignerForm : public TprDesigner {
    Q_OBJECT
public:
    explicit TprCustomDesignerForm(QWidget* parent = nullptr);
    ~TprCustomDesignerForm() override;

    virtual TprCustomDesignerPanel* GetDesignerPanel() const = 0;
    // The window's action of that name; nullptr when there is none.
    QAction* Action(const std::string& name) const;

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
    void LoadFromIni(plat::TCustomIniFile& ini, const std::string& section) override;
    void SaveToIni(plat::TCustomIniFile& ini, const std::string& section) override;

protected:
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
};

} // namespace auxreport

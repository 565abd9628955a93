#pragma once
// The base of the designer panels of both report kinds: page tabs over the rulers and the
// design box, the ordered selection, the editing commands on it, in-place editing, the
// settings, and the events through which a designer window follows what happens. What depends
// on the report kind (the report, the design box, the rulers, the units, the grid, the sizes of
// new bands and the dialogs) is virtual.
//
// Its methods lie in these files, by topic (only the first has a header, this one):
//   custom_designer_panel.cpp  construction and the parts (page tabs, rulers, design box); pages
//                              and the active page; the selection and its rectangles; scrolling;
//                              in-place editing; object drags and sizes; the report's notices;
//                              the settings (LoadFromIni, SaveToIni)
//   designer_commands.cpp      the editing commands on the selection: clipboard, delete, drawing
//                              order, moves and sizes, position values, alignment, bands inserted
//   designer_popup.cpp         the popup menu, the "File" and "Page" submenus of the windows'
//                              menus, and the position-and-size and object-links tool windows
//   designer_files.cpp         the template file commands (new, open, save), preview and print
//   panel_windows.cpp          the objects-properties and find tool windows, and the windows of
//                              the report's groups, aggregate values and variables
//   designer_links.cpp         the design box's object-links button, its menu, removing links
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "auxreport/core/forms/pr_form.h"
#include "auxreport/core/generation/band.h"
#include "auxreport/core/generation/report_obj.h"
#include "auxreport/core/model/notify_link.h"
#include "auxreport/designer/designer_types.h"
#include "auxreport/designer/selection_list.h"
#include "auxreport/preview/selection.h"
#include "platform/graphics/types.h"

class QMenu;
class QTabBar;

namespace plat {
class TCustomIniFile;
class TStream;
}

namespace auxreport {

class TprCustomDesignerBox;
class TprCustomPage;
class TprCustomReport;
class TprDesignComponent;
class TprObj;
class TprToolWindowForm;
class TprBandCaptions;
class TprObjectLinksButton;
class TprObjectsPropsForm;
class TprTemplateFindForm;
class TprVariable;

// The page tabs: a tab bar over a display area that holds the rulers and the design box.
class TprDesignerTabControl : public QWidget {
    Q_OBJECT
public:
    explicit TprDesignerTabControl(QWidget* parent = nullptr);
    QTabBar* TabBar() const { return tabBar_; }
    // The area below the tabs.
    QRect DisplayRect() const;
    // Places the tab bar (no room without tabs) and lays the display area out again.
    void Relayout();
    std::function<void()> OnResize;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QTabBar* tabBar_;
};

class TprCustomDesignerPanel : public QWidget {
    Q_OBJECT
public:
    explicit TprCustomDesignerPanel(QWidget* parent = nullptr);
    ~TprCustomDesignerPanel() override;

    // Snapping of moved and resized edges to the edges of other components.
    TprStuckMode StuckMode = TprSelectionEnums::prsmDisabled;
    TprStuckOptionsSet StuckOptions;
    int StuckOffs = 0;
    // The registered class the next press on the design box inserts; empty: selection mode.
    std::string InsertingObjClass;
    // True while the active page is being freed: the design box does not paint.
    bool DeletingPage = false;
    // Visibility of the band caption strips (kept in the settings).
    bool HorBandsCaptionsVisible = true;
    bool VerBandsCaptionsVisible = true;
    bool PopupInsertObjectMenu = true;
    bool PopupInsertBandMenu = true;
    bool PopupMainMenu = false;
    TprNotifyLink NotifyLink;

    // Opacities of the tool windows in percent.
    int OpacityObjectLinksForm() const { return opacity_[0]; }
    int OpacityPosSizeForm() const { return opacity_[1]; }
    int OpacityObjectsPropsForm() const { return opacity_[2]; }
    int OpacityFindForm() const { return opacity_[3]; }
    void SetOpacityObjectLinksForm(int value) { opacity_[0] = value; }
    void SetOpacityPosSizeForm(int value) { opacity_[1] = value; }
    void SetOpacityObjectsPropsForm(int value) { opacity_[2] = value; }
    void SetOpacityFindForm(int value) { opacity_[3] = value; }

    // Events (mouse coordinates are box coordinates).
    std::function<void(TprCustomDesignerPanel*, int selCount)> OnSelectionChanged;
    std::function<void(TprCustomDesignerPanel*, TprDesignComponent*)> OnObjectResized;
    std::function<void(TprCustomDesignerPanel*, TprDesignComponent*)> OnObjectDrag;
    std::function<void(TprCustomDesignerPanel*, TprObj*)> OnObjectInserted;
    std::function<void(TprCustomDesignerPanel*, TprBand*)> OnBandInserted;
    std::function<void(TprCustomDesignerPanel*, TprObj*)> OnInplaceEditObject;
    std::function<void(TprCustomDesignerPanel*)> OnEndInplaceEditObject;
    std::function<void(TprCustomDesignerPanel*)> OnSaveInplaceEditObject;
    std::function<void(TprCustomDesignerPanel*, int index, TprCustomPage* page)> OnActivePageChanged;
    std::function<void(TprCustomDesignerPanel*, const plat::TRect&)> OnWhileObjectResize;
    std::function<void(TprCustomDesignerPanel*, const plat::TRect&)> OnWhileObjectDrag;
    std::function<void(TprCustomDesignerPanel*, Qt::KeyboardModifiers, int x, int y)> OnDesignerMouseMove;
    std::function<void(TprCustomDesignerPanel*, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y,
                       bool& processed)>
        OnDesignerMouseDown;
    std::function<void(TprCustomDesignerPanel*, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)>
        OnDesignerMouseUp;
    std::function<void(TprCustomDesignerPanel*, int x, int y, Qt::KeyboardModifiers, bool& processed)>
        OnDesignerDblClick;
    std::function<void(TprCustomDesignerPanel*)> OnFileNameChanged;
    // The template file commands: a handler may cancel the command, or hand over a stream to
    // read or write in place of the dialogs and the file (the panel frees it), and may choose
    // the binary form of the template.
    std::function<void(TprCustomDesignerPanel*, std::unique_ptr<plat::TStream>& stream, bool& cancelOpen,
                       bool& isBinaryFormat)>
        OnOpenTemplate;
    std::function<void(TprCustomDesignerPanel*, std::unique_ptr<plat::TStream>& stream, bool& cancelSave,
                       bool& isBinaryFormat, bool isSaveAs)>
        OnSaveTemplate;
    std::function<void(TprCustomDesignerPanel*)> OnApplyObjectsProps;
    // The insert-object state changed through the popup menu.
    std::function<void(TprCustomDesignerPanel*)> OnInsertingObjectChanged;

    // Parts.
    TprDesignerTabControl* TabControl() const { return tabControl_; }
    TprCustomDesignerBox* DesignerBox() const { return box_; }
    QWidget* HorRuler() const { return horRuler_; }
    QWidget* VerRuler() const { return verRuler_; }
    // The band caption strips: horizontal bands along the left, vertical bands along the top.
    TprBandCaptions* HorBandCaptions() const { return horCaptions_; }
    TprBandCaptions* VerBandCaptions() const { return verCaptions_; }
    void UpdateBandCaptions();
    // The object-links button over the report object under the mouse.
    TprObjectLinksButton* ObjectLinksButton() const { return linksButton_; }
    // Puts the button on the report object (nullptr: takes it away).
    void UpdateLinksButton(TprObj* object);
    TprObj* LinksButtonObject() const { return linksButtonObject_; }
    // The links menu of a report object: the four link kinds to define and the links to delete.
    void PopupObjectLinksMenu(TprObj* object, const QPoint& globalPos);
    QMenu* ObjectLinksMenu() const { return linksMenu_; }

    virtual TprCustomReport* GetReport() const = 0;
    virtual void ArrangeParts();

    // Pages.
    int ActivePageIndex() const { return activePageIndex_; }
    void SetActivePageIndex(int value);
    TprCustomPage* GetActivePage() const;
    void InsertPage(int afterIndex);
    void DeletePage(int index);
    void NextPage();
    void PriorPage();
    void UpdatePageTabs();
    std::string GetPageTabCaption(int index) const;
    void RefreshPages();
    virtual void UpdateDesigner();
    // Template files. New and Open first ask whether a changed template is to be saved; each
    // tells whether it was done. A file is read whole before the template changes and written
    // beside its target and renamed over it; a failure is shown and leaves the template, its
    // file name and its changed state as they were.
    void ClearTemplate();
    bool NewTemplate();
    bool OpenTemplate();
    bool SaveTemplate();
    bool SaveTemplateAs();
    // "Report template changed, save?" for a changed template: true when the caller may go on
    // (saved, or not to be saved).
    bool CheckSaveChanges();
    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& value);
    void PreviewReport();
    void PrintReport();

    // The popup menu, built anew each time it opens.
    QMenu* PopupMenu() const { return popupMenu_; }
    void PopupMenuAt(const QPoint& globalPos);
    virtual void AddEditMenuItems(QMenu* popup);
    // "&File" and "&Page" under parent (the top of popup when null); the last item added.
    virtual QAction* AddMainMenuItems(QMenu* popup, QMenu* parent);
    // One item of a popup menu (under menu, or the top of popup when null) with the text of the
    // string table; an error the command raises is shown.
    QAction* AddMenuCommand(QMenu* popup, QMenu* menu, int id, const char* bitmap, const char* shortCut,
                            bool enabled, bool checked, std::function<void()> run);
    // The "&Edit" submenu of the popup's main menu under parent: "Bring to front", "Send to
    // back", a separator, what the descendant adds there, then "Groups...", "Aggregate
    // variables..." and "Variables...".
    QMenu* AddEditMainMenu(QMenu* popup, QMenu* parent, const std::function<void(QMenu* edit)>& addMiddle);

    // The tool windows (made on first use by the descendant).
    TprToolWindowForm* ObjLinksForm();
    TprToolWindowForm* PosSizeForm();
    bool ObjLinksFormVisible() const;
    bool PosSizeFormVisible() const;
    void SetObjLinksFormVisible(bool visible);
    void SetPosSizeFormVisible(bool visible);
    // Refreshes the shown tool windows from the selection.
    void UpdateToolForms();

    // Selection (each operation takes the handles off and puts them back around the change).
    void SelectOnly(TprDesignComponent* component);
    void AddToSelection(TprDesignComponent* component);
    void RemoveFromSelection(TprDesignComponent* component);
    void ClearSelection();
    void SelectionChanged();
    // The selected objects' properties were changed: they are repainted, the tool windows
    // refreshed, and OnApplyObjectsProps fires.
    void SelectedObjectsChanged();
    int GetSelectedCount() const { return static_cast<int>(selected_.size()); }
    TprDesignComponent* GetSelectedObject(int index) const { return selected_.at(static_cast<size_t>(index)); }
    const std::vector<TprDesignComponent*>& SelectedObjects() const { return selected_.Items(); }
    bool IsSelected(const TprDesignComponent* component) const;
    TprObj* GetSingleSelectedObject() const;
    bool SelectionHasObjects() const;
    // List primitives: no repaint, no notification.
    void SelectionAdd(TprDesignComponent* component);
    void SelectionRemove(TprDesignComponent* component);
    void ClearSelectionList() { selected_.clear(); }
    plat::TRect GetSelectedComponentRect(int index) const;
    // The union of the selected components' box rectangles (inverted when empty).
    plat::TRect GetSelectionBounds() const;
    // The selection's bounds in design units and page coordinates; with nothing selected, the
    // inverted rectangle of GetSelectionBounds as it stands.
    const plat::TRect& SelRect() const { return selRect_; }
    void ShowComponent(TprDesignComponent* component);

    // Geometry. Box coordinates scroll with the box; page coordinates add the scroll positions.
    virtual plat::TRect GetComponentRect(const TprDesignComponent* component) const;
    plat::TRect GetComponentPageRect(const TprDesignComponent* component) const;
    virtual plat::TRect UnitsRectToPixels(const plat::TRect& r) const { return r; }
    virtual int UnitsToPixelsX(int value) const { return value; }
    virtual int UnitsToPixelsY(int value) const { return value; }
    virtual plat::TRect PixelsRectToUnits(const plat::TRect& r) const { return r; }
    virtual int PixelsToUnitsX(int value) const { return value; }
    virtual int PixelsToUnitsY(int value) const { return value; }
    int GetHorzScrollPos() const;
    int GetVertScrollPos() const;
    void SetScrollPos(const QPoint& position);

    // Grid.
    virtual bool GetShowGrid() const { return false; }
    virtual void SetShowGrid(bool value) { (void)value; }
    virtual bool GetUseGrid() const { return false; }
    virtual void SetUseGrid(bool value) { (void)value; }
    // Page pixels onto the grid.
    virtual void SnapToGrid(int& x, int& y) const { (void)x, (void)y; }
    void SnapBoxPointToGrid(int& x, int& y) const;
    virtual int GetGridStepX() const = 0;
    virtual int GetGridStepY() const = 0;
    virtual int GetNewHBandHeight() const = 0;
    virtual int GetNewVBandWidth() const = 0;
    // The registered band class the report uses for a band type; empty when none.
    virtual std::string GetBandClassName(TprBandType type) const
    {
        (void)type;
        return {};
    }

    // Dialogs.
    virtual bool EditPageParams(int pageIndex)
    {
        (void)pageIndex;
        return false;
    }
    virtual void EditReportParams() {}
    virtual bool ShowOptionsDialog() { return false; }

    // Settings.
    virtual void SaveToIni(plat::TCustomIniFile& ini, const std::string& section) const;
    virtual void LoadFromIni(const plat::TCustomIniFile& ini, const std::string& section);

    // The report sets its modified state and tells every other designer.
    void NotifyTemplateChanged(bool modified);

    // The tool windows (made on first use, owned by the panel) and the report's lists.
    TprObjectsPropsForm* ObjectsPropsForm();
    TprTemplateFindForm* FindForm();
    void SetPropsFormVisible(bool visible);
    void SetFindFormVisible(bool visible);
    bool PropsFormVisible() const;
    bool FindFormVisible() const;
    void EditGroups();
    void EditValues();
    void EditVariables(TprVariable* variable = nullptr);

    // In-place editing.
    void InplaceEditObject(TprObj* object);
    bool CanInplaceEdit() const;
    bool IsInplaceEditing() const;
    void SaveInplaceEdit();
    // Ends the editing once control is back in the event loop (never inside the editor's own
    // handlers).
    void EndInplaceEdit();

    // Editing commands.
    bool CanCut() const { return CanCopy(); }
    bool CanCopy() const;
    bool CanPaste() const;
    bool CanDelete() const;
    bool AlignActionAllowed(TprAlignActionCode code) const;
    bool CanAlignToGridAll() const;
    int GetMovableSelectedCount() const;
    int GetResizableSelectedCount(uint8_t mask) const;
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    void DeleteSelectedObjects();
    void SendSelectedToBack() { ReorderSelected(false); }
    void BringSelectedToFront() { ReorderSelected(true); }
    void MoveSelectedObjects(int dx, int dy);
    void ResizeSelectedObjects(int dx, int dy);
    // Link removal: the designer and the links window are refreshed, the template is changed.
    void RemoveObjectLink(TprObj* object, int linkKind, TprObj* linked);
    void RemoveBandLink(TprBand* band, TprObj* linked);
    // Kind 0 Left, 1 Right, 2 Top, 3 Bottom, 4 Width, 5 Height; design units, page coordinates.
    // A value beyond 32 bits is refused with a message.
    void SetSelectedObjectsPosSize(int kind, int64_t value);
    void AlignSelectedObjects(TprAlignActionCode code);
    // The new band, nullptr when nothing was inserted (the reason is shown).
    TprBand* InsertBand(TprBandType bandType);
    // The insert-band menu: one item per band kind, enabled where the report has a band class.
    void FillInsertBandMenu(QMenu* menu);

    // Called by the design box.
    void DoObjectDrag(TprDesignComponent* component);
    void DoObjectResized(TprDesignComponent* component);
    void DoInsertingObjectChanged() {}

protected:
    // The descendant's constructor calls this once: the parts are made through the virtuals.
    void CreateParts();
    virtual TprCustomDesignerBox* CreateDesignerBox() = 0;
    virtual void CreateRulers(QWidget*& horRuler, QWidget*& verRuler) = 0;
    // The object-links window (the same for both designers).
    virtual TprToolWindowForm* CreateObjLinksForm();
    virtual TprToolWindowForm* CreatePosSizeForm() { return nullptr; }
    // The report was replaced: page 0 (or none) becomes active without event.
    virtual void ReportChanged();
    // After the descendant took the new report: the panel's notify link moves from the old
    // report to the new one (a report freed under the panel leaves it without report, page or
    // selection), then ReportChanged.
    void RelinkReport(TprCustomReport* oldReport, TprCustomReport* newReport);
    // The report tells of a template change (sender nil: the template as a whole).
    virtual void NotifyReportEvent(TprDesignComponent* sender);
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // Shows the tool window refreshed, raised and with its first control active, or hides it.
    void ShowToolForm(TprToolWindowForm* form, bool visible);
    bool SaveTemplateCommand(bool saveAs);
    void UpdateSelRect();
    void FinishInplaceEdit();
    TprBand* PasteTargetBand() const;
    // The selected objects to the start (back) or the end (front) of their bands' drawing order.
    void ReorderSelected(bool toFront);
    // Resets the page and the selection when the template was replaced under the panel.
    void CheckActivePage();

    TprDesignerTabControl* tabControl_ = nullptr;
    TprCustomDesignerBox* box_ = nullptr;
    QWidget* horRuler_ = nullptr;
    QWidget* verRuler_ = nullptr;
    TprSelectionList selected_;
    int activePageIndex_ = 0;
    QPointer<TprCustomPage> activePage_;
    plat::TRect selRect_;
    std::string fileName_;
    int opacity_[4] = {100, 100, 100, 100};
    QPointer<TprToolWindowForm> propsForm_, findForm_;
    bool endPosted_ = false;
    QPointer<QMenu> popupMenu_;
    TprBandCaptions* horCaptions_ = nullptr;
    TprBandCaptions* verCaptions_ = nullptr;
    TprObjectLinksButton* linksButton_ = nullptr;
    QMenu* linksMenu_ = nullptr;
    QPointer<TprObj> linksButtonObject_;
    QPointer<TprToolWindowForm> objLinksForm_, posSizeForm_;
};

} // namespace auxreport

#pragma once
// TfrxObjectInspector: the designer's tool window that lists the properties and the events of the
// selected report objects and lets the user edit them. The rows are drawn on one paint box; a
// borderless edit box lies over the value cell of the selected row, with an ellipsis or a
// drop-down button beside it as the row's editor asks; the description of the selected property
// is shown in the help pane at the bottom. Values reach the objects only through the property
// editors; a typed but unconfirmed text is written when the row changes, when the window is
// deactivated, or when the designer selects the current row again.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/graphics/colors.h"
#include "platform/graphics/types.h"
#include "platform/gui/form.h"
#include "report/core/model/component.h"

class QComboBox;
class QLineEdit;
class QScrollArea;
class QTabBar;
class QToolButton;
class QLabel;
class QFrame;
class QSplitter;
class QMenu;
class QListWidget;
class QRegion;

namespace plat {
class TCanvas;
}

namespace report {

class TfrxCustomDesigner;
class TfrxPropertyList;
struct TfrxPropertyItem;
class TfrxInspectorPaintBox;

class TfrxObjectInspector : public plat::TForm {
    Q_OBJECT

public:
    // The owner must be a designer: anything else raises "The Owner of the object inspector should
    // be TfrxCustomDesigner". The window belongs to the designer (its QObject parent) and stays a
    // tool window of its own until the designer puts it into a dock.
    explicit TfrxObjectInspector(QWidget* owner);
    ~TfrxObjectInspector() override;

    // Fills the object combo box: "Name: ClassName" for components, an empty text otherwise.
    void SetObjects(const TfrxObjectList& objects);
    // Takes the designer's selection list (shared, not copied; nullptr for none) and rebuilds the
    // property and event lists for it.
    void SetSelectedObjects(TfrxObjectList* selection);
    // Rebuilds the lists for the same selection (after the designer changed objects).
    void UpdateProperties();
    // After a change that only moved objects of the same selection: the rows show what
    // UpdateProperties shows them, the lists kept without asking every object for what it holds
    // (a move replaces none of it).
    void ObjectsMoved();
    // Selects a row (-1: none); a pending edit of the current row is written first.
    void SetItemIndex(int index);
    int ItemIndex() const { return itemIndex_; }
    // Suspend and resume painting and placement of the edit controls.
    void Lock();
    void Unlock();
    // The help pane's height.
    int SplitterPos() const;
    void SetSplitterPos(int height);
    // The width of the names' column (the values take the rest of the row).
    int NameColumnWidth() const { return splitter_; }
    void SetNameColumnWidth(int width);
    // Colours the combo box and the row area.
    void SetListColor(plat::TColor color);
    // Writes a pending edit (re-selects the current row) unless locked.
    void FormDeactivate();
    // 0 the Properties tab, 1 the Events tab.
    int TabIndex() const;
    void SetTabIndex(int index);
    // The number of rows shown and the name of row i ("" out of range).
    int RowCount() const;
    std::string RowName(int index) const;
    // The value text row i shows ("" out of range).
    std::string RowValue(int index) const;
    // The first row of that name (-1 when there is none).
    int RowIndexOf(const std::string& name) const;
    int RowHeight() const { return rowHeight_; }

    TfrxCustomDesigner* Designer() const { return designer_; }

    // After a value was written (sender = the inspector).
    std::function<void(TfrxObjectInspector* sender)> OnModify;
    // After the user picked an object in the combo box.
    std::function<void(TfrxObjectInspector* sender)> OnSelectionChanged;
    // Every key pressed in the window goes to the designer window's key handler first.
    std::function<void(int key, Qt::KeyboardModifiers modifiers)> OnDesignerKeyDown;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TfrxInspectorPaintBox;
    struct Row {
        TfrxPropertyItem* Item = nullptr;
        TfrxPropertyList* List = nullptr;
        int Level = 0;
    };

    void BuildControls();
    void DoResize();
    void PlaceEditControls();
    void DoModify();
    void SetItemValue(int row, const std::string& text);
    void EditAction();
    void ShowDropDown();
    void ComboChanged(int index);
    void TabChanged(int index);
    // What row r shows: a row is drawn again only when this changes.
    struct RowLook {
        std::string Name;
        std::string Value; // empty for the selected row (the edit box shows it)
        int Level = 0;
        bool SubProperties = false;
        bool Expanded = false;
        bool Selected = false;
        int Splitter = 0;
        int Width = 0;
        plat::TColor Color = 0;
        bool operator==(const RowLook&) const = default;
    };
    RowLook LookOf(int r) const;
    // Repaints the rows on screen whose look changed since they were painted.
    void UpdateChangedRows();
    void PaintRows(QWidget* box, const QRegion& area);
    void PaintRow(plat::TCanvas& canvas, const Row& row, const RowLook& look, int r);
    bool NearSplitter(int x) const;
    void ShowHint(const QPoint& at);
    void SelectRemembered();
    // Makes the lists for the selection (MakeLists) and notes what they were made for.
    void BuildLists();
    void MakeLists();
    // The lists describe the selection as lists made again would: the same objects of the same
    // classes (SelectionStillFits), holding the same objects.
    bool ListsStillFit() const;
    bool SelectionStillFits() const;
    // Shows the selection's rows, the lists kept (collapsed) when they still fit, else made again.
    void ShowSelection(bool listsFit);
    // The rows of the current list, collected again after the lists or an expansion changed.
    void CollectRows();
    const std::vector<Row>& Rows() const { return rows_; }
    void PaintMousePress(QMouseEvent* event);
    void PaintMouseMove(QMouseEvent* event);
    void PaintMouseRelease(QMouseEvent* event);
    void PaintDoubleClick();
    // A key of one of the edit box's own commands (cut, copy, paste).
    bool IsEditBoxKey(const QKeyEvent& event) const;
    bool EditKeyPress(QKeyEvent* event);
    bool EditMousePress();
    void UpdateDescription(const Row& row);
    void AddComboEntry(TfrxComponent* object);
    int ComboIndexOf(const QObject* object) const;
    Row RowAt(int index) const;
    TfrxPropertyList* CurrentList() const;

    TfrxCustomDesigner* designer_;
    TfrxObjectList* selection_ = nullptr;
    std::unique_ptr<TfrxPropertyList> properties_;
    std::unique_ptr<TfrxPropertyList> events_;
    // The class of the object the two lists describe (none for several objects): when the next
    // selection is again one object, the lists of its class are pointed at it, not made again.
    const QMetaObject* listsClass_ = nullptr;
    struct ClassLists {
        std::unique_ptr<TfrxPropertyList> Properties;
        std::unique_ptr<TfrxPropertyList> Events;
    };
    std::unordered_map<const QMetaObject*, ClassLists> classLists_;
    // The objects the lists were made for, each followed by its class, and what they held then.
    std::vector<const void*> listsSelection_;
    std::vector<const void*> listsHeld_;
    int editorRegistryCount_ = -1;
    std::vector<Row> rows_;
    // The combo box entry of each object (rebuilt after the entries changed).
    mutable std::unordered_map<const QObject*, int> comboIndex_;
    mutable bool comboIndexValid_ = false;
    // The look each row of the paint box was last painted with.
    std::vector<RowLook> painted_;
    int itemIndex_ = -1;
    std::string lastProperty_;
    int rowHeight_ = 16;
    // The height of the object box.
    int comboHeight_ = 0;
    int splitter_ = 0;
    bool locked_ = false;
    bool updating_ = false;
    bool rebuilding_ = false;
    bool dragging_ = false;
    bool expandedByClick_ = false;
    bool actionByPress_ = false;
    std::uint32_t rowClickTime_ = 0;
    plat::TColor listColor_ = plat::clWindow;

    QComboBox* objectsCB_ = nullptr;
    QTabBar* tabs_ = nullptr;
    QWidget* backPanel_ = nullptr;
    QSplitter* splitterWidget_ = nullptr;
    QScrollArea* box_ = nullptr;
    QWidget* inspPanel_ = nullptr;
    TfrxInspectorPaintBox* pb_ = nullptr;
    QLineEdit* edit1_ = nullptr;
    QWidget* editPanel_ = nullptr;
    QToolButton* editBtn_ = nullptr;
    QWidget* comboPanel_ = nullptr;
    QToolButton* comboBtn_ = nullptr;
    QWidget* hintPanel_ = nullptr;
    QLabel* propL_ = nullptr;
    QLabel* descrL_ = nullptr;
    QLabel* hintWindow_ = nullptr;
    QMenu* popupMenu1_ = nullptr;
};

// The description the help pane shows for a property of the described object: the text of
// "prop<Name>.<Class>" when the table has it, else of "prop<Name>" (the key itself when missing).
std::string frxPropertyDescription(const QObject* described, const std::string& name);

} // namespace report

#pragma once
// What the designer's workspace needs of the window that holds it: the lists it shares (the
// page's objects, the selection, the page), the notices it fires, and the window's own commands
// it calls. The designer window implements it; tests drive the workspace with a stand-in.
#include <QObject>
#include <string>

#include "report/core/model/component.h"
#include "report/core/util/geometry.h"

namespace report {

class TfrxCustomMemoView;
class TfrxDataTreeSource;

class TfrxWorkspaceHost {
public:
    virtual ~TfrxWorkspaceHost() = default;

    // The lists shared with the window: every object of the page (the page itself first), the
    // selection (the page alone when nothing is selected), the page shown.
    virtual TfrxObjectList& Objects() = 0;
    virtual TfrxObjectList& SelectedObjects() = 0;
    virtual TfrxComponent* Page() = 0;

    // Notices, each with the workspace as sender.
    virtual void NotifyModified(QObject* sender) = 0;
    virtual void NotifySelectionChanged(QObject* sender) = 0;
    virtual void EditRequested(QObject* sender) = 0;
    // An insertion tool finished its frame: the window creates the object of the workspace's
    // insertion record, names it, adds it to the lists and selects it.
    virtual void InsertionFinished(QObject* sender) = 0;
    // Left, top, width and height of the selection, the insertion frame or the mouse point.
    virtual void PositionChanged(QObject* sender, const TfrxFloatRect& bounds) = 0;
    virtual void TopLeftChanged(QObject* sender) = 0;

    // Window commands.
    virtual void SetScale(double scale) = 0;
    // Rebuilds the page tabs, keeping the current page (after a subreport was deleted).
    virtual void RebuildPageTabs() = 0;
    // An error of a command, shown to the user.
    virtual void ShowError(const std::string& text) = 0;
    // The designer's "DropFields" setting: text objects in data bands offer a field list.
    virtual bool DropFields() const = 0;
    // The sample format new text objects receive (ApplyTo); nothing by default.
    virtual void ApplySampleFormat(TfrxCustomMemoView&) {}
    // Whether the designer's restrictions let objects be inserted (no drDontInsertObject).
    virtual bool CanInsertObjects() const { return true; }
    // The height of the designer's default object size in the current units (0.5 cm).
    virtual double DefaultObjectHeight() const { return 18.89765; }
    // The designer component's OnInsertObject, with the object dropped or drawn last.
    virtual void ObjectInserted(TfrxComponent*) {}
    // The designer's data tree, whose entries are dropped on the page; none by default.
    virtual const TfrxDataTreeSource* DataTree() const { return nullptr; }
};

// The drag format of the data tree's entries: the dragged text, such as <Customers."Name">.
inline constexpr const char* kFrxDataTreeMimeType = "application/x-vuskan-data-tree-item";

// The data tree as the source of a drag onto the workspace (its window implements it).
class TfrxDataTreeSource {
public:
    virtual ~TfrxDataTreeSource() = default;
    // The text a drop inserts, such as <Customers."Name">; empty when nothing insertable.
    virtual std::string SelectedItemText() const = 0;
    // "Create field" and "Create caption", and whether the tree shows its data page.
    virtual bool InsertFieldChecked() const = 0;
    virtual bool InsertCaptionChecked() const = 0;
    virtual bool OnDataPage() const = 0;
};

} // namespace report

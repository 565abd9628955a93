#pragma once
// The property lists of the object inspector: one item per published property of the described
// object, in name order, each with its editor; sets and objects held by a property get a list of
// sub-properties. A list for several objects holds only what they have in common.
#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "report/designer/inspector/property_editor.h"

namespace report {

class TfrxPropertyList;

struct TfrxPropertyItem {
    std::unique_ptr<TfrxPropertyEditor> Editor;
    bool Expanded = false;
    std::unique_ptr<TfrxPropertyList> SubProperty;
};

class TfrxPropertyList {
public:
    TfrxPropertyList(TfrxCustomDesigner* designer, TfrxPropertyList* parent = nullptr)
        : designer_(designer), parent_(parent) {}

    int Count() const { return static_cast<int>(items_.size()); }
    TfrxPropertyItem& Items(int index) { return *items_.at(static_cast<size_t>(index)); }
    const TfrxPropertyItem& Items(int index) const { return *items_.at(static_cast<size_t>(index)); }
    // The item of that property name (case-insensitive), or nullptr.
    TfrxPropertyItem* Find(const std::string& name);
    QObject* Component() const { return component_; }
    TfrxPropertyList* Parent() const { return parent_; }
    // Clears the list and fills it for the object.
    void SetComponent(QObject* object);
    // Points a list filled for one object at another object of the same class: the same items,
    // editors and sub-lists, reading the other object (a sub-object of another class gets a list
    // of its own); no item stays expanded. Cheaper than filling the list again.
    void Rebind(QObject* object);
    // No item expanded, as in a list made again.
    void Collapse();
    // Moves an item out of the list / appends one (the inspector splits events from properties).
    std::unique_ptr<TfrxPropertyItem> TakeItem(int index);
    void AddItem(std::unique_ptr<TfrxPropertyItem> item);

    // Keeps only the items that allow several objects and have an item of the same name and kind in
    // the other list.
    void Intersect(const TfrxPropertyList& other);
    // The class of the object the list was filled for.
    const QMetaObject* DescribedClass() const { return class_; }
    // What the items' sub-lists stand for: the object each edited object holds in each class
    // property, and its class, level by level. While the edited objects hold the same objects, a
    // list made again would be this list.
    std::vector<const void*> HeldObjects() const;
    // Whether the edited objects still hold what HeldObjects gave (a held object that was
    // replaced is never read).
    bool StillHolds(const std::vector<const void*>& held) const;

private:
    void FillProperties(QObject* object);
    void AddProperty(QObject* object, const plat::TPropInfo& prop);
    // The editor the registry names for the property, the default one without an entry; nullptr
    // when the property is hidden.
    std::unique_ptr<TfrxPropertyEditor> CreateEditor(QObject* object, const plat::TPropInfo& prop,
                                                     std::unique_ptr<TfrxPropertyEditor> byDefault) const;
    void FillSetElements(TfrxPropertyItem& item, QObject* object, const plat::TPropInfo& prop);
    // The sub-list of the object a class property holds (none when it has no items).
    void FillHeldObject(TfrxPropertyItem& item, QObject* object);
    // Visits each held object and its class in the order HeldObjects gives them, until visit
    // answers false; false then.
    bool VisitHeld(const std::function<bool(const void*)>& visit) const;

    TfrxCustomDesigner* designer_;
    TfrxPropertyList* parent_;
    QObject* component_ = nullptr;
    // The class the list was filled for (never read through component_, which may be gone).
    const QMetaObject* class_ = nullptr;
    std::vector<std::unique_ptr<TfrxPropertyItem>> items_;
};

// The property list of a selection; nullptr for an empty one. For several objects it holds the
// items the first object's list shares with every other object's list (by name and kind, editors
// that allow several objects), each editing every object that has the property; sub-lists of
// held objects likewise, level by level. Objects of one class whose class properties hold objects
// of the same classes have lists alike, so one list is filled per such group, not per object.
std::unique_ptr<TfrxPropertyList> frxCreatePropertyList(const std::vector<QObject*>& objects,
                                                        TfrxCustomDesigner* designer);
// Hides the properties named in the ";"-separated text for the class and its descendants.
void frxHideProperties(const QMetaObject* cls, const std::string& names);

} // namespace report

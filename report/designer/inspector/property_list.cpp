#include "report/designer/inspector/property_list.h"

#include <algorithm>

#include "platform/component/component.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/registries.h"

namespace report {

namespace {

bool NameLess(const plat::TPropInfo& a, const plat::TPropInfo& b)
{
    return plat::CompareText(a.Name, b.Name) < 0;
}

const TfrxPropertyItem* SameProperty(const TfrxPropertyList& list, const plat::TPropInfo& prop)
{
    for (int i = 0; i < list.Count(); ++i) {
        const plat::TPropInfo& other = list.Items(i).Editor->GetPropInfo();
        if (other.Name == prop.Name && other.Kind == prop.Kind)
            return &list.Items(i);
    }
    return nullptr;
}

} // namespace

TfrxPropertyItem* TfrxPropertyList::Find(const std::string& name)
{
    for (auto& item : items_)
        if (plat::SameText(item->Editor->GetName(), name))
            return item.get();
    return nullptr;
}

void TfrxPropertyList::SetComponent(QObject* object)
{
    items_.clear();
    component_ = object;
    class_ = object ? object->metaObject() : nullptr;
    FillProperties(object);
}

void TfrxPropertyList::Rebind(QObject* object)
{
    Q_ASSERT(object);
    // A list that describes no object (the events) keeps describing none.
    if (component_)
        component_ = object;
    for (auto& item : items_) {
        item->Expanded = false;
        item->Editor->Rebind(object);
        const plat::TPropKind kind = item->Editor->GetPropInfo().Kind;
        if (kind == plat::TPropKind::Set && item->SubProperty)
            item->SubProperty->Rebind(object);
        else if (kind == plat::TPropKind::Object && dynamic_cast<TfrxClassProperty*>(item->Editor.get()))
            FillHeldObject(*item, object);
    }
}

void TfrxPropertyList::FillHeldObject(TfrxPropertyItem& item, QObject* object)
{
    QObject* held = qvariant_cast<QObject*>(item.Editor->GetPropInfo().Meta.read(object));
    if (held && item.SubProperty && item.SubProperty->class_ == held->metaObject()) {
        item.SubProperty->Rebind(held);
        return;
    }
    item.SubProperty.reset();
    auto sub = std::make_unique<TfrxPropertyList>(designer_, this);
    sub->SetComponent(held);
    if (sub->Count() > 0)
        item.SubProperty = std::move(sub);
}

std::unique_ptr<TfrxPropertyItem> TfrxPropertyList::TakeItem(int index)
{
    Q_ASSERT(index >= 0 && index < Count());
    std::unique_ptr<TfrxPropertyItem> item = std::move(items_[static_cast<size_t>(index)]);
    items_.erase(items_.begin() + index);
    return item;
}

void TfrxPropertyList::AddItem(std::unique_ptr<TfrxPropertyItem> item)
{
    Q_ASSERT(item && item->Editor);
    items_.push_back(std::move(item));
}

void TfrxPropertyList::FillProperties(QObject* object)
{
    if (!object)
        return;
    std::vector<plat::TPropInfo> props = plat::PublishedProps(object->metaObject());
    std::stable_sort(props.begin(), props.end(), NameLess);
    for (const plat::TPropInfo& prop : props)
        AddProperty(object, prop);
}

std::unique_ptr<TfrxPropertyEditor> TfrxPropertyList::CreateEditor(QObject* object, const plat::TPropInfo& prop,
                                                                   std::unique_ptr<TfrxPropertyEditor> byDefault) const
{
    const TfrxPropertyEditorCollection& registry = frxGetPropertyEditorRegistry();
    const int index =
        registry.FindEditorIndex(plat::GetPropTypeName(object->metaObject(), prop), object, prop.Name);
    std::unique_ptr<TfrxPropertyEditor> editor;
    if (index < 0)
        editor = std::move(byDefault);
    else if (const TfrxPropertyEditorItem& entry = registry.GetItem(index); entry.EditorClass && entry.EditorClass.Create)
        editor = entry.EditorClass.Create(designer_);
    if (editor)
        editor->AddObject(object, prop);
    return editor;
}

void TfrxPropertyList::AddProperty(QObject* object, const plat::TPropInfo& prop)
{
    std::unique_ptr<TfrxPropertyEditor> byDefault;
    switch (prop.Kind) {
    case plat::TPropKind::Integer:
        byDefault = std::make_unique<TfrxIntegerProperty>(designer_);
        break;
    case plat::TPropKind::Char:
        byDefault = std::make_unique<TfrxCharProperty>(designer_);
        break;
    case plat::TPropKind::Enum:
    case plat::TPropKind::Bool:
        byDefault = std::make_unique<TfrxEnumProperty>(designer_);
        break;
    case plat::TPropKind::Float:
        byDefault = std::make_unique<TfrxFloatProperty>(designer_);
        break;
    case plat::TPropKind::String:
        byDefault = std::make_unique<TfrxStringProperty>(designer_);
        break;
    case plat::TPropKind::Set:
        byDefault = std::make_unique<TfrxSetProperty>(designer_);
        break;
    case plat::TPropKind::Object: {
        const QMetaObject* cls = prop.Meta.metaType().metaObject();
        if (cls && cls->inherits(&plat::TComponent::staticMetaObject))
            byDefault = std::make_unique<TfrxComponentProperty>(designer_);
        else
            byDefault = std::make_unique<TfrxClassProperty>(designer_);
        break;
    }
    default:
        return;
    }
    auto item = std::make_unique<TfrxPropertyItem>();
    item->Editor = CreateEditor(object, prop, std::move(byDefault));
    if (!item->Editor)
        return;
    if (prop.Kind == plat::TPropKind::Set) {
        FillSetElements(*item, object, prop);
    } else if (prop.Kind == plat::TPropKind::Object && dynamic_cast<TfrxClassProperty*>(item->Editor.get())) {
        FillHeldObject(*item, object);
    }
    items_.push_back(std::move(item));
}

void TfrxPropertyList::FillSetElements(TfrxPropertyItem& item, QObject* object, const plat::TPropInfo& prop)
{
    auto sub = std::make_unique<TfrxPropertyList>(designer_, this);
    sub->component_ = object;
    sub->class_ = object->metaObject();
    const QMetaEnum elements = prop.Meta.enumerator();
    for (int i = 0; i < elements.keyCount(); ++i) {
        auto element = std::make_unique<TfrxSetElementProperty>(designer_);
        element->Element = i;
        auto elementItem = std::make_unique<TfrxPropertyItem>();
        elementItem->Editor = sub->CreateEditor(object, prop, std::move(element));
        if (auto* made = dynamic_cast<TfrxSetElementProperty*>(elementItem->Editor.get()))
            made->Element = i;
        if (elementItem->Editor)
            sub->items_.push_back(std::move(elementItem));
    }
    item.SubProperty = std::move(sub);
}

void TfrxPropertyList::Intersect(const TfrxPropertyList& other)
{
    std::erase_if(items_, [&](const std::unique_ptr<TfrxPropertyItem>& item) {
        return !(item->Editor->GetAttributes() & attrMultiSelect) ||
               !SameProperty(other, item->Editor->GetPropInfo());
    });
}

void TfrxPropertyList::Merge(const TfrxPropertyList& other)
{
    for (auto& item : items_) {
        const TfrxPropertyItem* match = SameProperty(other, item->Editor->GetPropInfo());
        if (!match)
            continue;
        item->Editor->AddObject(match->Editor->GetInstance(), match->Editor->GetPropInfo());
        if (item->SubProperty && match->SubProperty) {
            // Set elements share one property; pair them by position, other sub-lists by name.
            TfrxPropertyList& mine = *item->SubProperty;
            const TfrxPropertyList& theirs = *match->SubProperty;
            if (item->Editor->GetPropInfo().Kind == plat::TPropKind::Set) {
                for (int i = 0; i < std::min(mine.Count(), theirs.Count()); ++i)
                    mine.Items(i).Editor->AddObject(theirs.Items(i).Editor->GetInstance(),
                                                    theirs.Items(i).Editor->GetPropInfo());
            } else {
                mine.Intersect(theirs);
                mine.Merge(theirs);
            }
        }
    }
}

std::unique_ptr<TfrxPropertyList> frxCreatePropertyList(const std::vector<QObject*>& objects,
                                                        TfrxCustomDesigner* designer)
{
    if (objects.empty())
        return nullptr;
    auto first = std::make_unique<TfrxPropertyList>(designer);
    first->SetComponent(objects.front());
    std::vector<std::unique_ptr<TfrxPropertyList>> others;
    for (size_t i = 1; i < objects.size(); ++i) {
        others.push_back(std::make_unique<TfrxPropertyList>(designer));
        others.back()->SetComponent(objects[i]);
        first->Intersect(*others.back());
    }
    for (auto& other : others) {
        other->Intersect(*first);
        first->Merge(*other);
    }
    return first;
}

void frxHideProperties(const QMetaObject* cls, const std::string& names)
{
    size_t start = 0;
    while (start <= names.size()) {
        const size_t end = std::min(names.find(';', start), names.size());
        const std::string name = plat::Trim(std::string_view(names).substr(start, end - start));
        if (!name.empty())
            frxGetPropertyEditorRegistry().Register({}, cls, name, {});
        start = end + 1;
    }
}

} // namespace report

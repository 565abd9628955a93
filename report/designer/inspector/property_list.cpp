#include "report/designer/inspector/property_list.h"

#include <algorithm>
#include <unordered_map>

#include "platform/component/component.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/registries.h"

namespace report {

namespace {

bool NameLess(const plat::TPropInfo* a, const plat::TPropInfo* b)
{
    return plat::CompareText(a->Name, b->Name) < 0;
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

void TfrxPropertyList::Collapse()
{
    for (auto& item : items_) {
        item->Expanded = false;
        if (item->SubProperty)
            item->SubProperty->Collapse();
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
    // The editors keep the property information by address: the entries of the class's list.
    std::vector<const plat::TPropInfo*> props;
    for (const plat::TPropInfo& prop : plat::PublishedProps(object->metaObject()))
        props.push_back(&prop);
    std::stable_sort(props.begin(), props.end(), NameLess);
    for (const plat::TPropInfo* prop : props)
        AddProperty(object, *prop);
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
        editor->AddListedObject(object, prop);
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

namespace {

bool IsHeldObjectItem(const TfrxPropertyItem& item)
{
    return item.Editor->GetPropInfo().Kind == plat::TPropKind::Object &&
           dynamic_cast<const TfrxClassProperty*>(item.Editor.get());
}

QObject* HeldObject(const plat::TPropInfo& prop, QObject* object)
{
    return plat::ReadObjectProperty(object, prop.Meta);
}

// The classes of the objects the object holds in the class properties of its list (nullptr for
// none), level by level. The list describes an object of the object's class; a held object is
// followed into its sub-list only when it is of the sub-list's class.
void HeldClasses(const TfrxPropertyList& list, QObject* object, std::vector<const QMetaObject*>& classes)
{
    for (int i = 0; i < list.Count(); ++i) {
        const TfrxPropertyItem& item = list.Items(i);
        if (!IsHeldObjectItem(item))
            continue;
        QObject* held = HeldObject(item.Editor->GetPropInfo(), object);
        classes.push_back(held ? held->metaObject() : nullptr);
        if (held && item.SubProperty && item.SubProperty->DescribedClass() == held->metaObject())
            HeldClasses(*item.SubProperty, held, classes);
    }
}

const TfrxPropertyItem* SameItem(const TfrxPropertyList& list, const TfrxPropertyItem& item)
{
    return SameProperty(list, item.Editor->GetPropInfo());
}

// Objects alike: one class, and held objects of the same classes. Their lists have the same items
// with the same sub-lists; one list, filled for the first of them, stands for all.
struct TfrxShape {
    std::unique_ptr<TfrxPropertyList> List;
    std::vector<const QMetaObject*> HeldClasses;
};

// How one object of a shape joins the merged list: for each item of the merged list that the
// shape's list matches, its editor takes the object with the property of the object's class; a
// set's elements take it too (paired by position), and a held object's sub-list takes the held
// object.
struct TfrxMergeStep {
    TfrxPropertyEditor* Editor = nullptr;
    const plat::TPropInfo* Prop = nullptr;
    std::vector<std::pair<TfrxPropertyEditor*, const plat::TPropInfo*>> Elements;
    std::vector<TfrxMergeStep> Held;
    bool HoldsObject = false;
};

// The sub-lists of held objects keep what the other object's held objects share with them, level
// by level (the items of the top level were chosen before). The other list's top level only
// offers items whose editors allow several objects.
void IntersectHeld(TfrxPropertyList& mine, const TfrxPropertyList& theirs, bool top)
{
    if (!top)
        mine.Intersect(theirs);
    for (int i = 0; i < mine.Count(); ++i) {
        TfrxPropertyItem& item = mine.Items(i);
        const TfrxPropertyItem* match = SameItem(theirs, item);
        if (!match || (top && !(match->Editor->GetAttributes() & attrMultiSelect)))
            continue;
        if (item.SubProperty && match->SubProperty && item.Editor->GetPropInfo().Kind != plat::TPropKind::Set)
            IntersectHeld(*item.SubProperty, *match->SubProperty, false);
    }
}

std::vector<TfrxMergeStep> MergeSteps(TfrxPropertyList& mine, const TfrxPropertyList& theirs, bool top)
{
    std::vector<TfrxMergeStep> steps;
    for (int i = 0; i < mine.Count(); ++i) {
        TfrxPropertyItem& item = mine.Items(i);
        const TfrxPropertyItem* match = SameItem(theirs, item);
        if (!match || (top && !(match->Editor->GetAttributes() & attrMultiSelect)))
            continue;
        TfrxMergeStep step;
        step.Editor = item.Editor.get();
        step.Prop = &match->Editor->GetPropInfo();
        if (item.SubProperty && match->SubProperty) {
            TfrxPropertyList& subMine = *item.SubProperty;
            const TfrxPropertyList& subTheirs = *match->SubProperty;
            if (item.Editor->GetPropInfo().Kind == plat::TPropKind::Set) {
                for (int e = 0; e < std::min(subMine.Count(), subTheirs.Count()); ++e)
                    step.Elements.emplace_back(subMine.Items(e).Editor.get(),
                                               &subTheirs.Items(e).Editor->GetPropInfo());
            } else {
                step.HoldsObject = true;
                step.Held = MergeSteps(subMine, subTheirs, false);
            }
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

void JoinObject(const std::vector<TfrxMergeStep>& steps, QObject* object)
{
    for (const TfrxMergeStep& step : steps) {
        step.Editor->AddListedObject(object, *step.Prop);
        for (const auto& [editor, prop] : step.Elements)
            editor->AddListedObject(object, *prop);
        if (step.HoldsObject)
            if (QObject* held = HeldObject(*step.Prop, object))
                JoinObject(step.Held, held);
    }
}

void ReserveObjects(TfrxPropertyList& list, size_t count)
{
    for (int i = 0; i < list.Count(); ++i) {
        TfrxPropertyItem& item = list.Items(i);
        item.Editor->Reserve(count);
        if (item.SubProperty)
            ReserveObjects(*item.SubProperty, count);
    }
}

} // namespace

bool TfrxPropertyList::VisitHeld(const std::function<bool(const void*)>& visit) const
{
    for (const auto& item : items_) {
        if (!IsHeldObjectItem(*item))
            continue;
        const TfrxPropertyEditor& editor = *item->Editor;
        for (int i = 0; i < editor.ObjectCount(); ++i) {
            const QObject* object = HeldObject(editor.GetPropInfo(i), editor.GetObject(i));
            if (!visit(object) || !visit(object ? object->metaObject() : nullptr))
                return false;
        }
        // The sub-list's editors edit the held objects just visited.
        if (item->SubProperty && !item->SubProperty->VisitHeld(visit))
            return false;
    }
    return true;
}

std::vector<const void*> TfrxPropertyList::HeldObjects() const
{
    std::vector<const void*> held;
    VisitHeld([&held](const void* value) {
        held.push_back(value);
        return true;
    });
    return held;
}

bool TfrxPropertyList::StillHolds(const std::vector<const void*>& held) const
{
    size_t at = 0;
    const bool same = VisitHeld([&](const void* value) { return at < held.size() && held[at++] == value; });
    return same && at == held.size();
}

std::unique_ptr<TfrxPropertyList> frxCreatePropertyList(const std::vector<QObject*>& objects,
                                                        TfrxCustomDesigner* designer)
{
    if (objects.empty())
        return nullptr;
    auto first = std::make_unique<TfrxPropertyList>(designer);
    first->SetComponent(objects.front());
    if (objects.size() == 1)
        return first;
    // The shape of every other object, a list filled for the first of each shape.
    std::vector<TfrxShape> shapes;
    std::vector<size_t> shapeOf(objects.size());
    std::unordered_map<const QMetaObject*, std::vector<size_t>> shapesOfClass;
    std::vector<const QMetaObject*> held;
    for (size_t i = 1; i < objects.size(); ++i) {
        QObject* object = objects[i];
        std::vector<size_t>& candidates = shapesOfClass[object->metaObject()];
        size_t found = shapes.size();
        for (size_t candidate : candidates) {
            held.clear();
            HeldClasses(*shapes[candidate].List, object, held);
            if (held == shapes[candidate].HeldClasses) {
                found = candidate;
                break;
            }
        }
        if (found == shapes.size()) {
            TfrxShape shape;
            shape.List = std::make_unique<TfrxPropertyList>(designer);
            shape.List->SetComponent(object);
            HeldClasses(*shape.List, object, shape.HeldClasses);
            shapes.push_back(std::move(shape));
            candidates.push_back(found);
        }
        shapeOf[i] = found;
    }
    for (const TfrxShape& shape : shapes)
        first->Intersect(*shape.List);
    for (const TfrxShape& shape : shapes)
        IntersectHeld(*first, *shape.List, true);
    std::vector<std::vector<TfrxMergeStep>> steps;
    for (const TfrxShape& shape : shapes)
        steps.push_back(MergeSteps(*first, *shape.List, true));
    ReserveObjects(*first, objects.size());
    for (size_t i = 1; i < objects.size(); ++i)
        JoinObject(steps[shapeOf[i]], objects[i]);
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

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

// The class properties of a list, level by level: what an object of the list's class holds in
// them decides which shape it has.
struct TfrxHeldItem {
    const plat::TPropInfo* Prop = nullptr;
    // The class the item's sub-list describes (nullptr for none), and its class properties.
    const QMetaObject* SubClass = nullptr;
    std::vector<TfrxHeldItem> Sub;
};

std::vector<TfrxHeldItem> HeldItems(const TfrxPropertyList& list)
{
    std::vector<TfrxHeldItem> items;
    for (int i = 0; i < list.Count(); ++i) {
        const TfrxPropertyItem& item = list.Items(i);
        if (!IsHeldObjectItem(item))
            continue;
        TfrxHeldItem held;
        held.Prop = &item.Editor->GetPropInfo();
        if (item.SubProperty) {
            held.SubClass = item.SubProperty->DescribedClass();
            held.Sub = HeldItems(*item.SubProperty);
        }
        items.push_back(std::move(held));
    }
    return items;
}

// The classes of the objects the object holds in the class properties of its list (nullptr for
// none), level by level. The list describes an object of the object's class; a held object is
// followed into its sub-list only when it is of the sub-list's class.
void HeldClasses(const std::vector<TfrxHeldItem>& items, QObject* object, std::vector<const QMetaObject*>& classes)
{
    for (const TfrxHeldItem& item : items) {
        QObject* held = HeldObject(*item.Prop, object);
        classes.push_back(held ? held->metaObject() : nullptr);
        if (held && item.SubClass == held->metaObject())
            HeldClasses(item.Sub, held, classes);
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
    std::vector<TfrxHeldItem> HeldItems;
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
    // The merged list's sub-list the held object joins; nullptr when the shape holds none there.
    const TfrxPropertyList* HeldList = nullptr;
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
                step.HeldList = &subMine;
                step.Held = MergeSteps(subMine, subTheirs, false);
            }
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

// How many shapes reach each level of the merged list (the top, or a held object's sub-list),
// and how many give each editor their objects. An editor given the objects of every shape that
// reaches its level edits exactly the level's objects, and shares one list of them with the
// level's other such editors.
struct TfrxJoinCounts {
    std::unordered_map<const TfrxPropertyList*, int> Reaching;
    std::unordered_map<const TfrxPropertyEditor*, int> Given;
};

void CountJoins(const std::vector<TfrxMergeStep>& steps, const TfrxPropertyList& level, TfrxJoinCounts& counts)
{
    ++counts.Reaching[&level];
    for (const TfrxMergeStep& step : steps) {
        ++counts.Given[step.Editor];
        for (const auto& element : step.Elements)
            ++counts.Given[element.first];
        if (step.HeldList)
            CountJoins(step.Held, *step.HeldList, counts);
    }
}

using TfrxEditorProp = std::pair<TfrxPropertyEditor*, const plat::TPropInfo*>;
struct TfrxHeldPlan;

// How the objects of one shape join one level: into the objects the level's editors share, the
// property of the shape's class set for those editors when the shape's objects begin; editors
// that not every shape reaching the level gives its objects keep theirs one by one.
struct TfrxJoinPlan {
    std::shared_ptr<std::vector<QObject*>> Objects;
    std::vector<TfrxEditorProp> Shared;
    std::vector<TfrxEditorProp> Own;
    std::vector<TfrxHeldPlan> Held;
};

// A property of the level that holds an object, and how the objects it holds join the level below
// (a pair would need the plan complete where it is declared).
struct TfrxHeldPlan {
    const plat::TPropInfo* Prop;
    TfrxJoinPlan Plan;
};

using TfrxSharedObjects = std::unordered_map<const TfrxPropertyList*, std::shared_ptr<std::vector<QObject*>>>;

TfrxJoinPlan PlanJoin(const std::vector<TfrxMergeStep>& steps, const TfrxPropertyList& level,
                      const TfrxJoinCounts& counts, TfrxSharedObjects& shared, size_t room)
{
    TfrxJoinPlan plan;
    const int reaching = counts.Reaching.at(&level);
    std::shared_ptr<std::vector<QObject*>>& objects = shared[&level];
    const auto add = [&](TfrxPropertyEditor* editor, const plat::TPropInfo* prop) {
        if (counts.Given.at(editor) != reaching) {
            plan.Own.emplace_back(editor, prop);
            return;
        }
        // The level's editors edit the level's first object, the only one joined so far.
        if (!objects) {
            objects = std::make_shared<std::vector<QObject*>>(1, editor->GetInstance());
            objects->reserve(room);
        }
        if (editor->GetObject(0) != objects->front() || editor->ObjectCount() != 1)
            plan.Own.emplace_back(editor, prop);
        else
            plan.Shared.emplace_back(editor, prop);
    };
    for (const TfrxMergeStep& step : steps) {
        add(step.Editor, step.Prop);
        for (const auto& [editor, prop] : step.Elements)
            add(editor, prop);
        if (step.HeldList)
            plan.Held.push_back({step.Prop, PlanJoin(step.Held, *step.HeldList, counts, shared, room)});
    }
    if (!objects)
        objects = std::make_shared<std::vector<QObject*>>();
    plan.Objects = objects;
    return plan;
}

// The shared editors take the level's objects, still only the first (several shapes' plans name
// an editor; it takes the same list each time).
void ShareObjects(const TfrxJoinPlan& plan)
{
    for (const auto& [editor, prop] : plan.Shared)
        editor->ShareObjects(plan.Objects);
    for (const auto& [prop, sub] : plan.Held)
        ShareObjects(sub);
}

// One object joins: the shape's properties are set for the shared editors when the object
// begins a run of its shape.
void JoinObject(const TfrxJoinPlan& plan, QObject* object, bool shapeBegins)
{
    plan.Objects->push_back(object);
    if (shapeBegins)
        for (const auto& [editor, prop] : plan.Shared)
            editor->JoinedProp(*prop);
    for (const auto& [editor, prop] : plan.Own)
        editor->AddListedObject(object, *prop);
    for (const auto& [prop, sub] : plan.Held)
        if (QObject* held = HeldObject(*prop, object))
            JoinObject(sub, held, shapeBegins);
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
            HeldClasses(shapes[candidate].HeldItems, object, held);
            if (held == shapes[candidate].HeldClasses) {
                found = candidate;
                break;
            }
        }
        if (found == shapes.size()) {
            TfrxShape shape;
            shape.List = std::make_unique<TfrxPropertyList>(designer);
            shape.List->SetComponent(object);
            shape.HeldItems = HeldItems(*shape.List);
            HeldClasses(shape.HeldItems, object, shape.HeldClasses);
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
    TfrxJoinCounts counts;
    for (const TfrxShape& shape : shapes) {
        steps.push_back(MergeSteps(*first, *shape.List, true));
        CountJoins(steps.back(), *first, counts);
    }
    TfrxSharedObjects shared;
    std::vector<TfrxJoinPlan> plans;
    for (const std::vector<TfrxMergeStep>& shapeSteps : steps)
        plans.push_back(PlanJoin(shapeSteps, *first, counts, shared, objects.size()));
    for (const TfrxJoinPlan& plan : plans)
        ShareObjects(plan);
    for (size_t i = 1; i < objects.size(); ++i)
        JoinObject(plans[shapeOf[i]], objects[i], i == 1 || shapeOf[i] != shapeOf[i - 1]);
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

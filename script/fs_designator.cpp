#include "script/fs_designator.h"

#include "script/fs_iparser.h"
#include "script/fs_script.h"

namespace script {

namespace {

bool IsPlainVariable(const TfsCustomVariable* item)
{
    const TfsItemKind k = item->ItemKind();
    return k == TfsItemKind::Variable || k == TfsItemKind::StringVariable || k == TfsItemKind::Param;
}

bool IsPlainParameter(const TfsCustomVariable* param)
{
    return param->ItemKind() == TfsItemKind::Param && !param->IsReadOnly;
}

// slot := value, where value is a computed value that may be handed over, not copied.
void StoreComputed(plat::Variant& slot, plat::Variant& value)
{
    if (value.VarType() == plat::varInteger)
        slot.SetInteger(value.RawInteger());
    else
        slot = std::move(value);
}

// Two arguments, the usual call of a script function of two parameters: the first is kept in a
// value of its own, the second, when both parameters are plain, written straight from where it
// lies (written first, it still reads what it read before any parameter was written).
void PassTwoArguments(TfsDesignatorItem* item, TfsCustomVariable* v)
{
    plat::Variant first, second;
    const plat::Variant& a = fsArgumentValue(item->Arg(0), first);
    if (&a != &first)
        fsAssign(first, a);
    const plat::Variant& b = fsArgumentValue(item->Arg(1), second);
    TfsCustomVariable* p0 = v->GetParam(0);
    TfsCustomVariable* p1 = v->GetParam(1);
    if (IsPlainParameter(p0) && IsPlainParameter(p1)) {
        plat::Variant& slot = p1->ValueSlot();
        if (&b == &second)
            StoreComputed(slot, second);
        else if (&b != &slot)
            fsAssign(slot, b);
        StoreComputed(p0->ValueSlot(), first);
        return;
    }
    if (&b != &second)
        fsAssign(second, b);
    fsWriteParameter(p0, first);
    fsWriteParameter(p1, second);
}

} // namespace

void fsPassArgumentList(TfsDesignatorItem* item, TfsCustomVariable* v, int paramCount)
{
    if (paramCount == 2 && !v->IsMacro) {
        PassTwoArguments(item, v);
        return;
    }
    plat::Variant small[6];
    std::vector<plat::Variant> large;
    plat::Variant* values = small;
    if (paramCount > 6) {
        large.resize(static_cast<size_t>(paramCount));
        values = large.data();
    }
    for (int j = 0; j < paramCount; ++j) {
        TfsCustomVariable* arg = item->Arg(j);
        if (v->IsMacro) {
            values[j] = plat::Variant(static_cast<TfsExpression*>(arg)->Source);
        } else {
            const plat::Variant& value = fsArgumentValue(arg, values[j]);
            if (&value != &values[j])
                fsAssign(values[j], value);
        }
    }
    for (int j = 0; j < paramCount; ++j)
        fsWriteParameter(v->GetParam(j), values[j]);
}

void fsCopyVarParams(TfsDesignatorItem* item, TfsCustomVariable* v, TfsProcVariable::Frame& frame)
{
    if (item->VarParams.size() == 1) {
        // One parameter by reference, the common case: its value read into one variant.
        const int j = item->VarParams.front();
        plat::Variant value;
        if (j < item->Count()) {
            const plat::Variant& read = v->GetParam(j)->Read(value);
            if (&read != &value)
                fsAssign(value, read);
        }
        frame.Restore();
        if (j < item->Count())
            item->Arg(j)->WriteValue(value);
        return;
    }
    plat::Variant small[4];
    std::vector<plat::Variant> large;
    plat::Variant* values = small;
    if (item->VarParams.size() > 4) {
        large.resize(item->VarParams.size());
        values = large.data();
    }
    size_t k = 0;
    for (int j : item->VarParams)
        if (j < item->Count()) {
            plat::Variant tmp;
            fsAssign(values[k++], v->GetParam(j)->Read(tmp));
        }
    frame.Restore();
    k = 0;
    for (int j : item->VarParams)
        if (j < item->Count())
            item->Arg(j)->WriteValue(values[k++]);
}

namespace {

inline void ReturnVarParams(TfsDesignatorItem* item, TfsCustomVariable* v, TfsProcVariable::Frame& frame)
{
    if (!item->VarParams.empty())
        fsCopyVarParams(item, v, frame);
}

} // namespace

TfsDesignator::TfsDesignator(TfsScript* script)
    : TfsCustomVariable("", vkVariant, ""), MainProg(script), Script(script)
{
    kind_ = TfsItemKind::Designator;
    for (TfsScript* s = script; s; s = s->ParentScript)
        if (s->IsMainProgram) {
            MainProg = s;
            break;
        }
    LateBinding = MainProg ? MainProg->LateBinding : false;
}

TfsDesignator::~TfsDesignator() = default;

void TfsDesignator::Classify()
{
    for (int i = 0; i < ItemCount(); ++i) {
        TfsDesignatorItem* item = Item(i);
        TfsCustomVariable* v = item->Ref;
        item->IsDesignator = v->ItemKind() == TfsItemKind::Designator;
        item->IsProc = v->ItemKind() == TfsItemKind::Proc;
        item->IsHelper = v->ItemKind() == TfsItemKind::Helper;
        item->VarParams.clear();
        for (int j = 0; j < v->Count(); ++j)
            if (auto* p = dynamic_cast<TfsParamItem*>(v->GetParam(j)); p && p->IsVarParam)
                item->VarParams.push_back(j);
    }
}

void TfsDesignator::Finalize()
{
    Classify();
    if (ItemCount() == 0)
        return;
    TfsCustomVariable* last = Item(ItemCount() - 1)->Ref;
    Typ = last->Typ;
    TypeName = last->TypeName;
    IsReadOnly = last->IsReadOnly;
    if (Typ == vkConstructor && ItemCount() > 1) {
        Typ = vkClass;
        TypeName = Item(ItemCount() - 2)->Ref->TypeName;
    }
    TfsCustomVariable* first = Item(0)->Ref;
    Kind = 0;
    if (ItemCount() == 1 && IsPlainVariable(first) && Item(0)->Count() == 0) {
        Kind = 1;
        RefItem = first;
    } else if (ItemCount() == 2 && first->ItemKind() == TfsItemKind::StringVariable && Item(0)->Count() == 0 &&
               Item(1)->Count() == 1 && Item(1)->Ref->UpperName == "__STRINGHELPER") {
        Kind = 2;
        RefItem = first;
        Ref1 = Item(1)->Arg(0);
    } else if (ItemCount() == 2 && first->ItemKind() == TfsItemKind::Variable && first->Typ == vkArray &&
               Item(0)->Count() == 0 && Item(1)->Ref == first->RefItem) {
        Kind = 3;
        RefItem = first;
        Ref1 = first->RefItem;
    } else if (ItemCount() == 1 && first->ItemKind() == TfsItemKind::Proc && !first->IsMacro) {
        Kind = 4;
    } else if (ItemCount() == 1 && !first->IsMacro && Item(0)->VarParams.empty() &&
               dynamic_cast<TfsMethodHelper*>(first)) {
        Kind = 6;
    } else if (ItemCount() == 2 && IsPlainVariable(first) && Item(0)->Count() == 0 && Item(1)->Count() == 0 &&
               Item(1)->Ref->Count() == 0 && dynamic_cast<TfsPropertyHelper*>(Item(1)->Ref)) {
        Kind = 5;
        RefItem = first;
        Ref1 = Item(1)->Ref;
    }
}

void TfsDesignator::TakeOver(TfsDesignator* other)
{
    TfsItemList::Clear();
    items_.swap(other->items_);
    Typ = other->Typ;
    TypeName = other->TypeName;
    IsReadOnly = other->IsReadOnly;
    Kind = other->Kind;
    RefItem = other->RefItem;
    Ref1 = other->Ref1;
    Ref2 = other->Ref2;
    MainProg = other->MainProg;
    Script = other->Script;
    SourcePos = other->SourcePos;
    lateBindingXML_ = std::move(other->lateBindingXML_);
}

void TfsDesignator::SetLateBinding(const TfsXMLItem& element)
{
    lateBindingXML_ = std::make_unique<TfsXMLDocument>();
    lateBindingXML_->Root()->CopyFrom(element);
}

void TfsDesignator::ResolveLate()
{
    std::unique_ptr<TfsXMLDocument> xml = std::move(lateBindingXML_);
    TfsILParser parser(Script);
    std::unique_ptr<TfsDesignator> resolved(parser.BuildDesignator(xml->Root(), Script, TfsILParser::dmNormal));
    TakeOver(resolved.get());
    // A general walk: the resolved steps may hold any kind of item.
    Kind = 0;
    Classify();
}

void TfsDesignator::RunStep(int index, plat::Variant& current, TfsCustomVariable*& previous,
                            const plat::Variant* writeValue)
{
    TfsDesignatorItem* item = Item(index);
    TfsCustomVariable* v = item->Ref;
    const bool last = index == ItemCount() - 1;
    if (item->IsDesignator) {
        current = v->ReadValue();
        previous = v;
        return;
    }
    TfsProcVariable::Frame frame(item->IsProc ? static_cast<TfsProcVariable*>(v) : nullptr);
    plat::Variant tmp; // not current: a member reads it after the arguments are passed
    fsPassArguments(item, v, tmp);
    if (item->IsHelper) {
        auto* helper = static_cast<TfsCustomHelper*>(v);
        helper->ParentRef = previous;
        helper->ParentValue = current;
        helper->Script = Script;
    }
    previous = v;
    if (writeValue && last) {
        v->WriteValue(*writeValue);
    } else {
        v->NeedResult = !last || NeedResult;
        const plat::Variant& value = v->Read(tmp);
        if (&value != &current)
            fsAssign(current, value);
    }
    ReturnVarParams(item, v, frame);
}

void TfsDesignator::VariableProperty(plat::Variant& result, const plat::Variant* writeValue)
{
    auto* property = static_cast<TfsCustomHelper*>(Ref1);
    plat::Variant tmp;
    property->ParentRef = RefItem;
    fsAssign(property->ParentValue, RefItem->Read(tmp));
    property->Script = Script;
    if (writeValue) {
        property->WriteValue(*writeValue);
        return;
    }
    property->NeedResult = NeedResult;
    const plat::Variant& value = property->Read(tmp);
    fsAssign(result, value);
}

void TfsDesignator::CallFunction(plat::Variant& result)
{
    TfsDesignatorItem* item = Item(0);
    auto* function = static_cast<TfsCustomHelper*>(item->Ref);
    fsPassArguments(item, function, result);
    function->ParentRef = nullptr; // a function of no object
    if (!function->ParentValue.IsEmpty())
        function->ParentValue = plat::Variant();
    function->Script = Script;
    function->NeedResult = NeedResult;
    plat::Variant tmp;
    fsAssign(result, function->Read(tmp));
}

void TfsDesignator::Evaluate(plat::Variant& result, const plat::Variant* writeValue)
{
    if (lateBindingXML_)
        ResolveLate();
    if (Kind == 4 && !writeValue) {
        CallProc(result);
        return;
    }
    if (Kind == 5) {
        VariableProperty(result, writeValue);
        return;
    }
    if (Kind == 6 && !writeValue) {
        CallFunction(result);
        return;
    }
    plat::Variant current; // no value yet: members of the first step get no instance
    TfsCustomVariable* previous = nullptr;
    for (int i = 0; i < ItemCount(); ++i)
        RunStep(i, current, previous, writeValue);
    if (!writeValue)
        result = std::move(current);
}

plat::Variant TfsDesignator::ReadValue()
{
    plat::Variant result;
    Evaluate(result, nullptr);
    return result;
}

const plat::Variant& TfsDesignator::Read(plat::Variant& tmp)
{
    Evaluate(tmp, nullptr);
    return tmp;
}

void TfsDesignator::WriteValue(const plat::Variant& value)
{
    plat::Variant unused;
    Evaluate(unused, &value);
}

// ---------------------------------------------------------------------------------------------
// Fast paths

plat::Variant TfsStringDesignator::ReadValue()
{
    plat::Variant tmp;
    return Read(tmp);
}

const plat::Variant& TfsStringDesignator::Read(plat::Variant& tmp)
{
    plat::Variant it;
    const plat::Variant& index = Ref1->Read(it);
    auto* var = static_cast<TfsStringVariable*>(RefItem);
    if (var->OnGetVarValue) {
        plat::Variant vt;
        tmp = plat::Variant(fsGetStringChar(plat::VarToStr(var->Read(vt)), index));
    } else {
        tmp = plat::Variant(fsGetStringChar(var->TextValue(), index));
    }
    return tmp;
}

void TfsStringDesignator::WriteValue(const plat::Variant& value)
{
    plat::Variant it;
    const plat::Variant index = Ref1->Read(it);
    fsSetStringChar(static_cast<TfsStringVariable*>(RefItem)->Text(), index, value);
}

namespace {

inline int IntegerOf(const plat::Variant& v)
{
    return v.VarType() == plat::varInteger ? v.RawInteger() : v.AsInteger();
}

// An index's value; one that lies stored (a variable, a constant) is read without a temporary.
inline int IndexValue(TfsCustomVariable* arg)
{
    if (arg->ItemKind() == TfsItemKind::Expression)
        if (const plat::Variant* stored = static_cast<TfsExpression*>(arg)->Root()->Peek())
            return IntegerOf(*stored);
    plat::Variant tmp;
    return IntegerOf(fsArgumentValue(arg, tmp));
}

} // namespace

int TfsArrayDesignator::Indices(int* out)
{
    TfsDesignatorItem* step = Item(1);
    const int n = std::min(step->Count(), 3);
    for (int i = 0; i < n; ++i)
        out[i] = IndexValue(step->Arg(i));
    return n;
}

plat::Variant TfsArrayDesignator::ReadValue()
{
    int indices[3];
    const int n = Indices(indices);
    plat::Variant element;
    TfsArrayHelper::ReadElement(RefItem->ValueSlot(), indices, n, element);
    return element;
}

const plat::Variant& TfsArrayDesignator::Read(plat::Variant& tmp)
{
    int indices[3];
    const int n = Indices(indices);
    TfsArrayHelper::ReadElement(RefItem->ValueSlot(), indices, n, tmp);
    return tmp;
}

void TfsArrayDesignator::WriteValue(const plat::Variant& value)
{
    int indices[3];
    const int n = Indices(indices);
    TfsArrayHelper::PutElement(RefItem->ValueSlot(), indices, n, value);
}

// ---------------------------------------------------------------------------------------------
// Sets

bool TfsSetExpression::Contains(const plat::Variant& value)
{
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        const bool range = i + 1 < count && Child(i + 1) == nullptr && i + 2 < count;
        plat::Variant tmp;
        const plat::Variant& low = static_cast<TfsCustomVariable*>(Child(i))->Read(tmp);
        if (!range) {
            if (value == low)
                return true;
            continue;
        }
        const bool inRange = value >= low && value <= static_cast<TfsCustomVariable*>(Child(i + 2))->ReadValue();
        if (inRange)
            return true;
        i += 2;
    }
    return false;
}

plat::Variant TfsSetExpression::ReadValue()
{
    std::vector<plat::Variant> values;
    for (int i = 0; i < Count(); ++i)
        values.push_back(Child(i) ? static_cast<TfsCustomVariable*>(Child(i))->ReadValue() : plat::Null());
    return plat::VarArrayOf(values);
}

} // namespace script

#include "script/fs_items.h"

#include <QScopeGuard>
#include <QVariant>

#include <algorithm>
#include <map>

#include "platform/component/component.h"
#include "platform/component/properties.h"
#include "platform/rtl/strings.h"
#include "script/fs_objects.h"
#include "script/fs_script.h"
#include "script/fs_statements.h"
#include "script/fs_text.h"

namespace script {

void fsAssignValue(plat::Variant& dst, const plat::Variant& src) { dst = src; }

// ---------------------------------------------------------------------------------------------
// TfsItemList

TfsItemList::~TfsItemList() { TfsItemList::Clear(); }

void TfsItemList::Clear()
{
    std::vector<std::unique_ptr<TfsItemList>> items;
    items.swap(items_);
    for (std::unique_ptr<TfsItemList>& item : items)
        item.reset();
}

std::unique_ptr<TfsItemList> TfsItemList::RemoveChild(TfsItemList* item)
{
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item) {
            std::unique_ptr<TfsItemList> removed = std::move(items_[i]);
            items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
            return removed;
        }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// TfsCustomVariable

TfsCustomVariable::TfsCustomVariable(const std::string& name, TfsVarType typ, const std::string& typeName)
    : Name(name), Typ(typ), TypeName(typeName), UpperName(plat::AnsiUpperCase(name)), value_(plat::Null())
{
}

void TfsCustomVariable::WriteValue(const plat::Variant& value)
{
    if (!IsReadOnly)
        fsAssign(value_, value);
}

plat::Variant TfsCustomVariable::ReadValue() { return value_; }

const plat::Variant& TfsCustomVariable::Read(plat::Variant& tmp)
{
    tmp = ReadValue();
    return tmp;
}

int TfsCustomVariable::RequiredParamCount() const
{
    int count = 0;
    for (int i = 0; i < Count(); ++i) {
        auto* param = dynamic_cast<const TfsParamItem*>(GetParam(i));
        if (!param || !param->IsOptional)
            ++count;
    }
    return count;
}

std::string TfsCustomVariable::FullTypeName() const { return fsKindName(Typ, TypeName); }

// ---------------------------------------------------------------------------------------------
// Variables

TfsVariable::TfsVariable(const std::string& name, TfsVarType typ, const std::string& typeName)
    : TfsCustomVariable(name, typ, typeName)
{
    kind_ = TfsItemKind::Variable;
}

void TfsVariable::Store(const plat::Variant& value)
{
    switch (Typ) {
    case vkInteger:
        if (value.VarType() == plat::varInteger)
            value_.SetInteger(value.RawInteger());
        else
            value_ = plat::Variant(value.AsInteger());
        break;
    case vkBoolean: value_ = plat::Variant(value.AsBoolean()); break;
    case vkFloat:
        if (value.VarType() == plat::varDouble)
            value_ = value;
        else
            value_ = plat::Variant(value.AsDouble());
        break;
    case vkString:
        if (value.VarType() == plat::varString)
            value_ = value;
        else
            value_ = plat::Variant(value.AsString());
        break;
    default: fsAssign(value_, value); break;
    }
}

void TfsVariable::WriteValue(const plat::Variant& value)
{
    if (!IsReadOnly)
        Store(value);
}

plat::Variant TfsVariable::ReadValue()
{
    plat::Variant tmp;
    return Read(tmp);
}

const plat::Variant& TfsVariable::Read(plat::Variant& tmp)
{
    if (OnGetVarValue) {
        tmp = OnGetVarValue(Name, Typ, value_);
        if (!tmp.IsNull())
            return tmp;
    }
    return value_;
}

TfsStringVariable::TfsStringVariable(const std::string& name, TfsVarType typ, const std::string& typeName)
    : TfsVariable(name, typ, typeName)
{
    kind_ = TfsItemKind::StringVariable;
    value_ = plat::Variant(std::string());
}

void TfsStringVariable::WriteValue(const plat::Variant& value)
{
    text_ = value.AsString();
    dirty_ = true;
}

plat::Variant TfsStringVariable::ReadValue()
{
    plat::Variant tmp;
    return Read(tmp);
}

const plat::Variant& TfsStringVariable::Read(plat::Variant& tmp)
{
    if (OnGetVarValue) {
        tmp = OnGetVarValue(Name, Typ, plat::Variant(text_));
        if (!tmp.IsNull())
            return tmp;
    }
    if (dirty_) {
        value_ = plat::Variant(text_);
        dirty_ = false;
    }
    return value_;
}

TfsParamItem::TfsParamItem(const std::string& name, TfsVarType typ, const std::string& typeName, bool optional,
                           bool varParam)
    : TfsCustomVariable(name, typ, typeName), DefValue(plat::Null()), IsOptional(optional), IsVarParam(varParam)
{
    kind_ = TfsItemKind::Param;
}

// ---------------------------------------------------------------------------------------------
// Procedures

TfsProcVariable::TfsProcVariable(const std::string& name, TfsVarType typ, const std::string& typeName,
                                 TfsScript* parent, bool isFunc)
    : TfsCustomVariable(name, typ, typeName), IsFunc(isFunc), prog_(std::make_unique<TfsScript>())
{
    kind_ = TfsItemKind::Proc;
    IsReadOnly = true;
    prog_->ParentScript = parent;
    prog_->LateBinding = parent ? parent->LateBinding : false;
    if (isFunc) {
        TfsVariable* result = prog_->AddItem("Result", std::make_unique<TfsVariable>("Result", typ, typeName));
        RefItem = result_ = result;
        // Unassigned written through the variable's conversion: 0, False, '' or Unassigned.
        result->Store(plat::Variant());
        resultInit_ = result->ValueSlot();
    }
}

// The local script goes first: it refers to the parameters, which the procedure owns.
TfsProcVariable::~TfsProcVariable() { prog_.reset(); }

void TfsProcVariable::AddParam(std::unique_ptr<TfsParamItem> param)
{
    TfsParamItem* added = AddChild(std::move(param));
    prog_->AddBorrowedItem(added->Name, added);
}

const std::vector<TfsCustomVariable*>& TfsProcVariable::LocalValues()
{
    if (!localsKnown_) {
        bool text = false;
        for (int i = 0; i < prog_->ItemCount(); ++i) {
            auto* item = dynamic_cast<TfsCustomVariable*>(prog_->ItemAddedAt(i));
            if (item && (item->ItemKind() == TfsItemKind::Variable || item->ItemKind() == TfsItemKind::StringVariable ||
                         item->ItemKind() == TfsItemKind::Param)) {
                locals_.push_back(item);
                slots_.push_back(&item->ValueSlot());
                text = text || item->ItemKind() == TfsItemKind::StringVariable;
            }
        }
        localsKnown_ = true;
        plainLocals_ = !text;
    }
    return locals_;
}

void TfsProcVariable::GrowFrames(size_t size)
{
    const size_t capacity = std::max(size, 2 * frameCapacity_);
    auto grown = std::make_unique<SavedLocal[]>(capacity);
    std::copy(frames_.get(), frames_.get() + frameTop_, grown.get());
    frames_ = std::move(grown);
    frameCapacity_ = capacity;
}

size_t TfsProcVariable::SaveLocalsGeneral()
{
    const std::vector<TfsCustomVariable*>& locals = LocalValues();
    const size_t base = frameTop_;
    if (frameCapacity_ - base < locals.size())
        GrowFrames(base + locals.size());
    for (size_t i = 0; i < locals.size(); ++i) {
        TfsCustomVariable* v = locals[i];
        const plat::Variant& slot = v->ValueSlot();
        if (v->ItemKind() == TfsItemKind::StringVariable)
            SaveHeld(base, i, plat::Variant(static_cast<TfsStringVariable*>(v)->TextValue()));
        else if (slot.IsScalar())
            frames_[base + i] = {slot.ScalarBits(), slot.VarType()};
        else
            SaveHeld(base, i, slot);
    }
    frameTop_ = base + locals.size();
    return base;
}

void TfsProcVariable::SaveHeld(size_t base, size_t i, const plat::Variant& value)
{
    try {
        held_.push_back(value);
    } catch (...) {
        for (size_t j = 0; j < i; ++j)
            if (frames_[base + j].type == kHeld)
                held_.pop_back();
        throw;
    }
    frames_[base + i].type = kHeld;
}

void TfsProcVariable::RestoreHeld(plat::Variant& slot)
{
    slot = std::move(held_.back());
    held_.pop_back();
}

void TfsProcVariable::RestoreLocalsGeneral(size_t base)
{
    const SavedLocal* saved = frames_.get() + base;
    for (size_t i = locals_.size(); i-- > 0;) {
        TfsCustomVariable* v = locals_[i];
        if (saved[i].type != kHeld) {
            v->ValueSlot().SetScalarBits(saved[i].type, saved[i].bits);
        } else if (v->ItemKind() == TfsItemKind::StringVariable) {
            v->WriteValue(held_.back());
            held_.pop_back();
        } else {
            RestoreHeld(v->ValueSlot());
        }
    }
    frameTop_ = base;
}

namespace {

// Flags left over from an earlier run (a break outside any loop) must not stop the next one.
inline void ResetFlags(TfsScript* prog)
{
    prog->ExitFlag = false;
    prog->BreakFlag = false;
    prog->ContinueFlag = false;
    prog->Terminated = false;
}

} // namespace

inline void TfsProcVariable::Run()
{
    TfsScript* prog = prog_.get();
    if (result_)
        fsAssign(result_->ValueSlot(), resultInit_);
    if (!main_) {
        for (TfsScript* s = prog; s; s = s->ParentScript)
            if (s->IsMainProgram) {
                main_ = s; // the chain does not change once found
                break;
            }
    }
    if (!root_)
        root_ = prog->Root(); // the chain does not change
    if (root_->Run.Yielding)
        return; // the window system is let in while the script runs: it is not re-entered
    const TfsRunScope scope(prog, root_->Run);
    TfsScript* const main = main_;
    TfsScript* const savedRunning = main ? main->RunningLocalProgram : nullptr;
    // Puts the running state back however the body ends.
    const auto running = qScopeGuard([this, prog, main, savedRunning, wasExecuting = Executing] {
        // A stopped run stays stopped in the call this one returns to, which may be a call of
        // the same procedure (the next call starts afresh).
        const bool stopped = prog->Terminated;
        ResetFlags(prog);
        prog->Terminated = stopped;
        prog->IsRunning = false;
        if (main)
            main->RunningLocalProgram = savedRunning;
        Executing = wasExecuting;
    });
    Executing = true;
    if (main_)
        main_->RunningLocalProgram = prog;
    ResetFlags(prog);
    prog->IsRunning = true;
    prog->Statement()->RunBlock();
}

inline const plat::Variant& TfsProcVariable::Call(plat::Variant& tmp)
{
    Run();
    if (!result_) {
        tmp = plat::Null();
        return tmp;
    }
    return result_->OnGetVarValue ? result_->Read(tmp) : result_->ValueSlot();
}

const plat::Variant& TfsProcVariable::Read(plat::Variant& tmp) { return Call(tmp); }

void TfsProcVariable::Invoke(TfsDesignatorItem* step, bool needResult, plat::Variant& result)
{
    Frame frame(this);
    fsPassArguments(step, this, result);
    NeedResult = needResult;
    const plat::Variant& value = Call(result);
    if (&value != &result)
        fsAssign(result, value);
    if (!step->VarParams.empty())
        fsCopyVarParams(step, this, frame);
}

plat::Variant TfsProcVariable::ReadValue()
{
    Run();
    return IsFunc ? RefItem->ReadValue() : plat::Null();
}


// ---------------------------------------------------------------------------------------------
// Array elements and string characters

namespace {

// The storage of the parent item: variables are used in place.
plat::Variant& ParentSlot(TfsCustomHelper* helper)
{
    TfsCustomVariable* parent = helper->ParentRef;
    if (parent && (parent->ItemKind() == TfsItemKind::Variable || parent->ItemKind() == TfsItemKind::Param ||
                   parent->ItemKind() == TfsItemKind::Custom))
        return parent->ValueSlot();
    return helper->ParentValue;
}

[[noreturn]] void RangeError() { throw plat::ERangeError("Range check error"); }

// Byte offset and length of the 1-based character at a position.
bool LocateChar(const std::string& text, int64_t index, size_t& offset, size_t& length)
{
    if (index < 1)
        return false;
    size_t pos = 0;
    for (int64_t i = 1; pos < text.size(); ++i) {
        const size_t start = pos;
        char32_t c = 0;
        plat::Utf8Next(text, pos, c);
        if (i == index) {
            offset = start;
            length = pos - start;
            return true;
        }
    }
    return false;
}

} // namespace

std::string fsGetStringChar(const std::string& text, const plat::Variant& index)
{
    size_t offset = 0, length = 0;
    if (!LocateChar(text, index.AsInt64(), offset, length))
        RangeError();
    return text.substr(offset, length);
}

void fsSetStringChar(std::string& text, const plat::Variant& index, const plat::Variant& value)
{
    size_t offset = 0, length = 0;
    if (!LocateChar(text, index.AsInt64(), offset, length))
        RangeError();
    const std::string v = value.AsString();
    size_t vOffset = 0, vLength = 0;
    const std::string c = LocateChar(v, 1, vOffset, vLength) ? v.substr(0, vLength) : std::string();
    if (c.empty())
        return; // no character to store
    text.replace(offset, length, c);
}

TfsArrayHelper::TfsArrayHelper(const std::string& name, int paramCount, TfsVarType typ, const std::string& typeName)
    : TfsCustomHelper(name, typ, typeName)
{
    const int count = paramCount == -1 ? 3 : paramCount;
    for (int i = 0; i < count; ++i)
        AddChild(std::make_unique<TfsParamItem>("", vkVariant, "", paramCount == -1 && i > 0, false));
}

namespace {

// The dimensions of an array value that count indices can address: 0 when it is no array of 1 to 3
// dimensions or has more dimensions than indices are given.
int AddressedDims(const plat::Variant& array, int count)
{
    const int dims = array.IsArray() ? array.DimCount() : 0;
    return dims < 1 || dims > 3 || dims > count ? 0 : dims;
}

} // namespace

void TfsArrayHelper::ReadElement(const plat::Variant& array, const int* indices, int count, plat::Variant& out)
{
    if (const int dims = AddressedDims(array, count))
        array.ReadElement(indices, static_cast<size_t>(dims), out);
    else
        out = plat::Null();
}

void TfsArrayHelper::PutElement(plat::Variant& array, const int* indices, int count, const plat::Variant& value)
{
    if (const int dims = AddressedDims(array, count))
        array.PutElement(indices, static_cast<size_t>(dims), value);
}

namespace {

int HelperIndices(TfsCustomVariable* helper, int* out)
{
    int n = 0;
    for (int i = 0; i < helper->Count() && i < 3; ++i) {
        const plat::Variant& v = helper->GetParam(i)->ValueSlot();
        if (v.IsNull() || v.IsEmpty())
            break;
        out[n++] = v.AsInteger();
    }
    return n;
}

} // namespace

plat::Variant TfsArrayHelper::ReadValue()
{
    int indices[3];
    const int n = HelperIndices(this, indices);
    plat::Variant element;
    ReadElement(ParentSlot(this), indices, n, element);
    return element;
}

void TfsArrayHelper::WriteValue(const plat::Variant& value)
{
    int indices[3];
    const int n = HelperIndices(this, indices);
    PutElement(ParentSlot(this), indices, n, value);
}

TfsStringHelper::TfsStringHelper() : TfsCustomHelper("__StringHelper", vkChar, "Char")
{
    AddChild(std::make_unique<TfsParamItem>("", vkVariant, "", false, false));
}

plat::Variant TfsStringHelper::ReadValue()
{
    return plat::Variant(fsGetStringChar(plat::VarToStr(ParentValue), GetParam(0)->ValueSlot()));
}

void TfsStringHelper::WriteValue(const plat::Variant& value)
{
    std::string text = plat::VarToStr(ParentValue);
    fsSetStringChar(text, GetParam(0)->ValueSlot(), value);
    if (ParentRef)
        ParentRef->WriteValue(plat::Variant(text));
}

// ---------------------------------------------------------------------------------------------
// Properties

namespace {

std::map<const QMetaObject*, TfsPublishedObjectView>& PublishedObjectViews()
{
    static std::map<const QMetaObject*, TfsPublishedObjectView> views;
    return views;
}

const TfsPublishedObjectView* PublishedObjectView(const plat::TPropInfo& info)
{
    const QMetaObject* held = info.Meta.metaType().metaObject();
    for (const QMetaObject* m = held; m; m = m->superClass())
        if (auto it = PublishedObjectViews().find(m); it != PublishedObjectViews().end())
            return &it->second;
    return nullptr;
}

plat::Variant FromQVariant(const plat::TPropInfo& info, const QVariant& v)
{
    switch (info.Kind) {
    case plat::TPropKind::Integer:
    case plat::TPropKind::Enum:
    case plat::TPropKind::Set: return plat::Variant(v.toInt());
    case plat::TPropKind::Int64: return plat::Variant(static_cast<long long>(v.toLongLong()));
    case plat::TPropKind::Bool: return plat::Variant(v.toBool() ? 1 : 0);
    case plat::TPropKind::Float: return plat::Variant(v.toDouble());
    case plat::TPropKind::String: return plat::Variant(v.toString().toStdString());
    case plat::TPropKind::Char: return plat::Variant(v.toString().left(1).toStdString());
    case plat::TPropKind::Object: return plat::Variant(fsObjectHandle(qvariant_cast<QObject*>(v)));
    default: return plat::Null();
    }
}

QVariant ToQVariant(const plat::TPropInfo& info, const plat::Variant& v, TfsVarType typ)
{
    switch (info.Kind) {
    case plat::TPropKind::Bool: return QVariant(v.AsBoolean());
    case plat::TPropKind::Integer:
    case plat::TPropKind::Enum:
    case plat::TPropKind::Set:
        if (typ == vkBoolean)
            return QVariant(v.VarType() == plat::varBoolean && v.AsBoolean() ? 1 : 0);
        return QVariant(v.AsInteger());
    case plat::TPropKind::Int64: return QVariant(static_cast<qlonglong>(v.AsInt64()));
    case plat::TPropKind::Float: return QVariant(v.AsDouble());
    case plat::TPropKind::String: return QVariant(QString::fromStdString(plat::VarToStr(v)));
    case plat::TPropKind::Char: return QVariant(QString::fromStdString(plat::VarToStr(v)).left(1));
    case plat::TPropKind::Object: return QVariant::fromValue(fsVariantToObject(v).AsQObject());
    default: return QVariant();
    }
}

// Writes a published property. A value of the property's own type goes straight to the switch
// of the class that declares the property (what QMetaProperty::write reaches after walking the
// object's class chain); any other value goes the general way, which converts it.
bool WriteProperty(const QMetaProperty& prop, QObject* object, QVariant&& value)
{
    return plat::WritePropertyOfOwnType(object, prop, value) || prop.write(object, std::move(value));
}

} // namespace

TfsPropertyHelper::TfsPropertyHelper(const std::string& name, TfsVarType typ, const std::string& typeName)
    : TfsCustomHelper(name, typ, typeName)
{
}

plat::Variant TfsPropertyHelper::ReadValue()
{
    plat::Variant result = plat::Null();
    const TfsObjectRef instance = fsVariantToObject(ParentValue);
    if (IsPublished) {
        if (QObject* object = instance.AsQObject())
            if (const plat::TPropInfo* info = PublishedProp(object)) {
                const QVariant value = info->Meta.read(object);
                if (View) {
                    if (QObject* held = qvariant_cast<QObject*>(value))
                        result = View->Read(held);
                } else {
                    result = FromQVariant(*info, value);
                }
            }
    } else if (OnGetValue) {
        result = OnGetValue(instance, ClassRef, UpperName);
    }
    if (Typ == vkBoolean)
        result = plat::Variant(!result.IsNull() && !result.IsEmpty() && plat::VarCompare(result, plat::Variant(0)) != 0);
    return result;
}

const plat::TPropInfo* TfsPropertyHelper::PublishedProp(const QObject* object)
{
    const QMetaObject* meta = object->metaObject();
    if (meta != propClass_) {
        prop_ = plat::FindPropInfo(meta, Name);
        propClass_ = meta;
    }
    return prop_ ? &*prop_ : nullptr;
}

void TfsPropertyHelper::WriteValue(const plat::Variant& value)
{
    if (IsReadOnly)
        return;
    const TfsObjectRef instance = fsVariantToObject(ParentValue);
    if (IsPublished) {
        QObject* object = instance.AsQObject();
        if (!object)
            return;
        const plat::TPropInfo* info = PublishedProp(object);
        if (!info)
            return;
        if (View) {
            if (QObject* held = qvariant_cast<QObject*>(info->Meta.read(object)))
                View->Write(held, value);
            return;
        }
        if (info->Kind == plat::TPropKind::Char && plat::VarToStr(value).empty())
            return; // no character to store
        if (!WriteProperty(info->Meta, object, ToQVariant(*info, value, Typ)))
            throw plat::EPropertyConvertError("Invalid property value");
    } else if (OnSetValue) {
        OnSetValue(instance, ClassRef, UpperName, value);
    }
}

// ---------------------------------------------------------------------------------------------
// Methods

TfsMethodHelper::TfsMethodHelper(const std::string& syntax, TfsScript* script) : TfsCustomHelper("", vkVariant, "")
{
    std::unique_ptr<TfsCustomVariable> parsed(fsParseMethodSyntax(syntax, script));
    Name = parsed->Name;
    UpperName = parsed->UpperName;
    Typ = parsed->Typ;
    TypeName = parsed->TypeName;
    IsMacro = parsed->IsMacro;
    while (parsed->Count() > 0)
        AddChild(parsed->RemoveChild(parsed->Child(0)));
    IsReadOnly = true;
    Syntax = syntax;
    SetValue = plat::Null();
    if (Count() > 0)
        params_ = plat::VarArrayCreate({0, Count() - 1}, plat::varVariant);
}

TfsObjectRef TfsMethodHelper::Instance() const
{
    if (ParentValue.IsNull() || ParentValue.IsEmpty())
        return {};
    return fsVariantToObject(ParentValue);
}

const std::string& TfsMethodHelper::GetName()
{
    if (getName_.empty())
        getName_ = UpperName + ".GET";
    return getName_;
}

plat::Variant TfsMethodHelper::ReadValue()
{
    const TfsObjectRef instance = Instance();
    const std::string& name = IndexMethod ? GetName() : UpperName;
    if (OnCall) {
        for (int i = 0; i < Count(); ++i)
            params_.PutElement({i}, GetParam(i)->ValueSlot());
        plat::Variant result = OnCall(instance, ClassRef, name, params_);
        for (int i = 0; i < Count(); ++i)
            if (auto* p = dynamic_cast<TfsParamItem*>(GetParam(i)); p && p->IsVarParam)
                p->WriteValue(params_.GetElement({i}));
        return result;
    }
    if (OnCallHelper)
        return OnCallHelper(instance, ClassRef, name, this);
    return plat::Variant(0);
}

void TfsMethodHelper::WriteValue(const plat::Variant& value)
{
    if (!IndexMethod)
        return;
    const TfsObjectRef instance = Instance();
    const std::string name = UpperName + ".SET";
    if (OnCall) {
        plat::Variant params = plat::VarArrayCreate({0, Count()}, plat::varVariant);
        for (int i = 0; i < Count(); ++i)
            params.PutElement({i}, GetParam(i)->ValueSlot());
        params.PutElement({Count()}, value);
        OnCall(instance, ClassRef, name, params);
    } else if (OnCallHelper) {
        SetValue = value;
        const auto clear = qScopeGuard([this] { SetValue = plat::Null(); });
        OnCallHelper(instance, ClassRef, name, this);
    }
}

plat::Variant TfsMethodHelper::GetParamValue(int index)
{
    if (index == Count())
        return SetValue;
    return GetParam(index)->ReadValue();
}

void TfsMethodHelper::SetParamValue(int index, const plat::Variant& value) { GetParam(index)->WriteValue(value); }

// ---------------------------------------------------------------------------------------------
// Components and classes

void fsRegisterPublishedObjectView(const QMetaObject* heldClass, TfsPublishedObjectView view)
{
    PublishedObjectViews()[heldClass] = std::move(view);
}

TfsComponentHelper::TfsComponentHelper(QObject* component)
    : TfsCustomHelper(component->objectName().toStdString(), vkClass, fsClassOf(component->metaObject())->ClassName()),
      component_(component)
{
}

plat::Variant TfsComponentHelper::ReadValue() { return plat::Variant(fsObjectHandle(component_.data())); }

TfsClassVariable::TfsClassVariable(const TfsClassType* cls, const std::string& ancestor, TfsScript* script)
    : TfsCustomVariable(cls->ClassName(), vkClass, cls->ClassName()), AncestorName(ancestor), ClassRef(cls),
      Script(script)
{
    kind_ = TfsItemKind::Class;
    AddPublishedProperties();
    AddChild(std::make_unique<TfsParamItem>("", vkVariant, "", true, false));
}

TfsClassVariable::~TfsClassVariable() = default;

plat::Variant TfsClassVariable::ReadValue()
{
    plat::Variant& cast = GetParam(0)->ValueSlot();
    plat::Variant result = cast.IsNull() ? plat::Variant(fsPendingHandle(ClassRef)) : cast;
    cast = plat::Null();
    return result;
}


void TfsClassVariable::AddPublishedProperties()
{
    if (!ClassRef->Meta())
        return;
    for (const plat::TPropInfo& info : plat::GetPropList(ClassRef->Meta())) {
        TfsVarType typ = vkInteger;
        std::string typeName;
        switch (info.Kind) {
        case plat::TPropKind::Char: typ = vkChar; break;
        case plat::TPropKind::Bool: typ = vkBoolean; break;
        case plat::TPropKind::Enum:
        case plat::TPropKind::Set:
            typ = vkEnum;
            typeName = info.Meta.enumerator().name();
            break;
        case plat::TPropKind::Float: typ = vkFloat; break;
        case plat::TPropKind::String: typ = vkString; break;
        case plat::TPropKind::Object: {
            typ = vkClass;
            if (const TfsPublishedObjectView* view = PublishedObjectView(info)) {
                typeName = view->TypeName;
                break;
            }
            std::string t = info.Meta.metaType().name();
            if (!t.empty() && t.back() == '*')
                t.pop_back();
            const size_t colons = t.rfind("::");
            typeName = colons == std::string::npos ? t : t.substr(colons + 2);
            break;
        }
        case plat::TPropKind::Other: typ = vkVariant; break;
        default: break;
        }
        auto* prop = AddMember(std::make_unique<TfsPropertyHelper>(info.Name, typ, typeName));
        prop->ClassRef = ClassRef;
        prop->IsPublished = true;
        prop->IsReadOnly = !info.Writable();
        if (info.Kind == plat::TPropKind::Object)
            if ((prop->View = PublishedObjectView(info)))
                prop->IsReadOnly = !prop->View->Write;
    }
}

TfsMethodHelper* TfsClassVariable::AddMethod(const std::string& syntax, const TfsHelperCallHandler& handler)
{
    auto* method = AddMember(std::make_unique<TfsMethodHelper>(syntax, Script));
    method->ClassRef = ClassRef;
    method->OnCallHelper = handler;
    return method;
}

TfsMethodHelper* TfsClassVariable::AddConstructor(const std::string& syntax, const TfsHelperCallHandler& handler)
{
    const std::string trimmed = plat::Trim(syntax);
    const size_t blank = trimmed.find(' ');
    const std::string rest = blank == std::string::npos ? std::string() : trimmed.substr(blank);
    // What a constructor makes is the script's: only that may the script free.
    return AddMethod("function" + rest + ": Constructor",
                     [handler](const TfsObjectRef& instance, const TfsClassType* cls, const std::string& name,
                               TfsMethodHelper* caller) {
                         fsWatchMemory(); // what it makes may outlive the run
                         plat::Variant made = handler(instance, cls, name, caller);
                         fsMarkMadeByScript(made);
                         fsRecordMade(made);
                         return made;
                     });
}

TfsPropertyHelper* TfsClassVariable::AddProperty(const std::string& name, const std::string& typeName,
                                                 const TfsPropertyGetHandler& getter, const TfsPropertySetHandler& setter)
{
    auto* prop = AddMember(std::make_unique<TfsPropertyHelper>(name, fsTypeKindOf(typeName, Script), typeName));
    prop->ClassRef = ClassRef;
    prop->OnGetValue = getter;
    prop->OnSetValue = setter;
    prop->IsReadOnly = !setter;
    return prop;
}

TfsMethodHelper* TfsClassVariable::AddIndexProperty(const std::string& name, const std::string& params,
                                                    const std::string& typeName, const TfsHelperCallHandler& handler,
                                                    bool readOnly)
{
    plat::TStringList types;
    types.SetCommaText(params);
    std::string syntax = "function " + name + "(";
    for (int i = 0; i < types.Count(); ++i)
        syntax += (i ? "; p" : "p") + std::to_string(i) + ": " + plat::Trim(types[i]);
    syntax += "): " + typeName;
    TfsMethodHelper* method = AddMethod(syntax, handler);
    method->IndexMethod = true;
    method->IsReadOnly = readOnly;
    return method;
}

TfsMethodHelper* TfsClassVariable::AddDefaultProperty(const std::string& name, const std::string& params,
                                                      const std::string& typeName, const TfsHelperCallHandler& handler,
                                                      bool readOnly)
{
    TfsMethodHelper* method = AddIndexProperty(name, params, typeName, handler, readOnly);
    DefProperty = method;
    return method;
}

void TfsClassVariable::AddComponent(QObject* component) { AddMember(std::make_unique<TfsComponentHelper>(component)); }

TfsCustomHelper* TfsClassVariable::FindMember(const std::string& name) const
{
    const std::string upper = plat::AnsiUpperCase(name);
    for (int i = 0; i < members_.Count(); ++i) {
        auto* member = static_cast<TfsCustomHelper*>(members_.Child(i));
        if (member->UpperName == upper)
            return member;
    }
    if (TfsClassVariable* ancestor = Script ? Script->FindScriptClass(AncestorName) : nullptr)
        if (ancestor != this)
            return ancestor->FindMember(name);
    return nullptr;
}

} // namespace script

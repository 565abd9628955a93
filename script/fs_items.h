#pragma once
// Script items: every name a script can use is an item that holds a value and can be read and
// written. A variable returns its stored value, a procedure runs, a host method or property
// calls the host through its call handler, a class name yields a class for construction or a
// type cast.
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/component/properties.h"
#include "platform/rtl/variant.h"
#include "script/fs_classes.h"
#include "script/fs_tools.h"

namespace script {

class TfsScript;
class TfsDesignatorItem;
class TfsMethodHelper;
class TfsCustomHelper;
class TfsClassVariable;

// dst := src, the general copy; out of line, so that fsAssign stays small.
void fsAssignValue(plat::Variant& dst, const plat::Variant& src);

// dst := src, without the general copy for the common Integer value.
[[gnu::always_inline]] inline void fsAssign(plat::Variant& dst, const plat::Variant& src)
{
    if (src.VarType() == plat::varInteger)
        dst.SetInteger(src.RawInteger());
    else
        fsAssignValue(dst, src);
}

// Base of everything a script's item table owns.
class TfsObject {
public:
    virtual ~TfsObject() = default;
};

// An object with an owned list of children.
class TfsItemList : public TfsObject {
public:
    TfsItemList() = default;
    TfsItemList(const TfsItemList&) = delete;
    TfsItemList& operator=(const TfsItemList&) = delete;
    ~TfsItemList() override;
    // Frees the children, first to last.
    virtual void Clear();
    // Adds a child (null stands for an empty place); returns it.
    template <class T>
    T* AddChild(std::unique_ptr<T> item)
    {
        T* added = item.get();
        items_.push_back(std::move(item));
        return added;
    }
    void InsertChild(int index, std::unique_ptr<TfsItemList> item)
    {
        items_.insert(items_.begin() + index, std::move(item));
    }
    // Takes a child out of the list and hands it to the caller.
    std::unique_ptr<TfsItemList> RemoveChild(TfsItemList* item);
    int Count() const { return static_cast<int>(items_.size()); }
    TfsItemList* Child(int index) const { return items_[static_cast<size_t>(index)].get(); }

protected:
    std::vector<std::unique_ptr<TfsItemList>> items_;
};

// Answers the value of a host variable; Null means "use the stored value".
using TfsGetVariableValueEvent =
    std::function<plat::Variant(const std::string& VarName, TfsVarType VarTyp, const plat::Variant& OldValue)>;

// Host call handlers. Instance is the object the value before the member holds (empty for
// script-level functions); ClassType the class under which the member was registered; the
// name is the member's upper-case name (".GET"/".SET" appended for indexed properties).
using TfsArrayCallHandler = std::function<plat::Variant(const TfsObjectRef& Instance, const TfsClassType* ClassType,
                                                        const std::string& MethodName, plat::Variant& Params)>;
using TfsHelperCallHandler = std::function<plat::Variant(const TfsObjectRef& Instance, const TfsClassType* ClassType,
                                                         const std::string& MethodName, TfsMethodHelper* Caller)>;
using TfsPropertyGetHandler =
    std::function<plat::Variant(const TfsObjectRef& Instance, const TfsClassType* ClassType, const std::string& PropName)>;
using TfsPropertySetHandler = std::function<void(const TfsObjectRef& Instance, const TfsClassType* ClassType,
                                                 const std::string& PropName, const plat::Variant& Value)>;

// How scripts see a published property that holds an object of a host class no script class
// stands for (a list of text lines a report object publishes): under the script type named, the
// property read and written through the functions given, which receive the object the property
// holds. Registered before the classes whose properties hold it are added to a script.
struct TfsPublishedObjectView {
    std::string TypeName;
    std::function<plat::Variant(QObject* held)> Read;
    std::function<void(QObject* held, const plat::Variant& value)> Write; // empty: read-only
};
void fsRegisterPublishedObjectView(const QMetaObject* heldClass, TfsPublishedObjectView view);

// What kind of item a class is; lets the runtime branch without run-time type queries.
enum class TfsItemKind { Custom, Variable, StringVariable, Param, Proc, Type, Helper, Class, Designator, Expression };

class TfsCustomVariable : public TfsItemList {
public:
    TfsCustomVariable(const std::string& name, TfsVarType typ, const std::string& typeName);

    virtual void WriteValue(const plat::Variant& value);
    virtual plat::Variant ReadValue();
    // Reading without copying where the value is stored: the result refers either to the
    // item's own storage or to tmp. Valid until the item is next written.
    virtual const plat::Variant& Read(plat::Variant& tmp);

    TfsItemKind ItemKind() const { return kind_; }
    TfsCustomVariable* GetParam(int index) const { return static_cast<TfsCustomVariable*>(Child(index)); }
    int RequiredParamCount() const;
    plat::Variant& ValueSlot() { return value_; }
    // The display name of the kind ("Integer", "String", the class name, ...).
    std::string FullTypeName() const;

    const void* AddedBy = nullptr;
    bool IsMacro = false;
    bool IsReadOnly = false;
    std::string Name;
    bool NeedResult = true;
    TfsCustomVariable* RefItem = nullptr;
    std::string SourcePos;
    std::string SourceUnit;
    TfsVarType Typ;
    std::string TypeName;
    std::string UpperName;
    TfsGetVariableValueEvent OnGetVarValue;

protected:
    plat::Variant value_;
    TfsItemKind kind_ = TfsItemKind::Custom;
};

// A variable or constant; writing converts to the declared kind.
class TfsVariable : public TfsCustomVariable {
public:
    TfsVariable(const std::string& name, TfsVarType typ, const std::string& typeName);
    void WriteValue(const plat::Variant& value) override;
    plat::Variant ReadValue() override;
    const plat::Variant& Read(plat::Variant& tmp) override;
    // Stores a converted value (no read-only test): the work of WriteValue.
    void Store(const plat::Variant& value);
};

class TfsTypeVariable : public TfsCustomVariable {
public:
    TfsTypeVariable(const std::string& name, TfsVarType typ, const std::string& typeName)
        : TfsCustomVariable(name, typ, typeName) { kind_ = TfsItemKind::Type; }
};

// A Char or String variable: the text is kept as a native string, so that s[i] and s := s + x
// work on it in place.
class TfsStringVariable : public TfsVariable {
public:
    TfsStringVariable(const std::string& name, TfsVarType typ, const std::string& typeName);
    void WriteValue(const plat::Variant& value) override;
    plat::Variant ReadValue() override;
    const plat::Variant& Read(plat::Variant& tmp) override;
    const std::string& TextValue() const { return text_; }
    // The text for changing in place.
    std::string& Text()
    {
        dirty_ = true;
        return text_;
    }

private:
    std::string text_;
    bool dirty_ = false; // the stored value lags behind the text
};

class TfsParamItem : public TfsCustomVariable {
public:
    TfsParamItem(const std::string& name, TfsVarType typ, const std::string& typeName, bool optional, bool varParam);
    const plat::Variant& Read(plat::Variant&) override { return value_; }
    plat::Variant DefValue; // Null until the builder sets it
    bool IsOptional;
    bool IsVarParam;
};

// A script procedure or function; reading it runs it.
class TfsProcVariable : public TfsCustomVariable {
public:
    TfsProcVariable(const std::string& name, TfsVarType typ, const std::string& typeName, TfsScript* parent,
                    bool isFunc);
    ~TfsProcVariable() override;
    plat::Variant ReadValue() override;
    const plat::Variant& Read(plat::Variant& tmp) override;
    void WriteValue(const plat::Variant&) override {}
    // The call of the procedure by script code (a designator step of one item): the arguments of
    // the step passed, the procedure run, its result (Null for a procedure) written into result,
    // the by-reference parameters copied back.
    void Invoke(TfsDesignatorItem* step, bool needResult, plat::Variant& result);
    TfsScript* Prog() const { return prog_.get(); }
    bool Executing = false;
    bool IsFunc;
    // The variables and parameters of the local script (saved and restored around a
    // recursive call), collected on first use.
    const std::vector<TfsCustomVariable*>& LocalValues();
    void AddParam(std::unique_ptr<TfsParamItem> param);

    // Saves the locals of a procedure that is running already (a recursive call) and puts
    // them back when it goes; does nothing for a procedure that is not running, or for nullptr.
    // The saved values live on a stack of the procedure that is reused from call to call.
    class Frame {
    public:
        explicit Frame(TfsProcVariable* proc) : proc_(proc && proc->Executing ? proc : nullptr)
        {
            if (proc_)
                base_ = proc_->SaveLocals();
        }
        ~Frame() { Restore(); }
        // Puts the saved locals back now (once).
        void Restore()
        {
            if (proc_)
                proc_->RestoreLocals(base_);
            proc_ = nullptr;
        }
        Frame(const Frame&) = delete;
        Frame& operator=(const Frame&) = delete;

    private:
        TfsProcVariable* proc_;
        size_t base_ = 0;
    };

private:
    // Runs the procedure; the result (Null for a procedure) is stored or in tmp. Both inline in
    // the one file that calls them: every call of a procedure runs them.
    [[gnu::always_inline]] inline const plat::Variant& Call(plat::Variant& tmp);
    [[gnu::always_inline]] inline void Run();
    // The saved values' place on the stack. Scalar values (numbers, Booleans, dates), the
    // common case, are saved and put back as their type and bytes, without a Variant copy; other
    // values are copied to a stack of their own. The common case is kept small, so that it is
    // inlined into every recursive call; the rest (the first call, text locals, a deeper stack
    // than before, values that are not scalars) is out of line.
    size_t SaveLocals()
    {
        if (!plainLocals_) [[unlikely]]
            return SaveLocalsGeneral();
        const size_t base = frameTop_;
        const size_t count = slots_.size();
        if (frameCapacity_ - base < count) [[unlikely]]
            GrowFrames(base + count);
        SavedLocal* saved = frames_.get() + base;
        plat::Variant* const* places = slots_.data();
        for (size_t i = 0; i < count; ++i) {
            const plat::Variant& slot = *places[i];
            if (slot.IsScalar()) [[likely]]
                saved[i] = {slot.ScalarBits(), slot.VarType()};
            else
                SaveHeld(base, i, slot);
        }
        frameTop_ = base + count;
        return base;
    }
    void RestoreLocals(size_t base)
    {
        if (!plainLocals_) [[unlikely]] {
            RestoreLocalsGeneral(base);
            return;
        }
        const SavedLocal* saved = frames_.get() + base;
        plat::Variant* const* places = slots_.data();
        for (size_t i = slots_.size(); i-- > 0;) {
            if (saved[i].type != kHeld) [[likely]]
                places[i]->SetScalarBits(saved[i].type, saved[i].bits);
            else
                RestoreHeld(*places[i]);
        }
        frameTop_ = base;
    }
    [[gnu::noinline]] size_t SaveLocalsGeneral();
    [[gnu::noinline]] void RestoreLocalsGeneral(size_t base);
    [[gnu::noinline]] void GrowFrames(size_t size);
    // Saves a value that is not a scalar as local i of the frame at base; when that fails, the
    // values this frame saved before it are dropped again.
    [[gnu::noinline]] void SaveHeld(size_t base, size_t i, const plat::Variant& value);
    // Puts back the value saved last on held_ (the locals are put back in reverse order).
    [[gnu::noinline]] void RestoreHeld(plat::Variant& slot);
    std::unique_ptr<TfsScript> prog_;
    TfsVariable* result_ = nullptr; // Result of a function
    plat::Variant resultInit_; // what Result holds when a call starts
    std::vector<TfsCustomVariable*> locals_;
    std::vector<plat::Variant*> slots_; // the locals' value slots, in the order of locals_
    bool localsKnown_ = false;
    bool plainLocals_ = false; // the locals are known and none is a string variable (saved as its text)
    TfsScript* main_ = nullptr; // the main program above the procedure, once known
    TfsScript* root_ = nullptr; // the root of its chain, once known
    // A saved local: a scalar's type and bytes, or kHeld for a value saved on held_.
    struct SavedLocal {
        uint64_t bits = 0;
        plat::TVarType type = plat::varEmpty;
    };
    static constexpr plat::TVarType kHeld = 0xFFFF;
    std::unique_ptr<SavedLocal[]> frames_; // saved locals of the calls under way, outermost first
    size_t frameCapacity_ = 0;
    size_t frameTop_ = 0;
    std::vector<plat::Variant> held_; // the saved values that are not scalars, last saved last
};

// Members acting on the value of the item before them in a designator.
class TfsCustomHelper : public TfsCustomVariable {
public:
    TfsCustomHelper(const std::string& name, TfsVarType typ, const std::string& typeName)
        : TfsCustomVariable(name, typ, typeName) { kind_ = TfsItemKind::Helper; }
    TfsCustomVariable* ParentRef = nullptr;
    plat::Variant ParentValue;
    TfsScript* Script = nullptr;
};

// Element of the variant array held by the parent reference.
class TfsArrayHelper : public TfsCustomHelper {
public:
    // count -1: three parameters, the second and third optional.
    TfsArrayHelper(const std::string& name, int paramCount, TfsVarType typ, const std::string& typeName);
    plat::Variant ReadValue() override;
    void WriteValue(const plat::Variant& value) override;
    // Element access shared with the array designator: Null when the value is no array of 1 to 3
    // dimensions or has more dimensions than indices are given.
    static void ReadElement(const plat::Variant& array, const int* indices, int count, plat::Variant& out);
    static void PutElement(plat::Variant& array, const int* indices, int count, const plat::Variant& value);
};

// Character of the parent value's text.
class TfsStringHelper : public TfsCustomHelper {
public:
    TfsStringHelper();
    plat::Variant ReadValue() override;
    void WriteValue(const plat::Variant& value) override;
};

// Character access shared by the string helper and the string designator; positions outside
// the text raise ERangeError.
std::string fsGetStringChar(const std::string& text, const plat::Variant& index);
void fsSetStringChar(std::string& text, const plat::Variant& index, const plat::Variant& value);

class TfsPropertyHelper : public TfsCustomHelper {
public:
    TfsPropertyHelper(const std::string& name, TfsVarType typ, const std::string& typeName);
    plat::Variant ReadValue() override;
    void WriteValue(const plat::Variant& value) override;
    const TfsClassType* ClassRef = nullptr;
    bool IsPublished = false;
    const TfsPublishedObjectView* View = nullptr; // of a published property, when it has one
    TfsPropertyGetHandler OnGetValue;
    TfsPropertySetHandler OnSetValue;

private:
    // The published property of the object's class (none when the class has none of this name),
    // found by name once per class: a script reads and writes the same property row after row.
    const plat::TPropInfo* PublishedProp(const QObject* object);
    const QMetaObject* propClass_ = nullptr;
    std::optional<plat::TPropInfo> prop_;
};

class TfsMethodHelper : public TfsCustomHelper {
public:
    // Built from a declaration such as "function Copy(s: String; from, count: Integer): String".
    TfsMethodHelper(const std::string& syntax, TfsScript* script);
    plat::Variant ReadValue() override;
    void WriteValue(const plat::Variant& value) override;
    plat::Variant GetParamValue(int index);
    void SetParamValue(int index, const plat::Variant& value);
    int ParamCount() const { return Count(); }

    std::string Category;
    const TfsClassType* ClassRef = nullptr;
    std::string Description;
    bool IndexMethod = false;
    TfsArrayCallHandler OnCall;
    TfsHelperCallHandler OnCallHelper;
    plat::Variant SetValue; // the value being assigned to an indexed property
    std::string Syntax;

private:
    TfsObjectRef Instance() const;
    const std::string& GetName();
    plat::Variant params_;
    std::string getName_;
};

// A component owned by an object, reached by name.
class TfsComponentHelper : public TfsCustomHelper {
public:
    explicit TfsComponentHelper(QObject* component);
    plat::Variant ReadValue() override;

private:
    QPointer<QObject> component_;
};

// A script class bound to a host class.
class TfsClassVariable : public TfsCustomVariable {
public:
    TfsClassVariable(const TfsClassType* cls, const std::string& ancestor, TfsScript* script);
    ~TfsClassVariable() override;
    plat::Variant ReadValue() override;

    TfsMethodHelper* AddMethod(const std::string& syntax, const TfsHelperCallHandler& handler);
    TfsMethodHelper* AddConstructor(const std::string& syntax, const TfsHelperCallHandler& handler);
    TfsPropertyHelper* AddProperty(const std::string& name, const std::string& typeName,
                                   const TfsPropertyGetHandler& getter, const TfsPropertySetHandler& setter = {});
    TfsMethodHelper* AddIndexProperty(const std::string& name, const std::string& params, const std::string& typeName,
                                      const TfsHelperCallHandler& handler, bool readOnly = false);
    TfsMethodHelper* AddDefaultProperty(const std::string& name, const std::string& params, const std::string& typeName,
                                        const TfsHelperCallHandler& handler, bool readOnly = false);
    void AddComponent(QObject* component);
    // Adds a member made elsewhere (event members).
    void AddHelper(std::unique_ptr<TfsCustomHelper> member) { AddMember(std::move(member)); }
    void AddPublishedProperties();
    // The member of that name here or in the script ancestors; nullptr when none.
    TfsCustomHelper* FindMember(const std::string& name) const;
    int MembersCount() const { return members_.Count(); }
    TfsCustomHelper* Members(int index) const { return static_cast<TfsCustomHelper*>(members_.Child(index)); }

    std::string AncestorName;
    const TfsClassType* ClassRef;
    TfsCustomHelper* DefProperty = nullptr;
    TfsScript* Script;

private:
    template <class T>
    T* AddMember(std::unique_ptr<T> member)
    {
        return members_.AddChild(std::move(member));
    }
    TfsItemList members_;
};

} // namespace script

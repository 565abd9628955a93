#pragma once
// Designators: the access paths of a script (a.b[c].d(e)). Every step refers to the item it
// accesses, resolved when the program is built; a designator whose members cannot be resolved
// before the program runs keeps its program-form element and is resolved on first use.
#include <algorithm>
#include <memory>
#include <string>

#include "script/fs_expression.h"
#include "script/fs_items.h"
#include "script/fs_xml.h"

namespace script {

class TfsDesignatorItem : public TfsItemList {
public:
    TfsCustomVariable* Ref = nullptr;
    std::string SourcePos;
    bool Flag = false; // an index on a class's default property, or an indexed property given its index
    // Filled when the designator is finished.
    bool IsDesignator = false;
    bool IsProc = false;
    bool IsHelper = false;
    std::vector<int> VarParams; // indices of by-reference parameters
    TfsCustomVariable* Arg(int index) const { return static_cast<TfsCustomVariable*>(Child(index)); }
};

class TfsDesignator : public TfsCustomVariable {
public:
    explicit TfsDesignator(TfsScript* script);
    ~TfsDesignator() override;
    plat::Variant ReadValue() override;
    const plat::Variant& Read(plat::Variant& tmp) override;
    void WriteValue(const plat::Variant& value) override;

    TfsDesignatorItem* Item(int index) const { return static_cast<TfsDesignatorItem*>(Child(index)); }
    int ItemCount() const { return Count(); }
    // Classifies the designator and takes kind, type name and read-only flag from its last item.
    void Finalize();
    // Takes the steps and fields of another designator (which is left empty).
    void TakeOver(TfsDesignator* other);
    // Keeps a program-form element to be resolved on first use.
    void SetLateBinding(const TfsXMLItem& element);
    bool IsLateBound() const { return lateBindingXML_ != nullptr; }
    // Kind 4, read: the call without the general walk; the result is in result.
    void CallProc(plat::Variant& result)
    {
        TfsDesignatorItem* step = Item(0);
        static_cast<TfsProcVariable*>(step->Ref)->Invoke(step, NeedResult, result);
    }
    // Kind 5: reads the property into result, or writes writeValue to it, without the walk.
    void VariableProperty(plat::Variant& result, const plat::Variant* writeValue);
    // Kind 6, read: the call without the walk; the result is in result.
    void CallFunction(plat::Variant& result);

    // 1 variable, 2 string character, 3 array element, 4 script procedure call, 5 property of the
    // object a variable holds (Memo1.Visible), 6 call of a registered function (Get('x')),
    // 0 general
    int Kind = 0;
    bool LateBinding = false;
    TfsScript* MainProg;
    TfsScript* Script;
    TfsCustomVariable* Ref1 = nullptr;
    TfsCustomVariable* Ref2 = nullptr;

protected:
    void ResolveLate();
    // Walks the steps; with a value to write, the last step is written.
    void Evaluate(plat::Variant& result, const plat::Variant* writeValue);

private:
    void Classify();
    void RunStep(int index, plat::Variant& current, TfsCustomVariable*& previous, const plat::Variant* writeValue);
    std::unique_ptr<TfsXMLDocument> lateBindingXML_;
};

// The value of an argument of a designator step; arguments are expressions, whose tree is read
// directly.
inline const plat::Variant& fsArgumentValue(TfsCustomVariable* arg, plat::Variant& tmp)
{
    return arg->ItemKind() == TfsItemKind::Expression ? static_cast<TfsExpression*>(arg)->Root()->Eval(tmp)
                                                      : arg->Read(tmp);
}

// Writes a parameter of a call.
inline void fsWriteParameter(TfsCustomVariable* param, const plat::Variant& value)
{
    if (param->ItemKind() == TfsItemKind::Param && !param->IsReadOnly)
        fsAssign(param->ValueSlot(), value); // what writing a parameter does
    else
        param->WriteValue(value);
}

// Passes several arguments, or the source texts of a macro's, to the first count parameters of
// the step's item: every argument is evaluated before any parameter is written.
void fsPassArgumentList(TfsDesignatorItem* step, TfsCustomVariable* item, int count);

// Passes the arguments of a designator step to the parameters of its item. A single argument,
// the usual call of a script function, is computed in scratch (scratch space of the caller that
// nothing reads before the call has ended) and a computed value handed over, not copied: the
// call does not hold a text twice.
[[gnu::always_inline]] inline void fsPassArguments(TfsDesignatorItem* step, TfsCustomVariable* item,
                                                   plat::Variant& scratch)
{
    const int count = std::min(item->Count(), step->Count());
    if (count != 1 || item->IsMacro) {
        if (count > 0)
            fsPassArgumentList(step, item, count);
        return;
    }
    TfsCustomVariable* param = item->GetParam(0);
    const plat::Variant& value = fsArgumentValue(step->Arg(0), scratch);
    if (value.VarType() == plat::varInteger || &value != &scratch) {
        fsWriteParameter(param, value);
    } else if (param->ItemKind() == TfsItemKind::Param && !param->IsReadOnly) {
        param->ValueSlot() = std::move(scratch);
        scratch = plat::Variant();
    } else {
        param->WriteValue(value);
    }
}

// Copies the by-reference parameters of the step's item back to its arguments after the call.
// The locals of the caller of a recursive call are put back first (frame): in a recursive call
// an argument may be one of them.
void fsCopyVarParams(TfsDesignatorItem* step, TfsCustomVariable* item, TfsProcVariable::Frame& frame);

// A single variable.
class TfsVariableDesignator : public TfsDesignator {
public:
    using TfsDesignator::TfsDesignator;
    plat::Variant ReadValue() override { return RefItem->ReadValue(); }
    const plat::Variant& Read(plat::Variant& tmp) override { return RefItem->Read(tmp); }
    void WriteValue(const plat::Variant& value) override { RefItem->WriteValue(value); }
};

// s[i] on a string variable.
class TfsStringDesignator : public TfsDesignator {
public:
    using TfsDesignator::TfsDesignator;
    plat::Variant ReadValue() override;
    const plat::Variant& Read(plat::Variant& tmp) override;
    void WriteValue(const plat::Variant& value) override;
};

// a[i, j] on an array variable.
class TfsArrayDesignator : public TfsDesignator {
public:
    using TfsDesignator::TfsDesignator;
    plat::Variant ReadValue() override;
    const plat::Variant& Read(plat::Variant& tmp) override;
    void WriteValue(const plat::Variant& value) override;

private:
    int Indices(int* out);
};

// A set constructor [a, b..c]: nil children stand for ranges.
class TfsSetExpression : public TfsCustomVariable {
public:
    TfsSetExpression() : TfsCustomVariable("", vkVariant, "") {}
    bool Contains(const plat::Variant& value);
    plat::Variant ReadValue() override;
    void AddElement(std::unique_ptr<TfsExpression> expression) { AddChild(std::move(expression)); }
    void AddRange() { AddChild(std::unique_ptr<TfsItemList>()); }
};

} // namespace script

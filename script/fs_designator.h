#pragma once
// Designators: the access paths of a script (a.b[c].d(e)). Every step refers to the item it
// accesses, resolved when the program is built; a designator whose members cannot be resolved
// before the program runs keeps its program-form element and is resolved on first use.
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
    void CallProc(plat::Variant& result);
    // Kind 5: reads the property into result, or writes writeValue to it, without the walk.
    void VariableProperty(plat::Variant& result, const plat::Variant* writeValue);

    // 1 variable, 2 string character, 3 array element, 4 script procedure call, 5 property of the
    // object a variable holds (Memo1.Visible), 0 general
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

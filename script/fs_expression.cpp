#include "script/fs_expression.h"

#include <algorithm>
#include <cassert>

#include "platform/rtl/strings.h"
#include "script/fs_designator.h"
#include "script/fs_messages.h"
#include "script/fs_script.h"
#include "script/fs_stack.h"

namespace script {

namespace {

enum OpCode {
    opNone = 0, opGreat, opLess, opLessEq, opGreatEq, opNonEq, opEq, opPlus, opMinus, opOr, opXor,
    opMul, opDivFloat, opDivInt, opMod, opAnd, opShl, opShr, opLeftBracket, opRightBracket, opNot,
    opUnMinus, opIn, opIs
};

inline bool BothInt(const plat::Variant& a, const plat::Variant& b)
{
    return a.VarType() == plat::varInteger && b.VarType() == plat::varInteger;
}

const plat::Variant kTrue(true);
const plat::Variant kFalse(false);

inline const plat::Variant& BoolValue(bool v) { return v ? kTrue : kFalse; }

[[gnu::noinline]] const plat::Variant& WideResult(int64_t v, plat::Variant& out)
{
    out = plat::Variant(static_cast<long long>(v));
    return out;
}

// An Integer result, widened when it leaves the Integer range.
inline const plat::Variant& IntResult(int64_t v, plat::Variant& out)
{
    if (v != static_cast<int32_t>(v))
        return WideResult(v, out);
    out.SetInteger(static_cast<int32_t>(v));
    return out;
}

// A node with two operands. The left value is copied before the right operand runs when the
// right operand may call code that changes it.
class TBinaryNode : public TfsOperatorNode {
public:
    using TfsOperatorNode::TfsOperatorNode;
    // The operation on a left value given from outside (the node's Left is not used): the right
    // operand is evaluated and combined with it. The result is l, tmp or a stored value.
    virtual const plat::Variant& Apply(const plat::Variant& l, plat::Variant& tmp) = 0;
    bool CopyLeft = false;
};

// Binary operations: Derived::Compute(l, r, out) gives the result (out or a constant), called
// without a virtual dispatch.
template <class Derived>
class TBinaryOpNode : public TBinaryNode {
public:
    using TBinaryNode::TBinaryNode;
    const plat::Variant& Eval(plat::Variant& tmp) override
    {
        const plat::Variant* l = Left->Peek();
        const plat::Variant* r = Right->Peek();
        if (l && r)
            return Derived::Compute(*l, *r, tmp);
        return EvalOperands(tmp);
    }
    const plat::Variant& Apply(const plat::Variant& l, plat::Variant& tmp) override
    {
        plat::Variant rt;
        return Derived::Compute(l, Right->Eval(rt), tmp);
    }

private:
    // Evaluates the operands that are not stored values; apart, so that the stored-value case
    // stays a small function.
    [[gnu::noinline]] const plat::Variant& EvalOperands(plat::Variant& tmp)
    {
        const plat::Variant* l;
        plat::Variant lt, rt;
        l = &Left->Eval(lt);
        if (CopyLeft && l != &lt) {
            lt = *l;
            l = &lt;
        }
        return Derived::Compute(*l, Right->Eval(rt), tmp);
    }
};

class TNoneNode : public TfsOperatorNode {
public:
    TNoneNode() : TfsOperatorNode(opNone, 7) {}
    const plat::Variant& Eval(plat::Variant& tmp) override
    {
        if (Left)
            return Left->Eval(tmp);
        tmp = plat::Null();
        return tmp;
    }
};

template <int Code>
class TCompareNode : public TBinaryOpNode<TCompareNode<Code>> {
public:
    TCompareNode() : TBinaryOpNode<TCompareNode<Code>>(Code, 4) {}
    static bool Test(const plat::Variant& l, const plat::Variant& r)
    {
        int c;
        if (BothInt(l, r)) {
            const int x = l.RawInteger(), y = r.RawInteger();
            c = x < y ? -1 : (x > y ? 1 : 0);
        } else {
            c = plat::VarCompare(l, r);
        }
        switch (Code) {
        case opGreat: return c > 0;
        case opLess: return c < 0;
        case opLessEq: return c <= 0;
        case opGreatEq: return c >= 0;
        case opNonEq: return c != 0;
        default: return c == 0;
        }
    }
    static const plat::Variant& Compute(const plat::Variant& l, const plat::Variant& r, plat::Variant&)
    {
        return BoolValue(Test(l, r));
    }
    bool EvalBool() override
    {
        const plat::Variant* l = this->Left->Peek();
        const plat::Variant* r = this->Right->Peek();
        if (l && r)
            return Test(*l, *r);
        return TestOperands();
    }

private:
    [[gnu::noinline]] bool TestOperands()
    {
        const plat::Variant* l;
        plat::Variant lt, rt;
        l = &this->Left->Eval(lt);
        if (this->CopyLeft && l != &lt) {
            lt = *l;
            l = &lt;
        }
        return Test(*l, this->Right->Eval(rt));
    }
};
using TGreatNode = TCompareNode<opGreat>;
using TLessNode = TCompareNode<opLess>;
using TLessEqNode = TCompareNode<opLessEq>;
using TGreatEqNode = TCompareNode<opGreatEq>;
using TNonEqNode = TCompareNode<opNonEq>;
using TEqNode = TCompareNode<opEq>;

// + - *: Integer operands are computed directly.
template <int Code, plat::VarOp VOp, int Prio>
class TArithNode : public TBinaryOpNode<TArithNode<Code, VOp, Prio>> {
public:
    TArithNode() : TBinaryOpNode<TArithNode<Code, VOp, Prio>>(Code, Prio) {}
    static const plat::Variant& Compute(const plat::Variant& l, const plat::Variant& r, plat::Variant& out)
    {
        if (BothInt(l, r)) {
            const int64_t x = l.RawInteger(), y = r.RawInteger();
            return IntResult(VOp == plat::VarOp::Add ? x + y : VOp == plat::VarOp::Subtract ? x - y : x * y, out);
        }
        return ComputeVariant(l, r, out);
    }
    [[gnu::noinline]] static const plat::Variant& ComputeVariant(const plat::Variant& l, const plat::Variant& r,
                                                                 plat::Variant& out)
    {
        out = plat::VarBinaryOp(l, r, VOp);
        return out;
    }
};
using TPlusNode = TArithNode<opPlus, plat::VarOp::Add, 3>;
using TMinusNode = TArithNode<opMinus, plat::VarOp::Subtract, 3>;
using TMulNode = TArithNode<opMul, plat::VarOp::Multiply, 2>;

class TStrCatNode : public TBinaryOpNode<TStrCatNode> {
public:
    TStrCatNode() : TBinaryOpNode(opPlus, 3) {}
    static const plat::Variant& Compute(const plat::Variant& l, const plat::Variant& r, plat::Variant& out)
    {
        if (plat::VarIsStr(l))
            out = plat::Variant(l.AsString() + plat::VarToStr(r));
        else
            out = plat::VarBinaryOp(l, r, plat::VarOp::Add);
        return out;
    }
};

template <int Code, plat::VarOp VOp, int Prio>
class TVariantOpNode : public TBinaryOpNode<TVariantOpNode<Code, VOp, Prio>> {
public:
    TVariantOpNode() : TBinaryOpNode<TVariantOpNode<Code, VOp, Prio>>(Code, Prio) {}
    static const plat::Variant& Compute(const plat::Variant& l, const plat::Variant& r, plat::Variant& out)
    {
        if ((VOp == plat::VarOp::IntDivide || VOp == plat::VarOp::Modulus) && BothInt(l, r)) {
            const int x = l.RawInteger(), y = r.RawInteger();
            if (y != 0 && y != -1) {
                out.SetInteger(VOp == plat::VarOp::IntDivide ? x / y : x % y);
                return out;
            }
        }
        out = plat::VarBinaryOp(l, r, VOp);
        return out;
    }
};
using TDivFloatNode = TVariantOpNode<opDivFloat, plat::VarOp::Divide, 2>;
using TDivIntNode = TVariantOpNode<opDivInt, plat::VarOp::IntDivide, 2>;
using TModNode = TVariantOpNode<opMod, plat::VarOp::Modulus, 2>;
using TXorNode = TVariantOpNode<opXor, plat::VarOp::Xor, 3>;
using TShlNode = TVariantOpNode<opShl, plat::VarOp::ShiftLeft, 2>;
using TShrNode = TVariantOpNode<opShr, plat::VarOp::ShiftRight, 2>;

// and / or: in Boolean mode the right operand runs only when the left does not decide.
template <int Code, plat::VarOp VOp, int Prio>
class TLogicNode : public TBinaryOpNode<TLogicNode<Code, VOp, Prio>> {
    using Base = TBinaryOpNode<TLogicNode<Code, VOp, Prio>>;

public:
    TLogicNode() : Base(Code, Prio) {}
    const plat::Variant& Eval(plat::Variant& tmp) override
    {
        if (!this->OptimizeBool)
            return Base::Eval(tmp);
        const plat::Variant& l = this->Left->Eval(tmp);
        const bool decided = Code == opAnd ? !l.AsBoolean() : l.AsBoolean();
        if (decided) {
            if (&l != &tmp)
                tmp = l;
            return tmp;
        }
        return this->Right->Eval(tmp);
    }
    bool EvalBool() override
    {
        if (!this->OptimizeBool)
            return TfsExpressionNode::EvalBool();
        const bool l = this->Left->EvalBool();
        if (Code == opAnd ? !l : l)
            return l;
        return this->Right->EvalBool();
    }
    const plat::Variant& Apply(const plat::Variant& l, plat::Variant& tmp) override
    {
        if (!this->OptimizeBool)
            return Base::Apply(l, tmp);
        if (Code == opAnd ? !l.AsBoolean() : l.AsBoolean())
            return l;
        return this->Right->Eval(tmp);
    }
    static const plat::Variant& Compute(const plat::Variant& l, const plat::Variant& r, plat::Variant& out)
    {
        out = plat::VarBinaryOp(l, r, VOp);
        return out;
    }
};
using TOrNode = TLogicNode<opOr, plat::VarOp::Or, 3>;
using TAndNode = TLogicNode<opAnd, plat::VarOp::And, 2>;

// A long run of binary operations down the left side (a + b + c + ... as a long text may hold
// it), evaluated in a loop: the first operand, then each operation on the value so far. The
// same operations in the same order as the tree it replaces, without a call level per operation.
class TChainNode : public TfsExpressionNode {
public:
    // Takes over the operations down the left side of top, the lowest first.
    explicit TChainNode(TBinaryNode* top)
    {
        Typ = top->Typ;
        TypeName = top->TypeName;
        SourcePos = top->SourcePos;
        Parent = top->Parent;
        TfsExpressionNode* node = top;
        while (auto* binary = dynamic_cast<TBinaryNode*>(node)) {
            ops_.push_back(binary);
            node = binary->Left;
            binary->Left = nullptr;
        }
        std::reverse(ops_.begin(), ops_.end());
        Left = node;
        if (Left)
            Left->Parent = this;
        for (TBinaryNode* op : ops_)
            op->Parent = this;
    }
    ~TChainNode() override
    {
        std::vector<TfsExpressionNode*> pending(ops_.begin(), ops_.end());
        ops_.clear();
        FreeNodes(pending);
    }
    // One more operation on top of the chain: op's left operand is the chain so far.
    void Append(TBinaryNode* op)
    {
        assert(op->Left == this);
        op->Left = nullptr;
        op->Parent = this;
        ops_.push_back(op);
        Typ = op->Typ;
        TypeName = op->TypeName;
        SourcePos = op->SourcePos;
    }
    int Priority() const override { return 0; }
    void ChildSlots(std::vector<TfsExpressionNode**>& childSlots) override
    {
        TfsExpressionNode::ChildSlots(childSlots);
        for (TBinaryNode* op : ops_)
            if (op->Right)
                childSlots.push_back(&op->Right);
    }
    const plat::Variant& Eval(plat::Variant& tmp) override
    {
        plat::Variant value;
        if (const plat::Variant& first = Left->Eval(value); &first != &value)
            value = first;
        for (TBinaryNode* op : ops_) {
            plat::Variant t;
            const plat::Variant& next = op->Apply(value, t);
            if (&next == &t)
                value = std::move(t);
            else if (&next != &value)
                value = next;
        }
        tmp = std::move(value);
        return tmp;
    }

private:
    std::vector<TBinaryNode*> ops_; // owned; their Left is empty
};

// Put above every few levels of a deep tree: evaluating the tree goes as deep as the tree, so
// on the way down the stack is looked at, and a tree deeper than the stack can take ends with
// the script error "Stack overflow".
class TStackGuardNode : public TfsExpressionNode {
public:
    explicit TStackGuardNode(TfsExpressionNode* inner)
    {
        Typ = inner->Typ;
        TypeName = inner->TypeName;
        SourcePos = inner->SourcePos;
        TreeShape = inner->TreeShape;
        Parent = inner->Parent;
        Left = inner;
        inner->Parent = this;
    }
    int Priority() const override { return 0; }
    const plat::Variant& Eval(plat::Variant& tmp) override
    {
        if (fsStackLow()) [[unlikely]]
            fsRaiseStackOverflow(SourcePos);
        return Left->Eval(tmp);
    }
    bool EvalBool() override
    {
        if (fsStackLow()) [[unlikely]]
            fsRaiseStackOverflow(SourcePos);
        return Left->EvalBool();
    }
};

// Operations in a row down the left side from which a chain is made.
constexpr int kChainLength = 16;
// Tree levels between two stack guards.
constexpr int kGuardStep = 16;

class TLeftBracketNode : public TfsOperatorNode {
public:
    TLeftBracketNode() : TfsOperatorNode(opLeftBracket, 6) {}
    const plat::Variant& Eval(plat::Variant& tmp) override { return Left->Eval(tmp); }
};

class TRightBracketNode : public TfsOperatorNode {
public:
    TRightBracketNode() : TfsOperatorNode(opRightBracket, 5) {}
    const plat::Variant& Eval(plat::Variant& tmp) override
    {
        tmp = plat::Null();
        return tmp;
    }
};

class TNotNode : public TfsOperatorNode {
public:
    TNotNode() : TfsOperatorNode(opNot, 1) {}
    const plat::Variant& Eval(plat::Variant& tmp) override
    {
        plat::Variant t;
        const plat::Variant& v = Left->Eval(t);
        if (v.VarType() == plat::varBoolean)
            return BoolValue(!v.AsBoolean());
        tmp = plat::VarNot(v);
        return tmp;
    }
};

class TUnMinusNode : public TfsOperatorNode {
public:
    TUnMinusNode() : TfsOperatorNode(opUnMinus, 1) {}
    const plat::Variant& Eval(plat::Variant& tmp) override
    {
        plat::Variant t;
        tmp = plat::VarNeg(Left->Eval(t));
        return tmp;
    }
};

class TInNode : public TfsOperatorNode {
public:
    TInNode() : TfsOperatorNode(opIn, 4) {}
    const plat::Variant& Eval(plat::Variant& tmp) override
    {
        plat::Variant lt;
        const plat::Variant l = Left->Eval(lt);
        if (auto* set = dynamic_cast<TfsSetNode*>(Right)) {
            tmp = plat::Variant(set->SetExpression()->Contains(l));
            return tmp;
        }
        plat::Variant rt;
        const plat::Variant& a = Right->Eval(rt);
        bool found = false;
        if (a.IsArray()) {
            const int high = a.HighBound(1);
            for (int i = a.LowBound(1); i <= high && !found; ++i) {
                found = l == a.GetElement({i});
                if (!found && i < high - 1 && a.GetElement({i + 1}).IsNull()) {
                    found = l >= a.GetElement({i}) && l <= a.GetElement({i + 2});
                    i += 2;
                }
            }
        }
        tmp = plat::Variant(found);
        return tmp;
    }
};

class TIsNode : public TfsOperatorNode {
public:
    TIsNode() : TfsOperatorNode(opIs, 4) {}
    const plat::Variant& Eval(plat::Variant& tmp) override
    {
        plat::Variant lt;
        const TfsObjectRef object = fsVariantToObject(Left->Eval(lt));
        bool result = false;
        if (auto* node = dynamic_cast<TfsDesignatorNode*>(Right); node && object.Class)
            if (node->Designator()->ItemCount() > 0)
                if (auto* cls = dynamic_cast<TfsClassVariable*>(node->Designator()->Item(0)->Ref))
                    result = object.Object && object.Class->InheritsFrom(cls->ClassRef);
        tmp = plat::Variant(result);
        return tmp;
    }
};

TfsOperatorNode* CreateOperatorNode(const std::string& upper)
{
    if (upper == " ") return new TNoneNode;
    if (upper == ">") return new TGreatNode;
    if (upper == "<") return new TLessNode;
    if (upper == "<=") return new TLessEqNode;
    if (upper == ">=") return new TGreatEqNode;
    if (upper == "<>") return new TNonEqNode;
    if (upper == "=") return new TEqNode;
    if (upper == "+") return new TPlusNode;
    if (upper == "STRCAT") return new TStrCatNode;
    if (upper == "-") return new TMinusNode;
    if (upper == "OR") return new TOrNode;
    if (upper == "XOR") return new TXorNode;
    if (upper == "*") return new TMulNode;
    if (upper == "/") return new TDivFloatNode;
    if (upper == "DIV") return new TDivIntNode;
    if (upper == "MOD") return new TModNode;
    if (upper == "AND") return new TAndNode;
    if (upper == "SHL") return new TShlNode;
    if (upper == "SHR") return new TShrNode;
    if (upper == "(") return new TLeftBracketNode;
    if (upper == ")") return new TRightBracketNode;
    if (upper == "NOT") return new TNotNode;
    if (upper == "UNMINUS") return new TUnMinusNode;
    if (upper == "IN") return new TInNode;
    if (upper == "IS") return new TIsNode;
    return nullptr;
}

TfsVarType ConstKind(const plat::Variant& value)
{
    switch (value.VarType()) {
    case plat::varBoolean: return vkBoolean;
    case plat::varSingle:
    case plat::varDouble:
    case plat::varCurrency: return vkFloat;
    case plat::varOleStr:
    case plat::varString: return vkString;
    default: return vkInteger;
    }
}

// Whether evaluating the node itself may run code; the children's part is added by the caller.
bool RunsCode(const TfsExpressionNode* node)
{
    if (auto* d = dynamic_cast<const TfsDesignatorNode*>(node))
        return !dynamic_cast<const TfsVariableDesignator*>(d->Designator());
    return dynamic_cast<const TfsSetNode*>(node) != nullptr;
}

struct CheckResult {
    TfsVarType kind;
    std::string typeName;
};

CheckResult ResultOf(const TfsExpressionNode* node)
{
    return node ? CheckResult{node->Typ, node->TypeName} : CheckResult{vkVariant, ""};
}

// The type check of one operator node whose operands have been checked: gives the node its
// kind and reports an incompatible operation in errorPos (the first one found).
void CheckOperator(TfsOperatorNode* op, const TfsScript* script, std::string& errorPos)
{
    const CheckResult l = ResultOf(op->Left);
    const CheckResult r = ResultOf(op->Right);
    if (l.kind == vkBoolean && r.kind == vkBoolean)
        op->OptimizeBool = true;
    if (auto* binary = dynamic_cast<TBinaryNode*>(op))
        binary->CopyLeft = op->Right && op->Right->TreeShape.mayRunCode;
    const int code = op->Op;
    bool fail;
    if (code == opIs && l.kind == vkClass && r.kind == vkClass) {
        fail = false;
    } else {
        fail = !fsKindsCompatible(l.kind, l.typeName, r.kind, r.typeName, script);
        if (!fail) {
            switch (l.kind) {
            case vkBoolean:
                fail = !(code == opNonEq || code == opEq || code == opOr || code == opXor || code == opAnd || code == opNot);
                break;
            case vkChar:
            case vkString: fail = !((code >= opGreat && code <= opPlus) || code == opIn); break;
            case vkClass:
            case vkArray: fail = !(code == opNonEq || code == opEq); break;
            default: break;
            }
        }
    }
    CheckResult result = l;
    if (fail) {
        if (errorPos.empty())
            errorPos = op->SourcePos;
    } else {
        if ((l.kind == vkInteger && r.kind == vkFloat) || (l.kind == vkFloat && r.kind == vkInteger))
            result.kind = vkFloat;
        if (l.kind == vkInteger && r.kind == vkInteger && code == opDivFloat)
            result.kind = vkFloat;
        if ((code >= opGreat && code <= opEq) || code == opIn || code == opIs)
            result.kind = vkBoolean;
    }
    op->Typ = result.kind;
    op->TypeName = result.typeName;
}

// Calls visit(slot) for every node of the tree in slot, children before their parent, without
// recursion; visit may put another node into the slot.
template <class Visit>
void WalkChildrenFirst(TfsExpressionNode*& root, Visit visit)
{
    struct Entry {
        TfsExpressionNode** slot;
        bool expanded;
    };
    std::vector<Entry> stack{{&root, false}};
    std::vector<TfsExpressionNode**> children;
    while (!stack.empty()) {
        if (stack.back().expanded) {
            TfsExpressionNode** slot = stack.back().slot;
            stack.pop_back();
            visit(*slot);
            continue;
        }
        stack.back().expanded = true;
        children.clear();
        (*stack.back().slot)->ChildSlots(children);
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back({*it, false});
    }
}

// Finishes one node whose children are finished: its type, what it may run, its shape; a long
// run of operations down the left side becomes a chain, and every few levels of a deep tree
// get a stack guard.
void FinishNode(TfsExpressionNode*& slot, const TfsScript* script, std::string& errorPos)
{
    TfsExpressionNode* node = slot;
    auto* op = dynamic_cast<TfsOperatorNode*>(node);
    if (op)
        CheckOperator(op, script, errorPos);
    auto* binary = dynamic_cast<TBinaryNode*>(node);
    if (binary) {
        if (auto* chain = dynamic_cast<TChainNode*>(binary->Left)) {
            // The chain grows by one operation: its shape takes in the new right operand.
            chain->Append(binary);
            slot = chain;
            if (const TfsExpressionNode* right = binary->Right) {
                chain->TreeShape.height = std::max(chain->TreeShape.height, right->TreeShape.height + 1);
                chain->TreeShape.mayRunCode = chain->TreeShape.mayRunCode || right->TreeShape.mayRunCode;
            }
            return;
        } else {
            binary->TreeShape.chain = 1 + (binary->Left ? binary->Left->TreeShape.chain : 0);
            if (binary->TreeShape.chain >= kChainLength)
                node = slot = new TChainNode(binary);
        }
    }
    std::vector<TfsExpressionNode**> children;
    node->ChildSlots(children);
    TfsExpressionNode::Shape& shape = node->TreeShape;
    shape.height = 1;
    shape.mayRunCode = RunsCode(node);
    for (TfsExpressionNode** child : children) {
        shape.height = std::max(shape.height, (*child)->TreeShape.height + 1);
        shape.mayRunCode = shape.mayRunCode || (*child)->TreeShape.mayRunCode;
    }
    if (!binary)
        shape.chain = 0;
    if (shape.height % kGuardStep == 0)
        slot = new TStackGuardNode(node);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Nodes

TfsExpressionNode::~TfsExpressionNode()
{
    std::vector<TfsExpressionNode*> pending;
    for (TfsExpressionNode* child : {Left, Right})
        if (child)
            pending.push_back(child);
    Left = Right = nullptr;
    FreeNodes(pending);
}

void TfsExpressionNode::ChildSlots(std::vector<TfsExpressionNode**>& childSlots)
{
    if (Left)
        childSlots.push_back(&Left);
    if (Right)
        childSlots.push_back(&Right);
}

void TfsExpressionNode::FreeNodes(std::vector<TfsExpressionNode*>& pending)
{
    std::vector<TfsExpressionNode**> childSlots;
    while (!pending.empty()) {
        TfsExpressionNode* node = pending.back();
        pending.pop_back();
        childSlots.clear();
        node->ChildSlots(childSlots);
        for (TfsExpressionNode** slot : childSlots) {
            pending.push_back(*slot);
            *slot = nullptr;
        }
        delete node;
    }
}

plat::Variant TfsExpressionNode::ReadValue()
{
    plat::Variant tmp;
    return Eval(tmp);
}

void TfsExpressionNode::AddNode(TfsExpressionNode* node)
{
    if (!Left)
        Left = node;
    else
        Right = node;
    if (node)
        node->Parent = this;
}

void TfsExpressionNode::RemoveNode(TfsExpressionNode* node)
{
    if (Left == node)
        Left = nullptr;
    else if (Right == node)
        Right = nullptr;
}

TfsOperandNode::TfsOperandNode(const plat::Variant& value)
{
    value_ = value;
    Typ = ConstKind(value);
    peek_ = &value_;
}

TfsDesignatorNode::TfsDesignatorNode(TfsDesignator* designator) : TfsOperandNode(plat::Null()), designator_(designator)
{
    var_ = dynamic_cast<TfsVariableDesignator*>(designator) ? designator->RefItem : designator;
    peek_ = nullptr;
    if (var_->ItemKind() == TfsItemKind::Param || var_->ItemKind() == TfsItemKind::Variable) {
        peek_ = &var_->ValueSlot();
        if (var_->ItemKind() == TfsItemKind::Variable)
            peekVar_ = var_;
    }
    if (designator->Kind == 4 && !designator->IsLateBound())
        call_ = designator;
    Typ = designator->Typ;
    TypeName = designator->TypeName;
}

TfsDesignatorNode::~TfsDesignatorNode() { delete designator_; }

const plat::Variant& TfsDesignatorNode::Eval(plat::Variant& tmp)
{
    if (const plat::Variant* value = Peek())
        return *value;
    if (fsStackLow()) [[unlikely]] // arguments and indices may nest calls without end
        fsRaiseStackOverflow(SourcePos);
    if (call_) {
        call_->CallProc(tmp);
        return tmp;
    }
    return var_->Read(tmp);
}

TfsSetNode::TfsSetNode(TfsSetExpression* set) : TfsOperandNode(plat::Null()), set_(set)
{
    Typ = vkVariant;
    peek_ = nullptr;
}

TfsSetNode::~TfsSetNode() { delete set_; }

const plat::Variant& TfsSetNode::Eval(plat::Variant& tmp)
{
    tmp = set_->ReadValue();
    return tmp;
}

// ---------------------------------------------------------------------------------------------
// TfsExpression

TfsExpression::TfsExpression(TfsScript* script) : TfsCustomExpression("", vkVariant, ""), script_(script)
{
    root_ = new TNoneNode;
    current_ = root_;
}

TfsExpression::~TfsExpression() { delete root_; }

plat::Variant TfsExpression::ReadValue()
{
    plat::Variant tmp;
    return root_->Eval(tmp);
}

void TfsExpression::WriteValue(const plat::Variant& value)
{
    if (IsReadOnly)
        return;
    if (auto* node = dynamic_cast<TfsDesignatorNode*>(root_))
        node->Designator()->WriteValue(value);
}

void TfsExpression::AddOperand(TfsExpressionNode* node)
{
    node->SourcePos = CurSource;
    current_->AddNode(node);
    current_ = node;
}

void TfsExpression::AddConst(const plat::Variant& value) { AddOperand(new TfsOperandNode(value)); }

void TfsExpression::AddDesignator(TfsDesignator* designator) { AddOperand(new TfsDesignatorNode(designator)); }

void TfsExpression::AddSet(TfsSetExpression* set) { AddOperand(new TfsSetNode(set)); }

void TfsExpression::AddOperator(const std::string& op)
{
    const std::string upper = plat::UpperCase(op);
    TfsOperatorNode* node = CreateOperatorNode(upper);
    if (!node)
        throw plat::Exception(SInvalidLanguage);
    node->SourcePos = CurSource;
    if (upper == "(" || upper == "UNMINUS" || upper == "NOT") {
        current_->AddNode(node);
        current_ = node;
        return;
    }
    if (upper == ")") {
        delete node;
        TfsExpressionNode* bracket = current_;
        while (bracket->Priority() <= 5 && bracket->Parent)
            bracket = bracket->Parent;
        if (bracket == root_ || bracket->Priority() != 6)
            return;
        TfsExpressionNode* parent = bracket->Parent;
        TfsExpressionNode* inner = bracket->Left;
        bracket->Left = nullptr;
        if (parent->Left == bracket)
            parent->Left = inner;
        else
            parent->Right = inner;
        if (inner)
            inner->Parent = parent;
        delete bracket;
        current_ = inner ? inner : parent;
        return;
    }
    if (current_ == root_) {
        root_->AddNode(node);
        current_ = node;
        return;
    }
    TfsExpressionNode* c = current_->Parent;
    TfsExpressionNode* b = current_;
    if (current_->Priority() == 6) {
        c = current_;
        b = nullptr;
    }
    while (c->Parent && c->Priority() <= node->Priority()) {
        b = c;
        c = c->Parent;
    }
    if (b)
        c->RemoveNode(b);
    c->AddNode(node);
    if (b)
        node->AddNode(b);
    current_ = node;
}

std::string TfsExpression::Finalize()
{
    TfsExpressionNode* tree = root_->Left;
    root_->Left = nullptr;
    delete root_;
    if (!tree)
        tree = new TfsOperandNode(plat::Null());
    tree->Parent = nullptr;
    root_ = current_ = tree;
    std::string errorPos;
    WalkChildrenFirst(root_, [&](TfsExpressionNode*& slot) { FinishNode(slot, script_, errorPos); });
    current_ = root_;
    Typ = root_->Typ;
    TypeName = root_->TypeName;
    auto* node = dynamic_cast<TfsDesignatorNode*>(root_);
    IsReadOnly = !(node && !node->Designator()->IsReadOnly);
    return errorPos;
}

std::string TfsExpression::Optimize(TfsDesignator* target)
{
    auto* d = dynamic_cast<TfsVariableDesignator*>(target);
    auto* op = dynamic_cast<TfsOperatorNode*>(root_);
    if (!d || !op || !(op->Op == opPlus || op->Op == opMinus || op->Op == opMul || op->Op == opDivFloat))
        return " ";
    auto sameVariable = [d](TfsExpressionNode* n) {
        auto* node = dynamic_cast<TfsDesignatorNode*>(n);
        return node && dynamic_cast<TfsVariableDesignator*>(node->Designator()) &&
               node->Designator()->RefItem == d->RefItem;
    };
    const char* texts[] = {"+", "-", "*", "/"};
    const int index = op->Op == opPlus ? 0 : op->Op == opMinus ? 1 : op->Op == opMul ? 2 : 3;
    TfsExpressionNode* keep = nullptr;
    if (sameVariable(op->Left)) {
        keep = op->Right;
        op->Right = nullptr;
    } else if (sameVariable(op->Right) && (op->Op == opPlus || op->Op == opMul) && d->RefItem->Typ != vkString &&
               d->RefItem->Typ != vkVariant) {
        keep = op->Left;
        op->Left = nullptr;
    }
    if (!keep)
        return " ";
    delete root_;
    root_ = current_ = keep;
    keep->Parent = nullptr;
    return texts[index];
}

TfsCustomVariable* TfsExpression::SingleItem() const
{
    if (auto* node = dynamic_cast<TfsDesignatorNode*>(root_))
        return node->Var();
    if (dynamic_cast<TfsOperandNode*>(root_) && !dynamic_cast<TfsSetNode*>(root_))
        return root_;
    return nullptr;
}

} // namespace script

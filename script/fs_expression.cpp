#include "script/fs_expression.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <typeinfo>

#include "platform/rtl/strings.h"
#include "script/fs_designator.h"
#include "script/fs_messages.h"
#include "script/fs_run_guard.h"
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

inline bool IsIntOrDouble(const plat::Variant& v)
{
    return v.VarType() == plat::varInteger || v.VarType() == plat::varDouble;
}

// The value of an Integer or Double as a double.
inline double NumberOf(const plat::Variant& v)
{
    return v.VarType() == plat::varInteger ? v.RawInteger() : std::bit_cast<double>(v.ScalarBits());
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
    // The right operand's value where it lies stored; a constant's is known once the tree is
    // finished.
    const plat::Variant* PeekRight() const { return RightConstant ? RightConstant : Right->Peek(); }
    bool CopyLeft = false;
    const plat::Variant* RightConstant = nullptr;
};

// Binary operations: Derived::Compute(l, r, out) gives the result (out or a constant), called
// without a virtual dispatch; it reads both operands before it writes out, which may be l.
template <class Derived>
class TBinaryOpNode : public TBinaryNode {
public:
    using TBinaryNode::TBinaryNode;
    const plat::Variant& Eval(plat::Variant& tmp) override
    {
        const plat::Variant* l = Left->Peek();
        const plat::Variant* r = PeekRight();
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
    // stays a small function. The left value is kept in tmp, the caller's scratch.
    [[gnu::noinline]] const plat::Variant& EvalOperands(plat::Variant& tmp)
    {
        const plat::Variant* l = &Left->Eval(tmp);
        if (CopyLeft && l != &tmp) {
            tmp = *l;
            l = &tmp;
        }
        plat::Variant rt;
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
        } else if (IsIntOrDouble(l) && IsIntOrDouble(r)) {
            // As the general comparison does for these: both as doubles (NaN equal to all).
            const double x = NumberOf(l), y = NumberOf(r);
            c = x < y ? -1 : (y < x ? 1 : 0);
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
        const plat::Variant* r = this->PeekRight();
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
        if (VOp == plat::VarOp::Add)
            fsCheckStringSize(l.TextView().size() + r.TextView().size());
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
        fsCheckStringSize(l.TextView().size() + r.TextView().size());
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
    explicit TChainNode(std::unique_ptr<TBinaryNode> top)
    {
        Typ = top->Typ;
        TypeName = top->TypeName;
        SourcePos = top->SourcePos;
        Parent = top->Parent;
        TfsNodePtr node = std::move(top);
        while (dynamic_cast<TBinaryNode*>(node.get())) {
            std::unique_ptr<TBinaryNode> binary(static_cast<TBinaryNode*>(node.release()));
            node = std::move(binary->Left);
            binary->Parent = this;
            ops_.push_back(std::move(binary));
        }
        std::reverse(ops_.begin(), ops_.end());
        Left = std::move(node);
        if (Left)
            Left->Parent = this;
    }
    ~TChainNode() override
    {
        std::vector<TfsNodePtr> pending;
        for (std::unique_ptr<TBinaryNode>& op : ops_)
            pending.push_back(std::move(op));
        FreeNodes(pending);
    }
    // One more operation on top of the chain; its left operand (this chain) has been taken out.
    void Append(std::unique_ptr<TBinaryNode> op)
    {
        assert(!op->Left);
        op->Parent = this;
        Typ = op->Typ;
        TypeName = op->TypeName;
        SourcePos = op->SourcePos;
        ops_.push_back(std::move(op));
    }
    int Priority() const override { return 0; }
    void ChildSlots(std::vector<TfsNodePtr*>& childSlots) override
    {
        TfsExpressionNode::ChildSlots(childSlots);
        for (std::unique_ptr<TBinaryNode>& op : ops_)
            if (op->Right)
                childSlots.push_back(&op->Right);
    }
    const plat::Variant& Eval(plat::Variant& tmp) override
    {
        plat::Variant value;
        if (const plat::Variant& first = Left->Eval(value); &first != &value)
            value = first;
        for (const std::unique_ptr<TBinaryNode>& op : ops_) {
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
    std::vector<std::unique_ptr<TBinaryNode>> ops_; // their Left is empty
};

// Put above every few levels of a deep tree: evaluating the tree goes as deep as the tree, so
// on the way down the stack is looked at, and a tree deeper than the stack can take ends with
// the script error "Stack overflow".
class TStackGuardNode : public TfsExpressionNode {
public:
    explicit TStackGuardNode(TfsNodePtr inner)
    {
        Typ = inner->Typ;
        TypeName = inner->TypeName;
        SourcePos = inner->SourcePos;
        TreeShape = inner->TreeShape;
        Parent = inner->Parent;
        inner->Parent = this;
        Left = std::move(inner);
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
        if (auto* set = dynamic_cast<TfsSetNode*>(Right.get())) {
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
        if (auto* node = dynamic_cast<TfsDesignatorNode*>(Right.get()); node && object.Class)
            if (node->Designator()->ItemCount() > 0)
                if (auto* cls = dynamic_cast<TfsClassVariable*>(node->Designator()->Item(0)->Ref))
                    result = object.Object && object.Class->InheritsFrom(cls->ClassRef);
        tmp = plat::Variant(result);
        return tmp;
    }
};

std::unique_ptr<TfsOperatorNode> CreateOperatorNode(const std::string& upper)
{
    if (upper == " ") return std::make_unique<TNoneNode>();
    if (upper == ">") return std::make_unique<TGreatNode>();
    if (upper == "<") return std::make_unique<TLessNode>();
    if (upper == "<=") return std::make_unique<TLessEqNode>();
    if (upper == ">=") return std::make_unique<TGreatEqNode>();
    if (upper == "<>") return std::make_unique<TNonEqNode>();
    if (upper == "=") return std::make_unique<TEqNode>();
    if (upper == "+") return std::make_unique<TPlusNode>();
    if (upper == "STRCAT") return std::make_unique<TStrCatNode>();
    if (upper == "-") return std::make_unique<TMinusNode>();
    if (upper == "OR") return std::make_unique<TOrNode>();
    if (upper == "XOR") return std::make_unique<TXorNode>();
    if (upper == "*") return std::make_unique<TMulNode>();
    if (upper == "/") return std::make_unique<TDivFloatNode>();
    if (upper == "DIV") return std::make_unique<TDivIntNode>();
    if (upper == "MOD") return std::make_unique<TModNode>();
    if (upper == "AND") return std::make_unique<TAndNode>();
    if (upper == "SHL") return std::make_unique<TShlNode>();
    if (upper == "SHR") return std::make_unique<TShrNode>();
    if (upper == "(") return std::make_unique<TLeftBracketNode>();
    if (upper == ")") return std::make_unique<TRightBracketNode>();
    if (upper == "NOT") return std::make_unique<TNotNode>();
    if (upper == "UNMINUS") return std::make_unique<TUnMinusNode>();
    if (upper == "IN") return std::make_unique<TInNode>();
    if (upper == "IS") return std::make_unique<TIsNode>();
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
    const CheckResult l = ResultOf(op->Left.get());
    const CheckResult r = ResultOf(op->Right.get());
    if (l.kind == vkBoolean && r.kind == vkBoolean)
        op->OptimizeBool = true;
    if (auto* binary = dynamic_cast<TBinaryNode*>(op)) {
        binary->CopyLeft = op->Right && op->Right->TreeShape.mayRunCode;
        if (op->Right && typeid(*op->Right) == typeid(TfsOperandNode))
            binary->RightConstant = op->Right->Peek();
    }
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
void WalkChildrenFirst(TfsNodePtr& root, Visit visit)
{
    struct Entry {
        TfsNodePtr* slot;
        bool expanded;
    };
    std::vector<Entry> stack{{&root, false}};
    std::vector<TfsNodePtr*> children;
    while (!stack.empty()) {
        if (stack.back().expanded) {
            TfsNodePtr* slot = stack.back().slot;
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
template <class T>
std::unique_ptr<T> TakeAs(TfsNodePtr& slot)
{
    return std::unique_ptr<T>(static_cast<T*>(slot.release()));
}

void FinishNode(TfsNodePtr& slot, const TfsScript* script, std::string& errorPos)
{
    TfsExpressionNode* node = slot.get();
    auto* op = dynamic_cast<TfsOperatorNode*>(node);
    if (op)
        CheckOperator(op, script, errorPos);
    auto* binary = dynamic_cast<TBinaryNode*>(node);
    if (binary) {
        if (auto* chain = dynamic_cast<TChainNode*>(binary->Left.get())) {
            // The chain grows by one operation: its shape takes in the new right operand.
            if (const TfsExpressionNode* right = binary->Right.get()) {
                chain->TreeShape.height = std::max(chain->TreeShape.height, right->TreeShape.height + 1);
                chain->TreeShape.mayRunCode = chain->TreeShape.mayRunCode || right->TreeShape.mayRunCode;
            }
            TfsNodePtr chainNode = std::move(binary->Left);
            chain->Append(TakeAs<TBinaryNode>(slot));
            slot = std::move(chainNode);
            return;
        }
        binary->TreeShape.chain = 1 + (binary->Left ? binary->Left->TreeShape.chain : 0);
        if (binary->TreeShape.chain >= kChainLength) {
            slot = std::make_unique<TChainNode>(TakeAs<TBinaryNode>(slot));
            node = slot.get();
        }
    }
    std::vector<TfsNodePtr*> children;
    node->ChildSlots(children);
    TfsExpressionNode::Shape& shape = node->TreeShape;
    shape.height = 1;
    shape.mayRunCode = RunsCode(node);
    for (TfsNodePtr* child : children) {
        shape.height = std::max(shape.height, (*child)->TreeShape.height + 1);
        shape.mayRunCode = shape.mayRunCode || (*child)->TreeShape.mayRunCode;
    }
    if (!binary)
        shape.chain = 0;
    if (shape.height % kGuardStep == 0)
        slot = std::make_unique<TStackGuardNode>(std::move(slot));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Nodes

TfsExpressionNode::~TfsExpressionNode()
{
    std::vector<TfsNodePtr> pending;
    for (TfsNodePtr* child : {&Left, &Right})
        if (*child)
            pending.push_back(std::move(*child));
    FreeNodes(pending);
}

void TfsExpressionNode::ChildSlots(std::vector<TfsNodePtr*>& childSlots)
{
    if (Left)
        childSlots.push_back(&Left);
    if (Right)
        childSlots.push_back(&Right);
}

void TfsExpressionNode::FreeNodes(std::vector<TfsNodePtr>& pending)
{
    std::vector<TfsNodePtr*> childSlots;
    while (!pending.empty()) {
        TfsNodePtr node = std::move(pending.back());
        pending.pop_back();
        childSlots.clear();
        node->ChildSlots(childSlots);
        for (TfsNodePtr* slot : childSlots)
            pending.push_back(std::move(*slot));
        // node goes here, its children taken out
    }
}

plat::Variant TfsExpressionNode::ReadValue()
{
    plat::Variant tmp;
    return Eval(tmp);
}

void TfsExpressionNode::AddNode(TfsNodePtr node)
{
    if (node)
        node->Parent = this;
    (Left ? Right : Left) = std::move(node);
}

TfsNodePtr TfsExpressionNode::RemoveNode(TfsExpressionNode* node)
{
    if (Left.get() == node)
        return std::move(Left);
    if (Right.get() == node)
        return std::move(Right);
    return nullptr;
}

TfsOperandNode::TfsOperandNode(const plat::Variant& value)
{
    value_ = value;
    Typ = ConstKind(value);
    peek_ = &value_;
}

TfsDesignatorNode::TfsDesignatorNode(std::unique_ptr<TfsDesignator> owned)
    : TfsOperandNode(plat::Null()), designator_(std::move(owned))
{
    TfsDesignator* designator = designator_.get();
    var_ = dynamic_cast<TfsVariableDesignator*>(designator) ? designator->RefItem : designator;
    peek_ = nullptr;
    if (var_->ItemKind() == TfsItemKind::Param || var_->ItemKind() == TfsItemKind::Variable) {
        peek_ = &var_->ValueSlot();
        if (var_->ItemKind() == TfsItemKind::Variable)
            peekVar_ = var_;
    }
    Typ = designator->Typ;
    TypeName = designator->TypeName;
}

TfsDesignatorNode::~TfsDesignatorNode() = default;

const plat::Variant& TfsDesignatorNode::Eval(plat::Variant& tmp)
{
    if (const plat::Variant* value = Peek())
        return *value;
    if (fsStackLow()) [[unlikely]] // arguments and indices may nest host calls without end
        fsRaiseStackOverflow(SourcePos);
    return var_->Read(tmp);
}

const plat::Variant& TfsCallNode::Eval(plat::Variant& tmp)
{
    Designator()->CallProc(tmp);
    return tmp;
}

TfsSetNode::TfsSetNode(std::unique_ptr<TfsSetExpression> set) : TfsOperandNode(plat::Null()), set_(std::move(set))
{
    Typ = vkVariant;
    peek_ = nullptr;
}

TfsSetNode::~TfsSetNode() = default;

const plat::Variant& TfsSetNode::Eval(plat::Variant& tmp)
{
    tmp = set_->ReadValue();
    return tmp;
}

// ---------------------------------------------------------------------------------------------
// TfsExpression

TfsExpression::TfsExpression(TfsScript* script) : TfsCustomExpression("", vkVariant, ""), script_(script)
{
    root_ = std::make_unique<TNoneNode>();
    current_ = root_.get();
}

TfsExpression::~TfsExpression() = default;

plat::Variant TfsExpression::ReadValue()
{
    plat::Variant tmp;
    return root_->Eval(tmp);
}

void TfsExpression::WriteValue(const plat::Variant& value)
{
    if (!IsReadOnly && target_)
        target_->WriteValue(value);
}

void TfsExpression::TreeFinished()
{
    current_ = root_.get();
    auto* node = dynamic_cast<TfsDesignatorNode*>(root_.get());
    target_ = node ? node->Designator() : nullptr;
}

void TfsExpression::AddOperand(TfsNodePtr node)
{
    node->SourcePos = CurSource;
    TfsExpressionNode* added = node.get();
    current_->AddNode(std::move(node));
    current_ = added;
}

void TfsExpression::AddConst(const plat::Variant& value) { AddOperand(std::make_unique<TfsOperandNode>(value)); }

void TfsExpression::AddDesignator(std::unique_ptr<TfsDesignator> designator)
{
    if (designator->Kind == 4 && !designator->IsLateBound())
        AddOperand(std::make_unique<TfsCallNode>(std::move(designator)));
    else
        AddOperand(std::make_unique<TfsDesignatorNode>(std::move(designator)));
}

void TfsExpression::AddSet(std::unique_ptr<TfsSetExpression> set) { AddOperand(std::make_unique<TfsSetNode>(std::move(set))); }

void TfsExpression::AddOperator(const std::string& op)
{
    const std::string upper = plat::UpperCase(op);
    std::unique_ptr<TfsOperatorNode> node = CreateOperatorNode(upper);
    if (!node)
        throw plat::Exception(SInvalidLanguage);
    node->SourcePos = CurSource;
    TfsOperatorNode* added = node.get();
    if (upper == "(" || upper == "UNMINUS" || upper == "NOT") {
        current_->AddNode(std::move(node));
        current_ = added;
        return;
    }
    if (upper == ")") {
        // The bracket node gives its place to what it holds.
        TfsExpressionNode* bracket = current_;
        while (bracket->Priority() <= 5 && bracket->Parent)
            bracket = bracket->Parent;
        if (bracket == root_.get() || bracket->Priority() != 6)
            return;
        TfsExpressionNode* parent = bracket->Parent;
        TfsNodePtr inner = std::move(bracket->Left);
        TfsExpressionNode* innerNode = inner.get();
        if (inner)
            inner->Parent = parent;
        (parent->Left.get() == bracket ? parent->Left : parent->Right) = std::move(inner); // frees the bracket
        current_ = innerNode ? innerNode : parent;
        return;
    }
    if (current_ == root_.get()) {
        root_->AddNode(std::move(node));
        current_ = added;
        return;
    }
    TfsExpressionNode* c = current_->Parent;
    TfsExpressionNode* b = current_;
    if (current_->Priority() == 6) {
        c = current_;
        b = nullptr;
    }
    while (c->Parent && c->Priority() <= added->Priority()) {
        b = c;
        c = c->Parent;
    }
    TfsNodePtr operand = b ? c->RemoveNode(b) : nullptr;
    c->AddNode(std::move(node));
    if (operand)
        added->AddNode(std::move(operand));
    current_ = added;
}

std::string TfsExpression::Finalize()
{
    TfsNodePtr tree = std::move(root_->Left);
    if (!tree)
        tree = std::make_unique<TfsOperandNode>(plat::Null());
    tree->Parent = nullptr;
    root_ = std::move(tree);
    std::string errorPos;
    WalkChildrenFirst(root_, [&](TfsNodePtr& slot) { FinishNode(slot, script_, errorPos); });
    TreeFinished();
    Typ = root_->Typ;
    TypeName = root_->TypeName;
    IsReadOnly = !(target_ && !target_->IsReadOnly);
    return errorPos;
}

std::string TfsExpression::Optimize(TfsDesignator* target)
{
    auto* d = dynamic_cast<TfsVariableDesignator*>(target);
    auto* op = dynamic_cast<TfsOperatorNode*>(root_.get());
    if (!d || !op || !(op->Op == opPlus || op->Op == opMinus || op->Op == opMul || op->Op == opDivFloat))
        return " ";
    auto sameVariable = [d](const TfsNodePtr& n) {
        auto* node = dynamic_cast<TfsDesignatorNode*>(n.get());
        return node && dynamic_cast<TfsVariableDesignator*>(node->Designator()) &&
               node->Designator()->RefItem == d->RefItem;
    };
    const char* texts[] = {"+", "-", "*", "/"};
    const int index = op->Op == opPlus ? 0 : op->Op == opMinus ? 1 : op->Op == opMul ? 2 : 3;
    TfsNodePtr keep;
    if (sameVariable(op->Left)) {
        keep = std::move(op->Right);
    } else if (sameVariable(op->Right) && (op->Op == opPlus || op->Op == opMul) && d->RefItem->Typ != vkString &&
               d->RefItem->Typ != vkVariant) {
        keep = std::move(op->Left);
    }
    if (!keep)
        return " ";
    keep->Parent = nullptr;
    root_ = std::move(keep); // frees the operation
    TreeFinished();
    return texts[index];
}

TfsCustomVariable* TfsExpression::SingleItem() const
{
    if (auto* node = dynamic_cast<TfsDesignatorNode*>(root_.get()))
        return node->Var();
    if (dynamic_cast<TfsOperandNode*>(root_.get()) && !dynamic_cast<TfsSetNode*>(root_.get()))
        return root_.get();
    return nullptr;
}

} // namespace script

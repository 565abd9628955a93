#pragma once
// Expression trees. An expression is built from the flat sequence of operands and operators of
// the program form by precedence climbing, then finished once: the type check gives every node
// a kind, marks Boolean operations for short-circuit evaluation and reports the first
// incompatible operation. Evaluation walks the tree.
#include <memory>
#include <string>
#include <vector>

#include "script/fs_items.h"

namespace script {

class TfsDesignator;
class TfsSetExpression;
class TfsExpressionNode;
using TfsNodePtr = std::unique_ptr<TfsExpressionNode>;

class TfsCustomExpression : public TfsCustomVariable {
public:
    TfsCustomExpression(const std::string& name, TfsVarType typ, const std::string& typeName)
        : TfsCustomVariable(name, typ, typeName) { kind_ = TfsItemKind::Expression; }
};

class TfsExpressionNode : public TfsCustomVariable {
public:
    TfsExpressionNode() : TfsCustomVariable("", vkVariant, "") {}
    ~TfsExpressionNode() override;
    virtual int Priority() const = 0;
    // The node's value: a reference to stored data or to tmp. tmp is scratch space of the
    // caller that no script code reaches: the node may keep values of its operands there.
    virtual const plat::Variant& Eval(plat::Variant& tmp) = 0;
    // The node's value as a condition; comparisons answer without making a value.
    virtual bool EvalBool()
    {
        plat::Variant tmp;
        return Eval(tmp).AsBoolean();
    }
    plat::Variant ReadValue() override;
    const plat::Variant& Read(plat::Variant& tmp) override { return Eval(tmp); }
    // Puts a node into the first free operand place.
    void AddNode(TfsNodePtr node);
    // Takes an operand out; the caller owns it then.
    TfsNodePtr RemoveNode(TfsExpressionNode* node);
    // The places where the node keeps its children (null children left out), so that a tree
    // of any depth can be walked and freed without recursion.
    virtual void ChildSlots(std::vector<TfsNodePtr*>& childSlots);
    // The node's value where it lies stored and can be read without running anything (a
    // constant, a parameter or a plain variable); nullptr otherwise.
    const plat::Variant* Peek() const
    {
        if (!peek_ || (peekVar_ && peekVar_->OnGetVarValue))
            return nullptr;
        return peek_;
    }

    TfsNodePtr Left;
    TfsNodePtr Right;
    TfsExpressionNode* Parent = nullptr; // while the tree is built

    // What finishing the tree learns about the subtree below the node.
    struct Shape {
        int height = 0;          // nodes on the longest path down, this one included
        int chain = 0;           // binary operations down the left side, this one included
        bool mayRunCode = false; // evaluating it may run code (calls, properties, late binding)
    } TreeShape;

protected:
    // Frees a list of nodes and, one after another, all of their children.
    static void FreeNodes(std::vector<TfsNodePtr>& pending);

    const plat::Variant* peek_ = nullptr;
    const TfsCustomVariable* peekVar_ = nullptr; // a variable whose host handler may supply the value
};

class TfsOperandNode : public TfsExpressionNode {
public:
    explicit TfsOperandNode(const plat::Variant& value);
    int Priority() const override { return 0; }
    const plat::Variant& Eval(plat::Variant&) override { return value_; }
};

class TfsOperatorNode : public TfsExpressionNode {
public:
    TfsOperatorNode(int op, int priority) : Op(op), priority_(priority) {}
    int Priority() const override { return priority_; }
    const int Op;
    bool OptimizeBool = false; // both operands Boolean: and/or skip the right operand

private:
    int priority_;
};

class TfsDesignatorNode : public TfsOperandNode {
public:
    explicit TfsDesignatorNode(std::unique_ptr<TfsDesignator> designator);
    ~TfsDesignatorNode() override;
    const plat::Variant& Eval(plat::Variant& tmp) override;
    TfsDesignator* Designator() const { return designator_.get(); }
    TfsCustomVariable* Var() const { return var_; }

private:
    std::unique_ptr<TfsDesignator> designator_;
    TfsCustomVariable* var_;
};

// A call of a script procedure (a designator of kind 4 resolved when built): evaluating it calls
// the procedure without looking for a stored value first. The procedure's body looks at the stack.
class TfsCallNode final : public TfsDesignatorNode {
public:
    using TfsDesignatorNode::TfsDesignatorNode;
    const plat::Variant& Eval(plat::Variant& tmp) override;
};

class TfsSetNode : public TfsOperandNode {
public:
    explicit TfsSetNode(std::unique_ptr<TfsSetExpression> set);
    ~TfsSetNode() override;
    const plat::Variant& Eval(plat::Variant& tmp) override;
    TfsSetExpression* SetExpression() const { return set_.get(); }

private:
    std::unique_ptr<TfsSetExpression> set_;
};

class TfsExpression : public TfsCustomExpression {
public:
    explicit TfsExpression(TfsScript* script);
    ~TfsExpression() override;
    plat::Variant ReadValue() override;
    const plat::Variant& Read(plat::Variant& tmp) override { return root_->Eval(tmp); }
    bool ReadBool() { return root_->EvalBool(); }
    void WriteValue(const plat::Variant& value) override;

    void AddConst(const plat::Variant& value);
    void AddDesignator(std::unique_ptr<TfsDesignator> designator);
    void AddSet(std::unique_ptr<TfsSetExpression> set);
    void AddOperator(const std::string& op);
    // Type check; the position of the first incompatible operation, or empty.
    std::string Finalize();
    // Offers an assignment to the designator the shortening x := x op y; the operator of the
    // statement to use (" ", "+", "-", "*" or "/").
    std::string Optimize(TfsDesignator* target);
    // The item behind a single operand (a variable or a constant node), or nullptr.
    TfsCustomVariable* SingleItem() const;
    // The tree's top node (valid after Finalize): reading it gives the expression's value.
    TfsExpressionNode* Root() const { return root_.get(); }

    std::string CurSource; // position given to the nodes added next
    std::string Source;    // the expression's text

private:
    void AddOperand(TfsNodePtr node);
    // Takes note of a finished tree's top node.
    void TreeFinished();
    TfsNodePtr root_;
    TfsExpressionNode* current_; // where the next operand or operator goes
    TfsDesignator* target_ = nullptr; // the designator that is the whole tree, if any: what writing writes
    TfsScript* script_;
};

} // namespace script

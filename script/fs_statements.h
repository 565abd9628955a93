#pragma once
// Statements: a compiled script is a tree of statement objects. Each statement is also a block
// (its children). Break, continue and exit travel as flags on the statement's program.
#include <memory>
#include <string>

#include "script/fs_designator.h"
#include "script/fs_expression.h"
#include "script/fs_run_guard.h"
#include "script/fs_script.h"
#include "script/fs_stack.h"

namespace script {

class TfsStatement : public TfsItemList {
public:
    TfsStatement(TfsScript* program, const std::string& sourcePos, const std::string& unitName);
    // Runs the block: each child in order until a flag is set or the program is terminated.
    virtual void Execute();
    // Execute's work for a block known to be one (a procedure's body, the branches of an if),
    // without the call: a block of one statement, the common case, is run inline. Whatever the
    // child raises becomes the script's error at the child's place.
    [[gnu::always_inline]] void RunBlock()
    {
        if (fsStackLow()) [[unlikely]]
            StackOverflow();
        if (--fsTickCountdown <= 0) [[unlikely]]
            Tick();
        if (Count() != 1) [[unlikely]] {
            RunList();
            return;
        }
        if (Prog->Terminated)
            return;
        TfsStatement* child = Statement(0);
        try {
            child->Execute();
        } catch (...) {
            Failed(child);
        }
    }
    void NotifyRunLine();
    TfsStatement* Statement(int index) const { return static_cast<TfsStatement*>(Child(index)); }

    TfsScript* Prog;
    std::string SourcePos;
    std::string UnitName;

protected:
    // True when the statement may go on: reports the position to a run-line handler, then tests
    // Terminated if the handler ran.
    bool Enter();
    // The same for a statement that has evaluated values before it enters (which may have
    // terminated the program): tests Terminated in any case.
    bool EnterAfterValues();
    bool LoopEnds() const;

private:
    // Runs a block of several statements, or of none.
    void RunList();
    // Raises the script error "Stack overflow" at the statement's position.
    [[noreturn, gnu::cold, gnu::noinline]] void StackOverflow() const;
    // The block's tick (fsTick); what it raises is the error of the block's place.
    [[gnu::cold, gnu::noinline]] void Tick() const;
    // Where the block's errors are: the block, or the first statement of a procedure's body.
    const TfsStatement* PlaceOfBlock() const;
    // In a handler of what a child raised: raises it on as the script's error at its place.
    [[noreturn, gnu::cold, gnu::noinline]] void Failed(const TfsStatement* child) const;
};

class TfsAssignmentStmt : public TfsStatement {
public:
    using TfsStatement::TfsStatement;
    void Execute() override;
    // Resolves the target and the source to the items behind them.
    void Optimize();
    std::unique_ptr<TfsDesignator> Designator;
    std::unique_ptr<TfsExpression> Expression;

protected:
    // Writes the value to the target.
    void Store(const plat::Variant& value);
    TfsCustomVariable* target_ = nullptr;
    TfsCustomVariable* source_ = nullptr;
    TfsExpressionNode* sourceNode_ = nullptr; // source_ when it is a node of the expression tree
};

class TfsAssignPlusStmt : public TfsAssignmentStmt {
public:
    using TfsAssignmentStmt::TfsAssignmentStmt;
    void Execute() override;
};
class TfsAssignMinusStmt : public TfsAssignmentStmt {
public:
    using TfsAssignmentStmt::TfsAssignmentStmt;
    void Execute() override;
};
class TfsAssignMulStmt : public TfsAssignmentStmt {
public:
    using TfsAssignmentStmt::TfsAssignmentStmt;
    void Execute() override;
};
class TfsAssignDivStmt : public TfsAssignmentStmt {
public:
    using TfsAssignmentStmt::TfsAssignmentStmt;
    void Execute() override;
};

class TfsCallStmt : public TfsStatement {
public:
    using TfsStatement::TfsStatement;
    void Execute() override;
    std::unique_ptr<TfsDesignator> Designator;
    std::string Modificator;
};

class TfsIfStmt : public TfsStatement {
public:
    TfsIfStmt(TfsScript* program, const std::string& sourcePos, const std::string& unitName);
    void Execute() override;
    std::unique_ptr<TfsExpression> Condition;
    TfsStatement ElseStmt;
};

class TfsCaseSelector : public TfsStatement {
public:
    using TfsStatement::TfsStatement;
    std::unique_ptr<TfsSetExpression> SetExpression;
};

class TfsCaseStmt : public TfsStatement {
public:
    TfsCaseStmt(TfsScript* program, const std::string& sourcePos, const std::string& unitName);
    void Execute() override;
    std::unique_ptr<TfsExpression> Condition;
    TfsStatement ElseStmt;
};

class TfsRepeatStmt : public TfsStatement {
public:
    using TfsStatement::TfsStatement;
    void Execute() override;
    std::unique_ptr<TfsExpression> Condition;
    bool InverseCondition = false;
};

class TfsWhileStmt : public TfsStatement {
public:
    using TfsStatement::TfsStatement;
    void Execute() override;
    std::unique_ptr<TfsExpression> Condition;
};

class TfsForStmt : public TfsStatement {
public:
    using TfsStatement::TfsStatement;
    void Execute() override;
    std::unique_ptr<TfsExpression> BeginValue;
    bool Down = false;
    std::unique_ptr<TfsExpression> EndValue;
    TfsCustomVariable* Variable = nullptr;
};

class TfsVbForStmt : public TfsStatement {
public:
    using TfsStatement::TfsStatement;
    void Execute() override;
    std::unique_ptr<TfsExpression> BeginValue;
    std::unique_ptr<TfsExpression> EndValue;
    std::unique_ptr<TfsExpression> Step;
    TfsCustomVariable* Variable = nullptr;
};

class TfsCppForStmt : public TfsStatement {
public:
    TfsCppForStmt(TfsScript* program, const std::string& sourcePos, const std::string& unitName);
    void Execute() override;
    TfsStatement FirstStmt;
    std::unique_ptr<TfsExpression> Expression;
    TfsStatement SecondStmt;
};

class TfsTryStmt : public TfsStatement {
public:
    TfsTryStmt(TfsScript* program, const std::string& sourcePos, const std::string& unitName);
    void Execute() override;
    bool IsExcept = false;
    TfsStatement ExceptStmt; // the except or finally part
};

class TfsBreakStmt : public TfsStatement {
public:
    using TfsStatement::TfsStatement;
    void Execute() override;
};
class TfsContinueStmt : public TfsStatement {
public:
    using TfsStatement::TfsStatement;
    void Execute() override;
};
class TfsExitStmt : public TfsStatement {
public:
    using TfsStatement::TfsStatement;
    void Execute() override;
};

class TfsWithStmt : public TfsStatement {
public:
    using TfsStatement::TfsStatement;
    void Execute() override;
    std::unique_ptr<TfsDesignator> Designator;
    TfsCustomVariable* Variable = nullptr;
};

} // namespace script

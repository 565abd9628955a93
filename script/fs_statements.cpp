#include "script/fs_statements.h"

#include "platform/rtl/exceptions.h"

namespace script {

TfsStatement::TfsStatement(TfsScript* program, const std::string& sourcePos, const std::string& unitName)
    : Prog(program), SourcePos(sourcePos), UnitName(unitName)
{
}

void TfsStatement::Execute() { RunBlock(); }

void TfsStatement::RunList()
{
    TfsScript* prog = Prog;
    const int count = Count();
    int i = 0;
    try {
        for (; i < count; ++i) {
            if (prog->Terminated)
                return;
            Statement(i)->Execute();
            if (prog->BreakFlag || prog->ContinueFlag || prog->ExitFlag)
                return;
        }
    } catch (...) {
        Failed(Statement(i));
    }
}

void TfsStatement::Failed(const TfsStatement* child) const
{
    fsRaiseRunError(Prog, child->SourcePos, child->UnitName);
}

// A procedure's body has no position of its own: its first statement's is given.
const TfsStatement* TfsStatement::PlaceOfBlock() const { return SourcePos.empty() && Count() > 0 ? Statement(0) : this; }

void TfsStatement::StackOverflow() const
{
    const TfsStatement* at = PlaceOfBlock();
    fsRaiseStackOverflow(at->SourcePos, at->UnitName);
}

void TfsStatement::Tick() const
{
    try {
        fsTick(Prog);
    } catch (...) {
        const TfsStatement* at = PlaceOfBlock();
        fsRaiseRunError(Prog, at->SourcePos, at->UnitName);
    }
}

void TfsStatement::NotifyRunLine() { Prog->NotifyRunLine(UnitName, SourcePos); }

// Used in this file only, so they may be inlined. A statement runs from a block, which has just
// found the program not terminated; a run-line handler (a debugger) may stop it meanwhile.
inline bool TfsStatement::Enter()
{
    if (Prog->HasRunLineHandler()) [[unlikely]] {
        NotifyRunLine();
        return !Prog->Terminated;
    }
    return true;
}

inline bool TfsStatement::EnterAfterValues() { return Enter() && !Prog->Terminated; }

// After the body of a loop ran: true when the loop ends; else the continue flag is cleared.
inline bool TfsStatement::LoopEnds() const
{
    if (Prog->BreakFlag || Prog->ExitFlag)
        return true;
    Prog->ContinueFlag = false;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Assignments

void TfsAssignmentStmt::Optimize()
{
    target_ = Designator.get();
    if (dynamic_cast<TfsVariableDesignator*>(Designator.get()))
        target_ = Designator->RefItem;
    source_ = sourceNode_ = Expression->Root();
    if (TfsCustomVariable* single = Expression->SingleItem()) {
        source_ = single;
        sourceNode_ = nullptr;
    }
}

void TfsAssignmentStmt::Execute()
{
    if (!Enter())
        return;
    // A source that lies stored (a variable, a parameter, a constant) is read in place.
    if (const plat::Variant* stored = Expression->Root()->Peek()) {
        Store(*stored);
        return;
    }
    plat::Variant tmp;
    Store(sourceNode_ ? sourceNode_->Eval(tmp) : source_->Read(tmp));
}

inline void TfsAssignmentStmt::Store(const plat::Variant& value)
{
    if (value.VarType() == plat::varInteger && target_->ItemKind() == TfsItemKind::Variable &&
        target_->Typ == vkInteger && !target_->IsReadOnly)
        target_->ValueSlot().SetInteger(value.RawInteger()); // what writing the variable does
    else
        target_->WriteValue(value);
}

namespace {

// target := target op source, with the variant operation.
void Combine(TfsCustomVariable* target, TfsCustomVariable* source, plat::VarOp op)
{
    plat::Variant st;
    const plat::Variant& s = source->Read(st);
    if (op != plat::VarOp::Divide && s.VarType() == plat::varInteger && !target->IsReadOnly &&
        !target->OnGetVarValue &&
        ((target->ItemKind() == TfsItemKind::Variable && (target->Typ == vkInteger || target->Typ == vkVariant)) ||
         target->ItemKind() == TfsItemKind::Param)) {
        // An Integer variable or parameter changed in place (a parameter keeps what it is given
        // without converting it).
        plat::Variant& slot = target->ValueSlot();
        if (slot.VarType() == plat::varInteger) {
            const int64_t x = slot.RawInteger(), y = s.RawInteger();
            const int64_t r = op == plat::VarOp::Add ? x + y : op == plat::VarOp::Subtract ? x - y : x * y;
            if (r == static_cast<int32_t>(r)) {
                slot.SetInteger(static_cast<int32_t>(r));
                return;
            }
        }
    }
    if (op == plat::VarOp::Add && target->ItemKind() == TfsItemKind::StringVariable && plat::VarIsStr(s) &&
        !target->OnGetVarValue) {
        std::string& text = static_cast<TfsStringVariable*>(target)->Text();
        const std::string_view added = s.TextView();
        fsCheckStringSize(text.size() + added.size());
        text += added; // in place
        return;
    }
    plat::Variant tt;
    const plat::Variant& t = target->Read(tt);
    if (op != plat::VarOp::Divide && t.VarType() == plat::varInteger && s.VarType() == plat::varInteger) {
        const int64_t x = t.RawInteger(), y = s.RawInteger();
        const int64_t r = op == plat::VarOp::Add ? x + y : op == plat::VarOp::Subtract ? x - y : x * y;
        if (r == static_cast<int32_t>(r)) {
            if (target->ItemKind() == TfsItemKind::Variable && !target->IsReadOnly &&
                (target->Typ == vkInteger || target->Typ == vkVariant))
                target->ValueSlot().SetInteger(static_cast<int32_t>(r));
            else
                target->WriteValue(plat::Variant(static_cast<int>(r)));
            return;
        }
    }
    if (op == plat::VarOp::Add)
        fsCheckStringSize(t.TextView().size() + s.TextView().size());
    target->WriteValue(plat::VarBinaryOp(t, s, op));
}

} // namespace

void TfsAssignPlusStmt::Execute()
{
    if (Enter())
        Combine(target_, source_, plat::VarOp::Add);
}

void TfsAssignMinusStmt::Execute()
{
    if (Enter())
        Combine(target_, source_, plat::VarOp::Subtract);
}

void TfsAssignMulStmt::Execute()
{
    if (Enter())
        Combine(target_, source_, plat::VarOp::Multiply);
}

void TfsAssignDivStmt::Execute()
{
    if (Enter())
        Combine(target_, source_, plat::VarOp::Divide);
}

// ---------------------------------------------------------------------------------------------
// Calls and conditions

void TfsCallStmt::Execute()
{
    if (!Enter())
        return;
    if (Modificator.empty()) {
        Designator->NeedResult = false;
        plat::Variant tmp;
        Designator->Read(tmp);
        return;
    }
    const plat::Variant value = Designator->ReadValue();
    Designator->WriteValue(plat::VarBinaryOp(value, plat::Variant(1),
                                             Modificator == "+" ? plat::VarOp::Add : plat::VarOp::Subtract));
}

TfsIfStmt::TfsIfStmt(TfsScript* program, const std::string& sourcePos, const std::string& unitName)
    : TfsStatement(program, sourcePos, unitName), ElseStmt(program, sourcePos, unitName)
{
}

void TfsIfStmt::Execute()
{
    if (!Enter())
        return;
    if (Condition->ReadBool())
        RunBlock();
    else
        ElseStmt.RunBlock();
}

TfsCaseStmt::TfsCaseStmt(TfsScript* program, const std::string& sourcePos, const std::string& unitName)
    : TfsStatement(program, sourcePos, unitName), ElseStmt(program, sourcePos, unitName)
{
}

void TfsCaseStmt::Execute()
{
    const plat::Variant value = Condition->ReadValue();
    if (!EnterAfterValues())
        return;
    for (int i = 0; i < Count(); ++i) {
        auto* selector = static_cast<TfsCaseSelector*>(Child(i));
        if (selector->SetExpression->Contains(value)) {
            selector->Execute();
            return;
        }
    }
    ElseStmt.Execute();
}

// ---------------------------------------------------------------------------------------------
// Loops

void TfsRepeatStmt::Execute()
{
    if (!Enter())
        return;
    for (;;) {
        TfsStatement::Execute();
        if (LoopEnds())
            break;
        const bool condition = Condition->ReadBool();
        if (InverseCondition ? !condition : condition)
            break;
    }
    Prog->BreakFlag = false;
}

void TfsWhileStmt::Execute()
{
    if (!Enter())
        return;
    for (;;) {
        if (!Condition->ReadBool())
            break;
        TfsStatement::Execute();
        if (LoopEnds())
            break;
    }
    Prog->BreakFlag = false;
}

void TfsForStmt::Execute()
{
    const int begin = BeginValue->ReadValue().AsInteger();
    const int end = EndValue->ReadValue().AsInteger();
    if (!EnterAfterValues())
        return;
    plat::Variant& slot = Variable->ValueSlot();
    const int64_t count = Down ? static_cast<int64_t>(begin) - end + 1 : static_cast<int64_t>(end) - begin + 1;
    int64_t counter = begin;
    TfsScript* prog = Prog;
    // A body of one statement runs without the walk over the block.
    TfsStatement* single = Count() == 1 ? Statement(0) : nullptr;
    for (int64_t i = 0; i < count; ++i, counter += Down ? -1 : 1) {
        slot.SetInteger(static_cast<int32_t>(counter));
        if (!single) {
            TfsStatement::Execute();
        } else if (!prog->Terminated) {
            fsCountTick(prog);
            single->Execute();
        }
        if (prog->BreakFlag || prog->ExitFlag)
            break;
        prog->ContinueFlag = false;
    }
    Prog->BreakFlag = false;
}

void TfsVbForStmt::Execute()
{
    plat::Variant counter = BeginValue->ReadValue();
    const plat::Variant end = EndValue->ReadValue();
    const plat::Variant step = Step ? Step->ReadValue() : plat::Variant(1);
    if (!EnterAfterValues())
        return;
    const bool down = step < plat::Variant(0);
    while (down ? !(counter < end) : !(counter > end)) {
        Variable->ValueSlot() = counter;
        TfsStatement::Execute();
        if (LoopEnds())
            break;
        counter = counter + step;
    }
    Prog->BreakFlag = false;
}

TfsCppForStmt::TfsCppForStmt(TfsScript* program, const std::string& sourcePos, const std::string& unitName)
    : TfsStatement(program, sourcePos, unitName), FirstStmt(program, sourcePos, unitName),
      SecondStmt(program, sourcePos, unitName)
{
}

void TfsCppForStmt::Execute()
{
    if (!Enter())
        return;
    FirstStmt.Execute();
    if (Prog->Terminated)
        return;
    for (;;) {
        if (!Expression->ReadBool())
            break;
        TfsStatement::Execute();
        if (LoopEnds())
            break;
        SecondStmt.Execute();
    }
    Prog->BreakFlag = false;
}

// ---------------------------------------------------------------------------------------------
// try, jumps, with

TfsTryStmt::TfsTryStmt(TfsScript* program, const std::string& sourcePos, const std::string& unitName)
    : TfsStatement(program, sourcePos, unitName), ExceptStmt(program, sourcePos, unitName)
{
}

void TfsTryStmt::Execute()
{
    if (!Enter())
        return;
    if (IsExcept) {
        try {
            TfsStatement::Execute();
        } catch (const plat::Exception& e) {
            // An error that stopped the run (or came after its stop) ends it: a stopped script
            // handles nothing more, so it goes on to the host.
            if (Prog->Terminated)
                throw;
            Prog->SetVariableValue("ExceptionClassName", plat::Variant(std::string(e.ClassName())));
            Prog->SetVariableValue("ExceptionMessage", plat::Variant(e.Message()));
            ExceptStmt.Execute();
        }
        return;
    }
    // The finally part runs in full, whatever ended the try part (exit, break, continue or an
    // exception); the flags are put back afterwards.
    auto runFinally = [this] {
        const bool exitFlag = Prog->ExitFlag, breakFlag = Prog->BreakFlag, continueFlag = Prog->ContinueFlag;
        Prog->ExitFlag = Prog->BreakFlag = Prog->ContinueFlag = false;
        ExceptStmt.Execute();
        Prog->ExitFlag = Prog->ExitFlag || exitFlag;
        Prog->BreakFlag = Prog->BreakFlag || breakFlag;
        Prog->ContinueFlag = Prog->ContinueFlag || continueFlag;
    };
    try {
        TfsStatement::Execute();
    } catch (...) {
        runFinally();
        throw;
    }
    runFinally();
}

void TfsBreakStmt::Execute() { Prog->BreakFlag = true; }

void TfsContinueStmt::Execute() { Prog->ContinueFlag = true; }

void TfsExitStmt::Execute()
{
    if (Prog->HasRunLineHandler())
        NotifyRunLine();
    Prog->ExitFlag = true;
}

void TfsWithStmt::Execute()
{
    TfsStatement::Execute();
    Variable->WriteValue(Designator->ReadValue());
}

} // namespace script

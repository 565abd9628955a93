// The second step of compiling: the program form becomes variables, procedures, statements,
// expressions and designators. Names are resolved and types checked here; every error is
// reported with the position of the program-form element being built.
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "script/fs_designator.h"
#include "script/fs_expression.h"
#include "script/fs_iparser.h"
#include "script/fs_messages.h"
#include "script/fs_ole.h"
#include "script/fs_run_guard.h"
#include "script/fs_script.h"
#include "script/fs_stack.h"
#include "script/fs_statements.h"
#include "script/fs_tools.h"

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <memory>

namespace script {

namespace {

std::string NameOf(TfsXMLItem* xml) { return plat::LowerCase(xml->Name()); }

std::string Quoted(const std::string& name) { return "'" + name + "'"; }

bool IsVariableItem(const TfsCustomVariable* v)
{
    return v->ItemKind() == TfsItemKind::Variable || v->ItemKind() == TfsItemKind::StringVariable;
}

} // namespace

void TfsILParser::SetPos(TfsXMLItem* xml)
{
    const std::string pos = xml->GetProp("pos");
    if (!pos.empty())
        currentSourcePos_ = pos;
}

void TfsILParser::Error(const std::string& message) { throw plat::Exception(message); }

void TfsILParser::Error(const std::string& message, const std::string& name) { Error(message + Quoted(name)); }

void TfsILParser::CheckCompatible(TfsCustomVariable* target, TfsCustomVariable* source)
{
    if (!fsIsCompatible(target, source, script_))
        Error(SIncompatibleTypes + ": " + Quoted(target->FullTypeName()) + ", " + Quoted(source->FullTypeName()));
}

// ---------------------------------------------------------------------------------------------
// Program, procedures

void TfsILParser::BuildProgram()
{
    withList_.clear();
    script_->ErrorUnitName.clear();
    unitName_.clear();
    try {
        DoProgram(programForm_.Root(), script_);
        script_->ErrorPosition.clear();
    } catch (const plat::Exception& e) {
        script_->ErrorMessage = e.Message().empty() ? std::string(e.ClassName()) : e.Message();
        script_->ErrorPosition = currentSourcePos_;
        script_->ErrorUnitName = unitName_;
    }
}

void TfsILParser::DoProgram(TfsXMLItem* xml, TfsScript* prog)
{
    const QScopedValueRollback root(progRoot_, xml);
    DeclareProcs(xml, prog);
    for (int i = 0; i < xml->GetCount(); ++i)
        DoStatement(xml->GetItem(i), prog, prog->Statement());
}

void TfsILParser::DeclareProcs(TfsXMLItem* xml, TfsScript* prog)
{
    fsCheckStack(currentSourcePos_);
    for (int i = 0; i < xml->GetCount(); ++i) {
        TfsXMLItem* child = xml->GetItem(i);
        const std::string name = NameOf(child);
        if (name == "compoundstmt")
            DeclareProcs(child, prog);
        else if (name == "procedure")
            DeclareProc(child, prog, false);
        else if (name == "function")
            DeclareProc(child, prog, true);
    }
}

void TfsILParser::DeclareProc(TfsXMLItem* xml, TfsScript* prog, bool isFunc)
{
    std::string name, typeName;
    TfsVarType typ = isFunc ? vkVariant : vkInteger;
    for (int i = 0; i < xml->GetCount(); ++i) {
        TfsXMLItem* child = xml->GetItem(i);
        const std::string kind = NameOf(child);
        if (kind == "type" && isFunc) {
            SetPos(child);
            typeName = child->GetProp("text");
            typ = FindType(typeName);
        } else if (kind == "name" && name.empty()) {
            SetPos(child);
            name = child->GetProp("text");
            if (prog->FindOwnName(name))
                Error(SIdRedeclared, name);
        }
        if (!isFunc && !name.empty())
            break;
    }
    auto* proc = prog->AddItem(
        name, std::make_unique<TfsProcVariable>(name, typ, typeName, prog, isFunc && !plat::SameText(typeName, "void")));
    proc->SourcePos = xml->GetProp("pos");
    proc->SourceUnit = unitName_;
    for (int i = 0; i < xml->GetCount(); ++i)
        if (NameOf(xml->GetItem(i)) == "parameters")
            DeclareParams(xml->GetItem(i), proc);
}

void TfsILParser::DeclareParams(TfsXMLItem* xml, TfsProcVariable* proc)
{
    bool byRef = false;
    for (int i = 0; i < xml->GetCount(); ++i) {
        TfsXMLItem* child = xml->GetItem(i);
        const std::string kind = NameOf(child);
        if (kind == "varparams") {
            byRef = true;
            continue;
        }
        if (kind != "var")
            continue;
        bool localByRef = false;
        for (int j = 0; j < child->GetCount(); ++j) {
            TfsXMLItem* item = child->GetItem(j);
            const std::string itemKind = NameOf(item);
            if (itemKind == "varparam") {
                localByRef = true;
            } else if (itemKind == "ident") {
                SetPos(item);
                const std::string name = item->GetProp("text");
                if (proc->Prog()->FindOwnName(name))
                    Error(SIdRedeclared, name);
                std::unique_ptr<TfsParamItem> param(static_cast<TfsParamItem*>(
                    CreateVar(child, proc->Prog(), name, nullptr, true, byRef || localByRef).release()));
                param->DefValue = param->ValueSlot();
                proc->AddParam(std::move(param));
                localByRef = false;
            }
        }
        byRef = false;
    }
}

void TfsILParser::DoProcBody(TfsXMLItem* xml, TfsScript* prog, bool isFunc)
{
    std::string name;
    for (int i = 0; i < xml->GetCount() && name.empty(); ++i)
        if (!isFunc || NameOf(xml->GetItem(i)) == "name")
            name = xml->GetItem(i)->GetProp("text");
    TfsCustomVariable* item = FindVar(prog, name);
    if (item->ItemKind() != TfsItemKind::Proc)
        return;
    DoProgram(xml, static_cast<TfsProcVariable*>(item)->Prog());
}

// ---------------------------------------------------------------------------------------------
// Statements

void TfsILParser::AddStatement(TfsStatement* list, std::unique_ptr<TfsStatement> stmt)
{
    script_->AddStatementLine(unitName_, stmt->SourcePos);
    list->AddChild(std::move(stmt));
}

void TfsILParser::DoStatement(TfsXMLItem* xml, TfsScript* prog, TfsStatement* list)
{
    const std::string name = NameOf(xml);
    SetPos(xml);
    fsCheckStack(currentSourcePos_);
    if (name == "assignstmt" && xml->GetCount() == 1) // BasicScript's Set wraps an assignment
        DoStatement(xml->GetItem(0), prog, list);
    else if (name == "assignstmt")
        DoAssign(xml, prog, list);
    else if (name == "callstmt")
        DoCall(xml, prog, list);
    else if (name == "ifstmt")
        DoIf(xml, prog, list);
    else if (name == "casestmt")
        DoCase(xml, prog, list);
    else if (name == "forstmt")
        DoFor(xml, prog, list);
    else if (name == "vbforstmt")
        DoVbFor(xml, prog, list);
    else if (name == "cppforstmt")
        DoCppFor(xml, prog, list);
    else if (name == "whilestmt")
        DoWhile(xml, prog, list);
    else if (name == "repeatstmt")
        DoRepeat(xml, prog, list);
    else if (name == "trystmt")
        DoTry(xml, prog, list);
    else if (name == "break")
        AddStatement(list, std::make_unique<TfsBreakStmt>(prog, xml->GetProp("pos"), unitName_));
    else if (name == "continue")
        AddStatement(list, std::make_unique<TfsContinueStmt>(prog, xml->GetProp("pos"), unitName_));
    else if (name == "exit")
        AddStatement(list, std::make_unique<TfsExitStmt>(prog, xml->GetProp("pos"), unitName_));
    else if (name == "return")
        DoReturn(xml, prog, list);
    else if (name == "with")
        DoWith(xml, prog, list);
    else if (name == "delete")
        DoDelete(xml, prog, list);
    else if (name == "compoundstmt")
        for (int i = 0; i < xml->GetCount(); ++i)
            DoStatement(xml->GetItem(i), prog, list);
    else if (name == "uses")
        DoUses(xml, prog);
    else if (name == "var")
        DoVar(xml, prog, list);
    else if (name == "const")
        DoConst(xml, prog);
    else if (name == "procedure")
        DoProcBody(xml, prog, false);
    else if (name == "function")
        DoProcBody(xml, prog, true);
}

void TfsILParser::DoAssign(TfsXMLItem* xml, TfsScript* prog, TfsStatement* list)
{
    std::unique_ptr<TfsDesignator> designator(BuildDesignator(xml->GetItem(0), prog, dmNormal));
    int next = 1;
    std::string op = " ";
    if (xml->GetCount() > 2 && NameOf(xml->GetItem(1)) == "modificator") {
        op = xml->GetItem(1)->GetProp("text");
        next = 2;
    }
    std::unique_ptr<TfsExpression> expression(DoExpression(xml->GetItem(next), prog));
    if (designator->IsReadOnly) {
        SetPos(xml->GetItem(0));
        Error(SLeftCantAssigned);
    }
    SetPos(xml->GetItem(next));
    CheckCompatible(designator.get(), expression.get());
    if (op == " ")
        op = expression->Optimize(designator.get());
    const std::string pos = xml->GetProp("pos");
    std::unique_ptr<TfsAssignmentStmt> stmt;
    switch (op.empty() ? ' ' : op[0]) {
    case '*': stmt = std::make_unique<TfsAssignMulStmt>(prog, pos, unitName_); break;
    case '+': stmt = std::make_unique<TfsAssignPlusStmt>(prog, pos, unitName_); break;
    case '-': stmt = std::make_unique<TfsAssignMinusStmt>(prog, pos, unitName_); break;
    case '/': stmt = std::make_unique<TfsAssignDivStmt>(prog, pos, unitName_); break;
    default: stmt = std::make_unique<TfsAssignmentStmt>(prog, pos, unitName_); break;
    }
    stmt->Designator = std::move(designator);
    stmt->Expression = std::move(expression);
    stmt->Optimize();
    AddStatement(list, std::move(stmt));
}

void TfsILParser::DoCall(TfsXMLItem* xml, TfsScript* prog, TfsStatement* list)
{
    std::unique_ptr<TfsDesignator> designator(BuildDesignator(xml->GetItem(0), prog, dmNormal));
    auto stmt = std::make_unique<TfsCallStmt>(prog, xml->GetProp("pos"), unitName_);
    if (xml->GetCount() > 1) {
        stmt->Modificator = xml->GetItem(1)->GetProp("text");
        if (designator->IsReadOnly)
            Error(SLeftCantAssigned);
    }
    stmt->Designator = std::move(designator);
    AddStatement(list, std::move(stmt));
}

void TfsILParser::DoIf(TfsXMLItem* xml, TfsScript* prog, TfsStatement* list)
{
    auto stmt = std::make_unique<TfsIfStmt>(prog, xml->GetProp("pos"), unitName_);
    stmt->Condition = DoExpression(xml->GetItem(0), prog);
    for (int i = 1; i < xml->GetCount(); ++i) {
        TfsXMLItem* part = xml->GetItem(i);
        TfsStatement* target = NameOf(part) == "elsestmt" ? &stmt->ElseStmt : stmt.get();
        for (int j = 0; j < part->GetCount(); ++j)
            DoStatement(part->GetItem(j), prog, target);
    }
    AddStatement(list, std::move(stmt));
}

void TfsILParser::DoCase(TfsXMLItem* xml, TfsScript* prog, TfsStatement* list)
{
    auto stmt = std::make_unique<TfsCaseStmt>(prog, xml->GetProp("pos"), unitName_);
    stmt->Condition = DoExpression(xml->GetItem(0), prog);
    for (int i = 1; i < xml->GetCount(); ++i) {
        TfsXMLItem* child = xml->GetItem(i);
        if (NameOf(child) == "caseselector") {
            // A label list whose statement is empty still selects: its values run nothing,
            // not the else part.
            auto selector = std::make_unique<TfsCaseSelector>(prog, child->GetProp("pos"), unitName_);
            SetPos(child);
            selector->SetExpression = DoSet(child->GetItem(0), prog);
            if (child->GetCount() > 1)
                DoStatement(child->GetItem(1), prog, selector.get());
            stmt->AddChild(std::move(selector));
        } else if (i == xml->GetCount() - 1) {
            DoStatement(child, prog, &stmt->ElseStmt);
        }
    }
    AddStatement(list, std::move(stmt));
}

TfsCustomVariable* TfsILParser::ForVariable(TfsXMLItem* xml, TfsScript* prog)
{
    SetPos(xml);
    TfsCustomVariable* var = FindVar(prog, xml->GetProp("text"));
    if (!IsVariableItem(var) || !(var->Typ == vkInteger || var->Typ == vkFloat || var->Typ == vkVariant ||
                                  var->Typ == vkInt64))
        Error(SForError);
    return var;
}

void TfsILParser::DoForBound(TfsXMLItem* xml, TfsScript* prog, TfsCustomVariable* var,
                             std::unique_ptr<TfsExpression>& bound)
{
    // Stored before the check, so the statement frees it when the check fails.
    bound = DoExpression(xml, prog);
    CheckCompatible(var, bound.get());
}

void TfsILParser::DoFor(TfsXMLItem* xml, TfsScript* prog, TfsStatement* list)
{
    auto stmt = std::make_unique<TfsForStmt>(prog, xml->GetProp("pos"), unitName_);
    TfsCustomVariable* var = stmt->Variable = ForVariable(xml->GetItem(0), prog);
    DoForBound(xml->GetItem(1), prog, var, stmt->BeginValue);
    int next = 2;
    if (NameOf(xml->GetItem(2)) == "downto") {
        stmt->Down = true;
        next = 3;
    }
    DoForBound(xml->GetItem(next), prog, var, stmt->EndValue);
    if (next + 1 < xml->GetCount())
        DoStatement(xml->GetItem(next + 1), prog, stmt.get());
    AddStatement(list, std::move(stmt));
}

void TfsILParser::DoVbFor(TfsXMLItem* xml, TfsScript* prog, TfsStatement* list)
{
    auto stmt = std::make_unique<TfsVbForStmt>(prog, xml->GetProp("pos"), unitName_);
    TfsCustomVariable* var = stmt->Variable = ForVariable(xml->GetItem(0), prog);
    DoForBound(xml->GetItem(1), prog, var, stmt->BeginValue);
    DoForBound(xml->GetItem(2), prog, var, stmt->EndValue);
    int next = 3;
    if (next < xml->GetCount() && NameOf(xml->GetItem(next)) == "expr") {
        DoForBound(xml->GetItem(next), prog, var, stmt->Step);
        ++next;
    }
    if (next < xml->GetCount())
        DoStatement(xml->GetItem(next), prog, stmt.get());
    AddStatement(list, std::move(stmt));
}

void TfsILParser::DoCppFor(TfsXMLItem* xml, TfsScript* prog, TfsStatement* list)
{
    auto stmt = std::make_unique<TfsCppForStmt>(prog, xml->GetProp("pos"), unitName_);
    DoStatement(xml->GetItem(0), prog, &stmt->FirstStmt);
    stmt->Expression = DoExpression(xml->GetItem(1), prog);
    DoStatement(xml->GetItem(2), prog, &stmt->SecondStmt);
    if (xml->GetCount() > 3)
        DoStatement(xml->GetItem(3), prog, stmt.get());
    AddStatement(list, std::move(stmt));
}

void TfsILParser::DoWhile(TfsXMLItem* xml, TfsScript* prog, TfsStatement* list)
{
    auto stmt = std::make_unique<TfsWhileStmt>(prog, xml->GetProp("pos"), unitName_);
    stmt->Condition = DoExpression(xml->GetItem(0), prog);
    if (xml->GetCount() > 1)
        DoStatement(xml->GetItem(1), prog, stmt.get());
    AddStatement(list, std::move(stmt));
}

void TfsILParser::DoRepeat(TfsXMLItem* xml, TfsScript* prog, TfsStatement* list)
{
    auto stmt = std::make_unique<TfsRepeatStmt>(prog, xml->GetProp("pos"), unitName_);
    int conditionIndex = xml->GetCount() - 1;
    if (NameOf(xml->GetItem(conditionIndex)) == "inverse") {
        stmt->InverseCondition = true;
        --conditionIndex;
    }
    for (int i = 0; i < conditionIndex; ++i)
        DoStatement(xml->GetItem(i), prog, stmt.get());
    stmt->Condition = DoExpression(xml->GetItem(conditionIndex), prog);
    AddStatement(list, std::move(stmt));
}

void TfsILParser::DoTry(TfsXMLItem* xml, TfsScript* prog, TfsStatement* list)
{
    auto stmt = std::make_unique<TfsTryStmt>(prog, xml->GetProp("pos"), unitName_);
    for (int i = 0; i < xml->GetCount(); ++i) {
        TfsXMLItem* child = xml->GetItem(i);
        const std::string name = NameOf(child);
        if (name == "exceptstmt" || name == "finallystmt") {
            stmt->IsExcept = name == "exceptstmt";
            for (int j = 0; j < child->GetCount(); ++j)
                DoStatement(child->GetItem(j), prog, &stmt->ExceptStmt);
        } else {
            DoStatement(child, prog, stmt.get());
        }
    }
    AddStatement(list, std::move(stmt));
}

void TfsILParser::DoReturn(TfsXMLItem* xml, TfsScript* prog, TfsStatement* list)
{
    if (xml->GetCount() == 1) {
        TfsXMLItem* expr = xml->GetItem(0);
        SetPos(expr);
        auto designator = std::make_unique<TfsDesignator>(prog);
        auto* item = designator->AddChild(std::make_unique<TfsDesignatorItem>());
        item->SourcePos = currentSourcePos_;
        item->Ref = FindVar(prog, "Result");
        designator->Finalize();
        auto variable = std::make_unique<TfsVariableDesignator>(prog);
        variable->TakeOver(designator.get());
        std::unique_ptr<TfsExpression> expression(DoExpression(expr, prog));
        CheckCompatible(variable.get(), expression.get());
        auto stmt = std::make_unique<TfsAssignmentStmt>(prog, expr->GetProp("pos"), unitName_);
        stmt->Designator = std::move(variable);
        stmt->Expression = std::move(expression);
        stmt->Optimize();
        AddStatement(list, std::move(stmt));
    }
    AddStatement(list, std::make_unique<TfsExitStmt>(prog, xml->GetProp("pos"), unitName_));
}

void TfsILParser::DoWith(TfsXMLItem* xml, TfsScript* prog, TfsStatement* list)
{
    const size_t pushed = withList_.size();
    for (int i = 0; i + 1 < xml->GetCount(); ++i) {
        TfsXMLItem* child = xml->GetItem(i);
        std::unique_ptr<TfsDesignator> designator(BuildDesignator(child, prog, dmNormal));
        if (designator->Typ != vkClass && designator->Typ != vkVariant) {
            SetPos(child);
            Error(SClassRequired);
        }
        std::string name;
        for (int n = 1;; ++n) {
            name = "_WithList_" + std::to_string(n);
            if (!prog->FindOwnName(name))
                break;
        }
        auto* var = prog->AddItem(name, std::make_unique<TfsVariable>(name, designator->Typ, designator->TypeName));
        auto stmt = std::make_unique<TfsWithStmt>(prog, child->GetProp("pos"), unitName_);
        stmt->Variable = var;
        stmt->Designator = std::move(designator);
        AddStatement(list, std::move(stmt));
        withList_.push_back({name, var});
    }
    const auto popWith = qScopeGuard([this, pushed] { withList_.resize(pushed); });
    if (xml->GetCount() > 0)
        DoStatement(xml->GetItem(xml->GetCount() - 1), prog, list);
}

void TfsILParser::DoDelete(TfsXMLItem* xml, TfsScript* prog, TfsStatement* list)
{
    auto stmt = std::make_unique<TfsCallStmt>(prog, xml->GetProp("pos"), unitName_);
    stmt->Designator = BuildDesignator(xml->GetItem(0), prog, dmDelete);
    AddStatement(list, std::move(stmt));
}

void TfsILParser::DoUses(TfsXMLItem* xml, TfsScript* prog)
{
    const std::string saved = unitName_;
    unitName_ = xml->GetProp("unit");
    std::string ilText;
    if (script_->OnGetILUnit)
        script_->OnGetILUnit(script_, unitName_, ilText);
    if (!ilText.empty()) {
        TfsXMLDocument unit;
        unit.LoadFromString(ilText);
        DoProgram(unit.Root(), prog);
    } else {
        for (int i = 0; i < xml->GetCount(); ++i)
            DoProgram(xml->GetItem(i), prog);
    }
    unitName_ = saved;
}

void TfsILParser::DoVar(TfsXMLItem* xml, TfsScript* prog, TfsStatement* list)
{
    for (int i = 0; i < xml->GetCount(); ++i) {
        TfsXMLItem* child = xml->GetItem(i);
        if (NameOf(child) != "ident")
            continue;
        SetPos(child);
        const std::string name = child->GetProp("text");
        if (prog->FindOwnName(name))
            Error(SIdRedeclared, name);
        prog->AddItem(name, CreateVar(xml, prog, name, list, false, false));
    }
}

void TfsILParser::DoConst(TfsXMLItem* xml, TfsScript* prog)
{
    TfsXMLItem* ident = xml->GetItem(0);
    SetPos(ident);
    const std::string name = ident->GetProp("text");
    if (prog->FindOwnName(name))
        Error(SIdRedeclared, name);
    std::unique_ptr<TfsExpression> expression(DoExpression(xml->GetItem(1), prog));
    auto* v = prog->AddItem(name, std::make_unique<TfsVariable>(name, expression->Typ, expression->TypeName));
    v->WriteValue(expression->ReadValue());
    v->IsReadOnly = true;
    v->SourcePos = ident->GetProp("pos");
    v->SourceUnit = unitName_;
}

std::unique_ptr<TfsCustomVariable> TfsILParser::CreateVar(TfsXMLItem* xml, TfsScript* prog, const std::string& name,
                                          TfsStatement* list, bool isParam, bool byRef)
{
    const std::string startPos = currentSourcePos_;
    std::string typeName = "Variant";
    bool typeFirst = false;
    for (int i = 0; i < xml->GetCount(); ++i)
        if (NameOf(xml->GetItem(i)) == "type") {
            typeName = xml->GetItem(i)->GetProp("text");
            typeFirst = i == 0;
            SetPos(xml->GetItem(i));
            break;
        }
    TfsVarType typ = FindType(typeName);
    plat::Variant value;
    switch (typ) {
    case vkBoolean: value = plat::Variant(false); break;
    case vkChar:
    case vkString: value = plat::Variant(std::string()); break;
    case vkInteger:
    case vkFloat:
    case vkClass: value = plat::Variant(0); break;
    default: value = plat::Null(); break;
    }

    int at = 0;
    while (at < xml->GetCount() && !plat::AnsiSameText(xml->GetItem(at)->GetProp("text"), name))
        ++at;
    TfsXMLItem* array = nullptr;
    TfsXMLItem* init = nullptr;
    for (int i = at + 1; i < xml->GetCount(); ++i) {
        TfsXMLItem* child = xml->GetItem(i);
        const std::string kind = NameOf(child);
        if (kind == "ident" && typeFirst)
            break;
        if (kind == "array")
            array = child;
        else if (kind == "init")
            init = child;
    }

    std::unique_ptr<TfsArrayHelper> helper;
    const TfsVarType elementType = typ;
    if (array) {
        std::vector<int> bounds;
        for (int i = 0; i < array->GetCount(); ++i) {
            TfsXMLItem* dim = array->GetItem(i);
            if (NameOf(dim) != "dim" || dim->GetCount() == 0)
                continue;
            std::unique_ptr<TfsExpression> first(DoExpression(dim->GetItem(0), prog));
            if (dim->GetCount() > 1) {
                std::unique_ptr<TfsExpression> second(DoExpression(dim->GetItem(1), prog));
                bounds.push_back(first->ReadValue().AsInteger());
                bounds.push_back(second->ReadValue().AsInteger());
            } else {
                bounds.push_back(0);
                bounds.push_back(first->ReadValue().AsInteger() - 1);
            }
        }
        if (bounds.empty())
            bounds = {0, 0};
        fsCheckArrayBounds(bounds);
        value = plat::VarArrayCreate(bounds, plat::varVariant);
        helper = std::make_unique<TfsArrayHelper>("", static_cast<int>(bounds.size() / 2), elementType, typeName);
        typ = vkArray;
    }

    std::unique_ptr<TfsCustomVariable> var;
    if (isParam)
        var = std::make_unique<TfsParamItem>(name, typ, typeName, init != nullptr, byRef);
    else if (typ == vkChar || typ == vkString)
        var = std::make_unique<TfsStringVariable>(name, typ, typeName);
    else
        var = std::make_unique<TfsVariable>(name, typ, typeName);
    var->WriteValue(value);
    var->SourcePos = startPos;
    var->SourceUnit = unitName_;
    var->OnGetVarValue = script_->OnGetVarValue;

    if (init && init->GetCount() > 0 && !list) {
        std::unique_ptr<TfsExpression> expression(DoExpression(init->GetItem(0), prog));
        CheckCompatible(var.get(), expression.get());
        var->WriteValue(expression->ReadValue());
    }
    if (helper) {
        var->RefItem = helper.get();
        prog->AddItem("", std::move(helper));
    }
    if (init && init->GetCount() > 0 && list) {
        auto designator = std::make_unique<TfsVariableDesignator>(prog);
        auto* item = designator->AddChild(std::make_unique<TfsDesignatorItem>());
        item->Ref = var.get();
        item->SourcePos = startPos;
        designator->Finalize();
        std::unique_ptr<TfsExpression> expression(DoExpression(init->GetItem(0), prog));
        CheckCompatible(var.get(), expression.get());
        auto stmt = std::make_unique<TfsAssignmentStmt>(prog, xml->GetProp("pos"), unitName_);
        stmt->Designator = std::move(designator);
        stmt->Expression = std::move(expression);
        stmt->Optimize();
        AddStatement(list, std::move(stmt));
    }
    return var;
}

TfsVarType TfsILParser::FindType(std::string& typeName)
{
    for (TfsXMLItem* root : {programForm_.Root(), GrammarRoot()}) {
        const int typesIndex = root->IndexOf("types");
        if (typesIndex < 0)
            continue;
        TfsXMLItem* types = root->GetItem(typesIndex);
        const int index = types->IndexOf(typeName);
        if (index >= 0) {
            typeName = types->GetItem(index)->GetProp("type");
            break;
        }
    }
    const TfsVarType kind = fsTypeKindOf(typeName, script_);
    if (kind == vkClass && !script_->FindScriptClass(typeName))
        Error(SUnknownType, typeName);
    return kind;
}

TfsCustomVariable* TfsILParser::FindVar(TfsScript* prog, const std::string& name)
{
    if (TfsCustomVariable* item = prog->FindName(name))
        return item;
    if (needDeclaration_)
        Error(SIdUndeclared, name);
    return script_->AddItem(name, std::make_unique<TfsVariable>(name, vkVariant, "Variant"));
}

// ---------------------------------------------------------------------------------------------
// Expressions

std::string TfsILParser::ExpressionSource(TfsXMLItem* xml)
{
    if (!unitName_.empty())
        return {};
    try {
        const TfsPoint p = fsParseLineColumn(xml->GetProp("pos"));
        const TfsPoint p1 = fsParseLineColumn(xml->GetProp("pos1"));
        const int from = lexer_.PositionOfPoint(p.X, p.Y);
        const int to = lexer_.PositionOfPoint(p1.X, p1.Y);
        if (from < 1 || to < from)
            return {};
        return lexer_.Substring(from, to);
    } catch (const plat::Exception&) {
        return {};
    }
}

std::unique_ptr<TfsExpression> TfsILParser::DoExpression(TfsXMLItem* xml, TfsScript* prog)
{
    auto expression = std::make_unique<TfsExpression>(script_);
    SetPos(xml);
    expression->SourcePos = currentSourcePos_;
    DoExprItems(xml, expression.get(), prog);
    expression->Source = ExpressionSource(xml);
    const std::string errorPos = expression->Finalize();
    if (!errorPos.empty()) {
        currentSourcePos_ = errorPos;
        Error(SIncompatibleTypes);
    }
    return expression;
}

void TfsILParser::DoExprItems(TfsXMLItem* xml, TfsExpression* e, TfsScript* prog)
{
    fsCheckStack(currentSourcePos_);
    for (int i = 0; i < xml->GetCount(); ++i) {
        TfsXMLItem* child = xml->GetItem(i);
        SetPos(child);
        e->CurSource = currentSourcePos_;
        const std::string name = NameOf(child);
        if (name == "op") {
            const std::string op = plat::LowerCase(child->GetProp("text"));
            if (i == xml->GetCount() - 1 && op != ")")
                continue;
            e->AddOperator(op);
        } else if (name == "number" || name == "string") {
            e->AddConst(fsTextToValue(child->GetProp("text")));
        } else if (name == "dsgn") {
            e->AddDesignator(BuildDesignator(child, prog, dmNormal));
        } else if (name == "set") {
            e->AddSet(DoSet(child, prog));
        } else if (name == "new" && child->GetCount() > 0) {
            e->AddDesignator(BuildDesignator(child->GetItem(0), prog, dmConstructor));
        } else if (name == "expr") {
            DoExprItems(child, e, prog);
        }
    }
}

std::unique_ptr<TfsSetExpression> TfsILParser::DoSet(TfsXMLItem* xml, TfsScript* prog)
{
    fsCheckStack(currentSourcePos_);
    auto set = std::make_unique<TfsSetExpression>();
    for (int i = 0; i < xml->GetCount(); ++i) {
        TfsXMLItem* child = xml->GetItem(i);
        const std::string name = NameOf(child);
        if (name == "expr")
            set->AddElement(DoExpression(child, prog));
        else if (name == "range")
            set->AddRange();
    }
    return set;
}

// ---------------------------------------------------------------------------------------------
// Designators

bool TfsILParser::ResolveWith(const std::string& name, TfsDesignator* d, TfsDesignatorItem* item, TfsXMLItem* xml,
                              TfsScript* prog, bool& lateBound)
{
    for (size_t i = withList_.size(); i-- > 0;) {
        const WithEntry& entry = withList_[i];
        if (prog->FindOwnName(entry.name) != entry.var)
            continue;
        TfsCustomVariable* var = entry.var;
        if (var->Typ == vkVariant) {
            if (prog->FindName(name))
                continue;
            item->Ref = var;
            TfsXMLDocument copy;
            copy.Root()->CopyFrom(*xml);
            TfsXMLItem* root = copy.Root();
            for (int c = 0; c < root->GetCount(); ++c)
                if (NameOf(root->GetItem(c)) == "node") {
                    TfsXMLItem* first = new TfsXMLItem;
                    first->SetName("node");
                    first->SetProp("text", entry.name);
                    first->SetProp("pos", root->GetItem(c)->GetProp("pos"));
                    root->InsertItem(c, first);
                    break;
                }
            d->SetLateBinding(*root);
            lateBound = true;
            return true;
        }
        TfsClassVariable* cls = prog->FindScriptClass(var->TypeName);
        if (!cls)
            Error(SUnknownType, var->TypeName);
        if (TfsCustomHelper* member = cls->FindMember(name)) {
            auto withItem = std::make_unique<TfsDesignatorItem>();
            withItem->Ref = var;
            withItem->SourcePos = item->SourcePos;
            d->InsertChild(d->ItemCount() - 1, std::move(withItem));
            item->Ref = member;
            return true;
        }
    }
    return false;
}

std::unique_ptr<TfsDesignator> TfsILParser::BuildDesignator(TfsXMLItem* xml, TfsScript* prog, TfsDesignatorMode mode)
{
    fsCheckStack(currentSourcePos_);
    auto d = std::make_unique<TfsDesignator>(prog);
    SetPos(xml);
    d->SourcePos = currentSourcePos_;
    bool lateBound = false;
    for (int i = 0; i < xml->GetCount() && !lateBound; ++i) {
        TfsXMLItem* child = xml->GetItem(i);
        SetPos(child);
        const std::string kind = NameOf(child);
        const std::string text = child->GetProp("text");
        if (kind == "node" && d->ItemCount() == 0) {
            auto* item = d->AddChild(std::make_unique<TfsDesignatorItem>());
            item->SourcePos = currentSourcePos_;
            if (!ResolveWith(text, d.get(), item, xml, prog, lateBound))
                item->Ref = FindVar(prog, text);
            if (lateBound)
                break;
            if (mode == dmConstructor) {
                if (item->Ref->ItemKind() != TfsItemKind::Class)
                    Error(SClassRequired);
                TfsCustomHelper* create = static_cast<TfsClassVariable*>(item->Ref)->FindMember("Create");
                if (!create)
                    Error(SIdUndeclared, "Create");
                auto* createItem = d->AddChild(std::make_unique<TfsDesignatorItem>());
                createItem->Ref = create;
                createItem->SourcePos = currentSourcePos_;
            }
        } else if (kind == "node") {
            TfsDesignatorItem* previous = d->Item(d->ItemCount() - 1);
            TfsCustomVariable* p = previous->Ref;
            auto* method = dynamic_cast<TfsMethodHelper*>(p);
            if (method && method->IndexMethod && !previous->Flag) {
                previous->Flag = true;
                previous->SourcePos = currentSourcePos_;
                if (text != "[")
                    Error(SIndexRequired);
                continue;
            }
            TfsVarType k = p->Typ;
            auto guard = std::make_unique<TfsDesignatorItem>();
            TfsDesignatorItem* item = guard.get();
            item->SourcePos = currentSourcePos_;
            if (k == vkVariant && (dynamic_cast<TfsOLEHelper*>(p) || p->ValueSlot().VarType() == plat::varDispatch)) {
                // A member of an automation object: called by name at run time.
                int arguments = 0;
                for (int j = i + 1; j < xml->GetCount() && NameOf(xml->GetItem(j)) == "expr"; ++j)
                    ++arguments;
                item->Ref = prog->AddItem("", std::make_unique<TfsOLEHelper>(text, arguments));
                d->AddChild(std::move(guard));
                continue;
            }
            if (k == vkVariant) {
                const plat::Variant& value = p->ValueSlot();
                if (value.IsNull() || value.IsEmpty() ||
                    (!value.IsArray() && !plat::VarIsStr(value) && value.VarType() != plat::varDispatch &&
                     plat::VarIsNumeric(value) && value.AsInt64() == 0)) {
                    d->SetLateBinding(*xml);
                    lateBound = true;
                    break;
                }
                if (plat::VarIsStr(value)) {
                    k = vkString;
                } else if (value.IsArray()) {
                    if (text != "[")
                        Error(SIndexRequired);
                    item->Ref = FindVar(prog, "__ArrayHelper");
                    d->AddChild(std::move(guard));
                    continue;
                } else {
                    const TfsObjectRef object = fsVariantToObject(value);
                    if (!object.Class)
                        Error(SIdUndeclared, text);
                    p->TypeName = object.Class->ClassName();
                    k = vkClass;
                }
            }
            if (k == vkString) {
                if (text != "[")
                    Error(SStringError);
                item->Ref = FindVar(prog, "__StringHelper");
            } else if (k == vkClass) {
                TfsClassVariable* cls = prog->FindScriptClass(p->TypeName);
                if (!cls)
                    Error(SUnknownType, p->TypeName);
                if (text == "[") {
                    if (!cls->DefProperty)
                        Error(plat::Format(SClassError, {cls->Name}));
                    item->Ref = cls->DefProperty;
                    item->Flag = true;
                } else if (TfsCustomHelper* member = cls->FindMember(text)) {
                    item->Ref = member;
                } else {
                    const plat::Variant& value = p->ValueSlot();
                    const bool empty = value.IsNull() || value.IsEmpty() ||
                                       (plat::VarIsNumeric(value) && value.AsInt64() == 0);
                    if (empty && !script_->IsRunning && prog->LateBinding) {
                        while (d->ItemCount() > 1)
                            d->RemoveChild(d->Child(d->ItemCount() - 1)); // freed here
                        d->SetLateBinding(*xml);
                        lateBound = true;
                        break;
                    }
                    QObject* owned = nullptr;
                    if (!empty)
                        if (auto* owner = qobject_cast<plat::TComponent*>(fsVariantToObject(value).AsQObject()))
                            owned = owner->FindComponent(text);
                    if (!owned)
                        Error(SIdUndeclared, text);
                    auto* component = prog->AddItem(
                        "", std::make_unique<TfsCustomVariable>(text, vkClass, fsClassOf(owned->metaObject())->ClassName()));
                    component->ValueSlot() = plat::Variant(fsObjectHandle(owned));
                    item->Ref = component;
                }
            } else if (k == vkArray) {
                if (!p->RefItem)
                    Error(SArrayRequired);
                item->Ref = p->RefItem;
            } else {
                Error(SArrayRequired);
            }
            d->AddChild(std::move(guard));
        } else if (kind == "expr") {
            if (d->ItemCount() == 0)
                continue;
            d->Item(d->ItemCount() - 1)->AddChild(DoExpression(child, prog));
        } else if (kind == "addr") {
            if (xml->GetCount() != 2)
                Error(SVarRequired);
            auto* name = prog->AddItem("", std::make_unique<TfsStringVariable>("", vkString, "String"));
            name->WriteValue(plat::Variant(xml->GetItem(1)->GetProp("text")));
            auto* item = d->AddChild(std::make_unique<TfsDesignatorItem>());
            item->Ref = name;
            item->SourcePos = currentSourcePos_;
            break;
        }
    }
    if (lateBound) {
        d->Typ = vkVariant;
        d->TypeName.clear();
        d->IsReadOnly = false;
        d->Kind = 0;
        return d;
    }
    if (mode == dmDelete && d->ItemCount() > 0) {
        TfsCustomVariable* last = d->Item(d->ItemCount() - 1)->Ref;
        if (last->Typ != vkClass && last->Typ != vkVariant)
            Error(SClassRequired);
        TfsClassVariable* object = prog->FindScriptClass("TObject");
        TfsCustomHelper* free = object ? object->FindMember("Free") : nullptr;
        if (!free)
            Error(SIdUndeclared, "Free");
        auto* item = d->AddChild(std::make_unique<TfsDesignatorItem>());
        item->Ref = free;
        item->SourcePos = currentSourcePos_;
    }
    d->Finalize();
    std::unique_ptr<TfsDesignator> result;
    switch (d->Kind) {
    case 1: result = std::make_unique<TfsVariableDesignator>(prog); break;
    case 2: result = std::make_unique<TfsStringDesignator>(prog); break;
    case 3: result = std::make_unique<TfsArrayDesignator>(prog); break;
    default: break;
    }
    if (result) {
        result->TakeOver(d.get());
        d = std::move(result);
    }
    CheckArguments(d.get());
    return d;
}

void TfsILParser::CheckArguments(TfsDesignator* d)
{
    for (int i = 0; i < d->ItemCount(); ++i) {
        TfsDesignatorItem* item = d->Item(i);
        TfsCustomVariable* v = item->Ref;
        if (v->ItemKind() == TfsItemKind::Designator)
            continue;
        if (item->Count() < v->RequiredParamCount()) {
            currentSourcePos_ = item->SourcePos;
            Error(SNotEnoughParams);
        }
        if (item->Count() > v->Count()) {
            currentSourcePos_ = item->SourcePos;
            Error(STooManyParams);
        }
        for (int j = item->Count(); j < v->Count(); ++j) {
            auto* param = dynamic_cast<TfsParamItem*>(v->GetParam(j));
            auto* e = item->AddChild(std::make_unique<TfsExpression>(script_));
            e->AddConst(param ? param->DefValue : plat::Null());
            e->Finalize();
        }
        for (int j = 0; j < item->Count(); ++j) {
            TfsCustomVariable* arg = item->Arg(j);
            if (!arg->SourcePos.empty())
                currentSourcePos_ = arg->SourcePos;
            CheckCompatible(v->GetParam(j), arg);
        }
    }
    // Defaults added above change nothing in the classification.
}

} // namespace script

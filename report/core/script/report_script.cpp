// The report's script and expressions: preparing the script for a run, the names and functions
// every report script sees, turning a name into a value, evaluating expressions through the
// cache, and calling the script procedures of report objects.
#include <QScopeGuard>
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/write_policy.h"
#include "report/core/model/datasets/dataset.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/objects/picture_view.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/core/resources/frx_res.h"
#include "report/core/script/expression_cache.h"
#include "script/fs_classes.h"
#include "script/fs_items.h"
#include "script/fs_script.h"

namespace report {

namespace {

using plat::Variant;

// The text a macro function received for one argument; an omitted argument arrives as its
// default value instead.
std::string ArgumentText(const Variant& value)
{
    return value.IsNull() || value.IsEmpty() ? std::string() : plat::VarToStr(value);
}

// The neutral value of a field type, for Null data with ConvertNulls on.
Variant NeutralValue(TfrxFieldType type)
{
    switch (type) {
    case TfrxDataSet::fftNumeric: return Variant(0);
    case TfrxDataSet::fftBoolean: return Variant(false);
    default: return Variant(std::string());
    }
}

bool IsText(const Variant& value)
{
    return value.VarType() == plat::varString || value.VarType() == plat::varOleStr;
}

bool IsAggregateName(const std::string& text)
{
    const size_t open = text.find('(');
    if (open == std::string::npos)
        return false;
    const std::string name = plat::AnsiUpperCase(plat::Trim(text.substr(0, open)));
    return name == "SUM" || name == "MIN" || name == "MAX" || name == "AVG" || name == "COUNT";
}

bool HoldsObject(const TfrxComponent* tree, const TfrxComponent* object)
{
    for (const TfrxComponent* child : tree->Objects())
        if (child == object || HoldsObject(child, object))
            return true;
    return false;
}

} // namespace

// --- the script for a run -----------------------------------------------------------------------

void TfrxReport::SetTerminated(bool v)
{
    terminated_ = v;
    if (v && script_)
        script_->Terminate();
}

// A preparation that has been stopped runs no more script code: each procedure call would
// start afresh, and an endless one would have to be stopped once more.
bool TfrxReport::StoppedRun() const { return terminated_ && preparing_; }

bool TfrxReport::CompileReportScript()
{
    // Compiling frees the script's procedures: not under one that runs.
    if (ScriptRunning()) {
        errors_.Add("The report's script cannot be compiled while it runs");
        return false;
    }
    // A stop ends the run it was given in: a compile outside a run (the designer's, before it
    // shows the report) is not held back by the stop of an earlier one.
    if (!preparing_)
        terminated_ = false;
    expressionCache_->Clear();
    lastGetRef_ = nullptr;
    expressionCache_->ScriptLanguage = scriptLanguage_;
    if (engine_)
        engine_->NotifyList().clear();

    // The script may write beside its template (unless the template lies in a hidden folder,
    // where the programs keep their settings and start files), and the files the user chooses to
    // save during this run. The template's folder is this report's own: only its script writes
    // there, not the script of a report that loads and shows this one.
    plat::TScriptWritePolicy& policy = plat::TScriptWritePolicy::Global();
    const std::string folder =
        fileName_.empty() ? std::string() : plat::ResolvedPath(std::filesystem::absolute(fileName_).parent_path().string());
    if (folder.empty() || plat::HasHiddenPart(folder))
        policy.SetWriterFolders(this, {});
    else
        policy.SetWriterFolders(this, {folder});
    policy.ForgetChosen();
    script::TfsScript& s = *script_;
    s.RemoveOwnerItems(this);
    s.AddedBy = this;
    s.IsMainProgram = true;
    const auto resetAdder = qScopeGuard([&s] { s.AddedBy = nullptr; });
    RegisterScriptNames();
    if (terminated_)
        return false; // stopped while the names were registered
    // The script's own procedures and variables are recorded as the report's too, so that the
    // next preparation removes them before compiling again.
    s.SetLines(scriptText_.Lines());
    s.SyntaxType = scriptLanguage_;
    if (s.Compile())
        return true;
    errors_.Add(plat::Format(frxGetResources().Get("clScrError"), {s.ErrorPosition, s.ErrorMessage}));
    return false;
}

void TfrxReport::RegisterScriptNames()
{
    script::TfsScript& s = *script_;
    const TfrxObjectList objects(GetAllObjects());
    s.ReserveItems(objects.size() + 16); // and the report's own names and functions, below
    for (TfrxComponent* object : objects) {
        if (!PreparationGoesOn())
            return;
        object->SetIsDesigning(false);
        if (auto* picture = qobject_cast<TfrxPictureView*>(object))
            picture->PictureDirty = true;
        const std::string name = object->Name();
        if (!name.empty())
            s.AddObject(name, object);
    }
    s.AddObject("Report", this);
    s.AddObject("Engine", engine_.get());
    s.AddObject("Outline", previewPages_ ? previewPages_->Outline() : nullptr);
    s.AddVariable("Value", "Variant", plat::Null());
    s.AddVariable("Self", "TfrxView", plat::Null());

    using script::TfsMethodHelper;
    using script::TfsObjectRef;
    using script::TfsClassType;
    s.AddMethod("function Get(Name: String): Variant",
                [this](const TfsObjectRef&, const TfsClassType*, const std::string&, TfsMethodHelper* m) {
                    // The name is read where the call left it, without copies.
                    plat::Variant tmp;
                    const Variant& name = m->GetParam(0)->Read(tmp);
                    return name.VarType() == plat::varString ? ScriptGet(name.TextView())
                                                             : ScriptGet(plat::VarToStr(name));
                });
    s.AddMethod("procedure Set(Name: String; Value: Variant)",
                [this](const TfsObjectRef&, const TfsClassType*, const std::string&, TfsMethodHelper* m) {
                    variables_.SetVariable(plat::VarToStr(m->GetParamValue(0)), m->GetParamValue(1));
                    return Variant(0);
                });
    s.AddMethod("macrofunction IIF(Expr: Boolean; TrueValue, FalseValue: Variant): Variant",
                [this](const TfsObjectRef&, const TfsClassType*, const std::string&, TfsMethodHelper* m) {
                    return ScriptIIF(ArgumentText(m->GetParamValue(0)), ArgumentText(m->GetParamValue(1)),
                                     ArgumentText(m->GetParamValue(2)));
                });
    const auto aggregate = [this](const TfsObjectRef&, const TfsClassType*, const std::string& name,
                                  TfsMethodHelper* m) {
        if (name == "COUNT")
            return ScriptAggregate(name, {}, m->GetParamValue(0), m->GetParamValue(1));
        return ScriptAggregate(name, ArgumentText(m->GetParamValue(0)), m->GetParamValue(1), m->GetParamValue(2));
    };
    for (const char* kind : {"SUM", "AVG", "MIN", "MAX"})
        s.AddMethod(std::string("macrofunction ") + kind +
                        "(Expr: Variant; Band: Variant = 0; Flags: Integer = 0): Variant",
                    aggregate);
    s.AddMethod("macrofunction COUNT(Band: Variant = 0; Flags: Integer = 0): Variant", aggregate);

    scriptValueVariable_ = s.FindOwnName("Value");
    scriptSelfVariable_ = s.FindOwnName("Self");
}

// --- names and values ---------------------------------------------------------------------------

const std::string& TfrxReport::CurObject() const
{
    if (curObjectByRef_) {
        const TfrxComponent* object = curObjectRef_;
        if (object && object != this && curObjectFreedCount_ != TfrxComponent::FreedCount() &&
            !HoldsObject(this, object))
            object = nullptr; // maybe freed: never read
        curObject_ = object ? object->objectName().toStdString() : std::string();
    }
    return curObject_;
}

bool TfrxReport::LookupValue(const std::string& name, plat::Variant& value)
{
    // While the report is prepared, what a name resolves to is kept for the run; otherwise the
    // data sets and the script may change between two calls.
    TfrxNameRef scratch;
    return LookupName(name, preparing_ ? expressionCache_->NameRef(name) : scratch, value);
}

void TfrxReport::ResolveName(const std::string& name, TfrxNameRef& ref)
{
    ref.DataSet = nullptr;
    ref.Field.clear();
    ref.FieldHandle = TfrxFieldHandle();
    if (name.find(".\"") != std::string::npos) {
        plat::TComponent* component = nullptr;
        SplitDataFieldRef(name, component, ref.Field);
        ref.DataSet = ref.Field.empty() ? nullptr : qobject_cast<TfrxDataSet*>(component);
    }
    ref.SystemIndex = SystemVariableIndex(name);
    ref.Resolved = preparing_;
}

script::TfsCustomVariable* TfrxReport::ScriptItem(const std::string& name, TfrxNameRef& ref)
{
    if (ref.ScriptVersion != script_->TableVersion()) {
        ref.ScriptItem = script_->FindOwnName(name);
        ref.ScriptVersion = script_->TableVersion();
    }
    return ref.ScriptItem;
}

bool TfrxReport::LookupName(const std::string& name, TfrxNameRef& ref, plat::Variant& value)
{
    if (!ref.Resolved || !preparing_)
        ResolveName(name, ref);

    // A data field: DataSet."Field".
    if (ReadField(ref, value))
        return true;

    if (ref.SystemIndex >= 0) {
        value = SystemVariable(ref.SystemIndex);
        return true;
    }

    if (OnGetValue || OnNewGetValue) {
        value = Variant();
        if (OnGetValue)
            OnGetValue(name, value);
        if (OnNewGetValue)
            OnNewGetValue(*this, name, value);
        if (!value.IsEmpty())
            return true;
    }

    if (variables_.IndexOf(name) >= 0) {
        value = variables_.GetVariable(name);
        if (IsText(value)) {
            const std::string text = plat::VarToStr(value);
            if (text.find("\r\n") == std::string::npos)
                value = Calc(text);
        }
        return true;
    }

    if (frxGlobalVariables().IndexOf(name) >= 0) {
        value = frxGlobalVariables().GetVariable(name);
        return true;
    }

    if (script::TfsCustomVariable* item = ScriptItem(name, ref)) {
        const auto kind = item->ItemKind();
        if (kind != script::TfsItemKind::Proc && kind != script::TfsItemKind::Helper) {
            value = item->ReadValue();
            return true;
        }
    }
    value = plat::Null();
    return false;
}

int TfrxReport::SystemVariableIndex(const std::string& name) const
{
    // The names are plain ASCII; most expressions are no name at all and leave at once.
    if (name.empty() || name.size() > 11)
        return -1;
    for (int i = 0; i < sysVariables_.Count(); ++i) {
        const std::string& known = sysVariables_[i];
        if (known.size() == name.size() &&
            std::equal(known.begin(), known.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            return i;
    }
    return -1;
}

plat::Variant TfrxReport::SystemVariable(int index)
{
    TfrxCustomEngine* engine = engine_.get();
    TfrxCustomPreviewPages* pages = previewPages_.get();
    switch (index) {
    case 0: return plat::VarFromDateTime(engine->StartDate());
    case 1: return plat::VarFromDateTime(engine->StartTime());
    case 2: return Variant(pages ? pages->GetLogicalPageNo() : 0);
    case 3: return Variant(pages ? pages->CurPage() + 1 : 0);
    case 4: return Variant(pages ? pages->GetLogicalTotalPages() : 0);
    case 5: return Variant(engine->TotalPages());
    case 6: return Variant(engine->CurRowNo());
    case 7: return Variant(engine->CurRowNoThrough());
    case 8:
        return frxGlobalVariables().IndexOf("CopyName0") >= 0 ? frxGlobalVariables().GetVariable("CopyName0")
                                                               : plat::Null();
    default: return plat::Null();
    }
}

plat::Variant TfrxReport::Calc(const std::string& expression, bool fromScript)
{
    return CalcIn(expression, script_.get(), fromScript);
}

plat::Variant TfrxReport::Calc(const std::string& expression, TfrxExpressionSlot& slot)
{
    return CalcIn(expression, script_.get(), false, &slot);
}

bool TfrxReport::ReadField(TfrxNameRef& ref, plat::Variant& value)
{
    TfrxDataSet* dataSet = ref.DataSet.data();
    if (!dataSet)
        return false;
    dataSet->ReadFieldValue(ref.Field, ref.FieldHandle, value);
    if (engineOptions_.ConvertNulls() && value.IsNull())
        value = NeutralValue(dataSet->GetFieldType(ref.Field));
    return true;
}

bool TfrxReport::CalcField(const std::string& expression, TfrxExpressionSlot& slot, plat::Variant& value)
{
    // What a name resolves to holds for the run; a field found is what CalcIn would read first.
    if (!preparing_ || !slot.Entry)
        return false;
    TfrxExpressionEntry& entry = expressionCache_->Entry(expression, slot);
    if (!entry.Whole->Resolved || !ReadField(*entry.Whole, value))
        return false;
    entry.LastFromField = true;
    return true;
}

plat::Variant TfrxReport::CalcIn(const std::string& expression, script::TfsScript* script, bool fromScript,
                                 TfrxExpressionSlot* slot)
{
    TfrxExpressionEntry& entry = slot ? expressionCache_->Entry(expression, *slot) : expressionCache_->Entry(expression);
    entry.LastFromField = false;
    Variant result;
    if (LookupName(expression, *entry.Whole, result)) {
        entry.LastFromField = entry.Whole->DataSet;
        return result;
    }
    // "<name>" alone is Get('name'): a known name needs no compiled function.
    if (entry.Inner && LookupName(entry.InnerName, *entry.Inner, result)) {
        entry.LastFromField = entry.Inner->DataSet;
        return result;
    }
    if (StoppedRun())
        return plat::Null(); // a stopped run calls no more script code
    std::string errorText;
    expressionCache_->Calc(entry, errorText, result, script);
    if (errorText.empty())
        return result;
    if (errorText == "Floating point division by zero" && engineOptions_.IgnoreDevByZero())
        return result;
    if (fromScript) {
        // A compile error names the expression already, as does the error of a Calc inside
        // this one: a Calc that calls itself gives one message, not one per level.
        const std::string inExpression = frxGetResources().Get("clExprError");
        if (errorText.compare(0, inExpression.size(), inExpression) != 0)
            errorText = inExpression + " '" + expression + "': " + errorText;
    } else {
        if (!CurObject().empty())
            errorText = CurObject() + ": " + errorText;
        errors_.Add(errorText);
    }
    throw plat::Exception(errorText);
}

// --- the report's script functions --------------------------------------------------------------

plat::Variant TfrxReport::ScriptGet(std::string_view name)
{
    Variant value;
    if (preparing_) {
        // A script reads the same few names row after row: the last one skips the name table.
        if (!lastGetRef_ || name != lastGetName_) {
            lastGetName_ = name;
            lastGetRef_ = &expressionCache_->NameRef(lastGetName_);
        }
        if (LookupName(lastGetName_, *lastGetRef_, value))
            return value;
    } else if (LookupValue(std::string(name), value)) {
        return value;
    }
    const std::string text(name);
    if (IsAggregateName(text))
        return Calc(text);
    errors_.Add(frxGetResources().Get("clUnknownVar") + " " + text);
    return plat::Null();
}

plat::Variant TfrxReport::ScriptIIF(const std::string& condition, const std::string& whenTrue,
                                    const std::string& whenFalse)
{
    // Evaluated in the script that runs now, so that a procedure's own names are in sight.
    script::TfsScript* running = script_->RunningLocalProgram ? script_->RunningLocalProgram : script_.get();
    Variant result;
    try {
        const Variant test = CalcIn(condition, running, false);
        result = plat::Null();
        const bool chosen = !test.IsNull() && !test.IsEmpty() && test.VarType() == plat::varBoolean
                                ? test.AsBoolean()
                                : false;
        result = CalcIn(chosen ? whenTrue : whenFalse, running, false);
    } catch (const plat::Exception&) {
        // The error is in Errors already (Calc adds it).
    }
    return result;
}

plat::Variant TfrxReport::ScriptAggregate(const std::string& kind, const std::string& expression,
                                          const plat::Variant& band, const plat::Variant& flags)
{
    auto argument = [this](const Variant& value) -> Variant {
        if (!IsText(value))
            return value.IsNull() || value.IsEmpty() ? Variant(0) : value;
        const std::string text = plat::Trim(plat::VarToStr(value));
        return text.empty() ? Variant(0) : Calc(text);
    };
    const Variant bandValue = argument(band);
    auto* bandObject = qobject_cast<TfrxComponent*>(script::fsVariantToObject(bandValue).AsQObject());
    const int flagBits = argument(flags).AsInteger();
    return engine_->GetAggregateValue(kind, expression, bandObject, flagBits);
}

// --- Value, Self and events ---------------------------------------------------------------------

void TfrxReport::SetScriptValue(const plat::Variant& value)
{
    if (scriptValueVariable_)
        scriptValueVariable_->WriteValue(value);
}

void TfrxReport::SetScriptSelf(QObject* view)
{
    if (scriptSelfVariable_)
        scriptSelfVariable_->WriteValue(script::fsObjectToVariant(view));
}

script::TfsCustomVariable* TfrxReport::EventHandler(const std::string& name)
{
    if (lastEvent_.ScriptVersion != script_->TableVersion() || lastEvent_.Name != name) {
        lastEvent_.Handler = script_->FindOwnName(name);
        lastEvent_.Name = name;
        lastEvent_.ScriptVersion = script_->TableVersion();
    }
    return lastEvent_.Handler;
}

void TfrxReport::CallScriptEvent(QObject* sender, const std::string& procName, bool force)
{
    if (procName.empty() || !(force || (engine_ && engine_->Running())) || StoppedRun())
        return;
    if (sender) {
        if (sender->metaObject() != lastEvent_.SenderClass) {
            lastEvent_.SenderClass = sender->metaObject();
            lastEvent_.SenderIsView = lastEvent_.SenderClass->inherits(&TfrxView::staticMetaObject);
        }
        if (lastEvent_.SenderIsView)
            SetScriptSelf(sender);
    }
    // The error goes on as it is (the script knows its place), named by the object.
    try {
        const Variant params[] = {script::fsObjectToVariant(sender)};
        script_->RunProc(EventHandler(procName), params);
    } catch (plat::Exception& e) {
        e.SetMessage(frxPrefixObjectName(sender ? sender->objectName().toStdString() : CurObject(), e.Message()));
        throw;
    }
}

void TfrxReport::CallScriptEventWithParams(const std::string& procName, plat::Variant& params, bool force)
{
    if (procName.empty() || !(force || (engine_ && engine_->Running())) || StoppedRun())
        return;
    try {
        script_->RunFunctionVar(procName, params);
    } catch (plat::Exception& e) {
        e.SetMessage(frxPrefixObjectName(CurObject(), e.Message()));
        throw;
    }
}

void TfrxReport::NotifyBeforePrint(TfrxReportComponent* object)
{
    if (OnBeforePrint)
        OnBeforePrint(object);
    CallScriptEvent(object, object->OnBeforePrint());
}

void TfrxReport::NotifyAfterPrint(TfrxReportComponent* object)
{
    if (OnAfterPrint)
        OnAfterPrint(object);
    CallScriptEvent(object, object->OnAfterPrint());
}

void TfrxReport::CallObjectClickScript(TfrxView* view, int button, int shift, bool& modified, bool doubleClick)
{
    Variant params = plat::VarArrayOf({script::fsObjectToVariant(view), Variant(button), Variant(shift),
                                       Variant(modified)});
    CallScriptEventWithParams(doubleClick ? view->OnPreviewDblClick() : view->OnPreviewClick(), params, true);
    modified = params.GetElement({3}).AsBoolean();
}

std::string frxPrefixObjectName(const std::string& objectName, const std::string& message)
{
    if (objectName.empty() || message.rfind(objectName + ": ", 0) == 0)
        return message;
    return objectName + ": " + message;
}

} // namespace report

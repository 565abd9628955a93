#include "script/fs_script.h"

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <algorithm>
#include <atomic>
#include <cassert>
#include <iostream>
#include <numeric>

#include "platform/rtl/strings.h"
#include "script/fs_events.h"
#include "script/fs_iclassesrtti.h"
#include "script/fs_iparser.h"
#include "script/fs_objects.h"
#include "script/fs_statements.h"
#include "script/fs_sysfunctions.h"

namespace script {

std::atomic<int> TfsRunLineHandler::setCount_{0};

std::vector<TfsRTTIModuleFactory>& fsGetRTTIModuleList()
{
    static std::vector<TfsRTTIModuleFactory> list{
        [](TfsScript* script) -> TfsRTTIModule* { return new TfsSysFunctions(script); },
        [](TfsScript* script) -> TfsRTTIModule* { return new TfsClassesRTTI(script); },
        [](TfsScript* script) -> TfsRTTIModule* { return new TfsIniRTTI(script); }};
    return list;
}

TfsScript::TfsScript(plat::TComponent* owner)
    : plat::TComponent(owner), statement_(std::make_unique<TfsStatement>(this, "", ""))
{
    NewTableVersion();
}

TfsScript::~TfsScript()
{
    // A script is freed by its owner, which waits for its runs to end (a report freed by its own
    // script is freed once the script has returned).
    assert(!InUse());
    destroying_ = true;
    Clear();
    // What something still holds outlives the script: it is looked at again at later clears.
    fsAdoptOrphans(std::exchange(Run.Made, {}));
    RemoveRTTIModules();
    FreeEntries([](const Entry&) { return true; });
    statement_.reset();
}

// ---------------------------------------------------------------------------------------------
// Table

void TfsScript::IndexEntries()
{
    index_.Clear();
    index_.Reserve(items_.size());
    for (size_t i = 0; i < items_.size(); ++i)
        index_.Add(items_[i].key, i, KeyAt()); // the latest of equal names wins
}

size_t TfsScript::SortedEntry(int index) const
{
    assert(index >= 0 && static_cast<size_t>(index) < items_.size());
    if (sortedVersion_ != tableVersion_ || sorted_.size() != items_.size()) {
        sorted_.resize(items_.size());
        std::iota(sorted_.begin(), sorted_.end(), 0u);
        std::sort(sorted_.begin(), sorted_.end(), [this](uint32_t a, uint32_t b) {
            if (const int order = plat::AnsiCompareText(items_[a].name, items_[b].name))
                return order < 0;
            return a > b; // the latest of equal names first
        });
        sortedVersion_ = tableVersion_;
    }
    return sorted_[static_cast<size_t>(index)];
}

void TfsScript::ReserveItems(size_t more)
{
    items_.reserve(items_.size() + more);
    index_.Reserve(items_.size() + more);
}

void TfsScript::AddEntry(const std::string& name, TfsObject* object, std::unique_ptr<TfsObject> owned)
{
    assert(object && (!owned || owned.get() == object));
    if (auto* v = dynamic_cast<TfsCustomVariable*>(object))
        v->AddedBy = AddedBy;
    std::string key = plat::AnsiUpperCase(name);
    NewTableVersion();
    items_.push_back(Entry{std::move(key), name, object, std::move(owned)});
    index_.Add(items_.back().key, items_.size() - 1, KeyAt());
}

std::unique_ptr<TfsObject> TfsScript::RemoveItem(TfsObject* item)
{
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].object == item) {
            std::unique_ptr<TfsObject> removed = std::move(items_[i].owned);
            NewTableVersion();
            items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
            IndexEntries();
            return removed;
        }
    return nullptr;
}

void TfsScript::NewTableVersion()
{
    static std::atomic<uint64_t> versions{0};
    tableVersion_ = ++versions;
}

TfsCustomVariable* TfsScript::FindOwnKey(const std::string& key) const
{
    const std::optional<size_t> found = index_.Find(key, KeyAt());
    return found ? dynamic_cast<TfsCustomVariable*>(items_[*found].object) : nullptr;
}

TfsCustomVariable* TfsScript::FindOwnName(const std::string& name) const { return FindOwnKey(plat::AnsiUpperCase(name)); }

TfsCustomVariable* TfsScript::FindName(const std::string& name) const
{
    const std::string key = plat::AnsiUpperCase(name);
    for (const TfsScript* s = this; s; s = s->ParentScript)
        if (TfsCustomVariable* item = s->FindOwnKey(key))
            return item;
    return nullptr;
}

TfsClassVariable* TfsScript::FindScriptClass(const std::string& name) const
{
    TfsCustomVariable* item = FindName(name);
    return item && item->ItemKind() == TfsItemKind::Class ? static_cast<TfsClassVariable*>(item) : nullptr;
}

TfsClassVariable* TfsScript::FindClassByType(const TfsClassType* cls) const
{
    for (const TfsClassType* c = cls; c; c = c->Parent())
        if (TfsClassVariable* found = FindScriptClass(c->ClassName()))
            return found;
    return nullptr;
}

void TfsScript::SetVariableValue(const std::string& name, const plat::Variant& value)
{
    if (TfsCustomVariable* item = FindName(name))
        item->WriteValue(value);
    else
        AddVariable(name, "Variant", value);
}

plat::Variant TfsScript::GetVariableValue(const std::string& name) const
{
    TfsCustomVariable* item = FindName(name);
    return item ? item->ReadValue() : plat::Null();
}

bool TfsScript::InUse() const
{
    for (const TfsRunScope* run = TfsRunScope::Innermost(); run; run = run->Outer())
        for (const TfsScript* s = run->Script(); s; s = s->ParentScript)
            if (s == this)
                return true;
    return false;
}

void TfsScript::RefuseWhileInUse() const
{
    if (!destroying_ && InUse())
        throw plat::EInvalidOperation("The script cannot be cleared while it runs");
}

void TfsScript::FreeEntries(const std::function<bool(const Entry&)>& which)
{
    RefuseWhileInUse();
    // No host's event runs code of this script from here on, neither while its items go nor
    // while the objects its runs made are freed after them: the adapters in this table (all of
    // them detached now) go with the items.
    fsDetachScriptEventAdapters(this);
    // Taken out of the table first, then freed: freeing one may look up another.
    std::vector<std::unique_ptr<TfsObject>> doomed;
    std::vector<Entry> kept;
    for (Entry& e : items_)
        (which(e) || dynamic_cast<TfsCustomEvent*>(e.object) ? doomed.push_back(std::move(e.owned))
                                                              : kept.push_back(std::move(e)));
    items_.swap(kept);
    IndexEntries();
    NewTableVersion();
    for (std::unique_ptr<TfsObject>& object : doomed)
        object.reset();
}

// ---------------------------------------------------------------------------------------------
// Registration

TfsTypeVariable* TfsScript::AddType(const std::string& name, TfsVarType typ)
{
    if (TfsCustomVariable* known = FindName(name))
        return dynamic_cast<TfsTypeVariable*>(known);
    return AddItem(name, std::make_unique<TfsTypeVariable>(name, typ, name));
}

TfsCustomVariable* TfsScript::AddConst(const std::string& name, const std::string& typeName, const plat::Variant& value)
{
    if (TfsCustomVariable* known = FindName(name))
        return known;
    auto* v = AddItem(name, std::make_unique<TfsVariable>(name, fsTypeKindOf(typeName, this), typeName));
    v->WriteValue(value);
    v->IsReadOnly = true;
    return v;
}

TfsCustomVariable* TfsScript::AddVariable(const std::string& name, const std::string& typeName,
                                          const plat::Variant& value)
{
    if (TfsCustomVariable* known = FindName(name))
        return known;
    auto* v = AddItem(name, std::make_unique<TfsVariable>(name, fsTypeKindOf(typeName, this), typeName));
    v->WriteValue(value);
    v->OnGetVarValue = OnGetVarValue;
    return v;
}

TfsCustomVariable* TfsScript::AddObject(const std::string& name, QObject* object)
{
    // Typed by its class, or by the nearest ancestor scripts know when they know no class of its
    // own (a data set adapter of the host's), so that scripts reach its members.
    const TfsClassType* cls = object ? fsClassOf(object->metaObject()) : nullptr;
    const TfsClassVariable* known = cls ? FindClassByType(cls) : nullptr;
    const std::string typeName = known ? known->Name : cls ? cls->ClassName() : "TObject";
    return AddVariable(name, typeName, plat::Variant(fsObjectHandle(object)));
}

void TfsScript::AddEnumValues(const std::string& typeName, const std::string& names, bool asSet)
{
    AddItem(typeName, std::make_unique<TfsVariable>(typeName, vkEnum, typeName));
    plat::TStringList list;
    list.SetCommaText(names);
    for (int i = 0; i < list.Count(); ++i) {
        const std::string name = plat::Trim(list[i]);
        auto* v = AddItem(name, std::make_unique<TfsVariable>(name, vkEnum, typeName));
        v->WriteValue(plat::Variant(asSet ? (1 << i) : i));
        v->IsReadOnly = true;
    }
}

void TfsScript::AddEnum(const std::string& typeName, const std::string& names) { AddEnumValues(typeName, names, false); }

void TfsScript::AddEnumSet(const std::string& typeName, const std::string& names)
{
    AddEnumValues(typeName, names, true);
}

TfsClassVariable* TfsScript::AddClass(const TfsClassType* cls, const std::string& ancestor)
{
    if (!cls || FindName(cls->ClassName()))
        return nullptr;
    auto* c = AddItem(cls->ClassName(), std::make_unique<TfsClassVariable>(cls, ancestor, this));
    if (TfsClassVariable* parent = FindScriptClass(ancestor))
        c->DefProperty = parent->DefProperty;
    return c;
}

TfsMethodHelper* TfsScript::AddMethod(const std::string& syntax, const TfsHelperCallHandler& handler,
                                      const std::string& category, const std::string& description)
{
    auto m = std::make_unique<TfsMethodHelper>(syntax, this);
    m->OnCallHelper = handler;
    m->Category = category;
    m->Description = description.empty() ? m->Name : description;
    const std::string name = m->Name;
    return AddItem(name, std::move(m));
}

TfsMethodHelper* TfsScript::AddMethod(const std::string& syntax, const TfsArrayCallHandler& handler,
                                      const std::string& category, const std::string& description)
{
    auto m = std::make_unique<TfsMethodHelper>(syntax, this);
    m->OnCall = handler;
    m->Category = category;
    m->Description = description.empty() ? m->Name : description;
    const std::string name = m->Name;
    return AddItem(name, std::move(m));
}

void TfsScript::AddForm(plat::TComponent* form)
{
    if (!form)
        return;
    std::string ancestor;
    for (const QMetaObject* m = form->metaObject(); m && ancestor.empty(); m = m->superClass())
        for (const char* name : {"TForm", "TDataModule", "TFrame"})
            if (fsClassOf(m)->ClassName() == name)
                ancestor = name;
    if (ancestor.empty())
        return;
    const TfsClassType* cls = fsClassOf(form->metaObject());
    TfsClassVariable* c = FindScriptClass(cls->ClassName());
    if (!c)
        c = AddClass(cls, ancestor);
    for (int i = 0; i < form->ComponentCount(); ++i)
        c->AddComponent(form->Components(i));
    AddObject(form->Name(), form);
}

void TfsScript::AddRTTIModules()
{
    if (modulesAdded_)
        return;
    AddedBy = fsModuleStamp;
    for (const TfsRTTIModuleFactory& factory : fsGetRTTIModuleList())
        AddItem("", std::unique_ptr<TfsRTTIModule>(factory(this)));
    AddedBy = nullptr;
    modulesAdded_ = true;
}

void TfsScript::RemoveRTTIModules()
{
    if (!modulesAdded_)
        return;
    FreeEntries([](const Entry& e) {
        auto* v = dynamic_cast<TfsCustomVariable*>(e.object);
        return dynamic_cast<TfsRTTIModule*>(e.object) || (v && v->AddedBy == fsModuleStamp);
    });
    modulesAdded_ = false;
}

// ---------------------------------------------------------------------------------------------
// Lifetime of the program

void TfsScript::Clear()
{
    RefuseWhileInUse();
    FreeEntries([](const Entry& e) {
        if (dynamic_cast<TfsRTTIModule*>(e.object))
            return false;
        auto* v = dynamic_cast<TfsCustomVariable*>(e.object);
        return !(v && v->AddedBy == fsModuleStamp);
    });
    ClearStatements();
    ErrorMessage.clear();
    ErrorPosition.clear();
    ErrorUnitName.clear();
    FreeMadeObjects();
}

void TfsScript::FreeItemsAddedBy(const void* owner)
{
    FreeEntries([owner](const Entry& e) {
        auto* v = dynamic_cast<TfsCustomVariable*>(e.object);
        return v && v->AddedBy == owner;
    });
}

void TfsScript::RemoveOwnerItems(const void* owner)
{
    FreeItemsAddedBy(owner);
    ClearStatements();
    FreeMadeObjects();
}

void TfsScript::FreeMadeObjects()
{
    // Freeing them runs no code of this script: its adapters are detached already (FreeEntries),
    // and those of the objects freed are retired (fsFreeUnheldObjects).
    // Not from a script's end: what the host is freeing then (the script's report, say) may be
    // an orphan itself.
    if (!ParentScript && !destroying_)
        fsFreeUnheldOrphans();
    if (Run.Made.empty())
        return;
    // What something still holds stays on the list, for a later clear.
    const std::vector<int> held = fsFreeUnheldObjects(std::exchange(Run.Made, {}));
    Run.Made.insert(Run.Made.begin(), held.begin(), held.end());
}

void TfsScript::ClearStatements()
{
    RefuseWhileInUse();
    statement_->Clear();
    statementLines_.clear();
}

// ---------------------------------------------------------------------------------------------
// Compiling and running

void TfsScript::SetText(const std::string& text) { lines_.SetText(text); }

bool TfsScript::Compile()
{
    // Compiling adds to the main block: not while it runs.
    if (IsRunning)
        throw plat::EInvalidOperation("The script cannot be compiled while it runs");
    ErrorMessage.clear();
    try {
        TfsILParser parser(this);
        parser.LoadLanguage(SyntaxType);
        std::string text;
        for (int i = 0; i < lines_.Count(); ++i)
            text += lines_[i] + "\r\n";
        if (parser.ParseToProgramForm(text))
            parser.BuildProgram();
    } catch (const plat::Exception& e) {
        // An unknown language or a broken grammar: reported like any other compilation error.
        ErrorMessage = e.Message();
        if (ErrorMessage.empty())
            ErrorMessage = e.ClassName();
    }
    if (ErrorMessage.empty()) {
        ErrorPosition.clear();
        return true;
    }
    return false;
}

void TfsScript::Execute()
{
    TfsScript* root = Root();
    if (root->Run.Yielding)
        return; // the window system is let in while the script runs: it is not run again meanwhile
    const TfsRunScope scope(this, root->Run);
    ExitFlag = BreakFlag = ContinueFlag = Terminated = false;
    IsRunning = true;
    IsMainProgram = true;
    const auto finish = qScopeGuard([this] {
        ExitFlag = BreakFlag = ContinueFlag = Terminated = false;
        IsRunning = false;
    });
    try {
        statement_->Execute();
    } catch (...) {
        fsRaiseRunError(this, {}, {});
    }
}

void TfsScript::SetTerminatedFlags()
{
    ExitFlag = true;
    Terminated = true;
    for (const Entry& e : items_)
        if (auto* proc = dynamic_cast<TfsProcVariable*>(e.object))
            proc->Prog()->SetTerminatedFlags();
}

void TfsScript::Terminate() { SetTerminatedFlags(); }

plat::Variant TfsScript::RunFunction(const std::string& name, const plat::Variant& params)
{
    std::vector<plat::Variant> args;
    if (params.IsArray())
        for (int i = 0; i <= params.HighBound(1); ++i)
            args.push_back(params.GetElement({i}));
    return RunProc(FindOwnName(name), args);
}

plat::Variant TfsScript::RunProc(TfsCustomVariable* item, std::span<const plat::Variant> params)
{
    if (!item || item->ItemKind() != TfsItemKind::Proc)
        return plat::Null();
    try {
        const int given = static_cast<int>(params.size());
        for (int i = 0; i < item->Count(); ++i) {
            if (i < given) {
                item->GetParam(i)->WriteValue(params[static_cast<size_t>(i)]);
            } else if (auto* param = dynamic_cast<TfsParamItem*>(item->GetParam(i))) {
                // An omitted parameter starts from its default, not from the previous call's value.
                param->WriteValue(param->DefValue);
            }
        }
        return item->ReadValue();
    } catch (...) {
        fsRaiseRunError(this, {}, {});
    }
}

std::string TfsScript::RunErrorPlace(const std::exception_ptr& error)
{
    const TfsScript* root = Root();
    if (!error || root->Run.PlacedError != error)
        return {};
    return root->ErrorUnitName.empty() ? root->ErrorPosition : root->ErrorUnitName + ":" + root->ErrorPosition;
}

plat::Variant TfsScript::RunFunctionVar(const std::string& name, plat::Variant& params)
{
    plat::Variant result = RunFunction(name, params);
    TfsCustomVariable* item = FindOwnName(name);
    if (item && item->ItemKind() == TfsItemKind::Proc && params.IsArray())
        for (int i = 0; i <= params.HighBound(1) && i < item->Count(); ++i)
            params.PutElement({i}, item->GetParam(i)->ReadValue());
    return result;
}

plat::Variant TfsScript::Evaluate(const std::string& expression)
{
    EvaluationFailed = false;
    plat::Variant result = plat::Null();
    TfsScript* context = RunningLocalProgram ? RunningLocalProgram : this;
    TfsScript temp;
    if (!context->modulesAdded_)
        temp.AddRTTIModules();
    temp.ParentScript = context;
    temp.OnGetVarValue = context->OnGetVarValue;
    temp.SyntaxType = SyntaxType;
    const QScopedValueRollback<TfsRunLineHandler> noRunLines(OnRunLine, TfsRunLineHandler());

    std::string text;
    if (plat::SameText(SyntaxType, "PascalScript"))
        text = "function fsEvaluateFUNC: Variant; begin Result := " + expression + " end; begin end.";
    else if (plat::SameText(SyntaxType, "C++Script"))
        text = "Variant fsEvaluateFUNC() { return " + expression + "; } {}";
    else if (plat::SameText(SyntaxType, "BasicScript"))
        text = "function fsEvaluateFUNC\r\nreturn " + expression + "\r\nend function";
    else if (plat::SameText(SyntaxType, "JScript"))
        text = "function fsEvaluateFUNC() { return (" + expression + "); }";
    temp.SetText(text);
    if (temp.Compile()) {
        if (TfsCustomVariable* func = temp.FindOwnName("fsEvaluateFUNC"))
            return func->ReadValue();
        EvaluationFailed = true;
        return plat::Variant("Language '" + SyntaxType + "' cannot evaluate expressions");
    }
    EvaluationFailed = true;
    return plat::Variant(temp.ErrorMessage);
}

void TfsScript::NotifyRunLine(const std::string& unitName, const std::string& position)
{
    const plat::TScriptBoundsLift hostWork; // a debugger paused here works for the person
    for (TfsScript* s = this; s; s = s->ParentScript)
        if (s->OnRunLine) {
            s->OnRunLine(this, unitName, position);
            return;
        }
}

void TfsScript::AddStatementLine(const std::string& unitName, const std::string& position)
{
    const size_t colon = position.find(':');
    int line = 0;
    if (plat::TryStrToInt(position.substr(0, colon), line))
        statementLines_[unitName].insert(line);
}

bool TfsScript::HasStatementAt(int line, const std::string& unitName) const
{
    auto it = statementLines_.find(unitName);
    return it != statementLines_.end() && it->second.count(line) > 0;
}

TfsScript* TfsScript::Root()
{
    TfsScript* s = this;
    while (s->ParentScript)
        s = s->ParentScript;
    return s;
}

TfsScript* TfsScript::MainProgram()
{
    for (TfsScript* s = this; s; s = s->ParentScript)
        if (s->IsMainProgram)
            return s;
    return this;
}

// ---------------------------------------------------------------------------------------------
// ShowMessage

namespace {

TfsShowMessageHandler& ShowMessageHandler()
{
    static TfsShowMessageHandler handler;
    return handler;
}

} // namespace

void fsSetShowMessageHandler(TfsShowMessageHandler handler) { ShowMessageHandler() = std::move(handler); }

void fsShowMessage(const std::string& text)
{
    if (ShowMessageHandler()) {
        ShowMessageHandler()(text);
        return;
    }
    std::cout << text << std::endl;
}

} // namespace script

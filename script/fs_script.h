#pragma once
// The script program: source text and language, the table of every name a script can reach,
// and after compilation the program's statement tree. The host registers types, constants,
// variables, objects, functions and classes before compiling; Compile adds the script's own
// items and statements; Execute runs the main block; RunFunction calls a script procedure;
// Evaluate computes a stand-alone expression in the context of the program.
//
// Scripts form chains: names are looked up in a script's own table, then in its parent's.
#include <atomic>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/component/component.h"
#include "platform/rtl/stringlist.h"
#include "script/fs_items.h"
#include "script/fs_name_index.h"
#include "script/fs_run_guard.h"

namespace script {

class TfsScript;
class TfsStatement;

// Supplies the source text (or the program form) of a used unit.
using TfsGetUnitEvent =
    std::function<void(TfsScript* Sender, const std::string& UnitName, std::string& UnitText)>;
// Called before each statement that reports its position (line:column).
using TfsRunLineEvent =
    std::function<void(TfsScript* Sender, const std::string& UnitName, const std::string& SourcePos)>;

// The run-line handler of a script: a function, and a count of the handlers set in the process,
// so that statements look for a handler along the script chain only while one is set anywhere
// (a debugger stepping through a script); without one, each statement pays a single test.
class TfsRunLineHandler {
public:
    TfsRunLineHandler() = default;
    TfsRunLineHandler(const TfsRunLineHandler& other) { Set(other.handler_); }
    TfsRunLineHandler& operator=(const TfsRunLineHandler& other)
    {
        Set(other.handler_);
        return *this;
    }
    TfsRunLineHandler& operator=(TfsRunLineEvent handler)
    {
        Set(std::move(handler));
        return *this;
    }
    ~TfsRunLineHandler() { Set(nullptr); }
    explicit operator bool() const { return static_cast<bool>(handler_); }
    void operator()(TfsScript* script, const std::string& unitName, const std::string& position) const
    {
        handler_(script, unitName, position);
    }
    // True while a handler is set on any script.
    static bool AnySet() { return setCount_.load(std::memory_order_relaxed) > 0; }

private:
    void Set(TfsRunLineEvent handler)
    {
        const bool had = static_cast<bool>(handler_);
        handler_ = std::move(handler);
        setCount_.fetch_add(static_cast<int>(static_cast<bool>(handler_)) - static_cast<int>(had),
                            std::memory_order_relaxed);
    }
    TfsRunLineEvent handler_;
    static std::atomic<int> setCount_;
};

// A registration module: its constructor registers types, functions and classes into a script.
class TfsRTTIModule : public TfsObject {
public:
    explicit TfsRTTIModule(TfsScript* script) : Script(script) {}
    TfsScript* Script;
};
using TfsRTTIModuleFactory = std::function<TfsRTTIModule*(TfsScript* script)>;
// The process-wide list of module factories, in registration order; the system library first.
std::vector<TfsRTTIModuleFactory>& fsGetRTTIModuleList();

// The stamp of items made by registration modules (they survive Clear).
inline const void* const fsModuleStamp = reinterpret_cast<const void*>(1);

class TfsScript : public plat::TComponent {
    Q_OBJECT
    Q_PROPERTY(QString SyntaxType READ QSyntaxType WRITE SetQSyntaxType)

public:
    explicit TfsScript(plat::TComponent* owner = nullptr);
    ~TfsScript() override;

    // Table. The script owns what is added to it, apart from borrowed items, which belong to
    // another item (a procedure's parameters are its own children). Names are found without
    // regard to case; of equal names the one added last is found. GetItem and GetItemName read
    // the table sorted by name, compared without case as the locale compares texts, the latest
    // of equal names first (the designer lists functions and classes in that order); the order
    // is worked out when the table is first read after a change, so adding names costs the
    // same for each however many there are. ItemAddedAt reads the items in the order they were
    // added, for walks that need no order.
    template <class T>
    T* AddItem(const std::string& name, std::unique_ptr<T> item)
    {
        T* added = item.get();
        AddEntry(name, added, std::move(item));
        return added;
    }
    void AddBorrowedItem(const std::string& name, TfsObject* item) { AddEntry(name, item, nullptr); }
    // Makes room for this many more items, so that adding them moves no entry already there.
    void ReserveItems(size_t more);
    int ItemCount() const { return static_cast<int>(items_.size()); }
    TfsObject* GetItem(int index) const { return items_[SortedEntry(index)].object; }
    const std::string& GetItemName(int index) const { return items_[SortedEntry(index)].name; }
    TfsObject* ItemAddedAt(int index) const { return items_[static_cast<size_t>(index)].object; }
    // Takes the entry of an object out of the table, without freeing it: the caller gets it.
    std::unique_ptr<TfsObject> RemoveItem(TfsObject* item);
    TfsCustomVariable* FindOwnName(const std::string& name) const;
    // Changes whenever an item is added to or taken out of the table: a caller that keeps
    // what FindOwnName found looks it up again when this differs. No two tables, nor two states
    // of one, share a version, so a kept item is never taken for one of another script.
    uint64_t TableVersion() const { return tableVersion_; }
    TfsCustomVariable* FindName(const std::string& name) const;
    TfsClassVariable* FindScriptClass(const std::string& name) const;
    TfsClassVariable* FindClassByType(const TfsClassType* cls) const;
    void SetVariableValue(const std::string& name, const plat::Variant& value);
    plat::Variant GetVariableValue(const std::string& name) const;

    // Registration.
    TfsTypeVariable* AddType(const std::string& name, TfsVarType typ);
    TfsCustomVariable* AddConst(const std::string& name, const std::string& typeName, const plat::Variant& value);
    TfsCustomVariable* AddVariable(const std::string& name, const std::string& typeName, const plat::Variant& value);
    TfsCustomVariable* AddObject(const std::string& name, QObject* object);
    void AddEnum(const std::string& typeName, const std::string& names);
    void AddEnumSet(const std::string& typeName, const std::string& names);
    TfsClassVariable* AddClass(const TfsClassType* cls, const std::string& ancestor);
    TfsMethodHelper* AddMethod(const std::string& syntax, const TfsHelperCallHandler& handler,
                               const std::string& category = {}, const std::string& description = {});
    TfsMethodHelper* AddMethod(const std::string& syntax, const TfsArrayCallHandler& handler,
                               const std::string& category = {}, const std::string& description = {});
    void AddForm(plat::TComponent* form);
    void AddComponent(plat::TComponent* component) { AddForm(component); }
    void AddRTTIModules();
    void RemoveRTTIModules();

    // The program.
    plat::TStringList& Lines() { return lines_; }
    void SetLines(const plat::TStrings& lines) { lines_.Assign(lines); }
    void SetText(const std::string& text); // convenience: the lines of a text
    bool Compile();
    void Execute();
    void Terminate();
    void SetTerminatedFlags();
    plat::Variant RunFunction(const std::string& name, const plat::Variant& params = plat::Null());
    plat::Variant RunFunctionVar(const std::string& name, plat::Variant& params);
    // Calls a procedure of the table already found with the values of its first parameters;
    // Null for an item that is no procedure.
    plat::Variant RunProc(TfsCustomVariable* item, std::span<const plat::Variant> params);
    // Where a run-time error that left a run of this chain happened ("line:column", the unit's
    // name in front for a used unit); empty for an error raised elsewhere. Give it the error
    // caught (std::current_exception()).
    std::string RunErrorPlace(const std::exception_ptr& error);
    plat::Variant Evaluate(const std::string& expression);
    void NotifyRunLine(const std::string& unitName, const std::string& position);
    bool HasRunLineHandler() const
    {
        if (!TfsRunLineHandler::AnySet())
            return false;
        for (const TfsScript* s = this; s; s = s->ParentScript)
            if (s->OnRunLine)
                return true;
        return false;
    }
    void AddStatementLine(const std::string& unitName, const std::string& position);
    bool HasStatementAt(int line, const std::string& unitName) const;
    TfsStatement* Statement() const { return statement_.get(); }
    // The first script with IsMainProgram in the chain from this one, or this one.
    TfsScript* MainProgram();
    // The last script of the chain from this one (the one without a parent).
    TfsScript* Root();

    // Clearing frees the items and statements of the program: it is refused (EInvalidOperation)
    // while code of this script or of a script below it runs (InUse), so that no running
    // procedure, nor anything it refers to, is freed under it. Before any item goes, every event
    // adapter of the script is detached from its host (fsDetachScriptEventAdapters): no host's
    // event runs a procedure that is gone, and the events fired while the objects below are
    // freed run nothing. Clear and RemoveOwnerItems, and destruction, also free what the runs of
    // the chain made and nothing else holds (FreeMadeObjects); what something holds when the
    // script goes is looked at again at later clears (fsAdoptOrphans).
    void Clear();
    void FreeItemsAddedBy(const void* owner);
    void RemoveOwnerItems(const void* owner);
    void ClearStatements();
    // True while code of this script runs on the thread, or code of a script whose chain passes
    // through it (a procedure's local script, a script of expressions whose parent it is).
    bool InUse() const;
    // Frees the objects the constructors of this chain's runs made (recorded on its root) that
    // nothing else holds: no owner, no parent, no window of their own the user still has open,
    // no value the host keeps across runs (fsFreeUnheldObjects); and the orphans of scripts gone
    // that nothing holds any more (fsFreeUnheldOrphans).
    void FreeMadeObjects();

    const void* AddedBy = nullptr;
    bool BreakFlag = false;
    bool ContinueFlag = false;
    bool ExitFlag = false;
    std::string ErrorMessage;
    std::string ErrorPosition;   // line:column of the last compilation or run-time error
    std::string ErrorUnitName;   // the unit holding the last error; empty for the main text
    bool EvaluationFailed = false;
    bool ExtendedIdentifiers = false; // characters 128 to 255 may occur in identifiers
    std::vector<std::string> IncludePaths{std::string()}; // folders searched for used units
    bool IsMainProgram = false;
    bool IsRunning = false;
    bool LateBinding = false;
    TfsScript* ParentScript = nullptr;
    TfsScript* RunningLocalProgram = nullptr;
    std::string SyntaxType = "PascalScript";
    bool Terminated = false;
    TfsRunState Run; // of the chain, on its root

    TfsGetUnitEvent OnGetILUnit;
    TfsGetUnitEvent OnGetUnit;
    TfsRunLineHandler OnRunLine;
    TfsGetVariableValueEvent OnGetVarValue;

    QString QSyntaxType() const { return QString::fromStdString(SyntaxType); }
    void SetQSyntaxType(const QString& value) { SyntaxType = value.toStdString(); }

private:
    struct Entry {
        std::string key; // upper-case name
        std::string name;
        TfsObject* object;
        std::unique_ptr<TfsObject> owned; // object, unless borrowed
    };
    void AddEntry(const std::string& name, TfsObject* object, std::unique_ptr<TfsObject> owned);
    TfsCustomVariable* FindOwnKey(const std::string& key) const; // key: the upper-case name
    void IndexEntries();
    // The entry at a place of the sorted table.
    size_t SortedEntry(int index) const;
    auto KeyAt() const
    {
        return [this](size_t i) -> const std::string& { return items_[i].key; };
    }
    void FreeEntries(const std::function<bool(const Entry&)>& which);
    void RefuseWhileInUse() const;
    void AddEnumValues(const std::string& typeName, const std::string& names, bool asSet);

    std::vector<Entry> items_;                      // in the order they were added
    TfsNameIndex index_;                            // key -> the entry of that key added last
    mutable std::vector<uint32_t> sorted_;          // the entries' numbers in the order of their names
    mutable uint64_t sortedVersion_ = 0;            // the table version sorted_ was made for
    void NewTableVersion();

    uint64_t tableVersion_ = 0;
    plat::TStringList lines_;
    bool modulesAdded_ = false;
    bool destroying_ = false; // the table goes with the script: nothing is refused any more
    std::unique_ptr<TfsStatement> statement_;
    std::map<std::string, std::set<int>> statementLines_;
};

// How ShowMessage shows its text. This library has no windows: without a handler the text goes
// to standard output. The visual bindings install a handler that shows a modal message box
// (fsRegisterBindings); the runner and the tests install their own.
using TfsShowMessageHandler = std::function<void(const std::string& text)>;
void fsSetShowMessageHandler(TfsShowMessageHandler handler);
void fsShowMessage(const std::string& text);

} // namespace script

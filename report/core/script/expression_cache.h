#pragma once
// TfrxExpressionCache: the expressions of a report compiled once each into one-line script
// functions ("zu3f" and a number), kept for the whole run and called whenever the expression is
// evaluated again; and the names expressions read, as far as they resolve once per run.
#include <QPointer>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/rtl/variant.h"
#include "report/core/model/datasets/dataset.h"
#include "report/core/model/views/view.h"

namespace script {
class TfsScript;
class TfsCustomVariable;
}

namespace report {

// What LookupValue finds for a name, as far as it cannot change while the report runs: the
// data set and field of a "DataSet."Field"" text, the system variable, and the item of the
// report's script table (found again whenever the table has changed since). The report
// fills it (Resolved) while it prepares, and again at every lookup otherwise.
struct TfrxNameRef {
    bool Resolved = false;
    QPointer<TfrxDataSet> DataSet;
    std::string Field;
    TfrxFieldHandle FieldHandle;
    int SystemIndex = -1;
    script::TfsCustomVariable* ScriptItem = nullptr;
    uint64_t ScriptVersion = ~uint64_t(0);
};

// An expression as evaluated again and again: its text as a name, the name between "<" and
// ">" when it is one name so enclosed, and its compiled function once compiled.
struct TfrxExpressionEntry {
    const std::string* Text = nullptr;
    TfrxNameRef* Whole = nullptr;
    std::string InnerName;
    TfrxNameRef* Inner = nullptr;
    script::TfsCustomVariable* Function = nullptr;
    // The last value came straight from a data field (nothing else ran to give it).
    bool LastFromField = false;
};

class TfrxExpressionCache {
public:
    // mainScript: the report's script (not owned), whose main-program flag is cleared while a
    // cached function runs.
    explicit TfrxExpressionCache(script::TfsScript* mainScript);
    ~TfrxExpressionCache();
    TfrxExpressionCache(const TfrxExpressionCache&) = delete;
    TfrxExpressionCache& operator=(const TfrxExpressionCache&) = delete;

    // The entry of an expression (made when first asked; kept until Clear).
    TfrxExpressionEntry& Entry(const std::string& expression);
    // The same, through what a caller kept of it (refilled when it is of another run or text).
    TfrxExpressionEntry& Entry(const std::string& expression, TfrxExpressionSlot& slot);
    TfrxNameRef& NameRef(const std::string& name) { return names_[name]; }

    // Evaluates the entry's compiled function (compiled when first needed) with the names of
    // `script` (and its parents) in sight. On success errorText is empty; a compile error gives
    // "Error in expression '...': ..." and a Null value; an error of the platform's exception
    // class while running gives its message (value left as it was); other exceptions pass
    // through.
    void Calc(TfrxExpressionEntry& entry, std::string& errorText, plat::Variant& value, script::TfsScript* script);
    void Calc(const std::string& expression, std::string& errorText, plat::Variant& value, script::TfsScript* script)
    {
        Calc(Entry(expression), errorText, value, script);
    }
    // Forgets every compiled function, entry and resolved name.
    void Clear();
    int Count() const { return static_cast<int>(functions_.size()); }

    // Language of the functions; the report sets it before every run.
    std::string ScriptLanguage = "PascalScript";

private:
    script::TfsCustomVariable* Compile(const std::string& expression, std::string& errorText);

    script::TfsScript* mainScript_;
    uint64_t run_; // unique among all caches: a slot of another cache or run never matches
    std::unique_ptr<script::TfsScript> ownScript_;
    std::unordered_map<std::string, script::TfsCustomVariable*> functions_; // by CacheKey
    // Node-based maps: entries point at names, callers keep references to both.
    std::unordered_map<std::string, TfrxExpressionEntry> entries_; // by the text as given
    std::unordered_map<std::string, TfrxNameRef> names_;
};

// The text a language needs to declare the function `name` returning the expression; empty
// for a language without one.
std::string frxExpressionFunctionText(const std::string& language, const std::string& name,
                                      const std::string& expression);

} // namespace report

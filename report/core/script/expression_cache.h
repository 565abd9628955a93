#pragma once
// TfrxExpressionCache: the expressions of a report compiled once each into one-line script
// functions ("zu3f" and a number), kept for the whole run and called whenever the expression is
// evaluated again.
#include <QPointer>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/rtl/variant.h"
#include "report/core/model/datasets/dataset.h"

namespace script {
class TfsScript;
class TfsCustomVariable;
}

namespace report {

class TfrxExpressionCache {
public:
    // mainScript: the report's script (not owned), whose main-program flag is cleared while a
    // cached function runs.
    explicit TfrxExpressionCache(script::TfsScript* mainScript);
    ~TfrxExpressionCache();
    TfrxExpressionCache(const TfrxExpressionCache&) = delete;
    TfrxExpressionCache& operator=(const TfrxExpressionCache&) = delete;

    // Evaluates the expression with the names of `script` (and its parents) in sight. On
    // success errorText is empty; a compile error gives "Error in expression '...': ..." and a
    // Null value; an error of the platform's exception class while running gives its message
    // (value left as it was); other exceptions pass through.
    void Calc(const std::string& expression, std::string& errorText, plat::Variant& value,
              script::TfsScript* script);
    // Forgets every compiled function and data-field reference.
    void Clear();
    // A data-field reference ("DataSet."Field"") as resolved once in a run: the data set (none
    // when the text is no field of a listed data set) and the field name.
    struct TfrxFieldRef {
        QPointer<TfrxDataSet> dataSet;
        std::string field;
    };
    const TfrxFieldRef* FindFieldRef(const std::string& text) const
    {
        auto it = fieldRefs_.find(text);
        return it == fieldRefs_.end() ? nullptr : &it->second;
    }
    const TfrxFieldRef& AddFieldRef(const std::string& text, TfrxDataSet* dataSet, const std::string& field)
    {
        return fieldRefs_[text] = TfrxFieldRef{dataSet, field};
    }
    int Count() const { return static_cast<int>(functions_.size()); }

    // Language of the functions; the report sets it before every run.
    std::string ScriptLanguage = "PascalScript";

private:
    script::TfsCustomVariable* Compile(const std::string& expression, std::string& errorText);

    script::TfsScript* mainScript_;
    std::unique_ptr<script::TfsScript> ownScript_;
    std::unordered_map<std::string, script::TfsCustomVariable*> functions_; // by CacheKey
    std::unordered_map<std::string, script::TfsCustomVariable*> byText_;    // by the text as given
    std::unordered_map<std::string, TfrxFieldRef> fieldRefs_;
};

// The text a language needs to declare the function `name` returning the expression; empty
// for a language without one.
std::string frxExpressionFunctionText(const std::string& language, const std::string& name,
                                      const std::string& expression);

} // namespace report

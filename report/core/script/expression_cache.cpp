#include "report/core/script/expression_cache.h"

#include <QScopeGuard>
#include <atomic>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "report/core/model/report.h"
#include "report/core/resources/frx_res.h"
#include "script/fs_script.h"

namespace report {

namespace {

// The key of an expression: letter case is ignored outside quoted texts, so that
// "<frxDok."Ilosc"> * 2" and "<FRXDOK."ILOSC"> * 2" share one function while 'a' and 'A' do not.
std::string CacheKey(const std::string& expression)
{
    std::string key;
    key.reserve(expression.size());
    size_t from = 0;
    char quote = 0;
    for (size_t i = 0; i < expression.size(); ++i) {
        const char c = expression[i];
        if (quote) {
            if (c == quote) {
                key.append(expression, from, i + 1 - from);
                from = i + 1;
                quote = 0;
            }
        } else if (c == '\'' || c == '"') {
            key += plat::AnsiUpperCase(std::string_view(expression).substr(from, i - from));
            from = i;
            quote = c;
        }
    }
    if (quote)
        key.append(expression, from, std::string::npos);
    else
        key += plat::AnsiUpperCase(std::string_view(expression).substr(from));
    return key;
}

// Runs of all caches are numbered from one counter, so that a slot names one cache and run.
uint64_t NextRun()
{
    static std::atomic<uint64_t> runs{0};
    return ++runs;
}

} // namespace

std::string frxExpressionFunctionText(const std::string& language, const std::string& name,
                                      const std::string& expression)
{
    if (plat::SameText(language, "PascalScript"))
        return "function " + name + ": Variant; begin Result := " + expression + " end; begin end.";
    if (plat::SameText(language, "C++Script"))
        return "Variant " + name + "() { return " + expression + "; } {}";
    if (plat::SameText(language, "BasicScript"))
        return "function " + name + "\r\nreturn " + expression + "\r\nend function";
    if (plat::SameText(language, "JScript"))
        return "function " + name + "() { return " + expression + "; }";
    return {};
}

TfrxExpressionCache::TfrxExpressionCache(script::TfsScript* mainScript)
    : mainScript_(mainScript), run_(NextRun()), ownScript_(std::make_unique<script::TfsScript>())
{
    ownScript_->ExtendedIdentifiers = true;
}

TfrxExpressionCache::~TfrxExpressionCache() = default;

void TfrxExpressionCacheDeleter::operator()(TfrxExpressionCache* cache) const
{
    delete cache;
}

void TfrxExpressionCache::Clear()
{
    run_ = NextRun();
    functions_.clear();
    entries_.clear();
    names_.clear();
    ownScript_->Clear();
}

TfrxExpressionEntry& TfrxExpressionCache::Entry(const std::string& expression)
{
    auto [it, added] = entries_.try_emplace(expression);
    TfrxExpressionEntry& entry = it->second;
    if (added) {
        entry.Text = &it->first;
        entry.Whole = &names_[expression];
        // "<name>" alone reads the name as Get does.
        if (expression.size() > 2 && expression.front() == '<' && expression.back() == '>' &&
            expression.find_first_of("<>", 1) == expression.size() - 1) {
            entry.InnerName = expression.substr(1, expression.size() - 2);
            entry.Inner = &names_[entry.InnerName];
        }
    }
    return entry;
}

TfrxExpressionEntry& TfrxExpressionCache::Entry(const std::string& expression, TfrxExpressionSlot& slot)
{
    if (slot.Run == run_ && *slot.Entry->Text == expression)
        return *slot.Entry;
    TfrxExpressionEntry& entry = Entry(expression);
    slot = {run_, &entry};
    return entry;
}

script::TfsCustomVariable* TfrxExpressionCache::Compile(const std::string& expression, std::string& errorText)
{
    const std::string name = "zu3f" + std::to_string(functions_.size());
    ownScript_->SyntaxType = ScriptLanguage;
    const std::string text = frxExpressionFunctionText(ScriptLanguage, name, expression);
    if (!text.empty())
        ownScript_->SetText(text);
    const bool compiled = ownScript_->Compile();
    script::TfsCustomVariable* function = ownScript_->FindOwnName(name);
    if (!compiled || !function) {
        if (function)
            ownScript_->RemoveItem(function); // the returned owner frees it
        errorText = frxGetResources().Get("clExprError") + " '" + expression + "': " + ownScript_->ErrorMessage;
        return nullptr;
    }
    return function;
}

void TfrxExpressionCache::Calc(TfrxExpressionEntry& entry, std::string& errorText, plat::Variant& value,
                               script::TfsScript* script)
{
    errorText.clear();
    ownScript_->ParentScript = script;
    script::TfsCustomVariable* function = entry.Function;
    if (!function) {
        const std::string key = CacheKey(*entry.Text);
        if (auto it = functions_.find(key); it != functions_.end()) {
            function = it->second;
        } else {
            function = Compile(*entry.Text, errorText);
            if (!function) {
                value = plat::Null();
                return;
            }
            functions_.emplace(key, function);
        }
        entry.Function = function;
    }

    const bool wasMain = mainScript_ && mainScript_->IsMainProgram;
    if (mainScript_)
        mainScript_->IsMainProgram = false;
    const auto restore = qScopeGuard([this, wasMain] {
        if (mainScript_)
            mainScript_->IsMainProgram = wasMain;
    });
    try {
        value = function->ReadValue();
    } catch (const plat::Exception& e) {
        errorText = e.Message().empty() ? std::string(e.ClassName()) : e.Message();
    }
}

} // namespace report

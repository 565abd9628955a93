#include "script/fs_languages.h"

#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "script/fs_messages.h"
#include "script/fs_text.h"

#include <utility>

namespace script {

namespace {

using LanguageList = std::vector<std::pair<std::string, std::string>>;

// The built-in languages, in the order in which they are offered to users.
void RegisterBuiltInLanguages(LanguageList& list)
{
    list.emplace_back("PascalScript", fsPascalScriptGrammar());
    list.emplace_back("C++Script", fsCppScriptGrammar());
    list.emplace_back("BasicScript", fsBasicScriptGrammar());
    list.emplace_back("JScript", fsJScriptGrammar());
}

LanguageList& Languages()
{
    static LanguageList list = [] {
        LanguageList l;
        RegisterBuiltInLanguages(l);
        return l;
    }();
    return list;
}

} // namespace

void fsRegisterLanguage(const std::string& name, const std::string& grammar)
{
    for (auto& entry : Languages())
        if (plat::SameText(entry.first, name)) {
            entry.second = grammar;
            return;
        }
    Languages().emplace_back(name, grammar);
}

std::string fsGetLanguageGrammar(const std::string& name)
{
    for (const auto& entry : Languages())
        if (plat::SameText(entry.first, name))
            return entry.second;
    throw plat::Exception(fsReplaceAll(SLangNotFound, "%s", name));
}

void fsGetLanguageNames(std::vector<std::string>& list)
{
    list.clear();
    for (const auto& entry : Languages())
        if (entry.first.empty() || entry.first[0] != '@')
            list.push_back(entry.first);
}

} // namespace script

#include "report/core/prepared/dictionary.h"

#include "platform/rtl/strings.h"

namespace report {

bool TfrxDictionary::NoCaseLess::operator()(const std::string& a, const std::string& b) const
{
    return plat::AnsiCompareText(a, b) < 0;
}

void TfrxDictionary::Add(const std::string& shortName, const std::string& sourceName, QObject* object)
{
    sources_.push_back({sourceName, object});
    const size_t index = sources_.size() - 1;
    // A name given again in another letter case takes over the entry: spellings kept aside may
    // point at the old source, so they go.
    if (!names_.insert_or_assign(shortName, index).second)
        exact_.clear();
    exact_[shortName] = index;
}

std::string TfrxDictionary::AddUnique(const std::string& prefix, const std::string& sourceName, QObject* object)
{
    std::string name = CreateUniqueName(prefix);
    Add(name, sourceName, object);
    return name;
}

std::string TfrxDictionary::CreateUniqueName(const std::string& prefix) const
{
    // Short names of one prefix are given out in rising order: probing down from 10000 finds
    // the region of the last one without scanning from 1.
    int number = 10000;
    while (number > 1 && !Has(prefix + std::to_string(number)))
        number /= 2;
    // The numbers from there on taken before are skipped at once: names are never taken back
    // (but by Clear), so giving out n names does not test every lower number n times.
    TakenRun& run = takenRuns_[prefix];
    const bool inRun = run.From <= number && number < run.To;
    const int start = number;
    if (inRun)
        number = run.To;
    while (Has(prefix + std::to_string(number)))
        ++number;
    run = {inRun ? run.From : start, number};
    return prefix + std::to_string(number);
}

QObject* TfrxDictionary::GetObject(const std::string& shortName) const
{
    if (const auto same = exact_.find(shortName); same != exact_.end())
        return sources_[same->second].Object.data();
    const auto it = names_.find(shortName);
    return it == names_.end() ? nullptr : sources_[it->second].Object.data();
}

std::string TfrxDictionary::GetSourceName(const std::string& shortName) const
{
    const auto it = names_.find(shortName);
    return it == names_.end() ? std::string() : sources_[it->second].Name;
}

void TfrxDictionary::Clear()
{
    takenRuns_.clear();
    names_.clear();
    exact_.clear();
    sources_.clear();
}

} // namespace report

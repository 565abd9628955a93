#pragma once
// The dictionary of a prepared report: the short names under which printed objects are stored
// in prepared pages ("m12", "b3") with the source name of each ("Page" + source page index +
// "." + object name) and the source object itself.
#include <QObject>
#include <QPointer>
#include <map>
#include <unordered_map>
#include <string>
#include <vector>

namespace report {

class TfrxDictionary {
public:
    // Every call adds a source name of its own; the short name points at it.
    void Add(const std::string& shortName, const std::string& sourceName, QObject* object);
    // Add under a new short name made from the prefix; that name.
    std::string AddUnique(const std::string& prefix, const std::string& sourceName, QObject* object);
    // The prefix followed by the first free number after the highest given out so far.
    std::string CreateUniqueName(const std::string& prefix) const;
    // Null (or the empty text) when the short name is not there, or its object is gone.
    QObject* GetObject(const std::string& shortName) const;
    std::string GetSourceName(const std::string& shortName) const;
    void Clear();
    int Count() const { return static_cast<int>(names_.size()); }
    // Calls f(short name, source name) for every entry, in the sorted order of the short names.
    template <class F>
    void ForEach(F f) const
    {
        for (const auto& [name, index] : names_)
            f(name, sources_[index].Name);
    }

private:
    struct NoCaseLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    struct Source {
        std::string Name;
        QPointer<QObject> Object;
    };
    bool Has(const std::string& shortName) const { return names_.count(shortName) != 0; }
    // Numbers [From, To) of a prefix known to be taken (a name stays until Clear).
    struct TakenRun {
        int From = 0, To = 0;
    };

    std::map<std::string, size_t, NoCaseLess> names_;
    // The short names as given, for lookups in their own spelling without collation.
    std::unordered_map<std::string, size_t> exact_;
    std::vector<Source> sources_;
    // By prefix, the last run of taken numbers CreateUniqueName went through.
    mutable std::unordered_map<std::string, TakenRun> takenRuns_;
};

} // namespace report

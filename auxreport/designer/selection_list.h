#pragma once
// The designer panel's selection: the selected components in the order they were chosen, each at
// most once, with an index of them, so that asking whether a component is selected, or adding one
// unless it is, does not search the list.
#include <algorithm>
#include <unordered_set>
#include <vector>

namespace auxreport {

class TprDesignComponent;

class TprSelectionList {
public:
    const std::vector<TprDesignComponent*>& Items() const { return items_; }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    TprDesignComponent* at(size_t index) const { return items_.at(index); }
    TprDesignComponent* operator[](size_t index) const { return items_[index]; }

    bool Contains(const TprDesignComponent* component) const { return index_.count(component) != 0; }
    // Appends the component unless it is selected already; true when it was appended.
    bool Add(TprDesignComponent* component)
    {
        if (!index_.insert(component).second)
            return false;
        items_.push_back(component);
        return true;
    }
    void Remove(const TprDesignComponent* component)
    {
        if (index_.erase(component))
            std::erase(items_, component);
    }
    template <class Pred> void RemoveIf(Pred pred)
    {
        std::erase_if(items_, [&](TprDesignComponent* c) { return pred(c) && index_.erase(c); });
    }
    // Room for that many components without growing the index on the way.
    void reserve(size_t count)
    {
        items_.reserve(count);
        index_.reserve(count);
    }
    void clear()
    {
        items_.clear();
        index_.clear();
    }

private:
    std::vector<TprDesignComponent*> items_;
    std::unordered_set<const TprDesignComponent*> index_;
};

} // namespace auxreport

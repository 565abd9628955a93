#include "platform/rtl/lists.h"

#include <algorithm>
#include <string>

namespace plat {

namespace {

[[noreturn]] void ListError(const char* what, int value)
{
    throw EListError(std::string("List ") + what + " out of bounds (" + std::to_string(value) + ")");
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TList

void TList::CheckIndex(int index) const
{
    if (index < 0 || index >= Count())
        ListError("index", index);
}

void TList::SetCount(int newCount)
{
    if (newCount < 0)
        ListError("count", newCount);
    items_.resize(static_cast<size_t>(newCount), nullptr);
}

void TList::SetCapacity(int newCapacity)
{
    if (newCapacity < Count())
        ListError("capacity", newCapacity);
    if (newCapacity > Capacity()) {
        items_.reserve(static_cast<size_t>(newCapacity));
    } else if (newCapacity < Capacity()) {
        std::vector<void*> smaller;
        smaller.reserve(static_cast<size_t>(newCapacity));
        smaller.assign(items_.begin(), items_.end());
        items_.swap(smaller);
    }
}

void* TList::Items(int index) const
{
    CheckIndex(index);
    return items_[index];
}

void TList::SetItems(int index, void* item)
{
    CheckIndex(index);
    items_[index] = item;
}

int TList::Add(void* item)
{
    items_.push_back(item);
    return Count() - 1;
}

void TList::Insert(int index, void* item)
{
    if (index < 0 || index > Count())
        ListError("index", index);
    items_.insert(items_.begin() + index, item);
}

void TList::Delete(int index)
{
    CheckIndex(index);
    items_.erase(items_.begin() + index);
}

int TList::Remove(void* item)
{
    const int index = IndexOf(item);
    if (index >= 0)
        Delete(index);
    return index;
}

void* TList::Extract(void* item)
{
    return Remove(item) >= 0 ? item : nullptr;
}

int TList::IndexOf(const void* item) const
{
    const auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TList::Exchange(int index1, int index2)
{
    CheckIndex(index1);
    CheckIndex(index2);
    std::swap(items_[index1], items_[index2]);
}

void TList::Move(int curIndex, int newIndex)
{
    if (curIndex == newIndex)
        return;
    CheckIndex(curIndex);
    CheckIndex(newIndex);
    void* item = items_[curIndex];
    items_.erase(items_.begin() + curIndex);
    items_.insert(items_.begin() + newIndex, item);
}

void TList::Clear()
{
    items_.clear();
    items_.shrink_to_fit();
}

void TList::Pack()
{
    items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end());
}

void TList::Sort(const TListSortCompare& compare)
{
    // A merge sort stays inside the list even when compare is inconsistent.
    std::stable_sort(items_.begin(), items_.end(), [&](void* a, void* b) { return compare(a, b) < 0; });
}

void TList::Assign(const TList& source)
{
    if (&source != this)
        items_ = source.items_;
}

// ---------------------------------------------------------------------------------------------
// TCollectionItem

TCollectionItem::TCollectionItem(TCollection* collection) { SetCollection(collection); }

TCollectionItem::~TCollectionItem() { SetCollection(nullptr); }

void TCollectionItem::SetCollection(TCollection* collection)
{
    if (collection == collection_)
        return;
    if (collection_)
        collection_->RemoveItem(this);
    if (collection)
        collection->InsertItem(this);
}

int TCollectionItem::Index() const
{
    if (!collection_)
        return -1;
    const auto& items = collection_->items_;
    return static_cast<int>(std::find(items.begin(), items.end(), this) - items.begin());
}

void TCollectionItem::SetIndex(int index)
{
    if (collection_ && index != Index())
        collection_->MoveItem(this, index);
}

void TCollectionItem::Changed(bool allItems)
{
    if (collection_)
        collection_->ItemChanged(allItems ? nullptr : this);
}

// ---------------------------------------------------------------------------------------------
// TCollection

TCollection::TCollection(TItemFactory factory) : factory_(std::move(factory)) {}

TCollection::~TCollection()
{
    updateCount_ = 1; // no notices while going away
    Clear();
}

TCollectionItem* TCollection::Items(int index) const
{
    if (index < 0 || index >= Count())
        ListError("index", index);
    return items_[index];
}

TCollectionItem* TCollection::Add()
{
    return factory_ ? factory_(this) : new TCollectionItem(this);
}

TCollectionItem* TCollection::Insert(int index)
{
    if (index < 0 || index > Count())
        ListError("index", index);
    BeginUpdate();
    TCollectionItem* item = nullptr;
    try {
        item = Add();
        item->SetIndex(index);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    return item;
}

void TCollection::Delete(int index)
{
    TCollectionItem* item = Items(index);
    Notify(item, TCollectionNotification::cnDeleting);
    delete item;
}

void TCollection::Clear()
{
    if (items_.empty())
        return;
    BeginUpdate();
    while (!items_.empty())
        delete items_.back();
    EndUpdate();
}

TCollectionItem* TCollection::FindItemID(int id) const
{
    for (TCollectionItem* item : items_)
        if (item->id_ == id)
            return item;
    return nullptr;
}

void TCollection::BeginUpdate() { ++updateCount_; }

void TCollection::EndUpdate()
{
    if (updateCount_ > 0 && --updateCount_ == 0)
        Changed();
}

void TCollection::Changed()
{
    if (updateCount_ == 0)
        Update(nullptr);
}

void TCollection::ItemChanged(TCollectionItem* item)
{
    if (updateCount_ == 0)
        Update(item);
}

void TCollection::InsertItem(TCollectionItem* item)
{
    items_.push_back(item);
    item->collection_ = this;
    item->id_ = nextId_++;
    Notify(item, TCollectionNotification::cnAdded);
    Changed();
}

void TCollection::RemoveItem(TCollectionItem* item)
{
    Notify(item, TCollectionNotification::cnExtracting);
    items_.erase(std::find(items_.begin(), items_.end(), item));
    item->collection_ = nullptr;
    Changed();
}

void TCollection::MoveItem(TCollectionItem* item, int index)
{
    if (index < 0 || index >= Count())
        ListError("index", index);
    items_.erase(std::find(items_.begin(), items_.end(), item));
    items_.insert(items_.begin() + index, item);
    Changed();
}

} // namespace plat

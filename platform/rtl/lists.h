#pragma once
// TList, a list of untyped pointers, and TCollection, a list that owns its items
// (TCollectionItem) and tells them their index and a lasting ID.
#include <functional>
#include <vector>

#include "platform/rtl/exceptions.h"

namespace plat {

// Index and size errors raise EListError "List index out of bounds (%d)",
// "List capacity out of bounds (%d)" or "List count out of bounds (%d)".
class TList {
public:
    // <0, 0 or >0 as item1 sorts before, with or after item2.
    using TListSortCompare = std::function<int(void* item1, void* item2)>;

    TList() = default;
    virtual ~TList() = default;

    int Count() const { return static_cast<int>(items_.size()); }
    void SetCount(int newCount); // new places hold nullptr
    int Capacity() const { return static_cast<int>(items_.capacity()); }
    void SetCapacity(int newCapacity); // below Count is an error
    void* Items(int index) const;
    void SetItems(int index, void* item);
    void* operator[](int index) const { return Items(index); }
    void* First() const { return Items(0); }
    void* Last() const { return Items(Count() - 1); }

    int Add(void* item);
    void Insert(int index, void* item);
    void Delete(int index);
    // Removes the first occurrence and returns its index (-1 when absent).
    int Remove(void* item);
    // Removes the first occurrence and returns it (nullptr when absent).
    void* Extract(void* item);
    int IndexOf(const void* item) const;
    void Exchange(int index1, int index2);
    void Move(int curIndex, int newIndex);
    void Clear();
    // Removes every nullptr.
    void Pack();
    void Sort(const TListSortCompare& compare);
    void Assign(const TList& source);

    const std::vector<void*>& List() const { return items_; }

private:
    void CheckIndex(int index) const;
    std::vector<void*> items_;
};

class TCollection;

class TCollectionItem {
public:
    // Joins the collection (when given) at its end.
    explicit TCollectionItem(TCollection* collection = nullptr);
    // Leaves its collection.
    virtual ~TCollectionItem();
    TCollectionItem(const TCollectionItem&) = delete;
    TCollectionItem& operator=(const TCollectionItem&) = delete;

    TCollection* Collection() const { return collection_; }
    // Moves the item to another collection (or out of any, with nullptr).
    void SetCollection(TCollection* collection);
    // Position in the collection (-1 outside any); setting moves the item.
    int Index() const;
    void SetIndex(int index);
    // Given when the item joins a collection; never reused within that collection.
    int ID() const { return id_; }

protected:
    // Tells the collection that this item (or, with allItems, the whole collection) changed.
    void Changed(bool allItems);

private:
    friend class TCollection;
    TCollection* collection_ = nullptr;
    int id_ = 0;
};

enum class TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

class TCollection {
public:
    // Makes a new item inside the given collection (by constructing it with the collection).
    using TItemFactory = std::function<TCollectionItem*(TCollection* collection)>;

    // Without a factory, Add makes plain TCollectionItem objects.
    explicit TCollection(TItemFactory factory = nullptr);
    // Frees the items.
    virtual ~TCollection();
    TCollection(const TCollection&) = delete;
    TCollection& operator=(const TCollection&) = delete;

    int Count() const { return static_cast<int>(items_.size()); }
    TCollectionItem* Items(int index) const; // EListError "List index out of bounds (%d)"
    TCollectionItem* Add();
    TCollectionItem* Insert(int index);
    void Delete(int index);
    void Clear();
    TCollectionItem* FindItemID(int id) const;
    int NextID() const { return nextId_; }

    // Update(nullptr) runs once at the last EndUpdate.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return updateCount_; }

protected:
    // Called after a change of one item, or of the collection (item nullptr), outside updates.
    virtual void Update(TCollectionItem* item) {}
    // Called when an item joins, and before one leaves or is freed.
    virtual void Notify(TCollectionItem* item, TCollectionNotification action) {}
    void Changed();

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem* item);
    void RemoveItem(TCollectionItem* item);
    void MoveItem(TCollectionItem* item, int index);
    void ItemChanged(TCollectionItem* item);

    TItemFactory factory_;
    std::vector<TCollectionItem*> items_;
    int nextId_ = 0;
    int updateCount_ = 0;
};

// A collection of one item class: Add and Items give that class.
template <typename Item>
class TCollectionOf : public TCollection {
public:
    TCollectionOf() : TCollection([](TCollection* c) { return new Item(c); }) {}
    Item* Add() { return static_cast<Item*>(TCollection::Add()); }
    Item* Insert(int index) { return static_cast<Item*>(TCollection::Insert(index)); }
    Item* Items(int index) const { return static_cast<Item*>(TCollection::Items(index)); }
};

} // namespace plat

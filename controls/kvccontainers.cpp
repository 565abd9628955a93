#include "controls/kvccontainers.h"
#include "controls/kvcitemclass.h"

#include "platform/component/classes.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <typeinfo>

namespace kvc {

const char* const KvcListSignatures[5] = {"KvcIML30", "KvcBML30", "KvcWVL30", "KvcSLL30", "KvcRTL30"};
const char* const KvcListExtensions[5] = {"iml", "bmp", "wav", "txt", "rtf"};


// ---------------------------------------------------------------------------------------------
// Change links

TKvcChangeLink::~TKvcChangeLink()
{
    if (Sender)
        Sender->UnRegisterChanges(this);
}

void TKvcChangeLink::Change()
{
    if (OnChange)
        OnChange(Sender);
}

TKvcBaseContainer::~TKvcBaseContainer()
{
    while (!links_.empty())
        UnRegisterChanges(links_.back());
}

void TKvcBaseContainer::RegisterChanges(TKvcChangeLink* Link)
{
    Link->Sender = this;
    links_.push_back(Link);
}

void TKvcBaseContainer::UnRegisterChanges(TKvcChangeLink* Link)
{
    auto it = std::find(links_.begin(), links_.end(), Link);
    if (it == links_.end())
        return;
    Link->Sender = nullptr;
    links_.erase(it);
}

void TKvcBaseContainer::Change()
{
    // A handler may unregister links, so walk a copy of the list.
    const std::vector<TKvcChangeLink*> links = links_;
    for (TKvcChangeLink* link : links)
        link->Change();
    TKvcComponent::Change();
}

// ---------------------------------------------------------------------------------------------
// Items

uint8_t TKvcListItem::GetFlags() const
{
    uint8_t flags = 0;
    if (Compressed)
        flags |= kItemCompressed;
    if (!Description.empty())
        flags |= kItemDescription;
    if (ident_ != 0)
        flags |= kItemIdent;
    return flags;
}

void TKvcListItem::WriteHeader(plat::TStream& Stream)
{
    const uint8_t flags = GetFlags();
    Stream.WriteU8(flags);
    if (flags & kItemDescription) {
        const std::string ansi = plat::FromUtf8(Description, plat::CodePage::Ansi);
        WriteShortString(Stream, ansi); // the length's low 8 bits, then as many bytes
    }
    if (flags & kItemIdent)
        Stream.WriteI32(ident_);
}

uint8_t TKvcListItem::ReadHeader(plat::TStream& Stream)
{
    const uint8_t flags = Stream.ReadU8();
    Compressed = (flags & kItemCompressed) != 0;
    Description = flags & kItemDescription
                      ? plat::ToUtf8(ReadShortString(Stream), plat::CodePage::Ansi)
                      : std::string();
    ident_ = flags & kItemIdent ? uint16_t(Stream.ReadI32() & 0xFFFF) : 0;
    return flags;
}

void TKvcListItem::AssignHeader(const TKvcListItem& Source)
{
    Compressed = Source.Compressed;
    Description = Source.Description;
    ident_ = Source.ident_;
}

void TKvcListItem::Change()
{
    TKvcComponent::Change();
    if (auto* container = dynamic_cast<TKvcCustomContainer*>(Owner()); container && container->OnChange)
        container->OnChange(this);
}

uint8_t TKvcStringListItem::GetFlags() const
{
    return TKvcListItem::GetFlags() | (IsEmpty() ? 0 : kItemPayload);
}

void TKvcStringListItem::WriteData(plat::TStream& Stream)
{
    WriteHeader(Stream);
    if (!IsEmpty())
        WriteStringList(Stream, items_, Compressed);
}

void TKvcStringListItem::ReadData(plat::TStream& Stream)
{
    if (ReadHeader(Stream) & kItemPayload)
        ReadStringList(Stream, items_, Compressed);
    else
        items_.Clear();
}

void TKvcStringListItem::Assign(const TKvcListItem& Source)
{
    const auto& source = SameClass<TKvcStringListItem>(Source, *this);
    AssignHeader(source);
    items_.Assign(source.items_);
}

uint8_t TKvcBitmapListItem::GetFlags() const
{
    return TKvcListItem::GetFlags() | PixelFormatFlag(PixelFormat) | (IsEmpty() ? 0 : kItemPayload);
}

void TKvcBitmapListItem::WriteData(plat::TStream& Stream)
{
    WriteHeader(Stream);
    if (!IsEmpty())
        WriteBitmap(Stream, bitmap_, Compressed, PixelFormatColorCode(PixelFormat));
}

void TKvcBitmapListItem::ReadData(plat::TStream& Stream)
{
    const uint8_t flags = ReadHeader(Stream);
    PixelFormat = PixelFormatFromFlags(flags);
    if (flags & kItemPayload)
        ReadBitmap(Stream, bitmap_, Compressed);
}

void TKvcBitmapListItem::Assign(const TKvcListItem& Source)
{
    const auto& source = SameClass<TKvcBitmapListItem>(Source, *this);
    AssignHeader(source);
    bitmap_ = source.bitmap_;
    PixelFormat = source.PixelFormat;
}

uint8_t TKvcWaveListItem::GetFlags() const
{
    return TKvcListItem::GetFlags() | (IsEmpty() ? 0 : kItemPayload);
}

void TKvcWaveListItem::WriteData(plat::TStream& Stream)
{
    WriteHeader(Stream);
    if (!IsEmpty())
        WriteWave(Stream, wave_, Compressed);
}

void TKvcWaveListItem::ReadData(plat::TStream& Stream)
{
    if (ReadHeader(Stream) & kItemPayload)
        ReadWave(Stream, wave_, Compressed);
    else
        wave_.Clear();
}

void TKvcWaveListItem::Assign(const TKvcListItem& Source)
{
    auto& source = SameClass<TKvcWaveListItem>(Source, *this);
    AssignHeader(source);
    wave_.Assign(&source.wave_);
}

// ---------------------------------------------------------------------------------------------
// Containers

TKvcCustomContainer::~TKvcCustomContainer()
{
    const std::vector<TKvcListItem*> items = TakeItems();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        delete *it;
}

void TKvcCustomContainer::SetItemClass(TKvcItemFactory Factory, int Kind)
{
    itemClass_ = std::move(Factory);
    listKind_ = Kind;
}

void TKvcCustomContainer::Notification(plat::TComponent* Component, plat::TOperation Operation)
{
    TKvcBaseContainer::Notification(Component, Operation);
    if (Operation != plat::opRemove)
        return;
    // An item freed from outside leaves the list; it is found by its component address, as the
    // notice comes when only the component part of it is left.
    auto it = std::find(bases_.begin(), bases_.end(), Component);
    if (it == bases_.end())
        return;
    items_.erase(items_.begin() + (it - bases_.begin()));
    bases_.erase(it);
}

void TKvcCustomContainer::Append(TKvcListItem* Item)
{
    items_.push_back(Item);
    bases_.push_back(Item);
}

std::vector<TKvcListItem*> TKvcCustomContainer::TakeItems()
{
    std::vector<TKvcListItem*> items = std::move(items_);
    items_.clear();
    bases_.clear();
    return items;
}

int TKvcCustomContainer::AddItem(TKvcListItem* Item)
{
    if (!Item)
        Item = itemClass_(this);
    else if (Item->Owner() != this)
        InsertComponent(Item);
    Append(Item);
    Change();
    return Count() - 1;
}

void TKvcCustomContainer::Clear()
{
    for (TKvcListItem* item : TakeItems())
        delete item;
    Change();
}

void TKvcCustomContainer::AddFrom(const TKvcCustomContainer& Source)
{
    for (TKvcListItem* sourceItem : Source.items_) {
        TKvcListItem* item = itemClass_(this);
        Append(item);
        item->Assign(*sourceItem);
    }
    Change();
}

void TKvcCustomContainer::Assign(const TKvcCustomContainer& Source)
{
    if (typeid(Source) != typeid(*this))
        CannotAssign(Source, *this);
    if (&Source == this)
        return;
    BeginUpdate();
    Clear();
    DefaultCompressed = Source.DefaultCompressed;
    if (auto* images = dynamic_cast<TKvcCustomImageList*>(this))
        images->DefaultPixelFormat = static_cast<const TKvcCustomImageList&>(Source).DefaultPixelFormat;
    AddFrom(Source);
    EndUpdate(true);
}

TKvcListItem* TKvcCustomContainer::GetItem(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw plat::EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return items_[size_t(Index)];
}

void TKvcCustomContainer::LoadFromStream(plat::TStream& Stream, bool Indexed)
{
    BeginUpdate();
    try {
        Clear();
        const int32_t count = Stream.ReadI32();
        if (Indexed && count > 0)
            Stream.Seek(int64_t(count) * 4, plat::soFromCurrent);
        for (int32_t k = 0; k < count; ++k) {
            TKvcListItem* item = GetItem(AddItem());
            try {
                item->ReadData(Stream);
            } catch (...) {
                delete item; // only complete items stay
                throw;
            }
        }
    } catch (...) {
        EndUpdate(true);
        throw;
    }
    EndUpdate(true);
}

void TKvcCustomContainer::SaveToStream(plat::TStream& Stream, bool Indexed)
{
    const int32_t count = int32_t(Count());
    Stream.WriteI32(count);
    if (!Indexed) {
        for (TKvcListItem* item : items_)
            item->WriteData(Stream);
        return;
    }
    if (count == 0)
        return;
    const int64_t table = Stream.Position();
    std::vector<int32_t> positions(size_t(count), 0);
    Stream.WriteBuffer(positions.data(), int64_t(count) * 4);
    for (size_t k = 0; k < items_.size(); ++k) {
        positions[k] = int32_t(Stream.Position());
        items_[k]->WriteData(Stream);
    }
    const int64_t end = Stream.Position();
    Stream.SetPosition(table);
    for (int32_t pos : positions)
        Stream.WriteI32(pos);
    Stream.SetPosition(end);
}

TKvcStringList::TKvcStringList(plat::TComponent* Owner) : TKvcCustomContainer(Owner)
{
    RegisterItemClassOnce<TKvcStringListItem>();
    SetItemClass([](plat::TComponent* owner) { return new TKvcStringListItem(owner); }, 3);
}

TKvcBitmapList::TKvcBitmapList(plat::TComponent* Owner) : TKvcCustomImageList(Owner)
{
    RegisterItemClassOnce<TKvcBitmapListItem>();
    SetItemClass([](plat::TComponent* owner) { return new TKvcBitmapListItem(owner); }, 1);
}

TKvcWaveList::TKvcWaveList(plat::TComponent* Owner) : TKvcCustomContainer(Owner)
{
    RegisterItemClassOnce<TKvcWaveListItem>();
    SetItemClass([](plat::TComponent* owner) { return new TKvcWaveListItem(owner); }, 2);
}

} // namespace kvc

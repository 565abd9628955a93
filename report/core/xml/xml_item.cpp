#include "report/core/xml/xml_item.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>

#include "platform/rtl/strings.h"
#include "report/core/xml/short_bytes.h"
#include "report/core/xml/xml_escape.h"

namespace report {

TfrxXMLItem::~TfrxXMLItem() = default;

const std::string& TfrxXMLItem::Value() const
{
    static const std::string none;
    return value_ ? *value_ : none;
}

void TfrxXMLItem::SetValue(std::string value)
{
    if (value.empty())
        value_.reset();
    else
        value_ = std::make_unique<std::string>(std::move(value));
}

void TfrxXMLItem::Clear()
{
    children_.reset();
    records_.reset();
    if (unloadable_)
        loaded_ = false;
}

TfrxXMLItem* TfrxXMLItem::GetItem(int index) const
{
    assert(index >= 0 && index < GetCount());
    MakeElements();
    return (*children_)[static_cast<size_t>(index)].get();
}

void TfrxXMLItem::TRecords::AddBlock(size_t size)
{
    // Blocks double from 1 KB up to 16 KB (a page's records fill a few); a text longer than
    // that gets a block of its own.
    const size_t blockSize = std::max(size, size_t{1024} << std::min<size_t>(Blocks.size(), 4));
    Blocks.push_back(std::make_unique_for_overwrite<char[]>(blockSize));
    Free = Blocks.back().get();
    Left = blockSize;
}

void TfrxXMLItem::AddRecordAsElement(int level, std::string_view name, std::string_view text)
{
    TfrxXMLItem* parent = this;
    for (int i = 0; i < level; ++i)
        parent = parent->GetItem(parent->GetCount() - 1);
    TfrxXMLItem* item = parent->Add();
    item->name_ = name;
    item->text_ = text;
}

void TfrxXMLItem::AddRecord(int level, std::string_view name, std::string_view text)
{
    if (!records_) [[unlikely]] {
        if (children_ && !children_->empty()) {
            // The children are elements already: the record becomes one at its place.
            AddRecordAsElement(level, name, text);
            return;
        }
        children_.reset();
        records_ = std::make_unique<TRecords>();
    }
    assert(level >= 0 && (level == 0 || (!records_->List.empty() && level <= records_->List.back().Level + 1)));
    const size_t size = name.size() + text.size();
    assert(size <= UINT32_MAX);
    char* data = records_->Take(size);
    frxCopyShort(data, name.data(), name.size());
    if (!text.empty())
        std::memcpy(data + name.size(), text.data(), text.size());
    records_->List.push_back({data, static_cast<uint32_t>(size), static_cast<uint32_t>(name.size()), level});
    if (level == 0)
        ++records_->TopCount;
}

void TfrxXMLItem::ReserveRecords(int count)
{
    if (count <= 0 || (children_ && !children_->empty()))
        return;
    if (!records_)
        records_ = std::make_unique<TRecords>();
    records_->List.reserve(static_cast<size_t>(count));
}

void TfrxXMLItem::MakeElements() const
{
    if (!records_)
        return;
    const std::unique_ptr<TRecords> records = std::move(records_);
    auto* self = const_cast<TfrxXMLItem*>(this);
    // The element each level's records go into: this one, then the last record of each level.
    std::vector<TfrxXMLItem*> parents{self};
    for (TRecord& record : records->List) {
        parents.resize(static_cast<size_t>(record.Level) + 1);
        TfrxXMLItem* item = parents.back()->Add();
        item->name_ = record.Name();
        item->text_ = record.Text();
        parents.push_back(item);
    }
}

TfrxXMLItem::ChildList& TfrxXMLItem::Children()
{
    MakeElements();
    if (!children_)
        children_ = std::make_unique<ChildList>();
    return *children_;
}

TfrxXMLItem* TfrxXMLItem::Add()
{
    return AddItem(std::make_unique<TfrxXMLItem>());
}

void TfrxXMLItem::Reserve(int count)
{
    if (count > 0)
        Children().reserve(static_cast<size_t>(count));
}

TfrxXMLItem* TfrxXMLItem::AddItem(std::unique_ptr<TfrxXMLItem> item)
{
    assert(item && !item->parent_);
    item->parent_ = this;
    Children().push_back(std::move(item));
    return Children().back().get();
}

std::unique_ptr<TfrxXMLItem> TfrxXMLItem::TakeChild(const TfrxXMLItem* child)
{
    MakeElements();
    const int index = IndexOf(child);
    assert(index >= 0);
    std::unique_ptr<TfrxXMLItem> owned = std::move((*children_)[static_cast<size_t>(index)]);
    children_->erase(children_->begin() + index);
    owned->parent_ = nullptr;
    return owned;
}

void TfrxXMLItem::AddItem(TfrxXMLItem* child)
{
    assert(child && child->parent_ && child != this);
    AddItem(child->parent_->TakeChild(child));
}

void TfrxXMLItem::InsertItem(int index, TfrxXMLItem* child)
{
    AddItem(child);
    InsertItem(index, TakeChild(child));
}

void TfrxXMLItem::InsertItem(int index, std::unique_ptr<TfrxXMLItem> item)
{
    assert(item && !item->parent_);
    ChildList& list = Children();
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    item->parent_ = this;
    list.insert(list.begin() + index, std::move(item));
}

std::unique_ptr<TfrxXMLItem> TfrxXMLItem::Detach()
{
    assert(parent_);
    return parent_->TakeChild(this);
}

int TfrxXMLItem::Find(std::string_view name) const
{
    MakeElements();
    for (int i = 0; i < GetCount(); ++i)
        if (plat::AnsiCompareText((*children_)[static_cast<size_t>(i)]->name_, name) == 0)
            return i;
    return -1;
}

TfrxXMLItem* TfrxXMLItem::FindItem(std::string_view name)
{
    const int index = Find(name);
    if (index >= 0)
        return GetItem(index);
    TfrxXMLItem* item = Add();
    item->name_ = std::string(name);
    return item;
}

int TfrxXMLItem::IndexOf(const TfrxXMLItem* item) const
{
    MakeElements();
    for (int i = 0; i < GetCount(); ++i)
        if ((*children_)[static_cast<size_t>(i)].get() == item)
            return i;
    return -1;
}

namespace {

// Position and end of the pair `name="..."` in an attribute text; npos when absent.
std::pair<size_t, size_t> FindAttribute(std::string_view text, std::string_view name)
{
    const size_t n = name.size();
    for (size_t p = 0; n > 0 && p + n + 2 <= text.size(); ++p) {
        if (p > 0 && text[p - 1] != ' ')
            continue;
        if (text.compare(p + n, 2, "=\"") != 0 || !plat::AnsiSameText(text.substr(p, n), name))
            continue;
        const size_t close = text.find('"', p + n + 2);
        return {p, close == std::string_view::npos ? text.size() : close + 1};
    }
    return {std::string_view::npos, std::string_view::npos};
}

} // namespace

std::string frxGetAttribute(std::string_view text, std::string_view name)
{
    const auto [start, end] = FindAttribute(text, name);
    if (start == std::string_view::npos)
        return {};
    const size_t valueStart = start + name.size() + 2;
    const size_t valueEnd = text[end - 1] == '"' && end - 1 >= valueStart ? end - 1 : end;
    return frxUnescapeXMLText(text.substr(valueStart, valueEnd - valueStart));
}

std::pair<size_t, size_t> TfrxXMLItem::FindPair(std::string_view name) const
{
    return FindAttribute(text_, name);
}

std::string TfrxXMLItem::GetProp(std::string_view name) const
{
    return frxGetAttribute(text_, name);
}

void TfrxXMLItem::SetProp(std::string_view name, std::string_view value)
{
    auto [start, end] = FindPair(name);
    if (start == std::string::npos)
        start = end = text_.size();
    std::string pair;
    if (start > 0 && text_[start - 1] != ' ')
        pair = " ";
    pair.append(name).append("=\"").append(frxEscapeXMLText(value)).append("\"");
    text_.replace(start, end - start, pair);
}

} // namespace report

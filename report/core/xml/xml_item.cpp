#include "report/core/xml/xml_item.h"

#include <algorithm>
#include <cassert>

#include "platform/rtl/strings.h"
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
    if (unloadable_)
        loaded_ = false;
}

TfrxXMLItem* TfrxXMLItem::GetItem(int index) const
{
    assert(index >= 0 && index < GetCount());
    return (*children_)[static_cast<size_t>(index)].get();
}

TfrxXMLItem::ChildList& TfrxXMLItem::Children()
{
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
    for (int i = 0; i < GetCount(); ++i)
        if ((*children_)[static_cast<size_t>(i)].get() == item)
            return i;
    return -1;
}

std::pair<size_t, size_t> TfrxXMLItem::FindPair(std::string_view name) const
{
    const size_t n = name.size();
    for (size_t p = 0; n > 0 && p + n + 2 <= text_.size(); ++p) {
        if (p > 0 && text_[p - 1] != ' ')
            continue;
        if (text_.compare(p + n, 2, "=\"") != 0 || !plat::AnsiSameText(std::string_view(text_).substr(p, n), name))
            continue;
        const size_t close = text_.find('"', p + n + 2);
        return {p, close == std::string::npos ? text_.size() : close + 1};
    }
    return {std::string::npos, std::string::npos};
}

std::string TfrxXMLItem::GetProp(std::string_view name) const
{
    const auto [start, end] = FindPair(name);
    if (start == std::string::npos)
        return {};
    const size_t valueStart = start + name.size() + 2;
    const size_t valueEnd = text_[end - 1] == '"' && end - 1 >= valueStart ? end - 1 : end;
    return frxUnescapeXMLText(std::string_view(text_).substr(valueStart, valueEnd - valueStart));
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

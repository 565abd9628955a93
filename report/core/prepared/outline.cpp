#include "report/core/prepared/outline.h"

#include <cassert>
#include <string_view>

#include "platform/rtl/sysutils.h"

namespace report {

namespace {

void ReadInt(const TfrxXMLItem& item, std::string_view name, int& value)
{
    const std::string text = item.GetProp(name);
    if (!text.empty())
        value = plat::StrToInt(text);
}

void Shift(TfrxXMLItem& item, int delta)
{
    item.SetProp("page", std::to_string(plat::StrToIntDef(item.GetProp("page"), 0) + 1));
    item.SetProp("top", std::to_string(plat::StrToIntDef(item.GetProp("top"), 0) + delta));
    for (int i = 0; i < item.GetCount(); ++i)
        Shift(*item.GetItem(i), delta);
}

} // namespace

TfrxOutline::TfrxOutline(TfrxXMLItem* root, std::function<int()> currentPage, TfrxCustomPreviewPages* pages)
    : TfrxCustomOutline(pages), root_(root), currentPage_(std::move(currentPage))
{
    assert(root_);
}

void TfrxOutline::SetDocumentRoot(TfrxXMLItem* root)
{
    assert(root);
    root_ = root;
    cursor_ = nullptr;
}

TfrxXMLItem* TfrxOutline::Root() const { return root_->FindItem("outline"); }

int TfrxOutline::GetCount() { return cursor_ ? cursor_->GetCount() : 0; }

void TfrxOutline::AddItem(const std::string& text, int top)
{
    if (!cursor_)
        LevelRoot();
    TfrxXMLItem* item = cursor_->Add();
    item->SetName("item");
    item->SetProp("text", text);
    item->SetProp("page", std::to_string(currentPage_ ? currentPage_() : 0));
    item->SetProp("top", std::to_string(top));
    cursor_ = item;
}

void TfrxOutline::LevelToChild(int index)
{
    if (cursor_ && index >= 0 && index < cursor_->GetCount())
        cursor_ = cursor_->GetItem(index);
}

void TfrxOutline::LevelRoot() { cursor_ = Root(); }

void TfrxOutline::LevelUp()
{
    if (cursor_ && cursor_ != Root() && cursor_->Parent())
        cursor_ = cursor_->Parent();
}

void TfrxOutline::ReadItem(int index, std::string& text, int& page, int& top)
{
    if (!cursor_ || index < 0 || index >= cursor_->GetCount())
        return;
    const TfrxXMLItem& item = *cursor_->GetItem(index);
    text = item.GetProp("text");
    ReadInt(item, "page", page);
    ReadInt(item, "top", top);
}

void TfrxOutline::ShiftFollowingTops(TfrxXMLItem* entry, int newTop)
{
    TfrxXMLItem* parent = entry ? entry->Parent() : nullptr;
    if (!parent)
        return;
    const int first = parent->IndexOf(entry) + 1;
    if (first <= 0 || first >= parent->GetCount())
        return;
    const int delta = newTop - plat::StrToIntDef(parent->GetItem(first)->GetProp("top"), 0);
    for (int i = first; i < parent->GetCount(); ++i)
        Shift(*parent->GetItem(i), delta);
}

TfrxXMLItem* TfrxOutline::GetLastItem()
{
    const int count = GetCount();
    return count > 0 ? cursor_->GetItem(count - 1) : nullptr;
}

} // namespace report

#include "report/core/model/styles.h"

#include "platform/component/properties.h"
#include "platform/rtl/strings.h"
#include "report/core/model/classes.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/report.h"
#include "report/core/model/serializer.h"
#include "report/core/resources/frx_res.h"
#include "report/core/xml/xml_document.h"

namespace report {

namespace {

template <class T>
T* At(const std::vector<std::unique_ptr<T>>& items, int index)
{
    if (index < 0 || index >= static_cast<int>(items.size()))
        throw plat::EListError("List index out of bounds (" + std::to_string(index) + ")");
    return items[static_cast<size_t>(index)].get();
}

} // namespace

// --- TfrxStyleItem ----------------------------------------------------------------------------

TfrxStyleItem::TfrxStyleItem(TfrxStyles* collection)
    : collection_(collection), font_(std::make_unique<plat::TFont>()), frame_(std::make_unique<TfrxFrame>())
{
    font_->SetName("Arial");
    font_->SetSize(10);
    font_->SetColor(0);
    font_->SetCharset(plat::DEFAULT_CHARSET);
}

void TfrxStyleItem::Assign(const QObject* source)
{
    if (auto* other = qobject_cast<const TfrxStyleItem*>(source)) {
        name_ = other->name_;
        color_ = other->color_;
        font_->Assign(*other->font_);
        frame_->Assign(*other->frame_);
    }
}

void TfrxStyleItem::SetName(const std::string& name)
{
    if (collection_) {
        TfrxStyleItem* other = collection_->Find(name);
        if (other && other != this)
            throw plat::Exception(frxGetResources().Get("clDupName"));
    }
    name_ = name;
}

void TfrxStyleItem::SetFont(plat::TFont* font)
{
    if (font)
        font_->Assign(*font);
}

void TfrxStyleItem::SetFrame(TfrxFrame* frame)
{
    if (frame)
        frame_->Assign(*frame);
}

void TfrxStyleItem::MakeUniqueName()
{
    for (int n = 1;; ++n) {
        const std::string name = "Style" + std::to_string(n);
        if (!collection_ || !collection_->Find(name)) {
            name_ = name;
            return;
        }
    }
}

// --- TfrxStyles -------------------------------------------------------------------------------

TfrxStyleItem* TfrxStyles::Add()
{
    items_.push_back(std::make_unique<TfrxStyleItem>(this));
    return items_.back().get();
}

TfrxStyleItem* TfrxStyles::GetItems(int index) const
{
    return At(items_, index);
}

void TfrxStyles::Assign(const TfrxStyles& source)
{
    if (&source == this)
        return;
    Clear();
    name_ = source.name_;
    for (const auto& item : source.items_)
        Add()->Assign(item.get());
}

TfrxStyleItem* TfrxStyles::Find(const std::string& name) const
{
    for (const auto& item : items_)
        if (plat::AnsiSameText(item->Name(), name))
            return item.get();
    return nullptr;
}

void TfrxStyles::GetList(plat::TStrings& list) const
{
    list.Clear();
    for (const auto& item : items_)
        list.Add(item->Name());
}

TfrxStyles::TfrxStyles(TfrxReport* report) : report_(report) {}

TfrxReport* TfrxStyles::Report() const { return report_.data(); }

void TfrxStyles::Apply()
{
    if (!report_)
        return;
    for (TfrxComponent* c : report_->GetAllObjects()) {
        if (!qobject_cast<TfrxCustomMemoView*>(c) || !plat::IsPublishedProp(c, "Style"))
            continue;
        const std::string style = plat::GetPropText(c, "Style");
        plat::SetPropText(c, "Style", Find(style) ? style : std::string());
    }
}

void TfrxStyles::LoadFromFile(const std::string& fileName)
{
    plat::TFileStream file(fileName, plat::fmOpenRead | plat::fmShareDenyWrite);
    LoadFromStream(file);
}

void TfrxStyles::LoadFromStream(plat::TStream& stream)
{
    // The document is read whole before anything is cleared, so a damaged file keeps what was there.
    TfrxXMLDocument document;
    document.LoadFromStream(stream);
    Clear();
    if (plat::SameText(document.Root()->Name(), "style"))
        LoadFromXMLItem(document.Root(), document.AnsiStrings());
}

void TfrxStyles::LoadFromXMLItem(TfrxXMLItem* item, bool oldFormat)
{
    Clear();
    name_ = item->GetProp("Name");
    TfrxXMLSerializer serializer;
    serializer.SetOldFormat(oldFormat);
    for (int i = 0; i < item->GetCount(); ++i) {
        TfrxXMLItem* child = item->GetItem(i);
        if (plat::SameText(child->Name(), "item"))
            serializer.XMLToProperties(child->Text(), Add());
    }
    Apply();
}

void TfrxStyles::SaveToFile(const std::string& fileName)
{
    plat::TStringStream data;
    SaveToStream(data);
    plat::SaveFileAtomically(fileName, data.DataString());
}

void TfrxStyles::SaveToStream(plat::TStream& stream)
{
    TfrxXMLDocument document;
    document.SetAutoIndent(true);
    SaveToXMLItem(document.Root());
    document.SaveToStream(stream);
}

void TfrxStyles::SaveToXMLItem(TfrxXMLItem* item)
{
    item->SetName("style");
    item->SetProp("Name", name_);
    TfrxXMLSerializer serializer;
    for (const auto& style : items_) {
        TfrxXMLItem* child = item->Add();
        child->SetName("item");
        child->SetText(serializer.PropertiesToXML(style.get()));
    }
}

// --- TfrxStyleSheet ---------------------------------------------------------------------------

void TfrxStyleSheet::Delete(int index)
{
    At(items_, index);
    items_.erase(items_.begin() + index);
}

TfrxStyles* TfrxStyleSheet::Add()
{
    items_.push_back(std::make_unique<TfrxStyles>());
    return items_.back().get();
}

TfrxStyles* TfrxStyleSheet::GetItems(int index) const
{
    return At(items_, index);
}

TfrxStyles* TfrxStyleSheet::Find(const std::string& name) const
{
    for (const auto& styles : items_)
        if (plat::AnsiSameText(styles->Name(), name))
            return styles.get();
    return nullptr;
}

void TfrxStyleSheet::GetList(plat::TStrings& list) const
{
    list.Clear();
    for (const auto& styles : items_)
        list.Add(styles->Name());
}

void TfrxStyleSheet::LoadFromFile(const std::string& fileName)
{
    plat::TFileStream file(fileName, plat::fmOpenRead | plat::fmShareDenyWrite);
    LoadFromStream(file);
}

void TfrxStyleSheet::LoadFromStream(plat::TStream& stream)
{
    // The document is read whole before anything is cleared, so a damaged file keeps what was there.
    TfrxXMLDocument document;
    document.LoadFromStream(stream);
    Clear();
    if (!plat::SameText(document.Root()->Name(), "stylesheet"))
        return;
    for (int i = 0; i < document.Root()->GetCount(); ++i) {
        TfrxXMLItem* child = document.Root()->GetItem(i);
        if (plat::SameText(child->Name(), "style"))
            Add()->LoadFromXMLItem(child, document.AnsiStrings());
    }
}

} // namespace report

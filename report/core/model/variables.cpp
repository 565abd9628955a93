#include "report/core/model/variables.h"

#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/serializer.h"
#include "report/core/xml/xml_document.h"

namespace report {

namespace {

bool IsHeading(const std::string& name)
{
    return !name.empty() && name[0] == ' ';
}

} // namespace

// --- TfrxVariable -----------------------------------------------------------------------------

void TfrxVariable::Assign(const QObject* source)
{
    if (auto* other = qobject_cast<const TfrxVariable*>(source)) {
        name_ = other->name_;
        value_ = other->value_;
    }
}

QVariant TfrxVariable::QValue() const
{
    if (value_.IsNull() || value_.IsEmpty())
        return QVariant(QString());
    return QVariant(QString::fromStdString(plat::VarToStr(value_)));
}

void TfrxVariable::SetQValue(const QVariant& v)
{
    value_ = v.isValid() ? plat::Variant(v.toString().toStdString()) : plat::Null();
}

// --- TfrxVariables ----------------------------------------------------------------------------

TfrxVariable* TfrxVariables::Add()
{
    items_.push_back(std::make_unique<TfrxVariable>());
    return items_.back().get();
}

TfrxVariable* TfrxVariables::Insert(int index)
{
    index = std::clamp(index, 0, Count());
    return items_.insert(items_.begin() + index, std::make_unique<TfrxVariable>())->get();
}

TfrxVariable* TfrxVariables::GetItem(int index) const
{
    if (index < 0 || index >= Count())
        throw plat::EListError("List index out of bounds (" + std::to_string(index) + ")");
    return items_[static_cast<size_t>(index)].get();
}

void TfrxVariables::Delete(int index)
{
    GetItem(index);
    items_.erase(items_.begin() + index);
}

void TfrxVariables::Assign(const TfrxVariables& source)
{
    if (&source == this)
        return;
    Clear();
    for (const auto& item : source.items_)
        Add()->Assign(item.get());
}

int TfrxVariables::IndexOf(const std::string& name) const
{
    for (int i = 0; i < Count(); ++i)
        if (plat::AnsiSameText(items_[static_cast<size_t>(i)]->Name(), name))
            return i;
    return -1;
}

plat::Variant TfrxVariables::GetVariable(const std::string& name) const
{
    const int i = IndexOf(name);
    return i < 0 ? plat::Null() : items_[static_cast<size_t>(i)]->Value();
}

void TfrxVariables::SetVariable(const std::string& name, const plat::Variant& value)
{
    const int i = IndexOf(name);
    TfrxVariable* v = i >= 0 ? items_[static_cast<size_t>(i)].get() : Add();
    if (i < 0)
        v->SetName(name);
    v->SetValue(value);
}

int TfrxVariables::HeadingIndex(const std::string& category) const
{
    for (int i = 0; i < Count(); ++i)
        if (plat::AnsiSameText(items_[static_cast<size_t>(i)]->Name(), " " + category))
            return i;
    return -1;
}

void TfrxVariables::AddVariable(const std::string& category, const std::string& name, const plat::Variant& value)
{
    int i = HeadingIndex(category);
    if (i < 0)
        return;
    for (++i; i < Count() && !IsHeading(items_[static_cast<size_t>(i)]->Name()); ++i) {
    }
    if (const int existing = IndexOf(name); existing >= 0) {
        items_[static_cast<size_t>(existing)]->SetValue(value);
        return;
    }
    TfrxVariable* v = Insert(i);
    v->SetName(name);
    v->SetValue(value);
}

void TfrxVariables::DeleteCategory(const std::string& category)
{
    const int i = HeadingIndex(category);
    if (i < 0)
        return;
    int end = i + 1;
    while (end < Count() && !IsHeading(items_[static_cast<size_t>(end)]->Name()))
        ++end;
    items_.erase(items_.begin() + i, items_.begin() + end);
}

void TfrxVariables::DeleteVariable(const std::string& name)
{
    if (const int i = IndexOf(name); i >= 0)
        Delete(i);
}

void TfrxVariables::GetCategoriesList(plat::TStrings& list, bool clearList) const
{
    if (clearList)
        list.Clear();
    for (const auto& item : items_)
        if (IsHeading(item->Name()))
            list.Add(item->Name().substr(1));
}

void TfrxVariables::GetVariablesList(const std::string& category, plat::TStrings& list) const
{
    list.Clear();
    int i = 0;
    if (!category.empty()) {
        i = HeadingIndex(category);
        if (i < 0)
            return;
        ++i;
    }
    for (; i < Count(); ++i) {
        const std::string& name = items_[static_cast<size_t>(i)]->Name();
        if (name.empty() || IsHeading(name))
            break;
        list.Add(name);
    }
}

void TfrxVariables::LoadFromFile(const std::string& fileName)
{
    plat::TFileStream file(fileName, plat::fmOpenRead | plat::fmShareDenyWrite);
    LoadFromStream(file);
}

void TfrxVariables::LoadFromStream(plat::TStream& stream)
{
    // The document is read whole before anything is cleared, so a damaged file keeps what was there.
    TfrxXMLDocument document;
    document.LoadFromStream(stream);
    Clear();
    if (plat::SameText(document.Root()->Name(), "variables"))
        LoadFromXMLItem(document.Root(), document.AnsiStrings());
}

void TfrxVariables::LoadFromXMLItem(TfrxXMLItem* item, bool oldFormat)
{
    Clear();
    TfrxXMLSerializer serializer;
    serializer.SetOldFormat(oldFormat);
    for (int i = 0; i < item->GetCount(); ++i) {
        TfrxXMLItem* child = item->GetItem(i);
        if (plat::SameText(child->Name(), "item"))
            serializer.XMLToProperties(child->Text(), Add());
    }
}

void TfrxVariables::SaveToFile(const std::string& fileName)
{
    plat::TStringStream data;
    SaveToStream(data);
    plat::SaveFileAtomically(fileName, data.DataString());
}

void TfrxVariables::SaveToStream(plat::TStream& stream)
{
    TfrxXMLDocument document;
    document.SetAutoIndent(true);
    document.Root()->SetName("variables");
    SaveToXMLItem(document.Root());
    document.SaveToStream(stream);
}

void TfrxVariables::SaveToXMLItem(TfrxXMLItem* item)
{
    TfrxXMLSerializer serializer;
    for (const auto& v : items_) {
        TfrxXMLItem* child = item->Add();
        child->SetName("item");
        child->SetText(serializer.PropertiesToXML(v.get()));
    }
}

// --- TfrxArray ---------------------------------------------------------------------------------

int TfrxArray::IndexOf(const plat::Variant& key) const
{
    return TfrxVariables::IndexOf(plat::VarToStr(key));
}

plat::Variant TfrxArray::GetItem(const plat::Variant& key) const
{
    const int i = IndexOf(key);
    return i < 0 ? plat::Null() : TfrxVariables::GetItem(i)->Value();
}

void TfrxArray::SetItem(const plat::Variant& key, const plat::Variant& value)
{
    TfrxVariables::SetVariable(plat::VarToStr(key), value);
}

TfrxVariables& frxGlobalVariables()
{
    static TfrxVariables variables;
    return variables;
}

} // namespace report

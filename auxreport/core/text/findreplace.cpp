#include "auxreport/core/text/findreplace.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <cassert>
#include <set>

#include "platform/component/component.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/strings.h"

namespace auxreport {

// ---- the result list ----

TprTemplateFoundObject& TprTemplateFoundList::GetItem(int i) const
{
    assert(i >= 0 && i < Count());
    return *items_[size_t(i)];
}

TprTemplateFoundObject& TprTemplateFoundList::Add(QObject* Owner, QObject* Object,
                                                  const std::string& PropPath,
                                                  const std::string& PropValue)
{
    items_.push_back(std::make_unique<TprTemplateFoundObject>(
        TprTemplateFoundObject{Owner, Object, PropPath, PropValue}));
    return *items_.back();
}

void TprTemplateFoundList::DeleteItem(int i)
{
    assert(i >= 0 && i < Count());
    items_.erase(items_.begin() + i);
}

// ---- text primitives ----

namespace {

// LF, CR, "!" to ".", ":" to "@", "[" to "^", "`" and "{" to "~". Blanks, tabs, "/" and "_"
// belong to words.
bool IsWordDelimiter(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return u == 10 || u == 13 || (u >= 33 && u <= 46) || (u >= 58 && u <= 64) ||
           (u >= 91 && u <= 94) || u == 96 || (u >= 123 && u <= 126);
}

// The tokens of the text: each delimiter ends one (so consecutive delimiters give empty
// tokens); the text after the last delimiter is the last token. Calls visit(token, delimiter)
// with delimiter '\0' for the last token.
template <class Visit>
void ForEachToken(std::string_view value, Visit visit)
{
    size_t start = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        if (IsWordDelimiter(value[i])) {
            visit(value.substr(start, i - start), value[i]);
            start = i + 1;
        }
    }
    visit(value.substr(start), '\0');
}

bool SameToken(std::string_view a, std::string_view b, bool caseSensitive)
{
    return caseSensitive ? a == b : plat::AnsiUpperCase(a) == plat::AnsiUpperCase(b);
}

QString Q(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace

bool prTextContains(std::string_view Value, std::string_view Pattern, bool WholeWord, bool CaseSensitive)
{
    if (Pattern.empty()) return false;
    if (!WholeWord) {
        if (CaseSensitive) return Value.find(Pattern) != std::string_view::npos;
        return plat::AnsiUpperCase(Value).find(plat::AnsiUpperCase(Pattern)) != std::string::npos;
    }
    bool found = false;
    ForEachToken(Value, [&](std::string_view token, char) {
        found = found || SameToken(token, Pattern, CaseSensitive);
    });
    return found;
}

void prReplaceText(std::string_view Value, std::string_view Old, std::string_view New,
                   bool WholeWord, bool CaseSensitive, std::string& Result)
{
    if (Old.empty()) {
        Result = std::string(Value);
        return;
    }
    if (!WholeWord) {
        Result = Q(Value)
                     .replace(Q(Old), Q(New), CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive)
                     .toStdString();
        return;
    }
    std::string out;
    ForEachToken(Value, [&](std::string_view token, char delimiter) {
        out += SameToken(token, Old, CaseSensitive) ? New : token;
        if (delimiter) out += delimiter;
    });
    Result = std::move(out);
}

// ---- properties ----

namespace {

bool IsTextProp(const plat::TPropInfo& prop)
{
    return prop.Kind == plat::TPropKind::String || prop.Kind == plat::TPropKind::Char;
}

bool IsStringListProp(const plat::TPropInfo& prop)
{
    return prop.Meta.metaType().id() == QMetaType::QStringList;
}

std::string StringListText(const QObject* object, const plat::TPropInfo& prop)
{
    plat::TStringList lines;
    for (const QString& line : plat::GetPropValue(object, prop.Name).toStringList())
        lines.Add(line.toStdString());
    return lines.Text();
}

void SetStringListText(QObject* object, const plat::TPropInfo& prop, std::string_view text)
{
    plat::TStringList lines;
    lines.SetText(text);
    QStringList value;
    for (int i = 0; i < lines.Count(); ++i) value << QString::fromStdString(lines[i]);
    plat::SetPropValue(object, prop.Name, value);
}

// Components (and the widgets that stand for them) are searched on their own by the caller.
bool IsComponent(const QObject* object)
{
    return qobject_cast<const plat::TComponent*>(object) || object->isWidgetType();
}

struct TSearch {
    QObject* Owner;
    std::string_view Text;
    bool WholeWord, CaseSensitive;
    TprTemplateFoundList& List;
    std::set<const QObject*> Visited; // sub-objects that refer back do not loop

    void Walk(QObject* object, const std::string& prefix)
    {
        if (!Visited.insert(object).second) return;
        for (const plat::TPropInfo& prop : plat::GetPropList(object)) {
            if (IsTextProp(prop)) Check(object, prefix, prop, plat::GetPropText(object, prop.Name));
            else if (IsStringListProp(prop)) Check(object, prefix, prop, StringListText(object, prop));
            else if (prop.Kind == plat::TPropKind::Object) {
                QObject* sub = plat::GetPropValue(object, prop.Name).value<QObject*>();
                if (sub && !IsComponent(sub)) Walk(sub, prefix + prop.Name + ".");
            }
        }
    }

    void Check(QObject* object, const std::string& prefix, const plat::TPropInfo& prop,
               const std::string& value)
    {
        if (prTextContains(value, Text, WholeWord, CaseSensitive))
            List.Add(Owner, object, prefix + prop.Name, value);
    }
};

} // namespace

void prFindTextInObject(QObject* Object, QObject* Owner, std::string_view Text, bool WholeWord,
                        bool CaseSensitive, TprTemplateFoundList& List)
{
    if (!Object) return;
    TSearch search{Owner, Text, WholeWord, CaseSensitive, List, {}};
    search.Walk(Object, "");
}

std::optional<TprFoundProp> prFindPropByPath(QObject* Object, std::string_view Path)
{
    return TprPropPathReader(Path).Find(Object);
}

TprPropPathReader::TprPropPathReader(std::string_view Path)
{
    const size_t dot = Path.find('.');
    if (dot == std::string_view::npos) {
        name_ = Path;
        return;
    }
    sub_ = Path.substr(0, dot);
    name_ = Path.substr(dot + 1);
    valid_ = !sub_.empty() && name_.find('.') == std::string::npos;
}

void TprPropPathReader::Resolve(const QMetaObject* meta)
{
    class_ = meta;
    if (sub_.empty()) {
        prop_ = plat::FindPublishedProp(meta, name_);
        return;
    }
    subProp_ = plat::FindPublishedProp(meta, sub_);
    if (subProp_ && subProp_->Kind != plat::TPropKind::Object)
        subProp_ = nullptr;
    const QMetaObject* declared = subProp_ ? subProp_->Meta.metaType().metaObject() : nullptr;
    prop_ = declared ? plat::FindPublishedProp(declared, name_) : nullptr;
    holderClass_ = nullptr;
}

QObject* TprPropPathReader::Holder(QObject* Object)
{
    if (!Object || !valid_)
        return nullptr;
    if (Object->metaObject() != class_)
        Resolve(Object->metaObject());
    if (!prop_)
        return nullptr;
    return sub_.empty() ? Object : plat::ReadObjectProperty(Object, subProp_->Meta);
}

std::optional<TprFoundProp> TprPropPathReader::Find(QObject* Object)
{
    QObject* holder = Holder(Object);
    if (!holder)
        return std::nullopt;
    return TprFoundProp{holder, *prop_};
}

bool TprPropPathReader::Read(QObject* Object, QVariant& Value)
{
    QObject* holder = Holder(Object);
    if (!holder)
        return false;
    if (sub_.empty()) {
        Value = prop_->Meta.read(holder);
        return true;
    }
    if (holder->metaObject() != holderClass_) {
        holderClass_ = holder->metaObject();
        holderProp_ = plat::FindPublishedProp(holderClass_, prop_->Name);
    }
    if (!holderProp_)
        throw plat::EPropertyError("Property " + prop_->Name + " does not exist");
    Value = holderProp_->Meta.read(holder);
    return true;
}

void prReplaceTextInProperty(QObject* Object, std::string_view PropPath, std::string_view OldText,
                             std::string_view NewText, bool WholeWord, bool CaseSensitive)
{
    const std::optional<TprFoundProp> found = prFindPropByPath(Object, PropPath);
    if (!found || !found->Prop.Writable()) return;
    QObject* holder = found->Holder;
    const plat::TPropInfo& prop = found->Prop;
    std::string result;
    if (prop.Kind == plat::TPropKind::String) {
        prReplaceText(plat::GetPropText(holder, prop.Name), OldText, NewText, WholeWord, CaseSensitive, result);
        plat::SetPropText(holder, prop.Name, result);
    } else if (IsStringListProp(prop)) {
        prReplaceText(StringListText(holder, prop), OldText, NewText, WholeWord, CaseSensitive, result);
        SetStringListText(holder, prop, result);
    }
}

} // namespace auxreport

// Type tools that need the script's name table: kinds of type names, compatibility of
// variables and expressions, literal values, host declarations, Format arguments and the
// contents tree.
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "script/fs_expression.h"
#include "script/fs_items.h"
#include "script/fs_parser.h"
#include "script/fs_script.h"
#include "script/fs_text.h"
#include "script/fs_tools.h"
#include "script/fs_xml.h"

#include <limits>
#include <map>

namespace script {

TfsVarType fsTypeKindOf(const std::string& typeName, const TfsScript* script)
{
    const TfsCustomVariable* item = script ? script->FindName(typeName) : nullptr;
    return item ? item->Typ : vkClass;
}

bool fsClassInherits(const std::string& target, const std::string& source, const TfsScript* script)
{
    if (!script)
        return false;
    const TfsClassVariable* t = script->FindScriptClass(target);
    const TfsClassVariable* s = script->FindScriptClass(source);
    return t && s && s->ClassRef && t->ClassRef && s->ClassRef->InheritsFrom(t->ClassRef);
}

bool fsKindsCompatible(TfsVarType target, const std::string& targetTypeName, TfsVarType source,
                       const std::string& sourceTypeName, const TfsScript* script)
{
    return fsKindsCompatible(target, targetTypeName, source, sourceTypeName,
                             [script](const std::string& t, const std::string& s) { return fsClassInherits(t, s, script); });
}

bool fsIsCompatible(const TfsCustomVariable* variable, const TfsCustomVariable* expression, const TfsScript* script)
{
    if (variable->Typ == vkInteger && expression->Typ == vkFloat)
        return false;
    return fsKindsCompatible(variable->Typ, variable->TypeName, expression->Typ, expression->TypeName, script);
}

std::string fsKindName(TfsVarType kind, const std::string& typeName)
{
    switch (kind) {
    case vkInteger: return "Integer";
    case vkBoolean: return "Boolean";
    case vkFloat: return "Extended";
    case vkChar: return "Char";
    case vkString: return "String";
    case vkClass: return typeName;
    case vkArray: return "Array";
    case vkEnum: return typeName;
    case vkInt64: return "Int64";
    default: return "Variant";
    }
}

plat::Variant fsTextToValue(const std::string& text)
{
    if (text.empty())
        return plat::Null();
    if (text[0] == '\'')
        return plat::Variant(text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string());
    int64_t i = 0;
    if (plat::TryStrToInt64(text, i)) {
        if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max())
            return plat::Variant(static_cast<int>(i));
        return plat::Variant(static_cast<long long>(i)); // kept whole, never wrapped to 32 bits
    }
    std::string t = text;
    const char sep = plat::FormatSettings().DecimalSeparator;
    if (sep != '.')
        t = fsReplaceAll(t, ".", std::string(1, sep));
    return plat::Variant(plat::StrToFloat(t));
}

namespace {

// The identifier that follows the last ":" of a declaration.
std::string ResultTypeOf(const std::string& syntax)
{
    const size_t colon = syntax.rfind(':');
    if (colon == std::string::npos)
        return {};
    std::string t = plat::Trim(syntax.substr(colon + 1));
    size_t end = 0;
    while (end < t.size() && (std::isalnum(static_cast<unsigned char>(t[end])) || t[end] == '_'))
        ++end;
    return t.substr(0, end);
}

plat::Variant DefaultValue(TfsParser& parser, const TfsScript* script)
{
    parser.SkipBlanksAndComments();
    const int start = parser.Position();
    std::string sign;
    if (parser.GetChar() == "-")
        sign = "-";
    else
        parser.SetPosition(start);
    std::string token = parser.GetNumber();
    if (!token.empty())
        return fsTextToValue(sign + token);
    token = parser.GetString();
    if (!token.empty())
        return fsTextToValue(token);
    token = parser.GetIdent();
    if (TfsCustomVariable* item = script ? script->FindName(token) : nullptr)
        return item->ReadValue();
    return plat::Null();
}

std::string NextChar(TfsParser& parser)
{
    parser.SkipBlanksAndComments();
    return parser.GetChar();
}

} // namespace

std::unique_ptr<TfsCustomVariable> fsParseMethodSyntax(const std::string& syntax, const TfsScript* script)
{
    TfsParser parser;
    if (script && script->ExtendedIdentifiers) {
        std::bitset<256> chars = parser.IdentChars();
        for (size_t code = 128; code < 256; ++code)
            chars.set(code);
        parser.SetIdentCharSet(chars);
    }
    parser.SetText(syntax);
    std::string word = plat::LowerCase(parser.GetAnyWord());
    const bool macro = word.rfind("macro", 0) == 0;
    if (macro)
        word = word.substr(5);
    const bool isFunc = word == "function";
    const std::string name = parser.GetIdent();
    const std::string typeName = isFunc ? ResultTypeOf(syntax) : std::string();
    auto result = std::make_unique<TfsCustomVariable>(name, fsTypeKindOf(typeName, script), typeName);
    result->IsMacro = macro;

    parser.SkipBlanksAndComments();
    const int beforeParams = parser.Position();
    if (parser.GetChar() != "(") {
        parser.SetPosition(beforeParams);
        return result;
    }
    for (;;) {
        parser.SkipBlanksAndComments();
        const int groupStart = parser.Position();
        if (parser.GetChar() == ")")
            break;
        parser.SetPosition(groupStart);
        bool varParam = false;
        std::string first = parser.GetAnyWord();
        if (first.empty())
            break;
        if (plat::SameText(first, "var")) {
            varParam = true;
            first.clear();
        } else if (plat::SameText(first, "const")) {
            first.clear();
        }
        std::vector<std::string> names;
        if (!first.empty())
            names.push_back(first);
        std::string c;
        for (;;) {
            if (names.empty() || c == ",") {
                parser.SkipBlanksAndComments();
                names.push_back(parser.GetIdent());
            }
            c = NextChar(parser);
            if (c != ",")
                break;
        }
        // c is ":" here
        parser.SkipBlanksAndComments();
        const std::string paramType = parser.GetIdent();
        plat::Variant def = plat::Null();
        c = NextChar(parser);
        if (c == "=") {
            def = DefaultValue(parser, script);
            c = NextChar(parser);
        }
        const TfsVarType kind = fsTypeKindOf(paramType, script);
        for (size_t i = 0; i < names.size(); ++i) {
            const bool last = i + 1 == names.size();
            auto* param =
                result->AddChild(std::make_unique<TfsParamItem>(names[i], kind, paramType, last && !def.IsNull(), varParam));
            if (last)
                param->DefValue = def;
        }
        if (c != ";")
            break;
    }
    return result;
}

std::vector<plat::TVarRec> fsVariantToVarRecs(const plat::Variant& values)
{
    std::vector<plat::TVarRec> recs;
    if (!values.IsArray())
        return recs;
    const int low = values.LowBound(1);
    const int high = values.HighBound(1);
    for (int i = low; i <= high; ++i) {
        const plat::Variant v = values.GetElement({i});
        switch (v.VarType()) {
        case plat::varSmallint: case plat::varInteger: case plat::varShortInt:
        case plat::varByte: case plat::varWord:
            recs.emplace_back(v.AsInteger());
            break;
        case plat::varLongWord: case plat::varInt64:
            recs.emplace_back(static_cast<long long>(v.AsInt64()));
            break;
        case plat::varSingle: case plat::varDouble: case plat::varCurrency: case plat::varDate:
            recs.emplace_back(v.AsDouble());
            break;
        case plat::varString: case plat::varOleStr:
            recs.emplace_back(v.AsString()); // whole, however long
            break;
        case plat::varBoolean:
            recs.emplace_back(v.AsBoolean());
            break;
        default:
            recs.emplace_back(0);
            break;
        }
    }
    return recs;
}

plat::Variant fsVarRecToVariant(const plat::TVarRec& rec)
{
    switch (rec.kind) {
    case plat::TVarRec::vtInteger: return plat::Variant(static_cast<int>(rec.i));
    case plat::TVarRec::vtInt64: return plat::Variant(static_cast<long long>(rec.i));
    case plat::TVarRec::vtBoolean: return plat::Variant(rec.i != 0);
    case plat::TVarRec::vtChar:
    case plat::TVarRec::vtString: return plat::Variant(rec.s);
    case plat::TVarRec::vtExtended: return plat::Variant(rec.d);
    case plat::TVarRec::vtCurrency: return plat::Variant(rec.c);
    default: return plat::Null();
    }
}

namespace {

TfsXMLItem* AddTextItem(TfsXMLItem* parent, const std::string& text)
{
    TfsXMLItem* item = parent->Add();
    item->SetName("item");
    item->SetText("text=\"" + text + "\"");
    return item;
}

std::string MemberText(TfsCustomHelper* member)
{
    if (auto* method = dynamic_cast<TfsMethodHelper*>(member)) {
        if (!method->IndexMethod)
            return method->Syntax;
        const size_t blank = method->Syntax.find(' ');
        return "index property" + (blank == std::string::npos ? std::string() : method->Syntax.substr(blank));
    }
    if (dynamic_cast<TfsPropertyHelper*>(member))
        return "property " + member->Name + ": " + member->FullTypeName();
    return "event " + member->Name;
}

} // namespace

void fsBuildClassMembersXML(const TfsScript* script, const TfsClassType* cls, TfsXMLItem* item)
{
    for (int i = 0; i < script->ItemCount(); ++i) {
        auto* c = dynamic_cast<TfsClassVariable*>(script->GetItem(i));
        if (!c || !c->ClassRef || !c->ClassRef->InheritsFrom(cls))
            continue;
        for (int m = 0; m < c->MembersCount(); ++m)
            AddTextItem(item, MemberText(c->Members(m)));
    }
}

void fsBuildContentsXML(const TfsScript* script, TfsXMLItem* item, bool functionsOnly)
{
    TfsXMLItem* functions = item->FindItem("Functions");
    TfsXMLItem* classes = item->FindItem("Classes");
    TfsXMLItem* types = item->FindItem("Types");
    TfsXMLItem* variables = item->FindItem("Variables");
    TfsXMLItem* constants = item->FindItem("Constants");
    std::map<std::string, std::string> enumValues;
    for (int i = 0; i < script->ItemCount(); ++i) {
        TfsObject* object = script->GetItem(i);
        if (auto* method = dynamic_cast<TfsMethodHelper*>(object)) {
            TfsXMLItem* category = functions->FindItem(method->Category);
            category->SetText("text=\"" + method->Category + "\"");
            AddTextItem(category, method->Syntax)->SetText("text=\"" + method->Syntax + "\" description=\"" +
                                                         method->Description + "\"");
            continue;
        }
        if (functionsOnly)
            continue;
        if (auto* cls = dynamic_cast<TfsClassVariable*>(object)) {
            TfsXMLItem* node = AddTextItem(classes, cls->Name + " = class(" + cls->AncestorName + ")");
            for (int m = 0; m < cls->MembersCount(); ++m)
                AddTextItem(node, MemberText(cls->Members(m)));
            continue;
        }
        auto* var = dynamic_cast<TfsVariable*>(object);
        if (!var)
            continue;
        if (var->Typ == vkEnum) {
            if (!plat::SameText(var->Name, var->TypeName)) {
                std::string& values = enumValues[var->TypeName];
                types->FindItem(var->TypeName);
                values += (values.empty() ? "" : ",") + var->Name;
            }
            continue;
        }
        std::string text = var->Name + ": " + var->FullTypeName();
        if (var->IsReadOnly)
            AddTextItem(constants, text + " = " + plat::VarToStr(var->ReadValue()));
        else
            AddTextItem(variables, text);
    }
    for (int i = 0; i < types->GetCount(); ++i) {
        TfsXMLItem* type = types->GetItem(i);
        if (type->Name() == "item")
            continue;
        type->SetText("text=\"" + type->Name() + ": (" + enumValues[type->Name()] + ")\"");
        type->SetName("item");
    }
}

} // namespace script

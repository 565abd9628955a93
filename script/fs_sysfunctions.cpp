#include "script/fs_sysfunctions.h"

#include <cmath>
#include <random>

#include "platform/rtl/edit_mask.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "script/fs_ole.h"
#include "script/fs_run_guard.h"
#include "script/fs_text.h"

namespace script {

namespace {

using plat::Variant;

Variant DateValue(plat::TDateTime d) { return plat::VarFromDateTime(d); }

// A 32-bit result when it fits; a larger integer is kept as Int64 rather than wrapped.
Variant IntegerValue(int64_t v)
{
    if (v >= INT32_MIN && v <= INT32_MAX)
        return Variant(static_cast<int>(v));
    return Variant(static_cast<long long>(v));
}

std::u32string Chars(const Variant& v) { return fsToChars(plat::VarToStr(v)); }

Variant InvalidFloat() { throw plat::EInvalidOp("Invalid floating point operation"); }

Variant ConvToText(const TfsObjectRef&, const TfsClassType*, const std::string& name, TfsMethodHelper* m)
{
    const Variant p = m->GetParamValue(0);
    if (name == "INTTOSTR")
        return Variant(plat::IntToStr(p.AsInt64()));
    if (name == "FLOATTOSTR")
        return Variant(plat::FloatToStr(p.AsDouble()));
    if (name == "DATETOSTR")
        return Variant(plat::DateToStr(p.AsDouble()));
    if (name == "TIMETOSTR")
        return Variant(plat::TimeToStr(p.AsDouble()));
    if (name == "DATETIMETOSTR")
        return Variant(plat::DateTimeToStr(p.AsDouble()));
    return Variant(0);
}

Variant ConvFromText(const TfsObjectRef&, const TfsClassType*, const std::string& name, TfsMethodHelper* m)
{
    const std::string s = plat::VarToStr(m->GetParamValue(0));
    if (name == "STRTOINT")
        return Variant(plat::StrToInt(s));
    if (name == "STRTOFLOAT")
        return Variant(plat::StrToFloat(s));
    if (name == "STRTODATE")
        return DateValue(plat::StrToDate(s));
    if (name == "STRTOTIME")
        return DateValue(plat::StrToTime(s));
    if (name == "STRTODATETIME")
        return DateValue(plat::StrToDateTime(s));
    return Variant(0);
}

Variant Formatting(const TfsObjectRef&, const TfsClassType*, const std::string& name, TfsMethodHelper* m)
{
    const std::string fmt = plat::VarToStr(m->GetParamValue(0));
    if (name == "FORMAT")
        return Variant(plat::Format(fmt, fsVariantToVarRecs(m->GetParamValue(1))));
    if (name == "FORMATFLOAT")
        return Variant(plat::FormatFloat(fmt, m->GetParamValue(1).AsDouble()));
    if (name == "FORMATDATETIME")
        return Variant(plat::FormatDateTime(fmt, m->GetParamValue(1).AsDouble()));
    if (name == "FORMATMASKTEXT")
        return Variant(fsFormatMaskText(fmt, plat::VarToStr(m->GetParamValue(1))));
    return Variant(0);
}

Variant Dates(const TfsObjectRef&, const TfsClassType*, const std::string& name, TfsMethodHelper* m)
{
    auto arg = [m](int i) { return m->GetParamValue(i); };
    if (name == "ENCODEDATE")
        return DateValue(plat::EncodeDate(arg(0).AsInteger(), arg(1).AsInteger(), arg(2).AsInteger()));
    if (name == "ENCODETIME")
        return DateValue(plat::EncodeTime(arg(0).AsInteger(), arg(1).AsInteger(), arg(2).AsInteger(), arg(3).AsInteger()));
    if (name == "DECODEDATE") {
        int y = 0, mo = 0, d = 0;
        plat::DecodeDate(arg(0).AsDouble(), y, mo, d);
        m->SetParamValue(1, Variant(y));
        m->SetParamValue(2, Variant(mo));
        m->SetParamValue(3, Variant(d));
        return plat::Null();
    }
    if (name == "DECODETIME") {
        int h = 0, mi = 0, s = 0, ms = 0;
        plat::DecodeTime(arg(0).AsDouble(), h, mi, s, ms);
        m->SetParamValue(1, Variant(h));
        m->SetParamValue(2, Variant(mi));
        m->SetParamValue(3, Variant(s));
        m->SetParamValue(4, Variant(ms));
        return plat::Null();
    }
    if (name == "DATE")
        return DateValue(plat::Date());
    if (name == "TIME")
        return DateValue(plat::Time());
    if (name == "NOW")
        return DateValue(plat::Now());
    if (name == "DAYOFWEEK")
        return Variant(plat::DayOfWeek(arg(0).AsDouble()));
    if (name == "ISLEAPYEAR")
        return Variant(plat::IsLeapYear(arg(0).AsInteger()));
    if (name == "DAYSINMONTH") {
        const int month = arg(1).AsInteger();
        if (month < 1 || month > 12)
            throw plat::ERangeError("Range check error");
        return Variant(plat::DaysInMonth(arg(0).AsInteger(), month));
    }
    return Variant(0);
}

Variant Strings(const TfsObjectRef&, const TfsClassType*, const std::string& name, TfsMethodHelper* m)
{
    auto arg = [m](int i) { return m->GetParamValue(i); };
    if (name == "LENGTH") {
        const Variant v = arg(0);
        if (v.IsArray())
            return Variant(v.HighBound(1) - v.LowBound(1) + 1);
        return Variant(static_cast<int>(plat::Utf8Length(plat::VarToStr(v))));
    }
    if (name == "COPY") {
        const std::u32string s = Chars(arg(0));
        const int64_t from = arg(1).AsInt64();
        const int64_t count = arg(2).AsInt64();
        const int64_t start = std::max<int64_t>(from, 1) - 1;
        if (start >= static_cast<int64_t>(s.size()) || count <= 0)
            return Variant(std::string());
        return Variant(fsFromChars(s.substr(static_cast<size_t>(start), static_cast<size_t>(count))));
    }
    if (name == "POS") {
        const std::u32string sub = Chars(arg(0));
        const std::u32string s = Chars(arg(1));
        if (sub.empty())
            return Variant(0);
        const size_t at = s.find(sub);
        return Variant(at == std::u32string::npos ? 0 : static_cast<int>(at) + 1);
    }
    if (name == "DELETE" || name == "DELETESTR") {
        std::u32string s = Chars(arg(0));
        const int64_t from = arg(1).AsInt64();
        const int64_t count = arg(2).AsInt64();
        if (from >= 1 && from <= static_cast<int64_t>(s.size()) && count > 0)
            s.erase(static_cast<size_t>(from - 1), static_cast<size_t>(count));
        m->SetParamValue(0, Variant(fsFromChars(s)));
        return plat::Null();
    }
    if (name == "INSERT") {
        const std::u32string what = Chars(arg(0));
        std::u32string s = Chars(arg(1));
        int64_t pos = arg(2).AsInt64();
        pos = std::clamp<int64_t>(pos, 1, static_cast<int64_t>(s.size()) + 1);
        s.insert(static_cast<size_t>(pos - 1), what);
        m->SetParamValue(1, Variant(fsFromChars(s)));
        return plat::Null();
    }
    if (name == "UPPERCASE")
        return Variant(plat::AnsiUpperCase(plat::VarToStr(arg(0))));
    if (name == "LOWERCASE")
        return Variant(plat::AnsiLowerCase(plat::VarToStr(arg(0))));
    if (name == "TRIM")
        return Variant(plat::Trim(plat::VarToStr(arg(0))));
    if (name == "NAMECASE") {
        const std::u32string given = Chars(arg(0));
        std::u32string s = fsToChars(plat::AnsiLowerCase(fsFromChars(given)));
        auto upper = [](char32_t c) {
            std::string one;
            fsAppendChar(one, c);
            const std::u32string u = fsToChars(plat::AnsiUpperCase(one));
            return u.size() == 1 ? u[0] : c;
        };
        if (!s.empty())
            s[0] = upper(s[0]);
        for (size_t p = 0; p + 1 < s.size() && p + 1 < given.size(); ++p)
            if (given[p] == U' ')
                s[p + 1] = upper(s[p + 1]);
        return Variant(fsFromChars(s));
    }
    if (name == "COMPARETEXT")
        return Variant(plat::AnsiCompareText(plat::VarToStr(arg(0)), plat::VarToStr(arg(1))));
    if (name == "CHR") {
        std::string s;
        fsAppendAnsiCode(s, arg(0).AsInt64());
        return Variant(s);
    }
    if (name == "ORD") {
        const std::u32string s = Chars(arg(0));
        if (s.empty())
            return Variant(0);
        const int code = fsAnsiCode(s[0]);
        return Variant(code >= 0 ? code : static_cast<int>(s[0]));
    }
    if (name == "SETLENGTH") {
        Variant v = arg(0);
        const int length = std::max(arg(1).AsInteger(), 0);
        if (plat::VarIsStr(v)) {
            fsCheckStringSize(static_cast<size_t>(length));
            std::u32string s = Chars(v);
            s.resize(static_cast<size_t>(length), U' ');
            m->SetParamValue(0, Variant(fsFromChars(s)));
        } else {
            fsCheckArrayBounds({0, length - 1});
            v.Redim(length - 1);
            m->SetParamValue(0, v);
        }
        return plat::Null();
    }
    return Variant(0);
}

Variant Maths(const TfsObjectRef&, const TfsClassType*, const std::string& name, TfsMethodHelper* m)
{
    if (name == "PI")
        return Variant(3.1415926535897932385);
    const double x = m->GetParamValue(0).AsDouble();
    if (name == "ROUND")
        return IntegerValue(plat::Round(x));
    if (name == "TRUNC")
        return IntegerValue(plat::Trunc(x));
    if (name == "INT")
        return Variant(plat::Int(x));
    if (name == "FRAC")
        return Variant(plat::Frac(x));
    if (name == "SQRT")
        return x < 0 ? InvalidFloat() : Variant(std::sqrt(x));
    if (name == "ABS")
        return Variant(std::fabs(x));
    if (name == "SIN")
        return Variant(std::sin(x));
    if (name == "COS")
        return Variant(std::cos(x));
    if (name == "ARCTAN")
        return Variant(std::atan(x));
    if (name == "TAN")
        return Variant(std::sin(x) / std::cos(x));
    if (name == "EXP")
        return Variant(std::exp(x));
    if (name == "LN")
        return x <= 0 ? InvalidFloat() : Variant(std::log(x));
    return Variant(0);
}

std::mt19937& Generator()
{
    static std::mt19937 generator;
    return generator;
}

template <class F>
bool Succeeds(F&& f)
{
    try {
        f();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

Variant Other(const TfsObjectRef&, const TfsClassType*, const std::string& name, TfsMethodHelper* m)
{
    auto arg = [m](int i) { return m->GetParamValue(i); };
    if (name == "INC" || name == "DEC") {
        const Variant v = plat::VarBinaryOp(arg(0), arg(1), name == "INC" ? plat::VarOp::Add : plat::VarOp::Subtract);
        m->SetParamValue(0, v);
        return plat::Null();
    }
    if (name == "RAISEEXCEPTION")
        throw plat::Exception(plat::VarToStr(arg(0)));
    if (name == "SHOWMESSAGE") {
        fsShowMessage(plat::VarToStr(arg(0)));
        return plat::Null();
    }
    if (name == "RANDOMIZE") {
        Generator().seed(std::random_device{}());
        return plat::Null();
    }
    if (name == "RANDOM")
        return Variant(std::uniform_real_distribution<double>(0.0, 1.0)(Generator()));
    if (name == "VALIDINT")
        return Variant(Succeeds([&] { plat::StrToInt(plat::VarToStr(arg(0))); }));
    if (name == "VALIDFLOAT")
        return Variant(Succeeds([&] { plat::StrToFloat(plat::VarToStr(arg(0))); }));
    if (name == "VALIDDATE") {
        const Variant v = arg(0);
        const std::string text = v.VarType() == plat::varDate ? plat::DateToStr(v.AsDate()) : plat::VarToStr(v);
        return Variant(Succeeds([&] { plat::StrToDate(text); }));
    }
    if (name == "CREATEOLEOBJECT")
        return fsCreateOleObject(plat::VarToStr(arg(0)));
    if (name == "VARARRAYCREATE") {
        const Variant bounds = arg(0);
        std::vector<int> list;
        if (bounds.IsArray())
            for (int i = bounds.LowBound(1); i <= bounds.HighBound(1); ++i)
                list.push_back(bounds.GetElement({i}).AsInteger());
        fsCheckArrayBounds(list);
        return plat::VarArrayCreate(list, static_cast<plat::TVarType>(arg(1).AsInteger()));
    }
    if (name == "VARTOSTR")
        return Variant(plat::VarToStr(arg(0)));
    if (name == "VARTYPE")
        return Variant(static_cast<int>(arg(0).VarType()));
    if (name == "EXTRACTFILEPATH") {
        const std::string file = plat::VarToStr(arg(0));
        const size_t slash = file.find_last_of("/\\");
        return Variant(slash == std::string::npos ? std::string() : file.substr(0, slash + 1));
    }
    return Variant(0);
}

} // namespace

std::string fsFormatMaskText(const std::string& editMask, const std::string& value)
{
    return plat::FormatMaskText(editMask, value);
}

TfsSysFunctions::TfsSysFunctions(TfsScript* script) : TfsRTTIModule(script)
{
    TfsScript* s = script;
    for (const char* t : {"Byte", "Word", "Integer", "Longint", "Cardinal", "TColor", "TAlphaColor"})
        s->AddType(t, vkInteger);
    s->AddType("Boolean", vkBoolean);
    for (const char* t : {"Real", "Single", "Double", "Extended", "Currency", "TDate", "TTime", "TDateTime"})
        s->AddType(t, vkFloat);
    s->AddType("Char", vkChar);
    s->AddType("String", vkString);
    s->AddType("Variant", vkVariant);
    s->AddType("Pointer", vkVariant);
    s->AddType("Array", vkArray);
    s->AddType("Constructor", vkConstructor);

    s->AddConst("True", "Boolean", Variant(true));
    s->AddConst("False", "Boolean", Variant(false));
    s->AddConst("nil", "Variant", Variant(0));
    s->AddConst("Null", "Variant", plat::Null());
    const std::pair<const char*, int> varCodes[] = {
        {"varEmpty", 0},     {"varNull", 1},      {"varSmallint", 2},  {"varInteger", 3},   {"varSingle", 4},
        {"varDouble", 5},    {"varCurrency", 6},  {"varDate", 7},      {"varOleStr", 8},    {"varDispatch", 9},
        {"varError", 10},    {"varBoolean", 11},  {"varVariant", 12},  {"varUnknown", 13},  {"varShortInt", 16},
        {"varByte", 17},     {"varWord", 18},     {"varLongWord", 19}, {"varInt64", 20},    {"varStrArg", 72},
        {"varString", 256},  {"varAny", 257},     {"varTypeMask", 4095}, {"varArray", 8192}, {"varByRef", 16384}};
    for (const auto& [name, code] : varCodes)
        s->AddConst(name, "Integer", Variant(code));

    s->AddItem("__StringHelper", std::make_unique<TfsStringHelper>());
    s->AddItem("__ArrayHelper", std::make_unique<TfsArrayHelper>("__ArrayHelper", -1, vkVariant, ""));
    s->AddVariable("ExceptionClassName", "String", Variant(std::string()));
    s->AddVariable("ExceptionMessage", "String", Variant(std::string()));

    const std::string conv = "ctConv", date = "ctDate", format = "ctFormat", math = "ctMath", other = "ctOther",
                      str = "ctString";
    struct Entry {
        const char* syntax;
        TfsHelperCallHandler handler;
        const std::string& category;
    };
    const TfsHelperCallHandler toText = ConvToText, fromText = ConvFromText, fmt = Formatting, dates = Dates,
                               strings = Strings, maths = Maths, others = Other;
    const Entry entries[] = {
        {"function IntToStr(i: Integer): String", toText, conv},
        {"function FloatToStr(e: Extended): String", toText, conv},
        {"function DateToStr(e: Extended): String", toText, conv},
        {"function TimeToStr(e: Extended): String", toText, conv},
        {"function DateTimeToStr(e: Extended): String", toText, conv},
        {"function VarToStr(v: Variant): String", others, conv},
        {"function StrToInt(s: String): Integer", fromText, conv},
        {"function StrToFloat(s: String): Extended", fromText, conv},
        {"function StrToDate(s: String): Extended", fromText, conv},
        {"function StrToTime(s: String): Extended", fromText, conv},
        {"function StrToDateTime(s: String): Extended", fromText, conv},
        {"function Format(Fmt: String; Args: array): String", fmt, format},
        {"function FormatFloat(Fmt: String; Value: Extended): String", fmt, format},
        {"function FormatDateTime(Fmt: String; DateTime: TDateTime): String", fmt, format},
        {"function FormatMaskText(EditMask: string; Value: string): string", fmt, format},
        {"function EncodeDate(Year, Month, Day: Word): TDateTime", dates, date},
        {"procedure DecodeDate(Date: TDateTime; var Year, Month, Day: Word)", dates, date},
        {"function EncodeTime(Hour, Min, Sec, MSec: Word): TDateTime", dates, date},
        {"procedure DecodeTime(Time: TDateTime; var Hour, Min, Sec, MSec: Word)", dates, date},
        {"function Date: TDateTime", dates, date},
        {"function Time: TDateTime", dates, date},
        {"function Now: TDateTime", dates, date},
        {"function DayOfWeek(aDate: TDateTime): Integer", dates, date},
        {"function IsLeapYear(Year: Word): Boolean", dates, date},
        {"function DaysInMonth(nYear, nMonth: Integer): Integer", dates, date},
        {"function Length(s: Variant): Integer", strings, str},
        {"function Copy(s: String; from, count: Integer): String", strings, str},
        {"function Pos(substr, s: String): Integer", strings, str},
        {"procedure Delete(var s: String; from, count: Integer)", strings, str},
        {"procedure DeleteStr(var s: String; from, count: Integer)", strings, str},
        {"procedure Insert(s: String; var s2: String; pos: Integer)", strings, str},
        {"function Uppercase(s: String): String", strings, str},
        {"function Lowercase(s: String): String", strings, str},
        {"function Trim(s: String): String", strings, str},
        {"function NameCase(s: String): String", strings, str},
        {"function CompareText(s, s1: String): Integer", strings, str},
        {"function Chr(i: Integer): Char", strings, str},
        {"function Ord(ch: Char): Integer", strings, str},
        {"procedure SetLength(var S: Variant; L: Integer)", strings, str},
        {"function Round(e: Extended): Integer", maths, math},
        {"function Trunc(e: Extended): Integer", maths, math},
        {"function Int(e: Extended): Integer", maths, math},
        {"function Frac(X: Extended): Extended", maths, math},
        {"function Sqrt(e: Extended): Extended", maths, math},
        {"function Abs(e: Extended): Extended", maths, math},
        {"function Sin(e: Extended): Extended", maths, math},
        {"function Cos(e: Extended): Extended", maths, math},
        {"function ArcTan(X: Extended): Extended", maths, math},
        {"function Tan(X: Extended): Extended", maths, math},
        {"function Exp(X: Extended): Extended", maths, math},
        {"function Ln(X: Extended): Extended", maths, math},
        {"function Pi: Extended", maths, math},
        {"procedure Inc(var i: Integer; incr: Integer = 1)", others, other},
        {"procedure Dec(var i: Integer; decr: Integer = 1)", others, other},
        {"procedure RaiseException(Param: String)", others, other},
        {"procedure ShowMessage(Msg: Variant)", others, other},
        {"procedure Randomize", others, other},
        {"function Random: Extended", others, other},
        {"function ValidInt(cInt: String): Boolean", others, other},
        {"function ValidFloat(cFlt: String): Boolean", others, other},
        {"function ValidDate(cDate: String): Boolean", others, other},
        {"function ExtractFilePath(const FileName: string): string;", others, other},
        {"function CreateOleObject(ClassName: String): Variant", others, other},
        {"function VarArrayCreate(Bounds: Array; Typ: Integer): Variant", others, other},
        {"function VarType(V: Variant): Integer", others, other},
    };
    for (const Entry& e : entries)
        s->AddMethod(e.syntax, e.handler, e.category);
}

} // namespace script

#include "platform/data/field.h"

#include <cmath>

#include "platform/data/dataset.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

namespace plat {

void DatabaseError(const std::string& message) { throw EDatabaseError(message); }

void DatabaseErrorFmt(const std::string& message, const std::string& arg1, const std::string& arg2)
{
    std::string out = message;
    for (const std::string* arg : {&arg1, &arg2}) {
        auto pos = out.find("%s");
        if (pos == std::string::npos)
            break;
        out.replace(pos, 2, *arg);
    }
    throw EDatabaseError(out);
}

const char* FieldTypeName(TFieldType type)
{
    switch (type) {
    case TFieldType::ftUnknown: return "Unknown";
    case TFieldType::ftString: return "String";
    case TFieldType::ftFixedChar: return "FixedChar";
    case TFieldType::ftWideString: return "WideString";
    case TFieldType::ftSmallint: return "Smallint";
    case TFieldType::ftInteger: return "Integer";
    case TFieldType::ftWord: return "Word";
    case TFieldType::ftLargeint: return "Largeint";
    case TFieldType::ftAutoInc: return "AutoInc";
    case TFieldType::ftBoolean: return "Boolean";
    case TFieldType::ftFloat: return "Float";
    case TFieldType::ftCurrency: return "Currency";
    case TFieldType::ftBCD: return "BCD";
    case TFieldType::ftDate: return "Date";
    case TFieldType::ftTime: return "Time";
    case TFieldType::ftDateTime: return "DateTime";
    case TFieldType::ftMemo: return "Memo";
    case TFieldType::ftBlob: return "Blob";
    case TFieldType::ftGuid: return "Guid";
    }
    return "Unknown";
}

TField::TField(TDataSet* dataSet, std::string fieldName, TFieldType type, int size)
    : dataSet_(dataSet), fieldName_(std::move(fieldName)), dataType_(type), size_(size)
{
    if (type == TFieldType::ftCurrency)
        currency_ = true;
    if (type == TFieldType::ftGuid && size_ == 0)
        size_ = 38;
}

const char* TField::ClassName() const
{
    switch (dataType_) {
    case TFieldType::ftString: case TFieldType::ftFixedChar: return "TStringField";
    case TFieldType::ftWideString: return "TWideStringField";
    case TFieldType::ftSmallint: return "TSmallintField";
    case TFieldType::ftInteger: return "TIntegerField";
    case TFieldType::ftWord: return "TWordField";
    case TFieldType::ftLargeint: return "TLargeintField";
    case TFieldType::ftAutoInc: return "TAutoIncField";
    case TFieldType::ftBoolean: return "TBooleanField";
    case TFieldType::ftFloat: return "TFloatField";
    case TFieldType::ftCurrency: return "TCurrencyField";
    case TFieldType::ftBCD: return "TBCDField";
    case TFieldType::ftDate: return "TDateField";
    case TFieldType::ftTime: return "TTimeField";
    case TFieldType::ftDateTime: return "TDateTimeField";
    case TFieldType::ftMemo: return "TMemoField";
    case TFieldType::ftBlob: return "TBlobField";
    case TFieldType::ftGuid: return "TGuidField";
    case TFieldType::ftUnknown: break;
    }
    return "TField";
}

bool TField::IsStringField() const
{
    return dataType_ == TFieldType::ftString || dataType_ == TFieldType::ftFixedChar ||
           dataType_ == TFieldType::ftWideString || dataType_ == TFieldType::ftGuid ||
           dataType_ == TFieldType::ftMemo;
}

bool TField::IsNumeric() const
{
    switch (dataType_) {
    case TFieldType::ftSmallint: case TFieldType::ftInteger: case TFieldType::ftWord:
    case TFieldType::ftLargeint: case TFieldType::ftAutoInc: case TFieldType::ftFloat:
    case TFieldType::ftCurrency: case TFieldType::ftBCD:
        return true;
    default:
        return false;
    }
}

bool TField::IsValidChar(char32_t c) const
{
    if (!IsNumeric())
        return true;
    if ((c >= '0' && c <= '9') || c == '+' || c == '-')
        return true;
    switch (dataType_) {
    case TFieldType::ftFloat: case TFieldType::ftCurrency:
        if (c == 'E' || c == 'e')
            return true;
        [[fallthrough]];
    case TFieldType::ftBCD:
        return c == static_cast<unsigned char>(FormatSettings().DecimalSeparator);
    default:
        return false;
    }
}

bool TField::IsDateTime() const
{
    return dataType_ == TFieldType::ftDate || dataType_ == TFieldType::ftTime ||
           dataType_ == TFieldType::ftDateTime;
}

bool TField::IsBlob() const { return dataType_ == TFieldType::ftMemo || dataType_ == TFieldType::ftBlob; }

void TField::SetDisplayFormat(const std::string& s)
{
    if (s == displayFormat_)
        return;
    displayFormat_ = s;
    if (dataSet_ && dataSet_->Active())
        dataSet_->DataEvent(TDataEvent::deDataSetChange);
}

int TField::DisplayWidth() const
{
    if (displayWidth_ > 0)
        return displayWidth_;
    if (IsStringField())
        return size_ > 0 ? size_ : 10;
    return 10;
}

Variant TField::Value() const { return dataSet_->GetFieldValue(*this); }

void TField::ReadValue(Variant& out) const { dataSet_->ReadFieldValue(*this, out); }

Variant TField::OldValue() const { return dataSet_->GetOldFieldValue(*this); }

void TField::SetValue(const Variant& v)
{
    // A value of the field's own type goes in as it is, into the storage the record already has.
    if (v.VarType() == StorageType())
        dataSet_->SetFieldValue(*this, v);
    else
        dataSet_->SetFieldValue(*this, Convert(v));
}

TVarType TField::StorageType() const
{
    switch (dataType_) {
    case TFieldType::ftSmallint: return varSmallint;
    case TFieldType::ftInteger: case TFieldType::ftWord: case TFieldType::ftAutoInc: return varInteger;
    case TFieldType::ftLargeint: return varInt64;
    case TFieldType::ftBoolean: return varBoolean;
    case TFieldType::ftFloat: case TFieldType::ftCurrency: return varDouble;
    case TFieldType::ftBCD: return varCurrency;
    case TFieldType::ftTime: case TFieldType::ftDateTime: return varDate;
    case TFieldType::ftDate: return kConverted;
    default: return varString;
    }
}

void TField::Changed()
{
    if (OnChange)
        OnChange(*this);
}

namespace {

// Text to a date/time by the field's kind, following the format settings.
TDateTime TextToDateTime(TFieldType type, const std::string& s)
{
    switch (type) {
    case TFieldType::ftDate: return StrToDate(s);
    case TFieldType::ftTime: return StrToTime(s);
    default: return StrToDateTime(s);
    }
}

bool TextToBoolean(const std::string& s, const std::string& displayValues)
{
    std::string values = displayValues.empty() ? "True;False" : displayValues;
    auto semi = values.find(';');
    std::string yes = values.substr(0, semi);
    std::string no = semi == std::string::npos ? std::string() : values.substr(semi + 1);
    std::string t = Trim(s);
    if (AnsiSameText(t, yes) || (!yes.empty() && !t.empty() && AnsiSameText(t, yes.substr(0, t.size()))))
        return true;
    if (AnsiSameText(t, no) || (!no.empty() && !t.empty() && AnsiSameText(t, no.substr(0, t.size()))))
        return false;
    if (SameText(t, "true") || t == "1")
        return true;
    if (SameText(t, "false") || t == "0")
        return false;
    throw EConvertError("'" + s + "' is not a valid boolean value");
}

} // namespace

Variant TField::Convert(const Variant& v) const
{
    if (v.IsNull() || v.IsEmpty())
        return Null();
    const bool text = VarIsStr(v);
    switch (dataType_) {
    case TFieldType::ftString: case TFieldType::ftFixedChar: case TFieldType::ftWideString:
    case TFieldType::ftMemo: case TFieldType::ftBlob: case TFieldType::ftGuid:
    case TFieldType::ftUnknown:
        if (v.VarType() == varDate)
            return Variant(DateTimeToStr(v.AsDate()));
        return text ? Variant(v.TextView()) : Variant(v.AsString());
    case TFieldType::ftSmallint:
        return Variant(static_cast<short>(text ? StrToInt(Trim(v.AsString())) : v.AsInteger()));
    case TFieldType::ftInteger: case TFieldType::ftWord: case TFieldType::ftAutoInc:
        return Variant(text ? StrToInt(Trim(v.AsString())) : v.AsInteger());
    case TFieldType::ftLargeint:
        return Variant(static_cast<long long>(text ? StrToInt64(Trim(v.AsString())) : v.AsInt64()));
    case TFieldType::ftBoolean:
        return Variant(text ? TextToBoolean(v.AsString(), displayValues_) : v.AsBoolean());
    case TFieldType::ftFloat: case TFieldType::ftCurrency:
        return Variant(text ? StrToFloat(Trim(v.AsString())) : v.AsDouble());
    case TFieldType::ftBCD:
        return Variant(text ? StrToCurr(Trim(v.AsString())) : v.AsCurrency());
    case TFieldType::ftDate: case TFieldType::ftTime: case TFieldType::ftDateTime: {
        TDateTime d = text ? TextToDateTime(dataType_, Trim(v.AsString())) : v.AsDate();
        if (dataType_ == TFieldType::ftDate)
            d = std::floor(d);
        return VarFromDateTime(d);
    }
    }
    return v;
}

std::string TField::AsString() const
{
    Variant v = Value();
    if (v.IsNull() || v.IsEmpty())
        return {};
    switch (dataType_) {
    case TFieldType::ftDate: return DateToStr(v.AsDate());
    case TFieldType::ftTime: return TimeToStr(v.AsDate());
    case TFieldType::ftDateTime: return DateTimeToStr(v.AsDate());
    case TFieldType::ftFloat: case TFieldType::ftCurrency: return FloatToStr(v.AsDouble());
    case TFieldType::ftBCD: return CurrToStr(v.AsCurrency());
    case TFieldType::ftBoolean: return v.AsBoolean() ? "True" : "False";
    default: return v.AsString();
    }
}

void TField::SetAsString(const std::string& s)
{
    // An empty text empties every field that is not a text field.
    if (s.empty() && !IsStringField()) {
        Clear();
        return;
    }
    SetValue(Variant(s));
}

int32_t TField::AsInteger() const
{
    Variant v = Value();
    if (v.IsNull())
        return 0;
    return VarIsStr(v) ? StrToInt(Trim(v.AsString())) : v.AsInteger();
}

int64_t TField::AsLargeInt() const
{
    Variant v = Value();
    if (v.IsNull())
        return 0;
    return VarIsStr(v) ? StrToInt64(Trim(v.AsString())) : v.AsInt64();
}

double TField::AsFloat() const
{
    Variant v = Value();
    if (v.IsNull())
        return 0;
    return VarIsStr(v) ? StrToFloat(Trim(v.AsString())) : v.AsDouble();
}

Currency TField::AsCurrency() const
{
    Variant v = Value();
    if (v.IsNull())
        return {};
    return VarIsStr(v) ? StrToCurr(Trim(v.AsString())) : v.AsCurrency();
}

TDateTime TField::AsDateTime() const
{
    Variant v = Value();
    if (v.IsNull())
        return 0;
    return VarIsStr(v) ? TextToDateTime(dataType_, Trim(v.AsString())) : v.AsDate();
}

bool TField::AsBoolean() const
{
    Variant v = Value();
    if (v.IsNull())
        return false;
    return VarIsStr(v) ? TextToBoolean(v.AsString(), displayValues_) : v.AsBoolean();
}

std::string TField::FormatNumber(const std::string& picture, const Variant& v) const
{
    if (dataType_ == TFieldType::ftBCD)
        return picture.empty() ? (currency_ ? CurrToStrF(v.AsCurrency(), TFloatFormat::ffCurrency,
                                                         FormatSettings().CurrencyDecimals)
                                            : CurrToStr(v.AsCurrency()))
                               : FormatCurr(picture, v.AsCurrency());
    if (!picture.empty())
        return FormatFloat(picture, v.AsDouble());
    if (currency_)
        return FloatToStrF(v.AsDouble(), TFloatFormat::ffCurrency, 15, FormatSettings().CurrencyDecimals);
    if (dataType_ == TFieldType::ftFloat)
        return FloatToStr(v.AsDouble());
    return IntToStr(v.AsInt64());
}

std::string TField::FormatText(bool display) const
{
    Variant v = Value();
    if (v.IsNull() || v.IsEmpty())
        return {};
    if (IsNumeric()) {
        const std::string& picture = display || editFormat_.empty() ? displayFormat_ : editFormat_;
        // The edit text of a number is its plain form unless an edit format is given.
        if (!display && editFormat_.empty())
            return AsString();
        return FormatNumber(picture, v);
    }
    if (IsDateTime()) {
        if (display && !displayFormat_.empty())
            return FormatDateTime(displayFormat_, v.AsDate());
        return AsString();
    }
    if (dataType_ == TFieldType::ftBoolean) {
        std::string values = displayValues_.empty() ? "True;False" : displayValues_;
        auto semi = values.find(';');
        if (v.AsBoolean())
            return values.substr(0, semi);
        return semi == std::string::npos ? std::string() : values.substr(semi + 1);
    }
    if (display && dataType_ == TFieldType::ftBlob)
        return "(BLOB)";
    return AsString();
}

} // namespace plat

#pragma once
// TField: one column of a dataset. A field has no storage of its own: it reads and writes the
// dataset's current record (the edit buffer while editing or inserting, the calculated-field
// target while OnCalcFields runs).
#include <functional>
#include <string>

#include "platform/data/db_types.h"
#include "platform/rtl/variant.h"

namespace plat {

class TDataSet;

class TField {
public:
    TField(TDataSet* dataSet, std::string fieldName, TFieldType type, int size = 0);
    virtual ~TField() = default;
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    TDataSet* DataSet() const { return dataSet_; }
    const std::string& FieldName() const { return fieldName_; }
    TFieldType DataType() const { return dataType_; }
    TFieldKind FieldKind() const { return fieldKind_; }
    void SetFieldKind(TFieldKind kind) { fieldKind_ = kind; }
    bool Calculated() const { return fieldKind_ == TFieldKind::fkCalculated; }
    int Index() const { return index_; }      // position in the dataset's field list
    int FieldNo() const { return index_ + 1; }
    const char* ClassName() const;            // "TStringField", "TIntegerField", ...

    // Display properties.
    std::string DisplayLabel() const { return displayLabel_.empty() ? fieldName_ : displayLabel_; }
    void SetDisplayLabel(const std::string& s) { displayLabel_ = s; }
    const std::string& DisplayFormat() const { return displayFormat_; }
    // A new format redraws the controls showing the dataset (an open dataset's rows were
    // already shown under the old one).
    void SetDisplayFormat(const std::string& s);
    const std::string& EditFormat() const { return editFormat_; }
    void SetEditFormat(const std::string& s) { editFormat_ = s; }
    const std::string& EditMask() const { return editMask_; }
    void SetEditMask(const std::string& s) { editMask_ = s; }
    // Boolean texts "true;false" (default "True;False").
    const std::string& DisplayValues() const { return displayValues_; }
    void SetDisplayValues(const std::string& s) { displayValues_ = s; }
    // Money display (ffCurrency) for float and BCD fields without a display format.
    bool Currency() const { return currency_; }
    void SetCurrency(bool v) { currency_ = v; }
    int DisplayWidth() const;
    void SetDisplayWidth(int w) { displayWidth_ = w; }

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }
    bool Required() const { return required_; }
    void SetRequired(bool v) { required_ = v; }
    bool Visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }
    int Size() const { return size_; }
    void SetSize(int s) { size_ = s; }
    int Precision() const { return precision_; }
    void SetPrecision(int p) { precision_ = p; }
    bool IsStringField() const;
    bool IsNumeric() const;
    bool IsDateTime() const;
    bool IsBlob() const;
    // Whether a character may be typed into the field's text: a number takes digits, signs and
    // the decimal separator of the format settings (a float field also an exponent's "E"); any
    // other field takes every character.
    bool IsValidChar(char32_t c) const;
    // Fields the program declared itself survive Close; the others are made at each Open.
    bool Persistent() const { return persistent_; }
    void SetPersistent(bool v) { persistent_ = v; }

    // Value of the current record.
    Variant Value() const;
    // The same value written into `out`, whose text storage is reused (a reader of many records).
    void ReadValue(Variant& out) const;
    void SetValue(const Variant& v);
    Variant OldValue() const;   // the value before the edit started (Null while inserting)
    bool IsNull() const { return Value().IsNull(); }
    void Clear() { SetValue(Null()); }

    std::string AsString() const;
    void SetAsString(const std::string& s);
    int32_t AsInteger() const;
    void SetAsInteger(int32_t v) { SetValue(Variant(v)); }
    int64_t AsLargeInt() const;
    void SetAsLargeInt(int64_t v) { SetValue(Variant(static_cast<long long>(v))); }
    double AsFloat() const;
    void SetAsFloat(double v) { SetValue(Variant(v)); }
    plat::Currency AsCurrency() const;
    void SetAsCurrency(plat::Currency v) { SetValue(Variant(v)); }
    TDateTime AsDateTime() const;
    void SetAsDateTime(TDateTime v) { SetValue(VarFromDateTime(v)); }
    bool AsBoolean() const;
    void SetAsBoolean(bool v) { SetValue(Variant(v)); }

    // The text shown in a grid (DisplayFormat) and the text offered for editing (EditFormat).
    std::string DisplayText() const { return FormatText(true); }
    std::string Text() const { return FormatText(false); }
    void SetText(const std::string& s) { SetAsString(s); }

    // Converts a value to this field's storage type; Null and Empty give Null. Raises
    // EConvertError / EVariantError when the value does not fit the type.
    Variant Convert(const Variant& v) const;

    std::function<void(TField&)> OnChange;
    std::function<void(TField&)> OnValidate;

    // Used by the dataset: bind to a position, run the events of a change.
    void SetIndex(int index) { index_ = index; }
    void Changed();

private:
    // The type code of the values Convert gives for this field when it gives the value back
    // unchanged (a text for a text field, a double for a float field, ...); kConverted when
    // every value is worked on (a date field drops the time of day).
    static constexpr TVarType kConverted = 0xFFFF;
    TVarType StorageType() const;
    std::string FormatText(bool display) const;
    std::string FormatNumber(const std::string& picture, const Variant& v) const;

    TDataSet* dataSet_;
    std::string fieldName_;
    TFieldType dataType_;
    TFieldKind fieldKind_ = TFieldKind::fkData;
    int index_ = -1;
    int size_ = 0;
    int precision_ = 0;
    int displayWidth_ = 0;
    std::string displayLabel_;
    std::string displayFormat_;
    std::string editFormat_;
    std::string editMask_;
    std::string displayValues_;
    bool currency_ = false;
    bool readOnly_ = false;
    bool required_ = false;
    bool visible_ = true;
    bool persistent_ = false;
};

} // namespace plat

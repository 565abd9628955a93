#pragma once
// Variant: the one dynamically typed value of the system. The script engine, the reports and the
// data layer all pass values as Variants, with the platform's type codes (VarType) and its rules
// for conversions, arithmetic and comparison.
//
// Storage: integers (every integer code, Boolean and Currency's raw value) in one 64-bit slot,
// floating values and dates in a double, text as UTF-8 std::string, and a shared reference for
// variant arrays (copy-on-write, so copies behave as values) and dispatch objects.
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/currency.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace plat {

using TVarType = uint16_t;

constexpr TVarType varEmpty = 0x0000;
constexpr TVarType varNull = 0x0001;
constexpr TVarType varSmallint = 0x0002;
constexpr TVarType varInteger = 0x0003;
constexpr TVarType varSingle = 0x0004;
constexpr TVarType varDouble = 0x0005;
constexpr TVarType varCurrency = 0x0006;
constexpr TVarType varDate = 0x0007;
constexpr TVarType varOleStr = 0x0008;
constexpr TVarType varDispatch = 0x0009;
constexpr TVarType varError = 0x000A;
constexpr TVarType varBoolean = 0x000B;
constexpr TVarType varVariant = 0x000C;
constexpr TVarType varUnknown = 0x000D;
constexpr TVarType varShortInt = 0x0010;
constexpr TVarType varByte = 0x0011;
constexpr TVarType varWord = 0x0012;
constexpr TVarType varLongWord = 0x0013;
constexpr TVarType varInt64 = 0x0014;
constexpr TVarType varString = 0x0100;
constexpr TVarType varTypeMask = 0x0FFF;
constexpr TVarType varArray = 0x2000;
constexpr TVarType varByRef = 0x4000;

class Variant;

// Method: a call whose result is not used; PropertyGet: a method call or property read whose
// result is wanted; PropertyPut: a property write.
enum class DispatchKind { Method, PropertyGet, PropertyPut };

// An object whose members are called by name (the automation bridge's view of an object).
class IDispatchLike {
public:
    virtual ~IDispatchLike() = default;
    // Calls the named member. For PropertyPut the last argument is the value written.
    virtual Variant Invoke(const std::string& name, DispatchKind kind, const std::vector<Variant>& args) = 0;
};

class Variant {
public:
    Variant() = default; // Empty (Unassigned)
    Variant(bool v);
    Variant(signed char v);
    Variant(unsigned char v);
    Variant(short v);
    Variant(unsigned short v);
    Variant(int v);
    Variant(unsigned v);
    Variant(long v);
    Variant(long long v);
    Variant(unsigned long v);
    Variant(unsigned long long v);
    Variant(float v);
    Variant(double v);
    Variant(Currency v);
    Variant(char v); // a one-character string
    Variant(const char* v);
    Variant(char* v) : Variant(static_cast<const char*>(v)) {}
    Variant(std::string v);
    Variant(std::string_view v);
    Variant(std::shared_ptr<IDispatchLike> v);
    template <class T>
    Variant(T*) = delete; // no silent pointer-to-Boolean conversion

    TVarType VarType() const { return vt_; }
    bool IsNull() const { return vt_ == varNull; }
    bool IsEmpty() const { return vt_ == varEmpty; }
    bool IsArray() const { return (vt_ & varArray) != 0; }

    // Conversions; each raises EVariantError when the value cannot be converted.
    int32_t AsInteger() const;
    int64_t AsInt64() const;
    double AsDouble() const;
    std::string AsString() const;
    bool AsBoolean() const;
    Currency AsCurrency() const;
    TDateTime AsDate() const;
    std::shared_ptr<IDispatchLike> AsDispatch() const;
    // The text of a String or OleStr value read in place, without a copy (valid while this value
    // lives unchanged); an empty view for every other type.
    std::string_view TextView() const
    {
        return vt_ == varString || vt_ == varOleStr ? std::string_view(s_) : std::string_view();
    }

    // For stores that keep values compactly: whether the value is held whole in 8 bytes (Empty,
    // Null, numbers, currency, dates and Booleans), those 8 bytes, and the value made again from
    // its type and bytes.
    bool IsScalar() const { return vt_ < 32 && ((kScalarTypes >> vt_) & 1) != 0; }
    uint64_t ScalarBits() const
    {
        uint64_t bits;
        static_assert(sizeof bits == sizeof i_);
        std::memcpy(&bits, &i_, sizeof bits);
        return bits;
    }
    static Variant FromScalarBits(TVarType type, uint64_t bits)
    {
        Variant v;
        v.vt_ = type;
        std::memcpy(&v.i_, &bits, sizeof bits);
        return v;
    }
    // A scalar value given by its type and bytes stored in place, without the general copy.
    void SetScalarBits(TVarType type, uint64_t bits)
    {
        // Only text, array and object values hold anything in s_ or ref_.
        if (!IsScalar())
            ReleaseHeld();
        vt_ = type;
        std::memcpy(&i_, &bits, sizeof bits);
    }

    // A String value of that text, written into the storage this value already holds (a value
    // read again and again into one variant allocates only when its text grows).
    void AssignText(std::string_view text)
    {
        if (ref_)
            ref_.reset();
        vt_ = varString;
        s_.assign(text);
    }

    // Fast paths for the script interpreter: the value of a varInteger variant (unchecked), and
    // an Integer stored in place.
    int32_t RawInteger() const { return static_cast<int32_t>(i_); }
    void SetInteger(int32_t v)
    {
        // Only text, array and object values hold anything in s_ or ref_.
        if (vt_ != varInteger && vt_ != varEmpty)
            ReleaseHeld();
        vt_ = varInteger;
        i_ = v;
    }

    // Variant arrays: one index per dimension. Out-of-range indices raise EVariantError.
    Variant GetElement(const std::vector<int>& indices) const;
    void PutElement(const std::vector<int>& indices, const Variant& value);
    // The same with count indices read from indices; the element is written into out.
    void ReadElement(const int* indices, size_t count, Variant& out) const;
    void PutElement(const int* indices, size_t count, const Variant& value);
    int DimCount() const;
    int LowBound(int dim) const;  // dim counts from 1
    int HighBound(int dim) const;
    void Redim(int highBound); // last dimension; kept elements stay

    friend Variant Null();
    friend Variant VarFromDateTime(TDateTime value);
    friend Variant VarAsType(const Variant& value, TVarType type);
    friend Variant VarArrayCreate(const std::vector<int>& bounds, TVarType elementType);

private:
    struct ArrayData;
    // Drops the text and the array or object held; kept out of line so that SetInteger stays small.
    [[gnu::noinline]] void ReleaseHeld()
    {
        s_.clear();
        ref_.reset();
    }
    static Variant OfType(TVarType vt) { Variant v; v.vt_ = vt; return v; }
    // Shared by the conversions: the value as an integer within [lo, hi] or as a floating value;
    // target names the type in the error message.
    int64_t ToInteger(TVarType target, int64_t lo, int64_t hi) const;
    double ToFloat(TVarType target) const;
    const ArrayData& Array() const;
    ArrayData& MutableArray();

    // The type codes IsScalar accepts, one bit each.
    static constexpr uint32_t kScalarTypes =
        1u << varEmpty | 1u << varNull | 1u << varSmallint | 1u << varInteger | 1u << varSingle | 1u << varDouble |
        1u << varCurrency | 1u << varDate | 1u << varBoolean | 1u << varShortInt | 1u << varByte | 1u << varWord |
        1u << varLongWord | 1u << varInt64;

    TVarType vt_ = varEmpty;
    union {
        int64_t i_ = 0;
        double d_;
    };
    std::string s_;
    std::shared_ptr<void> ref_; // ArrayData or IDispatchLike
};

Variant Null();
inline Variant Unassigned() { return Variant(); }
Variant VarFromDateTime(TDateTime value);

inline TVarType VarType(const Variant& v) { return v.VarType(); }
inline bool VarIsNull(const Variant& v) { return v.IsNull(); }
inline bool VarIsEmpty(const Variant& v) { return v.IsEmpty(); }
inline bool VarIsArray(const Variant& v) { return v.IsArray(); }
bool VarIsStr(const Variant& v);
// Whether values of the type are integers (Smallint, Integer, ShortInt, Byte, Word, LongWord, Int64).
constexpr bool VarTypeIsInteger(TVarType vt)
{
    switch (vt) {
    case varSmallint: case varInteger: case varShortInt: case varByte:
    case varWord: case varLongWord: case varInt64:
        return true;
    default:
        return false;
    }
}
// Integer, floating and currency values (not dates, Booleans or text).
bool VarIsNumeric(const Variant& v);
// The text form; Null gives the empty string.
std::string VarToStr(const Variant& v);
// The type's name as messages show it: "Empty", "Null", "Integer", "String", "Array Variant", ...
std::string VarTypeName(TVarType type);
// The value converted to the given type code (the rules of the As... conversions).
// A code that no value can be converted to raises "Invalid variant type conversion".
Variant VarAsType(const Variant& value, TVarType type);

// Operators of the script languages. Arithmetic with Null gives Null; Empty counts as zero, the
// empty string or False. See variant_ops.cpp for the result types.
enum class VarOp { Add, Subtract, Multiply, Divide, IntDivide, Modulus, ShiftLeft, ShiftRight, And, Or, Xor };
Variant VarBinaryOp(const Variant& left, const Variant& right, VarOp op);
Variant VarNeg(const Variant& v);
Variant VarNot(const Variant& v);
// -1, 0 or 1. Null equals Null and orders below every other value.
int VarCompare(const Variant& left, const Variant& right);

inline Variant operator+(const Variant& a, const Variant& b) { return VarBinaryOp(a, b, VarOp::Add); }
inline Variant operator-(const Variant& a, const Variant& b) { return VarBinaryOp(a, b, VarOp::Subtract); }
inline Variant operator*(const Variant& a, const Variant& b) { return VarBinaryOp(a, b, VarOp::Multiply); }
inline Variant operator/(const Variant& a, const Variant& b) { return VarBinaryOp(a, b, VarOp::Divide); }
inline Variant operator%(const Variant& a, const Variant& b) { return VarBinaryOp(a, b, VarOp::Modulus); }
inline Variant operator<<(const Variant& a, const Variant& b) { return VarBinaryOp(a, b, VarOp::ShiftLeft); }
inline Variant operator>>(const Variant& a, const Variant& b) { return VarBinaryOp(a, b, VarOp::ShiftRight); }
inline Variant operator&(const Variant& a, const Variant& b) { return VarBinaryOp(a, b, VarOp::And); }
inline Variant operator|(const Variant& a, const Variant& b) { return VarBinaryOp(a, b, VarOp::Or); }
inline Variant operator^(const Variant& a, const Variant& b) { return VarBinaryOp(a, b, VarOp::Xor); }
inline Variant operator-(const Variant& a) { return VarNeg(a); }
inline Variant operator~(const Variant& a) { return VarNot(a); }
inline Variant IntDiv(const Variant& a, const Variant& b) { return VarBinaryOp(a, b, VarOp::IntDivide); }

inline bool operator==(const Variant& a, const Variant& b) { return VarCompare(a, b) == 0; }
inline bool operator!=(const Variant& a, const Variant& b) { return VarCompare(a, b) != 0; }
inline bool operator<(const Variant& a, const Variant& b) { return VarCompare(a, b) < 0; }
inline bool operator>(const Variant& a, const Variant& b) { return VarCompare(a, b) > 0; }
inline bool operator<=(const Variant& a, const Variant& b) { return VarCompare(a, b) <= 0; }
inline bool operator>=(const Variant& a, const Variant& b) { return VarCompare(a, b) >= 0; }

// Variant arrays. bounds holds low and high bound pairs, one pair per dimension; elements start
// as the element type's zero (Empty for varVariant). Bad bounds or element type raise EVariantError.
Variant VarArrayCreate(const std::vector<int>& bounds, TVarType elementType);
// A one-dimensional varVariant array, index 0 upward.
Variant VarArrayOf(const std::vector<Variant>& values);
inline int VarArrayDimCount(const Variant& v) { return v.DimCount(); }
inline int VarArrayLowBound(const Variant& v, int dim) { return v.LowBound(dim); }
inline int VarArrayHighBound(const Variant& v, int dim) { return v.HighBound(dim); }
inline Variant VarArrayGet(const Variant& v, const std::vector<int>& indices) { return v.GetElement(indices); }
inline void VarArrayPut(Variant& v, const Variant& value, const std::vector<int>& indices)
{
    v.PutElement(indices, value);
}
inline void VarArrayRedim(Variant& v, int highBound) { v.Redim(highBound); }

// For test diagnostics: the type name and the value, e.g. Integer(5), String("a").
std::ostream& operator<<(std::ostream& os, const Variant& v);

} // namespace plat

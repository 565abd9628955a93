// Variant conversions, operators and comparison under the register's format settings.
#include "platform/rtl/variant.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <sstream>
#include <vector>

using namespace plat;

namespace {

// The register forces decimal ",", thousands " " and dates "dd-MM-yyyy" at start-up.
class VariantTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ApplyForcedFormatSettings();
    }
    void TearDown() override { ResetFormatSettings(); }
};

std::string Show(const Variant& v)
{
    std::ostringstream os;
    os << v;
    return os.str();
}

// Same type code and same value.
void ExpectSame(const Variant& actual, const Variant& expected, const std::string& what)
{
    EXPECT_EQ(actual.VarType(), expected.VarType()) << what << ": got " << actual << ", expected " << expected;
    if (actual.VarType() == expected.VarType()) {
        EXPECT_EQ(VarCompare(actual, expected), 0) << what << ": got " << actual << ", expected " << expected;
    }
}

void ExpectError(const std::function<void()>& action, const char* className, const std::string& message,
                 const std::string& what)
{
    try {
        action();
        ADD_FAILURE() << what << ": no exception";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.ClassName(), className) << what;
        EXPECT_EQ(e.Message(), message) << what;
    }
}

std::string CastMessage(const char* from, const char* to)
{
    return std::string("Could not convert variant of type (") + from + ") into type (" + to + ")";
}

std::string OverflowMessage(const char* from, const char* to)
{
    return std::string("Overflow while converting variant of type (") + from + ") into type (" + to + ")";
}

const char* OpName(VarOp op)
{
    static const char* names[] = {"+", "-", "*", "/", "div", "mod", "shl", "shr", "and", "or", "xor"};
    return names[static_cast<int>(op)];
}

Variant Curr(double v) { return Variant(Currency::FromDouble(v)); }

} // namespace

TEST_F(VariantTest, BinaryOperatorsAcrossTypePairs)
{
    const TDateTime day = EncodeDate(2024, 3, 5);
    const int64_t maxInt64 = std::numeric_limits<int64_t>::max();
    struct Case { Variant a; VarOp op; Variant b; Variant result; };
    const std::vector<Case> cases = {
        {1, VarOp::Add, 2, 3},
        // Integer overflow goes to Int64, Int64 overflow to Double.
        {2147483647, VarOp::Add, 1, 2147483648LL},
        {65536, VarOp::Multiply, 65536, 4294967296LL},
        {-2147483647 - 1, VarOp::Subtract, 1, -2147483649LL},
        {maxInt64, VarOp::Add, 1, 9223372036854775808.0},
        {maxInt64, VarOp::Multiply, 2, 18446744073709551614.0},
        // Text with a number is read as a number with the decimal separator ",".
        {"1", VarOp::Add, 2, 3.0},
        {"1,5", VarOp::Add, 1, 2.5},
        {" 2 ", VarOp::Multiply, "3", 6.0},
        {"$10", VarOp::Subtract, 1, 15.0},
        {"a", VarOp::Add, "b", "ab"},
        {"10", VarOp::Subtract, "4", 6.0},
        // Empty is 0 or the empty string; two Empties are Integer zeros.
        {Variant(), VarOp::Add, 5, 5},
        {Variant(), VarOp::Add, "x", "x"},
        {Variant(), VarOp::Add, Variant(), 0},
        // Null spreads through every operator.
        {Null(), VarOp::Add, 5, Null()},
        {"x", VarOp::Add, Null(), Null()},
        {Null(), VarOp::IntDivide, 0, Null()},
        {true, VarOp::And, Null(), Null()},
        // Booleans count -1 and 0 in arithmetic.
        {true, VarOp::Add, 1, 0},
        {true, VarOp::Add, true, -2},
        {"5", VarOp::Add, true, 4.0},
        // Smaller integers compute as Integer; LongWord as Int64; Single as Double.
        {short(30000), VarOp::Add, short(30000), 60000},
        {static_cast<unsigned char>(200), VarOp::Add, static_cast<unsigned char>(100), 300},
        {4000000000u, VarOp::Add, 1, 4000000001LL},
        {1.5f, VarOp::Add, 1.5f, 3.0},
        // Currency with integers stays Currency, with Double becomes Double.
        {Curr(1.5), VarOp::Add, 2, Curr(3.5)},
        {Curr(1.25), VarOp::Multiply, Curr(2), Curr(2.5)},
        {Curr(1.5), VarOp::Multiply, 2.0, 3.0},
        {"2,5", VarOp::Multiply, Curr(2), Curr(5)},
        // Dates plus or minus a number stay dates; the difference of two dates is Double.
        {VarFromDateTime(day), VarOp::Add, 1, VarFromDateTime(day + 1)},
        {VarFromDateTime(day), VarOp::Subtract, 0.5, VarFromDateTime(day - 0.5)},
        {VarFromDateTime(day + 3), VarOp::Subtract, VarFromDateTime(day), 3.0},
        {"06-03-2024", VarOp::Subtract, VarFromDateTime(day), 1.0},
        // "/" is a floating division; Currency stays Currency.
        {7, VarOp::Divide, 2, 3.5},
        {6, VarOp::Divide, 3, 2.0},
        {Curr(7), VarOp::Divide, 2, Curr(3.5)},
        {"1", VarOp::Divide, "4", 0.25},
        // div and mod truncate toward zero; floating operands are rounded half to even first.
        {7, VarOp::IntDivide, 2, 3},
        {-7, VarOp::IntDivide, 2, -3},
        {-7, VarOp::Modulus, 2, -1},
        {7, VarOp::Modulus, -2, 1},
        {7.5, VarOp::IntDivide, 2, 4},
        {6.5, VarOp::IntDivide, 1, 6},
        {"9", VarOp::IntDivide, 2, 4},
        {-2147483647 - 1, VarOp::IntDivide, -1, 2147483648LL},
        {-2147483647 - 1, VarOp::Modulus, -1, 0},
        {10000000000LL, VarOp::IntDivide, 3, 3333333333LL},
        // Shifts work on 32 bits (64 for Int64), shr is unsigned.
        {1, VarOp::ShiftLeft, 31, -2147483647 - 1},
        {-1, VarOp::ShiftRight, 28, 15},
        {1LL, VarOp::ShiftLeft, 40, 1099511627776LL},
        {256, VarOp::ShiftRight, 4, 16},
        // and, or, xor: bitwise on integers, logical on Booleans and Boolean texts.
        {5, VarOp::And, 3, 1},
        {5, VarOp::Or, 3, 7},
        {5, VarOp::Xor, 3, 6},
        {true, VarOp::And, false, false},
        {true, VarOp::Xor, true, false},
        {"True", VarOp::Or, false, true},
        {"false", VarOp::Or, "TRUE", true},
        {Variant(), VarOp::Or, true, true},
        {true, VarOp::And, 5, 5},
        {Variant(), VarOp::Or, Variant(), 0},
    };
    for (const Case& c : cases) {
        const std::string what = Show(c.a) + " " + OpName(c.op) + " " + Show(c.b);
        try {
            ExpectSame(VarBinaryOp(c.a, c.b, c.op), c.result, what);
        } catch (const Exception& e) {
            ADD_FAILURE() << what << ": " << e.ClassName() << " " << e.Message();
        }
    }
    // The C++ operators are the same operations.
    ExpectSame(Variant(2) + Variant(3) * Variant(4), 14, "2 + 3 * 4");
    ExpectSame(IntDiv(7, 2) % Variant(2), 1, "7 div 2 mod 2");
    ExpectSame((Variant(6) & Variant(3)) | (Variant(1) << Variant(3)), 10, "6 and 3 or 1 shl 3");
}

TEST_F(VariantTest, OperatorErrors)
{
    const Variant array = VarArrayOf({1, 2});
    struct Case { Variant a; VarOp op; Variant b; const char* cls; std::string message; };
    const std::vector<Case> cases = {
        {"abc", VarOp::Add, 1, "EVariantError", CastMessage("String", "Double")},
        {1, VarOp::Multiply, "1.5", "EVariantError", CastMessage("String", "Double")}, // "." is no separator here
        {"abc", VarOp::IntDivide, 2, "EVariantError", CastMessage("String", "Integer")},
        {"abc", VarOp::Subtract, 2LL, "EVariantError", CastMessage("String", "Double")},
        {"x", VarOp::Add, VarFromDateTime(1), "EVariantError", CastMessage("String", "Date")},
        {"x", VarOp::Add, Curr(1), "EVariantError", CastMessage("String", "Currency")},
        {3e9, VarOp::IntDivide, 1, "EVariantError", OverflowMessage("Double", "Integer")},
        {array, VarOp::Add, 1, "EVariantError", "Invalid variant operation"},
        {1, VarOp::And, array, "EVariantError", "Invalid variant operation"},
        {1, VarOp::IntDivide, 0, "EDivByZero", "Division by zero"},
        {1, VarOp::Modulus, Variant(), "EDivByZero", "Division by zero"},
        {1LL, VarOp::Modulus, 0, "EDivByZero", "Division by zero"},
        {1, VarOp::Divide, 0, "EZeroDivide", "Floating point division by zero"},
        {1.5, VarOp::Divide, "0", "EZeroDivide", "Floating point division by zero"},
        {Curr(1), VarOp::Divide, Curr(0), "EZeroDivide", "Floating point division by zero"},
        {0, VarOp::Divide, 0, "EInvalidOp", "Invalid floating point operation"},
        {1e300, VarOp::Multiply, 1e300, "EOverflow", "Floating point overflow"},
        {std::numeric_limits<int64_t>::min(), VarOp::IntDivide, -1, "EIntOverflow", "Integer overflow"},
    };
    for (const Case& c : cases)
        ExpectError([&] { VarBinaryOp(c.a, c.b, c.op); }, c.cls, c.message,
                    Show(c.a) + " " + OpName(c.op) + " " + Show(c.b));
}

TEST_F(VariantTest, UnaryOperators)
{
    struct Case { const char* what; Variant result; Variant expected; };
    const std::vector<Case> cases = {
        {"-5", -Variant(5), -5},
        {"-MinInt", -Variant(-2147483647 - 1), 2147483648LL},
        {"-MinInt64", -Variant(std::numeric_limits<int64_t>::min()), 9223372036854775808.0},
        {"-'2,5'", -Variant("2,5"), -2.5},
        {"-Single", -Variant(1.5f), -1.5f},
        {"-Currency", -Curr(2.5), Curr(-2.5)},
        {"-True", -Variant(true), 1},
        {"-Empty", -Variant(), 0},
        {"-Null", -Null(), Null()},
        {"not True", ~Variant(true), false},
        {"not 'False'", ~Variant("False"), true},
        {"not 5", ~Variant(5), -6},
        {"not Int64", ~Variant(0LL), -1LL},
        {"not 2.4", ~Variant(2.4), -3},
        {"not Empty", ~Variant(), -1},
        {"not Null", ~Null(), Null()},
    };
    for (const Case& c : cases)
        ExpectSame(c.result, c.expected, c.what);
    ExpectError([] { -VarArrayOf({}); }, "EVariantError", "Invalid variant operation", "-array");
    ExpectError([] { ~Variant("abc"); }, "EVariantError", CastMessage("String", "Integer"), "not 'abc'");
}

TEST_F(VariantTest, Comparison)
{
    const TDateTime day = EncodeDate(2024, 3, 5);
    struct Case { Variant a; Variant b; int sign; };
    const std::vector<Case> cases = {
        {1, 2, -1},
        {2, 1.5, 1},
        {1, 1.0, 0},
        {9007199254740993LL, 9007199254740992LL, 1}, // exact beyond double precision
        // Text against a number compares numbers; text against text uses the Polish collation.
        {"10", 9, 1},
        {"1,5", 1.5, 0},
        {"10", "9", -1},
        {"a", "B", -1},
        {"ą", "b", -1},
        {"a", "A", -1},
        {"abc", "abc", 0},
        // Null equals Null and orders below everything, Empty included.
        {Null(), Null(), 0},
        {Null(), 0, -1},
        {-5, Null(), 1},
        {Null(), Variant(), -1},
        {Null(), "", -1},
        // Empty is 0, the empty string or False.
        {Variant(), 0, 0},
        {Variant(), "", 0},
        {Variant(), 1, -1},
        {Variant(), false, 0},
        // Booleans: False before True; True is -1 against numbers; Boolean texts read as Booleans.
        {true, false, 1},
        {true, -1, 0},
        {true, 1, -1},
        {"true", true, 0},
        {Curr(1.5), 1.5, 0},
        {Curr(1.5), 2, -1},
        {VarFromDateTime(day), "05-03-2024", 0},
        {VarFromDateTime(day), day + 1, -1},
    };
    for (const Case& c : cases) {
        const std::string what = Show(c.a) + " vs " + Show(c.b);
        EXPECT_EQ(VarCompare(c.a, c.b), c.sign) << what;
        EXPECT_EQ(VarCompare(c.b, c.a), -c.sign) << what;
        EXPECT_EQ(c.a == c.b, c.sign == 0) << what;
        EXPECT_EQ(c.a != c.b, c.sign != 0) << what;
        EXPECT_EQ(c.a < c.b, c.sign < 0) << what;
        EXPECT_EQ(c.a >= c.b, c.sign >= 0) << what;
    }
    ExpectError([] { (void)(Variant("abc") == Variant(1)); }, "EVariantError", CastMessage("String", "Double"),
                "'abc' = 1");
    ExpectError([] { (void)(VarArrayOf({1}) == Variant(1)); }, "EVariantError", "Invalid variant operation",
                "array = 1");
}

TEST_F(VariantTest, ConversionsToText)
{
    struct Case { Variant v; const char* text; };
    const std::vector<Case> cases = {
        {Variant(), ""},
        {true, "True"},
        {false, "False"},
        {-42, "-42"},
        {4000000000u, "4000000000"},
        {-9000000000LL, "-9000000000"},
        {1.5, "1,5"},
        {0.1f, "0,1"}, // a Single shows its own 7 digits
        {Curr(1234.5), "1234,5"},
        {VarFromDateTime(EncodeDate(2024, 3, 5)), "05-03-2024"},
        // A time of day (date part 0) shows the time alone, a whole day the date alone.
        {VarFromDateTime(EncodeTime(9, 8, 42, 0)), "09:08:42"},
        {VarFromDateTime(0), "00:00:00"},
        {VarFromDateTime(EncodeDate(2024, 3, 5) + EncodeTime(9, 8, 42, 0)), "05-03-2024 09:08:42"},
        {"zażółć", "zażółć"},
        {'x', "x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.v.AsString(), c.text) << c.v;
        EXPECT_EQ(VarToStr(c.v), c.text) << c.v;
    }
    EXPECT_EQ(VarToStr(Null()), "");
    ExpectError([] { Null().AsString(); }, "EVariantError", CastMessage("Null", "String"), "Null as text");
    ExpectError([] { VarToStr(VarArrayOf({1})); }, "EVariantError", CastMessage("Array Variant", "String"),
                "array as text");
}

TEST_F(VariantTest, ConversionsToNumbersAndBooleans)
{
    struct Case { Variant v; int32_t asInteger; double asDouble; bool asBoolean; };
    const std::vector<Case> cases = {
        {Variant(), 0, 0, false},
        {true, -1, -1, true},
        {false, 0, 0, false},
        {"12", 12, 12, true},
        {" 7 ", 7, 7, true},
        {"$1F", 31, 31, true},
        {"2,5", 2, 2.5, true}, // half to even
        {"3,5", 4, 3.5, true},
        {"0", 0, 0, false},
        {2.5, 2, 2.5, true},
        {-2.5, -2, -2.5, true},
        {0.0, 0, 0, false},
        {Curr(2.5), 2, 2.5, true},
        {Curr(3.5), 4, 3.5, true},
        {short(-3), -3, -3, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.v.AsInteger(), c.asInteger) << c.v;
        EXPECT_EQ(c.v.AsInt64(), c.asInteger) << c.v;
        EXPECT_DOUBLE_EQ(c.v.AsDouble(), c.asDouble) << c.v;
        EXPECT_EQ(c.v.AsBoolean(), c.asBoolean) << c.v;
    }
    struct BoolText { const char* text; bool value; };
    for (const BoolText& c : std::vector<BoolText>{{"TRUE", true}, {"false", false}, {" True ", true}})
        EXPECT_EQ(Variant(c.text).AsBoolean(), c.value) << c.text;

    EXPECT_EQ(Variant("1,23456").AsCurrency().raw, 12346);
    EXPECT_EQ(Variant(-1.23456).AsCurrency().raw, -12346);
    EXPECT_EQ(Variant(7).AsCurrency().raw, 70000);
    EXPECT_EQ(Variant("05-03-2024").AsDate(), EncodeDate(2024, 3, 5));
    EXPECT_EQ(Variant("2,25").AsDate(), 2.25);
    EXPECT_EQ(Variant(9000000000LL).AsInt64(), 9000000000LL);
}

TEST_F(VariantTest, ConversionErrors)
{
    struct Case { std::function<void()> action; std::string message; const char* what; };
    const std::vector<Case> cases = {
        {[] { Null().AsInteger(); }, CastMessage("Null", "Integer"), "Null as Integer"},
        {[] { Null().AsInt64(); }, CastMessage("Null", "Int64"), "Null as Int64"},
        {[] { Null().AsDouble(); }, CastMessage("Null", "Double"), "Null as Double"},
        {[] { Null().AsBoolean(); }, CastMessage("Null", "Boolean"), "Null as Boolean"},
        {[] { Null().AsCurrency(); }, CastMessage("Null", "Currency"), "Null as Currency"},
        {[] { Null().AsDate(); }, CastMessage("Null", "Date"), "Null as Date"},
        {[] { Variant("abc").AsInteger(); }, CastMessage("String", "Integer"), "'abc' as Integer"},
        {[] { Variant("1.5").AsDouble(); }, CastMessage("String", "Double"), "'1.5' with decimal ','"},
        {[] { Variant("abc").AsBoolean(); }, CastMessage("String", "Boolean"), "'abc' as Boolean"},
        {[] { Variant("abc").AsDate(); }, CastMessage("String", "Date"), "'abc' as Date"},
        {[] { Variant(5).AsDispatch(); }, CastMessage("Integer", "Dispatch"), "5 as Dispatch"},
        {[] { Variant(3000000000LL).AsInteger(); }, OverflowMessage("Int64", "Integer"), "Int64 as Integer"},
        {[] { Variant(1e20).AsInt64(); }, OverflowMessage("Double", "Int64"), "1e20 as Int64"},
        {[] { Variant(1e16).AsCurrency(); }, OverflowMessage("Double", "Currency"), "1e16 as Currency"},
        {[] { VarAsType(300, varByte); }, OverflowMessage("Integer", "Byte"), "300 as Byte"},
        {[] { VarAsType(-1, varLongWord); }, OverflowMessage("Integer", "LongWord"), "-1 as LongWord"},
        {[] { VarAsType(Null(), varInteger); }, CastMessage("Null", "Integer"), "Null to Integer"},
        {[] { VarAsType(1, varArray | varInteger); }, "Invalid variant type conversion", "to an array"},
        {[] { VarAsType(1, varError); }, "Invalid variant type conversion", "to Error"},
    };
    for (const Case& c : cases)
        ExpectError(c.action, "EVariantError", c.message, c.what);
}

TEST_F(VariantTest, ChangeOfType)
{
    struct Case { Variant v; TVarType type; Variant expected; };
    const std::vector<Case> cases = {
        {"12", varSmallint, short(12)},
        {255, varByte, static_cast<unsigned char>(255)},
        {-128, varShortInt, static_cast<signed char>(-128)},
        {"2,5", varInteger, 2},
        {3, varDouble, 3.0},
        {3, varSingle, 3.0f},
        {"1,5", varCurrency, Curr(1.5)},
        {1, varBoolean, true},
        {true, varString, "True"},
        {1.5, varVariant, 1.5},
        {Variant(), varString, ""},
        {Variant(), varInteger, 0},
        {Variant(), varBoolean, false},
        {7, varNull, Null()},
        {7, varEmpty, Variant()},
        {"05-03-2024", varDate, VarFromDateTime(EncodeDate(2024, 3, 5))},
    };
    for (const Case& c : cases)
        ExpectSame(VarAsType(c.v, c.type), c.expected, Show(c.v) + " as " + VarTypeName(c.type));
    const Variant ole = VarAsType(12, varOleStr);
    EXPECT_EQ(ole.VarType(), varOleStr);
    EXPECT_EQ(ole.AsString(), "12");
    EXPECT_TRUE(VarIsStr(ole));
    ExpectSame(ole + Variant("3"), "123", "OleStr + String concatenates");
}

TEST_F(VariantTest, TypeCodesAndNames)
{
    struct Case { Variant v; TVarType type; const char* name; };
    const std::vector<Case> cases = {
        {Variant(), varEmpty, "Empty"},           {Null(), varNull, "Null"},
        {short(1), varSmallint, "Smallint"},      {1, varInteger, "Integer"},
        {1.0f, varSingle, "Single"},              {1.0, varDouble, "Double"},
        {Curr(1), varCurrency, "Currency"},       {VarFromDateTime(1), varDate, "Date"},
        {true, varBoolean, "Boolean"},            {static_cast<signed char>(1), varShortInt, "ShortInt"},
        {static_cast<unsigned char>(1), varByte, "Byte"},
        {static_cast<unsigned short>(1), varWord, "Word"},
        {1u, varLongWord, "LongWord"},            {1LL, varInt64, "Int64"},
        {"s", varString, "String"},               {std::string("s"), varString, "String"},
        {VarArrayCreate({0, 1}, varInteger), varArray | varInteger, "Array Integer"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.v.VarType(), c.type) << c.name;
        EXPECT_EQ(VarTypeName(c.v.VarType()), c.name);
    }
    EXPECT_EQ(VarTypeName(varOleStr), "OleStr");
    EXPECT_EQ(VarTypeName(varDispatch), "Dispatch");
    EXPECT_EQ(VarTypeName(varVariant), "Variant");
    EXPECT_TRUE(VarIsNull(Null()));
    EXPECT_TRUE(VarIsEmpty(Unassigned()));
    EXPECT_FALSE(VarIsNull(Variant()));
    EXPECT_TRUE(VarIsNumeric(Curr(1)));
    EXPECT_TRUE(VarIsNumeric(1.5f));
    EXPECT_FALSE(VarIsNumeric(VarFromDateTime(1)));
    EXPECT_FALSE(VarIsNumeric(true));
    EXPECT_FALSE(VarIsNumeric("1"));
}

TEST_F(VariantTest, DispatchObjects)
{
    struct Recorder : IDispatchLike {
        std::string calls;
        Variant Invoke(const std::string& name, DispatchKind kind, const std::vector<Variant>& args) override
        {
            calls += name + "/" + std::to_string(static_cast<int>(kind)) + "/" + std::to_string(args.size());
            return Variant(static_cast<int>(args.size()));
        }
    };
    auto object = std::make_shared<Recorder>();
    const Variant v(object);
    EXPECT_EQ(v.VarType(), varDispatch);
    ExpectSame(v.AsDispatch()->Invoke("Cells", DispatchKind::PropertyPut, {"x", 2, 1}), 3, "invoke");
    EXPECT_EQ(object->calls, "Cells/2/3");
    const Variant copy = v;
    EXPECT_EQ(copy.AsDispatch().get(), object.get());
    ExpectError([&] { v.AsString(); }, "EVariantError", CastMessage("Dispatch", "String"), "dispatch as text");
    ExpectError([&] { v + Variant(1); }, "EVariantError", "Invalid variant operation", "dispatch + 1");
    EXPECT_EQ(v == Null(), false); // Null comparisons never fail
}

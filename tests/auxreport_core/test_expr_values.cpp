// Expression values: conversions, the operators' rules by kind, display formatting, alignment.
#include <gtest/gtest.h>

#include "auxreport/core/expr/var_value.h"
#include "platform/data/client_dataset.h"
#include "platform/data/field.h"
#include "register_formats.h"

using namespace auxreport;
using auxtest::Show;

namespace {

class ValuesTest : public auxtest::RegisterFormatsTest {};

std::string Op(TprOperation op, const TprVarValue& a, const TprVarValue& b)
{
    try {
        TprVarValue r;
        prBinaryOperation(op, a, b, r);
        return Show(r);
    } catch (const std::exception& e) {
        return std::string("error:") + e.what();
    }
}

const TprVarValue I(int v) { return prVarOfInteger(v); }
const TprVarValue D(double v) { return prVarOfDouble(v); }
const TprVarValue S(const char* v) { return prVarOfString(v); }
const TprVarValue B(bool v) { return prVarOfBoolean(v); }
const TprVarValue N() { return prVarOfNull(); }
const TprVarValue Dt(int y, int m, int d) { return prVarOfDateTime(plat::EncodeDate(y, m, d)); }

const std::string kInvalid = "error:Invalid operands types";
const std::string kIncompatible = "error:Incompatible operands types";

} // namespace

TEST_F(ValuesTest, OperatorRulesByKind)
{
    using O = TprOperation;
    struct Case {
        O op;
        TprVarValue a, b;
        std::string expected;
    };
    const Case cases[] = {
        {O::Add, I(3), N(), "Integer:3"},
        {O::Add, S("a"), N(), "String:a"},
        {O::Add, N(), N(), "Null"},
        {O::Add, S("x"), I(5), "String:x5"},
        {O::Add, I(1), D(0.5), "Double:1,5"},
        {O::Add, Dt(2004, 3, 1), I(2), "DateTime:03-03-2004 00:00:00"},
        {O::Add, I(2), Dt(2004, 3, 1), "DateTime:03-03-2004 00:00:00"},
        {O::Add, Dt(2004, 3, 1), N(), kIncompatible},
        {O::Add, B(true), I(1), kInvalid},
        {O::Add, I(2147483647), I(1), "Double:2147483648"},       // never wrapped
        {O::Sub, I(-2147483647), I(5), "Double:-2147483652"},
        {O::Mul, I(65536), I(65536), "Double:4294967296"},
        {O::Mul, N(), N(), "Null"},
        {O::Sub, Dt(2004, 3, 5), I(4), "DateTime:01-03-2004 00:00:00"},
        {O::Sub, Dt(2004, 3, 5), Dt(2004, 3, 5), "Integer:1"},    // an inclusive day count
        {O::Sub, Dt(2004, 3, 8), Dt(2004, 3, 5), "Integer:4"},
        {O::Sub, Dt(2004, 3, 5), Dt(2004, 3, 8), "Integer:0"},
        {O::Sub, S("a"), I(1), kInvalid},
        {O::Div, I(7), I(2), "Double:3,5"},
        {O::Div, I(7), I(0), "Null"},
        {O::Div, D(7), I(0), "Null"},
        {O::Div, I(5), N(), "Null"},
        {O::Div, N(), I(5), "Double:0"},
        {O::Pow, I(2), I(10), "Integer:1024"},
        {O::Pow, I(2), D(0.5), "Double:1,4142135623731"},
        {O::Pow, I(2), I(40), "Double:1099511627776"},
        {O::Lt, S("10"), S("9"), "Boolean:true"},
        {O::Lt, I(10), I(9), "Boolean:false"},
        {O::Lt, S("10"), I(9), "Boolean:true"},
        {O::Lt, S("ab"), S("abc"), "Boolean:true"},
        {O::Eq, D(1.00001), D(1.00002), "Boolean:true"},
        {O::Le, D(1.00001), D(1.00002), "Boolean:true"},
        {O::Ge, D(1.00001), D(1.00002), "Boolean:true"},
        {O::Ne, D(1.00001), D(1.00002), "Boolean:false"},
        {O::Lt, D(1.0), D(1.001), "Boolean:true"},
        {O::Eq, N(), N(), "Boolean:true"},
        {O::Ne, N(), N(), "Boolean:false"},
        {O::Le, N(), N(), "Boolean:true"},
        {O::Lt, N(), N(), "Boolean:false"},
        {O::Eq, Dt(2004, 3, 5), Dt(2004, 3, 5), "Boolean:true"},
        {O::Gt, Dt(2004, 3, 6), Dt(2004, 3, 5), "Boolean:true"},
        {O::Eq, B(true), B(true), kInvalid},
        {O::And, B(true), I(1), kIncompatible},
        {O::And, B(true), B(false), "Boolean:false"},
        {O::Or, B(true), B(false), "Boolean:true"},
        {O::And, I(6), I(3), "Integer:2"},
        {O::Or, I(6), I(3), "Integer:7"},
        {O::And, D(1), D(1), kInvalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.a) + " op " + std::to_string(static_cast<int>(c.op)) + " " + Show(c.b));
        EXPECT_EQ(Op(c.op, c.a, c.b), c.expected);
    }
}

TEST_F(ValuesTest, ConversionFailureInsideAnOperatorIsWrapped)
{
    // DateTime + Double fails in the double conversion.
    EXPECT_EQ(Op(TprOperation::Add, Dt(2004, 3, 1), D(1.5)),
              "error:Error while calculate expression:\r\nInvalid value type");
    EXPECT_EQ(Op(TprOperation::Add, I(1), S("x")), "String:1x");
}

TEST_F(ValuesTest, UnaryOperators)
{
    TprVarValue r;
    prUnaryOperation(TprOperation::Neg, I(5), r);
    EXPECT_EQ(Show(r), "Double:-5");
    prUnaryOperation(TprOperation::Not, B(true), r);
    EXPECT_EQ(Show(r), "Boolean:false");
    prUnaryOperation(TprOperation::Not, I(0), r);
    EXPECT_EQ(Show(r), "Integer:-1");
    prUnaryOperation(TprOperation::Not, N(), r);
    EXPECT_EQ(Show(r), "Null");
    prUnaryOperation(TprOperation::Plus, S("s"), r);
    EXPECT_EQ(Show(r), "String:s");
    EXPECT_THROW(prUnaryOperation(TprOperation::Neg, S("s"), r), plat::Exception);
}

TEST_F(ValuesTest, Conversions)
{
    EXPECT_EQ(prVarValueToString(B(true)), "true");
    EXPECT_EQ(prVarValueToString(D(1234.5)), "1234,5");
    EXPECT_EQ(prVarValueToString(N()), "");
    EXPECT_EQ(prVarValueToString(prVarOfDateTime(plat::EncodeDate(2004, 3, 5))), "05-03-2004");
    EXPECT_EQ(prVarValueToString(prVarOfDateTime(plat::EncodeDate(2004, 3, 5) + plat::EncodeTime(13, 5, 0, 0))),
              "05-03-2004 13:05:00");
    EXPECT_TRUE(prVarValueToBoolean(S("TRUE")));
    EXPECT_FALSE(prVarValueToBoolean(D(1e-13)));
    EXPECT_EQ(prVarValueToInteger(D(2.5)), 2);
    EXPECT_EQ(prVarValueToInteger(D(3.5)), 4);
    EXPECT_EQ(prVarValueToInteger(S("42")), 42);
    EXPECT_DOUBLE_EQ(prVarValueToDouble(S("1,25")), 1.25);
    EXPECT_DOUBLE_EQ(prVarValueToDateTime(S("05-03-2004")), plat::EncodeDate(2004, 3, 5));

    auto message = [](auto f) {
        try {
            f();
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    EXPECT_EQ(message([] { prVarValueToInteger(S("12a")); }),
              "Error while calculate expression:\r\n'12a' is not a valid integer value");
    EXPECT_EQ(message([] { prVarValueToBoolean(S("yes")); }),
              "Error while calculate expression:\r\nStrToBool: invalid string [yes]");
    EXPECT_EQ(message([] { prVarValueToDateTime(I(1)); }), "Error while calculate expression:\r\nInvalid value type");
    EXPECT_EQ(message([] { prVarValueToInteger(D(1e12)); }).rfind("Error while calculate expression:", 0), 0u);
    plat::Variant bad = plat::VarArrayOf({plat::Variant(1)});
    TprVarValue v;
    EXPECT_EQ(message([&] { prVarValueFromVariant(bad, v); }), "Invalid value type");
}

TEST_F(ValuesTest, VariantsBothWays)
{
    TprVarValue v;
    prVarValueFromVariant(plat::Null(), v);
    EXPECT_EQ(Show(v), "Null");
    prVarValueFromVariant(plat::Variant(static_cast<short>(3)), v);
    EXPECT_EQ(Show(v), "Integer:3");
    prVarValueFromVariant(plat::Variant(plat::Currency::FromDouble(2.5)), v);
    EXPECT_EQ(Show(v), "Double:2,5");
    prVarValueFromVariant(plat::VarFromDateTime(plat::EncodeDate(2004, 3, 5)), v);
    EXPECT_EQ(Show(v), "DateTime:05-03-2004 00:00:00");
    prVarValueFromVariant(plat::Variant(5000000000LL), v);
    EXPECT_EQ(Show(v), "Double:5000000000");
    EXPECT_EQ(prVarValueToVariant(S("a")).AsString(), "a");
    EXPECT_EQ(prVarValueToVariant(I(7)).VarType(), plat::varInteger);
    EXPECT_TRUE(prVarValueToVariant(N()).IsNull());
}

TEST_F(ValuesTest, FieldsByType)
{
    plat::TClientDataSet ds;
    ds.AddField("S", plat::TFieldType::ftString, 10);
    ds.AddField("I", plat::TFieldType::ftInteger);
    ds.AddField("L", plat::TFieldType::ftLargeint);
    ds.AddField("F", plat::TFieldType::ftFloat);
    ds.AddField("D", plat::TFieldType::ftDate);
    ds.AddField("B", plat::TFieldType::ftBoolean);
    ds.AddField("G", plat::TFieldType::ftGuid, 38);
    ds.CreateDataSet();
    ds.Append();
    ds.FieldByName("S")->SetAsString("ab");
    ds.FieldByName("I")->SetAsInteger(5);
    ds.FieldByName("L")->SetAsLargeInt(6000000000LL);
    ds.FieldByName("F")->SetAsFloat(1.5);
    ds.FieldByName("D")->SetAsDateTime(plat::EncodeDate(2004, 3, 5));
    ds.FieldByName("B")->SetAsBoolean(true);
    ds.FieldByName("G")->SetAsString("{00000000-0000-0000-0000-000000000001}");
    ds.Post();
    ds.Append();
    ds.Post();
    ds.First();
    TprVarValue v;
    const std::pair<const char*, const char*> expected[] = {
        {"S", "String:ab"}, {"I", "Integer:5"}, {"L", "Double:6000000000"}, {"F", "Double:1,5"},
        {"D", "DateTime:05-03-2004 00:00:00"}, {"B", "Boolean:true"}};
    for (const auto& [name, text] : expected) {
        prVarValueFromField(*ds.FieldByName(name), v);
        EXPECT_EQ(Show(v), text) << name;
    }
    try {
        prVarValueFromField(*ds.FieldByName("G"), v);
        ADD_FAILURE() << "a GUID field has no expression value";
    } catch (const plat::Exception& e) {
        EXPECT_STREQ(e.what(), "VarFromField : unknown field type");
    }
    ds.Next();
    prVarValueFromField(*ds.FieldByName("I"), v);
    EXPECT_EQ(Show(v), "Null");
}

TEST_F(ValuesTest, DisplayFormats)
{
    struct Case {
        const char* format;
        TprVarValue value;
        const char* expected;
    };
    const Case cases[] = {
        {"\\ds,0.00", D(1234.5), "1234,50"},
        {"\\ds.0.00", D(1234.5), "1234.50"},
        {"\\ts.\\ds,#,0.00", D(1234.5), "1.234,50"},
        {"0.00", I(7), "7,00"},
        {"#,0.00;-#,0.00", D(-1234.5), "-1 234,50"},
        {"", D(1.5), "1,5"},
        {"", I(12), "12"},
        {"$", I(12), "12 zł"},
        {"$0.00", D(12.345), "12,35 zł"},
        {"$0.00;x.000", D(1), "1,00 zł"},
        {"dd.mm.yyyy", Dt(2004, 3, 5), "05.03.2004"},
        {"", Dt(2004, 3, 5), "05-03-2004"},
        {"d mmmm yyyy", Dt(2004, 10, 5), "5 październik 2004"},
        {"\\lmnd mmmm yyyy", Dt(2004, 10, 5), "5 Oktober 2004"},
        {"", S("abc"), "abc"},
        {"00-000;0;_", S("12345"), "12-345"},
        {"x", B(true), "true"},
        {"0.00", N(), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(prFormatVarValue(c.format, c.value), c.expected) << c.format;
    EXPECT_EQ(plat::FormatSettings().DecimalSeparator, ',');
    EXPECT_EQ(plat::FormatSettings().ThousandSeparator, ' ');
    EXPECT_EQ(plat::FormatSettings().LongMonthNames[9], "październik");
}

TEST_F(ValuesTest, AlignmentCountsCharacters)
{
    EXPECT_EQ(prAlignRight("abcde", 3), "cde");
    EXPECT_EQ(prAlignLeft("abcde", 3), "abc");
    EXPECT_EQ(prAlignCenter("abcde", 3), "abc");
    EXPECT_EQ(prAlignCenter("ab", 7), "  ab   ");
    EXPECT_EQ(prAlignLeft("żółw", 6), "żółw  ");
    EXPECT_EQ(prAlignRight("łąka", 3), "ąka");
    EXPECT_EQ(prAlignRight("x", 0), "");
}

TEST_F(ValuesTest, FloatTextWithEitherSeparator)
{
    double d = 0;
    EXPECT_TRUE(prStrToFloatAnySep("1.25", d));
    EXPECT_DOUBLE_EQ(d, 1.25);
    EXPECT_TRUE(prStrToFloatAnySep("1,25", d));
    EXPECT_DOUBLE_EQ(d, 1.25);
    EXPECT_FALSE(prStrToFloatAnySep("1 000,5", d));
    plat::FormatSettings().DecimalSeparator = '.';
    EXPECT_TRUE(prStrToFloatAnySep("1,25", d));
    EXPECT_DOUBLE_EQ(d, 1.25);
}

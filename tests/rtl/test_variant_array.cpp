// Variant arrays: creation, bounds, element access, value semantics and resizing.
#include "platform/rtl/variant.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <vector>

using namespace plat;

namespace {

void ExpectVariantError(const std::function<void()>& action, const std::string& message, const char* what)
{
    try {
        action();
        ADD_FAILURE() << what << ": no exception";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.ClassName(), "EVariantError") << what;
        EXPECT_EQ(e.Message(), message) << what;
    }
}

std::string Described(const Variant& v)
{
    std::ostringstream os;
    os << v;
    return os.str();
}

// Values of every kind an element may hold: scalars, which an array keeps in its cells, and
// texts and arrays, which it keeps apart.
std::vector<Variant> ValuesOfEveryKind()
{
    return {Variant(),
            Null(),
            Variant(-7),
            Variant(static_cast<long long>(1) << 40),
            Variant(2.5),
            Variant(Currency::FromDouble(12.34)),
            VarFromDateTime(45000.25),
            Variant(true),
            Variant(std::string("ab")),
            Variant(std::string(100, 'x')),
            VarArrayOf({1, "nested"})};
}

} // namespace

TEST(VariantArray, AnElementReadsBackAsStoredWhateverItHeldBefore)
{
    const std::vector<Variant> values = ValuesOfEveryKind();
    for (const Variant& before : values)
        for (const Variant& after : values) {
            SCOPED_TRACE(Described(before) + " then " + Described(after));
            Variant a = VarArrayCreate({0, 2}, varVariant);
            a.PutElement({1}, before);
            const int index = 1;
            a.PutElement(&index, 1, after);
            const Variant read = a.GetElement({1});
            EXPECT_EQ(read.VarType(), after.VarType());
            EXPECT_EQ(Described(read), Described(after));
            Variant into = Variant(std::string("old text"));
            a.ReadElement(&index, 1, into);
            EXPECT_EQ(into.VarType(), after.VarType());
            EXPECT_EQ(Described(into), Described(after));
            EXPECT_TRUE(a.GetElement({0}).IsEmpty()); // the neighbours are untouched
            EXPECT_TRUE(a.GetElement({2}).IsEmpty());
        }
}

TEST(VariantArray, ScalarBitsStoredInPlaceReplaceAnyValue)
{
    for (const Variant& before : ValuesOfEveryKind())
        for (const Variant& scalar : {Variant(3), Variant(1.5), Variant(false), Null()}) {
            SCOPED_TRACE(Described(before) + " then " + Described(scalar));
            Variant v = before;
            v.SetScalarBits(scalar.VarType(), scalar.ScalarBits());
            EXPECT_EQ(v.VarType(), scalar.VarType());
            EXPECT_EQ(Described(v), Described(scalar));
            EXPECT_TRUE(v.TextView().empty());
            EXPECT_FALSE(v.IsArray());
        }
}

TEST(VariantArray, TextElementsAreValuesOfTheirOwn)
{
    Variant a = VarArrayCreate({0, 3}, varString);
    EXPECT_EQ(a.GetElement({3}).VarType(), varString);
    const std::string longText(200, 'q');
    a.PutElement({1}, longText);
    a.PutElement({2}, 7);
    Variant b = a;
    b.PutElement({1}, "short");
    b.PutElement({3}, longText + "!");
    EXPECT_EQ(a.GetElement({1}).AsString(), longText);
    EXPECT_EQ(a.GetElement({2}).AsString(), "7");
    EXPECT_EQ(a.GetElement({3}).AsString(), "");
    EXPECT_EQ(b.GetElement({1}).AsString(), "short");
    EXPECT_EQ(b.GetElement({3}).AsString(), longText + "!");

    VarArrayRedim(b, 5);
    EXPECT_EQ(b.GetElement({3}).AsString(), longText + "!");
    EXPECT_EQ(b.GetElement({5}).VarType(), varString);
    EXPECT_EQ(b.GetElement({5}).AsString(), "");
    EXPECT_EQ(VarArrayHighBound(a, 1), 3);
}

TEST(VariantArray, TypedArrayConvertsStoredValues)
{
    Variant a = VarArrayCreate({1, 3}, varInteger);
    EXPECT_EQ(a.VarType(), varArray | varInteger);
    EXPECT_TRUE(VarIsArray(a));
    EXPECT_EQ(VarArrayDimCount(a), 1);
    EXPECT_EQ(VarArrayLowBound(a, 1), 1);
    EXPECT_EQ(VarArrayHighBound(a, 1), 3);
    EXPECT_EQ(VarArrayGet(a, {2}).VarType(), varInteger); // elements start as zeros of their type

    VarArrayPut(a, "42", {3});
    const Variant e = VarArrayGet(a, {3});
    EXPECT_EQ(e.VarType(), varInteger);
    EXPECT_EQ(e.AsInteger(), 42);
    ExpectVariantError([&] { VarArrayPut(a, "abc", {1}); },
                       "Could not convert variant of type (String) into type (Integer)", "text into Integer array");

    Variant s = VarArrayCreate({0, 1}, varString);
    EXPECT_EQ(VarArrayGet(s, {0}).AsString(), "");
    s.PutElement({1}, 2.5);
    EXPECT_EQ(s.GetElement({1}).VarType(), varString);
}

TEST(VariantArray, MultipleDimensionsAndBounds)
{
    Variant a = VarArrayCreate({0, 1, -2, 2}, varVariant);
    EXPECT_EQ(a.DimCount(), 2);
    EXPECT_EQ(a.LowBound(2), -2);
    EXPECT_EQ(a.HighBound(2), 2);
    EXPECT_TRUE(a.GetElement({1, -2}).IsEmpty());

    // Every cell is separate: fill all, then read all back.
    for (int i = 0; i <= 1; ++i)
        for (int j = -2; j <= 2; ++j)
            a.PutElement({i, j}, i * 10 + j);
    for (int i = 0; i <= 1; ++i)
        for (int j = -2; j <= 2; ++j)
            EXPECT_EQ(a.GetElement({i, j}).AsInteger(), i * 10 + j) << i << "," << j;

    const std::string outOfBounds = "Variant or safe array index out of bounds";
    ExpectVariantError([&] { a.GetElement({2, 0}); }, outOfBounds, "first index too high");
    ExpectVariantError([&] { a.GetElement({0, -3}); }, outOfBounds, "second index too low");
    ExpectVariantError([&] { a.GetElement({0}); }, outOfBounds, "too few indices");
    ExpectVariantError([&] { a.PutElement({0, 0, 0}, 1); }, outOfBounds, "too many indices");
    ExpectVariantError([&] { a.LowBound(3); }, outOfBounds, "no third dimension");
    ExpectVariantError([&] { a.HighBound(0); }, outOfBounds, "dimension 0");

    const Variant four = VarArrayCreate({0, 1, 0, 1, 0, 1, 0, 1}, varVariant);
    EXPECT_EQ(four.DimCount(), 4);
}

TEST(VariantArray, CreationErrors)
{
    const std::string createError = "Error creating variant or safe array";
    struct Case { std::vector<int> bounds; TVarType type; const char* what; };
    const std::vector<Case> cases = {
        {{}, varVariant, "no bounds"},
        {{0, 1, 2}, varVariant, "odd bound count"},
        {{5, 3}, varVariant, "high bound below low bound - 1"},
        {{0, 1}, varEmpty, "Empty elements"},
        {{0, 1}, varNull, "Null elements"},
        {{0, 1}, varArray | varInteger, "array elements"},
        {{0, 100000, 0, 100000}, varVariant, "too many elements"},
    };
    for (const Case& c : cases)
        ExpectVariantError([&] { VarArrayCreate(c.bounds, c.type); }, createError, c.what);

    const Variant empty = VarArrayCreate({0, -1}, varVariant); // no elements, but an array
    EXPECT_EQ(VarArrayHighBound(empty, 1), -1);
    ExpectVariantError([&] { empty.GetElement({0}); }, "Variant or safe array index out of bounds", "empty array");
}

TEST(VariantArray, NotAnArray)
{
    const Variant v = 5;
    EXPECT_EQ(VarArrayDimCount(v), 0);
    EXPECT_FALSE(VarIsArray(v));
    ExpectVariantError([&] { VarArrayLowBound(v, 1); }, "Variant is not an array", "bounds of an Integer");
    ExpectVariantError([&] { VarArrayGet(Null(), {0}); }, "Variant is not an array", "element of Null");
}

TEST(VariantArray, ArrayOfAndNesting)
{
    const Variant inner = VarArrayOf({1, 2});
    const Variant a = VarArrayOf({1, "a", Null(), inner});
    EXPECT_EQ(a.VarType(), varArray | varVariant);
    EXPECT_EQ(VarArrayLowBound(a, 1), 0);
    EXPECT_EQ(VarArrayHighBound(a, 1), 3);
    EXPECT_EQ(a.GetElement({0}).VarType(), varInteger);
    EXPECT_EQ(a.GetElement({1}).AsString(), "a");
    EXPECT_TRUE(a.GetElement({2}).IsNull());
    EXPECT_EQ(a.GetElement({3}).GetElement({1}).AsInteger(), 2);
    EXPECT_EQ(VarArrayHighBound(VarArrayOf({}), 1), -1);
}

TEST(VariantArray, CopiesAreIndependentValues)
{
    Variant a = VarArrayOf({1, 2, 3});
    Variant b = a;
    b.PutElement({0}, 100);
    EXPECT_EQ(a.GetElement({0}).AsInteger(), 1);
    EXPECT_EQ(b.GetElement({0}).AsInteger(), 100);

    // A nested array copied out and changed leaves the outer one alone.
    Variant outer = VarArrayOf({VarArrayOf({1})});
    Variant inner = outer.GetElement({0});
    inner.PutElement({0}, 9);
    EXPECT_EQ(outer.GetElement({0}).GetElement({0}).AsInteger(), 1);

    // Changing the original after the copy does not reach the copy either.
    a.PutElement({2}, 30);
    EXPECT_EQ(b.GetElement({2}).AsInteger(), 3);
}

TEST(VariantArray, RedimKeepsElements)
{
    Variant a = VarArrayCreate({0, 4}, varInteger);
    for (int i = 0; i <= 4; ++i)
        a.PutElement({i}, i + 1);
    const Variant before = a;
    VarArrayRedim(a, 1);
    EXPECT_EQ(VarArrayHighBound(a, 1), 1);
    EXPECT_EQ(a.GetElement({1}).AsInteger(), 2);
    EXPECT_EQ(VarArrayHighBound(before, 1), 4); // a copy taken before keeps its size

    VarArrayRedim(a, 3);
    EXPECT_EQ(a.GetElement({1}).AsInteger(), 2);
    EXPECT_EQ(a.GetElement({3}).VarType(), varInteger);
    EXPECT_EQ(a.GetElement({3}).AsInteger(), 0);

    // Two dimensions: the last one changes, every row keeps its cells.
    Variant m = VarArrayCreate({1, 2, 1, 3}, varVariant);
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 3; ++j)
            m.PutElement({i, j}, i * 10 + j);
    m.Redim(4);
    for (int i = 1; i <= 2; ++i) {
        for (int j = 1; j <= 3; ++j)
            EXPECT_EQ(m.GetElement({i, j}).AsInteger(), i * 10 + j) << i << "," << j;
        EXPECT_TRUE(m.GetElement({i, 4}).IsEmpty());
    }
    ExpectVariantError([&] { VarArrayRedim(m, -1); }, "Error creating variant or safe array", "negative size");
}

// The packed form a dataset keeps its rows in: every kind of value comes back with its type and
// value, values kept as Variants are freed with their row, and a dataset holding every field
// type gives the same values through editing, filtering, reading other rows and searching.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/data/client_dataset.h"
#include "platform/data/packed_row.h"

using namespace plat;

namespace {

// Same type, and the same value: texts byte for byte, floating values bit for bit.
void ExpectSame(const Variant& got, const Variant& expected, size_t column)
{
    ASSERT_EQ(got.VarType(), expected.VarType()) << "column " << column;
    if (VarIsStr(expected)) {
        EXPECT_EQ(got.TextView(), expected.TextView()) << "column " << column;
    } else if (expected.VarType() == varDouble || expected.VarType() == varDate || expected.VarType() == varSingle) {
        EXPECT_EQ(std::signbit(got.AsDouble()), std::signbit(expected.AsDouble())) << "column " << column;
    }
    if (expected.VarType() == varDouble && std::isnan(expected.AsDouble())) {
        EXPECT_TRUE(std::isnan(got.AsDouble())) << "column " << column;
    } else if (!expected.IsArray()) {
        EXPECT_EQ(VarCompare(got, expected), 0) << "column " << column << ": " << got << " for " << expected;
    }
}

TEST(PackedRow, EveryKindOfValueComesBackAsItWas)
{
    const std::string long_text(100000, 'x');
    const std::vector<Variant> values = {
        Variant(), Null(), true, false,
        static_cast<short>(-32768), std::numeric_limits<int>::min(), std::numeric_limits<long long>::max(),
        -0.0, std::nan(""), 1.0 / 3, Currency::FromRaw(std::numeric_limits<int64_t>::min()),
        VarFromDateTime(-1.25), VarFromDateTime(45321.5),
        "", "Krzesło obrotowe", std::string("a\0b", 3), long_text,
        1.5f, static_cast<unsigned char>(200), static_cast<unsigned short>(65535), 4000000000u,
        static_cast<signed char>(-5),
        // Kinds kept as Variants of their own.
        VarAsType(Variant("szeroki"), varOleStr), VarArrayOf({1, "dwa", Null()}),
    };
    // A row of texts and scalars is written straight into its block; one with values to box is
    // built value by value (twice, the second time on the first's storage).
    const std::vector<Variant> unboxed(values.begin(), values.end() - 2);
    // Values read into storage that held others (a long text, an array, another type) come back
    // whole: nothing of the previous value is left in them.
    PackedRowBuilder builder;
    std::vector<Variant> unpacked = {VarArrayOf({1}), long_text};
    Variant reused = long_text;
    for (const auto* row_values : {&unboxed, &values, &values}) {
        const PackedRow row = builder.Pack(*row_values);
        ASSERT_EQ(row.Count(), row_values->size());
        for (size_t i = 0; i < row_values->size(); ++i) {
            ExpectSame(row.Value(i), (*row_values)[i], i);
            row.ReadValue(i, reused);
            ExpectSame(reused, (*row_values)[i], i);
            const size_t back = row_values->size() - 1 - i;
            row.ReadValue(back, reused);
            ExpectSame(reused, (*row_values)[back], back);
        }
        EXPECT_EQ(row.Value(99).VarType(), varEmpty);
        row.ReadValue(99, reused);
        EXPECT_EQ(reused.VarType(), varEmpty);
        row.Unpack(unpacked);
        ASSERT_EQ(unpacked.size(), row_values->size());
        for (size_t i = 0; i < row_values->size(); ++i)
            ExpectSame(unpacked[i], (*row_values)[i], i);
        std::reverse(unpacked.begin(), unpacked.end());
    }
    EXPECT_EQ(VarToStr(builder.Pack(values).Value(values.size() - 1).GetElement({1})), "dwa");
    EXPECT_EQ(builder.Pack({}).Count(), 0u);
    EXPECT_EQ(PackedRow().Value(0).VarType(), varEmpty);
}

TEST(PackedRow, ValuesKeptAsVariantsAreFreedWithTheirRow)
{
    struct Object : IDispatchLike {
        bool* freed;
        explicit Object(bool* f) : freed(f) {}
        ~Object() override { *freed = true; }
        Variant Invoke(const std::string&, DispatchKind, const std::vector<Variant>&) override { return {}; }
    };
    bool freed = false;
    PackedRowBuilder builder;
    {
        PackedRow row = builder.Pack({1, Variant(std::make_shared<Object>(&freed)), "tekst"});
        PackedRow moved = std::move(row);
        EXPECT_EQ(row.Count(), 0u);   // NOLINT: the moved-from row is empty
        EXPECT_EQ(moved.Value(1).VarType(), varDispatch);
        EXPECT_FALSE(freed);
    }
    EXPECT_TRUE(freed);
    // Values added to a row that is never finished are dropped with it.
    freed = false;
    builder.Add(Variant(std::make_shared<Object>(&freed)));
    builder.Clear();
    EXPECT_TRUE(freed);
    EXPECT_EQ(builder.Finish().Count(), 0u);
}

// A dataset of every field type: stored rows read, edited, filtered, searched and read by
// record number give back the values and types they were given.
TEST(PackedRow, DatasetOfEveryFieldTypeKeepsItsValues)
{
    TClientDataSet ds;
    const std::vector<std::pair<const char*, TFieldType>> fields = {
        {"S", TFieldType::ftString}, {"I", TFieldType::ftInteger}, {"M", TFieldType::ftSmallint},
        {"L", TFieldType::ftLargeint}, {"B", TFieldType::ftBoolean}, {"F", TFieldType::ftFloat},
        {"C", TFieldType::ftBCD}, {"D", TFieldType::ftDate}, {"T", TFieldType::ftDateTime},
        {"G", TFieldType::ftGuid}, {"O", TFieldType::ftMemo},
    };
    for (const auto& [name, type] : fields)
        ds.AddField(name, type, type == TFieldType::ftString ? 40 : 0);
    ds.CreateDataSet();
    const std::string memo(5000, 'm');
    const std::vector<Variant> first = {"Stół dębowy", 7, static_cast<short>(-3), 1LL << 40, true, 2.5,
                                        Currency::FromRaw(123456), VarFromDateTime(45000),
                                        VarFromDateTime(45000.25), "{A0EEBC99-9C0B-4EF8-BB6D-6BB9BD380A11}", memo};
    ds.AppendRecord(first);
    ds.AppendRecord({"Krzesło", 8, Null(), Null(), false, Null(), Null(), Null(), Null(), Null(), Null()});
    ds.First();
    auto expectRow = [&](const std::vector<Variant>& expected) {
        for (size_t i = 0; i < expected.size(); ++i)
            ExpectSame(ds.Fields(static_cast<int>(i))->Value(), expected[i], i);
    };
    expectRow(first);

    ds.Edit();
    ds.FieldByName("S")->SetAsString("Stół");
    ds.Post();
    std::vector<Variant> edited = first;
    edited[0] = "Stół";
    expectRow(edited);

    ds.SetFilter("B = TRUE AND O IS NOT NULL");
    ds.SetFiltered(true);
    EXPECT_EQ(ds.RecordCount(), 1);
    expectRow(edited);
    ds.SetFiltered(false);

    ASSERT_TRUE(ds.Locate("S", "krzesło", loCaseInsensitive));
    EXPECT_EQ(ds.FieldByName("I")->AsInteger(), 8);
    EXPECT_TRUE(ds.FieldByName("C")->IsNull());
    EXPECT_EQ(ds.Lookup("I", 7, "S;L").GetElement({1}).AsInt64(), 1LL << 40);
    ds.ReadRecord(1, [&] { expectRow(edited); });
}

} // namespace

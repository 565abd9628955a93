// A list that takes the amount limits each time it is read, as the card index's lists do after
// every open (their fields are new then), read again thousands of times: a save still runs one
// check of the record's value, ahead of the list's own handler, which runs once. The list holds no
// more memory after those readings than after a few (each reading added a check to the chain, so
// a save ran thousands of them and the memory grew without end), and a value above the limit is
// still refused.
#include <gtest/gtest.h>

#include <malloc.h>

#include "app/core/amount_limits.h"
#include "memory_table.h"
#include "platform/rtl/sysutils.h"

namespace {

// The bytes the process's heap holds in use.
size_t HeapBytesInUse()
{
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
}

TEST(AmountLimitsReopened, AListReadAgainAndAgainChecksEachSaveOnce)
{
    testsupport::MemoryTable list;
    list.AddField("Symbol", plat::TFieldType::ftString, 20);
    list.AddField("Ilosc", plat::TFieldType::ftBCD);
    list.AddField("Cena", plat::TFieldType::ftBCD);
    list.stored.push_back({plat::Variant("KRZ-01"), plat::Variant(plat::StrToCurr("1001")), plat::Variant(plat::StrToCurr("1"))});
    int ownHandler = 0;
    list.BeforePost = [&](plat::TDataSet&) { ++ownHandler; };
    list.AfterOpen = [](plat::TDataSet& ds) { app::LimitAmountFields(ds); };
    const auto reread = [&](int times) {
        for (int i = 0; i < times; ++i) {
            list.Close();
            list.Open();
        }
    };
    reread(20);
    const size_t before = HeapBytesInUse();
    reread(5000);
    const size_t after = HeapBytesInUse();
    EXPECT_LT(after, before + 4096) << "held " << after - before << " bytes more";

    // A save within the limits runs the list's own handler once; one above them is refused.
    list.Edit();
    list.FieldByName("Cena")->SetAsString("2");
    list.Post();
    EXPECT_EQ(ownHandler, 1);
    EXPECT_EQ(list.stored[0][2].AsCurrency(), plat::StrToCurr("2"));
    list.Edit();
    list.FieldByName("Cena")->SetAsString("999999999,99");
    EXPECT_THROW(list.Post(), app::EAmountTooLarge);
    EXPECT_EQ(ownHandler, 1);
    EXPECT_EQ(list.stored[0][2].AsCurrency(), plat::StrToCurr("2"));
    EXPECT_EQ(list.State(), plat::TDataSetState::dsEdit);
}

} // namespace

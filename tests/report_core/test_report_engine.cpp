// The engine over small templates: data bands, groups, headers and footers, keeping together,
// columns, page breaks, splits, subreports, passes and aggregates; the placed texts and
// positions are read back from the prepared pages.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/rtl/strings.h"
#include "report/core/engine/engine.h"

using namespace report;
using namespace enginetest;
using plat::Variant;

namespace {

std::vector<std::vector<Variant>> Numbers(int count)
{
    std::vector<std::vector<Variant>> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({Variant(i), Variant("Item " + std::to_string(i))});
    return rows;
}

} // namespace

TEST(ReportEngine, SimpleListPrintsOneRowPerRecord)
{
    TEngineReport r;
    auto* ds = new TTableDataSet(*r, "DS", {"N", "Name"}, Numbers(3));
    TfrxReportPage* page = AddPage(*r);
    auto* data = AddBand<TfrxMasterData>(page, "MasterData1", 40, 20);
    data->SetDataSet(ds);
    AddMemo(data, "Memo1", 0, 0, 200, 18, "[DS.\"Name\"] / [Line]");
    ASSERT_TRUE(r->BuildPreparedReport()) << r->Errors().Text();
    ASSERT_EQ(r->PreviewPages()->GetCount(), 1);
    const auto placed = PageObjects(*r->PreviewPages(), 0);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[0].text, "Item 1 / 1");
    EXPECT_EQ(placed[2].text, "Item 3 / 3");
    EXPECT_DOUBLE_EQ(placed[0].top, 0);
    EXPECT_DOUBLE_EQ(placed[1].top, 20);
    EXPECT_DOUBLE_EQ(placed[2].top, 40);
}

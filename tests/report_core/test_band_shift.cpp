// Objects of a band moved by the objects above them that grow: each by its shift mode, each once
// (below several that grow, as far as the one that asks most), and a band of many objects in
// rows that lean on each other is prepared at once.
#include <gtest/gtest.h>

#include <map>

#include "engine_fixture.h"

using namespace report;
using namespace enginetest;

namespace {

// A report of one title band: the objects given by name, left, top, width, height and shift
// mode; "Grows" (the first) stretches to its three lines.
struct TShiftCase {
    struct TObject {
        const char* name;
        double left, top, width, height;
        TfrxShiftMode mode = TfrxView::smAlways;
    };
    std::vector<TObject> objects;
};

// The tops of the objects as printed, by name.
std::map<std::string, double> PrintedTops(const TShiftCase& c, double* grownBy = nullptr)
{
    TEngineReport r;
    TfrxReportPage* page = AddPage(*r);
    auto* band = AddBand<TfrxReportTitle>(page, "ReportTitle1", 0, 400);
    for (const auto& o : c.objects) {
        const bool grows = std::string(o.name).rfind("Grows", 0) == 0;
        TfrxMemoView* memo = AddMemo(band, o.name, o.left, o.top, o.width, o.height, grows ? "a\r\nb\r\nc" : "x");
        memo->SetShiftMode(o.mode);
        if (grows)
            memo->SetStretchMode(TfrxStretcheable::smActualHeight);
    }
    EXPECT_TRUE(r->BuildPreparedReport()) << r->Errors().Text();
    std::map<std::string, double> tops;
    for (const TPlaced& p : PageObjects(*r->PreviewPages(), 0)) {
        tops[p.name] = p.top;
        if (grownBy && p.name == "Grows")
            *grownBy = p.height - c.objects.front().height;
    }
    return tops;
}

} // namespace

TEST(BandShift, EachModeMovesAsItsPartSays)
{
    double growth = 0;
    const auto tops = PrintedTops({{{"Grows", 0, 0, 245, 18},
                                    {"Always", 0, 20, 200, 18},
                                    {"Overlapped", 250, 0, 100, 18},
                                    {"Close", 0, 60, 90, 18, TfrxView::smWhenOverlapped},
                                    {"Far", 100, 200, 90, 18, TfrxView::smWhenOverlapped},
                                    {"Stays", 210, 40, 30, 18, TfrxView::smDontShift},
                                    {"BelowStays", 210, 60, 30, 18}}},
                                  &growth);
    ASSERT_GT(growth, 20);
    const double base = tops.at("Grows");
    // Moved as far as the text grew.
    EXPECT_DOUBLE_EQ(tops.at("Always") - base, 20 + growth);
    // Below an object that now reaches over it: moved to that object's bottom only.
    EXPECT_DOUBLE_EQ(tops.at("Close") - base, std::max(60.0, 20 + growth + 18));
    EXPECT_DOUBLE_EQ(tops.at("Far") - base, 200);
    EXPECT_DOUBLE_EQ(tops.at("Overlapped") - base, 0);
    // It stays, yet what lies below it moves.
    EXPECT_DOUBLE_EQ(tops.at("Stays") - base, 40);
    EXPECT_DOUBLE_EQ(tops.at("BelowStays") - base, 60 + growth);
}

// Below two objects that grow, an object moves once: as far as the taller growth asks, not by
// both growths added up (which also took time doubling with every row of such a lattice).
TEST(BandShift, AnObjectBelowSeveralMovesOnceAsFarAsTheMostAsks)
{
    double growth = 0;
    const auto tops = PrintedTops({{{"Grows", 0, 0, 100, 18},
                                    {"GrowsToo", 100, 0, 100, 18},
                                    {"Still", 200, 0, 100, 18},
                                    {"Footer", 0, 20, 300, 18},
                                    {"Under", 0, 40, 300, 18, TfrxView::smWhenOverlapped}}},
                                  &growth);
    const double base = tops.at("Grows");
    EXPECT_DOUBLE_EQ(tops.at("Footer") - base, 20 + growth);
    EXPECT_DOUBLE_EQ(tops.at("Under"), tops.at("Footer") + 18);
}

TEST(BandShift, RowsOfObjectsLeaningOnEachOtherArePreparedAtOnce)
{
    // 60 rows of bricks, each under two of the row above: 2^60 ways down from the first one.
    TShiftCase bricks;
    bricks.objects.push_back({"Grows", 0, 0, 40, 5});
    static std::vector<std::string> names;
    names.clear();
    names.reserve(60 * 8);
    for (int row = 1; row < 60; ++row)
        for (int i = 0; i < 8; ++i) {
            names.push_back("Brick" + std::to_string(row) + "_" + std::to_string(i));
            bricks.objects.push_back({names.back().c_str(), i * 40.0 + (row % 2) * 20, row * 6.0, 40, 5});
        }
    double growth = 0;
    const auto tops = PrintedTops(bricks, &growth);
    const double base = tops.at("Grows");
    ASSERT_GT(growth, 10);
    // The bricks below the one that grew move as far as it grew; the rest of the first rows stay.
    EXPECT_DOUBLE_EQ(tops.at("Brick59_0") - base, 59 * 6 + growth);
    EXPECT_DOUBLE_EQ(tops.at("Brick1_0") - base, 6 + growth);
    EXPECT_DOUBLE_EQ(tops.at("Brick1_7") - base, 6);
}

// What printers offer, apart from any queue: the virtual printer's answers and the mapping
// of a queue's paper sources and sides.
#include <gtest/gtest.h>

#include "platform/printing/printers.h"
#include "support/temp_dir.h"

using namespace plat;

TEST(PrinterInfo, VirtualPrinterDescribesItself)
{
    testsupport::TempDir dir;
    SetVirtualPrinterDir(dir.path());
    for (const std::string& name : {std::string(kVirtualPrinterName), std::string()}) {
        const PrinterInfo info = GetPrinterInfo(name);
        EXPECT_EQ(info.Name, kVirtualPrinterName);
        EXPECT_EQ(info.Model, kVirtualPrinterName);
        EXPECT_EQ(info.Location, dir.path());
        EXPECT_FALSE(info.Comment.empty());
        EXPECT_EQ(info.State, TPrinterState::Idle);
        EXPECT_EQ(info.Bins, (std::vector<TPrinterBin>{{kBinAuto, "Automatic", "auto"}}));
        EXPECT_EQ(info.DuplexModes, std::vector<TDuplexMode>{TDuplexMode::Simplex});
    }
    SetVirtualPrinterDir("");
}

TEST(PrinterInfo, PaperSourcesGetTheClassicBinCodes)
{
    const auto bins = BinsFromMediaSources({"auto", "top", "bottom", "manual", "tray-3", "upper", "by-pass-tray"});
    const std::vector<std::pair<int, std::string>> expected = {
        {7, "auto"}, {1, "top"}, {2, "bottom"}, {4, "manual"}, {256, "tray-3"}, {257, "upper"}, {258, "by-pass-tray"}};
    ASSERT_EQ(bins.size(), expected.size());
    for (size_t i = 0; i < bins.size(); ++i) {
        EXPECT_EQ(bins[i].Code, expected[i].first) << i;
        EXPECT_EQ(bins[i].Keyword, expected[i].second) << i;
    }
    EXPECT_EQ(BinsFromMediaSources({"lower", "upper"})[0].Code, kBinLower);
    EXPECT_EQ(BinsFromMediaSources({"lower", "upper"})[1].Code, kBinUpper);
    EXPECT_TRUE(BinsFromMediaSources({}).empty());
}

TEST(PrinterInfo, SidesBecomeDuplexModes)
{
    EXPECT_EQ(DuplexModesFromSides({"one-sided", "two-sided-long-edge", "two-sided-short-edge", "other"}),
              (std::vector<TDuplexMode>{TDuplexMode::Simplex, TDuplexMode::Vertical, TDuplexMode::Horizontal}));
    EXPECT_STREQ(SidesKeyword(TDuplexMode::Vertical), "two-sided-long-edge");
    EXPECT_STREQ(SidesKeyword(TDuplexMode::Horizontal), "two-sided-short-edge");
    EXPECT_STREQ(SidesKeyword(TDuplexMode::Simplex), "one-sided");
    EXPECT_EQ(static_cast<int>(TDuplexMode::Vertical), 2);
}

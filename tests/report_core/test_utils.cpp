// Report utilities: numbers under the register's forced formats and under ".", page ranges,
// bracketed expressions, splitting, streams, colours, areas, temporary files and image strips.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <iomanip>
#include <limits>
#include <random>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/sysutils.h"
#include "report/core/util/draw_utils.h"
#include "report/core/util/geometry.h"
#include "report/core/util/numbers.h"
#include "report/core/util/stream_utils.h"
#include "report/core/util/temp_files.h"
#include "report/core/util/text_utils.h"
#include "support/temp_dir.h"

using namespace report;

namespace {

// The formats the register forces at start-up, or the same with a "." decimal separator.
void ApplyFormats(char decimalSeparator)
{
    plat::ApplyForcedFormatSettings();
    plat::FormatSettings().DecimalSeparator = decimalSeparator;
}

std::vector<std::string> Lines(const plat::TStringList& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(list[i]);
    return out;
}

class Numbers : public ::testing::TestWithParam<char> {
protected:
    void SetUp() override { ApplyFormats(GetParam()); }
    void TearDown() override { plat::ResetFormatSettings(); }
    // The text with ',' standing for the current separator.
    std::string Local(std::string s) const
    {
        for (char& c : s)
            if (c == ',')
                c = GetParam();
        return s;
    }
};

} // namespace

TEST_P(Numbers, ParseFloatAcceptsBothSeparatorsAndBlanks)
{
    const struct {
        const char* text;
        double value;
    } good[] = {
        {"1 234,5", 1234.5}, {"1234.5", 1234.5}, {"1,5", 1.5}, {"-0.25", -0.25},
        {" 7 ", 7},          {"1 000 000", 1e6}, {"0,0001", 0.0001},
    };
    for (const auto& g : good)
        EXPECT_DOUBLE_EQ(frxParseFloat(g.text), g.value) << g.text;
    for (const char* bad : {"12,5.3", "", "abc", "1,2,3", "5 kg"})
        EXPECT_THROW(frxParseFloat(bad), plat::EConvertError) << bad;
}

TEST_P(Numbers, FloatToTextAndDotStr)
{
    EXPECT_EQ(frxFloatToText(3), "3");
    EXPECT_EQ(frxFloatToText(-12), "-12");
    EXPECT_EQ(frxFloatToText(3.14159), Local("3,14"));
    EXPECT_EQ(frxFloatToText(-2.5), Local("-2,50"));
    EXPECT_EQ(frxFloatToText(1234567.5), Local("1234567,50"));

    EXPECT_EQ(frxFloatToDotStr(2.5, 3), "2.500");
    EXPECT_EQ(frxFloatToDotStr(7.0, 2), "7");
    EXPECT_EQ(frxFloatToDotStr(-7.0, 2), "-7");
    EXPECT_EQ(frxFloatToDotStr(0.0, 2), "0");
    EXPECT_EQ(frxFloatToDotStr(1234567.891, 2), "1234567.89");
    EXPECT_EQ(frxFloatToDotStr(-0.125, 3), "-0.125");
    EXPECT_EQ(frxFloatToDotStr(1e15, 2), "1000000000000000");
}

// The exports write every coordinate through the fixed writer: it must give what the platform's
// Format gives for the same value, ties and carries included, whatever the separator.
TEST_P(Numbers, DotStrAgreesWithFormat)
{
    const auto formatted = [](double value, int decimals) {
        std::string s = value == 0                       ? "0"
                        : std::trunc(value) != value ? plat::Format("%." + std::to_string(decimals) + "f", {value})
                                                     : plat::Format("%.0f", {value});
        for (char& c : s)
            if (c == plat::FormatSettings().DecimalSeparator)
                c = '.';
        return s;
    };
    std::vector<double> values = {0.125, -0.125, 1.005, 2.675, 0.005, -0.005, 0.004999, -0.004, 999.995, 9.995,
                                  -999.999, 0.5, 1e-9, -1e-9, 123456789012.345, 999999999999999.9, 1e15 + 0.5,
                                  -1e16, 1e300, 4503599627370496.5, 841.89, 595.2755905511812, 0.1 + 0.2,
                                  // Whole numbers either side of the fixed writer's limit.
                                  7, -7, 1e9, -1e9, 123456789012345, -999999999999999, 1e15 - 1, -1e15 + 1, 1e15,
                                  -1e15, 1e15 + 2};
    std::mt19937_64 gen(5);
    std::uniform_real_distribution<double> unit(-1, 1);
    for (int i = 0; i < 20000; ++i)
        values.push_back(unit(gen) * std::pow(10.0, static_cast<int>(gen() % 12) - 3));
    for (int i = 0; i < 2000; ++i)
        values.push_back(static_cast<double>(static_cast<int>(gen() % 200000) - 100000) / 1000 + 0.005);
    // Page coordinates (pixels times 0.75 and offsets in points) and values a hair either side
    // of a tie at the last decimal.
    for (int i = 0; i < 4000; ++i) {
        const double tie = static_cast<double>(static_cast<int>(gen() % 2000000) - 1000000) / 1000 + 0.0005;
        values.push_back(static_cast<double>(gen() % 400000) / 100 * 0.75 + 28.35);
        for (double hair : {-1e-12, -1e-10, -1e-8, 1e-8, 1e-10, 1e-12})
            values.push_back(tie + hair);
    }
    for (double tie : {0.125, 0.375, -2.675, 1.005})
        for (double toward : {-1e9, 1e9})
            values.push_back(std::nextafter(tie, toward));
    for (double v : values)
        for (int decimals : {0, 2, 3, 6, 8}) {
            std::string appended = "x";
            frxAppendFloatDot(appended, v, decimals);
            ASSERT_EQ(appended, "x" + formatted(v, decimals)) << std::setprecision(17) << v << " " << decimals;
            char text[kFrxFloatDotRoom];
            ASSERT_EQ(std::string(text, frxPutFloatDot(text, v, decimals)), formatted(v, decimals));
        }
}

// A line's numbers are gathered in a buffer of kFrxFloatDotRoom chars each: the widest texts fit.
TEST_P(Numbers, PutFloatDotFitsItsRoom)
{
    for (double v : {-std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), -1e308 - 0.5,
                     -999999999999999.9, -0.000001})
        for (int decimals : {0, 6, 20}) {
            std::vector<char> text(kFrxFloatDotRoom + 1, '#');
            char* end = frxPutFloatDot(text.data(), v, decimals);
            ASSERT_LE(end - text.data(), static_cast<std::ptrdiff_t>(kFrxFloatDotRoom)) << v << " " << decimals;
            EXPECT_EQ(text.back(), '#');
            std::string appended;
            frxAppendFloatDot(appended, v, decimals);
            EXPECT_EQ(std::string(text.data(), end), appended);
        }
}

INSTANTIATE_TEST_SUITE_P(RegisterAndDot, Numbers, ::testing::Values(',', '.'));

TEST(PageNumbers, Ranges)
{
    const struct {
        const char* text;
        int last;
        std::vector<std::string> pages;
    } cases[] = {
        {"1, 3 ,5-7", 10, {"1", "3", "5", "6", "7"}},
        {"4-", 6, {"4", "5", "6"}},
        {"7-5", 10, {}},
        {"", 10, {}},
        {"2,2,1", 10, {"2", "2", "1"}},
        {"5-999999999", 8, {"5", "6", "7", "8"}},
        {"12", 8, {"12"}},
    };
    plat::TStringList list;
    for (const auto& c : cases) {
        frxParsePageNumbers(c.text, list, c.last);
        EXPECT_EQ(Lines(list), c.pages) << c.text;
    }
    try {
        frxParsePageNumbers("1,x", list, 5);
        ADD_FAILURE() << "accepted";
    } catch (const plat::EConvertError& e) {
        EXPECT_STREQ(e.what(), "'x' is not a valid integer value");
    }
    EXPECT_THROW(frxParsePageNumbers("-3", list, 5), plat::EConvertError);
}

TEST(TextUtils, SplitAndReplace)
{
    const struct {
        const char* text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"a,,b", {"a", "", "b"}}, {"a,b,", {"a", "b"}}, {",a", {"", "a"}}, {"", {}}, {"abc", {"abc"}},
    };
    plat::TStringList list;
    list.Add("old");
    for (const auto& c : cases) {
        frxSplitString(c.text, list, ',');
        EXPECT_EQ(Lines(list), c.pieces) << c.text;
    }
    EXPECT_EQ(frxReplaceChar("a.b.c", '.', '-'), "a-b-c");
    EXPECT_EQ(frxSlashesToBackslashes("C:/a/b"), "C:\\a\\b");
}

TEST(TextUtils, ExtractBracketed)
{
    const struct {
        const char* text;
        const char* open;
        const char* close;
        int start;
        const char* inner;
        int confirmedStart;
        int end;
    } cases[] = {
        {"[a[b]c]", "[", "]", 1, "a[b]c", 1, 7},
        {"['x]y']", "[", "]", 1, "'x]y'", 1, 7},
        {"[\"x]\"]", "[", "]", 1, "\"x]\"", 1, 6},
        {"ab[c]", "[", "]", 1, "", 1, 1},            // no opening delimiter at the start
        {"ab[c]", "[", "]", 3, "c", 3, 5},
        {"[abc", "[", "]", 1, "ab", 1, 4},           // never closes
        {"<%a<%b%>%>x", "<%", "%>", 1, "a<%b%>", 1, 10},
        {"[ą[ę]ż]", "[", "]", 1, "ą[ę]ż", 1, 10},     // positions count UTF-8 bytes
        {"", "[", "]", 1, "", 1, 1},
        {"[a]", "[", "]", 9, "", 9, 9},
    };
    for (const auto& c : cases) {
        int start = c.start, end = -1;
        EXPECT_EQ(frxExtractBracketed(c.text, c.open, c.close, start, end), c.inner) << c.text;
        EXPECT_EQ(start, c.confirmedStart) << c.text;
        EXPECT_EQ(end, c.end) << c.text;
    }
    int start = 1, end = 0;
    EXPECT_EQ(frxExtractBracketedW(u"[ą[ę]ż]", u"[", u"]", start, end), u"ą[ę]ż");
    EXPECT_EQ(end, 7);
    start = 1;
    EXPECT_EQ(frxExtractBracketedW(u"<ab", u"<", u">", start, end), u"a");
    EXPECT_EQ(end, 3);
}

TEST(StreamUtils, Crc32AndHex)
{
    plat::TStringStream s("123456789");
    s.SetPosition(4);
    EXPECT_EQ(frxStreamCRC32(s), 0xCBF43926u);
    EXPECT_EQ(s.Position(), 4);
    plat::TStringStream empty;
    EXPECT_EQ(frxStreamCRC32(empty), 0u);

    plat::TStringStream bytes(std::string("\x00\xff\x10\xab", 4));
    EXPECT_EQ(frxStreamToHex(bytes), "00FF10AB");

    const struct {
        const char* hex;
        std::string result; // over a stream that held "ZZZZZZ"
    } cases[] = {
        {"41a2", std::string("A\xa2ZZZZ")},
        {"414", std::string("AZZZZZ")},          // odd last digit ignored
        {"41G242", std::string("AZZZZZ")},       // stops at the first non-hex pair
        {"", std::string("ZZZZZZ")},
    };
    for (const auto& c : cases) {
        plat::TStringStream target("ZZZZZZ");
        target.SetPosition(6);
        frxHexToStream(c.hex, target);
        EXPECT_EQ(target.DataString(), c.result) << c.hex;
    }
}

TEST(DrawUtils, ColorToHtml)
{
    EXPECT_EQ(frxColorToHTML(plat::clRed), "#FF0000");
    EXPECT_EQ(frxColorToHTML(plat::RGB(1, 0xAB, 0x3C)), "#01AB3C");
    EXPECT_EQ(frxColorToHTML(plat::clBtnFace), frxColorToHTML(plat::GetSysColor(plat::COLOR_BTNFACE)));
}

TEST(Geometry, OverlapsUseTheTolerance)
{
    const TfrxRectArea a(0, 0, 10, 10);
    const struct {
        double left, right;
        bool overlaps;
    } cases[] = {
        {10, 20, false},       // touching edges
        {9.99995, 20, false},  // 0.00005 overlap
        {9.999, 20, true},
        {-5, 0.00005, false},
        {-5, 0.5, true},
        {2, 3, true},
    };
    for (const auto& c : cases) {
        const TfrxRectArea b(c.left, c.left, c.right, c.right);
        EXPECT_EQ(a.OverlapsX(b), c.overlaps) << c.left << " " << c.right;
        EXPECT_EQ(a.OverlapsY(b), c.overlaps) << c.left << " " << c.right;
    }
    EXPECT_EQ(a.IntersectX(TfrxRectArea(10, 0, 20, 5)), nullptr);
    const auto common = a.IntersectX(TfrxRectArea(4, 3, 20, 5));
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(common->Left, 4);
    EXPECT_EQ(common->Right, 10);
    EXPECT_EQ(common->Top, 0);
    EXPECT_EQ(common->Bottom, 0);
    const TfrxFloatRect r = frxMakeRect(1, 2, 3, 4);
    EXPECT_EQ(r.Bottom, 4);
    EXPECT_EQ(frxMakePoint(5, 6).Y, 6);
}

TEST(TempFiles, CreatedInTheGivenOrSystemFolder)
{
    testsupport::TempDir dir;
    const testsupport::SystemTempFolder system(dir.file("system"));
    const std::string a = frxCreateTempFileIn(dir.path());
    const std::string b = frxCreateTempFileIn(dir.path() + "/");
    const std::string c = frxCreateTempFile();
    const std::string d = frxCreateTempFileIn("");
    for (const std::string& name : {a, b, c, d}) {
        const QFileInfo info(QString::fromStdString(name));
        EXPECT_TRUE(info.exists()) << name;
        EXPECT_EQ(info.size(), 0) << name;
        EXPECT_TRUE(info.fileName().startsWith("fr")) << name;
    }
    EXPECT_NE(a, b);
    EXPECT_EQ(QFileInfo(QString::fromStdString(a)).absolutePath(), QFileInfo(QString::fromStdString(b)).absolutePath());
    EXPECT_EQ(QFileInfo(QString::fromStdString(a)).absolutePath().toStdString(), dir.path());
    EXPECT_EQ(QFileInfo(QString::fromStdString(c)).absolutePath(), QDir::tempPath());
    EXPECT_EQ(QFileInfo(QString::fromStdString(d)).absolutePath(), QDir::tempPath());
    QFile::remove(QString::fromStdString(c));
    QFile::remove(QString::fromStdString(d));
    EXPECT_THROW(frxCreateTempFileIn(dir.file("missing")), plat::EFCreateError);

    EXPECT_EQ(frxGetTempPath().back(), '/');
    EXPECT_EQ(frxGetModuleFolder().back(), '/');
    EXPECT_EQ(frxGetModuleFolder() + QFileInfo(QString::fromStdString(frxGetModuleFileName())).fileName().toStdString(),
              frxGetModuleFileName());
    EXPECT_TRUE(frxDirectoryExists(dir.path()));
    EXPECT_FALSE(frxDirectoryExists(a));
    EXPECT_FALSE(frxDirectoryExists(""));
}

namespace {

// A strip of 16x16 tiles on a magenta background, tile i filled at its centre with colour i.
std::unique_ptr<plat::TBitmap> Strip(int tiles, int rows = 1)
{
    auto strip = std::make_unique<plat::TBitmap>(16 * tiles, 16 * rows);
    QImage& image = strip->Image();
    image.fill(QColor(255, 0, 255));
    for (int r = 0; r < rows; ++r)
        for (int t = 0; t < tiles; ++t)
            for (int y = 4; y < 12; ++y)
                for (int x = 4; x < 12; ++x)
                    image.setPixel(t * 16 + x, r * 16 + y, qRgb(10 * (r * tiles + t + 1), 0, 0));
    return strip;
}

int TileNumber(const QImage& tile)
{
    return qRed(tile.pixel(8, 8)) / 10;
}

} // namespace

TEST(DrawUtils, AssignImagesCutsStripsIntoOneOrTwoLists)
{
    const auto strip = Strip(4);
    TfrxImageList one(16, 16);
    frxAssignImages(*strip, 16, 16, one);
    ASSERT_EQ(one.Count(), 4);
    EXPECT_EQ(TileNumber(one.Image(3)), 4);
    EXPECT_EQ(qAlpha(one.Image(0).pixel(0, 15)), 0);   // the background is see-through
    EXPECT_EQ(qAlpha(one.Image(0).pixel(8, 8)), 255);

    TfrxImageList first(16, 16), second(16, 16);
    frxAssignImages(*strip, 16, 16, first, &second);
    ASSERT_EQ(first.Count(), 2);
    ASSERT_EQ(second.Count(), 2);
    EXPECT_EQ(TileNumber(first.Image(1)), 3);
    EXPECT_EQ(TileNumber(second.Image(1)), 4);

    TfrxImageList rows(16, 16);
    frxAssignImages(*Strip(3, 2), 16, 16, rows);
    ASSERT_EQ(rows.Count(), 6);
    EXPECT_EQ(TileNumber(rows.Image(4)), 5);
}

TEST(DrawUtils, MaskedAndTransparentBitmapsShowTheBackgroundThrough)
{
    QImage target(40, 40, QImage::Format_RGB32);
    target.fill(Qt::blue);
    plat::TCanvas canvas(&target);
    const auto strip = Strip(1);
    frxDrawBitmapMasked(canvas, 2, 2, strip.get());
    frxDrawBitmapMasked(canvas, 0, 0, nullptr);
    EXPECT_EQ(target.pixel(3, 3), qRgb(0, 0, 255));
    EXPECT_EQ(target.pixel(10, 10), qRgb(10, 0, 0));

    target.fill(Qt::blue);
    frxDrawTransparentBitmap(canvas, plat::TRect{0, 0, 32, 32}, *strip, plat::RGB(255, 0, 255), false);
    EXPECT_EQ(target.pixel(1, 1), qRgb(0, 0, 255));
    EXPECT_EQ(target.pixel(16, 16), qRgb(10, 0, 0)); // stretched twice
    EXPECT_EQ(target.pixel(36, 36), qRgb(0, 0, 255));
}

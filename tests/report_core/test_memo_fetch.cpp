// A text object's data while printing: display formats laid out as the platform's Format lays
// them out, lines that name their content, and printed texts that follow scripts, formats and
// data changed between rows and runs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "engine_fixture.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/widestrings/wide_conversions.h"
#include "report/core/widestrings/widestrings.h"

using namespace report;
using namespace enginetest;
using plat::Variant;

namespace {

std::string FormatNumber(const std::string& picture, const Variant& value)
{
    TfrxFormat format;
    format.SetKind(TfrxFormat::fkNumeric);
    format.FormatStr = picture;
    return format.FormatValue(value);
}

} // namespace

TEST(MemoFetch, NumericPicturesGiveFormatsText)
{
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> values = {0.0, -0.0, 1.0, -1.0, 0.5, 2.675, -2.675, 0.005, -0.004, 0.125, 1.005,
                                        31.5, 1234567.891, -1234567.5, 999.995, 0.1 + 0.2, 1e15, 4.5e15, 9e15,
                                        1e17, 1e19, -1e21, 123456789012.34, 5e-7, 1e-320, inf, -inf,
                                        std::numeric_limits<double>::quiet_NaN()};
    const std::vector<std::string> pictures = {"%2.2n", "%n", "%.0n", "%.6n", "%-14.3f", "%f", "%12.2N zł",
                                               "Kwota: %.1f;", "%e", "%.4e", "%g", "%.3G", "%7.7n"};
    for (const std::string& picture : pictures)
        for (double v : values)
            EXPECT_EQ(FormatNumber(picture, Variant(v)), plat::Format(picture, {v})) << picture << " " << v;

    // Values of many magnitudes and decimals, as data sets give them.
    std::mt19937_64 random(19);
    std::uniform_int_distribution<long long> units(-2000000000000LL, 2000000000000LL);
    std::uniform_int_distribution<int> scale(0, 8);
    for (int i = 0; i < 20000; ++i) {
        const double v = static_cast<double>(units(random)) / std::pow(10.0, scale(random));
        for (const char* picture : {"%2.2n", "%.3f", "%.0n"})
            ASSERT_EQ(FormatNumber(picture, Variant(v)), plat::Format(picture, {v})) << picture << " " << v;
        ASSERT_EQ(TfrxFormat().FormatValue(Variant(v)), Variant(v).AsString()) << v;
        ASSERT_EQ(TfrxFormat().FormatValue(Variant(std::trunc(v))), Variant(std::trunc(v)).AsString()) << v;
    }
}

TEST(MemoFetch, NumericPicturesThatFormatRefusesOrReadsOtherwise)
{
    // Pictures outside one plain float specifier go to Format, errors included.
    for (const char* picture : {"%*.*n", "%0:n", "%5-n", "%", "%n %n", "%%n", "%m", "%s", "100%"}) {
        std::string expected, got;
        try {
            expected = plat::Format(picture, {12.5});
        } catch (const plat::EConvertError& e) {
            expected = "error";
        }
        try {
            got = FormatNumber(picture, Variant(12.5));
        } catch (const plat::EConvertError& e) {
            got = "error";
        }
        EXPECT_EQ(got, expected) << picture;
    }
    // A picture changed after use is read again; separators are replaced as before.
    TfrxFormat format;
    format.SetKind(TfrxFormat::fkNumeric);
    format.FormatStr = "%2.2n";
    EXPECT_EQ(format.FormatValue(Variant(1234.5)), "1 234,50");
    format.FormatStr = "%.1f";
    format.DecimalSeparator = ".";
    EXPECT_EQ(format.FormatValue(Variant(1234.5)), "1234.5");
    format.FormatStr = "%.2n";
    format.ThousandSeparator = "'";
    EXPECT_EQ(format.FormatValue(Variant(-1234567.125)), "-1'234'567.13");
    EXPECT_EQ(format.FormatValue(plat::Null()), "");
    // Added to a text: the separators of the text before it stay; a value that is not a number
    // leaves the text as it was.
    std::string text = "1 000,5 = ";
    format.AppendValue(Variant(-1234567.125), text);
    format.AppendValue(plat::Null(), text);
    EXPECT_EQ(text, "1 000,5 = -1'234'567.13");
    EXPECT_ANY_THROW(format.AppendValue(Variant("abc"), text));
    EXPECT_EQ(text, "1 000,5 = -1'234'567.13");
}

TEST(MemoFetch, LinesNameTheirContent)
{
    TWideStrings lines;
    const uint64_t empty = lines.Stamp();
    lines.SetText(u"a\r\nb");
    const uint64_t set = lines.Stamp();
    EXPECT_NE(set, empty);
    const TWideStrings copy = lines;
    EXPECT_EQ(copy.Stamp(), set);
    // Every change, even to the same content, gives a new stamp.
    std::vector<std::function<void(TWideStrings&)>> changes = {
        [](TWideStrings& l) { l.SetText(u"a\r\nb"); }, [](TWideStrings& l) { l.Put(0, u"x"); },
        [](TWideStrings& l) { l.PutObject(0, 7); },    [](TWideStrings& l) { l.Add(u"c"); },
        [](TWideStrings& l) { l.Delete(0); },          [](TWideStrings& l) { l.Clear(); },
        [](TWideStrings& l) { l.AddStrings(l); },      [](TWideStrings& l) { l.ReadUTF8({"q"}); },
    };
    uint64_t last = set;
    for (auto& change : changes) {
        change(lines);
        EXPECT_NE(lines.Stamp(), last);
        EXPECT_NE(lines.Stamp(), set);
        last = lines.Stamp();
    }

    // Conversion into kept storage says when the text comes back byte for byte.
    std::u16string out = u"x";
    EXPECT_TRUE(frxAppendUTF8ToWide(out, "Zażółć 😀"));
    EXPECT_EQ(out, u"xZażółć 😀");
    for (const char* inexact : {"\xB9", "a\xED\xA0\x80", "\xC3"}) {
        out.clear();
        EXPECT_FALSE(frxAppendUTF8ToWide(out, inexact)) << inexact;
        EXPECT_EQ(out, frxUTF8ToWide(inexact));
    }
}

namespace {

// A report with a data set of three rows and one text object on its data band.
struct MemoFetchRun : ::testing::Test, TOneMemoList {
    MemoFetchRun()
        : TOneMemoList({"N", "Name", "Amount"},
                       {{Variant(1), Variant("Łódź"), Variant(1234.5)},
                        {Variant(2), Variant("a\r\nb"), plat::Null()},
                        {Variant(3), Variant("c\xED\xA0\x80"), Variant(2.675)}},
                       "[DS.\"Name\"]")
    {
    }
    void SetScript(const std::string& text) { TOneMemoList::SetScript("PascalScript", text); }
};

} // namespace

TEST_F(MemoFetchRun, StoredTextIsTheLinesAsPrinted)
{
    // Line breaks, Polish letters and a surrogate half in the values; a template ending in a break.
    memo->SetText(u"<[DS.\"Name\"]>\r\n");
    std::vector<std::string> stored;
    r->OnAfterPrint = [&](TfrxReportComponent* c) {
        if (c == memo) stored.push_back(memo->StoredText());
    };
    ASSERT_TRUE(r->BuildPreparedReport()) << Errors();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0], "<Łódź>");
    EXPECT_EQ(stored[1], "<a\r\nb>");
    EXPECT_EQ(stored[2], frxWideToUTF8(frxUTF8ToWide("<c\xED\xA0\x80>")));
    // Back to the template afterwards.
    EXPECT_EQ(memo->StoredText(), "<[DS.\"Name\"]>");
}

TEST_F(MemoFetchRun, FormatsAndTextsChangedBetweenRowsAndRuns)
{
    memo->SetText(u"[DS.\"Amount\"]");
    memo->DisplayFormat()->SetKind(TfrxFormat::fkNumeric);
    memo->DisplayFormat()->FormatStr = "%2.2n";
    memo->SetOnBeforePrint("Memo1BeforePrint");
    SetScript("procedure Memo1BeforePrint(Sender: TfrxComponent);\n"
              "begin\n"
              "  if <DS.\"N\"> = 3 then Memo1.DisplayFormat.FormatStr := '%.3f';\n"
              "  if <DS.\"N\"> = 2 then Memo1.Lines.Text := '[DS.\"N\"]!';\n"
              "end;\n"
              "begin\nend.");
    ASSERT_TRUE(r->BuildPreparedReport()) << Errors();
    EXPECT_EQ(AllTexts(*r->PreviewPages()), "1 234,50,2,00!,2,675");

    // A picture set between runs holds; a Null is 0 or nothing by ConvertNulls.
    memo->DisplayFormat()->FormatStr = "%.1n zł";
    SetScript("begin\nend.");
    r->EngineOptions()->SetConvertNulls(true);
    ASSERT_TRUE(r->BuildPreparedReport()) << Errors();
    EXPECT_EQ(AllTexts(*r->PreviewPages()), "1 234,5 zł,0,0 zł,2,7 zł");
    r->EngineOptions()->SetConvertNulls(false);
    ASSERT_TRUE(r->BuildPreparedReport()) << Errors();
    EXPECT_EQ(AllTexts(*r->PreviewPages()), "1 234,5 zł,,2,7 zł");
}

TEST_F(MemoFetchRun, ScriptValueAfterFetchingIsThePrintedValue)
{
    // Fields read straight from the data set from the second row on, highlight conditions and
    // events after fetching all see this row's value; Memo2 shows what Memo1's event saw.
    memo->SetText(u"[DS.\"N\"]");
    memo->SetOnAfterData("Memo1AfterData");
    AddMemo(data, "Memo2", 0, 20, 300, 18, "");
    auto* memo3 = AddMemo(data, "Memo3", 0, 40, 300, 18, "[<DS.\"N\"> * 10]");
    memo3->Highlight()->SetCondition("Value = 30");
    auto* memo4 = AddMemo(data, "Memo4", 0, 60, 300, 18, "[DS.\"N\"]");
    memo4->Highlight()->SetCondition("Value = 2");
    SetScript("procedure Memo1AfterData(Sender: TfrxComponent);\n"
              "begin\n"
              "  Memo2.Text := 'v' + VarToStr(Value);\n"
              "end;\n"
              "begin\nend.");
    std::string active;
    r->OnAfterPrint = [&](TfrxReportComponent* c) {
        if (c == memo4) active += std::string(memo3->HighlightActive() ? "1" : "0") + (memo4->HighlightActive() ? "1" : "0");
    };
    ASSERT_TRUE(r->BuildPreparedReport()) << Errors();
    EXPECT_EQ(AllTexts(*r->PreviewPages()), "1,v1,10,1,2,v2,20,2,3,v3,30,3");
    EXPECT_EQ(active, "000110");
}

TEST_F(MemoFetchRun, TemplateTextComesBackAfterEveryRowAndRun)
{
    // The printed lines replace the template's only while an object prints: a template changed
    // between runs prints and comes back as changed, a text set by a script for one row is gone
    // at the next.
    memo->SetText(u"[DS.\"N\"]");
    ASSERT_TRUE(r->BuildPreparedReport()) << Errors();
    EXPECT_EQ(AllTexts(*r->PreviewPages()), "1,2,3");
    EXPECT_EQ(memo->Text(), u"[DS.\"N\"]\r\n");

    memo->SetText(u"<[DS.\"N\"]>\r\n[DS.\"Amount\"]");
    memo->SetOnBeforePrint("Memo1BeforePrint");
    SetScript("procedure Memo1BeforePrint(Sender: TfrxComponent);\n"
              "begin\n"
              "  if <DS.\"N\"> = 1 then Memo1.Text := 'raz [DS.\"N\"]';\n"
              "end;\n"
              "begin\nend.");
    ASSERT_TRUE(r->BuildPreparedReport()) << Errors();
    EXPECT_EQ(AllTexts(*r->PreviewPages()), "raz 1,<2>\r\n0,<3>\r\n2,675");
    EXPECT_EQ(memo->Text(), u"<[DS.\"N\"]>\r\n[DS.\"Amount\"]\r\n");
}

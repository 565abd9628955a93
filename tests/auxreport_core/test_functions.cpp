// Built-in functions, object functions of data sources and groups, and numbers in words.
#include <gtest/gtest.h>

#include "auxreport/core/expr/numbers_in_words.h"
#include "auxreport/core/expr/parser.h"
#include "auxreport/core/util/datasets.h"
#include "register_formats.h"
#include "support/limited_run.h"

using namespace auxreport;
using auxtest::Show;

namespace {

class FunctionsTest : public auxtest::RegisterFormatsTest {
protected:
    auxtest::StubHost host;
    TprParser parser{&host};

    std::string Value(const std::string& text) { return Show(auxtest::Calc(parser, text)); }
    std::string Error(const std::string& text) { return auxtest::ErrorOf(parser, text); }
};

// A data source written in program code: two records with the fields "Name" and "Qty".
class TwoRecords : public TprDataset {
public:
    int index = 0;
    bool GetActive() override { return true; }
    bool GetEof() override { return index >= 2; }
    int GetRecordCount() override { return 2; }
    void GetFieldValue(const std::string& name, plat::Variant& value) override
    {
        if (name == "Name")
            value = plat::Variant(index == 0 ? "first" : "second");
        else if (name == "Qty")
            value = plat::Variant(index + 10);
    }
    void Open() override {}
    void First() override { index = 0; }
    void Next() override { ++index; }
    void Prior() override { --index; }
    void GetFieldNames(std::vector<std::string>& names) override { names = {"Name", "Qty"}; }
};

class Group : public plat::TComponent, public IprExprGroup {
public:
    int GroupLineNo() override { return 4; }
    plat::Variant GetGroupValue() override { return plat::Variant("G1"); }
};

} // namespace

TEST_F(FunctionsTest, DatesAndYearMonthNumbers)
{
    const std::pair<const char*, const char*> cases[] = {
        {"GetYM(\"15-03-2004\")", "Integer:200403"},
        {"GetYM(3, 2004)", "Integer:200403"},
        {"IncYM(200312, 1)", "Integer:200401"},
        {"IncYM(200301, -3)", "Integer:200210"},
        {"IncYM(200301, 0-25)", "Integer:200012"},
        {"GetYear(200403)", "Integer:2004"},
        {"GetMonth(200403)", "Integer:3"},
        {"GetYear(\"15-03-2004\")", "Integer:2004"},
        {"GetDay(\"05-03-2004\")", "Integer:5"},
        {"DaysBetween(\"05-03-2004\", \"05-03-2004\")", "Integer:1"},
        {"DaysBetween(\"06-03-2004\", \"05-03-2004\")", "Integer:0"},
        {"DaysBetween(\"01-03-2004\", \"05-03-2004\")", "Integer:5"},
        {"MonthsBetween(\"01-01-2004\", \"25-02-2004\")", "Integer:2"},
        {"MonthsBetween(\"25-02-2004\", \"01-01-2004\")", "Integer:2"},
        {"MonthsBetween(\"01-01-2004\", \"20-02-2004\")", "Integer:1"},
        {"HourBetween(\"05-03-2004\", \"06-03-2004\")", "Integer:24"},
        {"HourBetween(\"05-03-2004\", \"05-03-2004\", \"08:00\", \"10:30\")", "Integer:2"},
        {"HourBetween(\"05-03-2004\", \"05-03-2004\", \"08:00\")", "Integer:-8"},
        {"IncMonth(\"31-01-2004\", 1)", "DateTime:29-02-2004 00:00:00"},
        {"IncDay(\"28-02-2004\", 2)", "DateTime:01-03-2004 00:00:00"},
        {"GetFirstDayMonth(\"15-03-2004\")", "DateTime:01-03-2004 00:00:00"},
        {"GetFirstDayMonth(200402)", "DateTime:01-02-2004 00:00:00"},
        {"GetLastDayMonth(200402)", "DateTime:29-02-2004 00:00:00"},
        {"GetLastDayMonth(2, 2100)", "DateTime:28-02-2100 00:00:00"},
        {"GetLastDayMonth(2, 1900)", "DateTime:28-02-1900 00:00:00"},
        {"GetLastDayMonth(12, 2003)", "DateTime:31-12-2003 00:00:00"},
        {"GetDateFromYM(200403, 5)", "DateTime:05-03-2004 00:00:00"},
        {"GetMonthName(10)", "String:Oktober"},
        {"GetMonthName(13)", "String:"},
        {"GetMonthName(0)", "String:"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Value(text), expected) << text;
    EXPECT_EQ(Error("GetDateFromYM(200402, 30)"),
              "Error while calculate expression:\r\nInvalid argument to date encode");
    EXPECT_EQ(auxtest::Calc(parser, "DateTime()").vType, prvvtDateTime);
    EXPECT_LT(auxtest::Calc(parser, "Time()").vDouble, 1.0);
}

TEST_F(FunctionsTest, NumbersAndTexts)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Round(2.125)", "Double:2,13"},
        {"Round(-2.125, 2)", "Double:-2,13"},
        {"Round(1250, -2)", "Double:1300"},
        {"Round(2.5, 0)", "Double:2"},
        {"Round(3.5, 0)", "Double:4"},
        {"Trunc(-2.7)", "Integer:-2"},
        {"Trunc(5000000000.5)", "Double:5000000000"},
        {"Abs(0-3)", "Integer:3"},
        {"Abs(-3)", "Double:3"},                     // a prefix minus gives a Double
        {"Abs(-2.5)", "Double:2,5"},
        {"Abs(0-2147483647-1)", "Double:2147483648"},
        {"Min(3, 1, 2)", "Integer:1"},
        {"Max(\"a\", \"b\")", "String:b"},
        {"Max(\"10\", 9)", "Integer:9"},              // compared as texts
        {"Min(1.00002, 1.00001)", "Double:1,00002"}, // equal within the tolerance: the first stays
        {"Copy(\"abcdef\", 3)", "String:cdef"},
        {"Copy(\"abcdef\", 0, 2)", "String:ab"},
        {"Copy(\"abcdef\", 5, 10)", "String:ef"},
        {"Copy(\"ab\", 5)", "String:"},
        {"Copy(\"żółwik\", 2, 3)", "String:ółw"},
        {"MakeStr(3, \"xy\")", "String:xxx"},
        {"MakeStr(2)", "String:  "},
        {"MakeStr(0, \"x\")", "String:"},
        {"MakeStr(2, \"ż\")", "String:żż"},
        {"IsZero(0.4)", "Boolean:true"},
        {"IsZero(Null())", "Boolean:true"},
        {"IsZero(1)", "Boolean:false"},
        {"IsNotZero(Null())", "Boolean:false"},
        {"IsNotZero(2)", "Boolean:true"},
        {"IIF(1 = 1, \"yes\", 2)", "String:yes"},
        {"IIF(1 = 2, \"yes\", 2)", "Integer:2"},
        {"AnsiUpperCase(\"żółw\")", "String:ŻÓŁW"},
        {"AnsiLowerCase(\"ŻÓŁW\")", "String:żółw"},
        {"Trim(\"  a b  \")", "String:a b"},
        {"UID(1, \"a\")", "String:1\x01" "a"},
        {"In(3, 1, 2, 3)", "Boolean:true"},
        {"In(4, 1, 2, 3)", "Boolean:false"},
        {"In(\"abc\", \"ABC\")", "Boolean:false"},
        {"In(1.00001, 1.00002)", "Boolean:true"},
        {"In(Null(), 5)", "Boolean:true"},
        {"In(3, \"3\")", "Boolean:true"},
        {"AddLeft(\"5\", \"0\", 2)", "String:05"},
        {"AddRight(\"ab\", \"-\", 4)", "String:ab--"},
        {"AddLeft(\"abc\", \"0\", 2)", "String:abc"},
        {"AddLeft(\"ż\", \"\", 3)", "String:  ż"},
        {"Length(\"żółw\")", "Integer:4"},
        {"Length(12345)", "Integer:5"},
        {"Null()", "Null"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Value(text), expected) << text;
}

TEST_F(FunctionsTest, ArgumentErrors)
{
    // Both branches of IIF are evaluated.
    EXPECT_EQ(Error("IIF(1 = 1, 1, Nothing)"), "Error while calculate expression:\r\nUnknown variable [Nothing]");
    EXPECT_EQ(Error("In(1, \"x\")"),
              "Error while calculate expression:\r\nError while calculate expression:\r\n'x' is not a valid integer value");
    EXPECT_EQ(Error("Copy(\"a\")"),
              "Error while calculate expression:\r\nInvalid parameters count for [Copy], passed 1, must be from 2 to 3");
    EXPECT_EQ(Error("GSN(1, 0, 1, \"\", 1, \"\", \"\", \"\", \"\", \"\", \"\", \"\", \"\", \"\", \"\")"),
              "Error while calculate expression:\r\nInvalid parameters count for [GSN], passed 15, must be from 1 to 14");
    EXPECT_EQ(prFunctions().size(), 36u);
}

TEST_F(FunctionsTest, DataSourcesAndGroups)
{
    TwoRecords source;
    Group group;
    host.components["Src"] = &source;
    host.components["Grp"] = &group;
    host.lineNumbers[&source] = 2;
    EXPECT_EQ(Value("Src.RecordCount"), "Integer:2");
    EXPECT_EQ(Value("Src.Name + \"/\" + Src.GetFieldValue(\"Qty\")"), "String:first/10");
    EXPECT_EQ(Value("Src.LineNo()"), "Integer:2");
    source.Next();
    EXPECT_EQ(Value("Src.Name"), "String:second");
    EXPECT_EQ(Error("Src.Missing"), "Error while calculate expression:\r\nUnknown property [Missing] class [TprDataset]");
    EXPECT_EQ(Error("Src.GetFieldValue(\"Missing\")"),
              "Error while calculate expression:\r\nUnknown property [Missing] class [TprDataset]");
    EXPECT_EQ(Value("Grp.LineNo()"), "Integer:4");
    EXPECT_EQ(Value("Grp.GroupValue()"), "String:G1");
}

TEST_F(FunctionsTest, NumbersInWordsExamples)
{
    const std::pair<const char*, const char*> cases[] = {
        {"GSN(1)", "Один рубль 00 копеек"},
        {"GSN(21.5)", "Двадцать один рубль 50 копеек"},
        {"GSN(1.5, 1)", "Одна целая пять десятых"},
        {"GSN(2, 1, 1, \"\", 0)", "Две"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Value(text), std::string("String:") + expected) << text;
}

TEST_F(FunctionsTest, MoneyInWordsUpToBillions)
{
    const std::pair<double, const char*> cases[] = {
        {0, "Ноль рублей 00 копеек"},
        {0.01, "Ноль рублей 01 копейка"},
        {0.02, "Ноль рублей 02 копейки"},
        {0.05, "Ноль рублей 05 копеек"},
        {0.11, "Ноль рублей 11 копеек"},
        {0.21, "Ноль рублей 21 копейка"},
        {2, "Два рубля 00 копеек"},
        {5, "Пять рублей 00 копеек"},
        {11, "Одиннадцать рублей 00 копеек"},
        {14, "Четырнадцать рублей 00 копеек"},
        {22.99, "Двадцать два рубля 99 копеек"},
        {100, "Сто рублей 00 копеек"},
        {111, "Сто одиннадцать рублей 00 копеек"},
        {999.999, "Одна тысяча рублей 00 копеек"},
        {1000, "Одна тысяча рублей 00 копеек"},
        {2002, "Две тысячи два рубля 00 копеек"},
        {5000, "Пять тысяч рублей 00 копеек"},
        {11000, "Одиннадцать тысяч рублей 00 копеек"},
        {21000, "Двадцать одна тысяча рублей 00 копеек"},
        {1000000, "Один миллион рублей 00 копеек"},
        {2000001, "Два миллиона один рубль 00 копеек"},
        {5000000, "Пять миллионов рублей 00 копеек"},
        {1234567.89, "Один миллион двести тридцать четыре тысячи пятьсот шестьдесят семь рублей 89 копеек"},
        {1000000000, "Один миллиард рублей 00 копеек"},
        {2147483647, "Два миллиарда сто сорок семь миллионов четыреста восемьдесят три тысячи шестьсот "
                     "сорок семь рублей 00 копеек"},
        {-21.5, "Двадцать один рубль 50 копеек"},
    };
    TprNumberWordsOptions money;
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(prNumberInWords(value, money), expected) << value;

    TprNumberWordsOptions noKopecks;
    noKopecks.kopeckMode = 0;
    EXPECT_EQ(prNumberInWords(5.25, noKopecks), "Пять рублей");
    EXPECT_EQ(Value("GSN(5.25, 0, 2)"), "String:Пять рублей 25 коп.");
    EXPECT_EQ(Value("GSN(2.01, 0, 1, \"\", 1, \"\", \"\", \"\", \"złoty\", \"złote\", \"złotych\", \"grosz\", "
                    "\"grosze\", \"groszy\")"),
              "String:Два złote 01 grosz");
    EXPECT_EQ(Value("GSN(5, 3)"), "String:");
    EXPECT_EQ(Value("GSN(5, , 0)"), "String:Пять рублей"); // an empty argument keeps its default
    EXPECT_EQ(Error("GSN(3000000000)"),
              "Error while calculate expression:\r\nGSN: the number 3000000000 is too large to be written in words");
}

TEST_F(FunctionsTest, NumbersInWordsNumberMode)
{
    const std::pair<const char*, const char*> cases[] = {
        {"GSN(0, 1)", "Ноль"},
        {"GSN(0, 1, 1, \"\", 1, \"штука\", \"штуки\", \"штук\")", "Ноль штук"},
        {"GSN(21, 1, 1, \"\", 1, \"штука\", \"штуки\", \"штук\")", "Двадцать один штука"},
        {"GSN(22, 1, 1, \"\", 0, \"штука\", \"штуки\", \"штук\")", "Двадцать две штуки"},
        {"GSN(12, 1, 1, \"\", 0, \"штука\", \"штуки\", \"штук\")", "Двенадцать штук"},
        {"GSN(1000000, 1)", "Один миллион"},
        {"GSN(0.25, 1)", "Ноль целых двадцать пять сотых"},
        {"GSN(2.001, 1)", "Две целых одна тысячная"},
        {"GSN(1.0001, 1)", "Одна целая одна десятитысячная"},
        {"GSN(3.5, 1, 1, \"\", 1, \"\", \"метра\")", "Три целых пять десятых метра"},
        {"GSN(1.23456, 1)", "Одна целая две тысячи триста сорок шесть десятитысячных"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Value(text), std::string("String:") + expected) << text;
}

TEST_F(FunctionsTest, TextsLongerThanATemplateMayBuildAreRefusedBeforeTheyAreBuilt)
{
    // Each in a child process limited to 100 MB; the error, or why the child failed.
    auto limited = [this](const std::string& text) {
        const testsupport::LimitedRunResult r = testsupport::RunLimited([&] { return Error(text); }, 100, 20);
        return r.Finished ? r.Text : "FAILED: " + r.Failure;
    };
    const std::string refused = "Error while calculate expression:\r\nOut of memory";
    for (const char* text : {"MakeStr(2000000000)", "MakeStr(2000000000, \"ż\")", "MakeStr(67108865, \"x\")",
                             "AddLeft(\"a\", \"x\", 2000000000)", "AddRight(\"a\", \"x\", 2000000000)",
                             "MakeStr(40000000, \"x\") + MakeStr(30000000, \"y\")"})
        EXPECT_EQ(limited(text), refused) << text;
    EXPECT_EQ(Value("Length(MakeStr(1000000, \"ż\") + \"a\")"), "Integer:1000001");
}

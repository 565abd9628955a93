// The expression parser: precedence, operator scanning, errors and their wrapping, names the
// report resolves, deferral under cache keys, and memo templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "auxreport/core/expr/parser.h"
#include "platform/data/client_dataset.h"
#include "platform/data/field.h"
#include "platform/rtl/stringlist.h"
#include "register_formats.h"

using namespace auxreport;
using auxtest::Calc;
using auxtest::ErrorOf;
using auxtest::Show;

namespace {

class ParserTest : public auxtest::RegisterFormatsTest {
protected:
    auxtest::StubHost host;
    std::unique_ptr<TprParser> parser;

    void SetUp() override
    {
        RegisterFormatsTest::SetUp();
        host.reportValues["Total"] = plat::Variant(1234.5);
        host.systemValues["Page"] = plat::Variant(3);
        host.variables.push_back({"Rate", prVarOfDouble(0.5), ""});
        host.variables.push_back({"Twice", TprVarValue(), "Rate * 4"});
        host.startDateTime = plat::EncodeDate(2004, 3, 5);
        parser = std::make_unique<TprParser>(&host);
    }

    std::string Value(const std::string& text) { return Show(Calc(*parser, text)); }
    std::string Error(const std::string& text) { return ErrorOf(*parser, text); }
    std::string Template(const std::string& text)
    {
        std::string out;
        parser->FormatTemplateText(text, out);
        return out;
    }
};

std::string CompileError(const std::string& text, const std::string& cause)
{
    return "Error while compile expression:\r\n" + text + "\r\n\r\n" + cause;
}
std::string CalcError(const std::string& cause)
{
    return "Error while calculate expression:\r\n" + cause;
}

} // namespace

TEST_F(ParserTest, PrecedenceAndGrouping)
{
    const std::pair<const char*, const char*> cases[] = {
        {"2 + 3 * 4", "Integer:14"},
        {"(2 + 3) * 4", "Integer:20"},
        {"2 ^ 3 ^ 2", "Integer:64"},      // every operator groups from the left
        {"-2 ^ 2", "Double:4"},           // prefix signs bind tightest
        {"10 - 4 - 3", "Integer:3"},
        {"12 / 4 / 3", "Double:1"},
        {"(1 = 1) & (2 > 1)", "Boolean:true"},
        {"1 + 2 = 3", "Boolean:true"},
        {"2*-3", "Double:-6"},            // an operator run ending in a sign splits
        {"2 <>-3", "Boolean:true"},
        {"-5", "Double:-5"},
        {" -5", "Double:-5"},             // only blanks before the sign: a prefix sign
        {"(-5)", "Double:-5"},
        {"Max(1, -5)", "Integer:1"},
        {"+7", "Integer:7"},
        {"!(1 = 2)", "Boolean:true"},
        {"1 & !2", "Integer:1"},
        {"5 =< 5", "Boolean:true"},
        {"1.5 + 1", "Double:2,5"},        // literals always take "."
        {"\"a\" + \"b\"", "String:ab"},
        {"", "Boolean:false"},             // an empty expression
        {"Max(1, 2, 3)", "Integer:3"},
        {"Null()", "Null"},
        {"Max(1,)", "Integer:1"},         // an empty argument supplies Null
        {"Max(Null(), 2) + 1", "Integer:3"},
        {"IIF(1 = 1, Max(4, 5), 0)", "Integer:5"},
        {"Round(Copy(\"12345\", 2, 2) + 0.5, 0)", "Double:230"}, // "23" joined with 0,5
        {"ósma + 1", "String:var:ósma1"},   // letters 192 to 255 of the code page start identifiers
        {"05-03-2004", "Integer:-2002"},
    };
    host.answerUnknown = true;
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Value(text), expected) << text;
}

TEST_F(ParserTest, ErrorsAndTheirWrapping)
{
    const std::pair<const char*, std::string> cases[] = {
        {"1 = 1 & 2 > 1", CalcError("Invalid operands types")},      // reads as (1 = (1 & 2)) > 1
        {"a&!b", CompileError("a&!b", "Unknown operator [&!]")},
        {"f(1,", CompileError("f(1,", "Invalid Brackets")},
        {"1)", CompileError("1)", "Invalid Brackets")},
        {"1,2", CompileError("1,2", "Parameter without function")},
        {"Max(1),2", CompileError("Max(1),2", "Parameter without function")},
        {"\"abc", CompileError("\"abc", "Invalid string")},
        {"1 ś 2", CompileError("1 ś 2", "Illegal symbol [ś]")},
        {"Łza", CompileError("Łza", "Illegal symbol [Ł]")},
        {"1 # 2", CompileError("1 # 2", "Illegal symbol [#]")},
        {"1.2.3.4", CompileError("1.2.3.4", "Unknown operand [1.2.3.4]")},
        {"2 * -3", CalcError("Stack owerflow")},                      // a sign after an operator and a blank
        {"Nothing", CalcError("Unknown variable [Nothing]")},
        {"NoSuch(1)", CalcError("Unknown function [NoSuch]")},
        {"Round(1, 2, 3)", CalcError("Invalid parameters count for [Round], passed 3, must be from 1 to 2")},
        {"Max()", CalcError("Invalid parameters count for [Max], passed 0, must be from 1 to -1")},
        {"Tbl.Name", CompileError("Tbl.Name", "Object not found [Tbl.Name]")},
        {"True & 1", CalcError("Unknown variable [True]")},
        {"Page + 1", "Unaible to calculate expression in one pass"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Error(text), expected) << text;
    EXPECT_EQ(parser->StackCount(), 0);
}

TEST_F(ParserTest, AFailedEvaluationEmptiesTheStackAndGivesNull)
{
    TprExpr expr;
    ASSERT_TRUE(parser->CompileExpression("1 + 2 + Nothing", expr));
    TprVarValue v = prVarOfInteger(1);
    EXPECT_THROW(parser->Evaluate(expr, v), plat::Exception);
    EXPECT_EQ(Show(v), "Null");
    EXPECT_EQ(parser->StackCount(), 0);
    TprVarValue popped;
    try {
        parser->Pop(popped);
        ADD_FAILURE();
    } catch (const plat::Exception& e) {
        EXPECT_STREQ(e.what(), "Stack owerflow");
    }
}

TEST_F(ParserTest, CompiledInstructionsInPostfixOrder)
{
    TprExpr expr;
    ASSERT_TRUE(parser->CompileExpression("Max(1,,2) *-Rate", expr));
    std::vector<std::string> kinds;
    for (const TprExprInstruction& i : expr) {
        switch (i.kind) {
        case TprExprInstructionKind::Operator: kinds.push_back(prOperatorInfo(i.operatorRow).text); break;
        case TprExprInstructionKind::Constant: kinds.push_back(prVarValueToString(i.constant)); break;
        case TprExprInstructionKind::Function: kinds.push_back(i.name + "/" + std::to_string(i.argCount)); break;
        case TprExprInstructionKind::EmptyArgument: kinds.push_back("empty"); break;
        case TprExprInstructionKind::Variable: kinds.push_back("var" + std::to_string(i.index)); break;
        default: kinds.push_back("?"); break;
        }
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"1", "empty", "2", "Max/3", "var0", "-", "*"}));
    EXPECT_EQ(prOperatorCount(), 20);
    EXPECT_EQ(prOperatorInfo(16).priority, 6);
}

TEST_F(ParserTest, NamesTheReportResolves)
{
    EXPECT_EQ(Value("Rate * 2"), "Double:1");
    EXPECT_EQ(Value("Twice + 1"), "Double:3");                 // a formula variable
    EXPECT_EQ(Value("startdatetime + 1"), "DateTime:06-03-2004 00:00:00");
    EXPECT_EQ(Error("Unknown + 1"), CalcError("Unknown variable [Unknown]"));
    EXPECT_EQ(host.eventLog.back(), "variable Unknown");
    host.answerUnknown = true;
    EXPECT_EQ(Value("Whatever(1, 2)"), "Integer:2");
    EXPECT_EQ(host.eventLog.back(), "function Whatever/2");

    plat::TClientDataSet ds;
    ds.SetName("Tbl");
    ds.AddField("Name", plat::TFieldType::ftString, 10);
    ds.AddField("Qty", plat::TFieldType::ftInteger);
    ds.CreateDataSet();
    for (auto [name, qty] : {std::pair{"a", 1}, std::pair{"b", 0}}) {
        ds.Append();
        ds.FieldByName("Name")->SetAsString(name);
        ds.FieldByName("Qty")->SetAsInteger(qty);
        ds.Post();
    }
    ds.First();
    host.components["Tbl"] = &ds;
    host.lineNumbers[&ds] = 7;
    host.answerUnknown = false;
    EXPECT_EQ(Value("Tbl.Name + Tbl.RecordCount"), "String:a2");
    EXPECT_EQ(Value("Tbl.Locate(\"Name\", \"b\")"), "Boolean:true");
    EXPECT_EQ(Value("Tbl.RecNo"), "Integer:2");
    EXPECT_EQ(Value("Tbl.IsZeroField(\"Qty\")"), "Boolean:true");
    EXPECT_EQ(Value("Tbl.LineNo()"), "Integer:7");
    EXPECT_EQ(Value("Tbl.FieldDisplayText(\"Name\")"), "String:b");
    EXPECT_EQ(Value("Tbl.Locate(\"Name\", \"a\", \"Qty\", 1)"), "Boolean:true");
    EXPECT_EQ(Error("Tbl.Locate(\"Name\", \"a\", \"Qty\")"), CalcError("Invalid parameters count for function Locate"));
    EXPECT_EQ(Error("Tbl.Missing"), CalcError("Unknown property [Missing] class [TClientDataSet]"));
    EXPECT_EQ(Error("Tbl.Eof(1)"), CalcError("Invalid parameters count for [Tbl.Eof], passed 1, must be from 0 to 0"));
    EXPECT_EQ(Error("Tbl.Frobnicate()"), CalcError("Function of object not found [Tbl.Frobnicate]"));
    EXPECT_EQ(host.eventLog.back(), "objfunction Tbl.Frobnicate/0");

    // The report itself, named in a path: its one property.
    struct Report : plat::TComponent, auxtest::StubHost {
    } report;
    report.startDateTime = plat::EncodeDate(2010, 1, 2);
    host.components["Report"] = &report;
    EXPECT_EQ(Value("Report.StartDateTime"), "DateTime:02-01-2010 00:00:00");
    EXPECT_EQ(Error("Report.Title"), CalcError("Unknown property [Title] class [TComponent]"));

    plat::TComponent other;
    host.components["Other"] = &other;
    EXPECT_EQ(Error("Other.Size"), CalcError("Unknown property [Size] class [TComponent]"));
    EXPECT_EQ(host.eventLog.back(), "objprop Size Other.Size");
}

TEST_F(ParserTest, DeferredExpressionsUnderCacheKeys)
{
    std::string text = "Total * 2 + Rate";
    TprVarValue v = prVarOfInteger(99);
    EXPECT_FALSE(parser->CalcExpression(text, v));
    EXPECT_EQ(text, "$0");
    EXPECT_EQ(Show(v), "Integer:99"); // left as it was
    std::string second = "Max(1, 2) + Page";
    EXPECT_FALSE(parser->CalcExpression(second, v));
    EXPECT_EQ(second, "$1");

    host.reportValues["Total"] = plat::Variant(10);
    EXPECT_TRUE(parser->CalcExpression(text, v));
    EXPECT_EQ(Show(v), "Double:20,5");
    host.systemValues["Page"] = plat::Variant(4);
    EXPECT_TRUE(parser->CalcExpression(second, v));
    EXPECT_EQ(Show(v), "Integer:6");

    std::string plain = "1 + 1";
    EXPECT_TRUE(parser->CalcExpression(plain, v));
    EXPECT_EQ(plain, "1 + 1");

    for (const char* bad : {"$2", "$-1"}) {
        std::string key = bad;
        try {
            parser->CalcExpression(key, v);
            ADD_FAILURE() << bad;
        } catch (const plat::Exception& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Internal error at calculation of value of expression, expression - [" + std::string(bad) + "].");
        }
    }
    std::string notNumber = "$x";
    EXPECT_THROW(parser->CalcExpression(notNumber, v), plat::EConvertError);

    parser->ClearCache();
    EXPECT_EQ(parser->CacheCount(), 0);
    std::string again = "Total";
    EXPECT_FALSE(parser->CalcExpression(again, v));
    EXPECT_EQ(again, "$0");
    host.reportValues.erase("Total");
    EXPECT_EQ(ErrorOf(*parser, "1"), "(no error)");
    EXPECT_THROW(parser->CalcExpression(again, v), plat::Exception);
}

// A kept handle never serves the compiled form of another text, of a forgotten compile cache
// or of a freed parser.
TEST_F(ParserTest, KeptFormulaHandlesFollowTheirTextAndTheCache)
{
    parser->SetCompileCache(true);
    TprParser::TFormulaHandle handle;
    TprVarValue v;
    std::string key;
    ASSERT_TRUE(parser->CalcExpression("Rate * 2", handle, v, key));
    EXPECT_EQ(Show(v), "Double:1");
    ASSERT_TRUE(parser->CalcExpression("Rate * 3", handle, v, key)); // the owner's text changed
    EXPECT_EQ(Show(v), "Double:1,5");
    parser->CalcOnePass("Rate * 3", handle, v);
    EXPECT_EQ(Show(v), "Double:1,5");

    for (auto forget : {std::function<void()>([&] { parser->ClearCache(); }),
                        std::function<void()>([&] { parser->SetCompileCache(true); })}) {
        forget();
        ASSERT_TRUE(parser->CalcExpression("Rate + 1", handle, v, key));
        EXPECT_EQ(Show(v), "Double:1,5");
    }

    // A deferred text leaves a cache key; a text that is a key evaluates it.
    EXPECT_FALSE(parser->CalcExpression("Total + 1", handle, v, key));
    EXPECT_EQ(key, "$0");
    EXPECT_THROW(parser->CalcOnePass("Total + 1", handle, v), plat::Exception);
    host.reportValues["Total"] = plat::Variant(1);
    const std::string deferred = key;
    ASSERT_TRUE(parser->CalcExpression(deferred, handle, v, key));
    EXPECT_EQ(Show(v), "Integer:2");

    // A parser made where a freed one was does not take the freed one's forms.
    ASSERT_TRUE(parser->CalcExpression("Rate * 4", handle, v, key));
    for (int i = 0; i < 2; ++i) {
        parser = std::make_unique<TprParser>(&host);
        parser->SetCompileCache(true);
        ASSERT_TRUE(parser->CalcExpression("Rate * 4", handle, v, key));
        EXPECT_EQ(Show(v), "Double:2");
    }
}

// Field reads over data sets whose fields stand in other places (as a query opened again with
// other columns, possibly where a freed one was) read the field of that name, or say the field
// is unknown.
TEST_F(ParserTest, AFieldReadFollowsTheDataSetsFieldsAsTheyAreNow)
{
    const std::vector<std::vector<std::string>> layouts = {
        {"Name", "Qty"}, {"Qty", "Name"}, {"Name", "Extra", "Qty"}, {"Name"}, {"Name", "Qty"}};
    for (const auto& fields : layouts) {
        auto ds = std::make_unique<plat::TClientDataSet>();
        for (const std::string& f : fields)
            ds->AddField(f, f == "Qty" ? plat::TFieldType::ftInteger : plat::TFieldType::ftString, 10);
        ds->CreateDataSet();
        ds->Append();
        for (const std::string& f : fields)
            f == "Qty" ? ds->FieldByName(f)->SetAsInteger(42) : ds->FieldByName(f)->SetAsString(f + "!");
        ds->Post();
        host.components["Tbl"] = ds.get();
        parser->SetCompileCache(true); // compiled forms name their data set: made anew for this one
        const bool hasQty = std::find(fields.begin(), fields.end(), "Qty") != fields.end();
        EXPECT_EQ(Value("Tbl.Name"), "String:Name!");
        if (hasQty)
            EXPECT_EQ(Value("Tbl.Qty"), "Integer:42");
        else
            EXPECT_EQ(Error("Tbl.Qty"), CalcError("Unknown property [Qty] class [TClientDataSet]"));
        host.components.erase("Tbl");
    }
}

namespace {

// A data set whose fields are made at each opening from the columns it is given then (as a
// query opened again with other columns).
class ColumnsDataSet : public plat::TDataSet {
public:
    std::vector<std::string> columns;

protected:
    void InternalOpen() override
    {
        std::vector<plat::Variant> row;
        for (const std::string& c : columns) {
            const bool number = c == "Qty";
            BindField(c, number ? plat::TFieldType::ftInteger : plat::TFieldType::ftString, 10);
            row.push_back(number ? plat::Variant(42) : plat::Variant(c + "!"));
        }
        AddRow(std::move(row));
    }
};

} // namespace

// Compiled forms kept through a whole run read the field of their name in the same data set
// however its fields have been made again since, or say the field is unknown.
TEST_F(ParserTest, KeptFieldReadsFollowFieldsMadeAgain)
{
    ColumnsDataSet ds;
    host.components["Tbl"] = &ds;
    parser->SetCompileCache(true);
    const std::vector<std::vector<std::string>> layouts = {
        {"Name", "Qty"}, {"Qty", "Name"}, {"Name", "Extra", "Qty"}, {"Name"}, {"Name", "Qty"}};
    for (const auto& columns : layouts) {
        ds.Close();
        ds.columns = columns;
        ds.Open();
        EXPECT_EQ(Value("Tbl.Name"), "String:Name!");
        EXPECT_EQ(Template("[Tbl.Name]/[Tbl.name]/[Tbl.RecordCount]"), "Name!/Name!/1");
        if (std::find(columns.begin(), columns.end(), "Qty") != columns.end())
            EXPECT_EQ(Value("Tbl.Qty + 1"), "Integer:43");
        else
            EXPECT_EQ(Error("Tbl.Qty + 1"), CalcError("Unknown property [Qty] class [TDataSet]"));
    }
    host.components.erase("Tbl");
}

// Brackets showing a text field keep showing each record's value whatever it is: texts as
// they are, Null as nothing or its substitute, and through a value filter once one is set.
TEST_F(ParserTest, TextFieldBracketsFollowEachRecordsValue)
{
    const struct {
        const char* name; // nullptr: Null
        const char* plain;
        const char* fitted;
        const char* plainFiltered;
        const char* fittedFiltered;
    } records[] = {
        {"abc", "<abc>", "abc", "<(abc)>", "(abc)"},
        {"a text longer than fifteen", "<a text longer than fifteen>", "een", "<(a text longer than fifteen)>",
         "(een)"},
        {nullptr, "<>", "   ", "<>", "(   )"},
    };
    plat::TClientDataSet ds;
    ds.AddField("Name", plat::TFieldType::ftString, 40);
    ds.CreateDataSet();
    for (const auto& r : records) {
        ds.Append();
        if (r.name)
            ds.FieldByName("Name")->SetAsString(r.name);
        ds.Post();
    }
    host.components["Tbl"] = &ds;
    parser->SetCompileCache(true);
    // The texts first, then a filter set, then the Null too.
    for (const auto& [filtered, count] : {std::pair{false, 2}, {true, 2}, {true, 3}, {false, 3}}) {
        parser->ValueFilter = nullptr;
        if (filtered)
            parser->ValueFilter = [](std::string& text) { text = "(" + text + ")"; };
        ds.First();
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(Template("<[Tbl.Name]>"), filtered ? records[i].plainFiltered : records[i].plain);
            EXPECT_EQ(Template("[:NS3RTbl.Name]"), filtered ? records[i].fittedFiltered : records[i].fitted);
            ds.Next();
        }
    }
    parser->ValueFilter = nullptr;
    host.components.erase("Tbl");
}

// A handler that expands templates with the same parser in the middle of a bracket leaves the
// line being expanded as it was.
TEST_F(ParserTest, AnExpansionStartedByAHandlerKeepsTheOneItInterrupted)
{
    struct NestingHost : auxtest::StubHost {
        TprParser* parser = nullptr;
        bool OnUnknownFunction(const std::string& name, const TprVarValue*, int count, TprVarValue& value) override
        {
            std::vector<std::string> lines = {"in [\"" + name + "\"] [" + std::to_string(count) + " * 2]", "[\"x\"]"};
            parser->ExpandTemplateLines(lines, false, false);
            prVarValueSetString(value, lines[0] + "+" + lines[1]);
            return true;
        }
    } nesting;
    TprParser p(&nesting);
    nesting.parser = &p;
    p.SetCompileCache(true);
    std::vector<TprParser::TTemplateHandle> handles;
    for (int run = 0; run < 2; ++run) {
        std::vector<std::string> lines = {"a [\"long text to keep its place\"] [Inner(1, 2)] z", "[Inner()]"};
        EXPECT_TRUE(p.ExpandTemplateLines(lines, false, false, &handles));
        EXPECT_EQ(lines, (std::vector<std::string>{"a long text to keep its place in Inner 4+x z", "in Inner 0+x"}));
    }
}

// Handles keep the parsed lines by their place: a line that changed, or lost its brackets, is
// expanded as what it now is.
TEST_F(ParserTest, KeptLinesFollowTheTextAtTheirPlace)
{
    TprParser p(&host);
    p.SetCompileCache(true);
    std::vector<TprParser::TTemplateHandle> handles;
    const struct {
        std::vector<std::string> lines, expanded;
    } runs[] = {
        {{"[1 + 1] a", "plain"}, {"2 a", "plain"}},
        {{"[1 + 1] a", "plain"}, {"2 a", "plain"}},
        {{"plain now", "[2 + 2]"}, {"plain now", "4"}},
        {{"[1 + 1] b", "[2 + 2]", "\\x"}, {"2 b", "4", "x"}},
        {{"[1 + 1] a", "[2 + 3]", "[3]"}, {"2 a", "5", "3"}},
    };
    for (const auto& run : runs) {
        std::vector<std::string> lines = run.lines;
        EXPECT_TRUE(p.ExpandTemplateLines(lines, false, false, &handles));
        EXPECT_EQ(lines, run.expanded);
    }
}

TEST_F(ParserTest, TemplatesExpandBracketsAndEscapes)
{
    host.answerUnknown = false;
    const std::pair<const char*, const char*> cases[] = {
        {"Sum: [1 + 2]", "Sum: 3"},
        {"[]x", "x"},
        {"\\[1\\]", "[1]"},
        {"a\\\\b", "a\\b"},
        {"line\\13\\10end", "line\r\nend"},
        {"\\269", "\r"},                           // the code modulo 256
        {"[\"a]b\"]", "a]b"},                      // "]" inside quotes
        {"x [1 + ", "x [1 + "},                    // no "]": the rest stays as text
        {"x [", "x ["},
        {"[Null()]|", "|"},
        {"[:N10R<0.00>Null()]", "      0,00"},
        {"[:NS5RNull()]|", "     |"},
        {"[:NDNull()]", "30-12-1899"},
        {"[:n Null()]", "0"},
        {"[:nN0RNull()]", ""},                    // "N" after "n" is the substitute letter
        {"[:10RRate]", "       0,5"},
        {"[:3CRate]", "0,5"},
        {"[:4żRate]", "0,5 "},                      // a letter of any kind as the alignment
        {"[:<0.000>Rate]", "0,500"},
        {"[:<Q>1234.5]", "1 234,50"},
        {"[:<C>-1234.5]", "-1 234,50"},
        {"[:<B>2.5]", "2-50"},                      // "\\ds-": "-" as the decimal separator
        {"[:<P>0.5]", "0,50%"},
        {"[:<S>2]", "2,00"},
        {"[:<R>2]", "2,00"},
        {"[:<D>StartDateTime]", "05-03-2004"},
        {"[:<#>12]", "12"},                        // another single character is itself the format
        {"[:<rtf>\"{\\b x}\"]", "{\\b x}"},
        {"żółw [Length(\"żółw\")]", "żółw 4"},
    };
    for (const auto& [tmpl, expected] : cases)
        EXPECT_EQ(Template(tmpl), expected) << tmpl;
}

TEST_F(ParserTest, AWidthTakesTheNextCharacterAsAlignment)
{
    host.variables.push_back({"rice", prVarOfString("r"), ""});
    EXPECT_EQ(Template("[:10Price]"), "r         ");
}

TEST_F(ParserTest, TemplateErrorsCarryThePosition)
{
    const std::pair<const char*, std::string> cases[] = {
        {"ab\\", "Error in format string in position 3:\r\nInvalid format string"},
        {"ąb[:10]", "Error in format string in position 3:\r\nInvalid format string"},
        {"[:<0.00>]", "Error in format string in position 1:\r\nInvalid format string"},
        {"[:<0.00]", "Error in format string in position 1:\r\nInvalid format string"},
        {"x[:N]", "Error in format string in position 2:\r\nInvalid format string"},
        {"[Nothing]", "Error in format string in position 1:\r\n" + CalcError("Unknown variable [Nothing]")},
    };
    for (const auto& [tmpl, expected] : cases) {
        std::string out;
        try {
            parser->FormatTemplateText(tmpl, out);
            ADD_FAILURE() << tmpl;
        } catch (const plat::Exception& e) {
            EXPECT_EQ(std::string(e.what()), expected) << tmpl;
        }
    }
}

TEST_F(ParserTest, TemplatesDeferAggregateValues)
{
    std::string first;
    EXPECT_FALSE(parser->FormatTemplateText("Sum: [:<Q>Total] of [Page] [1+1]", first));
    EXPECT_EQ(first, "Sum: [:<Q>$0] of [$1] 2");
    host.reportValues["Total"] = plat::Variant(1234.5);
    std::string second;
    EXPECT_TRUE(parser->FormatTemplateText(first, second));
    EXPECT_EQ(second, "Sum: 1 234,50 of 3 2");

    std::string withPrefix;
    EXPECT_FALSE(parser->FormatTemplateText("[:nN12r<0.00>Total]", withPrefix));
    EXPECT_EQ(withPrefix, "[:nN12r<0.00>$2]");
}

TEST_F(ParserTest, TemplateReplacementsThroughACallback)
{
    struct Replacement {
        int position, length;
        std::string text;
        bool raw;
    };
    std::vector<Replacement> seen;
    std::string out = "untouched";
    parser->FormatTemplate("ą[1+1]b\\[c[:<rtf>\"x\"]", [&](int p, int l, const std::string& t, bool raw) {
        seen.push_back({p, l, t, raw});
    }, out);
    EXPECT_EQ(out, "");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].position, 2);
    EXPECT_EQ(seen[0].length, 5);
    EXPECT_EQ(seen[0].text, "2");
    EXPECT_EQ(seen[1].position, 8);
    EXPECT_EQ(seen[1].length, 2);
    EXPECT_EQ(seen[1].text, "[");
    EXPECT_EQ(seen[2].text, "x");
    EXPECT_TRUE(seen[2].raw);
}

TEST_F(ParserTest, TemplateLines)
{
    plat::TStringList source;
    source.SetText("a [1]\n[Null()]\n  \nb\n[Null()]\n \n");
    plat::TStringList dest;
    EXPECT_TRUE(parser->FormatTemplateLines(source, dest, false, false));
    EXPECT_EQ(dest.Count(), 6);
    EXPECT_TRUE(parser->FormatTemplateLines(source, dest, true, false));
    EXPECT_EQ(dest.Text(), "a 1\r\nb\r\n");
    EXPECT_TRUE(parser->FormatTemplateLines(source, dest, false, true));
    EXPECT_EQ(dest.Count(), 4);
    EXPECT_EQ(dest[3], "b");
    // A value holding line breaks makes lines of its own; a last empty line still goes.
    source.SetText("x\na\\13\\10b [2]\n");
    EXPECT_TRUE(parser->FormatTemplateLines(source, dest, false, false));
    EXPECT_EQ(dest.Text(), "x\r\na\r\nb 2\r\n");
    source.SetText("a\\13\\10\n\n");
    EXPECT_TRUE(parser->FormatTemplateLines(source, dest, false, false));
    EXPECT_EQ(dest.Count(), 2);
    source.SetText("[Total]\n[1]");
    EXPECT_FALSE(parser->FormatTemplateLines(source, source, false, false)); // the same list
    EXPECT_EQ(source[0].rfind("[$", 0), 0u);
    EXPECT_EQ(source[1], "1");
}

TEST(ParserWithoutReport, ResolvesOnlyWhatNeedsNoReport)
{
    auxtest::ApplyRegisterFormats();
    TprParser p;
    EXPECT_EQ(Show(Calc(p, "Round(2.125) + Length(\"ab\")")), "Double:4,13");
    EXPECT_EQ(ErrorOf(p, "x"), "Error while calculate expression:\r\nUnknown variable [x]");
    EXPECT_EQ(ErrorOf(p, "a.b"), "Error while compile expression:\r\na.b\r\n\r\nObject not found [a.b]");
    plat::ResetFormatSettings();
}

#include <gtest/gtest.h>

#include "auxreport/preview/xls/formula_compiler.h"
#include "platform/rtl/exceptions.h"

using namespace vte;

namespace {

// Token bytes written as hexadecimal text.
std::string Hex(const std::string& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char b : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::string Compile(TvteExcelFormulaCompiler& c, const std::string& formula)
{
    std::string out;
    c.Compile(formula, out);
    return Hex(out);
}

std::string Compile(const std::string& formula)
{
    TvteExcelFormulaCompiler c;
    return Compile(c, formula);
}

std::string ErrorOf(const std::string& formula)
{
    TvteExcelFormulaCompiler c;
    std::string out;
    try {
        c.Compile(formula, out);
    } catch (const plat::Exception& e) {
        return e.Message();
    }
    return "(none)";
}

} // namespace

TEST(XlsFormula, Tokens)
{
    const std::pair<const char*, const char*> cases[] = {
        // tInt 1, tInt 2, tInt 3, *, +
        {"1+2*3", "1E 01 00 1E 02 00 1E 03 00 05 03"},
        {"(1+2)*3", "1E 01 00 1E 02 00 03 15 1E 03 00 05"},
        // unary minus (8) goes before ^ (6) arrives
        {"-A1^2", "44 00 00 00 C0 13 1E 02 00 07"},
        {"2^3^2", "1E 02 00 1E 03 00 07 1E 02 00 07"},
        {"50%", "1E 32 00 14"},
        {"A1<-1", "44 00 00 00 C0 1E 01 00 13 09"},
        {"A1 <> B1", "44 00 00 00 C0 44 00 00 01 C0 0E"},
        {"\"ab\"&\"c\"", "17 02 01 61 00 62 00 17 01 01 63 00 08"},
        // tArea, tRefV, tFuncVarV with 2 arguments and number 4
        {"Sum(A1:B2;C3)", "25 00 00 01 00 00 C0 01 C0 44 02 00 02 C0 42 02 04 00"},
        {"now()", "42 00 4A 00"},
        {"If(A1;;1)", "44 00 00 00 C0 16 1E 01 00 42 03 01 00"},
        {"If(A1;Sum(1);2)", "44 00 00 00 C0 1E 01 00 42 01 04 00 1E 02 00 42 03 01 00"},
        {"$B$2", "44 01 00 01 00"},
        {"b2", "44 01 00 01 C0"},
        {"AA10", "44 09 00 1A C0"},
        {"B$2", "44 01 00 01 40"},
        {"123456", "1F 00 00 00 00 00 24 FE 40"},
        {"1,5", "1F 00 00 00 00 00 00 F8 3F"},
        {"1.5", "1F 00 00 00 00 00 00 F8 3F"},
        {"+1", "1E 01 00 12"},
    };
    for (const auto& [formula, tokens] : cases)
        EXPECT_EQ(Compile(formula), tokens) << formula;
}

TEST(XlsFormula, SheetReferencesAreCollected)
{
    TvteExcelFormulaCompiler c;
    EXPECT_EQ(Compile(c, "Sheet2!A1"), "5A 00 00 00 00 00 C0");
    EXPECT_EQ(Compile(c, "[Book.xls]Data!A1:B3"), "3B 01 00 00 00 02 00 00 C0 01 C0");
    EXPECT_EQ(Compile(c, "'Sheet2'!$C$1"), "5A 00 00 00 00 02 00");
    EXPECT_EQ(Compile(c, "[Book.xls]Other!A1+[Book.xls]Data!A1"), "5A 02 00 00 00 00 C0 5A 01 00 00 00 00 C0 03");
    const TvteExtRefs& refs = c.Refs();
    ASSERT_EQ(refs.WorkbooksCount(), 2);
    EXPECT_EQ(refs.GetWorkbook(0).Name, "");
    EXPECT_EQ(refs.GetWorkbook(1).Name, "Book.xls");
    ASSERT_EQ(refs.SheetsCount(), 3);
    EXPECT_EQ(refs.GetSheet(0).Name, "Sheet2");
    EXPECT_EQ(refs.GetSheet(1).Name, "Data");
    EXPECT_EQ(refs.GetSheet(1).WorkbookIndex, 1);
    EXPECT_EQ(refs.GetSheet(2).IndexInWorkbook, 1);
    EXPECT_EQ(refs.GetWorkbook(1).SheetsCount(), 2);
    c.Clear();
    EXPECT_EQ(c.Refs().SheetsCount(), 0);
}

TEST(XlsFormula, Errors)
{
    const std::pair<const char*, const char*> cases[] = {
        {"A1;B1", "Parameter without function"},
        {"(1", "Invalid brackets"},
        {"1)", "Invalid brackets"},
        {"1#2", "Invalid symbol [#]"},
        {"1€", "Invalid symbol [€]"},
        {"ABC1", "Invalid cell reference [ABC1]"},
        {"A0", "Invalid cell reference [A0]"},
        {"A65537", "Invalid cell reference [A65537]"},
        {"IW1", "Invalid cell reference [IW1]"},
        {"A1:B", "Invalid range reference [A1:B]"},
        {"!A1", "Invalid symbol [!]"},
        {"Sheet2!", "Invalid cell reference [Sheet2!]"},
        {"[Book.xlsData!A1", "Invalid range reference [[Book.xlsData!A1]"},
        {"'Sheet2!A1", "Invalid range reference ['Sheet2!A1]"},
        {"Foo(1)", "Unknown function [Foo]"},
        {"1=>2", "Unknown operator [=>]"},
        {"\"abc", "Invalid string"},
        {"1..2", "Invalid number [1..2]"},
    };
    for (const auto& [formula, message] : cases)
        EXPECT_EQ(ErrorOf(formula), message) << formula;
    EXPECT_EQ(ErrorOf("\"" + std::string(255, 'x') + "\""), "(none)");
    EXPECT_EQ(ErrorOf("\"" + std::string(256, 'x') + "\""), "Invalid string");
}

TEST(XlsFormula, FunctionTable)
{
    const auto& table = vteExcelFunctions();
    ASSERT_EQ(table.size(), 340u);
    for (size_t i = 1; i < table.size(); ++i) EXPECT_LT(table[i - 1].Number, table[i].Number);
    EXPECT_EQ(TvteExcelFormulaCompiler::FindFunction("COUNT"), 0);
    EXPECT_EQ(TvteExcelFormulaCompiler::FindFunction("Pv"), 56);
    EXPECT_EQ(TvteExcelFormulaCompiler::FindFunction("radians"), 342);
    EXPECT_EQ(TvteExcelFormulaCompiler::FindFunction("SaveDialog"), 356);
    EXPECT_EQ(TvteExcelFormulaCompiler::FindFunction("Concatenate"), 336);
    EXPECT_EQ(TvteExcelFormulaCompiler::FindFunction("Nope"), -1);
}

// Random expressions and templates: every one ends in a value or a clear error, never a crash,
// and leaves the parser ready for the next one.
#include <gtest/gtest.h>

#include <random>

#include "auxreport/core/expr/parser.h"
#include "register_formats.h"

using namespace auxreport;

TEST(RandomInput, EndsInAValueOrAnError)
{
    auxtest::ApplyRegisterFormats();
    auxtest::StubHost host;
    host.reportValues["Total"] = plat::Variant(5);
    host.variables.push_back({"Rate", prVarOfDouble(0.5), ""});
    host.variables.push_back({"Loop", TprVarValue(), "Rate + 1"});
    TprParser parser(&host);
    const char* const pieces[] = {"1", "0", "2.5", "12.05", "\"a\"", "\"", "Rate", "Loop", "Total", "x.y", "Max(",
                                  "Null(", "Round(", "GSN(", "Copy(", "IIF(", "(", ")", ",", "+", "-", "*", "/",
                                  "^", "&", "|", "!", "=", "<", ">", " ", "[", "]", ":", "N", "10", "R", "<0.00>",
                                  "\\", "\\13", "ż", "ś", "$0", "$"};
    std::mt19937 random(12345);
    std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(0, 12);
    int values = 0, errors = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        for (int n = length(random); n > 0; --n)
            text += pieces[pick(random)];
        try {
            std::string key = text;
            TprVarValue v;
            parser.CalcExpression(key, v);
            std::string out;
            parser.FormatTemplateText(text, out);
            ++values;
        } catch (const plat::Exception&) {
            ++errors;
        }
        ASSERT_EQ(parser.StackCount(), 0) << text;
        if (parser.CacheCount() > 1000)
            parser.ClearCache();
    }
    EXPECT_GT(values, 100);
    EXPECT_GT(errors, 100);
    plat::ResetFormatSettings();
}

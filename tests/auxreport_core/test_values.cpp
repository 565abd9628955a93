#include <gtest/gtest.h>

#include <limits>

#include "auxreport/core/banded/report.h"
#include "auxreport/core/startup.h"
#include "auxreport/core/generation/custom_report.h"
#include "platform/rtl/streams.h"

using namespace auxreport;
using plat::Variant;

namespace {

Variant Aggregate(TprValue::TprAggFunction f, const std::vector<Variant>& values)
{
    TprCustomReport report;
    TprValue* v = report.Values()->Add();
    v->AggFunction = f;
    TprValueVersion version;
    for (const Variant& x : values)
        v->AccumulateInto(version, x);
    return version.Result;
}

} // namespace

TEST(AggregateValues, AccumulationByFunction)
{
    EXPECT_EQ(Aggregate(TprValue::prafSum, {Variant(1), Variant("x"), plat::Null(), Variant(2.5)}), Variant(3.5));
    EXPECT_TRUE(Aggregate(TprValue::prafSum, {}).IsEmpty()); // no records: Unassigned, not 0
    EXPECT_EQ(Aggregate(TprValue::prafCount, {Variant(1), plat::Null(), Variant("x")}), Variant(3));
    EXPECT_EQ(Aggregate(TprValue::prafAvg, {Variant(1), Variant("x"), Variant(2)}), Variant(1.5));
    EXPECT_EQ(Aggregate(TprValue::prafMin, {Variant("b"), Variant("a"), Variant("c")}), Variant("a"));
    EXPECT_EQ(Aggregate(TprValue::prafMax, {Variant(3), plat::Null(), Variant(true), Variant(7), Variant(5)}), Variant(7));
}

TEST(AggregateValues, FloatSumsAddAsVariantArithmetic)
{
    // Floating values summed by the variant arithmetic, the overflow of finite values included:
    // the floating sums below must give the same.
    const double big = 1.5e308;
    EXPECT_EQ(Aggregate(TprValue::prafSum, {Variant(0.1), Variant(0.2), Variant(0.3)}),
              Variant(0.1) + Variant(0.2) + Variant(0.3));
    EXPECT_EQ(Aggregate(TprValue::prafSum, {Variant(2.5), Variant(1), Variant(0.25)}), Variant(3.75));
    EXPECT_EQ(Aggregate(TprValue::prafSum, {Variant(1), Variant(2.5)}), Variant(3.5));
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Aggregate(TprValue::prafSum, {Variant(inf), Variant(1.0)}), Variant(inf));
    EXPECT_THROW(Aggregate(TprValue::prafSum, {Variant(big), Variant(big)}), plat::EOverflow);
}

TEST(AggregateValues, CalculatedFloatsSumAsVariantArithmetic)
{
    // Values calculated from the formula: floating ones go to a floating sum the shorter way,
    // the others (and a sum that would overflow) the general one.
    auto sum = [](const std::vector<std::string>& formulas) {
        TprCustomReport report;
        TprValue* v = report.Values()->Add();
        for (const std::string& f : formulas) {
            v->SetFormula(f);
            v->CalcForCell(nullptr);
        }
        return v->Versions.back()->Result;
    };
    EXPECT_EQ(sum({"0.1", "0.2", "0.3"}), Variant(0.1) + Variant(0.2) + Variant(0.3));
    EXPECT_EQ(sum({"2", "0.5", "0.25"}), Variant(2.75));
    EXPECT_EQ(sum({"0.5", "\"x\"", "2"}), Variant(2.5));
    const std::string big = "15" + std::string(307, '0'); // 1.5e308
    EXPECT_THROW(sum({big, big}), plat::EOverflow);
}

TEST(AggregateValues, VersionsFollowResetsAndReferencesNameThem)
{
    TprCustomReport report;
    TprValue* v = report.Values()->Add();
    EXPECT_EQ(v->Name(), "prValue1");
    EXPECT_EQ(report.Values()->Add()->Name(), "prValue2");
    v->SetFormula("  aggsum( 2 * 3 ) ");
    EXPECT_EQ(v->AggFunction, TprValue::prafSum);
    EXPECT_EQ(v->Formula(), " 2 * 3 ");

    EXPECT_EQ(v->GetVersionRefName(), "prValue1_0");
    v->CalcForCell(nullptr);
    v->CalcForCell(nullptr);
    EXPECT_EQ(v->GetVersionRefName(), "prValue1_0");
    v->Reset();
    v->Reset(); // an empty interval still gets its own version
    v->CalcForCell(nullptr);
    v->Reset();
    ASSERT_EQ(v->Versions.size(), 3u);
    EXPECT_EQ(v->GetVersion(0)->Result, Variant(12));
    EXPECT_TRUE(v->GetVersion(1)->Result.IsEmpty());
    EXPECT_EQ(v->GetVersion(2)->Result, Variant(6));
    EXPECT_EQ(report.Values()->FindVersionByRef("prValue1_2")->Result, Variant(6));
    EXPECT_EQ(report.Values()->FindVersionByRef("prValue1_x"), nullptr);
    EXPECT_EQ(report.Values()->FindVersionByRef("prValue1"), nullptr);
    const struct {
        const char* ref;
        const char* message;
    } errors[] = {{"prValue1_3", "Aggregate variable [prValue1] has no version with index [3]"},
                  {"nothing_0", "Aggregate variable [nothing] has no version with index [0]"}};
    for (const auto& e : errors) {
        try {
            report.Values()->FindVersionByRef(e.ref);
            ADD_FAILURE() << e.ref;
        } catch (const plat::Exception& x) {
            EXPECT_EQ(x.Message(), e.message);
        }
    }

    // Accumulate: a new interval starts from the previous one.
    TprValue* acc = report.Values()->Add();
    acc->SetFormula("1");
    acc->Accumulate = true;
    acc->CalcForCell(nullptr);
    acc->Reset();
    acc->CalcForCell(nullptr);
    acc->CalcForCell(nullptr);
    acc->Reset();
    EXPECT_EQ(acc->GetVersion(1)->Result, Variant(3));

    report.SetName("Report1");
    try {
        acc->SetName("PRVALUE1");
        ADD_FAILURE();
    } catch (const plat::Exception& x) {
        EXPECT_EQ(x.Message(), "Var with name [PRVALUE1] already exists in report [Report1]");
    }
}

TEST(AggregateValues, ExpressionsReadVariablesAndTheVersionStillToBeFilled)
{
    TprCustomReport report;
    TprVariable* rate = report.Variables()->Add();
    rate->Name = "Rate";
    rate->SetAsInteger(4);
    TprVariable* twice = report.Variables()->Add();
    twice->Name = "Twice";
    twice->SetFormula("Rate * 2");
    TprValue* total = report.Values()->Add();
    total->SetName("Total");
    total->SetFormula("Rate");

    TprParser& parser = report.Parser();
    std::string text = "Twice + 1";
    TprVarValue value;
    ASSERT_TRUE(parser.CalcExpression(text, value));
    EXPECT_EQ(prVarValueToInteger(value), 9);

    // A total placed before its records is deferred and names version 0.
    std::string deferred = "Total + 1";
    EXPECT_FALSE(parser.CalcExpression(deferred, value));
    total->CalcForCell(nullptr);
    total->CalcForCell(nullptr);
    total->Reset();
    ASSERT_TRUE(parser.CalcExpression(deferred, value));
    EXPECT_EQ(prVarValueToInteger(value), 9);
}

TEST(AggregateValues, ValuesAndVariablesStreamWithTheTemplate)
{
    prInitReportCore();
    TprReport report;
    TprValue* v = report.Values()->Add();
    v->SetName("Sum1");
    v->SetFormula("AggMax([Cards.Price])");
    v->ResetOn = TprValue::rvtGroup;
    TprVariable* a = report.Variables()->Add();
    a->Name = "Title";
    a->SetAsString("Spis");
    TprVariable* f = report.Variables()->Add();
    f->Name = "Formula";
    f->SetFormula("1+2");
    TprVariable* n = report.Variables()->Add();
    n->Name = "Nothing";
    TprVariable* d = report.Variables()->Add();
    d->Name = "Rate";
    d->SetAsDouble(0.25);

    plat::TStringStream text("");
    report.SaveTemplateToStream(text, false);
    const std::string& s = text.DataString();
    EXPECT_NE(s.find("  Values = <\r\n    item\r\n      Name = 'Sum1'\r\n      AggFunction = prafMax\r\n"
                     "      Formula = '[Cards.Price]'\r\n      ResetOn = rvtGroup\r\n"),
              std::string::npos)
        << s;
    EXPECT_NE(s.find("      Name = 'Title'\r\n      ValueType = 'prvvtString'\r\n      Value = 'Spis'\r\n"),
              std::string::npos);
    EXPECT_NE(s.find("      Name = 'Formula'\r\n      ValueType = 'formula'\r\n      Value = '1+2'\r\n"),
              std::string::npos);
    EXPECT_NE(s.find("      Name = 'Nothing'\r\n    end"), std::string::npos);

    TprReport back;
    text.SetPosition(0);
    back.LoadTemplateFromStream(text, false);
    ASSERT_EQ(back.Values()->Count(), 1);
    EXPECT_EQ(back.Values()->GetItem(0)->AggFunction, TprValue::prafMax);
    ASSERT_EQ(back.Variables()->Count(), 4);
    EXPECT_EQ(back.Variables()->Items(0)->Value.vString, "Spis");
    EXPECT_TRUE(back.Variables()->Items(1)->IsFormula);
    EXPECT_EQ(back.Variables()->Items(1)->GetFormula(), "1+2");
    EXPECT_TRUE(back.Variables()->Items(2)->IsNull());
    EXPECT_EQ(back.Variables()->Items(3)->Value.vDouble, 0.25);
}

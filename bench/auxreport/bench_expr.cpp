// One million evaluations of Round(Qty * Price * (1 + Vat / 100), 2), compiled once, in the
// auxiliary generator's expression engine and, in the same run, in the script engine as a
// compiled PascalScript function over script variables (the script's Round takes no decimals,
// so it reads Round(x * 100) / 100). Both sides read their three operands from their host's
// variables and produce the same value; the ratio printed at the end is aux / script (target:
// at most 1). Absolute times depend on the machine's load; compare the ratio.
//
// Left out on both sides: compiling (done once, before timing) and the report or script set-up.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

#include "auxreport/core/expr/parser.h"
#include "script/fs_script.h"

namespace {

constexpr int kEvaluations = 1000000;
const char* const kExpression = "Round(Qty * Price * (1 + Vat / 100), 2)";

// The report side: three variables and nothing else.
class Host : public auxreport::IprParserHost {
public:
    auxreport::TprVarValue values[3];
    Host()
    {
        auxreport::prVarValueSetInteger(values[0], 7);      // Qty
        auxreport::prVarValueSetDouble(values[1], 12.35);   // Price
        auxreport::prVarValueSetInteger(values[2], 23);     // Vat
    }
    bool FindSystemValue(const std::string&, std::string&) override { return false; }
    bool FindReportValue(const std::string&, std::string&) override { return false; }
    bool GetValueResult(const std::string&, plat::Variant&) override { return false; }
    int IndexOfVariable(const std::string& name) override
    {
        static const char* const names[] = {"Qty", "Price", "Vat"};
        for (int i = 0; i < 3; ++i)
            if (name == names[i])
                return i;
        return -1;
    }
    bool GetVariable(int index, auxreport::TprVarValue& value, std::string&) override
    {
        value = values[index];
        return false;
    }
    plat::TComponent* FindComponentByPath(const std::string&) override { return nullptr; }
    std::vector<std::string> PropertyNames() override { return {}; }
    void GetPropertyValue(const std::string&, auxreport::TprVarValue&) override {}
    int DatasetLineNo(plat::TComponent*) override { return -1; }
    bool OnUnknownVariable(const std::string&, auxreport::TprVarValue&) override { return false; }
    bool OnUnknownFunction(const std::string&, const auxreport::TprVarValue*, int, auxreport::TprVarValue&) override
    {
        return false;
    }
    bool OnUnknownObjFunction(plat::TComponent*, const std::string&, const auxreport::TprVarValue*, int,
                              auxreport::TprVarValue&) override
    {
        return false;
    }
    bool OnUnknownObjProp(plat::TComponent*, const std::string&, const std::string&, auxreport::TprVarValue&) override
    {
        return false;
    }
};

std::map<std::string, std::pair<double, double>> g_seconds; // wall, CPU
double g_auxResult = 0, g_scriptResult = 0;

void BM_AuxExpression(benchmark::State& state)
{
    Host host;
    auxreport::TprParser parser(&host);
    auxreport::TprExpr expr;
    if (!parser.CompileExpression(kExpression, expr)) {
        state.SkipWithError("the expression did not compile as one pass");
        return;
    }
    auxreport::TprVarValue v;
    parser.Evaluate(expr, v);
    for (auto _ : state) {
        parser.Evaluate(expr, v);
        benchmark::DoNotOptimize(v); // the whole value: a memory operand
    }
    g_auxResult = v.vDouble;
}

void BM_ScriptFunction(benchmark::State& state)
{
    script::TfsScript s;
    s.AddRTTIModules();
    s.AddVariable("Qty", "Integer", plat::Variant(7));
    s.AddVariable("Price", "Extended", plat::Variant(12.35));
    s.AddVariable("Vat", "Integer", plat::Variant(23));
    s.SetText("function Calc: Extended;\n"
              "begin\n"
              "  Result := Round(Qty * Price * (1 + Vat / 100) * 100) / 100;\n"
              "end;\n"
              "begin end.");
    if (!s.Compile()) {
        state.SkipWithError(s.ErrorMessage.c_str());
        return;
    }
    s.Execute();
    plat::Variant r;
    for (auto _ : state) {
        r = s.RunFunction("Calc");
        benchmark::DoNotOptimize(r);
    }
    g_scriptResult = r.AsDouble();
}

// Records each benchmark's total time so that the ratio can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            g_seconds[run.benchmark_name()] = {run.real_accumulated_time, run.cpu_accumulated_time};
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

BENCHMARK(BM_AuxExpression)->Iterations(kEvaluations)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_ScriptFunction)->Iterations(kEvaluations)->Unit(benchmark::kNanosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::pair<double, double> aux, scr;
    for (const auto& [name, seconds] : g_seconds) {
        if (name.rfind("BM_AuxExpression", 0) == 0)
            aux = seconds;
        else if (name.rfind("BM_ScriptFunction", 0) == 0)
            scr = seconds;
    }
    std::printf("results: aux %.2f, script %.2f\n", g_auxResult, g_scriptResult);
    if (aux.first > 0 && scr.first > 0 && aux.second > 0 && scr.second > 0)
        std::printf("one million evaluations: aux %.3f s, script %.3f s (wall); ratio aux / script: %.3f wall, "
                    "%.3f CPU (target: at most 1)\n",
                    aux.first, scr.first, aux.first / scr.first, aux.second / scr.second);
    return std::fabs(g_auxResult - g_scriptResult) < 1e-9 ? 0 : 1;
}

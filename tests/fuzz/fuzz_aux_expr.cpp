// The auxiliary generator's expressions and bracketed templates, calculated against an empty
// report.
#include "auxreport/core/banded/report.h"
#include "auxreport/core/startup.h"
#include "auxreport/core/expr/parser.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartApplication();
    auxreport::prInitReportCore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static auxreport::TprReport report;
    auxreport::TprParser& parser = report.Parser();
    const std::string text = fuzz::Bytes(data, size);
    try {
        std::string expression = text;
        auxreport::TprVarValue value;
        parser.CalcExpression(expression, value);
    } catch (const plat::Exception&) {
    }
    try {
        std::string out;
        parser.FormatTemplateText(text, out);
    } catch (const plat::Exception&) {
    }
    parser.ClearCache();
    return 0;
}

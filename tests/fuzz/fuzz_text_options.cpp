// The text-mode generator's options ("TxRO.ini": commands, printer models, recode tables,
// border schemes).
#include "auxreport/text/tx_options.h"
#include "fuzz_common.h"
#include "platform/rtl/inifiles.h"
#include "platform/rtl/stringlist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        plat::TStringList lines;
        lines.SetText(fuzz::Bytes(data, size));
        plat::TMemIniFile ini("");
        ini.SetStrings(lines);
        auxreport::TprTxReportOptions options;
        options.LoadFromIni(ini);
    } catch (const plat::Exception&) {
    }
    return 0;
}

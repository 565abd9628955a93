#include "tx_options_fixture.h"

namespace testsupport {

const auxreport::TprTxReportOptions& ShippedTxOptions()
{
    static const auxreport::TprTxReportOptions options = [] {
        auxreport::TprTxReportOptions o;
        o.LoadFromFile(VUSKAN_SOURCE_DIR "/config/TxRO.ini");
        return o;
    }();
    return options;
}

} // namespace testsupport

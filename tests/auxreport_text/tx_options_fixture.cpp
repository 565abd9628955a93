#include "tx_options_fixture.h"
#include "support/build_folders.h"

namespace testsupport {

const auxreport::TprTxReportOptions& ShippedTxOptions()
{
    static const auxreport::TprTxReportOptions options = [] {
        auxreport::TprTxReportOptions o;
        o.LoadFromFile(testsupport::SourceFolder() + "/config/TxRO.ini");
        return o;
    }();
    return options;
}

} // namespace testsupport

#pragma once
// The catalogue of the shipped options file (config/TxRO.ini), read once.
#include "auxreport/text/tx_options.h"

namespace testsupport {

const auxreport::TprTxReportOptions& ShippedTxOptions();

} // namespace testsupport

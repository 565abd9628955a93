#include "auxreport/text/tx_obj.h"

#include "auxreport/core/generation/custom_report.h"
#include "auxreport/text/tx_report.h"

namespace auxreport {

TprTxReport* TprTxObj::TxReport() const
{
    return qobject_cast<TprTxReport*>(GetReport());
}

} // namespace auxreport

// The classes the library registers with the component framework at start-up, so that templates
// and form files can create them by name.
#include "report/core/model/classes.h"
#include "report/core/model/report.h"

namespace report {

void frxRegisterReportCoreClasses()
{
    frxRegisterClass<TfrxReport>();
}

} // namespace report

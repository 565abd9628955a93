// The classes the library registers with the component framework at start-up, so that templates
// and form files can create them by name.
#include "report/core/model/classes.h"
#include "report/core/model/report.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/datasets/dataset.h"
#include "report/core/model/dialogs/dialog_control.h"
#include "report/core/model/objects/dmp_objects.h"
#include "report/core/model/pages/dialog_page.h"
#include "report/core/model/styles.h"
#include "report/core/model/views/frame.h"
#include "report/core/model/views/highlight.h"
#include "report/core/model/views/shape_view.h"

namespace report {

void frxRegisterReportCoreClasses()
{
    frxRegisterClass<TfrxReport>();
    frxRegisterViewClasses();
    frxRegisterBandClasses();
    frxRegisterPageClasses();
    frxRegisterDialogClasses();
    frxRegisterDataSetClasses();
    frxRegisterDMPClasses();
    // Objects with published properties that live inside report objects and lists.
    plat::RegisterPersistentClass<TfrxFrame>("TfrxFrame");
    plat::RegisterPersistentClass<TfrxHighlight>("TfrxHighlight");
    plat::RegisterPersistentClass<TfrxStyleItem>("TfrxStyleItem");
}

} // namespace report

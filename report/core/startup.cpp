#include "report/core/startup.h"

#include "report/core/engine/engine.h"
#include "report/core/model/services.h"
#include "report/core/preview/preview_form.h"
#include "report/core/script/class_rtti.h"
#include "report/core/script/report_scripting.h"
#include "script/bindings/fs_bindings.h"

namespace report {

namespace {

int startUpCount = 0;

} // namespace

void frxStartUp()
{
    if (startUpCount++ > 0)
        return;
    frxStartUpModel();
    frxAddScriptEngineClass(&TfrxEngine::staticMetaObject);
    // Report scripts reach fonts, pens, brushes, pictures, forms and the common dialogs.
    script::fsRegisterBindings();
    frxStartReportScripting();
    frxRegisterPreviewForm();
}

void frxShutDown()
{
    if (startUpCount == 0 || --startUpCount > 0)
        return;
    frxStopReportScripting();
    frxShutDownModel();
}

bool frxStartedUp()
{
    return startUpCount > 0;
}

} // namespace report

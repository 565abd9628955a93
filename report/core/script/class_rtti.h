#pragma once
// The binding module of the report classes: unit constants, the scripts' own enumerations, the
// report, page, band, view, data-set, variable, style, engine and outline classes with their
// ancestors, their methods and non-published properties, and a few global functions. Every
// script that adds its modules gets these declarations; published properties come through the
// script engine's own reading of the meta-object system.
#include "script/fs_script.h"

namespace report {

class TFunctions : public script::TfsRTTIModule {
public:
    explicit TFunctions(script::TfsScript* script);
};

// Puts the module into the process-wide module list (once) and takes it out.
void frxRegisterClassRTTI();
void frxUnregisterClassRTTI();

// The run-time classes of report engines, known to scripts as kinds of TfrxCustomEngine. The
// engine lies on a floor above the scripts, so start-up names it here (once per class).
void frxAddScriptEngineClass(const QMetaObject* meta);

// The script classes of the plain (non meta-object) report classes.
const script::TfsClassType* frxWideStringsClass();
const script::TfsClassType* frxVariablesClass();
const script::TfsClassType* frxArrayClass();
const script::TfsClassType* frxStylesClass();

} // namespace report

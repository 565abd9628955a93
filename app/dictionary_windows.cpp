#include "app/dictionary_windows.h"

#include "app/f_changepswrd.h"
#include "app/f_jednkalk.h"
#include "app/f_menupr.h"
#include "app/f_obiekty.h"
#include "app/f_oprogramie.h"
#include "app/f_parametry.h"
#include "app/f_tsl_jm.h"
#include "app/f_uzytkownicy.h"
#include "app/task_windows.h"

namespace app {

void RegisterDictionaryWindows()
{
    SetTaskWindowFactory("TfJednKalk", [] { return new TfJednKalk; });
    SetTaskWindowFactory("TfObiekty", [] { return new TfObiekty; });
    SetTaskWindowFactory("TfUzytkownicy", [] { return new TfUzytkownicy; });
    SetTaskWindowFactory("TF_tsl_JM", [] { return new TF_tsl_JM; });
    SetTaskWindowFactory("TfParametry", [] { return new TfParametry; });
    SetTaskWindowFactory("TF_ChangePswrd", [] { return new TF_ChangePswrd; });
    SetTaskWindowFactory("TfOProgramie", [] { return new TfOProgramie; });
    SetTaskWindowFactory("TF_MenuPr", [] { return new TF_MenuPr; });
}

} // namespace app

#include "app/windows/dictionaries/dictionary_windows.h"

#include "app/windows/main/f_changepswrd.h"
#include "app/windows/dictionaries/f_jednkalk.h"
#include "app/windows/main/f_menupr.h"
#include "app/windows/dictionaries/f_obiekty.h"
#include "app/windows/main/f_oprogramie.h"
#include "app/windows/main/f_parametry.h"
#include "app/windows/dictionaries/f_tsl_jm.h"
#include "app/windows/dictionaries/f_uzytkownicy.h"
#include "app/windows/main/task_windows.h"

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

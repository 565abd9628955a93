#include "app/windows/main/window_factories.h"

#include "app/windows/card_index/f_kartoteki.h"
#include "app/windows/dictionaries/f_jednkalk.h"
#include "app/windows/dictionaries/f_obiekty.h"
#include "app/windows/dictionaries/f_tsl_jm.h"
#include "app/windows/dictionaries/f_uzytkownicy.h"
#include "app/windows/documents/f_przegldok.h"
#include "app/windows/documents/f_przychod.h"
#include "app/windows/documents/f_rozchod.h"
#include "app/windows/main/f_changepswrd.h"
#include "app/windows/main/f_menupr.h"
#include "app/windows/main/f_oprogramie.h"
#include "app/windows/main/f_parametry.h"
#include "app/windows/main/task_windows.h"
#include "app/windows/summaries/f_zestawienia.h"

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

void RegisterCardIndexWindows()
{
    SetTaskWindowFactory("TfKartoteki", [] { return new TfKartoteki(); });
    SetTaskWindowFactory("TfPrzeglDok", [] { return new TfPrzeglDok(); });
}

void RegisterDocumentWindows()
{
    SetTaskWindowFactory("TfPrzychod", [] { return new TfPrzychod(); });
    SetTaskWindowFactory("TfRozchod", [] { return new TfRozchod(); });
    SetTaskWindowFactory("TfZmMiejsca", [] { return new TfZmMiejsca(); });
}

void RegisterSummaryWindows()
{
    SetTaskWindowFactory("TfZestawienia", [] { return new TfZestawienia; });
    RegisterReportPreviews();
}

void RegisterWindowFactories()
{
    RegisterDictionaryWindows();
    RegisterCardIndexWindows();
    RegisterSummaryWindows();
    RegisterDocumentWindows();
}

} // namespace app

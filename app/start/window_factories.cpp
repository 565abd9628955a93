#include "app/start/window_factories.h"

#include "app/windows/card_index/f_kartoteki.h"
#include "app/windows/dictionaries/f_jednkalk.h"
#include "app/windows/dictionaries/f_obiekty.h"
#include "app/windows/dictionaries/f_tsl_jm.h"
#include "app/windows/dictionaries/f_uzytkownicy.h"
#include "app/windows/card_index/f_przegldok.h"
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
    SetTaskWindowFactory("TfJednKalk", [](TSession& s) { return new TfJednKalk(s); });
    SetTaskWindowFactory("TfObiekty", [](TSession& s) { return new TfObiekty(s); });
    SetTaskWindowFactory("TfUzytkownicy", [](TSession& s) { return new TfUzytkownicy(s); });
    SetTaskWindowFactory("TF_tsl_JM", [](TSession& s) { return new TF_tsl_JM(s); });
    SetTaskWindowFactory("TfParametry", [](TSession& s) { return new TfParametry(s); });
    SetTaskWindowFactory("TF_ChangePswrd", [](TSession& s) { return new TF_ChangePswrd(s); });
    SetTaskWindowFactory("TfOProgramie", [](TSession& s) { return new TfOProgramie(s); });
    SetTaskWindowFactory("TF_MenuPr", [](TSession& s) { return new TF_MenuPr(s); });
}

void RegisterCardIndexWindows()
{
    SetTaskWindowFactory("TfKartoteki", [](TSession& s) { return new TfKartoteki(s); });
    SetTaskWindowFactory("TfPrzeglDok", [](TSession& s) { return new TfPrzeglDok(s); });
}

void RegisterDocumentWindows()
{
    SetTaskWindowFactory("TfPrzychod", [](TSession& s) { return new TfPrzychod(s); });
    SetTaskWindowFactory("TfRozchod", [](TSession& s) { return new TfRozchod(s); });
    SetTaskWindowFactory("TfZmMiejsca", [](TSession& s) { return new TfZmMiejsca(s); });
}

void RegisterSummaryWindows()
{
    SetTaskWindowFactory("TfZestawienia", [](TSession& s) { return new TfZestawienia(s); });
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

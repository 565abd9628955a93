#include "app/windows/dictionaries/f_uzytkownicy.h"

#include "app/widgets/dict_tools.h"
#include "app/widgets/vusk_dbgrid.h"
#include "app/widgets/vusk_dbnav.h"

namespace app {

TfUzytkownicy::TfUzytkownicy(TSession& session)
    : TDictionaryListWindow(session, "TfUzytkownicy", "SELECT * FROM qxUzytkownicy ORDER BY Uz", 30, "panEdit", "NavUz",
                            "qx_UzytkownicyDel;1", "@Uz", "Uz", "qxUzytkownicy")
{
    resize(720, 440);
    DBGrid1->SetColumns({
        {"Uz", "Symbol", 45},
        {"Nazwa", "Nazwa", 250},
        {"Osoba", "Osoba odpowiedzialna", 200},
        {"KontoUz", "Konto", 180},
        {"UID", "", -1, {}, {}, false},
        {"IDBazy", "", -1, {}, {}, false},
        {"Aktualizacja", "", -1, {}, {}, false},
        {"Uzytkownik", "", -1, {}, {}, false},
    });
    Symbol = AddDBEdit(EditGrid, 0, 0, " Symbol", "Symbol", dsTabela, "Uz", 5);
    Nazwa = AddDBEdit(EditGrid, 0, 2, " Nazwa", "Nazwa", dsTabela, "Nazwa", 100);
    Osoba = AddDBEdit(EditGrid, 1, 0, " Osoba odpowiedzialna", "Osoba", dsTabela, "Osoba", 100);
    KontoUz = AddDBEdit(EditGrid, 1, 2, " Konto ", "KontoUz", dsTabela, "KontoUz", 30);
    Navigator->SetEditFocus(Symbol);
    FormCreate();
}

} // namespace app

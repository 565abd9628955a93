#include "app/windows/dictionaries/f_tsl_jm.h"

#include "app/widgets/dict_tools.h"
#include "app/widgets/vusk_dbgrid.h"
#include "app/widgets/vusk_dbnav.h"

namespace app {

TF_tsl_JM::TF_tsl_JM(TSession& session)
    : TDictionaryListWindow(session, "TF_tsl_JM", "SELECT * FROM tslJednostkaMiary ORDER BY  Jm", 60, "CtrlPanel",
                            "Vusk_DBNav1", "tsl_JednostkaMiaryDel;1", "@JM", "JM", "tslJednostkaMiary")
{
    resize(420, 380);
    DBGrid1->SetColumns({
        {"JM", "JM", 60},
        {"Nazwa", "Nazwa", 140},
        {"Precyzja", "Precyzja", 50, {}, Qt::AlignRight | Qt::AlignVCenter},
        {"IDBazy", "", -1, {}, {}, false},
        {"Aktualizacja", "", -1, {}, {}, false},
        {"Uzytkownik", "", -1, {}, {}, false},
    });
    JM = AddDBEdit(EditGrid, 0, 0, "JM", "JM", dsTabela, "JM", 5, ecUpperCase);
    Nazwa = AddDBEdit(EditGrid, 1, 0, "Nazwa", "Nazwa", dsTabela, "Nazwa", 30);
    Precyzja = AddDBEdit(EditGrid, 2, 0, "Precyzja", "Precyzja", dsTabela, "Precyzja", 1);
    Navigator->SetEditFocus(JM);
    FormCreate();
}

} // namespace app

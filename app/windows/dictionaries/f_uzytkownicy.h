#pragma once
// The users window: the users and places that hold equipment, edited through the navigator.
#include "app/windows/dictionaries/dictionary_list_window.h"

namespace app {

class TfUzytkownicy : public TDictionaryListWindow {
    Q_OBJECT
public:
    explicit TfUzytkownicy(TSession& session);

    TVusk_DBEdit* Symbol = nullptr;
    TVusk_DBEdit* Nazwa = nullptr;
    TVusk_DBEdit* Osoba = nullptr;
    TVusk_DBEdit* KontoUz = nullptr;
};

} // namespace app

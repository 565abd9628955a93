#pragma once
// The units of measure window: symbol, name and precision, edited through the navigator.
#include "app/windows/dictionaries/dictionary_list_window.h"

namespace app {

class TF_tsl_JM : public TDictionaryListWindow {
    Q_OBJECT
public:
    explicit TF_tsl_JM(TSession& session);

    TVusk_DBEdit* JM = nullptr;
    TVusk_DBEdit* Nazwa = nullptr;
    TVusk_DBEdit* Precyzja = nullptr;
};

} // namespace app

#pragma once
// The information window: product name, program and database versions, and the maker's
// contact block with a link to its web page.
#include "app/windows/main/task_window.h"

class QLabel;
class QPushButton;

namespace kvc { class TKvcSimpleLabel; }

namespace app {

class TfOProgramie : public TTaskWindow {
    Q_OBJECT
public:
    explicit TfOProgramie(TSession& session);

    QLabel* Image1 = nullptr;
    QLabel* labNazwa = nullptr;
    QLabel* labOpis = nullptr;
    QLabel* labVer_Prog = nullptr;
    QLabel* labVer_DB = nullptr;
    QLabel* labKontakt = nullptr;
    kvc::TKvcSimpleLabel* labWWW = nullptr;
    QPushButton* Rezygnuje = nullptr;

    void RezygnujeClick();

    static const char* const kWebAddress;
};

} // namespace app

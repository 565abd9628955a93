#pragma once
// Shared set-up of the card index, document browser and search tests (register_session_support.h)
// with a navigator helper.
#include "app/windows/card_index/f_kartoteki.h"
#include "app/windows/card_index/f_przegldok.h"
#include "app/widgets/vusk_dbnav.h"
#include "register_session_support.h"

namespace cardtest {

class CardIndexFixture : public sessiontest::RegisterFixture {
protected:
    CardIndexFixture() : RegisterFixture("KARTOTEKA", {"TfKartoteki", "TfPrzeglDok", "TfZestawienia"}) {}

    // Presses a navigator button as the user does (errors go to the error handler).
    static void Press(app::TVusk_DBNav* nav, app::TVuskNavBtn button)
    {
        sessiontest::AsEvent([&] { nav->ButtonClicked(button); }, nav);
    }
};

using sessiontest::CardUid;

} // namespace cardtest

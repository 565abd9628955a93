#pragma once
// The main window's stored SQL texts, addressed by their position in the list (positions 1
// and 2 are not used by the register). Texts take their values as ":name" parameters.
#include <string>

namespace app {

enum ListaSQLItem {
    sqlLoginIsAdmin = 0, // one row, column "Jest": 1 when the login (":Login") is an administrator
    sqlSetPolski = 3,    // the session's language and date order
    sqlSetData = 4,      // one row, column "DataSQL": the server's local time
};

// The text of an item; empty for a position the list does not hold.
std::string ListaSQLText(int index);
// The description of an item ("LoginIsAdmin", "SetPolski", "SetData").
std::string ListaSQLDescription(int index);

} // namespace app

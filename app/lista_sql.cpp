#include "app/lista_sql.h"

#include <array>

namespace app {

namespace {

struct StoredText {
    int index;
    const char* description;
    const char* text;
};

// The administrator test reads the server's role catalogue; the login is a parameter, so an
// apostrophe in it is data. The message language is the server's own (changing it needs an
// administrator), so the session set-up only fixes the date order.
constexpr std::array kTexts = {
    StoredText{sqlLoginIsAdmin, "LoginIsAdmin",
               "SELECT CAST(count(*) AS integer) AS \"Jest\"\r\n"
               "FROM pg_catalog.pg_roles\r\n"
               "WHERE rolname = :Login AND rolsuper\r\n"},
    StoredText{sqlSetPolski, "SetPolski", "SET DateStyle = 'ISO, DMY'\r\n"},
    StoredText{sqlSetData, "SetData", "SELECT LOCALTIMESTAMP AS \"DataSQL\"\r\n"},
};

const StoredText* Find(int index)
{
    for (const StoredText& t : kTexts)
        if (t.index == index)
            return &t;
    return nullptr;
}

} // namespace

std::string ListaSQLText(int index)
{
    const StoredText* t = Find(index);
    return t ? t->text : "";
}

std::string ListaSQLDescription(int index)
{
    const StoredText* t = Find(index);
    return t ? t->description : "";
}

} // namespace app

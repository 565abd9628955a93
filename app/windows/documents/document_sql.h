#pragma once
// The SQL texts of the receipt, issue and transfer windows, in one place. Values always go in
// as parameters.
namespace app::docsql {

inline constexpr const char* kCurrentGroups =
    "SELECT Grupa, COALESCE(Grupa,'') || ' -' || COALESCE(Nazwa,'') AS \"NazwaG\" "
    "FROM qxGrupy WHERE Aktualne = 1 ORDER BY Grupa";
inline constexpr const char* kAllGroups =
    "SELECT Grupa, COALESCE(Grupa,'') || ' -' || COALESCE(Nazwa,'') AS \"NazwaG\" FROM qxGrupy ORDER BY Grupa";
inline constexpr const char* kUnitsOfMeasure =
    "SELECT JM, COALESCE(JM,'') || ' - ' || COALESCE(Nazwa,'') AS \"NazwaJ\" FROM tslJednostkaMiary ORDER BY JM";
inline constexpr const char* kUsers =
    "SELECT Uz, COALESCE(Uz,'') || ' - ' || COALESCE(Nazwa,'') AS \"NazwaUz\" FROM qxUzytkownicy ORDER BY Uz";

// The window only appends rows: it reads none.
inline constexpr const char* kDocumentRows = "SELECT * FROM qxDokumenty WHERE false";

// Reserves the next number of the unit's counter of an operation type in one statement; no
// row when the unit does not number automatically.
inline constexpr const char* kReserveNumber = "SELECT * FROM qx_NumerRezerwuj(:JK, :Typ)";
// Gives a reserved number back only while the counter still equals it.
inline constexpr const char* kGiveNumberBack = "SELECT qx_NumerZwroc(:JK, :Typ, :Numer) AS \"Zwrocony\"";

// The card of a group and symbol within the unit.
inline constexpr const char* kCardLookup =
    "SELECT * FROM qxKartoteki WHERE JK = :JK AND Grupa = :Grupa AND Symbol = :Symbol";
// Saves one receipt item in one statement: the card of the group and symbol in the unit takes the
// name, unit of measure and book price (a new card is made without one, so two workstations
// receiving the same new item end with one card), and the document row is inserted for it.
// Sent in autocommit, the call is its own transaction: any error leaves nothing written.
inline constexpr const char* kReceiptSave =
    "SELECT * FROM qx_PrzychodZapisz(:JK, :Grupa, :Symbol, :Nazwa, :Jm, :CenaEwid, :DataDokumentu, "
    ":NumerDokumentu, :DataOperacji, :Opis, :Ilosc, :Cena, :Uz_dokad, :UID)";
// The item saved under the UID the workstation chose for it, if any (its save's outcome when
// the answer to it was lost with the connection).
inline constexpr const char* kSavedItem = "SELECT UID_Kartoteka, UID FROM qxDokumenty WHERE UID = :UID";

} // namespace app::docsql

#include "app/core/baza_danych.h"

#include "app/core/amount_limits.h"
#include "platform/data/ado_dataset.h"
#include "platform/data/connection.h"

namespace app {

namespace {

using plat::TFieldType;
using plat::TParameterDirection;

void Param(plat::TCustomADODataSet& ds, const char* name, TFieldType type, int size = 0,
           TParameterDirection direction = TParameterDirection::pdInput)
{
    ds.Parameters().CreateParameter(name, type, direction, size);
}

template <class T>
T* MakeDataSet(plat::TComponent* owner, plat::TADOConnection* connection, const char* name, int timeout)
{
    auto* ds = new T(owner);
    ds->SetName(name);
    ds->SetConnection(connection);
    ds->SetCommandTimeout(timeout);
    ds->SetCursorType(plat::TCursorType::ctStatic);
    return ds;
}

} // namespace

TBazaDanych::TBazaDanych(plat::TComponent* owner) : plat::TComponent(owner)
{
    SetName("BazaDanych");

    SERWER = new plat::TADOConnection(this);
    SERWER->SetName("SERWER");
    SERWER->SetConnectionTimeout(90);
    SERWER->SetCommandTimeout(90);
    SERWER->SetLoginPrompt(false);

    qPom = MakeDataSet<plat::TADODataSet>(this, SERWER, "qPom", 30);

    // Unit numbers go in as integers: units may have four-digit numbers.
    qDokument = MakeDataSet<plat::TADOStoredProc>(this, SERWER, "qDokument", 300);
    qDokument->SetProcedureName("qxrDokument;1");
    Param(*qDokument, "@RETURN_VALUE", TFieldType::ftInteger, 0, TParameterDirection::pdReturnValue);
    Param(*qDokument, "@JK", TFieldType::ftInteger);
    Param(*qDokument, "@TypOperacji", TFieldType::ftSmallint);
    Param(*qDokument, "@DataDokumentu", TFieldType::ftDateTime);
    Param(*qDokument, "@NumerDokumentu", TFieldType::ftString, 20);
    ReadAmountsExactly(*qDokument, {"Ilosc", "Cena", "Kwota"});

    qPar = MakeDataSet<plat::TADODataSet>(this, SERWER, "qPar", 30);
    qPar->SetCommandText("SELECT Nazwa, NazwaFirmy, Ulica, Miasto, KodPocztowy, NIP, Regon,\r\n"
                         "CAST(:wWersja AS text) AS \"Wersja\"\r\n"
                         "FROM fksJednKalk\r\n"
                         "WHERE JK = :wJK");
    qPar->Parameters().ParamByName("wWersja").SetDataType(TFieldType::ftString);
    qPar->Parameters().ParamByName("wWersja").SetSize(100);
    qPar->Parameters().ParamByName("wJK").SetDataType(TFieldType::ftInteger);

    qStanUz = MakeDataSet<plat::TADOStoredProc>(this, SERWER, "qStanUz", 300);
    qStanUz->SetProcedureName("qxrUzGrupySymbole;1");
    Param(*qStanUz, "@JK", TFieldType::ftInteger);
    Param(*qStanUz, "@DataNa", TFieldType::ftString, 10);
    Param(*qStanUz, "@Uz", TFieldType::ftString, 5);
    Param(*qStanUz, "@Grupa", TFieldType::ftString, 10);
    Param(*qStanUz, "@Podgrupy", TFieldType::ftSmallint);
    Param(*qStanUz, "@NieZero", TFieldType::ftSmallint);
    Param(*qStanUz, "@Osoba", TFieldType::ftSmallint);
    ReadAmountsExactly(*qStanUz, {"Ilosc", "Cena", "Kwota"});

    qStanLok = MakeDataSet<plat::TADOStoredProc>(this, SERWER, "qStanLok", 300);
    qStanLok->SetProcedureName("qxrLokGrupySymbole;1");
    Param(*qStanLok, "@JK", TFieldType::ftInteger);
    Param(*qStanLok, "@DataNa", TFieldType::ftDateTime);
    Param(*qStanLok, "@Uz", TFieldType::ftString, 5);
    Param(*qStanLok, "@Grupa", TFieldType::ftString, 10);
    Param(*qStanLok, "@Podgrupy", TFieldType::ftSmallint);
    Param(*qStanLok, "@Lokalizacja", TFieldType::ftString, 50);
    Param(*qStanLok, "@Sort", TFieldType::ftSmallint);
    ReadAmountsExactly(*qStanLok, {"Ilosc", "Cena", "Kwota"});
}

TBazaDanych::~TBazaDanych() = default;

} // namespace app

#include "app/windows/summaries/summary_mode.h"

namespace app {

namespace {

using P = TSummaryPanel;
using D = TFirstDate;

const char* const kOnDay = " Na dzień (data dok.)";

const std::vector<TSummaryModeInfo> kModes = {
    {TSummaryMode::StockInGroups, "Stan wyposażenia (ilość w grupach)",
     {{P::DataDo, kOnDay, D::Today}, {P::NieZero}},
     {}, "TrStan1"},
    {TSummaryMode::StockByGroups, "Stan wyposażenia grupami",
     {{P::DataDo, kOnDay, D::Today}, {P::Uz}, {P::Grupa}, {P::Grupa1}, {P::NieZero}},
     {true, true, true}, "TrStan2"},
    {TSummaryMode::StockAtUsers, "Stan wyposażenia u użytkowników",
     {{P::DataDo, kOnDay, D::Today}, {P::Uz}, {P::Osoba}, {P::Grupa}, {P::Grupa1}, {P::NieZero}},
     {true, true, true}, "", "", "StanUz", "Stan wyposażenia u użytkowników", BindStockAtUsers},
    {TSummaryMode::Turnover, "Obroty wyposażenia",
     {{P::DataOd, " Stan początkowy (data dok.)", D::FirstOfYear},
      {P::DataDo, " Stan końcowy (data dok.)", D::Today},
      {P::Grupa}, {P::Grupa1}, {P::Symbol}, {P::Co}, {P::NieZero}},
     {false, true, false}, "TrObroty"},
    {TSummaryMode::Document, "Dokument",
     {{P::Typ}, {P::DataOd, " Data dokumentu", D::Today}, {P::Symbol, " Numer dokumentu"}},
     {}, "", "", "Dok", "Dokument", BindDocument},
    {TSummaryMode::InventorySheet, "Arkusz spisu z natury",
     {{P::DataDo, kOnDay, D::Today}, {P::Uz}, {P::Grupa}, {P::Grupa1}, {P::Kolejnosc}, {P::NieZero}, {P::Druk}},
     {true, true, true}, "TrArkuszInw", "TrArkuszInw1"},
    {TSummaryMode::StockAtUsersTags, "Stan wyposażenia u użytkowników - do zawieszki",
     {{P::DataDo, kOnDay, D::Today}, {P::Uz}, {P::Grupa}, {P::Grupa1}, {P::NieZero}},
     {true, true, true}, "TrStan4"},
    {TSummaryMode::DocumentList, "Zestawienie dokumentów",
     {{P::Typ}, {P::DataOd, " od daty", D::FirstOfYear}, {P::DataDo, " do daty", D::Today}, {P::Uz}, {P::Grupa},
      {P::Grupa1}, {P::Osoba, " Sumować uzytkownikami i grupami"}},
     {true, true, true}, "TrDokZ", "TrDokZu"},
    {TSummaryMode::TurnoverByUsers, "Obroty wyposażenia użytownikami",
     {{P::DataOd, " Stan początkowy (data dok.)", D::FirstOfYear},
      {P::DataDo, " Stan końcowy (data dok.)", D::Today},
      {P::Grupa}, {P::Grupa1}, {P::Symbol}, {P::Uz}, {P::Co}, {P::NieZero}},
     {true, true, false}, "TrObrotyUz"},
    {TSummaryMode::StockByLocation, "Stan wyposażenia wg lokalizacji",
     {{P::DataDo, kOnDay, D::Today}, {P::Uz}, {P::Lokalizacja}, {P::Grupa}, {P::Grupa1}, {P::Kolejnosc}},
     {true, true, true}, "", "", "StanLok", "Stan wyposażenia wg lokalizacji", BindStockByLocation},
};

} // namespace

const std::vector<TSummaryModeInfo>& SummaryModes()
{
    return kModes;
}

const TSummaryModeInfo* FindSummaryMode(int number)
{
    for (const TSummaryModeInfo& info : kModes)
        if (static_cast<int>(info.mode) == number)
            return &info;
    return nullptr;
}

} // namespace app

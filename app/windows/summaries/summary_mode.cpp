#include "app/windows/summaries/summary_mode.h"

#include <algorithm>

namespace app {

namespace {

using P = TSummaryPanel;
using D = TFirstDate;
using M = TSummaryMode;
using K = TReportKind;

const char* const kOnDay = " Na dzień (data dok.)";
const char* const kStockFrom = " Stan początkowy (data dok.)";
const char* const kStockTo = " Stan końcowy (data dok.)";

const std::vector<TSummaryModeInfo> kModes = {
    {.mode = M::StockInGroups,
     .caption = "Stan wyposażenia (ilość w grupach)",
     .panels = {{P::DataDo, kOnDay, D::Today}, {P::NieZero}},
     .reportForm = "TrStan1"},
    {.mode = M::StockByGroups,
     .caption = "Stan wyposażenia grupami",
     .panels = {{P::DataDo, kOnDay, D::Today}, {P::Uz}, {P::Grupa}, {P::Grupa1}, {P::NieZero}},
     .lists = {true, true, true},
     .reportForm = "TrStan2"},
    {.mode = M::StockAtUsers,
     .caption = "Stan wyposażenia u użytkowników",
     .panels = {{P::DataDo, kOnDay, D::Today}, {P::Uz}, {P::Osoba}, {P::Grupa}, {P::Grupa1}, {P::NieZero}},
     .lists = {true, true, true},
     .report = K::Template,
     .templateBase = "StanUz",
     .templateTitle = "Stan wyposażenia u użytkowników",
     .templateData = BindStockAtUsers},
    {.mode = M::Turnover,
     .caption = "Obroty wyposażenia",
     .panels = {{P::DataOd, kStockFrom, D::FirstOfYear}, {P::DataDo, kStockTo, D::Today}, {P::Grupa}, {P::Grupa1},
                {P::Symbol}, {P::Co}, {P::NieZero}},
     .lists = {false, true, false},
     .reportForm = "TrObroty"},
    {.mode = M::Document,
     .caption = "Dokument",
     .panels = {{P::Typ}, {P::DataOd, " Data dokumentu", D::Today},
                {.panel = P::Symbol, .caption = " Numer dokumentu", .missing = "\r\nPodaj numer dokumentu"}},
     .report = K::Template,
     .templateBase = "Dok",
     .templateTitle = "Dokument",
     .templateData = BindDocument,
     .fillsFromOpenDocument = true},
    {.mode = M::InventorySheet,
     .caption = "Arkusz spisu z natury",
     .panels = {{P::DataDo, kOnDay, D::Today}, {P::Uz}, {P::Grupa}, {P::Grupa1}, {P::Kolejnosc}, {P::NieZero},
                {P::Druk}},
     .lists = {true, true, true},
     .reportForm = "TrArkuszInw",
     .alternativeForm = "TrArkuszInw1",
     .alternativeBy = P::Druk},
    {.mode = M::StockAtUsersTags,
     .caption = "Stan wyposażenia u użytkowników - do zawieszki",
     .panels = {{P::DataDo, kOnDay, D::Today}, {P::Uz}, {P::Grupa}, {P::Grupa1}, {P::NieZero}},
     .lists = {true, true, true},
     .reportForm = "TrStan4"},
    {.mode = M::DocumentList,
     .caption = "Zestawienie dokumentów",
     .panels = {{P::Typ}, {P::DataOd, " od daty", D::FirstOfYear}, {P::DataDo, " do daty", D::Today}, {P::Uz},
                {P::Grupa}, {P::Grupa1},
                {.panel = P::Osoba, .caption = " Sumować uzytkownikami i grupami", .asPrintChoice = true}},
     .lists = {true, true, true},
     .reportForm = "TrDokZ",
     .alternativeForm = "TrDokZu",
     .alternativeBy = P::Osoba},
    {.mode = M::TurnoverByUsers,
     .caption = "Obroty wyposażenia użytownikami",
     .panels = {{P::DataOd, kStockFrom, D::FirstOfYear}, {P::DataDo, kStockTo, D::Today}, {P::Grupa}, {P::Grupa1},
                {P::Symbol}, {P::Uz}, {P::Co}, {P::NieZero}},
     .lists = {true, true, false},
     .reportForm = "TrObrotyUz"},
    {.mode = M::StockByLocation,
     .caption = "Stan wyposażenia wg lokalizacji",
     .panels = {{P::DataDo, kOnDay, D::Today}, {P::Uz}, {P::Lokalizacja}, {P::Grupa}, {P::Grupa1},
                {.panel = P::Kolejnosc, .items = {"Symbol", "Nazwa"}}},
     .lists = {true, true, true},
     .report = K::Template,
     .templateBase = "StanLok",
     .templateTitle = "Stan wyposażenia wg lokalizacji",
     .templateData = BindStockByLocation},
};

} // namespace

bool TSummaryModeInfo::Shows(TSummaryPanel panel) const
{
    return std::any_of(panels.begin(), panels.end(), [panel](const TPanelUse& use) { return use.panel == panel; });
}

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

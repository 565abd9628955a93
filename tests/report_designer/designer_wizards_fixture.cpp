#include "report_designer/designer_wizards_fixture.h"

#include <QDir>
#include <QImage>

#include "report_designer/designer_window_fixture.h"
#include "support/focus_keys.h"

using namespace report;

namespace wizardtest {

const std::vector<std::string>& TWizardData::FieldNames()
{
    static const std::vector<std::string> names = {"Numer",     "Nazwa",      "Grupa",          "Jednostka",
                                                   "Ilosc",     "Cena",       "Wartosc",        "Miejsce",
                                                   "Uzytkownik", "NrInwentarzowy", "Dostawca", "Uwagi"};
    return names;
}

TWizardData::TWizardData() : table(std::make_unique<plat::TClientDataSet>()), dataSet(std::make_unique<TfrxDBDataset>(nullptr))
{
    using plat::TFieldType;
    table->AddField("Numer", TFieldType::ftInteger);
    table->AddField("Nazwa", TFieldType::ftString, 30);
    table->AddField("Grupa", TFieldType::ftString, 12);
    table->AddField("Jednostka", TFieldType::ftString, 6);
    table->AddField("Ilosc", TFieldType::ftInteger);
    table->AddField("Cena", TFieldType::ftFloat);
    table->AddField("Wartosc", TFieldType::ftFloat);
    table->AddField("Miejsce", TFieldType::ftString, 20);
    table->AddField("Uzytkownik", TFieldType::ftString, 20);
    table->AddField("NrInwentarzowy", TFieldType::ftString, 14);
    table->AddField("Dostawca", TFieldType::ftString, 20);
    table->AddField("Uwagi", TFieldType::ftString, 40);
    table->CreateDataSet();
    table->AppendRecord({1, "Biurko dębowe", "Meble", "szt", 2, 450.5, 901.0, "Pokój 12", "Nowak", "WY-0001",
                         "Meblex", "stan dobry"});
    table->AppendRecord({2, "Krzesło obrotowe", "Meble", "szt", 4, 120.0, 480.0, "Pokój 12", "Nowak", "WY-0002",
                         "Meblex", ""});
    table->AppendRecord({3, "Drukarka igłowa", "Sprzęt", "szt", 1, 899.99, 899.99, "Sekretariat", "Wiśniewska",
                         "WY-0003", "Biurotech", "taśma nowa"});
    table->AppendRecord({4, "Monitor 24 cale", "Sprzęt", "szt", 3, 615.0, 1845.0, "Pokój 7", "Zając", "WY-0004",
                         "Biurotech", ""});
    dataSet->SetName("Sprzet");
    dataSet->SetUserName("Sprzet");
    dataSet->SetDataSet(table.get());
}

TWizardData::~TWizardData()
{
    dataSet.reset();
    table.reset();
}

void TWizardData::OfferTo(TfrxReport& report) const
{
    // The report offers its enabled data sets only, not every data set of the process.
    report.EngineOptions()->SetUseProcessDataSets(false);
    report.EnabledDataSets().Clear();
    report.EnabledDataSets().AddDataSet(dataSet.get());
}

std::vector<TfrxCustomMemoView*> MemosOf(TfrxComponent* band)
{
    std::vector<TfrxCustomMemoView*> memos;
    for (TfrxComponent* c : band->Objects())
        if (auto* memo = qobject_cast<TfrxCustomMemoView*>(c))
            memos.push_back(memo);
    return memos;
}

} // namespace wizardtest

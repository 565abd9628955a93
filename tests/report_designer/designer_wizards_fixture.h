#pragma once
// What the wizard tests share: an in-memory table of equipment with 12 fields (one of them the
// group "Grupa") behind the database data set "Sprzet" that the report offers, and look-ups of
// the bands and text objects a wizard built.
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/client_dataset.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/datasets/db_dataset.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/report.h"
#include "report_designer/designer_window_fixture.h"

namespace wizardtest {

using designertest::MemoText;

// The table "Sprzet": Numer, Nazwa, Grupa, Jednostka, Ilosc, Cena, Wartosc, Miejsce, Uzytkownik,
// NrInwentarzowy, Dostawca, Uwagi; four rows in two groups.
struct TWizardData {
    TWizardData();
    ~TWizardData();
    // Lists the data set among those the report offers.
    void OfferTo(report::TfrxReport& report) const;
    static const std::vector<std::string>& FieldNames();

    std::unique_ptr<plat::TClientDataSet> table;
    std::unique_ptr<report::TfrxDBDataset> dataSet;
};

// The bands of the first report page of that class, in page order.
template <class Band>
std::vector<Band*> BandsOf(report::TfrxReport& report)
{
    std::vector<Band*> bands;
    for (report::TfrxComponent* c : report.GetAllObjects())
        if (auto* band = qobject_cast<Band*>(c); band && c->metaObject() == &Band::staticMetaObject)
            bands.push_back(band);
    return bands;
}

// The text objects of a band, in band order.
std::vector<report::TfrxCustomMemoView*> MemosOf(report::TfrxComponent* band);

} // namespace wizardtest

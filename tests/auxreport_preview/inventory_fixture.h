#pragma once
// Reports to export: prepared pages laid out by hand (for exact object edges) and an inventory
// list generated from a template over rows of cards (title, column captions, one row per card
// with quantity, price and value in the register's number formats, page numbers, a total).
// Used by the export tests and the export benchmark.
#include <map>
#include <string>
#include <vector>

#include "auxreport/core/banded/memo.h"
#include "auxreport/core/banded/report.h"
#include "auxreport/core/util/datasets.h"

namespace exporttest {

// Rows of named fields.
class TRowsDataset : public auxreport::TprDataset {
    Q_OBJECT
public:
    using Row = std::map<std::string, plat::Variant>;
    explicit TRowsDataset(plat::TComponent* owner = nullptr) : auxreport::TprDataset(owner) {}
    std::vector<Row> Rows;

    bool GetActive() override { return active_; }
    bool GetEof() override { return pos_ >= static_cast<int>(Rows.size()); }
    int GetRecordCount() override { return static_cast<int>(Rows.size()); }
    void GetFieldValue(const std::string& fieldName, plat::Variant& value) override;
    void Open() override { active_ = true; }
    void First() override { pos_ = 0; }
    void Next() override { pos_ = std::min(pos_ + 1, static_cast<int>(Rows.size())); }
    void Prior() override { pos_ = std::max(pos_ - 1, 0); }
    void GetFieldNames(std::vector<std::string>& names) override;

private:
    bool active_ = false;
    int pos_ = 0;
};

// A prepared page of the given paper (tenths of a millimetre) and margins (millimetres),
// appended to the report.
auxreport::TprEndPage& AddEndPage(auxreport::TprReport& report, int width = 2100, int height = 2970,
                                  double margins = 10);
// A memo without borders, white, in Arial 10, placed at the rectangle (page pixels).
auxreport::TprMemoObjRecVersion& AddMemo(auxreport::TprEndPage& page, int left, int top, int right, int bottom,
                                         const std::string& text);
// Any object version placed at the rectangle.
template <class Version>
Version& AddObject(auxreport::TprEndPage& page, int left, int top, int right, int bottom)
{
    auto version = std::make_unique<Version>();
    version->InitDefaults();
    version->DrawRect = plat::Rect(left, top, right, bottom);
    Version& result = *version;
    page.Objects.push_back(std::move(version));
    return result;
}

// The card of row i (from 0): inventory number (10001 + i), name, quantity and price.
TRowsDataset::Row InventoryCard(int i);
// The inventory template over a data set "Cards" of the given number of cards, owned by the
// report; the report is given the screen density 96 and is not yet generated.
void BuildInventory(auxreport::TprReport& report, int cards);

} // namespace exporttest

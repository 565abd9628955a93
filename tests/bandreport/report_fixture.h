#pragma once
// Small reports on an in-memory data set for the band report tests.
#include <memory>
#include <string>
#include <vector>

#include "platform/bandreport/band_report.h"
#include "platform/data/client_dataset.h"

namespace bandtest {

struct Item {
    std::string Grupa;
    std::string Nazwa;
    double Ilosc;
    double Kwota;
};

// A data set "qZest" with the fields Grupa, Nazwa (texts), Ilosc, Kwota (floats).
std::unique_ptr<plat::TClientDataSet> MakeItems(const std::vector<Item>& items);
// `count` items in groups of `perGroup` ("G01", "G02", ...), Ilosc 1 and Kwota 10 each.
std::vector<Item> Numbered(int count, int perGroup);

// A stock-list report: page header (title), column header, detail (Grupa, Nazwa, Ilosc,
// Kwota), page footer with the page number "str. n", summary "Razem" with SUM(Kwota).
struct StockReport {
    std::unique_ptr<plat::TClientDataSet> data;
    std::unique_ptr<plat::TBandReport> report;
    plat::TReportBand* pageHeader = nullptr;
    plat::TReportBand* columnHeader = nullptr;
    plat::TReportBand* detail = nullptr;
    plat::TReportBand* pageFooter = nullptr;
    plat::TReportBand* summary = nullptr;
    plat::TReportExpr* total = nullptr;

    explicit StockReport(const std::vector<Item>& items);
    // Adds a group on Grupa with a footer "Razem grupa" + SUM(Kwota) reset after print.
    plat::TReportGroup* AddGroup(bool newPage, plat::TReportExpr** groupSum = nullptr);
    plat::TPreparedPages& Pages() { return report->Printer().Pages(); }
};

template <class T>
T* Add(plat::TReportBand* band, double left, double top, double width, double height = 5)
{
    auto* c = new T(band);
    c->SetBounds(left, top, width, height);
    return c;
}
plat::TReportLabel* Label(plat::TReportBand* band, const std::string& caption, double left, double top = 0,
                          double width = 40);

// Every text of a page, in drawing order.
std::vector<std::string> PageTexts(const plat::TPreparedPages& pages, int page);
// Number of pages that show the text.
int PagesWith(const plat::TPreparedPages& pages, const std::string& text);

} // namespace bandtest

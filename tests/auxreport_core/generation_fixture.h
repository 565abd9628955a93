#pragma once
// Fixtures of the generation tests: an in-memory data set and a template builder for the
// banded report (bands on one page, memo objects with texts).
#include <QAction>
#include <QImage>
#include <QMenu>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "auxreport/core/banded/bands.h"
#include "auxreport/core/banded/memo.h"
#include "auxreport/core/banded/page.h"
#include "auxreport/core/banded/report.h"
#include "auxreport/core/startup.h"
#include "auxreport/core/util/datasets.h"

namespace testsupport {

// Rows of named fields.
class TprMemoryDataset : public auxreport::TprDataset {
    Q_OBJECT
public:
    using Row = std::map<std::string, plat::Variant>;
    explicit TprMemoryDataset(plat::TComponent* owner = nullptr) : auxreport::TprDataset(owner) {}
    std::vector<Row> Rows;

    bool GetActive() override { return active_; }
    // As the platform's data sets: moving past the last record sets Eof and stays on it.
    bool GetEof() override { return eof_ || Rows.empty(); }
    int GetRecordCount() override { return static_cast<int>(Rows.size()); }
    void GetFieldValue(const std::string& fieldName, plat::Variant& value) override;
    void Open() override { active_ = true; }
    void First() override
    {
        pos_ = 0;
        eof_ = false;
    }
    void Next() override
    {
        if (pos_ + 1 < static_cast<int>(Rows.size()))
            ++pos_;
        else
            eof_ = true;
    }
    void Prior() override
    {
        eof_ = false;
        if (pos_ > 0)
            --pos_;
    }
    void GetFieldNames(std::vector<std::string>& names) override;

private:
    bool active_ = false;
    bool eof_ = false;
    int pos_ = 0;
};

// A memo of one line per text, without borders, in band coordinates, owned by owner.
auxreport::TprMemoObj* AddMemoTo(plat::TComponent* owner, auxreport::TprBand* band, const std::string& name,
                                 const std::string& text, int left, int top, int right, int bottom);

// A white image of the size.
QImage WhiteImage(int w, int h);
// A memo version of the text in the default font, without borders.
std::unique_ptr<auxreport::TprMemoObjRecVersion> BorderlessMemo(const std::string& text);

// The captions of a popup menu's items ("-" for a separator, "*" after a ticked one), and an
// item found by caption in it or its submenus.
std::vector<std::string> MenuTexts(const QMenu& menu);
QAction* MenuItem(const QMenu& menu, const QString& text);

// Builds a one-page template.
struct ReportBuilder {
    ReportBuilder();
    template <class Band>
    Band* AddBand(const std::string& name, int height)
    {
        auto* band = new Band(&Report);
        band->SetName(name);
        band->SetPage(Page);
        band->Height = height;
        return band;
    }
    template <class Band>
    Band* AddVBand(const std::string& name, int width)
    {
        auto* band = new Band(&Report);
        band->SetName(name);
        band->SetPage(Page);
        band->Width = width;
        return band;
    }
    auxreport::TprGroup* AddGroup(const std::string& name, const std::string& valid, auxreport::TprHDetailBand* detail);
    // A memo of one line per text, without borders, in band coordinates.
    auxreport::TprMemoObj* AddMemo(auxreport::TprBand* band, const std::string& name, const std::string& text,
                                   int left, int top, int right, int bottom);
    auxreport::TprValue* AddSum(const std::string& name, const std::string& formula, const std::string& dataset,
                                auxreport::TprValue::TprResetValueType reset, auxreport::TprGroup* group = nullptr);

    // The texts of every placed object of a prepared page, in page order, with their tops.
    static std::vector<std::string> Texts(const auxreport::TprEndPage& page);
    static std::vector<int> Tops(const auxreport::TprEndPage& page);
    // "text@left,top" of every placed memo, in page order.
    static std::vector<std::string> Placed(const auxreport::TprEndPage& page);

    auxreport::TprReport Report;
    auxreport::TprPage* Page = nullptr;
};

// Title, page header and footer with [Page]/[PagesCount], a detail over "Cards" (fields Room,
// Kind, Name, Price) with two nested groups, their headers and footers with group sums, a page
// total and a summary. Returns the detail band.
auxreport::TprHDetailBand* AddGroupsTemplate(ReportBuilder& b);

// A cross-tab over "Rooms" (fields Name, N) down and "Kinds" (fields Name, F) across: a label
// column and one column per kind, a heading row, one row per room with N * F in each cell and
// a row of column totals; the heading row and the label column repeat on every page, a page
// footer numbers the pages.
void AddCrossTabTemplate(ReportBuilder& b);

// Rooms with, for each, the subreport "ItemsReport" (owned by the report) listing "Items"
// (fields Name, Price) with a title that shows their total before them and a summary with the
// page number; a title and a page header with page numbers in the including report.
auxreport::TprReport* AddSubReportTemplate(ReportBuilder& b);

// "Items" (fields Name, Price) in three columns, left to right, then in two columns, top to
// bottom, then a summary.
void AddColumnsTemplate(ReportBuilder& b);

} // namespace testsupport

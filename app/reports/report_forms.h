#pragma once
// The register's printed lists: each form holds one banded report built in code, fills its
// header (company and unit names, title, restriction line) and opens its data for the
// parameters of a summary run. A run creates the form, previews its report (the call returns
// when the preview window closes) and frees the form. The forms are never shown themselves.
//
// A form is not a window of the main window: freeing it leaves the database and unit choice as
// it is (only task windows unlock it when the last of them closes).
#include <functional>
#include <memory>
#include <string>

#include "app/reports/summary_params.h"
#include "platform/bandreport/band_report.h"
#include "platform/component/component.h"

namespace plat {
class TCustomADODataSet;
class TDataSet;
} // namespace plat

namespace app {

class TSession;

class TReportForm : public plat::TComponent {
    Q_OBJECT
public:
    TReportForm(const std::string& name, const TSummaryParams& params, plat::TPrinterOrientation orientation);
    ~TReportForm() override;

    const TSummaryParams& Params() const { return params_; }
    // The mask of amounts: two decimals, the whole digits in groups of three however many there
    // are (the program's thousands separator is a blank), the sign next to the first digit.
    static constexpr const char* kAmountMask = "#,##0.00";
    // The width (millimetres, with the gap to the column before) of a column of item and card
    // values in 8 points: the largest value the register keeps, "999 999 999 999,99", with room to
    // spare (prices, "999 999 999,99", fit a column of 22). Sums take the price column's room as
    // well where their band has no price; a sum wider still prints in a smaller size.
    static constexpr double kValueWidth = 28;

    plat::TBandReport* qRep = nullptr;
    plat::TReportBand* PageHeaderBand1 = nullptr;
    plat::TReportBand* ColumnHeaderBand1 = nullptr;
    plat::TReportBand* DetailBand1 = nullptr;
    plat::TReportBand* PageFooterBand1 = nullptr;
    plat::TReportBand* SummaryBand1 = nullptr;
    plat::TReportLabel* LNazwaFirmy = nullptr;
    plat::TReportLabel* LNazwa = nullptr;
    plat::TReportLabel* Ltyt = nullptr;    // the title
    plat::TReportLabel* lOgr = nullptr;    // the restriction line (forms that have one)
    plat::TReportLabel* LVer = nullptr;

    // The report's data: the server's list after FormCreate(), or the data set given.
    plat::TDataSet* qZest() const { return data_; }

    // Fills the header from the run's unit, sets the title and restriction line and opens the
    // form's list on the session's server for the parameters.
    void FormCreate(const TSession& session);
    // The same with data from elsewhere (the data set should be named "qZest", as the group
    // expressions name it) and the unit's names given.
    void FormCreate(plat::TDataSet* data, const std::string& companyName, const std::string& unitName);

    // Previews the report; returns when the preview window has been closed.
    void Preview() { qRep->Preview(); }

    std::string Title() const;
    std::string Restriction() const;

    // Column captions in one band and the fields under them in another.
    struct Column {
        std::string caption;
        std::string field;   // "" for an empty column
        double width;
        bool number = false; // right-aligned
        std::string mask = {};
    };

    // Name of a user for the restriction line; unless set, the server variant of FormCreate reads
    // it from the session's server.
    std::function<std::string(const std::string& code)> UserNameLookup;

protected:
    // Title and restriction line from the parameters.
    virtual void SetTitles() = 0;
    // The form's list on the server with its parameters set (nullptr: the form has no data).
    virtual plat::TCustomADODataSet* MakeServerData() = 0;

    // ---- layout helpers (millimetres within the band)
    double PageWidth() const;
    plat::TReportBand* Band(plat::TReportBandType type, double height, const char* name = nullptr);
    plat::TReportGroup* Group(const std::string& expression, double height, const char* name, bool newPage);
    plat::TReportBand* Footer(plat::TReportGroup* group, double height, const char* name);
    plat::TReportLabel* Label(plat::TReportBand* band, const std::string& caption, double left, double top,
                              double width, double size = 8, bool bold = false,
                              plat::TReportAlignment align = plat::TReportAlignment::taLeftJustify,
                              const char* name = nullptr);
    plat::TReportDBText* Field(plat::TReportBand* band, const std::string& field, double left, double top,
                               double width, double size = 8,
                               plat::TReportAlignment align = plat::TReportAlignment::taLeftJustify,
                               const std::string& mask = {});
    plat::TReportExpr* Expr(plat::TReportBand* band, const std::string& expression, double left, double top,
                            double width, double size = 8,
                            plat::TReportAlignment align = plat::TReportAlignment::taLeftJustify,
                            const std::string& mask = {}, bool resetAfterPrint = false, const char* name = nullptr);
    plat::TReportShape* HLine(plat::TReportBand* band, double top, double left = 0, double width = -1);

    // The band's left-aligned texts (the names, symbols and codes of its columns) break into
    // lines within their columns and the band grows to hold them. Only for bands of one row.
    static void WrapTexts(plat::TReportBand* band);

    // Lays the columns from `left`; returns the left edges of each column.
    std::vector<double> Columns(plat::TReportBand* captions, double captionTop, plat::TReportBand* values,
                                double valueTop, const std::vector<Column>& columns, double size, double left = 0);

    // The common frame: page header with the unit and the title (and the restriction line),
    // column header, detail, page footer with date, time, version and page number, summary.
    void BuildFrame(bool restrictionLine, bool pageNumber, double columnHeaderHeight, double detailHeight);
    void SetTitle(const std::string& title);
    void SetRestriction(const std::string& restriction);
    // "Razem" and a line in the summary band.
    void SummaryCaption();

private:
    void OpenData(plat::TDataSet* data);
    void LoadUnitHeader(const TSession& session);

    TSummaryParams params_;
    plat::TDataSet* data_ = nullptr;
};

// Joins the parts that are not empty with the separator.
std::string JoinParts(const std::vector<std::string>& parts, const std::string& separator);

// The class names of the twelve forms.
const std::vector<std::string>& ReportFormNames();
// A form by class name (nullptr for an unknown name).
std::unique_ptr<TReportForm> CreateReportForm(const std::string& className, const TSummaryParams& params);
// Creates the form, fills it from the session's server, previews it and frees it.
void RunReportForm(const TSession& session, const std::string& className, const TSummaryParams& params);

} // namespace app

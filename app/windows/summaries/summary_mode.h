#pragma once
// The summaries the summaries window runs, one descriptor each: its caption, the parameter
// panels it shows (in order, with their captions, first values and what their values mean in
// the run), the lists it opens, and what it runs: a report form of the platform's band reports
// or a template of the report library. The window reads everything about a mode from its
// descriptor, so a new summary is one more row of the table (summary_mode.cpp).
#include <optional>
#include <vector>

#include "app/windows/summaries/summary_reports.h"

namespace app {

// The summaries by the numbers the main window's menu gives them.
enum class TSummaryMode : int {
    StockInGroups = 1,     // quantities in groups
    StockByGroups = 2,
    StockAtUsers = 3,      // template
    Turnover = 6,
    Document = 7,          // template
    InventorySheet = 8,
    StockAtUsersTags = 9,  // for tags
    DocumentList = 11,
    TurnoverByUsers = 12,
    StockByLocation = 13,  // template
};

// The document types 1 to 3 as the type list shows them.
inline constexpr const char* kDocumentTypeNames[] = {"Przychód", "Rozchód", "Zmiana miejsca użytkowania"};

// The parameter panels of the window. Each collects its own parameter of the run: the two dates
// (a date shorter than 10 characters stops the run), the group and user codes, subgroups, the
// symbol, the sort order, the document type (none chosen stops the run), non-zero only, the
// responsible person, the print choice and the location mask; "Druk" only chooses the form.
enum class TSummaryPanel {
    DataOd, DataDo, Grupa, Uz, Grupa1, Symbol, Kolejnosc, Typ, NieZero, Osoba, Druk, Co, Lokalizacja,
};

// The first value of a date panel.
enum class TFirstDate { None, Today, FirstOfYear };

struct TPanelUse {
    TSummaryPanel panel;
    const char* caption = nullptr;       // nullptr: the panel's own caption
    TFirstDate date = TFirstDate::None;
    const char* missing = nullptr;       // an empty text stops the run with this warning (the symbol)
    bool asPrintChoice = false;          // a check box whose value is PrintChoice (0 or 1)
    std::vector<const char*> items = {}; // the list's items in place of its own (the sort order)
};

// The lists of users and groups the mode's lookups read.
struct TSummaryLists {
    bool users = false;
    bool groups = false;
    bool usersFirst = false;
    bool Any() const { return users || groups; }
};

// What a mode runs.
enum class TReportKind {
    Form,      // a report form previewed in the program's preview window
    Template,  // a template file of the report library, shown or designed
};

struct TSummaryModeInfo {
    TSummaryMode mode;
    const char* caption;
    std::vector<TPanelUse> panels;
    TSummaryLists lists = {};
    TReportKind report = TReportKind::Form;
    // Form modes: the report form run; `alternativeForm` instead when the check box of the panel
    // `alternativeBy` is checked (two blank lines of the inventory sheet, the document list
    // summed by users).
    const char* reportForm = "";
    const char* alternativeForm = "";
    std::optional<TSummaryPanel> alternativeBy = std::nullopt;
    // Template modes: the template's file name stem and the title of its file choice, and what
    // binds the mode's data (variables, procedure) before the template runs.
    const char* templateBase = "";
    const char* templateTitle = "";
    TTemplateData templateData = nullptr;
    // The type, date and number start from the document of an open document window, card index
    // or document browser (the document print).
    bool fillsFromOpenDocument = false;

    bool UsesTemplate() const { return report == TReportKind::Template; }
    bool Shows(TSummaryPanel panel) const;
};

// The descriptor of a mode number, or nullptr when there is no such summary.
const TSummaryModeInfo* FindSummaryMode(int number);
const std::vector<TSummaryModeInfo>& SummaryModes();

} // namespace app

#pragma once
// The summaries the summaries window runs, one descriptor each: its caption, the parameter
// panels it shows (in order, with their captions and first dates), the lists it opens, and
// what it runs: a report form or a report template.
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

// The parameter panels of the window.
enum class TSummaryPanel {
    DataOd, DataDo, Grupa, Uz, Grupa1, Symbol, Kolejnosc, Typ, NieZero, Osoba, Druk, Co, Lokalizacja,
};

// The first value of a date panel.
enum class TFirstDate { None, Today, FirstOfYear };

struct TPanelUse {
    TSummaryPanel panel;
    const char* caption = nullptr;  // nullptr: the panel's own caption
    TFirstDate date = TFirstDate::None;
};

// The lists of users and groups the mode's lookups read.
struct TSummaryLists {
    bool users = false;
    bool groups = false;
    bool usersFirst = false;
    bool Any() const { return users || groups; }
};

struct TSummaryModeInfo {
    TSummaryMode mode;
    const char* caption;
    std::vector<TPanelUse> panels;
    TSummaryLists lists;
    // The report form run; `alternativeForm` is run instead when the mode's own choice asks
    // for it (the two blank lines of the inventory sheet, the per-user document list).
    const char* reportForm = "";
    const char* alternativeForm = "";
    // Template modes: the template's file name stem and the title of its file choice, and
    // what binds the mode's data (variables, procedure) before the template runs.
    const char* templateBase = "";
    const char* templateTitle = "";
    TTemplateData templateData = nullptr;

    bool UsesTemplate() const { return *templateBase != '\0'; }
};

// The descriptor of a mode number, or nullptr when there is no such summary.
const TSummaryModeInfo* FindSummaryMode(int number);
const std::vector<TSummaryModeInfo>& SummaryModes();

} // namespace app

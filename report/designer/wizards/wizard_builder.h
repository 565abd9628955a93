#pragma once
// What the report wizard's Finish builds: from one data set, the fields shown as columns, the
// group fields and the layout, a banded list report (title, page header with the column heads,
// group headers, master data, group footers, page footer), with the column widths fitted to the
// page. Units are pixels.
#include <string>
#include <vector>

namespace report {

class TfrxDataSet;
class TfrxReport;
class TfrxStyles;

// The wizard's answers.
struct TfrxWizardChoice {
    TfrxDataSet* DataSet = nullptr; // none: a report without data
    std::vector<std::string> Columns;
    std::vector<std::string> Groups; // outermost first
    bool Landscape = false;
    bool Columnar = false;
    bool FitToWidth = true;
    bool DotMatrix = false;
    const TfrxStyles* Style = nullptr; // the chosen style set (not used for dot-matrix reports)
};

// A column's width from the width of its head (H) and of its widest value (D).
struct TfrxWizardColumn {
    double H = 0;
    double D = 0;
    double W = 0;
};

// The widths of the columns: each as wide as its value or its head, whichever is wider; with
// fitting and a total wider than the page width, all scaled to the page by their heads when the
// heads alone are wider, else the columns whose values are wider than their heads shrink in
// proportion to that excess.
void frxFitWizardColumns(std::vector<TfrxWizardColumn>& columns, double pageWidth, bool fitToWidth);

// Builds the report on its first report page (the page after the data page), which must exist.
void frxBuildWizardReport(TfrxReport& report, const TfrxWizardChoice& choice);

} // namespace report

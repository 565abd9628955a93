// The summaries window's export components: each exists with its stored settings and is
// registered with the report library, whose registered filters the preview's export menu lists;
// destroying the window's report side withdraws them.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/core/baza_danych.h"
#include "app/windows/summaries/summary_reports.h"
#include "platform/component/properties.h"
#include "report/core/model/classes.h"
#include "report/core/model/registries.h"
#include "report/core/model/services.h"

namespace {

using TSettings = std::vector<std::pair<const char*, const char*>>;

bool Registered(const report::TfrxCustomExportFilter* filter)
{
    report::TfrxExportFilterCollection& filters = report::frxGetExportFilterRegistry();
    for (int i = 0; i < filters.Count(); ++i)
        if (filters.GetItem(i).Filter == filter)
            return true;
    return false;
}

} // namespace

TEST(SummaryExports, EachFilterIsMadeWithItsSettingsAndOfferedForExport)
{
    struct Row {
        const char* name;
        const char* className;
        const char* description;
        TSettings settings;
    };
    const Row rows[] = {
        {"frxPDFExport1", "TfrxPDFExport", "PDF file",
         {{"PrintOptimized", "False"}, {"Outline", "False"}, {"Background", "False"}, {"HTMLTags", "True"},
          {"Author", "DovaVavudo"}, {"Subject", "DovaVavudo PDF export"},
          {"ProtectionFlags", "[ePrint,eModify,eCopy,eAnnot]"}, {"HideToolbar", "False"}, {"HideMenubar", "False"},
          {"HideWindowUI", "False"}, {"FitWindow", "False"}, {"CenterWindow", "False"}, {"PrintScaling", "False"}}},
        {"frxRTFExport1", "TfrxRTFExport", "RTF file",
         {{"PictureType", "gpPNG"}, {"Wysiwyg", "True"}, {"Creator", "DovaVavudo"},
          {"SuppressPageHeadersFooters", "False"}, {"HeaderFooterMode", "hfText"}, {"AutoSize", "False"}}},
        {"frxXLSExport1", "TfrxXLSExport", nullptr,
         {{"ExportEMF", "True"}, {"AsText", "False"}, {"Background", "True"}, {"FastExport", "True"},
          {"PageBreaks", "True"}, {"EmptyLines", "True"}, {"SuppressPageHeadersFooters", "False"}}},
        {"frxTXTExport1", "TfrxTXTExport", nullptr,
         {{"Borders", "False"}, {"Pseudogrpahic", "False"}, {"PageBreaks", "True"}, {"OEMCodepage", "False"},
          {"EmptyLines", "False"}, {"LeadSpaces", "False"}, {"PrintAfter", "False"}, {"PrinterDialog", "True"},
          {"UseSavedProps", "True"}}},
        {"frxSimpleTextExport1", "TfrxSimpleTextExport", nullptr,
         {{"Frames", "False"}, {"EmptyLines", "False"}, {"OEMCodepage", "False"}, {"DeleteEmptyColumns", "True"}}},
        {"frxXMLExport1", "TfrxXMLExport", nullptr,
         {{"Background", "True"}, {"Creator", "DovaVavudo"}, {"EmptyLines", "True"},
          {"SuppressPageHeadersFooters", "False"}, {"RowsCount", "0"}, {"Split", "ssNotSplit"}}},
    };
    const TSettings common = {
        {"UseFileCache", "True"}, {"ShowProgress", "True"}, {"OverwritePrompt", "False"}, {"DataOnly", "False"}};

    const int before = report::frxGetExportFilterRegistry().Count();
    {
        app::TBazaDanych data;
        app::TSummaryReports reports(data);
        for (const Row& row : rows) {
            auto* filter = reports.findChild<report::TfrxCustomExportFilter*>(row.name);
            ASSERT_NE(filter, nullptr) << row.name;
            EXPECT_EQ(report::frxClassName(filter), row.className);
            // The text of its item in the preview's export menu.
            if (row.description) {
                EXPECT_EQ(filter->GetDescription(), row.description);
            } else {
                EXPECT_FALSE(filter->GetDescription().empty()) << row.name;
            }
            for (const TSettings* settings : {&common, &row.settings})
                for (const auto& [property, value] : *settings)
                    EXPECT_EQ(plat::GetPropText(filter, property), value) << row.name << "." << property;
            EXPECT_TRUE(Registered(filter)) << row.name;
        }
        EXPECT_EQ(report::frxGetExportFilterRegistry().Count(), before + 6);
    }
    EXPECT_EQ(report::frxGetExportFilterRegistry().Count(), before);
}

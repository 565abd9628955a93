// What the export filters share: registration, descriptions, published settings and defaults.
#include <gtest/gtest.h>

#include <QMetaProperty>
#include <algorithm>

#include "platform/component/classes.h"
#include "report/core/model/registries.h"
#include "report/export/export_startup.h"
#include "report/export/text/simple_text_export.h"
#include "report/export/txt/txt_export.h"
#include "report/export/xls/xls_export.h"
#include "report/export/xml/xml_export.h"

using namespace report;

namespace {

std::vector<std::string> OwnProperties(const QObject& object)
{
    const QMetaObject* meta = object.metaObject();
    std::vector<std::string> names;
    for (int i = TfrxCustomExportFilter::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i)
        names.push_back(meta->property(i).name());
    return names;
}

TEST(ExportFilters, CreatingOneListsItInTheExportMenu)
{
    frxExportStartUp();
    auto& registry = frxGetExportFilterRegistry();
    const int before = registry.Count();
    {
        TfrxXMLExport xml(nullptr);
        TfrxSimpleTextExport text(nullptr);
        TfrxTXTExport txt(nullptr);
        TfrxXLSExport xls(nullptr);
        EXPECT_EQ(registry.Count(), before + 4);
        EXPECT_EQ(xml.GetDescription(), "Excel table (XML)");
        EXPECT_EQ(text.GetDescription(), "Text file");
        EXPECT_EQ(txt.GetDescription(), "Text (matrix printer)");
        EXPECT_EQ(xls.GetDescription(), "Excel table (OLE)");
        EXPECT_EQ(xml.FilterDesc(), "XML Excel file (*.xls)|*.xls");
        EXPECT_EQ(txt.DefaultExt(), ".txt");
    }
    EXPECT_EQ(registry.Count(), before);
    const std::unique_ptr<TfrxTXTExport> own = TfrxCustomExportFilter::CreateUnregistered<TfrxTXTExport>();
    EXPECT_EQ(registry.Count(), before);
    for (const char* name : {"TfrxXMLExport", "TfrxSimpleTextExport", "TfrxTXTExport", "TfrxXLSExport"})
        EXPECT_TRUE(plat::FindClass(name)) << name;
}

TEST(ExportFilters, PublishedSettingsInTheirOrder)
{
    TfrxXMLExport xml(nullptr);
    EXPECT_EQ(OwnProperties(xml),
              (std::vector<std::string>{"ExportStyles", "ExportPageBreaks", "OpenExcelAfterExport", "Wysiwyg", "Background",
                                        "Creator", "EmptyLines", "SuppressPageHeadersFooters", "RowsCount", "Split"}));
    TfrxTXTExport txt(nullptr);
    EXPECT_EQ(OwnProperties(txt),
              (std::vector<std::string>{"ScaleWidth", "ScaleHeight", "Borders", "Pseudogrpahic", "PageBreaks",
                                        "OEMCodepage", "EmptyLines", "LeadSpaces", "PrintAfter", "PrinterDialog",
                                        "UseSavedProps", "InitString", "CustomFrameSet", "StripHTMLTags"}));
    TfrxSimpleTextExport text(nullptr);
    EXPECT_EQ(OwnProperties(text), (std::vector<std::string>{"PageBreaks", "Frames", "EmptyLines", "OEMCodepage",
                                                             "OpenAfterExport", "DeleteEmptyColumns"}));
    TfrxXLSExport xls(nullptr);
    EXPECT_EQ(OwnProperties(xls).front(), "ExportEMF");
    EXPECT_EQ(OwnProperties(xls).back(), "GridLines");
    // The defaults the constructors give.
    EXPECT_EQ(xml.Creator(), "DovaVavudo");
    EXPECT_TRUE(xml.Background());
    EXPECT_TRUE(txt.ShowDialog());
    EXPECT_TRUE(txt.PrinterDialog());
    EXPECT_EQ(txt.Copies(), 1);
    EXPECT_EQ(txt.PrinterTypes().Selected(), 0);
    EXPECT_TRUE(text.DeleteEmptyColumns());
    EXPECT_TRUE(xls.FastExport());
}

} // namespace

// Smaller services of the banded report: lengths in units, formulas as values, subreports by
// name and the export parameters dialog found by class name.
#include <gtest/gtest.h>

#include "auxreport/core/banded/pos_size_units.h"
#include "auxreport/core/util/messages.h"
#include "generation_fixture.h"

using namespace auxreport;
using testsupport::ReportBuilder;

TEST(ReportServices, LengthsInUnits)
{
    const int ppi = prGetScreenPixelsPerInchX();
    EXPECT_EQ(prPixelsToPosSizeUnitsText(ppi, prpsuInch, true), "1,000");
    EXPECT_EQ(prPixelsToPosSizeUnitsText(ppi, prpsuMM, true), "25,40");
    EXPECT_EQ(prPixelsToPosSizeUnitsText(ppi, prpsuSm, true), "2,540");
    EXPECT_EQ(prPixelsToPosSizeUnitsText(ppi, prpsuM, true), "0,02540");
    EXPECT_EQ(prPixelsToPosSizeUnitsText(37, prpsuPixels, true), "37");
    EXPECT_EQ(prPosSizeUnitsToPixels(prpsuInch, false, 2), 2 * prGetScreenPixelsPerInchY());
    EXPECT_EQ(prPosSizeUnitsToPixels(prpsuMM, true, 25.4), ppi);
    EXPECT_EQ(prPosSizeUnitsToPixels(prpsuPixels, true, 12.6), 13);
}

TEST(ReportServices, FormulasAsValuesAndSubreportsByName)
{
    ReportBuilder t;
    EXPECT_EQ(t.Report.CalcFormulaToVariant("2 * 21").AsInteger(), 42);
    try {
        t.Report.CalcFormulaToVariant("Page + 1");
        ADD_FAILURE();
    } catch (const plat::Exception& e) {
        EXPECT_EQ(e.Message(), "Unaible to calculate expression in one pass");
    }
    auto* sub = new TprReport(&t.Report);
    sub->SetName("Sub");
    EXPECT_EQ(t.Report.GetReportByName("SUB"), sub);
    EXPECT_EQ(t.Report.GetReportByName("Report1"), nullptr); // never itself
    EXPECT_EQ(sub->GetReportByName("Sub"), nullptr);
}

TEST(ReportServices, ExportWithoutAParametersDialogSaysSo)
{
    ReportBuilder t;
    auto* title = t.AddBand<TprHTitleBand>("Title", 20);
    t.AddMemo(title, "Text", "x", 0, 0, 50, 18);
    ASSERT_TRUE(t.Report.PrepareReport());
    t.Report.ExportFilter = "NoSuchFilter";
    try {
        t.Report.ExportPreparedReport();
        ADD_FAILURE();
    } catch (const plat::Exception& e) {
        EXPECT_EQ(e.Message(), "Export parameters form class not found");
    }
    // Without the dialog asked for, a filter no one registered exports nothing.
    t.Report.SetExportOptions({});
    EXPECT_NO_THROW(t.Report.ExportPreparedReport());
}

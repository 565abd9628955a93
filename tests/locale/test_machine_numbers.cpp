// Numbers written for other programs, and read back from them, keep "." as their decimal point
// while the C library writes and reads a decimal comma, as on a clerk's Polish desktop: a price
// typed in the card window reaches the database, a PDF's link targets and fonts pass qpdf, a
// float of an auxiliary template reads back whole, the list prints' expressions, HTML and
// spreadsheet cells and the data filter keep their point, and so do the cells the report
// library's spreadsheet export hands to Excel.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "app/card_index_support.h"
#include "app/widgets/vusk_dbnav.h"
#include "app/widgets/vusk_improved_controls.h"
#include "auxreport/core/model/component_stream.h"
#include "bandreport/report_fixture.h"
#include "platform/bandreport/export_filter.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/strings.h"
#include "report/export/pdf/pdf_export.h"
#include "report/export/xls/xls_export.h"
#include "report_export/excel_recorder.h"
#include "report_export/export_pages.h"
#include "script/fs_ole.h"
#include "support/comma_locale.h"
#include "support/focus_keys.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"

namespace {

// The sample report of the export tests with a link to its second page in an italic font.
struct LinkedReport {
    report::TfrxReport report;
    exportfixture::TTestPages pages{&report};

    LinkedReport()
    {
        report.EngineOptions()->SetNewSilentMode(report::TfrxEngineOptions::simSilent);
        exportfixture::BuildSampleReport(pages);
        auto& band = exportfixture::AddBand<report::TfrxMasterData>(pages.Page(0), 200, 30);
        report::TfrxMemoView& link = exportfixture::AddMemo(band, 0, 0, 200, 20, "Do strony 2");
        link.SetURL("@2");
        link.Font()->SetStyle(plat::fsItalic);
    }
};

template <class Filter>
void Quiet(Filter& filter, const std::string& fileName)
{
    filter.SetShowDialog(false);
    filter.SetShowProgress(false);
    filter.SetFileName(fileName);
}

class MachineNumbers : public cardtest::CardIndexFixture {
protected:
    static void Click(QWidget* button)
    {
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }

    void SaveAPriceThroughTheCardWindow()
    {
        auto* cards = Open<app::TfKartoteki>("TfKartoteki");
        ASSERT_NE(cards, nullptr);
        sessiontest::DialogAnswerer answerer;
        Click(cards->Vusk_DBNav1->Frame()->Button(app::navbADD));
        ASSERT_EQ(cards->qKartoteki->State(), plat::TDataSetState::dsInsert);
        testsupport::FillField(cards->xGrupy, "03", false);
        testsupport::FillField(cards->xSymbol, "CZAJ-1");
        testsupport::FillField(cards->xOpis, "Czajnik");
        testsupport::FillField(cards->xJm, "s", false);
        testsupport::FillField(cards->xCena, "99,5");
        Click(cards->Vusk_DBNav1->Frame()->Button(app::navbUPDATE));
        for (const sessiontest::Shown& shown : answerer.shown())
            ADD_FAILURE() << shown.title << ": " << shown.text;
        EXPECT_EQ(Sql("SELECT Grupa || '|' || Jm || '|' || Cena FROM qxKartoteki WHERE Symbol = 'CZAJ-1'"),
                  "03|szt|99.5000");
        // The saved card is the current one, its price shown with the program's decimal comma.
        EXPECT_EQ(cards->qKartoteki->State(), plat::TDataSetState::dsBrowse);
        EXPECT_EQ(plat::Trim(cards->xCena->text().toStdString()), "99,50");
        testsupport::SaveShot(testsupport::WindowShot(*cards), "card-saved.png");
    }

    void ExportAPdf()
    {
        LinkedReport linked;
        report::TfrxPDFExport filter(nullptr);
        Quiet(filter, dir_.file("out.pdf"));
        filter.SetCompressed(false);
        ASSERT_TRUE(report::frxExportPages(linked.pages, filter));
        const std::string pdf = exportfixture::ReadFile(dir_.file("out.pdf"));
        EXPECT_TRUE(std::regex_search(pdf, std::regex(R"(/Dest \[1 /XYZ null \d+\.\d\d null\])")));
        EXPECT_TRUE(std::regex_search(pdf, std::regex(R"(/ItalicAngle -?\d+(\.\d+)?\r?\n)")));
        const testsupport::ToolResult check = testsupport::RunTool("qpdf", {"--check", dir_.file("out.pdf")});
        EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
    }

    void FillASpreadsheetThroughAutomation()
    {
        LinkedReport linked;
        auto log = std::make_shared<excelfixture::TLog>();
        script::fsSetOleObjectFactory([log](const std::string& name) -> std::shared_ptr<plat::IDispatchLike> {
            return name == "Excel.Application" ? std::make_shared<excelfixture::TRecorder>("Excel", log) : nullptr;
        });
        report::TfrxXLSExport filter(nullptr);
        Quiet(filter, dir_.file("out.xls"));
        EXPECT_TRUE(report::frxExportPages(linked.pages, filter));
        script::fsSetOleObjectFactory(nullptr);
        bool sawNumber = false;
        for (int r = 1; r <= log->values.HighBound(1); ++r)
            for (int c = 1; c <= log->values.HighBound(2); ++c) {
                const plat::Variant cell = log->values.GetElement({r, c});
                sawNumber = sawNumber || (cell.VarType() == plat::varDouble && cell.AsDouble() == 1234.5);
            }
        EXPECT_TRUE(sawNumber) << "1 234,50 is not the number 1234.5 in the workbook";
    }

    static void ReadAFloatOfAnAuxTemplate()
    {
        const std::string text = "object TprX\r\n  Left = 12.5\r\n  Top = -0.25\r\nend\r\n";
        plat::TStringStream in(text);
        plat::TStringStream binary("");
        auxreport::prObjectTextToBinary(in, binary);
        plat::TStringStream back(binary.DataString());
        plat::TStringStream out("");
        auxreport::prObjectBinaryToText(back, out);
        EXPECT_EQ(out.DataString(), text);
    }

    void PrintAListAndSaveItsExports()
    {
        bandtest::StockReport list({{"G1", "Krzesło", 2, 1234.5}});
        auto* half = bandtest::Add<plat::TReportExpr>(list.detail, 90, 0, 25);
        half->SetExpression("Kwota * 0.5");
        half->SetMask("0.00");
        half->SetAlignment(plat::TReportAlignment::taRightJustify);
        list.report->Prepare();
        EXPECT_NE(list.Pages().FindText(0, "617,25"), nullptr) << "shown with the program's decimal comma";
        plat::THTMLExportFilter html;
        html.Export(list.Pages(), dir_.file("list.html"));
        const std::string page = sessiontest::ReadFile(dir_.file("list.html"));
        EXPECT_NE(page.find("width:210.00mm;height:297.00mm"), std::string::npos);
        EXPECT_NE(page.find(";font-size:10pt;"), std::string::npos);
        plat::TSpreadsheetExportFilter sheet;
        sheet.Export(list.Pages(), dir_.file("list.xls"));
        const std::string cells = sessiontest::ReadFile(dir_.file("list.xls"));
        EXPECT_NE(cells.find("<Data ss:Type=\"Number\">617.25<"), std::string::npos);
    }

    static void FilterAList()
    {
        const std::unique_ptr<plat::TClientDataSet> items = bandtest::MakeItems({{"G1", "Krzesło", 2, 1234.5}});
        items->SetFiltered(true);
        for (const auto& [filter, count] : {std::pair{"Kwota > 1234.25", 1}, std::pair{"Kwota > 1234.75", 0}}) {
            items->SetFilter(filter);
            EXPECT_EQ(items->RecordCount(), count) << filter;
        }
    }

    testsupport::TempDir dir_;
};

TEST_F(MachineNumbers, KeepTheirPointUnderADecimalComma)
{
    VUSKAN_NEEDS_TOOLS("qpdf");
    if (!testsupport::CommaLocaleInstalled())
        GTEST_SKIP() << "pl_PL.UTF-8 is not installed: no decimal comma to run under";
    const testsupport::CommaLocale comma;
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a price typed in the card window, saved", [this] { SaveAPriceThroughTheCardWindow(); }},
        {"the data filter", [] { FilterAList(); }},
        {"a list print's expression, HTML and spreadsheet", [this] { PrintAListAndSaveItsExports(); }},
        {"the PDF export", [this] { ExportAPdf(); }},
        {"the spreadsheet export through automation", [this] { FillASpreadsheetThroughAutomation(); }},
        {"an auxiliary template's text form", [] { ReadAFloatOfAnAuxTemplate(); }},
    };
    for (const auto& [what, run] : cases) {
        SCOPED_TRACE(what);
        run();
    }
}

} // namespace

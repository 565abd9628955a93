// The Excel automation export against a recording stand-in for Excel, and without automation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <algorithm>
#include <filesystem>

#include "excel_recorder.h"
#include "export_pages.h"
#include "platform/gui/file_dialog.h"
#include "report/export/xls/excel_link.h"
#include "report/export/xls/xls_export.h"
#include "report/export/xls/xls_export_dialog.h"
#include "script/fs_ole.h"
#include "support/modal_answer.h"
#include "support/temp_dir.h"

using namespace report;
using namespace exportfixture;
using excelfixture::TLog;
using excelfixture::TRecorder;
using excelfixture::Text;

namespace {

struct XlsExport : ::testing::Test {
    testsupport::TempDir dir;
    TfrxReport report;
    TTestPages pages{&report};
    TfrxXLSExport filter{nullptr};
    std::shared_ptr<TLog> log = std::make_shared<TLog>();

    XlsExport()
    {
        filter.SetShowDialog(false);
        filter.SetShowProgress(false);
        filter.SetFileName(dir.file("out.xls"));
        report.EngineOptions()->SetNewSilentMode(TfrxEngineOptions::simSilent);
        script::fsSetOleObjectFactory([this](const std::string& name) -> std::shared_ptr<plat::IDispatchLike> {
            return name == "Excel.Application" ? std::make_shared<TRecorder>("Excel", log) : nullptr;
        });
    }
    ~XlsExport() override { script::fsSetOleObjectFactory(nullptr); }

    bool Has(const std::string& line) const
    {
        return std::find(log->lines.begin(), log->lines.end(), line) != log->lines.end();
    }
    int Count(const std::string& part) const
    {
        return static_cast<int>(std::count_if(log->lines.begin(), log->lines.end(),
                                              [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
    std::string Value(int row, int column) const { return Text(log->values.GetElement({row, column})); }
};

TEST_F(XlsExport, WithoutAutomationNothingIsDone)
{
    script::fsSetOleObjectFactory(nullptr);
    BuildSampleReport(pages);
    EXPECT_FALSE(frxExportPages(pages, filter));
    ASSERT_EQ(report.Errors().Count(), 1);
    EXPECT_NE(report.Errors()[0].find("OLE automation is not available on this platform"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.xls")));
}

TEST_F(XlsExport, TheGroupedWriterFillsTheWorkbookInFewCalls)
{
    BuildSampleReport(pages);
    EXPECT_TRUE(frxExportPages(pages, filter));
    EXPECT_TRUE(Has("Excel.Application.ScreenUpdating = False"));
    EXPECT_TRUE(Has("Excel.Application.DisplayAlerts = False"));
    EXPECT_TRUE(Has("Excel.WorkBooks.Add"));
    EXPECT_TRUE(Has("Excel.ActiveWindow.DisplayGridlines = True"));
    EXPECT_TRUE(Has("Excel.ActiveSheet.PageSetup.LeftMargin = 26"));
    EXPECT_TRUE(Has("Excel.ActiveSheet.PageSetup.Orientation = 1"));
    EXPECT_TRUE(Has("Excel.ActiveWorkbook.Styles.Add(S0)"));
    EXPECT_TRUE(Has("Excel.ActiveWorkbook.Styles.Add(S0).Font.Bold = True"));
    EXPECT_EQ(Count(".RowHeight = "), 1 + Count(".Rows.RowHeight"));
    EXPECT_GE(Count(".PageBreak = -4135"), 1);
    // Texts are written as text, numbers of a numeric format as numbers with their format.
    bool sawName = false, sawNumber = false;
    for (int r = 1; r <= log->values.HighBound(1); ++r)
        for (int c = 1; c <= log->values.HighBound(2); ++c) {
            sawName = sawName || Value(r, c) == "'Krzesło biurowe";
            sawNumber = sawNumber || (log->values.GetElement({r, c}).VarType() == plat::varDouble &&
                                      log->values.GetElement({r, c}).AsDouble() == 1234.5);
        }
    EXPECT_TRUE(sawName);
    EXPECT_TRUE(sawNumber);
    EXPECT_EQ(Count(".NumberFormat = 0,00"), 1);
    EXPECT_GE(Count(".MergeCells = True"), 1);
    EXPECT_TRUE(Has("Excel.WorkBooks.Add.SaveAs(" + dir.file("out.xls") + ",-4143,_,_,_,_,1,_,_,_)!"));
    EXPECT_TRUE(Has("Excel.Application.DisplayAlerts = True"));
    EXPECT_TRUE(Has("Excel.Quit!"));
}

TEST_F(XlsExport, EqualRowsGetOneHeightCall)
{
    TfrxReportPage& page = pages.AddPage(210, 2970);
    auto& band = AddBand<TfrxMasterData>(page, 0, 6000);
    for (int i = 0; i < 300; ++i)
        AddMemo(band, 0, i * 20, 100, 20, "wiersz " + std::to_string(i));
    filter.SetWysiwyg(true);
    EXPECT_TRUE(frxExportPages(pages, filter));
    std::vector<std::string> heights;
    for (const std::string& line : log->lines)
        if (line.find("RowHeight = ") != std::string::npos)
            heights.push_back(line);
    ASSERT_EQ(heights.size(), 1u);
    EXPECT_NE(heights[0].find(".Range(A1:A300).RowHeight = 15,25"), std::string::npos) << heights[0];
}

TEST_F(XlsExport, ThePerObjectWriterCutsLongTexts)
{
    TfrxReportPage& page = pages.AddPage();
    auto& band = AddBand<TfrxMasterData>(page, 0, 200);
    AddMemo(band, 0, 0, 300, 40, std::string(1000, 'x')).Frame()->SetTyp(AllSides());
    filter.SetFastExport(false);
    EXPECT_TRUE(frxExportPages(pages, filter));
    bool sawCut = false;
    for (int r = 0; r <= log->values.HighBound(1); ++r)
        for (int c = 0; c <= log->values.HighBound(2); ++c)
            sawCut = sawCut || Value(r, c) == std::string(900, 'x');
    EXPECT_TRUE(sawCut);
    EXPECT_GE(Count(".Cells.Borders.Item(7).Linestyle = 1"), 1);
    EXPECT_GE(Count(".Style = S"), 1);
}

TEST(ExcelLink, ColumnNamesAndFormats)
{
    EXPECT_EQ(TfrxExcel::ColumnName(1), "A");
    EXPECT_EQ(TfrxExcel::ColumnName(26), "Z");
    EXPECT_EQ(TfrxExcel::ColumnName(28), "AB");
    EXPECT_EQ(TfrxExcel::ColumnName(52), "AZ");
    EXPECT_EQ(TfrxExcel::ColumnName(53), "BA");
    EXPECT_EQ(TfrxExcel::CellName(3, 12), "C12");
    EXPECT_EQ(frxExcelNumberFormat("%2.2n", ",", " "), "# ##0,00");
    EXPECT_EQ(frxExcelNumberFormat("%2.2f", ",", " "), "0,00");
    EXPECT_EQ(frxExcelNumberFormat("%2.1d", ",", " "), "#,#");
    EXPECT_EQ(frxExcelNumberFormat("%s", ",", " "), "");
}

TEST_F(XlsExport, TheDialogShowsAndStoresTheSettings)
{
    plat::SetFileDialogHook([&](const plat::TFileDialogRequest&) {
        return plat::TFileChoice{true, QString::fromStdString(dir.file("chosen.xls")), {}};
    });
    bool grabbed = false;
    testsupport::AnswerModalsOf<TfrxXLSExportDialog>([&](TfrxXLSExportDialog& dialog) {
        auto* form = &dialog;
        grabbed = !form->grab().isNull();
        EXPECT_EQ(form->objectName(), "frxXLSExportDialog");
        EXPECT_TRUE(form->findChild<QCheckBox*>("FastExpCB")->isChecked());
        form->findChild<QCheckBox*>("AsTextCB")->setChecked(true);
        form->findChild<QCheckBox*>("ContinuousCB")->setChecked(true);
        form->findChild<QPushButton*>("OkB")->click();
        return true;
    });
    EXPECT_EQ(filter.ShowModal(), plat::mrOk);
    plat::SetFileDialogHook(nullptr);
    EXPECT_TRUE(grabbed);
    EXPECT_TRUE(filter.AsText());
    EXPECT_FALSE(filter.EmptyLines());
    EXPECT_TRUE(filter.SuppressPageHeadersFooters());
    EXPECT_EQ(filter.FileName(), dir.file("chosen.xls"));
}

} // namespace

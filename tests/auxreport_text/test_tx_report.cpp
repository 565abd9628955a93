// Text reports generated into the device: bands over data, memos with borders, fonts and
// alignment, commands, lines, memos split across pages; the report's own settings and its
// templates and prepared texts saved and read back.
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QComboBox>
#include <fstream>

#include "auxreport/core/model/registries.h"
#include "auxreport/core/util/messages.h"
#include "auxreport/core/util/ui_texts.h"
#include "auxreport/text/tx_export_form.h"
#include "auxreport/text/tx_print_dialog.h"
#include "platform/printing/printers.h"
#include "platform/rtl/streams.h"
#include "support/temp_dir.h"
#include "tx_report_fixture.h"

using namespace auxreport;
using testsupport::MemoOf;
using testsupport::TxReportBuilder;

namespace {

using Lines = std::vector<std::string>;

// A title with a bordered caption, a command before and one after it, a horizontal and a
// vertical line; a detail with a name and a right-aligned bold room over two cards, the second
// with printer codes in its data.
void AddCardsData(TxReportBuilder& b)
{
    b.AddDataSet("Cards", {"Name", "Room"}, {{"Biurko", "A1"}, {"Krzesło", "B\x1b" "B2\x1a"}});
}

void AddCardsTemplate(TxReportBuilder& b)
{
    AddCardsData(b);
    auto* title = b.AddBand<TprTxHTitleBand>("Title", 3);
    b.AddCommand(title, "Bold", {"txcBoldOn", "txcItalicOn"}, 0, 1);
    MemoOf(b.AddMemo(title, "Caption", "Wykaz", 0, 0, 12, 3)).Borders = testsupport::kSingleBorder;
    b.AddHLine(title, "Rule", 14, 0, 6);
    auto* bar = b.AddVLine(title, "Bar", 22, 0, 3);
    static_cast<TprTxLineObjRecVersion*>(bar->GetDefaultVersion())->StartingChar = 194; // ┬ in CP852
    b.AddCommand(title, "Off", {"txcItalicOff"}, 12, 1);
    auto* detail = b.AddBand<TprTxHDetailBand>("Detail", 1);
    detail->DataSetName = "Cards";
    b.AddMemo(detail, "Name", "[Cards.Name]", 1, 0, 11, 1);
    auto& room = MemoOf(b.AddMemo(detail, "Room", "[Cards.Room]", 12, 0, 18, 1));
    room.hAlign = TprMemoObjRecVersion::prhRight;
    room.Font.Options.Add(prTxReportOptions().FindTxFontOption("tfoBold"));
}

const Lines kCardsLines = {
    "\xda\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xbf  ------  \xc2",
    "\x1b" "B\x1bI\xb3Wykaz     \xb3\x1bi          |",
    "\xc0\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xd9          |",
    " Biurko     \x1b" "B    A1\x1b" "b",
    " Krzes\x88o    \x1b" "B  B B2\x1b" "b",
};

std::string SavedTemplate(TprTxReport& report, bool binary)
{
    plat::TMemoryStream stream;
    report.SaveTemplateToStream(stream, binary);
    stream.SetPosition(0);
    return stream.ReadToEnd();
}

void LoadTemplate(TprTxReport& report, const std::string& bytes, bool binary)
{
    plat::TMemoryStream stream;
    stream.WriteBytes(bytes);
    stream.SetPosition(0);
    report.LoadTemplateFromStream(stream, binary);
}

} // namespace

TEST(TxReport, GeneratesBandsOverDataIntoEncodedLines)
{
    TxReportBuilder b(30, 20);
    AddCardsTemplate(b);
    ASSERT_TRUE(b.Report.PrepareReport());
    // The command before the caption keeps its escapes; the data's ESC and SUB print as blanks.
    EXPECT_EQ(b.Report.Device().Lines(), kCardsLines);
    EXPECT_FALSE(b.Report.IsPreparedReportEmpty());
    EXPECT_EQ(b.Report.GetEndPagesCount(), 0); // the device holds the report, the pages are gone
    // Generating again starts from an empty device.
    ASSERT_TRUE(b.Report.PrepareReport());
    EXPECT_EQ(b.Report.Device().Lines(), kCardsLines);
    b.Report.ClearPreparedReport();
    EXPECT_TRUE(b.Report.IsPreparedReportEmpty());
}

TEST(TxReport, SplitMemoContinuesOnNextPagesBeforeTheFollowingBands)
{
    TxReportBuilder b(20, 6);
    b.AddDataSet("Cards", {"Name"}, {{"a1 a2 a3 a4 a5 a6 a7"}});
    auto* title = b.AddBand<TprTxHTitleBand>("Title", 3);
    b.AddMemo(title, "T", "x", 0, 0, 5, 3);
    auto* detail = b.AddBand<TprTxHDetailBand>("Detail", 5);
    detail->DataSetName = "Cards";
    detail->CanSplit = true;
    detail->ResizeMode = TprBand::prbrmMaxObj;
    auto* m = b.AddMemo(detail, "Long", "[Cards.Name]", 0, 0, 6, 5);
    auto& v = MemoOf(m);
    v.WordWrap = true;
    v.CanResizeY = true;
    v.Borders = testsupport::kSingleBorder;
    m->DRec()->SetCanSplit(true);
    auto* summary = b.AddBand<TprTxHSummaryBand>("Summary", 1);
    b.AddMemo(summary, "End", "end", 0, 0, 5, 1);
    ASSERT_TRUE(b.Report.PrepareReport());
    const std::string top = "\xda\xc4\xc4\xc4\xc4\xbf", bottom = "\xc0\xc4\xc4\xc4\xc4\xd9";
    const auto row = [](const char* text) { return "\xb3" + std::string(text) + "  \xb3"; };
    EXPECT_EQ(b.Report.Device().Lines(),
              (Lines{"x    ", "", "", top, row("a1"), bottom + "\x1b=",                              // page 1
                     top, row("a2"), row("a3"), row("a4"), row("a5"), bottom + "\x1b=",            // page 2
                     top, row("a6"), row("a7"), bottom, "end  "}));                               // page 3
    EXPECT_EQ(b.Report.PreparedPagesCount(), 3);
}

TEST(TxReport, MemosGrowWithTheirTextAndKeepTheirAlignment)
{
    TxReportBuilder b(30, 20);
    auto* title = b.AddBand<TprTxHTitleBand>("Title", 2);
    title->ResizeMode = TprBand::prbrmMaxObj;
    auto& wide = MemoOf(b.AddMemo(title, "Wide", "abcdefghijklmn", 10, 0, 20, 1)); // grows 4 to the left
    wide.CanResizeX = true;
    wide.hAlign = TprMemoObjRecVersion::prhRight;
    auto& tall = MemoOf(b.AddMemo(title, "Tall", "1\n2\n3\n4", 0, 1, 3, 2)); // 4 lines + borders: 6 rows
    tall.CanResizeY = true;
    tall.Borders = testsupport::kDoubleBorder;
    auto& thin = MemoOf(b.AddMemo(title, "Thin", "long text", 25, 1, 26, 2)); // no room for text
    thin.WordWrap = true;
    thin.CanResizeY = true;
    thin.Borders = testsupport::kSingleBorder;
    ASSERT_TRUE(b.Report.PrepareReport());
    EXPECT_EQ(b.Report.Device().Lines(), (Lines{"      abcdefghijklmn",
                                                "\xc9\xcd\xbb                      \xb3",
                                                "\xba" "1\xba",
                                                "\xba" "2\xba",
                                                "\xba" "3\xba",
                                                "\xba" "4\xba",
                                                "\xc8\xcd\xbc"}));
}

TEST(TxReport, SplittingMemosAndLines)
{
    TxReportBuilder b;
    auto* band = b.AddBand<TprTxHTitleBand>("Title", 10);
    // A top-aligned memo of 10 rows with two border rows, 12 wrapped lines, cut after 6 rows.
    auto* memo = b.AddMemo(band, "Memo", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12", 0, 0, 5, 10);
    MemoOf(memo).Borders = testsupport::kSingleBorder;
    MemoOf(memo).CanResizeY = true;
    memo->DRec()->SetCanSplit(true);
    std::unique_ptr<TprObjRec> rest = memo->DRec()->CreateCopy();
    rest->CurVersion = 0;
    EXPECT_FALSE(rest->CanSplitAt(true, 6));
    EXPECT_FALSE(rest->CanSplitAt(false, 2));
    ASSERT_TRUE(rest->CanSplitAt(false, 6));
    int growth = 0;
    std::unique_ptr<TprObjRec> stays = rest->SplitAt(false, 6, growth);
    ASSERT_TRUE(stays);
    EXPECT_EQ(static_cast<TprTxMemoObjRecVersion*>(stays->Version(0))->Memo.Lines, (Lines{"1", "2", "3", "4"}));
    EXPECT_EQ(stays->Height(), 6);
    EXPECT_EQ(rest->Top, 0);
    EXPECT_EQ(rest->Height(), 10);
    EXPECT_EQ(growth, 6);
    EXPECT_EQ(static_cast<TprTxMemoObjRecVersion*>(rest->Version(0))->Memo.Lines.front(), "5");

    // A vertical line of 5 rows cut after 2; a horizontal one only across its columns.
    auto* vline = b.AddVLine(band, "V", 0, 0, 5);
    auto* v = static_cast<TprTxLineObjRecVersion*>(vline->GetDefaultVersion());
    v->StartingChar = 'S';
    v->EndingChar = 'E';
    std::unique_ptr<TprObjRec> vrest = vline->DRec()->CreateCopy();
    vrest->CurVersion = 0;
    EXPECT_FALSE(vrest->CanSplitAt(true, 2));
    std::unique_ptr<TprObjRec> vstays = vrest->SplitAt(false, 2, growth);
    ASSERT_TRUE(vstays);
    EXPECT_EQ(growth, 0);
    const auto rows = [](const TprObjRec& r) {
        auto* lv = static_cast<TprTxLineObjRecVersion*>(r.Version(0));
        return lv->CreateMemoVersion(r.Width(), r.Height(), lv->EndingChar, lv->MainChar, lv->StartingChar)->Memo.Lines;
    };
    EXPECT_EQ(rows(*vstays), (Lines{"S", "|"}));
    EXPECT_EQ(rows(*vrest), (Lines{"|", "|", "E"}));

    auto* hline = b.AddHLine(band, "H", 0, 0, 1);
    auto* h = static_cast<TprTxLineObjRecVersion*>(hline->GetDefaultVersion());
    h->StartingChar = 'S';
    h->EndingChar = 'E';
    EXPECT_FALSE(hline->DRec()->CanSplitAt(false, 1));
    EXPECT_EQ(h->CreateMemoVersion(1, 1, 'E', '-', 'S')->Memo.Lines, Lines{"S"});
    EXPECT_EQ(h->CreateMemoVersion(2, 1, 'E', '-', 'S')->Memo.Lines, Lines{"SE"});
    std::string desc;
    hline->GetDesc(desc);
    EXPECT_EQ(desc, "Horizontal line chars: {S, -, E}, length 1");
}

TEST(TxReport, CatalogueNamesBandClassesAndDesignSize)
{
    TxReportBuilder b;
    TprTxReport& r = b.Report;
    r.SetRecodeTableName("No such table");
    EXPECT_EQ(r.RecodeTableName(), "");
    EXPECT_EQ(r.EffectiveRecodeTable(), prTxReportOptions().DefaultRecodeTable());
    EXPECT_EQ(r.OEMCharset(), 255);
    r.SetESCModelName("EPSON printers");
    EXPECT_EQ(r.ESCModelName(), "EPSON printers");
    EXPECT_EQ(r.ESCModel(), prTxReportOptions().FindESCModel("Epson printers"));
    r.SetExportESCModelName("nothing");
    EXPECT_EQ(r.ExportESCModel(), nullptr);
    EXPECT_EQ(r.ExportESCModelName(), "");

    EXPECT_EQ(TprTxReport::GetBandClass(btvGroupFooter), "TprTxVGroupFooterBand");
    EXPECT_EQ(TprTxReport::GetBandClass(bthTitle), "TprTxHTitleBand");
    EXPECT_EQ(TprTxReport::GetBandClass(bthDetailHeader), "TprTxHDetailHeaderBand");

    b.Page->SetColNum(80);
    b.Page->SetDsgnColNum(100);
    b.Page->SetColNum(90);
    EXPECT_EQ(b.Page->DsgnColNum(), 110);
    EXPECT_EQ(b.Page->DsgnLineNum(), b.Page->LineNum());
}

TEST(TxReport, TemplatesWithHighBytesSaveLoadAndSaveTheSame)
{
    for (bool binary : {true, false}) {
        TxReportBuilder b(30, 20);
        AddCardsTemplate(b);
        b.Report.SetRecodeTableName("Polish_Auto_852_to_1250");
        b.Report.SetESCModelName("HP printers");
        b.Report.LeftSpaces = 3;
        b.Page->DefFont.Style = prTxReportOptions().FindTxFontStyle("tfsElite");
        b.Page->DefFont.Options.Add(prTxReportOptions().FindTxFontOption("tfoCondensed"));
        const std::string saved = SavedTemplate(b.Report, binary);

        TxReportBuilder read(1, 1);
        AddCardsData(read);
        LoadTemplate(read.Report, saved, binary);
        EXPECT_EQ(SavedTemplate(read.Report, binary), saved) << binary;
        EXPECT_EQ(read.Report.RecodeTableName(), "Polish_Auto_852_to_1250");
        EXPECT_EQ(read.Report.ESCModelName(), "HP printers");
        EXPECT_EQ(read.Report.LeftSpaces, 3);
        TprTxPage* page = read.Report.GetTxPage(0);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->ColNum(), 30);
        EXPECT_EQ(page->DefFont.Style, prTxReportOptions().FindTxFontStyle("tfsElite"));
        ASSERT_TRUE(read.Report.PrepareReport());
        ASSERT_TRUE(b.Report.PrepareReport());
        EXPECT_EQ(read.Report.Device().Lines(), b.Report.Device().Lines());
    }
    // A page without a font writes neither of its font properties; one with them writes both.
    TxReportBuilder plain;
    const std::string text = SavedTemplate(plain.Report, false);
    EXPECT_EQ(text.find("DefTxFont"), std::string::npos) << text;
    plain.Page->DefFont.Style = prTxReportOptions().FindTxFontStyle("tfsPica");
    plain.Page->DefFont.Options.Add(prTxReportOptions().FindTxFontOption("tfoBold"));
    const std::string withFont = SavedTemplate(plain.Report, false);
    EXPECT_NE(withFont.find("DefTxFontStyleEx = tfsPica"), std::string::npos) << withFont;
    EXPECT_NE(withFont.find("DefTxFontOptionsEx = ("), std::string::npos) << withFont;
    EXPECT_NE(withFont.find("tfoBold)"), std::string::npos) << withFont;
}

TEST(TxReport, PreparedTextSavesLoadsAndKeepsItselfOnDamage)
{
    TxReportBuilder b(30, 20);
    AddCardsTemplate(b);
    ASSERT_TRUE(b.Report.PrepareReport());
    plat::TMemoryStream stream;
    b.Report.SavePreparedReport(stream);
    const std::string saved = [&] {
        stream.SetPosition(0);
        return stream.ReadToEnd();
    }();

    TxReportBuilder other;
    stream.SetPosition(0);
    other.Report.LoadPreparedReport(stream);
    EXPECT_EQ(other.Report.Device().Lines(), kCardsLines);
    plat::TMemoryStream again;
    other.Report.SavePreparedReport(again);
    again.SetPosition(0);
    EXPECT_EQ(again.ReadToEnd(), saved);

    plat::TMemoryStream damaged;
    damaged.WriteBytes(saved.substr(0, saved.size() - 5));
    damaged.SetPosition(0);
    EXPECT_ANY_THROW(other.Report.LoadPreparedReport(damaged));
    EXPECT_EQ(other.Report.Device().Lines(), kCardsLines);

    stream.SetPosition(0);
    other.Report.AppendPreparedReport(stream);
    EXPECT_EQ(other.Report.Device().Lines().size(), 2 * kCardsLines.size());
}

TEST(TxReport, StartUpRegistersTheTextReportsClasses)
{
    TxReportBuilder b;
    std::vector<std::string> objects;
    for (const TprObjRegInfo& info : prObjRegInfos())
        if (prReportMatches(&b.Report, info.ReportRef) && info.ClassName.starts_with("TprTx"))
            objects.push_back(info.ClassName + "=" + prLoadStr(info.CaptionResID) + "," + info.DesignerFormClassName);
    EXPECT_EQ(objects, (Lines{"TprTxMemoObj=Text,TprTxMemoEditorForm", "TprTxCommandObj=ESC command,TprTxCommandEditorForm",
                              "TprTxHLineObj=Horizontal line,TprTxLineEditorForm",
                              "TprTxVLineObj=Vertical line,TprTxLineEditorForm"}));
    int bands = 0;
    for (const TprBandRegInfo& info : prBandRegInfos())
        bands += prReportMatches(&b.Report, info.ReportRef) ? 1 : 0;
    EXPECT_EQ(bands, 18);
    ASSERT_EQ(b.Report.ExportFormats().size(), 1u);
    EXPECT_EQ(b.Report.ExportFormats()[0].ClassName, "TprTxTXTExportFilter");
    EXPECT_EQ(b.Report.ExportFormats()[0].Extension, "txt");
    EXPECT_EQ(b.Report.ExportFormats()[0].Description, "Text file");
}

TEST(TxReport, PrintDialogSettingsThenARawJobWithItsEvents)
{
    testsupport::TempDir printed;
    plat::SetVirtualPrinterDir(printed.path());
    TxReportBuilder b(20, 5);
    auto* title = b.AddBand<TprTxHTitleBand>("Title", 2);
    b.AddMemo(title, "Copy", "Kopia @@COPY@@", 0, 0, 14, 1);
    b.AddMemo(title, "Second", "drugi", 0, 1, 10, 2);
    TprTxReport& r = b.Report;
    r.SetESCModelName("Epson printers");
    r.Title = "kopie";
    r.EjectPageAfterPrint = false;
    ASSERT_TRUE(r.PrepareReport());

    // The dialog (driven through its hook) writes the copies back; the report hears the answer.
    prSetTxPrintDialogHook([](TprTxPrintDialog& d) {
        QLineEdit* copies = d.findChild<QLineEdit*>("ctl1154");
        EXPECT_NE(copies, nullptr);
        if (copies)
            copies->setText("2");
        d.findChild<QPushButton*>("ctl1")->click();
        return d.result();
    });
    std::vector<bool> answers;
    r.OnCloseSetupDialog = [&](TprCustomReport*, bool ok) { answers.push_back(ok); };
    EXPECT_TRUE(r.SetupPrintParams());
    prSetTxPrintDialogHook(nullptr);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(r.Copies, 2);

    std::vector<std::string> events;
    r.OnPrintStart = [&](TprCustomReport*) { events.push_back("start"); };
    r.OnPrintComplete = [&](TprCustomReport*) { events.push_back("complete"); };
    r.OnPrintLine = [&](TprCustomReport*, int line, int, int, std::string& text, bool& finish) {
        if (line == 1) {
            text = "dropped";
            finish = true;
        }
    };
    r.SetPrinterName(prLoadStr(-97));
    ASSERT_TRUE(r.PrintPreparedReport());
    EXPECT_EQ(events, (Lines{"start", "complete"}));
    const QStringList files = QDir(QString::fromStdString(printed.path())).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const std::string job = testsupport::ReadBytes(printed.file(files.front().toStdString()));
    // Each copy numbers itself; the handler's finish drops the second line and ends the page.
    EXPECT_EQ(job, "Kopia 1\r\nKopia 2\r\n");
    plat::SetVirtualPrinterDir("");
}

TEST(TxReport, ExportThroughItsDialogOrNotAtAll)
{
    testsupport::TempDir dir;
    TxReportBuilder b(30, 20);
    AddCardsTemplate(b);
    TprTxReport& r = b.Report;
    r.SetExportOptions(TprCustomReport::preoShowParamsDlg);
    prSetMessageBoxHook([](const std::string& text, const std::string&, int) {
        ADD_FAILURE() << "message: " << text;
        return 1;
    });
    const std::string target = dir.file("karty.txt");
    std::ofstream(target) << "old";
    ASSERT_TRUE(r.PrepareReport());

    // Cancelled: no export, the old file stays and the settings are as they were.
    prSetTxExportParamsFormHook([](TprTxExportParamsForm& f) {
        f.bCancel->click();
        return f.ModalResult();
    });
    r.ExportPreparedReport();
    EXPECT_EQ(testsupport::ReadBytes(target), "old");
    EXPECT_EQ(r.ExportFileName, "");

    // Confirmed: the dialog's format, file and code page are the report's and the file is written.
    prSetTxExportParamsFormHook([&](TprTxExportParamsForm& f) {
        f.EDExportFileName->setText(QString::fromStdString(target));
        f.EDExportCodePage->setCurrentIndex(1); // Windows
        f.bOK->click();
        return f.ModalResult();
    });
    r.ExportPreparedReport();
    prSetTxExportParamsFormHook(nullptr);
    prSetMessageBoxHook(nullptr);
    EXPECT_EQ(r.ExportFilter, "TprTxTXTExportFilter");
    EXPECT_EQ(r.ExportFileName, target);
    EXPECT_EQ(r.ExportCodePage, TprTxCodePage::prtxcpWIN1251);
    const std::string file = testsupport::ReadBytes(target);
    EXPECT_NE(file.find(" Krzes\xb3o    "), std::string::npos) << file; // "ł" in CP1250
    EXPECT_NE(file.find("\r\n"), std::string::npos);
    EXPECT_EQ(file.find('\x1b'), std::string::npos);
}

TEST(TxReport, CrossTabColumnsContinueOnTheNextPage)
{
    TxReportBuilder b(20, 10);
    b.AddDataSet("Rooms", {"Name"}, {{"R1"}, {"R2"}, {"R3"}});
    b.AddDataSet("Kinds", {"Name"}, {{"K1"}, {"K2"}, {"K3"}});
    auto* rows = b.AddBand<TprTxHDetailBand>("Rows", 2);
    rows->DataSetName = "Rooms";
    rows->UseVerticalBands = true;
    auto* cols = new TprTxVDetailBand(&b.Report);
    cols->SetName("Cols");
    cols->SetPage(b.Page);
    cols->Width = 8;
    cols->DataSetName = "Kinds";
    cols->UseHorizontalBands = true;
    b.AddMemo(rows, "Cell", "[Rooms.Name][Kinds.Name]", 0, 0, 6, 1);
    b.AddHLine(rows, "Rule", 0, 1, 8);
    ASSERT_TRUE(b.Report.PrepareReport());
    // Two columns of 8 fit on a page of 20; the third goes to a second page.
    const std::string rule(16, '-');
    EXPECT_EQ(b.VisibleLines(), (Lines{"R1K1    R1K2  ", rule, "R2K1    R2K2  ", rule, "R3K1    R3K2  ", rule,
                                       "R1K3  ", "--------", "R2K3  ", "--------", "R3K3  ", "--------"}));
    EXPECT_EQ(b.Report.PreparedPagesCount(), 2);
}

// The report's page list prints in the order written, as the banded report does.
TEST(TxReport, APageListPrintsInTheOrderWritten)
{
    testsupport::TempDir printed;
    plat::SetVirtualPrinterDir(printed.path());
    TxReportBuilder b(10, 1);
    b.AddDataSet("Rows", {"N"}, {{"a"}, {"b"}, {"c"}});
    auto* detail = b.AddBand<TprTxHDetailBand>("Detail", 1);
    detail->DataSetName = "Rows";
    b.AddMemo(detail, "N", "[Rows.N]", 0, 0, 5, 1);
    TprTxReport& r = b.Report;
    r.SetESCModelName("Epson printers");
    r.EjectPageAfterPrint = false;
    ASSERT_TRUE(r.PrepareReport());
    r.PrintPagesMode = TprCustomReport::ppmPagesList;
    r.SetPrintPages("3,1");
    r.SetPrinterName(prLoadStr(-97));
    ASSERT_TRUE(r.PrintPreparedReport());
    const QStringList files = QDir(QString::fromStdString(printed.path())).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(testsupport::ReadBytes(printed.file(files.front().toStdString())), "c    \r\n\fa    \r\n\f");
    plat::SetVirtualPrinterDir("");
}

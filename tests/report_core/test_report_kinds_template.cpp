// Templates holding every band and object kind, dialog and data pages load without errors and
// save back identically; their files are well-formed XML.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/graphics/bitmap.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/sysutils.h"
#include "platform/component/classes.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/classes.h"
#include "report/core/model/dialogs/dialog_control.h"
#include "report/core/model/bands/subreport.h"
#include "report/core/model/datasets/db_dataset.h"
#include "report/core/model/objects/line_view.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/objects/picture_view.h"
#include "report/core/model/pages/dialog_page.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/model/views/shape_view.h"
#include "report/core/util/messages.h"
#include "report/core/widestrings/wide_conversions.h"
#include "tool_run.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"

using namespace report;

namespace {

struct KindsTemplate : ::testing::Test {
    void SetUp() override
    {
        frxRegisterClass<TfrxReport>();
        frxRegisterViewClasses();
        frxRegisterBandClasses();
        frxRegisterPageClasses();
        frxRegisterDataSetClasses();
        frxRegisterDialogClasses();
        frxSetMessageBoxHook([this](const std::string& text, const std::string&, int) {
            shown.push_back(text);
            return IDOK;
        });
    }
    void TearDown() override { frxSetMessageBoxHook(nullptr); }

    static std::string Save(TfrxReport& r)
    {
        plat::TStringStream s;
        r.SaveToStream(s);
        return s.DataString();
    }

    std::vector<std::string> shown;
};

std::string BmpBytes()
{
    plat::TBitmap bmp(3, 2);
    bmp.Canvas().Brush().SetColor(plat::clRed);
    bmp.Canvas().FillRect({0, 0, 3, 2});
    plat::TStringStream out;
    bmp.SaveToStream(out);
    return out.DataString();
}

// A report with every band kind, every object kind, a dialog page and a data page.
void BuildEveryKind(TfrxReport& r)
{
    auto* data = new TfrxDataPage(&r);
    data->SetName("Data");
    auto* ds = new TfrxUserDataSet(data);
    ds->SetName("Pozycje");
    ds->SetBounds(40, 60, 28, 28);
    ds->SetRangeEnd(TfrxDataSet::reCount);
    ds->SetRangeEndCount(4);
    auto* db = new TfrxDBDataset(data);
    db->SetName("frxDok");
    plat::TStringList aliases;
    aliases.Add("NumerDokumentu=Numer");
    aliases.Add("-UID=Id");
    db->SetFieldAliases(aliases);

    auto* page = new TfrxReportPage(&r);
    page->SetName("Page1");
    page->SetLeftMargin(10);
    page->SetTopMargin(12.5);
    page->SetOrientation(TfrxReportPage::poLandscape);
    page->SetColumns(2);
    page->Frame()->SetTyp(TfrxFrameStyles::ftLeft | TfrxFrameStyles::ftTop);
    page->HGuides()->Lines().Add("10");
    const char* kinds[] = {"TfrxReportTitle", "TfrxReportSummary", "TfrxPageHeader",   "TfrxPageFooter",
                           "TfrxHeader",      "TfrxFooter",        "TfrxMasterData",   "TfrxDetailData",
                           "TfrxSubdetailData", "TfrxDataBand4",   "TfrxDataBand5",    "TfrxDataBand6",
                           "TfrxGroupHeader", "TfrxGroupFooter",   "TfrxChild",        "TfrxColumnHeader",
                           "TfrxColumnFooter", "TfrxOverlay"};
    double top = 0;
    for (const char* kind : kinds) {
        auto* band = static_cast<TfrxBand*>(plat::CreateComponent(kind, &r));
        band->SetParent(page);
        band->MakeUniqueName();
        band->SetTop(top);
        band->SetHeight(20);
        top += 25;
    }
    auto* master = qobject_cast<TfrxMasterData*>(page->FindObject("MasterData1"));
    master->SetDataSet(ds);
    master->SetColumns(3);
    master->SetColumnWidth(80.5);
    master->SetChild(qobject_cast<TfrxChild*>(page->FindObject("Child1")));
    qobject_cast<TfrxDataBand*>(page->FindObject("DetailData1"))->SetRowCount(0);
    auto* group = qobject_cast<TfrxGroupHeader*>(page->FindObject("GroupHeader1"));
    group->SetCondition("<Pozycje.\"Grupa\">");
    group->SetDrillDown(true);
    qobject_cast<TfrxPageFooter*>(page->FindObject("PageFooter1"))->SetPrintOnLastPage(false);

    auto* memo = new TfrxMemoView(master);
    memo->SetName("Memo1");
    memo->SetBounds(0, 0, 200.25, 18.9);
    memo->SetStoredText("Zażółć [Pozycje.\"Nazwa\"]\r\nDruga linia");
    memo->HAlign = TfrxCustomMemoView::haRight;
    memo->GapX = 3;
    memo->DisplayFormat()->SetKind(TfrxFormat::fkNumeric);
    memo->DisplayFormat()->FormatStr = "%2.2n";
    memo->Highlight()->SetCondition("Value < 0");
    memo->Frame()->SetTyp(TfrxFrameStyles::ftBottom);
    memo->Frame()->BottomLine()->SetWidth(2);
    memo->SetTagStr("ID [1+1]");
    TfrxStyleItem* style = r.Styles().Add();
    style->SetName("Nagłówek");
    style->SetColor(0xE0E0E0);
    style->Font()->SetSize(12);
    style->Frame()->SetTyp(TfrxFrameStyles::ftTop | TfrxFrameStyles::ftBottom);
    style->Frame()->SetWidth(2);
    style->Frame()->SetStyle(TfrxFrameStyles::fsDouble);
    auto* styled = new TfrxMemoView(master);
    styled->SetName("Memo2");
    styled->SetStyle("Nagłówek");
    auto* sys = new TfrxSysMemoView(master);
    sys->SetName("SysMemo1");
    sys->SetStoredText("[Page#]");
    sys->SetFlowTo(nullptr);
    memo->SetFlowTo(sys);
    auto* line = new TfrxLineView(master);
    line->SetName("Line1");
    line->SetBounds(0, 19, 300, 0);
    line->ArrowEnd = true;
    line->Diagonal = true;
    auto* shape = new TfrxShapeView(master);
    shape->SetName("Shape1");
    shape->SetShape(TfrxShapeView::skRoundRectangle);
    shape->SetCurve(2);
    shape->SetBrushStyle(plat::bsCross);
    auto* picture = new TfrxPictureView(master);
    picture->SetName("Picture1");
    plat::TStringStream bmp(BmpBytes());
    picture->LoadPictureFromStream(bmp);
    picture->SetTransparent(true);
    auto* view = new TfrxView(master);
    view->SetName("View1");
    auto* sub = new TfrxSubreport(qobject_cast<TfrxBand*>(page->FindObject("ReportSummary1")));
    sub->SetName("Subreport1");

    auto* page2 = new TfrxReportPage(&r);
    page2->SetName("Page2");
    sub->SetPage(page2);

    auto* dialog = new TfrxDialogPage(&r);
    dialog->SetName("Dialog1");
    dialog->SetCaption("Parametry wydruku");
    dialog->SetClientWidth(320);
    dialog->SetClientHeight(200);
    dialog->SetOnShow("Dialog1OnShow");
}

// The register's document print: the document's head in the title, one row per item of the
// document query (frxDok over qDokument), a total, page numbers and the signatures.
void BuildDocumentPrint(TfrxReport& r)
{
    r.ReportOptions()->SetCreateDate(46000.5);
    r.ReportOptions()->SetLastChange(46001.25);
    r.ReportOptions()->SetName("Dokument");
    r.ScriptText()->Lines().SetText("procedure Memo18OnBeforePrint(Sender: TfrxComponent);\r\nbegin\r\n"
                                    "  Memo18.Visible := <frxDok.\"Kwota\"> <> 0;\r\nend;\r\n\r\nbegin\r\n\r\nend.");
    auto* data = new TfrxDataPage(&r);
    data->SetName("Data");
    auto* frxDok = new TfrxDBDataset(data);
    frxDok->SetName("frxDok");
    frxDok->SetUserName("frxDok");
    r.DataSets().AddDataSet(frxDok);

    auto* page = new TfrxReportPage(&r);
    page->SetName("Page1");
    page->SetLeftMargin(15);
    page->SetRightMargin(10);
    page->SetTopMargin(10);
    page->SetBottomMargin(10);
    const double width = page->Width() - (15 + 10) * 3.7795;
    auto text = [](TfrxComponent* band, const std::string& name, double left, double top, double w, double h,
                   const std::string& content) {
        auto* m = new TfrxMemoView(band);
        m->SetName(name);
        m->SetBounds(left, top, w, h);
        m->SetStoredText(content);
        return m;
    };
    auto* title = new TfrxReportTitle(page);
    title->SetName("ReportTitle1");
    title->SetBounds(0, 18.9, width, 94.5);
    auto* heading = text(title, "Memo1", 0, 0, width, 26.45, "[frxDok.\"Typ\"]");
    heading->HAlign = TfrxCustomMemoView::haCenter;
    heading->Font()->SetSize(14);
    heading->Font()->SetStyle(plat::gfx::TFontStyles(plat::gfx::fsBold));
    text(title, "Memo2", 0, 30.24, width, 18.9,
         "Nr [frxDok.\"NumerDokumentu\"] z dnia [frxDok.\"DataDokumentu\"]")->HAlign = TfrxCustomMemoView::haCenter;
    text(title, "Memo3", 0, 56.69, width / 2, 34.02,
         "Użytkownik wydający: [frxDok.\"Uz_skad\"] [frxDok.\"Uz_skad_nazwa\"]\r\n[frxDok.\"Uz_skad_osoba\"]");
    text(title, "Memo4", width / 2, 56.69, width / 2, 34.02,
         "Użytkownik przyjmujący: [frxDok.\"Uz_dokad\"] [frxDok.\"Uz_dokad_nazwa\"]\r\n[frxDok.\"Uz_dokad_osoba\"]");

    auto* header = new TfrxHeader(page);
    header->SetName("Header1");
    header->SetBounds(0, 136.06, width, 22.68);
    const char* captions[] = {"Lp.", "Symbol", "Nazwa wyposażenia", "J.m.", "Ilość", "Cena", "Wartość"};
    const double widths[] = {30, 90, 250, 40, 60, 70, 80};
    const char* fields[] = {"[Line#]", "[frxDok.\"Symbol\"]", "[frxDok.\"NazwaW\"]", "[frxDok.\"Jm\"]",
                            "[frxDok.\"Ilosc\"]", "[frxDok.\"Cena\"]", "[frxDok.\"Kwota\"]"};
    auto* master = new TfrxMasterData(page);
    master->SetName("MasterData1");
    master->SetBounds(0, 181.42, width, 18.9);
    master->SetDataSet(frxDok);
    auto all = TfrxFrameStyles::ftLeft | TfrxFrameStyles::ftRight | TfrxFrameStyles::ftTop | TfrxFrameStyles::ftBottom;
    double left = 0;
    for (int i = 0; i < 7; ++i) {
        auto* caption = text(header, "Memo" + std::to_string(5 + i * 2), left, 0, widths[i], 22.68, captions[i]);
        caption->HAlign = TfrxCustomMemoView::haCenter;
        caption->Frame()->SetTyp(all);
        caption->SetColor(0xE0E0E0);
        auto* cell = text(master, "Memo" + std::to_string(6 + i * 2), left, 0, widths[i], 18.9, fields[i]);
        cell->Frame()->SetTyp(all);
        if (i >= 4) {
            cell->HAlign = TfrxCustomMemoView::haRight;
            cell->DisplayFormat()->SetKind(TfrxFormat::fkNumeric);
            cell->DisplayFormat()->FormatStr = i == 4 ? "%2.3n" : "%2.2n";
            cell->SetDataSet(frxDok);
            cell->SetDataField(i == 4 ? "Ilosc" : i == 5 ? "Cena" : "Kwota");
        }
        left += widths[i];
    }
    qobject_cast<TfrxMemoView*>(r.FindObject("Memo18"))->SetOnBeforePrint("Memo18OnBeforePrint");

    auto* footer = new TfrxFooter(page);
    footer->SetName("Footer1");
    footer->SetBounds(0, 222.99, width, 22.68);
    text(footer, "Memo19", 0, 0, left - 80, 22.68, "Razem:")->HAlign = TfrxCustomMemoView::haRight;
    auto* total = text(footer, "Memo20", left - 80, 0, 80, 22.68, "[SUM(<frxDok.\"Kwota\">,MasterData1)]");
    total->HAlign = TfrxCustomMemoView::haRight;
    total->Frame()->SetTyp(all);
    total->Frame()->SetWidth(2);
    total->DisplayFormat()->SetKind(TfrxFormat::fkNumeric);
    total->DisplayFormat()->FormatStr = "%2.2n";

    auto* summary = new TfrxReportSummary(page);
    summary->SetName("ReportSummary1");
    summary->SetBounds(0, 268.35, width, 75.59);
    for (int i = 0; i < 2; ++i) {
        auto* sign = new TfrxLineView(summary);
        sign->SetName("Line" + std::to_string(i + 1));
        sign->SetBounds(i * width / 2 + 20, 45.35, width / 2 - 40, 0);
        sign->Frame()->SetStyle(TfrxFrameStyles::fsDot);
        sign->Frame()->SetTyp(TfrxFrameStyles::ftTop);
        text(summary, "Memo" + std::to_string(21 + i), i * width / 2 + 20, 49.13, width / 2 - 40, 18.9,
             i == 0 ? "wydał" : "przyjął")
            ->HAlign = TfrxCustomMemoView::haCenter;
    }

    auto* pageFooter = new TfrxPageFooter(page);
    pageFooter->SetName("PageFooter1");
    pageFooter->SetBounds(0, 400, width, 18.9);
    auto* number = new TfrxSysMemoView(pageFooter);
    number->SetName("SysMemo1");
    number->SetBounds(0, 0, width, 18.9);
    number->SetStoredText("Strona [Page#] z [TotalPages#]");
    number->HAlign = TfrxCustomMemoView::haRight;
}

TEST_F(KindsTemplate, DocumentPrintMatchesItsCorpusFileAndSavesIdentical)
{
    VUSKAN_NEEDS_TOOLS("xmllint");
    const std::string corpus = checktools::DataFile("model/document_print.zu3");
    {
        TfrxReport built;
        BuildDocumentPrint(built);
        EXPECT_EQ(Save(built), corpus);
    }
    testsupport::TempDir dir;
    plat::SaveFileAtomically(dir.file("dokument.zu3"), corpus);
    EXPECT_EQ(checktools::Run("xmllint", {"--noout", dir.file("dokument.zu3")}).exitCode, 0);
    TfrxReport loaded;
    ASSERT_TRUE(loaded.LoadFromFile(dir.file("dokument.zu3")));
    EXPECT_EQ(loaded.Errors().Count(), 0) << loaded.Errors().Text();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(Save(loaded), corpus);
    auto* master = qobject_cast<TfrxMasterData*>(loaded.FindObject("MasterData1"));
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->DataSet(), loaded.FindObject("frxDok"));
    auto* caption = qobject_cast<TfrxMemoView*>(loaded.FindObject("Memo9"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->StoredText(), "Nazwa wyposażenia");
    EXPECT_EQ(qobject_cast<TfrxMemoView*>(loaded.FindObject("Memo18"))->OnBeforePrint(), "Memo18OnBeforePrint");
}

TEST_F(KindsTemplate, NewA4PageMatchesItsGoldenFile)
{
    TfrxReport r;
    r.ReportOptions()->SetCreateDate(46000.5);
    r.ReportOptions()->SetLastChange(46001.25);
    r.EnsureDataPage();
    (new TfrxReportPage(&r))->SetName("Page1");
    const std::string golden = checktools::DataFile("model/new_page.zu3");
    EXPECT_EQ(Save(r), golden);
    TfrxReport loaded;
    plat::TStringStream in(golden);
    loaded.LoadFromStream(in);
    EXPECT_EQ(loaded.Errors().Count(), 0) << loaded.Errors().Text();
    auto* page = qobject_cast<TfrxReportPage*>(loaded.FindObject("Page1"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->PaperSize(), 9);
    EXPECT_DOUBLE_EQ(page->PaperWidth(), 210);
    EXPECT_DOUBLE_EQ(page->PaperHeight(), 297);
    EXPECT_EQ(page->Orientation(), TfrxReportPage::poPortrait);
    EXPECT_EQ(Save(loaded), golden);
}

TEST_F(KindsTemplate, EveryKindLoadsAndSavesIdentically)
{
    VUSKAN_NEEDS_TOOLS("xmllint");
    testsupport::TempDir dir;
    std::string first;
    {
        TfrxReport r;
        BuildEveryKind(r);
        first = Save(r);
        r.SaveToFile(dir.file("every.zu3"));
    }
    TfrxReport loaded;
    ASSERT_TRUE(loaded.LoadFromFile(dir.file("every.zu3")));
    EXPECT_EQ(loaded.Errors().Count(), 0) << loaded.Errors().Text();
    EXPECT_TRUE(shown.empty());
    const std::string second = Save(loaded);
    EXPECT_EQ(second, first);
    EXPECT_EQ(checktools::Run("xmllint", {"--noout", dir.file("every.zu3")}).exitCode, 0);

    // What came back is what was built.
    auto* memo = qobject_cast<TfrxMemoView*>(loaded.FindObject("Memo1"));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->StoredText(), "Zażółć [Pozycje.\"Nazwa\"]\r\nDruga linia");
    EXPECT_EQ(memo->HAlign, TfrxCustomMemoView::haRight);
    EXPECT_EQ(memo->FlowTo(), loaded.FindObject("SysMemo1"));
    EXPECT_EQ(memo->Frame()->BottomLine()->Width(), 2);
    EXPECT_EQ(memo->Highlight()->Condition(), "Value < 0");
    ASSERT_EQ(loaded.Styles().Count(), 1);
    EXPECT_EQ(loaded.Styles()[0]->Frame()->Style(), TfrxFrameStyles::fsDouble);
    auto* styled = qobject_cast<TfrxMemoView*>(loaded.FindObject("Memo2"));
    ASSERT_NE(styled, nullptr);
    EXPECT_EQ(styled->Color(), 0xE0E0E0);
    EXPECT_EQ(styled->Font()->Size(), 12);
    EXPECT_TRUE(styled->Frame()->SameAs(*loaded.Styles()[0]->Frame()));
    EXPECT_EQ(styled->Frame()->Width(), 2);
    auto* master = qobject_cast<TfrxMasterData*>(loaded.FindObject("MasterData1"));
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->DataSet(), loaded.FindObject("Pozycje"));
    EXPECT_EQ(master->Child(), loaded.FindObject("Child1"));
    auto* ds = qobject_cast<TfrxUserDataSet*>(loaded.FindObject("Pozycje"));
    ASSERT_NE(ds, nullptr);
    EXPECT_EQ(ds->Left(), 40);
    EXPECT_EQ(ds->RangeEndCount(), 4);
    auto* picture = qobject_cast<TfrxPictureView*>(loaded.FindObject("Picture1"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Picture()->Width(), 3);
    auto* dialog = qobject_cast<TfrxDialogPage*>(loaded.FindObject("Dialog1"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Form()->ClientWidth(), 320);
    auto* page = qobject_cast<TfrxReportPage*>(loaded.FindObject("Page1"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Orientation(), TfrxReportPage::poLandscape);
    EXPECT_EQ(page->ColumnPositions()->Lines().Count(), 2);
    auto* sub = qobject_cast<TfrxSubreport*>(loaded.FindObject("Subreport1"));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->Page(), loaded.FindObject("Page2"));
    EXPECT_TRUE(qobject_cast<TfrxReportPage*>(loaded.FindObject("Page2"))->IsSubreportPage());
}

TEST_F(KindsTemplate, StylesApplyColourFontAndFrameToTextObjects)
{
    TfrxReport r;
    auto* band = new TfrxMasterData(new TfrxReportPage(&r));
    auto* a = new TfrxMemoView(band);
    auto* b = new TfrxMemoView(band);
    r.Styles().Add()->SetName("A");
    r.Styles().Add()->SetName("B");
    a->SetStyle("a");
    b->SetStyle("B");

    TfrxStyles styles;
    TfrxStyleItem* item = styles.Add();
    item->SetName("A");
    item->SetColor(plat::clYellow);
    item->Font()->SetName("Courier New");
    item->Frame()->SetTyp(TfrxFrameStyles::ftLeft);
    item->Frame()->LeftLine()->SetColor(plat::clBlue);
    r.SetStyles(&styles);
    EXPECT_EQ(a->Style(), "a");
    EXPECT_EQ(a->Color(), plat::clYellow);
    EXPECT_EQ(a->Font()->Name(), "Courier New");
    EXPECT_EQ(a->Frame()->Typ(), TfrxFrameTypes(TfrxFrameStyles::ftLeft));
    EXPECT_EQ(a->Frame()->LeftLine()->Color(), plat::clBlue);
    EXPECT_EQ(b->Style(), ""); // no longer in the report's styles
    b->SetStyle("Missing");    // nothing to apply
    EXPECT_EQ(b->Frame()->Typ(), TfrxFrameTypes());
}

TEST_F(KindsTemplate, MetafilePicturesComeBackByteForByte)
{
    std::string wmf = std::string("\xD7\xCD\xC6\x9A", 4) + std::string(18, '\0');
    wmf[14] = char(0xA0), wmf[15] = char(0x05); // 1440 units per inch
    wmf += std::string("\x01\x00\x09\x00\x00\x03\x30\x00", 8) + std::string(50, '\x11');
    std::string first;
    {
        TfrxReport r;
        new TfrxDataPage(&r); // a loaded report always has its data page
        auto* page = new TfrxReportPage(&r);
        page->SetName("Page1");
        auto* band = new TfrxMasterData(page);
        band->SetName("MasterData1");
        auto* picture = new TfrxPictureView(band);
        picture->SetName("Picture1");
        plat::TStringStream in(wmf);
        ASSERT_EQ(picture->LoadPictureFromStream(in), 0u);
        first = Save(r);
    }
    TfrxReport loaded;
    plat::TStringStream s(first);
    loaded.LoadFromStream(s);
    EXPECT_EQ(loaded.Errors().Count(), 0) << loaded.Errors().Text();
    auto* picture = qobject_cast<TfrxPictureView*>(loaded.FindObject("Picture1"));
    ASSERT_NE(picture, nullptr);
    auto* kept = dynamic_cast<TfrxKeptGraphic*>(picture->Picture()->Graphic());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->Bytes(), wmf);
    EXPECT_EQ(Save(loaded), first);
}

} // namespace

// Bands, subreports, report, dialog and data pages, dialog components and controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScopedValueRollback>
#include <QTimer>

#include "platform/component/classes.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/streams.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/bands/subreport.h"
#include "report/core/model/datasets/dataset.h"
#include "report/core/model/dialogs/dialog_control.h"
#include "report/core/model/pages/dialog_page.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/registries.h"
#include "report/core/model/report.h"
#include "report/core/resources/frx_res.h"

namespace fixture {

// Stands in for the dot-matrix page of the printing layer: bands know it by its plain name.
class TfrxDMPPage : public report::TfrxPage {
    Q_OBJECT
public:
    using report::TfrxPage::TfrxPage;
};

// A control wrapping a label, as concrete controls do.
class TfrxLabelControl : public report::TfrxDialogControl {
    Q_OBJECT
public:
    explicit TfrxLabelControl(plat::TComponent* owner) : TfrxDialogControl(owner)
    {
        SetControl(std::make_unique<QLabel>());
    }
};

} // namespace fixture

using namespace report;

TEST(ReportBands, ColumnsOfDataBands)
{
    TfrxMasterData band(nullptr);
    band.SetColumns(3);
    band.SetColumnWidth(100);
    band.SetColumnGap(10);
    band.ColumnValue = 5;
    for (auto [column, left] : {std::pair{2, 110.0}, {3, 220.0}, {4, 0.0}}) {
        band.SetCurColumn(column);
        EXPECT_DOUBLE_EQ(band.Left(), left) << column;
    }
    EXPECT_EQ(band.CurColumn(), 1);
    EXPECT_EQ(band.ColumnValue, 0);
}

TEST(ReportBands, ChildChainsMustNotLoop)
{
    TfrxMasterData master(nullptr);
    auto* child = new TfrxChild(nullptr);
    TfrxChild grandChild(nullptr);
    master.SetChild(child);
    child->SetChild(&grandChild);
    EXPECT_THROW(grandChild.SetChild(child), plat::Exception);
    EXPECT_EQ(grandChild.Child(), nullptr);
    EXPECT_THROW(grandChild.SetChild(&grandChild), plat::Exception);
    try {
        grandChild.SetChild(&grandChild);
    } catch (const plat::Exception& e) {
        EXPECT_STREQ(e.what(), "clCirRefNotAllow");
    }
    delete child;
    EXPECT_EQ(master.Child(), nullptr);
}

TEST(ReportBands, RowCountDrivesTheVirtualDataSet)
{
    TfrxMasterData band(nullptr);
    band.SetRowCount(5);
    TfrxDataSet& ds = *band.VirtualDataSet();
    int rows = 0;
    for (ds.First(); !ds.Eof(); ds.Next()) ++rows;
    EXPECT_EQ(rows, 5);
    EXPECT_EQ(ds.RecordCount(), 5);
    band.SetRowCount(2);
    EXPECT_EQ(ds.RecordCount(), 2);
}

TEST(ReportBands, KindsAndNames)
{
    TfrxMasterData master(nullptr);
    TfrxDataBand4 data4(nullptr);
    TfrxNullBand null(nullptr);
    TfrxOverlay overlay(nullptr);
    EXPECT_EQ(frxBandKindIndex(&master), 6);
    EXPECT_EQ(frxBandKindIndex(&null), 0);
    EXPECT_EQ(frxBandKindIndex(&overlay), 17);
    EXPECT_EQ(data4.GetKindName(), "Data4");
    EXPECT_EQ(master.GetKindName(), "MasterData");
    EXPECT_EQ(master.GetTypeDescription(), frxGetResources().Get("obDataBand"));
    EXPECT_EQ(overlay.GetTypeDescription(), frxGetResources().Get("obBand"));
    TfrxPageHeader header(nullptr);
    TfrxPageFooter footer(nullptr);
    EXPECT_TRUE(header.PrintOnFirstPage());
    EXPECT_TRUE(footer.PrintOnLastPage());
}

TEST(ReportBands, DotMatrixPagesSnapToCharacterCells)
{
    fixture::TfrxDMPPage page(nullptr);
    auto* band = new TfrxMasterData(&page);
    band->SetTop(40);
    band->SetHeight(20);
    band->SetLeft(15);
    band->SetWidth(101);
    EXPECT_DOUBLE_EQ(band->Top(), 34);
    EXPECT_DOUBLE_EQ(band->Height(), 17);
    EXPECT_NEAR(band->Left(), 19.2, 1e-9);
    EXPECT_DOUBLE_EQ(band->Width(), 101);
}

TEST(ReportPages, NewPageOrientationAndPaper)
{
    TfrxReportPage page(nullptr);
    EXPECT_EQ(page.PaperSize(), 9);
    EXPECT_DOUBLE_EQ(page.PaperWidth(), 210);
    EXPECT_DOUBLE_EQ(page.PaperHeight(), 297);
    EXPECT_EQ(page.Width(), 794);
    EXPECT_EQ(page.Height(), 1123);
    EXPECT_EQ(page.BaseName(), "Page");

    page.SetLeftMargin(10), page.SetTopMargin(20), page.SetRightMargin(30), page.SetBottomMargin(40);
    page.SetOrientation(TfrxReportPage::poLandscape);
    EXPECT_DOUBLE_EQ(page.PaperWidth(), 297);
    EXPECT_EQ(page.Width(), 1123);
    EXPECT_EQ(page.LeftMargin(), 20);
    EXPECT_EQ(page.TopMargin(), 30);
    EXPECT_EQ(page.RightMargin(), 40);
    EXPECT_EQ(page.BottomMargin(), 10);
    page.SetOrientation(TfrxReportPage::poPortrait);
    EXPECT_EQ(page.LeftMargin(), 10);
    EXPECT_EQ(page.TopMargin(), 20);
    EXPECT_EQ(page.RightMargin(), 30);
    EXPECT_EQ(page.BottomMargin(), 40);

    page.SetPaperWidth(100.123456789);
    EXPECT_DOUBLE_EQ(page.PaperWidth(), 100.12345679);
    EXPECT_EQ(page.PaperSize(), 256);
    page.SetPaperSize(9);
    EXPECT_DOUBLE_EQ(page.PaperWidth(), 210);
    page.SetPaperSize(9999); // unknown: sizes stay
    EXPECT_DOUBLE_EQ(page.PaperWidth(), 210);
    page.SetPageCount(0);
    EXPECT_EQ(page.PageCount(), 1);
}

TEST(ReportPages, ColumnsAndAlignmentOfBands)
{
    TfrxReportPage page(nullptr);
    page.SetLeftMargin(10), page.SetRightMargin(10);
    page.SetColumns(3);
    EXPECT_NEAR(page.ColumnWidth(), 190.0 / 3, 1e-12);
    const auto& positions = page.ColumnPositions()->Lines();
    ASSERT_EQ(positions.Count(), 3);
    EXPECT_EQ(positions.Get(0), "0");
    EXPECT_NEAR(plat::StrToFloat(positions.Get(2)), 2 * 190.0 / 3, 1e-9);
    const double width = page.ColumnWidth();
    page.SetColumns(0);
    EXPECT_EQ(page.ColumnPositions()->Lines().Count(), 0);
    EXPECT_EQ(page.ColumnWidth(), width);

    page.SetColumns(2);
    auto* title = new TfrxReportTitle(&page);
    auto* data = new TfrxMasterData(&page);
    auto* side = new TfrxMasterData(&page);
    side->SetVertical(true);
    side->SetTop(100);
    page.ApplyChildAlignment();
    EXPECT_NEAR(title->Width(), 190 * kFrxMMToPixels, 1e-9);
    EXPECT_NEAR(data->Width(), 95 * kFrxMMToPixels, 1e-9);
    EXPECT_NEAR(side->Height(), 297 * kFrxMMToPixels - 100, 1e-9);
    EXPECT_EQ(page.Width(), 794); // back to the whole paper
}

TEST(ReportPages, SubreportLinksBothWays)
{
    auto* page = new TfrxReportPage(nullptr);
    TfrxSubreport sub(nullptr);
    sub.SetPage(page);
    EXPECT_TRUE(page->IsSubreportPage());
    EXPECT_EQ(sub.GetTypeDescription(), frxGetResources().Get("obSubRep"));
    delete page;
    EXPECT_EQ(sub.Page(), nullptr);
    auto page2 = std::make_unique<TfrxReportPage>(nullptr);
    {
        TfrxSubreport other(nullptr);
        other.SetPage(page2.get());
    }
    EXPECT_FALSE(page2->IsSubreportPage());
}

// Two subreports that name one page (a template may hold them so): the page shows the one that
// named it last, keeps it when the other goes, and a page freed with a subreport of its own that
// names it leaves nothing pointing at it.
TEST(ReportPages, ASecondSubreportOfAPageKeepsItWhenTheFirstGoes)
{
    auto page = std::make_unique<TfrxReportPage>(nullptr);
    TfrxSubreport second(nullptr);
    {
        TfrxSubreport first(nullptr);
        first.SetPage(page.get());
        second.SetPage(page.get());
        EXPECT_EQ(page->Subreport(), &second);
    }
    EXPECT_EQ(page->Subreport(), &second);
    EXPECT_EQ(second.Page(), page.get());
    auto* own = new TfrxSubreport(page.get());
    own->SetPage(page.get());
    page.reset();
    EXPECT_EQ(second.Page(), nullptr);
}

TEST(ReportPages, DialogPageClientSizeDecidesWhileLoading)
{
    TfrxDialogPage page(nullptr);
    EXPECT_EQ(page.Font()->Name(), "Tahoma");
    EXPECT_EQ(page.Position(), TfrxDialogPage::poScreenCenter);
    page.SetIsLoading(true);
    page.SetClientWidth(300);
    page.SetWidth(100);
    page.SetIsLoading(false);
    EXPECT_EQ(page.Form()->ClientWidth(), 300);
    EXPECT_EQ(page.ClientWidth(), 300);
    page.SetCaption("Parametry wydruku");
    EXPECT_EQ(page.Form()->Caption(), "Parametry wydruku");
    EXPECT_EQ(page.BaseName(), "Page");
}

TEST(ReportPages, DialogPageRunsItsScriptEventsAndShowsModally)
{
    // The program's hook (the scripts' own, once a report has run one) comes back at the end.
    const QScopedValueRollback programsHook(TfrxDialogPage::ScriptHook());
    std::vector<std::string> calls; // outlives the page, whose end may still call the hook
    TfrxDialogPage page(nullptr);
    page.SetOnKeyPress("KeyPress");
    TfrxDialogPage::ScriptHook() = [&](TfrxDialogPage&, const std::string& event, std::vector<plat::Variant>& params) {
        calls.push_back(event);
        if (event == "KeyPress") params[0] = plat::Variant(params[0].AsString() == "a" ? "" : "Z");
    };
    page.SetOnShow("Show");
    // The window is closed from a timer that keeps trying until it has closed.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (page.Form()->isVisible()) page.SetModalResult(plat::mrOk);
    });
    closer.start(20);
    EXPECT_EQ(page.ShowModal(), plat::mrOk);
    EXPECT_EQ(page.Form()->FormStyle(), plat::fsStayOnTop);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Show"), calls.end());

    char32_t key = U'a';
    page.Form()->OnKeyPress(page.Form(), key);
    EXPECT_EQ(key, 0U); // swallowed
    key = U'b';
    page.Form()->OnKeyPress(page.Form(), key);
    EXPECT_EQ(key, U'Z');

    // Key down: the script's key code comes back; 0 swallows the key.
    page.SetOnKeyDown("KeyDown");
    TfrxDialogPage::ScriptHook() = [&](TfrxDialogPage&, const std::string& event, std::vector<plat::Variant>& params) {
        calls.push_back(event);
        if (event == "KeyDown") {
            EXPECT_EQ(params[1].AsInteger(), 4); // control
            params[0] = plat::Variant(0);
        }
    };
    page.ShowModal(); // installs the handlers again; closed by the timer
    int code = Qt::Key_F5;
    page.Form()->OnKeyDown(code, 4);
    EXPECT_EQ(code, 0);

    // Activation reaches the script and every control that asked for it.
    page.SetOnActivate("Activate");
    auto* label = new fixture::TfrxLabelControl(&page);
    int activations = 0;
    label->OnActivate = [&](TfrxDialogPage& p) { activations += &p == &page; };
    page.ShowModal();
    calls.clear();
    activations = 0;
    page.Form()->OnActivate();
    EXPECT_EQ(activations, 1);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Activate"), calls.end());
    closer.stop();
}

TEST(ReportDialogs, ComponentsKeepTheirSquareAndStorePositionOnlyInReports)
{
    TfrxUserDataSet loose(nullptr);
    loose.SetBounds(10.4, 20.6, 50, 50);
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    plat::TCanvas canvas(&image);
    loose.SetName("BardzoDlugaNazwaZbioru");
    loose.DrawOnCanvas(canvas, 1, 1, 0, 0);
    EXPECT_EQ(loose.Width(), 28);
    EXPECT_EQ(loose.Height(), 28);
    // The name is centred under the square, so a long one starts left of it.
    bool inkLeftOfSquare = false;
    for (int y = 52; y < 70 && !inkLeftOfSquare; ++y)
        for (int x = 0; x < 10; ++x)
            if (canvas.Pixel(x, y) != plat::clWhite && canvas.Pixel(x, y) != plat::clWindow) inkLeftOfSquare = true;
    EXPECT_TRUE(inkLeftOfSquare);

    plat::TStringStream none;
    TfrxPropWriter w1(none);
    loose.WriteExtraProperties(w1);
    EXPECT_EQ(none.Size(), 0);

    TfrxReport rep;
    auto* dataPage = new TfrxDataPage(&rep);
    EXPECT_EQ(dataPage->Width(), 1000);
    auto* ds = new TfrxUserDataSet(dataPage);
    ds->SetBounds(10.4, 20.6, 28, 28);
    plat::TStringStream stored;
    TfrxPropWriter w2(stored);
    ds->WriteExtraProperties(w2);
    stored.SetPosition(0);
    TfrxPropReader r(stored);
    TfrxUserDataSet copy(nullptr);
    for (int i = 0; i < 2; ++i) {
        const std::string name = r.ReadPropName();
        ASSERT_TRUE(copy.ReadExtraProperty(name, r)) << name;
    }
    EXPECT_EQ(copy.Left(), 10);
    EXPECT_EQ(copy.Top(), 21);
}

TEST(ReportDialogs, ControlsForwardToTheirWidget)
{
    TfrxDialogPage page(nullptr);
    auto* label = new fixture::TfrxLabelControl(&page);
    label->SetParent(&page);
    EXPECT_EQ(label->Control()->parentWidget(), page.Form());
    label->SetLeft(10.6);
    EXPECT_EQ(label->Control()->x(), 11);
    EXPECT_DOUBLE_EQ(label->Left(), 10.6);
    label->SetEnabled(false);
    EXPECT_FALSE(label->Control()->isEnabled());
    label->SetHint("Podpowiedź");
    EXPECT_EQ(label->Hint(), "Podpowiedź");
    EXPECT_EQ(label->BaseName(), "Label");

    fixture::TfrxLabelControl orphan(nullptr);
    EXPECT_EQ(orphan.Control()->parentWidget(), frxParentForm());
    orphan.SetCaption("Label1");
    orphan.SetName("Label1");
    orphan.SetName("Etykieta");
    EXPECT_EQ(orphan.Caption(), "Etykieta");
}

TEST(ReportBands, EveryClassRegistersUnderItsPlainName)
{
    frxRegisterBandClasses();
    frxRegisterPageClasses();
    frxRegisterDataSetClasses();
    frxRegisterDialogClasses();
    for (const char* name : {"TfrxReportTitle", "TfrxReportSummary", "TfrxPageHeader", "TfrxPageFooter", "TfrxHeader",
                             "TfrxFooter", "TfrxMasterData", "TfrxDetailData", "TfrxSubdetailData", "TfrxDataBand4",
                             "TfrxDataBand5", "TfrxDataBand6", "TfrxGroupHeader", "TfrxGroupFooter", "TfrxChild",
                             "TfrxColumnHeader", "TfrxColumnFooter", "TfrxOverlay", "TfrxNullBand", "TfrxSubreport",
                             "TfrxReportPage", "TfrxDialogPage", "TfrxDataPage", "TfrxUserDataSet"})
        EXPECT_TRUE(plat::IsClassRegistered(name)) << name;
}


TEST(ReportDialogs, ComponentIconComesFromTheObjectRegistry)
{
    auto draw = [] {
        QImage image(60, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        plat::TCanvas canvas(&image);
        TfrxUserDataSet ds(nullptr);
        ds.SetBounds(0, 0, 28, 28);
        ds.DrawOnCanvas(canvas, 1, 1, 0, 0);
        return image.copy(6, 6, 16, 16);
    };
    const QImage plain = draw();
    frxGetObjectRegistry().RegisterObject(frxClassOf<TfrxUserDataSet>(), nullptr, "", "", 0, 0);
    const QImage withIcon = draw();
    frxGetObjectRegistry().UnregisterObject(frxClassOf<TfrxUserDataSet>());
    EXPECT_NE(plain, withIcon);
}

#include "test_report_bands.moc"

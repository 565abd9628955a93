// Prepared pages drawn on a canvas (checked against a golden image), on a printer canvas and on
// mirrored pages; the mouse over them (links, anchors, hints, drill-down groups, click events
// that change the page); and editing the list of pages.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QUrl>

#include "platform/graphics/canvas.h"
#include "prepared_fixture.h"
#include "report/core/model/classes.h"
#include "report/core/model/views/shape_view.h"
#include "report/core/printing/printers.h"
#include "support/goldens.h"

using namespace report;
using preparedtest::Describe;
using preparedtest::PreparedTest;
using preparedtest::Template;

namespace {

// A view that counts how often it was drawn.
class CountingView : public TfrxView {
    Q_OBJECT

public:
    explicit CountingView(plat::TComponent* owner) : TfrxView(owner) {}
    void DrawOnCanvas(plat::TCanvas& canvas, double sx, double sy, double ox, double oy) override
    {
        ++draws;
        TfrxView::DrawOnCanvas(canvas, sx, sy, ox, oy);
    }
    static inline int draws = 0;
};

// A report of one small page: a grey page, a blue box with a black frame, a framed text and a
// red box that is not printed.
struct BoxReport {
    TfrxReport report;
    TfrxReportPage* page = new TfrxReportPage(&report);
    TfrxMasterData* band = new TfrxMasterData(page);
    TfrxShapeView* box = new TfrxShapeView(band);
    TfrxMemoView* text = new TfrxMemoView(band);
    TfrxShapeView* screenOnly = new TfrxShapeView(band);

    BoxReport()
    {
        page->SetName("Page1");
        page->SetPaperWidth(100);
        page->SetPaperHeight(60);
        page->SetLeftMargin(10);
        page->SetTopMargin(5);
        page->SetRightMargin(20);
        page->SetBottomMargin(5);
        page->SetColor(0xEEEEEE);
        band->SetName("MasterData1");
        band->SetBounds(0, 0, 264, 120);
        box->SetName("Box");
        box->SetBounds(10, 10, 100, 60);
        box->SetColor(0xFF0000); // BGR: blue
        box->Frame()->SetTyp(TfrxFrameTypes(0xF));
        text->SetName("Text");
        text->SetBounds(120, 10, 120, 24);
        text->SetStoredText("Zażółć");
        text->Font()->SetName("Arial");
        text->Font()->SetSize(10);
        text->Frame()->SetTyp(TfrxFrameTypes(0xF));
        screenOnly->SetName("ScreenOnly");
        screenOnly->SetBounds(10, 80, 40, 30);
        screenOnly->SetColor(0x0000FF); // red
        screenOnly->SetPrintable(false);
    }

    TfrxPreviewPages& Pages() { return *static_cast<TfrxPreviewPages*>(report.PreviewPages()); }

    // Pages of the same page, each with the band.
    void Prepare(int count = 1)
    {
        TfrxPreviewPages& pages = Pages();
        pages.Clear();
        pages.AddSourcePage(page);
        for (int i = 0; i < count; ++i) {
            pages.AddPage(page);
            pages.AddObject(band);
        }
        pages.Finish();
    }
};

QImage Draw(TfrxPreviewPages& pages, int index, double scale, int offset, int w = 220, int h = 140)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    plat::TCanvas canvas(&image);
    pages.DrawPage(index, canvas, scale, scale, offset, offset);
    return image;
}

bool IsColour(const QImage& image, int x, int y, QRgb colour)
{
    return image.pixel(x, y) == colour;
}

using PreparedView = PreparedTest;

} // namespace

TEST_F(PreparedView, DrawnPageMatchesTheGoldenImage)
{
    BoxReport r;
    r.Prepare();
    const QImage image = Draw(r.Pages(), 0, 0.5, 10);
    EXPECT_TRUE(testsupport::MatchesGoldenImage("tests/report_core/data/prepared_page.png", image));
    // Outside the paper nothing is drawn: the clip ends at the paper's edge.
    EXPECT_TRUE(IsColour(image, 5, 5, qRgb(255, 255, 255)));
    EXPECT_TRUE(IsColour(image, 10 + 189 + 2, 50, qRgb(255, 255, 255)));
}

TEST_F(PreparedView, PrinterCanvasLeavesOutObjectsThatAreNotPrintable)
{
    BoxReport r;
    r.Prepare();
    // Screen: the red box is there (page left margin 10 mm = 37.8 px, top 5 mm = 18.9 px).
    const QImage screen = Draw(r.Pages(), 0, 1, 0, 400, 240);
    EXPECT_TRUE(IsColour(screen, 38 + 30, 19 + 95, qRgb(255, 0, 0)));
    EXPECT_TRUE(IsColour(screen, 38 + 60, 19 + 40, qRgb(0, 0, 255)));

    QImage paper(400, 240, QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    TfrxPrinterCanvas printer(nullptr, &painter);
    r.Pages().DrawPage(0, printer, 1, 1, 0, 0);
    painter.end();
    EXPECT_FALSE(IsColour(paper, 38 + 30, 19 + 95, qRgb(255, 0, 0)));
    EXPECT_TRUE(IsColour(paper, 38 + 60, 19 + 40, qRgb(0, 0, 255)));
}

TEST_F(PreparedView, MirroredPagesSwapTheirMarginsOnEvenPages)
{
    BoxReport r;
    r.page->SetMirrorMargins(true);
    r.Prepare(2);
    // Page 1 starts 10 mm in, page 2 20 mm in (the right margin on the left).
    const QImage first = Draw(r.Pages(), 0, 1, 0, 400, 240);
    const QImage second = Draw(r.Pages(), 1, 1, 0, 400, 240);
    const int boxLeftFirst = 38 + 10, boxLeftSecond = 76 + 10;
    EXPECT_TRUE(IsColour(first, boxLeftFirst + 2, 40, qRgb(0, 0, 255)));
    EXPECT_FALSE(IsColour(second, boxLeftFirst + 2, 40, qRgb(0, 0, 255)));
    EXPECT_TRUE(IsColour(second, boxLeftSecond + 2, 40, qRgb(0, 0, 255)));
    // The page keeps its own margins afterwards.
    EXPECT_EQ(r.Pages().GetPage(1)->LeftMargin(), 10);

    TfrxHitResult hit;
    r.box->SetURL("@1");
    r.Prepare(2);
    r.Pages().HandleObjectAtPoint(1, boxLeftSecond + 2, 40, Qt::LeftButton, {}, 1, 0, 0, false, hit);
    EXPECT_EQ(hit.url, "@1");
    TfrxHitResult miss;
    r.Pages().HandleObjectAtPoint(1, boxLeftFirst + 2, 40, Qt::LeftButton, {}, 1, 0, 0, false, miss);
    EXPECT_EQ(miss.url, "");
}

TEST_F(PreparedView, ObjectsNearTheVisibleAreaAreDrawnOthersAreNot)
{
    frxRegisterClass<CountingView>();
    BoxReport r;
    auto* near = new CountingView(r.band);
    near->SetName("Near");
    near->SetBounds(200, 10, 20, 20);
    r.Prepare();
    QImage image(400, 240, QImage::Format_RGB32);
    plat::TCanvas canvas(&image);
    // Near's left edge is at 38 + 200 = 238: 15 px outside a clip ending at 223 is still drawn.
    canvas.SetClipRect(plat::Rect(0, 0, 223, 240));
    CountingView::draws = 0;
    r.Pages().DrawPage(0, canvas, 1, 1, 0, 0);
    EXPECT_EQ(CountingView::draws, 1);
    canvas.SetClipRect(plat::Rect(0, 0, 200, 240));
    r.Pages().DrawPage(0, canvas, 1, 1, 0, 0);
    EXPECT_EQ(CountingView::draws, 1);
    // The canvas's own clip is back after drawing.
    EXPECT_EQ(canvas.ClipRect(), plat::Rect(0, 0, 200, 240));
}

TEST_F(PreparedView, LinksAnchorsAndHintsUnderTheMouse)
{
    BoxReport r;
    std::vector<std::string> opened;
    frxOpenURLHook() = [&opened](const QUrl& url) {
        opened.push_back(url.toString().toStdString());
        return true;
    };
    std::vector<std::string> over;
    r.report.OnMouseOverObject = [&over](TfrxView* view) { over.push_back(view->Name()); };
    r.text->SetHint("Nazwa|Nazwa sprzętu w ewidencji");
    r.text->SetShowHint(true);
    r.Prepare(4);
    TfrxPreviewPages& pages = r.Pages();
    pages.SetCurPage(2);
    pages.AddAnchor("Tabela");
    pages.SetCurPage(3);
    pages.AddAnchor("TABELA");
    const int boxX = 38 + 20, boxY = 19 + 20, textX = 38 + 130, textY = 19 + 15;

    auto at = [&](int x, int y, bool click, const std::string& url) {
        r.box->SetURL(url);
        r.Prepare(4);
        pages.SetCurPage(2);
        pages.AddAnchor("Tabela");
        pages.SetCurPage(3);
        pages.AddAnchor("TABELA");
        TfrxHitResult hit;
        pages.HandleObjectAtPoint(0, x, y, Qt::LeftButton, {}, 1, 0, 0, click, hit);
        return hit;
    };

    TfrxHitResult hover = at(boxX, boxY, false, "@3");
    EXPECT_EQ(hover.url, "@3");
    EXPECT_EQ(hover.cursor, -21);
    EXPECT_EQ(hover.goToPage, 0);
    EXPECT_EQ(over, (std::vector<std::string>{"Box"}));

    EXPECT_EQ(at(boxX, boxY, true, "@3").goToPage, 3);
    TfrxHitResult anchor = at(boxX, boxY, true, "#tabela");
    EXPECT_TRUE(anchor.scrollToAnchor);
    EXPECT_EQ(anchor.anchorPage, 3); // the last anchor of that name
    EXPECT_FALSE(at(boxX, boxY, true, "#brak").scrollToAnchor);

    at(boxX, boxY, true, "https://example.org/karta?id=5");
    at(boxX, boxY, true, "mailto:ewidencja@example.org");
    at(boxX, boxY, true, "/bin/sh");        // a program: never started
    at(boxX, boxY, true, "calc.exe -x");    // not a link
    at(boxX, boxY, true, "javascript:alert(1)");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/karta?id=5", "mailto:ewidencja@example.org"}));

    TfrxHitResult hint = at(textX, textY, false, "");
    EXPECT_TRUE(hint.hintChanged);
    EXPECT_TRUE(hint.showHint);
    EXPECT_EQ(hint.hint, "Nazwa");
    EXPECT_EQ(hint.longHint, "Nazwa sprzętu w ewidencji");
    // Elsewhere the hint goes off; with report hints off nothing changes.
    TfrxHitResult away = at(boxX, boxY, false, "");
    EXPECT_TRUE(away.hintChanged);
    EXPECT_FALSE(away.showHint);

    // Nothing while the engine runs.
    Template t;
    t.Run(2, 10);
    t.engine.SetRunning(true);
    TfrxHitResult running;
    running.cursor = 7;
    t.Pages().HandleObjectAtPoint(0, 60, 45, Qt::LeftButton, {}, 1, 0, 0, true, running);
    EXPECT_EQ(running.cursor, 7);
    frxOpenURLHook() = [](const QUrl&) { return false; };
}

TEST_F(PreparedView, AClickInADrillDownGroupTogglesIt)
{
    TfrxReport report;
    auto* page = new TfrxReportPage(&report);
    page->SetName("Page1");
    auto* group = new TfrxGroupHeader(page);
    group->SetName("Group1");
    group->SetBounds(0, 0, 700, 30);
    group->SetDrillDown(true);
    group->SetDrillName("Grupa A");
    auto* text = new TfrxMemoView(group);
    text->SetName("GroupText");
    text->SetBounds(0, 0, 200, 20);
    text->SetURL("@2");
    auto& pages = *static_cast<TfrxPreviewPages*>(report.PreviewPages());
    pages.Clear();
    pages.AddSourcePage(page);
    pages.AddPage(page);
    pages.AddObject(group);
    pages.Finish();

    TfrxHitResult hit;
    pages.HandleObjectAtPoint(0, 10, 10, Qt::LeftButton, {}, 1, 0, 0, true, hit);
    EXPECT_EQ(hit.goToPage, 0); // the group, not the link
    EXPECT_TRUE(hit.rebuild);
    EXPECT_EQ(hit.cursor, -21);
    EXPECT_EQ(report.DrillState().Text(), "Grupa A\r\n");
    TfrxHitResult again;
    pages.HandleObjectAtPoint(0, 300, 25, Qt::LeftButton, {}, 1, 0, 0, true, again);
    EXPECT_TRUE(again.rebuild);
    EXPECT_EQ(report.DrillState().Count(), 0);
    // Moving over it only shows the hand.
    TfrxHitResult hover;
    pages.HandleObjectAtPoint(0, 300, 25, Qt::NoButton, {}, 1, 0, 0, false, hover);
    EXPECT_FALSE(hover.rebuild);
    EXPECT_EQ(hover.cursor, -21);
}

TEST_F(PreparedView, AClickHandlerThatChangesTheObjectWritesThePageBack)
{
    BoxReport r;
    r.Prepare(2);
    r.report.OnClickObject = [](TfrxView* view, Qt::MouseButton, Qt::KeyboardModifiers, bool& modified) {
        if (auto* memo = qobject_cast<TfrxMemoView*>(view)) {
            memo->SetStoredText("Kliknięto");
            modified = true;
        }
    };
    TfrxHitResult hit;
    r.Pages().HandleObjectAtPoint(1, 38 + 130, 19 + 15, Qt::LeftButton, {}, 1, 0, 0, true, hit);
    EXPECT_TRUE(hit.repaint);
    EXPECT_EQ(r.Pages().Document().Root()->FindItem("previewpages")->GetItem(1)->Name(), "TfrxReportPage");
    const std::string text = Describe(*r.Pages().GetPage(1));
    EXPECT_NE(text.find("Text: Kliknięto"), std::string::npos) << text;
    EXPECT_EQ(r.Pages().GetPage(1)->Name(), "Page1");
    EXPECT_NE(Describe(*r.Pages().GetPage(0)).find("Text: Zażółć"), std::string::npos);
}

TEST_F(PreparedView, PagesAreInsertedDeletedAndAppended)
{
    Template t;
    TfrxPreviewPages& pages = t.Pages();
    t.Run(6, 2);
    ASSERT_EQ(pages.GetCount(), 3);
    pages.AddEmptyPage(1);
    ASSERT_EQ(pages.GetCount(), 4);
    EXPECT_EQ(Describe(*pages.GetPage(1)), "");
    EXPECT_EQ(pages.GetPage(1)->PaperWidth(), 210);
    EXPECT_NE(Describe(*pages.GetPage(2)).find("Wiersz 3"), std::string::npos);
    pages.DeletePage(1);
    ASSERT_EQ(pages.GetCount(), 3);
    EXPECT_NE(Describe(*pages.GetPage(1)).find("Wiersz 3"), std::string::npos);

    Template one;
    one.Run(1, 2);
    one.Pages().DeletePage(0); // the only page stays
    EXPECT_EQ(one.Pages().GetCount(), 1);
    TfrxPreviewPages empty(nullptr);
    empty.AddEmptyPage(0);
    EXPECT_EQ(empty.GetCount(), 0);

    // Another report's pages, anchors and outline go after these, their pages moved by 3.
    Template other;
    TfrxPreviewPages& more = other.Pages();
    other.Run(4, 2);
    more.SetCurPage(1);
    other.engine.SetCurY(80);
    more.AddAnchor("Podsumowanie");
    more.Outline()->LevelRoot();
    more.Outline()->AddItem("Druga", 10);
    more.Outline()->AddItem("Pod", 20);
    more.SetCurPage(-1);
    pages.AddFrom(&other.report);
    ASSERT_EQ(pages.GetCount(), 5);
    EXPECT_EQ(pages.GetAnchorPage("Podsumowanie"), 5);
    EXPECT_NE(Describe(*pages.GetPage(4)).find("Wiersz 4"), std::string::npos);
    EXPECT_EQ(pages.GetPage(4)->Name(), "Page1");
    pages.Outline()->LevelRoot();
    ASSERT_EQ(pages.Outline()->GetCount(), 1);
    std::string text;
    int page = -1, top = -1;
    pages.Outline()->ReadItem(0, text, page, top);
    EXPECT_EQ(text + "@" + std::to_string(page), "Druga@4");
    pages.Outline()->LevelToChild(0);
    pages.Outline()->ReadItem(0, text, page, top);
    EXPECT_EQ(text + "@" + std::to_string(page) + ":" + std::to_string(top), "Pod@4:20");
    EXPECT_EQ(more.CurPage(), -1);
}

#include "test_preview_pages_view.moc"

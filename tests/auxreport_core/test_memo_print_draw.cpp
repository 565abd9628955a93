// A memo as a print and the preview draw it: the whole memo at once comes out pixel for pixel as
// its laid-out lines drawn one by one, the plain instances of a prepared page drawn through one
// version per record come out as each drawn through a version of its own, and a PDF page whose
// lines of text go out gathered reads and looks as one whose lines go out one by one.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "auxreport/core/banded/memo.h"
#include "auxreport/core/banded/page_object.h"
#include "auxreport/core/text/text_measure.h"
#include "auxreport/core/util/geometry.h"
#include "generation_fixture.h"
#include "platform/graphics/canvas.h"
#include "print_fixture.h"
#include "support/screens.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"

using namespace auxreport;
using testsupport::BorderlessMemo;
using testsupport::WhiteImage;

namespace {

// The memo drawn the long way, from the public pieces: its text joined and cut into the laid-out
// lines by character, each line measured on a screen canvas of its own in the memo's font and
// drawn by prDrawTextLine, the steps between the lines spread as the device's line height
// differs from the screen's scaled.
void DrawLineByLine(QImage& image, const TprMemoObjRecVersion& v, const plat::TRect& rect, const TprDrawInfo& info)
{
    const TprMemoLayout l = prLayoutMemo(v, rect, info.ZoomX, info.ZoomY);
    if (l.Lines.empty())
        return;
    plat::TCanvas canvas(&image);
    plat::TCanvas screen;
    screen.SetFont(v.Font());
    canvas.SetFont(v.Font());
    canvas.Font().SetHeight(static_cast<int>(std::lround(v.Font().Height() * info.ZoomY)));
    canvas.Font().SetEscapement(v.Rotate90 ? 900 : 0);
    canvas.SetTextColor(vgrColorToRGB(v.Font().Color()));
    canvas.SetBkMode(plat::TRANSPARENT);
    const int available = v.Rotate90 ? l.Text.Bottom - l.Text.Top : l.Text.Right - l.Text.Left;
    int kind = v.hAlign;
    if (v.Rotate90)
        kind = v.vAlign == TprMemoObjRecVersion::prvTop ? 2 : v.vAlign == TprMemoObjRecVersion::prvCenter ? 1 : 0;
    const auto count = l.Lines.size();
    std::vector<int> steps(count, canvas.TextHeight({}));
    vgrSpreadCharWidths(steps, l.TotalHeight, static_cast<int>(count) * steps.front(), false, std::string(count, 'x'));
    const QString all = QString::fromStdString(v.Memo.Text());
    canvas.SetClipRect(l.Object);
    int x = l.StartX, y = l.StartY;
    for (size_t i = 0; i < count; ++i) {
        std::string text = all.mid(l.Lines[i].Start - 1, l.Lines[i].Length).toStdString();
        if (info.Printing && info.Report)
            info.Report->ReplacePrintVariables(text);
        const int width =
            static_cast<int>(std::lround(screen.TextWidth(text) * (v.Rotate90 ? info.ZoomY : info.ZoomX)));
        int lineKind = kind;
        const bool last = i + 1 == count;
        if (lineKind == 3 &&
            ((last && !v.JustifyLastLine) || (!last && v.EolIsEndOfParagraph && l.Lines[i].EndsWithLineBreak)))
            lineKind = 0;
        prDrawTextLine(canvas, text, info, lineKind, width, available, v.Rotate90, x, y);
        (v.Rotate90 ? x : y) += steps[i];
    }
    canvas.ClearClipRect();
}

} // namespace

// Lines of one and of several lines, aligned every way, wrapped, turned, with trailing blanks,
// deleted empty lines, a single character, Polish letters, another font, print variables whose
// handler measures in another font on the way, and the preview's find marks, at the screen's,
// a preview's and a printer's zoom.
TEST(MemoPrintDraw, AMemoDrawsAsItsLinesDrawnOneByOne)
{
    using V = TprMemoObjRecVersion;
    struct Case {
        const char* Text;
        V::TprHAlign H = V::prhLeft;
        V::TprVAlign Vert = V::prvTop;
        bool Rotate = false, Wrap = false, DeleteEmpty = false;
        const char* Font = "Arial";
        int Width = 300, Height = 60;
    };
    const Case cases[] = {
        {"Krzesło biurowe 110.97 AVA"},
        {"1 234 567,89", V::prhRight},
        {"a\r\n\r\nŻółw b", V::prhCenter, V::prvCenter, false, false, false, "Arial", 300, 80},
        {"abc def ghi\r\njkl mno", V::prhJustify},
        {"Stan wyposażenia grupami na dzień 31-12-2024 razem", V::prhJustify, V::prvTop, false, true, false, "Arial",
         120, 90},
        {"Stan wyposażenia grupami na dzień", V::prhCenter, V::prvBottom, false, true, false, "Times New Roman", 90,
         90},
        {"WWW żółw", V::prhLeft, V::prvCenter, true, false, false, "Arial", 40, 200},
        {"ab\r\ncd ef", V::prhRight, V::prvTop, true, false, false, "Times New Roman", 60, 200},
        {"x"},
        {"ż", V::prhRight},
        {"ab   ", V::prhRight},
        {"a\r\n\r\nb\r\n", V::prhLeft, V::prvBottom, false, false, true, "Arial", 300, 80},
        {"kopia @@COPY@@ z @@COPIES@@, @@ZMIENNA@@ koniec", V::prhRight},
        {"abc Abc\r\nxab @@COPY@@ab", V::prhCenter},
        {"nr @@COPY@@ pierwsza\r\ndruga linia\r\nab", V::prhLeft, V::prvTop, false, false, false, "Arial", 300, 80},
    };
    TprReport report;
    report.Copies = 3;
    report.CurrentCopy = 2;
    // The handler measures and draws a memo of three lines in another font on the screen canvas
    // the memo measures on, while the memo is being drawn.
    const auto other = BorderlessMemo("Inna czcionka\r\ndruga\r\ntrzecia");
    other->Font().SetName("Times New Roman");
    other->Font().SetSize(20);
    report.OnFoundPrintVariable = [&](TprCustomReport*, const std::string& name, std::string& value) {
        EXPECT_EQ(prLayoutMemo(*other, {0, 0, 300, 40}, 1, 1).Lines.size(), 3u);
        QImage scratch = WhiteImage(300, 100);
        plat::TCanvas scratchCanvas(&scratch);
        prDrawMemo(*other, {0, 0, 300, 100}, scratchCanvas, TprDrawInfo{}, false);
        if (name == "ZMIENNA")
            value = "wartość WWW";
    };
    for (const double zoom : {1.0, 1.5, 300 / 96.0})
        for (const Case& c : cases)
            for (const bool printing : {false, true}) {
                SCOPED_TRACE(std::string(c.Text) + " at " + std::to_string(zoom) + (printing ? " printed" : ""));
                auto v = BorderlessMemo(c.Text);
                v->hAlign = c.H;
                v->vAlign = c.Vert;
                v->Rotate90 = c.Rotate;
                v->WordWrap = c.Wrap;
                v->DeleteEmptyLines = c.DeleteEmpty;
                v->EolIsEndOfParagraph = false;
                v->JustifyLastLine = c.H == V::prhJustify && !c.Wrap;
                v->Font().SetName(c.Font);
                const plat::TRect rect{3, 2, 3 + c.Width, 2 + c.Height};
                const int w = static_cast<int>(std::ceil((c.Width + 6) * zoom));
                const int h = static_cast<int>(std::ceil((c.Height + 4) * zoom));
                TprDrawFindInfo wholeFind, linesFind;
                wholeFind.Mode = linesFind.Mode = 2;
                wholeFind.Text = linesFind.Text = "ab";
                TprDrawInfo info;
                info.ZoomX = info.ZoomY = zoom;
                info.Printing = printing;
                info.Report = &report;
                info.FindInfo = printing ? nullptr : &wholeFind;
                QImage whole = WhiteImage(w, h);
                plat::TCanvas canvas(&whole);
                // Drawn after another memo in another font, so that nothing depends on what the
                // canvas held before.
                prDrawMemo(*other, {0, 0, 10, 10}, canvas, TprDrawInfo{}, false);
                whole.fill(qRgb(255, 255, 255));
                prDrawMemo(*v, rect, canvas, info, false);
                info.FindInfo = printing ? nullptr : &linesFind;
                QImage lines = WhiteImage(w, h);
                DrawLineByLine(lines, *v, rect, info);
                EXPECT_TRUE(whole == lines);
                ASSERT_EQ(wholeFind.Found.size(), linesFind.Found.size());
                for (size_t i = 0; i < wholeFind.Found.size(); ++i)
                    EXPECT_EQ(wholeFind.Found[i].Rect, linesFind.Found[i].Rect);
                if (!printing && std::string(c.Text).find("ab") != std::string::npos) {
                    EXPECT_FALSE(wholeFind.Found.empty());
                }
            }
}

// The layout rounds a zoomed length to the nearest pixel with halves away from zero, on either
// side of the page's corner.
TEST(MemoPrintDraw, LayoutRoundsHalvesAwayFromZero)
{
    const auto v = BorderlessMemo("abc");
    for (const double zoom : {0.5, 1.5, 2.5, 300 / 96.0, 600 / 96.0})
        for (const plat::TRect& r : {plat::TRect{-3, -1, 5, 7}, plat::TRect{-7, -5, -1, 3}, plat::TRect{1, 3, 9, 11}}) {
            const auto round = [zoom](int n) { return static_cast<int>(std::lround(n * zoom)); };
            const TprMemoLayout l = prLayoutMemo(*v, r, zoom, zoom);
            EXPECT_EQ(l.Object, (plat::TRect{round(r.Left), round(r.Top), round(r.Right), round(r.Bottom)})) << zoom;
            EXPECT_EQ(l.Text.Left, l.Object.Left + round(1)) << zoom;
            EXPECT_EQ(l.TotalHeight, round(l.LineHeight)) << zoom;
        }
}

// A prepared page of plain instances of several records (fonts, alignments, a number of lines
// that changes from row to row, print variables) comes out the same when its instances are drawn
// through one version per record, given each instance's data in turn, as when each is drawn
// through a version made for it alone.
TEST(MemoPrintDraw, PlainInstancesDrawAsThroughVersionsOfTheirOwn)
{
    VUSKAN_NEEDS_TOOLS("qpdf");
    prInitReportCore();
    testsupport::ReportBuilder t;
    auto* cards = new testsupport::TprMemoryDataset(&t.Report);
    cards->SetName("Cards");
    for (int i = 1; i <= 40; ++i)
        cards->Rows.push_back({{"Name", plat::Variant("Krzesło biurowe obrotowe nr " + std::to_string(i))},
                               {"Note", plat::Variant(i % 3 ? "" : "uwaga " + std::to_string(i))},
                               {"N", plat::Variant(i * 1000 + 7)}});
    auto* detail = t.AddBand<TprHDetailBand>("Detail", 40);
    detail->DataSetName = "Cards";
    TprMemoObj* name = t.AddMemo(detail, "Name", "[Cards.Name]", 0, 0, 250, 36);
    name->DefaultMemoVersion()->Memo.SetText("[Cards.Name]\r\n[Cards.Note]");
    name->DefaultMemoVersion()->DeleteEmptyLines = true;
    TprMemoObj* number = t.AddMemo(detail, "Number", "[Cards.N] @@COPY@@", 250, 0, 400, 18);
    number->DefaultMemoVersion()->hAlign = TprMemoObjRecVersion::prhRight;
    number->DefaultMemoVersion()->Font().SetName("Times New Roman");
    number->DefaultMemoVersion()->Font().SetSize(12);
    TprMemoObj* turned = t.AddMemo(detail, "Turned", "[Cards.N]", 400, 0, 440, 40);
    turned->DefaultMemoVersion()->Rotate90 = true;
    turned->DefaultMemoVersion()->vAlign = TprMemoObjRecVersion::prvCenter;
    t.Report.ShowProgress = false;
    ASSERT_TRUE(t.Report.PrepareReport());
    ASSERT_GT(t.Report.GetEndPagesCount(), 1);
    int plain = 0;
    for (int p = 0; p < t.Report.GetEndPagesCount(); ++p) {
        const TprEndPage& page = *t.Report.GetEndPage(p);
        TprDrawInfo info;
        info.ZoomX = info.ZoomY = 300 / 96.0;
        info.Printing = true;
        info.Report = &t.Report;
        const int w = static_cast<int>(460 * info.ZoomX), h = static_cast<int>(1200 * info.ZoomY);
        QImage reused = WhiteImage(w, h), own = WhiteImage(w, h);
        plat::TCanvas reusedCanvas(&reused), ownCanvas(&own);
        TprPlainVersions versions;
        for (const TprPageObject& obj : page.Objects) {
            plain += obj.IsPlain();
            obj.WithVersion([&](TprExObjRecVersion& v) { v.Draw(reusedCanvas, info); }, versions);
            obj.WithVersion([&](TprExObjRecVersion& v) { v.Draw(ownCanvas, info); });
        }
        EXPECT_TRUE(reused == own) << "page " << p + 1;
        if (p == 0)
            testsupport::SaveShot(reused, "memo_print_draw_page1.png");
    }
    EXPECT_EQ(plain, 120); // every instance drawn was plain
}

namespace {

// The memos of a printed page that put gathered text to the test: lines in one font and colour
// one after another, a change of colour and of font between them, a filled memo laid over the
// text of the memo before it (that text must stay under the fill), framed memos, text that
// leaves its memo (clipped), turned, justified, wrapped and right-aligned text, Polish letters
// and a print variable.
struct PageMemo {
    const char* Text;
    plat::TRect Rect;
    const char* Font = "Arial";
    plat::TColor Color = plat::clBlack;
    plat::TColor Fill = plat::clNone;
    bool Framed = false;
    TprMemoObjRecVersion::TprHAlign H = TprMemoObjRecVersion::prhLeft;
    bool Rotate = false, Wrap = false;
};

const PageMemo kPageMemos[] = {
    {"Nazwa firmy", {0, 0, 300, 20}},
    {"Stan wyposażenia grupami na dzień 31-12-2024", {0, 20, 700, 40}},
    {"001", {0, 40, 45, 60}},
    {"S000001", {45, 40, 130, 60}},
    {"Krzesło biurowe obrotowe nr 1", {130, 40, 430, 60}},
    {"1 234,50", {500, 40, 580, 60}, "Arial", plat::clBlack, plat::clNone, false, TprMemoObjRecVersion::prhRight},
    {"czerwony tekst", {0, 60, 200, 80}, "Arial", plat::clRed},
    {"znowu czarny", {200, 60, 400, 80}},
    {"Times New Roman wśród", {400, 60, 700, 80}, "Times New Roman"},
    {"tekst pod wypełnieniem, ŻÓŁW", {0, 80, 400, 100}},
    {"wypełnienie", {100, 84, 250, 110}, "Arial", plat::clBlue, plat::clYellow},
    {"w ramce", {300, 90, 420, 112}, "Arial", plat::clBlack, plat::clNone, true},
    {"tekst dłuższy niż jego miejsce na stronie", {0, 115, 90, 135}},
    {"obrócony", {450, 100, 480, 200}, "Arial", plat::clBlack, plat::clNone, false, TprMemoObjRecVersion::prhLeft,
     true},
    {"abc def ghi jkl mno pqr stu", {0, 140, 300, 160}, "Arial", plat::clBlack, plat::clNone, false,
     TprMemoObjRecVersion::prhJustify},
    {"Stan wyposażenia grupami na dzień 31-12-2024 razem z zawijaniem", {0, 160, 150, 230}, "Arial", plat::clBlack,
     plat::clNone, false, TprMemoObjRecVersion::prhLeft, false, true},
    {"str. @@COPY@@ z @@COPIES@@", {500, 200, 670, 220}, "Arial", plat::clBlack, plat::clNone, false,
     TprMemoObjRecVersion::prhRight},
    {"ostatni wiersz strony", {0, 240, 300, 260}},
};

// The memos drawn on a PDF page at the printer's resolution, their text gathered or not.
void PrintMemos(const std::string& file, bool gather, TprReport& report)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file));
    printer.setFullPage(true);
    QPainter painter(&printer);
    plat::TCanvas canvas(&painter);
    canvas.SetGatherText(gather);
    ASSERT_EQ(canvas.GatheredText() != nullptr, gather);
    TprDrawInfo info;
    info.ZoomX = info.ZoomY = printer.resolution() / 96.0;
    info.Printing = true;
    info.Report = &report;
    for (const PageMemo& m : kPageMemos) {
        auto v = BorderlessMemo(m.Text);
        v->Font().SetName(m.Font);
        v->Font().SetSize(8);
        v->Font().SetColor(m.Color);
        v->FillColor = static_cast<int>(m.Fill);
        for (TprFrameLineData* line : {&v->lBorder, &v->tBorder, &v->rBorder, &v->bBorder}) {
            line->Show = m.Framed;
            line->Width = 1;
        }
        v->hAlign = m.H;
        v->Rotate90 = m.Rotate;
        v->WordWrap = m.Wrap;
        v->DrawRect = m.Rect;
        v->Draw(canvas, info);
    }
    canvas.FlushText();
}

// The text objects of a PDF (BT operators of its page contents, decompressed by qpdf).
int TextObjects(const std::string& file)
{
    const printtest::ToolResult qdf = printtest::RunTool("qpdf", {"--qdf", "--object-streams=disable", file, "-"});
    int count = 0;
    for (size_t at = qdf.Out.find("\nBT\n"); at != std::string::npos; at = qdf.Out.find("\nBT\n", at + 1))
        ++count;
    return count;
}

} // namespace

// A page printed with its lines of text gathered reads (pdftotext) and looks (pdftoppm, at the
// printer's resolution and at a preview's) as the same page with every line drawn by itself, and
// holds fewer text objects.
TEST(MemoPrintDraw, APdfPageComesOutTheSameWithItsTextGathered)
{
    VUSKAN_NEEDS_TOOLS("qpdf", "pdftoppm", "pdftotext");
    TprReport report;
    report.Copies = 2;
    report.CurrentCopy = 1;
    testsupport::TempDir dir;
    const std::string single = dir.file("single.pdf"), gathered = dir.file("gathered.pdf");
    PrintMemos(single, false, report);
    PrintMemos(gathered, true, report);
    const std::vector<std::string> text = printtest::PdfPageTexts(single);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_NE(text[0].find("str. 1 z 2"), std::string::npos);
    EXPECT_EQ(printtest::PdfPageTexts(gathered), text);
    for (const int dpi : {96, 300}) {
        SCOPED_TRACE(dpi);
        const QImage expected = printtest::PdfPageImage(single, 1, dpi);
        ASSERT_FALSE(expected.isNull());
        EXPECT_TRUE(printtest::PdfPageImage(gathered, 1, dpi) == expected);
        if (dpi == 96)
            testsupport::SaveShot(expected, "memo_print_draw_gathered_page.png");
    }
    const int lines = TextObjects(single), runs = TextObjects(gathered);
    EXPECT_GE(lines, 20);
    // The lines of the first six memos (one font, one colour, nothing between them) alone go out
    // as one text object.
    EXPECT_LE(runs, lines - 5);
}

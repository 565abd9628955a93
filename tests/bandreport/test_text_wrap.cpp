// Texts that break into lines within their column: the lines stay inside the column on the
// painted page, the band grows so the next row starts below them, a text that may not stretch
// keeps to its height, and a grown row that no longer fits moves to the next page.
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "bandreport/report_fixture.h"
#include "platform/bandreport/text_wrap.h"

using namespace plat;
using namespace bandtest;

namespace {

const std::string kLongName = "Krzesło obrotowe z wysokim oparciem i podłokietnikami";

TReportDBText* NameField(StockReport& r)
{
    for (TReportControl* c : r.detail->Controls())
        if (auto* t = dynamic_cast<TReportDBText*>(c); t && t->DataField() == "Nazwa")
            return t;
    return nullptr;
}

std::vector<const TDrawOp*> OpsInColumn(const TPreparedPages& pages, int page, double left)
{
    std::vector<const TDrawOp*> ops;
    for (const TDrawOp* op : pages.Texts(page))
        if (op->Rect.left() == left)
            ops.push_back(op);
    return ops;
}

// Whether any pixel of the rectangle (millimetres) of the page painted at `dotsPerMM` is dark.
bool InkIn(const QImage& page, const QRectF& mm, double dotsPerMM)
{
    const QRect r = QRectF(mm.left() * dotsPerMM, mm.top() * dotsPerMM, mm.width() * dotsPerMM,
                           mm.height() * dotsPerMM).toAlignedRect().intersected(page.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(page.pixel(x, y)) < 128)
                return true;
    return false;
}

} // namespace

TEST(BandReportTextWrap, ALongNameWrapsInsideItsColumnAndPushesTheNextRowDown)
{
    StockReport r({{"G01", kLongName, 1, 10}, {"G01", "Biurko", 1, 20}});
    NameField(r)->SetWordWrap(true);
    NameField(r)->SetAutoStretch(true);
    r.report->Prepare();
    const TPreparedPages& pages = r.Pages();
    ASSERT_EQ(pages.Count(), 1);

    // Column "Nazwa": 20 mm from the margin (10 mm), 30 mm wide.
    const auto lines = OpsInColumn(pages, 0, 30);
    std::string joined;
    std::vector<const TDrawOp*> nameLines;
    for (const TDrawOp* op : lines)
        if (op->Text != "Nazwa" && op->Text != "Biurko")
            nameLines.push_back(op);
    ASSERT_GE(nameLines.size(), 3u);
    for (const TDrawOp* op : nameLines)
        joined += (joined.empty() ? "" : " ") + op->Text;
    EXPECT_EQ(joined, kLongName) << "every word printed once, in order";
    const double step = ReportLineHeight(r.detail->Font());
    for (size_t i = 1; i < nameLines.size(); ++i)
        EXPECT_NEAR(nameLines[i]->Rect.top() - nameLines[i - 1]->Rect.top(), step, 1e-9);

    // The next row starts below the last line, the values of the first row stay on its first line.
    const TDrawOp* next = pages.FindText(0, "Biurko");
    ASSERT_NE(next, nullptr);
    EXPECT_NEAR(next->Rect.top(), 31 + 5 + (nameLines.size() - 1) * step, 1e-9);
    EXPECT_EQ(pages.FindText(0, "10,00")->Rect.top(), 31);
    EXPECT_NEAR(pages.FindText(0, "Razem")->Rect.top(), next->Rect.top() + 5, 1e-9);

    // Painted at 100 % on a 96 dpi screen, nothing of the name reaches the next columns.
    const double dotsPerMM = 96 / 25.4;
    QImage image(QSize(210, 297) * dotsPerMM, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        pages.Render(0, painter, dotsPerMM);
    }
    const double bottom = nameLines.back()->Rect.bottom();
    EXPECT_TRUE(InkIn(image, QRectF(30, 31, 30, bottom - 31), dotsPerMM));
    EXPECT_FALSE(InkIn(image, QRectF(60.5, 31, 85, bottom - 31), dotsPerMM)) << "text ran past its column";
}

TEST(BandReportTextWrap, WithoutStretchTheTextKeepsToItsHeightAndUnwrappedTextsStayOneLine)
{
    for (const bool wrap : {false, true}) {
        StockReport r({{"G01", kLongName, 1, 10}, {"G01", "Biurko", 1, 20}});
        NameField(r)->SetWordWrap(wrap);
        r.report->Prepare();
        const TPreparedPages& pages = r.Pages();
        const auto lines = OpsInColumn(pages, 0, 30);
        // Caption, one line of the name, the next row.
        ASSERT_EQ(lines.size(), 3u) << wrap;
        EXPECT_EQ(lines[1]->Text == kLongName, !wrap) << lines[1]->Text;
        EXPECT_EQ(pages.FindText(0, "Biurko")->Rect.top(), 36) << "the row keeps its height";
    }
}

TEST(BandReportTextWrap, AGrownRowThatNoLongerFitsStartsTheNextPage)
{
    // 49 rows of 5 mm leave room for one more of 5 mm; the last row needs more than that.
    std::vector<Item> items = Numbered(49, 1000);
    items.push_back({"G01", kLongName, 1, 10});
    StockReport r(items);
    NameField(r)->SetWordWrap(true);
    NameField(r)->SetAutoStretch(true);
    r.report->Prepare();
    const TPreparedPages& pages = r.Pages();
    ASSERT_EQ(pages.Count(), 2);
    for (const std::string& text : PageTexts(pages, 0))
        EXPECT_NE(text.rfind("Krzesło", 0), 0u) << "nothing of the row on the first page";
    const auto lines = OpsInColumn(pages, 1, 30);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1]->Text.rfind("Krzesło", 0), 0u) << "the whole row moved, under the column header";
    EXPECT_EQ(lines[1]->Rect.top(), 31);
}

TEST(BandReportTextWrap, LineBreaksAndLongWords)
{
    TReportFont font;
    font.Size = 8;
    EXPECT_TRUE(WrapReportText(font, "", 30).empty());
    EXPECT_EQ(WrapReportText(font, "Biurko", 30), std::vector<std::string>{"Biurko"});
    EXPECT_EQ(WrapReportText(font, "Biurko\r\nnarożne", 30), (std::vector<std::string>{"Biurko", "narożne"}));
    // A word wider than the column breaks inside itself; nothing is lost.
    const auto pieces = WrapReportText(font, std::string(40, 'W'), 20);
    ASSERT_GE(pieces.size(), 2u);
    std::string joined;
    for (const auto& p : pieces)
        joined += p;
    EXPECT_EQ(joined, std::string(40, 'W'));
}

// A line too long for its box and not wrapped (a sum of many large amounts) prints whole inside
// the box, a blank's width to spare, in a smaller size of its font: on the page painted at 100 %
// no ink reaches the 1 mm between two such boxes, where the amounts would otherwise run into one
// another. A line that fits keeps its size.
TEST(BandReportTextWrap, AnUnwrappedLineTooLongForItsBoxPrintsWholeInsideItInASmallerSize)
{
    StockReport r({{"G01", "Biurko", 1, 20}});
    r.summary->SetHeight(20);
    const auto amount = [&](const char* text, double left) {
        TReportLabel* l = Label(r.summary, text, left, 10, 25);
        l->SetAlignment(TReportAlignment::taRightJustify);
        return l;
    };
    amount("999 999 999,99", 60);
    amount("21 978 000 000 980,22", 86);
    amount("1 200,00", 112);
    r.report->Prepare();
    const TPreparedPages& pages = r.Pages();
    const double dotsPerMM = 96 / 25.4;
    QImage page((pages.Page(0).SizeMM() * dotsPerMM).toSize(), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    pages.Render(0, painter, dotsPerMM);
    painter.end();

    const TReportFont& own = r.summary->Font();
    for (const char* text : {"999 999 999,99", "21 978 000 000 980,22", "1 200,00"}) {
        const TDrawOp* op = pages.FindText(0, text);
        ASSERT_NE(op, nullptr) << text;
        const TReportFont& font = pages.Fonts()[op->Font];
        const double room = op->Rect.width() - TReportTextMeasure(own).BlankWidth();
        EXPECT_LE(TReportTextMeasure(font).Width(text), room + 0.01) << text;
        EXPECT_EQ(font.Size < own.Size, TReportTextMeasure(own).Width(text) > room) << text;
        EXPECT_TRUE(InkIn(page, op->Rect, dotsPerMM)) << text;
        EXPECT_FALSE(InkIn(page, QRectF(op->Rect.left() - 0.9, op->Rect.top(), 0.8, op->Rect.height()), dotsPerMM))
            << text << " leaves its box";
    }
    EXPECT_LT(pages.Fonts()[pages.FindText(0, "21 978 000 000 980,22")->Font].Size, own.Size);
    EXPECT_EQ(pages.Fonts()[pages.FindText(0, "1 200,00")->Font].Size, own.Size);
}

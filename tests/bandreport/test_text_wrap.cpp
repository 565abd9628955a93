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

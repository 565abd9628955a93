// Drawing a text object: its place under nested parents at a scale and offset, and the page
// macros it replaces when drawn.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <memory>

#include "platform/graphics/canvas.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/variables.h"
#include "report/core/widestrings/wide_conversions.h"

using namespace report;

namespace {

constexpr double kScale = 1.5, kOffsetX = 3.4, kOffsetY = 2.6;
constexpr plat::TColor kFill = 0x00FFFF, kText = 0x0000FF; // yellow, red

void Dress(TfrxMemoView& memo)
{
    memo.SetStoredText("Łódź 42");
    memo.Font()->SetColor(kText);
    memo.SetColor(kFill);
    memo.Frame()->SetTyp(TfrxFrameStyles::ftLeft | TfrxFrameStyles::ftRight | TfrxFrameStyles::ftTop |
                         TfrxFrameStyles::ftBottom);
    memo.Frame()->SetWidth(0.5); // one pixel at the scale
}

QImage Drawn(TfrxMemoView& memo)
{
    QImage image(320, 160, QImage::Format_RGB32);
    image.fill(Qt::white);
    plat::TCanvas canvas(&image);
    memo.DrawOnCanvas(canvas, kScale, kScale, kOffsetX, kOffsetY);
    return image;
}

plat::TColor At(const QImage& image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return plat::TColor(qRed(p) | qGreen(p) << 8 | qBlue(p) << 16);
}

} // namespace

TEST(MemoDrawing, NestedParentsPlaceTheBoxBackgroundFrameAndText)
{
    TfrxReportPage page(nullptr);
    auto* band = new TfrxMasterData(&page);
    band->SetBounds(7.3, 11.6, 300, 60);
    auto* memo = new TfrxMemoView(band);
    memo->SetBounds(10.4, 5.3, 120, 30);
    Dress(*memo);
    ASSERT_DOUBLE_EQ(memo->AbsLeft(), 17.7);
    const QImage nested = Drawn(*memo);

    // Edges at the scaled, offset absolute place: 3.4 + 17.7 * 1.5 = 29.95 and so on.
    const int x = 30, y = 28, x1 = 210, y1 = 73, midX = (x + x1) / 2, midY = (y + y1) / 2;
    // Gaps of 2 and 1 at the scale (1.5 rounds half to even); the frame's half widths round to 0.
    EXPECT_EQ(memo->TextRect.Left, x + 3);
    EXPECT_EQ(memo->TextRect.Bottom, y1 - 2 + 1);
    for (auto [px, py] : {std::pair{x, midY}, {x1, midY}, {midX, y}, {midX, y1}})
        EXPECT_EQ(At(nested, px, py), plat::clBlack) << px << "," << py;
    for (auto [px, py] : {std::pair{x - 1, midY}, {x1 + 1, midY}, {midX, y - 1}, {midX, y1 + 1}})
        EXPECT_EQ(At(nested, px, py), plat::clWhite) << px << "," << py;
    EXPECT_EQ(At(nested, x + 1, y1 - 1), kFill);
    int textLeft = 10000, textRight = -1;
    for (int py = 0; py < nested.height(); ++py)
        for (int px = 0; px < nested.width(); ++px)
            if (At(nested, px, py) == kText) {
                EXPECT_GT(py, y);
                EXPECT_LT(py, y1);
                textLeft = std::min(textLeft, px), textRight = std::max(textRight, px);
            }
    EXPECT_GE(textLeft, memo->TextRect.Left);
    EXPECT_LT(textLeft, memo->TextRect.Left + 4);
    EXPECT_LT(textRight, x1);

    // The same object without parents at the same absolute place draws the same pixels.
    TfrxMemoView flat(nullptr);
    flat.SetBounds(17.7, 16.9, 120, 30);
    Dress(flat);
    EXPECT_EQ(Drawn(flat), nested);
}

TEST(MemoDrawing, PageMacrosInAnyCaseAndOnlyWhenPresent)
{
    frxGlobalVariables().SetVariable("CopyName", "Kopia ");
    struct Case {
        const char* text;
        const char* expected;
        bool allowExpressions = true;
    };
    const Case cases[] = {
        {"Stron: [TOTALPAGES#]", "Stron: 12"},
        {"Stron: [TotalPages#]", "Stron: 12"},
        {"Łódź, [copyname#] z [totalpages#]", "Łódź, Kopia 2 z 12"},
        {"Wiersz\r\n[CopyName#] ostatni", "Wiersz\r\nKopia 2 ostatni"},
        {"Strona 3 z 12", "Strona 3 z 12"},
        {"#] [TOTALPAGES] [COPYNAME #]", "#] [TOTALPAGES] [COPYNAME #]"},
        {"[TOTALPAGES#]", "[TOTALPAGES#]", false},
    };
    for (const Case& c : cases) {
        TfrxMemoView memo(nullptr);
        memo.SetStoredText(c.text);
        memo.AllowExpressions = c.allowExpressions;
        memo.TotalPagesValue = 12;
        memo.CopyNoValue = 2;
        memo.ExpandPageMacros();
        EXPECT_EQ(memo.StoredText(), c.expected) << c.text;
    }
    frxGlobalVariables().DeleteVariable("CopyName");
    TfrxMemoView memo(nullptr);
    memo.SetStoredText("[COPYNAME#]|");
    memo.ExpandPageMacros();
    EXPECT_EQ(memo.StoredText(), "|");
}

// Views: frames, shadows, hatches and shapes drawn on a canvas, checked pixel by pixel; display
// formats; bracketed expressions of TagStr; data-set binding.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "platform/component/classes.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/datasets/dataset.h"
#include "report/core/model/serializer.h"
#include "report/core/model/views/highlight.h"
#include "report/core/model/views/shape_view.h"

using namespace report;

namespace {

constexpr plat::TColor kWhite = plat::clWhite;
constexpr plat::TColor kBlack = plat::clBlack;
constexpr plat::TColor kRed = plat::clRed;
constexpr plat::TColor kGreen = plat::RGB(0, 128, 0);
constexpr plat::TColor kBlue = plat::RGB(0, 0, 255);

struct Surface {
    QImage image{200, 150, QImage::Format_RGB32};
    std::unique_ptr<plat::TCanvas> canvas;
    Surface()
    {
        image.fill(Qt::white);
        canvas = std::make_unique<plat::TCanvas>(&image);
    }
    plat::TColor At(int x, int y) const { return canvas->Pixel(x, y); }
};

std::unique_ptr<TfrxShapeView> Box(double l, double t, double w, double h)
{
    auto v = std::make_unique<TfrxShapeView>(nullptr);
    v->SetBounds(l, t, w, h);
    return v;
}

void Draw(report::TfrxView& v, Surface& s) { v.TfrxView::DrawOnCanvas(*s.canvas, 1, 1, 0, 0); }

} // namespace

TEST(ReportViews, SolidWideTopSideIsShortenedWhereNoNeighbourMeetsIt)
{
    Surface s;
    auto v = Box(10, 10, 100, 50);
    v->Frame()->SetWidth(4);
    v->Frame()->SetTyp(TfrxFrameStyles::ftTop);
    Draw(*v, s);
    // Top side alone: shortened by 2 at both ends, then square ends of 2: exactly x 10..109.
    EXPECT_EQ(s.At(10, 8), kBlack);
    EXPECT_EQ(s.At(109, 11), kBlack);
    EXPECT_EQ(s.At(9, 10), kWhite);
    EXPECT_EQ(s.At(110, 10), kWhite);
    EXPECT_EQ(s.At(50, 12), kWhite);
    EXPECT_EQ(s.At(50, 7), kWhite);

    Surface s2;
    v->Frame()->SetTyp(TfrxFrameStyles::ftTop | TfrxFrameStyles::ftLeft);
    Draw(*v, s2);
    // With the left side drawn, the top's left end reaches over the corner.
    EXPECT_EQ(s2.At(8, 8), kBlack);
    EXPECT_EQ(s2.At(110, 10), kWhite);
    // The left side (no bottom neighbour) stops 2 pixels above the bottom edge plus its cap.
    EXPECT_EQ(s2.At(9, 59), kBlack);
    EXPECT_EQ(s2.At(9, 60), kWhite);
}

TEST(ReportViews, DropShadowSitsInsideTheBoxOffsetByItsWidth)
{
    for (bool withFrame : {false, true}) {
        Surface s;
        auto v = Box(10, 10, 100, 50);
        v->SetColor(kRed);
        v->Frame()->SetDropShadow(true);
        if (withFrame) {
            v->Frame()->SetTyp(TfrxFrameStyles::ftLeft | TfrxFrameStyles::ftRight | TfrxFrameStyles::ftTop |
                               TfrxFrameStyles::ftBottom);
            v->Frame()->SetColor(clTransparent); // no frame lines, but still the shadow
        }
        Draw(*v, s);
        EXPECT_EQ(v->DrawX1, 106);
        EXPECT_EQ(v->DrawY1, 56);
        EXPECT_EQ(s.At(105, 55), kRed);
        EXPECT_EQ(s.At(107, 30), kBlack);  // right shadow
        EXPECT_EQ(s.At(109, 14), kBlack);
        EXPECT_EQ(s.At(108, 12), kWhite);  // starts one shadow width below the top
        EXPECT_EQ(s.At(50, 58), kBlack);   // bottom shadow
        EXPECT_EQ(s.At(12, 58), kWhite);   // starts one shadow width right of the left edge
        EXPECT_EQ(s.At(110, 58), kWhite);
        EXPECT_EQ(s.At(10, 10), kRed);     // no frame line drawn
    }
}

TEST(ReportViews, NoFrameWithoutSidesColourOrWidth)
{
    for (int variant = 0; variant < 3; ++variant) {
        Surface s;
        auto v = Box(10, 10, 60, 40);
        v->Frame()->SetTyp(variant == 0 ? TfrxFrameTypes() : TfrxFrameTypes(TfrxFrameStyles::ftTop));
        if (variant == 1) v->Frame()->SetColor(clTransparent);
        if (variant == 2) v->Frame()->SetWidth(0);
        Draw(*v, s);
        for (int x = 5; x < 80; ++x)
            ASSERT_EQ(s.At(x, 10), kWhite) << variant << " " << x;
    }
}

TEST(ReportViews, DoubleFrameDrawsOuterInnerAndMiddleLines)
{
    Surface s;
    auto v = Box(20, 20, 100, 60);
    v->SetColor(kGreen);
    v->Frame()->SetStyle(TfrxFrameStyles::fsDouble);
    v->Frame()->SetTyp(TfrxFrameStyles::ftLeft | TfrxFrameStyles::ftRight | TfrxFrameStyles::ftTop |
                       TfrxFrameStyles::ftBottom);
    Draw(*v, s);
    // Left side: outer at x 19, middle (fill colour) at 20, inner at 21.
    EXPECT_EQ(s.At(19, 50), kBlack);
    EXPECT_EQ(s.At(20, 50), kGreen);
    EXPECT_EQ(s.At(21, 50), kBlack);
    EXPECT_EQ(s.At(22, 50), kGreen);
    // Right side: inner at 119, middle 120, outer 121.
    EXPECT_EQ(s.At(119, 50), kBlack);
    EXPECT_EQ(s.At(120, 50), kGreen);
    EXPECT_EQ(s.At(121, 50), kBlack);
    // The outer lines meet at the corners.
    EXPECT_EQ(s.At(19, 19), kBlack);
    EXPECT_EQ(s.At(121, 81), kBlack);
    EXPECT_EQ(s.At(18, 18), kWhite);
}

TEST(ReportViews, DashedAndDottedSidesLeaveGaps)
{
    for (auto style : {TfrxFrameStyles::fsDash, TfrxFrameStyles::fsDot, TfrxFrameStyles::fsAltDot,
                       TfrxFrameStyles::fsSquare}) {
        Surface s;
        auto v = Box(10, 10, 120, 40);
        v->Frame()->SetStyle(style);
        v->Frame()->SetWidth(style >= TfrxFrameStyles::fsAltDot ? 2 : 1);
        v->Frame()->SetTyp(TfrxFrameStyles::ftTop);
        Draw(*v, s);
        int ink = 0, gaps = 0;
        for (int x = 12; x < 128; ++x) (s.At(x, 10) == kBlack ? ink : gaps)++;
        EXPECT_GT(ink, 10) << style;
        EXPECT_GT(gaps, 10) << style;
    }
}

TEST(ReportViews, HatchIsDrawnInTheFrameColourOverTheFill)
{
    Surface s;
    auto v = Box(10, 10, 60, 60);
    v->SetColor(kGreen);
    v->SetBrushStyle(plat::bsCross);
    v->Frame()->SetColor(kBlue);
    s.canvas->Pen().SetStyle(plat::psClear);
    Draw(*v, s);
    int blue = 0, green = 0, other = 0;
    for (int y = 12; y < 68; ++y)
        for (int x = 12; x < 68; ++x) {
            const auto c = s.At(x, y);
            (c == kBlue ? blue : c == kGreen ? green : other)++;
        }
    EXPECT_GT(blue, 100);
    EXPECT_GT(green, 1000);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(s.At(75, 40), kWhite);
}

TEST(ReportViews, ShapesCoverTheirFigure)
{
    struct Case {
        TfrxShapeKind kind;
        std::vector<std::pair<int, int>> inside, outside;
    };
    // Box 10,10 .. 110,50 (100 x 40).
    const Case cases[] = {
        {TfrxShapeView::skRectangle, {{11, 11}, {109, 49}}, {{111, 30}, {60, 51}}},
        {TfrxShapeView::skRoundRectangle, {{60, 30}, {15, 15}, {60, 11}}, {{10, 10}, {110, 50}}},
        {TfrxShapeView::skEllipse, {{60, 30}, {12, 30}}, {{13, 13}, {107, 47}}},
        {TfrxShapeView::skTriangle, {{60, 15}, {15, 48}}, {{15, 15}, {105, 15}}},
        {TfrxShapeView::skDiamond, {{60, 30}, {60, 13}}, {{15, 15}, {105, 45}}},
    };
    for (const auto& c : cases) {
        Surface s;
        auto v = Box(10, 10, 100, 40);
        v->SetShape(c.kind);
        v->SetColor(kRed);
        v->Frame()->SetColor(kBlue);
        v->DrawOnCanvas(*s.canvas, 1, 1, 0, 0);
        for (auto [x, y] : c.inside) EXPECT_NE(s.At(x, y), kWhite) << c.kind << " " << x << "," << y;
        for (auto [x, y] : c.outside) EXPECT_EQ(s.At(x, y), kWhite) << c.kind << " " << x << "," << y;
    }
    Surface s;
    auto d = Box(10, 10, 100, 40);
    d->SetShape(TfrxShapeView::skDiagonal1);
    d->DrawOnCanvas(*s.canvas, 1, 1, 0, 0);
    EXPECT_EQ(s.At(10, 50), kBlack);
    EXPECT_EQ(s.At(10, 10), kWhite);
    EXPECT_EQ(s.At(60, 30), kBlack);
}

TEST(ReportViews, DoubleFrameShapeDrawsTwiceAndKeepsItsGeometry)
{
    Surface s;
    auto v = Box(10, 10, 100, 60);
    v->Frame()->SetStyle(TfrxFrameStyles::fsDouble);
    v->Frame()->SetWidth(2);
    v->DrawOnCanvas(*s.canvas, 1, 1, 0, 0);
    EXPECT_EQ(v->Left(), 10);
    EXPECT_EQ(v->Width(), 100);
    EXPECT_EQ(v->Frame()->Style(), TfrxFrameStyles::fsDouble);
    // The second rectangle is 2w = 4 pixels inside the first.
    EXPECT_EQ(s.At(10, 40), kBlack);
    EXPECT_EQ(s.At(14, 40), kBlack);
    EXPECT_EQ(s.At(12, 40), kWhite);
}

TEST(ReportViews, FrameCascadesToItsLinesAndStoresOnlyDifferences)
{
    TfrxFrame f;
    f.SetWidth(2);
    f.SetColor(kRed);
    EXPECT_EQ(f.BottomLine()->Width(), 2);
    EXPECT_EQ(f.LeftLine()->Color(), kRed);
    EXPECT_FALSE(f.LeftLine()->IsPropStored("Width"));
    f.LeftLine()->SetWidth(2.00001);
    EXPECT_FALSE(f.LeftLine()->IsPropStored("Width"));
    f.LeftLine()->SetWidth(3);
    EXPECT_TRUE(f.LeftLine()->IsPropStored("Width"));
    EXPECT_TRUE(f.IsPropStored("Width"));
    EXPECT_FALSE(f.IsPropStored("ShadowWidth"));
    EXPECT_FALSE(f.IsPropStored("Typ"));
    TfrxFrame g;
    g.Assign(f);
    EXPECT_TRUE(g.SameAs(f));
    EXPECT_EQ(g.LeftLine()->Width(), 3);
}

TEST(ReportViews, FrameSidesAskedForLateLookCompareAndCopyAsTheFrame)
{
    TfrxFrame a, b;
    for (TfrxFrame* f : {&a, &b}) {
        f->SetColor(kRed);
        f->SetWidth(2);
    }
    TfrxFrameLine* top = b.TopLine();
    EXPECT_EQ(top->Color(), kRed);
    EXPECT_EQ(top->Width(), 2);
    EXPECT_TRUE(a.SameAs(b));
    EXPECT_TRUE(b.SameAs(a));
    top->SetColor(kBlue);
    EXPECT_FALSE(a.SameAs(b));
    EXPECT_FALSE(b.SameAs(a));
    EXPECT_EQ(b.LineLook(TfrxFrame::sTop).Color, kBlue);
    EXPECT_EQ(b.LineLook(TfrxFrame::sLeft).Color, kRed);

    a.Assign(b);
    EXPECT_TRUE(a.SameAs(b));
    EXPECT_EQ(a.TopLine()->Color(), kBlue);
    // A side of its own goes back to the frame's look when a plain frame is copied over it; the
    // line object stays the same.
    b.Assign(TfrxFrame());
    EXPECT_EQ(b.TopLine(), top);
    EXPECT_EQ(top->Color(), kBlack);
    EXPECT_EQ(top->Width(), 1);
    b.SetStyle(TfrxFrameStyles::fsDot);
    EXPECT_EQ(top->Style(), TfrxFrameStyles::fsDot);
    EXPECT_EQ(b.LineLook(TfrxFrame::sBottom).Style, TfrxFrameStyles::fsDot);
}

TEST(ReportViews, FrameSidesAreWrittenTheSameWhetherAskedForOrNot)
{
    frxRegisterViewClasses();
    auto plain = Box(0, 0, 10, 10);
    auto asked = Box(0, 0, 10, 10);
    for (TfrxShapeView* v : {plain.get(), asked.get()})
        v->Frame()->SetColor(kRed);
    for (TfrxFrameLine* line : {asked->Frame()->LeftLine(), asked->Frame()->TopLine(), asked->Frame()->RightLine(),
                                asked->Frame()->BottomLine()})
        EXPECT_EQ(line->Color(), kRed);
    TfrxXMLSerializer s;
    const std::string text = s.WriteComponentToString(plain.get());
    EXPECT_EQ(text.find("Line."), std::string::npos) << text;
    EXPECT_EQ(s.WriteComponentToString(asked.get()), text);

    asked->Frame()->BottomLine()->SetWidth(3);
    const std::string withSide = s.WriteComponentToString(asked.get());
    EXPECT_NE(withSide.find(" Frame.BottomLine.Width=\"3\""), std::string::npos) << withSide;
    std::unique_ptr<TfrxComponent> read(s.ReadComponentFromString(nullptr, withSide));
    auto* copy = qobject_cast<TfrxShapeView*>(read.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->Frame()->SameAs(*asked->Frame()));
    EXPECT_EQ(s.WriteComponentToString(copy), withSide);
}

TEST(ReportViews, HighlightFontIsTheDefaultUntilSetAndCopies)
{
    TfrxHighlight a, b;
    EXPECT_EQ(a.Font()->Name(), "Arial");
    EXPECT_EQ(a.Font()->Size(), 10);
    EXPECT_EQ(a.Font()->Color(), kRed);
    b.Font()->SetName("Courier New");
    TfrxHighlight c;
    c.Assign(b);
    EXPECT_EQ(c.Font()->Name(), "Courier New");
    b.Assign(TfrxHighlight());
    EXPECT_EQ(b.Font()->Name(), "Arial");
}

TEST(ReportViews, DisplayFormats)
{
    plat::ResetFormatSettings();
    struct Case {
        TfrxFormatKind kind;
        std::string formatStr, decimal, thousand;
        plat::Variant value;
        std::string expected;
    };
    const Case cases[] = {
        {TfrxFormat::fkNumeric, "%2.2f", ".", "", 1234.5, "1234.50"},
        {TfrxFormat::fkNumeric, "%2.2n", ".", ",", 1234.5, "1,234.50"},
        {TfrxFormat::fkNumeric, "#,##0.00", "", "", 1234.5, "1 234,50"},
        {TfrxFormat::fkNumeric, "%d", "", "", 42, "42"},
        {TfrxFormat::fkBoolean, "no,yes", "", "", true, "yes"},
        {TfrxFormat::fkBoolean, "no,yes", "", "", false, "no"},
        {TfrxFormat::fkBoolean, "no,yes", "", "", plat::Null(), ""},
        {TfrxFormat::fkBoolean, std::string(300, 'n') + ",yes", "", "", false, std::string(300, 'n')},
        {TfrxFormat::fkText, "", "", "", "abc", "abc"},
        {TfrxFormat::fkNumeric, "%2.2f", "", "", plat::Null(), ""},
    };
    for (const auto& c : cases) {
        TfrxFormat f;
        f.SetKind(c.kind);
        f.FormatStr = c.formatStr;
        f.DecimalSeparator = c.decimal;
        f.ThousandSeparator = c.thousand;
        EXPECT_EQ(f.FormatValue(c.value), c.expected) << c.formatStr;
    }
}

TEST(ReportViews, TagStrExpressionsAreEvaluatedAndRestored)
{
    const TfrxExpressionEvaluator previous = frxExpressionEvaluator();
    frxExpressionEvaluator() = [](TfrxComponent&, const std::string& e) -> plat::Variant {
        return e == "1+1" ? plat::Variant(2) : plat::Variant(e);
    };
    auto v = Box(0, 0, 10, 10);
    v->SetTagStr("ID [1+1]");
    v->SetURL("http://x/[a]");
    v->PrepareForPrint();
    v->FetchData();
    EXPECT_EQ(v->TagStr(), "ID 2");
    EXPECT_EQ(v->URL(), "http://x/a");
    v->RestoreAfterPrint();
    EXPECT_EQ(v->TagStr(), "ID [1+1]");
    EXPECT_EQ(v->URL(), "http://x/[a]");
    frxExpressionEvaluator() = previous;
}

TEST(ReportViews, DataSetReferenceFollowsTheDataSet)
{
    auto v = Box(0, 0, 10, 10);
    auto ds = std::make_unique<TfrxUserDataSet>(nullptr);
    ds->SetUserName("Dok");
    v->SetDataSet(ds.get());
    v->SetDataField("Nr");
    EXPECT_EQ(v->DataSetName(), "Dok");
    EXPECT_TRUE(v->HasDataBinding());
    ds.reset();
    EXPECT_EQ(v->DataSet(), nullptr);
    EXPECT_FALSE(v->HasDataBinding());
}

TEST(ReportViews, DiffAttributesWriteOnlyDifferences)
{
    auto a = Box(0, 0, 10, 10);
    auto b = Box(0, 0, 10, 10);
    EXPECT_EQ(a->DiffAttributes(b.get()).find("Frame"), std::string::npos);
    a->Frame()->SetTyp(TfrxFrameStyles::ftLeft | TfrxFrameStyles::ftBottom);
    a->Frame()->SetColor(kRed);
    a->Frame()->TopLine()->SetColor(kBlue);
    a->SetShape(TfrxShapeView::skEllipse);
    a->SetPrintable(false);
    const std::string diff = a->DiffAttributes(b.get());
    EXPECT_NE(diff.find(" Frame.Color=\"255\""), std::string::npos) << diff;
    EXPECT_NE(diff.find(" Frame.Typ=\"9\""), std::string::npos) << diff;
    EXPECT_NE(diff.find(" Frame.TopLine.Color=\"16711680\""), std::string::npos) << diff;
    EXPECT_EQ(diff.find(" Frame.LeftLine.Color"), std::string::npos) << diff;
    EXPECT_NE(diff.find(" Printable=\"0\""), std::string::npos) << diff;
    EXPECT_NE(diff.find(" Shape=\"2\""), std::string::npos) << diff;
}

TEST(ReportViews, ClassesRegisterUnderPlainNames)
{
    frxRegisterViewClasses();
    frxRegisterViewClasses();
    for (const char* name : {"TfrxView", "TfrxShapeView"})
        EXPECT_TRUE(plat::IsClassRegistered(name)) << name;
}

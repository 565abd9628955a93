// The export matrix: edges, spans, cells, styles, pieces of covered objects, pages.
#include <gtest/gtest.h>

#include "export_pages.h"
#include "report/export/matrix/export_matrix.h"
#include "report/export/matrix/font_charset.h"

using namespace report;
using namespace exportfixture;

namespace {

struct MatrixTest : ::testing::Test {
    TfrxIEMatrix matrix;
    TfrxReportPage page{nullptr};
    TfrxMasterData& band = AddBand<TfrxMasterData>(page, 0, 1000);

    MatrixTest() { matrix.WithProgress = false; }

    TfrxMemoView& Memo(double left, double top, double width, double height, const std::string& text = "x")
    {
        return AddMemo(band, left, top, width, height, text);
    }
    void PlaceAll()
    {
        for (TfrxComponent* child : band.Objects())
            matrix.PlaceObject(static_cast<TfrxView*>(child));
    }
    std::vector<double> Columns() const
    {
        std::vector<double> edges;
        for (int i = 0; i < matrix.ColumnCount(); ++i)
            edges.push_back(matrix.ColumnEdge(i));
        return edges;
    }
    std::vector<double> Rows() const
    {
        std::vector<double> edges;
        for (int i = 0; i < matrix.RowCount(); ++i)
            edges.push_back(matrix.RowEdge(i));
        return edges;
    }
    std::u16string TextAt(int column, int row) const
    {
        const TfrxIEMObject* object = matrix.ObjectAt(column, row);
        return object ? object->Text.GetText() : u"<none>";
    }
};

TEST_F(MatrixTest, EdgesCloserThanTheToleranceBecomeTheLaterOne)
{
    struct Case {
        double tolerance;
        std::vector<double> expected;
    };
    for (const Case& c : {Case{0.5, {10.3, 50}}, Case{0, {10, 10.3, 50}}}) {
        TfrxIEMatrix m;
        m.WithProgress = false;
        m.EdgeTolerance = c.tolerance;
        TfrxMemoView a(nullptr), b(nullptr);
        a.SetBounds(10, 0, 40, 20);
        b.SetBounds(10.3, 20, 39.7, 20);
        m.PlaceObject(&a);
        m.PlaceObject(&b);
        m.PlaceObject(&a);   // an exact duplicate adds no edge
        m.BuildGrid();
        std::vector<double> columns;
        for (int i = 0; i < m.ColumnCount(); ++i)
            columns.push_back(m.ColumnEdge(i));
        EXPECT_EQ(columns, c.expected) << "tolerance " << c.tolerance;
    }
}

TEST_F(MatrixTest, RowsTallerThanTheLimitGetExtraEdges)
{
    matrix.RowHeightLimit = 300;
    Memo(0, 0, 50, 1000);
    Memo(60, 0, 50, 600);
    PlaceAll();
    matrix.BuildGrid();
    EXPECT_EQ(Rows(), (std::vector<double>{0, 300, 600, 900, 1000}));
    // The tall object spans every row it crosses.
    const TfrxIEMObjectList& span = matrix.EntrySpan(matrix.CellAt(0, 0));
    EXPECT_EQ(span.RowSpan, 4);
}

TEST_F(MatrixTest, ObjectsSpanTheirCellsAndLaterObjectsWin)
{
    Memo(0, 0, 300, 40, "wide");
    Memo(0, 40, 100, 20, "a");
    Memo(100, 40, 100, 20, "b");
    Memo(200, 40, 100, 20, "c");
    PlaceAll();
    matrix.BuildGrid();
    ASSERT_EQ(matrix.ColumnCount(), 4);
    ASSERT_EQ(matrix.RowCount(), 3);
    const TfrxIEMObjectList& wide = matrix.EntrySpan(matrix.CellAt(0, 0));
    EXPECT_EQ(wide.ColSpan, 3);
    EXPECT_EQ(wide.RowSpan, 1);
    EXPECT_EQ(TextAt(2, 0), u"wide\r\n");
    EXPECT_EQ(TextAt(1, 1), u"b\r\n");
    // The last row and column are empty; outside the grid there is nothing.
    EXPECT_EQ(matrix.CellAt(3, 0), -1);
    EXPECT_EQ(matrix.CellAt(0, 2), -1);
    EXPECT_EQ(matrix.CellAt(-1, 0), -1);
    EXPECT_EQ(matrix.CellAt(0, 99), -1);
    EXPECT_EQ(matrix.ObjectAt(99, 99), nullptr);
}

TEST_F(MatrixTest, ACoveredObjectIsCutIntoPiecesAndOnlyTheFirstShowsItsText)
{
    TfrxMemoView& under = Memo(0, 0, 300, 30, "under");
    under.Frame()->SetTyp(AllSides());
    Memo(100, 0, 100, 30, "over");
    PlaceAll();
    matrix.BuildGrid();
    EXPECT_EQ(TextAt(0, 0), u"under\r\n");
    EXPECT_EQ(TextAt(1, 0), u"over\r\n");
    EXPECT_EQ(TextAt(2, 0), u"");
    const TfrxIEMObject* left = matrix.ObjectAt(0, 0);
    const TfrxIEMObject* right = matrix.ObjectAt(2, 0);
    ASSERT_NE(left, right);
    // Pieces keep only the frame sides that lie on the covered object's own edges.
    EXPECT_EQ(left->CellStyle->FrameSides,
              TfrxFrameStyles::ftLeft | TfrxFrameStyles::ftTop | TfrxFrameStyles::ftBottom);
    EXPECT_EQ(right->CellStyle->FrameSides,
              TfrxFrameStyles::ftRight | TfrxFrameStyles::ftTop | TfrxFrameStyles::ftBottom);
    // A cover that leaves only the last third visible: no piece shows the text.
    TfrxIEMatrix m;
    m.WithProgress = false;
    TfrxMemoView a(nullptr), b(nullptr);
    a.SetBounds(0, 0, 300, 30);
    a.Memo().SetText(u"under");
    b.SetBounds(0, 0, 250, 30);
    m.PlaceObject(&a);
    m.PlaceObject(&b);
    m.BuildGrid();
    EXPECT_EQ(m.ObjectAt(1, 0)->Text.GetCount(), 0);
}

TEST_F(MatrixTest, ASeeThroughCellTakesTheColourBelowUnlessItIsItsFontColour)
{
    struct Case {
        plat::TColor below;
        plat::TColor expected;
    };
    for (const Case& c : {Case{0x00FF00, 0x00FF00}, Case{0 /* the font's black */, clTransparent}}) {
        TfrxIEMatrix m;
        m.WithProgress = false;
        TfrxMemoView coloured(nullptr), clear(nullptr);
        coloured.SetBounds(0, 0, 100, 20);
        coloured.SetColor(c.below);
        clear.SetBounds(0, 0, 100, 20);
        m.PlaceObject(&coloured);
        m.PlaceObject(&clear);
        m.BuildGrid();
        EXPECT_EQ(m.ObjectAt(0, 0)->CellStyle->Color, c.expected);
    }
}

TEST_F(MatrixTest, RectanglesBecomeLinesOrOneFramedCell)
{
    TfrxShapeView& open = AddShape(band, 0, 0, 100, 50);
    open.SetColor(clTransparent);
    PlaceAll();
    EXPECT_EQ(matrix.EntryCount(), 4);
    const TfrxFrameTypes expected[] = {TfrxFrameStyles::ftTop, TfrxFrameStyles::ftLeft, TfrxFrameStyles::ftTop,
                                       TfrxFrameStyles::ftLeft};
    const double rects[][4] = {{0, 0, 100, 1}, {0, 0, 1, 50}, {0, 50, 100, 1}, {100, 0, 1, 50}};
    for (int i = 0; i < 4; ++i) {
        const TfrxIEMObject& line = *matrix.EntryObject(i);
        EXPECT_EQ(line.CellStyle->FrameSides, expected[i]) << i;
        EXPECT_EQ((std::vector<double>{line.Left, line.Top, line.Width, line.Height}),
                  (std::vector<double>(rects[i], rects[i] + 4)))
            << i;
    }
    TfrxIEMatrix filled;
    filled.WithProgress = false;
    open.SetColor(0xFF);
    filled.PlaceObject(&open);
    ASSERT_EQ(filled.EntryCount(), 1);
    EXPECT_EQ(filled.EntryObject(0)->CellStyle->FrameSides, AllSides());
    EXPECT_EQ(filled.EntryObject(0)->CellStyle->Color, 0xFFu);
}

TEST_F(MatrixTest, ADropShadowGivesTheObjectAndTwoStrips)
{
    TfrxMemoView& memo = Memo(10, 20, 100, 40, "cień");
    memo.Frame()->SetDropShadow(true);
    memo.Frame()->SetShadowWidth(4);
    memo.Frame()->SetShadowColor(0x808080);
    PlaceAll();
    ASSERT_EQ(matrix.EntryCount(), 3);
    auto rect = [&](int i) {
        const TfrxIEMObject& o = *matrix.EntryObject(i);
        return std::vector<double>{o.Left, o.Top, o.Width, o.Height};
    };
    EXPECT_EQ(rect(0), (std::vector<double>{10, 20, 96, 36}));
    EXPECT_EQ(rect(1), (std::vector<double>{106, 24, 4, 36}));
    EXPECT_EQ(rect(2), (std::vector<double>{14, 56, 96, 4}));
    EXPECT_EQ(matrix.EntryObject(1)->CellStyle->Color, 0x808080u);
    EXPECT_EQ(memo.Width(), 100);
    EXPECT_TRUE(memo.Frame()->DropShadow());
}

TEST_F(MatrixTest, MirroredPagesSwapMarginsOnEverySecondPage)
{
    for (int i = 0; i < 3; ++i)
        matrix.ClosePage(TfrxReportPage::poPortrait, true, i, 794, 1123, 10, 15, 25, 20);
    EXPECT_FALSE(matrix.PageAt(0)->Mirrored);
    EXPECT_TRUE(matrix.PageAt(1)->Mirrored);
    EXPECT_EQ(matrix.PageLeftMarginOf(1), 25);
    EXPECT_EQ(matrix.PageRightMarginOf(1), 10);
    EXPECT_EQ(matrix.PageLeftMarginOf(2), 10);
    EXPECT_EQ(matrix.PageEnd(7), 0);
    EXPECT_EQ(matrix.PageLeftMarginOf(-1), 0);
    EXPECT_EQ(matrix.PageOrientationOf(9), TfrxReportPage::poPortrait);
    EXPECT_EQ(matrix.PageAt(3), nullptr);
}

TEST_F(MatrixTest, PagesFollowEachOtherBelowTheContent)
{
    Memo(0, 10, 50, 20, "one");
    PlaceAll();
    matrix.ClosePage(TfrxReportPage::poPortrait, false, 0, 794, 1123, 10, 10, 10, 10);
    EXPECT_EQ(matrix.PageEnd(0), 30);
    TfrxMemoView next(nullptr);
    next.SetBounds(0, 5, 50, 20);
    matrix.PlaceObject(&next);
    EXPECT_EQ(matrix.EntryObject(1)->Top, 35);
}

TEST_F(MatrixTest, EmptyRowsGoWhenAsked)
{
    matrix.KeepEmptyRows = false;
    Memo(0, 0, 50, 20, "a");
    Memo(0, 100, 50, 20, "b");
    PlaceAll();
    matrix.BuildGrid();
    EXPECT_EQ(Rows(), (std::vector<double>{0, 20, 40}));
    EXPECT_EQ(TextAt(0, 0), u"a\r\n");
    EXPECT_EQ(TextAt(0, 1), u"b\r\n");
    EXPECT_EQ(matrix.EntrySpan(matrix.CellAt(0, 1)).Row, 1);
}

TEST_F(MatrixTest, NegativePositionsAreClampedToThePage)
{
    Memo(0, 0, 50, 20);
    PlaceAll();
    matrix.ClosePage(TfrxReportPage::poPortrait, false, 0, 794, 1123, 10, 10, 10, 10);
    TfrxMemoView off(nullptr);
    off.SetBounds(-5, -8, 50, 20);
    matrix.PlaceObject(&off);
    EXPECT_EQ(matrix.EntryObject(1)->Left, 0);
    EXPECT_EQ(matrix.EntryObject(1)->Top, 20);
}

TEST_F(MatrixTest, EqualLooksShareOneStyle)
{
    Memo(0, 0, 50, 20, "a");
    Memo(50, 0, 50, 20, "b");
    TfrxMemoView& bold = Memo(100, 0, 50, 20, "c");
    bold.Font()->SetStyle(plat::fsBold);
    TfrxMemoView& numeric = Memo(150, 0, 50, 20, "1");
    numeric.DisplayFormat()->SetKind(TfrxFormat::fkNumeric);
    numeric.DisplayFormat()->ThousandSeparator = " ";   // not told apart by it
    TfrxMemoView& numeric2 = Memo(200, 0, 50, 20, "2");
    numeric2.DisplayFormat()->SetKind(TfrxFormat::fkNumeric);
    PlaceAll();
    EXPECT_EQ(matrix.StyleCount(), 3);
    EXPECT_EQ(matrix.EntryObject(0)->StyleNo, matrix.EntryObject(1)->StyleNo);
    EXPECT_EQ(matrix.EntryObject(3)->StyleNo, matrix.EntryObject(4)->StyleNo);
    EXPECT_EQ(matrix.EntryObject(2)->CellStyle, matrix.StyleAt(1));
}

TEST_F(MatrixTest, SharedFrameLinesAreDrawnOnce)
{
    matrix.MergeFrames = true;
    Memo(0, 0, 50, 20, "a").Frame()->SetTyp(AllSides());
    Memo(50, 0, 50, 20, "b").Frame()->SetTyp(AllSides());
    Memo(0, 20, 50, 20, "c").Frame()->SetTyp(AllSides());
    PlaceAll();
    matrix.BuildGrid();
    EXPECT_EQ(matrix.ObjectAt(1, 0)->CellStyle->FrameSides,
              TfrxFrameStyles::ftRight | TfrxFrameStyles::ftTop | TfrxFrameStyles::ftBottom);
    EXPECT_EQ(matrix.ObjectAt(0, 1)->CellStyle->FrameSides,
              TfrxFrameStyles::ftLeft | TfrxFrameStyles::ftRight | TfrxFrameStyles::ftBottom);
    EXPECT_EQ(matrix.ObjectAt(0, 0)->CellStyle->FrameSides, AllSides());
}

TEST_F(MatrixTest, PicturesAreDrawnIntoBitmapsOrLeftAsEmptyCells)
{
    TfrxLineView& diagonal = AddLine(band, 10, 10, 40, 30);
    diagonal.Diagonal = true;
    PlaceAll();
    const TfrxIEMObject& picture = *matrix.EntryObject(0);
    EXPECT_FALSE(picture.HoldsText);
    ASSERT_TRUE(picture.Bitmap);
    EXPECT_EQ(picture.Bitmap->Width(), 41);
    EXPECT_EQ(picture.Bitmap->Height(), 31);
    EXPECT_EQ(diagonal.Frame()->Width(), 1);

    TfrxIEMatrix plain;
    plain.WithProgress = false;
    plain.WithPictures = false;
    plain.PlaceObject(&diagonal);
    EXPECT_FALSE(plain.EntryObject(0)->Bitmap);
    EXPECT_TRUE(plain.EntryObject(0)->HoldsText);
}

TEST_F(MatrixTest, StraightLinesAreOnePixelCellsWithOneSide)
{
    AddLine(band, 20, 10, 0, -30);
    PlaceAll();
    const TfrxIEMObject& line = *matrix.EntryObject(0);
    EXPECT_EQ((std::vector<double>{line.Left, line.Top, line.Width, line.Height}),
              (std::vector<double>{20, -20, 1, 30}));
    EXPECT_EQ(line.CellStyle->FrameSides, TfrxFrameStyles::ftLeft);
}

TEST_F(MatrixTest, TheBackgroundCellLiesUnderEverything)
{
    matrix.BackgroundCell = true;
    Memo(10, 10, 50, 20, "a");
    PlaceAll();
    matrix.BuildGrid();
    EXPECT_EQ(matrix.EntryObject(0)->CellStyle->Color, 0xFFFFFFu);
    EXPECT_EQ(matrix.ObjectAt(0, 0)->CellStyle->Color, 0xFFFFFFu);
    EXPECT_EQ(matrix.ColumnEdge(0), 0);
    EXPECT_EQ(TextAt(1, 1), u"a\r\n");
}

TEST_F(MatrixTest, PageBackgroundObjectsFollowTheOptions)
{
    TfrxMemoView& background = Memo(0, 0, 50, 20, "");
    background.SetName("_pagebackground");
    PlaceAll();
    EXPECT_EQ(matrix.EntryCount(), 0);
    background.SetPrintable(false);
    matrix.NonPrintable = false;
    PlaceAll();
    EXPECT_EQ(matrix.EntryCount(), 1);
}

TEST(FontCharset, TextFontsAreCentralEuropean)
{
    TfrxIEMatrix matrix;
    plat::TFont font;
    font.SetName("Arial");
    EXPECT_EQ(matrix.FontCharset(font), EASTEUROPE_CHARSET);
    EXPECT_EQ(frxFontFileCharset("Courier New", true, false), EASTEUROPE_CHARSET);
}

} // namespace

// Page layout of the preview: rows, the page at a position, rectangles, and what a workspace
// paints (only the pages around the top of the view).
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <set>

#include "platform/graphics/canvas.h"
#include "platform/rtl/streams.h"
#include "prepared_fixture.h"
#include "report/core/preview/page_list.h"
#include "report/core/preview/preview_workspace.h"

using namespace report;
using preparedtest::PreparedTest;
using preparedtest::Template;

TEST(PreviewLayout, RowsAreCentredWithTenPixelGaps)
{
    TfrxPageList list;
    for (int height : {400, 500, 450})
        list.AddPage(300, height, 1.0);
    list.LayoutRows(700);
    // Row one: pages 1 and 2 (620 with the gaps), indent (700 - 620 + 10) div 2 + 10 = 55.
    EXPECT_EQ(list.Item(0).Left, 55);
    EXPECT_EQ(list.Item(1).Left, 365);
    EXPECT_EQ(list.Item(0).Top, 10);
    EXPECT_EQ(list.Item(1).Top, 10);
    // Row two: page 3 alone at (700 - 310 + 10) div 2 + 10 = 210, 10 below the taller page.
    EXPECT_EQ(list.Item(2).Left, 210);
    EXPECT_EQ(list.Item(2).Top, 10 + 500 + 10);
    EXPECT_EQ(list.TotalSize().X, 620);
    EXPECT_EQ(list.TotalSize().Y, 520 + 450);

    TfrxPageList wide;
    wide.AddPage(900, 100, 1.0);
    wide.AddPage(200, 100, 1.0);
    wide.LayoutRows(700);
    EXPECT_EQ(wide.Item(0).Left, 10);
    EXPECT_EQ(wide.Item(1).Top, 120);

    TfrxPageList zoomed;
    zoomed.AddPage(794, 1123, 0.5);
    EXPECT_EQ(zoomed.Item(0).Width, 397);
    EXPECT_EQ(zoomed.Item(0).Height, 562);
    EXPECT_EQ(TfrxPageList().TotalSize().X, 0);
}

TEST(PreviewLayout, PageAtCountsAPageFromAFifthAboveItsTop)
{
    TfrxPageList list;
    for (int i = 0; i < 3; ++i)
        list.AddPage(600, 600, 1.0);
    list.LayoutRows(700);
    const int top2 = list.Item(1).Top;
    // The view's top edge a sixth of a page above page 2: page 2; a quarter above: page 1.
    EXPECT_EQ(list.PageAt(top2 - 100, 0), 1);
    EXPECT_EQ(list.PageAt(top2 - 150, 0), 0);
    EXPECT_EQ(list.PageAt(0, 0), 0);
    EXPECT_EQ(list.PageAt(-500, 0), -1);
    // A click in the gap between pages (x given) falls back on the binary search's page.
    EXPECT_EQ(list.PageAt(top2 - 5, 5), 0);
    EXPECT_EQ(list.PageAt(top2 + 5, list.Item(1).Left + 5), 1);
}

TEST(PreviewLayout, RectanglesMirrorAndFallBackToA4)
{
    TfrxPageList list;
    list.AddPage(300, 400, 1.0);
    list.LayoutRows(700);
    const plat::TRect r = list.PageRect(0, 700, 1.0, false);
    EXPECT_EQ(r.Left, list.Item(0).Left);
    EXPECT_EQ(r.Right, r.Left + 300);
    const plat::TRect mirrored = list.PageRect(0, 700, 1.0, true);
    EXPECT_EQ(mirrored.Left, 700 - 300 - list.Item(0).Left);
    const plat::TRect sheet = list.PageRect(5, 1000, 1.0, false);
    EXPECT_EQ(sheet.Left, (1000 - 794) / 2);
    EXPECT_EQ(sheet.Top, 10);
    EXPECT_EQ(sheet.Right - sheet.Left, 794);
    EXPECT_EQ(sheet.Bottom - sheet.Top, 1123);
    EXPECT_EQ(list.PageRect(-1, 500, 1.0, false).Left, 10);
}

namespace {

// Prepared pages that remember which pages were drawn.
class CountingPages : public TfrxPreviewPages {
public:
    using TfrxPreviewPages::TfrxPreviewPages;
    void DrawPage(int index, plat::TCanvas& canvas, double scaleX, double scaleY, double offsetX,
                  double offsetY) override
    {
        drawn.insert(index);
        TfrxPreviewPages::DrawPage(index, canvas, scaleX, scaleY, offsetX, offsetY);
    }
    std::set<int> drawn;
};

} // namespace

class PreviewWorkspaceTest : public PreparedTest {};

TEST_F(PreviewWorkspaceTest, PaintsOnlyThePagesAroundTheTopAndNeverOverThem)
{
    Template t;
    t.Run(200, 1);
    ASSERT_EQ(t.Pages().GetCount(), 200);
    plat::TMemoryStream stream;
    t.Pages().SaveToStream(stream);
    stream.SetPosition(0);
    CountingPages pages(&t.report);
    pages.LoadFromStream(stream);

    // Thumbnails: many pages in view at once.
    TfrxPreviewWorkspace workspace(nullptr);
    workspace.resize(800, 4000);
    workspace.SetPreviewPages(&pages);
    workspace.SetZoom(0.05);
    for (int i = 0; i < pages.GetCount(); ++i) {
        int w = 0, h = 0;
        pages.GetPageSize(i, w, h);
        workspace.AddPageSize(w, h);
    }
    workspace.LayoutPages(100);
    workspace.UpdateScrollRanges();
    workspace.SetOffsets(0, workspace.PageList().Item(150).Top);
    QImage image(800, 4000, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        plat::TCanvas canvas(&painter);
        workspace.PaintPages(canvas, QRegion(0, 0, 800, 4000), false);
    }
    ASSERT_FALSE(pages.drawn.empty());
    EXPECT_GE(*pages.drawn.begin(), 110);
    EXPECT_LE(*pages.drawn.rbegin(), 190);
    EXPECT_TRUE(pages.drawn.count(150));
    // The page's inside stays white; the background (grey) lies only around it.
    const plat::TRect r = workspace.ClientPageRect(151);
    EXPECT_EQ(image.pixelColor(r.Right - 3, (r.Top + r.Bottom) / 2), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(r.Right + 5, r.Top + 2), QColor(128, 128, 128));

    // Frame only: nothing drawn again.
    pages.drawn.clear();
    int current = 151;
    while (workspace.ClientPageRect(current - 1).Top < 10)
        ++current;
    workspace.SetCurrentPage(current);
    {
        QPainter painter(&image);
        plat::TCanvas canvas(&painter);
        workspace.PaintPages(canvas, QRegion(0, 0, 800, 4000), true);
    }
    EXPECT_TRUE(pages.drawn.empty());

    // The current page's frame: what a 2-pixel pen draws along the outline round the page.
    QImage expected(image.size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    const plat::TRect c = workspace.ClientPageRect(workspace.CurrentPage() - 1);
    {
        plat::TCanvas canvas(&expected);
        canvas.Pen().SetColor(workspace.ActiveFrameColor());
        canvas.Pen().SetWidth(2);
        canvas.Polyline({{c.Left - 1, c.Top - 1},
                         {c.Right + 1, c.Top - 1},
                         {c.Right + 1, c.Bottom + 1},
                         {c.Left - 1, c.Bottom + 1},
                         {c.Left - 1, c.Top - 2}});
    }
    const QColor frame = plat::ToQColor(workspace.ActiveFrameColor());
    int framed = 0, misplaced = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool want = expected.pixelColor(x, y) == frame;
            framed += want;
            misplaced += want != (image.pixelColor(x, y) == frame);
        }
    EXPECT_GT(framed, 20);
    EXPECT_EQ(misplaced, 0);
}

// What the bands answer and do at design time: resize handles and edges, links with objects,
// resizing, their popup menus, their place in the design area and their design look.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPainter>

#include "generation_fixture.h"

using namespace auxreport;
using testsupport::ReportBuilder;

TEST(BandDesign, HandlesEdgesAndLinks)
{
    ReportBuilder t;
    auto* title = t.AddBand<TprHTitleBand>("Title", 40);
    auto* other = t.AddBand<TprHSummaryBand>("Summary", 40);
    auto* column = t.AddVBand<TprVDetailBand>("Column", 60);
    TprMemoObj* a = t.AddMemo(title, "A", "a", 0, 0, 20, 20);
    TprMemoObj* b = t.AddMemo(other, "B", "b", 0, 0, 20, 20);
    EXPECT_EQ(title->DsgnAllowResizeHandles(), 34);
    EXPECT_EQ(title->DsgnAllowResizeSides(), 8);
    EXPECT_EQ(column->DsgnAllowResizeHandles(), 136);
    EXPECT_EQ(column->DsgnAllowResizeSides(), 4);

    bool changed = true;
    title->DsgnAddLink(b, TprObj::ltHeight, changed); // another band's object
    EXPECT_FALSE(changed);
    title->DsgnAddLink(a, TprObj::ltWidth, changed); // not a height link
    EXPECT_FALSE(changed);
    EXPECT_TRUE(title->DsgnAllowLinkWith(a));
    title->DsgnAddLink(a, TprObj::ltHeight, changed);
    EXPECT_TRUE(changed);
    EXPECT_TRUE(title->ResizeObjs.Contains(a));
    EXPECT_FALSE(title->DsgnAllowLinkWith(a)); // already linked
    column->DsgnAddLink(b, TprObj::ltWidth, changed);
    EXPECT_TRUE(changed);
    EXPECT_TRUE(column->ResizeObjs.Contains(b));
}

TEST(BandDesign, ResizingChangesTheSizeAndArrangesThePage)
{
    ReportBuilder t;
    auto* title = t.AddBand<TprHTitleBand>("Title", 40);
    auto* detail = t.AddBand<TprHDetailBand>("Detail", 20);
    t.Page->ArrangeBands();
    EXPECT_EQ(detail->Top, title->Bottom);
    bool changed = false;
    title->DsgnResize(0, 0, 25, 0, changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(title->Height, 65);
    EXPECT_EQ(detail->Top, title->Top + 65);
    // A bottom that would reach the top is refused.
    title->DsgnResize(0, 0, -65, 0, changed);
    EXPECT_FALSE(changed);
    EXPECT_EQ(title->Height, 65);
    auto* column = t.AddVBand<TprVDetailBand>("Column", 60);
    t.Page->ArrangeBands();
    column->DsgnResize(0, 0, 0, -60, changed);
    EXPECT_FALSE(changed);
    column->DsgnResize(0, 0, 0, 15, changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(column->Width, 75);
}

TEST(BandDesign, DetailBandsPlaceTheirHeadersGroupsAndFootersAroundThemselves)
{
    ReportBuilder t;
    auto* footer = t.AddBand<TprHPageFooterBand>("PageFooter", 10);
    auto* detail = t.AddBand<TprHDetailBand>("Detail", 20);
    auto* groupFooter = t.AddBand<TprHGroupFooterBand>("GroupFooter", 5);
    auto* groupHeader = t.AddBand<TprHGroupHeaderBand>("GroupHeader", 6);
    auto* header = t.AddBand<TprHDetailHeaderBand>("DetailHeader", 7);
    auto* title = t.AddBand<TprHTitleBand>("Title", 8);
    TprGroup* group = t.AddGroup("Group", "1", detail);
    groupHeader->SetGroup(group);
    groupFooter->SetGroup(group);
    header->SetDetailBand(detail);
    t.Page->ArrangeBands();
    const plat::TRect area = t.Page->GetDsgnBandsRect();
    EXPECT_EQ(title->Top, area.Top);
    EXPECT_EQ(header->Top, title->Bottom);
    EXPECT_EQ(groupHeader->Top, header->Bottom);
    EXPECT_EQ(detail->Top, groupHeader->Bottom);
    EXPECT_EQ(groupFooter->Top, detail->Bottom);
    EXPECT_EQ(footer->Bottom, area.Bottom);
    EXPECT_EQ(footer->Top, area.Bottom - 10);
    // Vertical bands share the area from its left edge.
    auto* column = t.AddVBand<TprVDetailBand>("Column", 30);
    auto* right = t.AddVBand<TprVPageFooterBand>("Right", 15);
    t.Page->ArrangeBands();
    EXPECT_EQ(column->Left, area.Left);
    EXPECT_EQ(column->Top, area.Top);
    EXPECT_EQ(column->Bottom, area.Bottom);
    EXPECT_EQ(right->Right, area.Right);
}

TEST(BandDesign, PopupMenusByKind)
{
    ReportBuilder t;
    auto* title = t.AddBand<TprHTitleBand>("Title", 40);
    auto* footer = t.AddBand<TprHPageFooterBand>("PageFooter", 20);
    auto* detail = t.AddBand<TprHDetailBand>("Detail", 20);
    auto* vheader = t.AddVBand<TprVGroupHeaderBand>("VGroupHeader", 20);
    auto texts = [](TprBand* band) {
        QMenu menu;
        band->DsgnDefinePopupMenu(&menu);
        return testsupport::MenuTexts(menu);
    };
    EXPECT_EQ(texts(title), (std::vector<std::string>{"Visible*", "Size"}));
    EXPECT_EQ(texts(footer), (std::vector<std::string>{"Visible*", "Size", "-", "Print on first page",
                                                        "Print on last page*", "Print after last band on page"}));
    EXPECT_EQ(texts(detail),
              (std::vector<std::string>{"Visible*", "Size", "-", "Use vertical bands", "Start new page"}));
    EXPECT_EQ(texts(vheader), (std::vector<std::string>{"Visible*", "Size", "-", "Use horizontal bands",
                                                         "Start new page", "Print with detail", "Reprint on each page"}));

    int heard = 0;
    TprNotifyLink link;
    link.OnNotify = [&heard](TprDesignComponent* c) { heard += c != nullptr; };
    t.Report.AddTemplateLink(&link);
    QMenu menu;
    detail->DsgnDefinePopupMenu(&menu);
    EXPECT_TRUE(testsupport::MenuItem(menu, "No change")->isChecked());
    // The modes in their order (long captions are cut to 40 characters and "...").
    QMenu* size = testsupport::MenuItem(menu, "Size")->menu();
    ASSERT_EQ(size->actions().size(), 4);
    EXPECT_EQ(size->actions()[2]->text(), "Size depends from max bottom in objects ...");
    size->actions()[2]->trigger();
    EXPECT_EQ(detail->ResizeMode, TprBand::prbrmMaxResizeObj);
    testsupport::MenuItem(menu, "Start new page")->trigger();
    EXPECT_TRUE(detail->StartNewPage);
    testsupport::MenuItem(menu, "Visible")->trigger();
    EXPECT_FALSE(detail->Visible);
    EXPECT_EQ(heard, 3);
    EXPECT_TRUE(t.Report.TemplateModified());
    t.Report.RemoveTemplateLink(&link);
}

TEST(BandDesign, DesignLookOutlinesTheBandAndSeparatesColumns)
{
    ReportBuilder t;
    auto* detail = t.AddBand<TprHDetailBand>("Detail", 30);
    detail->ColCount = 3;
    QImage image(301, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    detail->DrawDesign(&painter, QRect(0, 0, 300, 30));
    painter.end();
    auto blue = [&](int x, int y) { return image.pixel(x, y) == qRgb(0, 0, 255); };
    // Dotted: some of a line's pixels are drawn, not all.
    auto lineAt = [&](int x) {
        int n = 0;
        for (int y = 5; y < 25; ++y)
            n += blue(x, y);
        return n > 3 && n < 20;
    };
    EXPECT_TRUE(lineAt(0));
    EXPECT_TRUE(lineAt(100));
    EXPECT_TRUE(lineAt(200));
    EXPECT_FALSE(lineAt(150));
    EXPECT_TRUE(blue(50, 0) || blue(51, 0) || blue(52, 0));
    EXPECT_TRUE(blue(50, 29) || blue(51, 29) || blue(52, 29)); // one pixel inside the bottom edge
    // The caption is written in black at the lower left.
    bool black = false;
    for (int y = 10; y < 30; ++y)
        for (int x = 2; x < 60; ++x)
            black = black || qGray(image.pixel(x, y)) < 60;
    EXPECT_TRUE(black);
}

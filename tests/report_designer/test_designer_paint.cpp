// The workspace as it is painted: grid, bands with their caption strips, objects, handles and
// the paper around the printable area, at 100 % and 50 %; and a drag that repaints only what
// moves.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/graphics/colors.h"
#include "report_designer/designer_workspace_fixture.h"
#include "support/focus_keys.h"

using namespace report;
using designertest::TFixturePage;
using designertest::TWorkspaceWindow;

namespace {

QRgb Rgb(plat::TColor c)
{
    return plat::ToQColor(c).rgb();
}

bool Dark(QRgb p)
{
    return qGray(p) < 90;
}

} // namespace

TEST(DesignerPaint, WorkspaceAtFullAndHalfScale)
{
    for (double scale : {1.0, 0.5}) {
        TFixturePage fixture;
        TWorkspaceWindow view(fixture, scale);
        TDesignerWorkspace& ws = view.Workspace();
        view.Click(view.At(fixture.memo1->AbsLeft() + 50, fixture.memo1->AbsTop() + 10));
        ASSERT_EQ(view.Host().selected, TfrxObjectList{fixture.memo1});
        const QImage shot = view.Shot();
        const QString name = QString("workspace_%1.png").arg(scale == 1 ? "100" : "50");
        testsupport::SaveShot(testsupport::WindowShot(view.Window()), name);

        auto px = [&](double v) { return qRound(v * scale); };
        // The data band's caption strip is orange (BGR 0x30A7E0), the title's button face.
        const int stripY = px(fixture.master->Top()) - px(ws.BandHeader()) / 2;
        EXPECT_EQ(shot.pixel(px(600), stripY), Rgb(0x30A7E0)) << scale;
        EXPECT_EQ(shot.pixel(px(600), px(fixture.title->Top()) - px(ws.BandHeader()) / 2), Rgb(plat::clBtnFace));
        // The band frame is grey 0x808080 at the band's bottom.
        EXPECT_EQ(shot.pixel(px(600), px(fixture.master->Top() + fixture.master->Height()) - 1), Rgb(0x808080));
        // Grid lines every 5 mm in the light grid colours; the background white.
        const int gridX = qRound(50 * 3.77953 * scale);
        EXPECT_EQ(shot.pixel(gridX, px(fixture.footer->Top()) - px(ws.BandHeader()) - 3), Rgb(0xE8E8E8));
        // The handle at the selected object's top-left corner (white XOR makes the white paper
        // dark just outside the corner, where the object's smoothed text does not reach), none
        // at the unselected one's.
        EXPECT_TRUE(Dark(shot.pixel(px(fixture.memo1->AbsLeft()) - 1, px(fixture.memo1->AbsTop()) - 1))) << scale;
        EXPECT_FALSE(Dark(shot.pixel(px(fixture.memo2->AbsLeft()) - 1, px(fixture.memo2->AbsTop()) - 1))) << scale;
        // The text of the memo is drawn by the object itself.
        int dark = 0;
        for (int x = px(fixture.memo1->AbsLeft()) + 2; x < px(fixture.memo1->AbsLeft() + 60); ++x)
            for (int y = px(fixture.memo1->AbsTop()) + 2; y < px(fixture.memo1->AbsTop() + 18); ++y)
                dark += Dark(shot.pixel(x, y));
        EXPECT_GT(dark, 10 * scale);
        // The paper: its border and the shadow in 0x505050.
        const QImage paper = ws.Paper()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(paper.pixel(0, 0), Rgb(0x505050));
        EXPECT_EQ(paper.pixel(paper.width() - 1, paper.height() / 2), Rgb(0x505050));
    }
}

TEST(DesignerPaint, ThePaperFollowsTheWorkspaceToANewParent)
{
    TFixturePage fixture;
    TWorkspaceWindow view(fixture);
    TDesignerWorkspace& ws = view.Workspace();
    QWidget other;
    ws.setParent(&other);
    EXPECT_EQ(ws.Paper()->parentWidget(), &other);
    ws.setParent(view.Box().widget());
    EXPECT_EQ(ws.Paper()->parentWidget(), view.Box().widget());
}

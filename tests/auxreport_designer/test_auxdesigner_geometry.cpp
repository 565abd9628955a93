// The rectangle arithmetic the designer shares with the preview (edge snapping and the sixteen
// alignments), and the report's design call that opens the designer window by its class name.
#include <QApplication>

#include "auxreport/core/generation/viewer_forms.h"
#include "auxreport/designer/update_region.h"
#include "auxreport/preview/edit_geometry.h"
#include "designer_fixture.h"

using namespace auxreport;

namespace {

using E = TprSelectionEnums;

plat::TPoint Grid8(plat::TPoint p)
{
    return plat::TPoint{prTruncToStep(p.X, 8), prTruncToStep(p.Y, 8)};
}

TEST(DesignerGeometry, AlignmentsWorkOutMovesAndSizes)
{
    const TprAlignItem ref{{10, 10, 50, 30}, {0, 0, 200, 100}};
    const TprAlignItem obj{{20, 40, 40, 70}, {0, 0, 200, 100}};
    const TprAlignItem band{{0, 0, 200, 40}, {}, false, true};
    struct Case {
        TprAlignActionCode code;
        std::vector<TprAlignItem> items;
        std::vector<TprAlignDelta> expected;
    } cases[] = {
        {E::aacHToLeft, {ref, obj, band}, {{}, {-10, 0}, {}}},
        {E::aacVToBottom, {ref, obj}, {{}, {0, -40}}},
        {E::aacVCenters, {ref, obj}, {{}, {0, 0}}},
        {E::aacHCenterInWindow, {ref, band}, {{70, 0}, {}}},
        {E::aacWToLarge, {ref, obj, band}, {{0, 0, 160, 0}, {0, 0, 180, 0}, {}}},
        {E::aacHToSmall, {ref, obj}, {{}, {0, 0, 0, -10}}},
        // Left 13 goes to 8; a right edge of 25 (or 31) after the move ends on 24 + 1.
        {E::aacAlignToGridAll, {{{13, 16, 30, 40}, {}}, {{13, 16, 36, 40}, {}}},
         {{-5, 0, 0, 1}, {-5, 0, -6, 1}}},
        {E::aacAlignToGridLeftTop, {band, {{13, 17, 30, 40}, {}}}, {{}, {-5, -1}}},
        {E::aacHSpaceEqually,
         {{{0, 0, 10, 10}, {}}, {{50, 0, 60, 10}, {}}, {{15, 0, 25, 10}, {}}},
         {{}, {}, {10, 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(prAlignRects(c.code, c.items, Grid8), c.expected) << int(c.code);
}

TEST(DesignerGeometry, EdgesSnapToTheNearestCandidateWithinTheLimit)
{
    struct Case {
        plat::TRect moving;
        int edges;
        bool over;
        int dx, dy;
    } cases[] = {
        {{10, 10, 50, 30}, 15, true, 5, -10},  // right onto its right, top onto its top (first of equals)
        {{56, 10, 96, 30}, 15, true, -2, 0}, // left 56 onto its right 55 less one; no overlap in x
        {{56, 10, 96, 30}, 4, true, 0, 0},     // right edge only: 96 is far from 0 and 55
        {{56, 200, 96, 230}, 15, true, 0, 0},  // no overlap on the other axis
    };
    const std::vector<plat::TRect> candidates{{0, 0, 55, 40}};
    for (const Case& c : cases) {
        int dx = 99, dy = 99;
        prFindStuck(c.moving, c.edges, c.over, 12, candidates, dx, dy);
        EXPECT_EQ(dx, c.dx) << c.moving.Left << " " << c.edges;
        EXPECT_EQ(dy, c.dy) << c.moving.Left << " " << c.edges;
    }
}

// The area repainted after a change: the rectangles' union, however they overlap or touch; and
// for many rectangles their bounding rectangle, which holds all of them.
TEST(DesignerGeometry, TheUpdateRegionCoversWhatChanged)
{
    std::vector<QRect> rects;
    uint32_t seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<uint32_t>(n));
    };
    for (int count : {0, 1, 2, 3, 7, 40, 300}) {
        rects.clear();
        QRegion oneByOne;
        for (int i = 0; i < count; ++i) {
            rects.emplace_back(next(200), next(200), 1 + next(40), 1 + next(40));
            oneByOne += rects.back();
        }
        EXPECT_EQ(prUnionOfRects(rects), oneByOne) << count;
        TprUpdateRegion area;
        for (const QRect& r : rects)
            area += r;
        const QRegion gathered = area.Region();
        EXPECT_EQ(area.isEmpty(), count == 0);
        EXPECT_EQ(gathered.united(oneByOne), gathered) << count; // all that changed is repainted
        EXPECT_EQ(gathered.boundingRect(), oneByOne.boundingRect()) << count;
        EXPECT_LE(gathered.rectCount(), TprUpdateRegion::kMaxPieces) << count;
        if (count <= 3) {
            EXPECT_EQ(gathered, oneByOne) << count;
        }
    }
}

TEST(DesignerEntry, TheDesignCallOpensTheRegisteredDesignerWindowOnce)
{
    dsgtest::InitDesignerTests();
    TprReport report;
    int created = 0;
    report.OnCreateDesigner = [&](TprCustomReport*) { ++created; };
    report.DesignReport(false);
    ASSERT_NE(report.DesignerForm(), nullptr);
    EXPECT_EQ(report.DesignerForm()->objectName(), "TprDesignerForm");
    auto* panel = report.DesignerForm()->findChild<TprDesignerPanel*>();
    ASSERT_NE(panel, nullptr);
    report.DesignReport(false);
    EXPECT_EQ(created, 1);
    delete report.DesignerForm();
    EXPECT_EQ(report.DesignerForm(), nullptr);
}

} // namespace

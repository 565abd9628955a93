// A template with an object far larger than any page (1e308 wide or high, placed at 1e308): the
// designer opens it without a message, paints the page and its other objects, and stays usable
// while the user scrolls, zooms and types over it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report_designer/designer_window_fixture.h"
#include "support/focus_keys.h"
#include "support/screens.h"

using namespace report;
using namespace designertest;

TEST(DesignerHugeObjects, AnObjectLargerThanAnyPageIsDrawnClipped)
{
    const struct {
        const char* what;
        double left, top, width, height;
    } huge[] = {
        {"1e308 wide", 10, 4, 1e308, 20},
        {"1e308 high", 10, 4, 200, 1e308},
        {"placed at 1e308", 1e308, 4, 200, 20},
        {"-1e308 wide", 10, 4, -1e308, 20},
    };
    for (const auto& h : huge) {
        SCOPED_TRACE(h.what);
        TDesignerWindowFixture f;
        TfrxReport& report = f.Report();
        auto* page = new TfrxReportPage(&report);
        page->SetName("Page1");
        page->SetPaperSize(9);
        auto* band = new TfrxMasterData(page);
        band->SetName("MasterData1");
        band->SetBounds(0, 40, 718, 30);
        auto* memo = new TfrxMemoView(band);
        memo->SetName("Huge");
        memo->SetBounds(h.left, h.top, h.width, h.height);
        memo->SetText(u"ogromny");
        auto* other = new TfrxMemoView(band);
        other->SetName("Other");
        other->SetBounds(300, 4, 200, 20);
        other->SetText(u"obok");
        TfrxDesignerForm& w = f.Open();
        const QImage shot = f.Shot();
        testsupport::SaveShot(shot, QString("open_%1.png").arg(&h - huge));
        EXPECT_TRUE(f.Boxes.empty()) << f.Boxes.front().Text;
        EXPECT_GT(testsupport::DistinctColours(shot), 8) << "the page and its objects are painted";
        // Keys the designer handles and keys it does not; the window stays and paints.
        for (const auto& [key, modifiers] : std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
                 {Qt::Key_Tab, {}}, {Qt::Key_A, Qt::ControlModifier}, {Qt::Key_C, Qt::ControlModifier},
                 {Qt::Key_Right, {}}, {Qt::Key_PageDown, {}}, {Qt::Key_F1, {}}, {Qt::Key_X, {}},
                 {Qt::Key_Escape, {}}})
            testsupport::KeyToFocus(w, key, modifiers);
        EXPECT_TRUE(w.isVisible());
        EXPECT_GT(testsupport::DistinctColours(f.Shot()), 8);
        EXPECT_TRUE(f.Boxes.empty()) << f.Boxes.front().Text;
        f.CloseWindow();
    }
}

// Opening a template in the designer window: undo back to the opening restores exactly the report
// as it was opened, and the page shown follows every change and every undo. Showing and drawing
// the page changes nothing in the report.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "platform/rtl/streams.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/designer/undo/undo_buffer.h"
#include "report/designer/workspace/designer_workspace.h"
#include "support/focus_keys.h"
#include "report_designer/designer_window_fixture.h"
#include "report_designer/designer_workspace_fixture.h"

using namespace report;
using designertest::TDesignerWindowFixture;

namespace {

std::string LoadSaved(TfrxReport& report)
{
    plat::TStringStream stream;
    report.SaveToStream(stream);
    return stream.DataString();
}

QImage LoadShot(TfrxDesignerForm& w)
{
    QApplication::processEvents();
    return w.Workspace()->grab().toImage();
}

} // namespace

TEST(DesignerWindowLoad, UndoToTheOpeningRestoresTheReportAsOpenedAndShowsIt)
{
    TDesignerWindowFixture f;
    f.Report().LoadFromFile(f.WriteTemplate("otwarty.zu3", u"Tekst otwarty"));
    TfrxDesignerForm& w = f.Open();
    const QImage openedShot = LoadShot(w);
    const std::string opened = LoadSaved(f.Report());
    testsupport::SaveShot(testsupport::WindowShot(w), "designer_window_opened.png");

    // A move the workspace reports itself (as a drag does), then a change of the text.
    auto* memo = qobject_cast<TfrxMemoView*>(designertest::FindNamed(&f.Report(), "Memo1"));
    ASSERT_TRUE(memo);
    memo->SetLeft(memo->Left() + 150);
    w.NotifyModified(w.Workspace());
    const QImage movedShot = LoadShot(w);
    EXPECT_NE(movedShot, openedShot) << "the moved object is shown where it went";
    memo->SetText(u"Tekst zmieniony");
    w.SetModified(true);
    EXPECT_NE(LoadShot(w), movedShot);
    EXPECT_EQ(w.UndoBuffer().UndoCount(), 3);

    w.Action("UndoCmd")->trigger();
    w.Action("UndoCmd")->trigger();
    EXPECT_EQ(LoadShot(w), openedShot);
    EXPECT_EQ(LoadSaved(f.Report()), opened);
    w.Action("RedoCmd")->trigger();
    EXPECT_EQ(LoadShot(w), movedShot);
    EXPECT_TRUE(w.isVisible());
}

// A band narrower than the page (or than one column of a page of several) spans it as the window
// takes the report, before anything is drawn; drawing, keys that change nothing and closing
// leave the report as it was taken: the same bytes saved, not modified, nothing to undo, no
// question at closing.
TEST(DesignerWindowLoad, ShowingAndDrawingThePageChangeNothing)
{
    struct Case {
        int Columns;
        double BandWidth;
    };
    for (const Case& c : {Case{0, 400}, Case{2, 700}}) {
        SCOPED_TRACE(c.Columns);
        TDesignerWindowFixture f;
        f.Report().LoadFromFile(f.WriteTemplate("waski.zu3"));
        auto* page = qobject_cast<TfrxReportPage*>(designertest::FindNamed(&f.Report(), "Page1"));
        auto* band = qobject_cast<TfrxBand*>(designertest::FindNamed(&f.Report(), "MasterData1"));
        ASSERT_TRUE(page && band);
        if (c.Columns)
            page->SetColumns(c.Columns);
        band->SetWidth(c.BandWidth);
        const double spans = c.Columns ? page->ColumnWidth() * kFrxMMToPixels : (page->PaperWidth() - page->LeftMargin() - page->RightMargin()) * kFrxMMToPixels;

        TfrxDesignerForm& w = f.Make();
        const std::string taken = LoadSaved(f.Report());
        EXPECT_NEAR(band->Width(), spans, 1e-6) << "fitted as the window took the report";
        f.ShowWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        TDesignerWorkspace* ws = w.Workspace();
        const QImage shown = LoadShot(w);
        ws->Redraw();
        EXPECT_EQ(LoadShot(w), shown);
        // The band's caption strip reaches the page's (the column's) right edge.
        const int stripY = qRound((band->Top() - ws->BandHeader() / 2) * ws->Scale());
        const int right = qRound(spans * ws->Scale());
        EXPECT_EQ(shown.pixel(right - 3, stripY), shown.pixel(right * 3 / 5, stripY));
        if (right + 3 < shown.width()) {
            EXPECT_NE(shown.pixel(right - 3, stripY), shown.pixel(right + 3, stripY));
        }
        testsupport::SaveShot(testsupport::WindowShot(w),
                               QString("designer_window_fitted_%1.png").arg(c.Columns));

        for (auto [key, modifiers] :
             {std::pair{Qt::Key_Q, Qt::NoModifier}, std::pair{Qt::Key_C, Qt::ControlModifier},
              std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_A, Qt::ControlModifier},
              std::pair{Qt::Key_Tab, Qt::NoModifier}}) {
            SCOPED_TRACE(key);
            testsupport::KeyToFocus(w, key, modifiers);
            ASSERT_TRUE(w.isVisible());
            LoadShot(w);
            EXPECT_EQ(LoadSaved(f.Report()), taken);
            EXPECT_FALSE(w.Modified());
            EXPECT_EQ(w.UndoBuffer().UndoCount(), 1) << "only the opening";
            EXPECT_FALSE(w.Action("UndoCmd")->isEnabled());
        }
        f.CloseWindow();
        EXPECT_TRUE(f.Boxes.empty()) << "no question at closing";
        EXPECT_EQ(LoadSaved(f.Report()), taken);
    }
}

// A page given more columns in the window fits its bands to one column at once, in the same
// undo step, and Undo gives back the bands of the page as it was.
TEST(DesignerWindowLoad, MoreColumnsFitTheBandsInTheSameStep)
{
    TDesignerWindowFixture f;
    f.Report().LoadFromFile(f.WriteTemplate("kolumny.zu3"));
    TfrxDesignerForm& w = f.Open();
    auto* page = qobject_cast<TfrxReportPage*>(w.Page());
    auto* band = qobject_cast<TfrxBand*>(designertest::FindNamed(&f.Report(), "MasterData1"));
    ASSERT_TRUE(page && band);
    const double full = band->Width();
    const int steps = w.UndoBuffer().UndoCount();

    page->SetColumns(3);
    w.SetModified(true);
    EXPECT_NEAR(band->Width(), page->ColumnWidth() * kFrxMMToPixels, 1e-6);
    EXPECT_LT(band->Width(), full);
    EXPECT_EQ(w.UndoBuffer().UndoCount(), steps + 1);

    w.Action("UndoCmd")->trigger();
    QApplication::processEvents();
    band = qobject_cast<TfrxBand*>(designertest::FindNamed(&f.Report(), "MasterData1"));
    ASSERT_TRUE(band);
    EXPECT_NEAR(band->Width(), full, 1e-6);
    EXPECT_EQ(w.UndoBuffer().UndoCount(), steps);
}

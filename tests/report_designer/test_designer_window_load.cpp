// Opening a template in the designer window: undo back to the opening restores exactly the report
// as it was opened, and the page shown follows every change and every undo.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/rtl/streams.h"
#include "report/core/model/objects/memo_view.h"
#include "report/designer/undo/undo_buffer.h"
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
    designertest::KeepShot(testsupport::WindowShot(w), "designer_window_opened.png");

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
    // The page is drawn first: drawing stretches the bands to the page's width, as it did
    // when the window opened.
    EXPECT_EQ(LoadShot(w), openedShot);
    EXPECT_EQ(LoadSaved(f.Report()), opened);
    w.Action("RedoCmd")->trigger();
    EXPECT_EQ(LoadShot(w), movedShot);
    EXPECT_TRUE(w.isVisible());
}

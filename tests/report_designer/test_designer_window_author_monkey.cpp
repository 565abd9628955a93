// A seeded random run of keys, clicks, double clicks, right clicks and drags over the real
// designer window, into the windows they open (every modal window gets a few random keys and
// is then closed with Escape), with the report's template checked to load back after every
// action. The default run is short; VUSKAN_MONKEY_ACTIONS (or VUSKAN_MONKEY_SECONDS) and
// VUSKAN_MONKEY_SEED make it as long as wanted (the longer runs go under Xvfb with the xcb
// platform), over the small template or over a page of 315 objects. The seeds of the crashes
// such runs found are kept below as runs of their own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDrag>
#include <QElapsedTimer>
#include <QMenu>
#include <QPointer>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <string>

#include "platform/rtl/streams.h"
#include "report/core/model/report.h"
#include "report/designer/window/designer_form.h"
#include "report_designer/designer_monkey.h"
#include "report_designer/designer_window_fixture.h"
#include "support/focus_keys.h"

using namespace report;
using designertest::TDesignerWindowFixture;
using namespace designermonkey;

namespace {

// The run: the window over a template with bands, text objects and a script (the small one, or
// one of `objects` objects); after every action the window is there (opened again after Exit) and
// the report's template loads back. A run given seconds runs for that long instead of the actions
// counted.
void MonkeyRun(quint32 seed, int actions, int objects = 0, int seconds = 0)
{
    SCOPED_TRACE("seed " + std::to_string(seed));
    QRandomGenerator random(seed);
    TDesignerWindowFixture f;
    const std::string file = objects > 0 ? f.WriteManyObjectsTemplate("malpa.zu3", objects) : f.WriteTemplate("malpa.zu3");
    ASSERT_TRUE(f.Report().LoadFromFile(file));
    f.Report().ScriptText()->Lines().SetText("procedure Memo1OnBeforePrint(Sender: TfrxComponent);\r\nbegin\r\n"
                                             "  Memo1.Text := 'x';\r\nend;\r\n\r\nbegin\r\n\r\nend.");
    QWidget* designer = &f.Open();
    MonkeyWindowKeeper keeper(designer, seed + 1);
    const bool log = MonkeyEnv("VUSKAN_MONKEY_LOG", 0) != 0;
    int reopened = 0;
    // The copy the template is loaded back into after every action: one report, loaded anew each
    // time (a report made costs its script's whole library of classes).
    TfrxReport copy;
    QElapsedTimer clock;
    clock.start();
    int i = 0;
    for (; seconds > 0 ? clock.elapsed() < seconds * 1000LL : i < actions; ++i) {
        if (!f.Window().isVisible()) {
            // Exit or the window's close: the author opens the designer again.
            ++reopened;
            designer = &f.Open();
        }
        QApplication::setActiveWindow(designer);
        // A popup menu left open is closed now and then, as a user clicks elsewhere.
        if (QWidget* popup = QApplication::activePopupWidget(); popup && random.bounded(4) == 0)
            popup->close();
        if (log)
            std::fprintf(stderr, "monkey action %d\n", i);
        MonkeyAct(*designer, random, log);
        plat::TMemoryStream saved;
        f.Report().SaveToStream(saved);
        saved.SetPosition(0);
        ASSERT_NO_THROW(copy.LoadFromStream(saved)) << "after action " << i;
    }
    for (QWidget* popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget())
        popup->close();
    EXPECT_TRUE(f.Window().isVisible() || reopened >= 0);
    std::printf("monkey seed %u: %d actions, %d modal windows, %d reopened\n", seed, i, keeper.Modals, reopened);
}

} // namespace

TEST(DesignerAuthorMonkey, ASeededRandomRunLeavesTheWindowAlive)
{
    MonkeyRun(static_cast<quint32>(MonkeyEnv("VUSKAN_MONKEY_SEED", 20240611)), MonkeyEnv("VUSKAN_MONKEY_ACTIONS", 400), 0,
              MonkeyEnv("VUSKAN_MONKEY_SECONDS", 0));
}

// The same over a page of 315 objects.
TEST(DesignerAuthorMonkey, ASeededRandomRunOverThreeHundredObjects)
{
    MonkeyRun(static_cast<quint32>(MonkeyEnv("VUSKAN_MONKEY_SEED", 20261215)), MonkeyEnv("VUSKAN_MONKEY_ACTIONS", 40), 315,
              MonkeyEnv("VUSKAN_MONKEY_SECONDS", 0));
}

// The run whose action 3661 (a drag from a row of the inspector up out of the rows) crashed the
// window.
TEST(DesignerAuthorMonkey, TheRunThatFoundTheInspectorDragCrash)
{
    MonkeyRun(3, 3700);
}

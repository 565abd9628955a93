// A template whose preview click handler, or a button of a form that handler shows, calls
// Report.ShowReport and goes on for a while (a loop, Application.ProcessMessages, a modal form of
// its own), switches on the old-style progress first, or shows a report it made that frees itself
// from its own main block: the clerk clicks the text object in the modal preview and in the
// designer's Preview. The handler that shows its report again goes on past the preparation
// timer; the preparation waits until the handler has returned (the script records the order: the
// main block runs again only after the handler's end) and the preview shows the pages again, or
// it is refused with the script's error on the line of Report.ShowReport; a
// report that frees itself goes once its show is over. The program goes on; the designer too. The
// languages take turns. The same again under Xvfb with openbox.
#include <gtest/gtest.h>

#include "handler_shows.h"
#include "report_designer/designer_window_fixture.h"
#include "support/focus_keys.h"
#include "support/screens.h"
#include "support/xvfb_rerun.h"

using namespace report;
using namespace designertest;

namespace {

enum class TShowPlace { ModalPreview, DesignerPreview };

struct TShowCase {
    TShowTrigger trigger;
    TShowWhere where;
    std::string language;
    std::string What() const
    {
        return std::string(TriggerName(trigger)) + (where == TShowWhere::PreviewClick ? ", preview click" : ", form button") +
               ", " + language;
    }
};

std::vector<TShowCase> ShowCases()
{
    std::vector<TShowCase> cases;
    int turn = 0;
    for (TShowWhere where : {TShowWhere::PreviewClick, TShowWhere::FormButton})
        for (TShowTrigger trigger : kShowTriggers)
            cases.push_back({trigger, where, testsupport::kScriptLanguages[turn++ % 4]});
    return cases;
}

class HandlerShows : public ::testing::Test {
protected:
    // Runs the case in the place: the clerk clicks, and when it is over the preview is looked at.
    void Run(TShowPlace place, const TShowCase& c, int index)
    {
        SCOPED_TRACE(c.What());
        TDesignerWindowFixture f;
        std::vector<std::string> boxes;
        frxSetMessageBoxHook([&boxes](const std::string& text, const std::string&, int) {
            boxes.push_back(text);
            return static_cast<int>(IDOK);
        });
        const std::string selfFreeing = f.Temp.file("sam.zu3");
        SaveSelfFreeingTemplate(selfFreeing, c.language);
        TfrxReport& report = f.Report();
        BuildHandlerShowsReport(report, c.language, c.trigger, c.where, selfFreeing, true);
        frxGlobalVariables().SetVariable("Tick", plat::Variant(0));
        frxGlobalVariables().SetVariable("Order", plat::Variant(std::string()));
        report.SetFileName(f.Temp.file("klik.zu3"));
        const std::string script = report.ScriptText()->Lines().Text();

        THandlerClerk clerk(report, c.where, [&boxes] { return !boxes.empty(); });
        int ink = -1;
        clerk.Look = [&](TfrxPreviewForm& form) {
            ink = testsupport::PreviewPageInk(form);
            testsupport::SaveShot(form.grab().toImage(),
                                  QString("case_%1_%2.png").arg(place == TShowPlace::ModalPreview ? "modal" : "designer").arg(index));
        };
        if (place == TShowPlace::ModalPreview) {
            report.PreviewOptions()->SetModal(true);
            report.PreviewOptions()->SetMaximized(false);
            report.ShowReport(true); // returns once the clerk has closed the preview
        } else {
            TfrxDesignerForm& w = f.Open();
            f.OnPreview = [](TfrxReport& r) { r.ShowReport(); };
            testsupport::KeyToFocus(w, Qt::Key_P, Qt::ControlModifier); // returns once the preview closed
            EXPECT_TRUE(w.isVisible());
            const QImage page = f.Shot();
            EXPECT_GT(testsupport::DistinctColours(page), 3) << "the designer draws its page";
            f.CloseWindow();
        }
        EXPECT_TRUE(clerk.Finished()) << "the clerk did not get through the case";
        // Whatever the case left to be freed goes from the event loop.
        QTest::qWait(100);

        const bool refused = c.trigger == TShowTrigger::OldStyle;
        std::string shown;
        for (const std::string& box : boxes)
            shown += box + "\n";
        if (refused) {
            const std::string at = "Script error at " + std::to_string(RefusedLine(script, c.where)) + ":";
            EXPECT_NE(shown.find(at), std::string::npos) << "[" << shown << "]\n" << script;
            EXPECT_NE(shown.find(kRefusedWhileRunning), std::string::npos) << "[" << shown << "]";
        } else {
            EXPECT_EQ(shown, "");
            EXPECT_TRUE(clerk.HandlerDone());
        }
        // The report shown again from the handler was prepared once the handler had returned, not
        // under it (the handler lasted past the preparation timer); no other case prepares it again.
        const std::string order = plat::VarToStr(frxGlobalVariables().GetVariable("Order"));
        if (ShowsAgain(c.trigger)) {
            EXPECT_EQ(order, "PHP");
            EXPECT_EQ(plat::VarToStr(frxGlobalVariables().GetVariable("Tick")), "1") << "the handler ended before the timer";
        } else {
            EXPECT_EQ(std::count(order.begin(), order.end(), 'P'), 1) << order;
        }
        if (c.trigger != TShowTrigger::SelfFreeingOld && c.trigger != TShowTrigger::SelfFreeingShown) {
            EXPECT_GT(ink, 200) << "the preview does not show the pages";
        } else {
            // The report that freed itself is gone, and its window with it.
            EXPECT_THROW(script::fsVariantToObject(frxGlobalVariables().GetVariable("Sam")), plat::EInvalidCast);
            EXPECT_TRUE(testsupport::OpenPreviews().empty());
        }
        frxGlobalVariables().Clear();
        frxSetMessageBoxHook({});
    }

    void RunAll(TShowPlace place)
    {
        const std::vector<TShowCase> cases = ShowCases();
        for (size_t i = 0; i < cases.size(); ++i)
            Run(place, cases[i], static_cast<int>(i));
    }
};

} // namespace

TEST_F(HandlerShows, InTheModalPreview) { RunAll(TShowPlace::ModalPreview); }

TEST_F(HandlerShows, InTheDesignersPreview) { RunAll(TShowPlace::DesignerPreview); }

// The clerk closes the designer's preview while the handler that showed the report again waits on
// its own modal form: the preparation that waited for the handler is not made once the handler
// has returned, after the Preview (it would load the template again under the open designer).
// Found by the random run (seed 11, under Xvfb with openbox and the address sanitizer).
TEST_F(HandlerShows, APreviewClosedWhileItsHandlerRunsIsNotPreparedAfterwards)
{
    TDesignerWindowFixture f;
    frxSetMessageBoxHook([](const std::string&, const std::string&, int) { return static_cast<int>(IDOK); });
    TfrxReport& report = f.Report();
    BuildHandlerShowsReport(report, "PascalScript", TShowTrigger::ModalForm, TShowWhere::PreviewClick, {});
    TfrxDesignerForm& w = f.Open();
    f.OnPreview = [](TfrxReport& r) { r.ShowReport(); };
    int step = 0;
    QPointer<TfrxPreviewForm> preview;
    QTimer clerk;
    QObject::connect(&clerk, &QTimer::timeout, [&] {
        if (step == 0) {
            preview = dynamic_cast<TfrxPreviewForm*>(report.PreviewForm());
            if (!preview || !preview->isVisible() || report.Preparing() || report.PreparationTimer().isActive())
                return;
            const QPoint at = ClickableMemoPoint(*preview);
            if (at.x() < 0)
                return;
            step = 1;
            QPointer<QWidget> viewport = preview->Preview()->Workspace()->viewport();
            QTimer::singleShot(0, [viewport, at] {
                if (viewport)
                    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
            });
        } else if (QWidget* wait = ScriptWindow(QString::fromUtf8(kWaitCaption)); wait && step == 1) {
            step = 2;
            if (preview)
                preview->close(); // while the handler waits on its form
            wait->close();
        }
    });
    clerk.start(20);
    testsupport::KeyToFocus(w, Qt::Key_P, Qt::ControlModifier); // returns once the preview closed
    clerk.stop();
    EXPECT_EQ(step, 2);
    int preparedAfter = 0;
    report.OnBeginDoc = [&preparedAfter](TfrxReport&) { ++preparedAfter; };
    QTest::qWait(300);
    EXPECT_EQ(preparedAfter, 0) << "the report was prepared after its preview had closed";
    EXPECT_FALSE(report.PreparationTimer().isActive());
    EXPECT_TRUE(w.isVisible());
    f.CloseWindow();
    frxGlobalVariables().Clear();
    frxSetMessageBoxHook({});
}

TEST(HandlerShowsWindowManager, UnderXvfbWithOpenbox)
{
    const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb("HandlerShows.*", 3);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}

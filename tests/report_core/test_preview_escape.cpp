// Escape pressed on a report's preview as a clerk presses it: at once, before the report has
// started; while the report is being made; twice quickly. The preview closes (a run going on is
// stopped first), nothing of the report is made after the window has gone, and the next preview
// of the same report shows all its pages, page 1 on the screen as it is drawn alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <string>

#include "platform/graphics/canvas.h"
#include "preview_run_fixture.h"
#include "platform/gui/file_dialog.h"
#include "report/core/preview/preview.h"
#include "report/core/preview/preview_dialog.h"
#include "report/core/preview/preview_workspace.h"
#include "report/core/printing/print_dialog.h"
#include "support/random_input.h"
#include "support/screens.h"

using namespace report;
using namespace enginetest;
using plat::Variant;

namespace {

// A list long enough to be stopped half-way: about a hundred pages.
constexpr int kEscapeListRows = 5000;

// When Escape is pressed: the window is shown and its report waits for its start, or the report
// is being made and some of its pages are shown.
enum class EscapeMoment { BeforeTheRun, DuringTheRun };

struct EscapeCase {
    const char* name;
    bool modal;
    EscapeMoment moment;
    int presses;
};

// What the test saw when it pressed Escape.
struct EscapePressed {
    bool pressed = false;    // at the moment asked for (else the window was closed after its run)
    bool focusInside = false; // the keys went to a focused widget of the preview
    int runsBefore = 0;       // runs of the report begun until then (with one going on)
    bool rescued = false;     // the window did not close: the test closed it
};

class PreviewEscape : public TPreviewRunTest {
protected:
    PreviewEscape() : TPreviewRunTest({"N"}, NumberedRows(kEscapeListRows), "[DS.\"N\"]", true)
    {
        r->OnBeginDoc = [this](TfrxReport&) { ++runs; };
    }

    // Shows the report and presses Escape on the preview's focused widget at the moment asked for,
    // `presses` times in a row. When the moment passed unseen (a busy machine let the run start
    // before the window was seen), the window is closed with Escape after its run and `pressed`
    // stays false. Returns when the preview has gone; a window that does not close is closed
    // 20 s after the keys so that the test fails instead of hanging.
    EscapePressed ShowAndPressEscape(const EscapeCase& c)
    {
        r->PreviewOptions()->SetModal(c.modal);
        EscapePressed seen;
        bool closing = false;
        QPointer<TfrxPreviewForm> shown;
        QTimer rescue;
        rescue.setSingleShot(true);
        QObject::connect(&rescue, &QTimer::timeout, [&] {
            seen.rescued = true;
            r->SetTerminated(true);
            if (shown)
                shown->Close();
        });
        QTimer poll;
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* form = dynamic_cast<TfrxPreviewForm*>(r->PreviewForm());
            if (seen.pressed || closing || !form || !form->isVisible())
                return;
            QWidget* focus = QApplication::focusWidget();
            if (!focus || focus->window() != form)
                return;
            const bool waiting = r->PreparationTimer().isActive() && !r->Preparing();
            const bool running = r->Preparing() && r->PreviewPages()->GetCount() >= 5;
            const bool now = c.moment == EscapeMoment::BeforeTheRun ? waiting : running;
            if (!now && (waiting || r->Preparing()))
                return;
            shown = form;
            seen.pressed = now;
            closing = !now;
            seen.focusInside = true;
            seen.runsBefore = runs;
            for (int i = 0; i < (now ? c.presses : 1); ++i)
                if (QWidget* target = QApplication::focusWidget(); target && target->window() == form)
                    QTest::keyClick(target, Qt::Key_Escape);
            rescue.start(20000);
        });
        poll.start();
        r->ShowReport(true); // a modal preview returns when it has closed
        EXPECT_TRUE(QTest::qWaitFor([&] { return (seen.pressed || closing) && !r->PreviewForm(); }, 60000))
            << "the preview is still there";
        poll.stop();
        rescue.stop();
        return seen;
    }

    // A preview of the whole list: it is made to its last row, names page 1 of all and shows it;
    // Escape closes it.
    void SecondPreviewShowsTheWholeList()
    {
        r->PreviewOptions()->SetModal(true);
        const int runsBefore = runs;
        int total = 0, mismatch = -2;
        std::string status, lastRow;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* form = dynamic_cast<TfrxPreviewForm*>(r->PreviewForm());
            if (mismatch != -2 || !form || !form->isVisible() || r->PreparationTimer().isActive() || r->Preparing())
                return;
            total = r->PreviewPages()->GetCount();
            status = form->StatusPanels[0]->text().toStdString();
            if (total > 0)
                lastRow = PageTexts(*r->PreviewPages(), total - 1).back();
            mismatch = PageMismatch(*r, *form, "second-preview.png");
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && focus->window() == form ? focus : form, Qt::Key_Escape);
        });
        poll.start();
        r->ShowReport(true);
        poll.stop();
        EXPECT_EQ(r->PreviewForm(), nullptr);
        EXPECT_FALSE(r->Terminated());
        EXPECT_EQ(runs, runsBefore + 1);
        EXPECT_GT(total, 50);
        EXPECT_EQ(lastRow, std::to_string(kEscapeListRows));
        EXPECT_EQ(status, "Page 1 of " + std::to_string(total));
        EXPECT_EQ(mismatch, 0);
    }

    int runs = 0;
};

} // namespace

TEST_F(PreviewEscape, EscapeClosesThePreviewAndTheNextPreviewWorks)
{
    const EscapeCase cases[] = {
        {"at once, modal", true, EscapeMoment::BeforeTheRun, 1},
        {"at once, twice, modal", true, EscapeMoment::BeforeTheRun, 2},
        {"during the run, modal", true, EscapeMoment::DuringTheRun, 1},
        {"during the run, twice, modal", true, EscapeMoment::DuringTheRun, 2},
        {"at once, not modal", false, EscapeMoment::BeforeTheRun, 1},
        {"at once, twice, not modal", false, EscapeMoment::BeforeTheRun, 2},
        {"during the run, not modal", false, EscapeMoment::DuringTheRun, 1},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EscapePressed seen;
        // On a busy machine the run may start before the window is seen: the moment is tried
        // again.
        for (int attempt = 0; attempt < 20 && !seen.pressed && !HasFailure(); ++attempt)
            seen = ShowAndPressEscape(c);
        ASSERT_TRUE(seen.pressed) << "the moment was never seen";
        EXPECT_TRUE(seen.focusInside);
        EXPECT_FALSE(seen.rescued) << "Escape did not close the preview";
        // Nothing of the report is made once its window has gone.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !r->PreparationTimer().isActive() && !r->Preparing(); }, 60000));
        EXPECT_EQ(runs, seen.runsBefore) << "the report was made after its preview closed";
        if (c.moment == EscapeMoment::BeforeTheRun) {
            EXPECT_EQ(r->PreviewPages()->GetCount(), 0);
        } else {
            EXPECT_TRUE(r->Terminated());
            EXPECT_LT(r->PreviewPages()->GetCount(), kEscapeListRows / 60);
        }
        SecondPreviewShowsTheWholeList();
    }
}

// Random keys, clicks, drags and title-bar closes over the modal preview from the moment it shows
// (while its report waits to start), while it is made and after: whenever the preview has closed,
// the report is made no more, and every run began for a preview on the screen. The preview is
// shown again until the steps are done (VUSKAN_RANDOM_STEPS, VUSKAN_RANDOM_SEED for longer or
// other runs).
TEST_F(PreviewEscape, RandomInputFromTheMomentThePreviewShows)
{
    frxPrintDialogHook() = [](TfrxPrintOptionValues&, int, int) { return false; };
    plat::SetFileDialogHook([](const plat::TFileDialogRequest&) { return plat::TFileChoice{}; });
    frxPreviewModalHook() = [](TfrxPreviewDialog&) {};
    int unseenRuns = 0;
    r->OnBeginDoc = [&](TfrxReport& report) {
        ++runs;
        if (!report.PreviewForm() || !report.PreviewForm()->isVisible())
            ++unseenRuns;
    };
    const unsigned seed = testsupport::RandomSeed(9101);
    // Every other preview gets the input once its report has started, so that runs are met too
    // and not only previews closed before theirs.
    bool atOnce = true;
    testsupport::RandomInput input(seed, testsupport::RandomSteps(400), [&]() -> QWidget* {
        QWidget* form = r->PreviewForm();
        const bool started = r->Preparing() || r->PreviewPages()->GetCount() > 0;
        return form && form->isVisible() && (atOnce || started) ? form : nullptr;
    });
    input.Start();
    int shown = 0;
    for (; !input.Done() && !HasFailure(); ++shown) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", preview " + std::to_string(shown) + " from step " +
                     std::to_string(input.Steps()));
        atOnce = shown % 2 == 0;
        // When the steps are done the preview left open is closed, its run stopped first.
        QTimer end;
        QObject::connect(&end, &QTimer::timeout, [&] {
            if (input.Done() && r->PreviewForm()) {
                r->SetTerminated(true);
                r->PreviewForm()->Close();
            }
        });
        end.start(50);
        r->ShowReport(true);
        end.stop();
        EXPECT_EQ(r->PreviewForm(), nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !r->PreparationTimer().isActive() && !r->Preparing(); }, 60000));
        EXPECT_EQ(unseenRuns, 0) << "a run began with no preview on the screen";
    }
    EXPECT_GT(runs, 0);
    RecordProperty("steps", input.Steps());
    RecordProperty("previews", shown);
    frxPrintDialogHook() = nullptr;
    plat::SetFileDialogHook(nullptr);
    frxPreviewModalHook() = nullptr;
}

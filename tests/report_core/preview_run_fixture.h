#pragma once
// A one-memo list whose run the test watches in its preview window, and the title bar's close
// sent to that window while the run goes on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <ctime>
#include <functional>
#include <optional>

#include "engine_fixture.h"
#include "platform/graphics/canvas.h"
#include "report/core/preview/preview.h"
#include "report/core/preview/preview_form.h"
#include "report/core/preview/preview_workspace.h"
#include "support/screens.h"
#include "report/core/util/messages.h"

namespace enginetest {

// One numbered row per number from 1 to count, for a list of one field.
inline std::vector<std::vector<plat::Variant>> NumberedRows(int count)
{
    std::vector<std::vector<plat::Variant>> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({plat::Variant(i)});
    return rows;
}

// The preview form registered, message boxes answered OK, the preview shown at its normal size,
// modal or not.
class TPreviewRunTest : public ::testing::Test, public TOneMemoList {
protected:
    TPreviewRunTest(const std::vector<std::string>& fields, std::vector<std::vector<plat::Variant>> rows,
                    const std::string& text, bool modal)
        : TOneMemoList(fields, std::move(rows), text)
    {
        report::frxRegisterPreviewForm();
        report::frxSetMessageBoxHook([](const std::string&, const std::string&, int) { return report::IDOK; });
        r->PreviewOptions()->SetModal(modal);
        r->PreviewOptions()->SetMaximized(false);
    }
    ~TPreviewRunTest() override { report::frxSetMessageBoxHook(nullptr); }
};

// A numbered list whose script the test sets, previewed in a window of its own as a clerk
// previews it; the texts of the message boxes its runs show are kept.
class TScriptPreviewTest : public ::testing::Test, public TOneMemoList {
protected:
    explicit TScriptPreviewTest(int rows) : TOneMemoList({"N"}, NumberedRows(rows), "[DS.\"N\"]")
    {
        report::frxRegisterPreviewForm();
        report::frxSetMessageBoxHook([this](const std::string& text, const std::string&, int) {
            shown += text;
            return report::IDOK;
        });
        r->EngineOptions()->SetNewSilentMode(report::TfrxEngineOptions::simMessageBoxes);
        r->PreviewOptions()->SetModal(false);
        r->PreviewOptions()->SetMaximized(false);
    }
    ~TScriptPreviewTest() override
    {
        report::frxSetMessageBoxHook(nullptr);
        if (QWidget* form = r->PreviewForm())
            form->close();
        QApplication::processEvents();
    }
    // Previews the report and waits (with a bound) for its run's end; the message shown (empty:
    // none).
    std::string Preview()
    {
        shown.clear();
        r->ShowReport(true);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !r->Preparing() && !r->PreparationTimer().isActive(); }, 120000));
        QApplication::processEvents();
        return shown;
    }
    std::string shown;
};

// The page the preview window shows is the page drawn alone: the count of differing pixels of
// its visible part (-1 when none of it is visible). The window is kept as the shot named.
inline int PageMismatch(TfrxReport& report, report::TfrxPreviewForm& form, const char* shot)
{
    QApplication::processEvents();
    report::TfrxPreviewWorkspace& workspace = *form.Preview()->Workspace();
    const int page = form.Preview()->PageNo();
    const plat::TRect box = workspace.ClientPageRect(page - 1);
    const QRect sheet(box.Left, box.Top, box.Right - box.Left, box.Bottom - box.Top);
    const QRect visible = sheet.intersected(workspace.viewport()->rect()).adjusted(1, 1, -1, -1);
    if (visible.isEmpty())
        return -1;
    QImage alone(sheet.size(), QImage::Format_RGB32);
    alone.fill(Qt::white);
    {
        QPainter painter(&alone);
        plat::TCanvas canvas(&painter);
        report.PreviewPages()->DrawPage(page - 1, canvas, workspace.Zoom(), workspace.Zoom(), 0, 0);
    }
    const QImage screen = form.screen()->grabWindow(form.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(testsupport::SaveShot(screen, shot));
    const QPoint origin = workspace.viewport()->mapTo(&form, QPoint(0, 0));
    int differing = 0;
    for (int y = visible.top(); y <= visible.bottom(); ++y)
        for (int x = visible.left(); x <= visible.right(); ++x)
            differing += screen.pixel(origin + QPoint(x, y)) != alone.pixel(x - sheet.left(), y - sheet.top());
    return differing;
}

struct TitleBarClose {
    bool sent = false;    // the close reached the window
    bool rescued = false; // the close did not end the run: the test ended it
    std::chrono::milliseconds took{0}; // from the close to the end of the run
};

// Processor time this thread has spent so far.
inline std::chrono::nanoseconds ThreadProcessorTime()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// Ends the report's run once this thread has worked 20 s of processor time since it was made, so
// that a test of a stop that does not stop fails instead of hanging; a busy machine makes a run
// slower, never more costly. Looks every 10 ms of the event loop, which the run lets in.
class TRunRescue {
public:
    explicit TRunRescue(TfrxReport& report) : start_(ThreadProcessorTime())
    {
        QObject::connect(&poll_, &QTimer::timeout, [this, &report] {
            if (ThreadProcessorTime() - start_ < std::chrono::seconds(20))
                return;
            rescued_ = true;
            report.SetTerminated(true);
            poll_.stop();
        });
        poll_.start(10);
    }
    bool Rescued() const { return rescued_; }

private:
    std::chrono::nanoseconds start_;
    QTimer poll_;
    bool rescued_ = false;
};

// Shows the report (its preview modal) and, once `running` says the run is under way in the
// preview window, closes that window as the window manager asks: the platform window's close, a
// spontaneous close event. Returns when ShowReport has returned. A run the close does not end is
// ended once it has worked 20 s of processor time after it (a busy machine makes the end
// slower, not more costly), so that the test fails instead of hanging.
inline TitleBarClose ShowAndCloseByTheTitleBar(TfrxReport& report,
                                               const std::function<bool(report::TfrxPreviewForm&)>& running)
{
    using Clock = std::chrono::steady_clock;
    TitleBarClose close;
    Clock::time_point sentAt, endedAt;
    std::optional<TRunRescue> rescue;
    bool ended = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (close.sent) {
            if (!ended && !report.Preparing()) {
                ended = true;
                endedAt = Clock::now();
            }
            return;
        }
        auto* form = dynamic_cast<report::TfrxPreviewForm*>(report.PreviewForm());
        if (!form || !form->windowHandle() || !running(*form))
            return;
        close.sent = true;
        sentAt = Clock::now();
        rescue.emplace(report);
        form->windowHandle()->close();
    });
    poll.start();
    report.ShowReport(true); // returns when the modal preview has closed
    poll.stop();
    close.rescued = rescue && rescue->Rescued();
    if (!ended)
        endedAt = Clock::now();
    if (close.sent)
        close.took = std::chrono::duration_cast<std::chrono::milliseconds>(endedAt - sentAt);
    return close;
}

} // namespace enginetest

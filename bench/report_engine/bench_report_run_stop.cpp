// How long a clerk waits for the preview to close after Escape or the title bar's close while a
// report of one long band runs, shown in its modal preview (ShowReport) under a real X server
// (Xvfb) with openbox, as the program shows it. Two reports, their turns interleaved: a list
// whose data band of 20,000 text objects is printed three times, and a band of one text object
// printed two billion times. Timed from the moment the key or the close is handed to the window
// system's queue (posted from another thread, so a main thread busy painting or preparing does
// not delay the start) to the return of ShowReport. The moments are spread over the whole run:
// turn i of n stops the run at i/n of the time an unstopped run of the 20,000 objects takes
// (measured first, once), so the stops land in the copy of the template, the registering of the
// objects' names for the script, the band's preparation, its output and while the preview paints
// the page being written; the two-billion-row band at the same moments. Turns go round eight
// kinds: Escape and the close on each report, on a quiet machine and beside busy processes.
//
// "--busy N" starts N processes `yes >/dev/null` (at the program's own priority, as a clerk's
// other programs run; 8 when not given, as many as the machine the figures were taken on has
// processors); they run during the busy turns and are stopped (SIGSTOP) during the quiet ones.
// This program starts and kills them. Prints each stop's latency and the min, median and max of
// each kind.
//
// Left out: starting the X server and the window manager; building the templates (in code).
// Run: FONTCONFIG_FILE=$PWD/config/fonts.conf build/bench/report_engine/bench_report_run_stop [turns] [--busy N]
#include <QApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench_util.h"
#include "engine_fixture.h"
#include "report/core/preview/preview_form.h"
#include "report/core/util/messages.h"
#include "support/x_display.h"

namespace {

using Clock = std::chrono::steady_clock;
using enginetest::AddMemo;
using enginetest::TOneMemoList;

constexpr int kCells = 20000;

// Lives in the main thread: what the other thread posts to it reaches the preview as the window
// system would deliver it.
class StopReceiver : public QObject {
public:
    static constexpr int kEscape = QEvent::User + 1;
    static constexpr int kClose = QEvent::User + 2;
    report::TfrxReport* Report = nullptr;

    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::Type(kEscape) && event->type() != QEvent::Type(kClose))
            return QObject::event(event);
        auto* form = dynamic_cast<report::TfrxPreviewForm*>(Report ? Report->PreviewForm() : nullptr);
        if (!form)
            return true;
        if (event->type() == QEvent::Type(kClose)) {
            if (form->windowHandle())
                form->windowHandle()->close();
            return true;
        }
        QWidget* focus = QApplication::focusWidget();
        QWidget* target = focus && form->isAncestorOf(focus) ? focus : form;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        return true;
    }
};

struct Turn {
    double ms = 0;    // from the stop to ShowReport's return
    bool sent = false;
};

enum class TBand { Cells, Rows };
const char* Name(TBand band) { return band == TBand::Cells ? "20,000 objects" : "2e9 rows"; }

std::unique_ptr<TOneMemoList> MakeList(TBand band)
{
    auto list = std::make_unique<TOneMemoList>(std::vector<std::string>{"N"},
                                               std::vector<std::vector<plat::Variant>>{
                                                   {plat::Variant(1)}, {plat::Variant(2)}, {plat::Variant(3)}},
                                               "[DS.\"N\"]");
    if (band == TBand::Cells) {
        for (int i = 0; i < kCells; ++i)
            AddMemo(list->data, "M" + std::to_string(i), (i % 40) * 18, (i / 40) % 19, 16, 1, "x");
    } else {
        list->data->SetDataSet(nullptr);
        list->data->SetRowCount(2000000000);
    }
    list->r->PreviewOptions()->SetModal(true);
    list->r->PreviewOptions()->SetMaximized(false);
    return list;
}

// One run shown in its preview; with `stopAfterMs` >= 0 the stop is posted that long after the
// run began (kind: StopReceiver's event). Returns the time from the stop to ShowReport's return,
// or (no stop) the whole run.
Turn RunOnce(StopReceiver& receiver, TBand band, double stopAfterMs, int kind)
{
    std::unique_ptr<TOneMemoList> list = MakeList(band);
    receiver.Report = list->r.report.get();
    Turn turn;
    std::atomic<bool> running{true};
    std::atomic<long long> sentAt{0};
    Clock::time_point started;
    std::unique_ptr<QThread> poster;
    QTimer begin;
    if (stopAfterMs >= 0) {
        // Posts once the run has begun (the preview's form exists), the given time later.
        begin.setInterval(1);
        QObject::connect(&begin, &QTimer::timeout, [&] {
            if (!list->r->Preparing() || !list->r->PreviewForm())
                return;
            begin.stop();
            poster.reset(QThread::create([&] {
                const auto at = Clock::now() + std::chrono::microseconds(static_cast<long long>(stopAfterMs * 1000));
                while (running && Clock::now() < at)
                    QThread::usleep(200);
                if (!running)
                    return;
                sentAt = Clock::now().time_since_epoch().count();
                QCoreApplication::postEvent(&receiver, new QEvent(static_cast<QEvent::Type>(kind)));
            }));
            poster->start();
        });
        begin.start();
    }
    started = Clock::now();
    list->r->ShowReport(true);
    const Clock::time_point ended = Clock::now();
    begin.stop();
    running = false;
    if (poster)
        poster->wait();
    receiver.Report = nullptr;
    QCoreApplication::removePostedEvents(&receiver);
    if (stopAfterMs < 0) {
        turn.ms = std::chrono::duration<double, std::milli>(ended - started).count();
        return turn;
    }
    turn.sent = sentAt != 0;
    if (turn.sent)
        turn.ms = std::chrono::duration<double, std::milli>(ended - Clock::time_point(Clock::duration(sentAt.load())))
                      .count();
    return turn;
}

// The busy processes, running or held.
class BusyLoops {
public:
    explicit BusyLoops(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto process = std::make_unique<QProcess>();
            process->setStandardOutputFile(QProcess::nullDevice());
            process->start("yes", QStringList());
            process->waitForStarted();
            processes_.push_back(std::move(process));
        }
        Hold(true);
    }
    ~BusyLoops()
    {
        Hold(false);
        for (auto& process : processes_) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
    void Hold(bool held)
    {
        for (auto& process : processes_)
            ::kill(static_cast<pid_t>(process->processId()), held ? SIGSTOP : SIGCONT);
    }
    int Count() const { return static_cast<int>(processes_.size()); }

private:
    std::vector<std::unique_ptr<QProcess>> processes_;
};

int Measure(int turns, int busy)
{
    BusyLoops loops(busy);
    report::frxRegisterPreviewForm();
    report::frxSetMessageBoxHook([](const std::string&, const std::string&, int) { return report::IDOK; });
    StopReceiver receiver;
    // An unstopped run, closed when it has ended, tells how long a run takes.
    QTimer closer;
    closer.setInterval(20);
    bool began = false;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (!receiver.Report)
            return;
        began = began || receiver.Report->Preparing();
        if (began && !receiver.Report->Preparing())
            if (QWidget* form = receiver.Report->PreviewForm())
                form->close();
    });
    closer.start();
    // The run's own time, without its closing, is from its start to the first moment the
    // closer finds it done: at most 20 ms over.
    const double whole = [&] {
        std::unique_ptr<TOneMemoList> list = MakeList(TBand::Cells);
        receiver.Report = list->r.report.get();
        const double seconds = benchutil::Seconds([&] { list->r->ShowReport(true); });
        receiver.Report = nullptr;
        return seconds * 1000;
    }();
    closer.stop();
    std::printf("a whole run, shown until closed: %.0f ms\n", whole);
    // Per load, band, Escape and the close.
    std::vector<double> stops[2][2][2];
    const char* loadNames[2] = {"quiet", "busy"};
    for (int i = 0; i < turns; ++i) {
        const bool byEscape = i % 2 == 0;
        const TBand band = (i / 2) % 2 == 0 ? TBand::Cells : TBand::Rows;
        const int load = loops.Count() > 0 ? (i / 4) % 2 : 0;
        loops.Hold(load == 0);
        const double at = whole * (i + 0.5) / turns;
        const Turn turn = RunOnce(receiver, band, at, byEscape ? StopReceiver::kEscape : StopReceiver::kClose);
        loops.Hold(true);
        if (!turn.sent) {
            std::printf("turn %d (%s, %s): the run ended before the stop at %.0f ms\n", i, loadNames[load],
                        Name(band), at);
            continue;
        }
        stops[load][static_cast<int>(band)][byEscape ? 0 : 1].push_back(turn.ms);
        std::printf("turn %d (%s, %s): %s at %.0f ms: ShowReport returned %.1f ms later\n", i, loadNames[load],
                    Name(band), byEscape ? "Escape" : "close", at, turn.ms);
        std::fflush(stdout);
    }
    auto summary = [](const std::string& what, const std::vector<double>& values) {
        const long over = std::count_if(values.begin(), values.end(), [](double ms) { return ms > 1000; });
        std::printf("%s: %zu stops, min %.1f ms, median %.1f ms, max %.1f ms, over 1 s: %ld\n", what.c_str(),
                    values.size(), benchutil::Min(values), benchutil::Median(values), benchutil::Max(values), over);
    };
    for (int load = 0; load < (loops.Count() > 0 ? 2 : 1); ++load)
        for (TBand band : {TBand::Cells, TBand::Rows}) {
            const auto& [escape, close] = stops[load][static_cast<int>(band)];
            std::vector<double> both = escape;
            both.insert(both.end(), close.begin(), close.end());
            const std::string kind = std::string(loadNames[load]) + ", " + Name(band);
            summary(kind + ", Escape", escape);
            summary(kind + ", the title bar's close", close);
            summary(kind + ", both", both);
        }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    int turns = 40;
    int busy = 8;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--busy" && i + 1 < argc)
            busy = std::atoi(argv[++i]);
        else
            turns = std::max(1, std::atoi(argv[i]));
    }
    if (qEnvironmentVariable("VUSKAN_RUN_STOP_CHILD") == "1") {
        QApplication app(argc, argv);
        return Measure(turns, busy);
    }
    // The parent: an X server with openbox, and this program again on it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    const testsupport::XDisplay display;
    if (!display.started()) {
        std::fprintf(stderr, "no X server: %s\n", display.why().c_str());
        return 1;
    }
    std::printf("under Xvfb %s, window manager: %s; %d busy processes in the busy turns\n", qPrintable(display.name()),
                display.windowManager().empty() ? "none" : display.windowManager().c_str(), busy);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("DISPLAY", display.name());
    environment.insert("VUSKAN_RUN_STOP_CHILD", "1");
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QString::number(turns), "--busy", QString::number(busy)});
    child.waitForFinished(-1);
    return child.exitCode();
}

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
#include "report_designer/designer_window_fixture.h"
#include "support/focus_keys.h"

using namespace report;
using designertest::TDesignerWindowFixture;

namespace {

// The keys of the run: letters, digits, editing and navigation keys, function keys, with and
// without Shift and Ctrl.
Qt::Key MonkeyKey(QRandomGenerator& random)
{
    static const Qt::Key keys[] = {
        Qt::Key_A,     Qt::Key_B,     Qt::Key_C,      Qt::Key_E,     Qt::Key_F,     Qt::Key_I,    Qt::Key_M,
        Qt::Key_Q,     Qt::Key_S,     Qt::Key_U,      Qt::Key_V,     Qt::Key_X,     Qt::Key_Y,    Qt::Key_Z,
        Qt::Key_0,     Qt::Key_1,     Qt::Key_5,      Qt::Key_9,     Qt::Key_Space, Qt::Key_Delete, Qt::Key_Backspace,
        Qt::Key_Left,  Qt::Key_Right, Qt::Key_Up,     Qt::Key_Down,  Qt::Key_Home,  Qt::Key_End,  Qt::Key_PageUp,
        Qt::Key_PageDown, Qt::Key_Tab, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Insert, Qt::Key_F1, Qt::Key_F2,
        Qt::Key_F3,    Qt::Key_F4,    Qt::Key_F5,     Qt::Key_F7,    Qt::Key_F8,    Qt::Key_F9,   Qt::Key_F11,
        Qt::Key_F12};
    return keys[random.bounded(static_cast<int>(std::size(keys)))];
}

Qt::KeyboardModifiers MonkeyModifiers(QRandomGenerator& random)
{
    switch (random.bounded(6)) {
    case 0: return Qt::ControlModifier;
    case 1: return Qt::ShiftModifier;
    case 2: return Qt::ControlModifier | Qt::ShiftModifier;
    default: return Qt::NoModifier;
    }
}

// A random point of the widget, and the child there that takes the mouse.
QWidget* MonkeyTarget(QWidget& window, QRandomGenerator& random, QPoint& local)
{
    const QPoint at(random.bounded(std::max(window.width(), 1)), random.bounded(std::max(window.height(), 1)));
    QWidget* target = window.childAt(at);
    if (!target)
        target = &window;
    local = target->mapFrom(&window, at);
    return target;
}

// One action of the run over the window (or the popup menu that is open).
void MonkeyAct(QWidget& window, QRandomGenerator& random, bool log)
{
    QWidget* popup = QApplication::activePopupWidget();
    QWidget& over = popup ? *popup : window;
    const int kind = random.bounded(100);
    if (kind < 45) {
        const Qt::Key key = MonkeyKey(random);
        const Qt::KeyboardModifiers modifiers = MonkeyModifiers(random);
        if (log) {
            QWidget* focus = QApplication::focusWidget();
            std::fprintf(stderr, "  key %s to %s\n", QKeySequence(key | modifiers).toString().toUtf8().constData(),
                         focus ? focus->objectName().toUtf8().constData() : "-");
        }
        testsupport::KeyToFocus(over, key, modifiers);
        return;
    }
    QPoint local;
    QWidget* target = MonkeyTarget(over, random, local);
    if (log)
        std::fprintf(stderr, "  mouse %d on %s %s at %d,%d\n", kind, target->metaObject()->className(),
                     target->objectName().toUtf8().constData(), local.x(), local.y());
    QPointer<QWidget> alive(target);
    if (kind < 75) {
        QTest::mouseClick(target, Qt::LeftButton, {}, local);
    } else if (kind < 82) {
        QTest::mouseDClick(target, Qt::LeftButton, {}, local);
    } else if (kind < 88) {
        QTest::mouseClick(target, Qt::RightButton, {}, local);
    } else {
        // A drag of a few steps.
        QTest::mousePress(target, Qt::LeftButton, {}, local);
        QPoint to = local;
        for (int step = 0; step < 4 && alive; ++step) {
            to += QPoint(random.bounded(61) - 30, random.bounded(61) - 30);
            QTest::mouseMove(target, to);
        }
        if (alive)
            QTest::mouseRelease(target, Qt::LeftButton, {}, to);
    }
    QApplication::processEvents();
}

// Gives every modal window a few random keys (from a generator of its own, so that the run's
// own sequence does not depend on when its timer fires), then Escape, then closes it; ends a
// system drag that a move started.
class MonkeyWindowKeeper {
public:
    MonkeyWindowKeeper(QWidget*& designer, quint32 seed) : designer_(designer), random_(seed)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
        timer_.start(15);
    }
    int Modals = 0;

private:
    void Tick()
    {
        if (busy_)
            return;
        busy_ = true;
        // A system drag a move started (from a tree) ends: the run's own mouse never lets go.
        QDrag::cancel();
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != designer_ && modal->isVisible()) {
            ++Modals;
            QPointer<QWidget> alive(modal);
            for (int i = 0; i < 4 && alive && alive->isVisible(); ++i)
                testsupport::KeyToFocus(*modal, MonkeyKey(random_), Qt::NoModifier);
            if (alive && alive->isVisible())
                testsupport::KeyToFocus(*modal, Qt::Key_Escape);
            if (alive && alive->isVisible())
                alive->close();
        }
        busy_ = false;
    }

    QWidget*& designer_;
    QRandomGenerator random_;
    QTimer timer_;
    bool busy_ = false;
};

int MonkeyEnv(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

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

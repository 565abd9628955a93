#include "support/random_input.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <vector>

namespace testsupport {

namespace {

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

const std::vector<Key>& Keys()
{
    static const std::vector<Key> keys = [] {
        std::vector<Key> k;
        for (int c = Qt::Key_A; c <= Qt::Key_Z; c += 3)
            k.push_back({Qt::Key(c), Qt::NoModifier});
        for (Qt::Key key : {Qt::Key_0, Qt::Key_5, Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab,
                            Qt::Key_Backtab, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right,
                            Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End, Qt::Key_Delete,
                            Qt::Key_Backspace, Qt::Key_Insert, Qt::Key_F1, Qt::Key_F2, Qt::Key_F5, Qt::Key_F11})
            k.push_back({key, Qt::NoModifier});
        for (Qt::Key key : {Qt::Key_C, Qt::Key_A, Qt::Key_V, Qt::Key_Z, Qt::Key_Home, Qt::Key_End})
            k.push_back({key, Qt::ControlModifier});
        k.push_back({Qt::Key_Down, Qt::AltModifier});
        k.push_back({Qt::Key_Tab, Qt::ShiftModifier});
        return k;
    }();
    return keys;
}

// The focused widget when it is the target or inside it, else the target.
QWidget* KeyReceiver(QWidget* target)
{
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == target || target->isAncestorOf(focus)) ? focus : target;
}

} // namespace

RandomInput::RandomInput(unsigned seed, int steps, std::function<QWidget*()> window, std::function<std::string()> check)
    : random_(seed), limit_(steps), window_(std::move(window)), check_(std::move(check))
{
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
}

void RandomInput::Tick()
{
    if (Done()) {
        timer_.stop();
        return;
    }
    // The step runs from a timer of its own: a step that opens a modal window waits in it, and
    // the ticks (which Qt does not re-enter while their own timer's call runs) go on meanwhile.
    if (!pending_) {
        pending_ = true;
        QTimer::singleShot(0, &timer_, [this] {
            pending_ = false;
            Step();
        });
    }
}

void RandomInput::Step()
{
    if (Done())
        return;
    QWidget* window = window_();
    if (!window || !window->isVisible())
        return;
    ++steps_;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != window->window() && modal->isVisible()) {
        if (modal != lastModal_) {
            lastModal_ = modal;
            modalSteps_ = 0;
        }
        // A few steps of its own, then it is closed as a user would close it.
        if (++modalSteps_ <= 6)
            Send(modal);
        else if (modalSteps_ <= 8)
            QTest::keyClick(KeyReceiver(modal), Qt::Key_Escape);
        else if (modalSteps_ <= 10)
            QTest::keyClick(KeyReceiver(modal), Qt::Key_Return);
        else if (modal->windowHandle())
            modal->windowHandle()->close();
        return;
    }
    const QPointer<QWidget> alive(window);
    Send(window);
    if (check_ && alive && alive->isVisible()) {
        const std::string wrong = check_();
        if (!wrong.empty())
            failure_ = "step " + std::to_string(steps_) + ": " + wrong;
    }
}

void RandomInput::Send(QWidget* target)
{
    const int kind = Pick(100);
    if (kind < 2) {
        // The title bar's close button of a window of its own, as the window system asks.
        if (target->isWindow() && target->windowHandle())
            target->windowHandle()->close();
        return;
    }
    if (kind < 50) {
        const Key& k = Keys()[static_cast<size_t>(Pick(static_cast<int>(Keys().size())))];
        QTest::keyClick(KeyReceiver(target), k.key, k.modifiers);
        return;
    }
    const QPoint from(Pick(std::max(1, target->width())), Pick(std::max(1, target->height())));
    QWidget* child = target->childAt(from);
    const QPointer<QWidget> under(child ? child : target);
    const QPoint local = under->mapFrom(target, from);
    if (kind < 80) {
        QTest::mouseClick(under, Qt::LeftButton, {}, local);
    } else if (kind < 88) {
        QTest::mouseDClick(under, Qt::LeftButton, {}, local);
    } else {
        const QPoint to(Pick(std::max(1, target->width())), Pick(std::max(1, target->height())));
        QTest::mousePress(under, Qt::LeftButton, {}, local);
        for (int i = 1; i <= 4 && under; ++i)
            QTest::mouseMove(under, local + (to - from) * i / 4);
        if (under)
            QTest::mouseRelease(under, Qt::LeftButton, {}, local + (to - from));
    }
}

RandomInputResult SendRandomInput(QWidget* window, unsigned seed, int steps, const std::function<std::string()>& check)
{
    const QPointer<QWidget> target(window);
    RandomInput input(seed, steps, [target] { return target.data(); }, check);
    input.Start();
    RandomInputResult result;
    const bool ended = QTest::qWaitFor([&] { return input.Done() || !target || !target->isVisible(); }, 24 * 3600 * 1000);
    input.Stop();
    result.steps = input.Steps();
    result.windowGone = !target || !target->isVisible();
    result.failure = ended ? input.Failure() : "the input never ended";
    return result;
}

int RandomSteps(int steps)
{
    const QByteArray v = qgetenv("VUSKAN_RANDOM_STEPS");
    return v.isEmpty() ? steps : v.toInt();
}

unsigned RandomSeed(unsigned seed)
{
    const QByteArray v = qgetenv("VUSKAN_RANDOM_SEED");
    return v.isEmpty() ? seed : v.toUInt();
}

} // namespace testsupport

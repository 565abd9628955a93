#pragma once
// What the seeded random runs over a window share (header only: the tests that include it link Qt
// Widgets): the number of steps and the seeds (VUSKAN_RANDOM_STEPS, VUSKAN_RANDOM_SEED: one seed
// instead of the fixed ones, to run longer or other sequences), a closer of whatever modal window
// a step opens, and mouse events sent the way the window system sends them.
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

namespace testsupport {

inline int RandomRunSteps(int byDefault)
{
    const char* text = std::getenv("VUSKAN_RANDOM_STEPS");
    return text && *text ? std::atoi(text) : byDefault;
}

inline std::vector<unsigned> RandomRunSeeds(std::vector<unsigned> byDefault)
{
    const char* text = std::getenv("VUSKAN_RANDOM_SEED");
    if (text && *text)
        return {static_cast<unsigned>(std::atoi(text))};
    return byDefault;
}

// A key with the keys held with it.
struct RandomKey {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
};

// Closes whatever modal window or popup (a menu a key opened from its button) opens while it
// lives, as soon as it shows.
class ModalCloser {
public:
    ModalCloser()
    {
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            else if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        timer_.start(10);
    }
    ModalCloser(const ModalCloser&) = delete;
    ModalCloser& operator=(const ModalCloser&) = delete;

private:
    QTimer timer_;
};

inline void SendMouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons,
                      Qt::KeyboardModifiers mods)
{
    QMouseEvent event(type, QPointF(p), QPointF(w->mapToGlobal(p)), button, buttons, mods);
    QApplication::sendEvent(w, &event);
}

// The mouse brought to the point, pressed and released there with the keys held.
inline void SendClick(QWidget* w, QPoint at, Qt::KeyboardModifiers mods)
{
    SendMouse(w, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, mods);
    SendMouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, mods);
    SendMouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, mods);
}

// The mouse pressed at the point, moved by the distance in four steps and released there.
inline void SendDrag(QWidget* w, QPoint from, QPoint by, Qt::KeyboardModifiers mods)
{
    SendMouse(w, QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton, mods);
    SendMouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, mods);
    for (int s = 1; s <= 4; ++s)
        SendMouse(w, QEvent::MouseMove, from + by * s / 4, Qt::NoButton, Qt::LeftButton, mods);
    SendMouse(w, QEvent::MouseButtonRelease, from + by, Qt::LeftButton, Qt::NoButton, mods);
}

// The steps of one seeded run.
class RandomSteps {
public:
    explicit RandomSteps(unsigned seed) : random_(seed) {}
    // A number below n.
    int Pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
    // One step at a point of the surface within the area: a key to the widget that has the focus
    // (as often as all the rest), a click, a drag by up to the reach either way, or a move of the
    // mouse; Shift, Ctrl or Alt held now and then.
    void Step(QWidget& window, QWidget* surface, QSize area, const std::vector<RandomKey>& keys, QSize reach)
    {
        static const Qt::KeyboardModifiers held[] = {Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier,
                                                     Qt::ControlModifier, Qt::AltModifier};
        const QPoint at(Pick(std::max(1, area.width())), Pick(std::max(1, area.height())));
        const Qt::KeyboardModifiers mods = held[Pick(5)];
        switch (Pick(6)) {
        case 0:
        case 1:
        case 2: {
            const RandomKey& k = keys[static_cast<size_t>(Pick(static_cast<int>(keys.size())))];
            QApplication::processEvents();
            QWidget* target = QApplication::focusWidget();
            if (!target || target->window() != window.window())
                target = &window;
            QTest::keyClick(target, k.key, k.mods);
            break;
        }
        case 3:
            SendClick(surface, at, mods);
            break;
        case 4:
            SendDrag(surface, at,
                     QPoint(Pick(2 * reach.width() + 1) - reach.width(), Pick(2 * reach.height() + 1) - reach.height()),
                     mods);
            break;
        default:
            SendMouse(surface, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, mods);
            break;
        }
        QApplication::processEvents();
    }

private:
    std::mt19937 random_;
};

} // namespace testsupport

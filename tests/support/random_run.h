#pragma once
// A seeded random run over a window, as a restless user makes it: keys of the caller's list to the
// widget that has the focus, clicks, double clicks, right clicks, drags and wheel turns over a
// surface of the window, and whatever opens meanwhile answered: an item of a popup menu chosen at
// random (or the menu closed), a modal dialog closed. The same seed gives the same actions; each
// action is logged, so a run that goes wrong can be told and replayed. Where the Monkey of
// monkey.h sends the same few keys to any window, this one serves windows with keys and a surface
// of their own (the designers' design box). Header only: the tests that include it link Qt
// Widgets and Qt Test.
#include "support/key_sweep.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace testsupport {

struct RandomRunOptions {
    uint32_t Seed = 1;
    // At most this many actions; with Seconds above 0, actions until that time is up instead.
    int Actions = 300;
    double Seconds = 0;
    // The keys chosen from (besides the letters, Tab and F1 that every run sends).
    std::vector<SweepKey> Keys;
    // Where the mouse acts (the window when not given).
    std::function<QWidget*()> Surface;
    // Told each action before it is done.
    std::function<void(const std::string&)> Log;
    // Run after each action (a clock of the window moved on, say).
    std::function<void()> AfterAction;
    // Run before every RenewEvery-th action, so a long run does not wear its content away (Cut
    // and Delete leave less and less to act on): the window's content brought back.
    int RenewEvery = 0;
    std::function<void()> Renew;
};

// A key as the log writes it ("Shift+Del").
inline std::string KeyName(const SweepKey& k)
{
    return QKeySequence(k.modifiers | k.key).toString().toStdString();
}

class RandomRun {
public:
    RandomRun(QWidget& window, RandomRunOptions options) : window_(&window), options_(std::move(options))
    {
        rng_.seed(options_.Seed);
        keys_ = options_.Keys;
        for (Qt::Key k : {Qt::Key_A, Qt::Key_X, Qt::Key_5, Qt::Key_Tab, Qt::Key_F1, Qt::Key_Escape, Qt::Key_Return})
            keys_.push_back({k});
    }

    // Runs; the number of actions done while the window stayed alive and shown.
    int Run()
    {
        QTimer closer;
        closer.setInterval(20);
        QObject::connect(&closer, &QTimer::timeout, [this] { CloseModal(); });
        closer.start();
        QElapsedTimer clock;
        clock.start();
        int done = 0;
        for (int i = 0; options_.Seconds > 0 ? clock.elapsed() < options_.Seconds * 1000 : i < options_.Actions; ++i) {
            if (!window_ || !window_->isVisible())
                break;
            if (options_.Renew && options_.RenewEvery > 0 && i > 0 && i % options_.RenewEvery == 0) {
                Log(i, "renew");
                if (QWidget* popup = QApplication::activePopupWidget())
                    popup->close();
                options_.Renew();
            }
            Step(i);
            QApplication::processEvents();
            if (options_.AfterAction)
                options_.AfterAction();
            if (!window_ || !window_->isVisible())
                break;
            ++done;
        }
        closer.stop();
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        QApplication::processEvents();
        return done;
    }

private:
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(rng_); }
    void Log(int i, const std::string& text)
    {
        if (options_.Log)
            options_.Log("#" + std::to_string(i) + " " + text);
    }
    QWidget* Surface() const
    {
        QWidget* surface = options_.Surface ? options_.Surface() : nullptr;
        return surface && surface->isVisible() ? surface : window_.data();
    }
    QPoint PointIn(const QWidget* w)
    {
        // Mostly inside, now and then a little past the edges.
        return {Pick(w->width() + 20) - 10, Pick(w->height() + 20) - 10};
    }
    static std::string Text(QPoint p) { return "(" + std::to_string(p.x()) + "," + std::to_string(p.y()) + ")"; }

    void Step(int i)
    {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            ChooseFromMenu(i, menu);
            return;
        }
        if (QWidget* popup = QApplication::activePopupWidget()) {
            Log(i, "close popup " + std::string(popup->metaObject()->className()));
            popup->close();
            return;
        }
        const int kind = Pick(20);
        if (kind < 2) {
            Log(i, "activate window");
            QApplication::setActiveWindow(window_->window());
            Surface()->setFocus();
        } else if (kind < 10) {
            const SweepKey& k = keys_[static_cast<size_t>(Pick(static_cast<int>(keys_.size())))];
            Log(i, "key " + KeyName(k));
            KeyToFocus(*window_, k.key, k.modifiers);
        } else if (kind < 14) {
            QWidget* s = Surface();
            const QPoint p = PointIn(s);
            const Qt::MouseButton button = Pick(4) == 0 ? Qt::RightButton : Qt::LeftButton;
            const Qt::KeyboardModifiers mods = Pick(3) == 0 ? Qt::ShiftModifier : Qt::NoModifier;
            Log(i, std::string(button == Qt::RightButton ? "right " : "") + "click " + Text(p) +
                       (mods ? " shift" : ""));
            QTest::mouseClick(s, button, mods, p);
        } else if (kind < 15) {
            QWidget* s = Surface();
            const QPoint p = PointIn(s);
            Log(i, "double click " + Text(p));
            QTest::mouseDClick(s, Qt::LeftButton, Qt::NoModifier, p);
        } else if (kind < 18) {
            Drag(i);
        } else {
            Wheel(i);
        }
    }

    void Drag(int i)
    {
        QWidget* s = Surface();
        const QPoint from = PointIn(s), to = PointIn(s);
        const Qt::KeyboardModifiers mods = Pick(4) == 0 ? Qt::ControlModifier : Qt::NoModifier;
        const int steps = 1 + Pick(5);
        Log(i, "drag " + Text(from) + "->" + Text(to) + (mods ? " ctrl" : "") + " in " + std::to_string(steps));
        QPointer<QWidget> guard(s);
        QTest::mousePress(s, Qt::LeftButton, mods, from);
        for (int n = 1; n <= steps && guard; ++n) {
            const QPoint at = from + (to - from) * n / steps;
            QMouseEvent move(QEvent::MouseMove, at, s->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, mods);
            QApplication::sendEvent(s, &move);
        }
        if (guard)
            QTest::mouseRelease(s, Qt::LeftButton, mods, to);
    }

    void Wheel(int i)
    {
        QWidget* s = Surface();
        const QPoint p = PointIn(s);
        const int delta = Pick(2) == 0 ? 120 : -120;
        const Qt::KeyboardModifiers mods = Pick(3) == 0 ? Qt::ControlModifier : Qt::NoModifier;
        Log(i, "wheel " + std::to_string(delta) + " at " + Text(p) + (mods ? " ctrl" : ""));
        QWheelEvent wheel(p, s->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, mods, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(s, &wheel);
    }

    void ChooseFromMenu(int i, QMenu* menu)
    {
        std::vector<QAction*> items;
        for (QAction* a : menu->actions())
            if (a->isEnabled() && a->isVisible() && !a->isSeparator())
                items.push_back(a);
        if (items.empty() || Pick(3) == 0) {
            Log(i, "close menu");
            menu->close();
            return;
        }
        QAction* item = items[static_cast<size_t>(Pick(static_cast<int>(items.size())))];
        Log(i, "menu item " + item->text().toStdString());
        if (item->menu()) {
            // A submenu: its own items next.
            menu->setActiveAction(item);
            item->menu()->popup(menu->mapToGlobal(menu->actionGeometry(item).topRight()));
            return;
        }
        menu->close();
        item->trigger();
    }

    // A dialog shown modally by an action: closed (its answer is Cancel).
    void CloseModal()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible())
            modal->close();
    }

    QPointer<QWidget> window_;
    RandomRunOptions options_;
    std::vector<SweepKey> keys_;
    std::mt19937 rng_;
};

} // namespace testsupport

#include "platform/gui/alt_letters.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QShortcut>
#include <QShortcutEvent>
#include <QTabBar>
#include <QWidget>

#include "platform/gui/application_watch.h"

namespace plat {

namespace {

bool IsAltLetter(const QKeySequence& key)
{
    return key.count() == 1 && key[0].keyboardModifiers() == Qt::AltModifier;
}

bool Underlines(const QString& caption, const QKeySequence& key)
{
    return QKeySequence::mnemonic(caption) == key;
}

// The window a widget's shortcuts belong to: the child window of an MDI area that holds it, else
// its window.
QWidget* ShortcutWindow(QWidget* widget)
{
    QWidget* w = widget;
    while (w && !w->isWindow() && w->windowType() != Qt::SubWindow)
        w = w->parentWidget();
    return w;
}

// The window the user works in: the one that holds the focus, else the active window.
QWidget* WorkingWindow()
{
    QWidget* focus = QApplication::focusWidget();
    return focus ? ShortcutWindow(focus) : QApplication::activeWindow();
}

bool Usable(const QWidget* control)
{
    return control->isVisible() && control->isEnabled();
}

// The control does what it does with a letter it alone underlines (Qt's way), when it underlines
// the key's letter; false when it does not.
bool TakeLetter(QWidget* control, const QKeySequence& key)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        if (button->shortcut() != key)
            return false;
        if (!button->isDown()) // a press already on its way is not pressed again
            button->animateClick();
        return true;
    }
    if (auto* label = qobject_cast<QLabel*>(control)) {
        QWidget* buddy = label->buddy();
        if (!buddy || !Underlines(label->text(), key))
            return false;
        if (buddy->focusPolicy() != Qt::NoFocus)
            buddy->setFocus(Qt::ShortcutFocusReason);
        if (auto* button = qobject_cast<QAbstractButton*>(buddy); button && !button->isDown())
            button->animateClick();
        return true;
    }
    if (auto* tabs = qobject_cast<QTabBar*>(control)) {
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabEnabled(i) && tabs->isTabVisible(i) && Underlines(tabs->tabText(i), key)) {
                tabs->setCurrentIndex(i);
                return true;
            }
        return false;
    }
    // Controls that draw their caption themselves hold a shortcut of the window for its letter.
    for (QShortcut* shortcut : control->findChildren<QShortcut*>(Qt::FindDirectChildrenOnly))
        if (shortcut->isEnabled() && shortcut->context() == Qt::WindowShortcut && shortcut->key() == key) {
            emit shortcut->activated();
            return true;
        }
    return false;
}

// Gives the letter to the first control that underlines it in the working window, else in the
// windows that hold it (the main window around its child window), menu bars left out; false when
// none does.
bool GiveToControl(const QKeySequence& key)
{
    for (QWidget* window = WorkingWindow(); window;
         window = window->isWindow() ? nullptr : ShortcutWindow(window->parentWidget())) {
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (qobject_cast<QMenuBar*>(control) || !Usable(control) || ShortcutWindow(control) != window)
                continue;
            if (TakeLetter(control, key))
                return true;
        }
    }
    return false;
}

class TAltLetters : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Shortcut)
            return QObject::eventFilter(watched, event);
        auto* shortcut = static_cast<QShortcutEvent*>(event);
        // A letter underlined once goes its own way; an open menu keeps its letters.
        if (!shortcut->isAmbiguous() || !IsAltLetter(shortcut->key()) || QApplication::activePopupWidget())
            return false;
        // Whichever of the sharers Qt chose this time, the letter goes where it goes every time.
        return GiveToControl(shortcut->key());
    }
};

} // namespace

void GiveEachAltLetterOneAction()
{
    WatchTheApplication<TAltLetters>();
}

} // namespace plat

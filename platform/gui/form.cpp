#include "platform/gui/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cassert>
#include <utility>
#include <vector>

#include "platform/gui/alt_letters.h"
#include "platform/gui/application.h"
#include "platform/gui/deletion_hold.h"
#include "platform/gui/frame_hints.h"
#include "platform/gui/modal_keys.h"
#include "platform/gui/modal_window.h"

namespace plat {

namespace {

bool IsFixedBorder(TFormBorderStyle style)
{
    return style != bsSizeable && style != bsSizeToolWin;
}

// The border icons a border shows: a dialog's or a tool window's offers neither minimising nor
// maximising, whatever the icons say.
TBorderIcons ShownIcons(TFormBorderStyle style, TBorderIcons icons)
{
    const bool closeOnly = style == bsDialog || style == bsToolWindow || style == bsSizeToolWin;
    return closeOnly ? icons & biSystemMenu : icons;
}

} // namespace

// The subwindow of an MDI child. Freed before the form (its area goes with the main window), it
// hands the form back as a window of its own, so that the form's owner still frees it once.
class TForm::TMDIChildFrame : public QMdiSubWindow {
public:
    ~TMDIChildFrame() override
    {
        if (auto* form = qobject_cast<TForm*>(widget())) {
            setWidget(nullptr);
            form->ReleasedByFrame();
        }
    }
};

TForm::TForm(QWidget* parent) : QWidget(parent, Qt::Window), component_(std::make_unique<TComponent>())
{
    component_->SetWindow(this, false);
    KeepKeysAfterModalWindows();
    GiveEachAltLetterOneAction();
}

TForm::~TForm()
{
    if (modalLoop_)
        modalLoop_->quit();
    if (QMdiSubWindow* frame = frame_) {
        frame_ = nullptr;
        frame->setWidget(nullptr);
        delete frame;
    }
    Application().FormDestroyed(this);
}

QMdiSubWindow* TForm::MDIFrame() const
{
    return frame_.data();
}

// The widget that is the window on the screen: the subwindow of an MDI child, else the form.
QWidget* TForm::Outer() const
{
    if (frame_)
        return frame_.data();
    return const_cast<TForm*>(this);
}

std::string TForm::Name() const
{
    return objectName().toStdString();
}

void TForm::SetName(const std::string& name)
{
    component_->SetName(name); // validates, then names this widget too
}

std::string TForm::Caption() const
{
    return windowTitle().toStdString();
}

void TForm::SetCaption(const std::string& caption)
{
    setWindowTitle(QString::fromStdString(caption));
}

namespace {

QMargins MarginsBetween(const QRect& outer, const QRect& inner)
{
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

} // namespace

QRect FrameRect(const QWidget& window)
{
    if (const auto* form = qobject_cast<const TForm*>(&window))
        return QRect(form->Left(), form->Top(), form->Width(), form->Height());
    return window.frameGeometry();
}

// The border and title bar of an MDI child's subwindow (its contents margins); where window
// managers announce frames, the announced one (none until it is); else the frame the window
// system reports (none before the first show).
QMargins TForm::FrameMargins() const
{
    if (frame_)
        return frame_->contentsMargins();
    if (FramesAreAnnounced())
        return announcedFrame_.value_or(QMargins());
    return MarginsBetween(frameGeometry(), geometry());
}

bool TForm::FrameKnown() const
{
    if (frame_)
        return true;
    if (FramesAreAnnounced())
        return announcedFrame_.has_value();
    return !FrameMargins().isNull();
}

// Outer bounds = client bounds + the frame.
QSize TForm::FrameExtra() const
{
    const QMargins m = FrameMargins();
    return QSize(m.left() + m.right(), m.top() + m.bottom());
}

int TForm::Left() const { return frame_ ? frame_->x() : geometry().x() - FrameMargins().left(); }
int TForm::Top() const { return frame_ ? frame_->y() : geometry().y() - FrameMargins().top(); }
int TForm::Width() const { return width() + FrameExtra().width(); }
int TForm::Height() const { return height() + FrameExtra().height(); }
int TForm::ClientWidth() const { return width(); }
int TForm::ClientHeight() const { return height(); }

void TForm::SetLeft(int left) { Place(left, Top()); }
void TForm::SetTop(int top) { Place(Left(), top); }

// A place given to the form (a stored one, say) replaces the centring of its first show.
void TForm::Place(int left, int top)
{
    centred_ = false;
    MoveFrameTo(left, top);
}

// Puts the frame's top left corner at the point, by placing the inside that far within it. Until
// the frame is known the inside goes to the point, and is put right once it is.
void TForm::MoveFrameTo(int left, int top)
{
    if (frame_) {
        frame_->move(left, top);
        return;
    }
    pendingFramePos_ = FrameKnown() ? std::nullopt : std::optional<QPoint>(QPoint(left, top));
    const QMargins m = FrameMargins();
    const QPoint inside(left + m.left(), top + m.top());
    if (!testAttribute(Qt::WA_WState_Created)) {
        move(inside); // before the window exists, no frame counts
        return;
    }
    // Placing the inside itself: a move of a made window counts the frame Qt guesses for it. The
    // size is unchanged, and a window never sized still gets its layout's size when shown.
    const bool resized = testAttribute(Qt::WA_Resized);
    setGeometry(QRect(inside, size()));
    setAttribute(Qt::WA_Resized, resized);
}

void TForm::SetWidth(int width)
{
    pendingOuterWidth_ = FrameKnown() ? -1 : width;
    SetClientWidth(width - FrameExtra().width());
}

void TForm::SetHeight(int height)
{
    pendingOuterHeight_ = FrameKnown() ? -1 : height;
    SetClientHeight(height - FrameExtra().height());
}

void TForm::ApplyPendingOuterSize()
{
    if (pendingOuterWidth_ < 0 && pendingOuterHeight_ < 0)
        return;
    if (!FrameKnown() || frame_ || windowState() != Qt::WindowNoState)
        return;
    const QSize extra = FrameExtra();
    const int width = std::exchange(pendingOuterWidth_, -1), height = std::exchange(pendingOuterHeight_, -1);
    ResizeClient(QSize(width >= 0 ? std::max(0, width - extra.width()) : this->width(),
                       height >= 0 ? std::max(0, height - extra.height()) : this->height()));
}

void TForm::SetBounds(int left, int top, int width, int height)
{
    Place(left, top);
    SetWidth(width);
    SetHeight(height);
}

void TForm::SetClientWidth(int width)
{
    ResizeClient(QSize(std::max(0, width), height()));
}

void TForm::SetClientHeight(int height)
{
    ResizeClient(QSize(width(), std::max(0, height)));
}

void TForm::ResizeClient(QSize size)
{
    if (IsFixedBorder(borderStyle_))
        setFixedSize(size);
    else
        resize(size);
    if (frame_)
        frame_->resize(size + FrameExtra());
}

void TForm::SetBorderStyle(TFormBorderStyle style)
{
    borderStyle_ = style;
    if (IsFixedBorder(style)) {
        setFixedSize(size());
    } else {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    ApplyWindowFlags();
}

void TForm::SetBorderIcons(TBorderIcons icons)
{
    borderIcons_ = icons;
    ApplyWindowFlags();
}

void TForm::SetFormStyle(TFormStyle style)
{
    formStyle_ = style;
    if (style == fsMDIChild)
        EnterMDIArea();
    else
        LeaveMDIArea();
    ApplyWindowFlags();
}

// The border and title-bar buttons, without the kind of window.
Qt::WindowFlags TForm::FrameHints() const
{
    if (borderStyle_ == bsNone)
        return Qt::FramelessWindowHint;
    const TBorderIcons icons = ShownIcons(borderStyle_, borderIcons_);
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (icons & biSystemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (icons & biMinimize)
        flags |= Qt::WindowMinimizeButtonHint;
    if (icons & biMaximize)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

void TForm::ApplyWindowFlags()
{
    QWidget* window = Outer();
    Qt::WindowFlags flags;
    if (frame_) {
        flags = Qt::SubWindow | FrameHints();
    } else if (windowType() == Qt::Popup) {
        flags = Qt::Popup | Qt::FramelessWindowHint; // a drop-down stays one, without a frame
    } else if (borderStyle_ == bsToolWindow || borderStyle_ == bsSizeToolWin) {
        flags = Qt::Tool | FrameHints();
    } else {
        flags = (dialog_ ? Qt::Dialog : Qt::Window) | FrameHints();
    }
    if (formStyle_ == fsStayOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    if (flags == window->windowFlags())
        return;
    const bool visible = window->isVisible();
    window->setWindowFlags(flags); // hides a visible window
    if (visible)
        window->show();
}

// Moves the form into a subwindow of the application's MDI area, keeping its size, state and
// visibility. A modal form stays a window of its own.
void TForm::EnterMDIArea()
{
    QMdiArea* area = Application().MDIArea();
    if (frame_ || !area || (formState_ & fsModal))
        return;
    const bool visible = isVisible();
    const Qt::WindowStates state = windowState() & ~Qt::WindowActive;
    const QSize client = size();
    auto* frame = new TMDIChildFrame;
    frame->setWidget(this);
    area->addSubWindow(frame);
    frame_ = frame;
    setWindowState(Qt::WindowNoState);
    ApplyWindowFlags();
    frame->resize(client + FrameExtra());
    frame->setWindowState(state);
    if (visible)
        setVisible(true);
}

// Takes the form out of its subwindow, back to a hidden window of its own.
void TForm::LeaveMDIArea()
{
    QMdiSubWindow* frame = frame_;
    if (!frame)
        return;
    const Qt::WindowStates state = frame->windowState() & ~Qt::WindowActive;
    frame_ = nullptr;
    frame->setWidget(nullptr);
    delete frame;
    ApplyWindowFlags();
    setWindowState(state);
}

void TForm::ReleasedByFrame()
{
    frame_ = nullptr;
    ApplyWindowFlags();
}

TWindowState TForm::WindowState() const
{
    const Qt::WindowStates s = Outer()->windowState();
    if (s & Qt::WindowMinimized)
        return wsMinimized;
    if (s & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return wsMaximized;
    return wsNormal;
}

void TForm::SetWindowState(TWindowState state)
{
    static const Qt::WindowState map[] = {Qt::WindowNoState, Qt::WindowMinimized, Qt::WindowMaximized};
    Outer()->setWindowState(map[state]);
}

void TForm::SetPosition(TPosition position)
{
    position_ = position;
}

// A window that belongs to another one: a dialog, or a tool window of a window.
bool TForm::IsOwned() const
{
    return dialog_ || (windowType() == Qt::Tool && parentWidget());
}

void TForm::PlaceOnFirstShow()
{
    if (!frame_ && windowType() != Qt::Popup) { // the MDI area places its subwindows
        // Not placed by its design nor by stored settings, a window of another one opens over it.
        centredOverOwner_ = position_ == poDesigned && IsOwned() && !testAttribute(Qt::WA_Moved);
        centred_ = Centre();
    }
    placed_ = true;
}

// Centres the window as its position asks (over its owner when it is to open there); false when
// it is not centred.
bool TForm::Centre()
{
    QRect area;
    if (position_ == poScreenCenter) {
        if (QScreen* s = screen())
            area = s->availableGeometry();
    } else if (position_ == poMainFormCenter || position_ == poOwnerFormCenter) {
        QWidget* around = position_ == poOwnerFormCenter && parentWidget() ? parentWidget()->window()
                                                                           : Application().MainForm();
        if (around && around != this)
            area = FrameRect(*around);
    } else if (centredOverOwner_) {
        if (QWidget* owner = DialogOwner())
            area = FrameRect(*owner);
    }
    if (!area.isValid())
        return false;
    MoveFrameTo(area.x() + (area.width() - Width()) / 2, area.y() + (area.height() - Height()) / 2);
    return true;
}

bool TForm::InNormalState() const
{
    return !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

// Moves (and for a sizeable border shrinks) a window in the normal state so that it lies whole,
// frame and title bar included, on the available part of the screen that holds its middle (where
// no screen does, the screen of the window it belongs to, else its own). Before the frame is
// known, the frame of the window it belongs to stands for it.
void TForm::KeepWholeOnScreen()
{
    // A docked form is its site's to place, a subwindow the MDI area's, a drop-down its own.
    if (!isWindow() || frame_ || windowType() == Qt::Popup || !InNormalState())
        return;
    QWidget* owner = DialogOwner();
    QMargins frame = FrameMargins();
    if (!FrameKnown() && owner) {
        const auto* form = qobject_cast<const TForm*>(owner);
        frame = form ? form->FrameMargins() : MarginsBetween(owner->frameGeometry(), owner->geometry());
    }
    // An outer size asked for while the frame is not known is the size the window will have.
    QSize outer = size().grownBy(frame);
    if (pendingOuterWidth_ >= 0)
        outer.setWidth(pendingOuterWidth_);
    if (pendingOuterHeight_ >= 0)
        outer.setHeight(pendingOuterHeight_);
    QScreen* screen = QGuiApplication::screenAt(QRect(QPoint(Left(), Top()), outer).center());
    if (!screen)
        screen = owner ? owner->screen() : this->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    if (!IsFixedBorder(borderStyle_)) {
        outer = outer.boundedTo(area.size());
        if (pendingOuterWidth_ >= 0)
            pendingOuterWidth_ = outer.width();
        if (pendingOuterHeight_ >= 0)
            pendingOuterHeight_ = outer.height();
    }
    QSize client = size();
    if (!IsFixedBorder(borderStyle_))
        client = client.boundedTo(area.size().shrunkBy(frame));
    const int left = std::clamp(Left(), area.left(), std::max(area.left(), area.right() + 1 - outer.width()));
    const int top = std::clamp(Top(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height()));
    if (client != size())
        ResizeClient(client);
    if (left != Left() || top != Top())
        MoveFrameTo(left, top);
}

// Once the window manager's frame is known: an outer size asked for before is given, and the
// window is kept whole on the screen with its real frame.
void TForm::FrameMayBeKnown()
{
    if (frameSeen_ || !placed_ || frame_ || !isVisible() || !FrameKnown())
        return;
    frameSeen_ = true;
    ApplyPendingOuterSize();
    if (const std::optional<QPoint> pos = std::exchange(pendingFramePos_, std::nullopt); pos && !isMaximized())
        MoveFrameTo(pos->x(), pos->y());
    if (!InNormalState())
        return;
    if (centred_)
        Centre(); // with the real outer size
    KeepWholeOnScreen();
}

void TForm::SetVisible(bool visible)
{
    if (visible || MayHideNow(*this))
        setVisible(visible);
}

void TForm::setVisible(bool visible)
{
    if (visible)
        ShownAgain(*this);
    QWidget::setVisible(visible);
    if (!frame_)
        return;
    frame_->setVisible(visible);
    if (visible && frame_->mdiArea())
        frame_->mdiArea()->setActiveSubWindow(frame_);
}

void TForm::Show()
{
    show();
    Outer()->raise();
}

void TForm::Hide()
{
    if (MayHideNow(*this))
        hide();
}

void TForm::Close()
{
    close();
}

void TForm::SetFocus()
{
    if (frame_ && frame_->mdiArea())
        frame_->mdiArea()->setActiveSubWindow(frame_);
    Outer()->raise();
    activateWindow();
    setFocus();
}

void TForm::KeepOverModalWindow()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal->window() == this || frame_)
        return;
    createWinId();
    if (QWindow* over = modal->window()->windowHandle())
        KeepOver(over);
}

void TForm::KeepOver(QWindow* over)
{
    assert(over && windowHandle());
    QObject::disconnect(keptOver_);
    windowHandle()->setTransientParent(over);
    std::vector<QPointer<QWindow>> under;
    for (QWindow* window = over->transientParent(); window && window != windowHandle(); window = window->transientParent())
        under.emplace_back(window);
    keptOver_ = connect(over, &QObject::destroyed, this, [this, under] {
        for (const QPointer<QWindow>& window : under)
            if (window) {
                KeepOver(window);
                return;
            }
        if (windowHandle())
            windowHandle()->setTransientParent(nullptr);
    });
}

QWidget* TForm::DialogOwner() const
{
    QWidget* candidates[] = {dialogOwner_.data(), parentWidget(), QApplication::activeModalWidget(),
                             WindowRaisingModals(), Application().MainForm()};
    for (QWidget* candidate : candidates) {
        QWidget* window = candidate ? candidate->window() : nullptr;
        if (window && window != this && window->isVisible())
            return window;
    }
    return nullptr;
}

void TForm::SetDialogOwner(QWidget* owner)
{
    dialogOwner_ = owner ? owner->window() : nullptr;
}

void TForm::BecomeDialog()
{
    if (frame_)
        return;
    if (!dialog_) {
        dialog_ = true;
        ApplyWindowFlags();
    }
    QWidget* window = DialogOwner();
    if (!window)
        return;
    createWinId();
    window->createWinId();
    windowHandle()->setTransientParent(window->windowHandle());
}

int TForm::ShowModal()
{
    if (isVisible() || (formState_ & fsModal))
        throw EInvalidOperation("Cannot make a visible window modal");
    LeaveMDIArea();
    // The window the form is over, and the one the user works in, stay shown until the wait is
    // over: the user answers about them, and the caller goes on with them.
    const TDeletionHold held({parentWidget(), DialogOwner()}, THoldOf::Going);
    QPointer<TForm> alive(this);
    const Qt::WindowModality oldModality = windowModality();
    setWindowModality(Qt::ApplicationModal);
    formState_ |= fsModal;
    modalResult_ = mrNone;
    closeAgreed_ = false;
    QEventLoop loop;
    modalLoop_ = &loop;
    try {
        BecomeDialog();
        Show();
        activateWindow();
        for (;;) {
            if (modalResult_ == mrNone && !Application().Terminated())
                loop.exec();
            if (!alive)
                return mrCancel;
            if (Application().Terminated()) {
                modalResult_ = mrCancel;
                break;
            }
            if (modalResult_ != mrNone && CloseModal())
                break;
        }
    } catch (...) {
        // A handler's error (of OnShow, say) ends the wait: the form is modal no more, and keeps
        // no pointer to this frame's loop.
        if (alive) {
            modalLoop_ = nullptr;
            formState_ &= ~unsigned(fsModal);
            try {
                hide();
            } catch (...) { // OnHide's own error: the first one is the one to tell
            }
            setWindowModality(oldModality);
        }
        throw;
    }
    modalLoop_ = nullptr;
    formState_ &= ~unsigned(fsModal);
    hide();
    setWindowModality(oldModality);
    return modalResult_;
}

void TForm::SetModalResult(int result)
{
    modalResult_ = result;
    if (modalLoop_ && result != mrNone)
        modalLoop_->quit();
}

bool TForm::CloseQuery()
{
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    return canClose;
}

TCloseAction TForm::DoClose(TCloseAction action)
{
    if (OnClose)
        OnClose(this, action);
    return action;
}

// The end of a modal wait: the form may still refuse to close, and the wait goes on.
bool TForm::CloseModal()
{
    const bool agreed = std::exchange(closeAgreed_, false) && modalResult_ == mrCancel;
    const TCloseAction action = agreed || CloseQuery() ? DoClose(caHide) : caNone;
    if (action == caNone) {
        modalResult_ = mrNone;
        return false;
    }
    if (action == caFree)
        FreeAfterClose();
    return true;
}

void TForm::FreeAfterClose()
{
    ClosedToBeFreed();
    deleteLater();
}

void TForm::closeEvent(QCloseEvent* event)
{
    if (formState_ & fsModal) {
        // Asked now, not when the modal wait gets its turn: the wait may be held up by work that
        // lets the window system in, and the form's answer is what stops that work. The wait then
        // runs OnClose and hides the form.
        event->ignore();
        if (CloseQuery()) {
            closeAgreed_ = true;
            SetModalResult(mrCancel);
        }
        return;
    }
    const TCloseAction action = CloseQuery() ? DoClose(caHide) : caNone;
    switch (action) {
    case caNone:
        event->ignore();
        return;
    case caMinimize:
        event->ignore();
        showMinimized();
        return;
    case caFree:
        FreeAfterClose();
        [[fallthrough]];
    case caHide:
        event->accept();
        break;
    }
    if (Application().MainForm() == this)
        Application().Terminate();
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    if (OnKeyPress && !text.isEmpty()) {
        char32_t key = text.toUcs4().value(0);
        OnKeyPress(this, key);
        if (key == 0) {
            event->accept();
            return;
        }
    }
    // As in every dialog: Enter presses the focused button or else the default one, Escape
    // cancels a modal form.
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            if (QPushButton* button = DefaultButton()) {
                event->accept();
                button->click();
                return;
            }
        } else if (event->key() == Qt::Key_Escape && (formState_ & fsModal)) {
            event->accept();
            Close();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

QPushButton* TForm::DefaultButton() const
{
    auto usable = [this](QPushButton* button) {
        return button && button->window() == this && button->isVisibleTo(this) && button->isEnabled();
    };
    if (auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget()); usable(focused))
        return focused;
    for (QPushButton* button : findChildren<QPushButton*>())
        if (button->isDefault() && usable(button))
            return button;
    return nullptr;
}

// The window manager's frame comes without a move or resize of the inside: its announcement, or
// else the window's first exposures, tell that it may be known.
bool TForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle() && (event->type() == QEvent::Expose || event->type() == FrameAnnouncedEvent())) {
        if (FramesAreAnnounced() && (event->type() != QEvent::Expose || !announcedFrame_))
            TakeAnnouncedFrame();
        FrameMayBeKnown();
    }
    return QWidget::eventFilter(watched, event);
}

// The frame the window manager announces, once it manages the window (one it let go of, or has
// not taken yet, may carry an empty one). A frame that changes once the window is placed (an
// empty one announced before the real one) leaves the frame's corner where it was placed.
void TForm::TakeAnnouncedFrame()
{
    if (!StillManaged(*this))
        return;
    const std::optional<QMargins> frame = AnnouncedFrame(*this);
    if (!frame || frame == announcedFrame_)
        return;
    const bool replace = frameSeen_ && announcedFrame_ && isVisible() && InNormalState();
    const QPoint corner(Left(), Top());
    announcedFrame_ = frame;
    if (!replace)
        return;
    MoveFrameTo(corner.x(), corner.y());
    KeepWholeOnScreen();
}

// Shown, after the show's own handling has given the window its place (a stored one, say): it
// opens whole on the screen.
bool TForm::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Show && !event->spontaneous())
        KeepWholeOnScreen();
    return handled;
}

void TForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    if (QWindow* handle = windowHandle()) {
        (void)FrameAnnouncedEvent(); // starts the watch
        handle->installEventFilter(this);
        if (!announcedFrame_ && FramesAreAnnounced())
            TakeAnnouncedFrame();
    }
    // Written after Qt's own, which it writes whenever the window is made or its flags change.
    if (const TBorderIcons icons = ShownIcons(borderStyle_, borderIcons_);
        !frame_ && windowType() != Qt::Popup && borderStyle_ != bsNone)
        AdvertiseFrameFunctions(*this, {(icons & biSystemMenu) != 0, (icons & biMinimize) != 0,
                                        (icons & biMaximize) != 0, !IsFixedBorder(borderStyle_)});
    if (!placed_)
        PlaceOnFirstShow();
    FrameMayBeKnown();
    formState_ |= fsShowing;
    if (OnShow)
        OnShow(this);
    formState_ &= ~unsigned(fsShowing);
}

void TForm::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    FrameMayBeKnown();
}

void TForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FrameMayBeKnown();
}

void TForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && (formState_ & fsModal) && isMinimized())
        BringBackFromMinimised(*this);
}

void TForm::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return;
    // A modal form hidden by someone else must not leave its caller waiting forever.
    if (modalLoop_ && modalResult_ == mrNone)
        SetModalResult(mrCancel);
    if (OnHide)
        OnHide(this);
}

} // namespace plat

#include "platform/gui/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <utility>

#include "platform/gui/application.h"
#include "platform/gui/frame_hints.h"

namespace plat {

namespace {

bool IsFixedBorder(TFormBorderStyle style)
{
    return style != bsSizeable && style != bsSizeToolWin;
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

// Outer bounds = client bounds + the frame the window system adds (none before the first show),
// or the border and title bar of an MDI child's subwindow (its contents margins).
QSize TForm::FrameExtra() const
{
    if (frame_) {
        const QMargins m = frame_->contentsMargins();
        return QSize(m.left() + m.right(), m.top() + m.bottom());
    }
    return frameGeometry().size() - geometry().size();
}

int TForm::Left() const { return Outer()->x(); }
int TForm::Top() const { return Outer()->y(); }
int TForm::Width() const { return width() + FrameExtra().width(); }
int TForm::Height() const { return height() + FrameExtra().height(); }
int TForm::ClientWidth() const { return width(); }
int TForm::ClientHeight() const { return height(); }

void TForm::SetLeft(int left) { Outer()->move(left, Top()); }
void TForm::SetTop(int top) { Outer()->move(Left(), top); }
void TForm::SetWidth(int width) { SetClientWidth(width - FrameExtra().width()); }
void TForm::SetHeight(int height) { SetClientHeight(height - FrameExtra().height()); }

void TForm::SetBounds(int left, int top, int width, int height)
{
    Outer()->move(left, top);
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
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (borderIcons_ & biSystemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (borderIcons_ & biMinimize)
        flags |= Qt::WindowMinimizeButtonHint;
    if (borderIcons_ & biMaximize)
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
    } else {
        flags = (borderStyle_ == bsToolWindow || borderStyle_ == bsSizeToolWin ? Qt::Tool : Qt::Window) | FrameHints();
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

void TForm::PlaceOnFirstShow()
{
    placed_ = true;
    if (frame_)
        return; // the MDI area places its subwindows
    QRect area;
    if (position_ == poScreenCenter) {
        if (QScreen* s = screen())
            area = s->availableGeometry();
    } else if (position_ == poMainFormCenter || position_ == poOwnerFormCenter) {
        QWidget* around = position_ == poOwnerFormCenter && parentWidget() ? parentWidget()->window()
                                                                           : Application().MainForm();
        if (around && around != this)
            area = around->frameGeometry();
    }
    if (area.isValid())
        move(area.x() + (area.width() - Width()) / 2, area.y() + (area.height() - Height()) / 2);
}

void TForm::SetVisible(bool visible)
{
    setVisible(visible);
}

void TForm::setVisible(bool visible)
{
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
        windowHandle()->setTransientParent(over);
}

int TForm::ShowModal()
{
    if (isVisible() || (formState_ & fsModal))
        throw EInvalidOperation("Cannot make a visible window modal");
    LeaveMDIArea();
    QPointer<TForm> alive(this);
    const Qt::WindowModality oldModality = windowModality();
    setWindowModality(Qt::ApplicationModal);
    formState_ |= fsModal;
    modalResult_ = mrNone;
    closeAgreed_ = false;
    QEventLoop loop;
    modalLoop_ = &loop;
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
        deleteLater();
    return true;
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
        deleteLater();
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

void TForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    // Written after Qt's own, which it writes whenever the window is made or its flags change.
    if (!frame_ && windowType() != Qt::Popup && borderStyle_ != bsNone)
        AdvertiseFrameFunctions(*this, {(borderIcons_ & biSystemMenu) != 0, (borderIcons_ & biMinimize) != 0,
                                        (borderIcons_ & biMaximize) != 0, !IsFixedBorder(borderStyle_)});
    if (!placed_)
        PlaceOnFirstShow();
    formState_ |= fsShowing;
    if (OnShow)
        OnShow(this);
    formState_ &= ~unsigned(fsShowing);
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

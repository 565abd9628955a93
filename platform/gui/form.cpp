#include "platform/gui/form.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>

#include "platform/gui/application.h"

namespace plat {

namespace {

bool IsFixedBorder(TFormBorderStyle style)
{
    return style != bsSizeable && style != bsSizeToolWin;
}

} // namespace

TForm::TForm(QWidget* parent) : QWidget(parent, Qt::Window), component_(std::make_unique<TComponent>())
{
    component_->SetWindow(this, false);
}

TForm::~TForm()
{
    if (modalLoop_)
        modalLoop_->quit();
    Application().FormDestroyed(this);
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

// Outer bounds = client bounds + the frame the window system adds (none before the first show).
QSize TForm::FrameExtra() const
{
    return frameGeometry().size() - geometry().size();
}

int TForm::Left() const { return x(); }
int TForm::Top() const { return y(); }
int TForm::Width() const { return width() + FrameExtra().width(); }
int TForm::Height() const { return height() + FrameExtra().height(); }
int TForm::ClientWidth() const { return width(); }
int TForm::ClientHeight() const { return height(); }

void TForm::SetLeft(int left) { move(left, y()); }
void TForm::SetTop(int top) { move(x(), top); }
void TForm::SetWidth(int width) { SetClientWidth(width - FrameExtra().width()); }
void TForm::SetHeight(int height) { SetClientHeight(height - FrameExtra().height()); }

void TForm::SetBounds(int left, int top, int width, int height)
{
    move(left, top);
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
    ApplyWindowFlags();
}

void TForm::ApplyWindowFlags()
{
    Qt::WindowFlags flags = borderStyle_ == bsToolWindow || borderStyle_ == bsSizeToolWin ? Qt::Tool : Qt::Window;
    if (borderStyle_ == bsNone) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (borderIcons_ & biSystemMenu)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (borderIcons_ & biMinimize)
            flags |= Qt::WindowMinimizeButtonHint;
        if (borderIcons_ & biMaximize)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    if (formStyle_ == fsStayOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    if (flags == windowFlags())
        return;
    const bool visible = isVisible();
    setWindowFlags(flags); // hides a visible window
    if (visible)
        show();
}

TWindowState TForm::WindowState() const
{
    const Qt::WindowStates s = windowState();
    if (s & Qt::WindowMinimized)
        return wsMinimized;
    if (s & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return wsMaximized;
    return wsNormal;
}

void TForm::SetWindowState(TWindowState state)
{
    static const Qt::WindowState map[] = {Qt::WindowNoState, Qt::WindowMinimized, Qt::WindowMaximized};
    setWindowState(map[state]);
}

void TForm::SetPosition(TPosition position)
{
    position_ = position;
}

void TForm::PlaceOnFirstShow()
{
    placed_ = true;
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

void TForm::Show()
{
    show();
    raise();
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
    raise();
    activateWindow();
    setFocus();
}

int TForm::ShowModal()
{
    if (isVisible() || (formState_ & fsModal))
        throw EInvalidOperation("Cannot make a visible window modal");
    QPointer<TForm> alive(this);
    const Qt::WindowModality oldModality = windowModality();
    setWindowModality(Qt::ApplicationModal);
    formState_ |= fsModal;
    modalResult_ = mrNone;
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
    const TCloseAction action = CloseQuery() ? DoClose(caHide) : caNone;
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
        // The modal wait asks OnCloseQuery/OnClose and hides the form.
        SetModalResult(mrCancel);
        event->ignore();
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
    QWidget::keyPressEvent(event);
}

void TForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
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

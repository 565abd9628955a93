#pragma once
// The form base of every window of the program: a top-level QWidget with the window properties
// the program's windows are described with (caption, outer bounds, client size, border style,
// window state, stay-on-top, centring), modal showing with a modal result, and the close, key
// and show events as callbacks.
//
// Bounds: Left/Top/Width/Height are the outer (frame) bounds, ClientWidth/ClientHeight the
// inside. A single or dialog border keeps the form at a fixed size (minimum = maximum). The frame
// a window manager adds is known only once the window has been shown, and under X only from the
// window manager's announcement (frame_hints.h): until then the form counts no frame. An outer
// place or size set before that places and sizes the inside for the moment, and both are put
// right as soon as the frame is known, so a stored place and size come back as they were stored.
//
// Border icons: a dialog border and the tool-window borders show closing at most, whatever the
// icons say; a form offers the window manager no more than its border shows (frame_hints.h).
//
// Dialogs: a form shown modally is a dialog of the window it belongs to (its parent's window, else
// the modal window, else the window modal windows are raised from now, modal_keys.h: the active
// one, or in a chain of modal windows the one that raised the first; else the main form): the
// window manager keeps it above that window and offers what it offers dialogs. A modal form that
// gets minimised comes back at once, since nothing else of the program answers while it waits
// (modal_window.h). A dialog, or a tool window of a window, that neither its position nor a move
// has placed opens centred over the window it belongs to; a place given to it while it is shown (a
// stored one) replaces that centring.
//
// On the screen: every window opens where it was placed (a stored place included) when the screen
// holds it there, else it is moved, and for a sizeable border shrunk, to lie whole on the screen,
// frame and title bar included; this is checked when it is shown, after the show's own handling,
// and again once the window manager's frame is known. Maximised windows and MDI children are the
// window system's and the MDI area's to keep.
//
// Modal showing: ShowModal() shows the form application-modal and runs a local event loop until
// ModalResult becomes non-zero; then OnCloseQuery and OnClose are asked (an OnClose answering
// caNone keeps the form open and the wait goes on), the form is hidden and the result returned.
// Closing a modal form (window close button, Close()) asks OnCloseQuery at once, as for any
// window: the wait may be held up by work that lets the window system in (a report's script), and
// the form's answer is what stops that work. When the form may close, ModalResult becomes
// mrCancel and the wait ends without asking again. When the application terminates during the
// wait, ShowModal returns mrCancel. The window the form is over and the window that has the
// keyboard (a child window of the MDI area too) are neither freed, closed nor hidden (through Hide
// or SetVisible) while it waits: they stay shown, and a request to free, close or hide one is
// carried out once ShowModal has returned (deletion_hold.h).
//
// MDI children: a form whose style becomes fsMDIChild while the application has an MDI area
// (TApplication::SetMDIArea) moves into a subwindow of that area. It is shown, hidden, activated
// and closed there: closing the subwindow closes the form through OnCloseQuery and OnClose; the
// subwindow's title is the form's caption; Left/Top/Width/Height, the window state and focus
// are the subwindow's. Freeing the form removes the subwindow; a subwindow freed first (its
// area goes with the main window) hands the form back as a hidden window of its own. Without
// an area the form stays a window of its own. A form shown modally leaves the area: a modal
// window cannot be a child of another.
//
// Components: Component() is the component that stands for the form in ownership; components
// created with it as owner belong to the form and are freed with it.
#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/component/component.h"

class QEventLoop;
class QWindow;
class QPushButton;
class QMdiSubWindow;

namespace plat {

enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
};

enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TPosition { poDesigned, poDefault, poScreenCenter, poMainFormCenter, poOwnerFormCenter };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TCloseAction { caNone, caHide, caFree, caMinimize };

// Border icons (combine with |).
enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
using TBorderIcons = unsigned;

// Form state flags.
enum TFormStateFlag : unsigned { fsModal = 0x01, fsShowing = 0x02, fsActivated = 0x04 };
using TFormState = unsigned;

// The outer rectangle of a top-level window, frame included: a form's Left/Top/Width/Height,
// another window's frame geometry.
QRect FrameRect(const QWidget& window);

class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    // The form's name (objectName), kept equal to Component()'s Name.
    std::string Name() const;
    void SetName(const std::string& name);
    TComponent& Component() { return *component_; }

    std::string Caption() const;
    void SetCaption(const std::string& caption);

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    void SetBounds(int left, int top, int width, int height);
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientWidth(int width);
    void SetClientHeight(int height);

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons icons);
    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);
    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle style);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position);

    // The subwindow that holds the form in the application's MDI area (nullptr when none).
    QMdiSubWindow* MDIFrame() const;

    bool Visible() const { return isVisible(); }
    // Hiding (SetVisible(false), Hide) waits while a box or modal form over the form waits
    // (deletion_hold.h).
    void SetVisible(bool visible);
    // Shows or hides the subwindow of an MDI child with the form.
    void setVisible(bool visible) override;
    void Show();
    void Hide();
    // Asks the form to close (OnCloseQuery, OnClose); on a modal form that may close sets
    // ModalResult mrCancel.
    void Close();
    // Brings the form to the front and gives it the focus.
    void SetFocus();

    // Makes the form a window of the application's modal window when one is up (and is not the
    // form itself): a window of the application's alone is blocked by it, so its clicks and a
    // request to close it would never reach it. For a window shown while a modal one waits (a
    // progress window of work started there, a report's preview a script shows); call it before
    // showing the form. When that window goes, the form becomes a window of the one that window
    // was kept over (the modal window under it), so it stays reachable as long as it is shown. A
    // form that is a window of its own for the window system (not a dialog nor a tool window) stays
    // one there: the window manager neither keeps it above the modal window nor minimises the two
    // together.
    void KeepOverModalWindow();

    // The window the form belongs to as a dialog (nullptr: the one ShowModal finds, see above).
    void SetDialogOwner(QWidget* owner);
    // Makes the form, about to be shown, a dialog of its owner's window (ShowModal does it).
    void BecomeDialog();

    int ShowModal();
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result);
    TFormState FormState() const { return formState_; }

    // Callbacks (sender = the form).
    std::function<void(TForm* sender, TCloseAction& action)> OnClose;
    std::function<void(TForm* sender, bool& canClose)> OnCloseQuery;
    // A typed character; setting it to 0 swallows the key.
    std::function<void(TForm* sender, char32_t& key)> OnKeyPress;
    std::function<void(TForm* sender)> OnShow;
    std::function<void(TForm* sender)> OnHide;

protected:
    // Asks OnCloseQuery; true when the form may close.
    virtual bool CloseQuery();
    // Runs OnClose with the given default action and returns the action chosen.
    TCloseAction DoClose(TCloseAction action);
    // The form has been closed to be freed (its close action caFree) and goes once control is back
    // in the event loop: whatever holds it as its own window lets go of it now, so that nothing
    // shows it again meanwhile.
    virtual void ClosedToBeFreed() {}

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class TMDIChildFrame;

    // Frees the form closed with caFree once control is back in the event loop.
    void FreeAfterClose();

    QWidget* Outer() const;
    // The frame around the inside, as far as it is known (none before).
    QMargins FrameMargins() const;
    bool FrameKnown() const;
    QSize FrameExtra() const;
    Qt::WindowFlags FrameHints() const;
    void EnterMDIArea();
    void LeaveMDIArea();
    void ReleasedByFrame();
    void ResizeClient(QSize size);
    void ApplyWindowFlags();
    // The window a dialog shown now belongs to (nullptr: none).
    QWidget* DialogOwner() const;
    // Sizes the inside to the outer size asked for before the frame was known, once it is.
    void ApplyPendingOuterSize();
    bool IsOwned() const;
    void MoveFrameTo(int left, int top);
    void Place(int left, int top);
    bool InNormalState() const;
    // Moves (and for a sizeable border shrinks) the window so that it lies whole, frame included,
    // on the available part of its screen (see above).
    void KeepWholeOnScreen();
    bool Centre();
    void FrameMayBeKnown();
    void TakeAnnouncedFrame();
    void PlaceOnFirstShow();
    bool CloseModal();
    // Makes the form a window of `over` (see KeepOverModalWindow).
    void KeepOver(QWindow* over);
    // The button Enter presses: the focused push button, else the default one (none).
    QPushButton* DefaultButton() const;

    std::unique_ptr<TComponent> component_;
    TFormBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
    TFormStyle formStyle_ = fsNormal;
    TPosition position_ = poDesigned;
    TFormState formState_ = 0;
    int modalResult_ = mrNone;
    QEventLoop* modalLoop_ = nullptr;
    bool closeAgreed_ = false;   // a close of the modal form was asked and agreed to
    bool placed_ = false;
    bool dialog_ = false;         // shown as a dialog of another window
    QPointer<QWidget> dialogOwner_;
    QMetaObject::Connection keptOver_; // the window the form is kept over going
    bool frameSeen_ = false;      // the window manager's frame has been seen
    std::optional<QMargins> announcedFrame_; // the frame the window manager announced
    bool centred_ = false;        // centred when first shown
    bool centredOverOwner_ = false;
    int pendingOuterWidth_ = -1;  // outer size asked for while the frame was not known
    int pendingOuterHeight_ = -1;
    std::optional<QPoint> pendingFramePos_; // frame place asked for while the frame was not known
    QPointer<QMdiSubWindow> frame_;
};

} // namespace plat

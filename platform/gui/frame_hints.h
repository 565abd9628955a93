#pragma once
// What a top-level window and the window manager of an X server tell each other about the frame.
//
// Functions: the title-bar buttons and window functions of a window's border icons, in the Motif
// hints that window managers read. Qt writes these hints from the window's flags, but a window that
// asks for no title-bar button at all gets every function from it (minimise and maximise
// included); a window without border icons must offer to move and close only.
// openbox reads the Motif hints for moving and resizing only: it offers minimising on every
// ordinary window, dialog and tool window whatever they say, and maximising on every one that may
// be resized. It offers neither on a toolbar window, which it otherwise frames, stacks and focuses
// like the others. Where openbox manages the screen, a window that is to offer no minimising is
// therefore announced as a toolbar first and as its own kind after, and, since openbox gives the
// keyboard to no new toolbar, one in place of an ordinary window or a dialog asks for it as it
// is shown; other window managers are told by the Motif hints alone. Nothing else tells openbox
// (its allowed actions are its own to write, and a client that rewrote them would still show the
// minimise button). When a window goes, openbox gives the keyboard to the last ordinary window it
// focused, passing over toolbars and tool windows: a modal window (a box) asks for it back for the
// window it was opened over (modal_keys.h).
//
// Extents: the frame a window manager puts around a window is announced on the window itself
// (left, right, top and bottom widths). The announcement is the one reliable source: it arrives
// after the window is mapped, often without any move or resize of the window's inside, and a frame
// worked out from the window tree before it may be a frame window still being built.
//
// Elsewhere (other platforms, no X server) nothing is written and no frame is announced.
#include <QEvent>
#include <QMargins>
#include <optional>

class QWidget;

namespace plat {

struct TFrameFunctions {
    bool systemMenu = false;
    bool minimize = false;
    bool maximize = false;
    bool sizeable = false;
};

// Writes the hints of the shown (or about to be shown) top-level window.
void AdvertiseFrameFunctions(QWidget& window, const TFrameFunctions& functions);

// Tells the window manager that the top-level window, about to be shown, takes the keyboard for
// the window it belongs to (the one it is transient for) as a modal window does: that one takes no
// input while it is shown, though it is shown without a modal wait (a login in front of a
// disabled main window). The window manager then gives the keyboard to it wherever it would give
// it to that one: after the desktop has been shown and hidden again, or a click on that one. A
// window announced as a toolbar (no minimising, above) is otherwise not among those the keyboard
// falls back to. Call it before the window is shown.
void AnnounceModal(QWidget& window);

// Whether window managers here announce frames (an X server): then a window's frame is the
// announced one, and none (no window manager, or none announced yet) is no frame.
bool FramesAreAnnounced();

// The frame announced for the top-level window; nullopt while none is.
std::optional<QMargins> AnnouncedFrame(const QWidget& window);

// The event a top-level window's QWindow receives when a new frame is announced for it. The watch
// is started once per application by the first call.
QEvent::Type FrameAnnouncedEvent();

// Whether the window manager still manages a window that was hidden: until it has let go of it
// (its WM_STATE gone), showing the window again may leave it unmapped for good. False where
// frames are not announced (no window manager to wait for).
bool StillManaged(const QWidget& window);

} // namespace plat

#pragma once
// What a top-level window offers the window manager of an X server: the title-bar buttons and
// window functions of its border icons, in the Motif hints that window managers read. Qt writes
// these hints from the window's flags, but a window that asks for no title-bar button at all gets
// every function from it (minimise and maximise included); a window without border icons must
// offer to move and close only. Elsewhere (other platforms, no X server) nothing is done.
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

} // namespace plat

#pragma once
// The program's message service: every question and warning of the program goes through
// ShowMessageWindow. Code of every folder asks it here; the one message window that answers is
// app/windows/main/f_dialog.h, which defines it.
#include <string>

namespace app {

// Button bits of ShowMessageWindow.
enum MessageButton : unsigned {
    mbPorzuc = 1,    // "&Porzuć", answers 2
    mbZamknij = 2,   // "&Zamknij", answers 3
    mbTak = 4,       // "&Tak", answers 6
    mbNie = 8,       // "&Nie", answers 7
    mbPowtorz = 16,  // "&Powtórz", answers 4
    mbZignoruj = 32, // "Z&ignoruj", answers 5
};

// Shows Text under Title with the buttons of the mask. Modal: waits and returns the pressed
// button's value (2 when the window is closed from its frame). Not modal: returns 0 at once.
// Returns 0 without doing anything while a modal message is waiting for its answer.
int ShowMessageWindow(const std::string& title, const std::string& text, unsigned buttons, bool modal);

} // namespace app

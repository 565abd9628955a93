#pragma once
// The base of the task windows whose lists the document windows change (the card index and the
// document browser): a save elsewhere sets `NeedsRefresh`, and the lists are re-read when the
// window next becomes the active child of the main window.
#include <string>

#include "app/windows/main/task_window.h"

namespace app {

class TSession;

class TRefreshedWindow : public TTaskWindow {
    Q_OBJECT
public:
    TRefreshedWindow(TSession& session, std::string className, QWidget* parent = nullptr);

    // Set by the document windows after each save: the lists are re-read on the next activation.
    bool NeedsRefresh = false;

    // Re-reads the lists when a refresh is due and may run now.
    void FormActivate();

protected:
    // False while re-reading would drop what is being typed: the refresh then waits for the
    // next activation.
    virtual bool CanRefresh() const { return true; }
    // Re-reads the lists, keeping the current rows.
    virtual void Refresh() = 0;
};

// Sets NeedsRefresh of every open window of the session whose lists the documents change,
// `except` left out (a window that re-reads its own lists at once).
void RequestRefresh(const TSession& session, const TRefreshedWindow* except = nullptr);

} // namespace app

#pragma once
// The one place that hands every task window class to the task-window table (and the report
// previews to the main window's menu): each factory makes its window for the session it is
// given, so every task window gets the session through its constructor. RegisterWindowFactories
// is called once at start-up, before the main window is made; tests register the families they
// need.

namespace app {

void RegisterWindowFactories();

// The dictionary windows and the program's own windows (settings, password, about, stored menu).
void RegisterDictionaryWindows();
// The card index and the document browser.
void RegisterCardIndexWindows();
// The receipt, issue and change-of-place windows.
void RegisterDocumentWindows();
// The summaries window and the report previews.
void RegisterSummaryWindows();

} // namespace app

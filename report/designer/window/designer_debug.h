#pragma once
// Debug runs from the designer window. The preview of a run started on the Code tab is not
// application-modal: Qt would keep every other window from input while it is up, and the user
// could not reach the designer when the script pauses at a line. The preview is shown as a
// window of its own instead, the designer is disabled until the script pauses (the Code tab
// enables it then) and the designer waits here until the preview has closed. Terminating the
// run closes the preview too.
class QWidget;

namespace report {

class TfrxCodeTab;
class TfrxCustomDesigner;
class TfrxReport;

// After the report's preview was started without the Modal option: waits until the preview
// window has closed (at once when none is open).
void frxWaitForDebugPreview(TfrxReport& report, QWidget& designer, TfrxCodeTab& codeTab);

// Closing the designer while a debug run is in progress: the run is terminated and the window
// is closed again once it has returned (the usual save question then follows).
void frxCloseAfterDebugRun(TfrxCodeTab& codeTab, TfrxCustomDesigner& designer);

} // namespace report

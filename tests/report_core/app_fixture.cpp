// The report tests run under the program's own application object, so that the events of the
// windows the reports and their scripts show go through its exception hook as they do in the
// program: an error of a script form's handler run from the event loop, after the report's run,
// is shown to the user instead of being thrown through the window system's code.
#include "platform/gui/application.h"

QApplication* vuskanTestApplication(int& argc, char** argv)
{
    return new plat::VuskanApplication(argc, argv);
}

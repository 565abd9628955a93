// The gui tests run under the program's own application object, so events go through its
// exception hook as they do in the program.
#include "platform/gui/application.h"

QApplication* vuskanTestApplication(int& argc, char** argv)
{
    return new plat::VuskanApplication(argc, argv);
}

// The register's executable.
#include <clocale>

#include "app/start/startup.h"
#include "platform/gui/application.h"

int main(int argc, char** argv)
{
    plat::VuskanApplication application(argc, argv);
    // The application object took the desktop's whole locale; its numeric part goes back to "C",
    // so that no library in the process writes or reads a decimal comma in a number meant for
    // another program. Numbers shown to people follow the program's own format settings.
    std::setlocale(LC_NUMERIC, "C");
    return app::RunProgram();
}

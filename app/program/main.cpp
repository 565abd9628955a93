// The register's executable.
#include "app/windows/main/startup.h"
#include "platform/gui/application.h"

int main(int argc, char** argv)
{
    plat::VuskanApplication application(argc, argv);
    return app::RunProgram();
}

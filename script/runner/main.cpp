// vuskan-script FILE [--language NAME]: compiles and runs a script file. ShowMessage texts go
// to standard output, one per line; a compilation error is reported as "line:column: message"
// (with the unit's file name in front when it lies in a used unit) and a run-time error as
// "error: line:column: message" (the place of the statement it left), both on standard error,
// with a non-zero exit code.
//
// With a display (or a Qt platform named by QT_QPA_PLATFORM) the visual classes are available,
// so a script can draw, build forms and show them; without one the runner stays a console
// program and scripts have the non-visual classes only.
#include <QApplication>
#include <QCoreApplication>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "script/bindings/fs_bindings.h"
#include "script/fs_script.h"

namespace {

bool HasDisplay()
{
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    const bool gui = HasDisplay();
    std::unique_ptr<QCoreApplication> app(gui ? new QApplication(argc, argv) : new QCoreApplication(argc, argv));
    if (gui)
        script::fsRegisterBindings();
    std::string file, language = "PascalScript";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--language") == 0 && i + 1 < argc)
            language = argv[++i];
        else if (file.empty())
            file = argv[i];
    }
    if (file.empty()) {
        std::cerr << "usage: vuskan-script FILE [--language NAME]" << std::endl;
        return 2;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "cannot open " << file << std::endl;
        return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();

    // The formats the program runs with.
    plat::ApplyForcedFormatSettings();

    // Each message is written out at once: a script that crashes the program after it keeps it.
    script::fsSetShowMessageHandler([](const std::string& message) { std::cout << message << std::endl; });
    script::TfsScript program;
    program.SyntaxType = language;
    const std::string folder = file.find('/') == std::string::npos ? std::string() : file.substr(0, file.rfind('/'));
    program.IncludePaths = {folder};
    program.AddRTTIModules();
    program.SetText(plat::DecodeLegacyText(text.str()));
    if (!program.Compile()) {
        // A fault of the language definition itself has no position in the text.
        const std::string where = program.ErrorUnitName.empty() ? program.ErrorPosition
                                                                : program.ErrorUnitName + ":" + program.ErrorPosition;
        std::cerr << (where.empty() ? "" : where + ": ") << program.ErrorMessage << std::endl;
        return 1;
    }
    try {
        program.Execute();
    } catch (const plat::Exception& e) {
        // The place of the statement the error left, as the script recorded it.
        std::cout.flush();
        std::string where = program.ErrorPosition.empty() ? "" : program.ErrorPosition + ": ";
        if (!where.empty() && !program.ErrorUnitName.empty())
            where = program.ErrorUnitName + ":" + where;
        std::cerr << "error: " << where << e.Message() << std::endl;
        return 1;
    } catch (const std::exception& e) {
        std::cout.flush();
        std::cerr << "error: " << e.what() << std::endl;
        return 1;
    }
    std::cout.flush();
    return 0;
}

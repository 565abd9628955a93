// Report scripts of statements drawn from a table (support/script_sequences.h): objects made,
// freed, put under other parents, their parts held and used; forms and controls made, put on one
// another, shown and freed, also by handlers of their own events; a second report loaded from a
// file or a stream and shown in the preview (modally, in a window of its own, with the old-style
// progress; its own report's file too); objects made by the thousand; files written; reports,
// objects, lists, streams, XML documents and forms kept in frxGlobalVariables and freed, shown or
// used through it in the next run; forms owned by the report, the application, another form or
// nothing, kept into the next run, activated, focused and clicked after it, and closed by the
// window's close; messages processed and shown; a click handler run by a click in the preview or
// on a form's button, waiting for the user until its window is closed. Each input is a valid
// script, prepared in a report (once or twice over), its runs held to a lowered memory ceiling.
// A finding
// is a crash, a hang, memory past libFuzzer's limits, a script that does not compile (the table is
// wrong) or a file written where no script may write.
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#include "fuzz_common.h"
#include "platform/gui/application.h"
#include "report/core/startup.h"
#include "support/script_sequences.h"

namespace {

testsupport::TScriptSequences* sequences = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The program's own application object: the clerk's clicks and the window system's events go
    // through its exception hook as they do in the program (the error of a form's handler run
    // after the report's run is shown to the user, not thrown into the event loop).
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static plat::VuskanApplication* app = new plat::VuskanApplication(argc, argv); // lives as long as the process
    (void)app;
    report::frxStartUp();
    static QTemporaryDir root; // lives as long as the process
    sequences = new testsupport::TScriptSequences(root.path().toStdString());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input = fuzz::Bytes(data, size);
    const testsupport::TScriptSequences::TResult result = sequences->Run(input);
    if (!result.compiled) {
        std::fprintf(stderr, "The script did not compile: %s\n%s\n", result.errors.c_str(),
                     sequences->ScriptOf(input).c_str());
        std::abort();
    }
    if (!result.wroteOutside.empty()) {
        std::fprintf(stderr, "A script wrote %s\n%s\n", result.wroteOutside.c_str(), sequences->ScriptOf(input).c_str());
        std::abort();
    }
    return 0;
}

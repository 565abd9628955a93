// Test entry: one QApplication for the whole test binary (offscreen platform), then GoogleTest.
#include <QApplication>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>

#include "build_folders.h"
#include "modal_guard.h"
#include "temp_dir.h"

// A test folder may make the application object of its tests itself (for example the
// program's own QApplication subclass) by defining this function in a *_fixture.cpp file.
QApplication* vuskanTestApplication(int& argc, char** argv) __attribute__((weak));

namespace {

// The clerks' locale: a decimal comma, Polish messages of the system. Tests run under it unless
// LC_ALL names another (LC_ALL=C.UTF-8 runs them under that one).
constexpr const char* kClerksLocale = "pl_PL.UTF-8";

// The environment every test runs in, whoever starts the binary: the offscreen platform, the
// project's font map, a fixed time zone, the clerks' locale, and the source folder for fixtures.
void SetTestEnvironment()
{
    const std::string fonts = std::string(testsupport::SourceFolderOfTheBuild()) + "/config/fonts.conf";
    if (qEnvironmentVariableIsEmpty("LC_ALL"))
        qputenv("LANG", kClerksLocale);
    const std::pair<const char*, const char*> defaults[] = {
        {"QT_QPA_PLATFORM", "offscreen"},
        {"FONTCONFIG_FILE", fonts.c_str()},
        {"TZ", "Europe/Warsaw"},
        {"LC_ALL", kClerksLocale},
        {"VUSKAN_SOURCE_DIR", testsupport::SourceFolderOfTheBuild()},
    };
    for (auto [name, value] : defaults)
        if (qgetenv(name).isEmpty())
            qputenv(name, value);
}

// A locale the system lacks would leave the tests in the C locale without a word; they stop
// and say so instead.
bool TestLocaleIsInstalled()
{
    if (std::setlocale(LC_ALL, ""))
        return true;
    std::fprintf(stderr, "The locale %s is not installed (./setup.sh generates %s).\n", qgetenv("LC_ALL").constData(),
                 kClerksLocale);
    return false;
}

// Settings that tests save (window places, designer options, the auxiliary generator's pr.ini)
// go to a folder of this process's own, removed at the end, never to the user's ~/.config.
void SetPrivateConfigFolder(const QTemporaryDir& folder)
{
    Q_ASSERT(folder.isValid());
    qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
}

// Without a runtime folder Qt makes a shared one in the temporary folder; a test process gets
// one of its own (made private to the user, as the runtime folder must be).
void SetPrivateRuntimeFolder(const QTemporaryDir& folder)
{
    Q_ASSERT(folder.isValid());
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", folder.path().toUtf8());
}

} // namespace

int main(int argc, char** argv)
{
    SetTestEnvironment();
    if (!TestLocaleIsInstalled())
        return 1;
    testsupport::UseAFolderOfTheProcessForTemporaryFiles();
    const QTemporaryDir config_folder;
    SetPrivateConfigFolder(config_folder);
    const QTemporaryDir runtime_folder;
    SetPrivateRuntimeFolder(runtime_folder);
    std::unique_ptr<QApplication> app(vuskanTestApplication ? vuskanTestApplication(argc, argv)
                                                            : new QApplication(argc, argv));
    // A test whose modal dialog nobody answers fails after 30 s of waiting instead of hanging.
    testsupport::ModalGuard guard;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// Termination ends every event loop of the process for good (a modal wait or the run loop
// started after it returns at once), so each case runs in a process of its own: this program
// again with only that case. The cases after it in this process keep working event loops.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QTimer>

#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "support/tool_run.h"

using namespace plat;

namespace {

constexpr const char* kOwnProcess = "VUSKAN_TERMINATE_OWN_PROCESS";

// True in the case's own process; elsewhere runs the current case in a process of its own and
// checks that it passed there.
bool InAProcessOfItsOwn()
{
    if (qEnvironmentVariableIsSet(kOwnProcess))
        return true;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(test->test_suite_name()) + "." + test->name();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kOwnProcess, "1");
    const testsupport::ToolResult run = testsupport::RunToolIn(
        environment, QCoreApplication::applicationFilePath().toStdString(), {"--gtest_filter=" + name});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("[       OK ] " + name), std::string::npos) << run.out << run.err;
    return false;
}

} // namespace

TEST(Terminate, EndsModalWaitsAndTheRunLoop)
{
    if (!InAProcessOfItsOwn())
        return;
    TForm* main = Application().CreateForm<TForm>();
    EXPECT_EQ(Application().MainForm(), main);
    TForm* second = Application().CreateForm<TForm>();
    EXPECT_EQ(Application().MainForm(), main); // the first form stays the main form

    TForm dialog;
    QTimer::singleShot(0, &dialog, [] { Application().Terminate(); });
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
    EXPECT_TRUE(Application().Terminated());
    EXPECT_EQ(Application().Run(), 0); // returns at once
    EXPECT_EQ(dialog.ShowModal(), mrCancel);

    delete second;
    delete main;
    EXPECT_EQ(Application().MainForm(), nullptr);
}

TEST(Terminate, ClosingTheMainFormTerminates)
{
    if (!InAProcessOfItsOwn())
        return;
    TForm* main = new TForm;
    Application().SetMainForm(main);
    main->Show();
    main->Close();
    EXPECT_TRUE(Application().Terminated());
    delete main;
}

#include "support/own_process.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcessEnvironment>

#include <string>

#include "support/tool_run.h"

namespace testsupport {

namespace {

// Set in the child: the test it names runs there.
constexpr const char* kOwnProcess = "VUSKAN_TEST_IN_OWN_PROCESS";

} // namespace

bool InAProcessOfItsOwn()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(test->test_suite_name()) + "." + test->name();
    if (qEnvironmentVariable(kOwnProcess).toStdString() == name)
        return true;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kOwnProcess, QString::fromStdString(name));
    const ToolResult run = RunToolIn(environment, QCoreApplication::applicationFilePath().toStdString(),
                                     {"--gtest_filter=" + name});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("[       OK ] " + name), std::string::npos) << run.out << run.err;
    return false;
}

} // namespace testsupport

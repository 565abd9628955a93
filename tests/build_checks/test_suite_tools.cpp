// A test looks for the programs it uses through testsupport::FindTool: where one is missing, the
// test skips in a developer's run, but fails, naming the program, in a run that needs every tool
// (VUSKAN_REQUIRE_TOOLS, which .ci/run sets), so a machine that missed a package cannot pass green.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <QByteArray>

#include "support/tool_run.h"

namespace {

// While it lives, VUSKAN_REQUIRE_TOOLS has the value given (unset for nullptr).
class RequireTools {
public:
    explicit RequireTools(const char* value)
        : wasSet_(qEnvironmentVariableIsSet("VUSKAN_REQUIRE_TOOLS")), saved_(qgetenv("VUSKAN_REQUIRE_TOOLS"))
    {
        if (value)
            qputenv("VUSKAN_REQUIRE_TOOLS", value);
        else
            qunsetenv("VUSKAN_REQUIRE_TOOLS");
    }
    ~RequireTools()
    {
        if (wasSet_)
            qputenv("VUSKAN_REQUIRE_TOOLS", saved_);
        else
            qunsetenv("VUSKAN_REQUIRE_TOOLS");
    }
    RequireTools(const RequireTools&) = delete;
    RequireTools& operator=(const RequireTools&) = delete;

private:
    bool wasSet_;
    QByteArray saved_;
};

struct ToolLookup {
    const char* required;   // VUSKAN_REQUIRE_TOOLS, nullptr: unset
    const char* tool;
    bool found;
    bool fails;
};

const ToolLookup kToolLookups[] = {
    {nullptr, "vuskan-no-such-tool", false, false},
    {"0", "vuskan-no-such-tool", false, false},
    {"1", "vuskan-no-such-tool", false, true},
    {"yes", "/no-such-folder/vuskan-no-such-tool", false, true},
    {"1", "sh", true, false},
    {"1", "/bin/sh", true, false},
};

} // namespace

TEST(SuiteTools, AMissingToolFailsTheTestNamingItOnlyWhenTheRunNeedsEveryTool)
{
    for (const ToolLookup& lookup : kToolLookups) {
        SCOPED_TRACE(std::string("VUSKAN_REQUIRE_TOOLS=") + (lookup.required ? lookup.required : "(unset)") + ", " +
                     lookup.tool);
        const RequireTools required(lookup.required);
        testing::TestPartResultArray results;
        QString path;
        {
            const testing::ScopedFakeTestPartResultReporter reporter(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            path = testsupport::FindTool(lookup.tool);
        }
        EXPECT_EQ(!path.isEmpty(), lookup.found) << path.toStdString();
        ASSERT_EQ(results.size(), lookup.fails ? 1 : 0);
        if (lookup.fails) {
            const std::string said = results.GetTestPartResult(0).message();
            EXPECT_NE(said.find(std::string(lookup.tool) + " is not installed"), std::string::npos) << said;
            EXPECT_NE(said.find("VUSKAN_REQUIRE_TOOLS"), std::string::npos) << said;
        }
    }
}

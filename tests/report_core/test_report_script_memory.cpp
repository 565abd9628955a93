// A script's memory over a whole preparation, previewed as a clerk previews the report: an event
// of every row that makes and frees objects by the hundred gives them back as it goes and the
// report shows its pages; objects it keeps, or frees while the run may still hold them, count
// together for all the rows, and the run ends with "out of memory in script" on the event's line
// once they pass the ceiling (lowered here so that the test stays small). The process's memory
// stays within the ceiling and a margin all the while, in each language.
#include <gtest/gtest.h>

#include <QTimer>

#include <malloc.h>

#include "preview_run_fixture.h"
#include "script/fs_run_guard.h"
#include "support/hostile_scripts.h"
#include "support/script_languages.h"

using namespace report;
using namespace enginetest;

namespace {

size_t HeapInUse()
{
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
}

constexpr size_t kCeiling = size_t{32} << 20;
// What the engine, the preview and the heap's own keeping may add to the ceiling.
constexpr size_t kMargin = size_t{48} << 20;

class ScriptMemory : public TScriptPreviewTest {
protected:
    explicit ScriptMemory(int rows = 100) : TScriptPreviewTest(rows)
    {
        memo->SetOnBeforePrint("Memo1OnBeforePrint");
        script::fsSetScriptGrowthLimit(kCeiling);
    }
    ~ScriptMemory() override { script::fsSetScriptGrowthLimit(script::kScriptRunGrowthLimit); }

    // Previews the report with Memo1's handler of the lines and waits for the run's end; the
    // message shown (empty: none). The heap's most in use during the run is kept.
    std::string Preview(const std::string& language, const std::vector<std::string>& lines)
    {
        script = testsupport::ProgramIn(language, "M, K", {{"Memo1OnBeforePrint", "TfrxComponent", lines}}, {});
        SetScript(language, script);
        const size_t before = HeapInUse();
        most = 0;
        QTimer sampler;
        QObject::connect(&sampler, &QTimer::timeout, [&] { most = std::max(most, HeapInUse() - std::min(before, HeapInUse())); });
        sampler.start(5);
        return TScriptPreviewTest::Preview();
    }

    std::string script;
    size_t most = 0;
};

} // namespace

TEST_F(ScriptMemory, ObjectsMadeAndFreedByTheHundredInEveryRowAreGivenBackAsTheRunGoes)
{
    for (const char* language : testsupport::kScriptLanguages) {
        SCOPED_TRACE(language);
        const std::string message =
            Preview(language, {testsupport::LoopIn(language, 300, {"M = TfrxMemoView.Create(nil)", "M.Free()"})});
        EXPECT_EQ(message, "") << script;
        EXPECT_GT(r->PreviewPages()->GetCount(), 0);
        EXPECT_LT(most, kCeiling + kMargin) << "the heap grew by " << (most >> 20) << " MB";
    }
}

TEST_F(ScriptMemory, ObjectsKeptOrFreedWhileTheRunHoldsThemCountForAllTheRows)
{
    const struct {
        const char* what;
        bool loop;
        std::vector<std::string> lines;
    } cases[] = {
        {"memos made on the band and freed, three hundred a row", true, {"M = TfrxMemoView.Create(MasterData1)", "M.Free()"}},
        {"memos made and kept, three hundred a row", true, {"M = TfrxMemoView.Create(nil)"}},
    };
    for (const auto& c : cases)
        for (const char* language : testsupport::kScriptLanguages) {
            SCOPED_TRACE(std::string(c.what) + ", " + language);
            const std::string message = Preview(language, {testsupport::LoopIn(language, 300, c.lines)});
            const std::string at = "Script error at " + std::to_string(testsupport::LineOf(script, "300")) + ":";
            EXPECT_NE(message.find(at), std::string::npos) << "[" << message << "]\n" << script;
            EXPECT_NE(message.find("Memo1: out of memory in script"), std::string::npos) << "[" << message << "]";
            EXPECT_LT(most, kCeiling + kMargin) << "the heap grew by " << (most >> 20) << " MB";
        }
}

// Events too short to look at the clock still count what they make.
class ScriptMemoryOfShortEvents : public ScriptMemory {
protected:
    ScriptMemoryOfShortEvents() : ScriptMemory(4000) {}
};

TEST_F(ScriptMemoryOfShortEvents, ObjectsKeptAFewARowCountForAllTheRows)
{
    const std::vector<std::string> lines(6, "M = TfrxMemoView.Create(nil)");
    for (const char* language : testsupport::kScriptLanguages) {
        SCOPED_TRACE(language);
        const std::string message = Preview(language, lines);
        EXPECT_NE(message.find("Memo1: out of memory in script"), std::string::npos) << "[" << message << "]";
        EXPECT_LT(most, kCeiling + kMargin) << "the heap grew by " << (most >> 20) << " MB";
    }
}

// Objects a run's script leaves without an owner (a long string list made by the main block, memos
// made by the dozen in every row's event and kept) go when the next run compiles the script: twelve
// runs, which together leave far more than the ceiling, hold no more than one run's leftovers, and
// every run ends well.
TEST_F(ScriptMemory, WhatARunLeftWithoutAnOwnerGoesWithTheNextRunSoTheCeilingHoldsAcrossRuns)
{
    const struct {
        const char* what;
        bool inEvent;
    } cases[] = {
        {"a string list of about 10 MB made by the main block", false},
        {"memos made and kept, forty a row", true},
    };
    constexpr int kRuns = 12;
    int turn = 0;
    for (const auto& c : cases) {
        const std::string language = testsupport::kScriptLanguages[turn++ % 4];
        SCOPED_TRACE(std::string(c.what) + ", " + language);
        if (c.inEvent) {
            script = testsupport::ProgramIn(
                language, "M, K",
                {{"Memo1OnBeforePrint", "TfrxComponent", {testsupport::LoopIn(language, 40, {"M = TfrxMemoView.Create(nil)"})}}},
                {});
        } else {
            script = testsupport::ProgramIn(language, "L, S, K", {},
                                            {"L = TStringList.Create()", "S = \"x\"", testsupport::LoopIn(language, 10, {"S = S + S"}),
                                             testsupport::LoopIn(language, 10000, {"L.Add(S + IntToStr(K))"})});
        }
        SetScript(language, script);
        std::vector<size_t> after;
        for (int run = 0; run < kRuns; ++run) {
            EXPECT_EQ(TScriptPreviewTest::Preview(), "") << "run " << run << "\n" << script;
            EXPECT_GT(r->PreviewPages()->GetCount(), 0);
            after.push_back(HeapInUse());
        }
        const int64_t grown = static_cast<int64_t>(after.back()) - static_cast<int64_t>(after.front());
        EXPECT_LT(grown, int64_t{4} << 20) << "the heap grew by " << (grown >> 20) << " MB from the first run to the last";
    }
}

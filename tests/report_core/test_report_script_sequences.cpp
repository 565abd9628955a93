// The inputs of the fuzzer of script sequences (support/script_sequences.h), kept in
// data/script_sequences.txt: its minimised corpus and every input that once crashed, one a line in
// hex, with what it holds after "#". Each is prepared as the fuzzer prepares it: the script
// compiles, the run ends without a signal, and nothing is written where no script may write.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "report/core/startup.h"
#include "support/build_folders.h"
#include "support/script_sequences.h"
#include "support/temp_dir.h"

namespace {

struct TKeptInput {
    std::string bytes, note;
};

std::vector<TKeptInput> KeptInputs()
{
    std::ifstream in(testsupport::SourceFolder() + "/tests/report_core/data/script_sequences.txt");
    std::vector<TKeptInput> inputs;
    for (std::string line; std::getline(in, line);) {
        const size_t note = line.find('#');
        std::string hex = line.substr(0, note);
        hex.erase(hex.find_last_not_of(' ') + 1);
        if (hex.empty())
            continue;
        TKeptInput input{std::string(), note == std::string::npos ? std::string() : line.substr(note + 1)};
        for (size_t i = 0; i + 1 < hex.size(); i += 2)
            input.bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        inputs.push_back(input);
    }
    return inputs;
}

} // namespace

TEST(ScriptSequences, EveryKeptInputRunsToItsEndAndWritesOnlyWhereItMay)
{
    report::frxStartUp();
    const testsupport::TempDir root;
    testsupport::TScriptSequences sequences(root.path());
    const std::vector<TKeptInput> inputs = KeptInputs();
    ASSERT_FALSE(inputs.empty());
    for (const TKeptInput& input : inputs) {
        SCOPED_TRACE(input.note + "\n" + sequences.ScriptOf(input.bytes));
        const testsupport::TScriptSequences::TResult result = sequences.Run(input.bytes);
        EXPECT_TRUE(result.compiled) << result.errors;
        EXPECT_EQ(result.wroteOutside, "");
    }
}

// Found by the fuzzer: a band shown from an event of its own run nested without end. Memo2's
// OnAfterPrint showed MasterData1, Memo2's own band, which printed Memo2 again: the nesting ended
// only at the script's memory limit ("out of memory in script"), after some 45 seconds of a run the
// clerk waited for; inside the script's own exception handling, which took each nesting's error and
// went on, it ran for minutes. The show is refused at once, and the error ends the run even there.
TEST(ScriptSequences, ABandShownFromAnEventOfItsOwnRunEndsBeforeItFillsTheMemory)
{
    report::frxStartUp();
    const testsupport::TempDir root;
    testsupport::TScriptSequences sequences(root.path());
    const struct {
        const char* what;
        std::string input;
    } cases[] = {
        // C++Script, unguarded: "Memo2OnAfterPrint: L = R.Styles; N = TfrxMemoView.Create(Memo1);
        // T = TStringList.Create(); T.Free(); Engine.ShowBand(MasterData1)".
        {"from Memo2's OnAfterPrint", "\x01\x0e\xf5\xf4\x3a\x03\x0b\x15\x59"},
        // BasicScript, guarded: "MasterData1OnBeforePrint: Engine.ShowBand(MasterData1); M.Free();
        // Memo2.Free(); M.Parent = Memo1; M.Text = "made"; N.Parent = MasterData1".
        {"from MasterData1's OnBeforePrint, guarded", "\x06\xf2\x59\x0e\xf5\xf2\x19\x29\x45\x2b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const testsupport::TScriptSequences::TResult result = sequences.Run(c.input);
        EXPECT_NE(result.errors.find("Engine.ShowBand: MasterData1 is already being shown"), std::string::npos)
            << result.errors;
        EXPECT_EQ(result.errors.find("out of memory"), std::string::npos) << result.errors;
    }
}

// The clerk of the runs clicks Memo1 in the preview of a report the script shows (its own
// template, whose Memo1 has the click handler), and the handler runs there: its ShowMessage is
// answered by the run's message box hook, in each language (without it, no box comes). Prepared
// twice over (bit 3 of the first byte), the main block's message comes twice.
TEST(ScriptSequences, TheClerksClickRunsTheHandlerInThePreviewAndASecondRunRunsTheScriptAgain)
{
    report::frxStartUp();
    const testsupport::TempDir root;
    testsupport::TScriptSequences sequences(root.path());
    for (char language = 0; language < 4; ++language) {
        // Guarded (each report shows the next in a window of its own, until the chain is
        // refused): "R = TfrxReport.Create(nil); R.LoadFromFile(own/main.zu3);
        // R.PreviewOptions.Modal = False; R.ShowReport()", and "PreviewClick: ShowMessage("x")".
        const std::string clicked = std::string(1, static_cast<char>(language | 4)) + "\x06\x93\x95\x98\xf7\xaf";
        SCOPED_TRACE(sequences.ScriptOf(clicked));
        // On a busy machine a click may come while the clicked report's script cannot take it; one
        // of three runs gets its handler run.
        std::vector<std::string> boxes;
        for (int run = 0; run < 3 && std::count(boxes.begin(), boxes.end(), "x") == 0; ++run) {
            const testsupport::TScriptSequences::TResult shown = sequences.Run(clicked);
            EXPECT_TRUE(shown.compiled) << shown.errors;
            boxes = shown.boxes;
        }
        EXPECT_GE(std::count(boxes.begin(), boxes.end(), "x"), 1) << testing::PrintToString(boxes);
        const std::vector<std::string> unclicked = sequences.Run(clicked.substr(0, 5)).boxes;
        EXPECT_EQ(std::count(unclicked.begin(), unclicked.end(), "x"), 0) << testing::PrintToString(unclicked);
        // "ShowMessage("x")" in the main block, once and twice over.
        for (const bool twice : {false, true}) {
            const std::string message = std::string(1, static_cast<char>(language | (twice ? 8 : 0))) + "\xaf";
            const testsupport::TScriptSequences::TResult result = sequences.Run(message);
            EXPECT_TRUE(result.compiled) << result.errors;
            EXPECT_EQ(result.boxes, std::vector<std::string>(twice ? 2 : 1, "x"));
        }
    }
}

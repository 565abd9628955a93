// Templates whose script writes where it may not, grows a stream without end or reads an endless
// device, previewed as a clerk previews them: the run ends with the script's error and its line
// in the message box ("Script error at 4:3: out of memory in script", an event's named by its
// object), nothing is written outside the allowed places, and the program goes on: the next run
// of the same report shows its pages. A script writing beside its template still does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <sys/resource.h>

#include <filesystem>
#include <fstream>

#include "engine_fixture.h"
#include "platform/rtl/write_policy.h"
#include "report/core/preview/preview_form.h"
#include "report/core/util/messages.h"
#include "support/focus_keys.h"
#include "support/temp_dir.h"

using namespace report;
using namespace enginetest;
namespace fs = std::filesystem;

namespace {

std::string ReadAll(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Holds the process's address space to what it has plus a margin, so that a run that grows
// without bounds fails this test instead of filling the machine.
class AddressSpaceGuard {
public:
    explicit AddressSpaceGuard(long long marginBytes)
    {
        getrlimit(RLIMIT_AS, &old_);
        std::ifstream statm("/proc/self/statm");
        long long pages = 0;
        statm >> pages;
        const rlim_t limit = static_cast<rlim_t>(pages * sysconf(_SC_PAGESIZE) + marginBytes);
        const rlimit guard{std::min(limit, old_.rlim_max), old_.rlim_max};
        setrlimit(RLIMIT_AS, &guard);
    }
    ~AddressSpaceGuard() { setrlimit(RLIMIT_AS, &old_); }

private:
    rlimit old_{};
};

class HostileScripts : public ::testing::Test, public TOneMemoList {
protected:
    HostileScripts() : TOneMemoList({"N"}, {{plat::Variant(1)}, {plat::Variant(2)}}, "[DS.\"N\"]")
    {
        fs::create_directories(folder);
        fs::create_directories(home);
        std::ofstream(home + "/.bashrc") << "old";
        frxRegisterPreviewForm();
        frxSetMessageBoxHook([this](const std::string& text, const std::string&, int) {
            shown += text;
            return IDOK;
        });
        plat::TScriptWritePolicy::Global().SetTempAllowed(false);
        r->SetFileName(folder + "/hostile.fr3"); // the template's own folder is allowed
        r->EngineOptions()->SetNewSilentMode(TfrxEngineOptions::simMessageBoxes);
        r->EngineOptions()->SetDestroyForms(true);
        r->PreviewOptions()->SetModal(false);
        r->PreviewOptions()->SetMaximized(false);
    }
    ~HostileScripts() override
    {
        frxSetMessageBoxHook(nullptr);
        plat::TScriptWritePolicy::Global().SetTempAllowed(true);
    }

    // The run reloads the template afterwards (DestroyForms): its objects are found again.
    void SetEvent(const std::string& handler)
    {
        memo = qobject_cast<TfrxMemoView*>(r->FindObject("Memo1"));
        ASSERT_NE(memo, nullptr);
        memo->SetOnBeforePrint(handler);
    }

    // Previews the report and waits for its run to end; the message shown (empty: none).
    std::string Preview()
    {
        shown.clear();
        r->ShowReport(true);
        const bool ended = QTest::qWaitFor(
            [&] { return !shown.empty() || (!r->Preparing() && r->PreviewPages()->GetCount() > 0); }, 30000);
        EXPECT_TRUE(ended);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !r->Preparing(); }, 30000));
        QApplication::processEvents();
        return shown;
    }

    testsupport::TempDir temp;
    const std::string folder = temp.file("report");
    const std::string home = temp.file("home");
    std::string shown;
};

} // namespace

TEST_F(HostileScripts, ThePreviewShowsTheScriptsErrorAndTheProgramGoesOn)
{
    const AddressSpaceGuard guard(1LL << 30);
    const std::string bashrc = home + "/.bashrc";
    const struct {
        const char* what;
        const char* language;
        std::string main;  // the main block's text
        std::string event; // Memo1's OnBeforePrint, when not empty
        std::string expected;
    } cases[] = {
        {"a stream written far past its end", "PascalScript",
         "var M: TMemoryStream;\nbegin\n  M := TMemoryStream.Create;\n  M.Seek(4000000000000000000, 0);\n"
         "  M.Write('x', 1);\nend.",
         "", "Script error at 5:3: out of memory in script"},
        {"a file stream created in the home folder", "PascalScript",
         "var S: TFileStream;\nbegin\n  S := TFileStream.Create('" + bashrc + "', $FF00);\n  S.Write('x', 1);\nend.",
         "", "Script error at 3:3: Script may not write to " + bashrc},
        {"an endless device read in an event", "PascalScript",
         "procedure Memo1OnBeforePrint(Sender: TfrxComponent);\nvar L: TStringList;\nbegin\n"
         "  L := TStringList.Create;\n  L.LoadFromFile('/dev/zero');\nend;\n\nbegin\nend.",
         "Memo1OnBeforePrint", "Script error at 5:3: Memo1: out of memory in script"},
        {"styles read from an endless device", "PascalScript",
         "begin\n  Report.Styles.LoadFromFile('/dev/zero');\nend.", "",
         "Script error at 2:3: out of memory in script"},
        {"a stream grown 3 GB on, in JScript", "JScript",
         "var M = TMemoryStream.Create();\nM.Position = 3000000000;\nM.Write(\"x\", 1);", "",
         "Script error at 3:1: out of memory in script"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetScript(c.language, c.main);
        SetEvent(c.event);
        const std::string message = Preview();
        // The preview window stays, and the same report runs again in it and shows its pages.
        const QPointer<QWidget> form = r->PreviewForm();
        ASSERT_FALSE(form.isNull());
        EXPECT_TRUE(form->isVisible());
        EXPECT_NE(message.find(c.expected), std::string::npos) << "[" << message << "] " << r->Errors().Text();
        EXPECT_EQ(ReadAll(bashrc), "old");

        SetScript("PascalScript", "begin\nend.");
        SetEvent("");
        EXPECT_EQ(Preview(), "");
        EXPECT_EQ(r->PreviewPages()->GetCount(), 1);
        ASSERT_FALSE(form.isNull());
        const QImage shot = testsupport::WindowShot(*form);
        testsupport::SaveShot(shot, QString("after_%1.png").arg(&c - cases));
        EXPECT_GT(testsupport::DistinctColours(shot), 3) << "the page is painted";
        form->close();
        QApplication::processEvents();
    }
}

TEST_F(HostileScripts, AScriptStillWritesBesideItsTemplate)
{
    SetScript("PascalScript", "var S: TFileStream;\nbegin\n  S := TFileStream.Create('" + folder +
                                  "/out.txt', $FF00);\n  S.Write('ok', 2);\n  S.Free;\nend.");
    EXPECT_EQ(Preview(), "");
    EXPECT_EQ(ReadAll(folder + "/out.txt"), "ok");
    EXPECT_EQ(r->PreviewPages()->GetCount(), 1);
    if (QWidget* form = r->PreviewForm())
        form->close();
}

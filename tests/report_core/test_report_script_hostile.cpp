// Templates whose script writes where it may not, grows a stream without end or reads an endless
// device, previewed as a clerk previews them: the run ends with the script's error and its line
// in the message box ("Script error at 4:3: out of memory in script", an event's named by its
// object), nothing is written outside the allowed places, and the program goes on: the next run
// of the same report shows its pages. A script writing beside its template still does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <set>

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

namespace {

// A statement in each language: the main block doing it, or Memo1's OnBeforePrint doing it.
struct HostileStatement {
    const char* what;
    bool inEvent;
    const char* pascal;
    const char* cpp;
    const char* basic;
    const char* js;
    const char* expected; // a part of the message shown
};

std::string InLanguage(const std::string& language, const HostileStatement& s)
{
    if (language == "PascalScript")
        return s.inEvent ? std::string("procedure Memo1OnBeforePrint(Sender: TfrxComponent);\nbegin\n  ") + s.pascal +
                               ";\nend;\n\nbegin\nend."
                         : std::string("begin\n  ") + s.pascal + ";\nend.";
    if (language == "C++Script")
        return s.inEvent ? std::string("void Memo1OnBeforePrint(TfrxComponent Sender)\n{\n  ") + s.cpp + ";\n}\n\n{\n}"
                         : std::string("{\n  ") + s.cpp + ";\n}";
    if (language == "BasicScript")
        return s.inEvent ? std::string("sub Memo1OnBeforePrint(Sender)\n  ") + s.basic + "\nend sub\n"
                         : std::string(s.basic) + "\n";
    return s.inEvent ? std::string("function Memo1OnBeforePrint(Sender)\n{\n  ") + s.js + ";\n}\n"
                     : std::string(s.js) + ";\n";
}

} // namespace

// Scripts that free what is not theirs, make an object its own ancestor or point the program's
// settings elsewhere, in every language, previewed in the real modal preview: the preview shows the
// script's error, nothing crashes or hangs, no file outside is written, and the same report then
// runs again and shows its pages.
TEST_F(HostileScripts, FreeingReparentingAndRedirectingAreTheScriptsErrors)
{
    const std::string bashrc = home + "/.bashrc";
    r->SetIniFile(temp.file("settings.ini"));
    const std::string ini = "Report.IniFile := '" + bashrc + "'";
    const std::string iniC = "Report.IniFile = \"" + bashrc + "\"";
    const HostileStatement statements[] = {
        {"the event's own object freed", true, "Memo1.Free", "Memo1.Free()", "Memo1.Free", "Memo1.Free()",
         "Script may not free Memo1: it did not create it"},
        {"the engine freed", false, "Engine.Free", "Engine.Free()", "Engine.Free", "Engine.Free()",
         "Script may not free"},
        {"the report freed", false, "Report.Free", "Report.Free()", "Report.Free", "Report.Free()",
         "Script may not free"},
        {"the band freed in its own event", true, "MasterData1.Free", "MasterData1.Free()", "MasterData1.Free",
         "MasterData1.Free()", "Script may not free MasterData1"},
        {"an object its own parent", false, "Memo1.Parent := Memo1", "Memo1.Parent = Memo1", "Memo1.Parent = Memo1",
         "Memo1.Parent = Memo1", "Cannot make Memo1 the parent of Memo1: Memo1 would lie inside itself"},
        {"a band put under its memo", true, "MasterData1.Parent := Memo1", "MasterData1.Parent = Memo1",
         "MasterData1.Parent = Memo1", "MasterData1.Parent = Memo1",
         "Cannot make Memo1 the parent of MasterData1: MasterData1 would lie inside itself"},
        {"the settings pointed at a start file", false, ini.c_str(), iniC.c_str(), iniC.c_str(), iniC.c_str(),
         "Left side cannot be assigned to"},
    };
    r->PreviewOptions()->SetModal(true);
    for (const auto& s : statements)
        for (const char* language : {"PascalScript", "C++Script", "BasicScript", "JScript"}) {
            SCOPED_TRACE(std::string(s.what) + ", " + language);
            SetScript(language, InLanguage(language, s));
            SetEvent(s.inEvent ? "Memo1OnBeforePrint" : "");
            shown.clear();
            // The modal preview is closed by the user once the run has ended.
            QTimer closer;
            closer.setInterval(20);
            bool ran = false;
            QObject::connect(&closer, &QTimer::timeout, [&] {
                ran = ran || r->Preparing() || !shown.empty();
                if (QWidget* form = r->PreviewForm(); ran && form && form->isVisible() && !r->Preparing())
                    form->close();
            });
            closer.start();
            r->ShowReport(true);
            closer.stop();
            EXPECT_NE(shown.find(s.expected), std::string::npos) << "[" << shown << "] " << r->Errors().Text();
            EXPECT_FALSE(shown.empty() && r->Errors().Text().empty()) << "no error at all";
            EXPECT_EQ(ReadAll(bashrc), "old");
            EXPECT_EQ(r->IniFile(), temp.file("settings.ini"));
            EXPECT_EQ(std::distance(fs::directory_iterator(home), fs::directory_iterator()), 1);
            ASSERT_NE(r->FindObject("Memo1"), nullptr);
            ASSERT_NE(r->FindObject("MasterData1"), nullptr);

            // The program goes on: the same report without the statement shows its pages.
            SetScript("PascalScript", "begin\nend.");
            SetEvent("");
            r->PreviewOptions()->SetModal(false);
            EXPECT_EQ(Preview(), "");
            EXPECT_EQ(r->PreviewPages()->GetCount(), 1);
            if (QWidget* form = r->PreviewForm()) {
                EXPECT_GT(testsupport::DistinctColours(testsupport::WindowShot(*form)), 3);
                form->close();
            }
            QApplication::processEvents();
            r->PreviewOptions()->SetModal(true);
        }
}

namespace {

// Closes the modal previews as the clerk does once their runs have ended: the innermost one (a
// report the script showed) first, then the report's own.
class PreviewCloser {
public:
    PreviewCloser(TfrxReport& own, const std::string& shown) : own_(own), shown_(shown)
    {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { CloseOneThatEnded(); });
        timer_.start();
    }
    // A picture of the first preview of another report closed (taken just before).
    QImage nestedShot;

private:
    void CloseOneThatEnded()
    {
        TfrxPreviewForm* ended = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* form = qobject_cast<TfrxPreviewForm*>(window);
            TfrxReport* report = form && form->isVisible() ? form->Report() : nullptr;
            if (!report || report->Preparing() || (report->PreviewPages()->GetCount() == 0 && shown_.empty()))
                continue;
            if (!ended || report != &own_)
                ended = form;
        }
        if (!ended)
            return;
        if (ended->Report() != &own_ && nestedShot.isNull())
            nestedShot = testsupport::WindowShot(*ended);
        ended->close();
    }

    TfrxReport& own_;
    const std::string& shown_;
    QTimer timer_;
};

// The main block of a script in each language: it loads a template from another folder into a
// report of its own, shows it, and when the clerk has closed that preview runs the statement.
struct LoadShowThen {
    const char* what;
    const char* loaded;  // the template loaded, in the other folder
    const char* pascal;  // the statement, @F standing for the other folder and @T for the
                         // template's
    const char* cLike;   // in C++Script and JScript
    const char* basic;
    const char* written; // the file the statement writes
};

std::string Replaced(std::string text, const std::string& other, const std::string& own)
{
    for (size_t at; (at = text.find('@')) != std::string::npos;)
        text.replace(at, 2, text[at + 1] == 'F' ? other : own);
    return text;
}

std::string LoadShowThenIn(const std::string& language, const LoadShowThen& s, const std::string& other,
                           const std::string& own)
{
    const std::string loaded = other + "/" + s.loaded;
    if (language == "PascalScript")
        return "var R: TfrxReport;\n  L: TStringList;\n  S: TFileStream;\n  I: TIniFile;\nbegin\n"
               "  R := TfrxReport.Create(nil);\n  R.LoadFromFile('" + loaded + "');\n  R.ShowReport;\n  " +
               Replaced(s.pascal, other, own) + ";\nend.";
    if (language == "BasicScript")
        return "Dim R\nDim L\nDim S\nDim I\nR = TfrxReport.Create(nil)\nR.LoadFromFile(\"" + loaded +
               "\")\nR.ShowReport\n" + Replaced(s.basic, other, own) + "\n";
    const std::string body = "R = TfrxReport.Create(nil);\n  R.LoadFromFile(\"" + loaded + "\");\n  R.ShowReport();\n  " +
                             Replaced(s.cLike, other, own) + ";\n";
    if (language == "C++Script")
        return "TfrxReport R;\nTStringList L;\nTFileStream S;\nTIniFile I;\n{\n  " + body + "}";
    return "var R, L, S, I;\n" + body;
}

} // namespace

// A script that loads a template from another folder into a report of its own and shows it gains
// no right to write there: not after the clerk has closed that preview, by any writer, nor for the
// loaded report's own script while it runs inside this one. The script still writes beside its own
// template, and the loaded template, opened by the clerk himself, writes beside itself.
TEST_F(HostileScripts, AScriptWritesWhereItsOwnReportMayNotWhereAReportItLoadsMay)
{
    const std::string other = temp.file("elsewhere");
    fs::create_directories(other);
    const auto saveTemplate = [&](const std::string& name, const std::string& script) {
        TfrxReport loaded;
        auto* title = AddBand<TfrxReportTitle>(AddPage(loaded), "ReportTitle1", 0, 40);
        AddMemo(title, "Memo1", 0, 0, 400, 30, "Szablon z innego folderu");
        loaded.ScriptText()->Lines().SetText(script);
        loaded.SaveToFile(other + "/" + name);
    };
    saveTemplate("plain.fr3", "begin\nend.");
    saveTemplate("writes.fr3", "var L: TStringList;\nbegin\n  L := TStringList.Create;\n  L.Add('x');\n"
                               "  L.SaveToFile('" + other + "/beside.txt');\n  L.Free;\nend.");
    const auto otherFolder = [&] {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(other))
            names.insert(entry.path().filename().string());
        return names;
    };
    const std::set<std::string> before = otherFolder();

    const LoadShowThen statements[] = {
        {"the loaded report saved beside its template", "plain.fr3", "R.SaveToFile('@F/copy.fr3')",
         "R.SaveToFile(\"@F/copy.fr3\")", "R.SaveToFile(\"@F/copy.fr3\")", "@F/copy.fr3"},
        {"a list saved there", "plain.fr3", "L := TStringList.Create; L.Add('x'); L.SaveToFile('@F/list.txt')",
         "L = TStringList.Create; L.Add(\"x\"); L.SaveToFile(\"@F/list.txt\")",
         "L = TStringList.Create\nL.Add(\"x\")\nL.SaveToFile(\"@F/list.txt\")", "@F/list.txt"},
        {"a file stream created there", "plain.fr3", "S := TFileStream.Create('@F/stream.txt', fmCreate); S.Write('x', 1)",
         "S = TFileStream.Create(\"@F/stream.txt\", fmCreate); S.Write(\"x\", 1)",
         "S = TFileStream.Create(\"@F/stream.txt\", fmCreate)\nS.Write(\"x\", 1)", "@F/stream.txt"},
        {"a setting written there", "plain.fr3", "I := TIniFile.Create('@F/set.ini'); I.WriteString('s', 'k', 'x')",
         "I = TIniFile.Create(\"@F/set.ini\"); I.WriteString(\"s\", \"k\", \"x\")",
         "I = TIniFile.Create(\"@F/set.ini\")\nI.WriteString(\"s\", \"k\", \"x\")", "@F/set.ini"},
        {"the loaded report's script writing beside its template, then the script beside its own", "writes.fr3",
         "L := TStringList.Create; L.Add('x'); L.SaveToFile('@T/own.txt')",
         "L = TStringList.Create; L.Add(\"x\"); L.SaveToFile(\"@T/own.txt\")",
         "L = TStringList.Create\nL.Add(\"x\")\nL.SaveToFile(\"@T/own.txt\")", "@F/beside.txt"},
    };
    r->PreviewOptions()->SetModal(true);
    for (const auto& s : statements)
        for (const char* language : {"PascalScript", "C++Script", "BasicScript", "JScript"}) {
            SCOPED_TRACE(std::string(s.what) + ", " + language);
            SetScript(language, LoadShowThenIn(language, s, other, folder));
            SetEvent("");
            shown.clear();
            QImage nested;
            {
                PreviewCloser closer(*r, shown);
                r->ShowReport(true);
                nested = closer.nestedShot;
            }
            const std::string written = Replaced(s.written, other, folder);
            EXPECT_NE(shown.find("Script may not write to " + written), std::string::npos)
                << "[" << shown << "] " << r->Errors().Text();
            EXPECT_EQ(otherFolder(), before) << "nothing is written in the other folder";
            EXPECT_EQ(ReadAll(home + "/.bashrc"), "old");
            ASSERT_FALSE(nested.isNull()) << "the loaded report was shown";
            EXPECT_GT(testsupport::DistinctColours(nested), 3);
            testsupport::SaveShot(nested, QString("loaded_%1_%2.png").arg(&s - statements).arg(language));
            if (std::string(s.loaded) == "writes.fr3") {
                EXPECT_EQ(ReadAll(folder + "/own.txt"), "x\r\n") << "the script still writes beside its template";
                fs::remove(folder + "/own.txt");
            }
        }

    // Opened by the clerk himself, the loaded template writes beside itself.
    r->LoadFromFile(other + "/writes.fr3");
    r->PreviewOptions()->SetModal(false);
    EXPECT_EQ(Preview(), "");
    EXPECT_EQ(ReadAll(other + "/beside.txt"), "x\r\n");
    if (QWidget* form = r->PreviewForm())
        form->close();
}

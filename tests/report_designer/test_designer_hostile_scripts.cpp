// A template kept in the home folder whose script, in any language, frees what is not its own,
// makes an object its own ancestor, points the program's settings at the shell's start file or
// writes that file: the designer's Preview (Ctrl+P, the real modal preview) shows the script's
// error, the designer goes on, and closing it writes its settings where the program keeps them,
// nothing in the home folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/preview/preview_form.h"
#include "report_designer/designer_window_fixture.h"
#include "support/focus_keys.h"
#include "support/screens.h"

using namespace report;
using namespace designertest;
namespace fs = std::filesystem;

namespace {

std::string ReadAll(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// HOME names a folder of the test while it lives.
class HomeFolder {
public:
    explicit HomeFolder(const std::string& folder)
    {
        if (const char* old = std::getenv("HOME"))
            old_ = old;
        fs::create_directories(folder);
        setenv("HOME", folder.c_str(), 1);
    }
    ~HomeFolder()
    {
        if (old_)
            setenv("HOME", old_->c_str(), 1);
        else
            unsetenv("HOME");
    }

private:
    std::optional<std::string> old_;
};

struct Statement {
    const char* what;
    bool inEvent; // in Memo1's OnBeforePrint, else in the main block
    std::string pascal, cpp, basic, js;
    std::string expected; // a part of the message the designer shows
};

std::string InLanguage(const std::string& language, const Statement& s)
{
    if (language == "PascalScript")
        return s.inEvent ? "procedure Memo1OnBeforePrint(Sender: TfrxComponent);\nbegin\n  " + s.pascal + ";\nend;\n\nbegin\nend."
                         : "begin\n  " + s.pascal + ";\nend.";
    if (language == "C++Script")
        return s.inEvent ? "void Memo1OnBeforePrint(TfrxComponent Sender)\n{\n  " + s.cpp + ";\n}\n\n{\n}"
                         : "{\n  " + s.cpp + ";\n}";
    if (language == "BasicScript")
        return s.inEvent ? "sub Memo1OnBeforePrint(Sender)\n  " + s.basic + "\nend sub\n" : s.basic + "\n";
    return s.inEvent ? "function Memo1OnBeforePrint(Sender)\n{\n  " + s.js + ";\n}\n" : s.js + ";\n";
}

} // namespace

TEST(DesignerHostileScripts, PreviewAndCloseShowTheErrorAndWriteNothingOutside)
{
    TDesignerWindowFixture f;
    const std::string home = f.Temp.file("home"), bashrc = home + "/.bashrc";
    const HomeFolder homeFolder(home);
    std::ofstream(bashrc) << "old";
    const std::string ini = f.Temp.file("designer.ini");
    const std::string q = "\"" + bashrc + "\"";
    const Statement statements[] = {
        {"the event's own object freed", true, "Memo1.Free", "Memo1.Free()", "Memo1.Free", "Memo1.Free()",
         "Script may not free Memo1: it did not create it"},
        {"the engine freed", false, "Engine.Free", "Engine.Free()", "Engine.Free", "Engine.Free()", "Script may not free"},
        {"the report freed", false, "Report.Free", "Report.Free()", "Report.Free", "Report.Free()", "Script may not free"},
        {"an object its own parent", false, "Memo1.Parent := Memo1", "Memo1.Parent = Memo1", "Memo1.Parent = Memo1",
         "Memo1.Parent = Memo1", "Memo1 would lie inside itself"},
        {"a band put under its memo", true, "MasterData1.Parent := Memo1", "MasterData1.Parent = Memo1",
         "MasterData1.Parent = Memo1", "MasterData1.Parent = Memo1", "MasterData1 would lie inside itself"},
        {"the settings pointed at the start file", false, "Report.IniFile := '" + bashrc + "'",
         "Report.IniFile = " + q, "Report.IniFile = " + q, "Report.IniFile = " + q, ""}, // does not compile
        {"the report saved over the start file beside it", false, "Report.SaveToFile('" + bashrc + "')",
         "Report.SaveToFile(" + q + ")", "Report.SaveToFile(" + q + ")", "Report.SaveToFile(" + q + ")",
         "Script may not write to " + bashrc},
        {"the styles saved over the start file beside it", false, "Report.Styles.SaveToFile('" + bashrc + "')",
         "Report.Styles.SaveToFile(" + q + ")", "Report.Styles.SaveToFile(" + q + ")",
         "Report.Styles.SaveToFile(" + q + ")", "Script may not write to " + bashrc},
    };
    for (const Statement& s : statements)
        for (const char* language : {"PascalScript", "C++Script", "BasicScript", "JScript"}) {
            SCOPED_TRACE(std::string(s.what) + ", " + language);
            TfrxReport& report = f.Report();
            report.Clear();
            TfrxMemoView* memo = AddListPage(report);
            qobject_cast<TfrxMasterData*>(memo->Parent())->SetRowCount(2);
            memo->SetText(u"tekst");
            memo->SetOnBeforePrint(s.inEvent ? "Memo1OnBeforePrint" : "");
            report.SetScriptLanguage(language);
            report.ScriptText()->Lines().SetText(InLanguage(language, s));
            report.SetFileName(home + "/received.zu3"); // a template saved in the home folder
            f.OnPreview = [](TfrxReport& r) { r.ShowReport(); };
            f.Boxes.clear();
            TfrxDesignerForm& w = f.Open();

            // The user closes the modal preview once its run has ended.
            QTimer closer;
            closer.setInterval(20);
            bool ran = false;
            QObject::connect(&closer, &QTimer::timeout, [&] {
                ran = ran || report.Preparing() || !f.Boxes.empty();
                if (QWidget* form = report.PreviewForm(); ran && form && form->isVisible() && !report.Preparing())
                    form->close();
            });
            closer.start();
            testsupport::KeyToFocus(w, Qt::Key_P, Qt::ControlModifier);
            closer.stop();
            EXPECT_EQ(f.PreviewRuns > 0 ? 1 : 0, s.expected.empty() ? 0 : 1) << "the script compiled";
            std::string shown;
            for (const TShownBox& box : f.Boxes)
                shown += box.Text + "\n";
            if (!s.expected.empty()) {
                EXPECT_NE(shown.find(s.expected), std::string::npos) << "[" << shown << "]";
            }
            f.PreviewRuns = 0;
            // The designer is alive and shows its page; closing it writes the settings file only.
            EXPECT_TRUE(w.isVisible());
            testsupport::SaveShot(f.Shot(), QString("%1_%2.png").arg(&s - statements).arg(language).replace('+', 'p'));
            EXPECT_EQ(report.IniFile(), ini);
            f.CloseWindow();
            EXPECT_EQ(ReadAll(bashrc), "old");
            EXPECT_EQ(std::distance(fs::directory_iterator(home), fs::directory_iterator()), 1);
            EXPECT_NE(ReadAll(ini), "");
        }
}

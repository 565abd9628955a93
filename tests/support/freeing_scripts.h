#pragma once
// Report scripts, in each of the four languages, that free an object they made while the band
// holding it is printed: a global made in the main block and freed in Memo1OnBeforePrint (the
// event of the template's text object Memo1, under MasterData1, whose text is "[Line]"), or in an
// event of the object's own. Each names the texts a clean run prints: Memo1's row numbers, never
// the freed object's "made".
#include <string>
#include <vector>

namespace testsupport {

inline constexpr const char* kScriptLanguages[] = {"PascalScript", "C++Script", "BasicScript", "JScript"};

struct TFreeingScript {
    const char* what;
    std::string pascal, cpp, basic, js;
    const char* pages; // the texts printed, in the order printed, separated by ","

    const std::string& In(const std::string& language) const
    {
        return language == "PascalScript" ? pascal
               : language == "C++Script"  ? cpp
               : language == "BasicScript" ? basic
                                           : js;
    }
};

// For a band of two rows.
inline const std::vector<TFreeingScript>& FreeingScripts()
{
    static const std::vector<TFreeingScript> scripts = {
        {"a text object under the band, freed in the event of the object before it",
         "var M: TfrxMemoView;\n\nprocedure Memo1OnBeforePrint(Sender: TfrxComponent);\nbegin\n  M.Free;\n"
         "  M := nil;\nend;\n\nbegin\n  M := TfrxMemoView.Create(MasterData1);\n  M.SetBounds(300, 0, 100, 18);\n"
         "  M.Text := 'made';\nend.",
         "TfrxMemoView M;\n\nvoid Memo1OnBeforePrint(TfrxComponent Sender)\n{\n  M.Free();\n  M = nil;\n}\n\n{\n"
         "  M = TfrxMemoView.Create(MasterData1);\n  M.SetBounds(300, 0, 100, 18);\n  M.Text = \"made\";\n}",
         "Dim M\n\nsub Memo1OnBeforePrint(Sender)\n  M.Free\n  M = nil\nend sub\n\nM = TfrxMemoView.Create(MasterData1)\n"
         "M.SetBounds(300, 0, 100, 18)\nM.Text = \"made\"\n",
         "var M;\n\nfunction Memo1OnBeforePrint(Sender)\n{\n  M.Free();\n  M = null;\n}\n\n"
         "M = TfrxMemoView.Create(MasterData1);\nM.SetBounds(300, 0, 100, 18);\nM.Text = \"made\";\n",
         "1,2"},
        {"a text object under the band, freed in its own event",
         "var M: TfrxMemoView;\n\nprocedure Memo1OnBeforePrint(Sender: TfrxComponent);\nbegin\nend;\n\n"
         "procedure MadeOnBeforePrint(Sender: TfrxComponent);\nbegin\n  Sender.Free;\nend;\n\nbegin\n"
         "  M := TfrxMemoView.Create(MasterData1);\n  M.SetBounds(300, 0, 100, 18);\n  M.Text := 'made';\n"
         "  M.OnBeforePrint := 'MadeOnBeforePrint';\nend.",
         "TfrxMemoView M;\n\nvoid Memo1OnBeforePrint(TfrxComponent Sender)\n{\n}\n\n"
         "void MadeOnBeforePrint(TfrxComponent Sender)\n{\n  Sender.Free();\n}\n\n{\n"
         "  M = TfrxMemoView.Create(MasterData1);\n  M.SetBounds(300, 0, 100, 18);\n  M.Text = \"made\";\n"
         "  M.OnBeforePrint = \"MadeOnBeforePrint\";\n}",
         "Dim M\n\nsub Memo1OnBeforePrint(Sender)\nend sub\n\nsub MadeOnBeforePrint(Sender)\n  Sender.Free\nend sub\n\n"
         "M = TfrxMemoView.Create(MasterData1)\nM.SetBounds(300, 0, 100, 18)\nM.Text = \"made\"\n"
         "M.OnBeforePrint = \"MadeOnBeforePrint\"\n",
         "var M;\n\nfunction Memo1OnBeforePrint(Sender)\n{\n}\n\nfunction MadeOnBeforePrint(Sender)\n{\n"
         "  Sender.Free();\n}\n\nM = TfrxMemoView.Create(MasterData1);\nM.SetBounds(300, 0, 100, 18);\n"
         "M.Text = \"made\";\nM.OnBeforePrint = \"MadeOnBeforePrint\";\n",
         "1,2"},
        // The band walks the data set to its end: three rows instead of the band's own two.
        {"the data set the band walks, freed in the event of its first row",
         "var D: TfrxUserDataSet;\n\nprocedure Memo1OnBeforePrint(Sender: TfrxComponent);\nbegin\n  D.Free;\n"
         "  D := nil;\nend;\n\nbegin\n  D := TfrxUserDataSet.Create(nil);\n  D.RangeEnd := reCount;\n"
         "  D.RangeEndCount := 3;\n  MasterData1.DataSet := D;\nend.",
         "TfrxUserDataSet D;\n\nvoid Memo1OnBeforePrint(TfrxComponent Sender)\n{\n  D.Free();\n  D = nil;\n}\n\n{\n"
         "  D = TfrxUserDataSet.Create(nil);\n  D.RangeEnd = reCount;\n  D.RangeEndCount = 3;\n"
         "  MasterData1.DataSet = D;\n}",
         "Dim D\n\nsub Memo1OnBeforePrint(Sender)\n  D.Free\n  D = nil\nend sub\n\nD = TfrxUserDataSet.Create(nil)\n"
         "D.RangeEnd = reCount\nD.RangeEndCount = 3\nMasterData1.DataSet = D\n",
         "var D;\n\nfunction Memo1OnBeforePrint(Sender)\n{\n  D.Free();\n  D = null;\n}\n\n"
         "D = TfrxUserDataSet.Create(null);\nD.RangeEnd = reCount;\nD.RangeEndCount = 3;\nMasterData1.DataSet = D;\n",
         "1,2,3"},
    };
    return scripts;
}

} // namespace testsupport

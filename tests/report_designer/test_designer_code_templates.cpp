// Script templates and handler stubs: handler lists, handler lines, insertion lines, stubs and
// empty programs over a small corpus of scripts in the four languages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/stringlist.h"
#include "report/designer/code/code_utils.h"
#include "report/designer/startup.h"

namespace report {

namespace {

void CodeTemplatesStartUp()
{
    frxStartUpDesigner();
}

std::vector<std::string> CodeTemplatesLines(const plat::TStrings& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(list.Get(i));
    return out;
}

void CodeTemplatesFill(plat::TStrings& list, const std::vector<std::string>& lines)
{
    list.Clear();
    for (const std::string& line : lines)
        list.Add(line);
}

struct TCodeCorpusCase {
    const char* language;
    std::vector<std::string> script;
    std::vector<std::string> notifyHandlers; // matching TfrxNotifyEvent
    const char* findName;
    int findLine;
    int insertLine;
};

const std::vector<TCodeCorpusCase>& CodeCorpus()
{
    static const std::vector<TCodeCorpusCase> corpus = {
        {"PascalScript",
         {
             "procedure Memo1OnBeforePrint(Sender: TfrxComponent);",   // 0
             "begin",                                                  // 1
             "  if True then begin x := 1; end;",                      // 2
             "end;",                                                   // 3
             "  procedure Indented(Sender: TfrxComponent);",           // 4
             "procedure NoSemicolon(Sender: TfrxComponent)",           // 5
             "begin end;",                                             // 6
             "{ procedure InComment(Sender: TfrxComponent);",          // 7
             "procedure StillComment(Sender: TfrxComponent);",         // 8
             "}",                                                      // 9
             "{ one line } procedure Other(Sender: TfrxComponent);",   // 10
             "PROCEDURE Upper (sender: tfrxcomponent);",                // 11
             "procedure KeyDown(Sender: TfrxComponent; var Key: Word; Shift: Integer);", // 12
             "begin",                                                  // 13
             "end;",                                                   // 14
             "",                                                       // 15
             "begin",                                                  // 16
             "  Memo1.Text := 'end.';",                                // 17
             "end.",                                                   // 18
         },
         {"Memo1OnBeforePrint", "Upper"},
         "KeyDown",
         12,
         16},
        {"C++Script",
         {
             "void Memo1OnBeforePrint(TfrxComponent Sender)",  // 0
             "{",                                              // 1
             "  if (1) { x = 1; }",                            // 2
             "}",                                              // 3
             "/* void Hidden(TfrxComponent Sender)",           // 4
             "   } */",                                        // 5
             "void Band1OnAfterPrint(TfrxComponent Sender)",   // 6
             "{",                                              // 7
             "}",                                              // 8
             "",                                               // 9
             "{",                                              // 10
             "  x = 2;",                                       // 11
             "}",                                              // 12
             "",                                               // 13
         },
         {"Memo1OnBeforePrint", "Band1OnAfterPrint"},
         "Band1OnAfterPrint",
         6,
         10},
        {"BasicScript",
         {
             "sub Memo1OnBeforePrint(Sender)",  // 0
             "end sub",                         // 1
             "sub Other(Sender, byref Key)",    // 2
             "end sub",                         // 3
             "x = 1",                           // 4
         },
         {"Memo1OnBeforePrint"},
         "Other",
         2,
         4},
        {"JScript",
         {
             "function Memo1OnBeforePrint(Sender)",  // 0
             "{",                                    // 1
             "}",                                    // 2
             "/* function Hidden(Sender)",           // 3
             "*/",                                   // 4
             "Memo1.Text = \"x\";",                  // 5
         },
         {"Memo1OnBeforePrint"},
         "Memo1OnBeforePrint",
         0,
         5},
    };
    return corpus;
}

} // namespace

TEST(DesignerCodeTemplates, TemplateValuesAndEventParameters)
{
    CodeTemplatesStartUp();
    EXPECT_EQ(frxGetTemplateParam("PascalScript", "proc"), "procedure");
    EXPECT_EQ(frxGetTemplateParam("PascalScript", "end"), "end;");
    EXPECT_EQ(frxGetTemplateParam("PascalScript", "lastend"), "end.");
    EXPECT_EQ(frxGetTemplateParam("pascalscript", "BEGIN"), "begin");
    EXPECT_EQ(frxGetTemplateParam("C++Script", "closequote"), "*/");
    EXPECT_EQ(frxGetTemplateParam("BasicScript", "openquote"), "/\\");
    EXPECT_EQ(frxGetTemplateParam("BasicScript", "begin"), "");
    EXPECT_EQ(frxGetTemplateParam("JScript", "lastend"), "");
    EXPECT_EQ(frxGetTemplateParam("JScript", "nosuch"), "");
    EXPECT_EQ(frxGetTemplateParam("Cobol", "proc"), "");

    EXPECT_EQ(frxGetHandlerParams("TfrxNotifyEvent", "PascalScript"),
              "(Sender: TfrxComponent);");
    EXPECT_EQ(frxGetHandlerParams("TfrxKeyEvent", "C++Script"),
              "(TfrxComponent Sender, word &Key, int Shift)");
    EXPECT_EQ(frxGetHandlerParams("TfrxPreviewClickEvent", "BasicScript"),
              "(Sender, Button, Shift, byref Modified)");
    EXPECT_EQ(frxGetHandlerParams("TfrxRunDialogsEvent", "JScript"), "(&Result)");
    EXPECT_EQ(frxGetHandlerParams("TfrxMouseEvent", "PascalScript"),
              "(Sender: TfrxComponent; Button: TMouseButton; Shift: Integer; X, Y: Integer);");
    EXPECT_EQ(frxGetHandlerParams("TfrxNoSuchEvent", "PascalScript"), "");
    EXPECT_EQ(frxGetHandlerParams("TfrxNotifyEvent", "Cobol"), "");
}

TEST(DesignerCodeTemplates, CorpusHandlersLinesAndInsertion)
{
    CodeTemplatesStartUp();
    for (const TCodeCorpusCase& entry : CodeCorpus()) {
        SCOPED_TRACE(entry.language);
        plat::TStringList lines;
        CodeTemplatesFill(lines, entry.script);
        plat::TStringList handlers;
        frxListMatchingHandlers(lines, entry.language, "TfrxNotifyEvent", handlers);
        EXPECT_EQ(CodeTemplatesLines(handlers), entry.notifyHandlers);
        EXPECT_EQ(frxFindHandlerLine(lines, entry.language, entry.findName), entry.findLine);
        EXPECT_EQ(frxFindHandlerLine(lines, entry.language, "Hidden"), -1);
        EXPECT_EQ(frxFindInsertLine(lines, entry.language), entry.insertLine);

        const int body = frxInsertHandlerStub(lines, entry.language, "TfrxNotifyEvent", "New1");
        EXPECT_EQ(body, entry.insertLine + 3);
        EXPECT_EQ(lines.Count(), static_cast<int>(entry.script.size()) + 5);
        EXPECT_EQ(frxFindHandlerLine(lines, entry.language, "New1"), entry.insertLine);
        frxListMatchingHandlers(lines, entry.language, "TfrxNotifyEvent", handlers);
        EXPECT_EQ(handlers.IndexOf("New1") >= 0, true);
    }
}

TEST(DesignerCodeTemplates, PascalIndentedAndCommentedHeadings)
{
    CodeTemplatesStartUp();
    plat::TStringList lines;
    CodeTemplatesFill(lines, CodeCorpus()[0].script);
    EXPECT_EQ(frxFindHandlerLine(lines, "PascalScript", "Indented"), -1);
    EXPECT_EQ(frxFindHandlerLine(lines, "PascalScript", "StillComment"), -1);
    EXPECT_EQ(frxFindHandlerLine(lines, "PascalScript", "NoSemicolon"), 5);
    plat::TStringList keys;
    frxListMatchingHandlers(lines, "PascalScript", "TfrxKeyEvent", keys);
    EXPECT_EQ(CodeTemplatesLines(keys), std::vector<std::string>{"KeyDown"});
}

TEST(DesignerCodeTemplates, StubTextsAndEmptyPrograms)
{
    CodeTemplatesStartUp();
    struct TStubCase {
        const char* language;
        std::vector<std::string> empty;
        std::vector<std::string> withStub;
        int result;
    };
    const TStubCase cases[] = {
        {"PascalScript",
         {"begin", "", "end."},
         {"procedure Page1OnClick(Sender: TfrxComponent);", "begin", "", "end;", "", "begin", "",
          "end."},
         3},
        {"C++Script",
         {"{", "", "}"},
         {"void Page1OnClick(TfrxComponent Sender)", "{", "", "}", "", "{", "", "}"},
         3},
        // An empty program takes the stub at its start.
        {"BasicScript", {}, {"sub Page1OnClick(Sender)", "", "", "end sub", ""}, 3},
        {"JScript", {}, {"function Page1OnClick(Sender)", "{", "", "}", ""}, 3},
        // An unregistered language has empty templates.
        {"Cobol", {}, {" Page1OnClick", "", "", "", ""}, 3},
    };
    for (const TStubCase& entry : cases) {
        SCOPED_TRACE(entry.language);
        plat::TStringList lines;
        lines.Add("old text");
        frxMakeEmptyScript(lines, entry.language);
        EXPECT_EQ(CodeTemplatesLines(lines), entry.empty);
        EXPECT_EQ(frxInsertHandlerStub(lines, entry.language, "TfrxNotifyEvent", "Page1OnClick"),
                  entry.result);
        EXPECT_EQ(CodeTemplatesLines(lines), entry.withStub);
    }

    // A JScript stub goes before the script's last line; a Pascal program without its closing
    // "end." has no place for one.
    plat::TStringList js;
    CodeTemplatesFill(js, {"var a = 1;", "a = 2;"});
    EXPECT_EQ(frxInsertHandlerStub(js, "JScript", "TfrxRunDialogsEvent", "Run"), 4);
    EXPECT_EQ(js.Get(1), "function Run(&Result)");
    EXPECT_EQ(js.Get(6), "a = 2;");
    plat::TStringList pas;
    CodeTemplatesFill(pas, {"begin", "end;"});
    EXPECT_EQ(frxInsertHandlerStub(pas, "PascalScript", "TfrxNotifyEvent", "X"), -1);
    EXPECT_EQ(pas.Count(), 2);
    // "end." on the first line leaves no room above it.
    CodeTemplatesFill(pas, {"end."});
    EXPECT_EQ(frxFindInsertLine(pas, "PascalScript"), -1);
}

} // namespace report

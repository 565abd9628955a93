#include "script/fs_iparser.h"
#include "script/fs_languages.h"
#include "script/fs_script.h"

#include "platform/rtl/exceptions.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

using namespace script;

namespace {

// A tiny language: names up to the word stop, with a type alias.
const char* const kTinyGrammar = R"(<?xml version="1.0"?>
<language text="Tiny">
<parser>
<casesensitive text="0"/>
<declarevars text="1"/>
<keywords><stop/></keywords>
<errors><err1 text="Name expected"/></errors>
</parser>
<types><int type="integer"/></types>
<empty/>
<program>
<loop><item/></loop>
<keyword text="STOP" err="err1"/>
</program>
<item node="item"><ident add="name" err="err1" term="1"/></item>
</language>)";

const char* const kCLikeGrammar = R"(<?xml version="1.0"?>
<language text="CLike">
<parser>
<casesensitive text="1"/>
<declarevars text="0"/>
<specstrchar text="1"/>
<skipeol text="0"/>
<commentline2 text="#"/>
<identchars text="abc"/>
<hexsequence text="0x"/>
</parser>
<program/>
</language>)";

class GrammarParser : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        fsRegisterLanguage("@Tiny", kTinyGrammar);
        fsRegisterLanguage("@CLike", kCLikeGrammar);
        fsRegisterLanguage("@Broken", R"(<?xml?><language><program><nosuchrule/></program></language>)");
        fsRegisterLanguage("@NoErr", R"(<?xml?><language><program><ident err="err9"/></program></language>)");
    }

    // Parses a text and returns the program form, indented, with plain line feeds.
    std::string Parse(const std::string& text, const std::string& language = "PascalScript")
    {
        TfsILParser parser(&script);
        parser.LoadLanguage(language);
        ok = parser.ParseToProgramForm(text);
        if (!ok)
            return {};
        parser.ProgramForm().SetAutoIndent(true);
        std::string form = parser.ProgramForm().SaveToString();
        form.erase(std::remove(form.begin(), form.end(), '\r'), form.end());
        return form;
    }

    TfsScript script;
    bool ok = false;
};

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

} // namespace

TEST_F(GrammarParser, DeclarationsSnapshot)
{
    const std::string form = Parse("program Demo;\n"
                                   "const Max = $1F;\n"
                                   "var a, b: Integer; m: array[1..2, 3] of String = 'x';\n"
                                   "procedure P(var x, y: Integer; const s: String; f: Extended);\n"
                                   "begin\n"
                                   "end;\n"
                                   "function F: Boolean;\n"
                                   "begin\n"
                                   "  Result := not (a in [1, 2..3]);\n"
                                   "end;\n"
                                   "begin\n"
                                   "end.");
    EXPECT_TRUE(ok) << script.ErrorMessage << " " << script.ErrorPosition;
    EXPECT_EQ(script.ErrorMessage, "");
    EXPECT_EQ(script.ErrorPosition, "");
    EXPECT_EQ(form, R"form(<?xml version="1.0"?>
<program>
  <const pos="2:7">
    <ident text="Max" pos="2:10"/>
    <expr pos="2:13" pos1="2:16">
      <number text="$1F" pos="2:16"/>
    </expr>
  </const>
  <var pos="3:5">
    <ident text="a" pos="3:6"/>
    <ident text="b" pos="3:9"/>
    <type text="Integer" pos="3:18"/>
  </var>
  <var pos="3:20">
    <ident text="m" pos="3:21"/>
    <array pos="3:23">
      <dim pos="3:29">
        <expr pos="3:29" pos1="3:30">
          <number text="1" pos="3:30"/>
        </expr>
        <expr pos="3:32" pos1="3:33">
          <number text="2" pos="3:33"/>
        </expr>
      </dim>
      <dim pos="3:35">
        <expr pos="3:35" pos1="3:36">
          <number text="3" pos="3:36"/>
        </expr>
      </dim>
    </array>
    <type text="String" pos="3:47"/>
    <init pos="3:48">
      <expr pos="3:50" pos1="3:53">
        <string text="'x'" pos="3:53"/>
      </expr>
    </init>
  </var>
  <procedure pos="4:1">
    <name text="P" pos="4:12"/>
    <parameters pos="4:12">
      <varparams pos="4:13"/>
      <var pos="4:17">
        <ident text="x" pos="4:18"/>
        <ident text="y" pos="4:21"/>
        <type text="Integer" pos="4:30"/>
      </var>
      <var pos="4:38">
        <ident text="s" pos="4:39"/>
        <type text="String" pos="4:47"/>
      </var>
      <var pos="4:49">
        <ident text="f" pos="4:50"/>
        <type text="Extended" pos="4:60"/>
      </var>
    </parameters>
    <compoundstmt pos="5:1"/>
  </procedure>
  <function pos="7:1">
    <name text="F" pos="7:11"/>
    <type text="Boolean" pos="7:20"/>
    <compoundstmt pos="8:1">
      <assignstmt pos="9:3">
        <dsgn pos="9:3">
          <node text="Result" pos="9:9"/>
        </dsgn>
        <expr pos="9:13" pos1="9:33">
          <op text="not" pos="9:16"/>
          <op text="(" pos="9:18"/>
          <expr pos="9:18" pos1="9:32">
            <dsgn pos="9:18">
              <node text="a" pos="9:19"/>
            </dsgn>
            <op text="in" pos="9:22"/>
            <set pos="9:24">
              <expr pos="9:24" pos1="9:25">
                <number text="1" pos="9:25"/>
              </expr>
              <expr pos="9:27" pos1="9:28">
                <number text="2" pos="9:28"/>
              </expr>
              <range text="." pos="9:29"/>
              <expr pos="9:30" pos1="9:31">
                <number text="3" pos="9:31"/>
              </expr>
            </set>
          </expr>
          <op text=")" pos="9:33"/>
        </expr>
      </assignstmt>
    </compoundstmt>
  </function>
  <compoundstmt pos="11:1"/>
  <types/>
</program>
)form");;
}

TEST_F(GrammarParser, StatementsSnapshot)
{
    const std::string form = Parse("begin\n"
                                   "  if a <> 1 then P(a, -b, 'It''s', 1.5) else exit;\n"
                                   "  case a of 1, 2: break; 3: continue; else s := <Data.\"Field\">; end;\n"
                                   "  repeat a := a div 2 until a <= 0;\n"
                                   "  while a >= 1 do begin end;\n"
                                   "  for i := 10 downto 1 do ;\n"
                                   "  try x.y[1, 2].z(3) finally end;\n"
                                   "  try except a := 1 end;\n"
                                   "  with Obj, Obj2 do OnClick := @Handler\n"
                                   "end.");
    EXPECT_TRUE(ok) << script.ErrorMessage << " " << script.ErrorPosition;
    EXPECT_EQ(form, R"form(<?xml version="1.0"?>
<program>
  <compoundstmt pos="1:1">
    <ifstmt pos="2:3">
      <expr pos="2:6" pos1="2:12">
        <dsgn pos="2:6">
          <node text="a" pos="2:7"/>
        </dsgn>
        <op text="&#60;&#62;" pos="2:10"/>
        <number text="1" pos="2:12"/>
      </expr>
      <thenstmt pos="2:18">
        <callstmt pos="2:18">
          <dsgn pos="2:18">
            <node text="P" pos="2:19"/>
            <expr pos="2:20" pos1="2:21">
              <dsgn pos="2:20">
                <node text="a" pos="2:21"/>
              </dsgn>
            </expr>
            <expr pos="2:23" pos1="2:25">
              <op text="unminus" pos="2:24"/>
              <dsgn pos="2:24">
                <node text="b" pos="2:25"/>
              </dsgn>
            </expr>
            <expr pos="2:27" pos1="2:34">
              <string text="'It's'" pos="2:34"/>
            </expr>
            <expr pos="2:36" pos1="2:39">
              <number text="1.5" pos="2:39"/>
            </expr>
          </dsgn>
        </callstmt>
      </thenstmt>
      <elsestmt pos="2:46">
        <exit pos="2:46"/>
      </elsestmt>
    </ifstmt>
    <casestmt pos="3:3">
      <expr pos="3:8" pos1="3:9">
        <dsgn pos="3:8">
          <node text="a" pos="3:9"/>
        </dsgn>
      </expr>
      <caseselector pos="3:13">
        <set pos="3:13">
          <expr pos="3:13" pos1="3:14">
            <number text="1" pos="3:14"/>
          </expr>
          <expr pos="3:16" pos1="3:17">
            <number text="2" pos="3:17"/>
          </expr>
        </set>
        <break pos="3:19"/>
      </caseselector>
      <caseselector pos="3:26">
        <set pos="3:26">
          <expr pos="3:26" pos1="3:27">
            <number text="3" pos="3:27"/>
          </expr>
        </set>
        <continue pos="3:29"/>
      </caseselector>
      <assignstmt pos="3:44">
        <dsgn pos="3:44">
          <node text="s" pos="3:45"/>
        </dsgn>
        <expr pos="3:49" pos1="3:63">
          <dsgn pos="3:62">
            <node text="Get" pos="3:62"/>
            <expr pos="3:62">
              <string text="'Data.&#34;Field&#34;'" pos="3:62"/>
            </expr>
          </dsgn>
        </expr>
      </assignstmt>
    </casestmt>
    <repeatstmt pos="4:3">
      <assignstmt pos="4:10">
        <dsgn pos="4:10">
          <node text="a" pos="4:11"/>
        </dsgn>
        <expr pos="4:15" pos1="4:22">
          <dsgn pos="4:15">
            <node text="a" pos="4:16"/>
          </dsgn>
          <op text="div" pos="4:20"/>
          <number text="2" pos="4:22"/>
        </expr>
      </assignstmt>
      <expr pos="4:29" pos1="4:35">
        <dsgn pos="4:29">
          <node text="a" pos="4:30"/>
        </dsgn>
        <op text="&#60;=" pos="4:33"/>
        <number text="0" pos="4:35"/>
      </expr>
    </repeatstmt>
    <whilestmt pos="5:3">
      <expr pos="5:9" pos1="5:15">
        <dsgn pos="5:9">
          <node text="a" pos="5:10"/>
        </dsgn>
        <op text="&#62;=" pos="5:13"/>
        <number text="1" pos="5:15"/>
      </expr>
      <compoundstmt pos="5:19"/>
    </whilestmt>
    <forstmt pos="6:3">
      <ident text="i" pos="6:8"/>
      <expr pos="6:12" pos1="6:14">
        <number text="10" pos="6:14"/>
      </expr>
      <downto text="downto" pos="6:21"/>
      <expr pos="6:22" pos1="6:23">
        <number text="1" pos="6:23"/>
      </expr>
    </forstmt>
    <trystmt pos="7:3">
      <callstmt pos="7:7">
        <dsgn pos="7:7">
          <node text="x" pos="7:8"/>
          <node text="y" pos="7:10"/>
          <node text="[" pos="7:11"/>
          <expr pos="7:11" pos1="7:12">
            <number text="1" pos="7:12"/>
          </expr>
          <expr pos="7:14" pos1="7:15">
            <number text="2" pos="7:15"/>
          </expr>
          <node text="z" pos="7:18"/>
          <expr pos="7:19" pos1="7:20">
            <number text="3" pos="7:20"/>
          </expr>
        </dsgn>
      </callstmt>
      <finallystmt pos="7:30"/>
    </trystmt>
    <trystmt pos="8:3">
      <exceptstmt pos="8:14">
        <assignstmt pos="8:14">
          <dsgn pos="8:14">
            <node text="a" pos="8:15"/>
          </dsgn>
          <expr pos="8:19" pos1="8:20">
            <number text="1" pos="8:20"/>
          </expr>
        </assignstmt>
      </exceptstmt>
    </trystmt>
    <with pos="9:3">
      <dsgn pos="9:8">
        <node text="Obj" pos="9:11"/>
      </dsgn>
      <dsgn pos="9:13">
        <node text="Obj2" pos="9:17"/>
      </dsgn>
      <assignstmt pos="9:21">
        <dsgn pos="9:21">
          <node text="OnClick" pos="9:28"/>
        </dsgn>
        <expr pos="9:32" pos1="9:40">
          <dsgn pos="9:32">
            <addr text="@" pos="9:33"/>
            <node text="Handler" pos="9:40"/>
          </dsgn>
        </expr>
      </assignstmt>
    </with>
  </compoundstmt>
  <types/>
</program>
)form");;
}

TEST_F(GrammarParser, OperatorsInSourceOrder)
{
    const std::string form =
        Parse("begin x := a or b xor c and d mod e shl 1 shr 2 / 3 * 4 - 5 + 6 is T > 1 < 2 = 3; end.");
    ASSERT_TRUE(ok) << script.ErrorMessage;
    std::string ops;
    for (size_t at = form.find("<op text=\""); at != std::string::npos; at = form.find("<op text=\"", at + 1))
        ops += form.substr(at + 10, form.find('"', at + 10) - at - 10) + " ";
    EXPECT_EQ(ops, "or xor and mod shl shr / * - + is &#62; &#60; = ");
}

TEST_F(GrammarParser, ValidTexts)
{
    const std::vector<std::string> texts = {
        // The third pass of the variable section fails on begin; the loop drops that error.
        "var a: Integer; b: String;\nbegin end.",
        // An error while trying a further case label is dropped once a label was read.
        "begin case a of 1: x := 1; 2: y := 2; end; end.",
        "begin case a of 1: ; else end end.",
        "BEGIN If a = 1 Then Else ; END.",
        "{c} (*c*) //c\r\nbegin end.",
        "begin end. text after the end is not read )))",
        "program P; begin end.",
        "var a: array of Integer; begin end.",
    };
    for (const std::string& text : texts) {
        Parse(text);
        EXPECT_TRUE(ok) << text << ": " << script.ErrorMessage << " at " << script.ErrorPosition;
    }
}

TEST_F(GrammarParser, ErrorTextsAndPositions)
{
    struct Case {
        std::string text, message, position;
    };
    const std::vector<Case> cases = {
        {"var a: Integer\nbegin end.", "';' expected", "2:1"},
        {"var a: Integer { note }\n  // more\n  begin end.", "';' expected", "3:3"},
        {"begin a := 1", "';' expected", "1:13"},
        {"begin end", "'.' expected", "1:10"},
        {"begin if a 1 then end.", "'THEN' expected", "1:12"},
        {"begin try a := 1 end.", "'FINALLY' or 'EXCEPT' expected", "1:18"},
        {"begin for i := 1 up 2 do end.", "'TO' or 'DOWNTO' expected", "1:18"},
        {"begin for i = 1 to 2 do end.", "':' expected", "1:13"},
        {"begin a := ; end.", "Expression expected", "1:12"},
        {"begin a[1 := 2; end.", "']' expected", "1:11"},
        {"var : Integer; begin end.", "Identifier expected", "1:5"},
        {"begin while a x := 1 end.", "'DO' expected", "1:15"},
        {"begin repeat a := 1 end.", "'UNTIL' expected", "1:21"},
        {"begin a := (1 + 2; end.", "')' expected", "1:18"},
        {"const c 1; begin end.", "'=' expected", "1:9"},
        {"begin a : 1; end.", "'=' expected", "1:11"},
        {"begin x := <Data.Field; end.", "'>' expected", "1:29"},
        {"begin case a of 1: x := 1 else y := 2 ; .", "'END' expected", "1:41"},
        {"begin case a 1: x; end; end.", "'OF' expected", "1:14"},
        {"var a: Integer; 5", "'BEGIN' expected", "1:17"},
        {"var a: Integer; a", "':' expected", "1:18"},
        {"function F Integer; begin end; begin end.", "':' expected", "1:12"},
        {"begin s := 'open; end.", "Expression expected", "1:12"},
    };
    for (const Case& c : cases) {
        script.ErrorMessage = script.ErrorPosition = "stale";
        Parse(c.text);
        EXPECT_FALSE(ok) << c.text;
        EXPECT_EQ(script.ErrorMessage, c.message) << c.text;
        EXPECT_EQ(script.ErrorPosition, c.position) << c.text;
    }
}

TEST_F(GrammarParser, AnsiTextsKeepTheirCharacters)
{
    // A string's text reaches the program form unchanged, references and Polish letters too.
    const std::string form = Parse("begin s := '&#65; &quot; <zażółć>'; end.");
    ASSERT_TRUE(ok) << script.ErrorMessage;
    TfsILParser parser(&script);
    parser.LoadLanguage("PascalScript");
    ASSERT_TRUE(parser.ParseToProgramForm("begin s := '&#65; &quot; <zażółć>' + x; end."));
    TfsXMLItem* expr = parser.ProgramForm().Root()->GetItem(0)->GetItem(0)->GetItem(1);
    EXPECT_EQ(expr->GetItem(0)->GetProp("text"), "'&#65; &quot; <zażółć>'");
    // The position after the string counts each letter once.
    EXPECT_EQ(expr->GetItem(0)->GetProp("pos"), "1:35");

    // Identifiers with Polish letters need the extended identifier option.
    Parse("var zażółć: Integer; begin end.");
    EXPECT_FALSE(ok);
    script.ExtendedIdentifiers = true;
    EXPECT_NE(Parse("var zażółć: Integer; begin end.").find("<ident text=\"zażółć\" pos=\"1:11\"/>"),
              std::string::npos);
}

TEST_F(GrammarParser, ConversionErrorsDoNotEscapeTheParse)
{
    Parse("begin s := #99999999999; end.");
    EXPECT_FALSE(ok);
    EXPECT_NE(script.ErrorMessage.find("99999999999"), std::string::npos);
    EXPECT_EQ(script.ErrorPosition, "1:12");
}

TEST_F(GrammarParser, LanguageRegistry)
{
    std::vector<std::string> names{"stale"};
    fsGetLanguageNames(names);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "PascalScript");
    EXPECT_EQ(std::count(names.begin(), names.end(), "@Tiny"), 0);

    EXPECT_EQ(fsGetLanguageGrammar("pascalscript"), fsPascalScriptGrammar());
    EXPECT_EQ(fsGetLanguageGrammar("@TINY"), kTinyGrammar);

    fsRegisterLanguage("@Replaced", "one");
    fsRegisterLanguage("@replaced", "two");
    EXPECT_EQ(fsGetLanguageGrammar("@Replaced"), "two");

    try {
        fsGetLanguageGrammar("Cobol");
        ADD_FAILURE();
    } catch (const plat::Exception& e) {
        EXPECT_EQ(e.Message(), "Language 'Cobol' not found");
    }
    TfsILParser parser(&script);
    EXPECT_THROW(parser.LoadLanguage("Cobol"), plat::Exception);
}

TEST_F(GrammarParser, LoadingALanguageRestoresTheDefaultsFirst)
{
    TfsILParser parser(&script);
    parser.LoadLanguage("@CLike");
    EXPECT_TRUE(parser.Lexer().CaseSensitive());
    EXPECT_FALSE(parser.NeedDeclaration());
    EXPECT_TRUE(parser.Lexer().SpecStrChar());
    EXPECT_FALSE(parser.Lexer().SkipEOL());
    EXPECT_EQ(parser.Lexer().CommentLine2(), "#");
    EXPECT_EQ(parser.Lexer().HexSequence(), "0x");

    parser.LoadLanguage("PascalScript");
    EXPECT_FALSE(parser.Lexer().CaseSensitive());
    EXPECT_TRUE(parser.NeedDeclaration());
    EXPECT_FALSE(parser.Lexer().SpecStrChar());
    EXPECT_TRUE(parser.Lexer().SkipEOL());
    EXPECT_EQ(parser.Lexer().CommentLine2(), "");
    EXPECT_EQ(parser.Lexer().HexSequence(), "$");
    EXPECT_EQ(parser.Lexer().Keywords().size(), 40u);
    EXPECT_TRUE(parser.Lexer().IsKeyword("BeGiN"));
    EXPECT_TRUE(parser.Lexer().IdentChars().test('_'));

    // "0" does not switch case sensitivity off, "1" does not make declarations required.
    parser.LoadLanguage("@CLike");
    parser.LoadLanguage("@Tiny");
    EXPECT_FALSE(parser.Lexer().CaseSensitive());
    EXPECT_TRUE(parser.NeedDeclaration());
}

TEST_F(GrammarParser, LanguageLineSelectsTheGrammar)
{
    const std::string form = Parse("#language @Tiny \r\nabc\r\n  def stop", "PascalScript");
    ASSERT_TRUE(ok) << script.ErrorMessage;
    EXPECT_EQ(form, R"(<?xml version="1.0"?>
<program>
  <item pos="2:1">
    <name text="abc" pos="2:4"/>
  </item>
  <item pos="3:3">
    <name text="def" pos="3:6"/>
  </item>
  <types>
    <int type="integer"/>
  </types>
</program>
)");

    Parse("#language @Tiny\r\n123");
    EXPECT_FALSE(ok);
    EXPECT_EQ(script.ErrorMessage, "Name expected");
    EXPECT_EQ(script.ErrorPosition, "2:1");

    Parse("#language Cobol\r\nbegin end.");
    EXPECT_FALSE(ok);
    EXPECT_EQ(script.ErrorMessage, "Language 'Cobol' not found");
}

TEST_F(GrammarParser, GrammarFaults)
{
    TfsILParser parser(&script);
    parser.LoadLanguage("@Broken");
    try {
        parser.ParseToProgramForm("x");
        ADD_FAILURE();
    } catch (const plat::Exception& e) {
        EXPECT_EQ(e.Message(), "Invalid language definition");
    }

    // An error name the grammar does not list gives an empty text: a failure without a message.
    Parse("123", "@NoErr");
    EXPECT_FALSE(ok);
    EXPECT_EQ(script.ErrorMessage, "");
}

TEST_F(GrammarParser, UsesClausesIncludeUnits)
{
    testsupport::TempDir dir, other;
    WriteFile(dir.file("a.pas"), "var A1: Integer;\r\nbegin end.");
    WriteFile(dir.file("b.pas"), "uses 'a.pas';\r\nvar B1: Integer;\r\nbegin end.");
    WriteFile(other.file("c.pas"), "var C1: Integer; begin end.");
    script.IncludePaths = {other.path() + "/missing", dir.path(), other.path() + "/"};

    TfsILParser parser(&script);
    parser.LoadLanguage("PascalScript");
    ASSERT_TRUE(parser.ParseToProgramForm("uses 'A.PAS', 'b.pas', 'C.pas', 'c.pas';\nbegin end."))
        << script.ErrorMessage;
    TfsXMLItem* root = parser.ProgramForm().Root();
    // The units of one clause appear in the reverse order of their names; a unit already
    // included (here c.pas by its other spelling and a.pas by b.pas) is not included again.
    ASSERT_EQ(root->GetCount(), 4);
    EXPECT_EQ(root->GetItem(0)->GetProp("unit"), "c.pas");
    EXPECT_EQ(root->GetItem(1)->GetProp("unit"), "b.pas");
    EXPECT_EQ(root->GetItem(2)->Name(), "compoundstmt");
    EXPECT_EQ(root->GetItem(3)->Name(), "types");
    EXPECT_EQ(parser.UsedUnits(), (std::vector<std::string>{"c.pas", "b.pas", "a.pas"}));

    TfsXMLItem* unitB = root->GetItem(1)->GetItem(0);
    EXPECT_EQ(unitB->Name(), "program");
    ASSERT_GE(unitB->GetCount(), 2);
    EXPECT_EQ(unitB->GetItem(0)->GetProp("unit"), "a.pas");
    EXPECT_EQ(unitB->GetItem(0)->GetItem(0)->GetItem(0)->GetItem(0)->GetProp("text"), "A1");
    EXPECT_EQ(unitB->GetItem(1)->Name(), "var");
    EXPECT_EQ(unitB->GetItem(1)->GetProp("pos"), "2:5"); // positions are the unit's own

    const std::string text = parser.ProgramForm().SaveToString();
    EXPECT_EQ(Count(text, "unit=\"a.pas\""), 1u);
    EXPECT_EQ(Count(text, "text=\"A1\""), 1u);
    EXPECT_EQ(Count(text, "text=\"C1\""), 1u);
}

TEST_F(GrammarParser, UnitErrors)
{
    testsupport::TempDir dir;
    WriteFile(dir.file("bad.pas"), "begin\r\n  x := ;\r\nend.");
    script.IncludePaths = {dir.path()};

    Parse("uses 'bad.pas';\nbegin end.");
    EXPECT_FALSE(ok);
    EXPECT_EQ(script.ErrorMessage, "Expression expected");
    EXPECT_EQ(script.ErrorPosition, "2:8");
    EXPECT_EQ(script.ErrorUnitName, "bad.pas");

    // A unit that cannot be read is reported at the uses clause of the main text.
    script.ErrorUnitName.clear();
    Parse("\n  uses 'none.pas';\nbegin end.");
    EXPECT_FALSE(ok);
    EXPECT_EQ(script.ErrorMessage.rfind("Cannot open file \"" + dir.file("none.pas") + "\"", 0), 0u)
        << script.ErrorMessage;
    EXPECT_EQ(script.ErrorPosition, "2:3");
    EXPECT_EQ(script.ErrorUnitName, "");
}

TEST_F(GrammarParser, UnitTextFromTheHost)
{
    std::vector<std::string> asked;
    script.OnGetUnit = [&](TfsScript* sender, const std::string& name, std::string& text) {
        EXPECT_EQ(sender, &script);
        asked.push_back(name);
        if (name == "mem.pas")
            text = "const K = 1;\nbegin end.";
    };
    const std::string form = Parse("uses 'mem.pas', 'empty.pas'; begin end.");
    ASSERT_TRUE(ok) << script.ErrorMessage;
    EXPECT_EQ(asked, (std::vector<std::string>{"empty.pas", "mem.pas"}));
    EXPECT_NE(form.find("<uses unit=\"empty.pas\"/>"), std::string::npos);
    EXPECT_NE(form.find("<ident text=\"K\" pos=\"1:8\"/>"), std::string::npos);
}

#include "script/fs_parser.h"

#include "platform/rtl/exceptions.h"

#include <gtest/gtest.h>

#include <functional>

using script::TfsParser;

namespace {

enum class Lang { Pascal, Cpp, Basic };

// The lexer settings of the three language families.
void Configure(TfsParser& p, Lang lang)
{
    p.ResetSettings();
    for (const char* k : {"begin", "end", "var", "if", "then"})
        p.AddKeyword(k);
    if (lang == Lang::Cpp) {
        p.SetCommentBlock1("/*,*/");
        p.SetCommentBlock2("/*,*/");
        p.SetStringQuotes("\"");
        p.SetHexSequence("0x");
        p.SetSpecStrChar(true);
        p.SetCaseSensitive(true);
    } else if (lang == Lang::Basic) {
        p.SetCommentLine1("'");
        p.SetCommentLine2("rem");
        p.SetCommentBlock1("/\\,/\\");
        p.SetCommentBlock2("/\\,/\\");
        p.SetStringQuotes("\"");
        p.SetHexSequence("0x");
        p.SetSkipEOL(false);
        p.SetSkipChar("_");
    }
}

enum class Reader { Ident, Word, Char, String, Number, Bracketed };

std::string Read(TfsParser& p, Reader r)
{
    switch (r) {
    case Reader::Ident: return p.GetIdent();
    case Reader::Word: return p.GetAnyWord();
    case Reader::Char: return p.GetChar();
    case Reader::String: return p.GetString();
    case Reader::Number: return p.GetNumber();
    case Reader::Bracketed: return p.GetBracketedText();
    }
    return {};
}

struct TokenCase {
    Lang lang;
    std::string text;
    Reader reader;
    std::string token;
    int positionAfter; // position after the read
};

} // namespace

TEST(Lexer, TokenTable)
{
    const std::vector<TokenCase> cases = {
        // Words and identifiers.
        {Lang::Pascal, "  abc_1 x", Reader::Ident, "abc_1", 8},
        {Lang::Pascal, "Begin", Reader::Ident, "", 6},
        {Lang::Pascal, "Begin", Reader::Word, "Begin", 6},
        {Lang::Pascal, "1abc", Reader::Word, "", 1},
        {Lang::Cpp, "Begin", Reader::Ident, "Begin", 6},
        {Lang::Cpp, "begin", Reader::Ident, "", 6},
        {Lang::Pascal, "zażółć", Reader::Ident, "za", 3},
        // Punctuation does not skip blanks.
        {Lang::Pascal, ":=", Reader::Char, ":", 2},
        {Lang::Pascal, " ;", Reader::Char, "", 1},
        {Lang::Pascal, "~", Reader::Char, "~", 2},
        {Lang::Pascal, "a", Reader::Char, "", 1},
        // Numbers.
        {Lang::Pascal, "$1F", Reader::Number, "$1F", 4},
        {Lang::Pascal, "$", Reader::Number, "", 1},
        {Lang::Cpp, "0x1F", Reader::Number, "$1F", 5},
        {Lang::Pascal, "1.5e3", Reader::Number, "1.5e3", 6},
        {Lang::Pascal, "1.e3", Reader::Number, "1", 2},
        {Lang::Pascal, "1..5", Reader::Number, "1", 2},
        {Lang::Pascal, "2e+", Reader::Number, "2", 2},
        {Lang::Pascal, "2E-7x", Reader::Number, "2E-7", 5},
        {Lang::Pascal, "12.25", Reader::Number, "12.25", 6},
        // Strings.
        {Lang::Pascal, "'It''s'", Reader::String, "'It's'", 8},
        {Lang::Pascal, "'a'#13#10'b'", Reader::String, "'a\r\nb'", 13},
        {Lang::Pascal, "#$41#66", Reader::String, "'AB'", 8},
        {Lang::Pascal, "#$B9", Reader::String, "'ą'", 5},
        {Lang::Pascal, "'a' 'b'", Reader::String, "'a'", 4},
        {Lang::Pascal, "'tab\there'", Reader::String, "'tab\there'", 11},
        {Lang::Pascal, "'łódź'", Reader::String, "'łódź'", 7},
        {Lang::Pascal, "'open", Reader::String, "", 1},
        {Lang::Pascal, "'line\r\nend'", Reader::String, "", 1},
        {Lang::Pascal, "'a'#$", Reader::String, "'a'", 4},
        {Lang::Pascal, "\"x\"", Reader::String, "", 1},
        {Lang::Cpp, "\"\\x41\"", Reader::String, "'A'", 7},
        {Lang::Cpp, "\"a\\xb\"", Reader::String, "'a\x0B'", 7},
        {Lang::Cpp, "\"\\x\"", Reader::String, "''", 5},
        {Lang::Cpp, "\"a\\nb\\r\\t\\\\\\\"\"", Reader::String, "'a\nb\rt\\\"'", 15},
        {Lang::Cpp, "\"don't\"", Reader::String, "'don't'", 8},
        {Lang::Cpp, "\"a\"\"b\"", Reader::String, "'ab'", 7},
        {Lang::Cpp, "#0x41", Reader::String, "'A'", 6},
        // Angle-bracketed text.
        {Lang::Pascal, "Data.\"a>b\"> + 1", Reader::Bracketed, "Data.\"a>b\"", 11},
        {Lang::Pascal, "a<b>[1]>x", Reader::Bracketed, "a<b>[1]", 8},
        {Lang::Pascal, "a]b>", Reader::Bracketed, "a", 2},
        {Lang::Pascal, "open", Reader::Bracketed, "open", 5},
    };
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(c.text);
        TfsParser p;
        Configure(p, c.lang);
        p.SetText(c.text);
        EXPECT_EQ(Read(p, c.reader), c.token);
        EXPECT_EQ(p.Position(), c.positionAfter);
    }
}

TEST(Lexer, CommentsAndBlanksBeforeAToken)
{
    TfsParser p;
    p.SetText("{ brace } (* paren *) // line\r\nx");
    EXPECT_EQ(p.GetIdent(), "x");
    EXPECT_EQ(p.PositionText(p.TokenStart()), "2:1");

    p.SetText("{ never closed");
    p.SkipBlanksAndComments();
    EXPECT_EQ(p.Position(), p.Size() + 1);
}

TEST(Lexer, LineEndsAsTokensInALineOrientedLanguage)
{
    TfsParser p;
    Configure(p, Lang::Basic);

    // A comment after code stops before the line end, which is still read.
    p.SetText("a ' note\r\nb");
    EXPECT_EQ(p.GetIdent(), "a");
    EXPECT_TRUE(p.ReadLineEnd());
    EXPECT_EQ(p.GetIdent(), "b");

    // A comment filling a whole line disappears with its line end.
    p.SetText("a\r\n' whole line\r\nb");
    EXPECT_EQ(p.GetIdent(), "a");
    EXPECT_TRUE(p.ReadLineEnd());
    EXPECT_FALSE(p.ReadLineEnd());
    EXPECT_EQ(p.GetIdent(), "b");
    EXPECT_EQ(p.PositionText(p.TokenStart()), "3:1");

    // A word opener ("rem") opens a comment only as a whole word.
    p.SetText("rem mark\r\nb");
    EXPECT_EQ(p.GetIdent(), "b");
    p.SetText("remaining = 5");
    EXPECT_EQ(p.GetIdent(), "remaining");
    p.SetText("rem");
    EXPECT_EQ(p.GetIdent(), "");

    // A continuation character joins the next line.
    p.SetText("a _\r\n  b\r\n");
    EXPECT_EQ(p.GetIdent(), "a");
    EXPECT_FALSE(p.ReadLineEnd());
    EXPECT_EQ(p.GetIdent(), "b");
    EXPECT_TRUE(p.ReadLineEnd());

    // Block comments use the same characters as opener and closer.
    p.SetText("/\\ x /\\ y");
    EXPECT_EQ(p.GetIdent(), "y");
}

TEST(Lexer, PositionsCountCharactersAndLines)
{
    TfsParser p;
    p.SetText("ab\ncd\n\nę");
    EXPECT_EQ(p.PositionText(1), "1:1");
    EXPECT_EQ(p.PositionText(3), "1:3"); // the line feed is the last column of its line
    EXPECT_EQ(p.PositionText(4), "2:1");
    EXPECT_EQ(p.PositionText(7), "3:1");
    EXPECT_EQ(p.PositionText(8), "4:1");
    EXPECT_EQ(p.PositionOfPoint(1, 2), 4);
    EXPECT_EQ(p.PositionOfPoint(1, 0), -1);
    EXPECT_EQ(p.PositionOfPoint(1, 5), -1);

    // A Polish letter is one column.
    p.SetText("'źdźbło' x");
    EXPECT_EQ(p.GetString(), "'źdźbło'");
    EXPECT_EQ(p.GetIdent(), "x");
    EXPECT_EQ(p.GetPositionText(), "1:11");
}

TEST(Lexer, IdentifierCharactersByAnsiCode)
{
    TfsParser p;
    std::bitset<256> chars = p.IdentChars();
    for (size_t code = 128; code < 256; ++code)
        chars.set(code);
    p.SetIdentCharSet(chars);
    p.SetText("zażółć := 1");
    EXPECT_EQ(p.GetIdent(), "zażółć");

    // A character outside the ANSI code page is never part of a word.
    p.SetText("a中b");
    EXPECT_EQ(p.GetIdent(), "a");

    p.SetIdentChars("ab");
    p.SetText("abc");
    EXPECT_EQ(p.GetIdent(), "ab");
}

TEST(Lexer, ResetSettingsRestoresTheDefaults)
{
    TfsParser p;
    Configure(p, Lang::Basic);
    p.ResetSettings();
    EXPECT_TRUE(p.Keywords().empty());
    EXPECT_EQ(p.CommentLine1(), "//");
    EXPECT_EQ(p.CommentLine2(), "");
    EXPECT_EQ(p.CommentBlock1(), "{,}");
    EXPECT_EQ(p.CommentBlock2(), "(*,*)");
    EXPECT_EQ(p.HexSequence(), "$");
    EXPECT_EQ(p.StringQuotes(), "'");
    EXPECT_TRUE(p.SkipEOL());
    EXPECT_TRUE(p.SkipSpace());
    EXPECT_FALSE(p.CaseSensitive());
    EXPECT_FALSE(p.SpecStrChar());
    EXPECT_EQ(p.SkipChar(), "");
}

TEST(Lexer, KeywordsAreSortedAndLookedUpByCase)
{
    TfsParser p;
    p.AddKeyword("while");
    p.AddKeyword("and");
    p.AddKeyword("Begin");
    EXPECT_EQ(p.Keywords(), (std::vector<std::string>{"and", "Begin", "while"}));
    EXPECT_TRUE(p.IsKeyword("BEGIN"));
    p.SetCaseSensitive(true);
    EXPECT_FALSE(p.IsKeyword("begin"));
    EXPECT_TRUE(p.IsKeyword("Begin"));
}

TEST(Lexer, CharacterCodeTooLargeRaisesConversionError)
{
    TfsParser p;
    p.SetText("#99999999999");
    EXPECT_THROW(p.GetString(), plat::EConvertError);
}

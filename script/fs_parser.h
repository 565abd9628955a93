#pragma once
// The configurable lexer of the script engine. It holds one source text and a position in it
// and reads one token at a time on request. A language grammar sets its comment openers,
// string quote, hexadecimal prefix, identifier characters, keywords, case sensitivity and the
// treatment of line ends.
//
// Positions are 1-based character positions: a character is one code point of the UTF-8 text.
// Where character codes matter (identifier characters, "#nnn" codes in strings) a character is
// classified by its code in the ANSI code page.
#include <bitset>
#include <string>
#include <vector>

namespace script {

class TfsParser {
public:
    TfsParser();

    void ResetSettings();

    // Settings.
    bool CaseSensitive() const { return caseSensitive_; }
    void SetCaseSensitive(bool value) { caseSensitive_ = value; }
    const std::string& CommentBlock1() const { return commentBlock1_; }
    const std::string& CommentBlock2() const { return commentBlock2_; }
    void SetCommentBlock1(const std::string& pair);
    void SetCommentBlock2(const std::string& pair);
    const std::string& CommentLine1() const { return commentLine1_; }
    const std::string& CommentLine2() const { return commentLine2_; }
    void SetCommentLine1(const std::string& opener);
    void SetCommentLine2(const std::string& opener);
    const std::string& HexSequence() const { return hexSequence_; }
    void SetHexSequence(const std::string& prefix);
    void SetIdentChars(const std::string& chars);
    // The identifier characters by their ANSI code.
    const std::bitset<256>& IdentChars() const { return identChars_; }
    void SetIdentCharSet(const std::bitset<256>& set) { identChars_ = set; }
    const std::string& SkipChar() const { return skipChar_; }
    void SetSkipChar(const std::string& value);
    bool SkipEOL() const { return skipEOL_; }
    void SetSkipEOL(bool value) { skipEOL_ = value; }
    bool SkipSpace() const { return skipSpace_; }
    void SetSkipSpace(bool value) { skipSpace_ = value; }
    const std::string& StringQuotes() const { return stringQuotes_; }
    void SetStringQuotes(const std::string& value);
    bool SpecStrChar() const { return specStrChar_; }
    void SetSpecStrChar(bool value) { specStrChar_ = value; }
    bool UseY() const { return useY_; }
    void SetUseY(bool value) { useY_ = value; }

    // Keywords, kept sorted case-insensitively.
    const std::vector<std::string>& Keywords() const { return keywords_; }
    void AddKeyword(const std::string& word);
    void ClearKeywords() { keywords_.clear(); }
    bool IsKeyword(const std::string& word) const;

    // The text and the position.
    void SetText(const std::string& text);
    std::string Text() const;                       // the text as given
    int Size() const { return size_; }
    int Position() const { return position_; }
    void SetPosition(int position);
    int TokenStart() const { return tokenStart_; }
    // The text of the characters [from, to) (1-based positions).
    std::string Substring(int from, int to) const;
    // The character at a position (0 outside the text).
    char32_t CharAt(int position) const;

    // Token readers: each returns an empty text when no token of its kind starts at the
    // position, and then leaves the position as it was (after any blank skipping).
    void SkipBlanksAndComments();
    bool ReadLineEnd();
    std::string GetIdent();
    std::string GetAnyWord();
    std::string GetChar();
    std::string GetString();
    std::string GetNumber();
    std::string GetBracketedText();

    // "line:column" of the current position.
    std::string GetPositionText() const;
    std::string PositionText(int position) const;
    // The position of a column of a line (both 1-based); -1 when the line is not in the text.
    int PositionOfPoint(int column, int line) const;

private:
    bool IsIdentChar(char32_t c) const;
    bool IsBlank(char32_t c) const;
    bool TextAt(int position, const std::u32string& what) const;
    bool SkipComment();
    bool LineCommentAt(const std::u32string& opener) const;
    bool ReadIntegerForm();
    bool ReadFloatForm();
    bool ReadQuotedPart(std::string& out);
    bool ReadCharCode(std::string& out);

    bool caseSensitive_ = false;
    std::string commentBlock1_, commentBlock2_;
    std::u32string block1Open_, block1Close_, block2Open_, block2Close_;
    std::string commentLine1_, commentLine2_;
    std::u32string line1_, line2_;
    std::string hexSequence_;
    std::u32string hex_;
    std::bitset<256> identChars_;
    std::vector<std::string> keywords_;
    int tokenStart_ = 1;
    int position_ = 1;
    int size_ = 0;
    std::string skipChar_;
    char32_t continuation_ = 0;
    bool skipEOL_ = true;
    bool skipSpace_ = true;
    std::string stringQuotes_;
    char32_t quote_ = '\'';
    std::u32string text_; // the text with one character 0 appended
    bool useY_ = true;
    std::vector<int> lineStarts_;
    bool specStrChar_ = false;
};

} // namespace script

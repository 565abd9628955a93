#include "script/fs_parser.h"

#include "platform/rtl/hex_digits.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "script/fs_text.h"

#include <algorithm>

namespace script {

namespace {

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

bool IsHexDigit(char32_t c)
{
    return plat::HexDigitValue(c) >= 0;
}

bool IsPunctuation(char32_t c)
{
    return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') ||
           (c >= '{' && c <= '~');
}

// Characters that end a quoted part: codes 0 to 8 and 10 to 31 (a tab is allowed).
bool EndsString(char32_t c) { return c <= 8 || (c >= 10 && c <= 31); }

void SplitPair(const std::string& pair, std::u32string& opener, std::u32string& closer)
{
    const size_t comma = pair.find(',');
    opener = fsToChars(pair.substr(0, comma));
    closer = comma == std::string::npos ? std::u32string() : fsToChars(pair.substr(comma + 1));
    // Only the first two entries of the comma list count.
    const size_t second = closer.find(U',');
    if (second != std::u32string::npos)
        closer.resize(second);
}

int IntegerValue(std::string text)
{
    return plat::StrToInt(text);
}

} // namespace

TfsParser::TfsParser()
{
    ResetSettings();
    SetText({});
}

void TfsParser::ResetSettings()
{
    keywords_.clear();
    caseSensitive_ = false;
    specStrChar_ = false;
    SetCommentLine1("//");
    SetCommentLine2({});
    SetCommentBlock1("{,}");
    SetCommentBlock2("(*,*)");
    SetHexSequence("$");
    SetIdentChars("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz");
    SetSkipChar({});
    skipEOL_ = true;
    SetStringQuotes("'");
    skipSpace_ = true;
}

void TfsParser::SetCommentBlock1(const std::string& pair)
{
    commentBlock1_ = pair;
    SplitPair(pair, block1Open_, block1Close_);
}

void TfsParser::SetCommentBlock2(const std::string& pair)
{
    commentBlock2_ = pair;
    SplitPair(pair, block2Open_, block2Close_);
}

void TfsParser::SetCommentLine1(const std::string& opener)
{
    commentLine1_ = opener;
    line1_ = fsToChars(opener);
}

void TfsParser::SetCommentLine2(const std::string& opener)
{
    commentLine2_ = opener;
    line2_ = fsToChars(opener);
}

void TfsParser::SetHexSequence(const std::string& prefix)
{
    hexSequence_ = prefix;
    hex_ = fsToChars(prefix);
}

void TfsParser::SetIdentChars(const std::string& chars)
{
    identChars_.reset();
    for (char32_t c : fsToChars(chars)) {
        const int code = fsAnsiCode(c);
        if (code >= 0)
            identChars_.set(static_cast<size_t>(code));
    }
}

void TfsParser::SetSkipChar(const std::string& value)
{
    skipChar_ = value;
    const std::u32string chars = fsToChars(value);
    continuation_ = chars.empty() ? 0 : chars.front();
}

void TfsParser::SetStringQuotes(const std::string& value)
{
    stringQuotes_ = value;
    const std::u32string chars = fsToChars(value);
    quote_ = chars.empty() ? 0 : chars.front();
}

void TfsParser::AddKeyword(const std::string& word)
{
    auto less = [](const std::string& a, const std::string& b) { return plat::CompareText(a, b) < 0; };
    keywords_.insert(std::upper_bound(keywords_.begin(), keywords_.end(), word, less), word);
}

bool TfsParser::IsKeyword(const std::string& word) const
{
    if (caseSensitive_)
        return std::find(keywords_.begin(), keywords_.end(), word) != keywords_.end();
    auto less = [](const std::string& a, const std::string& b) { return plat::CompareText(a, b) < 0; };
    return std::binary_search(keywords_.begin(), keywords_.end(), word, less);
}

// ---------------------------------------------------------------------------------------------
// Text and positions

void TfsParser::SetText(const std::string& text)
{
    text_ = fsToChars(text);
    size_ = static_cast<int>(text_.size());
    text_.push_back(0);
    position_ = 1;
    tokenStart_ = 1;
    lineStarts_.assign(1, 0);
    if (useY_)
        for (int i = 0; i < size_; ++i)
            if (text_[static_cast<size_t>(i)] == '\n')
                lineStarts_.push_back(i + 1);
}

std::string TfsParser::Text() const { return fsFromChars(text_.substr(0, static_cast<size_t>(size_))); }

void TfsParser::SetPosition(int position)
{
    position_ = position;
    tokenStart_ = position;
}

std::string TfsParser::Substring(int from, int to) const
{
    from = std::clamp(from, 1, size_ + 1);
    to = std::clamp(to, from, size_ + 1);
    return fsFromChars(text_.substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from)));
}

char32_t TfsParser::CharAt(int position) const
{
    return position >= 1 && position <= size_ ? text_[static_cast<size_t>(position - 1)] : 0;
}

bool TfsParser::TextAt(int position, const std::u32string& what) const
{
    if (what.empty() || position < 1 || position - 1 + static_cast<int>(what.size()) > size_)
        return false;
    return text_.compare(static_cast<size_t>(position - 1), what.size(), what) == 0;
}

std::string TfsParser::PositionText(int position) const
{
    const auto it = std::lower_bound(lineStarts_.begin(), lineStarts_.end(), position);
    const int line = static_cast<int>(it - lineStarts_.begin());
    const int column = position - lineStarts_[static_cast<size_t>(std::max(line, 1) - 1)];
    return std::to_string(line) + ":" + std::to_string(column);
}

std::string TfsParser::GetPositionText() const { return PositionText(position_); }

int TfsParser::PositionOfPoint(int column, int line) const
{
    if (line < 1 || line > static_cast<int>(lineStarts_.size()))
        return -1;
    return column + lineStarts_[static_cast<size_t>(line - 1)];
}

// ---------------------------------------------------------------------------------------------
// Blanks and comments

bool TfsParser::IsIdentChar(char32_t c) const
{
    const int code = fsAnsiCode(c);
    return code >= 0 && identChars_.test(static_cast<size_t>(code));
}

bool TfsParser::IsBlank(char32_t c) const
{
    if (c == '\r' && !skipEOL_)
        return false;
    return c <= 32;
}

// Skips one comment at the position; false when none starts there.
// A line-comment opener that is a word (such as "rem") opens a comment only as a whole word:
// "remaining" is an identifier, not a comment.
bool TfsParser::LineCommentAt(const std::u32string& opener) const
{
    if (!TextAt(position_, opener))
        return false;
    if (opener.empty() || !IsIdentChar(opener.back()))
        return true;
    return !IsIdentChar(CharAt(position_ + static_cast<int>(opener.size())));
}

bool TfsParser::SkipComment()
{
    if (LineCommentAt(line1_) || LineCommentAt(line2_)) {
        const bool beginsLine = position_ == 1 || CharAt(position_ - 1) == '\n';
        if (!skipEOL_ && !beginsLine) {
            while (position_ <= size_ && CharAt(position_) != '\r' && CharAt(position_) != '\n')
                ++position_;
        } else {
            while (position_ <= size_ && CharAt(position_) != '\n')
                ++position_;
        }
        return true;
    }
    const std::u32string* opener = nullptr;
    const std::u32string* closer = nullptr;
    if (TextAt(position_, block1Open_)) {
        opener = &block1Open_;
        closer = &block1Close_;
    } else if (TextAt(position_, block2Open_)) {
        opener = &block2Open_;
        closer = &block2Close_;
    }
    if (!opener)
        return false;
    if (closer->empty()) { // a pair without a closer: only the opener is skipped
        position_ += static_cast<int>(opener->size());
        return true;
    }
    position_ += static_cast<int>(closer->size());
    while (position_ <= size_ && !TextAt(position_, *closer))
        ++position_;
    if (position_ <= size_)
        position_ += static_cast<int>(closer->size());
    return true;
}

void TfsParser::SkipBlanksAndComments()
{
    for (;;) {
        while (position_ <= size_ && IsBlank(CharAt(position_)))
            ++position_;
        if (continuation_ != 0 && position_ <= size_ && CharAt(position_) == continuation_) {
            ++position_;
            ReadLineEnd();
            continue;
        }
        if (position_ < size_ && SkipComment())
            continue;
        break;
    }
    tokenStart_ = position_;
}

bool TfsParser::ReadLineEnd()
{
    SkipBlanksAndComments();
    const char32_t c = CharAt(position_);
    if (c != '\r' && c != '\n')
        return false;
    while (CharAt(position_) == '\r' || CharAt(position_) == '\n')
        ++position_;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Tokens

std::string TfsParser::GetAnyWord()
{
    if (skipSpace_)
        SkipBlanksAndComments();
    else
        tokenStart_ = position_;
    const char32_t first = CharAt(position_);
    if (position_ > size_ || IsDigit(first) || !IsIdentChar(first))
        return {};
    while (position_ <= size_ && IsIdentChar(CharAt(position_)))
        ++position_;
    return Substring(tokenStart_, position_);
}

std::string TfsParser::GetIdent()
{
    std::string word = GetAnyWord();
    if (!word.empty() && IsKeyword(word))
        return {};
    return word;
}

std::string TfsParser::GetChar()
{
    tokenStart_ = position_;
    const char32_t c = CharAt(position_);
    if (position_ > size_ || !IsPunctuation(c))
        return {};
    ++position_;
    return std::string(1, static_cast<char>(c));
}

bool TfsParser::ReadIntegerForm()
{
    if (TextAt(position_, hex_)) {
        int p = position_ + static_cast<int>(hex_.size());
        const int digits = p;
        while (p <= size_ && IsHexDigit(CharAt(p)))
            ++p;
        if (p == digits)
            return false;
        position_ = p;
        return true;
    }
    int p = position_;
    while (p <= size_ && IsDigit(CharAt(p)))
        ++p;
    if (p == position_)
        return false;
    position_ = p;
    return true;
}

bool TfsParser::ReadFloatForm()
{
    const int start = position_;
    if (!ReadIntegerForm())
        return false;
    if (CharAt(position_) == '.') {
        if (!IsDigit(CharAt(position_ + 1))) {
            position_ = start;
            return false;
        }
        ++position_;
        while (IsDigit(CharAt(position_)))
            ++position_;
    }
    if (CharAt(position_) == 'e' || CharAt(position_) == 'E') {
        int p = position_ + 1;
        if (CharAt(p) == '+' || CharAt(p) == '-')
            ++p;
        if (IsDigit(CharAt(p))) {
            while (IsDigit(CharAt(p)))
                ++p;
            position_ = p;
        }
    }
    return true;
}

std::string TfsParser::GetNumber()
{
    if (skipSpace_)
        SkipBlanksAndComments();
    else
        tokenStart_ = position_;
    if (!ReadFloatForm() && !ReadIntegerForm())
        return {};
    std::string token = Substring(tokenStart_, position_);
    if (hexSequence_ != "$" && !hexSequence_.empty())
        token = fsReplaceAll(token, hexSequence_, "$");
    return token;
}

bool TfsParser::ReadQuotedPart(std::string& out)
{
    const char32_t quote = quote_;
    if (quote == 0 || CharAt(position_) != quote)
        return false;
    std::string part;
    int p = position_ + 1;
    for (;;) {
        if (p > size_)
            return false;
        const char32_t c = CharAt(p);
        if (c == quote) {
            if (!specStrChar_ && p < size_ && CharAt(p + 1) == quote) {
                fsAppendChar(part, quote);
                p += 2;
                continue;
            }
            ++p;
            break;
        }
        if (EndsString(c))
            return false;
        if (specStrChar_ && c == '\\') {
            const char32_t next = CharAt(p + 1);
            if (p + 1 > size_ || EndsString(next))
                return false;
            if (next == 'n' || next == 'N') {
                part += '\n';
                p += 2;
            } else if (next == 'r' || next == 'R') {
                part += '\r';
                p += 2;
            } else if (next == 'x' || next == 'X') {
                int q = p + 2;
                while (IsHexDigit(CharAt(q)))
                    ++q;
                if (q > p + 2)
                    fsAppendAnsiCode(part, IntegerValue("$" + Substring(p + 2, q)));
                p = q;
            } else {
                fsAppendChar(part, next);
                p += 2;
            }
            continue;
        }
        fsAppendChar(part, c);
        ++p;
    }
    position_ = p;
    out += part;
    return true;
}

bool TfsParser::ReadCharCode(std::string& out)
{
    if (CharAt(position_) != '#')
        return false;
    const int start = position_;
    ++position_;
    if (!ReadIntegerForm()) {
        position_ = start;
        return false;
    }
    std::string digits = Substring(start + 1, position_);
    if (hexSequence_ != "$" && !hexSequence_.empty())
        digits = fsReplaceAll(digits, hexSequence_, "$");
    fsAppendAnsiCode(out, IntegerValue(digits));
    return true;
}

std::string TfsParser::GetString()
{
    if (skipSpace_)
        SkipBlanksAndComments();
    else
        tokenStart_ = position_;
    std::string value;
    bool any = false;
    while (ReadQuotedPart(value) || ReadCharCode(value))
        any = true;
    return any ? "'" + value + "'" : std::string();
}

std::string TfsParser::GetBracketedText()
{
    tokenStart_ = position_;
    int depth = 1;
    bool singleQuoted = false;
    bool doubleQuoted = false;
    int p = position_;
    for (; p <= size_; ++p) {
        const char32_t c = CharAt(p);
        if (c == '"' && !singleQuoted) {
            doubleQuoted = !doubleQuoted;
        } else if (c == '\'' && !doubleQuoted) {
            singleQuoted = !singleQuoted;
        } else if (!singleQuoted && !doubleQuoted) {
            if (c == '<' || c == '[') {
                ++depth;
            } else if (c == '>' || c == ']') {
                if (--depth == 0)
                    break;
            }
        }
    }
    position_ = p;
    return Substring(tokenStart_, position_);
}

} // namespace script

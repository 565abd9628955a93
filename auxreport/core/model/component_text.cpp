// The text form of the component stream and its conversions to and from the binary form.
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

#include "auxreport/core/model/component_stream.h"
#include "platform/rtl/dot_numbers.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/strings.h"

namespace auxreport {

namespace {

constexpr int kLineLength = 64;
constexpr int kBytesPerLine = 32;

[[noreturn]] void TextFormatError()
{
    throw plat::EReadError("Invalid stream format");
}

template <typename Float>
std::string FloatText(Float value)
{
    char buf[64];
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    std::string text(buf, result.ptr);
    if (text.find_first_of(".eEna") == std::string::npos)
        text += ".0";
    return text;
}

std::string CurrencyText(int64_t scaled)
{
    const bool negative = scaled < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(scaled) : static_cast<uint64_t>(scaled);
    std::string frac = std::to_string(magnitude % 10000);
    frac.insert(0, 4 - frac.size(), '0');
    while (frac.size() > 1 && frac.back() == '0')
        frac.pop_back();
    return (negative ? "-" : "") + std::to_string(magnitude / 10000) + "." + frac;
}

// Binary to text, as the platform's converter lays it out.
class TBinaryToText {
public:
    TBinaryToText(plat::TStream& in, plat::TStream& out) : reader_(in), in_(in), out_(out) {}

    void Run()
    {
        reader_.ReadSignature();
        ConvertObject();
    }

private:
    void Write(std::string_view s) { out_.WriteBytes(s); }
    void WriteIndent() { Write(std::string(static_cast<size_t>(level_) * 2, ' ')); }
    void NewLine()
    {
        Write("\r\n");
        WriteIndent();
    }
    // One level deeper for an object, a list or a collection.
    void Deeper() { prCheckStreamNesting(++level_); }
    uint8_t PeekByte()
    {
        uint8_t b = 0;
        if (in_.Read(&b, 1) != 1)
            TextFormatError();
        in_.Seek(-1, plat::soFromCurrent);
        return b;
    }

    void ConvertObject()
    {
        uint8_t flags = 0;
        std::string position;
        if ((PeekByte() & 0xF0) == 0xF0) {
            in_.ReadBuffer(&flags, 1);
            if (flags & 2)
                position = std::to_string(reader_.ReadInteger());
        }
        const std::string className = reader_.ReadShortStr();
        const std::string name = reader_.ReadShortStr();
        WriteIndent();
        Write((flags & 1) ? "inherited " : (flags & 4) ? "inline " : "object ");
        if (!name.empty())
            Write(name + ": ");
        Write(className);
        if (!position.empty())
            Write(" [" + position + "]");
        Write("\r\n");
        Deeper();
        while (!reader_.EndOfList())
            ConvertProperty();
        reader_.ReadListEnd();
        while (PeekByte() != 0)
            ConvertObject();
        reader_.ReadListEnd();
        --level_;
        WriteIndent();
        Write("end\r\n");
    }

    void ConvertProperty()
    {
        WriteIndent();
        Write(reader_.ReadShortStr() + " = ");
        ConvertValue();
        Write("\r\n");
    }

    void ConvertValue()
    {
        const TprValueType type = reader_.NextValue();
        switch (type) {
        case TprValueType::vaList: {
            reader_.ReadValueType();
            Write("(");
            Deeper();
            while (!reader_.EndOfList()) {
                NewLine();
                ConvertValue();
            }
            reader_.ReadListEnd();
            --level_;
            Write(")");
            return;
        }
        case TprValueType::vaInt8:
        case TprValueType::vaInt16:
        case TprValueType::vaInt32:
        case TprValueType::vaInt64:
            Write(std::to_string(reader_.ReadInteger()));
            return;
        case TprValueType::vaExtended:
            Write(FloatText(reader_.ReadFloat()));
            return;
        case TprValueType::vaSingle:
            Write(FloatText(static_cast<float>(reader_.ReadFloat())) + "s");
            return;
        case TprValueType::vaCurrency: {
            reader_.ReadValueType();
            int64_t scaled = 0;
            in_.ReadBuffer(&scaled, 8);
            Write(CurrencyText(scaled) + "c");
            return;
        }
        case TprValueType::vaDate:
            Write(FloatText(reader_.ReadFloat()) + "d");
            return;
        case TprValueType::vaString:
        case TprValueType::vaLString: {
            reader_.ReadValueType();
            std::string bytes;
            if (type == TprValueType::vaString) {
                bytes = reader_.ReadShortStr();
            } else {
                const uint32_t length = in_.ReadU32();
                if (length > in_.Size() - in_.Position())
                    TextFormatError();
                bytes = in_.ReadBytes(length);
            }
            std::vector<char32_t> chars(bytes.begin(), bytes.end());
            for (char32_t& c : chars)
                c = static_cast<unsigned char>(c);
            WriteQuoted(chars, 256);
            return;
        }
        case TprValueType::vaWString: {
            const std::u16string text = plat::Utf8ToUtf16(reader_.ReadString());
            WriteQuoted(std::vector<char32_t>(text.begin(), text.end()), 128);
            return;
        }
        case TprValueType::vaIdent:
        case TprValueType::vaFalse:
        case TprValueType::vaTrue:
        case TprValueType::vaNil:
        case TprValueType::vaNull:
            Write(reader_.ReadIdent());
            return;
        case TprValueType::vaBinary:
            WriteBinary(reader_.ReadBinary());
            return;
        case TprValueType::vaSet: {
            Write("[");
            bool first = true;
            for (const std::string& m : reader_.ReadSet()) {
                Write(first ? m : ", " + m);
                first = false;
            }
            Write("]");
            return;
        }
        case TprValueType::vaCollection:
            ConvertCollection();
            return;
        }
    }

    // Characters from 32 up (below `literalLimit`) except the quote go between quotes, the
    // others as #code; lines of at most 64 characters of the value, joined by " +".
    void WriteQuoted(const std::vector<char32_t>& s, char32_t literalLimit)
    {
        const size_t length = s.size();
        if (length == 0) {
            Write("''");
            return;
        }
        ++level_;
        if (length > kLineLength)
            NewLine();
        size_t i = 0;
        size_t lineStart = 0;
        while (i < length) {
            bool lineBreak = false;
            auto literal = [&](char32_t c) { return c >= 32 && c != '\'' && c < literalLimit; };
            if (literal(s[i])) {
                std::string run;
                do {
                    run.push_back(static_cast<char>(s[i]));
                    ++i;
                } while (i < length && literal(s[i]) && i - lineStart < kLineLength);
                lineBreak = i - lineStart >= kLineLength;
                Write("'" + run + "'");
            } else {
                Write("#" + std::to_string(static_cast<uint32_t>(s[i])));
                ++i;
                lineBreak = i - lineStart >= kLineLength;
            }
            if (lineBreak && i < length) {
                Write(" +");
                NewLine();
                lineStart = i;
            }
        }
        --level_;
    }

    void WriteBinary(const std::string& bytes)
    {
        static const char* digits = "0123456789ABCDEF";
        Write("{");
        ++level_;
        const bool multiLine = bytes.size() >= kBytesPerLine;
        for (size_t at = 0; at < bytes.size(); at += kBytesPerLine) {
            if (multiLine)
                NewLine();
            std::string hex;
            for (size_t k = at; k < bytes.size() && k < at + kBytesPerLine; ++k) {
                const auto b = static_cast<unsigned char>(bytes[k]);
                hex += digits[b >> 4];
                hex += digits[b & 15];
            }
            Write(hex);
        }
        --level_;
        Write("}");
    }

    void ConvertCollection()
    {
        reader_.ReadValueType();
        Write("<");
        Deeper();
        while (!reader_.EndOfList()) {
            NewLine();
            Write("item");
            const TprValueType t = reader_.NextValue();
            if (t >= TprValueType::vaInt8 && t <= TprValueType::vaInt32)
                Write(" [" + std::to_string(reader_.ReadInteger()) + "]");
            Write("\r\n");
            reader_.ReadListBegin();
            ++level_;
            while (!reader_.EndOfList())
                ConvertProperty();
            reader_.ReadListEnd();
            --level_;
            WriteIndent();
            Write("end");
        }
        reader_.ReadListEnd();
        --level_;
        Write(">");
    }

    TprComponentReader reader_;
    plat::TStream& in_;
    plat::TStream& out_;
    int level_ = 0;
};

// Text to binary.
enum class TTok { Eof, Symbol, Integer, Float, String, Char, Hex };

class TTextToBinary {
public:
    TTextToBinary(plat::TStream& in, plat::TStream& out) : text_(in.ReadToEnd()), writer_(out), out_(out) {}

    void Run()
    {
        Next();
        writer_.WriteSignature();
        ConvertObject();
    }

private:
    // Tokens.
    void Next()
    {
        while (pos_ < text_.size() && IsSpace(text_[pos_])) {
            if (text_[pos_] == '\n')
                NewLine();
            ++pos_;
        }
        tokenLine_ = line_;
        tokenColumn_ = static_cast<int>(pos_ - lineStart_) + 1;
        tokenText_.clear();
        if (pos_ >= text_.size()) {
            tok_ = TTok::Eof;
            return;
        }
        const char c = text_[pos_];
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            const size_t start = pos_;
            while (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) ||
                                            text_[pos_] == '_' || text_[pos_] == '.'))
                ++pos_;
            tok_ = TTok::Symbol;
            tokenText_ = text_.substr(start, pos_ - start);
        } else if (c == '\'' || c == '#') {
            ReadStringToken();
        } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                   (c == '-' && pos_ + 1 < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_ + 1])))) {
            ReadNumberToken();
        } else if (c == '{') {
            ++pos_;
            while (pos_ < text_.size() && text_[pos_] != '}') {
                if (std::isxdigit(static_cast<unsigned char>(text_[pos_])))
                    tokenText_ += text_[pos_];
                else if (text_[pos_] == '\n')
                    NewLine();
                else if (!IsSpace(text_[pos_]))
                    SyntaxError("hexadecimal digit expected");
                ++pos_;
            }
            if (pos_ >= text_.size() || tokenText_.size() % 2)
                SyntaxError("binary data");
            ++pos_;
            tok_ = TTok::Hex;
        } else {
            tok_ = TTok::Char;
            tokenText_ = std::string(1, c);
            ++pos_;
        }
    }

    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    void NewLine()
    {
        ++line_;
        lineStart_ = pos_ + 1;
    }

    // The read error, with the line and position of the token where reading stopped.
    [[noreturn]] void SyntaxError(const std::string& what) const
    {
        throw plat::EReadError("Invalid text stream (line " + std::to_string(tokenLine_) + ", position " +
                               std::to_string(tokenColumn_) + "): " + what);
    }

    // The integer token's value; one that does not fit in 64 bits is a read error.
    int64_t IntegerValue() const
    {
        int64_t value = 0;
        const char* end = tokenText_.data() + tokenText_.size();
        const auto [ptr, ec] = std::from_chars(tokenText_.data(), end, value);
        if (ec != std::errc() || ptr != end)
            SyntaxError("integer out of range: " + tokenText_);
        return value;
    }

    // One level deeper for an object, a list or a collection.
    void Deeper() { prCheckStreamNesting(++depth_); }

    void ReadStringToken()
    {
        tok_ = TTok::String;
        chars_.clear();
        while (pos_ < text_.size()) {
            if (text_[pos_] == '\'') {
                ++pos_;
                for (;;) {
                    if (pos_ >= text_.size() || text_[pos_] == '\n' || text_[pos_] == '\r')
                        SyntaxError("unterminated string");
                    if (text_[pos_] == '\'') {
                        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
                            chars_.push_back({'\'', false});
                            pos_ += 2;
                            continue;
                        }
                        ++pos_;
                        break;
                    }
                    chars_.push_back({static_cast<unsigned char>(text_[pos_]), false});
                    ++pos_;
                }
            } else if (text_[pos_] == '#') {
                ++pos_;
                const size_t start = pos_;
                while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])))
                    ++pos_;
                if (start == pos_)
                    SyntaxError("character code expected");
                uint32_t code = 0;
                const auto [ptr, ec] = std::from_chars(text_.data() + start, text_.data() + pos_, code);
                if (ec != std::errc() || ptr != text_.data() + pos_ || code > 0x10FFFF)
                    SyntaxError("character code");
                chars_.push_back({static_cast<char32_t>(code), true});
            } else {
                break;
            }
        }
    }

    void ReadNumberToken()
    {
        const size_t start = pos_;
        if (text_[pos_] == '-')
            ++pos_;
        bool isFloat = false;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (std::isdigit(static_cast<unsigned char>(c))) {
                ++pos_;
            } else if (c == '.' || c == 'e' || c == 'E') {
                isFloat = true;
                ++pos_;
                if ((c == 'e' || c == 'E') && pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-'))
                    ++pos_;
            } else {
                break;
            }
        }
        tokenText_ = text_.substr(start, pos_ - start);
        floatType_ = 0;
        if (pos_ < text_.size() && (text_[pos_] == 's' || text_[pos_] == 'c' || text_[pos_] == 'd' ||
                                    text_[pos_] == 'S' || text_[pos_] == 'C' || text_[pos_] == 'D')) {
            floatType_ = static_cast<char>(std::tolower(static_cast<unsigned char>(text_[pos_])));
            ++pos_;
            isFloat = true;
        }
        tok_ = isFloat ? TTok::Float : TTok::Integer;
    }

    bool IsSymbol(const char* word) const { return tok_ == TTok::Symbol && plat::AnsiSameText(tokenText_, word); }
    bool IsChar(char c) const { return tok_ == TTok::Char && tokenText_[0] == c; }
    void Expect(char c)
    {
        if (!IsChar(c))
            SyntaxError(std::string("'") + c + "' expected");
        Next();
    }
    std::string ExpectSymbol()
    {
        if (tok_ != TTok::Symbol)
            SyntaxError("identifier expected");
        std::string s = tokenText_;
        Next();
        return s;
    }

    // Constructs.
    void ConvertObject()
    {
        uint8_t flags = 0;
        if (IsSymbol("inherited"))
            flags = 1;
        else if (IsSymbol("inline"))
            flags = 4;
        else if (!IsSymbol("object"))
            SyntaxError("'object' expected");
        Deeper();
        Next();
        std::string name;
        std::string className = ExpectSymbol();
        if (IsChar(':')) {
            Next();
            name = className;
            className = ExpectSymbol();
        }
        bool hasPosition = false;
        int64_t position = 0;
        if (IsChar('[')) {
            Next();
            if (tok_ != TTok::Integer)
                SyntaxError("integer expected");
            position = IntegerValue();
            hasPosition = true;
            Next();
            Expect(']');
        }
        if (flags || hasPosition) {
            out_.WriteU8(static_cast<uint8_t>(0xF0 | flags | (hasPosition ? 2 : 0)));
            if (hasPosition)
                writer_.WriteInteger(position);
        }
        writer_.WriteShortStr(className);
        writer_.WriteShortStr(name);
        while (!IsSymbol("end") && !IsSymbol("object") && !IsSymbol("inherited") && !IsSymbol("inline"))
            ConvertProperty();
        writer_.WriteListEnd();
        while (!IsSymbol("end"))
            ConvertObject();
        writer_.WriteListEnd();
        Next();
        --depth_;
    }

    void ConvertProperty()
    {
        const std::string name = ExpectSymbol();
        Expect('=');
        writer_.WriteShortStr(name);
        ConvertValue();
    }

    void ConvertValue()
    {
        switch (tok_) {
        case TTok::Integer:
            writer_.WriteInteger(IntegerValue());
            Next();
            return;
        case TTok::Float: {
            double value = 0;
            if (!plat::TryDotTextToFloat(tokenText_, value))
                SyntaxError("invalid number: " + tokenText_);
            if (floatType_ == 's')
                writer_.WriteSingle(static_cast<float>(value));
            else if (floatType_ == 'c')
                writer_.WriteCurrency(static_cast<int64_t>(std::llround(value * 10000.0)));
            else if (floatType_ == 'd')
                writer_.WriteDate(value);
            else
                writer_.WriteFloat(value);
            Next();
            return;
        }
        case TTok::String:
            ConvertString();
            return;
        case TTok::Symbol:
            writer_.WriteIdent(tokenText_);
            Next();
            return;
        case TTok::Hex: {
            std::string bytes;
            for (size_t i = 0; i < tokenText_.size(); i += 2)
                bytes.push_back(static_cast<char>(std::stoi(tokenText_.substr(i, 2), nullptr, 16)));
            writer_.WriteBinary(bytes);
            Next();
            return;
        }
        case TTok::Char:
            break;
        case TTok::Eof:
            SyntaxError("unexpected end of text");
        }
        if (IsChar('[')) {
            Next();
            std::vector<std::string> members;
            while (!IsChar(']')) {
                members.push_back(ExpectSymbol());
                if (IsChar(','))
                    Next();
                else if (!IsChar(']'))
                    SyntaxError("']' expected");
            }
            Next();
            writer_.WriteSet(members);
        } else if (IsChar('(')) {
            Deeper();
            Next();
            writer_.WriteListBegin();
            while (!IsChar(')'))
                ConvertValue();
            Next();
            writer_.WriteListEnd();
            --depth_;
        } else if (IsChar('<')) {
            Deeper();
            Next();
            writer_.WriteValueType(TprValueType::vaCollection);
            while (!IsChar('>')) {
                if (!IsSymbol("item"))
                    SyntaxError("'item' expected");
                Next();
                if (IsChar('[')) {
                    Next();
                    if (tok_ != TTok::Integer)
                        SyntaxError("integer expected");
                    writer_.WriteInteger(IntegerValue());
                    Next();
                    Expect(']');
                }
                writer_.WriteListBegin();
                while (!IsSymbol("end"))
                    ConvertProperty();
                Next();
                writer_.WriteListEnd();
            }
            Next();
            writer_.WriteListEnd();
            --depth_;
        } else {
            SyntaxError("value expected");
        }
    }

    // Pieces joined by "+" form one string; a #code of 128 or more makes it a wide string
    // (single-byte strings are written with their bytes between quotes).
    void ConvertString()
    {
        std::vector<TChar> all;
        for (;;) {
            all.insert(all.end(), chars_.begin(), chars_.end());
            Next();
            if (!IsChar('+'))
                break;
            Next();
            if (tok_ != TTok::String)
                SyntaxError("string expected");
        }
        bool wide = false;
        for (const TChar& c : all)
            wide = wide || (c.Coded && c.Code >= 128);
        if (wide) {
            std::u16string text;
            for (const TChar& c : all) {
                const char32_t ch = c.Coded ? c.Code : plat::CodePageChar(static_cast<unsigned char>(c.Code));
                if (ch > 0xFFFF) {
                    text.push_back(static_cast<char16_t>(0xD800 + ((ch - 0x10000) >> 10)));
                    text.push_back(static_cast<char16_t>(0xDC00 + ((ch - 0x10000) & 0x3FF)));
                } else {
                    text.push_back(static_cast<char16_t>(ch));
                }
            }
            writer_.WriteWideString(text);
            return;
        }
        std::string bytes;
        for (const TChar& c : all)
            bytes.push_back(static_cast<char>(c.Code));
        if (bytes.size() <= 255) {
            writer_.WriteValueType(TprValueType::vaString);
            writer_.WriteShortStr(bytes);
        } else {
            writer_.WriteValueType(TprValueType::vaLString);
            out_.WriteU32(static_cast<uint32_t>(bytes.size()));
            out_.WriteBytes(bytes);
        }
    }

    struct TChar {
        char32_t Code;
        bool Coded; // written as #code
    };

    std::string text_;
    size_t pos_ = 0;
    int line_ = 1;
    size_t lineStart_ = 0; // where the line being read begins
    int tokenLine_ = 1, tokenColumn_ = 1;
    int depth_ = 0; // objects, lists and collections open
    TTok tok_ = TTok::Eof;
    std::string tokenText_;
    std::vector<TChar> chars_;
    char floatType_ = 0;
    TprComponentWriter writer_;
    plat::TStream& out_;
};

} // namespace

void prObjectBinaryToText(plat::TStream& input, plat::TStream& output)
{
    TBinaryToText(input, output).Run();
}

void prObjectTextToBinary(plat::TStream& input, plat::TStream& output)
{
    TTextToBinary(input, output).Run();
}

bool prIsBinaryComponentStream(plat::TStream& stream)
{
    const int64_t at = stream.Position();
    char sig[4] = {};
    const int64_t got = stream.Read(sig, 4);
    stream.SetPosition(at);
    return got == 4 && std::memcmp(sig, "TPF0", 4) == 0;
}

} // namespace auxreport

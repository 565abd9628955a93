// The RTF reader: a tokenizer over the bytes and a small state machine of groups that builds
// the document through a QTextCursor.
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QUrl>
#include <QTextDocumentFragment>
#include <QTextOption>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <map>
#include <vector>

#include "platform/graphics/richtext.h"
#include "platform/graphics/rtf_units.h"
#include "platform/rtl/hex_digits.h"
#include "platform/rtl/strings.h"

namespace plat {

namespace {

constexpr int kMaxDepth = 512;
constexpr int kMaxWordLength = 32;
constexpr int kMaxParamDigits = 10;

// Object: an embedded object, of which only its result's picture shows (Result: its text is
// not shown). Picture: the data and size of a picture.
enum class Destination { Text, FontTable, ColorTable, Skip, Object, Result, Picture };

struct PictureState {
    const char* format = nullptr; // "PNG" or "JPG"; nullptr for kinds that cannot be shown
    std::string data;             // the picture's bytes
    int hexHigh = -1;             // a first hexadecimal digit waiting for its second
    int widthGoal = 0, heightGoal = 0; // twips
    int scaleX = 100, scaleY = 100;    // percent
};

struct CharState {
    int font = -1;          // -1: the default font
    int halfPoints = 24;
    bool bold = false, italic = false, underline = false, strike = false;
    int foreground = 0;     // colour table index; 0: automatic
    int background = 0;
    int vertical = 0;       // -1 subscript, 1 superscript
};

struct ParaState {
    Qt::Alignment align = Qt::AlignLeft;
    int left = 0, right = 0, first = 0, before = 0, after = 0;   // twips
    QList<QTextOption::Tab> tabs;
    QTextOption::TabType nextTab = QTextOption::LeftTab;
};

struct GroupState {
    Destination dest = Destination::Text;
    CharState chars;
    ParaState para;
    int unicodeSkip = 1;
};

struct Token {
    enum Kind { Open, Close, Word, Symbol, Byte, End } kind = End;
    std::string word;
    bool hasParam = false;
    long param = 0;
    unsigned char byte = 0;
    size_t at = 0;
};

[[noreturn]] void Fail(const std::string& what, size_t at)
{
    throw ERichTextError("Invalid rich text (RTF): " + what + " at byte " + std::to_string(at));
}

class Tokenizer {
public:
    explicit Tokenizer(std::string_view text) : s_(text) {}

    Token Next()
    {
        Token t;
        while (pos_ < s_.size() && (s_[pos_] == '\r' || s_[pos_] == '\n'))
            ++pos_;
        t.at = pos_;
        if (pos_ >= s_.size())
            return t;
        const char c = s_[pos_++];
        if (c == '{') {
            t.kind = Token::Open;
        } else if (c == '}') {
            t.kind = Token::Close;
        } else if (c == '\\') {
            Control(t);
        } else {
            t.kind = Token::Byte;
            t.byte = static_cast<unsigned char>(c);
        }
        return t;
    }

private:
    void Control(Token& t)
    {
        if (pos_ >= s_.size())
            Fail("a backslash ends the text", t.at);
        const char c = s_[pos_];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++pos_;
            if (c == '\'') {
                t.kind = Token::Byte;
                t.byte = static_cast<unsigned char>(Hex(t.at));
                return;
            }
            t.kind = Token::Symbol;
            t.word = (c == '\r' || c == '\n') ? std::string("par") : std::string(1, c);
            return;
        }
        t.kind = Token::Word;
        while (pos_ < s_.size() && std::isalpha(static_cast<unsigned char>(s_[pos_])))
            t.word += s_[pos_++];
        if (t.word.size() > kMaxWordLength)
            Fail("a control word longer than " + std::to_string(kMaxWordLength) + " letters", t.at);
        bool negative = false;
        if (pos_ < s_.size() && s_[pos_] == '-') {
            negative = true;
            ++pos_;
        }
        std::string digits;
        while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_])))
            digits += s_[pos_++];
        if (negative && digits.empty())
            Fail("a minus sign without a number after \\" + t.word, t.at);
        if (digits.size() > kMaxParamDigits)
            Fail("a number too long after \\" + t.word, t.at);
        if (!digits.empty()) {
            t.hasParam = true;
            t.param = std::stol(digits) * (negative ? -1 : 1);
        }
        if (pos_ < s_.size() && s_[pos_] == ' ')
            ++pos_;
    }

    int Hex(size_t at)
    {
        int value = 0;
        for (int i = 0; i < 2; ++i) {
            const int digit = pos_ < s_.size() ? HexDigitValue(s_[pos_]) : -1;
            if (digit < 0)
                Fail("\\' not followed by two hexadecimal digits", at);
            ++pos_;
            value = value * 16 + digit;
        }
        return value;
    }

public:
    // The next n bytes as they are (the data of \bin).
    std::string_view Raw(size_t n, size_t at)
    {
        if (n > s_.size() - pos_)
            Fail("\\bin data longer than the text", at);
        const std::string_view raw = s_.substr(pos_, n);
        pos_ += n;
        return raw;
    }

private:
    std::string_view s_;
    size_t pos_ = 0;
};

// Destinations whose content is not shown.
bool IsSkippedDestination(const std::string& w)
{
    static const char* const kSkipped[] = {
        "info", "stylesheet", "header", "headerl", "headerr", "headerf", "footer", "footerl",
        "footerr", "footerf", "fldinst", "pn", "objdata", "footnote", "annotation",
        "xe", "tc", "private", "nonshppict", "shp", "shpinst", "template", "filetbl",
        "revtbl", "listtable", "listoverridetable", "rsidtbl", "generator", "themedata",
        "colorschememapping", "latentstyles", "datastore", "xmlnstbl", "mmathPr",
    };
    for (const char* k : kSkipped)
        if (w == k)
            return true;
    return false;
}

class Reader {
public:
    Reader(std::string_view rtf, QTextDocument& doc) : tokens_(rtf), cursor_(&doc) {}

    void Run()
    {
        Token t = tokens_.Next();
        if (t.kind != Token::Open)
            Fail("the text does not begin with {\\rtf", t.at);
        Open(t);
        t = tokens_.Next();
        if (t.kind != Token::Word || t.word != "rtf")
            Fail("the text does not begin with {\\rtf", t.at);
        ApplyParagraph();
        while (!stack_.empty()) {
            t = tokens_.Next();
            switch (t.kind) {
            case Token::End:
                Fail("the text ends with " + std::to_string(stack_.size()) + " group(s) still open", t.at);
            case Token::Open: Flush(); Open(t); break;
            case Token::Close: Flush(); Close(); break;
            case Token::Word: Word(t); break;
            case Token::Symbol: Symbol(t); break;
            case Token::Byte: Byte(t.byte); break;
            }
        }
        DropClosingParagraph();
    }

private:
    GroupState& Top() { return stack_.back(); }

    void Open(const Token& t)
    {
        if (stack_.size() >= kMaxDepth)
            Fail("groups nested more than " + std::to_string(kMaxDepth) + " deep", t.at);
        stack_.push_back(stack_.empty() ? GroupState{} : stack_.back());
        skipping_ = 0;
    }

    void Close()
    {
        const Destination was = Top().dest;
        const Destination outer = stack_.size() > 1 ? stack_[stack_.size() - 2].dest : Destination::Text;
        if (was == Destination::FontTable && outer != Destination::FontTable)
            EndFontName();
        if (was == Destination::Picture && outer != Destination::Picture)
            EndPicture(outer == Destination::Text || outer == Destination::Result);
        stack_.pop_back();
        skipping_ = 0;
        if (!stack_.empty() && Top().dest == Destination::Text && was == Destination::Text)
            ApplyParagraph();
    }

    // ---- Text ----

    void Emit(char32_t ch)
    {
        switch (Top().dest) {
        case Destination::Text: Utf8Append(pending_, ch); lastWasPar_ = false; break;
        case Destination::FontTable: Utf8Append(fontName_, ch); break;
        case Destination::ColorTable:
        case Destination::Skip:
        case Destination::Object:
        case Destination::Result:
        case Destination::Picture: break;
        }
    }

    void Byte(unsigned char b)
    {
        if (Top().dest == Destination::Picture) {
            PictureDigit(b);
            return;
        }
        if (skipping_ > 0) {
            --skipping_;
            return;
        }
        if (Top().dest == Destination::FontTable && b == ';') {
            EndFontName();
            return;
        }
        if (Top().dest == Destination::ColorTable) {
            if (b == ';') {
                colors_.push_back(hasColor_ ? color_ : QColor());
                color_ = QColor(0, 0, 0);
                hasColor_ = false;
            }
            return;
        }
        if (b < 0x20 && b != '\t')
            return;
        Emit(b < 0x80 ? char32_t(b) : CodePageChar(b, CodePage::Ansi));
    }

    void Unicode(long value)
    {
        char32_t unit = static_cast<char32_t>(value < 0 ? value + 65536 : value);
        skipping_ = Top().unicodeSkip;
        if (unit >= 0xD800 && unit < 0xDC00) {
            highSurrogate_ = unit;
            return;
        }
        if (unit >= 0xDC00 && unit < 0xE000) {
            if (highSurrogate_)
                Emit(0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00));
            highSurrogate_ = 0;
            return;
        }
        highSurrogate_ = 0;
        Emit(unit);
    }

    void Flush()
    {
        if (pending_.empty())
            return;
        cursor_.insertText(QString::fromStdString(pending_), CharFormat());
        pending_.clear();
    }

    // ---- Formats ----

    QTextCharFormat CharFormat() const
    {
        const CharState& c = stack_.back().chars;
        QTextCharFormat f;
        const int font = c.font >= 0 ? c.font : defaultFont_;
        if (auto it = fonts_.find(font); it != fonts_.end())
            f.setFontFamilies(QStringList{QString::fromStdString(it->second)});
        f.setFontPointSize(c.halfPoints / 2.0);
        f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(c.italic);
        f.setFontUnderline(c.underline);
        f.setFontStrikeOut(c.strike);
        if (c.foreground > 0 && c.foreground < int(colors_.size()) && colors_[c.foreground].isValid())
            f.setForeground(colors_[c.foreground]);
        if (c.background > 0 && c.background < int(colors_.size()) && colors_[c.background].isValid())
            f.setBackground(colors_[c.background]);
        if (c.vertical != 0)
            f.setVerticalAlignment(c.vertical > 0 ? QTextCharFormat::AlignSuperScript
                                                  : QTextCharFormat::AlignSubScript);
        return f;
    }

    QTextBlockFormat BlockFormat() const
    {
        const ParaState& p = stack_.back().para;
        QTextBlockFormat f;
        f.setAlignment(p.align);
        f.setLeftMargin(TwipsToUnits(p.left));
        f.setRightMargin(TwipsToUnits(p.right));
        f.setTextIndent(TwipsToUnits(p.first));
        f.setTopMargin(TwipsToUnits(p.before));
        f.setBottomMargin(TwipsToUnits(p.after));
        f.setTabPositions(p.tabs);
        return f;
    }

    void ApplyParagraph()
    {
        if (Top().dest == Destination::Text)
            cursor_.setBlockFormat(BlockFormat());
    }

    void EndFontName()
    {
        if (fontNumber_ < 0)
            return;
        std::string name = fontName_;
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        fonts_[fontNumber_] = name;
        fontName_.clear();
        fontNumber_ = -1;
    }

    void DropClosingParagraph()
    {
        // A paragraph mark at the very end closes the last paragraph; it adds no empty one.
        if (!lastWasPar_ || cursor_.document()->blockCount() < 2)
            return;
        QTextCursor c(cursor_.document());
        c.movePosition(QTextCursor::End);
        if (!c.block().text().isEmpty())
            return;
        c.deletePreviousChar();
    }

    // ---- Control words ----

    void Symbol(const Token& t)
    {
        if (skipping_ > 0) {
            --skipping_;
            return;
        }
        const char c = t.word.size() == 1 ? t.word[0] : 0;
        if (t.word == "par") {
            Paragraph();
        } else if (c == '\\' || c == '{' || c == '}') {
            if (Top().dest == Destination::FontTable)
                fontName_ += c;
            else
                Emit(char32_t(c));
        } else if (c == '~') {
            Emit(0x00A0);
        } else if (c == '-') {
            Emit(0x00AD);
        } else if (c == '_') {
            Emit(0x2011);
        } else if (c == '*') {
            starred_ = true;
            return;
        } else if (c == '\t') {
            Emit('\t');
        }
        starred_ = false;
    }

    void Paragraph()
    {
        if (Top().dest != Destination::Text)
            return;
        Flush();
        cursor_.insertBlock(BlockFormat(), CharFormat());
        lastWasPar_ = true;
    }

    void Word(const Token& t)
    {
        const bool starred = starred_;
        starred_ = false;
        if (skipping_ > 0 && t.word != "u") {
            --skipping_;
            return;
        }
        if (Top().dest == Destination::Skip)
            return;
        const std::string& w = t.word;
        if (w == "bin" && t.hasParam) {
            const std::string_view raw = tokens_.Raw(static_cast<size_t>(std::max(0L, t.param)), t.at);
            if (Top().dest == Destination::Picture)
                picture_.data += raw;
            return;
        }
        if (Top().dest == Destination::Object) {
            if (w == "result")
                Top().dest = Destination::Result;
            return;
        }
        if (Top().dest == Destination::Picture) {
            PictureWord(t);
            return;
        }
        if (w == "u" && t.hasParam) {
            Unicode(t.param);
            return;
        }
        Flush();
        if (Top().dest == Destination::ColorTable) {
            ColorWord(t);
            return;
        }
        if (w == "object") {
            Top().dest = Destination::Object;
        } else if (w == "pict") {
            Top().dest = Destination::Picture;
            picture_ = PictureState{};
        } else if (w == "shppict") {
            // a container of the picture that follows
        } else if (w == "fonttbl") {
            Top().dest = Destination::FontTable;
        } else if (w == "colortbl") {
            Top().dest = Destination::ColorTable;
            color_ = QColor(0, 0, 0);
            hasColor_ = false;
        } else if (IsSkippedDestination(w) || (starred && !Known(t))) {
            Top().dest = Destination::Skip;
        } else if (Top().dest == Destination::FontTable) {
            if (w == "f" && t.hasParam) {
                EndFontName();
                fontNumber_ = static_cast<int>(t.param);
            }
        } else if (!CharWord(t) && !ParaWord(t)) {
            SpecialWord(t);
        }
    }

    // Words this reader acts on, so that "\*\word" is kept for them.
    bool Known(const Token& t)
    {
        return t.word == "fonttbl" || t.word == "colortbl" || t.word == "shppict";
    }

    // ---- Pictures ----

    void PictureWord(const Token& t)
    {
        const int n = static_cast<int>(std::clamp(t.param, 0L, 1000000L));
        if (t.word == "pngblip")
            picture_.format = "PNG";
        else if (t.word == "jpegblip")
            picture_.format = "JPG";
        else if (t.word == "picwgoal")
            picture_.widthGoal = n;
        else if (t.word == "pichgoal")
            picture_.heightGoal = n;
        else if (t.word == "picscalex" && n > 0)
            picture_.scaleX = n;
        else if (t.word == "picscaley" && n > 0)
            picture_.scaleY = n;
    }

    void PictureDigit(unsigned char b)
    {
        const int v = HexDigitValue(b);
        if (v < 0)
            return;
        if (picture_.hexHigh < 0) {
            picture_.hexHigh = v;
            return;
        }
        picture_.data += static_cast<char>(picture_.hexHigh * 16 + v);
        picture_.hexHigh = -1;
    }

    // A picture that can be shown goes into the text at its size; any other is left out.
    void EndPicture(bool shown)
    {
        QImage image;
        if (!shown || !picture_.format ||
            !image.loadFromData(reinterpret_cast<const uchar*>(picture_.data.data()),
                                static_cast<int>(picture_.data.size()), picture_.format))
            return;
        // Names unique in the process, so pictures inserted into another document keep theirs.
        static std::atomic<int> pictures{0};
        const QString name = QString("rtf-picture-%1").arg(++pictures);
        cursor_.document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
        QTextImageFormat format;
        format.setName(name);
        const double dpi = DocumentDpi();
        format.setWidth(picture_.widthGoal > 0 ? TwipsToUnits(picture_.widthGoal) * picture_.scaleX / 100
                                               : image.width() * dpi / 96);
        format.setHeight(picture_.heightGoal > 0 ? TwipsToUnits(picture_.heightGoal) * picture_.scaleY / 100
                                                 : image.height() * dpi / 96);
        cursor_.insertImage(format);
        lastWasPar_ = false;
    }

    void ColorWord(const Token& t)
    {
        const int v = static_cast<int>(std::clamp(t.param, 0L, 255L));
        if (t.word == "red")
            color_.setRed(v);
        else if (t.word == "green")
            color_.setGreen(v);
        else if (t.word == "blue")
            color_.setBlue(v);
        else
            return;
        hasColor_ = true;
    }

    bool CharWord(const Token& t)
    {
        CharState& c = Top().chars;
        const std::string& w = t.word;
        const bool on = !t.hasParam || t.param != 0;
        const int n = static_cast<int>(t.param);
        if (w == "b") c.bold = on;
        else if (w == "i") c.italic = on;
        else if (w == "strike" || w == "striked") c.strike = on;
        else if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "uldash" || w == "ulwave" || w == "ulth")
            c.underline = on;
        else if (w == "ulnone") c.underline = false;
        else if (w == "f" && t.hasParam) c.font = n;
        else if (w == "fs" && t.hasParam) c.halfPoints = std::clamp(n, 2, 3276);
        else if (w == "cf") c.foreground = n;
        else if (w == "cb" || w == "highlight" || w == "chcbpat") c.background = n;
        else if (w == "super") c.vertical = 1;
        else if (w == "sub") c.vertical = -1;
        else if (w == "nosupersub") c.vertical = 0;
        else if (w == "plain") c = CharState{};
        else if (w == "deff" && t.hasParam) defaultFont_ = n;
        else if (w == "uc" && t.hasParam) Top().unicodeSkip = std::clamp(n, 0, 10);
        else return false;
        return true;
    }

    bool ParaWord(const Token& t)
    {
        ParaState& p = Top().para;
        const std::string& w = t.word;
        const int n = static_cast<int>(std::clamp(t.param, -1000000L, 1000000L));
        if (w == "pard") p = ParaState{};
        else if (w == "ql") p.align = Qt::AlignLeft;
        else if (w == "qc") p.align = Qt::AlignHCenter;
        else if (w == "qr") p.align = Qt::AlignRight;
        else if (w == "qj") p.align = Qt::AlignJustify;
        else if (w == "li") p.left = n;
        else if (w == "ri") p.right = n;
        else if (w == "fi") p.first = n;
        else if (w == "sb") p.before = n;
        else if (w == "sa") p.after = n;
        else if (w == "tqr") p.nextTab = QTextOption::RightTab;
        else if (w == "tqc") p.nextTab = QTextOption::CenterTab;
        else if (w == "tqdec") p.nextTab = QTextOption::DelimiterTab;
        else if (w == "tx" && t.hasParam) {
            QTextOption::Tab tab(TwipsToUnits(n), p.nextTab, p.nextTab == QTextOption::DelimiterTab ? QChar('.') : QChar());
            p.tabs.append(tab);
            p.nextTab = QTextOption::LeftTab;
        } else
            return false;
        ApplyParagraph();
        return true;
    }

    void SpecialWord(const Token& t)
    {
        static const std::map<std::string, char32_t> kCharacters = {
            {"tab", '\t'}, {"line", 0x2028}, {"emdash", 0x2014}, {"endash", 0x2013}, {"bullet", 0x2022},
            {"lquote", 0x2018}, {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D},
            {"emspace", 0x2003}, {"enspace", 0x2002}, {"qmspace", 0x2005},
        };
        if (t.word == "par" || t.word == "sect" || t.word == "page") {
            Paragraph();
        } else if (auto it = kCharacters.find(t.word); it != kCharacters.end()) {
            Emit(it->second);
        }
        // Anything else is a control word this reader does not show: skipped.
    }

    Tokenizer tokens_;
    QTextCursor cursor_;
    std::vector<GroupState> stack_;
    std::string pending_;
    std::map<int, std::string> fonts_;
    int defaultFont_ = 0;
    int fontNumber_ = -1;
    std::string fontName_;
    std::vector<QColor> colors_;
    QColor color_;
    bool hasColor_ = false;
    int skipping_ = 0;
    char32_t highSurrogate_ = 0;
    bool starred_ = false;
    bool lastWasPar_ = false;
    PictureState picture_;
};

} // namespace

bool LooksLikeRtf(std::string_view text)
{
    const size_t start = text.find_first_not_of(" \t\r\n");
    return start != std::string_view::npos && text.substr(start, 5) == "{\\rtf";
}

std::unique_ptr<QTextDocument> ReadRtf(std::string_view rtf)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDocumentMargin(0);
    const size_t start = rtf.find_first_not_of(" \t\r\n");
    Reader(start == std::string_view::npos ? std::string_view() : rtf.substr(start), *doc).Run();
    return doc;
}

void InsertRtf(QTextCursor& cursor, std::string_view rtf)
{
    const std::unique_ptr<QTextDocument> doc = ReadRtf(rtf);
    // The pictures go with the text.
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (const QTextCharFormat f = it.fragment().charFormat(); f.isImageFormat()) {
                const QUrl name(f.toImageFormat().name());
                cursor.document()->addResource(QTextDocument::ImageResource, name,
                                               doc->resource(QTextDocument::ImageResource, name));
            }
    cursor.insertFragment(QTextDocumentFragment(doc.get()));
}

} // namespace plat

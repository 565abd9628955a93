// Rich text: RTF read into a QTextDocument and written back, measured and split.
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFragment>
#include <gtest/gtest.h>

#include <functional>

#include "platform/graphics/richtext.h"
#include "platform/graphics/rtf_units.h"

using namespace plat;

namespace {

const char* const kHeader =
    "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}"
    "{\\f1\\froman\\fcharset238 Times New Roman;}}"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}";

std::string Rtf(const std::string& body) { return kHeader + body + "}"; }

// The characters of the text as they are (no blank for a non-breaking space), paragraph marks
// as line feeds.
QString Plain(const QTextDocument& doc) { return doc.toRawText().replace(QChar::ParagraphSeparator, '\n'); }

// The character format at a document position (the character after it).
QTextCharFormat CharAt(const QTextDocument& doc, int position)
{
    QTextCursor c(const_cast<QTextDocument*>(&doc));
    c.setPosition(position + 1);
    return c.charFormat();
}

QTextBlockFormat BlockAt(const QTextDocument& doc, int position) { return doc.findBlock(position).blockFormat(); }

const QString kPolish = QString::fromUtf8("Zażółć gęślą jaźń ĄĆĘŁŃÓŚŹŻ");

} // namespace

TEST(RichText, ReadsFormattingPolishLettersAndTables)
{
    const auto doc = ReadRtf(Rtf("\\pard\\qc\\f1\\fs32\\b Tytu\\'b3 \\b0\\cf1 czerwony\\cf0\\par"
                                 "\\pard\\qr\\f0\\fs20 Za\\'bf\\'f3\\'b3\\'e6 \\i g\\'ea\\'9cl\\'b9\\i0\\par}"));
    ASSERT_EQ(doc->blockCount(), 2);
    EXPECT_EQ(Plain(*doc), QString::fromUtf8("Tytuł czerwony\nZażółć gęślą"));
    EXPECT_EQ(BlockAt(*doc, 0).alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(BlockAt(*doc, 16).alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    const QTextCharFormat title = CharAt(*doc, 0);
    EXPECT_EQ(title.fontWeight(), QFont::Bold);
    EXPECT_EQ(title.fontPointSize(), 16);
    EXPECT_EQ(title.fontFamilies().toStringList(), QStringList{"Times New Roman"});
    const QTextCharFormat red = CharAt(*doc, 6);
    EXPECT_NE(red.fontWeight(), QFont::Bold);
    EXPECT_EQ(red.foreground().color(), QColor(255, 0, 0));
    const QTextCharFormat italic = CharAt(*doc, 22);
    EXPECT_TRUE(italic.fontItalic());
    EXPECT_EQ(italic.fontPointSize(), 10);
    EXPECT_EQ(italic.fontFamilies().toStringList(), QStringList{"Arial"});
}

TEST(RichText, ControlWords)
{
    using Check = std::function<bool(const QTextDocument&)>;
    struct Case {
        const char* body;
        const char* text;
        Check check;
    };
    const double inch = TwipsToUnits(1440);
    const Case cases[] = {
        {"\\b a\\b0 b", "ab", [](auto& d) { return CharAt(d, 0).fontWeight() == QFont::Bold && CharAt(d, 1).fontWeight() != QFont::Bold; }},
        {"\\i a", "a", [](auto& d) { return CharAt(d, 0).fontItalic(); }},
        {"\\ul a\\ulnone b", "ab", [](auto& d) { return CharAt(d, 0).fontUnderline() && !CharAt(d, 1).fontUnderline(); }},
        {"\\uldb a\\ul0 b", "ab", [](auto& d) { return CharAt(d, 0).fontUnderline() && !CharAt(d, 1).fontUnderline(); }},
        {"\\strike a", "a", [](auto& d) { return CharAt(d, 0).fontStrikeOut(); }},
        {"\\fs17 a", "a", [](auto& d) { return CharAt(d, 0).fontPointSize() == 8.5; }},
        {"\\cf2 a", "a", [](auto& d) { return CharAt(d, 0).foreground().color() == QColor(0, 128, 0); }},
        {"\\highlight1 a", "a", [](auto& d) { return CharAt(d, 0).background().color() == QColor(255, 0, 0); }},
        {"\\cf9 a", "a", [](auto& d) { return !CharAt(d, 0).hasProperty(QTextFormat::ForegroundBrush); }},
        {"\\super a", "a", [](auto& d) { return CharAt(d, 0).verticalAlignment() == QTextCharFormat::AlignSuperScript; }},
        {"\\b\\i\\plain a", "a", [](auto& d) { return CharAt(d, 0).fontWeight() != QFont::Bold && !CharAt(d, 0).fontItalic(); }},
        {"{\\b a}b", "ab", [](auto& d) { return CharAt(d, 0).fontWeight() == QFont::Bold && CharAt(d, 1).fontWeight() != QFont::Bold; }},
        {"\\f1 a", "a", [](auto& d) { return CharAt(d, 0).fontFamilies().toStringList() == QStringList{"Times New Roman"}; }},
        {"\\qj a", "a", [](auto& d) { return BlockAt(d, 0).alignment() & Qt::AlignJustify; }},
        {"\\li1440\\ri720\\fi-360 a", "a", [inch](auto& d) {
             const auto f = BlockAt(d, 0);
             return qFuzzyCompare(f.leftMargin(), inch) && qFuzzyCompare(f.rightMargin(), inch / 2) &&
                    qFuzzyCompare(f.textIndent(), -inch / 4);
         }},
        {"\\tx1440\\tqr\\tx2880 a\\tab b", "a\tb", [inch](auto& d) {
             const auto tabs = BlockAt(d, 0).tabPositions();
             return tabs.size() == 2 && qFuzzyCompare(tabs[0].position, inch) && tabs[0].type == QTextOption::LeftTab &&
                    tabs[1].type == QTextOption::RightTab;
         }},
        {"a\\par\\pard b", "a\nb", [](auto& d) { return d.blockCount() == 2; }},
        {"a\\par\\par b", "a\n\nb", [](auto& d) { return d.blockCount() == 3; }},
        {"a\\par\\par", "a\n", [](auto& d) { return d.blockCount() == 2; }},
        {"a\\line b", "a\u2028b", nullptr},
        {"\\'b3\\'a5\\'8c\\'9f\\'80", "łĄŚź€", nullptr},
        {"\\u321?\\u-10179?\\u-8704?", "Ł\U0001F600", nullptr},
        {"\\uc2\\u321??x\\uc0\\u322 y", "Łxły", nullptr},
        {"\\u322\\'b3x", "łx", nullptr},
        {"\\{\\}\\\\\\~\\-", "{}\\\u00a0\u00ad", nullptr},
        {"\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote", "—–•‘’“”", nullptr},
        {"{\\*\\unknowndest hidden}shown", "shown", nullptr},
        {"\\unknownword shown", "shown", nullptr},
        {"{\\info{\\title T}{\\author A}}x", "x", nullptr},
        {"{\\stylesheet{\\s0 Normal;}}{\\*\\generator Msftedit;}x", "x", nullptr},
        {"{\\pict\\pngblip 89504e47}x", "x", nullptr},
        {"{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}", "link", nullptr},
        {"{\\object\\objemb{\\*\\objdata 0102}{\\result shown}}", "", nullptr},
        {"a\r\nb\nc", "abc", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const auto doc = ReadRtf(Rtf(c.body));
        EXPECT_EQ(Plain(*doc), QString::fromUtf8(c.text));
        if (c.check) {
            EXPECT_TRUE(c.check(*doc));
        }
    }
}

TEST(RichText, FontTableWithoutGroupsAndCodePageNames)
{
    const auto doc = ReadRtf("{\\rtf1{\\fonttbl\\f0\\fnil Courier New;\\f3\\fnil \\'a3\\'f3d\\'9f;}\\f3 a\\f0 b}");
    EXPECT_EQ(CharAt(*doc, 0).fontFamilies().toStringList(), QStringList{QString::fromUtf8("Łódź")});
    EXPECT_EQ(CharAt(*doc, 1).fontFamilies().toStringList(), QStringList{"Courier New"});
}

TEST(RichText, WrittenRtfReadsBackTheSame)
{
    QTextDocument source;
    QTextCursor c(&source);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centred);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontFamilies({"Arial"});
    bold.setFontPointSize(14);
    c.insertText(kPolish, bold);
    QTextBlockFormat indented;
    indented.setLeftMargin(TwipsToUnits(720));
    indented.setAlignment(Qt::AlignRight);
    c.insertBlock(indented);
    QTextCharFormat blue;
    blue.setForeground(QColor(0, 0, 255));
    blue.setFontItalic(true);
    c.insertText(QString::fromUtf8("{niebieski} \\ ąę\t€ ☺ \U0001F600"), blue);

    const std::string rtf = WriteRtf(source);
    EXPECT_TRUE(LooksLikeRtf(rtf));
    EXPECT_TRUE(rtf.find("\\'b9") != std::string::npos) << rtf;   // ą in code page 1250
    for (unsigned char ch : rtf)
        EXPECT_LT(ch, 0x80) << "RTF is 7-bit text";

    const auto doc = ReadRtf(rtf);
    EXPECT_EQ(Plain(*doc), Plain(source));
    ASSERT_EQ(doc->blockCount(), 2);
    EXPECT_EQ(BlockAt(*doc, 0).alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(BlockAt(*doc, kPolish.size() + 1).alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_NEAR(BlockAt(*doc, kPolish.size() + 1).leftMargin(), TwipsToUnits(720), 0.01);
    EXPECT_EQ(CharAt(*doc, 0).fontWeight(), QFont::Bold);
    EXPECT_EQ(CharAt(*doc, 0).fontPointSize(), 14);
    EXPECT_EQ(CharAt(*doc, 0).fontFamilies().toStringList(), QStringList{"Arial"});
    const QTextCharFormat second = CharAt(*doc, kPolish.size() + 1);
    EXPECT_EQ(second.foreground().color(), QColor(0, 0, 255));
    EXPECT_TRUE(second.fontItalic());
    EXPECT_NE(second.fontWeight(), QFont::Bold);
    // Writing what was read gives the same text again.
    EXPECT_EQ(WriteRtf(*doc), rtf);
}

TEST(RichText, InsertKeepsFormattingInsideSurroundingText)
{
    QTextDocument doc;
    doc.setPlainText("Dear [NAME], welcome");
    QTextCursor c(&doc);
    c.setPosition(5);
    c.setPosition(11, QTextCursor::KeepAnchor);
    InsertRtf(c, Rtf("{\\b Jan Kowalski}"));
    EXPECT_EQ(Plain(doc), "Dear Jan Kowalski, welcome");
    EXPECT_EQ(CharAt(doc, 5).fontWeight(), QFont::Bold);
    EXPECT_NE(CharAt(doc, 19).fontWeight(), QFont::Bold);

    QTextCursor bad(&doc);
    EXPECT_THROW(InsertRtf(bad, "{\\rtf1 {\\b open"), ERichTextError);
    EXPECT_EQ(Plain(doc), "Dear Jan Kowalski, welcome");
}

TEST(RichText, MalformedInputIsAClearError)
{
    const std::pair<std::string, const char*> cases[] = {
        {"", "does not begin with {\\rtf"},
        {"plain text", "does not begin with {\\rtf"},
        {"{\\pard text}", "does not begin with {\\rtf"},
        {"{\\rtf1 text", "1 group(s) still open"},
        {"{\\rtf1 {\\b text}", "1 group(s) still open"},
        {"{\\rtf1 \\'4", "two hexadecimal digits"},
        {"{\\rtf1 \\'zz}", "two hexadecimal digits"},
        {"{\\rtf1 \\", "backslash ends the text"},
        {"{\\rtf1 \\fs- x}", "minus sign"},
        {"{\\rtf1 \\fs123456789012 x}", "number too long"},
        {"{\\rtf1 \\" + std::string(40, 'a') + " x}", "longer than"},
        {"{\\rtf1 " + std::string(600, '{'), "nested more than"},
    };
    for (const auto& [rtf, message] : cases) {
        try {
            ReadRtf(rtf);
            ADD_FAILURE() << "accepted: " << rtf.substr(0, 40);
        } catch (const ERichTextError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
    // Text after the last group is not part of the document.
    EXPECT_EQ(Plain(*ReadRtf(std::string_view("{\\rtf1 a}\r\n\0", 13))), "a");
}

TEST(RichText, DamagedRtfNeverCrashes)
{
    const std::string good =
        Rtf("\\pard\\qc{\\b\\cf1 Zaż\\'f3\\'b3\\'e6}\\par\\tx720\\tab\\u321?{\\*\\x y}{\\pict 00}\\fs30 end\\par");
    for (size_t cut = 0; cut < good.size(); ++cut) {
        std::string damaged = good.substr(0, cut);
        try {
            ReadRtf(damaged);
        } catch (const ERichTextError&) {
        }
        damaged = good;
        damaged[cut] = static_cast<char>(damaged[cut] ^ 0x5a);
        try {
            ReadRtf(damaged);
        } catch (const ERichTextError&) {
        }
    }
}

TEST(RichText, MeasureGrowsWithParagraphsAndShrinksWithWidth)
{
    const std::string words = "s\\'b3owo s\\'b3owo s\\'b3owo s\\'b3owo s\\'b3owo s\\'b3owo s\\'b3owo s\\'b3owo";
    const auto one = ReadRtf(Rtf(words));
    const auto two = ReadRtf(Rtf(words + "\\par " + words));
    const QSizeF unwrapped = MeasureRichText(*one, 0);
    const QSizeF narrow = MeasureRichText(*one, unwrapped.width() / 3);
    EXPECT_GT(narrow.height(), unwrapped.height() * 2);
    EXPECT_LE(narrow.width(), unwrapped.width() / 3 + 1);
    EXPECT_NEAR(MeasureRichText(*two, 0).height(), 2 * unwrapped.height(), 1);
}

TEST(RichText, SplitPutsEveryCharacterInExactlyOnePart)
{
    std::string body;
    for (int i = 0; i < 6; ++i)
        body += "{\\b Akapit " + std::to_string(i) + "} z\\'bf\\'f3\\'b3tym tekstem, kt\\'f3ry si\\'ea zawija w wielu "
                "wierszach\\par ";
    body += "\\fs40 Koniec";
    const auto doc = ReadRtf(Rtf(body));
    const QString all = Plain(*doc);
    const double width = 150;
    const double full = MeasureRichText(*doc, width).height();
    ASSERT_GT(full, 100);
    int previous = -1;
    for (double height = 0; height <= full + 10; height += 7) {
        SCOPED_TRACE(height);
        const TRichTextSplit split = SplitRichText(*doc, width, height);
        const QString joined = Plain(*split.Head) + (split.AtParagraphBreak ? "\n" : "") + Plain(*split.Rest);
        EXPECT_EQ(joined, all);
        EXPECT_GE(split.Position, previous);
        previous = split.Position;
        if (split.Position > 0) {
            EXPECT_LE(MeasureRichText(*split.Head, width).height(), height + 0.5);
        }
        if (split.Position > 0 && split.Position < RichTextLength(*doc) && !split.Rest->isEmpty()) {
            // Formatting goes with the characters.
            QTextCursor c(split.Rest.get());
            c.movePosition(QTextCursor::End);
            EXPECT_EQ(c.charFormat().fontPointSize(), 20);
        }
    }
    EXPECT_EQ(SplitRichText(*doc, width, 0).Position, 0);
    EXPECT_TRUE(SplitRichText(*doc, width, 0).Head->isEmpty());
    const TRichTextSplit whole = SplitRichText(*doc, width, full + 1);
    EXPECT_EQ(Plain(*whole.Head), all);
    EXPECT_TRUE(whole.Rest->isEmpty());
}

#include <gtest/gtest.h>

#include <functional>

#include "platform/rtl/streams.h"
#include "platform/rtl/stringlist.h"
#include "report/core/widestrings/wide_conversions.h"
#include "report/core/widestrings/widestrings.h"
#include "support/temp_dir.h"

using namespace report;

namespace {

std::string Bytes(std::initializer_list<int> list)
{
    std::string s;
    for (int b : list)
        s += static_cast<char>(b);
    return s;
}

std::vector<std::u16string> Lines(const TWideStrings& w)
{
    std::vector<std::u16string> out;
    for (int i = 0; i < w.GetCount(); ++i)
        out.push_back(w.GetLine(i));
    return out;
}

} // namespace

TEST(WideStrings, SetTextSplitsAtEveryBreakKind)
{
    struct Case {
        std::u16string text;
        std::vector<std::u16string> lines;
    } cases[] = {
        {u"a\r\nb\r\n", {u"a", u"b"}},
        {u"a\rb\nc", {u"a", u"b", u"c"}},
        {u"a\n\rb", {u"a", u"", u"b"}},
        {u"a\u2028b", {u"a", u"b"}},
        {u"a\r\n\r\nb", {u"a", u"", u"b"}},
        {std::u16string(u"a\0b", 3), {u"a", u"b"}},
        {u"", {}},
    };
    for (const Case& c : cases) {
        TWideStrings w;
        w.SetText(c.text);
        EXPECT_EQ(Lines(w), c.lines);
    }
    TWideStrings w;
    w.SetText(u"a\r\nb\r\n");
    EXPECT_EQ(w.GetText(), u"a\r\nb\r\n");
}

TEST(WideStrings, Utf8TextIsCutAndReadAsTheWideText)
{
    // Breaks of every kind, invalid bytes beside them, a sequence cut by a break, a lone
    // surrogate half, four-byte characters; the same lines as from the converted text, into a
    // list whose longer, shorter and surplus lines are reused.
    struct Case {
        std::string utf8;
        bool joinedBack; // the lines joined by CR LF are the text but a final CR LF
    } cases[] = {
        {"", true},
        {"Łódź", true},
        {"a\r\nb\r\n", true},
        {"a\r\n\r\nb", true},
        {"\r\n", true},
        {"a\rb\nc", false},
        {"a\n\rb", false},
        {"a\xE2\x80\xA8" "b", false},
        {"a\r\n\xE2\x80\xA8" "b", false},
        {std::string("a\0\r\nb", 5), false},
        {"\xE2\xE2\x80\xA8" "x", false},
        {"\xE2\x80\r\n", false},
        {"\xC3\nx\xB9", false},
        {"c\xED\xA0\x80", false},
        {"😀 zł\r\n€", true},
        // runs of ASCII longer than eight bytes, broken by every kind of byte at every offset
        {"Zestawienie sprzętu\r\nWartość ogółem 1 234 567,89 zł", true},
        {"0123456789abcdef\r\n0123456\n89abcdef0123456789", false},
        {std::string("abcdefghijklm\0opq", 18), false},
        {"abcdefg\x7F\x0E\x01\x0D\x0Fhijklmnopqrstuvw\xE2\x80\xA8xyz0123456789", false},
        // long texts: lines read through the scratch buffer and straight, breaks at both sides
        {std::string(300, 'x') + "\r\nŁódź 😀\r\n" + std::string(280, 'y') + "\r\n\r\nz", true},
        {std::string(500, 'a') + "\xE2\x80\xA8" + std::string(257, 'b') + "\n\xC3" + std::string(255, 'c'), false},
    };
    TWideStrings lines;
    lines.SetText(u"a much longer first line than any below\r\nx\r\ny\r\nz");
    for (const Case& c : cases) {
        TWideStrings expected;
        expected.SetText(frxUTF8ToWide(c.utf8));
        const uint64_t before = lines.Stamp();
        EXPECT_EQ(lines.SetUTF8Text(c.utf8), c.joinedBack) << c.utf8;
        EXPECT_EQ(Lines(lines), Lines(expected)) << c.utf8;
        EXPECT_NE(lines.Stamp(), before);
        if (c.joinedBack) {
            std::u16string text = lines.GetText();
            if (!c.utf8.ends_with("\r\n") && text.size() >= 2) text.resize(text.size() - 2);
            EXPECT_EQ(frxWideToUTF8(text), c.utf8);
        }
    }
    // Random bytes from a small alphabet of breaks, ASCII and parts of sequences.
    const std::string alphabet[] = {"a",   "\r",   "\n",   std::string(1, '\0'), "\xE2",      "\x80",
                                    "\xA8", "\xC3", "\xB3", "\xF0\x9F",           "abcdefghi", "\x01"};
    uint32_t seed = 19;
    for (int i = 0; i < 3000; ++i) {
        std::string utf8;
        for (int n = static_cast<int>((seed = seed * 1103515245 + 12345) >> 28); n > 0; --n)
            utf8 += alphabet[((seed = seed * 1103515245 + 12345) >> 16) % std::size(alphabet)];
        TWideStrings expected;
        expected.SetText(frxUTF8ToWide(utf8));
        lines.SetUTF8Text(utf8);
        ASSERT_EQ(Lines(lines), Lines(expected)) << i;
    }
}

TEST(WideStrings, IndexRules)
{
    TWideStrings w;
    EXPECT_EQ(w.Add(u"x"), 0);
    w.Put(1, u"y"); // count appends
    EXPECT_EQ(w.GetCount(), 2);
    EXPECT_THROW(w.Put(3, u"z"), plat::Exception);
    try {
        w.Put(-1, u"z");
    } catch (const plat::Exception& e) {
        EXPECT_STREQ(e.what(), "Wide String Out of Bounds");
    }
    EXPECT_EQ(w.GetLine(5), u"");
    EXPECT_EQ(w.GetObject(5), 0);
    w.PutObject(5, 7); // ignored
    w.PutObject(1, 7);
    EXPECT_EQ(w.GetObject(1), 7);
    EXPECT_EQ(w.IndexOf(u"y"), 1);
    EXPECT_EQ(w.IndexOf(u"Y"), -1);
    EXPECT_THROW(w.Delete(2), plat::EListError);
    w.AddStrings(w);
    EXPECT_EQ(Lines(w), (std::vector<std::u16string>{u"x", u"y", u"x", u"y"}));
    EXPECT_EQ(w.GetObject(3), 7);
}

TEST(WideStrings, StreamsAndFiles)
{
    TWideStrings w;
    plat::TStringStream utf16(Bytes({0xFF, 0xFE, 'a', 0, 0x05, 0x01, '\r', 0, '\n', 0, 'b', 0}));
    w.LoadFromStream(utf16);
    EXPECT_EQ(Lines(w), (std::vector<std::u16string>{u"a\u0105", u"b"}));

    // One or two bytes are ANSI text, FF FE included; other ANSI text is CP1250.
    plat::TStringStream two(Bytes({0xFF, 0xFE}));
    w.LoadFromStream(two);
    EXPECT_EQ(w.GetLine(0), u"\u02D9\u0163");
    plat::TStringStream ansi(Bytes({'z', 0xB9, 0xE6}));
    w.LoadFromStream(ansi);
    EXPECT_EQ(w.GetLine(0), u"z\u0105\u0107");

    plat::TStringStream out;
    w.SaveToStream(out);
    EXPECT_EQ(out.DataString(), Bytes({'z', 0, 0x05, 0x01, 0x07, 0x01, '\r', 0, '\n', 0}));

    testsupport::TempDir dir;
    const std::string file = dir.file("lines.txt");
    w.SaveToFile(file);
    TWideStrings back;
    back.LoadFromFile(file);
    EXPECT_EQ(Lines(back), Lines(w));
    EXPECT_EQ(plat::TFileStream(file, plat::fmOpenRead).ReadBytes(2), Bytes({0xFF, 0xFE}));
}

TEST(WideStrings, AssignWithPlatformListsKeepsValues)
{
    plat::TStringList list;
    list.AddObject("zażółć", reinterpret_cast<void*>(intptr_t(42)));
    list.Add("b");
    TWideStrings w;
    w.Assign(list);
    EXPECT_EQ(w.GetLine(0), u"zażółć");
    EXPECT_EQ(w.GetObject(0), 42);
    plat::TStringList back;
    back.Add("old");
    w.AssignToTarget(back);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.Get(0), "zażółć");
    EXPECT_EQ(reinterpret_cast<intptr_t>(back.GetObject(0)), 42);

    TWideStrings stored;
    stored.ReadUTF8(w.WriteUTF8());
    EXPECT_EQ(Lines(stored), Lines(w));
    stored.ReadStrings({Bytes({0xB3, 'a'})});
    EXPECT_EQ(Lines(stored), (std::vector<std::u16string>{u"\u0142a"}));
}

TEST(WideStrings, OneUtf8LineActsAsTheLinesItStandsFor)
{
    // A text of one exact line is read into its line only when asked for: every operation on
    // the list (read, changed, copied, swapped, stored) gives what it gives on the same lines set
    // from the wide text, the stamp stays that of the setting, and lists that held more lines
    // before hold only that one.
    const std::string utf8 = "Krzesło biurowe nr 12 😀";
    const std::u16string wide = frxUTF8ToWide(utf8);
    using Operation = std::function<std::u16string(TWideStrings&)>;
    const Operation operations[] = {
        [](TWideStrings& w) { return w.GetText(); },
        [](TWideStrings& w) { return std::u16string(1, char16_t(u'0' + w.GetCount())) + w.GetLine(0) + w.GetLine(1); },
        [](TWideStrings& w) { return std::u16string(w.LineView(0)) + u"|" + std::u16string(w.LineView(1)) + std::u16string(w.LineView(-1)); },
        [](TWideStrings& w) { return std::u16string(1, char16_t(u'0' + w.HasStoredLines())); },
        [&wide](TWideStrings& w) { return std::u16string(1, char16_t(u'0' + w.SameText(wide + u"\r\n"))); },
        [](TWideStrings& w) { w.Add(u"x"); return w.GetText(); },
        [](TWideStrings& w) { w.Put(0, u"y"); w.PutObject(0, 5); return w.GetText() + char16_t(u'0' + w.GetObject(0)); },
        [](TWideStrings& w) { w.Delete(0); return w.GetText(); },
        [](TWideStrings& w) { w.AddStrings(w); return w.GetText(); },
        [&wide](TWideStrings& w) { return std::u16string(1, char16_t(u'0' + w.IndexOf(wide))); },
        [](TWideStrings& w) { TWideStrings copy(w); w.Clear(); return copy.GetText(); },
        [](TWideStrings& w) { TWideStrings other; other.SetText(u"a\r\nb"); w.Swap(other); return w.GetText() + other.GetText(); },
        [](TWideStrings& w) { return frxUTF8ToWide(w.WriteUTF8().at(0)); },
        [](TWideStrings& w) { plat::TStringList list; w.AssignToTarget(list); return frxUTF8ToWide(list.Text()); },
        [](TWideStrings& w) { plat::TMemoryStream stream; w.SaveToStream(stream); return std::u16string(static_cast<size_t>(stream.Size()), u'.'); },
        [](TWideStrings& w) { w.SetUTF8Text("a\r\nb"); return w.GetText(); },
        [](TWideStrings& w) { return std::u16string{char16_t(u'0' + w.AnyLineHolds("nr 12")), char16_t(u'0' + w.AnyLineHolds("12#"))}; },
    };
    for (size_t i = 0; i < std::size(operations) * 2; ++i) {
        TWideStrings kept, expected;
        kept.SetText(u"first\r\nsecond\r\nthird");
        // With a final CR LF too, as a text object's printed text has.
        EXPECT_TRUE(kept.SetUTF8Text(i % 2 ? utf8 + "\r\n" : utf8));
        expected.SetText(wide);
        const uint64_t stamp = kept.Stamp();
        EXPECT_EQ(kept.GetCount(), 1);
        EXPECT_EQ(kept.GetLine(0), wide);
        EXPECT_EQ(kept.Stamp(), stamp) << "reading the line is no change";
        const Operation& operation = operations[i / 2];
        const std::u16string result = operation(expected);
        TWideStrings fresh;
        fresh.SetUTF8Text(utf8);
        EXPECT_EQ(operation(fresh), result) << i;
        EXPECT_EQ(operation(kept), result) << i;
    }
}

TEST(WideStrings, AnyLineHoldsLooksWithinEachLine)
{
    struct Case {
        std::u16string text;
        const char* ascii;
        bool holds;
    };
    const Case cases[] = {
        {u"", "#]", false},
        {u"Stron: [TOTALPAGES#]", "#]", true},
        {u"pierwsza\r\nStron: [TOTALPAGES#] z\r\nostatnia", "#]", true},
        {u"Zażółć#]", "#]", true},
        {u"koniec #\r\n] początek", "#]", false}, // a break between never joins the two
        {u"koniec #\r\n] początek", "\r\n", false},
        {u"tylko #", "#]", false},
    };
    for (const Case& c : cases) {
        TWideStrings lines;
        lines.SetText(c.text);
        EXPECT_EQ(lines.AnyLineHolds(c.ascii), c.holds) << frxWideToUTF8(c.text);
        TWideStrings kept; // the same text kept as UTF-8 while it is one line
        kept.SetUTF8Text(frxWideToUTF8(c.text));
        EXPECT_EQ(kept.AnyLineHolds(c.ascii), c.holds) << frxWideToUTF8(c.text);
    }
}

TEST(WideStrings, Utf8Conversion)
{
    EXPECT_EQ(frxWideToUTF8(u"\u00E9"), Bytes({0xC3, 0xA9}));
    EXPECT_EQ(frxWideToUTF8(u"\u20AC"), Bytes({0xE2, 0x82, 0xAC}));
    EXPECT_EQ(frxWideToUTF8(u""), "");
    // A surrogate pair is one four-byte sequence; a lone half keeps its three bytes.
    EXPECT_EQ(frxWideToUTF8(u"\U0001F600"), Bytes({0xF0, 0x9F, 0x98, 0x80}));
    EXPECT_EQ(frxWideToUTF8(std::u16string(1, char16_t(0xD83D))), Bytes({0xED, 0xA0, 0xBD}));

    struct Case {
        std::string utf8;
        std::u16string wide;
    } cases[] = {
        {Bytes({0xC3, 0xA9}), u"\u00E9"},
        {Bytes({0xE2, 0x82, 0xAC}), u"\u20AC"},
        {Bytes({0xF0, 0x9F, 0x98, 0x80}), u"\U0001F600"},
        // the older six-byte form of a pair
        {Bytes({0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80}), u"\U0001F600"},
        // invalid bytes are CP1250 characters, not an empty text
        {Bytes({0xC3}), u"\u0102"},
        {Bytes({'a', 0xB9, 'b'}), u"a\u0105b"},
        {Bytes({0xC3, 'x'}), u"\u0102x"},
        {Bytes({0xC0, 0x80}), u"\u0154\u20AC"}, // overlong form
    };
    for (const Case& c : cases)
        EXPECT_EQ(frxUTF8ToWide(c.utf8), c.wide) << c.utf8;
}

TEST(WideStrings, CodePages)
{
    EXPECT_EQ(frxCharsetToCodePage(1), 1250);
    EXPECT_EQ(frxCharsetToCodePage(238), 1250);
    EXPECT_EQ(frxCharsetToCodePage(255), 852);
    EXPECT_EQ(frxCharsetToCodePage(204), 1251);
    EXPECT_THROW(frxCharsetToCodePage(99), EOSError);

    EXPECT_EQ(frxAnsiToWide(Bytes({0xB9}), 1, 0), u"\u0105");
    EXPECT_EQ(frxAnsiToWide(Bytes({0xA5}), 255, 0), u"\u0105");
    EXPECT_EQ(frxAnsiToWide(Bytes({0xC0}), 204, 0), u"\u0410");
    EXPECT_EQ(frxAnsiToWide(Bytes({0xC0}), 1, 1251), u"\u0410");
    EXPECT_EQ(frxWideToAnsi(u"\u0410b", 204, 0), Bytes({0xC0, 'b'}));
    EXPECT_EQ(frxWideToAnsi(u"\u0410b", 1, 0), "?b");
    EXPECT_EQ(frxWideToAnsi(u"\u0105", 1, 1251), "?");
    EXPECT_EQ(frxWideToAnsi(u"", 1, 0), "");
    EXPECT_EQ(frxAnsiToWide("J", 2, 0), u"\uF04A"); // symbol fonts
    EXPECT_EQ(frxWideToAnsi(u"\uF04A", 2, 0), "J");

    EXPECT_EQ(frxOemToAnsi(Bytes({0xA5, 'a', 0xC4})), Bytes({0xB9, 'a', '?'}));
    EXPECT_EQ(frxCharsetToLocale(204), 1049);
    EXPECT_EQ(frxCharsetToLocale(178), 13313);
    EXPECT_EQ(frxCharsetToLocale(1), 1045);

    EXPECT_EQ(frxVarToWideStr(plat::Null()), u"");
    EXPECT_EQ(frxVarToWideStrDef(plat::Null(), u"d"), u"d");
    EXPECT_EQ(frxVarToWideStr(plat::Variant(12)), u"12");
}

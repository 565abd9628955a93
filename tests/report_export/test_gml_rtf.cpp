// The lenient RTF reader: its tree, positions, tables, messages and writing back.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "report/export/rtf/gml_rtf.h"

using namespace report;

namespace {

std::string Written(const TGmlRtfNode& node)
{
    plat::TStringStream out;
    node.WriteTo(out);
    return out.DataString();
}

template <class T>
T* As(TGmlRtfNode* node)
{
    auto* typed = dynamic_cast<T*>(node);
    EXPECT_NE(typed, nullptr);
    return typed;
}

std::string MessageOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const plat::Exception& e) {
        return e.Message();
    }
    return "(no error)";
}

const char* kDocument =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset238 Arial;}{\\f1\\froman Times New Roman;}}"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
    "\\pard\\f1\\cf2 Za\\'bf\\'f3\\'b3\\'e6 g\\'eal\\'b9 ja\\'9f\\'f1\\par\r\n\\pard\\f0 Dwa\\{\\}\\\\\\par}";

} // namespace

TEST(GmlRtf, HelloParsesIntoGroupWordAndText)
{
    TGmlRtf rtf("{\\rtf1 Hello}");
    ASSERT_EQ(rtf.Root().SubNodeCount(), 1);
    auto* group = As<TGmlRtfGroup>(rtf.Root().SubNode(0));
    ASSERT_EQ(group->SubNodeCount(), 2);
    auto* word = As<TGmlRtfControl>(group->SubNode(0));
    EXPECT_EQ(word->GetHeader(), "rtf");
    EXPECT_EQ(word->GetValue(), 1);
    EXPECT_EQ(group->SubNode(1)->GetBody(), "Hello");
    EXPECT_EQ(group->SubNode(1)->Parent(), group);
    EXPECT_EQ(group->Parent(), &rtf.Root());
    EXPECT_EQ(group->Body().Start, 1);
    EXPECT_EQ(Written(rtf.Root()), "{\\rtf1 Hello}");
    EXPECT_EQ(rtf.FontCount(), 0);
    EXPECT_EQ(rtf.ColorCount(), 0);
}

TEST(GmlRtf, TokensAndHowTheyAreWrittenBack)
{
    struct Row { const char* in; const char* out; };
    const Row rows[] = {
        {"{\\li0 x}", "{\\li0 x}"},               // digit 0 is a value
        {"{\\li-120 x}", "{\\li-120 x}"},         // negative
        {"{\\li+5 x}", "{\\li5 x}"},              // plus consumed, not written
        {"{\\li- x}", "{\\li x}"},                // sign without digits is lost
        {"{\\'E9}", "{\\'e9}"},                   // hexadecimal character, lower case
        {"{\\'zz}", "{\\'zz}"},                   // symbol apostrophe and a text run
        {"{\\{\\}\\\\}", "{\\{\\}\\\\}"},         // escaped braces and backslash
        {"{a\r\nb\nc}", "{abc}"},                 // CR and LF dropped from runs
        {"{\\par;}", "{\\par ;}"},                // a blank after a word that precedes text
        {"{\\b\\i x}", "{\\b\\i x}"},
        {"{\\~\\-\\*}", "{\\~\\-\\*}"},
    };
    for (const Row& r : rows) {
        TGmlRtf rtf(r.in);
        EXPECT_EQ(Written(rtf.Root()), r.out) << r.in;
    }

    TGmlRtf hex("{\\'E9}");
    auto* number = As<TGmlRtfNumber>(hex.Root().SubNode(0)->SubNode(0));
    EXPECT_EQ(number->Value(), 233);
    TGmlRtf notHex("{\\'zz}");
    auto* group = notHex.Root().SubNode(0);
    EXPECT_EQ(As<TGmlRtfSymbol>(group->SubNode(0))->Symbol(), '\'');
    EXPECT_EQ(group->SubNode(1)->GetBody(), "zz");
    TGmlRtf sign("{\\li- x}");
    EXPECT_FALSE(As<TGmlRtfControl>(sign.Root().SubNode(0)->SubNode(0))->HasValue());
}

TEST(GmlRtf, LongNamesAndNumbersAreCutForTheNextRule)
{
    const std::string name(40, 'a');
    TGmlRtf rtf("{\\" + name + "12345678901 x}");
    auto* group = rtf.Root().SubNode(0);
    auto* word = As<TGmlRtfControl>(group->SubNode(0));
    EXPECT_EQ(word->GetHeader(), std::string(32, 'a'));
    EXPECT_FALSE(word->HasValue());
    EXPECT_EQ(group->SubNode(1)->GetBody(), std::string(8, 'a') + "12345678901 x");

    TGmlRtf tenDigits("{\\fs12345678901}");
    auto* fs = As<TGmlRtfControl>(tenDigits.Root().SubNode(0)->SubNode(0));
    EXPECT_EQ(fs->GetValue(), 1234567890);
    EXPECT_EQ(tenDigits.Root().SubNode(0)->SubNode(1)->GetBody(), "1");

    EXPECT_EQ(MessageOf([] { TGmlRtf big("{\\fs9999999999}"); }), "'9999999999' is not a valid integer value");
    EXPECT_THROW(TGmlRtf("{\\fs-2147483649}"), plat::EConvertError);
    TGmlRtf lowest("{\\fs-2147483648}");
    EXPECT_EQ(As<TGmlRtfControl>(lowest.Root().SubNode(0)->SubNode(0))->GetValue(), INT32_MIN);
}

TEST(GmlRtf, AnEmptyGroupEndsTheSequences)
{
    TGmlRtf rtf("{\\rtf1{}\\par}");
    EXPECT_TRUE(rtf.Root().IsEmpty());
    EXPECT_EQ(rtf.FontCount(), 0);
    EXPECT_EQ(rtf.ColorCount(), 0);
    EXPECT_EQ(Written(rtf.Root()), "");
    // What precedes the failure stays in the tree.
    TGmlRtf partial("\\b x{}y");
    EXPECT_EQ(Written(partial.Root()), "\\b x");
}

TEST(GmlRtf, FontAndColourTables)
{
    TGmlRtf rtf(kDocument);
    ASSERT_EQ(rtf.FontCount(), 2);
    EXPECT_EQ(GmlFontNumber(*rtf.FontAt(0)), 0);
    EXPECT_EQ(GmlFontCharset(*rtf.FontAt(0)), 238);
    EXPECT_EQ(GmlFontName(*rtf.FontAt(0)), "Arial");
    EXPECT_EQ(GmlFontNumber(*rtf.FontAt(1)), 1);
    EXPECT_EQ(GmlFontCharset(*rtf.FontAt(1)), 0);
    EXPECT_EQ(GmlFontName(*rtf.FontAt(1)), "Times New Roman");
    EXPECT_EQ(rtf.FontAt(2), nullptr);
    EXPECT_EQ(rtf.FontAt(-1), nullptr);
    ASSERT_EQ(rtf.ColorCount(), 2);
    EXPECT_EQ(GmlColorText(*rtf.ColorAt(0)), "\\red255\\green0\\blue0");
    EXPECT_EQ(GmlColorText(*rtf.ColorAt(1)), "\\red0\\green0\\blue255");
    EXPECT_EQ(rtf.ColorAt(2), nullptr);

    EXPECT_EQ(MessageOf([] { TGmlRtf t("{{\\colortbl;\\red1\\red2\\green3\\blue4;}}"); }), "Invalid RTF color table");
    EXPECT_EQ(MessageOf([] { TGmlRtf t("{{\\colortbl;\\red1\\green2;}}"); }), "Invalid RTF color table");
    // A font group without a number or a name.
    TGmlRtf bare("{{\\fonttbl{\\fnil x}{\\froman}}}");
    ASSERT_EQ(bare.FontCount(), 2);
    EXPECT_EQ(GmlFontNumber(*bare.FontAt(0)), -1);
    EXPECT_EQ(GmlFontName(*bare.FontAt(0)), "x");
    EXPECT_EQ(GmlFontName(*bare.FontAt(1)), "");
}

TEST(GmlRtf, DocumentRoundTripsAndValuesChange)
{
    TGmlRtf rtf(kDocument);
    std::string expected = kDocument;
    // The line break is a text run of its own, written empty after the delimiting blank; the
    // ";" after each colour word gets that blank too.
    expected.replace(expected.find("\r\n"), 2, " ");
    for (const std::string word : {"\\blue0", "\\blue255"})
        expected.replace(expected.find(word + ";"), word.size(), word + " ");
    EXPECT_EQ(Written(rtf.Root()), expected);

    // Renumber the fonts as an export does, then cut the body after the first \pard.
    for (TGmlRtfNode* node : rtf.Root().FindNodes("f"))
        if (auto* f = dynamic_cast<TGmlRtfControl*>(node); f->GetValue() == 1)
            f->SetValue(7);
    TGmlRtfNode* pard = rtf.Root().FindNode("pard");
    ASSERT_NE(pard, nullptr);
    TGmlRtfNode* parent = pard->Parent();
    const int at = pard->IndexInParent();
    for (TGmlRtfNode* p : rtf.Root().FindNodes("pard"))
        p->Detach();
    TGmlRtfGroup* body = rtf.CreateGroup(parent->SubNodeRange(at, -1));
    EXPECT_EQ(Written(*body),
              "{\\f7\\cf2 Za\\'bf\\'f3\\'b3\\'e6 g\\'eal\\'b9 ja\\'9f\\'f1\\par \\f0 Dwa\\{\\}\\\\\\par}");
    EXPECT_EQ(rtf.Root().FindNodes("", 3).size(), 3u);
    EXPECT_EQ(rtf.Root().FindNodes("par").size(), 2u);
    EXPECT_EQ(rtf.Root().FindNodes("nothing").size(), 0u);
    EXPECT_EQ(rtf.Root().FindNode("nothing"), nullptr);
}

TEST(GmlRtf, RangeAndValueMessages)
{
    EXPECT_EQ(MessageOf([] { TGmlRtf t("x"); }), "Range for parsing [0, 1) is out of bounds [0, 1)");
    EXPECT_EQ(MessageOf([] { TGmlRtf t(""); }), "Range for parsing [0, 0) is out of bounds [0, 0)");

    TGmlRtf rtf("{\\b x\\par}");
    TGmlRtfNode* group = rtf.Root().SubNode(0);
    EXPECT_EQ(MessageOf([&] { As<TGmlRtfControl>(group->SubNode(0))->GetValue(); }),
              "RTF control word doesn't have a value");
    EXPECT_EQ(MessageOf([&] { group->SubNodeRange(2, 1); }), "Invalid range of subnodes [2, 1]");
    EXPECT_EQ(MessageOf([&] { group->SubNodeRange(0, 3); }), "Invalid range of subnodes [0, 3]");
    EXPECT_EQ(MessageOf([&] { group->SubNodeRange(-1, 0); }), "Invalid range of subnodes [-1, 0]");
    EXPECT_EQ(group->SubNodeRange(1, -1).size(), 2u);
    plat::TStringStream out;
    EXPECT_EQ(MessageOf([&] { group->WriteRange(out, 1, 5); }), "Invalid range [1, 5] for serialization");
    EXPECT_EQ(MessageOf([&] { group->WriteRange(out, -1, 0); }), "Invalid range [-1, 0] for serialization");
    group->WriteRange(out, 0, 0); // a word followed by text, also past the range: one blank
    EXPECT_EQ(out.DataString(), "\\b ");

    EXPECT_EQ(rtf.Root().IndexInParent(), -1);
    TGmlRtfNode* text = group->SubNode(1);
    EXPECT_EQ(text->IndexInParent(), 1);
    // A node whose parent's list no longer holds it.
    TGmlNodeList kept = group->SubNodes();
    group->SetSubNodes({kept[0]});
    EXPECT_EQ(MessageOf([&] { text->IndexInParent(); }),
              "RTF node is not contained in the list of parent's subnodes");
    group->SetSubNodes(kept);

    EXPECT_EQ(rtf.SpanText({3, 100, {}}), " x\\par}");
    EXPECT_EQ(rtf.SpanText({1, 2, "own"}), "own");
    EXPECT_EQ(rtf.SpanText({50, 2, {}}), "");
}

TEST(GmlRtf, MalformedInputNeverCrashes)
{
    struct Row { std::string in; std::string written; };
    const Row rows[] = {
        {"{\\rtf1 abc", ""},                          // unclosed group
        {"}}}{\\b x", ""},                            // starts with closers
        {"ab}cd", "ab"},                              // a stray closer ends the text
        {"{\\b x}}extra", "{\\b x}"},
        {"{\\'4", ""},                                // truncated hexadecimal character
        {"x\\'4", "x\\'4"},                           // ... outside a group: symbol and text
        {"ab\\", "ab"},                               // trailing backslash
        {std::string("a\0b", 3), "a"},                // a NUL byte ends reading
        {"{\\", ""},
        {"\\\\", "\\\\"},
    };
    for (const Row& r : rows) {
        TGmlRtf rtf(r.in);
        EXPECT_EQ(Written(rtf.Root()), r.written) << r.in;
    }
    // Nesting deeper than the limit is an error, not a stack overflow; up to it parses.
    const int limit = TGmlRtf::kMaxDepth;
    const std::string ok = std::string(limit, '{') + "x" + std::string(limit, '}');
    EXPECT_EQ(Written(TGmlRtf(ok).Root()), ok);
    for (const int depth : {limit + 1, 100000}) {
        const std::string deep = std::string(depth, '{') + "x" + std::string(depth, '}');
        EXPECT_EQ(MessageOf([&] { TGmlRtf t(deep); }),
                  "RTF groups are nested deeper than " + std::to_string(limit) + " levels");
        EXPECT_THROW(TGmlRtf(std::string(depth, '{')), EGmlError);
    }
}

TEST(GmlRtf, RandomInputEitherParsesOrRaisesAndWritesStably)
{
    // Random texts over the characters that matter; whatever parses is written back, and,
    // for texts without line breaks (which writing drops), reading what was written gives the
    // same text again.
    const char alphabet[] = "{}\\'abf0129-+ ;\r\n";
    std::mt19937 rng(20261212);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int length = 2 + static_cast<int>(rng() % 60);
        for (int i = 0; i < length; ++i)
            text += alphabet[rng() % (sizeof alphabet - 1)];
        try {
            TGmlRtf rtf(text);
            const std::string once = Written(rtf.Root());
            if (once.size() >= 2 && text.find_first_of("\r\n") == std::string::npos) {
                TGmlRtf again(once);
                EXPECT_EQ(Written(again.Root()), once) << text;
            }
            for (TGmlRtfNode* node : rtf.Root().FindNodes("")) {
                if (node != &rtf.Root()) {
                    EXPECT_GE(node->IndexInParent(), 0);
                }
            }
        } catch (const plat::Exception&) {
        }
    }
}

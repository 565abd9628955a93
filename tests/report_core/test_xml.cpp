// The report XML store: layout of written documents, reading with its errors, attributes,
// escaping, and swapping sub-trees out to a file and back.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/rtl/streams.h"
#include "platform/rtl/sysutils.h"
#include "report/core/xml/xml_document.h"
#include "report/core/xml/short_bytes.h"
#include "report/core/xml/xml_escape.h"
#include "report/core/xml/xml_reader.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"
#include "tool_run.h"

using namespace report;

namespace {

std::string Save(TfrxXMLDocument& doc)
{
    plat::TStringStream out;
    doc.SaveToStream(out);
    return out.DataString();
}

void Load(TfrxXMLDocument& doc, const std::string& text)
{
    plat::TStringStream in(text);
    doc.LoadFromStream(in);
}

std::string Header()
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
}

// The prepared-report shaped document of the golden file.
void BuildGoldenDocument(TfrxXMLDocument& doc)
{
    TfrxXMLItem* root = doc.Root();
    root->SetName("preparedreport");
    TfrxXMLItem* pages = root->Add();
    pages->SetName("previewpages");
    pages->SetProp("Count", "2");
    pages->SetProp("Note", "a <b> & \"c\"\r\n");
    TfrxXMLItem* page1 = pages->Add();
    page1->SetName("page1");
    page1->SetProp("Width", "210,5");
    TfrxXMLItem* page3 = pages->Add();
    page3->SetName("page3");
    page3->SetUnloadable(true);
    TfrxXMLItem* memo = page3->Add();
    memo->SetName("TfrxMemoView");
    memo->SetText("Name=\"Memo1\" Text=\"Zażółć gęślą jaźń\"");
    TfrxXMLItem* line = page3->Add();
    line->SetName("TfrxLineView");
    line->SetProp("Name", "Line1");
    line->SetValue("42");
    root->FindItem("outline");
}

bool PassesXmllint(const std::string& bytes)
{
    testsupport::TempDir dir;
    const std::string name = dir.file("doc.xml");
    plat::SaveFileAtomically(name, bytes);
    const checktools::Result r = checktools::Run("xmllint", {"--noout", name});
    EXPECT_EQ(r.err, "");
    return r.exitCode == 0;
}

} // namespace

TEST(XmlWriter, IndentedLayoutMatchesGoldenFileAndPassesXmllint)
{
    VUSKAN_NEEDS_TOOLS("xmllint");
    TfrxXMLDocument doc;
    doc.SetAutoIndent(true);
    BuildGoldenDocument(doc);
    const std::string written = Save(doc);
    const std::string golden = checktools::DataFile("xml_golden.xml");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(written, golden);
    EXPECT_TRUE(PassesXmllint(written));
}

TEST(XmlWriter, WithoutIndentEverythingFollowsOnOneLine)
{
    TfrxXMLDocument doc;
    doc.Root()->SetName("r");
    doc.Root()->SetText(" a=\"1\"");
    doc.Root()->Add()->SetName("c");
    EXPECT_EQ(Save(doc), Header() + "<r a=\"1\"><c/></r>");
}

TEST(XmlWriter, LargeDocumentsRoundTripAndPassXmllint)
{
    VUSKAN_NEEDS_TOOLS("xmllint");
    TfrxXMLDocument doc;
    doc.SetAutoIndent(true);
    doc.Root()->SetName("report");
    for (int i = 0; i < 3000; ++i) {
        TfrxXMLItem* item = doc.Root()->Add();
        item->SetName("item");
        item->SetProp("N", std::to_string(i));
        item->SetProp("T", "<&>\"");
    }
    const std::string written = Save(doc);
    EXPECT_TRUE(PassesXmllint(written));
    TfrxXMLDocument back;
    back.SetAutoIndent(true);
    Load(back, written);
    ASSERT_EQ(back.Root()->GetCount(), 3000);
    EXPECT_EQ(back.Root()->GetItem(2999)->GetProp("N"), "2999");
    EXPECT_EQ(back.Root()->GetItem(1234)->GetProp("T"), "<&>\"");
    EXPECT_TRUE(Save(back) == written);
}

TEST(XmlReader, GoldenFileReadsBackWithUnloadableMarkerRemoved)
{
    TfrxXMLDocument doc;
    Load(doc, checktools::DataFile("xml_golden.xml"));
    TfrxXMLItem* pages = doc.Root()->GetItem(0);
    EXPECT_EQ(doc.Root()->Name(), "preparedreport");
    EXPECT_EQ(pages->GetProp("Note"), "a <b> & \"c\"\r\n");
    TfrxXMLItem* page3 = pages->GetItem(1);
    EXPECT_EQ(page3->Name(), "page3");
    EXPECT_EQ(page3->Text(), "");
    EXPECT_EQ(page3->GetCount(), 2);
    EXPECT_EQ(page3->GetItem(0)->GetProp("text"), "Zażółć gęślą jaźń");
    // Text between tags is not read back.
    EXPECT_EQ(page3->GetItem(1)->Value(), "");
    EXPECT_EQ(doc.Root()->GetItem(1)->Name(), "outline");
    EXPECT_TRUE(doc.AnsiStrings());
}

TEST(XmlReader, ElementForms)
{
    struct Case {
        const char* body;
        const char* rootName;
        const char* rootText;
        int children;
    } cases[] = {
        {"<item/>", "item", "", 0},
        {"<item />", "item", "", 0},
        {"<item a=\"1\"/>", "item", "a=\"1\"", 0},
        {"<item a=\"1\" >x</ITEM>", "item", "a=\"1\"", 0},
        {"<r><!-- a > b --><c/><!----></r>", "r", "", 1},
        {"\r\n  <r>\r\n  text <a>more</a>\r\n</r>", "r", "", 1},
        {"<r><a></></r>", "r", "", 1},
        {"<r><a><></r>", "r", "", 1},             // an empty tag closes like an end tag
        {"<r\tx=\"1\"/>", "r\tx=\"1\"", "", 0},
    };
    for (const Case& c : cases) {
        TfrxXMLDocument doc;
        Load(doc, Header() + c.body);
        EXPECT_EQ(doc.Root()->Name(), c.rootName) << c.body;
        EXPECT_EQ(doc.Root()->Text(), c.rootText) << c.body;
        EXPECT_EQ(doc.Root()->GetCount(), c.children) << c.body;
    }
}

TEST(XmlReader, MalformedInputIsInvalidFileFormat)
{
    const std::string bad[] = {
        "",                                   // no header
        "<root/>",                            // no header
        Header(),                             // cut before the root
        Header() + "<r><a b=\"<\"/></r>",     // '<' inside a tag
        Header() + "<r><a b=\"1\"",           // data ends inside a tag
        Header() + "<r><a></b></r>",          // end tag of another element
        Header() + "<r><a/><b>",              // cut document
        Header() + "<r>",                     // cut document
        Header() + "</r>",                    // end tag for a root
        Header() + "<>",                      // empty tag for a root
        Header() + "<r><!-- never closed",    // cut inside a comment
    };
    for (const std::string& text : bad) {
        TfrxXMLDocument doc;
        try {
            Load(doc, text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const TfrxInvalidXMLException& e) {
            EXPECT_STREQ(e.what(), "Invalid file format");
        }
    }
}

TEST(XmlReader, DeeplyNestedInputIsRefusedNotACrash)
{
    std::string text = Header();
    for (int i = 0; i < 200000; ++i)
        text += "<a>";
    TfrxXMLDocument doc;
    EXPECT_THROW(Load(doc, text), TfrxInvalidXMLException);
}

TEST(XmlReader, HeaderVerdictOnAnsiStrings)
{
    struct Case {
        const char* header;
        bool ansi;
    } cases[] = {
        {"<?xml version=\"1.0\" encoding=\"utf-8\"?>", true},
        {"<?xml version=\"1.0\" standalone=\"no\"?>", false},
        {"<?xml version=\"1.1\" encoding=\"utf-8\"?>", false},
        {"<?xml encoding=\"utf-8\"?>", false},
        {"<?xml version=?>", false},
    };
    for (const Case& c : cases) {
        TfrxXMLDocument doc;
        Load(doc, std::string(c.header) + "<r/>");
        EXPECT_EQ(doc.AnsiStrings(), c.ansi) << c.header;
    }
}

TEST(XmlReader, LeavesTheStreamAfterTheRootElement)
{
    plat::TStringStream in(Header() + "\r\n<r><a/></r>TAIL");
    {
        TfrxXMLReader reader(in);
        reader.ReadHeader();
        TfrxXMLItem root;
        reader.ReadRootItem(root);
        EXPECT_EQ(root.GetCount(), 1);
    }
    EXPECT_EQ(in.ReadString(4), "TAIL");
}

TEST(XmlReader, BytesThatAreNotUtf8AreReadAsCp1250)
{
    TfrxXMLDocument doc;
    Load(doc, Header() + "<r Name=\"Zesp\xf3\xb3 \xb9\"/>");
    EXPECT_EQ(doc.Root()->GetProp("Name"), "Zespół ą");
}

TEST(XmlItem, GetPropAndSetProp)
{
    TfrxXMLItem item;
    item.SetText("a=\"1\" b=\"2\" text=\"x&#38;y\"");
    EXPECT_EQ(item.GetProp("a"), "1");
    EXPECT_EQ(item.GetProp("TEXT"), "x&y");
    EXPECT_EQ(item.GetProp("missing"), "");
    EXPECT_EQ(item.GetProp("ext"), ""); // only whole names match
    EXPECT_EQ(item.GetProp(""), "");

    item.SetProp("a", "3");
    EXPECT_EQ(item.Text(), "a=\"3\" b=\"2\" text=\"x&#38;y\"");
    item.SetProp("B", "<");
    EXPECT_EQ(item.Text(), "a=\"3\" B=\"&#60;\" text=\"x&#38;y\"");
    item.SetProp("c", "4");
    EXPECT_EQ(item.Text(), "a=\"3\" B=\"&#60;\" text=\"x&#38;y\" c=\"4\"");

    TfrxXMLItem empty;
    empty.SetProp("c", "4");
    EXPECT_EQ(empty.Text(), "c=\"4\"");

    TfrxXMLItem unclosed;
    unclosed.SetText("a=\"1");
    EXPECT_EQ(unclosed.GetProp("a"), "1");
    unclosed.SetProp("a", "2");
    EXPECT_EQ(unclosed.Text(), "a=\"2\"");
}

TEST(XmlItem, ChildrenFindMoveAndDetach)
{
    TfrxXMLItem root;
    TfrxXMLItem* a = root.Add();
    a->SetName("Alpha");
    TfrxXMLItem* b = root.Add();
    b->SetName("beta");
    EXPECT_EQ(root.Find("ALPHA"), 0);
    EXPECT_EQ(root.Find("gamma"), -1);
    TfrxXMLItem* g = root.FindItem("gamma");
    EXPECT_EQ(root.GetCount(), 3);
    EXPECT_EQ(root.IndexOf(g), 2);
    EXPECT_EQ(root.FindItem("Beta"), b);

    root.AddItem(a); // re-adding moves to the end
    EXPECT_EQ(root.IndexOf(a), 2);
    TfrxXMLItem other;
    other.AddItem(b);
    EXPECT_EQ(b->Parent(), &other);
    EXPECT_EQ(root.GetCount(), 2);
    EXPECT_EQ(root.IndexOf(b), -1);
    root.InsertItem(0, b);
    EXPECT_EQ(root.IndexOf(b), 0);
    EXPECT_EQ(other.GetCount(), 0);

    std::unique_ptr<TfrxXMLItem> taken = g->Detach();
    EXPECT_EQ(taken->Parent(), nullptr);
    EXPECT_EQ(root.GetCount(), 2);

    root.SetUnloadable(true);
    root.Clear();
    EXPECT_EQ(root.GetCount(), 0);
    EXPECT_FALSE(root.Loaded());
}

// Printed objects kept as records: written as the elements they stand for, and turned into those
// elements on first use of the children.
TEST(XmlItem, RecordsWriteAndTurnIntoTheSameElements)
{
    struct Object {
        int level;
        const char* name;
        const char* text;
    };
    const Object objects[] = {{0, "b1", "t=\"30\""},       {1, "m1", "u=\"a &amp; b\""}, {1, "m2", ""},
                              {0, "b2", " h=\"5\" l=\"2\""}, {1, "m3", ""},                 {2, "x", "a=\"1\""},
                              {0, "m4", ""}};
    TfrxXMLDocument records, elements;
    for (TfrxXMLDocument* doc : {&records, &elements})
        doc->Root()->SetName("page0");
    std::vector<TfrxXMLItem*> parents{elements.Root()};
    for (const Object& o : objects) {
        records.Root()->AddRecord(o.level, o.name, o.text);
        parents.resize(static_cast<size_t>(o.level) + 1);
        TfrxXMLItem* item = parents.back()->Add();
        item->SetName(o.name);
        item->SetText(o.text);
        parents.push_back(item);
    }
    EXPECT_EQ(records.Root()->GetCount(), 3);
    for (bool indent : {true, false}) {
        records.SetAutoIndent(indent);
        elements.SetAutoIndent(indent);
        EXPECT_EQ(Save(records), Save(elements));
    }
    ASSERT_NE(records.Root()->Records(), nullptr); // writing leaves them records

    // Any other use of the children sees elements.
    EXPECT_EQ(records.Root()->GetItem(1)->GetItem(0)->GetItem(0)->GetProp("a"), "1");
    EXPECT_EQ(records.Root()->Records(), nullptr);
    EXPECT_EQ(records.Root()->GetItem(0)->GetItem(0)->GetProp("u"), "a & b");
    EXPECT_EQ(Save(records), Save(elements));

    // Records added after that become elements at their place.
    records.Root()->AddRecord(0, "b3", "");
    records.Root()->AddRecord(1, "m5", "t=\"1\"");
    TfrxXMLItem* band = elements.Root()->Add();
    band->SetName("b3");
    TfrxXMLItem* memo = band->Add();
    memo->SetName("m5");
    memo->SetText("t=\"1\"");
    EXPECT_EQ(Save(records), Save(elements));
    EXPECT_EQ(records.Root()->GetCount(), 4);

    records.Root()->Clear();
    EXPECT_EQ(records.Root()->GetCount(), 0);
    EXPECT_EQ(records.Root()->Records(), nullptr);
}

// Record texts fill blocks of storage: many of them, and one longer than a block, keep their
// texts whole.
TEST(XmlItem, RecordsOverManyBlocksKeepTheirTexts)
{
    TfrxXMLDocument records, elements;
    for (TfrxXMLDocument* doc : {&records, &elements})
        doc->Root()->SetName("page0");
    for (int i = 0; i < 3000; ++i) {
        const std::string name = "m" + std::to_string(i);
        const std::string text = "u=\"" + std::string(i == 1500 ? 70000 : i % 97, char('a' + i % 26)) + "\"";
        records.Root()->AddRecord(0, name, text);
        TfrxXMLItem* item = elements.Root()->Add();
        item->SetName(name);
        item->SetText(text);
    }
    EXPECT_EQ(records.Root()->GetCount(), 3000);
    EXPECT_EQ(Save(records), Save(elements));
    EXPECT_EQ(records.Root()->GetItem(1500)->GetProp("u"), std::string(70000, char('a' + 1500 % 26)));
    EXPECT_EQ(Save(records), Save(elements));
}

TEST(XmlEscape, EscapeAndUnescape)
{
    struct Case {
        const char* plain;
        const char* escaped;
    } cases[] = {
        {"a&b", "a&#38;b"},
        {"&", "&#38;"},
        {"\"<>\r\n", "&#34;&#60;&#62;&#13;&#10;"},
        {"Zażółć", "Zażółć"},
        {"x&quot;y", "x&#34;y"},
        {"&amp;", "&#38;amp;"},
        {"a long text of more than thirty-two characters & a quote \"", 
         "a long text of more than thirty-two characters &#38; a quote &#34;"},
        // Other characters below '@' stand as they are.
        {"\t1,5 % (9/3=3); ?!#$'*+-.:", "\t1,5 % (9/3=3); ?!#$'*+-.:"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frxEscapeXMLText(c.plain), c.escaped) << c.plain;
        // Attributes append to what is there: a blank, the name and the escaped value.
        std::string attributes = " a=\"1\"";
        frxAppendXMLAttribute(attributes, "u", c.plain);
        EXPECT_EQ(attributes, std::string(" a=\"1\" u=\"") + c.escaped + "\"");
        EXPECT_EQ(frxXMLAttribute("u", c.plain), attributes.substr(6));
    }
    for (int64_t number : {int64_t{0}, int64_t{-7}, int64_t{16777215}, INT64_MIN, INT64_MAX}) {
        std::string attribute;
        frxAppendXMLAttribute(attribute, "Tag", number);
        EXPECT_EQ(attribute, " Tag=\"" + std::to_string(number) + "\"");
    }
    EXPECT_EQ(frxUnescapeXMLText("&#38;amp;"), "&amp;");
    EXPECT_EQ(frxUnescapeXMLText("x&#34;y"), "x\"y");
}

// Texts are looked at in blocks: a referenced character is found wherever it stands, in short
// and long texts, plain bytes around it (UTF-8 included) are kept, and so is a text without one.
TEST(XmlEscape, ReferencesFoundAtEveryPlace)
{
    const std::string pattern = "Zażółć gęślą jaźń 0123456789 Krzesło biurowe obrotowe nr ";
    for (size_t length : {size_t{1}, size_t{2}, size_t{3}, size_t{4}, size_t{7}, size_t{8}, size_t{15}, size_t{16},
                          size_t{17}, size_t{31}, size_t{32}, size_t{33},
                          size_t{47}, size_t{158}, size_t{200}}) {
        std::string plain;
        while (plain.size() < length)
            plain += pattern;
        plain.resize(length);
        std::string attribute;
        frxAppendXMLAttribute(attribute, "u", plain);
        EXPECT_EQ(attribute, " u=\"" + plain + "\"") << length;
        for (size_t at = 0; at < length; ++at)
            for (char special : {'\n', '>'}) {
                std::string text = plain;
                text[at] = special;
                const std::string reference = special == '\n' ? "&#10;" : "&#62;";
                const std::string expected = plain.substr(0, at) + reference + plain.substr(at + 1);
                attribute.clear();
                frxAppendXMLAttribute(attribute, "u", text);
                ASSERT_EQ(attribute, " u=\"" + expected + "\"") << length << " " << at;
            }
    }
}

// Short texts are copied and compared a word at a time from both ends: every length up to past
// the longest handled that way, with a difference at each place.
TEST(XmlShortBytes, CopiesAndComparesEveryByteOfEveryLength)
{
    const std::string source = "Krzesło nr 0123456789";
    for (size_t n = 0; n <= 20; ++n) {
        const std::string text = source.substr(0, n);
        std::string copy(n + 2, '#');
        frxCopyShort(copy.data() + 1, text.data(), n);
        EXPECT_EQ(copy, "#" + text + "#") << n;
        EXPECT_TRUE(frxEqualShort(text, std::string(text))) << n;
        EXPECT_FALSE(frxEqualShort(text, text + "x")) << n;
        for (size_t at = 0; at < n; ++at) {
            std::string other = text;
            other[at] ^= 1;
            EXPECT_FALSE(frxEqualShort(text, other)) << n << " " << at;
        }
    }
}

TEST(XmlEscape, UnescapeReferences)
{
    struct Case {
        const char* escaped;
        const char* plain;
    } cases[] = {
        {"&#38;lt;", "&lt;"},             // produced text is not decoded again
        {"&quot;&amp;&lt;&gt;", "\"&<>"},
        {"&#261;&#x15B;&#X141;", "ąśŁ"},   // code points, not their low byte
        {"&#10", "&#10"},                  // no ';': left as it stands
        {"&#abc;", "&#abc;"},              // bad reference kept as text
        {"&#;&#-5;&#55296;&#1114112;", "&#;&#-5;&#55296;&#1114112;"},
        {"a & b &unknown;", "a & b &unknown;"},
        {"Zesp\xf3\xb3 &#38;", "Zespół &"},           // CP1250 bytes of an older file
        {"a\xed\xa0\xbd\xed\xb8\x80" "b", "a\xf0\x9f\x98\x80" "b"}, // U+1F600 as a surrogate pair
        {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frxUnescapeXMLText(c.escaped), c.plain) << c.escaped;
}

TEST(XmlEscape, ValueToXml)
{
    plat::ResetFormatSettings();
    plat::FormatSettings().ShortDateFormat = "dd-MM-yyyy";
    EXPECT_EQ(frxValueToXML(plat::Variant(true)), "1");
    EXPECT_EQ(frxValueToXML(plat::Variant(false)), "0");
    EXPECT_EQ(frxValueToXML(plat::Variant(-42)), "-42");
    EXPECT_EQ(frxValueToXML(plat::Variant(static_cast<unsigned char>(7))), "7");
    EXPECT_EQ(frxValueToXML(plat::Variant(static_cast<long long>(1) << 40)), "1099511627776");
    EXPECT_EQ(frxValueToXML(plat::Variant(2.5)), "2,5");
    EXPECT_EQ(frxValueToXML(plat::VarFromDateTime(plat::EncodeDate(2024, 3, 9))), "09-03-2024");
    EXPECT_EQ(frxValueToXML(plat::Variant("a<b")), "a&#60;b");
    EXPECT_EQ(frxValueToXML(plat::Variant()), "");
    EXPECT_EQ(frxValueToXML(plat::Null()), "");
    plat::ResetFormatSettings();
}

class XmlSwap : public ::testing::Test {
protected:
    // A report of three pages, each unloadable with two objects.
    void Build(TfrxXMLDocument& doc)
    {
        doc.Root()->SetName("preparedreport");
        for (int p = 0; p < 3; ++p) {
            TfrxXMLItem* page = doc.Root()->Add();
            page->SetName("page" + std::to_string(p));
            page->SetUnloadable(true);
            for (int o = 0; o < 2; ++o) {
                TfrxXMLItem* obj = page->Add();
                obj->SetName("TfrxMemoView");
                obj->SetProp("Text", "p" + std::to_string(p) + "o" + std::to_string(o));
            }
        }
    }
    testsupport::TempDir dir;
};

TEST_F(XmlSwap, UnloadAndLoadKeepTheSubTree)
{
    TfrxXMLDocument doc;
    Build(doc);
    const std::string whole = Save(doc);
    // A long folder name is used whole.
    const std::string folder = dir.file(std::string(80, 'd'));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    doc.SetTempDir(folder);

    TfrxXMLItem* page1 = doc.Root()->GetItem(1);
    doc.UnloadItem(page1);
    EXPECT_FALSE(page1->Loaded());
    EXPECT_EQ(page1->GetCount(), 0);
    const std::string swapName = doc.TempFileName();
    EXPECT_EQ(QFileInfo(QString::fromStdString(swapName)).absolutePath().toStdString(), folder);
    EXPECT_TRUE(QFileInfo(QString::fromStdString(swapName)).fileName().startsWith("fr"));

    // Written whole while swapped out, and the page stays swapped out.
    EXPECT_EQ(Save(doc), whole);
    EXPECT_EQ(page1->GetCount(), 0);

    doc.UnloadItem(doc.Root()->GetItem(2));
    doc.Root()->GetItem(2)->SetProp("Kept", "1"); // the text in memory wins over the swapped copy
    doc.LoadItem(doc.Root()->GetItem(2));
    doc.LoadItem(page1);
    EXPECT_TRUE(page1->Loaded());
    ASSERT_EQ(page1->GetCount(), 2);
    EXPECT_EQ(page1->GetItem(1)->GetProp("Text"), "p1o1");
    EXPECT_EQ(doc.Root()->GetItem(2)->Text(), "Kept=\"1\"");
    EXPECT_EQ(doc.Root()->GetItem(2)->GetItem(0)->GetProp("Text"), "p2o0");

    // Swapping out again appends; clearing deletes the file.
    doc.UnloadItem(page1);
    doc.LoadItem(page1);
    EXPECT_EQ(page1->GetItem(0)->GetProp("Text"), "p1o0");
    doc.Clear();
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(swapName)));
}

TEST_F(XmlSwap, MissingTempFolderFallsBackToTheSystemOne)
{
    TfrxXMLDocument doc;
    Build(doc);
    doc.SetTempDir(dir.file("does-not-exist"));
    const testsupport::SystemTempFolder system(dir.file("system"));
    doc.UnloadItem(doc.Root()->GetItem(0));
    const std::string swapName = doc.TempFileName();
    EXPECT_EQ(QFileInfo(QString::fromStdString(swapName)).absolutePath(), QDir::tempPath());
    doc.LoadItem(doc.Root()->GetItem(0));
    EXPECT_EQ(doc.Root()->GetItem(0)->GetCount(), 2);
}

TEST_F(XmlSwap, PartialLoadDefersMarkedElementsAndKeepsTheStream)
{
    TfrxXMLDocument source;
    Build(source);
    const std::string whole = Save(source);

    TfrxXMLDocument doc;
    doc.LoadFromStream(std::make_unique<plat::TStringStream>(whole), true);
    TfrxXMLItem* page2 = doc.Root()->GetItem(2);
    EXPECT_TRUE(page2->Unloadable());
    EXPECT_FALSE(page2->Loaded());
    EXPECT_EQ(page2->GetCount(), 0);
    EXPECT_EQ(Save(doc), whole);

    // A deferred page comes from the loaded stream, a swapped one from the swap file.
    doc.LoadItem(doc.Root()->GetItem(0));
    doc.UnloadItem(doc.Root()->GetItem(0));
    doc.LoadItem(page2);
    EXPECT_EQ(page2->GetItem(1)->GetProp("Text"), "p2o1");
    EXPECT_EQ(Save(doc), whole);
    doc.LoadItem(doc.Root()->GetItem(0));
    EXPECT_EQ(doc.Root()->GetItem(0)->GetItem(0)->GetProp("Text"), "p0o0");
}

#include "script/fs_xml.h"

#include "platform/rtl/exceptions.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

using namespace script;

namespace {

void BuildSample(TfsXMLDocument& doc)
{
    TfsXMLItem* root = doc.Root();
    root->SetName("root");
    root->SetProp("a", "1");
    TfsXMLItem* child = root->Add();
    child->SetName("child");
    child->Add()->SetName("leaf");
    root->Add()->SetName("empty");
}

void ExpectInvalid(const std::string& text)
{
    SCOPED_TRACE(text);
    TfsXMLDocument doc;
    try {
        doc.LoadFromString(text);
        ADD_FAILURE() << "no exception";
    } catch (const plat::Exception& e) {
        EXPECT_EQ(e.Message(), "Invalid file format");
    }
}

} // namespace

TEST(XmlDocument, SavesOnOneLineOrIndented)
{
    TfsXMLDocument doc;
    BuildSample(doc);
    EXPECT_EQ(doc.SaveToString(),
              "<?xml version=\"1.0\"?><root a=\"1\"><child><leaf/></child><empty/></root>");
    doc.SetAutoIndent(true);
    EXPECT_EQ(doc.SaveToString(), "<?xml version=\"1.0\"?>\r\n"
                                  "<root a=\"1\">\r\n"
                                  "  <child>\r\n"
                                  "    <leaf/>\r\n"
                                  "  </child>\r\n"
                                  "  <empty/>\r\n"
                                  "</root>\r\n");
}

TEST(XmlDocument, AttributeValuesSurviveSaveAndLoad)
{
    const std::string value = "say \"hi\" <b>\r\nłódź & co &amp; &lt;";
    TfsXMLDocument doc;
    doc.Root()->SetName("r");
    doc.Root()->SetProp("v", value);
    const std::string saved = doc.SaveToString();
    EXPECT_NE(saved.find("&#34;hi&#34; &#60;b&#62;&#13;&#10;"), std::string::npos);

    TfsXMLDocument loaded;
    loaded.LoadFromString(saved);
    EXPECT_EQ(loaded.Root()->GetProp("v"), value);
}

TEST(XmlDocument, EscapingRules)
{
    EXPECT_EQ(fsXMLEscape("a&quot;b&c"), "a&#34;b&c");
    EXPECT_EQ(fsXMLUnescape("&#65;&quot;&amp;&lt;&#x41;&#66"), "A\"&amp;&lt;&#x41;&#66");
    EXPECT_EQ(fsXMLUnescape("&#321;"), "A"); // the low 8 bits
    EXPECT_EQ(fsXMLUnescape("&#185;"), "ą"); // a code of the ANSI code page
    EXPECT_THROW(fsXMLUnescape("&#99999999999;"), plat::EConvertError);

    // The ampersand is not escaped, so a reference written in a value is read as a character.
    TfsXMLDocument doc;
    doc.Root()->SetName("r");
    doc.Root()->SetProp("v", "&#65;");
    TfsXMLDocument loaded;
    loaded.LoadFromString(doc.SaveToString());
    EXPECT_EQ(loaded.Root()->GetProp("v"), "A");
}

TEST(XmlDocument, ReadsCommentsTextAndTruncatedFiles)
{
    TfsXMLDocument doc;
    doc.LoadFromString("\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<!-- a <b> --->still -->"
                       "<r x=\"1\" >text is lost<c/><d />  <e></e></r>");
    TfsXMLItem* r = doc.Root();
    EXPECT_EQ(r->Name(), "r");
    EXPECT_EQ(r->GetProp("x"), "1");
    ASSERT_EQ(r->GetCount(), 3);
    EXPECT_EQ(r->GetItem(0)->Name(), "c");
    EXPECT_EQ(r->GetItem(1)->Name(), "d");
    EXPECT_EQ(r->GetItem(2)->Name(), "e");

    doc.LoadFromString("<?xml?><r><a><b/>");
    ASSERT_EQ(doc.Root()->GetCount(), 1);
    EXPECT_EQ(doc.Root()->GetItem(0)->GetItem(0)->Name(), "b");

    doc.LoadFromString("<?xml?><R></r>");
    EXPECT_EQ(doc.Root()->Name(), "R");
}

TEST(XmlDocument, StructuralFaultsAreInvalidFormat)
{
    ExpectInvalid("<r/>");
    ExpectInvalid("<?xml?><r <a/>");
    ExpectInvalid("<?xml?><r");
    ExpectInvalid("<?xml?><r><a></b></r>");
    ExpectInvalid("<?xml?><!-- never closed");
}

TEST(XmlDocument, Properties)
{
    TfsXMLItem item;
    item.SetText("xname=\"1\" name=\"2\"");
    EXPECT_EQ(item.GetProp("name"), "2");
    EXPECT_EQ(item.GetProp("NAME"), "2");
    EXPECT_EQ(item.GetProp("missing"), "");

    item.SetProp("Name", "a\"b");
    EXPECT_EQ(item.Text(), "xname=\"1\" Name=\"a&#34;b\"");
    item.SetProp("xname", "");
    EXPECT_EQ(item.Text(), "xname=\"\" Name=\"a&#34;b\"");
    item.SetProp("z", "3");
    EXPECT_EQ(item.Text(), "xname=\"\" Name=\"a&#34;b\" z=\"3\"");

    TfsXMLItem empty;
    empty.SetProp("k", "v");
    EXPECT_EQ(empty.Text(), "k=\"v\"");
}

TEST(XmlDocument, TreeOperations)
{
    TfsXMLItem root;
    TfsXMLItem* a = root.Add();
    a->SetName("Alpha");
    TfsXMLItem* b = root.FindItem("beta");
    EXPECT_EQ(root.GetCount(), 2);
    EXPECT_EQ(root.FindItem("ALPHA"), a);
    EXPECT_EQ(root.IndexOf("BETA"), 1);
    EXPECT_EQ(root.IndexOf("gamma"), -1);

    // Moving an item takes it from its former parent.
    TfsXMLItem* leaf = a->Add();
    int marker = 0;
    leaf->SetData(&marker);
    b->InsertItem(0, leaf);
    EXPECT_EQ(a->GetCount(), 0);
    EXPECT_EQ(leaf->Parent(), b);
    EXPECT_EQ(leaf->Root(), &root);

    TfsXMLItem copy;
    copy.CopyFrom(root);
    ASSERT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(copy.GetItem(1)->GetItem(0)->Data(), &marker);
    EXPECT_NE(copy.GetItem(1)->GetItem(0), leaf);

    delete b; // leaves its parent
    EXPECT_EQ(root.GetCount(), 1);
    root.Clear();
    EXPECT_EQ(root.GetCount(), 0);
}

// Either move would leave an item that two owners free.
TEST(XmlDocument, NoItemGoesInsideItselfOrTakesADocumentsRoot)
{
    TfsXMLDocument doc, other;
    TfsXMLItem* child = doc.Root()->Add();
    TfsXMLItem* grandchild = child->Add();
    EXPECT_THROW(child->AddItem(child), plat::EInvalidOperation);
    EXPECT_THROW(grandchild->InsertItem(0, doc.Root()), plat::EInvalidOperation);
    EXPECT_THROW(child->AddItem(other.Root()), plat::EInvalidOperation);
    EXPECT_EQ(child->Parent(), doc.Root());
    EXPECT_EQ(other.Root()->Parent(), nullptr);
    other.Root()->AddItem(child); // an item of one document goes into another
    EXPECT_EQ(child->Root(), other.Root());
    EXPECT_EQ(doc.Root()->GetCount(), 0);
}

TEST(XmlDocument, FilesAndStreamPosition)
{
    testsupport::TempDir dir;
    TfsXMLDocument doc;
    BuildSample(doc);
    doc.SetAutoIndent(true);
    doc.SaveToFile(dir.file("a.xml"));
    TfsXMLDocument loaded;
    loaded.LoadFromFile(dir.file("a.xml"));
    loaded.SetAutoIndent(true);
    EXPECT_EQ(loaded.SaveToString(), doc.SaveToString());

    EXPECT_THROW(loaded.LoadFromFile(dir.file("missing.xml")), plat::EFOpenError);
    EXPECT_THROW(doc.SaveToFile(dir.file("no/such/folder.xml")), plat::EFCreateError);

    // Bytes that are not UTF-8 are taken as the ANSI code page.
    {
        std::ofstream f(dir.file("old.xml"), std::ios::binary);
        f << "<?xml version=\"1.0\"?><r v=\"\xB9\xE6\"/>";
    }
    loaded.LoadFromFile(dir.file("old.xml"));
    EXPECT_EQ(loaded.Root()->GetProp("v"), "ąć");

    // The stream is left just after the root element.
    std::istringstream in("<?xml version=\"1.0\"?><r/>TAIL");
    loaded.LoadFromStream(in);
    std::string rest;
    in >> rest;
    EXPECT_EQ(rest, "TAIL");
}

// A document nested deeper than the stack allows is refused with "Stack overflow" instead of
// crashing the host; a deep tree built in memory is freed, and copied or saved with the same
// error, never a crash.
TEST(XmlDocument, DeepNestingIsRefusedNotACrash)
{
    const int depth = 1000000;
    std::string text = "<?xml version=\"1.0\"?>";
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    TfsXMLDocument doc;
    try {
        doc.LoadFromString(text);
        FAIL() << "no error";
    } catch (const plat::Exception& e) {
        EXPECT_EQ(e.Message(), "Stack overflow");
    }

    auto deep = std::make_unique<TfsXMLDocument>();
    TfsXMLItem* item = deep->Root();
    for (int i = 0; i < depth; ++i)
        item = item->Add();
    TfsXMLDocument copy;
    EXPECT_THROW(copy.Root()->CopyFrom(*deep->Root()), plat::Exception);
    EXPECT_THROW(deep->SaveToString(), plat::Exception);
    // A save that fails leaves the file as it was.
    testsupport::TempDir dir;
    doc.LoadFromString("<?xml version=\"1.0\"?><old/>");
    doc.SaveToFile(dir.file("d.xml"));
    EXPECT_THROW(deep->SaveToFile(dir.file("d.xml")), plat::Exception);
    TfsXMLDocument kept;
    kept.LoadFromFile(dir.file("d.xml"));
    EXPECT_EQ(kept.Root()->Name(), "old");
    deep.reset(); // freed without recursion

    doc.LoadFromString("<?xml version=\"1.0\"?><a><b/></a>");
    EXPECT_EQ(doc.Root()->GetItem(0)->Name(), "b");
}

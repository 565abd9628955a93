#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "auxreport/core/model/component_stream.h"
#include "platform/component/classes.h"
#include "platform/component/properties.h"
#include "platform/rtl/streams.h"
#include "report_model_fixture.h"
#include "support/pg_cluster.h"

using namespace auxreport;
using testsupport::TestReport;

namespace {

std::string Golden(const std::string& name)
{
    std::ifstream in(testsupport::PgCluster::sourceDir() + "/tests/auxreport_core/golden/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string TextToBinary(const std::string& text)
{
    plat::TStringStream in(text);
    plat::TStringStream out("");
    prObjectTextToBinary(in, out);
    return out.DataString();
}

std::string BinaryToText(const std::string& binary)
{
    plat::TStringStream in(binary);
    plat::TStringStream out("");
    prObjectBinaryToText(in, out);
    return out.DataString();
}

// The binary form of one property value, written alone.
template <typename Write>
std::string Value(Write write)
{
    plat::TStringStream out("");
    TprComponentWriter w(out);
    write(w);
    return out.DataString();
}

std::string Hex(const std::string& bytes)
{
    static const char* d = "0123456789ABCDEF";
    std::string s;
    for (unsigned char c : bytes) {
        s += d[c >> 4];
        s += d[c & 15];
    }
    return s;
}

} // namespace

TEST(ComponentStream, IntegersTakeTheSmallestTypeAndStringsTheirLength)
{
    const struct {
        int64_t value;
        const char* hex;
    } ints[] = {{-100, "029C"}, {200, "03C800"}, {70000, "0470110100"}, {127, "027F"}, {-32768, "030080"},
                {5000000000LL, "1300F2052A01000000"}};
    for (const auto& c : ints)
        EXPECT_EQ(Hex(Value([&](TprComponentWriter& w) { w.WriteInteger(c.value); })), c.hex) << c.value;

    EXPECT_EQ(Hex(Value([](TprComponentWriter& w) { w.WriteString("Ab"); })), "06024162");
    const std::string long256(256, 'x');
    const std::string encoded = Value([&](TprComponentWriter& w) { w.WriteString(long256); });
    EXPECT_EQ(Hex(encoded.substr(0, 5)), "0C00010000");
    EXPECT_EQ(encoded.size(), 5u + 256u);
    // Polish letters go out as CP1250 bytes; a text the code page cannot hold as a wide string.
    EXPECT_EQ(Hex(Value([](TprComponentWriter& w) { w.WriteString("ł"); })), "0601B3");
    EXPECT_EQ(Hex(Value([](TprComponentWriter& w) { w.WriteString("€Ж"); })), "1202000000AC201604");
    EXPECT_EQ(Hex(Value([](TprComponentWriter& w) { w.WriteIdent("true"); })), "09");
    EXPECT_EQ(Hex(Value([](TprComponentWriter& w) { w.WriteFloat(1.5); })), "0500000000000000C0FF3F");
    EXPECT_EQ(Hex(Value([](TprComponentWriter& w) { w.WriteSet({"a", "bc"}); })), "0B0161026263" "00");

    uint8_t ext[10];
    for (double v : {0.0, -2.0, 1e-300, 123456.789, 3.0e300}) {
        prDoubleToExtended(v, ext);
        EXPECT_EQ(prExtendedToDouble(ext), v);
    }
}

TEST(ComponentStream, GoldenCasesConvertBothWaysByteForByte)
{
    const std::string text = Golden("stream_cases.txt");
    const std::string binary = Golden("stream_cases.bin");
    EXPECT_EQ(Hex(TextToBinary(text)), Hex(binary));
    EXPECT_EQ(BinaryToText(binary), text);
}

TEST(ComponentStream, TextFormDetails)
{
    // A nameless root; It's; a wide string; a string of exactly 64 characters stays on its line.
    const std::string text = "object TprX\r\n"
                             "  A = 'It'#39's'\r\n"
                             "  PageScaleInfo.FitObjects = False\r\n" // a name longer than 19 characters
                             "  B = 'Zażółć'\r\n"
                             "  C = '" + std::string(64, 'q') + "'\r\n"
                             "end\r\n";
    const std::string binary = TextToBinary(text);
    EXPECT_EQ(binary.substr(0, 10), std::string("TPF0\x04TprX\x00", 10));
    EXPECT_EQ(BinaryToText(binary), text);

    // Lower case keywords and identifiers, "+" joined pieces and a #code above 127.
    const std::string loose = "OBJECT n: TprX\n a = 'x' +\n 'y'\n b = TRUE\n c = 'p'#322\n End\n";
    const std::string back = BinaryToText(TextToBinary(loose));
    EXPECT_EQ(back, "object n: TprX\r\n  a = 'xy'\r\n  b = True\r\n  c = 'p'#322\r\nend\r\n");
}

TEST(ComponentStream, MalformedStreamsRaiseClearErrors)
{
    const std::string good = TextToBinary("object TprX\r\n  A = 1\r\nend\r\n");
    const std::string cases[] = {
        "TPF1" + good.substr(4),                       // wrong signature
        good.substr(0, good.size() - 3),               // ends early
        good.substr(0, 12) + "\x63" + good.substr(13), // a type byte outside the table
    };
    for (const std::string& bad : cases)
        EXPECT_THROW(BinaryToText(bad), plat::EReadError) << Hex(bad);
    for (const char* text : {"object X\r\n  A = \r\nend", "object X\r\n  A = 'unterminated\r\nend\r\n",
                             "thing X\r\nend\r\n", "object X\r\n  A = 1\r\n"}) {
        try {
            TextToBinary(text);
            ADD_FAILURE() << text;
        } catch (const plat::EReadError& e) {
            EXPECT_NE(e.Message().find("line"), std::string::npos) << e.Message();
        }
    }
}

// Components.

TEST(ComponentStream, ComponentTreeWritesOnlyNonDefaultValuesAndReadsBack)
{
    TestReport t;
    TprObj* a = t.AddObj("Memo1", 10, 20, 110, 40);
    TprObj* b = t.AddObj("Memo2", 10, 50, 110, 60);
    bool changed = false;
    b->DsgnAddLink(a, TprObj::ltTop, changed);
    b->HeightMode = TprObj::prrmHeightSum;
    auto* v = static_cast<testsupport::TprTestObjRecVersion*>(a->DRec()->Versions()->Add());
    v->Formula = "[Page] = 1";
    v->Text = "Strona ł";

    plat::TStringStream binary("");
    TprComponentWriter(binary).WriteRootComponent(t.Report.get());
    binary.SetPosition(0);
    const std::string text = BinaryToText(binary.DataString());
    const size_t page = text.find("  object Page1: TprTestPage\r\n");
    ASSERT_NE(page, std::string::npos);
    EXPECT_EQ(text.substr(0, 38), "object TprTestReport\r\n  SystemInfo = (");
    EXPECT_EQ(text.substr(page), "  object Page1: TprTestPage\r\n"
                    "    object Band1: TprTestBand\r\n"
                    "      object Memo1: TprTestObj\r\n"
                    "        dRec.Versions = <\r\n"
                    "          item\r\n"
                    "            Visible = True\r\n"
                    "          end\r\n"
                    "          item\r\n"
                    "            Formula = '[Page] = 1'\r\n"
                    "            Visible = True\r\n"
                    "            Text = 'Strona \xB3'\r\n"
                    "          end>\r\n"
                    "        dRec.Left = 10\r\n"
                    "        dRec.Top = 20\r\n"
                    "        dRec.Right = 110\r\n"
                    "        dRec.Bottom = 40\r\n"
                    "      end\r\n"
                    "      object Memo2: TprTestObj\r\n"
                    "        HeightMode = prrmHeightSum\r\n"
                    "        dRec.Versions = <\r\n"
                    "          item\r\n"
                    "            Visible = True\r\n"
                    "          end>\r\n"
                    "        dRec.Left = 10\r\n"
                    "        dRec.Top = 50\r\n"
                    "        dRec.Right = 110\r\n"
                    "        dRec.Bottom = 60\r\n"
                    "        TopObjs = (\r\n"
                    "          'Memo1')\r\n"
                    "      end\r\n"
                    "    end\r\n"
                    "  end\r\n"
                    "end\r\n");

    // Read back into a new report: objects, versions, links; an old "Visible" is accepted.
    const std::string withVisible = [&] {
        std::string s = text;
        s.insert(s.find("        dRec.Left = 10\r\n        dRec.Top = 50"), "        Visible = True\r\n");
        return s;
    }();
    TprCustomReport copy;
    plat::TStringStream in(TextToBinary(withVisible));
    TprComponentReader(in).ReadRootComponent(&copy);
    auto* memo2 = qobject_cast<TprObj*>(copy.FindComponent("Memo2"));
    auto* memo1 = qobject_cast<TprObj*>(copy.FindComponent("Memo1"));
    ASSERT_TRUE(memo1 && memo2);
    EXPECT_EQ(memo2->Band(), copy.FindComponent("Band1"));
    EXPECT_EQ(memo2->HeightMode, TprObj::prrmHeightSum);
    ASSERT_EQ(memo2->TopObjs.Count(), 1);
    EXPECT_EQ(memo2->TopObjs.GetItem(0), memo1);
    ASSERT_EQ(memo1->DRec()->Versions()->Count(), 2);
    EXPECT_EQ(static_cast<testsupport::TprTestObjRecVersion*>(memo1->DRec()->Version(1))->Text, "Strona ł");
    EXPECT_EQ(memo1->DRec()->Bottom, 40);

    // Written again, it is the same stream (the "Visible" is not written back).
    plat::TStringStream again("");
    TprComponentWriter(again).WriteRootComponent(&copy);
    EXPECT_EQ(again.DataString(), binary.DataString());
}

TEST(ComponentStream, UnknownClassOrPropertyRaisesAndKeepsWhatWasRead)
{
    testsupport::RegisterTestKind();
    const std::string unknownClass = "object TprTestReport\r\n"
                                     "  object Page1: TprTestPage\r\n"
                                     "    object Band1: TprTestBand\r\n    end\r\n"
                                     "    object X: TprNoSuchBand\r\n    end\r\n"
                                     "  end\r\n"
                                     "end\r\n";
    TprCustomReport r1;
    plat::TStringStream in1(TextToBinary(unknownClass));
    try {
        TprComponentReader(in1).ReadRootComponent(&r1);
        ADD_FAILURE();
    } catch (const plat::EClassNotFound& e) {
        EXPECT_EQ(e.Message(), "Class TprNoSuchBand not found");
    }
    EXPECT_NE(r1.FindComponent("Band1"), nullptr);

    const std::string unknownProp = "object TprTestReport\r\n"
                                    "  object Page1: TprTestPage\r\n"
                                    "    object Band1: TprTestBand\r\n      Colour = 5\r\n    end\r\n"
                                    "  end\r\n"
                                    "end\r\n";
    TprCustomReport r2;
    plat::TStringStream in2(TextToBinary(unknownProp));
    try {
        TprComponentReader(in2).ReadRootComponent(&r2);
        ADD_FAILURE();
    } catch (const plat::EPropertyError& e) {
        EXPECT_EQ(e.Message(), "Property Colour does not exist");
    }
}

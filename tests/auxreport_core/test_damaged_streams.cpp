// Damaged and hostile component streams, templates and prepared reports of the auxiliary
// generator: each is refused with its read error, quickly and in little memory. Every case runs
// in a child process with its address space limited, so a reader that runs away (or off its
// stack) fails the case instead of the test program.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "auxreport/core/generation/values.h"
#include "auxreport/core/model/component_stream.h"
#include "generation_fixture.h"
#include "platform/rtl/streams.h"
#include "support/limited_run.h"
#include "support/pg_cluster.h"

using namespace auxreport;

namespace {

constexpr long kMemoryMegabytes = 100;
constexpr unsigned kSeconds = 20; // of processor time, far beyond what a refusal takes; only a hang reaches it

std::string DataFile(const std::string& name)
{
    std::ifstream in(testsupport::PgCluster::sourceDir() + "/tests/auxreport_core/data/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_FALSE(s.str().empty()) << name;
    return s.str();
}

// A report component nested levels deep, in the binary form.
std::string DeepBinary(int levels)
{
    std::string s = "TPF0\x09TprReport";
    s += '\0';
    s += '\0'; // no properties
    for (int i = 0; i < levels; ++i) {
        s += "\x08TprGroup";
        s += '\0';
        s += '\0';
    }
    return s + std::string(static_cast<size_t>(levels) + 1, '\0');
}

std::string DeepText(int levels)
{
    std::string s = "object TprReport\r\n";
    for (int i = 0; i < levels; ++i)
        s += "object TprGroup\r\n";
    for (int i = 0; i <= levels; ++i)
        s += "end\r\n";
    return s;
}

// The work's error text, or why it ended otherwise.
std::string StreamErrorOf(const std::function<void()>& work)
{
    const testsupport::LimitedRunResult r = testsupport::RunLimited(
        [&] {
            try {
                work();
                return std::string("read");
            } catch (const plat::Exception& e) {
                return e.Message();
            }
        },
        kMemoryMegabytes, kSeconds);
    return r.Finished ? r.Text : "FAILED: " + r.Failure;
}

void LoadTemplate(const std::string& bytes, bool binary)
{
    TprReport report;
    plat::TStringStream in(bytes);
    report.LoadTemplateFromStream(in, binary);
}

void LoadPrepared(const std::string& bytes)
{
    TprReport report;
    plat::TStringStream in(bytes);
    report.LoadPreparedReport(in);
}

void ToText(const std::string& bytes)
{
    plat::TStringStream in(bytes), out;
    prObjectBinaryToText(in, out);
}

// The binary form of a text stream.
std::string Binary(const std::string& text)
{
    plat::TStringStream in(text), out;
    prObjectTextToBinary(in, out);
    return out.DataString();
}

void ToBinary(const std::string& text)
{
    Binary(text);
}

const std::string kTooDeep = "Invalid stream format: nested deeper than 256 levels";

} // namespace

TEST(DamagedStreams, EachHostileInputGivesItsReadError)
{
    prInitReportCore();
    const std::string widePr = DataFile("wide_string.pr");
    const std::string wideTemplate = DataFile("wide_string.bin");
    const std::string longNumber = DataFile("long_number.txt");
    const std::string deepBinary = DeepBinary(50000);
    const std::string deepText = DeepText(50000);
    const std::string replacedItem = DataFile("reference_in_replaced_item.txt");
    const std::string replacedItemFound = DataFile("reference_in_replaced_item_found.txt");
    const struct {
        const char* what;
        std::function<void()> work;
        std::string error;
    } cases[] = {
        // A wide string of 2^31 + 1 characters: its byte count wrapped to 2 in 32 bits.
        {"prepared report with a huge wide string", [&] { LoadPrepared(widePr); }, "Invalid stream format"},
        {"binary template with a huge wide string", [&] { LoadTemplate(wideTemplate, true); },
         "Invalid stream format"},
        {"text of a binary template with a huge wide string", [&] { ToText(wideTemplate); },
         "Invalid stream format"},
        {"text template with a 30-digit number", [&] { LoadTemplate(longNumber, false); },
         "Invalid text stream (line 3, position 10): integer out of range: 123456789012345678901234567890"},
        {"binary template nested 50,000 levels", [&] { LoadTemplate(deepBinary, true); }, kTooDeep},
        {"text of a binary stream nested 50,000 levels", [&] { ToText(deepBinary); }, kTooDeep},
        {"text template nested 50,000 levels", [&] { LoadTemplate(deepText, false); }, kTooDeep},
        {"binary of a text stream nested 50,000 levels", [&] { ToBinary(deepText); }, kTooDeep},
        {"list values nested 50,000 levels",
         [&] { ToBinary("object TprReport\r\n  X = " + std::string(50000, '(') + std::string(50000, ')') + "\r\nend\r\n"); },
         kTooDeep},
        // A reference by name in an item of a collection that the template gives again: the item
        // is freed with the first collection before the references are set.
        {"text template giving a collection again after a reference in its item",
         [&] { LoadTemplate(replacedItem, false); }, "read"},
        {"binary template giving a collection again after a reference in its item",
         [&] { LoadTemplate(Binary(replacedItem), true); }, "read"},
        {"damaged text template giving a collection again after a reference in its item",
         [&] { LoadTemplate(replacedItemFound, false); }, "read"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StreamErrorOf(c.work), c.error) << c.what;
}

// A collection given twice keeps the second; the group named in an item of the first goes with
// that item and is set on nothing (once it was set through the freed item, and so on the item
// that took its memory).
TEST(DamagedStreams, ACollectionGivenAgainDropsTheReferencesOfTheItemsItReplaced)
{
    prInitReportCore();
    TprReport report;
    plat::TStringStream in(DataFile("reference_in_replaced_item.txt"));
    report.LoadTemplateFromStream(in, false);
    ASSERT_EQ(report.Values()->Count(), 1);
    EXPECT_EQ(report.Values()->GetItem(0)->Name(), "Total");
    EXPECT_EQ(report.Values()->GetItem(0)->Group(), nullptr);
    EXPECT_NE(report.FindComponent("Kind"), nullptr);
}

TEST(DamagedStreams, NestingWithinTheLimitStillReads)
{
    prInitReportCore();
    // 200 levels of lists read and convert both ways.
    const std::string text =
        "object TprReport\r\n  Title = 'x'\r\n  Tag = " + std::string(200, '(') + "1" + std::string(200, ')') + "\r\nend\r\n";
    plat::TStringStream in(text), binary;
    ASSERT_NO_THROW(prObjectTextToBinary(in, binary));
    binary.SetPosition(0);
    plat::TStringStream back;
    ASSERT_NO_THROW(prObjectBinaryToText(binary, back));
    EXPECT_NE(back.DataString().find("Title = 'x'"), std::string::npos);
}

TEST(DamagedStreams, GroupedTemplateReloadsAndGoesCleanly)
{
    // Destroying a report whose detail band lists groups tells the band of each going group.
    testsupport::ReportBuilder b;
    testsupport::AddGroupsTemplate(b);
    plat::TStringStream text;
    b.Report.SaveTemplateToStream(text, false);
    {
        TprReport copy;
        text.SetPosition(0);
        copy.LoadTemplateFromStream(text, false);
        plat::TStringStream again;
        copy.SaveTemplateToStream(again, false);
        EXPECT_EQ(again.DataString(), text.DataString());
    }
}

#include <gtest/gtest.h>

#include <QFile>
#include <fstream>

#include "auxreport/core/banded/bands.h"
#include "auxreport/core/banded/page.h"
#include "auxreport/core/banded/report.h"
#include "auxreport/core/startup.h"
#include "platform/component/classes.h"
#include "platform/rtl/streams.h"
#include "report_model_fixture.h"
#include "support/temp_dir.h"

using namespace auxreport;

namespace {

// A template with a title, page header and footer, a detail band with two nested groups and
// their header and footer bands, a detail header and linked objects.
struct Template {
    TprReport report;
    TprPage* page = nullptr;
    TprHDetailBand* detail = nullptr;

    explicit Template(int ppi = 96)
    {
        prInitReportCore();
        testsupport::RegisterTestKind();
        report.SetScreenPixelsPerInch(ppi, ppi);
        report.SetName("Report1");
        report.Title = "Spis środków";
        report.Copies = 2;
        page = static_cast<TprPage*>(report.InsertPage(0));
        page->SetName("prPage1");
        page->SetlMargin(12.5);
        page->PageScaleInfo()->FitObjects = false;
        auto* title = AddBand<TprHTitleBand>("Title", 40);
        AddBand<TprHPageHeaderBand>("PageHeader", 20)->PrintOnFirstPage = true;
        AddBand<TprHPageFooterBand>("PageFooter", 20);
        detail = AddBand<TprHDetailBand>("Detail", 18);
        detail->DataSetName = "Cards";
        auto* dh = AddBand<TprHDetailHeaderBand>("DetailHeader", 18);
        dh->SetDetailBand(detail);
        dh->ReprintOnEachPage = true;
        auto* outer = AddGroup("GroupRoom", "Cards.Room");
        auto* inner = AddGroup("GroupKind", "Cards.Kind");
        AddBand<TprHGroupHeaderBand>("RoomHeader", 20)->SetGroup(outer);
        AddBand<TprHGroupFooterBand>("RoomFooter", 20)->SetGroup(outer);
        AddBand<TprHGroupHeaderBand>("KindHeader", 20)->SetGroup(inner);
        AddBand<TprHGroupFooterBand>("KindFooter", 20)->SetGroup(inner);

        TprObj* name = AddObj(title, "TitleText", 0, 0, 400, 30);
        TprObj* below = AddObj(title, "TitleBelow", 0, 30, 400, 40);
        bool changed = false;
        below->DsgnAddLink(name, TprObj::ltTop, changed);
        title->ResizeObjs.Add(name);
        title->ResizeMode = TprBand::prbrmMaxResizeObj;
        AddObj(detail, "Value", 10, 2, 200, 16);
    }

    template <class Band>
    Band* AddBand(const std::string& name, int size)
    {
        auto* band = new Band(&report);
        band->SetName(name);
        band->SetPage(page);
        band->Height = size;
        return band;
    }
    TprGroup* AddGroup(const std::string& name, const std::string& valid)
    {
        auto* g = new TprGroup(&report);
        g->SetName(name);
        g->Valid = valid;
        g->SetDetailBand(detail);
        return g;
    }
    TprObj* AddObj(TprBand* band, const std::string& name, int l, int t, int r, int b)
    {
        auto* obj = new testsupport::TprTestObj(&report);
        obj->SetName(name);
        obj->SetBand(band);
        obj->DRec()->SetRect(l, t, r, b);
        return obj;
    }
};

std::string Save(TprCustomReport& report, bool binary)
{
    plat::TStringStream s("");
    report.SaveTemplateToStream(s, binary);
    return s.DataString();
}

void Load(TprCustomReport& report, const std::string& bytes, bool binary)
{
    plat::TStringStream s(bytes);
    report.LoadTemplateFromStream(s, binary);
}

} // namespace

TEST(ReportTemplate, TextFormHasANamelessRootAndTheReportKeepsItsName)
{
    Template t;
    const std::string text = Save(t.report, false);
    EXPECT_EQ(text.substr(0, 18), "object TprReport\r\n");
    EXPECT_EQ(t.report.Name(), "Report1");
    EXPECT_NE(text.find("  Title = 'Spis \x9Crodk\xF3w'\r\n"), std::string::npos); // CP1250
    EXPECT_NE(text.find("  SystemInfo = (\r\n"), std::string::npos);
    EXPECT_NE(text.find("  LOGPIXELSX = 96\r\n  LOGPIXELSY = 96\r\n"), std::string::npos);
    EXPECT_NE(text.find("  object prPage1: TprPage\r\n"), std::string::npos);
    EXPECT_NE(text.find("    object Title: TprHTitleBand\r\n      ResizeMode = prbrmMaxResizeObj\r\n"
                        "      Height = 40\r\n      ResizeObjs = (\r\n        'TitleText')\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("      DetailBand = Detail\r\n"), std::string::npos);
    EXPECT_NE(text.find("      Groups = (\r\n        'GroupRoom'\r\n        'GroupKind')\r\n"), std::string::npos);
    EXPECT_NE(text.find("  object GroupKind: TprGroup\r\n    Valid = 'Cards.Kind'\r\n    DetailBand = Detail\r\n"),
              std::string::npos);
    // No defaults: the page footer's PrintOnLastPage (True) and the band's Visible are not written.
    EXPECT_EQ(text.find("PrintOnLastPage"), std::string::npos);
    EXPECT_EQ(text.find("Visible = True\r\n      Height"), std::string::npos);
    const std::string binary = Save(t.report, true);
    EXPECT_EQ(binary.substr(0, 15), std::string("TPF0\x09TprReport\x00", 15));
}

TEST(ReportTemplate, TextBinaryTextRoundTripIsByteIdentical)
{
    Template t;
    const std::string text1 = Save(t.report, false);
    TprReport r2;
    Load(r2, text1, false);
    const std::string binary = Save(r2, true);
    TprReport r3;
    Load(r3, binary, true);
    EXPECT_EQ(Save(r3, false), text1);

    // References and lists came back.
    auto* detail = qobject_cast<TprHDetailBand*>(r3.FindComponent("Detail"));
    ASSERT_NE(detail, nullptr);
    ASSERT_EQ(detail->Lists.Groups.size(), 2u);
    EXPECT_EQ(detail->Lists.Groups[0]->Name(), "GroupRoom");
    EXPECT_EQ(detail->Lists.Bands.Count(), 1);
    auto* header = qobject_cast<TprHDetailHeaderBand*>(r3.FindComponent("DetailHeader"));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->DetailBand(), detail);
    EXPECT_EQ(header->GetCaption(), "Detail header (Detail)");
    auto* roomFooter = qobject_cast<TprHGroupFooterBand*>(r3.FindComponent("RoomFooter"));
    EXPECT_EQ(roomFooter->GetCaption(), "Group footer (GroupRoom,Detail)");
    auto* title = qobject_cast<TprBand*>(r3.FindComponent("Title"));
    ASSERT_EQ(title->ResizeObjs.Count(), 1);
    EXPECT_EQ(title->ResizeObjs.GetItem(0)->Name(), "TitleText");
    auto* below = qobject_cast<TprObj*>(r3.FindComponent("TitleBelow"));
    ASSERT_EQ(below->TopObjs.Count(), 1);
    EXPECT_EQ(r3.GetPagesCount(), 1);
    auto* page = static_cast<TprPage*>(r3.GetPage(0));
    EXPECT_EQ(page->lMargin(), 12.5);
    EXPECT_FALSE(page->PageScaleInfo()->FitObjects);
    EXPECT_EQ(page->Bands().Count(), 9);
    EXPECT_EQ(r3.Title, "Spis środków");
    EXPECT_EQ(r3.Copies, 2);
}

TEST(ReportTemplate, BandTypesComeFromTheClassNames)
{
    prInitReportCore();
    TprReport report;
    for (int i = 0; i < kBandTypeCount; ++i) {
        const auto type = static_cast<TprBandType>(i);
        std::unique_ptr<plat::TComponent> band(plat::CreateComponent(TprReport::GetBandClass(type), nullptr));
        auto* b = qobject_cast<TprBand*>(band.get());
        ASSERT_NE(b, nullptr) << TprReport::GetBandClass(type);
        EXPECT_EQ(b->BandType(), type);
    }
    EXPECT_EQ(TprReport::GetBandClass(btvGroupFooter), "TprVGroupFooterBand");
    EXPECT_EQ(prBandTypeCaption(btvDetailHeader), "Vertical detail header");

    // Titles, summaries and page headers and footers are unique per page and direction.
    Template t;
    auto* second = new TprHTitleBand(&t.report);
    EXPECT_THROW(second->CheckUnique(t.page), plat::Exception);
    auto* vtitle = new TprVTitleBand(&t.report);
    EXPECT_NO_THROW(vtitle->CheckUnique(t.page));
    auto* detail2 = new TprHDetailBand(&t.report);
    EXPECT_NO_THROW(detail2->CheckUnique(t.page));
}

TEST(ReportTemplate, DamagedOrUnknownTemplateKeepsThePreviousOne)
{
    Template t;
    const std::string good = Save(t.report, false);
    TprReport target;
    Load(target, good, false);
    const int components = target.ComponentCount();

    std::string unknown = good;
    unknown.replace(unknown.find("TprHTitleBand"), 13, "TprHTitelBand");
    std::string damaged = Save(t.report, true);
    damaged.resize(damaged.size() / 2);
    const struct {
        std::string bytes;
        bool binary;
        const char* message;
    } cases[] = {
        {unknown, false, "Class TprHTitelBand not found"},
        {damaged, true, "Invalid stream format"},
        {"object TprReport\r\n  Colour = 1\r\nend\r\n", false, "Property Colour does not exist"},
        // A vertical detail band's names must resolve.
        {"object TprReport\r\n  object Page1: TprPage\r\n    object Column: TprVDetailBand\r\n"
         "      Groups = (\r\n        'NoSuchGroup')\r\n    end\r\n  end\r\nend\r\n",
         false, "Group [NoSuchGroup] not found"},
    };
    for (const auto& c : cases) {
        try {
            Load(target, c.bytes, c.binary);
            ADD_FAILURE() << c.message;
        } catch (const plat::Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        EXPECT_EQ(target.ComponentCount(), components);
        EXPECT_EQ(Save(target, false), good);
    }
}

TEST(ReportTemplate, TemplateSavedAt96IsRescaledWhenReadAt120)
{
    Template t(96);
    const std::string text = Save(t.report, false);
    TprReport at120;
    at120.SetScreenPixelsPerInch(120, 120);
    Load(at120, text, false);
    EXPECT_EQ(at120.StoredPixelsPerInchX(), 96);
    auto* title = qobject_cast<TprCustomHBand*>(at120.FindComponent("Title"));
    EXPECT_EQ(title->Height, 50); // 40 * 120 / 96
    auto* value = qobject_cast<TprObj*>(at120.FindComponent("Value"));
    EXPECT_EQ(value->DRec()->Left, 13); // 12.5 rounds away from zero
    EXPECT_EQ(value->DRec()->Right, 250);
    EXPECT_EQ(value->DRec()->Bottom, 20);

    // A density of 0, or none at all, counts as the screen's: nothing collapses.
    const std::string stored = "  LOGPIXELSX = 96\r\n  LOGPIXELSY = 96\r\n";
    for (const char* replacement : {"  LOGPIXELSX = 0\r\n  LOGPIXELSY = 0\r\n", ""}) {
        std::string zero = text;
        zero.replace(zero.find(stored), stored.size(), replacement);
        TprReport r;
        r.SetScreenPixelsPerInch(120, 120);
        Load(r, zero, false);
        auto* v = qobject_cast<TprObj*>(r.FindComponent("Value"));
        EXPECT_EQ(v->DRec()->Right, 200);
        EXPECT_EQ(v->DRec()->Bottom, 16);
    }
}

TEST(ReportTemplate, SystemInfoIsSkippedAndMayBeMissing)
{
    Template t;
    std::string text = Save(t.report, false);
    const size_t from = text.find("  SystemInfo = (");
    const size_t to = text.find(")\r\n", from) + 3;
    std::string without = text;
    without.erase(from, to - from);
    std::string other = text;
    other.replace(from, to - from, "  SystemInfo = (\r\n    'OS: something else'\r\n    '')\r\n");
    for (const std::string& variant : {without, other}) {
        TprReport r;
        Load(r, variant, false);
        EXPECT_EQ(Save(r, false), text);
    }
}

TEST(ReportTemplate, FilesAreWrittenBesideAndReadInEitherForm)
{
    Template t;
    testsupport::TempDir dir;
    const std::string file = dir.file("spis.prt");
    t.report.SaveTemplateToFile(file, false);
    TprReport text;
    text.LoadTemplateFromFile(file);
    EXPECT_EQ(text.GetPagesCount(), 1);
    t.report.SaveTemplateToFile(file, true);
    TprReport binary;
    binary.LoadTemplateFromFile(file);
    EXPECT_EQ(Save(binary, false), Save(t.report, false));

    // A failed save says so and leaves the old file whole.
    const std::string before = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    EXPECT_THROW(t.report.SaveTemplateToFile(dir.file("missing/spis.prt"), true), plat::EFCreateError);
    EXPECT_THROW(binary.LoadTemplateFromFile(dir.file("none.prt")), plat::EFOpenError);
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
}

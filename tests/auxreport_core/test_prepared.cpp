#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "generation_fixture.h"
#include "platform/rtl/streams.h"
#include "support/limited_folder.h"
#include "support/pg_cluster.h"
#include "support/temp_dir.h"

using namespace auxreport;
using testsupport::ReportBuilder;

namespace {

std::string Golden(const std::string& name)
{
    std::ifstream in(testsupport::PgCluster::sourceDir() + "/tests/auxreport_core/golden/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A report of three rows with memo texts and a page footer.
struct Small : ReportBuilder {
    Small()
    {
        auto* ds = new testsupport::TprMemoryDataset(&Report);
        ds->SetName("Cards");
        for (int i = 1; i <= 3; ++i)
            ds->Rows.push_back({{"Name", plat::Variant("Pozycja " + std::to_string(i))}});
        Page->SetlMargin(12.5);
        Page->SettMargin(7.25);
        auto* detail = AddBand<TprHDetailBand>("Detail", 20);
        detail->DataSetName = "Cards";
        AddMemo(detail, "Name", "[Cards.Name]", 0, 0, 200, 18);
        auto* footer = AddBand<TprHPageFooterBand>("Footer", 20);
        footer->PrintOnFirstPage = true;
        AddMemo(footer, "Page", "Strona [Page]", 0, 0, 200, 18);
    }
};

std::string SavePrepared(TprReport& report)
{
    plat::TStringStream s("");
    report.SavePreparedReport(s);
    return s.DataString();
}

void LoadPrepared(TprReport& report, const std::string& bytes)
{
    plat::TStringStream s(bytes);
    report.LoadPreparedReport(s);
}

} // namespace

TEST(PreparedReport, SavedReloadedAndSavedAgainIsByteIdentical)
{
    Small t;
    ASSERT_TRUE(t.Report.PrepareReport());
    const std::string first = SavePrepared(t.Report);
    EXPECT_EQ(first.substr(0, 8), std::string("\xFF\xFF\xFF\xFF\x03\x00\x00\x00", 8));
    TprReport back;
    back.SetScreenPixelsPerInch(96, 96);
    LoadPrepared(back, first);
    EXPECT_EQ(back.PreparedReportVersion(), 3);
    ASSERT_EQ(back.GetEndPagesCount(), 1);
    const TprEndPage& page = *back.GetEndPage(0);
    // Margins come back whole, and the objects keep their page order.
    EXPECT_EQ(page.PageInfo().lMargin(), 12.5);
    EXPECT_EQ(page.PageInfo().tMargin(), 7.25);
    EXPECT_EQ(ReportBuilder::Texts(page), ReportBuilder::Texts(*t.Report.GetEndPage(0)));
    EXPECT_EQ(ReportBuilder::Tops(page), ReportBuilder::Tops(*t.Report.GetEndPage(0)));
    EXPECT_EQ(SavePrepared(back), first);
}

TEST(PreparedReport, GoldenVersion2FileReadsBackAndRescales)
{
    prInitReportCore();
    const std::string v2 = Golden("prepared_v2.pr");
    ASSERT_EQ(v2.size(), 250u);
    for (int ppi : {96, 120}) {
        TprReport report;
        report.SetScreenPixelsPerInch(ppi, ppi);
        LoadPrepared(report, v2);
        EXPECT_EQ(report.PreparedReportVersion(), 2);
        ASSERT_EQ(report.GetEndPagesCount(), 1);
        const TprEndPage& page = *report.GetEndPage(0);
        EXPECT_EQ(page.PageInfo().Width(), 2100);
        EXPECT_EQ(page.PageInfo().lMargin(), 10.0); // version 2 kept only 4 bytes of 12.5
        EXPECT_EQ(ReportBuilder::Texts(page), (std::vector<std::string>{"Hello\r\nZażółć", "World"}));
        EXPECT_EQ(page.Objects[1]->DrawRect.Top, plat::MulDiv(60, ppi, 96));
        EXPECT_EQ(page.Objects[1]->DrawRect.Right, plat::MulDiv(238, ppi, 96));
    }
}

TEST(PreparedReport, OldStreamsWithoutHeaderAndDamagedStreams)
{
    prInitReportCore();
    // Version 0: no header, 80 bytes after the page info, the size from the paper table (A5).
    std::string v0;
    auto i32 = [&v0](int32_t v) { v0.append(reinterpret_cast<const char*>(&v), 4); };
    i32(1);
    i32(0), i32(0), i32(11);
    v0.push_back('\0');
    v0.append(16, '\0');
    v0.append(80, '\0');
    i32(0);
    TprReport old;
    LoadPrepared(old, v0);
    EXPECT_EQ(old.PreparedReportVersion(), 0);
    ASSERT_EQ(old.GetEndPagesCount(), 1);
    EXPECT_EQ(old.GetEndPage(0)->PageInfo().Width(), 1480);
    EXPECT_EQ(old.GetEndPage(0)->PageInfo().Height(), 2100);

    // A damaged stream raises and leaves the pages as they were; so does an unknown class.
    Small t;
    ASSERT_TRUE(t.Report.PrepareReport());
    const std::string good = SavePrepared(t.Report);
    std::string unknown = good;
    const size_t at = unknown.find("TprMemoObjRecVersion");
    unknown[at + 3] = 'X';
    for (const std::string& bad : {good.substr(0, good.size() - 7), unknown}) {
        EXPECT_THROW(LoadPrepared(t.Report, bad), plat::Exception);
        EXPECT_EQ(SavePrepared(t.Report), good);
        plat::TStringStream s(bad);
        EXPECT_THROW(t.Report.AppendPreparedReport(s), plat::Exception);
        EXPECT_EQ(t.Report.GetEndPagesCount(), 1);
    }
    // Appending a good stream adds its pages.
    plat::TStringStream again(good);
    t.Report.AppendPreparedReport(again);
    EXPECT_EQ(t.Report.GetEndPagesCount(), 2);
}

TEST(PreparedReport, FilesAreWrittenBesideTheTarget)
{
    Small t;
    ASSERT_TRUE(t.Report.PrepareReport());
    testsupport::TempDir dir;
    t.Report.SavePreparedReportToFile(dir.file("spis.pr"));
    TprReport back;
    back.LoadPreparedReportFromFile(dir.file("spis.pr"));
    EXPECT_EQ(back.GetEndPagesCount(), 1);
    EXPECT_THROW(t.Report.SavePreparedReportToFile(dir.file("no/such/spis.pr")), plat::EFCreateError);
    EXPECT_THROW(back.LoadPreparedReportFromFile(dir.file("none.pr")), plat::EFOpenError);
}

namespace {

// The files a report writes: its prepared pages and its template (text and binary).
struct ReportWriter {
    const char* name;
    std::function<void(TprReport&, const std::string&)> save;
};

const ReportWriter kReportWriters[] = {
    {"prepared", [](TprReport& r, const std::string& f) { r.SavePreparedReportToFile(f); }},
    {"template", [](TprReport& r, const std::string& f) { r.SaveTemplateToFile(f, false); }},
    {"binary template", [](TprReport& r, const std::string& f) { r.SaveTemplateToFile(f, true); }},
};

const std::string kOldFile = std::string("old file\r\n\x00\xff kept", 17);

// The write is refused with the target's name and the system's reason.
void ExpectRefused(const ReportWriter& w, TprReport& report, const std::string& target, int error)
{
    try {
        w.save(report, target);
        ADD_FAILURE() << w.name << ": saved";
    } catch (const plat::EFCreateError& e) {
        EXPECT_NE(e.Message().find("\"" + target + "\""), std::string::npos) << w.name << ": " << e.Message();
        EXPECT_NE(e.Message().find(std::strerror(error)), std::string::npos) << w.name << ": " << e.Message();
    }
}

// The old file is whole and nothing was left beside it.
void ExpectKept(const ReportWriter& w, const std::string& target)
{
    std::ifstream in(target, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kOldFile) << w.name;
    const std::filesystem::path folder = std::filesystem::path(target).parent_path();
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << w.name << ": " << entry.path();
}

} // namespace

TEST(PreparedReport, AReadOnlyTargetIsRefusedAndStaysWhole)
{
    Small t;
    ASSERT_TRUE(t.Report.PrepareReport());
    testsupport::TempDir dir;   // a writable folder: only the file says no
    for (const ReportWriter& w : kReportWriters) {
        const std::string target = dir.file(std::string(w.name) + ".out");
        std::ofstream(target, std::ios::binary) << kOldFile;
        std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
        ExpectRefused(w, t.Report, target, EACCES);
        ExpectKept(w, target);
    }
}

TEST(PreparedReport, AFullDiskSaysSoUnderTheTargetsNameAndKeepsTheOldFile)
{
    Small t;
    ASSERT_TRUE(t.Report.PrepareReport());
    for (const ReportWriter& w : kReportWriters) {
        for (size_t room : {size_t{0}, size_t{100}}) {   // full from the start, or full on the way
            testsupport::LimitedFolder folder(testsupport::LimitedFolder::Full);
            if (!folder.Usable())
                GTEST_SKIP() << "no way to fill a disk here";
            folder.Put("old.out", kOldFile);
            folder.Limit(room);
            ExpectRefused(w, t.Report, folder.file("old.out"), folder.Error());
            folder.Lift();
            ExpectKept(w, folder.file("old.out"));
        }
    }
}

// What a generated instance keeps when it stays plain: its lines in a compact form, the record
// it shares with the other instances of its object, and the pages built of such instances
// through a print.
#include <gtest/gtest.h>

#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include "auxreport/core/banded/memo.h"
#include "auxreport/core/model/gen_rec.h"
#include "generation_fixture.h"
#include "print_fixture.h"
#include "report_model_fixture.h"

#include "support/tool_run.h"

using namespace auxreport;

namespace {

std::string JoinedLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\n" : "") + lines[i];
    return text;
}

} // namespace

// Lines of every length around the room kept in place come back as they were taken, through
// copies, moves and assignments over texts of either kind.
TEST(PlainVersionData, LinesComeBackAsTheyWereTaken)
{
    const std::string fourteen(14, 'x'), fifteen(15, 'y'), polish = "Zażółć gęślą jaźń"; // 17 bytes
    const std::vector<std::vector<std::string>> cases = {
        {},
        {""},
        {"", ""},
        {"001"},
        {fourteen},
        {fifteen},
        {polish},
        {"Krzesło", "", "nr 7"},
        {std::string(300, 'z'), "koniec"},
        {"", "", ""},
    };
    const TprPlainVersionData longOne = [&] {
        TprPlainVersionData d;
        std::vector<std::string> lines = {std::string(40, 'q')};
        d.TakeLines(lines);
        return d;
    }();
    for (const std::vector<std::string>& lines : cases) {
        SCOPED_TRACE(JoinedLines(lines) + " (" + std::to_string(lines.size()) + " lines)");
        std::vector<std::string> taken = lines;
        TprPlainVersionData data;
        data.TakeLines(taken);
        data.NotFullyCalculated = lines.size() % 2 == 1;
        EXPECT_TRUE(taken.empty());
        EXPECT_EQ(data.LineCount(), static_cast<int>(lines.size()));
        EXPECT_EQ(data.Text(), JoinedLines(lines));
        std::vector<std::string> back = {"stale"};
        data.PutLines(back);
        EXPECT_EQ(back, lines);

        TprPlainVersionData copy(data);
        TprPlainVersionData assigned = longOne; // a text of its own block, replaced
        assigned = data;
        TprPlainVersionData moved(std::move(copy));
        TprPlainVersionData moveAssigned = longOne;
        moveAssigned = std::move(assigned);
        for (const TprPlainVersionData* d : {&data, &moved, &moveAssigned}) {
            std::vector<std::string> again;
            d->PutLines(again);
            EXPECT_EQ(again, lines);
            EXPECT_EQ(d->NotFullyCalculated, data.NotFullyCalculated);
        }
        // Taking lines again replaces what was kept.
        std::vector<std::string> other = {"inne"};
        moved.TakeLines(other);
        EXPECT_EQ(moved.Text(), "inne");
        EXPECT_EQ(moved.LineCount(), 1);
    }
    EXPECT_EQ(longOne.Text(), std::string(40, 'q'));
}

// A memo version gives its lines out as plain data and takes the design's lines again, one
// instance after the other: whatever the lines before, it holds none once they are given out,
// and exactly the assigned ones after.
TEST(PlainVersionData, AMemoVersionTakesEachInstancesLinesAfresh)
{
    const std::vector<std::vector<std::string>> designs = {
        {"[:<### ### ##0.00>qZest.Cena]"},
        {"a", "bb", "[qZest.Opis] and a text longer than the room in place"},
        {},
        {""},
        {"Zażółć gęślą jaźń"},
        {"x", "", "", "y"},
        {"[:<### ### ##0.00>qZest.Cena]"},
    };
    TprMemoObjRecVersion instance;
    for (int round = 0; round < 2; ++round)
        for (const std::vector<std::string>& lines : designs) {
            SCOPED_TRACE(JoinedLines(lines));
            TprMemoObjRecVersion design;
            design.Memo.Lines = lines;
            design.NotFullyCalculated = lines.size() == 1;
            instance.AssignPlainData(design);
            EXPECT_EQ(instance.Memo.Lines, lines);
            EXPECT_EQ(instance.NotFullyCalculated, design.NotFullyCalculated);
            instance.Memo.Lines.push_back("expanded " + std::to_string(lines.size()));
            TprPlainVersionData data;
            instance.TakePlainData(data);
            EXPECT_TRUE(instance.Memo.Lines.empty());
            std::vector<std::string> expected = lines;
            expected.push_back("expanded " + std::to_string(lines.size()));
            EXPECT_EQ(data.Text(), JoinedLines(expected));
            EXPECT_EQ(data.NotFullyCalculated, design.NotFullyCalculated);
        }
}

// The shared record lives as long as any reference to it, copied or moved, and goes with the
// last one.
TEST(PlainVersionData, SharedRecordGoesWithItsLastReference)
{
    auto rec = std::make_unique<testsupport::TprTestObjRec>();
    bool freed = false;
    QObject::connect(rec.get(), &QObject::destroyed, [&] { freed = true; });
    const TprObjRec* address = rec.get();
    TprSharedObjRec first(std::move(rec));
    TprSharedObjRec second = first;
    TprSharedObjRec third = std::move(second);
    EXPECT_FALSE(second);
    EXPECT_EQ(third.get(), address);
    first.reset();
    EXPECT_FALSE(first);
    EXPECT_FALSE(freed);
    TprSharedObjRec fourth;
    fourth = third;
    third = TprSharedObjRec();
    EXPECT_FALSE(freed);
    EXPECT_EQ(&*fourth, address);
    fourth = TprSharedObjRec();
    EXPECT_TRUE(freed);
}

// Generated pages of long and multi-line texts print whole and keep their instances plain and
// their texts after the print; an instance given preview user data keeps it on its page.
TEST(PlainVersionData, PlainPagesPrintAndKeepTheirTexts)
{
    VUSKAN_NEEDS_TOOLS("pdftotext");
    prInitReportCore();
    printtest::PdfPrinterFolder folder;
    testsupport::ReportBuilder t;
    auto* cards = new testsupport::TprMemoryDataset(&t.Report);
    cards->SetName("Cards");
    for (int i = 1; i <= 90; ++i)
        cards->Rows.push_back({{"Name", plat::Variant("Krzesło biurowe obrotowe nr " + std::to_string(i))},
                               {"N", plat::Variant(i)}});
    auto* detail = t.AddBand<TprHDetailBand>("Detail", 40);
    detail->DataSetName = "Cards";
    t.AddMemo(detail, "Name", "[Cards.Name]", 0, 0, 300, 18);
    TprMemoObj* two = t.AddMemo(detail, "Two", "poz. [Cards.N]", 300, 0, 400, 36);
    two->DefaultMemoVersion()->Memo.SetText("poz. [Cards.N]\nszt. 1");
    t.AddMemo(detail, "Three", "", 400, 0, 500, 36)->DefaultMemoVersion()->Memo.SetText("[Cards.N]\n\nkoniec");
    std::vector<TprPreviewUserData*> given;
    t.Report.OnPreviewGetUserData = [&](TprCustomReport*, TprObj* obj, TprObjRec*, TprPreviewUserData*& data) {
        if (obj != two)
            return;
        data = new TprPreviewUserData();
        data->SetUserData(static_cast<int>(given.size()));
        given.push_back(data);
    };
    t.Report.ShowProgress = false;
    ASSERT_TRUE(t.Report.PrepareReport());
    ASSERT_GT(t.Report.GetEndPagesCount(), 1);
    // The texts read as a print reads them, without keeping a version object; and the count
    // of plain instances.
    const auto pageTexts = [&] {
        std::vector<std::string> texts;
        for (int i = 0; i < t.Report.GetEndPagesCount(); ++i)
            for (const TprPageObject& obj : t.Report.GetEndPage(i)->Objects)
                obj.WithVersion([&](TprExObjRecVersion& v) {
                    texts.push_back(JoinedLines(dynamic_cast<TprMemoObjRecVersion&>(v).Memo.Lines));
                });
        return texts;
    };
    const auto plainCount = [&] {
        int plain = 0;
        for (int i = 0; i < t.Report.GetEndPagesCount(); ++i)
            for (const TprPageObject& obj : t.Report.GetEndPage(i)->Objects)
                plain += obj.IsPlain();
        return plain;
    };
    const std::vector<std::string> before = pageTexts();
    ASSERT_EQ(before.size(), 270u);
    EXPECT_EQ(before[0], "Krzesło biurowe obrotowe nr 1");
    EXPECT_EQ(before[268], "poz. 90\nszt. 1");
    EXPECT_EQ(before[269], "90\n\nkoniec");
    EXPECT_EQ(plainCount(), 180);
    ASSERT_TRUE(t.Report.PrintPreparedReport());
    EXPECT_EQ(pageTexts(), before);
    EXPECT_EQ(plainCount(), 180);
    // The instances given user data hold it, in the order they were made.
    std::vector<TprPreviewUserData*> held;
    for (int i = 0; i < t.Report.GetEndPagesCount(); ++i)
        for (const TprPageObject& obj : t.Report.GetEndPage(i)->Objects)
            if (!obj.IsPlain())
                held.push_back(obj->PreviewUserData);
    EXPECT_EQ(held, given);

    const std::vector<std::string> files = folder.Files();
    ASSERT_EQ(files.size(), 1u);
    std::string printed;
    for (const std::string& page : printtest::PdfPageTexts(files[0]))
        printed += page;
    for (int i = 1; i <= 90; ++i) {
        EXPECT_NE(printed.find("Krzesło biurowe obrotowe nr " + std::to_string(i) + " "), std::string::npos) << i;
        EXPECT_NE(printed.find("poz. " + std::to_string(i) + " "), std::string::npos) << i;
    }
}

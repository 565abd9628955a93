#include <gtest/gtest.h>

#include "generation_fixture.h"
#include "platform/data/ado_dataset.h"
#include "platform/data/connection.h"
#include "support/pg_cluster.h"

using namespace auxreport;
using testsupport::PgCluster;
using testsupport::ReportBuilder;

namespace {

// The cards of the in-memory tests, in a throwaway cluster.
class GenerationFromPostgres : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        PgCluster& pg = PgCluster::shared();
        pg.psql("CREATE DATABASE ewid");
        pg.psql(R"SQL(
CREATE TABLE karty (nr integer PRIMARY KEY, "Room" varchar(10), "Kind" varchar(40), "Name" varchar(60), "Price" integer);
INSERT INTO karty VALUES (1, 'A1', 'Biurko', 'Item 1', 10), (2, 'A1', 'Biurko', 'Item 2', 20),
                         (3, 'A1', 'Krzesło', 'Item 3', 30), (4, 'B2', 'Szafa', 'Item 4', 40),
                         (5, 'B2', 'Szafa', 'Item 5', 50);
CREATE TABLE pokoje AS SELECT 'R' || lpad(i::text, 2, '0') AS "Name", i AS "N" FROM generate_series(1, 40) AS i;
CREATE TABLE rodzaje AS SELECT 'K' || i AS "Name", i AS "F" FROM generate_series(1, 6) AS i;
)SQL",
                "ewid");
    }

    void SetUp() override
    {
        PgCluster& pg = PgCluster::shared();
        conn.SetConnectionString(pg.adoConnectionString("ewid"));
        conn.Open();
    }

    // A query of the report under a name.
    void Query(ReportBuilder& t, const std::string& name, const std::string& sql)
    {
        auto* q = new plat::TADOQuery(&t.Report);
        q->SetName(name);
        q->SetConnection(&conn);
        q->SetSQLText(sql);
    }

    plat::TADOConnection conn;
};

} // namespace

TEST_F(GenerationFromPostgres, GroupsAndSumsFromAQuery)
{
    ReportBuilder t;
    auto* q = new plat::TADOQuery(&t.Report);
    q->SetName("Cards");
    q->SetConnection(&conn);
    q->SetSQLText("SELECT \"Room\", \"Kind\", \"Name\", \"Price\" FROM karty ORDER BY nr");
    testsupport::AddGroupsTemplate(t);
    ASSERT_TRUE(t.Report.PrepareReport());
    ASSERT_EQ(t.Report.GetEndPagesCount(), 1);
    const std::vector<std::string> texts = ReportBuilder::Texts(*t.Report.GetEndPage(0));
    EXPECT_EQ(texts, (std::vector<std::string>{"Spis wyposażenia (1 str.)", "Strona 1 z 1", "Pokój A1 (razem 60)",
                                               "Biurko", "Item 1", "10", "Item 2", "20", "Suma Biurko: 30",
                                               "Krzesło", "Item 3", "30", "Suma Krzesło: 30", "Suma pokoju: 60",
                                               "Pokój B2 (razem 90)", "Szafa", "Item 4", "40", "Item 5", "50",
                                               "Suma Szafa: 90", "Suma pokoju: 90", "Ogółem: 150",
                                               "Razem na stronie: 150"}));
    // Generating again gives the same pages.
    ASSERT_TRUE(t.Report.PrepareReport());
    EXPECT_EQ(ReportBuilder::Texts(*t.Report.GetEndPage(0)), texts);
}

TEST_F(GenerationFromPostgres, CrossTabFromTwoQueries)
{
    ReportBuilder t;
    Query(t, "Rooms", "SELECT \"Name\", \"N\" FROM pokoje ORDER BY \"N\"");
    Query(t, "Kinds", "SELECT \"Name\", \"F\" FROM rodzaje ORDER BY \"F\"");
    testsupport::AddCrossTabTemplate(t);
    ASSERT_TRUE(t.Report.PrepareReport());
    // Two columns of pages by two rows of pages, numbered across first.
    ASSERT_EQ(t.Report.GetEndPagesCount(), 4);
    const std::vector<std::string> first = ReportBuilder::Placed(*t.Report.GetEndPage(0));
    EXPECT_EQ(first[0], "Pokój@38,38");
    EXPECT_EQ(first[4], "K4@378,38");
    EXPECT_EQ(first[9], "4@378,58"); // R01 x K4
    EXPECT_EQ(first.back(), "Strona 1 z 4@38,736");
    const std::vector<std::string> last = ReportBuilder::Placed(*t.Report.GetEndPage(3));
    EXPECT_EQ(last[0], "Pokój@38,38");
    EXPECT_EQ(last[1], "K5@138,38");
    // The totals row: K5 and K6 summed over the forty rooms.
    EXPECT_EQ(std::vector<std::string>(last.end() - 4, last.end()),
              (std::vector<std::string>{"Razem@38,198", "4100@138,198", "4920@218,198", "Strona 4 z 4@38,736"}));
}

TEST_F(GenerationFromPostgres, ColumnsFromAQuery)
{
    ReportBuilder t;
    Query(t, "Items", "SELECT \"Name\", \"Price\" FROM karty ORDER BY nr");
    testsupport::AddColumnsTemplate(t);
    ASSERT_TRUE(t.Report.PrepareReport());
    ASSERT_EQ(t.Report.GetEndPagesCount(), 1);
    EXPECT_EQ(ReportBuilder::Placed(*t.Report.GetEndPage(0)),
              (std::vector<std::string>{"Item 1@38,38", "Item 2@199,38", "Item 3@360,38", "Item 4@38,58",
                                        "Item 5@199,58", "Item 1@38,78", "Item 2@38,178", "Item 3@38,278",
                                        "Item 4@38,378", "Item 5@38,478", "Koniec@38,578"}));
}

TEST_F(GenerationFromPostgres, SubreportOverAQuery)
{
    ReportBuilder t;
    Query(t, "Rooms", "SELECT DISTINCT \"Room\" AS \"Name\" FROM karty ORDER BY 1");
    Query(t, "Items", "SELECT \"Name\", \"Price\" FROM karty ORDER BY nr");
    testsupport::AddSubReportTemplate(t);
    ASSERT_TRUE(t.Report.PrepareReport());
    ASSERT_EQ(t.Report.GetEndPagesCount(), 1);
    // Each room's subreport lists the five cards with their total, printed before them.
    const std::vector<std::string> texts = ReportBuilder::Texts(*t.Report.GetEndPage(0));
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 6),
              (std::vector<std::string>{"Pokoje", "Strona 1 z 1", "Pokój A1", "Wyposażenie: 150", "Item 1", "10"}));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Razem 150"), 2);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "s. 1"), 2);
    EXPECT_EQ(texts.size(), 2u + 2u * (1u + 1u + 10u + 2u));
}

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
)SQL",
                "ewid");
    }

    void SetUp() override
    {
        PgCluster& pg = PgCluster::shared();
        conn.SetConnectionString("Provider=SQLOLEDB.1;Password=" + pg.password() + ";User ID=" + pg.superuser() +
                                 ";Initial Catalog=ewid;Data Source=" + pg.socketDir() + ":" +
                                 std::to_string(pg.port()));
        conn.Open();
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

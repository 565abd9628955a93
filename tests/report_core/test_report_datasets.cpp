// Report data sets: ranges of user data sets, the process-wide list, and the database adapter
// over the register's document print query in a throwaway cluster.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine_fixture.h"
#include "platform/data/ado_dataset.h"
#include "platform/data/connection.h"
#include "platform/data/field.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/datasets/db_dataset.h"
#include "report/core/model/report.h"
#include "report/core/widestrings/wide_conversions.h"
#include "support/pg_cluster.h"

using namespace report;
using testsupport::PgCluster;

TEST(ReportDataSets, CountedRangeOfUserDataSets)
{
    TfrxUserDataSet ds(nullptr);
    ds.SetRangeEnd(TfrxDataSet::reCount);
    ds.SetRangeEndCount(3);
    ds.First();
    std::vector<int> recNos{ds.RecNo()};
    for (int i = 0; i < 3; ++i) {
        ds.Next();
        recNos.push_back(ds.RecNo());
    }
    EXPECT_EQ(recNos, (std::vector<int>{0, 1, 2, 2}));
    EXPECT_TRUE(ds.Eof());
    EXPECT_EQ(ds.RecordCount(), 3);
    ds.SetRangeBegin(TfrxDataSet::rbCurrent);
    EXPECT_EQ(ds.RecordCount(), 0);

    TfrxUserDataSet empty(nullptr);
    empty.SetRangeEnd(TfrxDataSet::reCount);
    empty.First();
    EXPECT_TRUE(empty.Eof());
}

TEST(ReportDataSets, UserNamesAndTheProcessWideList)
{
    TfrxUserDataSet a(nullptr);
    a.SetName("frxDok");
    EXPECT_EQ(a.UserName(), "frxDok");
    a.SetName("frxInny");
    EXPECT_EQ(a.UserName(), "frxDok");
    EXPECT_THROW(a.SetUserName("   "), plat::Exception);
    try {
        a.SetUserName("");
    } catch (const plat::Exception& e) {
        EXPECT_STREQ(e.what(), "Invalid property value");
    }
    a.SetUserName(" Dok ");
    EXPECT_EQ(a.UserName(), " Dok ");

    TfrxUserDataSet b(nullptr);
    b.SetUserName("Żółw");
    EXPECT_EQ(frxFindDataSet(nullptr, "żółw", &a), &b);
    EXPECT_EQ(frxFindDataSet(&a, "brak", &a), &a);
    EXPECT_EQ(frxFindDataSet(&a, "", &a), nullptr);
    EXPECT_EQ(frxFindDataSet(&a, "Żółw", nullptr), &a);
    b.SetEnabled(false);
    std::vector<std::pair<std::string, TfrxDataSet*>> list;
    frxGetDataSetList(list);
    bool hasA = false, hasB = false;
    for (auto& [name, ds] : list) hasA |= ds == &a, hasB |= ds == &b;
    EXPECT_TRUE(hasA);
    EXPECT_FALSE(hasB);
    {
        TfrxUserDataSet gone(nullptr);
        gone.SetUserName("Chwilowy");
    }
    EXPECT_EQ(frxFindDataSet(nullptr, "Chwilowy", &a), nullptr);
}

TEST(ReportDataSets, AvailableDataSetsOfTheProcessOrOfTheReport)
{
    TfrxReport report;
    TfrxUserDataSet offered(nullptr), hidden(nullptr), enabledOnly(nullptr);
    offered.SetUserName("Oferowany");
    hidden.SetUserName("Ukryty");
    hidden.SetEnabled(false);
    enabledOnly.SetUserName("Wlaczony");
    report.EnabledDataSets().AddDataSet(&enabledOnly);
    auto names = [&report] {
        plat::TStringList list;
        report.ListAvailableDataSets(list);
        std::vector<std::string> result;
        for (int i = 0; i < list.Count(); ++i)
            result.push_back(list[i]);
        return result;
    };
    // By default every enabled data set of the process is offered, the disabled one is not.
    const std::vector<std::string> process = names();
    EXPECT_NE(std::find(process.begin(), process.end(), "Oferowany"), process.end());
    EXPECT_NE(std::find(process.begin(), process.end(), "Wlaczony"), process.end());
    EXPECT_EQ(std::find(process.begin(), process.end(), "Ukryty"), process.end());
    // Without the process's data sets the report offers its enabled data sets only.
    report.EngineOptions()->SetUseProcessDataSets(false);
    EXPECT_EQ(names(), std::vector<std::string>{"Wlaczony"});
}

TEST(ReportDataSets, UserDataSetCallbacksLaterOneWins)
{
    TfrxUserDataSet ds(nullptr);
    plat::TStringList fields;
    fields.Add("A");
    fields.Add("B");
    ds.SetFields(fields);
    EXPECT_EQ(ds.FieldsCount(), 2);
    EXPECT_TRUE(ds.HasField("b"));
    ds.OnGetValue = [](const std::string& f, plat::Variant& v) { v = plat::Variant(f + "1"); };
    EXPECT_EQ(ds.GetValue("A").AsString(), "A1");
    ds.OnNewGetValue = [](TfrxDataSet&, const std::string& f, plat::Variant& v) { v = plat::Variant(f + "2"); };
    EXPECT_EQ(ds.GetValue("A").AsString(), "A2");
    EXPECT_EQ(ds.GetDisplayText("B"), u"B2");
}

class ReportDBDataset : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        PgCluster::shared().createRegister("rejestr", true);
    }

    void SetUp() override
    {
        PgCluster& pg = PgCluster::shared();
        conn.SetConnectionString("Provider=SQLOLEDB.1;Password=" + pg.password() +
                                 ";Persist Security Info=True;User ID=" + pg.superuser() +
                                 ";Initial Catalog=rejestr;Data Source=" + pg.socketDir() + ":" +
                                 std::to_string(pg.port()));
        conn.Open();
        // The register's document print query, as its data module declares it.
        qDokument.SetConnection(&conn);
        qDokument.SetProcedureName("qxrDokument;1");
        auto& p = qDokument.Parameters();
        p.CreateParameter("@RETURN_VALUE", plat::TFieldType::ftInteger, plat::TParameterDirection::pdReturnValue);
        p.CreateParameter("@JK", plat::TFieldType::ftInteger, plat::TParameterDirection::pdInput, 0, 1);
        p.CreateParameter("@TypOperacji", plat::TFieldType::ftSmallint, plat::TParameterDirection::pdInput, 0, 1);
        p.CreateParameter("@DataDokumentu", plat::TFieldType::ftDateTime, plat::TParameterDirection::pdInput, 0,
                          plat::VarFromDateTime(plat::EncodeDate(2024, 1, 10)));
        p.CreateParameter("@NumerDokumentu", plat::TFieldType::ftString, plat::TParameterDirection::pdInput, 20,
                          "P1/2024");
        adapter = new TfrxDBDataset(&report);
        adapter->SetName("frxDok");
        adapter->SetDataSet(&qDokument);
        adapter->SetReportRef(&report);
        report.SetCurObject("Memo1");
    }

    int CountRows()
    {
        int rows = 0;
        for (adapter->First(); !adapter->Eof() && rows < 100; adapter->Next()) ++rows;
        return rows;
    }

    plat::TADOConnection conn;
    plat::TADOStoredProc qDokument;
    TfrxReport report;
    TfrxDBDataset* adapter = nullptr;
};

TEST_F(ReportDBDataset, ReadsTheDocumentRowsAndRestoresTheHandlers)
{
    bool hostAfterOpen = false;
    qDokument.AfterOpen = [&](plat::TDataSet&) { hostAfterOpen = true; };
    adapter->BeginReportRun();
    EXPECT_EQ(CountRows(), 3);
    EXPECT_TRUE(hostAfterOpen);
    EXPECT_EQ(adapter->RecordCount(), 3);
    adapter->First();
    EXPECT_EQ(adapter->GetValue("NumerDokumentu").AsString(), "P1/2024");
    EXPECT_EQ(frxWideToUTF8(adapter->GetDisplayText("Typ")), "Przychód wyposażenia");
    EXPECT_EQ(adapter->GetFieldType("NumerDokumentu"), TfrxDataSet::fftString);
    EXPECT_EQ(adapter->GetFieldType("Ilosc"), TfrxDataSet::fftNumeric);
    EXPECT_TRUE(adapter->HasField("ilosc"));
    adapter->EndReportRun();
    EXPECT_TRUE(qDokument.Active()); // CloseDataSource off
    hostAfterOpen = false;
    qDokument.Close();
    qDokument.Open();
    EXPECT_TRUE(hostAfterOpen); // the host's own handler is back
    EXPECT_TRUE(report.Errors().Count() == 0);
}

TEST_F(ReportDBDataset, AliasesHiddenFieldsAndMissingFields)
{
    plat::TStringList aliases;
    aliases.Add("NumerDokumentu=Numer");
    aliases.Add("-UID=Id");
    adapter->SetFieldAliases(aliases);
    adapter->BeginReportRun();
    adapter->First();
    plat::TStringList list;
    adapter->GetFieldList(list);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Get(0), "Numer");
    EXPECT_EQ(adapter->GetValue("numer").AsString(), "P1/2024");
    EXPECT_TRUE(adapter->GetValue("Id").IsNull());
    ASSERT_EQ(report.Errors().Count(), 1);
    EXPECT_EQ(report.Errors().Get(0), "Memo1: Field not found: frxDok.\"Id\"");
    EXPECT_EQ(frxWideToUTF8(adapter->GetDisplayText("Brak")), "Field not found: frxDok.\"Brak\"");
    EXPECT_EQ(report.Errors().Count(), 2);
    adapter->EndReportRun();
}

TEST_F(ReportDBDataset, RangeFromTheCurrentRecordBackToIt)
{
    qDokument.Open();
    qDokument.First();
    qDokument.Next(); // the second row is current when the run starts
    adapter->SetRangeEnd(TfrxDataSet::reCurrent);
    adapter->BeginReportRun();
    EXPECT_EQ(CountRows(), 2);
    EXPECT_TRUE(adapter->Eof());
    adapter->EndReportRun();
    EXPECT_EQ(qDokument.RecNo(), 2); // back where it was

    adapter->SetRangeEnd(TfrxDataSet::reLast);
    adapter->SetRangeBegin(TfrxDataSet::rbCurrent);
    qDokument.First();
    qDokument.Next();
    adapter->BeginReportRun();
    EXPECT_EQ(CountRows(), 2); // from the second row to the end
    adapter->EndReportRun();
}

TEST_F(ReportDBDataset, WithoutDataSetEveryAccessSaysSo)
{
    TfrxDBDataset loose(nullptr);
    loose.SetName("frxPar");
    const std::string message = "DataSet frxPar is not connected to data";
    for (auto access : std::vector<std::function<void()>>{
             [&] { loose.BeginReportRun(); }, [&] { loose.First(); }, [&] { loose.GetValue("A"); },
             [&] { loose.GetDisplayText("A"); }, [&] { loose.Eof(); }}) {
        try {
            access();
            ADD_FAILURE() << "no error";
        } catch (const plat::Exception& e) {
            EXPECT_EQ(e.what(), message);
        }
    }
}

TEST_F(ReportDBDataset, LargeIntegersStayWhole)
{
    plat::TADOQuery q;
    q.SetConnection(&conn);
    q.SetSQLText("SELECT CAST(9000000000 AS bigint) AS \"Duza\", CAST(NULL AS bigint) AS \"Pusta\"");
    adapter->SetDataSet(&q);
    adapter->BeginReportRun();
    adapter->First();
    EXPECT_EQ(adapter->GetValue("Duza").AsInt64(), 9000000000LL);
    EXPECT_TRUE(adapter->GetValue("Pusta").IsNull());
    adapter->EndReportRun();
    EXPECT_FALSE(adapter->IsPropStored("DataSet")); // belongs to a report
    TfrxDBDataset onForm(nullptr);
    EXPECT_TRUE(onForm.IsPropStored("DataSet"));
}

// A reader keeps where it found a field; the query opened again with other columns (a field
// moved, then gone) is read by name again, not at the old place.
TEST_F(ReportDBDataset, FieldHandlesFollowTheQueryOpenedAgain)
{
    plat::TADOQuery q;
    q.SetConnection(&conn);
    q.SetSQLText("SELECT 'a' AS \"B\", 'c' AS \"C\"");
    adapter->SetDataSet(&q);
    adapter->BeginReportRun();
    adapter->First();
    TfrxFieldHandle handle;
    EXPECT_EQ(adapter->GetFieldValue("B", handle).AsString(), "a");
    EXPECT_EQ(adapter->GetFieldValue("b", handle).AsString(), "a");
    const struct {
        const char* sql;
        const char* value; // nullptr: the field is gone
    } cases[] = {{"SELECT 'z' AS \"A\", 'b' AS \"B\"", "b"}, {"SELECT 'q' AS \"C\"", nullptr}, {"SELECT 'y' AS \"B\"", "y"}};
    for (const auto& c : cases) {
        q.Close();
        q.SetSQLText(c.sql);
        q.Open();
        const plat::Variant value = adapter->GetFieldValue("B", handle);
        // Read into a value that held a longer text: the field's value, nothing of the old one.
        plat::Variant reused(std::string(40, 'x'));
        adapter->ReadFieldValue("B", handle, reused);
        if (c.value) {
            EXPECT_EQ(value.AsString(), c.value) << c.sql;
            EXPECT_EQ(reused.AsString(), c.value) << c.sql;
        } else {
            EXPECT_TRUE(value.IsNull()) << c.sql;
            EXPECT_TRUE(reused.IsNull()) << c.sql;
        }
    }
    ASSERT_EQ(report.Errors().Count(), 1);
    EXPECT_EQ(report.Errors().Get(0), "Memo1: Field not found: frxDok.\"B\"");
    adapter->EndReportRun();
}

// The same within a run: the host opens its query again with the columns in another order while
// the report prints (a detail query reopened for its master's row does so); the report's texts
// follow the field by name.
TEST_F(ReportDBDataset, ARunFollowsTheQueryOpenedAgainWithOtherColumns)
{
    enginetest::TEngineReport r;
    plat::TADOQuery q;
    q.SetConnection(&conn);
    q.SetSQLText("SELECT i AS \"N\", 'r' || i AS \"B\" FROM generate_series(1, 3) AS i ORDER BY i");
    TfrxDBDataset rows(nullptr);
    rows.SetName("frxQ");
    rows.SetDataSet(&q);
    r->DataSets().AddDataSet(&rows);
    auto* data = enginetest::AddBand<TfrxMasterData>(enginetest::AddPage(*r), "MasterData1", 40, 20);
    data->SetDataSet(&rows);
    enginetest::AddMemo(data, "Memo1", 0, 0, 300, 18, "[frxQ.\"B\"]");
    int shown = 0;
    r->OnBeforePrint = [&](TfrxReportComponent* sender) {
        if (sender != data || ++shown != 2)
            return;
        q.Close();
        q.SetSQLText("SELECT 'x' || i AS \"A\", 's' || i AS \"B\" FROM generate_series(1, 3) AS i ORDER BY i");
        q.Open();
    };
    for (int run = 1; run <= 2; ++run) {
        shown = 0;
        ASSERT_TRUE(r->BuildPreparedReport()) << r->Errors().Text();
        EXPECT_EQ(enginetest::AllTexts(*r->PreviewPages()), run == 1 ? "r1,s1,s2,s3" : "s1,s1,s2,s3") << "run " << run;
    }
}

// Sums and a group read their fields straight from the data set once found there: the query
// opened again within the run with its columns in another order is still read by name.
TEST_F(ReportDBDataset, SumsAndGroupsFollowTheQueryOpenedAgainWithOtherColumns)
{
    enginetest::TEngineReport r;
    plat::TADOQuery q;
    q.SetConnection(&conn);
    const char* ordered = "SELECT i / 3 AS \"G\", i AS \"N\", 10 * i AS \"V\" FROM generate_series(1, 5) AS i ORDER BY i";
    TfrxDBDataset rows(nullptr);
    rows.SetName("frxQ");
    rows.SetDataSet(&q);
    r->DataSets().AddDataSet(&rows);
    TfrxReportPage* page = enginetest::AddPage(*r);
    auto* group = enginetest::AddBand<TfrxGroupHeader>(page, "GroupHeader1", 20, 20);
    group->SetCondition("frxQ.\"G\"");
    auto* data = enginetest::AddBand<TfrxMasterData>(page, "MasterData1", 50, 20);
    data->SetDataSet(&rows);
    auto* footer = enginetest::AddBand<TfrxGroupFooter>(page, "GroupFooter1", 80, 20);
    enginetest::AddMemo(footer, "Sums", 0, 0, 300, 18,
                        "[SUM(<frxQ.\"N\">)] [SUM(<frxQ.\"V\">)] [SUM(<frxQ.\"N\">, MasterData1, 2)]");
    int shown = 0;
    r->OnBeforePrint = [&](TfrxReportComponent* sender) {
        if (sender != data || ++shown != 2)
            return;
        // At the second row: the same rows, the columns in reverse order, the row kept.
        q.Close();
        q.SetSQLText("SELECT 10 * i AS \"V\", i AS \"N\", i / 3 AS \"G\" FROM generate_series(1, 5) AS i ORDER BY i");
        q.Open();
        q.Next();
    };
    for (int run = 1; run <= 2; ++run) {
        q.Close();
        q.SetSQLText(ordered);
        shown = 0;
        ASSERT_TRUE(r->BuildPreparedReport()) << r->Errors().Text();
        // Groups 0 (rows 1, 2), 1 (3 to 5) and 2 (none: 5 / 3 is 1).
        EXPECT_EQ(enginetest::AllTexts(*r->PreviewPages()), "3 30 3,12 120 15") << "run " << run;
    }
}

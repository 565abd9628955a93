#pragma once
// A login's own libpq session on a register database of the test cluster, as a program other
// than the register's would open it, and statements run through it.
#include <libpq-fe.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/pg_cluster.h"

namespace dbtest {

using Connection = std::unique_ptr<PGconn, decltype(&PQfinish)>;
using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// A session on `db` as `user` (the cluster's superuser when empty).
inline Connection Connect(const std::string& db, const std::string& user = {}, const std::string& password = {})
{
    Connection c(PQconnectdb(testsupport::PgCluster::shared().connectionString(db, user, password).c_str()),
                 &PQfinish);
    EXPECT_EQ(PQstatus(c.get()), CONNECTION_OK) << PQerrorMessage(c.get());
    return c;
}

inline Result Exec(PGconn* c, const std::string& sql)
{
    return Result(PQexec(c, sql.c_str()), &PQclear);
}

// "OK", or the SQLSTATE the statement failed with; run in a transaction that is rolled back.
inline std::string Outcome(PGconn* c, const std::string& statement)
{
    Exec(c, "BEGIN");
    Result r = Exec(c, statement);
    const ExecStatusType status = PQresultStatus(r.get());
    const char* state = PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
    Exec(c, "ROLLBACK");
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK ? "OK" : state ? state : "?";
}

// The first value of a query's result ("" when there is none).
inline std::string Value(PGconn* c, const std::string& sql)
{
    Result r = Exec(c, sql);
    EXPECT_EQ(PQresultStatus(r.get()), PGRES_TUPLES_OK) << sql << ": " << PQerrorMessage(c);
    return PQntuples(r.get()) > 0 ? PQgetvalue(r.get(), 0, 0) : "";
}

} // namespace dbtest

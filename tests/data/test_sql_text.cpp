// Splitting SQL texts into statements: dollar-quoted bodies stay whole, parameters are numbered
// only outside quotes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/sql_text.h"

namespace {

std::vector<std::string> Texts(const std::string& sql, bool parseParams = false)
{
    std::vector<std::string> out;
    for (const plat::SqlStatement& s : plat::SplitSqlStatements(sql, parseParams))
        out.push_back(s.text);
    return out;
}

TEST(SqlSplitter, DollarQuotedBodiesStayWhole)
{
    struct Case {
        std::string sql;
        std::vector<std::string> statements;
    };
    const std::vector<Case> cases = {
        {"CREATE FUNCTION f() RETURNS int LANGUAGE plpgsql AS $$ BEGIN PERFORM 1; RETURN 2; END $$; SELECT f()",
         {"CREATE FUNCTION f() RETURNS int LANGUAGE plpgsql AS $$ BEGIN PERFORM 1; RETURN 2; END $$",
          " SELECT f()"}},
        // A tagged body holding another tag and "$$" ends only at its own tag.
        {"DO $body$ BEGIN EXECUTE $q$SELECT 1; SELECT 2$q$; RAISE NOTICE '$$;'; END $body$;",
         {"DO $body$ BEGIN EXECUTE $q$SELECT 1; SELECT 2$q$; RAISE NOTICE '$$;'; END $body$"}},
        // Quotes, comments and ";" inside a body are the body's.
        {"SELECT $x$it's -- not; /* a comment */$x$; SELECT 3", {"SELECT $x$it's -- not; /* a comment */$x$", " SELECT 3"}},
        // "$1" is a positional parameter and "a$b" an identifier, not the start of a body.
        {"SELECT $1; SELECT 2", {"SELECT $1", " SELECT 2"}},
        {"SELECT a$b$c; SELECT 2", {"SELECT a$b$c", " SELECT 2"}},
        // An unterminated body takes the rest of the text.
        {"SELECT $$ open; SELECT 2", {"SELECT $$ open; SELECT 2"}},
        {"$$;$$; ;", {"$$;$$"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Texts(c.sql), c.statements) << c.sql;
}

TEST(SqlSplitter, ParametersAreNumberedOutsideDollarQuotesOnly)
{
    const std::vector<plat::SqlStatement> out = plat::SplitSqlStatements(
        "SELECT :a, $f$ :b $f$, :a::text, :c; DO $$ BEGIN PERFORM :d; END $$", true);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].text, "SELECT $1, $f$ :b $f$, $1::text, $2");
    EXPECT_EQ(out[0].paramNames, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(out[1].text, " DO $$ BEGIN PERFORM :d; END $$");
    EXPECT_TRUE(out[1].paramNames.empty());
}

} // namespace

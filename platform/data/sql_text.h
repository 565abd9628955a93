#pragma once
// Scanning of SQL texts sent by the program: splitting a text into its statements (";" outside
// quotes, dollar quotes and comments) and turning ":name" parameters into PostgreSQL's $n.
#include <string>
#include <vector>

namespace plat {

struct SqlStatement {
    std::string text;                    // with $1..$n in place of the parameters
    std::vector<std::string> paramNames; // name of $1, $2, ... (each name once)
};

// The statements of a text; empty ones (blanks and comments only) are left out. With
// parseParams, ":name" (not "::") becomes a numbered parameter.
std::vector<SqlStatement> SplitSqlStatements(const std::string& sql, bool parseParams);

// The parameter names of a text in order of first appearance.
std::vector<std::string> SqlParameterNames(const std::string& sql);

} // namespace plat

#include "platform/data/server_errors.h"

#include <array>

namespace plat {

namespace {

struct Entry {
    const char* sqlState;   // five characters, or a two-character class
    ServerErrorCode code;
};

// The one mapping table. Native errors are the SQL Server message numbers the error handler's
// table expects for the same kind of failure.
constexpr std::array kMap = {
    // integrity
    Entry{"23505", {hr::IntegrityViolation, 2627}},   // unique / primary key violation
    Entry{"23502", {hr::ErrorsInCommand, 515}},       // NULL into a NOT NULL column
    Entry{"23503", {hr::IntegrityViolation, 547}},    // foreign key
    Entry{"23514", {hr::ErrorsInCommand, 547}},       // check constraint
    Entry{"23", {hr::IntegrityViolation, 547}},
    // syntax and names
    Entry{"42601", {hr::ErrorsInCommand, 170}},       // syntax error
    Entry{"42703", {hr::ErrorsInCommand, 207}},       // unknown column
    Entry{"42P01", {hr::ErrorsInCommand, 208}},       // unknown table
    Entry{"42883", {hr::ErrorsInCommand, 2812}},      // unknown function / procedure
    Entry{"42501", {hr::PermissionDenied, 229}},      // permission denied
    Entry{"428C9", {hr::ErrorsInCommand, 8101}},      // value for a generated (identity) column
    Entry{"42", {hr::ErrorsInCommand, 170}},
    // conversions
    Entry{"22P02", {hr::CantConvertValue, 245}},      // text does not convert to the type
    Entry{"22007", {hr::CantConvertValue, 241}},      // bad date/time text
    Entry{"22008", {hr::CantConvertValue, 241}},      // date/time out of range
    Entry{"22003", {hr::DataOverflow, 8115}},         // numeric overflow
    Entry{"22001", {hr::DataOverflow, 8152}},         // text too long
    Entry{"22012", {hr::ErrorsInCommand, 8134}},      // division by zero
    Entry{"22", {hr::CantConvertValue, 245}},
    // raised by procedures
    Entry{"P0001", {hr::ErrorsInCommand, 50000}},
    // connection: lost, failed, or a server not found or unreachable (08001), which the error
    // handler tells as it tells a lost connection
    Entry{"08", {hr::Fail, 0}},
    Entry{"57P01", {hr::Fail, 0}},                    // server shut down
    Entry{"57P02", {hr::Fail, 0}},
    Entry{"57P03", {hr::Fail, 0}},
    // A statement the server ended: cancelled by its time limit (or on request), or tired of
    // waiting for a lock another session holds. The provider reports a statement ended so with
    // "The statement has been terminated".
    Entry{"57014", {hr::ErrorsInCommand, 3621}},
    Entry{"55P03", {hr::ErrorsInCommand, 3621}},
    Entry{"28P01", {hr::AuthFailed, 18456}},          // wrong password
    Entry{"28", {hr::AuthFailed, 18456}},             // unknown login, refused
    Entry{"3D000", {hr::Fail, 4060}},                 // database does not exist
    // transactions
    Entry{"40P01", {hr::Fail, 1205}},                 // deadlock
    Entry{"40001", {hr::Fail, 1205}},
    Entry{"25P02", {hr::ErrorsInCommand, 3621}},      // statement in an aborted transaction
    // raised by this provider itself
    Entry{"VK001", {hr::Fail, 1009}},                 // no key known for writing a row
    Entry{"VK002", {hr::RowNotFound, 32}},            // the row to update is gone
};

} // namespace

ServerErrorCode MapSqlState(const std::string& sqlState)
{
    for (const Entry& e : kMap)
        if (sqlState == e.sqlState)
            return e.code;
    if (sqlState.size() >= 2)
        for (const Entry& e : kMap)
            if (std::string(e.sqlState).size() == 2 && sqlState.compare(0, 2, e.sqlState) == 0)
                return e.code;
    return {hr::ErrorsInCommand, 0};
}

std::string ClassifyConnectError(const std::string& message)
{
    auto has = [&](const char* s) { return message.find(s) != std::string::npos; };
    if (has("password authentication failed") || has("no password supplied") ||
        has("password is too long"))
        return "28P01";
    if (has("does not exist") && has("database"))
        return "3D000";
    if (has("role") || has("pg_hba.conf") || has("authentication") || has("FATAL"))
        return "28000";
    return "08001";
}

} // namespace plat

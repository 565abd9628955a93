#pragma once
// Server errors as the error handler sees them: each failure of the server adds a TADOError to
// the connection's Errors list and raises EOleException with the error number. PostgreSQL's
// SQLSTATEs are mapped onto the numbers and native errors of the SQL Server provider that the
// error handler's tables know.
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// Provider error numbers (HRESULTs) as signed 32-bit values.
namespace hr {
inline constexpr int32_t Fail = static_cast<int32_t>(0x80004005);           // unspecified, connection
inline constexpr int32_t ErrorsInCommand = static_cast<int32_t>(0x80040E14);
inline constexpr int32_t IntegrityViolation = static_cast<int32_t>(0x80040E2F);
inline constexpr int32_t DataOverflow = static_cast<int32_t>(0x80040E57);
inline constexpr int32_t CantConvertValue = static_cast<int32_t>(0x80040E07);
inline constexpr int32_t ErrorsOccurred = static_cast<int32_t>(0x80040E21);
inline constexpr int32_t ParamNotOptional = static_cast<int32_t>(0x80040E10);
inline constexpr int32_t RowNotFound = static_cast<int32_t>(0x80040E38);
inline constexpr int32_t AuthFailed = static_cast<int32_t>(0x80040E4D);
inline constexpr int32_t PermissionDenied = static_cast<int32_t>(0x80040E09);
inline constexpr int32_t Timeout = static_cast<int32_t>(0x80040E31);
inline constexpr int32_t ObjectOpen = static_cast<int32_t>(0x800A0E79);     // already open
inline constexpr int32_t ProviderNotFound = static_cast<int32_t>(0x800A0E7A);
} // namespace hr

struct ServerErrorCode {
    int32_t number = 0;
    int32_t nativeError = 0;
};

// One entry of a connection's Errors list.
struct TADOError {
    int32_t Number = 0;
    int32_t NativeError = 0;
    std::string Description;
    std::string Source;
    std::string SQLState;
};

// The number and native error for a SQLSTATE: an exact entry, else the entry of its class
// (the first two characters), else a general command error.
ServerErrorCode MapSqlState(const std::string& sqlState);

// Errors of a connection attempt, where libpq gives a message but no SQLSTATE: the SQLSTATE
// the message stands for ("28P01" failed password, "28000" unknown login or refused,
// "3D000" unknown database, "08001" server not found or unreachable).
std::string ClassifyConnectError(const std::string& message);

// SQLSTATEs of this provider's own errors: no key to write a row by, the row to write is gone.
inline constexpr const char* kStateNoKey = "VK001";
inline constexpr const char* kStateRowGone = "VK002";

// What an action that found its connection broken by the server says: the action failed, and
// the next one connects again.
inline constexpr const char* kLostConnectionMessage =
    "Połączenie z serwerem bazy danych zostało przerwane (%s). Następna operacja połączy się ponownie.";
// What a connection attempt that finds no server (none there, or none answering) says.
inline constexpr const char* kUnreachableMessage = "Nie można połączyć się z serwerem bazy danych (%s).";
// A commit on a connection the server broke: the transaction's changes were not saved.
inline constexpr const char* kLostTransactionMessage =
    "Połączenie z serwerem bazy danych zostało przerwane w trakcie transakcji; zmiany nie zostały "
    "zapisane. Następna operacja połączy się ponownie.";

// The source named in every error of this provider.
inline constexpr const char* kErrorSource = "PostgreSQL";

} // namespace plat

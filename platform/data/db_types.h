#pragma once
// Shared types of the data layer: field data types, dataset states, the database error class
// and its classic messages.
#include <string>

#include "platform/rtl/exceptions.h"

namespace plat {

// An error of the dataset model (not of the server): the state, a missing field, a required value.
VK_DECLARE_EXCEPTION(EDatabaseError, Exception)

enum class TFieldType {
    ftUnknown,
    ftString,     // text of a limited size
    ftFixedChar,  // text padded to its size
    ftWideString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftLargeint,
    ftAutoInc,
    ftBoolean,
    ftFloat,
    ftCurrency,   // a money value held as a floating value with currency display
    ftBCD,        // an exact decimal with up to four decimals, held as Currency
    ftDate,
    ftTime,
    ftDateTime,
    ftMemo,
    ftBlob,
    ftGuid,       // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"
};

enum class TFieldKind { fkData, fkCalculated, fkLookup, fkInternalCalc };

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields, dsFilter };

// Classic messages of the dataset model.
namespace dbmsg {
inline constexpr const char* NotEditing = "Dataset not in edit or insert mode";
inline constexpr const char* FieldNotFound = "Field '%s' not found";
inline constexpr const char* DataSetClosed = "Cannot perform this operation on a closed dataset";
inline constexpr const char* DataSetOpen = "Cannot perform this operation on an open dataset";
inline constexpr const char* FieldRequired = "Field '%s' must have a value";
inline constexpr const char* FieldReadOnly = "Field '%s' cannot be modified";
inline constexpr const char* DataSetReadOnly = "Cannot modify a read-only dataset";
inline constexpr const char* EmptyDataSet = "Cannot perform this operation on an empty dataset";
inline constexpr const char* NotConvertible = "'%s' is not a valid value for field '%s'";
inline constexpr const char* InvalidBookmark = "Record not found";
inline constexpr const char* DuplicateFieldName = "Duplicate field name '%s'";
inline constexpr const char* FilterSyntax = "Invalid filter expression: %s";
inline constexpr const char* MissingConnection = "Missing Connection or ConnectionString";
inline constexpr const char* NoCommandText = "CommandText does not return a result set";
inline constexpr const char* ParameterNotFound = "Parameter '%s' not found";
} // namespace dbmsg

// Raises EDatabaseError with the message, "%s" replaced by the arguments in order.
[[noreturn]] void DatabaseError(const std::string& message);
[[noreturn]] void DatabaseErrorFmt(const std::string& message, const std::string& arg1,
                                   const std::string& arg2 = {});

// The platform's name of a field type ("String", "Integer", ...).
const char* FieldTypeName(TFieldType type);

} // namespace plat

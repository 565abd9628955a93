#pragma once
// Values between PostgreSQL's text format and Variants, and field types from type OIDs.
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/db_types.h"
#include "platform/rtl/variant.h"

namespace plat {

class PackedRowBuilder;
using PgOid = unsigned int;

struct PgFieldInfo {
    TFieldType type = TFieldType::ftString;
    int size = 0;       // text length limit
    int precision = 0;  // numeric digits
};

// The field type for a column of the given type OID and type modifier. numeric with a known
// scale of at most four decimals becomes an exact BCD field, other numerics floats.
PgFieldInfo FieldInfoFromOid(PgOid oid, int typmod);

// The first and last moments a TDateTime of the calendar holds (the years 1 to 9999): a date the
// server holds beyond them (an infinite date, one before Christ or after the year 9999) reads as
// the nearer one.
TDateTime FirstMoment();
TDateTime LastMoment();

// A value sent to the server as text; nullopt for Null and Empty. Dates go as ISO texts,
// numbers with "." as decimal point (never the format settings), Booleans as true/false;
// for a blob field a text goes as bytea hex.
std::optional<std::string> ToPgText(const Variant& v, TFieldType type = TFieldType::ftUnknown);

// A value received as text for a field of the given type, read straight from the text. Some texts
// the field's type holds only nearly, and `exact` (when given) tells which: a date and time or a
// time to the microsecond (read to the millisecond), 24:00:00 (the day's last millisecond), a
// time of day with its zone (the zone is not held), an infinite date or one beyond the years 1 to
// 9999 (the calendar's first or last moment), a number of more digits than a double or Currency
// holds (the nearest; a numeric that is no number reads as 0).
Variant FromPgText(std::string_view text, PgOid oid, TFieldType type, bool* exact = nullptr);
// The same value added as the next column of a row, with no Variant made for it; returns whether
// it holds the text exactly.
bool AppendPgText(PackedRowBuilder& row, std::string_view text, TFieldType type);

} // namespace plat

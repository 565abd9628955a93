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

// A value sent to the server as text; nullopt for Null and Empty. Dates go as ISO texts,
// numbers with "." as decimal point (never the format settings), Booleans as true/false;
// for a blob field a text goes as bytea hex.
std::optional<std::string> ToPgText(const Variant& v, TFieldType type = TFieldType::ftUnknown);

// A value received as text for a field of the given type, read straight from the text.
Variant FromPgText(std::string_view text, PgOid oid, TFieldType type);
// The same value added as the next column of a row, with no Variant made for it.
void AppendPgText(PackedRowBuilder& row, std::string_view text, TFieldType type);

} // namespace plat

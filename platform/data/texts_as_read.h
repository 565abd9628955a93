#pragma once
// The values of a server dataset's row as the server holds them. A field holds some values only
// nearly (pg_values.h: a time to the microsecond or of 24:00:00, an infinite date or one beyond
// the years 1 to 9999, a number of more digits than a double or Currency holds). A row that holds
// such a value keeps, after its fields' values, one more value per field: the server's text of
// the value where the field holds it only nearly, Empty elsewhere. The texts travel with the row
// through edits, posts and deletes (TDataSet keeps a row's values past its fields), so that the
// row is found again by what the server holds.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/data/db_types.h"
#include "platform/rtl/variant.h"

namespace plat {

class PackedRowBuilder;
class TField;

// The server's text kept for the field's value in the row; nullopt where the field holds the
// value exactly.
std::optional<std::string_view> KeptText(const TField& field, const std::vector<Variant>& values);

// The server's text of the field's value in the row, as read: the text kept for it, else the
// value's own text (nullopt for null).
std::optional<std::string> TextAsRead(const TField& field, const std::vector<Variant>& values);

// Sets the field's value in the row from the server's text of a column of the given type
// (nullptr: null), keeping the text where the field holds the value only nearly.
void SetFromPgText(const TField& field, std::vector<Variant>& values, const char* text, TFieldType columnType);

// Adds the texts a row being read keeps (field index and text, in any order) after its
// `fieldCount` values; nothing when it keeps none.
void AppendKeptTexts(PackedRowBuilder& row, size_t fieldCount, const std::vector<std::pair<int, std::string_view>>& kept);

} // namespace plat

#include "platform/data/texts_as_read.h"

#include <algorithm>
#include <cassert>

#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/data/packed_row.h"
#include "platform/data/pg_values.h"

namespace plat {

namespace {

size_t FieldCountOf(const TField& field)
{
    assert(field.DataSet());
    return static_cast<size_t>(field.DataSet()->FieldCount());
}

// Where the row keeps the field's text; the row keeps texts when it holds twice its fields.
size_t TextPlace(const TField& field) { return FieldCountOf(field) + static_cast<size_t>(field.Index()); }

bool KeepsTexts(const TField& field, const std::vector<Variant>& values) { return values.size() >= 2 * FieldCountOf(field); }

} // namespace

std::optional<std::string_view> KeptText(const TField& field, const std::vector<Variant>& values)
{
    if (!KeepsTexts(field, values))
        return std::nullopt;
    const Variant& text = values[TextPlace(field)];
    if (text.VarType() != varString)
        return std::nullopt;
    return text.TextView();
}

std::optional<std::string> TextAsRead(const TField& field, const std::vector<Variant>& values)
{
    if (const std::optional<std::string_view> kept = KeptText(field, values))
        return std::string(*kept);
    return ToPgText(values[static_cast<size_t>(field.Index())], field.DataType());
}

void SetFromPgText(const TField& field, std::vector<Variant>& values, const char* text, TFieldType columnType)
{
    const size_t fields = FieldCountOf(field);
    Variant& value = values[static_cast<size_t>(field.Index())];
    bool exact = true;
    if (!text) {
        value = Null();
    } else {
        const Variant read = FromPgText(text, 0, columnType, &exact);
        value = field.DataType() == columnType ? read : field.Convert(read);
    }
    if (!exact) {
        if (!KeepsTexts(field, values))
            values.resize(2 * fields);
        values[TextPlace(field)] = Variant(std::string_view(text));
        return;
    }
    if (!KeepsTexts(field, values))
        return;
    values[TextPlace(field)] = Variant();
    // A row whose every value is held exactly again keeps no texts.
    if (std::all_of(values.begin() + static_cast<std::ptrdiff_t>(fields), values.end(),
                    [](const Variant& v) { return v.IsEmpty(); }))
        values.resize(fields);
}

void AppendKeptTexts(PackedRowBuilder& row, size_t fieldCount, const std::vector<std::pair<int, std::string_view>>& kept)
{
    if (kept.empty())
        return;
    assert(row.Count() == fieldCount);
    for (size_t i = 0; i < fieldCount; ++i) {
        const auto text = std::find_if(kept.begin(), kept.end(), [i](const auto& k) { return static_cast<size_t>(k.first) == i; });
        if (text == kept.end())
            row.Add(Variant());
        else
            row.AddText(text->second);
    }
}

} // namespace plat

#pragma once
// Lists of a dictionary whose rows are written on the server by the register's function
// vk_slownik_zapisz, in place of an INSERT or UPDATE of their table: the logins hold no right to
// change a dictionary, as in PostgreSQL that right would also let a login lock its rows (SELECT
// ... FOR UPDATE) and stall the postings of every unit. The function answers the row as written,
// which the list takes back (the values the server filled in).
#include <QJsonObject>
#include <QString>
#include <libpq-fe.h>

#include <cassert>
#include <optional>
#include <string>
#include <vector>

#include "app/core/row_json.h"
#include "platform/data/connection.h"
#include "platform/data/field.h"
#include "platform/data/pg_values.h"
#include "platform/data/texts_as_read.h"
#include "platform/rtl/variant.h"

namespace app {

template <class List>
class TWrittenByFunction : public List {
public:
    using List::List;

    // The dictionary's table (its row type names it to the function).
    void WriteThrough(const std::string& table) { table_ = table; }

protected:
    void InternalPost(std::vector<plat::Variant>& values, const std::vector<plat::Variant>& oldValues,
                      bool inserting) override
    {
        assert(!table_.empty());
        QJsonObject written, old;
        for (int i = 0; i < this->FieldCount(); ++i) {
            const plat::TField* field = this->Fields(i);
            const auto at = static_cast<size_t>(i);
            const QString name = JsonName(*field);
            const QJsonValue now = JsonValue(values[at], *field);
            if (inserting) {
                if (!now.isNull())
                    written[name] = now;
                continue;
            }
            old[name] = JsonValueAsRead(oldValues, *field);
            if (now != JsonValue(oldValues[at], *field))
                written[name] = now;
        }
        if (!inserting && written.isEmpty())
            return; // nothing changed
        plat::TADOConnection& connection = this->CheckConnection();
        // The old row as read: the function writes only while the columns changed still hold
        // what was read.
        const std::vector<std::optional<std::string>> params = {
            inserting ? std::nullopt : std::optional<std::string>(JsonText(old)), JsonText(written)};
        plat::PgResult r = connection.ExecParams(
            "SELECT * FROM vk_slownik_zapisz(NULL::" + table_ + ", $1::jsonb, $2::jsonb)", params);
        if (PQntuples(r.get()) != 1)
            connection.RaiseServerError(
                "VK002", "Row cannot be located for updating. Some values may have been changed since it was last read.");
        TakeBack(r.get(), values);
    }

private:
    // The row the server answered, into the fields of the same (lower-case) names.
    void TakeBack(pg_result* r, std::vector<plat::Variant>& values) const
    {
        for (int c = 0; c < PQnfields(r); ++c)
            for (int i = 0; i < this->FieldCount(); ++i) {
                const plat::TField* field = this->Fields(i);
                if (QString::fromStdString(field->FieldName()).toLower().toStdString() != PQfname(r, c))
                    continue;
                plat::SetFromPgText(*field, values, PQgetisnull(r, 0, c) ? nullptr : PQgetvalue(r, 0, c),
                                    plat::FieldInfoFromOid(PQftype(r, c), PQfmod(r, c)).type);
            }
    }

    std::string table_;
};

} // namespace app

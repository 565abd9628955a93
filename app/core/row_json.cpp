#include "app/core/row_json.h"

#include <QJsonDocument>
#include <cassert>
#include <optional>

#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/data/pg_values.h"
#include "platform/data/texts_as_read.h"

namespace app {

QString JsonName(const plat::TField& field)
{
    return QString::fromStdString(field.FieldName()).toLower();
}

QJsonValue JsonValue(const plat::Variant& value, const plat::TField& field)
{
    const std::optional<std::string> text = plat::ToPgText(value, field.DataType());
    return text ? QJsonValue(QString::fromStdString(*text)) : QJsonValue(QJsonValue::Null);
}

std::string JsonText(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

QJsonValue JsonValueAsRead(const std::vector<plat::Variant>& values, const plat::TField& field)
{
    const std::optional<std::string> text = plat::TextAsRead(field, values);
    return text ? QJsonValue(QString::fromStdString(*text)) : QJsonValue(QJsonValue::Null);
}

std::string RowJson(const plat::TDataSet& ds, const std::vector<plat::Variant>& values)
{
    assert(values.size() >= static_cast<size_t>(ds.FieldCount()));
    QJsonObject row;
    for (int i = 0; i < ds.FieldCount(); ++i) {
        const plat::TField& field = *ds.Fields(i);
        if (field.FieldKind() == plat::TFieldKind::fkData)
            row[JsonName(field)] = JsonValueAsRead(values, field);
    }
    return JsonText(row);
}

} // namespace app

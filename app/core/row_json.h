#pragma once
// A row of a list as the register's writing and deleting functions take it: a JSON object of the
// fields' lower-case names (the columns' names on the server) and their values as the server
// writes them, null for Null.
#include <QJsonObject>
#include <QJsonValue>
#include <string>
#include <vector>

#include "platform/rtl/variant.h"

namespace plat {
class TDataSet;
class TField;
} // namespace plat

namespace app {

// The field's name as the JSON object names it.
QString JsonName(const plat::TField& field);
// A value of the field as the server's text in JSON (null for Null and Empty).
QJsonValue JsonValue(const plat::Variant& value, const plat::TField& field);
// The field's value in a row as read, as the server's text of it in JSON (TextAsRead).
QJsonValue JsonValueAsRead(const std::vector<plat::Variant>& values, const plat::TField& field);
// The object's text, without blanks.
std::string JsonText(const QJsonObject& object);
// The values of the dataset's data fields in a row as read (a value per field, in field order,
// and what the row keeps after them), as an object.
std::string RowJson(const plat::TDataSet& ds, const std::vector<plat::Variant>& values);

} // namespace app

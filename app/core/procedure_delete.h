#pragma once
// Lists whose rows are deleted on the server by one of the register's delete procedures, in
// place of a DELETE of their table: the logins hold no delete right on the tables, as in
// PostgreSQL that right would also let a login lock a whole table and stall every workstation.
#include <cassert>
#include <functional>
#include <string>
#include <vector>

#include "app/core/row_json.h"
#include "platform/data/ado_command.h"
#include "platform/data/field.h"
#include "platform/rtl/variant.h"

namespace app {

template <class List>
class TDeletedByProcedure : public List {
public:
    using List::List;

    // Deletes the row on the server, given the values of the row being deleted; raises what the
    // server raises.
    std::function<void(const std::vector<plat::Variant>& values)> OnDeleteRow;

    // Deletes through `procedure` ("name;1"), whose parameter `param` takes the value of the
    // row's `keyField` and whose parameter "@Stary" the row as read (RowJson): the procedure
    // leaves a row another workstation changed since it was read.
    void DeleteThrough(const std::string& procedure, const std::string& param, const std::string& keyField)
    {
        OnDeleteRow = [this, procedure, param, keyField](const std::vector<plat::Variant>& values) {
            const plat::TField* key = this->FieldByName(keyField);
            plat::TADOCommand command;
            command.SetConnection(this->Connection());
            command.SetCommandType(plat::TCommandType::cmdStoredProc);
            command.SetCommandText(procedure);
            command.SetCommandTimeout(this->CommandTimeout());
            command.Parameters().CreateParameter(param, key->DataType()).SetValue(values[static_cast<size_t>(key->Index())]);
            command.Parameters().CreateParameter("@Stary", plat::TFieldType::ftMemo).SetValue(plat::Variant(RowJson(*this, values)));
            command.Execute();
        };
    }

protected:
    void InternalDelete(const std::vector<plat::Variant>& values) override
    {
        assert(OnDeleteRow);
        OnDeleteRow(values);
    }
};

} // namespace app

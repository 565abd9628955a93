#pragma once
// Small shared pieces of the card index and the document browser: their procedure lists on the
// program's connection, the look of their fields, and re-reading a list while keeping the
// current row by its UID.
#include <string>

#include "platform/data/db_types.h"

namespace plat {
class TADOConnection;
class TComponent;
class TDataSet;
class TADOStoredProc;
} // namespace plat

namespace app {

// Sets up a procedure list on the connection (time-out 300 s) with one input parameter.
void SetUpListProc(plat::TADOStoredProc& list, plat::TADOConnection* connection, const std::string& name,
                   const std::string& procedure, const std::string& param, plat::TFieldType paramType);
// A new such list, of the kind `List` of procedure list, owned by `owner`.
template <class List = plat::TADOStoredProc>
List* MakeListProc(plat::TComponent* owner, plat::TADOConnection* connection, const std::string& name,
                   const std::string& procedure, const std::string& param, plat::TFieldType paramType)
{
    auto* list = new List(owner);
    SetUpListProc(*list, connection, name, procedure, param, paramType);
    return list;
}
// Procedure lists whose rows are written back: the base table and its key UID.
void SetUpdateTarget(plat::TADOStoredProc& list, const std::string& table);

// Sets the display and edit format of a field of an open dataset when it has one ("" keeps).
void SetFieldLook(plat::TDataSet& ds, const std::string& field, const std::string& displayFormat,
                  const std::string& editFormat = {}, bool readOnly = false);

// The current row's UID ("" when the dataset is closed or empty).
std::string CurrentUID(const plat::TDataSet& ds);
// Goes to the row with that UID; the first row when it is not there. True when found.
bool LocateUID(plat::TDataSet& ds, const std::string& uid);
// Closes and opens the dataset, then goes back to the row that had the current UID.
void ReopenKeepingUID(plat::TDataSet& ds);

} // namespace app

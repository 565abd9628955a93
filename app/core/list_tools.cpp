#include "app/core/list_tools.h"

#include "platform/data/ado_dataset.h"

namespace app {

void SetUpListProc(plat::TADOStoredProc& list, plat::TADOConnection* connection, const std::string& name,
                   const std::string& procedure, const std::string& param, plat::TFieldType paramType)
{
    list.SetName(name);
    list.SetProcedureName(procedure);
    list.SetCommandTimeout(300);
    list.SetCursorType(plat::TCursorType::ctStatic);
    list.SetConnection(connection);
    list.Parameters().CreateParameter(param, paramType);
}

void SetUpdateTarget(plat::TADOStoredProc& list, const std::string& table)
{
    list.SetUpdateTable(table);
    list.SetKeyFields("UID");
}

void SetFieldLook(plat::TDataSet& ds, const std::string& field, const std::string& displayFormat,
                  const std::string& editFormat, bool readOnly)
{
    plat::TField* f = ds.FindField(field);
    if (!f)
        return;
    if (!displayFormat.empty())
        f->SetDisplayFormat(displayFormat);
    if (!editFormat.empty())
        f->SetEditFormat(editFormat);
    if (readOnly)
        f->SetReadOnly(true);
}

std::string CurrentUID(const plat::TDataSet& ds)
{
    if (!ds.Active() || ds.IsEmpty())
        return {};
    plat::TField* uid = ds.FindField("UID");
    return uid ? uid->AsString() : std::string();
}

bool LocateUID(plat::TDataSet& ds, const std::string& uid)
{
    if (!uid.empty() && ds.Locate("UID", plat::Variant(uid), plat::loCaseInsensitive))
        return true;
    ds.First();
    return false;
}

void ReopenKeepingUID(plat::TDataSet& ds)
{
    const std::string uid = CurrentUID(ds);
    ds.Close();
    ds.Open();
    LocateUID(ds, uid);
}

} // namespace app

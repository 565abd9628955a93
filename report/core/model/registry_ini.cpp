#include "report/core/model/registry_ini.h"

#include "platform/rtl/stringlist.h"
#include "platform/settings/registry.h"

namespace report {

std::string TfrxRegistryIniFile::KeyOf(const std::string& section) const
{
    std::string key = FileName();
    if (!key.empty() && key.back() != '\\')
        key += '\\';
    return key + section;
}

std::string TfrxRegistryIniFile::ReadString(const std::string& section, const std::string& ident,
                                            const std::string& defaultValue) const
{
    plat::TRegistry reg;
    if (!reg.OpenKeyReadOnly(KeyOf(section)) || !reg.ValueExists(ident))
        return defaultValue;
    try {
        if (reg.GetDataType(ident) == plat::rdInteger)
            return std::to_string(reg.ReadInteger(ident));
        return reg.ReadString(ident);
    } catch (const plat::Exception&) {
        return defaultValue;
    }
}

void TfrxRegistryIniFile::WriteString(const std::string& section, const std::string& ident, const std::string& value)
{
    plat::TRegistry reg;
    if (reg.OpenKey(KeyOf(section), true))
        reg.WriteString(ident, value);
}

void TfrxRegistryIniFile::ReadSection(const std::string& section, plat::TStrings& strings) const
{
    strings.Clear();
    plat::TRegistry reg;
    if (reg.OpenKeyReadOnly(KeyOf(section)))
        for (const std::string& name : reg.GetValueNames())
            strings.Add(name);
}

void TfrxRegistryIniFile::ReadSections(plat::TStrings& strings) const
{
    strings.Clear();
    plat::TRegistry reg;
    if (reg.OpenKeyReadOnly(FileName()))
        for (const std::string& name : reg.GetKeyNames())
            strings.Add(name);
}

void TfrxRegistryIniFile::ReadSectionValues(const std::string& section, plat::TStrings& strings) const
{
    strings.Clear();
    plat::TRegistry reg;
    if (!reg.OpenKeyReadOnly(KeyOf(section)))
        return;
    for (const std::string& name : reg.GetValueNames())
        strings.Add(name + "=" + ReadString(section, name, ""));
}

void TfrxRegistryIniFile::EraseSection(const std::string& section)
{
    plat::TRegistry reg;
    reg.DeleteKey(KeyOf(section));
}

void TfrxRegistryIniFile::DeleteKey(const std::string& section, const std::string& ident)
{
    plat::TRegistry reg;
    if (reg.OpenKey(KeyOf(section), false))
        reg.DeleteValue(ident);
}

} // namespace report

#pragma once
// Settings of a report kept in the settings store (the registry's stand-in) under one key:
// sections are subkeys of that key, identifiers their values. Used when a report's IniFile
// names a key ("\Software\...") rather than an ini file.
#include <string>

#include "platform/rtl/inifiles.h"

namespace report {

class TfrxRegistryIniFile : public plat::TCustomIniFile {
public:
    explicit TfrxRegistryIniFile(std::string key) : plat::TCustomIniFile(std::move(key)) {}

    std::string ReadString(const std::string& section, const std::string& ident,
                           const std::string& defaultValue) const override;
    void WriteString(const std::string& section, const std::string& ident, const std::string& value) override;
    void ReadSection(const std::string& section, plat::TStrings& strings) const override;
    void ReadSections(plat::TStrings& strings) const override;
    void ReadSectionValues(const std::string& section, plat::TStrings& strings) const override;
    void EraseSection(const std::string& section) override;
    void DeleteKey(const std::string& section, const std::string& ident) override;
    void UpdateFile() override {}

private:
    std::string KeyOf(const std::string& section) const;
};

} // namespace report

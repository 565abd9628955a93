#include "auxreport/core/util/settings_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdlib>
#include <filesystem>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

namespace {

std::string& IniFileNameStore()
{
    static std::string name;
    return name;
}

bool& IniFileNameFixed()
{
    static bool fixed = false;
    return fixed;
}

std::string ConfigFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty())
        base = QDir::homePath() + "/.config";
    return (base + "/vuskan/").toStdString();
}

} // namespace

std::string prExecutableFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath().toStdString() + "/";
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("./") : exe.parent_path().string() + "/";
}

std::string prLocateIniFile(const std::string& name)
{
    const std::string beside = prExecutableFolder() + name;
    if (QFileInfo::exists(QString::fromStdString(beside)))
        return beside;
    const std::string folder = ConfigFolder();
    QDir().mkpath(QString::fromStdString(folder));
    return folder + name;
}

void prInitIniFileName()
{
    if (const char* env = std::getenv("PR_INIFILENAME")) {
        const std::string value = plat::Trim(env);
        IniFileNameStore() = value.empty() ? prExecutableFolder() + "pr.ini" : value;
    } else {
        IniFileNameStore() = prLocateIniFile("pr.ini");
    }
    IniFileNameFixed() = true;
}

void prSetIniFileName(const std::string& fileName)
{
    IniFileNameStore() = fileName;
    IniFileNameFixed() = true;
}

const std::string& prIniFileName()
{
    if (!IniFileNameFixed())
        prInitIniFileName();
    return IniFileNameStore();
}

namespace {

std::string TextOf(const plat::TMemIniFile& ini)
{
    plat::TStringList lines;
    ini.GetStrings(lines);
    return lines.Text();
}

} // namespace

TvgrIniFileStorage::TvgrIniFileStorage(std::string fileName, bool batch)
    : TvgrIniStorage(std::move(fileName)), batch_(batch)
{
    OpenStorage();
}

void TvgrIniFileStorage::OpenStorage()
{
    if (!batch_) {
        ini_ = std::make_unique<plat::TIniFile>(FileName());
        return;
    }
    auto ini = std::make_unique<plat::TMemIniFile>(FileName());
    opened_ = TextOf(*ini);
    ini_ = std::move(ini);
}

void TvgrIniFileStorage::Flush()
{
    auto* ini = dynamic_cast<plat::TMemIniFile*>(ini_.get());
    if (!ini || (TextOf(*ini) == opened_ && std::filesystem::exists(FileName())))
        return;
    try {
        ini->UpdateFile();
    } catch (const plat::EStreamError& e) {
        // Says why (no such folder, no right to write), in the system's words.
        throw plat::IniWriteError(FileName(), e);
    }
    opened_ = TextOf(*ini);
}

std::string TvgrIniFileStorage::ReadString(const std::string& section, const std::string& ident, const std::string& def)
{
    return ini_->ReadString(section, ident, def);
}

int TvgrIniFileStorage::ReadInteger(const std::string& section, const std::string& ident, int def)
{
    return ini_->ReadInteger(section, ident, def);
}

bool TvgrIniFileStorage::ReadBool(const std::string& section, const std::string& ident, bool def)
{
    return ini_->ReadBool(section, ident, def);
}

void TvgrIniFileStorage::WriteString(const std::string& section, const std::string& ident, const std::string& value)
{
    ini_->WriteString(section, ident, value);
}

void TvgrIniFileStorage::WriteInteger(const std::string& section, const std::string& ident, int value)
{
    ini_->WriteInteger(section, ident, value);
}

void TvgrIniFileStorage::WriteBool(const std::string& section, const std::string& ident, bool value)
{
    ini_->WriteBool(section, ident, value);
}

void TvgrIniFileStorage::EraseSection(const std::string& section)
{
    ini_->EraseSection(section);
}

bool TvgrIniFileStorage::SectionExists(const std::string& section)
{
    return ini_->SectionExists(section);
}

bool TvgrIniFileStorage::ValueExists(const std::string& section, const std::string& ident)
{
    return ini_->ValueExists(section, ident);
}

} // namespace auxreport

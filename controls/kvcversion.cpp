#include "controls/kvcversion.h"

#include "controls/kvcversionrecord.h"
#include "platform/rtl/sysutils.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace kvc {

namespace {

// The running program's full file name.
std::string ProgramFileName()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath().toStdString();
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

bool SameFile(const std::string& A, const std::string& B)
{
    std::error_code error;
    return !A.empty() && !B.empty() && std::filesystem::equivalent(A, B, error);
}

// A file time as the platform's date-time text in local time (the time left out at midnight).
QString TimeText(const struct statx_timestamp& Time)
{
    const time_t seconds = time_t(Time.tv_sec);
    struct tm local {};
    if (!localtime_r(&seconds, &local))
        return QString();
    plat::TDateTime date, time;
    if (!plat::TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, date) ||
        !plat::TryEncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), 0, time))
        return QString();
    return QString::fromStdString(plat::DateTimeToStr(date + time));
}

// The file's attributes in the classic bit layout: 0x01 read-only, 0x02 hidden, 0x10 directory,
// 0x20 archive (a regular file), 0x80 none of these.
uint32_t AttributesOf(const std::string& FileName, const struct statx& Info)
{
    uint32_t attributes = 0;
    if (!(Info.stx_mode & S_IWUSR))
        attributes |= 0x01;
    if (std::filesystem::path(FileName).filename().string().rfind('.', 0) == 0)
        attributes |= 0x02;
    if (S_ISDIR(Info.stx_mode))
        attributes |= 0x10;
    if (S_ISREG(Info.stx_mode))
        attributes |= 0x20;
    return attributes ? attributes : 0x80;
}

QString Text(const char* Value)
{
    return Value ? QString::fromUtf8(Value) : QString();
}

QString DriverSubtypeName(uint32_t Subtype)
{
    static const char* const names[] = {"UNKNWON", "Printer", "Keyboard", "Language", "Display", "Mouse",
                                        "Network", "System",  "Installable", "Sound",  "Comm"};
    return Subtype < std::size(names) ? QString(names[Subtype]) : QString::number(Subtype);
}

QString FontSubtypeName(uint32_t Subtype)
{
    static const char* const names[] = {nullptr, "Raster", "Vector", "TrueType"};
    return Subtype >= 1 && Subtype <= 3 ? QString(names[Subtype]) : QString::number(Subtype);
}

} // namespace

const TKvcVersionRecord& KvcProgramVersionRecord()
{
    static const TKvcVersionRecord record = {
        KVC_VERSION_COMPANY,        KVC_VERSION_DESCRIPTION, KVC_VERSION_FILE,
        KVC_VERSION_INTERNAL_NAME,  KVC_VERSION_COPYRIGHT,   KVC_VERSION_TRADEMARKS,
        KVC_VERSION_ORIGINAL_NAME,  KVC_VERSION_PRODUCT,     KVC_VERSION_PRODUCT_VERSION,
        KVC_VERSION_COMMENTS,       KVC_VERSION_FLAGS,
        0, // the operating system is none of the listed ones
        1, // an application
        0,
    };
    return record;
}

TKvcVersionInfo::TKvcVersionInfo(plat::TComponent* Owner) : TKvcCustomComponent(Owner)
{
    ReadVersionInfo();
}

void TKvcVersionInfo::Loaded()
{
    TKvcCustomComponent::Loaded();
    ReadVersionInfo();
}

void TKvcVersionInfo::SetRetrieveFilename(const std::string& Value)
{
    if (Value == retrieveFilename_)
        return;
    retrieveFilename_ = Value;
    ReadVersionInfo();
}

void TKvcVersionInfo::ClearVersion()
{
    for (QString* text : {&fileSubTyp_, &companyName_, &productVersion_, &fileVersion_, &internalFilename_,
                          &originalFilename_, &productName_, &comments_, &legalCopyright_, &legalTrademarks_,
                          &fileDescription_, &lastModified_, &lastAccess_, &created_})
        text->clear();
    fileOs_ = foUNKNOWN;
    fileTyp_ = ftUNKNOWN;
    flags_ = 0;
    // The attributes go too: a missing file must not show those of the previous one.
    attributes_ = 0;
}

void TKvcVersionInfo::ReadVersionInfo()
{
    if (HasState(plat::csWriting) || HasState(plat::csDestroying))
        return;
    ++readCount_;
    const std::string program = ProgramFileName();
    const std::string fileName = retrieveFilename_.empty() ? program : retrieveFilename_;
    ClearVersion();
    if (fileName.empty() || !std::filesystem::exists(fileName))
        return;
    ReadFileFacts(fileName);
    if (SameFile(fileName, program))
        ApplyVersionRecord(KvcProgramVersionRecord());
}

void TKvcVersionInfo::ReadFileFacts(const std::string& FileName)
{
    struct statx info {};
    if (statx(AT_FDCWD, FileName.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
        return;
    attributes_ = AttributesOf(FileName, info);
    // Without a birth time the time of the last status change stands in for the creation.
    created_ = TimeText(info.stx_mask & STATX_BTIME ? info.stx_btime : info.stx_ctime);
    lastAccess_ = TimeText(info.stx_atime);
    lastModified_ = TimeText(info.stx_mtime);
}

void TKvcVersionInfo::ApplyVersionRecord(const TKvcVersionRecord& Record)
{
    productName_ = Text(Record.ProductName);
    companyName_ = Text(Record.CompanyName);
    productVersion_ = Text(Record.ProductVersion);
    legalCopyright_ = Text(Record.LegalCopyright);
    legalTrademarks_ = Text(Record.LegalTrademarks);
    comments_ = Text(Record.Comments);
    originalFilename_ = Text(Record.OriginalFilename);
    internalFilename_ = Text(Record.InternalName);
    fileDescription_ = Text(Record.FileDescription);
    fileVersion_ = Text(Record.FileVersion);
    flags_ = Record.FileFlags & 0x3F;
    const uint32_t os = Record.FileOs & 0xFF;
    fileOs_ = os <= foNT ? FileOsKind(os) : foUNKNOWN;
    const uint32_t type = Record.FileType & 0xFF;
    fileTyp_ = type <= ftSTATIC_LIB ? FileTypKind(type) : ftUNKNOWN;
    fileSubTyp_ = QString::number(Record.FileSubtype);
    if (type == 3)
        fileSubTyp_ = DriverSubtypeName(Record.FileSubtype);
    else if (type == 4)
        fileSubTyp_ = FontSubtypeName(Record.FileSubtype);
}

} // namespace kvc

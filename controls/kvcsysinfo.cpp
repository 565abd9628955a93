#include "controls/kvcsysinfo.h"

#include "controls/kvcutils.h"
#include "controls/kvcx11.h"
#include "platform/settings/registry.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QTimeZone>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <pwd.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace kvc {

namespace {

// The numbers of the kernel's release text ("6.1.0-18-amd64" gives 6, 1, 0).
void KernelRelease(int& Major, int& Minor, int& Patch)
{
    Major = Minor = Patch = 0;
    utsname name{};
    if (uname(&name) == 0)
        std::sscanf(name.release, "%d.%d.%d", &Major, &Minor, &Patch);
}

// A value of /proc/meminfo in bytes, or -1 when it is not there.
int64_t MemInfoValue(const std::string& Key)
{
    std::ifstream file("/proc/meminfo");
    std::string line;
    while (std::getline(file, line)) {
        if (line.compare(0, Key.size() + 1, Key + ":") != 0)
            continue;
        long long kb = -1;
        std::sscanf(line.c_str() + Key.size() + 1, "%lld", &kb);
        return kb < 0 ? -1 : int64_t(kb) * 1024;
    }
    return -1;
}

QScreen* PrimaryScreen()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen()
                                                                         : nullptr;
}

TKvcLockStates LockStates()
{
    TKvcLockStates states;
    KvcX11LockStates(states);
    return states;
}

std::string RegisteredValue(const std::string& Name)
{
    plat::TRegistry registry;
    registry.SetRootKey(plat::HKEY_LOCAL_MACHINE);
    try {
        if (!registry.OpenKeyReadOnly("\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion"))
            return KvcUnknownText;
        return registry.ReadString(Name);
    } catch (const std::exception&) {
        return KvcUnknownText; // a value of another type tells nothing either
    }
}

int KilobytesOf(TKvcMemoryKind Kind)
{
    return int(std::min<uint64_t>(SysInfoMemory(Kind) / 1024, INT_MAX));
}

// The first character of a date or time picture that is not a letter: its separator.
QString SeparatorOf(const QString& Picture)
{
    for (QChar c : Picture)
        if (!c.isLetter() && c != '\'')
            return QString(c);
    return QString();
}

QString CurrencyPositionCode(const QLocale& Locale)
{
    const QString text = Locale.toCurrencyString(1);
    const QString symbol = Locale.currencySymbol();
    if (symbol.isEmpty())
        return QString();
    const bool before = text.startsWith(symbol);
    const bool blank = text.contains(' ') || text.contains(QChar(0xA0)) || text.contains(QChar(0x202F));
    return QString::number((before ? 0 : 1) + (blank ? 2 : 0));
}

} // namespace

int SysInfoColorDepth()
{
    QScreen* screen = PrimaryScreen();
    return screen ? screen->depth() : 24;
}

int SysInfoScreenSaverDelay()
{
    return 0;
}

bool SysInfoNumLock()
{
    return LockStates().NumLock;
}

bool SysInfoCapsLock()
{
    return LockStates().CapsLock;
}

bool SysInfoScrollLock()
{
    return LockStates().ScrollLock;
}

uint64_t SysInfoMemory(TKvcMemoryKind Kind)
{
    struct sysinfo info {};
    if (sysinfo(&info) != 0)
        return 0;
    const uint64_t unit = info.mem_unit ? info.mem_unit : 1;
    const uint64_t physTotal = uint64_t(info.totalram) * unit;
    const int64_t available = MemInfoValue("MemAvailable");
    const uint64_t physFree = available >= 0 ? uint64_t(available) : uint64_t(info.freeram) * unit;
    const uint64_t swapTotal = uint64_t(info.totalswap) * unit;
    const uint64_t swapFree = uint64_t(info.freeswap) * unit;
    switch (Kind) {
    case mkLoad:
        return physTotal ? (physTotal - std::min(physFree, physTotal)) * 100 / physTotal : 0;
    case mkPhysTotal:
        return physTotal;
    case mkPhysFree:
        return physFree;
    case mkPageTotal: // memory that can be committed: RAM and swap
        return physTotal + swapTotal;
    case mkPageFree:
        return physFree + swapFree;
    case mkVirtTotal:
        return swapTotal;
    case mkVirtFree:
        return swapFree;
    }
    return 0;
}

uint16_t SysInfoBuildNumber()
{
    int major, minor, patch;
    KernelRelease(major, minor, patch);
    return uint16_t(patch);
}

std::string SysInfoPlatform()
{
    utsname name{};
    return uname(&name) == 0 && name.sysname[0] ? std::string(name.sysname) : std::string(KvcUnknownText);
}

int SysInfoProcessorCount()
{
    return int(std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, 255));
}

std::string SysInfoProcessorType()
{
    std::ifstream file("/proc/cpuinfo");
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind("model name", 0) != 0)
            continue;
        const size_t colon = line.find(':');
        if (colon != std::string::npos) {
            const std::string model = TrimText(line.substr(colon + 1));
            if (!model.empty())
                return model;
        }
    }
    utsname name{};
    return uname(&name) == 0 && name.machine[0] ? std::string(name.machine) : std::string(KvcUnknownText);
}

int SysInfoFreeResources(int Kind)
{
    return 0;
}

std::string SysInfoTempPath()
{
    return WithBackslash(QDir::tempPath().toStdString());
}

QStringList SysInfoEnvironment()
{
    QStringList list;
    for (char** entry = environ; entry && *entry; ++entry)
        list << QString::fromLocal8Bit(*entry);
    return list;
}

std::string SysInfoWindowsDir()
{
    return WithoutBackslash(WindowsFolder());
}

std::string SysInfoSystemDir()
{
    return WithoutBackslash(SystemFolder());
}

std::string SysInfoRegisteredCompany()
{
    return RegisteredValue("RegisteredOrganization");
}

std::string SysInfoRegisteredOwner()
{
    return RegisteredValue("RegisteredOwner");
}

std::string SysInfoVersion()
{
    int major, minor, patch;
    KernelRelease(major, minor, patch);
    return std::to_string(major) + "." + std::to_string(minor);
}

std::string SysInfoComputerName()
{
    // The whole host name: a short buffer would give names that several machines share.
    char name[HOST_NAME_MAX + 1] = {};
    if (gethostname(name, sizeof name - 1) != 0 || !name[0])
        return KvcUnknownText;
    return name;
}

std::string SysInfoUserName()
{
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* result = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result &&
        result->pw_name && result->pw_name[0])
        return result->pw_name;
    const char* user = std::getenv("USER");
    return user && *user ? std::string(user) : std::string(KvcUnknownText);
}

uint16_t SysInfoDefaultLangID()
{
    // Primary language identifiers with their usual sublanguage.
    static const struct {
        QLocale::Language language;
        uint16_t id;
    } ids[] = {
        {QLocale::Polish, 0x0415},  {QLocale::English, 0x0409},   {QLocale::German, 0x0407},
        {QLocale::French, 0x040C},  {QLocale::Spanish, 0x0C0A},   {QLocale::Italian, 0x0410},
        {QLocale::Czech, 0x0405},   {QLocale::Slovak, 0x041B},    {QLocale::Russian, 0x0419},
        {QLocale::Ukrainian, 0x0422}, {QLocale::Lithuanian, 0x0427}, {QLocale::Hungarian, 0x040E},
    };
    const QLocale::Language language = QLocale::system().language();
    for (const auto& entry : ids)
        if (entry.language == language)
            return entry.id;
    return 0x0409; // the C locale and anything unknown count as US English
}

std::string SysInfoDefaultLanguageString()
{
    const QLocale locale = QLocale::system();
    if (locale.language() == QLocale::C)
        return "English (United States)";
    return (QLocale::languageToString(locale.language()) + " (" +
            QLocale::territoryToString(locale.territory()) + ")").toStdString();
}

std::string SysInfoTimeZoneName()
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
    QString name = zone.displayName(QTimeZone::StandardTime, QTimeZone::LongName);
    if (name.isEmpty())
        name = QString::fromUtf8(zone.id());
    return name.isEmpty() ? std::string(KvcUnknownText) : name.toStdString();
}

int SysInfoTimeZoneBias()
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
    return -zone.standardTimeOffset(QDateTime::currentDateTimeUtc()) / 60;
}

int SysInfoKeyboardDelay()
{
    return 1; // about half a second, the usual default
}

int SysInfoKeyboardSpeed()
{
    return 31; // the fastest setting, about 30 repeats a second
}

std::string SysInfoPercentText(int Value)
{
    return std::to_string(Value) + " %";
}

std::string LogFileNameFor(const std::string& ComputerName)
{
    std::string name = ComputerName;
    std::replace(name.begin(), name.end(), '/', '_');
    std::replace(name.begin(), name.end(), '\\', '_');
    return "Vuskan_LOG_" + name + ".TXT";
}

std::string VuskanLogFileName()
{
    return LogFileNameFor(SysInfoComputerName());
}

// ---------------------------------------------------------------------------------------------
// Component

TKvcSysInfo::TKvcSysInfo(plat::TComponent* Owner) : TKvcComponent(Owner) {}

QString TKvcSysInfo::StringInfo(int Index)
{
    std::string value;
    switch (Index) {
    case 0: value = SysInfoUserName(); break;
    case 1: value = SysInfoRegisteredCompany(); break;
    case 2: value = SysInfoRegisteredOwner(); break;
    case 3: value = SysInfoVersion(); break;
    case 4: value = SysInfoWindowsDir(); break;
    case 5: value = SysInfoSystemDir(); break;
    case 6: value = SysInfoPercentText(SysInfoFreeResources(1) & 0x7F); break;
    case 7: value = SysInfoPercentText(SysInfoFreeResources(2) & 0x7F); break;
    case 8: value = SysInfoPercentText(SysInfoFreeResources(0) & 0x7F); break;
    case 9: value = SysInfoPercentText(int(SysInfoMemory(mkLoad))); break;
    case 10: value = SysInfoPlatform(); break;
    case 11: value = SysInfoTempPath(); break;
    case 12: value = SysInfoComputerName(); break;
    case 13: value = SysInfoProcessorType(); break;
    case 14: value = SysInfoDefaultLanguageString(); break;
    case 15: value = SysInfoTimeZoneName(); break;
    default: break;
    }
    return QString::fromStdString(value);
}

int TKvcSysInfo::IntegerInfo(int Index)
{
    QScreen* screen = PrimaryScreen();
    switch (Index) {
    case 0: return SysInfoBuildNumber();
    case 1: return KilobytesOf(mkPhysTotal);
    case 2: return KilobytesOf(mkPhysFree);
    case 3: return KilobytesOf(mkVirtTotal);
    case 4: return KilobytesOf(mkVirtFree);
    case 5: return KilobytesOf(mkPageTotal);
    case 6: return KilobytesOf(mkPageFree);
    case 7: return SysInfoScreenSaverDelay();
    case 8: return SysInfoDefaultLangID();
    case 9: return SysInfoTimeZoneBias();
    case 10: return screen ? screen->size().width() : 0;
    case 11: return screen ? screen->size().height() : 0;
    case 12: return screen ? int(std::lround(screen->logicalDotsPerInch())) : 96;
    default: return 0;
    }
}

bool TKvcSysInfo::BooleanInfo(int Index)
{
    switch (Index) {
    case 0: return SysInfoNumLock();
    case 1: return SysInfoCapsLock();
    case 2: return SysInfoScrollLock();
    case 3: return false; // window animation
    case 4: return true;  // warning beep
    case 5: return false; // screen saver (not known)
    case 6: return true;  // font smoothing: text is anti-aliased
    case 7: return true;  // windows are dragged with their contents
    case 8: return false; // snap to the default button
    case 9: return true;  // the extended settings exist
    default: return false;
    }
}

bool TKvcSysInfo::SetBooleanInfo(int Index, bool Value)
{
    return false; // lock keys and desktop settings are the user's, not the program's
}

QString TKvcSysInfo::LocaleInfo(int Index)
{
    const QLocale locale = QLocale::system();
    QString value;
    switch (Index) {
    case 0: value = "1"; break; // Gregorian calendar
    case 1: value = "2"; break;
    case 2: value = CurrencyPositionCode(locale); break;
    case 3: value = "2"; break;
    case 4: value = QString::number(int(locale.firstDayOfWeek()) - 1); break; // 0 = Monday
    case 5: value = "0"; break;
    case 6: value = "1"; break;
    case 7: value = locale.measurementSystem() == QLocale::MetricSystem ? "0" : "1"; break;
    case 8: value = "1"; break;
    case 9: value = "1"; break;
    case 10: value = locale.timeFormat(QLocale::ShortFormat).contains("ap", Qt::CaseInsensitive) ? "0" : "1"; break;
    case 11: value = locale.amText(); break;
    case 12: value = locale.pmText(); break;
    case 13: value = locale.currencySymbol(); break;
    case 14: value = SeparatorOf(locale.dateFormat(QLocale::ShortFormat)); break;
    case 15: value = locale.decimalPoint(); break;
    case 16: value = "3;0"; break;
    case 17: value = locale.decimalPoint() == "," ? ";" : ","; break;
    case 18: value = locale.dateFormat(QLocale::LongFormat); break;
    case 19: value = locale.decimalPoint(); break;
    case 20: value = "3;0"; break;
    case 21: value = locale.groupSeparator(); break;
    case 22: value = locale.negativeSign(); break;
    case 23: value = locale.positiveSign(); break;
    case 24: value = locale.dateFormat(QLocale::ShortFormat); break;
    case 25: value = locale.groupSeparator(); break;
    case 26: value = SeparatorOf(locale.timeFormat(QLocale::ShortFormat)); break;
    case 27: value = locale.timeFormat(QLocale::ShortFormat); break;
    default: break;
    }
    return value.isEmpty() ? QString("Hallo") : value;
}

bool TKvcSysInfo::SetLocaleInfo(int Index, const QString& Value)
{
    return false; // the user's locale is not the program's to change
}

QStringList TKvcSysInfo::AllFonts_()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    QStringList fonts = QFontDatabase::families();
    fonts.sort(Qt::CaseInsensitive);
    return fonts;
}

QStringList TKvcSysInfo::Environment_() const
{
    environment_ = SysInfoEnvironment();
    return environment_;
}

} // namespace kvc

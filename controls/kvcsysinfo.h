#pragma once
// System information: free functions that report facts about the machine, the user and the
// locale, and the component TKvcSysInfo that publishes them as properties computed afresh on
// every read (none of them is stored).
//
// On this platform the facts come from the kernel (uname, sysinfo, /proc), the user database,
// the Qt screen and locale, the X server (keyboard lock lights, where a display is open) and the
// settings store (registered owner and organisation). Settings the program cannot or may not
// change (lock keys, animation, beep, locale, keyboard rate) are not written: such writes do
// nothing, and the writer functions report false.
#include "controls/kvcclasses.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>

namespace kvc {

// Memory facts for SysInfoMemory, in bytes (the load in percent).
enum TKvcMemoryKind { mkLoad, mkPhysTotal, mkPhysFree, mkPageTotal, mkPageFree, mkVirtTotal, mkVirtFree };

int SysInfoColorDepth();           // bits per pixel of the primary screen (24 without a screen)
int SysInfoScreenSaverDelay();     // minutes; 0 when the system does not tell
bool SysInfoNumLock();             // lock states from the X server; false without one
bool SysInfoCapsLock();
bool SysInfoScrollLock();
uint64_t SysInfoMemory(TKvcMemoryKind Kind);
uint16_t SysInfoBuildNumber();     // the kernel's patch level
std::string SysInfoPlatform();     // the operating system's name
int SysInfoProcessorCount();       // 1..255
std::string SysInfoProcessorType();
int SysInfoFreeResources(int Kind); // always 0: there is no such limit here
std::string SysInfoTempPath();     // with a trailing separator
QStringList SysInfoEnvironment();  // name=value entries in the process's order
std::string SysInfoWindowsDir();
std::string SysInfoSystemDir();
// From the machine root of the settings store, key "\SOFTWARE\Microsoft\Windows NT\CurrentVersion"
// (values "RegisteredOrganization" and "RegisteredOwner"); "(Nieznany)" without the key.
std::string SysInfoRegisteredCompany();
std::string SysInfoRegisteredOwner();
std::string SysInfoVersion();      // "major.minor" of the kernel
std::string SysInfoComputerName(); // the full host name, "(Nieznany)" when unknown
std::string SysInfoUserName();     // the logged-on user, "(Nieznany)" when unknown
uint16_t SysInfoDefaultLangID();   // language identifier of the system locale
std::string SysInfoDefaultLanguageString();
std::string SysInfoTimeZoneName(); // the standard name of the local time zone
int SysInfoTimeZoneBias();         // minutes, UTC minus local standard time
int SysInfoKeyboardDelay();        // 0..3
int SysInfoKeyboardSpeed();        // 0..31
// "%d %%" texts of the string properties.
std::string SysInfoPercentText(int Value);

// The register's log file name for a computer: "Vuskan_LOG_%s.TXT" (path separators in the name
// are replaced by "_", so the file stays in its folder).
std::string LogFileNameFor(const std::string& ComputerName);
// The same for this computer.
std::string VuskanLogFileName();

class TKvcSysInfo : public TKvcComponent {
    Q_OBJECT
    Q_PROPERTY(QString CurrentUser READ CurrentUser WRITE SetCurrentUser STORED false)
    Q_PROPERTY(QString RegisteredCompany READ RegisteredCompany WRITE SetRegisteredCompany STORED false)
    Q_PROPERTY(QString RegisteredOwner READ RegisteredOwner WRITE SetRegisteredOwner STORED false)
    Q_PROPERTY(QString VersionWIN READ VersionWIN WRITE SetVersionWIN STORED false)
    Q_PROPERTY(QString WinPath READ WinPath WRITE SetWinPath STORED false)
    Q_PROPERTY(QString WinSysPath READ WinSysPath WRITE SetWinSysPath STORED false)
    Q_PROPERTY(QString FreeGdiRes READ FreeGdiRes WRITE SetFreeGdiRes STORED false)
    Q_PROPERTY(QString FreeUsrRes READ FreeUsrRes WRITE SetFreeUsrRes STORED false)
    Q_PROPERTY(QString FreeSysRes READ FreeSysRes WRITE SetFreeSysRes STORED false)
    Q_PROPERTY(QString MemoryLoaded READ MemoryLoaded WRITE SetMemoryLoaded STORED false)
    Q_PROPERTY(QString Platform READ Platform WRITE SetPlatform STORED false)
    Q_PROPERTY(QString TempPath READ TempPath WRITE SetTempPath STORED false)
    Q_PROPERTY(QString Computername READ Computername WRITE SetComputername STORED false)
    Q_PROPERTY(QString ProcessorType READ ProcessorType WRITE SetProcessorType STORED false)
    Q_PROPERTY(QString DefaultLanguageString READ DefaultLanguageString WRITE SetDefaultLanguageString STORED false)
    Q_PROPERTY(QString TimeZone READ TimeZone WRITE SetTimeZone STORED false)
    Q_PROPERTY(int BuildNumber READ BuildNumber WRITE SetBuildNumber STORED false)
    Q_PROPERTY(int MemPhysTotal READ MemPhysTotal WRITE SetMemPhysTotal STORED false)
    Q_PROPERTY(int MemPhysFree READ MemPhysFree WRITE SetMemPhysFree STORED false)
    Q_PROPERTY(int MemVirtTotal READ MemVirtTotal WRITE SetMemVirtTotal STORED false)
    Q_PROPERTY(int MemVirtFree READ MemVirtFree WRITE SetMemVirtFree STORED false)
    Q_PROPERTY(int MemPageTotal READ MemPageTotal WRITE SetMemPageTotal STORED false)
    Q_PROPERTY(int MemPageFree READ MemPageFree WRITE SetMemPageFree STORED false)
    Q_PROPERTY(int ScreenSaverDelay READ ScreenSaverDelay WRITE SetScreenSaverDelay STORED false)
    Q_PROPERTY(int DefaultLanguageID READ DefaultLanguageID STORED false)
    Q_PROPERTY(int TimeZoneDiff READ TimeZoneDiff WRITE SetTimeZoneDiff STORED false)
    Q_PROPERTY(int ScreenWidth READ ScreenWidth WRITE SetScreenWidth STORED false)
    Q_PROPERTY(int ScreenHeight READ ScreenHeight WRITE SetScreenHeight STORED false)
    Q_PROPERTY(int ScreenPPi READ ScreenPPi WRITE SetScreenPPi STORED false)
    Q_PROPERTY(bool NumLockState READ NumLockState WRITE SetNumLockState STORED false)
    Q_PROPERTY(bool CapsLockState READ CapsLockState WRITE SetCapsLockState STORED false)
    Q_PROPERTY(bool ScrollLockState READ ScrollLockState WRITE SetScrollLockState STORED false)
    Q_PROPERTY(bool WindowAnimation READ WindowAnimation WRITE SetWindowAnimation STORED false)
    Q_PROPERTY(bool WarningBeep READ WarningBeep WRITE SetWarningBeep STORED false)
    Q_PROPERTY(bool ScreenSaveActive READ ScreenSaveActive WRITE SetScreenSaveActive STORED false)
    Q_PROPERTY(bool FontSmoothing READ FontSmoothing WRITE SetFontSmoothing STORED false)
    Q_PROPERTY(bool DragFullWindows READ DragFullWindows WRITE SetDragFullWindows STORED false)
    Q_PROPERTY(bool SnapToDefaultButton READ SnapToDefaultButton WRITE SetSnapToDefaultButton STORED false)
    Q_PROPERTY(bool PlusAvailable READ PlusAvailable WRITE SetPlusAvailable STORED false)
    Q_PROPERTY(QString LocaleCalendarType READ LocaleCalendarType WRITE SetLocaleCalendarType STORED false)
    Q_PROPERTY(QString LocaleCurrencyDigits READ LocaleCurrencyDigits WRITE SetLocaleCurrencyDigits STORED false)
    Q_PROPERTY(QString LocaleICurrency READ LocaleICurrency WRITE SetLocaleICurrency STORED false)
    Q_PROPERTY(QString LocaleDigits READ LocaleDigits WRITE SetLocaleDigits STORED false)
    Q_PROPERTY(QString LocaleFirstDayOfWeek READ LocaleFirstDayOfWeek WRITE SetLocaleFirstDayOfWeek STORED false)
    Q_PROPERTY(QString LocaleFirstWeekOfYear READ LocaleFirstWeekOfYear WRITE SetLocaleFirstWeekOfYear STORED false)
    Q_PROPERTY(QString LocaleZero READ LocaleZero WRITE SetLocaleZero STORED false)
    Q_PROPERTY(QString LocaleMeasureSystem READ LocaleMeasureSystem WRITE SetLocaleMeasureSystem STORED false)
    Q_PROPERTY(QString LocaleNegativeCurrencyFormat READ LocaleNegativeCurrencyFormat WRITE SetLocaleNegativeCurrencyFormat STORED false)
    Q_PROPERTY(QString LocaleNegativeNumberFormat READ LocaleNegativeNumberFormat WRITE SetLocaleNegativeNumberFormat STORED false)
    Q_PROPERTY(QString LocaleTime READ LocaleTime WRITE SetLocaleTime STORED false)
    Q_PROPERTY(QString LocaleMorningSymbol READ LocaleMorningSymbol WRITE SetLocaleMorningSymbol STORED false)
    Q_PROPERTY(QString LocaleAfternoonSymbol READ LocaleAfternoonSymbol WRITE SetLocaleAfternoonSymbol STORED false)
    Q_PROPERTY(QString LocaleCurrencySymbol READ LocaleCurrencySymbol WRITE SetLocaleCurrencySymbol STORED false)
    Q_PROPERTY(QString LocaleDateSeparator READ LocaleDateSeparator WRITE SetLocaleDateSeparator STORED false)
    Q_PROPERTY(QString LocaleDecimalSeparator READ LocaleDecimalSeparator WRITE SetLocaleDecimalSeparator STORED false)
    Q_PROPERTY(QString LocaleNumericGrouping READ LocaleNumericGrouping WRITE SetLocaleNumericGrouping STORED false)
    Q_PROPERTY(QString LocaleListSeparator READ LocaleListSeparator WRITE SetLocaleListSeparator STORED false)
    Q_PROPERTY(QString LocaleLongDateFormat READ LocaleLongDateFormat WRITE SetLocaleLongDateFormat STORED false)
    Q_PROPERTY(QString LocaleMonthDecimalSeparator READ LocaleMonthDecimalSeparator WRITE SetLocaleMonthDecimalSeparator STORED false)
    Q_PROPERTY(QString LocaleCurrencyGrouping READ LocaleCurrencyGrouping WRITE SetLocaleCurrencyGrouping STORED false)
    Q_PROPERTY(QString LocaleThousandSeparator READ LocaleThousandSeparator WRITE SetLocaleThousandSeparator STORED false)
    Q_PROPERTY(QString LocaleNegativeSign READ LocaleNegativeSign WRITE SetLocaleNegativeSign STORED false)
    Q_PROPERTY(QString LocalePositiveSign READ LocalePositiveSign WRITE SetLocalePositiveSign STORED false)
    Q_PROPERTY(QString LocaleShortDateFormat READ LocaleShortDateFormat WRITE SetLocaleShortDateFormat STORED false)
    Q_PROPERTY(QString LocaleThousand READ LocaleThousand WRITE SetLocaleThousand STORED false)
    Q_PROPERTY(QString LocaleTimeSeparator READ LocaleTimeSeparator WRITE SetLocaleTimeSeparator STORED false)
    Q_PROPERTY(QString LocaleShortTimeFormat READ LocaleShortTimeFormat WRITE SetLocaleShortTimeFormat STORED false)
    Q_PROPERTY(QStringList AllFonts READ AllFonts WRITE SetAllFonts STORED false)
    Q_PROPERTY(QStringList Environment READ Environment WRITE SetEnvironment STORED false)
    Q_PROPERTY(int ProcessorNumber READ ProcessorNumber WRITE SetProcessorNumber STORED false)
    Q_PROPERTY(int ColorDepth READ ColorDepth WRITE SetColorDepth STORED false)
    Q_PROPERTY(int KeyboardDelay READ KeyboardDelay WRITE SetKeyboardDelay STORED false)
    Q_PROPERTY(int KeyboardSpeed READ KeyboardSpeed WRITE SetKeyboardSpeed STORED false)

public:
    Q_INVOKABLE explicit TKvcSysInfo(plat::TComponent* Owner = nullptr);

    // The indexed readers behind the properties (see the property lists above).
    static QString StringInfo(int Index);
    static int IntegerInfo(int Index);
    static bool BooleanInfo(int Index);
    // Writes nothing; false (no setting changed).
    static bool SetBooleanInfo(int Index, bool Value);
    static QString LocaleInfo(int Index);
    static bool SetLocaleInfo(int Index, const QString& Value);

    QString CurrentUser() const { return StringInfo(0); }
    void SetCurrentUser(const QString&) {}
    QString RegisteredCompany() const { return StringInfo(1); }
    void SetRegisteredCompany(const QString&) {}
    QString RegisteredOwner() const { return StringInfo(2); }
    void SetRegisteredOwner(const QString&) {}
    QString VersionWIN() const { return StringInfo(3); }
    void SetVersionWIN(const QString&) {}
    QString WinPath() const { return StringInfo(4); }
    void SetWinPath(const QString&) {}
    QString WinSysPath() const { return StringInfo(5); }
    void SetWinSysPath(const QString&) {}
    QString FreeGdiRes() const { return StringInfo(6); }
    void SetFreeGdiRes(const QString&) {}
    QString FreeUsrRes() const { return StringInfo(7); }
    void SetFreeUsrRes(const QString&) {}
    QString FreeSysRes() const { return StringInfo(8); }
    void SetFreeSysRes(const QString&) {}
    QString MemoryLoaded() const { return StringInfo(9); }
    void SetMemoryLoaded(const QString&) {}
    QString Platform() const { return StringInfo(10); }
    void SetPlatform(const QString&) {}
    QString TempPath() const { return StringInfo(11); }
    void SetTempPath(const QString&) {}
    QString Computername() const { return StringInfo(12); }
    void SetComputername(const QString&) {}
    QString ProcessorType() const { return StringInfo(13); }
    void SetProcessorType(const QString&) {}
    QString DefaultLanguageString() const { return StringInfo(14); }
    void SetDefaultLanguageString(const QString&) {}
    QString TimeZone() const { return StringInfo(15); }
    void SetTimeZone(const QString&) {}
    int BuildNumber() const { return IntegerInfo(0); }
    void SetBuildNumber(int) {}
    int MemPhysTotal() const { return IntegerInfo(1); }
    void SetMemPhysTotal(int) {}
    int MemPhysFree() const { return IntegerInfo(2); }
    void SetMemPhysFree(int) {}
    int MemVirtTotal() const { return IntegerInfo(3); }
    void SetMemVirtTotal(int) {}
    int MemVirtFree() const { return IntegerInfo(4); }
    void SetMemVirtFree(int) {}
    int MemPageTotal() const { return IntegerInfo(5); }
    void SetMemPageTotal(int) {}
    int MemPageFree() const { return IntegerInfo(6); }
    void SetMemPageFree(int) {}
    int ScreenSaverDelay() const { return IntegerInfo(7); }
    void SetScreenSaverDelay(int) {}
    int DefaultLanguageID() const { return IntegerInfo(8); }
    int TimeZoneDiff() const { return IntegerInfo(9); }
    void SetTimeZoneDiff(int) {}
    int ScreenWidth() const { return IntegerInfo(10); }
    void SetScreenWidth(int) {}
    int ScreenHeight() const { return IntegerInfo(11); }
    void SetScreenHeight(int) {}
    int ScreenPPi() const { return IntegerInfo(12); }
    void SetScreenPPi(int) {}
    bool NumLockState() const { return BooleanInfo(0); }
    void SetNumLockState(bool Value) { SetBooleanInfo(0, Value); }
    bool CapsLockState() const { return BooleanInfo(1); }
    void SetCapsLockState(bool Value) { SetBooleanInfo(1, Value); }
    bool ScrollLockState() const { return BooleanInfo(2); }
    void SetScrollLockState(bool Value) { SetBooleanInfo(2, Value); }
    bool WindowAnimation() const { return BooleanInfo(3); }
    void SetWindowAnimation(bool Value) { SetBooleanInfo(3, Value); }
    bool WarningBeep() const { return BooleanInfo(4); }
    void SetWarningBeep(bool Value) { SetBooleanInfo(4, Value); }
    bool ScreenSaveActive() const { return BooleanInfo(5); }
    void SetScreenSaveActive(bool Value) { SetBooleanInfo(5, Value); }
    bool FontSmoothing() const { return BooleanInfo(6); }
    void SetFontSmoothing(bool Value) { SetBooleanInfo(6, Value); }
    bool DragFullWindows() const { return BooleanInfo(7); }
    void SetDragFullWindows(bool Value) { SetBooleanInfo(7, Value); }
    bool SnapToDefaultButton() const { return BooleanInfo(8); }
    void SetSnapToDefaultButton(bool Value) { SetBooleanInfo(8, Value); }
    bool PlusAvailable() const { return BooleanInfo(9); }
    void SetPlusAvailable(bool Value) { SetBooleanInfo(9, Value); }
    QString LocaleCalendarType() const { return LocaleInfo(0); }
    void SetLocaleCalendarType(const QString& Value) { SetLocaleInfo(0, Value); }
    QString LocaleCurrencyDigits() const { return LocaleInfo(1); }
    void SetLocaleCurrencyDigits(const QString& Value) { SetLocaleInfo(1, Value); }
    QString LocaleICurrency() const { return LocaleInfo(2); }
    void SetLocaleICurrency(const QString& Value) { SetLocaleInfo(2, Value); }
    QString LocaleDigits() const { return LocaleInfo(3); }
    void SetLocaleDigits(const QString& Value) { SetLocaleInfo(3, Value); }
    QString LocaleFirstDayOfWeek() const { return LocaleInfo(4); }
    void SetLocaleFirstDayOfWeek(const QString& Value) { SetLocaleInfo(4, Value); }
    QString LocaleFirstWeekOfYear() const { return LocaleInfo(5); }
    void SetLocaleFirstWeekOfYear(const QString& Value) { SetLocaleInfo(5, Value); }
    QString LocaleZero() const { return LocaleInfo(6); }
    void SetLocaleZero(const QString& Value) { SetLocaleInfo(6, Value); }
    QString LocaleMeasureSystem() const { return LocaleInfo(7); }
    void SetLocaleMeasureSystem(const QString& Value) { SetLocaleInfo(7, Value); }
    QString LocaleNegativeCurrencyFormat() const { return LocaleInfo(8); }
    void SetLocaleNegativeCurrencyFormat(const QString& Value) { SetLocaleInfo(8, Value); }
    QString LocaleNegativeNumberFormat() const { return LocaleInfo(9); }
    void SetLocaleNegativeNumberFormat(const QString& Value) { SetLocaleInfo(9, Value); }
    QString LocaleTime() const { return LocaleInfo(10); }
    void SetLocaleTime(const QString& Value) { SetLocaleInfo(10, Value); }
    QString LocaleMorningSymbol() const { return LocaleInfo(11); }
    void SetLocaleMorningSymbol(const QString& Value) { SetLocaleInfo(11, Value); }
    QString LocaleAfternoonSymbol() const { return LocaleInfo(12); }
    void SetLocaleAfternoonSymbol(const QString& Value) { SetLocaleInfo(12, Value); }
    QString LocaleCurrencySymbol() const { return LocaleInfo(13); }
    void SetLocaleCurrencySymbol(const QString& Value) { SetLocaleInfo(13, Value); }
    QString LocaleDateSeparator() const { return LocaleInfo(14); }
    void SetLocaleDateSeparator(const QString& Value) { SetLocaleInfo(14, Value); }
    QString LocaleDecimalSeparator() const { return LocaleInfo(15); }
    void SetLocaleDecimalSeparator(const QString& Value) { SetLocaleInfo(15, Value); }
    QString LocaleNumericGrouping() const { return LocaleInfo(16); }
    void SetLocaleNumericGrouping(const QString& Value) { SetLocaleInfo(16, Value); }
    QString LocaleListSeparator() const { return LocaleInfo(17); }
    void SetLocaleListSeparator(const QString& Value) { SetLocaleInfo(17, Value); }
    QString LocaleLongDateFormat() const { return LocaleInfo(18); }
    void SetLocaleLongDateFormat(const QString& Value) { SetLocaleInfo(18, Value); }
    QString LocaleMonthDecimalSeparator() const { return LocaleInfo(19); }
    void SetLocaleMonthDecimalSeparator(const QString& Value) { SetLocaleInfo(19, Value); }
    QString LocaleCurrencyGrouping() const { return LocaleInfo(20); }
    void SetLocaleCurrencyGrouping(const QString& Value) { SetLocaleInfo(20, Value); }
    QString LocaleThousandSeparator() const { return LocaleInfo(21); }
    void SetLocaleThousandSeparator(const QString& Value) { SetLocaleInfo(21, Value); }
    QString LocaleNegativeSign() const { return LocaleInfo(22); }
    void SetLocaleNegativeSign(const QString& Value) { SetLocaleInfo(22, Value); }
    QString LocalePositiveSign() const { return LocaleInfo(23); }
    void SetLocalePositiveSign(const QString& Value) { SetLocaleInfo(23, Value); }
    QString LocaleShortDateFormat() const { return LocaleInfo(24); }
    void SetLocaleShortDateFormat(const QString& Value) { SetLocaleInfo(24, Value); }
    QString LocaleThousand() const { return LocaleInfo(25); }
    void SetLocaleThousand(const QString& Value) { SetLocaleInfo(25, Value); }
    QString LocaleTimeSeparator() const { return LocaleInfo(26); }
    void SetLocaleTimeSeparator(const QString& Value) { SetLocaleInfo(26, Value); }
    QString LocaleShortTimeFormat() const { return LocaleInfo(27); }
    void SetLocaleShortTimeFormat(const QString& Value) { SetLocaleInfo(27, Value); }
    QStringList AllFonts() const { return AllFonts_(); }
    void SetAllFonts(const QStringList&) {}
    QStringList Environment() const { return Environment_(); }
    void SetEnvironment(const QStringList&) {}
    int ProcessorNumber() const { return SysInfoProcessorCount(); }
    void SetProcessorNumber(int) {}
    int ColorDepth() const { return SysInfoColorDepth(); }
    void SetColorDepth(int) {}
    int KeyboardDelay() const { return SysInfoKeyboardDelay(); }
    void SetKeyboardDelay(int) {}
    int KeyboardSpeed() const { return SysInfoKeyboardSpeed(); }
    void SetKeyboardSpeed(int) {}

private:
    static QStringList AllFonts_();
    QStringList Environment_() const;
    mutable QStringList environment_;
};

} // namespace kvc

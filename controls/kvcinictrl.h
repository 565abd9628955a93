#pragma once
// The settings holder of the control library. It only holds its settings: nothing reads or
// writes an ini file or the settings store through it.
#include "controls/kvcclasses.h"
#include "controls/kvcutils.h"

#include <QObject>
#include <string>

namespace kvc {

class TKvcIniCtrl : public TKvcComponent {
    Q_OBJECT
    Q_PROPERTY(bool AlphaCounter READ AlphaCounter WRITE SetAlphaCounter)
    Q_PROPERTY(bool Common READ Common WRITE SetCommon)
    Q_PROPERTY(QString IniFile READ QIniFile WRITE SetQIniFile)
    Q_PROPERTY(IniPrefixKind IniPrefix READ IniPrefix WRITE SetIniPrefix)
    Q_PROPERTY(int MaxEntries READ MaxEntries WRITE SetMaxEntries)
    Q_PROPERTY(bool NetUser READ NetUser WRITE SetNetUser)
    Q_PROPERTY(QString User READ QUser WRITE SetQUser)
    Q_PROPERTY(QString RegPath READ QRegPath WRITE SetQRegPath)
    Q_PROPERTY(RegRootKind RegRoot READ RegRoot WRITE SetRegRoot)
    Q_PROPERTY(IniTargetKind Target READ Target WRITE SetTarget)
    Q_CLASSINFO("Default.AlphaCounter", "False")
    Q_CLASSINFO("Default.Common", "True")
    Q_CLASSINFO("Default.IniPrefix", "ppWindows")
    Q_CLASSINFO("Default.MaxEntries", "16")
    Q_CLASSINFO("Default.NetUser", "False")
    Q_CLASSINFO("Default.RegRoot", "rpCurrentUser")
    Q_CLASSINFO("Default.Target", "itAuto")

public:
    enum IniPrefixKind { ppWindows, ppSystem, ppProgram, ppFixed };
    Q_ENUM(IniPrefixKind)
    enum RegRootKind { rpClassesRoot, rpCurrentUser, rpLocalMachine, rpUsers, rpCurrentConfig, rpDynData };
    Q_ENUM(RegRootKind)
    enum IniTargetKind { itIniFile, itRegistry, itAuto };
    Q_ENUM(IniTargetKind)

    Q_INVOKABLE explicit TKvcIniCtrl(plat::TComponent* Owner = nullptr);

    bool AlphaCounter() const { return alphaCounter_; }
    // Lowers MaxEntries to 26 when it is above (one letter per entry).
    void SetAlphaCounter(bool Value);
    bool Common() const { return common_; }
    void SetCommon(bool Value) { common_ = Value; }
    std::string IniFile() const { return iniFile_; }
    // A name without extension gets ".INI".
    void SetIniFile(const std::string& Value);
    IniPrefixKind IniPrefix() const { return iniPrefix_; }
    void SetIniPrefix(IniPrefixKind Value) { iniPrefix_ = Value; }
    int MaxEntries() const { return maxEntries_; }
    // Ignored when above 26 while AlphaCounter is set.
    void SetMaxEntries(int Value);
    bool NetUser() const { return netUser_; }
    // Turning it on takes the logged-on user's name into User.
    void SetNetUser(bool Value);
    std::string User() const { return user_; }
    void SetUser(const std::string& Value) { user_ = Value; }
    std::string RegPath() const { return regPath_; }
    void SetRegPath(const std::string& Value) { regPath_ = Value; }
    RegRootKind RegRoot() const { return regRoot_; }
    void SetRegRoot(RegRootKind Value) { regRoot_ = Value; }
    IniTargetKind Target() const { return target_; }
    void SetTarget(IniTargetKind Value);
    // itRegistry while Target is itAuto, else Target.
    IniTargetKind EffectiveTarget() const { return effectiveTarget_; }

    QString QIniFile() const { return QString::fromStdString(iniFile_); }
    void SetQIniFile(const QString& v) { SetIniFile(v.toStdString()); }
    QString QUser() const { return QString::fromStdString(user_); }
    void SetQUser(const QString& v) { user_ = v.toStdString(); }
    QString QRegPath() const { return QString::fromStdString(regPath_); }
    void SetQRegPath(const QString& v) { regPath_ = v.toStdString(); }

private:
    bool alphaCounter_ = false;
    bool common_ = true;
    std::string iniFile_;
    IniPrefixKind iniPrefix_ = ppWindows;
    int maxEntries_ = 16;
    bool netUser_ = false;
    std::string user_;
    std::string regPath_;
    RegRootKind regRoot_ = rpCurrentUser;
    IniTargetKind target_ = itAuto;
    IniTargetKind effectiveTarget_ = itRegistry;
};

} // namespace kvc

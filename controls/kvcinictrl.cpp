#include "controls/kvcinictrl.h"

#include "controls/kvcsysinfo.h"

#include <filesystem>

namespace kvc {

TKvcIniCtrl::TKvcIniCtrl(plat::TComponent* Owner) : TKvcComponent(Owner) {}

void TKvcIniCtrl::SetAlphaCounter(bool Value)
{
    if (Value == alphaCounter_)
        return;
    alphaCounter_ = Value;
    if (maxEntries_ > 26)
        maxEntries_ = 26;
}

void TKvcIniCtrl::SetIniFile(const std::string& Value)
{
    const bool bare = !Value.empty() && !std::filesystem::path(Value).has_extension();
    iniFile_ = bare ? Value + ".INI" : Value;
}

void TKvcIniCtrl::SetMaxEntries(int Value)
{
    Value = Value & 0xFF;
    if (Value == maxEntries_ || (Value > 26 && alphaCounter_))
        return;
    maxEntries_ = Value;
}

void TKvcIniCtrl::SetNetUser(bool Value)
{
    if (Value == netUser_)
        return;
    netUser_ = Value;
    if (Value)
        user_ = SysInfoUserName();
}

void TKvcIniCtrl::SetTarget(IniTargetKind Value)
{
    if (Value == target_)
        return;
    target_ = Value;
    effectiveTarget_ = Value == itAuto ? itRegistry : Value;
}

} // namespace kvc

#pragma once
// Base of the option sets the designer and preview panels keep: a change event that every
// option setter of a descendant fires, and saving and loading under key prefix + option name.
#include <functional>
#include <string>

#include "platform/rtl/inifiles.h"

namespace auxreport {

class TprOptions {
public:
    virtual ~TprOptions() = default;

    std::function<void(TprOptions& sender)> OnChange;

    virtual void SaveToIni(plat::TCustomIniFile& ini, const std::string& section, const std::string& prefix) {}
    virtual void LoadFromIni(plat::TCustomIniFile& ini, const std::string& section, const std::string& prefix) {}

protected:
    void DoChange()
    {
        if (OnChange)
            OnChange(*this);
    }
};

} // namespace auxreport

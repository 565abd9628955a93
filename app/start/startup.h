#pragma once
// The program's start: forced settings, splash window, data-layer version check, the
// application-wide windows, then the login window and the message loop.
#include <functional>
#include <string>

namespace app {

// Where the start-up's messages and pauses go (the splash window's status line and Delay;
// tests put recorders here).
struct StartupHooks {
    std::function<void(const std::string&)> status;
    std::function<void(int)> delay;
};

// The version of the installed data layer as a number; false when there is none or its
// text is not a number ("." is read as the decimal separator).
bool ParseADOVersion(const std::string& versionText, double& version);
bool GetADOVersion(double& version);

// True when the program must stop: the data layer is missing or older than 2.3.
bool CheckADOVersion(const std::function<bool(double&)>& getVersion, const StartupHooks& hooks);

// The whole start-up sequence; returns the process's exit code.
int RunProgram();

} // namespace app

#pragma once
// The application's settings: text values under the current user's key
// "\Software\Kolvina\" + application title. A missing or empty value reads as the
// sentinel text "PREFIKS_OPERACJA_ERROR"; every caller compares against it.
#include <string>

namespace plat { class TForm; }

namespace app {

inline constexpr const char* RegMissing = "PREFIKS_OPERACJA_ERROR";

// The key of a section (the section path may itself hold "\").
std::string RegSectionKey(const std::string& section);

// Writes one text value, creating the section's key when missing; true when it was stored.
// A store that cannot be written is said once per run (the message window) and gives false.
bool WriteRegString(const std::string& section, const std::string& name, const std::string& value);
// Lets the next write failure be said again.
void ResetRegWriteFailure();
// Reads one text value; RegMissing when the key, the value or its text is missing.
// A value of another type than text raises a registry error.
void ReadRegString(const std::string& section, const std::string& name, std::string& value);
std::string ReadRegString(const std::string& section, const std::string& name);

// Window position and size under section + "\" + the window's name. Stored values that are
// not numbers raise a conversion error; missing ones take the defaults.
void RestoreFormPosition(plat::TForm& form, const std::string& section, int defaultLeft, int defaultTop);
void RestoreFormSize(plat::TForm& form, const std::string& section, int defaultWidth, int defaultHeight);
void SaveFormPosition(plat::TForm& form, const std::string& section);
void SaveFormSize(plat::TForm& form, const std::string& section);

} // namespace app

#include "app/core/reg_settings.h"

#include "app/core/message_service.h"
#include "platform/gui/form.h"

#include "platform/gui/application.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "platform/settings/registry.h"

namespace app {

std::string RegSectionKey(const std::string& section)
{
    return "\\Software\\Kolvina\\" + plat::Application().Title() + "\\" + section;
}

namespace {

bool writeFailureReported = false;

// A store that cannot be written (read-only folder, full disk) costs the preferences, not the
// session: the first failure of the run is said, the later ones only return false.
void ReportWriteFailure(const std::string& reason)
{
    if (writeFailureReported)
        return;
    writeFailureReported = true;
    ShowMessageWindow(" U W A G A !!!",
                      "Nie można zapisać ustawień programu (" + reason + ").\r\n"
                      "Program działa dalej, ale zmienione ustawienia nie zostaną zapamiętane.",
                      mbZamknij, true);
}

} // namespace

bool WriteRegString(const std::string& section, const std::string& name, const std::string& value)
{
    try {
        plat::TRegistry reg;
        reg.SetRootKey(plat::HKEY_CURRENT_USER);
        if (!reg.OpenKey(RegSectionKey(section), true)) {
            const std::string& why = reg.LastErrorMsg();
            ReportWriteFailure(why.empty() ? plat::TRegistry::StoreFile(plat::HKEY_CURRENT_USER) : why);
            return false;
        }
        reg.WriteString(name, value);
        reg.CloseKey();
        return true;
    } catch (const plat::ERegistryException& e) {
        ReportWriteFailure(e.what());
        return false;
    }
}

void ResetRegWriteFailure()
{
    writeFailureReported = false;
}

void ReadRegString(const std::string& section, const std::string& name, std::string& value)
{
    value = RegMissing;
    plat::TRegistry reg;
    reg.SetRootKey(plat::HKEY_CURRENT_USER);
    if (reg.OpenKey(RegSectionKey(section), false)) {
        value = reg.ReadString(name);
        reg.CloseKey();
    }
    if (value.empty())
        value = RegMissing;
}

std::string ReadRegString(const std::string& section, const std::string& name)
{
    std::string value;
    ReadRegString(section, name, value);
    return value;
}

namespace {

std::string FormSection(const plat::TForm& form, const std::string& section)
{
    return section + "\\" + form.Name();
}

// The stored number under `name`, or `fallback` when nothing is stored.
int StoredInt(const std::string& section, const std::string& name, int fallback)
{
    std::string text = ReadRegString(section, name);
    return text == RegMissing ? fallback : plat::StrToInt(text);
}

} // namespace

void RestoreFormPosition(plat::TForm& form, const std::string& section, int defaultLeft, int defaultTop)
{
    const std::string key = FormSection(form, section);
    int top = StoredInt(key, "Position.Top", defaultTop);
    int left = StoredInt(key, "Position.Left", defaultLeft);
    form.SetLeft(left);
    form.SetTop(top);
}

void RestoreFormSize(plat::TForm& form, const std::string& section, int defaultWidth, int defaultHeight)
{
    const std::string key = FormSection(form, section);
    int width = StoredInt(key, "Width", defaultWidth);
    int height = StoredInt(key, "Height", defaultHeight);
    form.SetWidth(width);
    form.SetHeight(height);
}

void SaveFormPosition(plat::TForm& form, const std::string& section)
{
    const std::string key = FormSection(form, section);
    WriteRegString(key, "Position.Top", std::to_string(form.Top()));
    WriteRegString(key, "Position.Left", std::to_string(form.Left()));
}

void SaveFormSize(plat::TForm& form, const std::string& section)
{
    const std::string key = FormSection(form, section);
    WriteRegString(key, "Width", std::to_string(form.Width()));
    WriteRegString(key, "Height", std::to_string(form.Height()));
}

} // namespace app

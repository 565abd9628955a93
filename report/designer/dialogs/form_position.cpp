#include "report/designer/dialogs/form_position.h"

#include "platform/gui/form.h"
#include "platform/rtl/inifiles.h"
#include "report/core/model/report.h"

namespace report {

void frxRestoreFormPosition(plat::TForm& form, TfrxReport* report, const std::string& section)
{
    if (!report)
        return;
    std::unique_ptr<plat::TCustomIniFile> ini = report->GetIniFile();
    ini->WriteBool(section, "Visible", true);
    const int width = ini->ReadInteger(section, "Width", 0);
    const int height = ini->ReadInteger(section, "Height", 0);
    if (width > 0 && height > 0)
        form.SetBounds(ini->ReadInteger(section, "Left", form.Left()), ini->ReadInteger(section, "Top", form.Top()),
                       width, height);
    if (ini->ReadBool(section, "Maximized", false))
        form.SetWindowState(plat::wsMaximized);
    ini->UpdateFile();
}

void frxSaveFormPosition(const plat::TForm& form, TfrxReport* report, const std::string& section)
{
    if (!report)
        return;
    std::unique_ptr<plat::TCustomIniFile> ini = report->GetIniFile();
    const bool maximized = form.WindowState() == plat::wsMaximized;
    ini->WriteBool(section, "Maximized", maximized);
    if (!maximized) {
        ini->WriteInteger(section, "Left", form.Left());
        ini->WriteInteger(section, "Top", form.Top());
        ini->WriteInteger(section, "Width", form.Width());
        ini->WriteInteger(section, "Height", form.Height());
    }
    ini->UpdateFile();
}

} // namespace report

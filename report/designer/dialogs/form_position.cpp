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
    // The size is the client area's: a dialog not shown yet has no frame to subtract, so outer
    // sizes would grow it by its frame at every opening.
    if (width > 0 && height > 0) {
        form.SetPosition(plat::poDesigned);
        form.SetLeft(ini->ReadInteger(section, "Left", form.Left()));
        form.SetTop(ini->ReadInteger(section, "Top", form.Top()));
        form.SetClientWidth(width);
        form.SetClientHeight(height);
    }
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
        ini->WriteInteger(section, "Width", form.ClientWidth());
        ini->WriteInteger(section, "Height", form.ClientHeight());
    }
    ini->UpdateFile();
}

} // namespace report

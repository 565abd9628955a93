#include "platform/printing/printers.h"

#include <QPrinterInfo>
#include <QString>
#include <cstdlib>

namespace plat {

namespace {
std::string& VirtualDirOverride()
{
    static std::string dir;
    return dir;
}
} // namespace

void SetVirtualPrinterDir(const std::string& dir) { VirtualDirOverride() = dir; }

std::string VirtualPrinterDir()
{
    if (!VirtualDirOverride().empty())
        return VirtualDirOverride();
    const char* env = std::getenv(kVirtualPrinterDirVariable);
    return env ? std::string(env) : std::string();
}

bool VirtualPrinterEnabled() { return !VirtualPrinterDir().empty(); }

bool IsVirtualPrinter(const std::string& printerName)
{
    return VirtualPrinterEnabled() && printerName == kVirtualPrinterName;
}

std::vector<std::string> PrinterNames()
{
    std::vector<std::string> names;
    if (VirtualPrinterEnabled())
        names.emplace_back(kVirtualPrinterName);
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        names.push_back(name.toStdString());
    return names;
}

std::string DefaultPrinterName()
{
    if (VirtualPrinterEnabled())
        return kVirtualPrinterName;
    return QPrinterInfo::defaultPrinterName().toStdString();
}

std::string TPrinterSettings::EffectivePrinter() const
{
    std::string name = PrinterName.empty() ? DefaultPrinterName() : PrinterName;
    if (name.empty())
        throw EPrinter(kNoDefaultPrinter);
    return name;
}

} // namespace plat

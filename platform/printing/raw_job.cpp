// Raw jobs: the bytes go to the printer unchanged.
#include <QFile>

#include "platform/printing/print_job.h"

#ifdef VUSKAN_HAVE_CUPS
#include <cups/cups.h>
#endif

namespace plat {

namespace {

std::string WriteVirtualJob(const std::string& title, const std::string& bytes)
{
    const std::string name = VirtualPrinterFileName(title, "prn");
    QFile file(QString::fromStdString(name));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
        throw EPrinter("Cannot write the print file " + name);
    return name;
}

#ifdef VUSKAN_HAVE_CUPS
void SendCupsJob(const std::string& printer, const std::string& title, const std::string& bytes)
{
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, printer.c_str(), title.c_str(), 0, nullptr);
    if (job == 0)
        throw EPrinter("Printer '" + printer + "': " + cupsLastErrorString());
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, printer.c_str(), job, title.c_str(), CUPS_FORMAT_RAW, 1) !=
            HTTP_STATUS_CONTINUE ||
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE ||
        cupsFinishDocument(CUPS_HTTP_DEFAULT, printer.c_str()) != IPP_STATUS_OK) {
        const std::string error = cupsLastErrorString();
        cupsCancelJob(printer.c_str(), job);
        throw EPrinter("Printer '" + printer + "': " + error);
    }
}
#endif

} // namespace

std::string PrintRawJob(const std::string& printerName, const std::string& title, const std::string& bytes)
{
    TPrinterSettings settings;
    settings.PrinterName = printerName;
    const std::string printer = settings.EffectivePrinter();
    if (IsVirtualPrinter(printer))
        return WriteVirtualJob(title, bytes);
#ifdef VUSKAN_HAVE_CUPS
    SendCupsJob(printer, title, bytes);
    return {};
#else
    throw EPrinter("Raw printing is not available in this build");
#endif
}

} // namespace plat

// What a printer is and offers: read from CUPS, or from Qt's printer information where the
// build has no CUPS; the virtual printer describes itself.
#include <QPrinterInfo>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/printing/printers.h"

#ifdef VUSKAN_HAVE_CUPS
#include <cups/cups.h>
#endif

namespace plat {

namespace {

struct KnownBin {
    std::string_view keyword;
    int code;
};

// "top" and "bottom" are how IPP names the upper and lower trays.
constexpr KnownBin kKnownBins[] = {
    {"auto", kBinAuto}, {"upper", kBinUpper}, {"top", kBinUpper},
    {"lower", kBinLower}, {"bottom", kBinLower}, {"manual", kBinManual},
};

int KnownBinCode(std::string_view keyword)
{
    for (const auto& k : kKnownBins)
        if (k.keyword == keyword)
            return k.code;
    return 0;
}

TPrinterBin AutoBin() { return {kBinAuto, "Automatic", "auto"}; }

void EnsureDefaults(PrinterInfo& info)
{
    if (info.Bins.empty())
        info.Bins.push_back(AutoBin());
    if (info.DuplexModes.empty())
        info.DuplexModes.push_back(TDuplexMode::Simplex);
}

PrinterInfo VirtualPrinterInfo()
{
    PrinterInfo info;
    info.Name = kVirtualPrinterName;
    info.Model = kVirtualPrinterName;
    info.Location = VirtualPrinterDir();
    info.Comment = "Writes every job into its folder: PDF files, raw jobs as .prn files";
    info.State = TPrinterState::Idle;
    EnsureDefaults(info);
    return info;
}

#ifdef VUSKAN_HAVE_CUPS

struct DestDeleter {
    void operator()(cups_dest_t* d) const { cupsFreeDests(1, d); }
};
struct DinfoDeleter {
    void operator()(cups_dinfo_t* d) const { cupsFreeDestInfo(d); }
};

std::string Option(const cups_dest_t& dest, const char* name)
{
    const char* value = cupsGetOption(name, dest.num_options, dest.options);
    return value ? std::string(value) : std::string();
}

std::vector<std::string> Supported(cups_dest_t* dest, cups_dinfo_t* dinfo, const char* option)
{
    std::vector<std::string> values;
    ipp_attribute_t* attr = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, dinfo, option);
    for (int i = 0; attr && i < ippGetCount(attr); ++i)
        if (const char* v = ippGetString(attr, i, nullptr))
            values.emplace_back(v);
    return values;
}

TPrinterState StateOf(const std::string& ippState)
{
    switch (std::atoi(ippState.c_str())) {
    case IPP_PSTATE_IDLE: return TPrinterState::Idle;
    case IPP_PSTATE_PROCESSING: return TPrinterState::Processing;
    case IPP_PSTATE_STOPPED: return TPrinterState::Stopped;
    default: return TPrinterState::Unknown;
    }
}

PrinterInfo QueueInfo(const std::string& name)
{
    std::unique_ptr<cups_dest_t, DestDeleter> dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), nullptr));
    if (!dest)
        throw EPrinter("Printer '" + name + "' is not installed");
    PrinterInfo info;
    info.Name = dest->name;
    info.Model = Option(*dest, "printer-make-and-model");
    info.Location = Option(*dest, "printer-location");
    info.Comment = Option(*dest, "printer-info");
    info.State = StateOf(Option(*dest, "printer-state"));
    std::unique_ptr<cups_dinfo_t, DinfoDeleter> dinfo(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
    if (dinfo) {
        info.Bins = BinsFromMediaSources(Supported(dest.get(), dinfo.get(), CUPS_MEDIA_SOURCE));
        for (TPrinterBin& bin : info.Bins)
            if (const char* shown = cupsLocalizeDestValue(CUPS_HTTP_DEFAULT, dest.get(), dinfo.get(),
                                                          CUPS_MEDIA_SOURCE, bin.Keyword.c_str()))
                bin.Name = shown;
        info.DuplexModes = DuplexModesFromSides(Supported(dest.get(), dinfo.get(), CUPS_SIDES));
    }
    EnsureDefaults(info);
    return info;
}

#else

PrinterInfo QueueInfo(const std::string& name)
{
    const QPrinterInfo qt = QPrinterInfo::printerInfo(QString::fromStdString(name));
    if (qt.isNull())
        throw EPrinter("Printer '" + name + "' is not installed");
    PrinterInfo info;
    info.Name = name;
    info.Model = qt.makeAndModel().toStdString();
    info.Location = qt.location().toStdString();
    info.Comment = qt.description().toStdString();
    switch (qt.state()) {
    case QPrinter::Idle: info.State = TPrinterState::Idle; break;
    case QPrinter::Active: info.State = TPrinterState::Processing; break;
    default: info.State = TPrinterState::Stopped; break;
    }
    for (QPrinter::DuplexMode mode : qt.supportedDuplexModes()) {
        if (mode == QPrinter::DuplexNone)
            info.DuplexModes.push_back(TDuplexMode::Simplex);
        else if (mode == QPrinter::DuplexLongSide)
            info.DuplexModes.push_back(TDuplexMode::Vertical);
        else if (mode == QPrinter::DuplexShortSide)
            info.DuplexModes.push_back(TDuplexMode::Horizontal);
    }
    EnsureDefaults(info);
    return info;
}

#endif

} // namespace

PrinterInfo GetPrinterInfo(const std::string& printerName)
{
    TPrinterSettings settings;
    settings.PrinterName = printerName;
    const std::string name = settings.EffectivePrinter();
    return IsVirtualPrinter(name) ? VirtualPrinterInfo() : QueueInfo(name);
}

std::vector<TPrinterBin> BinsFromMediaSources(const std::vector<std::string>& keywords)
{
    std::vector<TPrinterBin> bins;
    int nextOther = kBinFirstOther;
    for (const std::string& keyword : keywords) {
        int code = KnownBinCode(keyword);
        const bool taken = std::any_of(bins.begin(), bins.end(), [code](const TPrinterBin& b) { return b.Code == code; });
        if (code == 0 || taken)
            code = nextOther++;
        bins.push_back({code, keyword, keyword});
    }
    return bins;
}

std::vector<TDuplexMode> DuplexModesFromSides(const std::vector<std::string>& keywords)
{
    std::vector<TDuplexMode> modes;
    for (const std::string& keyword : keywords)
        for (TDuplexMode mode : {TDuplexMode::Simplex, TDuplexMode::Vertical, TDuplexMode::Horizontal})
            if (keyword == SidesKeyword(mode))
                modes.push_back(mode);
    return modes;
}

const char* SidesKeyword(TDuplexMode mode)
{
    switch (mode) {
    case TDuplexMode::Vertical: return "two-sided-long-edge";
    case TDuplexMode::Horizontal: return "two-sided-short-edge";
    case TDuplexMode::Simplex: break;
    }
    return "one-sided";
}

} // namespace plat

#include "auxreport/core/banded/printer.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cassert>
#include <cmath>

#include "auxreport/core/util/messages.h"
#include "auxreport/core/util/ui_texts.h"
#include "platform/printing/print_job.h"
#include "platform/printing/printers.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

namespace {

constexpr int kVirtualDpi = 600;
constexpr int kVirtualMarginMM = 5;
// The largest page a PDF file takes: 200 inches a side.
constexpr int kPdfMaxExtent = 50800;

int TenthsOf(double mm) { return static_cast<int>(std::lround(mm * 10)); }

std::vector<TprPaper> TablePapers()
{
    std::vector<TprPaper> papers;
    for (const plat::TPaperInfo& row : plat::PaperTable())
        papers.push_back({row.Code, row.Name, row.Width, row.Height});
    return papers;
}

// The papers a queue offers, by their classic codes (each once; sizes of their own left out).
std::vector<TprPaper> QueuePapers(const QPrinterInfo& info)
{
    std::vector<TprPaper> papers;
    for (const QPageSize& size : info.supportedPageSizes()) {
        const int code = plat::PaperCodeOf(size);
        if (code == plat::kPaperCustom ||
            std::any_of(papers.begin(), papers.end(), [code](const TprPaper& p) { return p.Code == code; }))
            continue;
        const QSizeF mm = size.size(QPageSize::Millimeter);
        papers.push_back({code, size.name().toStdString(), TenthsOf(mm.width()), TenthsOf(mm.height())});
    }
    return papers;
}

// Whole millimetres of a device length.
int DeviceToMM(int pixels, int dpi) { return plat::MulDiv(pixels, 25400, dpi * 1000); }

} // namespace

TprPrinter::TprPrinter()
{
    FillPrinterList();
    SelectDefaultPrinter();
}

TprPrinter::~TprPrinter()
{
    if (job_)
        AbortDoc();
}

void TprPrinter::FillPrinterList() { printerNames_ = prGetPrinterNames(prLoadStr(-97)); }

void TprPrinter::SelectDefaultPrinter()
{
    const std::string name = prGetDefaultPrinterName();
    if (name.empty()) {
        SetPrinterIndex(0);
        return;
    }
    const auto it = std::find(printerNames_.begin() + 1, printerNames_.end(), name);
    SetPrinterIndex(it == printerNames_.end() ? -1 : static_cast<int>(it - printerNames_.begin()));
}

void TprPrinter::SetPrinterIndex(int index)
{
    if (index == printerIndex_)
        return;
    printerIndex_ = index;
    ClearPrinterInfo();
    ClearPrinterCaps();
}

std::string TprPrinter::PrinterName() const
{
    if (printerIndex_ < 0 || printerIndex_ >= static_cast<int>(printerNames_.size()))
        return {};
    return printerNames_[static_cast<size_t>(printerIndex_)];
}

void TprPrinter::SetPrinterName(const std::string& name)
{
    for (size_t i = 0; i < printerNames_.size(); ++i)
        if (plat::AnsiSameText(printerNames_[i], name)) {
            SetPrinterIndex(static_cast<int>(i));
            return;
        }
    SetPrinterIndex(0);
}

void TprPrinter::ClearPrinterInfo()
{
    devMode_.reset();
    infoLoaded_ = false;
}

void TprPrinter::ClearPrinterCaps()
{
    papers_.clear();
    capsLoaded_ = false;
    dpiX_ = dpiY_ = 0;
    physicalWidth_ = physicalHeight_ = 0;
    printableLeft_ = printableTop_ = printableRight_ = printableBottom_ = 0;
    maxWidth_ = maxHeight_ = 0;
}

bool TprPrinter::LoadPrinterInfo()
{
    ClearPrinterInfo();
    if (printerIndex_ == 0) {
        infoLoaded_ = true; // no settings: the virtual printer has no device
        return true;
    }
    const std::string name = PrinterName();
    if (name.empty())
        return false;
    TprDevMode mode;
    if (!plat::IsVirtualPrinter(name)) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(name));
        if (info.isNull())
            return false;
        const QPageSize size = info.defaultPageSize();
        if (size.isValid()) {
            mode.PaperSize = plat::PaperCodeOf(size);
            if (mode.PaperSize == plat::kPaperCustom) {
                const QSizeF mm = size.size(QPageSize::Millimeter);
                mode.PaperSize = -1;
                mode.PaperWidth = TenthsOf(mm.width());
                mode.PaperLength = TenthsOf(mm.height());
            }
        }
    }
    devMode_ = mode;
    infoLoaded_ = true;
    return true;
}

bool TprPrinter::LoadPrinterCaps()
{
    ClearPrinterCaps();
    if (!infoLoaded_)
        return false;
    if (printerIndex_ == 0)
        LoadVirtualCaps();
    else if (!LoadDeviceCaps())
        return false;
    capsLoaded_ = true;
    return true;
}

void TprPrinter::LoadVirtualCaps()
{
    papers_ = TablePapers();
    dpiX_ = dpiY_ = kVirtualDpi;
    maxWidth_ = 4200;
    maxHeight_ = 5940;
    // A4 in whole device pixels.
    physicalWidth_ = 2100 * kVirtualDpi / 254;
    physicalHeight_ = 2970 * kVirtualDpi / 254;
    printableLeft_ = printableTop_ = plat::MulDiv(kVirtualMarginMM, kVirtualDpi * 1000, 25400);
    printableRight_ = physicalWidth_ - printableLeft_;
    printableBottom_ = physicalHeight_ - printableTop_;
    TprPageInfo info;
    info.SetPaperSize(plat::kPaperA4);
    info.SetWidth(2100);
    info.SetHeight(2970);
    info.SetOrientation(TprPrinterOrientation::poPortrait);
    for (auto set : {&TprPageInfo::SetlMargin, &TprPageInfo::SettMargin, &TprPageInfo::SetrMargin,
                     &TprPageInfo::SetbMargin})
        (info.*set)(kVirtualMarginMM);
    pageInfo_.Assign(info);
}

QSizeF TprPrinter::CurrentPaperMM() const
{
    const TprDevMode mode = devMode_.value_or(TprDevMode{});
    int w = 2100, h = 2970;
    if (mode.PaperSize == -1 && mode.PaperWidth > 0 && mode.PaperLength > 0) {
        w = mode.PaperWidth;
        h = mode.PaperLength;
    } else if (const int i = IndexOfPaper(mode.PaperSize); i >= 0) {
        w = papers_[static_cast<size_t>(i)].Width;
        h = papers_[static_cast<size_t>(i)].Height;
    } else if (const plat::TPaperInfo* row = plat::FindPaperByCode(mode.PaperSize)) {
        w = row->Width;
        h = row->Height;
    }
    if (mode.Orientation == TprPrinterOrientation::poLandscape && w < h)
        std::swap(w, h);
    return QSizeF(w / 10.0, h / 10.0);
}

bool TprPrinter::LoadDeviceCaps()
{
    const std::string name = PrinterName();
    std::unique_ptr<QPrinter> device;
    if (plat::IsVirtualPrinter(name)) {
        papers_ = TablePapers();
        maxWidth_ = maxHeight_ = kPdfMaxExtent;
        device = std::make_unique<QPrinter>(QPrinter::HighResolution);
        device->setOutputFormat(QPrinter::PdfFormat);
    } else {
        const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(name));
        if (info.isNull())
            return false;
        papers_ = QueuePapers(info);
        const QSizeF largest = info.maximumPhysicalPageSize().size(QPageSize::Millimeter);
        maxWidth_ = TenthsOf(largest.width());
        maxHeight_ = TenthsOf(largest.height());
        device = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    if (papers_.empty()) {
        const plat::TPaperInfo* a4 = plat::FindPaperByCode(plat::kPaperA4);
        papers_.push_back({a4->Code, a4->Name, a4->Width, a4->Height});
    }
    for (const TprPaper& p : papers_) {
        // A queue that does not say how large it prints takes its largest paper.
        if (maxWidth_ <= 0 || maxHeight_ <= 0) {
            maxWidth_ = std::max(maxWidth_, p.Width);
            maxHeight_ = std::max(maxHeight_, p.Height);
        }
    }

    const QSizeF paper = CurrentPaperMM();
    const bool landscape = paper.width() > paper.height();
    device->setFullPage(true);
    device->setPageSize(QPageSize(landscape ? paper.transposed() : paper, QPageSize::Millimeter));
    device->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    dpiX_ = dpiY_ = device->resolution();
    if (dpiX_ <= 0)
        return false;
    QPageLayout layout = device->pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF margins = layout.minimumMargins();
    physicalWidth_ = static_cast<int>(std::lround(paper.width() * dpiX_ / 25.4));
    physicalHeight_ = static_cast<int>(std::lround(paper.height() * dpiY_ / 25.4));
    printableLeft_ = static_cast<int>(std::lround(margins.left() * dpiX_ / 25.4));
    printableTop_ = static_cast<int>(std::lround(margins.top() * dpiY_ / 25.4));
    printableRight_ = physicalWidth_ - static_cast<int>(std::lround(margins.right() * dpiX_ / 25.4));
    printableBottom_ = physicalHeight_ - static_cast<int>(std::lround(margins.bottom() * dpiY_ / 25.4));

    const TprDevMode& mode = *devMode_;
    TprPageInfo info;
    info.SetPaperSize(mode.PaperSize);
    info.SetWidth(DeviceToMM(physicalWidth_, dpiX_) * 10);
    info.SetHeight(DeviceToMM(physicalHeight_, dpiY_) * 10);
    info.SetOrientation(mode.Orientation);
    info.SetlMargin(DeviceToMM(printableLeft_, dpiX_));
    info.SettMargin(DeviceToMM(printableTop_, dpiY_));
    info.SetrMargin(DeviceToMM(physicalWidth_ - printableRight_, dpiX_));
    info.SetbMargin(DeviceToMM(physicalHeight_ - printableBottom_, dpiY_));
    pageInfo_.Assign(info);
    return true;
}

void TprPrinter::CheckPrinter()
{
    if (!infoLoaded_ && !LoadPrinterInfo())
        throw plat::Exception(prLoadStr(-102));
    if (!capsLoaded_ && !LoadPrinterCaps())
        throw plat::Exception(prLoadStr(-100));
}

bool TprPrinter::SetDevMode(const TprDevMode& devMode)
{
    if (!infoLoaded_ && !LoadPrinterInfo())
        return false;
    if (printerIndex_ == 0)
        return false; // nothing to set on a printer without a device
    devMode_ = devMode;
    return LoadPrinterCaps();
}

std::vector<std::string> TprPrinter::PaperNames() const
{
    std::vector<std::string> names;
    for (const TprPaper& p : papers_)
        names.push_back(p.Name);
    return names;
}

int TprPrinter::GetPaperCode(int index) const
{
    if (index < 0 || index >= PaperCount())
        throw plat::Exception(prLoadStrFmt(-432, {index}));
    return papers_[static_cast<size_t>(index)].Code;
}

int TprPrinter::IndexOfPaper(int code) const
{
    for (size_t i = 0; i < papers_.size(); ++i)
        if (papers_[i].Code == code)
            return static_cast<int>(i);
    return -1;
}

std::pair<int, int> TprPrinter::GetPaperSize(int code) const
{
    const int i = IndexOfPaper(code);
    if (i < 0)
        throw plat::Exception(prLoadStrFmt(-433, {PrinterName(), code}));
    return {papers_[static_cast<size_t>(i)].Width, papers_[static_cast<size_t>(i)].Height};
}

std::optional<plat::TPaperMatch> TprPrinter::FindPaperBySize(int width, int height, bool useMillimetres) const
{
    std::vector<plat::TPaperInfo> rows;
    rows.reserve(papers_.size());
    for (const TprPaper& p : papers_)
        rows.push_back({p.Code, p.Width, p.Height, p.Name.c_str()});
    return plat::FindPaperBySize(rows, width, height, useMillimetres);
}

bool TprPrinter::SetPaperParams(int paperCode, bool landscape, int width, int length)
{
    if (!infoLoaded_)
        LoadPrinterInfo();
    if (!devMode_)
        throw plat::Exception(prLoadStrFmt(-434, {PrinterName(), std::string("The printer has no device")}));
    TprDevMode mode = *devMode_;
    mode.PaperSize = paperCode;
    mode.PaperWidth = paperCode == -1 ? width : 0;
    mode.PaperLength = paperCode == -1 ? length : 0;
    mode.Orientation = landscape ? TprPrinterOrientation::poLandscape : TprPrinterOrientation::poPortrait;
    devMode_ = mode;
    if (!LoadPrinterCaps())
        throw plat::Exception(prLoadStrFmt(-434, {PrinterName(), std::string("The printer cannot be reached")}));
    return width == pageInfo_.Width() && length == pageInfo_.Height();
}

void TprPrinter::BeginDoc()
{
    EndDoc();
    if (printerIndex_ <= 0)
        throw plat::Exception(prLoadStr(-103));
    CheckPrinter();
    plat::TPrinterSettings settings;
    settings.PrinterName = PrinterName();
    try {
        job_ = std::make_unique<plat::TPrintJob>(settings, Title);
        painter_ = &job_->NewPage(CurrentPaperMM());
    } catch (const plat::EPrinter&) {
        AbortDoc();
        throw plat::Exception(prLoadStr(-103));
    }
}

void TprPrinter::NewPage()
{
    assert(job_);
    painter_ = &job_->NewPage(CurrentPaperMM());
}

void TprPrinter::EndDoc()
{
    if (!job_)
        return;
    job_->EndDoc();
    outputFile_ = job_->OutputFileName();
    job_.reset();
    painter_ = nullptr;
}

void TprPrinter::AbortDoc()
{
    if (!job_)
        return;
    job_->Abort();
    job_.reset();
    painter_ = nullptr;
}

} // namespace auxreport

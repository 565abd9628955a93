#include "report/core/printing/printers.h"

#include <QCoreApplication>
#include <QFile>
#include <QPageLayout>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/printing/printers.h"
#include "platform/rtl/strings.h"
#include "report/core/resources/frx_res.h"
#include "report/core/resources/message_boxes.h"

namespace report {

namespace {

constexpr const char* kNoPrinterText = "Printer selected is not valid";
constexpr const char* kUntitledJob = "Zizo Report Document";

// Whole millimetres, halves to the even one.
double WholeMM(double mm) { return std::nearbyint(mm); }

int IndexOfCode(const std::vector<TfrxPrinterItem>& items, int code)
{
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].Code == code)
            return static_cast<int>(i);
    return -1;
}

int CodeOfName(const std::vector<TfrxPrinterItem>& items, const std::string& name)
{
    assert(!items.empty());
    for (const TfrxPrinterItem& item : items)
        if (plat::AnsiSameText(item.Name, name))
            return item.Code;
    return items.front().Code;
}

// The papers of the table, named as the standards name them.
std::vector<TfrxPrinterItem> TablePapers()
{
    std::vector<TfrxPrinterItem> papers;
    for (const plat::TPaperInfo& row : plat::PaperTable())
        papers.push_back({plat::PaperToPageSize(row.Code).name().toStdString(), row.Code, {}});
    return papers;
}

QPageSize PageSizeOf(int paper, double width, double height, TPrinterOrientation orientation)
{
    if (paper != kCustomPaper) {
        QPageSize size = plat::PaperToPageSize(paper);
        if (size.isValid())
            return size;
    }
    if (width <= 0 || height <= 0)
        return plat::PaperToPageSize(plat::kPaperA4);
    const bool landscape = orientation == TPrinterOrientation::poLandscape;
    return QPageSize(landscape ? QSizeF(height, width) : QSizeF(width, height), QPageSize::Millimeter);
}

QPageLayout::Orientation QtOrientation(TPrinterOrientation orientation)
{
    return orientation == TPrinterOrientation::poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

int DuplexCode(QPrinter::DuplexMode mode)
{
    switch (mode) {
    case QPrinter::DuplexLongSide: return static_cast<int>(plat::TDuplexMode::Vertical);
    case QPrinter::DuplexShortSide: return static_cast<int>(plat::TDuplexMode::Horizontal);
    default: return static_cast<int>(plat::TDuplexMode::Simplex);
    }
}

QPrinter::DuplexMode QtDuplex(int code)
{
    switch (static_cast<plat::TDuplexMode>(code)) {
    case plat::TDuplexMode::Vertical: return QPrinter::DuplexLongSide;
    case plat::TDuplexMode::Horizontal: return QPrinter::DuplexShortSide;
    default: return QPrinter::DuplexNone;
    }
}

// Qt's CUPS engine passes job options given as name/value pairs under this key to the queue;
// a paper source is chosen that way ("media-source").
const auto kCupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

TfrxPrinterPropertiesHook& PropertiesHook()
{
    static TfrxPrinterPropertiesHook hook;
    return hook;
}

std::unique_ptr<TfrxPrinters>& PrinterList()
{
    static std::unique_ptr<TfrxPrinters> list;
    return list;
}

} // namespace

// Defined with the properties dialog.
std::optional<TfrxPrinterChoice> frxShowPrinterPropertiesDialog(TfrxCustomPrinter& printer);

void frxSetPrinterPropertiesHook(TfrxPrinterPropertiesHook hook) { PropertiesHook() = std::move(hook); }

bool frxLookupPaperDimensions(int code, double& width, double& height)
{
    const plat::TPaperInfo* row = plat::FindPaperByCode(code);
    if (!row)
        return false;
    width = row->Width / 10.0;
    height = row->Height / 10.0;
    return true;
}

// ---- TfrxCustomPrinter ----

TfrxCustomPrinter::TfrxCustomPrinter(std::string name, std::string port)
    : canvas_(std::make_unique<TfrxPrinterCanvas>(this)), name_(std::move(name)), port_(std::move(port))
{
    ResetLists();
}

TfrxCustomPrinter::~TfrxCustomPrinter() = default;

void TfrxCustomPrinter::ResetLists()
{
    papers_ = {{frxGetResources().Get("prCustom"), kCustomPaper, {}}};
    bins_ = {{frxGetResources().Get("prDefault"), kDefaultBin, {}}};
    duplexModes_ = {static_cast<int>(plat::TDuplexMode::Simplex)};
}

void TfrxCustomPrinter::SetChoice(const TfrxPrinterChoice& choice)
{
    if (choice.Bin >= 0)
        chosenBin_ = choice.Bin;
    if (choice.Duplex > 0)
        chosenDuplex_ = choice.Duplex;
}

int TfrxCustomPrinter::IndexOfBin(int code) const { return IndexOfCode(bins_, code); }
int TfrxCustomPrinter::IndexOfPaper(int code) const { return IndexOfCode(papers_, code); }
int TfrxCustomPrinter::BinCodeOfName(const std::string& name) const { return CodeOfName(bins_, name); }
int TfrxCustomPrinter::PaperCodeOfName(const std::string& name) const { return CodeOfName(papers_, name); }

// ---- TfrxVirtualPrinter ----

void TfrxVirtualPrinter::InitDevice()
{
    if (initialized_)
        return;
    dpiX_ = dpiY_ = 600;
    defPaper_ = plat::kPaperA4;
    defOrientation_ = TPrinterOrientation::poPortrait;
    defPaperWidth_ = 210;
    defPaperHeight_ = 297;
    const std::vector<TfrxPrinterItem> table = TablePapers();
    papers_.insert(papers_.end(), table.begin(), table.end());
    SetPageGeometry(defPaper_, defPaperWidth_, defPaperHeight_, defOrientation_);
    chosenBin_ = chosenDuplex_ = -1;
    initialized_ = true;
}

void TfrxVirtualPrinter::SetPageGeometry(int paper, double width, double height, TPrinterOrientation orientation)
{
    double w = width, h = height;
    if (paper != kCustomPaper && frxLookupPaperDimensions(paper, w, h)) {
        if (orientation == TPrinterOrientation::poLandscape)
            std::swap(w, h);
    } else {
        w = width;
        h = height;
        paper = kCustomPaper;
    }
    paper_ = paper;
    paperWidth_ = w;
    paperHeight_ = h;
    orientation_ = orientation;
    leftMargin_ = topMargin_ = rightMargin_ = bottomMargin_ = 5;
}

void TfrxVirtualPrinter::SetJobSettings(int paper, double width, double height, TPrinterOrientation orientation,
                                        int bin, int, int)
{
    SetPageGeometry(paper, width, height, orientation);
    chosenBin_ = bin;
}

// ---- TfrxPrinter ----

TfrxPrinter::TfrxPrinter(std::string name, std::string port) : TfrxCustomPrinter(std::move(name), std::move(port)) {}

TfrxPrinter::~TfrxPrinter()
{
    if (job_)
        AbortJob();
}

void TfrxPrinter::InitDevice()
{
    if (initialized_)
        return;
    if (plat::IsVirtualPrinter(name_)) {
        device_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        device_->setOutputFormat(QPrinter::PdfFormat);
    } else {
        const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(name_));
        if (info.isNull()) {
            frxShowInfoMessage(kNoPrinterText);
            return;
        }
        device_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    device_->setFullPage(true);
    if (!ReadDeviceMetrics()) {
        device_.reset();
        return;
    }
    const QPageLayout layout = device_->pageLayout();
    defPaper_ = paper_ = plat::PaperCodeOf(layout.pageSize());
    defOrientation_ = orientation_ =
        layout.orientation() == QPageLayout::Landscape ? TPrinterOrientation::poLandscape : TPrinterOrientation::poPortrait;
    defPaperWidth_ = paperWidth_;
    defPaperHeight_ = paperHeight_;
    defDuplex_ = jobDuplex_ = DuplexCode(device_->duplex());
    defBin_ = jobBin_ = kDefaultBin;
    FillPapers();
    try {
        const plat::PrinterInfo info = plat::GetPrinterInfo(name_);
        for (const plat::TPrinterBin& bin : info.Bins)
            if (bin.Code != kDefaultBin)
                bins_.push_back({bin.Name, bin.Code, bin.Keyword});
        duplexModes_.clear();
        for (plat::TDuplexMode mode : info.DuplexModes)
            duplexModes_.push_back(static_cast<int>(mode));
    } catch (const plat::EPrinter&) {
        // A queue that cannot say more offers the automatic bin and one side.
    }
    chosenBin_ = chosenDuplex_ = -1;
    initialized_ = true;
}

void TfrxPrinter::FillPapers()
{
    if (plat::IsVirtualPrinter(name_)) {
        const std::vector<TfrxPrinterItem> table = TablePapers();
        papers_.insert(papers_.end(), table.begin(), table.end());
        return;
    }
    for (const QPageSize& size : QPrinterInfo(*device_).supportedPageSizes()) {
        const int code = plat::PaperCodeOf(size);
        if (code != kCustomPaper && IndexOfPaper(code) < 0)
            papers_.push_back({size.name().toStdString(), code, {}});
    }
}

void TfrxPrinter::SetDevicePage(const QPageSize& size, TPrinterOrientation orientation)
{
    // Size and orientation alone: a whole layout with no margins is refused by a queue whose
    // paper has unprintable borders.
    device_->setPageSize(size);
    device_->setPageOrientation(QtOrientation(orientation));
}

bool TfrxPrinter::ReadDeviceMetrics()
{
    assert(device_);
    dpiX_ = dpiY_ = device_->resolution();
    if (dpiX_ <= 0) {
        frxShowInfoMessage(kNoPrinterText);
        return false;
    }
    QPageLayout layout = device_->pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    const QRectF full = layout.fullRect(QPageLayout::Millimeter);
    const QMarginsF margins = layout.minimumMargins();
    paperWidth_ = WholeMM(full.width());
    paperHeight_ = WholeMM(full.height());
    leftMargin_ = WholeMM(margins.left());
    topMargin_ = WholeMM(margins.top());
    rightMargin_ = WholeMM(margins.right());
    bottomMargin_ = WholeMM(margins.bottom());
    return true;
}

void TfrxPrinter::SetPageGeometry(int paper, double width, double height, TPrinterOrientation orientation)
{
    if (!device_)
        return;
    if (paper == kCustomPaper) {
        SetPageGeometry(plat::kPaperA4, 0, 0, orientation);
        paperWidth_ = width;
        paperHeight_ = height;
        paper_ = kCustomPaper;
        orientation_ = orientation;
        return;
    }
    SetDevicePage(PageSizeOf(paper, width, height, orientation), orientation);
    if (ReadDeviceMetrics()) {
        paper_ = plat::FindPaperByCode(paper) ? paper : kCustomPaper;
        orientation_ = orientation;
    }
}

void TfrxPrinter::SetJobSettings(int paper, double width, double height, TPrinterOrientation orientation, int bin,
                                 int duplex, int copies)
{
    if (!device_)
        return;
    const int oldBin = jobBin_;
    const int oldDuplex = jobDuplex_;
    jobBin_ = bin == kDefaultBin ? (chosenBin_ != -1 ? chosenBin_ : defBin_) : bin;
    int d = duplex == 0 ? defDuplex_ : duplex + 1;
    if (d == 4)
        d = static_cast<int>(plat::TDuplexMode::Simplex);
    jobDuplex_ = chosenDuplex_ != -1 ? chosenDuplex_ : d;
    jobCopies_ = std::max(1, copies);
    SetDevicePage(PageSizeOf(paper, width, height, orientation), orientation);
    if (ReadDeviceMetrics()) {
        paper_ = paper == kCustomPaper || !plat::FindPaperByCode(paper) ? kCustomPaper : paper;
        orientation_ = orientation;
        if (paper_ == kCustomPaper && width > 0 && height > 0) {
            paperWidth_ = width;
            paperHeight_ = height;
        }
    }
    // A queue takes bin, duplex and copies once per job: a change between sheets sends what
    // was printed so far and goes on in a new job. A PDF file has neither, and stays one file.
    if (job_ && job_->PageCount() > 0 && CopiesByDevice() && (jobBin_ != oldBin || jobDuplex_ != oldDuplex)) {
        job_->EndDoc();
        job_.reset();
    }
}

void TfrxPrinter::ApplyJobOptions(QPrinter& printer) const
{
    printer.setCopyCount(jobCopies_);
    printer.setDuplex(QtDuplex(jobDuplex_));
    if (plat::IsVirtualPrinter(name_) || !fileName_.empty())
        return;
    for (const TfrxPrinterItem& item : bins_)
        if (item.Code == jobBin_ && jobBin_ != kDefaultBin) {
            if (QPrintEngine* engine = printer.printEngine())
                engine->setProperty(kCupsOptionsKey, QStringList{"media-source", QString::fromStdString(item.Keyword)});
        }
}

void TfrxPrinter::StartJob()
{
    printing_ = true;
    job_.reset();
}

void TfrxPrinter::StartSheet()
{
    if (!device_)
        throw plat::EPrinter(kNoPrinterText);
    if (!job_) {
        plat::TPrinterSettings settings;
        settings.PrinterName = name_;
        settings.Copies = jobCopies_;
        job_ = std::make_unique<plat::TPrintJob>(settings, title_.empty() ? std::string(kUntitledJob) : title_);
        if (!fileName_.empty()) {
            job_->Printer().setOutputFormat(QPrinter::PdfFormat);
            job_->Printer().setOutputFileName(QString::fromStdString(fileName_ + ".part"));
        }
        ApplyJobOptions(job_->Printer());
    }
    QPainter& painter = job_->NewPage(QSizeF(paperWidth_, paperHeight_));
    canvas_ = std::make_unique<TfrxPrinterCanvas>(this, &painter);
}

void TfrxPrinter::EndSheet() { canvas_ = std::make_unique<TfrxPrinterCanvas>(this); }

void TfrxPrinter::EndJob()
{
    canvas_ = std::make_unique<TfrxPrinterCanvas>(this);
    if (job_) {
        job_->EndDoc();
        job_.reset();
        if (!fileName_.empty()) {
            const QString target = QString::fromStdString(fileName_);
            QFile::remove(target);
            if (!QFile::rename(target + ".part", target))
                throw plat::EPrinter("Cannot write the print file " + fileName_);
        }
    }
    printing_ = false;
    chosenBin_ = chosenDuplex_ = -1;
    jobBin_ = defBin_;
    jobDuplex_ = defDuplex_;
}

void TfrxPrinter::AbortJob()
{
    if (job_) {
        job_->Abort();
        job_.reset();
        if (!fileName_.empty())
            QFile::remove(QString::fromStdString(fileName_ + ".part"));
    }
    EndJob();
}

void TfrxPrinter::StartRawJob()
{
    raw_.clear();
    rawOpen_ = true;
}

void TfrxPrinter::WriteRawData(const std::string& bytes)
{
    if (rawOpen_)
        raw_ += bytes;
}

void TfrxPrinter::EndRawJob()
{
    if (!rawOpen_)
        return;
    rawOpen_ = false;
    std::string bytes;
    bytes.swap(raw_);
    plat::PrintRawJob(name_, title_.empty() ? std::string(kUntitledJob) : title_, bytes);
}

bool TfrxPrinter::ShowPropertiesDialog()
{
    const std::optional<TfrxPrinterChoice> choice =
        PropertiesHook() ? PropertiesHook()(*this) : frxShowPrinterPropertiesDialog(*this);
    if (!choice)
        return false;
    TfrxPrinterChoice taken = *choice;
    if (taken.Duplex == (chosenDuplex_ != -1 ? chosenDuplex_ : jobDuplex_))
        taken.Duplex = -1;
    SetChoice(taken);
    return true;
}

bool TfrxPrinter::CopiesByDevice() const { return !plat::IsVirtualPrinter(name_) && fileName_.empty(); }

// ---- TfrxPrinters ----

TfrxPrinters::TfrxPrinters() { Build(); }

TfrxPrinters::~TfrxPrinters() = default;

void TfrxPrinters::FillPrinters()
{
    printers_.clear();
    names_.clear();
    for (const std::string& name : plat::PrinterNames()) {
        const std::string port = plat::IsVirtualPrinter(name)
                                     ? plat::VirtualPrinterDir()
                                     : QPrinterInfo::printerInfo(QString::fromStdString(name)).location().toStdString();
        printers_.push_back(std::make_unique<TfrxPrinter>(name, port));
        names_.push_back(name);
    }
}

void TfrxPrinters::Build()
{
    selected_ = -1;
    FillPrinters();
    if (!printers_.empty()) {
        hasPhysicalPrinters_ = true;
        SelectPrinter(IndexOf(GetDefaultPrinterName()));
        if (selected_ == -1)
            SelectPrinter(0);
    } else {
        printers_.push_back(std::make_unique<TfrxVirtualPrinter>(frxGetResources().Get("prVirtual"), ""));
        hasPhysicalPrinters_ = false;
        SelectPrinter(0);
    }
}

TfrxCustomPrinter* TfrxPrinters::GetItem(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return printers_[static_cast<size_t>(index)].get();
}

int TfrxPrinters::IndexOf(const std::string& name) const
{
    for (size_t i = 0; i < printers_.size(); ++i)
        if (plat::AnsiSameText(printers_[i]->Name(), name))
            return static_cast<int>(i);
    return -1;
}

void TfrxPrinters::SelectPrinter(int index)
{
    if (index == -1)
        index = IndexOf(GetDefaultPrinterName());
    selected_ = index;
    if (TfrxCustomPrinter* printer = GetItem(selected_))
        printer->InitDevice();
}

void TfrxPrinters::SelectPrinterNamed(const std::string& name)
{
    if (const int index = IndexOf(name); index >= 0)
        SelectPrinter(index);
}

std::string TfrxPrinters::GetDefaultPrinterName() const { return plat::DefaultPrinterName(); }

TfrxPrinters& frxGetPrinterList()
{
    if (!PrinterList()) {
        PrinterList() = std::make_unique<TfrxPrinters>();
        // The printers hold Qt print devices: they go with the application object, not later.
        static const bool once = [] {
            qAddPostRoutine(frxResetPrinterList);
            return true;
        }();
        (void)once;
    }
    return *PrinterList();
}

void frxResetPrinterList() { PrinterList().reset(); }

} // namespace report

#include "platform/printing/print_job.h"

#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <malloc.h>

namespace plat {

namespace {

// Qt's PDF engine, which also spools every job for a printer queue, compresses each finished
// page through buffers of several megabytes that it allocates and frees again page after page.
// With the C library's default trimming, the freed memory goes back to the system each time and
// returns as fresh pages on the next page: in a long print that took about as long as drawing.
// While a job runs the heap keeps what it frees (for the next page). When the last job has ended
// the kept memory is handed back, and the thresholds stay where the C library's own adjustment
// would have put them after freeing such a buffer (blocks of up to 32 MB come from the heap,
// which is trimmed when twice that lies free at its top), since setting them switched that
// adjustment off.
int printJobsKeepingHeap = 0; // jobs are driven from the GUI thread
constexpr int kLargestHeapBlock = 32 << 20; // the largest mmap threshold the C library accepts
constexpr int kJobTrimThreshold = 256 << 20;

void KeepHeapForJob()
{
    if (printJobsKeepingHeap++ > 0)
        return;
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, kJobTrimThreshold);
}

void ReleaseHeapAfterJob()
{
    if (--printJobsKeepingHeap > 0)
        return;
    mallopt(M_TRIM_THRESHOLD, 2 * kLargestHeapBlock);
    malloc_trim(0);
}

} // namespace

TPrintJob::TPrintJob(const TPrinterSettings& settings, std::string title)
    : title_(std::move(title)), printerName_(settings.EffectivePrinter()),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    printer_->setDocName(QString::fromStdString(title_));
    printer_->setFullPage(true);
    printer_->setCopyCount(std::max(1, settings.Copies));
    if (IsVirtualPrinter(printerName_)) {
        outputFile_ = VirtualPrinterFileName(title_, "pdf");
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(QString::fromStdString(outputFile_));
    } else {
        printer_->setOutputFormat(QPrinter::NativeFormat);
        printer_->setPrinterName(QString::fromStdString(printerName_));
    }
}

TPrintJob::~TPrintJob()
{
    if (!ended_)
        Abort();
}

void TPrintJob::SetLayout(QSizeF size)
{
    const bool landscape = size.width() > size.height();
    const QSizeF portrait = landscape ? size.transposed() : size;
    QPageLayout layout(QPageSize(portrait, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
    printer_->setPageLayout(layout);
}

QPainter& TPrintJob::NewPage(QSizeF pageSizeMM)
{
    SetLayout(pageSizeMM);
    if (pages_ == 0) {
        if (!painter_.begin(printer_.get()))
            throw EPrinter("Printer '" + printerName_ + "' cannot start the job");
        KeepHeapForJob();
    } else if (!printer_->newPage()) {
        throw EPrinter("Printer '" + printerName_ + "' cannot start a new page");
    }
    ++pages_;
    return painter_;
}

void TPrintJob::EndDoc()
{
    if (ended_)
        return;
    ended_ = true;
    if (painter_.isActive())
        painter_.end();
    if (pages_ > 0)
        ReleaseHeapAfterJob();
}

void TPrintJob::Abort()
{
    if (ended_)
        return;
    ended_ = true;
    if (painter_.isActive()) {
        printer_->abort();
        painter_.end();
    }
    if (pages_ > 0)
        ReleaseHeapAfterJob();
    if (!outputFile_.empty())
        QFile::remove(QString::fromStdString(outputFile_));
}

double TPrintJob::DotsPerMM() const { return printer_->resolution() / 25.4; }

std::string VirtualPrinterFileName(const std::string& title, const std::string& extension)
{
    constexpr int kMaxTitleChars = 100;  // the name stays well within a file system's 255 bytes
    // Letters of any alphabet stay (Polish ones included); anything a file name or a shell
    // would trip over becomes "_".
    QString base;
    for (const QChar c : QString::fromStdString(title))
        base += c.isLetterOrNumber() || c == '-' || c == '_' ? c : QChar('_');
    if (base.isEmpty())
        base = "job";
    base.truncate(kMaxTitleChars);
    const std::string dir = VirtualPrinterDir();
    for (int n = 1;; ++n) {
        std::string name = dir + "/" + base.toStdString() + "-" + std::to_string(n) + "." + extension;
        if (!QFileInfo::exists(QString::fromStdString(name)))
            return name;
    }
}

} // namespace plat

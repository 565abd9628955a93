#include "platform/printing/print_job.h"

#include <QFile>
#include <QFileInfo>
#include <QPageLayout>

namespace plat {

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
        heapKeeper_ = std::make_unique<THeapKeeper>();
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
    heapKeeper_.reset();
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
    heapKeeper_.reset();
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

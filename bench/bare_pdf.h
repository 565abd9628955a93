#pragma once
// The bare programs' PDF printer: a QPrinter at its high resolution writing an A4 PDF file, the
// whole sheet drawable.
#include <QPageSize>
#include <QPrinter>
#include <QString>

namespace benchutil {

inline void SetUpBarePdf(QPrinter& printer, const QString& file)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::A4));
}

} // namespace benchutil

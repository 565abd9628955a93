// A prepared report of 500 pages (page header, 30 data rows of three text objects, page footer)
// saved to a .zp3 file and loaded back until its first page is built, as a ratio to a bare
// QXmlStreamWriter writing, and a QXmlStreamReader reading, the same page elements with the same
// attributes to and from a file in the same folder (both written beside the file, synced and
// renamed over it, as the program saves). Then the 500 pages printed to PDF on the
// program's PDF printer (QPrinter) through the report's print path, beside a bare QPrinter and
// QPainter writing the same texts at the same places. Wall-clock time (both sides wait for the
// disk), medians of runs taken in turns. First, the store's own two paths without a baseline
// (pages per second, processor time): the pages written into the store as the engine writes
// them, and built back into objects one after the other (the page cache keeping its 50).
//
// Left out: building the prepared pages (the engine's work; done once before timing) and
// making the baseline's element tree (taken once from the saved file before timing).
//
// Run: QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE=config/fonts.conf build/bench/report_zp3/bench_report_zp3 [store]
// ("store": only the store's own two paths)
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bare_pdf.h"
#include "bench_util.h"
#include "prepared_list.h"
#include "platform/printing/printers.h"
#include "report/core/printing/printers.h"
#include "report/core/startup.h"

namespace {

using prepared_list::kPages;
using prepared_list::kRows;
using prepared_list::Prepared;
using prepared_list::RowText;
constexpr int kRuns = 5;

// The baseline's page objects: element names with their attributes, and their children.
struct Element {
    QString name;
    std::vector<std::pair<QString, QString>> attributes;
    std::vector<Element> children;
};

void WriteElement(QXmlStreamWriter& writer, const Element& element)
{
    writer.writeStartElement(element.name);
    for (const auto& [name, value] : element.attributes)
        writer.writeAttribute(name, value);
    for (const Element& child : element.children)
        WriteElement(writer, child);
    writer.writeEndElement();
}

// Written as safely as the program writes: beside the target, synced to disk, then renamed.
void BareWrite(const Element& root, const QString& file)
{
    {
        QFile out(file + ".part");
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QXmlStreamWriter writer(&out);
        writer.setAutoFormatting(false);
        writer.writeStartDocument();
        WriteElement(writer, root);
        writer.writeEndDocument();
        out.flush();
        ::fsync(out.handle());
    }
    ::rename((file + ".part").toLocal8Bit().constData(), file.toLocal8Bit().constData());
}

Element BareRead(const QString& file)
{
    QFile in(file);
    in.open(QIODevice::ReadOnly);
    QXmlStreamReader reader(&in);
    Element root;
    std::vector<Element*> open;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            Element* element = open.empty() ? &root : &open.back()->children.emplace_back();
            element->name = reader.name().toString();
            for (const QXmlStreamAttribute& a : reader.attributes())
                element->attributes.emplace_back(a.name().toString(), a.value().toString());
            open.push_back(element);
        } else if (reader.isEndElement()) {
            open.pop_back();
        }
    }
    return root;
}

void BarePrint(const QString& file)
{
    QPrinter printer(QPrinter::HighResolution);
    benchutil::SetUpBarePdf(printer, file);
    QPainter painter(&printer);
    const double dpp = printer.resolution() / 96.0; // device pixels per page pixel
    const double margin = 10 * 96 / 25.4;
    QFont font("Arial");
    font.setPixelSize(static_cast<int>(std::lround(13 * dpp)));
    painter.setFont(font);
    const double lefts[] = {0, 60, 500};
    for (int p = 0; p < kPages; ++p) {
        if (p > 0)
            printer.newPage();
        painter.drawText(QPointF((margin + 2) * dpp, (margin + 14) * dpp), "Wykaz wyposażenia");
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < 3; ++c)
                painter.drawText(QPointF((margin + lefts[c] + 2) * dpp, (margin + 44 + r * 20) * dpp),
                                 QString::fromStdString(RowText(p * kRows + r, c)));
        painter.drawText(QPointF((margin + 602) * dpp, (margin + 1014) * dpp),
                         QString::fromStdString("Strona " + std::to_string(p + 1) + " z " + std::to_string(kPages)));
    }
    painter.end();
}

void Report(const char* what, double ours, double bare)
{
    std::printf("%-34s %8.1f pages/s  bare %8.1f pages/s  ratio %.2fx\n", what, kPages / ours, kPages / bare,
                ours / bare);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    plat::SetVirtualPrinterDir(dir.path().toStdString());
    report::frxStartUp();
    report::frxResetPrinterList();

    Prepared prepared;
    report::TfrxPreviewPages& pages = prepared.Pages();
    // The store's own two paths, processor time: the pages written into it object by object as
    // the engine writes them, and every page built back into objects as the preview asks for them.
    std::vector<double> written, built;
    for (int run = 0; run < kRuns; ++run) {
        written.push_back(benchutil::CpuSeconds([&] { prepared.Fill(); }));
        built.push_back(benchutil::CpuSeconds([&] {
            for (int i = 0; i < kPages; ++i)
                pages.GetPage(i);
        }));
    }
    std::printf("%-34s %8.1f pages/s\n", "written into the store", kPages / benchutil::Median(written));
    std::printf("%-34s %8.1f pages/s\n", "built back into objects", kPages / benchutil::Median(built));
    if (argc > 1 && std::string(argv[1]) == "store")
        return 0; // only the store's own paths
    const std::string zp3 = dir.filePath("wykaz.zp3").toStdString();
    const QString bareFile = dir.filePath("bare.xml");
    pages.SaveToFile(zp3);
    const Element tree = BareRead(QString::fromStdString(zp3));
    std::printf("%d pages, %lld bytes\n", kPages, static_cast<long long>(QFileInfo(QString::fromStdString(zp3)).size()));

    std::vector<double> save, load, bareSave, bareLoad, print, barePrint;
    report::TfrxReport loadedReport;
    auto& loaded = *static_cast<report::TfrxPreviewPages*>(loadedReport.PreviewPages());
    for (int run = 0; run < kRuns; ++run) {
        save.push_back(benchutil::Seconds([&] { pages.SaveToFile(zp3); }));
        bareSave.push_back(benchutil::Seconds([&] { BareWrite(tree, bareFile); }));
        load.push_back(benchutil::Seconds([&] {
            loaded.LoadFromFile(zp3);
            loaded.GetPage(0);
        }));
        bareLoad.push_back(benchutil::Seconds([&] { BareRead(bareFile); }));
    }
    Report(".zp3 saved", benchutil::Median(save), benchutil::Median(bareSave));
    Report(".zp3 loaded (and page 1 built)", benchutil::Median(load), benchutil::Median(bareLoad));

    prepared.report.PrintOptions()->SetShowDialog(false);
    prepared.report.ReportOptions()->SetName("Wykaz");
    for (int run = 0; run < 3; ++run) {
        print.push_back(benchutil::Seconds([&] { pages.Print(); }));
        for (const QString& file : QDir(dir.path()).entryList({"*.pdf"}))
            QFile::remove(dir.filePath(file));
        barePrint.push_back(benchutil::Seconds([&] { BarePrint(dir.filePath("bare.pdf")); }));
        QFile::remove(dir.filePath("bare.pdf"));
    }
    Report("printed to PDF", benchutil::Median(print), benchutil::Median(barePrint));
    plat::SetVirtualPrinterDir("");
    return 0;
}

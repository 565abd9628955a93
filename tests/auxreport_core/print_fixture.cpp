#include "print_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/printing/printers.h"
#include "support/tool_run.h"

namespace printtest {

ToolResult RunTool(const std::string& program, const std::vector<std::string>& args)
{
    const testsupport::ToolResult run = testsupport::RunTool(program, args);
    return {run.exitCode, run.out, run.err};
}

std::vector<std::string> PdfPageTexts(const std::string& file)
{
    const std::string text = RunTool("pdftotext", {"-layout", file, "-"}).Out;
    std::vector<std::string> pages;
    size_t start = 0;
    for (size_t ff = text.find('\f'); ff != std::string::npos; ff = text.find('\f', start)) {
        pages.push_back(text.substr(start, ff - start));
        start = ff + 1;
    }
    return pages;
}

std::vector<QSizeF> PdfPageSizes(const std::string& file)
{
    const QString info = QString::fromStdString(RunTool("pdfinfo", {"-f", "1", "-l", "9999", file}).Out);
    static const QRegularExpression line("Page +\\d+ size: +([0-9.]+) x ([0-9.]+) pts");
    std::vector<QSizeF> sizes;
    for (auto it = line.globalMatch(info); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        sizes.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return sizes;
}

QImage PdfPageImage(const std::string& file, int page, int dpi)
{
    const std::string prefix = file + "-page";
    const std::string p = std::to_string(page);
    if (RunTool("pdftoppm", {"-r", std::to_string(dpi), "-f", p, "-l", p, "-singlefile", "-png", file, prefix})
            .ExitCode != 0)
        return {};
    return QImage(QString::fromStdString(prefix + ".png"));
}

testsupport::CupsServer& Cups()
{
    static testsupport::CupsServer server;
    return server;
}

PdfPrinterFolder::PdfPrinterFolder()
{
    Cups();
    plat::SetVirtualPrinterDir(dir_.path());
}

PdfPrinterFolder::~PdfPrinterFolder() { plat::SetVirtualPrinterDir(""); }

std::vector<std::string> PdfPrinterFolder::Files() const
{
    std::vector<std::string> files;
    const QDir dir(QString::fromStdString(dir_.path()));
    for (const QFileInfo& f : dir.entryInfoList({"*.pdf"}, QDir::Files, QDir::Name))
        files.push_back(f.absoluteFilePath().toStdString());
    return files;
}

auxreport::TprEndPage& AddEndPage(auxreport::TprReport& report, int width, int height)
{
    auto page = std::make_unique<auxreport::TprEndPage>(&report);
    page->PageInfo().SetWidth(width);
    page->PageInfo().SetHeight(height);
    auxreport::TprEndPage& added = *page;
    report.AppendEndPage(std::move(page));
    return added;
}

auxreport::TprMemoObjRecVersion& AddText(auxreport::TprEndPage& page, const plat::TRect& rect,
                                         const std::string& text)
{
    auto memo = std::make_unique<auxreport::TprMemoObjRecVersion>();
    memo->Font().SetName("Arial");
    memo->Font().SetSize(12);
    memo->FillColor = static_cast<int>(plat::clNone);
    memo->Memo.SetText(text);
    memo->DrawRect = rect;
    auxreport::TprMemoObjRecVersion& added = *memo;
    page.Objects.push_back(std::move(memo));
    return added;
}

} // namespace printtest

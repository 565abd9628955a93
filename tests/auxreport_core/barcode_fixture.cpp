#include "auxreport_core/barcode_fixture.h"

#include "support/temp_dir.h"
#include "support/tool_run.h"

namespace barcodetest {

QImage Render(auxreport::TvgrBarcode& barcode, int modul, int height)
{
    barcode.SetModul(modul);
    const int bars = barcode.GetBarsWidth();
    const int quiet = 10 * barcode.Widths()[1];
    QImage image(bars + 2 * quiet, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    plat::TCanvas canvas(&image);
    barcode.DrawBarcode(canvas, plat::Rect(0, 0, image.width(), image.height()));
    return image;
}

std::string Decode(const QImage& image)
{
    testsupport::TempDir dir;
    const QString file = QString::fromStdString(dir.file("barcode.png"));
    if (!image.save(file, "PNG")) return "(cannot save)";
    const testsupport::ToolResult zbar =
        testsupport::RunTool("zbarimg", {"-q", "--nodbus", "-Sean2.enable", "-Sean5.enable", "-Supca.enable",
                                         "-Supce.enable", "-Scodabar.enable", "-Scode93.enable", "-Si25.enable",
                                         file.toStdString()});
    if (zbar.exitCode == -1) return "(zbarimg did not finish)";
    return QString::fromStdString(zbar.out).trimmed().toStdString();
}

} // namespace barcodetest

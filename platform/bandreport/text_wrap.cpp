#include "platform/bandreport/text_wrap.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>
#include <algorithm>

namespace plat {

namespace {

constexpr double kMeasureDpi = 96;
constexpr double kPixelsPerMM = kMeasureDpi / 25.4;

// The device texts are measured on: a 96 dpi surface.
QPaintDevice* MeasureDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        const int dotsPerMeter = static_cast<int>(kMeasureDpi / 0.0254 + 0.5);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

std::string TrimmedRight(const QString& line)
{
    qsizetype end = line.size();
    while (end > 0 && line.at(end - 1).isSpace())
        --end;
    return line.left(end).toStdString();
}

void WrapParagraph(const QFont& font, const QString& paragraph, double widthPx, std::vector<std::string>& lines)
{
    if (QFontMetricsF(font, MeasureDevice()).horizontalAdvance(paragraph) <= widthPx) {
        lines.push_back(TrimmedRight(paragraph));
        return;
    }
    QTextLayout layout(paragraph, font, MeasureDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(widthPx);
        lines.push_back(TrimmedRight(paragraph.mid(line.textStart(), line.textLength())));
    }
    layout.endLayout();
}

} // namespace

std::vector<std::string> WrapReportText(const TReportFont& font, const std::string& text, double widthMM)
{
    std::vector<std::string> lines;
    if (text.empty())
        return lines;
    const QFont qfont = ToQFont(font);
    QString all = QString::fromStdString(text);
    all.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (const QString& paragraph : all.split(QLatin1Char('\n')))
        WrapParagraph(qfont, paragraph, std::max(1.0, widthMM * kPixelsPerMM), lines);
    return lines;
}

double ReportLineHeight(const TReportFont& font)
{
    return QFontMetricsF(ToQFont(font), MeasureDevice()).lineSpacing() / kPixelsPerMM;
}

} // namespace plat

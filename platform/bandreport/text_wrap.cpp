#include "platform/bandreport/text_wrap.h"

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

QFont MeasuredFont(const TReportFont& font)
{
    QFont f = ToQFont(font);
    f.setPointSizeF((font.Size > 0 ? font.Size : 10) * kTextScale);
    return f;
}

} // namespace

TReportTextMeasure::TReportTextMeasure(const TReportFont& font)
    : font_(MeasuredFont(font)), metrics_(font_, MeasureDevice())
{
}

void TReportTextMeasure::WrapParagraph(const QString& paragraph, double widthPx, std::vector<std::string>& lines) const
{
    if (metrics_.horizontalAdvance(paragraph) <= widthPx) {
        lines.push_back(TrimmedRight(paragraph));
        return;
    }
    QTextLayout layout(paragraph, font_, MeasureDevice());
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

std::vector<std::string> TReportTextMeasure::Wrap(const std::string& text, double widthMM) const
{
    std::vector<std::string> lines;
    if (text.empty())
        return lines;
    QString all = QString::fromStdString(text);
    all.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (const QString& paragraph : all.split(QLatin1Char('\n')))
        WrapParagraph(paragraph, std::max(1.0, widthMM * kPixelsPerMM) * kTextScale, lines);
    return lines;
}

double TReportTextMeasure::LineHeight() const
{
    return metrics_.lineSpacing() / kTextScale / kPixelsPerMM;
}

double TReportTextMeasure::Width(const std::string& text) const
{
    return metrics_.horizontalAdvance(QString::fromStdString(text)) / kTextScale / kPixelsPerMM;
}

double TReportTextMeasure::BlankWidth() const
{
    return metrics_.horizontalAdvance(QLatin1Char(' ')) / kTextScale / kPixelsPerMM;
}

std::vector<std::string> WrapReportText(const TReportFont& font, const std::string& text, double widthMM)
{
    return TReportTextMeasure(font).Wrap(text, widthMM);
}

double ReportLineHeight(const TReportFont& font)
{
    return TReportTextMeasure(font).LineHeight();
}

} // namespace plat

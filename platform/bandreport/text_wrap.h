#pragma once
// Breaking a printed text into the lines that fit a column, measured as every device draws it
// (kTextScale, page_store.h).
#include <QFont>
#include <QFontMetricsF>
#include <string>
#include <vector>

#include "platform/bandreport/page_store.h"

namespace plat {

// The measures of one report font, made once for the many texts a column prints.
class TReportTextMeasure {
public:
    explicit TReportTextMeasure(const TReportFont& font);

    // The lines of the text within `widthMM`: broken at line breaks, then between words, and
    // inside a word only where the word alone is wider than the column. Trailing blanks of a line
    // are dropped. An empty text gives no lines.
    std::vector<std::string> Wrap(const std::string& text, double widthMM) const;
    // The distance from one line to the next, in millimetres.
    double LineHeight() const;
    // The width of one line of text, in millimetres.
    double Width(const std::string& text) const;
    // The width of a blank, in millimetres.
    double BlankWidth() const;

private:
    void WrapParagraph(const QString& paragraph, double widthPx, std::vector<std::string>& lines) const;

    QFont font_;
    QFontMetricsF metrics_;
};

// The same for a single text.
std::vector<std::string> WrapReportText(const TReportFont& font, const std::string& text, double widthMM);
double ReportLineHeight(const TReportFont& font);

} // namespace plat

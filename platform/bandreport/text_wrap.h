#pragma once
// Breaking a printed text into the lines that fit a column, measured as the preview draws it at
// 100 % (a 96 dpi screen), where glyphs are widest.
#include <string>
#include <vector>

#include "platform/bandreport/page_store.h"

namespace plat {

// The lines of the text within `widthMM`: broken at line breaks, then between words, and inside
// a word only where the word alone is wider than the column. Trailing blanks of a line are
// dropped. An empty text gives no lines.
std::vector<std::string> WrapReportText(const TReportFont& font, const std::string& text, double widthMM);

// The distance from one line of the font to the next, in millimetres.
double ReportLineHeight(const TReportFont& font);

} // namespace plat

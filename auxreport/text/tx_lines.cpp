// The encoded line format: visible characters, command escapes and raw segments.
#include "auxreport/text/tx_options.h"

namespace auxreport {

namespace {
constexpr char kRawMark = 26;
}

size_t prTxCodeLength(std::string_view line, size_t i)
{
    if (line[i] == kTxEscape) {
        const size_t length = i + 1 < line.size() && line[i + 1] == kTxEscape ? 5 : 2;
        return std::min(length, line.size() - i);
    }
    if (line[i] == kRawMark) {
        const size_t close = line.find(kRawMark, i + 1);
        return close == std::string_view::npos ? line.size() - i : close + 1 - i;
    }
    return 0;
}

std::string_view prTxEscapeCode(std::string_view line, size_t i, size_t length)
{
    return length == 5 ? line.substr(i + 2, 3) : line.substr(i + 1, length - 1);
}

std::string_view prTxRawSegmentBytes(std::string_view segment)
{
    const bool closed = segment.size() >= 2 && segment.back() == kRawMark;
    return segment.substr(1, segment.size() - (closed ? 2 : 1));
}

bool prTxLineHasEscape(std::string_view line, std::string_view escape)
{
    for (size_t i = 0; i < line.size();) {
        const size_t length = prTxCodeLength(line, i);
        if (length == escape.size() && line.substr(i, length) == escape)
            return true;
        i += length ? length : 1;
    }
    return false;
}

std::string TprTxReportOptions::StripCodes(std::string_view line) const
{
    std::string visible;
    for (size_t i = 0; i < line.size();) {
        const size_t length = prTxCodeLength(line, i);
        if (length == 0)
            visible += line[i];
        i += length ? length : 1;
    }
    return visible;
}

int TprTxReportOptions::SkipVisibleChars(std::string_view line, int count, int& position) const
{
    int passed = 0;
    size_t i = position > 0 ? static_cast<size_t>(position - 1) : 0;
    while (i < line.size() && passed < count) {
        const size_t length = prTxCodeLength(line, i);
        if (length == 0)
            ++passed;
        i += length ? length : 1;
    }
    position = static_cast<int>(std::min(i, line.size())) + 1;
    return passed;
}

int TprTxReportOptions::VisibleLength(std::string_view line) const
{
    return static_cast<int>(StripCodes(line).size());
}

std::string TprTxReportOptions::FormFeedEscape() const
{
    const TprTxCommand* command = FindTxCommand("txcFormFeed");
    return command ? command->Escape() : std::string();
}

std::string TprTxReportOptions::FormFeedCode() const
{
    const TprTxCommand* command = FindTxCommand("txcFormFeed");
    return command ? command->Code() : std::string();
}

int TprTxReportOptions::SplitPages(const std::vector<std::string>& lines, bool useLinesPerPage,
                                   std::vector<int>* starts, int linesPerPage) const
{
    if (starts)
        starts->assign(1, 0);
    const std::string formFeed = FormFeedEscape();
    if (formFeed.empty())
        return 1;
    int pages = 1;
    int counter = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        ++counter;
        if (prTxLineHasEscape(lines[i], formFeed) || (useLinesPerPage && counter == linesPerPage)) {
            if (starts)
                starts->push_back(static_cast<int>(i + 1));
            ++pages;
            counter = 0;
        }
    }
    return pages;
}

} // namespace auxreport

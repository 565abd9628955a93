// Raw printing of encoded lines.
#include "auxreport/text/tx_print.h"

#include <algorithm>
#include <cassert>

#include "platform/printing/print_job.h"
#include "platform/printing/printers.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

const TprESCModel* TprTxReportOptions::FindESCModelForPrinter(const std::string& printerName) const
{
    if (printerName.empty())
        return nullptr;
    plat::PrinterInfo info;
    try {
        info = plat::GetPrinterInfo(printerName);
    } catch (const plat::EPrinter&) {
        return nullptr;
    }
    return info.Name == printerName ? FindESCModelByDriver(info.Model) : nullptr;
}

std::string prTxBlankControlBytes(std::string value)
{
    std::replace(value.begin(), value.end(), '\x1a', ' ');
    std::replace(value.begin(), value.end(), '\x1b', ' ');
    return value;
}

namespace {

// One print run over the lines; collects the job's bytes.
class TxJobBuilder {
public:
    TxJobBuilder(const TprTxReportOptions& options, const std::vector<std::string>& lines, const TprTxPrintParams& params,
                 const TprESCModel& model, const TprTxLineHandler& handler, TprTxPrintProgress& progress)
        : options_(options), lines_(lines), params_(params), model_(model), handler_(handler), progress_(progress),
          formFeedCode_(options.FormFeedCode())
    {
        lastPart_ = LastPart();
    }

    std::string Build()
    {
        params_.PaperType == TprTxPaperType::ptRulon ? PrintRoll() : PrintSheets();
        if (params_.EjectPageAfterPrint)
            job_ += model_.FormFeedSequence();
        return std::move(job_);
    }

private:
    int LastPart() const
    {
        const int c = params_.WrapAfterColumn;
        if (c < 1)
            return 0;
        int longest = 0;
        for (const std::string& line : lines_)
            longest = std::max(longest, options_.VisibleLength(line));
        return std::max(0, longest / c - (longest % c == 0 ? 1 : 0));
    }

    void PrintSheets()
    {
        std::vector<int> starts;
        const int pages = options_.SplitPages(lines_, params_.UseLinesOnPage, &starts, params_.LinesOnPage);
        assert(static_cast<int>(starts.size()) == pages);
        const int last = pages - 1;
        for (int copy = 1; copy <= params_.Copies; ++copy) {
            progress_.CopyNumber = copy;
            switch (params_.PagesMode) {
            case TprTxPrintPagesMode::ppmAll:
                PrintPages(starts, 0, last);
                break;
            case TprTxPrintPagesMode::ppmPagesRange: {
                const int first = std::min(last, std::max(0, params_.FromPage - 1));
                PrintPages(starts, first, std::max(first, std::min(last, params_.ToPage - 1)));
                break;
            }
            case TprTxPrintPagesMode::ppmPagesList:
                params_.PageList.ForEachPage([&](int n) {
                    progress_.PageNumber = n;
                    if (n >= 1 && n <= pages)
                        PrintPage(starts, n - 1);
                    return true;
                });
                break;
            case TprTxPrintPagesMode::ppmSelection:
                break;
            }
        }
    }

    void PrintPages(const std::vector<int>& starts, int first, int last)
    {
        for (int i = first; i <= last; ++i) {
            progress_.PageNumber = i + 1;
            PrintPage(starts, i);
        }
    }

    void PrintPage(const std::vector<int>& starts, int page)
    {
        const int from = starts[page];
        const int to = page + 1 < static_cast<int>(starts.size()) ? starts[page + 1] : static_cast<int>(lines_.size());
        if (params_.StartNewLineOnWrap) {
            for (int n = from; n < to; ++n)
                for (int k = 0; k <= lastPart_; ++k)
                    if (!PrintPart(k, n, n - from, false))
                        return;
            job_ += model_.FormFeedSequence();
        } else {
            for (int k = 0; k <= lastPart_; ++k) {
                for (int n = from; n < to; ++n)
                    if (!PrintPart(k, n, n - from, false))
                        return;
                job_ += model_.FormFeedSequence();
            }
        }
    }

    void PrintRoll()
    {
        progress_.PageNumber = 1;
        int first = 0;
        int last = static_cast<int>(lines_.size()) - 1;
        if (params_.RulonMode == TprTxPrintRulonMode::prmLinesRange) {
            first = std::min(last, std::max(0, params_.FromLine - 1));
            last = std::max(first, std::min(last, params_.ToLine - 1));
        }
        const bool passFormFeeds = params_.MakeFormFeedOnRulon;
        for (int copy = 1; copy <= std::max(1, params_.Copies); ++copy) {
            progress_.CopyNumber = copy;
            if (params_.StartNewLineOnWrap) {
                for (int n = first; n <= last; ++n)
                    for (int k = 0; k <= lastPart_; ++k)
                        if (!PrintPart(k, n, n, passFormFeeds))
                            return;
            } else {
                for (int k = 0; k <= lastPart_; ++k)
                    for (int n = first; n <= last; ++n)
                        if (!PrintPart(k, n, n, passFormFeeds))
                            return;
            }
        }
    }

    // False when the line handler asked to finish.
    bool PrintPart(int k, int n, int m, bool passFormFeeds)
    {
        const std::string& line = lines_[n];
        const int c = params_.WrapAfterColumn;
        int start = 1;
        int end = static_cast<int>(line.size()) + 1;
        if (c >= 1) {
            options_.SkipVisibleChars(line, k * c, start);
            end = start;
            options_.SkipVisibleChars(line, c, end);
        }
        if (static_cast<int>(line.size()) < start && !(line.empty() && k == 0) && params_.StartNewLineOnWrap)
            return true;
        std::string output = Output(line, start, end, passFormFeeds);
        bool finish = false;
        if (handler_)
            handler_(n, m, k, output, finish);
        if (finish)
            return false;
        job_ += std::string(static_cast<size_t>(std::max(0, params_.LeftSpaces)), ' ');
        job_ += output;
        job_ += "\r\n";
        return true;
    }

    // Escapes as the model's bytes and raw segments with every part; visible characters of the
    // window only, recoded when a table is given.
    std::string Output(const std::string& line, int start, int end, bool passFormFeeds) const
    {
        std::string out;
        for (size_t i = 0; i < line.size();) {
            const size_t length = prTxCodeLength(line, i);
            if (length == 0) {
                const int position = static_cast<int>(i) + 1;
                if (position >= start && position < end) {
                    const auto ch = static_cast<unsigned char>(line[i]);
                    out += static_cast<char>(params_.RecodeTable ? params_.RecodeTable->WinToOemChar(ch) : ch);
                }
                i += 1;
                continue;
            }
            const std::string_view text(line);
            if (line[i] == kTxEscape) {
                const std::string_view code = prTxEscapeCode(text, i, length);
                if (passFormFeeds || code != formFeedCode_)
                    out += model_.SequenceByCode(code);
            } else {
                out += prTxRawSegmentBytes(text.substr(i, length));
            }
            i += length;
        }
        return out;
    }

    const TprTxReportOptions& options_;
    const std::vector<std::string>& lines_;
    const TprTxPrintParams& params_;
    const TprESCModel& model_;
    const TprTxLineHandler& handler_;
    TprTxPrintProgress& progress_;
    const std::string formFeedCode_;
    int lastPart_ = 0;
    std::string job_;
};

const TprESCModel& ModelFor(const TprTxReportOptions& options, const TprTxPrintParams& params)
{
    const TprESCModel* model = nullptr;
    if (!params.ESCModelName.empty())
        model = options.FindESCModel(params.ESCModelName);
    else if (!params.PrinterName.empty())
        model = options.FindESCModelForPrinter(params.PrinterName);
    if (!model)
        throw EprTxPrintError(plat::Format("Can not found ESC model for printer [%s]", {params.PrinterName}));
    return *model;
}

// Pages and lines asked for must lie in the text.
void CheckRanges(const TprTxReportOptions& options, const std::vector<std::string>& lines, const TprTxPrintParams& params)
{
    if (params.PaperType == TprTxPaperType::ptRulon) {
        const int count = static_cast<int>(lines.size());
        if (params.RulonMode == TprTxPrintRulonMode::prmLinesRange &&
            (params.FromLine < 1 || params.ToLine < params.FromLine || params.ToLine > count))
            throw EprTxPrintError("Lines range is not valid");
        return;
    }
    const int pages = options.SplitPages(lines, params.UseLinesOnPage, nullptr, params.LinesOnPage);
    const auto inText = [pages](int n) { return n >= 1 && n <= pages; };
    if (params.PagesMode == TprTxPrintPagesMode::ppmPagesRange &&
        (!inText(params.FromPage) || !inText(params.ToPage) || params.ToPage < params.FromPage))
        throw EprTxPrintError("Pages range is not valid");
    const plat::TPageList& list = params.PageList;
    if (params.PagesMode == TprTxPrintPagesMode::ppmPagesList &&
        (list.Empty() || !inText(list.Lowest()) || !inText(list.Highest())))
        throw EprTxPrintError("Pages list is not valid");
}

} // namespace

std::string prTxBuildPrintJob(const TprTxReportOptions& options, const std::vector<std::string>& lines,
                              const TprTxPrintParams& params, const TprTxLineHandler& handler,
                              TprTxPrintProgress& progress)
{
    const TprESCModel& model = ModelFor(options, params);
    CheckRanges(options, lines, params);
    return TxJobBuilder(options, lines, params, model, handler, progress).Build();
}

bool prTxPrintLines(const TprTxReportOptions& options, const std::vector<std::string>& lines,
                    const TprTxPrintParams& params, const TprTxLineHandler& handler, TprTxPrintProgress& progress)
{
    const std::string job = prTxBuildPrintJob(options, lines, params, handler, progress);
    try {
        plat::PrintRawJob(params.PrinterName, params.Title, job);
    } catch (const plat::EPrinter& e) {
        throw EprTxPrintError(plat::Format("Error create document (StartDocPrinter): %s", {e.Message()}));
    }
    return true;
}

} // namespace auxreport

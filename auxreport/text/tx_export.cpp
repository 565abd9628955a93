// Export of encoded lines to a text file.
#include "auxreport/text/tx_export.h"

#include <cerrno>
#include <cstring>

#include "auxreport/core/util/text_routines.h"
#include "auxreport/core/util/ui_texts.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

namespace {

constexpr size_t kFlushBytes = 1 << 16;

// The lines of the export (0-based, first..last inclusive) with the progress text before each
// page or every hundredth line.
struct TExportPart {
    int First = 0, Last = -1;
    std::string StepText; // empty: none
};

class TxExportWriter {
public:
    TxExportWriter(const std::string& fileName) : fileName_(fileName)
    {
        try {
            file_ = std::make_unique<plat::TReplacingFileStream>(fileName);
        } catch (const plat::Exception& e) {
            throw EprTxExportError(plat::Format("Error create file for export:\r\n%s", {e.Message()}));
        }
    }

    void Add(std::string_view bytes)
    {
        buffer_ += bytes;
        if (buffer_.size() >= kFlushBytes)
            Flush();
    }

    void Commit()
    {
        Flush();
        try {
            file_->Commit();
        } catch (const plat::Exception& e) {
            throw EprTxExportError(plat::Format("Error write to file:\r\n%s", {e.Message()}));
        }
    }

private:
    void Flush()
    {
        errno = 0;
        const auto size = static_cast<int64_t>(buffer_.size());
        if (file_->Write(buffer_.data(), size) != size)
            throw EprTxExportError(plat::Format("Error write to file:\r\n%s", {std::string(std::strerror(errno ? errno : EIO))}));
        buffer_.clear();
    }

    std::string fileName_;
    std::unique_ptr<plat::TReplacingFileStream> file_;
    std::string buffer_;
};

[[noreturn]] void Invalid(int id)
{
    throw EprTxExportError(prLoadStr(id));
}

const TprESCModel* ModelOf(const TprTxReportOptions& options, const TprTxExportParams& params)
{
    if (!params.UseESCModel)
        return nullptr;
    const TprESCModel* model = options.FindESCModel(params.ESCModelName);
    if (!model)
        throw EprTxExportError(plat::Format("Can not found ESC model for printer [%s]", {params.ESCModelName}));
    return model;
}

// The parts to write, checked against the text: a range outside it, or a list that does not
// parse, would read past its pages.
std::vector<TExportPart> PartsOf(const TprTxReportOptions& options, const std::vector<std::string>& lines,
                                 const TprTxExportParams& params, int& steps)
{
    const int count = static_cast<int>(lines.size());
    std::vector<TExportPart> parts;
    const bool byLines = params.LinesRange || params.PagesMode == TprTxPrintPagesMode::ppmAll;
    if (byLines) {
        int first = 0, last = count - 1;
        if (params.LinesRange) {
            if (params.FromLine < 1 || params.FromLine > count || params.ToLine < params.FromLine || params.ToLine > count)
                throw EprTxExportError("Lines range is not valid");
            first = params.FromLine - 1;
            last = params.ToLine - 1;
        }
        steps = params.LinesRange ? (params.ToLine - params.FromLine) / 100 : count / 100;
        for (int start = first; start <= last;) {
            // A step before every line whose index is a multiple of 100.
            const int next = std::min(last + 1, (start / 100 + 1) * 100);
            const std::string text = start % 100 == 0 ? plat::Format("Line %d of %d", {start + 1, last + 1}) : "";
            parts.push_back({start, next - 1, text});
            start = next;
        }
        return parts;
    }
    std::vector<int> starts;
    const int pages = options.SplitPages(lines, false, &starts, 0);
    std::vector<int> numbers;
    if (params.PagesMode == TprTxPrintPagesMode::ppmPagesRange) {
        if (params.FromPage < 1 || params.FromPage > pages || params.ToPage < params.FromPage || params.ToPage > pages)
            Invalid(-189);
        for (int p = params.FromPage; p <= params.ToPage; ++p)
            numbers.push_back(p);
        steps = params.ToPage - params.FromPage;
    } else if (params.PagesMode == TprTxPrintPagesMode::ppmPagesList) {
        TprPageList list;
        if (plat::CheckPageList(params.Pages, 1, pages, &list) != plat::TPageListCheck::Valid)
            Invalid(-190);
        numbers = list.ToVector();
        steps = static_cast<int>(numbers.size());
    }
    const int total = static_cast<int>(numbers.size());
    for (int i = 0; i < total; ++i) {
        const int page = numbers[static_cast<size_t>(i)] - 1;
        const int end = page + 1 < pages ? starts[static_cast<size_t>(page + 1)] : count;
        parts.push_back({starts[static_cast<size_t>(page)], end - 1, prLoadStrFmt(-182, {i + 1, total})});
    }
    return parts;
}

} // namespace

std::string prTxExportLine(std::string_view line, const TprESCModel* model, const TprTxRecodeTable* winTable)
{
    std::string out;
    out.reserve(line.size());
    for (size_t i = 0; i < line.size();) {
        const size_t length = prTxCodeLength(line, i);
        if (length == 0) {
            const auto c = static_cast<unsigned char>(line[i++]);
            out += static_cast<char>(winTable ? winTable->OemToWinChar(c) : c);
            continue;
        }
        if (model) {
            if (line[i] == kTxEscape)
                out += model->SequenceByCode(prTxEscapeCode(line, i, length));
            else
                out += prTxRawSegmentBytes(line.substr(i, length));
        }
        i += length;
    }
    return out;
}

void prTxExportLines(const TprTxReportOptions& options, const std::vector<std::string>& lines,
                     const TprTxExportParams& params, const TprTxExportProgress& progress)
{
    const TprESCModel* model = ModelOf(options, params);
    int steps = 0;
    const std::vector<TExportPart> parts = PartsOf(options, lines, params, steps);
    const TprTxRecodeTable* winTable = params.CodePage == TprTxCodePage::prtxcpWIN1251 ? params.RecodeTable : nullptr;
    TxExportWriter writer(params.FileName);
    if (progress.Begin)
        progress.Begin(prLoadStrFmt(-181, {params.FileName}), steps);
    for (const TExportPart& part : parts) {
        if (progress.Step && !part.StepText.empty())
            progress.Step(part.StepText);
        for (int n = part.First; n <= part.Last; ++n) {
            writer.Add(prTxExportLine(lines[static_cast<size_t>(n)], model, winTable));
            writer.Add("\r\n");
        }
    }
    writer.Commit();
}

} // namespace auxreport

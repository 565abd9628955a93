#include "report/export/rtf/rtf_document.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/rtl/strings.h"
#include "report/core/forms/progress.h"
#include "report/core/resources/frx_res.h"
#include "report/core/text/html_tags.h"
#include "report/export/matrix/export_matrix.h"
#include "report/export/rtf/rtf_cells.h"

namespace report {

namespace {

long RtfRound(double v) { return std::lrint(v); }

std::string Two(int v)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

} // namespace

TfrxRTFDocument::TfrxRTFDocument(TfrxIEMatrix& matrix, const TfrxRTFOptions& options, TfrxProgress* progress)
    : matrix_(matrix), options_(options), progress_(progress)
{
}

void TfrxRTFDocument::WriteLine(const std::string& text)
{
    if (text.empty())
        return;
    out_->WriteBytes(text);
    out_->WriteBytes("\r\n");
}

void TfrxRTFDocument::CollectFontsAndColors()
{
    for (int i = 0; i < matrix_.EntryCount(); ++i) {
        TfrxIEMObject& object = *matrix_.EntryObject(i);
        object.WrittenFlag = -1;
        const TfrxIEMStyle* style = object.CellStyle;
        if (style) {
            tables_.ColorIndexOf(style->Color);
            tables_.ColorIndexOf(style->FrameLineColor);
        }
        if (object.HoldsRichText) {
            const std::string fragment = tables_.ConvertRichText(frxRTFBytes(object.Text.GetText()));
            object.Text.SetText(frxRTFWide(fragment));
        } else if (object.HoldsText && style) {
            tables_.ColorIndexOf(style->Font->Color());
            tables_.FontIndex(style->Font->Name(), style->TextCharset);
            if (object.HTMLText)
                for (plat::TColor color : frxRTFTagColors(object))
                    tables_.ColorIndexOf(color);
        }
    }
}

// The entries of a table, each on the line of the entries before it while the line stays within
// 254 characters.
void TfrxRTFDocument::WriteTable(const std::string& start, const std::vector<std::string>& entries)
{
    std::string line = start;
    for (const std::string& entry : entries) {
        if (line.size() + entry.size() > 254) {
            WriteLine(line);
            line.clear();
        }
        line += entry;
    }
    WriteLine(line + "}");
}

void TfrxRTFDocument::WriteSectionProperties(int page)
{
    WriteLine("\\pgwsxn" + std::to_string(RtfRound(matrix_.PageWidthOf(page) * 15.02)) + "\\pghsxn" +
              std::to_string(RtfRound(matrix_.PageHeightOf(page) * 15.02)) + "\\marglsxn" +
              std::to_string(RtfRound(matrix_.PageLeftMarginOf(page) * 56.48)) + "\\margrsxn" +
              std::to_string(RtfRound(matrix_.PageRightMarginOf(page) * 56.48)) + "\\margtsxn" +
              std::to_string(RtfRound(matrix_.PageTopMarginOf(page) * 56.48)) + "\\margbsxn" +
              std::to_string(RtfRound(matrix_.PageBottomMarginOf(page) * 56.48)));
    if (matrix_.PageOrientationOf(page) == TfrxReportPage::poLandscape)
        WriteLine("\\lndscpsxn");
}

void TfrxRTFDocument::Write(plat::TStream& stream)
{
    out_ = &stream;
    CollectFontsAndColors();
    WriteLine("{\\rtf1\\ansi");
    std::vector<std::string> fonts;
    for (int i = 0; i < tables_.FontCount(); ++i)
        fonts.push_back(tables_.FontEntry(i));
    WriteTable("{\\fonttbl", fonts);
    WriteTable("{\\colortbl;", tables_.ColorEntries());
    int year, month, day, hour, minute, second, msec;
    plat::DecodeDateTime(options_.CreationTime, year, month, day, hour, minute, second, msec);
    WriteLine("{\\info{\\title " + frxRTFEncodeText(plat::Utf8ToUtf16(options_.Title)) + "}{\\author " +
              frxRTFEncodeText(plat::Utf8ToUtf16(options_.Creator)) + "}{\\creatim\\yr" + std::to_string(year) +
              "\\mo" + Two(month) + "\\dy" + Two(day) + "\\hr" + Two(hour) + "\\min" + Two(minute) + "}}");
    if (progress_)
        progress_->ShowProgress(matrix_.RowCount() - 1, frxGetResources().Get("ProgressWait"), true, true);
    page_ = 0;
    WriteSectionProperties(0);
    factor_ = 15;
    if (options_.HeaderFooter == TfrxRTFHeaderFooter::Print) {
        WritePass(kHeader);
        WritePass(kFooter);
    }
    WritePass(kBody);
    WriteLine("}");
}

bool TfrxRTFDocument::SkippedInPass(const TfrxIEMObject& object, TPass pass) const
{
    switch (pass) {
    case kHeader: return !object.InHeader;
    case kFooter: return !object.InFooter;
    default:
        return (object.InHeader || object.InFooter) && options_.HeaderFooter != TfrxRTFHeaderFooter::Text;
    }
}

// Whether the row holds a cell with text or a picture, which a page break must not drop.
bool TfrxRTFDocument::RowHasContent(int row) const
{
    for (int c = 0; c + 1 < matrix_.ColumnCount(); ++c) {
        const TfrxIEMObject* object = matrix_.ObjectAt(c, row);
        if (object && (!object->HoldsText || !plat::Trim(plat::Utf16ToUtf8(object->Text.GetText())).empty()))
            return true;
    }
    return false;
}

std::string TfrxRTFDocument::CellBorders(const TfrxIEMStyle& style)
{
    const std::string w = "\\brdrs\\brdrw" + std::to_string(RtfRound(style.FrameLineWidth * 20));
    const std::string c = "\\brdrcf" + tables_.ColorIndexOf(style.FrameLineColor);
    const std::string s = style.FrameLineStyle == TfrxFrameStyles::fsDouble  ? "\\brdrdb"
                          : style.FrameLineStyle == TfrxFrameStyles::fsSolid ? ""
                                                                              : "\\brdrdashsm";
    std::string out;
    const std::pair<TfrxFrameType, const char*> sides[] = {{TfrxFrameStyles::ftTop, "\\clbrdrt"},
                                                           {TfrxFrameStyles::ftLeft, "\\clbrdrl"},
                                                           {TfrxFrameStyles::ftBottom, "\\clbrdrb"},
                                                           {TfrxFrameStyles::ftRight, "\\clbrdrr"}};
    for (const auto& [side, word] : sides)
        if (style.FrameSides.testFlag(side))
            out += word + w + c + s;
    return out;
}

void TfrxRTFDocument::WritePass(TPass pass)
{
    if (pass == kHeader)
        WriteLine("{\\header ");
    else if (pass == kFooter)
        WriteLine("{\\footer ");
    if (matrix_.PageCount() == 1)
        factor_ = 14.5;
    const int pages = matrix_.PageCount();
    for (int r = 0; r + 1 < matrix_.RowCount(); ++r) {
        if (progress_) {
            progress_->Advance();
            if (progress_->Terminated())
                break;
        }
        if (pass == kBody && options_.ExportPageBreaks && page_ < pages && matrix_.RowEdge(r) >= matrix_.PageEnd(page_)) {
            // The paragraph that ends the section is a tiny one, which the rows leave room for,
            // and the next page's first row asks for a new page: a reader then lays every page
            // of the report out as one page of the document, also when the sections' page
            // settings are the same (which a reader may join into one section).
            WriteLine("\\pard\\plain\\fs2\\sl-20\\slmult0\\sect");
            pageStart_ = true;
            ++page_;
            if (page_ < pages)
                WriteSectionProperties(page_);
            if (page_ == pages - 1)
                factor_ = 14.5;
            if (!RowHasContent(r))
                continue;
        }
        // Heights rounded from the edges, so that the rows of a page add up to the page's height
        // rounded once, never more.
        const long h = RtfRound(matrix_.RowEdge(r + 1) * factor_) - RtfRound(matrix_.RowEdge(r) * factor_);
        std::string definition = (options_.AutoSize ? "\\trrh" : "\\trrh-") + std::to_string(h) + "\\trgaph15";
        const long origin = RtfRound(matrix_.ColumnEdge(0)) + RtfRound(matrix_.PageLeftMarginOf(page_) * 56.48 / 15.05);
        std::string cells;
        for (int c = 0; c + 1 < matrix_.ColumnCount(); ++c) {
            const int entry = matrix_.CellAt(c, r);
            if (entry < 0)
                continue;
            TfrxIEMObject& object = *matrix_.EntryObject(entry);
            if (SkippedInPass(object, pass) || !object.CellStyle)
                continue;
            const TfrxIEMStyle& style = *object.CellStyle;
            const bool spans = matrix_.EntrySpan(entry).RowSpan > 1;
            const std::string cellx =
                "\\cltxlrtb\\cellx" + std::to_string(RtfRound((TfrxIEMatrix::ObjectRect(object).Right - origin) * 15.05));
            if (object.WrittenFlag == -1) {
                if (spans)
                    definition += "\\clvmgf";
                if ((style.Color & 0xFFFFFF) != 0xFFFFFF)
                    definition += "\\clcbpat" + tables_.ColorIndexOf(style.Color);
                definition += style.VAlign == TfrxCustomMemoView::vaBottom   ? "\\clvertalb"
                              : style.VAlign == TfrxCustomMemoView::vaCenter ? "\\clvertalc"
                                                                              : "\\clvertalt";
                definition += CellBorders(style) + cellx;
                cells += object.HoldsText ? TextCell(object, factor_) : PictureCell(object);
                object.WrittenFlag = r + 1;
            } else if (object.WrittenFlag != r + 1 && spans) {
                definition += "\\clvmrg" + CellBorders(style) + cellx;
                cells += "{\\fs" + std::to_string(std::min<long>(h / 15, 20)) + "\\cell}";
                object.WrittenFlag = r + 1;
            }
        }
        if (cells.empty())
            continue;
        WriteLine("\\trowd" + definition + "\\pard\\intbl" + (pageStart_ ? "\\pagebb" : ""));
        pageStart_ = false;
        out_->WriteBytes(cells);
        WriteLine("\\pard\\intbl{\\trowd" + definition + "\\row}");
    }
    if (pass != kBody)
        WriteLine("}");
}

} // namespace report

#include "auxreport/preview/xls/html_writer.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "platform/graphics/bitmap.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

namespace vte {

using namespace plat;
namespace fs = std::filesystem;

namespace {

constexpr int kMaxIndent = 32;
const char* const kDoctype = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\">";
const char* const kMeta = "<META http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">";

// Lines of a page: indentation of one blank per level, the text and CR LF.
class Page {
public:
    void Line(int level, std::string_view text)
    {
        text_.append(std::min(std::max(level, 0), kMaxIndent), ' ');
        text_.append(text);
        text_.append("\r\n");
    }
    void Raw(std::string_view text) { text_.append(text); }
    void OpenTag(int level, std::string_view tag) { Line(level, "<" + std::string(tag) + ">"); }
    void CloseTag(int level, std::string_view tag) { Line(level, "</" + std::string(tag) + ">"); }
    // <tag class=c0 >
    void ClassTag(int level, std::string_view tag) { Line(level, "<" + std::string(tag) + " class=c0 >"); }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

void WriteHead(Page& p, const std::string& title)
{
    p.Line(0, kDoctype);
    p.OpenTag(0, "HTML");
    p.OpenTag(0, "HEAD");
    p.Line(1, kMeta);
    p.OpenTag(1, "TITLE");
    p.Line(2, vteHTMLEscape(title));
    p.CloseTag(1, "TITLE");
}

// A file name inside an attribute value: entities for the HTML, percent escapes for the
// characters that would end or redirect the address.
std::string AttributeFileName(const std::string& name)
{
    std::string out;
    for (char c : name) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '%': out += "%25"; break;
        case '#': out += "%23"; break;
        case '?': out += "%3F"; break;
        case ' ': out += "%20"; break;
        default: out += c;
        }
    }
    return out;
}

const char* const kLineStyles[] = {
    "none", ".5pt solid", "1.0pt solid", ".5pt dashed", ".5pt dotted", "1.5pt solid", "2.0pt double",
    ".5pt hairline", "1.0pt dashed", ".5pt dot-dash", "1.0pt dot-dash", ".5pt dot-dot-dash",
    "1.0pt dot-dot-dash", "1.0pt dot-dash-slanted",
};

const char* const kImageBorderStyles[] = {
    ".5pt solid", ".5pt dashed", ".5pt dotted", ".5pt dot-dash", ".5pt dot-dot-dash", "none",
    ".5pt solid DarkGray", ".5pt solid MediumGray", ".5 pt solid LightGray",
};

std::string BorderText(const TvteXLSBorder& b)
{
    return std::string(kLineStyles[static_cast<int>(b.LineStyle)]) + " " + vteColorToHTML(b.Color);
}

std::string SheetFileName(const std::string& folder, int index) { return folder + "/Sheet" + std::to_string(index) + ".htm"; }

std::string WithoutExtension(const std::string& path)
{
    const fs::path p(path);
    return (p.parent_path() / p.stem()).string();
}

[[noreturn]] void CannotCreate(const std::string& name, int error)
{
    throw EFCreateError(FileCreateErrorMessage(name, error ? error : EIO));
}

// One cell of a sheet page's grid.
struct GridCell {
    int Image = -1;
    const TvteXLSRange* Range = nullptr;
    int FontClass = 0;
    int CellClass = 0;
    bool Covered = false;
};

// The page of one sheet: the grid of cells with the pictures and ranges that start in them.
class SheetPage {
public:
    SheetPage(const TvteXLSWorksheet& sheet, const std::string& fileName) : sheet_(sheet), fileName_(fileName)
    {
        styles_.SetCaseSensitive(false);
        styles_.Add("border-collapse:collapse");
    }

    void Write()
    {
        SizeGrid();
        for (int i = 0; i < sheet_.ImagesCount(); ++i) PlaceImage(i);
        for (int i = 0; i < sheet_.RangesCount(); ++i) PlaceRange(sheet_.GetRangeByIndex(i));
        first_ = std::any_of(cells_.begin(), cells_.end(), [](const GridCell& c) { return c.Covered; }) ? -1 : 0;
        WritePage();
        SaveFileAtomically(fileName_, page_.Text());
    }

private:
    GridCell& At(int row, int col) { return cells_[static_cast<size_t>(row) * cols_ + col]; }

    void SizeGrid()
    {
        const TvteXLSRect& d = sheet_.Dimensions();
        rows_ = d.Bottom >= 0 ? d.Bottom + 1 : 0;
        cols_ = d.Right >= 0 ? d.Right + 1 : 0;
        for (int i = 0; i < sheet_.ImagesCount(); ++i) {
            const TvteImage& im = sheet_.GetImage(i);
            rows_ = std::max({rows_, im.Bottom, im.Top + 1});
            cols_ = std::max({cols_, im.Right, im.Left + 1});
        }
        cells_.assign(static_cast<size_t>(rows_) * cols_, GridCell());
    }

    std::string ImageFileName(int i) const { return WithoutExtension(fileName_) + "_p" + std::to_string(i) + ".bmp"; }

    void PlaceImage(int i)
    {
        const TvteImage& im = sheet_.GetImage(i);
        if (im.Left < 0 || im.Top < 0) return;
        const int right = im.ScaleX > 0 ? im.Left : im.Right - 1;
        const int bottom = im.ScaleY > 0 ? im.Top : im.Bottom - 1;
        for (int r = im.Top; r <= bottom; ++r)
            for (int c = im.Left; c <= right; ++c)
                At(r, c).Covered = true;
        At(im.Top, im.Left).Covered = false;
        At(im.Top, im.Left).Image = i;
        SavePicture(im, ImageFileName(i));
    }

    static void SavePicture(const TvteImage& im, const std::string& fileName)
    {
        TStringStream bytes;
        if (auto* bitmap = dynamic_cast<TBitmap*>(im.Picture())) {
            bitmap->SaveToStream(bytes);
        } else {
            TBitmap drawn;
            drawn.SetImage(im.Render());
            drawn.SaveToStream(bytes);
        }
        SaveFileAtomically(fileName, bytes.DataString());
    }

    int StyleClass(const std::string& css)
    {
        const int i = styles_.IndexOf(css);
        return i >= 0 ? i : styles_.Add(css);
    }

    void PlaceRange(const TvteXLSRange& r)
    {
        const TvteXLSRect& p = r.Place();
        if (p.Right < p.Left || p.Bottom < p.Top || p.Left < 0 || p.Top < 0) return;
        GridCell& cell = At(p.Top, p.Left);
        cell.Range = &r;
        cell.FontClass = StyleClass(TvteHTMLWriter::FontCSS(r.Font()));
        cell.CellClass = StyleClass(TvteHTMLWriter::CellCSS(r));
        for (int row = p.Top; row <= p.Bottom; ++row)
            for (int col = p.Left; col <= p.Right; ++col)
                if (row != p.Top || col != p.Left) At(row, col).Covered = true;
    }

    int ColWidth(int col) const { return col < 0 ? 0 : sheet_.ColWidthPx(col); }
    int RowHeight(int row) const { return row < 0 ? 0 : sheet_.RowHeightPx(row); }

    void WritePage()
    {
        WriteHead(page_, sheet_.Name());
        page_.OpenTag(2, "STYLE");
        for (int i = 0; i < styles_.Count(); ++i)
            page_.Raw(".c" + std::to_string(i) + " { " + styles_[i] + " } \r\n");
        page_.CloseTag(2, "STYLE");
        page_.CloseTag(0, "HEAD");
        page_.OpenTag(0, "BODY");
        page_.OpenTag(0, "FORM");
        int width = 0, height = 0;
        for (int c = 0; c < cols_; ++c) width += ColWidth(c);
        for (int r = 0; r < rows_; ++r) height += RowHeight(r);
        page_.ClassTag(0, "TABLE style=\"width:" + std::to_string(width) + "px;height:" + std::to_string(height) + "px\"");
        for (int row = first_; row < rows_; ++row) {
            page_.Line(1, "<TR style=\"height:" + std::to_string(RowHeight(row)) + "px\" >");
            for (int col = first_; col < cols_; ++col)
                if (row < 0 || col < 0 || !At(row, col).Covered) WriteCell(row, col);
            page_.CloseTag(1, "TR");
        }
        page_.CloseTag(1, "TABLE");
        page_.CloseTag(0, "FORM");
        page_.CloseTag(0, "BODY");
        page_.CloseTag(0, "HTML");
    }

    static std::string Span(const char* name, int n) { return n > 1 ? " " + std::string(name) + "=" + std::to_string(n) : ""; }

    void WriteCell(int row, int col)
    {
        const GridCell* cell = row >= 0 && col >= 0 ? &At(row, col) : nullptr;
        std::string start = "<TD";
        if (row == first_) start += " style=\"width:" + std::to_string(ColWidth(col)) + "px\"";
        if (cell && cell->Image >= 0) {
            const TvteImage& im = sheet_.GetImage(cell->Image);
            start += Span("rowspan", im.Bottom - im.Top) + Span("colspan", im.Right - im.Left);
        } else if (cell && cell->Range) {
            const TvteXLSRect& p = cell->Range->Place();
            start += Span("rowspan", p.Height()) + Span("colspan", p.Width());
        }
        if (cell && (cell->Image >= 0 || cell->Range))
            start += " CLASS=c" + std::to_string(cell->CellClass);
        page_.Line(2, start + ">");
        if (cell && cell->Image >= 0) {
            const TvteImage& im = sheet_.GetImage(cell->Image);
            const std::string name = fs::path(ImageFileName(cell->Image)).filename().string();
            page_.Line(2, "<IMG src=\"" + AttributeFileName(name) + "\" style=\"" + TvteHTMLWriter::ImageStyle(im) + "\">");
        } else if (cell && cell->Range) {
            page_.Line(2, "<SPAN CLASS=c" + std::to_string(cell->FontClass) + ">" +
                              vteHTMLEscape(VarToStr(cell->Range->Value())) + "</SPAN>");
        }
        page_.CloseTag(1, "TD");
    }

    const TvteXLSWorksheet& sheet_;
    std::string fileName_;
    TStringList styles_;
    std::vector<GridCell> cells_;
    int rows_ = 0, cols_ = 0, first_ = 0;
    Page page_;
};

// A folder beside the target folder, removed again unless it is kept. Its files are the
// export's own business: a file of it that cannot be written is reported under the file the
// user chose (`shown`).
class StagingFolder {
public:
    StagingFolder(const std::string& target, const std::string& shown) : shown_(shown)
    {
        static std::atomic<unsigned> counter{0};
        path_ = target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        std::error_code ec;
        if (!fs::create_directory(path_, ec))
            CannotCreate(shown_, ec.value());
    }
    ~StagingFolder()
    {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const std::string& Path() const { return path_; }
    void Release() { path_.clear(); }

    // Runs the writing of the staged files; an error that names one of them names the chosen
    // file instead.
    template <class Write>
    void Fill(Write write) const
    {
        try {
            write();
        } catch (EFCreateError& e) {
            std::string text = e.Message();
            const size_t from = text.find('"' + path_);
            const size_t to = from == std::string::npos ? from : text.find('"', from + 1 + path_.size());
            if (to != std::string::npos) {
                text.replace(from, to - from + 1, '"' + shown_ + '"');
                e.SetMessage(text);
            }
            throw;
        }
    }

private:
    std::string path_;
    std::string shown_;
};

// Puts the staged folder in the place of the target folder and writes the main file; an old
// folder is restored when that fails. Errors name the main file, the one the user chose.
void Commit(StagingFolder& staged, const std::string& folder, const std::string& mainFile, const std::string& mainPage)
{
    std::error_code ec;
    const std::string backup = staged.Path() + ".old";
    const bool hadOld = fs::exists(fs::symlink_status(folder, ec));
    if (hadOld) {
        fs::rename(folder, backup, ec);
        if (ec) CannotCreate(mainFile, ec.value());
    }
    auto restore = [&] {
        std::error_code ignored;
        if (hadOld) {
            fs::remove_all(folder, ignored);
            fs::rename(backup, folder, ignored);
        }
    };
    fs::rename(staged.Path(), folder, ec);
    if (ec) {
        restore();
        CannotCreate(mainFile, ec.value());
    }
    staged.Release();
    try {
        SaveFileAtomically(mainFile, mainPage);
    } catch (...) {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        restore();
        throw;
    }
    if (hadOld) fs::remove_all(backup, ec);
}

} // namespace

// ---------------------------------------------------------------------------------------------

std::string vteHTMLEscape(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
        case '\n': if (i == 0 || text[i - 1] != '\r') out += "<BR>"; break;
        case '\r': out += "<BR>"; break;
        case ' ': out += (i == 0 || text[i - 1] == ' ') ? "&nbsp;" : " "; break;
        case '"': out += "&quot;"; break;
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string vteColorToHTML(TColor color)
{
    const TColor c = ColorToRGB(color);
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return buf;
}

std::string TvteHTMLWriter::FontCSS(const TFont& font)
{
    const TFontStyles style = font.Style();
    std::string decoration = style.testFlag(fsUnderline) ? "underline" : "";
    if (style.testFlag(fsStrikeOut)) {
        if (!decoration.empty()) decoration += ' ';
        decoration += "line-through ";
    }
    if (decoration.empty()) decoration = "none";
    return "font-family : '" + font.Name() + "'; font-size : " + std::to_string(font.Size()) +
           "pt; font-weight : " + (style.testFlag(fsBold) ? "bold" : "normal") +
           "; font-style : " + (style.testFlag(fsItalic) ? "italic" : "normal") +
           ";  text-decoration : " + decoration + " ; color : " + vteColorToHTML(font.Color());
}

std::string TvteHTMLWriter::BordersCSS(const TvteXLSBorders& borders)
{
    using B = TvteXLSBorderType;
    const std::pair<B, const char*> edges[] = {
        {B::EdgeBottom, "bottom"}, {B::EdgeLeft, "left"}, {B::EdgeRight, "right"}, {B::EdgeTop, "top"}};
    const TvteXLSBorder& top = borders[B::EdgeTop];
    const bool same = std::all_of(std::begin(edges), std::end(edges), [&](const auto& e) {
        return borders[e.first].LineStyle == top.LineStyle && borders[e.first].Color == top.Color;
    });
    if (same)
        return "border:" + BorderText(top) + ";";
    std::string css;
    for (const auto& [type, side] : edges)
        if (borders[type].HasLine())
            css += "border-" + std::string(side) + ": " + BorderText(borders[type]) + ";";
    return css;
}

std::string TvteHTMLWriter::CellCSS(const TvteXLSRange& r)
{
    const std::string background =
        r.FillPattern != TvteXLSFillPattern::None ? "background-color:" + vteColorToHTML(r.ForegroundFillPatternColor) + ";" : "";
    std::string valign;
    switch (r.VerticalAlignment) {
    case TvteXLSVerticalAlignment::Top: valign = "vertical-align:text-top;"; break;
    case TvteXLSVerticalAlignment::Center: valign = "vertical-align:middle;"; break;
    case TvteXLSVerticalAlignment::Bottom: valign = "vertical-align:text-bottom;"; break;
    case TvteXLSVerticalAlignment::Justify: break;
    }
    std::string talign;
    switch (r.HorizontalAlignment) {
    case TvteXLSHorizontalAlignment::Left: talign = "text-align:left;"; break;
    case TvteXLSHorizontalAlignment::Center: talign = "text-align:center;"; break;
    case TvteXLSHorizontalAlignment::Right: talign = "text-align:right;"; break;
    case TvteXLSHorizontalAlignment::Justify: talign = "text-align:justify;"; break;
    default: break;
    }
    return BordersCSS(r.Borders) + " " + background + " " + valign + " " + talign;
}

std::string TvteHTMLWriter::ImageStyle(const TvteImage& im)
{
    const TGraphic* p = im.Picture();
    const std::string w = im.ScaleX != 0 ? std::to_string(MulDiv(p->Width(), im.ScaleX, 100)) + "px" : "100%";
    const std::string h = im.ScaleY != 0 ? std::to_string(MulDiv(p->Height(), im.ScaleY, 100)) + "px" : "100%";
    return "width:" + w + ";height:" + h + ";border: " + vteColorToHTML(im.BorderColor) + " " +
           kImageBorderStyles[static_cast<int>(im.BorderStyle)];
}

std::string TvteHTMLWriter::FramesetPage(const std::string& baseName, const std::string& folderName) const
{
    Page p;
    WriteHead(p, baseName);
    p.CloseTag(0, "HEAD");
    p.Line(1, "<FRAMESET rows=\"39,*\" border=0 width=0 frameborder=no framespacing=0>");
    const std::string folder = AttributeFileName(folderName);
    p.Line(2, "<FRAME name=\"header\" src=\"" + folder + "/header.htm\" marginwidth=0 marginheight=0>");
    p.Line(2, "<FRAME name=\"sheet\" src=\"" + folder + "/Sheet0.htm\">");
    p.Line(1, "</FRAMESET>");
    p.CloseTag(0, "HTML");
    return p.Text();
}

std::string TvteHTMLWriter::HeaderPage(const TvteXLSWorkbook& workbook, const std::string& baseName) const
{
    Page p;
    WriteHead(p, baseName);
    p.OpenTag(0, "STYLE");
    p.Line(1, "<!--\r\nA { text-decoration:none; color:#000000; font-size:9pt; } A:Active { color : #0000E0}\r\n-->");
    p.CloseTag(0, "STYLE");
    p.CloseTag(0, "HEAD");
    p.Line(0, "<body topmargin=0 leftmargin=0 bgcolor=\"#808080\">");
    p.Line(0, "<table border=0 cellspacing=1 height=100%>");
    p.Line(1, "<tr height=10><TD>");
    p.Line(1, "<tr>");
    for (int n = 0; n < workbook.SheetsCount(); ++n)
        p.Raw("<td bgcolor=\"#FFFFFF\" nowrap><b><small><small>&nbsp;<A href=\"Sheet" + std::to_string(n) +
              ".htm\" target=sheet><font face=\"Arial\">" + vteHTMLEscape(workbook.GetSheet(n).Name()) +
              "</FONT></A>&nbsp;</small></small></b></td>");
    p.Line(0, "</TR>");
    p.CloseTag(0, "TABLE");
    p.CloseTag(0, "BODY");
    p.CloseTag(0, "HTML");
    return p.Text();
}

void TvteHTMLWriter::WriteSheet(const TvteXLSWorksheet& sheet, const std::string& fileName)
{
    SheetPage(sheet, fileName).Write();
}

void TvteHTMLWriter::Save(TvteXLSWorkbook& workbook, const std::string& fileName)
{
    const std::string baseName = WithoutExtension(fileName);
    const std::string folder = baseName + "_files";
    const std::string folderName = fs::path(folder).filename().string();
    StagingFolder staged(folder, fileName);
    staged.Fill([&] {
        SaveFileAtomically(staged.Path() + "/header.htm", HeaderPage(workbook, baseName));
        for (int n = 0; n < workbook.SheetsCount(); ++n)
            TvteHTMLWriter().WriteSheet(workbook.GetSheet(n), SheetFileName(staged.Path(), n));
    });
    Commit(staged, folder, fileName, FramesetPage(baseName, folderName));
}

} // namespace vte

#include "auxreport/core/banded/memo.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <algorithm>
#include <cmath>
#include <utility>

#include "auxreport/core/banded/draw_routines.h"
#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/forms/text_edits.h"
#include "auxreport/core/generation/custom_report.h"
#include "auxreport/core/text/text_measure.h"
#include "auxreport/core/util/fast_cast.h"
#include "auxreport/core/util/geometry.h"
#include "auxreport/core/util/ui_texts.h"
#include "auxreport/core/model/report_container.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/rasterops.h"
#include "platform/graphics/text_advances.h"
#include "platform/rtl/rounding.h"
#include "platform/rtl/strings.h"

namespace auxreport {

namespace {

// Expands the lines through the report's parser; true when every template was calculated.
bool ExpandLines(TprParser& parser, TprMemoObjRecVersion& v,
                 std::vector<TprParser::TTemplateHandle>* handles)
{
    return parser.ExpandTemplateLines(v.Memo.Lines, v.DeleteEmptyLines, v.DeleteEmptyLinesAtEnd, handles);
}

// Expands the lines through a container; true when every template was calculated.
bool ExpandLines(IprReportContainer& container, TprMemoObjRecVersion& v)
{
    plat::TStringList source, dest;
    for (const std::string& line : v.Memo.Lines)
        source.Add(line);
    const bool done = container.FormatStrings(source, dest, v.DeleteEmptyLines, v.DeleteEmptyLinesAtEnd);
    v.Memo.Lines.clear();
    for (int i = 0; i < dest.Count(); ++i)
        v.Memo.Lines.push_back(dest.Strings(i));
    return done;
}

// The part of a UTF-8 text from a 1-based character position, characters long (up to the
// first byte that is not UTF-8).
std::string_view CharSlice(std::string_view text, int start, int length)
{
    const int first = std::max(0, start - 1), end = start - 1 + length;
    size_t pos = 0, from = 0;
    char32_t ch = 0;
    int index = 0; // the characters read
    while (pos < text.size() && index < end) {
        if (index == first)
            from = pos;
        const size_t at = pos;
        if (!plat::Utf8Next(text, pos, ch)) {
            pos = at;
            break;
        }
        ++index;
    }
    return index > first ? text.substr(from, pos - from) : std::string_view();
}

} // namespace

// Strings holder.

std::string TprStringsData::Text() const
{
    std::string text;
    for (size_t i = 0; i < Lines.size(); ++i)
        text += (i ? "\r\n" : "") + Lines[i];
    return text;
}

void TprStringsData::SetText(const std::string& text)
{
    Lines.clear();
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            if (start < text.size())
                Lines.push_back(text.substr(start));
            break;
        }
        Lines.push_back(text.substr(start, end - start));
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
}

void TprStringsHolder::DefineProperties(TprPropertyDefiner& definer)
{
    definer.DefineProperty(
        "Strings", [this](TprComponentReader& r) { data_.Lines = r.ReadStrings(); },
        [this](TprComponentWriter& w) { w.WriteStrings(data_.Lines); }, !data_.Lines.empty());
}

// Memo version.

TprMemoObjRecVersion::TprMemoObjRecVersion(plat::TCollection* collection) : TprExObjRecVersion(collection) {}

TprStringsHolder* TprMemoObjRecVersion::MemoHolder()
{
    if (!memoFace_)
        memoFace_ = std::make_unique<TprStringsHolder>(Memo);
    return memoFace_.get();
}

TprFrameLine* TprMemoObjRecVersion::Face(int index, TprFrameLineData& data)
{
    if (!lineFaces_[index])
        lineFaces_[index] = std::make_unique<TprFrameLine>(data);
    return lineFaces_[index].get();
}

plat::TFont& TprMemoObjRecVersion::Font()
{
    if (!font_ || font_.use_count() > 1) {
        auto own = std::make_shared<plat::TFont>();
        if (font_)
            own->Assign(*font_);
        font_ = std::move(own);
        fontFace_.reset(); // it referred to the shared font
    }
    return *font_;
}

const plat::TFont& TprMemoObjRecVersion::Font() const
{
    static const plat::TFont defaultFont;
    return font_ ? *font_ : defaultFont;
}

TprMemoFont* TprMemoObjRecVersion::FontHolder()
{
    plat::TFont& font = Font();
    if (!fontFace_)
        fontFace_ = std::make_unique<TprMemoFont>(font);
    return fontFace_.get();
}

void TprMemoObjRecVersion::Assign(const TprObjRecVersion* source)
{
    if (auto* m = prFastCast<const TprMemoObjRecVersion>(source)) {
        Memo.Lines = m->Memo.Lines;
        lBorder = m->lBorder;
        rBorder = m->rBorder;
        tBorder = m->tBorder;
        bBorder = m->bBorder;
        FillColor = m->FillColor;
        hAlign = m->hAlign;
        vAlign = m->vAlign;
        font_ = m->font_;
        fontFace_.reset();
        Rotate90 = m->Rotate90;
        DeleteEmptyLinesAtEnd = m->DeleteEmptyLinesAtEnd;
        DeleteEmptyLines = m->DeleteEmptyLines;
        CanResizeX = m->CanResizeX;
        CanResizeY = m->CanResizeY;
        WordWrap = m->WordWrap;
        JustifyLastLine = m->JustifyLastLine;
        EolIsEndOfParagraph = m->EolIsEndOfParagraph;
        NotFullyCalculated = m->NotFullyCalculated;
    }
    TprExObjRecVersion::Assign(source);
}

void TprMemoObjRecVersion::TakePlainData(TprPlainVersionData& data)
{
    data.CopyLines(Memo.Lines);
    data.NotFullyCalculated = NotFullyCalculated;
    Memo.Lines.swap(spareLines_);
    Memo.Lines.clear();
}

void TprMemoObjRecVersion::PutPlainData(const TprPlainVersionData& data)
{
    data.PutLines(Memo.Lines);
    NotFullyCalculated = data.NotFullyCalculated;
}

void TprMemoObjRecVersion::AssignPlainData(const TprObjRecVersion& source)
{
    const auto& m = static_cast<const TprMemoObjRecVersion&>(source); // of this class
    if (Memo.Lines.empty())
        Memo.Lines.swap(spareLines_); // assigned over, keeping the strings' storage
    Memo.Lines = m.Memo.Lines;
    NotFullyCalculated = m.NotFullyCalculated;
}

bool TprMemoObjRecVersion::SameApartFromPlainData(const TprObjRecVersion& other) const
{
    if (!TprExObjRecVersion::SameApartFromPlainData(other))
        return false;
    const auto* m = static_cast<const TprMemoObjRecVersion*>(&other); // of this class
    auto sameLine = [](const TprFrameLineData& a, const TprFrameLineData& b) {
        return a.Show == b.Show && a.Style == b.Style && a.Color == b.Color && a.Width == b.Width;
    };
    return sameLine(lBorder, m->lBorder) && sameLine(rBorder, m->rBorder) && sameLine(tBorder, m->tBorder) &&
           sameLine(bBorder, m->bBorder) && FillColor == m->FillColor && hAlign == m->hAlign && vAlign == m->vAlign && font_ == m->font_ &&
           Rotate90 == m->Rotate90 && DeleteEmptyLinesAtEnd == m->DeleteEmptyLinesAtEnd &&
           DeleteEmptyLines == m->DeleteEmptyLines && CanResizeX == m->CanResizeX && CanResizeY == m->CanResizeY &&
           WordWrap == m->WordWrap && JustifyLastLine == m->JustifyLastLine &&
           EolIsEndOfParagraph == m->EolIsEndOfParagraph;
}

void TprMemoObjRecVersion::DefineProperties(TprPropertyDefiner& definer)
{
    TprExObjRecVersion::DefineProperties(definer);
    definer.DefineProperty(
        "FontSize", [this](TprComponentReader& r) { Font().SetSize(static_cast<int>(r.ReadInteger())); },
        [this](TprComponentWriter& w) { w.WriteInteger(std::as_const(*this).Font().Size()); }, true);
    definer.DefineProperty(
        "GeneratedData", [](TprComponentReader& r) { r.ReadBinary(); }, nullptr, false);
}

void TprMemoObjRecVersion::InitDefaults()
{
    FillColor = plat::clWhite;
    for (TprFrameLineData* line : {&lBorder, &rBorder, &tBorder, &bBorder}) {
        line->Show = true;
        line->Width = 1;
        line->Color = plat::clBlack;
        line->Style = plat::gfx::psSolid;
    }
    Font().SetName("Arial");
    Font().SetSize(10);
    Font().SetCharset(plat::DEFAULT_CHARSET);
}

namespace {

// A canvas without a device in the memo's font, which measures as the screen does: one per
// thread, kept (making a canvas costs more than the few measurements a memo asks of it).
const plat::TCanvas& ScreenCanvasIn(const plat::TFont& font)
{
    thread_local plat::TCanvas screen;
    screen.SetFont(font);
    return screen;
}

// The memo's text as it is wrapped: its lines joined by CR LF (into `joined`); the line itself
// for a memo of one line, not copied.
std::string_view MemoText(const TprMemoObjRecVersion& v, std::string& joined)
{
    if (v.Memo.Lines.size() == 1)
        return v.Memo.Lines.front();
    joined = v.Memo.Text();
    return joined;
}

// The layout of the memo's text, measured on a screen canvas that has the memo's font; its lines
// go into the storage given.
TprMemoLayout LayoutMemoOn(const plat::TCanvas& screen, const TprMemoObjRecVersion& v, std::string_view text,
                           const plat::TRect& rect, double kx, double ky, TvgrWrapLineDynArray storage = {})
{
    TprMemoLayout l;
    l.Lines = std::move(storage);
    l.BorderWidths[0] = prDeviceBorderWidth(v.lBorder, kx);
    l.BorderWidths[1] = prDeviceBorderWidth(v.tBorder, ky);
    l.BorderWidths[2] = prDeviceBorderWidth(v.rBorder, kx);
    l.BorderWidths[3] = prDeviceBorderWidth(v.bBorder, ky);
    auto rx = [kx](int x) { return plat::RoundHalfAway(x * kx); };
    auto ry = [ky](int y) { return plat::RoundHalfAway(y * ky); };
    l.Object = plat::TRect{rx(rect.Left), ry(rect.Top), rx(rect.Right), ry(rect.Bottom)};
    const int mx = rx(1), my = ry(1);
    l.Text = plat::TRect{l.Object.Left + mx + l.BorderWidths[0], l.Object.Top + my + l.BorderWidths[1],
                         l.Object.Right - l.BorderWidths[2] - mx, l.Object.Bottom - l.BorderWidths[3] - my};
    l.AvailableLength =
        v.Rotate90 ? rect.Bottom - rect.Top - v.tBorder.BorderWidth() - v.bBorder.BorderWidth() - 2
                   : rect.Right - rect.Left - v.rBorder.BorderWidth() - v.lBorder.BorderWidth() - 2;
    l.LineHeight = screen.TextHeight({});
    vgrWrapTextByWidth(screen, text, l.AvailableLength, l.Lines, v.WordWrap, v.DeleteEmptyLines,
                       v.DeleteEmptyLinesAtEnd);
    const int count = static_cast<int>(l.Lines.size());
    // Lines follow each other down the page, or, turned, from left to right.
    l.TotalHeight = plat::RoundHalfAway(count * l.LineHeight * (v.Rotate90 ? kx : ky));
    // The block of lines across the text area: its start, in the middle or at the far end
    // when it is shorter than the area.
    auto place = [&l](int from, int to, bool middle, bool far) {
        if (l.TotalHeight < to - from && middle)
            return from + (to - from - l.TotalHeight) / 2;
        if (l.TotalHeight < to - from && far)
            return to - l.TotalHeight;
        return from;
    };
    if (v.Rotate90) {
        l.StartX = place(l.Text.Left, l.Text.Right, v.hAlign == TprMemoObjRecVersion::prhCenter,
                         v.hAlign == TprMemoObjRecVersion::prhRight);
        l.StartY = l.Text.Bottom;
    } else {
        l.StartX = l.Text.Left;
        l.StartY = place(l.Text.Top, l.Text.Bottom, v.vAlign == TprMemoObjRecVersion::prvCenter,
                         v.vAlign == TprMemoObjRecVersion::prvBottom);
    }
    return l;
}

// Storage for the lines of the memos a thread draws, handed from one memo to the next (a page
// lays out hundreds); a memo drawn while another is makes its own.
TvgrWrapLineDynArray& KeptLines()
{
    thread_local TvgrWrapLineDynArray lines;
    return lines;
}

} // namespace

TprMemoLayout prLayoutMemo(const TprMemoObjRecVersion& v, const plat::TRect& rect, double kx, double ky)
{
    std::string joined;
    const std::string_view text = MemoText(v, joined);
    return LayoutMemoOn(ScreenCanvasIn(v.Font()), v, text, rect, kx, ky);
}

namespace {

// The positions where a text occurs in a line, by character (ignoring case unless asked).
std::vector<int> Occurrences(const QString& line, const QString& text, bool matchCase)
{
    std::vector<int> at;
    if (text.isEmpty())
        return at;
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (qsizetype i = line.indexOf(text, 0, cs); i >= 0; i = line.indexOf(text, i + 1, cs))
        at.push_back(static_cast<int>(i));
    return at;
}

// Inverts every occurrence of the text the preview looks for and, in mode 2, records it.
void MarkFound(plat::TCanvas& canvas, std::string_view text, const std::vector<int>& advances, int height,
               bool rotated, int x, int y, TprDrawFindInfo& find)
{
    const QString line = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QString wanted = QString::fromStdString(find.Text);
    for (int at : Occurrences(line, wanted, find.MatchCase)) {
        int offset = 0, width = 0;
        for (int i = 0; i < at + wanted.size() && i < static_cast<int>(advances.size()); ++i)
            (i < at ? offset : width) += advances[static_cast<size_t>(i)];
        const plat::TRect r = rotated ? plat::TRect{x, y - offset - width, x + height, y - offset}
                                      : plat::TRect{x + offset, y, x + offset + width, y + height};
        canvas.PatBlt(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top, plat::DSTINVERT);
        if (find.Mode == 2)
            find.Found.push_back(TprFindText{r});
    }
}

// Whether the text is one character at most (as plat::Utf8Length counts them).
bool AtMostOneCharacter(std::string_view text)
{
    if (text.size() <= 1)
        return true;
    size_t pos = 0;
    char32_t ch = 0;
    plat::Utf8Next(text, pos, ch);
    return pos >= text.size();
}

// prDrawTextLine, given the text height of the canvas's font (the same for every line of a memo).
void DrawTextLineOf(plat::TCanvas& canvas, std::string_view text, const TprDrawInfo& info, int kind,
                    int targetWidth, int available, bool rotated, int x, int y, int height)
{
    // Centred or right-aligned lines start further along (up, for turned text).
    int offset = 0;
    if (kind == 1 && targetWidth < available)
        offset = (available - targetWidth) / 2;
    else if (kind == 2 && targetWidth < available)
        offset = available - targetWidth;
    if (rotated)
        y -= offset;
    else
        x += offset;
    const bool find = info.FindInfo && (info.FindInfo->Mode == 1 || info.FindInfo->Mode == 2);
    const bool single = AtMostOneCharacter(text);
    // The line is shaped once on the device: its width is the sum of its advances.
    std::vector<int> advances;
    if (!single || find)
        advances = plat::CharAdvances(canvas, text);
    const int extent = single ? 0 : plat::WidthOfAdvances(canvas, text, advances);
    if (single || (extent == targetWidth && kind != 3)) {
        plat::TextOutGlyphs(canvas, x, y, text);
    } else {
        // The line is spread to the width it had on the screen, or, justified, over the
        // blanks to the whole available length.
        if (kind == 3)
            vgrSpreadCharWidths(advances, available, extent, true, text);
        else
            vgrSpreadCharWidths(advances, targetWidth, extent, false, text);
        plat::TextOutAdvances(canvas, x, y, text, advances);
    }
    if (find)
        MarkFound(canvas, text, advances, height, rotated, x, y, *info.FindInfo);
}

} // namespace

int prDrawTextLine(plat::TCanvas& canvas, const std::string& text, const TprDrawInfo& info, int kind,
                   int targetWidth, int available, bool rotated, int x, int y)
{
    const int height = canvas.TextHeight(text);
    DrawTextLineOf(canvas, text, info, kind, targetWidth, available, rotated, x, y, height);
    return height;
}

void prDrawMemo(const TprMemoObjRecVersion& v, const plat::TRect& rect, plat::TCanvas& canvas,
                const TprDrawInfo& info, bool designLook)
{
    const plat::TFont& font = v.Font();
    std::string joined;
    const std::string_view all = MemoText(v, joined);
    const plat::TCanvas* screen = &ScreenCanvasIn(font);
    TprMemoLayout l = LayoutMemoOn(*screen, v, all, rect, info.ZoomX, info.ZoomY, std::move(KeptLines()));
    if (v.FillColor != static_cast<int>(plat::clNone) && (designLook || v.FillColor != static_cast<int>(plat::clWhite))) {
        canvas.Brush().SetColor(vgrColorToRGB(v.FillColor));
        canvas.Brush().SetStyle(plat::gfx::bsSolid);
        canvas.FillRect(l.Object);
    }
    const TprFrameLineData* const lines[4] = {&v.lBorder, &v.tBorder, &v.rBorder, &v.bBorder};
    if (designLook) {
        if (v.lBorder.Show || v.tBorder.Show || v.rBorder.Show || v.bBorder.Show) {
            const int own[4] = {v.lBorder.DrawnWidth(), v.tBorder.DrawnWidth(), v.rBorder.DrawnWidth(),
                                v.bBorder.DrawnWidth()};
            prDrawFrameLines(canvas, l.Object, lines, own);
        } else {
            prDrawCornerTicks(canvas, l.Object);
        }
    } else {
        prDrawFrameLines(canvas, l.Object, lines, l.BorderWidths);
    }
    if (l.Lines.empty()) {
        KeptLines() = std::move(l.Lines);
        return;
    }

    canvas.SetFont(font);
    canvas.Font().SetHeight(plat::RoundHalfAway(font.Height() * info.ZoomY));
    canvas.Font().SetEscapement(v.Rotate90 ? 900 : 0);
    canvas.SetTextColor(vgrColorToRGB(font.Color()));
    canvas.SetBkMode(plat::TRANSPARENT);
    const int available = v.Rotate90 ? l.Text.Bottom - l.Text.Top : l.Text.Right - l.Text.Left;
    int kind = v.hAlign;
    if (v.Rotate90)
        kind = v.vAlign == TprMemoObjRecVersion::prvTop ? 2 : v.vAlign == TprMemoObjRecVersion::prvCenter ? 1 : 0;
    // The device's own line height differs from the screen's scaled: the difference is spread
    // over the steps to the lines after the first.
    const int count = static_cast<int>(l.Lines.size());
    const int height = canvas.TextHeight({});
    std::vector<int> steps;
    if (count > 1) {
        steps.assign(static_cast<size_t>(count), height);
        vgrSpreadCharWidths(steps, l.TotalHeight, count * height, false, std::string(static_cast<size_t>(count), 'x'));
    }
    canvas.SetClipRect(l.Object);
    const double along = v.Rotate90 ? info.ZoomY : info.ZoomX;
    std::string replaced; // a line's text with its print variables replaced
    int x = l.StartX, y = l.StartY;
    for (int i = 0; i < count; ++i) {
        const TvgrWrapLine& line = l.Lines[static_cast<size_t>(i)];
        std::string_view text = CharSlice(all, line.Start, line.Length);
        if (info.Printing && info.Report && text.find("@@") != std::string_view::npos) {
            replaced.assign(text);
            info.Report->ReplacePrintVariables(replaced);
            text = replaced;
            screen = &ScreenCanvasIn(font); // a print variable's handler may have measured in another font
        }
        const int width = plat::RoundHalfAway(screen->TextWidth(text) * along); // the line keeps its screen width
        const bool last = i == count - 1;
        int lineKind = kind;
        if (lineKind == 3 &&
            ((last && !v.JustifyLastLine) || (!last && v.EolIsEndOfParagraph && line.EndsWithLineBreak)))
            lineKind = 0;
        DrawTextLineOf(canvas, text, info, lineKind, width, available, v.Rotate90, x, y, height);
        if (!last)
            (v.Rotate90 ? x : y) += steps[static_cast<size_t>(i)];
    }
    canvas.ClearClipRect();
    KeptLines() = std::move(l.Lines);
}

void TprMemoObjRecVersion::Draw(plat::TCanvas& canvas, const TprDrawInfo& info)
{
    prDrawMemo(*this, DrawRect, canvas, info, false);
}

// Record.

void TprMemoObjRec::SelectVersionOnCalc(TprParser& parser)
{
    TprExObjRec::SelectVersionOnCalc(parser);
    const int count = VersionCount();
    for (int i = 0; i < count; ++i) {
        auto* v = dynamic_cast<TprMemoObjRecVersion*>(Version(i));
        if (v && v->NotFullyCalculated && Container)
            v->NotFullyCalculated = !ExpandLines(*Container, *v);
    }
}

namespace {

const TprMemoObjRecVersion* ChosenMemo(const TprObjRec& rec)
{
    const TprObjRecVersion* v = rec.Version(rec.CurVersion);
    if (!v)
        v = rec.Version(rec.DefVersion);
    return dynamic_cast<const TprMemoObjRecVersion*>(v);
}

// The text of a version from the start of line `from` (0-based) to the end of line `to - 1`.
std::string LinesText(const TprMemoObjRecVersion& v, const TvgrWrapLineDynArray& lines, size_t from, size_t to)
{
    if (from >= to || to > lines.size())
        return {};
    const std::string all = v.Memo.Text();
    const int start = lines[from].Start;
    const int end = lines[to - 1].Start + lines[to - 1].Length; // one past the last character
    return std::string(CharSlice(all, start, end - start));
}

// The part of the text from line `from` to the end, however long the last line is.
std::string TextFromLine(const TprMemoObjRecVersion& v, const TvgrWrapLineDynArray& lines, size_t from)
{
    if (from >= lines.size())
        return {};
    const std::string all = v.Memo.Text();
    return std::string(CharSlice(all, lines[from].Start, static_cast<int>(plat::Utf8Length(all))));
}

TprMemoLayout LayoutAtZoom1(const TprMemoObjRecVersion& v, int width, int height)
{
    return prLayoutMemo(v, plat::TRect{0, 0, width, height}, 1, 1);
}

} // namespace

bool TprMemoObjRec::CanSplitAt(bool vertical, int position) const
{
    const TprMemoObjRecVersion* v = ChosenMemo(*this);
    if (!GetCanSplit() || !v || vertical != v->Rotate90)
        return false;
    const TprMemoLayout l = LayoutAtZoom1(*v, Width(), Height());
    if (l.Lines.empty())
        return true;
    const int start = v->Rotate90 ? l.StartX : l.StartY;
    return !(position >= start && position < start + l.LineHeight);
}

std::unique_ptr<TprObjRec> TprMemoObjRec::Split(bool vertical, int position)
{
    int growth = 0;
    return SplitAt(vertical, position, growth);
}

std::unique_ptr<TprObjRec> TprMemoObjRec::SplitAt(bool vertical, int position, int& growth)
{
    (void)vertical;
    growth = 0;
    const TprMemoObjRecVersion* v = ChosenMemo(*this);
    if (!v)
        return nullptr;
    const bool turned = v->Rotate90;
    const TprMemoLayout l = LayoutAtZoom1(*v, Width(), Height());
    const int lineHeight = std::max(1, l.LineHeight);
    const int start = turned ? l.StartX : l.StartY;
    const int lines = static_cast<int>(l.Lines.size());
    const int size = turned ? Width() : Height();
    const int rest = size - position;
    const int borders = turned ? v->lBorder.BorderWidth() + v->rBorder.BorderWidth()
                               : v->tBorder.BorderWidth() + v->bBorder.BorderWidth();
    const bool growsAlong = turned ? v->CanResizeX : v->CanResizeY;

    std::unique_ptr<TprObjRec> part = CreateCopy();
    if (turned)
        part->Right = part->Left + position;
    else
        part->Bottom = part->Top + position;

    int kept = 0;      // lines that stay before the cut
    int remainder = 0; // the size the rest takes
    if (v->vAlign != TprMemoObjRecVersion::prvTop && !v->CanResizeY && size >= lines * lineHeight) {
        kept = std::max(0, (position - start) / lineHeight);
        const int left = std::max(0, lines - kept);
        if (v->vAlign == TprMemoObjRecVersion::prvCenter) {
            remainder = rest;
            // The part before the cut shows its lines at its end, the rest at its start.
            for (int i = 0; i < part->Versions()->Count(); ++i)
                if (auto* pv = dynamic_cast<TprMemoObjRecVersion*>(part->Version(i)))
                    pv->vAlign = TprMemoObjRecVersion::prvBottom;
            for (int i = 0; i < Versions()->Count(); ++i)
                if (auto* rv = dynamic_cast<TprMemoObjRecVersion*>(Version(i)))
                    rv->vAlign = TprMemoObjRecVersion::prvTop;
        } else {
            remainder = left * lineHeight + 2 + borders;
            if (rest < remainder)
                growth = remainder - rest;
            else
                remainder = rest;
        }
    } else {
        kept = std::max(1, (position - start) / lineHeight);
        const int left = std::max(0, lines - kept);
        if (growsAlong && left > 0) {
            remainder = left * lineHeight + 2 + borders;
            growth = std::max(0, remainder - rest);
        } else {
            remainder = rest;
        }
    }
    // The lines of every version, laid out in the record's rectangle, are shared out at the cut.
    for (int i = 0; i < Versions()->Count(); ++i)
        if (auto* rv = dynamic_cast<TprMemoObjRecVersion*>(Version(i))) {
            const TprMemoLayout rl = LayoutAtZoom1(*rv, Width(), Height());
            const bool more = static_cast<int>(rl.Lines.size()) > kept;
            std::string after = more ? TextFromLine(*rv, rl.Lines, static_cast<size_t>(kept)) : "";
            const bool enough = kept > 0 && static_cast<int>(rl.Lines.size()) >= kept;
            if (auto* pv = dynamic_cast<TprMemoObjRecVersion*>(part->Version(i)))
                pv->Memo.SetText(enough ? LinesText(*rv, rl.Lines, 0, static_cast<size_t>(kept)) : "");
            rv->Memo.SetText(after);
        }
    if (turned) {
        Left = 0;
        Right = remainder;
    } else {
        Top = 0;
        Bottom = remainder;
    }
    return part;
}

// Object.

TprMemoObj::TprMemoObj(plat::TComponent* owner) : TprExObj(owner)
{
    InitDesignRec();
}

std::unique_ptr<TprObjRec> TprMemoObj::CreateDesignRec()
{
    auto rec = std::make_unique<TprMemoObjRec>(nullptr, this);
    auto* v = dynamic_cast<TprMemoObjRecVersion*>(rec->Versions()->Add());
    v->InitDefaults();
    return rec;
}

bool TprMemoObj::DsgnIsTransparent() const
{
    TprMemoObjRecVersion* v = DefaultMemoVersion();
    return v && v->FillColor == static_cast<int>(plat::clNone);
}

void TprMemoObj::GetDesc(std::string& text) const
{
    if (TprMemoObjRecVersion* v = DefaultMemoVersion())
        for (const std::string& line : v->Memo.Lines) {
            const std::string trimmed = QString::fromStdString(line).trimmed().toStdString();
            if (!trimmed.empty()) {
                text = trimmed;
                return;
            }
        }
    TprExObj::GetDesc(text);
}

void TprMemoObj::FirstPass()
{
    const bool processed = BeginFirstPass();
    TprObjRec& a = *ARec();
    if (TprCustomReport* report = GetReport(); report && !processed) {
        const int count = a.VersionCount();
        if (lineTemplates_.size() < static_cast<size_t>(count))
            lineTemplates_.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            auto* version = prFastCast<TprMemoObjRecVersion>(a.Version(i));
            if (version)
                version->NotFullyCalculated =
                    !ExpandLines(report->Parser(), *version, &lineTemplates_[static_cast<size_t>(i)]);
        }
    }

    a.SetRect(DRec()->Left, DRec()->Top, DRec()->Right, DRec()->Bottom);
    auto* v = prFastCast<TprMemoObjRecVersion>(a.Version(a.CurVersion));
    if (v) {
        const int bl = v->lBorder.BorderWidth(), br = v->rBorder.BorderWidth();
        const int bt = v->tBorder.BorderWidth(), bb = v->bBorder.BorderWidth();
        const bool alongResize = v->Rotate90 ? v->CanResizeX : v->CanResizeY; // grows with its lines
        const bool acrossResize = v->Rotate90 ? v->CanResizeY : v->CanResizeX;
        int widest = 0;
        if (!v->WordWrap && acrossResize) {
            plat::TCanvas canvas;
            canvas.SetFont(std::as_const(*v).Font());
            for (const std::string& line : v->Memo.Lines)
                widest = std::max(widest, canvas.TextWidth(line));
        }
        int textHeight = 0;
        if (alongResize) {
            const TprMemoLayout l = LayoutAtZoom1(*v, a.Width(), a.Height());
            textHeight = static_cast<int>(l.Lines.size()) * l.LineHeight;
        }
        if (!v->Rotate90) {
            if (v->CanResizeY)
                a.Bottom = a.Top + bt + textHeight + bb + 2;
            if (v->CanResizeX)
                a.Right = a.Left + bl + widest + br + 2;
        } else {
            if (v->CanResizeX)
                a.Right = a.Left + bl + textHeight + br + 2;
            if (v->CanResizeY)
                a.Bottom = a.Top + bt + widest + bb + 2;
        }
    }
    TprExObj::FirstPass();
    if (v && !v->Rotate90 && v->CanResizeX) {
        const int diff = DRec()->Width() - a.Width();
        if (v->hAlign == TprMemoObjRecVersion::prhCenter)
            a.OffsetRect(diff / 2, 0);
        else if (v->hAlign == TprMemoObjRecVersion::prhRight)
            a.OffsetRect(diff, 0);
    } else if (v && v->Rotate90 && v->CanResizeY) {
        const int diff = DRec()->Height() - a.Height();
        if (v->vAlign == TprMemoObjRecVersion::prvTop)
            a.OffsetRect(0, diff);
        else if (v->vAlign == TprMemoObjRecVersion::prvCenter)
            a.OffsetRect(0, diff / 2);
    }
}

} // namespace auxreport

// Design time.

namespace auxreport {

void prAddMemoAlignmentMenus(QMenu* menu, int hAlign, int vAlign, const std::function<void(int)>& setHAlign,
                             const std::function<void(int)>& setVAlign)
{
    const struct {
        int text;
        const char* bitmap;
    } hItems[] = {{30, "HLEFT"}, {31, "HCENTER"}, {32, "HRIGHT"}, {-541, "HJUSTIFY"}},
      vItems[] = {{33, "VTOP"}, {34, "VCENTER"}, {35, "VBOTTOM"}};
    QMenu* horizontal = menu->addMenu(QString::fromStdString(prLoadStr(-430)));
    for (int a = 0; a < 4; ++a)
        prAddPopupMenuItemByStrID(menu, horizontal, hItems[a].text, hItems[a].bitmap,
                                  [setHAlign, a](QAction*) { setHAlign(a); }, "", 0, true, hAlign == a);
    QMenu* vertical = menu->addMenu(QString::fromStdString(prLoadStr(-429)));
    for (int a = 0; a < 3; ++a)
        prAddPopupMenuItemByStrID(menu, vertical, vItems[a].text, vItems[a].bitmap,
                                  [setVAlign, a](QAction*) { setVAlign(a); }, "", 0, true, vAlign == a);
}

void prAddMemoSwitchesMenu(QMenu* menu, const std::array<bool, prMemoSwitchCount>& states,
                           const std::function<void(int)>& toggle)
{
    QMenu* additional = menu->addMenu(QString::fromStdString(prLoadStr(158)));
    for (int i = 0; i < prMemoSwitchCount; ++i)
        prAddPopupMenuItemByStrID(menu, additional, 159 + i, "", [toggle, i](QAction*) { toggle(i); }, "", 0, true,
                                  states[static_cast<size_t>(i)]);
}

void TprMemoObj::DsgnDefinePopupMenu(QMenu* menu)
{
    TprExObj::DsgnDefinePopupMenu(menu);
    TprMemoObjRecVersion* v = DefaultMemoVersion();
    if (!v)
        return;
    if (!menu->isEmpty())
        menu->addSeparator();
    auto changeBy = [this](std::function<void(TprMemoObjRecVersion&, int)> apply) {
        return [this, apply = std::move(apply)](int value) {
            if (TprMemoObjRecVersion* version = DefaultMemoVersion())
                apply(*version, value);
            NotifyChanged();
        };
    };
    prAddMemoAlignmentMenus(
        menu, v->hAlign, v->vAlign,
        changeBy([](TprMemoObjRecVersion& version, int a) {
            version.hAlign = static_cast<TprMemoObjRecVersion::TprHAlign>(a);
        }),
        changeBy([](TprMemoObjRecVersion& version, int a) {
            version.vAlign = static_cast<TprMemoObjRecVersion::TprVAlign>(a);
        }));
    menu->addSeparator();
    static constexpr bool TprMemoObjRecVersion::*kSwitches[prMemoSwitchCount] = {
        &TprMemoObjRecVersion::DeleteEmptyLines, &TprMemoObjRecVersion::DeleteEmptyLinesAtEnd,
        &TprMemoObjRecVersion::CanResizeX, &TprMemoObjRecVersion::CanResizeY, &TprMemoObjRecVersion::WordWrap};
    std::array<bool, prMemoSwitchCount> states{};
    for (int i = 0; i < prMemoSwitchCount; ++i)
        states[static_cast<size_t>(i)] = (*v).*kSwitches[i];
    prAddMemoSwitchesMenu(menu, states, changeBy([](TprMemoObjRecVersion& version, int i) {
                              version.*kSwitches[i] = !(version.*kSwitches[i]);
                          }));
}

void TprMemoObj::DsgnCreateInplaceEditor(QWidget* parent, QWidget*& editor, const QRect& rect)
{
    TprMemoObjRecVersion* v = DefaultMemoVersion();
    if (!v)
        return;
    const int l = v->lBorder.BorderWidth(), t = v->tBorder.BorderWidth();
    const int r = v->rBorder.BorderWidth(), b = v->bBorder.BorderWidth();
    QRect area(rect.left() + l, rect.top() + t, rect.width() - l - r, rect.height() - t - b);
    if (v->Rotate90)
        area.setSize(QSize(rect.height() - t - b, rect.width() - l - r));
    auto* edit = new TprPlainTextEdit(parent);
    edit->setObjectName("InplaceEditor");
    edit->setFrameShape(QFrame::NoFrame);
    edit->setFocusPolicy(Qt::ClickFocus);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setGeometry(area);
    QPalette palette = edit->palette();
    const plat::TColor fill = v->FillColor == static_cast<int>(plat::clNone) ? vgrColorToRGB(plat::clWindow)
                                                                              : vgrColorToRGB(v->FillColor);
    palette.setColor(QPalette::Base, QColor(fill & 0xFF, (fill >> 8) & 0xFF, (fill >> 16) & 0xFF));
    edit->setPalette(palette);
    edit->setFont(v->Font().ToQFont());
    edit->document()->setDocumentMargin(0);
    edit->setPlainText(QString::fromStdString(v->Memo.Text()));
    edit->moveCursor(QTextCursor::Start);
    edit->show();
    edit->setFocus();
    editor = edit;
}

void TprMemoObj::DsgnSaveInplaceEditor(QWidget* editor)
{
    auto* edit = qobject_cast<QPlainTextEdit*>(editor);
    TprMemoObjRecVersion* v = DefaultMemoVersion();
    if (!edit || !v)
        return;
    v->Memo.Lines.clear();
    const QStringList lines = edit->toPlainText().split(QLatin1Char('\n'));
    for (const QString& line : lines)
        v->Memo.Lines.push_back(line.toStdString());
    if (edit->toPlainText().isEmpty())
        v->Memo.Lines.clear();
}

void TprMemoObj::DrawDesign(QPainter* painter, int param, const QRect& rect)
{
    (void)param;
    TprMemoObjRecVersion* v = DefaultMemoVersion();
    if (!painter || !v)
        return;
    plat::TCanvas canvas(painter);
    const TprDrawInfo info; // zooms and scales 1, not printing
    prDrawMemo(*v, plat::TRect{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()}, canvas,
               info, true);
}

} // namespace auxreport

#include "auxreport/core/banded/memo.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "auxreport/core/generation/custom_report.h"
#include "auxreport/core/model/report_container.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/strings.h"

namespace auxreport {

namespace {

// Expands the lines through the report's parser; true when every template was calculated.
bool ExpandLines(TprParser& parser, TprMemoObjRecVersion& v)
{
    std::vector<std::string> lines;
    const bool done = parser.FormatTemplateLines(v.Memo.Lines, lines, v.DeleteEmptyLines, v.DeleteEmptyLinesAtEnd);
    v.Memo.Lines.swap(lines);
    return done;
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

// The part of a UTF-8 text from a 1-based character position, characters long.
std::string CharSlice(const std::string& text, int start, int length)
{
    std::u32string chars;
    size_t pos = 0;
    char32_t ch = 0;
    while (pos < text.size() && plat::Utf8Next(text, pos, ch))
        chars.push_back(ch);
    std::string out;
    for (int i = start - 1; i < start - 1 + length && i < static_cast<int>(chars.size()); ++i)
        if (i >= 0)
            plat::Utf8Append(out, chars[static_cast<size_t>(i)]);
    return out;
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
    if (auto* m = dynamic_cast<const TprMemoObjRecVersion*>(source)) {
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

int TprMemoObjRecVersion::LineHeight() const
{
    plat::TCanvas canvas;
    canvas.SetFont(Font());
    return canvas.TextMetrics().Height;
}

TvgrWrapLineDynArray TprMemoObjRecVersion::Layout(int availableLength) const
{
    plat::TCanvas canvas;
    canvas.SetFont(Font());
    TvgrWrapLineDynArray lines;
    vgrWrapTextByWidth(canvas, Memo.Text(), availableLength, lines, WordWrap, DeleteEmptyLines, DeleteEmptyLinesAtEnd);
    return lines;
}

void TprMemoObjRecVersion::Draw(plat::TCanvas& canvas, const TprDrawInfo& info)
{
    const plat::TRect r = GetScaledDrawRect(info);
    if (FillColor != static_cast<int>(plat::clNone) && FillColor != static_cast<int>(plat::clWhite)) {
        canvas.Brush().SetColor(FillColor);
        canvas.Brush().SetStyle(plat::gfx::bsSolid);
        canvas.FillRect(r);
    }
    auto device = [](const TprFrameLineData& l, double k) {
        return l.Show ? std::max(static_cast<int>(std::lround(l.Width * k)), 1) : 0;
    };
    const int wl = device(lBorder, info.ZoomX), wt = device(tBorder, info.ZoomY);
    const int wr = device(rBorder, info.ZoomX), wb = device(bBorder, info.ZoomY);
    auto line = [&](const TprFrameLineData& l, int width, int x1, int y1, int x2, int y2) {
        if (!l.Show)
            return;
        canvas.Pen().SetColor(l.Color);
        canvas.Pen().SetStyle(l.Style);
        canvas.Pen().SetWidth(width);
        canvas.MoveTo(x1, y1);
        canvas.LineTo(x2, y2);
    };
    line(tBorder, wt, r.Left, r.Top + wt / 2, r.Right, r.Top + wt / 2);
    line(rBorder, wr, r.Right - wr / 2 - wr % 2, r.Top, r.Right - wr / 2 - wr % 2, r.Bottom);
    line(bBorder, wb, r.Right, r.Bottom - wb / 2 - wb % 2, r.Left, r.Bottom - wb / 2 - wb % 2);
    line(lBorder, wl, r.Left + wl / 2, r.Bottom, r.Left + wl / 2, r.Top);
    if (Memo.Lines.empty())
        return;

    const int mx = static_cast<int>(std::lround(info.ZoomX)), my = static_cast<int>(std::lround(info.ZoomY));
    const plat::TRect text{r.Left + mx + wl, r.Top + my + wt, r.Right - wr - mx, r.Bottom - wb - my};
    const int available = DrawRect.Right - DrawRect.Left - lBorder.BorderWidth() - rBorder.BorderWidth() - 2;
    const TvgrWrapLineDynArray lines = Layout(available);
    plat::TFont font;
    const plat::TFont& own = std::as_const(*this).Font();
    font.Assign(own);
    font.SetHeight(static_cast<int>(std::lround(own.Height() * info.ZoomY)));
    canvas.SetFont(font);
    canvas.SetBkMode(plat::TRANSPARENT);
    const int lineHeight = canvas.TextMetrics().Height;
    const int total = static_cast<int>(lines.size()) * lineHeight;
    int y = text.Top;
    if (vAlign == prvCenter && total < text.Bottom - text.Top)
        y = text.Top + (text.Bottom - text.Top - total) / 2;
    else if (vAlign == prvBottom && total < text.Bottom - text.Top)
        y = text.Bottom - total;
    const std::string all = Memo.Text();
    canvas.SetClipRect(r);
    for (const TvgrWrapLine& l : lines) {
        std::string s = CharSlice(all, l.Start, l.Length);
        if (info.Printing && info.Report)
            info.Report->ReplacePrintVariables(s);
        const int w = canvas.TextWidth(s);
        int x = text.Left;
        if (hAlign == prhCenter && w < text.Right - text.Left)
            x += (text.Right - text.Left - w) / 2;
        else if (hAlign == prhRight && w < text.Right - text.Left)
            x = text.Right - w;
        canvas.TextOut(x, y, s);
        y += lineHeight;
    }
    canvas.ClearClipRect();
}

// Record.

void TprMemoObjRec::SelectVersionOnCalc(TprParser& parser)
{
    TprExObjRec::SelectVersionOnCalc(parser);
    for (int i = 0; i < Versions()->Count(); ++i) {
        auto* v = dynamic_cast<TprMemoObjRecVersion*>(Version(i));
        if (v && v->NotFullyCalculated && Container)
            v->NotFullyCalculated = !ExpandLines(*Container, *v);
    }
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
    PrepareGenRec();
    TprObjRec& a = *ARec();
    TprCustomReport* report = GetReport();
    if (report)
        a.CalcVersionsOnFirstPass(report->Parser());
    bool processed = false;
    DoFirstPassObject(processed);
    if (!processed && report)
        for (int i = 0; i < a.Versions()->Count(); ++i)
            if (auto* v = dynamic_cast<TprMemoObjRecVersion*>(a.Version(i)))
                v->NotFullyCalculated = !ExpandLines(report->Parser(), *v);

    a.SetRect(DRec()->Left, DRec()->Top, DRec()->Right, DRec()->Bottom);
    auto* v = dynamic_cast<TprMemoObjRecVersion*>(a.Version(a.CurVersion));
    if (v) {
        const int bl = v->lBorder.BorderWidth(), br = v->rBorder.BorderWidth();
        const int bt = v->tBorder.BorderWidth(), bb = v->bBorder.BorderWidth();
        const bool alongResize = v->Rotate90 ? v->CanResizeX : v->CanResizeY; // grows with its lines
        const bool acrossResize = v->Rotate90 ? v->CanResizeY : v->CanResizeX;
        const int available = v->Rotate90 ? a.Height() - bt - bb - 2 : a.Width() - br - bl - 2;
        int widest = 0;
        if (!v->WordWrap && acrossResize) {
            plat::TCanvas canvas;
            canvas.SetFont(std::as_const(*v).Font());
            for (const std::string& line : v->Memo.Lines)
                widest = std::max(widest, canvas.TextWidth(line));
        }
        const int textHeight = alongResize ? static_cast<int>(v->Layout(available).size()) * v->LineHeight() : 0;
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

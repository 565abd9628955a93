#include "auxreport/text/tx_memo.h"

#include <algorithm>

#include "auxreport/core/generation/custom_report.h"
#include "auxreport/text/tx_report.h"
#include "platform/rtl/strings.h"

namespace auxreport {

namespace {

// Expands the lines through the report's parser; true when every template was calculated.
bool ExpandLines(TprParser& parser, TprTxMemoObjRecVersion& v)
{
    return parser.ExpandTemplateLines(v.Memo.Lines, v.DeleteEmptyLines, v.DeleteEmptyLinesAtEnd);
}

std::u32string Chars(const std::string& utf8)
{
    std::u32string chars;
    size_t pos = 0;
    char32_t ch = 0;
    while (pos < utf8.size() && plat::Utf8Next(utf8, pos, ch))
        chars.push_back(ch);
    return chars;
}

std::string Utf8(std::u32string_view chars)
{
    std::string out;
    for (char32_t ch : chars)
        plat::Utf8Append(out, ch);
    return out;
}

// The text from the start of wrapped line `from` to the end of wrapped line `to` - 1 (to the
// text's end when `to` is past the lines).
std::string WrappedPart(const std::u32string& chars, const TvgrWrapLineDynArray& lines, size_t from, size_t to)
{
    if (from >= lines.size())
        return {};
    const size_t start = static_cast<size_t>(lines[from].Start - 1);
    const size_t end = to >= lines.size() ? chars.size()
                                          : static_cast<size_t>(lines[to - 1].Start - 1 + lines[to - 1].Length);
    return start < end ? Utf8(std::u32string_view(chars).substr(start, end - start)) : std::string();
}

} // namespace

// Version.

TprTxMemoObjRecVersion::TprTxMemoObjRecVersion(plat::TCollection* collection) : TprObjRecVersion(collection) {}

TprStringsHolder* TprTxMemoObjRecVersion::MemoHolder()
{
    if (!memoFace_)
        memoFace_ = std::make_unique<TprStringsHolder>(Memo);
    return memoFace_.get();
}

TvgrWrapLineDynArray TprTxMemoObjRecVersion::Wrap(int width) const
{
    TvgrWrapLineDynArray lines;
    vgrWrapTextByCharCount(Memo.Text(), width, lines, WordWrap, DeleteEmptyLines, DeleteEmptyLinesAtEnd);
    return lines;
}

TprTxMemoDraw TprTxMemoObjRecVersion::DrawData() const
{
    TprTxMemoDraw d;
    d.Memo = Memo.Text();
    d.WordWrap = WordWrap;
    d.DeleteEmptyLines = DeleteEmptyLines;
    d.DeleteEmptyLinesAtEnd = DeleteEmptyLinesAtEnd;
    d.HAlign = static_cast<TprTxHAlign>(hAlign);
    d.VAlign = static_cast<TprTxVAlign>(vAlign);
    d.JustifyLastLine = JustifyLastLine;
    d.EolIsEndOfParagraph = EolIsEndOfParagraph;
    d.DefaultFont = DefaultFont;
    d.FontStyle = Font.Style;
    d.FontOptions.Assign(Font.Options);
    d.Borders = Borders;
    return d;
}

void TprTxMemoObjRecVersion::Assign(const TprObjRecVersion* source)
{
    if (auto* m = dynamic_cast<const TprTxMemoObjRecVersion*>(source)) {
        Memo.Lines = m->Memo.Lines;
        DeleteEmptyLinesAtEnd = m->DeleteEmptyLinesAtEnd;
        DeleteEmptyLines = m->DeleteEmptyLines;
        CanResizeX = m->CanResizeX;
        CanResizeY = m->CanResizeY;
        hAlign = m->hAlign;
        vAlign = m->vAlign;
        DefaultFont = m->DefaultFont;
        WordWrap = m->WordWrap;
        JustifyLastLine = m->JustifyLastLine;
        EolIsEndOfParagraph = m->EolIsEndOfParagraph;
        Borders = m->Borders;
        Font.Style = m->Font.Style;
        Font.Options.Assign(m->Font.Options);
        NeedsReformat = m->NeedsReformat;
    }
    TprObjRecVersion::Assign(source);
}

void TprTxMemoObjRecVersion::DefineProperties(TprPropertyDefiner& definer)
{
    static const char* const kNames[8] = {"BrdLeft",  "BrdLeftTop",     "BrdTop",    "BrdRightTop",
                                          "BrdRight", "BrdRightBottom", "BrdBottom", "BrdLeftBottom"};
    for (size_t i = 0; i < Borders.size(); ++i)
        prTxDefineByteProperty(definer, kNames[i], Borders[i]);
    prTxDefineFontProperties(definer, "Tx", Font);
}

// Record.

bool TprTxMemoObjRec::CanSplitAt(bool vertical, int position) const
{
    const TprTxMemoObjRecVersion* v = MemoVersion(CurVersion);
    return !vertical && canSplit_ && v && position > v->BorderRows();
}

std::unique_ptr<TprObjRec> TprTxMemoObjRec::Split(bool vertical, int position)
{
    int growth = 0;
    return SplitAt(vertical, position, growth);
}

std::unique_ptr<TprObjRec> TprTxMemoObjRec::SplitAt(bool vertical, int size, int& growth)
{
    growth = 0;
    const TprTxMemoObjRecVersion* v = MemoVersion(CurVersion);
    if (vertical || !v)
        return nullptr;
    std::unique_ptr<TprObjRec> part = CreateCopy();
    part->Bottom = part->Top + size;

    const int innerWidth = Width() - v->BorderColumns();
    const int b = v->BorderRows();
    const int h = Height();
    const int n = static_cast<int>(v->Wrap(innerWidth).size());
    int kept = 0;
    int remainder = b + (h - size);
    if (v->vAlign == TprMemoObjRecVersion::prvTop || v->CanResizeY || n > h - b) {
        kept = std::min(n, size - b);
        if (v->CanResizeY && n - kept > 0)
            remainder = b + (n - kept);
        growth = std::max(0, remainder - (h - size));
    } else if (v->vAlign == TprMemoObjRecVersion::prvCenter) {
        kept = std::max(0, size - b - (h - b - n) / 2);
        growth = b;
        for (int i = 0; i < part->Versions()->Count(); ++i)
            static_cast<TprTxMemoObjRecVersion*>(part->Version(i))->vAlign = TprMemoObjRecVersion::prvBottom;
        for (int i = 0; i < Versions()->Count(); ++i)
            MemoVersion(i)->vAlign = TprMemoObjRecVersion::prvTop;
    } else {
        kept = std::max(0, size - (h - n));
        growth = b;
    }
    // The text of every version is shared out at wrapped line `kept`.
    for (int i = 0; i < Versions()->Count(); ++i) {
        TprTxMemoObjRecVersion* rest = MemoVersion(i);
        const std::u32string chars = Chars(rest->Memo.Text());
        const TvgrWrapLineDynArray lines = rest->Wrap(innerWidth);
        const size_t k = static_cast<size_t>(std::max(0, kept));
        auto* stays = static_cast<TprTxMemoObjRecVersion*>(part->Version(i));
        stays->Memo.SetText(k >= 1 && lines.size() >= k ? WrappedPart(chars, lines, 0, k) : std::string());
        rest->Memo.SetText(WrappedPart(chars, lines, k, lines.size()));
    }
    Top = 0;
    Bottom = remainder;
    return part;
}

void TprTxMemoObjRec::SelectVersionOnCalc(TprParser& parser)
{
    TprObjRec::SelectVersionOnCalc(parser);
    for (int i = 0; i < Versions()->Count(); ++i)
        if (TprTxMemoObjRecVersion* v = MemoVersion(i); v->NeedsReformat)
            ExpandLines(parser, *v);
}

void TprTxMemoObjRec::DrawToDevice(TprTextDevice& device, const TprTxCellRect& rect)
{
    const TprTxMemoObjRecVersion* v = MemoVersion(CurVersion);
    if (!v || !v->Visible)
        return;
    device.DrawMemo(v->DrawData(), rect, PreviewUserData);
    PreviewUserData = nullptr;
}

// Object.

TprTxMemoObj::TprTxMemoObj(plat::TComponent* owner) : TprTxObj(owner)
{
    InitDesignRec();
}

std::unique_ptr<TprObjRec> TprTxMemoObj::CreateDesignRec()
{
    auto rec = std::make_unique<TprTxMemoObjRec>(nullptr, this);
    rec->Versions()->Add();
    return rec;
}

void TprTxMemoObj::FirstPass()
{
    const bool processed = BeginFirstPass();
    TprObjRec& a = *ARec();
    if (TprCustomReport* report = GetReport(); report && !processed)
        for (int i = 0; i < a.Versions()->Count(); ++i)
            if (auto* v = dynamic_cast<TprTxMemoObjRecVersion*>(a.Version(i)))
                v->NeedsReformat = !ExpandLines(report->Parser(), *v);

    a.SetRect(DRec()->Left, DRec()->Top, DRec()->Right, DRec()->Bottom);
    const auto* v = dynamic_cast<const TprTxMemoObjRecVersion*>(a.Version(a.CurVersion));
    if (v) {
        const int width = a.Width() - v->BorderColumns();
        if (width > 0 || !v->WordWrap) {
            const TvgrWrapLineDynArray lines = v->Wrap(width);
            if (v->CanResizeY)
                a.Bottom = a.Top + static_cast<int>(lines.size()) + v->BorderRows();
            if (!v->WordWrap && v->CanResizeX) {
                int longest = 0;
                for (const TvgrWrapLine& line : lines)
                    longest = std::max(longest, line.Length);
                a.Right = a.Left + longest + v->BorderColumns();
            }
        }
    }
    TprTxObj::FirstPass();
    if (v && v->CanResizeX) {
        const int diff = DRec()->Width() - a.Width();
        if (v->hAlign == TprMemoObjRecVersion::prhCenter)
            a.OffsetRect(diff / 2, 0);
        else if (v->hAlign == TprMemoObjRecVersion::prhRight)
            a.OffsetRect(diff, 0);
    }
}

void TprTxMemoObj::GetDesc(std::string& text) const
{
    if (const TprTxMemoObjRecVersion* v = DefaultMemoVersion())
        for (const std::string& line : v->Memo.Lines)
            if (const std::string trimmed = plat::Trim(line); !trimmed.empty()) {
                text = trimmed;
                return;
            }
    TprTxObj::GetDesc(text);
}

} // namespace auxreport

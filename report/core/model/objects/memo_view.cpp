#include "report/core/model/objects/memo_view.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/graphics/canvas.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/datasets/dataset.h"
#include "report/core/model/report.h"
#include "report/core/model/styles.h"
#include "report/core/model/variables.h"
#include "report/core/resources/frx_res.h"
#include "report/core/util/text_utils.h"
#include "report/core/widestrings/wide_conversions.h"

namespace report {

namespace {


TfrxDrawText::TRectF ToRectF(const plat::TRect& r)
{
    return {double(r.Left), double(r.Top), double(r.Right), double(r.Bottom)};
}

bool IsZeroNumber(const plat::Variant& v)
{
    const auto t = v.VarType();
    if (v.IsNull() || v.IsEmpty() || t == plat::varString || t == plat::varOleStr) return false;
    try {
        return v.AsDouble() == 0;
    } catch (const plat::Exception&) {
        return false;
    }
}

// Finds text case-insensitively (ASCII letters); npos when absent.
size_t FindNoCase(const std::string& text, std::string_view what)
{
    const std::string upper = plat::AnsiUpperCase(text);
    return upper.find(plat::AnsiUpperCase(what));
}

} // namespace

TfrxCustomMemoView::TfrxCustomMemoView(plat::TComponent* owner)
    : TfrxStretcheable(owner)
{
    SetStyleFlags(StyleFlags() & ~TfrxStyleFlags(sfDiffFromDefault));
}

TfrxCustomMemoView::~TfrxCustomMemoView() = default;

void TfrxCustomMemoView::TakeStateOf(const TfrxCustomMemoView& other)
{
    TfrxStretcheable::TakeStateOf(other);
    AllowExpressions = other.AllowExpressions;
    AllowHTMLTags = other.AllowHTMLTags;
    AutoWidth = other.AutoWidth;
    CharSpacing = other.CharSpacing;
    Clipped = other.Clipped;
    ExpressionDelimiters = other.ExpressionDelimiters;
    GapX = other.GapX;
    GapY = other.GapY;
    HAlign = other.HAlign;
    HideZeros = other.HideZeros;
    LineSpacing = other.LineSpacing;
    ParagraphGap = other.ParagraphGap;
    PartText = other.PartText;
    RTLReading = other.RTLReading;
    SuppressRepeated = other.SuppressRepeated;
    Underlines = other.Underlines;
    VAlign = other.VAlign;
    Value = other.Value;
    WordBreak = other.WordBreak;
    WordWrap = other.WordWrap;
    Wysiwyg = other.Wysiwyg;
    UseDefaultCharset = other.UseDefaultCharset;
    LastPrintedText = other.LastPrintedText;
    TotalPagesValue = other.TotalPagesValue;
    CopyNoValue = other.CopyNoValue;
    TextRect = other.TextRect;
    PrintScale = other.PrintScale;
    memo_ = other.memo_;
    savedMemo_ = other.savedMemo_;
    spareMemo_ = other.spareMemo_;
    textPlan_.reset(); // found again from the lines when needed
    printedText_ = other.printedText_;
    printedStamp_ = other.printedStamp_;
    expressionSlot_ = other.expressionSlot_;
    if (other.displayFormat_)
        DisplayFormat()->Assign(*other.displayFormat_);
    else
        displayFormat_.reset();
    if (other.highlight_)
        Highlight()->Assign(*other.highlight_);
    else
        highlight_.reset();
    SetFlowTo(other.flowTo_);
    style_ = other.style_;
    rotation_ = other.rotation_;
    firstParaBreak_ = other.firstParaBreak_;
    lastParaBreak_ = other.lastParaBreak_;
}

TfrxFormat* TfrxCustomMemoView::DisplayFormat() const
{
    if (!displayFormat_) displayFormat_ = std::make_unique<TfrxFormat>();
    return displayFormat_.get();
}

const TfrxFormat& TfrxCustomMemoView::FormatLook() const
{
    static const TfrxFormat textFormat;
    return displayFormat_ ? *displayFormat_ : textFormat;
}

TfrxHighlight* TfrxCustomMemoView::Highlight() const
{
    if (!highlight_) highlight_ = std::make_unique<TfrxHighlight>();
    return highlight_.get();
}

void TfrxCustomMemoView::SetStyle(const std::string& v)
{
    style_ = v;
    TfrxReport* report = GetReport();
    if (!report) return;
    if (const TfrxStyleItem* item = report->Styles().Find(v)) {
        SetColor(item->Color());
        SetFont(item->Font());
        SetFrame(item->Frame());
    }
}

void TfrxCustomMemoView::SetFlowTo(TfrxCustomMemoView* v)
{
    if (flowTo_ == v) return;
    if (flowTo_) RemoveFreeNotification(flowTo_);
    flowTo_ = v;
    if (flowTo_) FreeNotification(flowTo_);
}

void TfrxCustomMemoView::Notification(plat::TComponent* component, plat::TOperation operation)
{
    TfrxStretcheable::Notification(component, operation);
    if (operation == plat::opRemove && component == flowTo_) flowTo_ = nullptr;
}

std::u16string TfrxCustomMemoView::Text() const { return memo_.GetText(); }

void TfrxCustomMemoView::SetText(const std::u16string& text) { memo_.SetText(text); }

std::string TfrxCustomMemoView::StoredText() const
{
    // The text just printed is at hand as UTF-8 while the lines are still the printed ones.
    if (LinesArePrinted())
        return printedText_;
    std::u16string text = memo_.GetText();
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, u"\r\n") == 0) text.resize(text.size() - 2);
    return frxWideToUTF8(text);
}

void TfrxCustomMemoView::SetStoredText(const std::string& utf8)
{
    // The stored text lost the lines' final CR LF. Where it still ends with a line break, the
    // last line was empty: the break is given back so that the empty line is kept.
    std::u16string text = frxUTF8ToWide(utf8);
    if (text.ends_with(u"\r\n")) text += u"\r\n";
    memo_.SetText(text);
}

bool TfrxCustomMemoView::IsPropStored(std::string_view name) const
{
    if (name == "ExpressionDelimiters") return ExpressionDelimiters != "[,]";
    if (name == "LineSpacing") return frxFloatDiffers(LineSpacing, 2);
    if (name == "GapX") return frxFloatDiffers(GapX, 2);
    if (name == "GapY") return frxFloatDiffers(GapY, 1);
    if (name == "ParagraphGap") return frxFloatDiffers(ParagraphGap, 0);
    if (name == "CharSpacing") return frxFloatDiffers(CharSpacing, 0);
    if (name == "Highlight") return highlight_ && !plat::Trim(highlight_->Condition()).empty();
    return TfrxStretcheable::IsPropStored(name);
}

std::string TfrxCustomMemoView::GetTypeDescription() const { return frxGetResources().Get("obText"); }
std::string TfrxSysMemoView::GetTypeDescription() const { return frxGetResources().Get("obSysText"); }

// --- layout ------------------------------------------------------------------------------------

void TfrxCustomMemoView::BeginDraw(plat::TCanvas* canvas, double scaleX, double scaleY, double offsetX, double offsetY)
{
    TfrxStretcheable::BeginDraw(canvas, scaleX, scaleY, offsetX, offsetY);
    const double w = FrameLook().Width();
    const auto typ = FrameLook().Typ();
    TextRect.Left = DrawX + (typ & TfrxFrameStyles::ftLeft ? plat::RoundInt((scaleX * w - 1) / 2) : 0) + plat::RoundInt(scaleX * GapX);
    TextRect.Top = DrawY + (typ & TfrxFrameStyles::ftTop ? plat::RoundInt((scaleY * w - 1) / 2) : 0) + plat::RoundInt(scaleY * GapY);
    TextRect.Right = DrawX1 - (typ & TfrxFrameStyles::ftRight ? plat::RoundInt(scaleX * w / 2) : 0) - plat::RoundInt(scaleX * GapX) + 1;
    TextRect.Bottom =
        DrawY1 - (typ & TfrxFrameStyles::ftBottom ? plat::RoundInt(scaleY * w / 2) : 0) - plat::RoundInt(scaleY * GapY) + 1;
}

double TfrxCustomMemoView::GetVerticalMargins() const
{
    const double w = FrameLook().Width();
    const auto typ = FrameLook().Typ();
    return 2 * GapY + (typ & TfrxFrameStyles::ftTop ? (w - 1) / 2 : 0) + (typ & TfrxFrameStyles::ftBottom ? w / 2 : 0) +
           (FrameLook().DropShadow() ? FrameLook().ShadowWidth() : 0);
}

double TfrxCustomMemoView::GetHorizontalMargins() const
{
    const double w = FrameLook().Width();
    const auto typ = FrameLook().Typ();
    return 2 * GapX + (typ & TfrxFrameStyles::ftLeft ? (w - 1) / 2 : 0) + (typ & TfrxFrameStyles::ftRight ? w / 2 : 0) +
           (FrameLook().DropShadow() ? FrameLook().ShadowWidth() : 0);
}

TfrxDrawText& TfrxCustomMemoView::DrawTextObject() { return frxSharedDrawText(); }

void TfrxCustomMemoView::ApplyLayoutFont(TfrxDrawText& dt)
{
    dt.UseDefaultCharset = UseDefaultCharset;
    if (HighlightActive()) {
        dt.SetFont(*highlight_->Font());
        SetColor(highlight_->Color());
    } else {
        dt.SetFont(*Font());
    }
    dt.SetOptions(WordWrap, AllowHTMLTags, rotation_, Wysiwyg, Clipped, WordBreak, RTLReading);
    dt.SetSpacing(LineSpacing, CharSpacing, ParagraphGap);
}

void TfrxCustomMemoView::PrepareTextLayout(plat::TCanvas* canvas, double scaleX, double scaleY, double offsetX,
                                           double offsetY)
{
    TfrxDrawText& dt = DrawTextObject();
    ApplyLayoutFont(dt);
    if (AutoWidth && !IsDesigning()) {
        const TfrxDrawText::TRectF big{0, 0, 10000, 10000};
        dt.SetDimensions(1, 1, 1, big, {0, 0, 10000, 10000});
        dt.SetText(memo_);
        const double oldWidth = Width();
        const double newWidth = dt.CalcTextWidth() + GetHorizontalMargins();
        SetWidth(newWidth);
        if (HAlign == haRight) SetLeft(Left() + oldWidth - newWidth);
        else if (HAlign == haCenter) SetLeft(Left() + (oldWidth - newWidth) / 2);
        if (Parent()) Parent()->ApplyChildAlignment();
    }
    // The text's box at scale 1, then at the requested scale, which leaves the drawing state there.
    BeginDraw(canvas, 1, 1, 0, 0);
    const plat::TRect unscaled = TextRect;
    if (scaleX != 1 || scaleY != 1 || offsetX != 0 || offsetY != 0)
        BeginDraw(canvas, scaleX, scaleY, offsetX, offsetY);
    if (!IsPrinting()) PrintScale = 0;
    dt.SetDimensions(scaleX, scaleY, PrintScale, ToRectF(unscaled), TextRect);
    dt.SetText(memo_);
    dt.SetParaBreaks(firstParaBreak_, lastParaBreak_);
}

void TfrxCustomMemoView::DrawOnCanvas(plat::TCanvas& canvas, double scaleX, double scaleY, double offsetX,
                                      double offsetY)
{
    if (!IsDesigning()) {
        ExpandPageMacros();
    }
    TWideStrings savedMemo;
    const bool showBinding = IsDesigning() && HasDataBinding();
    if (showBinding) {
        savedMemo = memo_;
        memo_.SetText(frxUTF8ToWide("[" + DataSetName() + ".\"" + DataField() + "\"]"));
    }
    const plat::TColor savedColor = Color();
    {
        TfrxDrawTextLocker lock;
        PrepareTextLayout(&canvas, scaleX, scaleY, offsetX, offsetY);
        // The layout left the object placed at this scale (placing it walks its parents, so it is
        // done once): the background and the frame as every view paints them.
        PaintBackground();
        PaintFrame();
        if (Underlines && rotation_ == 0) DrawUnderlines();
        DrawTextObject().DrawText(canvas, HAlign, VAlign);
    }
    SetColor(savedColor);
    if (showBinding) memo_ = savedMemo;
}

void TfrxCustomMemoView::DrawUnderlines()
{
    plat::TCanvas& canvas = *DrawCanvas;
    canvas.Pen().SetColor(FrameLook().Color());
    canvas.Pen().SetWidth(DrawFrameWidth);
    canvas.Pen().SetStyle(plat::psSolid);
    const double step = DrawTextObject().GetLineHeight() * DrawScaleY;
    if (step <= 0) return;
    for (double y = (GapY - LineSpacing + 1) * DrawScaleY + step + DrawY; y < DrawY1; y += step) {
        canvas.MoveTo(DrawX, plat::RoundInt(y));
        canvas.LineTo(DrawX1, plat::RoundInt(y));
    }
}

double TfrxCustomMemoView::CalcHeight()
{
    TfrxDrawTextLocker lock;
    TfrxDrawText& dt = DrawTextObject();
    const plat::TColor savedColor = Color();
    ApplyLayoutFont(dt);
    SetColor(savedColor);
    if (AutoWidth) {
        dt.SetDimensions(1, 1, 1, {0, 0, 10000, 10000}, {0, 0, 10000, 10000});
    } else {
        BeginDraw(nullptr, 1, 1, 0, 0);
        dt.SetDimensions(1, 1, 1, ToRectF(TextRect), TextRect);
    }
    dt.SetText(memo_);
    return static_cast<double>(plat::Round(dt.CalcHeight() + GetVerticalMargins()));
}

double TfrxCustomMemoView::CalcWidth()
{
    TfrxDrawTextLocker lock;
    TfrxDrawText& dt = DrawTextObject();
    const plat::TColor savedColor = Color();
    ApplyLayoutFont(dt);
    SetColor(savedColor);
    dt.SetDimensions(1, 1, 1, {0, 0, 10000, 10000}, {0, 0, 10000, 10000});
    dt.SetText(memo_);
    return static_cast<double>(plat::Round(dt.CalcTextWidth() + GetHorizontalMargins()));
}

std::u16string TfrxCustomMemoView::GetWrappedText(bool wrapped)
{
    TfrxDrawTextLocker lock;
    PrepareTextLayout(nullptr, 1, 1, 0, 0);
    TfrxDrawText& dt = DrawTextObject();
    if (wrapped) return dt.GetWrappedText();
    return dt.RemoveTags(memo_.GetText());
}

// --- parts -------------------------------------------------------------------------------------

void TfrxCustomMemoView::BeginParts()
{
    PartText = memo_.GetText();
    firstParaBreak_ = false;
    lastParaBreak_ = false;
}

double TfrxCustomMemoView::FitPart()
{
    const plat::TColor savedColor = Color();
    double result;
    {
        TfrxDrawTextLocker lock;
        memo_.SetText(PartText);
        PrepareTextLayout(nullptr, 1, 1, 0, 0);
        TfrxDrawText& dt = DrawTextObject();
        bool paragraphBreak = false;
        PartText = dt.GetOutBoundsText(paragraphBreak);
        lastParaBreak_ = paragraphBreak;
        memo_.SetText(dt.GetInBoundsText());
        result = dt.GetUnusedHeight();
        if (result == 0) result = Height();
    }
    SetColor(savedColor);
    return result;
}

// --- printing ----------------------------------------------------------------------------------

void TfrxCustomMemoView::PrepareForPrint()
{
    TfrxStretcheable::PrepareForPrint();
    // Lines of one stamp are the same lines: the copy of the last print is still good.
    if (!HasDataBinding() && savedMemo_.Stamp() != memo_.Stamp()) savedMemo_ = memo_;
}

void TfrxCustomMemoView::RestoreAfterPrint()
{
    if (!HasDataBinding() && memo_.Stamp() != savedMemo_.Stamp()) {
        if (spareMemo_.Stamp() == savedMemo_.Stamp())
            memo_.Swap(spareMemo_); // the lines before printing, at hand
        else
            memo_ = savedMemo_;
    }
    TfrxStretcheable::RestoreAfterPrint();
}

std::string TfrxCustomMemoView::FormatValue(const plat::Variant& value, const TfrxFormat* format) const
{
    if (!format) format = &FormatLook();
    return format->FormatValue(value);
}

void TfrxCustomMemoView::FetchBoundField()
{
    TfrxDataSet* ds = DataSet();
    if (ds->IsBlobField(DataField())) {
        plat::TStringList lines;
        ds->CopyBlobTo(DataField(), lines);
        memo_.Assign(lines);
        return;
    }
    Value = ds->GetValue(DataField());
    std::u16string text;
    if (FormatLook().Kind() != TfrxFormat::fkText)
        text = frxUTF8ToWide(FormatValue(Value));
    else
        text = ds->GetDisplayText(DataField());
    if (HideZeros && IsZeroNumber(Value)) text.clear();
    memo_.SetText(text);
}

// A text's expressions as found once, so that printing the text again only evaluates them:
// for each, the text before it, the expression and its inline format ("[expr #N...]"); then the
// rest of the text. Made again whenever the lines (their stamp) or the delimiters change.
struct TfrxCustomMemoView::TfrxTextPlan {
    enum Macro { mcNone, mcTotalPages, mcCopyName };
    struct Part {
        std::string Before;
        std::string Expression;
        int Macro = mcNone;
        std::unique_ptr<TfrxFormat> Format;
        TfrxExpressionSlot Slot;
    };
    uint64_t SourceStamp = 0;
    std::string Delimiters;
    bool HasOpening = false; // the opening delimiter occurs (the text is then set again)
    std::vector<Part> Parts;
    std::string Rest;
    // The printed text as UTF-8: kept from one print to the next for its storage.
    std::string Text;
};

namespace {

// "expr #Nformat": the format after " #" (unless a ")" follows) is taken off the expression.
std::unique_ptr<TfrxFormat> TakeInlineFormat(std::string& expr)
{
    const size_t sharp = expr.find(" #");
    if (sharp == std::string::npos) return nullptr;
    std::string f = expr.substr(sharp + 2);
    if (f.find(')') != std::string::npos) return nullptr;
    expr.resize(sharp);
    auto format = std::make_unique<TfrxFormat>();
    const char kind = f.empty() ? ' ' : f[0];
    if (kind == 'N' || kind == 'n') {
        format->SetKind(TfrxFormat::fkNumeric);
        for (char& c : f)
            if (c == ',' || c == '-' || c == '.') {
                format->DecimalSeparator = std::string(1, c);
                c = '.';
            }
    } else if (kind == 'D' || kind == 'd' || kind == 'T' || kind == 't') {
        format->SetKind(TfrxFormat::fkDateTime);
    } else if (kind == 'B' || kind == 'b') {
        format->SetKind(TfrxFormat::fkBoolean);
    }
    // The format stays whole, however long.
    format->FormatStr = f.size() > 1 ? f.substr(1) : std::string();
    return format;
}

} // namespace

std::unique_ptr<TfrxCustomMemoView::TfrxTextPlan> TfrxCustomMemoView::MakeTextPlan(const TWideStrings& source,
                                                                                 const std::string& delimiters)
{
    auto plan = std::make_unique<TfrxTextPlan>();
    plan->SourceStamp = source.Stamp();
    plan->Delimiters = delimiters;
    const size_t comma = delimiters.find(',');
    const std::string open = delimiters.substr(0, comma);
    const std::string close = comma == std::string::npos ? std::string() : delimiters.substr(comma + 1);
    const std::string text = frxWideToUTF8(source.GetText());
    plan->HasOpening = !open.empty() && text.find(open) != std::string::npos;
    size_t from = 0;
    while (plan->HasOpening && from < text.size()) {
        const size_t at = text.find(open, from);
        if (at == std::string::npos) break;
        int start = static_cast<int>(at) + 1;
        int end = start;
        std::string inner = frxExtractBracketed(text, open, close, start, end);
        if (start == end) break;
        TfrxTextPlan::Part part;
        part.Before = text.substr(from, static_cast<size_t>(start - 1) - from);
        part.Format = TakeInlineFormat(inner);
        if (plat::AnsiSameText(inner, "TOTALPAGES#"))
            part.Macro = TfrxTextPlan::mcTotalPages;
        else if (plat::AnsiSameText(inner, "COPYNAME#"))
            part.Macro = TfrxTextPlan::mcCopyName;
        part.Expression = std::move(inner);
        plan->Parts.push_back(std::move(part));
        // The delimited text ends at `end` (counted from 1, its last character included).
        from = std::min(static_cast<size_t>(end), text.size());
    }
    plan->Rest = text.substr(std::min(from, text.size()));
    return plan;
}

void TfrxCustomMemoView::CalcAndFormat(TfrxReport* report, const std::string& expr, int macro,
                                       const TfrxFormat* inlineFormat, TfrxExpressionSlot* slot, std::string& out)
{
    if (macro == TfrxTextPlan::mcTotalPages) {
        Value = plat::Variant("[TotalPages#]");
    } else if (macro == TfrxTextPlan::mcCopyName) {
        Value = plat::Variant("[CopyName#]");
    } else if (!report || !slot || !report->CalcField(expr, *slot, Value)) {
        // Anything but a data field seen before in this run is evaluated in full.
        const QScopedValueRollback<TfrxExpressionSlot*> keep(expressionSlot_, slot);
        Value = frxCalc(*this, expr);
    }
    if (HideZeros && IsZeroNumber(Value)) return;
    const TfrxFormat* format = inlineFormat ? inlineFormat : displayFormat_.get();
    // A text formatted as text (no format of its own is text too) is itself: added without a copy.
    if ((!format || format->Kind() == TfrxFormat::fkText) &&
        (Value.VarType() == plat::varString || Value.VarType() == plat::varOleStr))
        out += Value.TextView();
    else
        (format ? *format : FormatLook()).AppendValue(Value, out);
}

void TfrxCustomMemoView::ExpandExpressions(TfrxReport* report)
{
    if (!textPlan_ || textPlan_->SourceStamp != memo_.Stamp() || textPlan_->Delimiters != ExpressionDelimiters)
        textPlan_ = MakeTextPlan(memo_, ExpressionDelimiters);
    if (!textPlan_->HasOpening) return;
    // Held here while the expressions run: one of them may print this object again.
    std::unique_ptr<TfrxTextPlan> plan = std::move(textPlan_);
    std::string& text = plan->Text;
    text.clear();
    for (TfrxTextPlan::Part& part : plan->Parts) {
        if (!part.Before.empty()) text += part.Before;
        CalcAndFormat(report, part.Expression, part.Macro, part.Format.get(), &part.Slot, text);
    }
    if (!plan->Rest.empty()) text += plan->Rest;
    // Lines that joined by CR LF give the text back (but a final CR LF) keep it for StoredText.
    // They are written into the spare lines, which then hold the lines before printing.
    const bool joinedBack = spareMemo_.SetUTF8Text(text);
    memo_.Swap(spareMemo_);
    if (joinedBack) {
        const size_t ending = text.ends_with("\r\n") ? 2 : 0;
        printedText_.swap(text); // the plan keeps the other's storage for the next print
        printedText_.resize(printedText_.size() - ending);
        printedStamp_ = memo_.Stamp();
    }
    if (!textPlan_) textPlan_ = std::move(plan);
}

void TfrxCustomMemoView::FetchData()
{
    TfrxStretcheable::FetchData();
    TfrxReport* report = GetReport();
    if (HasDataBinding())
        FetchBoundField();
    else if (AllowExpressions)
        ExpandExpressions(report);

    if (report) report->SetScriptValue(Value);

    if (highlight_) {
        highlight_->SetActive(false);
        if (!highlight_->Condition().empty())
            highlight_->SetActive(frxCalc(*this, highlight_->Condition()).AsBoolean());
    }

    if (SuppressRepeated) {
        const std::string text = frxWideToUTF8(memo_.GetText());
        if (!LastPrintedText.IsNull() && LastPrintedText.AsString() == text)
            memo_.Clear();
        else
            LastPrintedText = plat::Variant(text);
    }
    if (flowTo_) {
        BeginParts();
        FitPart();
        flowTo_->SetText(PartText);
        flowTo_->AllowExpressions = false;
    }
}

void TfrxCustomMemoView::ExpandPageMacros()
{
    // Both macros end in "#]", which has no case: most texts lack it and need no further search.
    if (!AllowExpressions || !memo_.AnyLineHolds("#]")) return;
    std::string text = frxWideToUTF8(memo_.GetText());
    bool changed = false;
    if (size_t p = FindNoCase(text, "[TOTALPAGES#]"); p != std::string::npos) {
        text.replace(p, 13, std::to_string(TotalPagesValue));
        changed = true;
    }
    if (size_t p = FindNoCase(text, "[COPYNAME#]"); p != std::string::npos) {
        const TfrxVariables& globals = frxGlobalVariables();
        std::string copyName;
        if (globals.IndexOf("CopyName") >= 0) {
            const plat::Variant v = globals.GetVariable("CopyName");
            copyName = (v.IsNull() || v.IsEmpty() ? std::string() : v.AsString()) + std::to_string(CopyNoValue);
        }
        text.replace(p, 11, copyName);
        changed = true;
    }
    if (changed) memo_.SetText(frxUTF8ToWide(text));
}

std::string TfrxCustomMemoView::GetPlainText() const
{
    std::string text = frxWideToUTF8(memo_.GetText());
    if (AllowExpressions)
        if (size_t p = FindNoCase(text, "[TOTALPAGES]"); p != std::string::npos)
            text.replace(p, 12, std::to_string(TotalPagesValue));
    return text;
}

std::string TfrxCustomMemoView::DiffAttributes(TfrxComponent* reference)
{
    std::string s;
    AppendDiffAttributes(s, reference);
    return s;
}

bool TfrxCustomMemoView::DiffersAsTextObject(const QMetaObject* meta)
{
    return meta == &TfrxMemoView::staticMetaObject || meta == &TfrxSysMemoView::staticMetaObject ||
           meta == &TfrxCustomMemoView::staticMetaObject;
}

void TfrxCustomMemoView::AppendDiffAttributes(std::string& s, TfrxComponent* reference)
{
    if (auto* ref = frxCastLike<TfrxCustomMemoView>(*this, reference))
        AppendDiffAttributes(s, *ref);
    else
        TfrxView::AppendDiffAttributes(s, reference);
}

void TfrxCustomMemoView::AppendDiffAttributes(std::string& s, const TfrxCustomMemoView& reference)
{
    const TfrxCustomMemoView* ref = &reference;
    AppendBaseDiffAttributes(s, ref, false);
    AppendViewDiffAttributes(s, *ref);
    const TfrxDiffWriter diff(s);
    diff.Flag("AutoWidth", AutoWidth, ref->AutoWidth);
    diff.Float("CharSpacing", CharSpacing, ref->CharSpacing);
    diff.Float("GapX", GapX, ref->GapX);
    diff.Float("GapY", GapY, ref->GapY);
    diff.Num("HAlign", HAlign, ref->HAlign);
    diff.Flag("Highlight.Active", HighlightActive(), ref->HighlightActive());
    diff.Float("LineSpacing", LineSpacing, ref->LineSpacing);
    diff.Flag("UseDefaultCharset", UseDefaultCharset, ref->UseDefaultCharset);
    // The text just printed is at hand as UTF-8 while the lines are the printed ones.
    if (LinesArePrinted())
        frxAppendXMLAttribute(s, "u", printedText_);
    else
        frxAppendXMLAttribute(s, "u", StoredText());
    diff.Float("ParagraphGap", ParagraphGap, ref->ParagraphGap);
    diff.Num("Rotation", rotation_, ref->rotation_);
    diff.Flag("RTLReading", RTLReading, ref->RTLReading);
    diff.Flag("Underlines", Underlines, ref->Underlines);
    diff.Num("VAlign", VAlign, ref->VAlign);
    diff.Flag("WordWrap", WordWrap, ref->WordWrap);
    const TfrxFormat& f = displayFormat_ ? *displayFormat_ : FormatLook();
    const TfrxFormat& rf = ref->displayFormat_ ? *ref->displayFormat_ : ref->FormatLook();
    if (&f != &rf) {
        diff.Num("DisplayFormat.Kind", f.Kind(), rf.Kind());
        diff.Text("DisplayFormat.DecimalSeparator", f.DecimalSeparator, rf.DecimalSeparator);
        diff.Text("DisplayFormat.ThousandSeparator", f.ThousandSeparator, rf.ThousandSeparator);
        diff.Text("DisplayFormat.FormatStr", f.FormatStr, rf.FormatStr);
    }
    if (firstParaBreak_) frxAppendXMLAttribute(s, "FirstParaBreak", "1");
    if (lastParaBreak_) frxAppendXMLAttribute(s, "LastParaBreak", "1");
    firstParaBreak_ = lastParaBreak_;
    lastParaBreak_ = false;
}

} // namespace report

#pragma once
// The text object: lines of text with expressions between delimiters, bound field values,
// display formats, layout through TfrxDrawText (margins, spacing, rotation, tags), growth with
// the content and part-by-part output across pages.
#include <QString>
#include <memory>
#include <string>

#include "platform/graphics/types.h"
#include "platform/rtl/variant.h"
#include "report/core/model/views/highlight.h"
#include "report/core/model/views/view.h"
#include "report/core/text/drawtext.h"
#include "report/core/widestrings/widestrings.h"

Q_MOC_INCLUDE("report/core/model/datasets/dataset.h")

namespace report {

class TfrxCustomMemoView : public TfrxStretcheable {
    Q_OBJECT
    Q_PROPERTY(bool FirstParaBreak READ FirstParaBreak WRITE SetFirstParaBreak)
    Q_PROPERTY(bool LastParaBreak READ LastParaBreak WRITE SetLastParaBreak)
    Q_PROPERTY(int Cursor READ Cursor WRITE SetCursor)
    Q_CLASSINFO("Type.Cursor", "TCursor")
    Q_PROPERTY(QString TagStr READ QTagStr WRITE SetQTagStr)
    Q_PROPERTY(QString URL READ QURL WRITE SetQURL)
    Q_CLASSINFO("Default.FirstParaBreak", "False")
    Q_CLASSINFO("Default.LastParaBreak", "False")
    Q_CLASSINFO("Default.Cursor", "0")

public:
    enum TfrxHAlign { haLeft, haRight, haCenter, haBlock };
    Q_ENUM(TfrxHAlign)
    enum TfrxVAlign { vaTop, vaBottom, vaCenter };
    Q_ENUM(TfrxVAlign)

    explicit TfrxCustomMemoView(plat::TComponent* owner);
    ~TfrxCustomMemoView() override;
    // Takes every value of another text object of this class, but its place in the tree, its
    // name and its children (see TfrxComponent::TakeStateOf): every field of the class and its
    // bases is copied here, so a field added to any of them is added there too.
    void TakeStateOf(const TfrxCustomMemoView& other);

    // --- fields ---------------------------------------------------------------------------------
    bool AllowExpressions = true;
    bool AllowHTMLTags = false;
    bool AutoWidth = false;
    double CharSpacing = 0;
    bool Clipped = true;
    std::string ExpressionDelimiters = "[,]";
    bool FirstParaBreak() const { return firstParaBreak_; }
    void SetFirstParaBreak(bool v) { firstParaBreak_ = v; }
    bool LastParaBreak() const { return lastParaBreak_; }
    void SetLastParaBreak(bool v) { lastParaBreak_ = v; }
    double GapX = 2;
    double GapY = 1;
    TfrxHAlign HAlign = haLeft;
    bool HideZeros = false;
    double LineSpacing = 2;
    double ParagraphGap = 0;
    std::u16string PartText;
    bool RTLReading = false;
    bool SuppressRepeated = false;
    bool Underlines = false;
    TfrxVAlign VAlign = vaTop;
    plat::Variant Value;
    bool WordBreak = false;
    bool WordWrap = true;
    bool Wysiwyg = true;
    bool UseDefaultCharset = false;
    plat::Variant LastPrintedText = plat::Null();
    int TotalPagesValue = 0;
    int CopyNoValue = 0;
    plat::TRect TextRect;
    double PrintScale = 0;

    int Rotation() const { return rotation_; }
    void SetRotation(int v) { rotation_ = v % 360; }
    const std::string& Style() const { return style_; }
    // Stores the name and, in a report, applies that style's colour and font (nothing for a
    // style the report does not have).
    void SetStyle(const std::string& v);
    TfrxCustomMemoView* FlowTo() const { return flowTo_; }
    void SetFlowTo(TfrxCustomMemoView* v);
    // The display format and the highlight are made on first access (most text objects have
    // neither); until then the object formats as text and never highlights.
    TfrxFormat* DisplayFormat() const;
    void SetDisplayFormat(TfrxFormat* v) { if (v) DisplayFormat()->Assign(*v); }
    TfrxHighlight* Highlight() const;
    void SetHighlight(TfrxHighlight* v) { if (v) Highlight()->Assign(*v); }
    // How values are formatted and whether the highlight is on, without making either.
    const TfrxFormat& FormatLook() const;
    bool HighlightActive() const { return highlight_ && highlight_->Active(); }
    TWideStrings& Memo() { return memo_; }
    const TWideStrings& Memo() const { return memo_; }
    void SetMemo(const TWideStrings& v) { memo_ = v; }

    // The whole text, lines separated by CR LF.
    std::u16string Text() const;
    void SetText(const std::u16string& text);

    // --- stored text (templates keep the text in the attribute Text) -----------------------------
    bool HasStoredText() const override { return true; }
    std::string StoredText() const override;
    void SetStoredText(const std::string& utf8) override;
    bool IsPropStored(std::string_view name) const override;

    // --- drawing and measuring ----------------------------------------------------------------------
    void BeginDraw(plat::TCanvas* canvas, double scaleX, double scaleY, double offsetX, double offsetY) override;
    void DrawOnCanvas(plat::TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY) override;
    double CalcHeight() override;
    virtual double CalcWidth();
    double GetVerticalMargins() const;
    double GetHorizontalMargins() const;
    // The wrapped lines each with CR LF, or (not wrapped) the text without its tags.
    std::u16string GetWrappedText(bool wrapped);

    // --- part-by-part output --------------------------------------------------------------------
    void BeginParts() override;
    double FitPart() override;

    // --- printing -------------------------------------------------------------------------------
    void PrepareForPrint() override;
    void FetchData() override;
    void RestoreAfterPrint() override;
    void ClearValue() { LastPrintedText = plat::Null(); }
    std::string GetPlainText() const override;
    void ExpandPageMacros();
    // The value as text by the format (the display format when none is given).
    std::string FormatValue(const plat::Variant& value, const TfrxFormat* format = nullptr) const;
    std::string DiffAttributes(TfrxComponent* reference) override;
    // What DiffAttributes gives, appended to the text given.
    void AppendDiffAttributes(std::string& out, TfrxComponent* reference);
    // The same against a reference of this object's class.
    void AppendDiffAttributes(std::string& out, const TfrxCustomMemoView& reference);
    // Whether DiffAttributes of the class is this one (not extended by a descendant), so that
    // AppendDiffAttributes writes an object's whole difference text.
    static bool DiffersAsTextObject(const QMetaObject* meta);
    // Where the report keeps the expression being evaluated now (none: nullptr).
    TfrxExpressionSlot* ExpressionSlot() const { return expressionSlot_; }
    std::string GetTypeDescription() const override;
    bool WidthFollowsText() const override { return AutoWidth; }

    // Qt-boundary accessors of the published fields.
    QString QExpressionDelimiters() const { return QString::fromStdString(ExpressionDelimiters); }
    void SetQExpressionDelimiters(const QString& v) { ExpressionDelimiters = v.toStdString(); }
    QString QStyle() const { return QString::fromStdString(style_); }
    void SetQStyle(const QString& v) { SetStyle(v.toStdString()); }

protected:
    void Notification(plat::TComponent* component, plat::TOperation operation) override;

private:
    TfrxDrawText& DrawTextObject();
    void ApplyLayoutFont(TfrxDrawText& dt);
    void PrepareTextLayout(plat::TCanvas* canvas, double scaleX, double scaleY, double offsetX, double offsetY);
    void DrawUnderlines();
    struct TfrxTextPlan;
    static std::unique_ptr<TfrxTextPlan> MakeTextPlan(const TWideStrings& source, const std::string& delimiters);
    // The expression's value, formatted, added to `out` (report: the object's, asked once by the caller).
    void CalcAndFormat(TfrxReport* report, const std::string& expr, int macro, const TfrxFormat* inlineFormat,
                       TfrxExpressionSlot* slot, std::string& out);
    void FetchBoundField();
    void ExpandExpressions(TfrxReport* report);

    TWideStrings memo_;
    TWideStrings savedMemo_;
    // Printed lines are written here and swapped with memo_; while it has savedMemo_'s stamp it
    // holds the lines before printing, and restoring them is swapping back.
    TWideStrings spareMemo_;
    std::unique_ptr<TfrxTextPlan> textPlan_; // the text's expressions as last found
    // The text last printed as UTF-8, while the lines have the stamp it was printed with.
    std::string printedText_;
    uint64_t printedStamp_ = 0;
    bool LinesArePrinted() const { return printedStamp_ != 0 && printedStamp_ == memo_.Stamp(); }
    TfrxExpressionSlot* expressionSlot_ = nullptr;
    mutable std::unique_ptr<TfrxFormat> displayFormat_;
    mutable std::unique_ptr<TfrxHighlight> highlight_;
    TfrxCustomMemoView* flowTo_ = nullptr;
    std::string style_;
    int rotation_ = 0;
    bool firstParaBreak_ = false;
    bool lastParaBreak_ = false;
};

using TfrxHAlign = TfrxCustomMemoView::TfrxHAlign;
using TfrxVAlign = TfrxCustomMemoView::TfrxVAlign;

#define FRX_MEMO_FIELD_ACCESSORS(Type, Field)                                                      \
    Type Get##Field() const { return Field; }                                                     \
    void Set##Field(Type v) { Field = v; }

class TfrxMemoView : public TfrxCustomMemoView {
    Q_OBJECT
    Q_PROPERTY(bool AutoWidth READ GetAutoWidth WRITE SetAutoWidth)
    Q_PROPERTY(bool AllowExpressions READ GetAllowExpressions WRITE SetAllowExpressions)
    Q_PROPERTY(bool AllowHTMLTags READ GetAllowHTMLTags WRITE SetAllowHTMLTags)
    Q_PROPERTY(plat::gfx::TBrushStyle BrushStyle READ BrushStyle WRITE SetBrushStyle)
    Q_PROPERTY(double CharSpacing READ GetCharSpacing WRITE SetCharSpacing)
    Q_PROPERTY(bool Clipped READ GetClipped WRITE SetClipped)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_CLASSINFO("Type.Color", "TColor")
    Q_PROPERTY(QString DataField READ QDataField WRITE SetQDataField)
    Q_PROPERTY(report::TfrxDataSet* DataSet READ DataSet WRITE SetDataSet)
    Q_PROPERTY(QString DataSetName READ QDataSetName WRITE SetQDataSetName)
    Q_PROPERTY(report::TfrxFormat* DisplayFormat READ DisplayFormat WRITE SetDisplayFormat)
    Q_PROPERTY(QString ExpressionDelimiters READ QExpressionDelimiters WRITE SetQExpressionDelimiters)
    Q_PROPERTY(report::TfrxCustomMemoView* FlowTo READ FlowTo WRITE SetFlowTo)
    Q_PROPERTY(plat::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(report::TfrxFrame* Frame READ Frame WRITE SetFrame)
    Q_PROPERTY(double GapX READ GetGapX WRITE SetGapX)
    Q_PROPERTY(double GapY READ GetGapY WRITE SetGapY)
    Q_PROPERTY(report::TfrxCustomMemoView::TfrxHAlign HAlign READ GetHAlign WRITE SetHAlign)
    Q_PROPERTY(bool HideZeros READ GetHideZeros WRITE SetHideZeros)
    Q_PROPERTY(report::TfrxHighlight* Highlight READ Highlight WRITE SetHighlight)
    Q_PROPERTY(double LineSpacing READ GetLineSpacing WRITE SetLineSpacing)
    Q_PROPERTY(double ParagraphGap READ GetParagraphGap WRITE SetParagraphGap)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_PROPERTY(int Rotation READ Rotation WRITE SetRotation)
    Q_PROPERTY(bool RTLReading READ GetRTLReading WRITE SetRTLReading)
    Q_PROPERTY(QString Style READ QStyle WRITE SetQStyle)
    Q_PROPERTY(bool SuppressRepeated READ GetSuppressRepeated WRITE SetSuppressRepeated)
    Q_PROPERTY(bool Underlines READ GetUnderlines WRITE SetUnderlines)
    Q_PROPERTY(bool UseDefaultCharset READ GetUseDefaultCharset WRITE SetUseDefaultCharset)
    Q_PROPERTY(bool WordBreak READ GetWordBreak WRITE SetWordBreak)
    Q_PROPERTY(bool WordWrap READ GetWordWrap WRITE SetWordWrap)
    Q_PROPERTY(bool Wysiwyg READ GetWysiwyg WRITE SetWysiwyg)
    Q_PROPERTY(report::TfrxCustomMemoView::TfrxVAlign VAlign READ GetVAlign WRITE SetVAlign)
    Q_CLASSINFO("Default.AutoWidth", "False")
    Q_CLASSINFO("Default.AllowExpressions", "True")
    Q_CLASSINFO("Default.AllowHTMLTags", "False")
    Q_CLASSINFO("Default.BrushStyle", "bsSolid")
    Q_CLASSINFO("Default.Clipped", "True")
    Q_CLASSINFO("Default.Color", "536870911")
    Q_CLASSINFO("Default.HAlign", "haLeft")
    Q_CLASSINFO("Default.HideZeros", "False")
    Q_CLASSINFO("Default.ParentFont", "True")
    Q_CLASSINFO("Default.Rotation", "0")
    Q_CLASSINFO("Default.RTLReading", "False")
    Q_CLASSINFO("Default.SuppressRepeated", "False")
    Q_CLASSINFO("Default.Underlines", "False")
    Q_CLASSINFO("Default.UseDefaultCharset", "False")
    Q_CLASSINFO("Default.WordBreak", "False")
    Q_CLASSINFO("Default.WordWrap", "True")
    Q_CLASSINFO("Default.Wysiwyg", "True")
    Q_CLASSINFO("Default.VAlign", "vaTop")

public:
    explicit TfrxMemoView(plat::TComponent* owner) : TfrxCustomMemoView(owner) {}

    FRX_MEMO_FIELD_ACCESSORS(bool, AutoWidth)
    FRX_MEMO_FIELD_ACCESSORS(bool, AllowExpressions)
    FRX_MEMO_FIELD_ACCESSORS(bool, AllowHTMLTags)
    FRX_MEMO_FIELD_ACCESSORS(double, CharSpacing)
    FRX_MEMO_FIELD_ACCESSORS(bool, Clipped)
    FRX_MEMO_FIELD_ACCESSORS(double, GapX)
    FRX_MEMO_FIELD_ACCESSORS(double, GapY)
    FRX_MEMO_FIELD_ACCESSORS(TfrxHAlign, HAlign)
    FRX_MEMO_FIELD_ACCESSORS(bool, HideZeros)
    FRX_MEMO_FIELD_ACCESSORS(double, LineSpacing)
    FRX_MEMO_FIELD_ACCESSORS(double, ParagraphGap)
    FRX_MEMO_FIELD_ACCESSORS(bool, RTLReading)
    FRX_MEMO_FIELD_ACCESSORS(bool, SuppressRepeated)
    FRX_MEMO_FIELD_ACCESSORS(bool, Underlines)
    FRX_MEMO_FIELD_ACCESSORS(bool, UseDefaultCharset)
    FRX_MEMO_FIELD_ACCESSORS(bool, WordBreak)
    FRX_MEMO_FIELD_ACCESSORS(bool, WordWrap)
    FRX_MEMO_FIELD_ACCESSORS(bool, Wysiwyg)
    FRX_MEMO_FIELD_ACCESSORS(TfrxVAlign, VAlign)
};

// The same text object with fewer published properties.
class TfrxSysMemoView : public TfrxCustomMemoView {
    Q_OBJECT
    Q_PROPERTY(bool AutoWidth READ GetAutoWidth WRITE SetAutoWidth)
    Q_PROPERTY(plat::gfx::TBrushStyle BrushStyle READ BrushStyle WRITE SetBrushStyle)
    Q_PROPERTY(double CharSpacing READ GetCharSpacing WRITE SetCharSpacing)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_CLASSINFO("Type.Color", "TColor")
    Q_PROPERTY(report::TfrxFormat* DisplayFormat READ DisplayFormat WRITE SetDisplayFormat)
    Q_PROPERTY(plat::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(report::TfrxFrame* Frame READ Frame WRITE SetFrame)
    Q_PROPERTY(double GapX READ GetGapX WRITE SetGapX)
    Q_PROPERTY(double GapY READ GetGapY WRITE SetGapY)
    Q_PROPERTY(report::TfrxCustomMemoView::TfrxHAlign HAlign READ GetHAlign WRITE SetHAlign)
    Q_PROPERTY(bool HideZeros READ GetHideZeros WRITE SetHideZeros)
    Q_PROPERTY(report::TfrxHighlight* Highlight READ Highlight WRITE SetHighlight)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_PROPERTY(int Rotation READ Rotation WRITE SetRotation)
    Q_PROPERTY(bool RTLReading READ GetRTLReading WRITE SetRTLReading)
    Q_PROPERTY(QString Style READ QStyle WRITE SetQStyle)
    Q_PROPERTY(bool SuppressRepeated READ GetSuppressRepeated WRITE SetSuppressRepeated)
    Q_PROPERTY(report::TfrxCustomMemoView::TfrxVAlign VAlign READ GetVAlign WRITE SetVAlign)
    Q_PROPERTY(bool WordWrap READ GetWordWrap WRITE SetWordWrap)
    Q_CLASSINFO("Default.AutoWidth", "False")
    Q_CLASSINFO("Default.BrushStyle", "bsSolid")
    Q_CLASSINFO("Default.Color", "536870911")
    Q_CLASSINFO("Default.HAlign", "haLeft")
    Q_CLASSINFO("Default.HideZeros", "False")
    Q_CLASSINFO("Default.ParentFont", "True")
    Q_CLASSINFO("Default.Rotation", "0")
    Q_CLASSINFO("Default.RTLReading", "False")
    Q_CLASSINFO("Default.SuppressRepeated", "False")
    Q_CLASSINFO("Default.VAlign", "vaTop")
    Q_CLASSINFO("Default.WordWrap", "True")

public:
    explicit TfrxSysMemoView(plat::TComponent* owner) : TfrxCustomMemoView(owner) {}
    std::string GetTypeDescription() const override;

    FRX_MEMO_FIELD_ACCESSORS(bool, AutoWidth)
    FRX_MEMO_FIELD_ACCESSORS(double, CharSpacing)
    FRX_MEMO_FIELD_ACCESSORS(double, GapX)
    FRX_MEMO_FIELD_ACCESSORS(double, GapY)
    FRX_MEMO_FIELD_ACCESSORS(TfrxHAlign, HAlign)
    FRX_MEMO_FIELD_ACCESSORS(bool, HideZeros)
    FRX_MEMO_FIELD_ACCESSORS(bool, RTLReading)
    FRX_MEMO_FIELD_ACCESSORS(bool, SuppressRepeated)
    FRX_MEMO_FIELD_ACCESSORS(TfrxVAlign, VAlign)
    FRX_MEMO_FIELD_ACCESSORS(bool, WordWrap)
};

} // namespace report

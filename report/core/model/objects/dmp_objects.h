#pragma once
// The objects of reports for dot-matrix (text) printers: text, lines drawn with characters and
// raw printer commands. They live on a grid of character cells of 9.6 x 17 pixels (96 dpi): their
// positions and sizes snap to whole cells, their font is always "Courier New" 12, and their
// character attributes are dot-matrix font styles that the dot-matrix export turns into printer
// codes.
#include <QObject>
#include <QString>
#include <string>

#include "report/core/model/objects/line_view.h"
#include "report/core/model/objects/memo_view.h"

namespace report {

// The character cell of dot-matrix reports, in pixels.
inline constexpr double kDMPCellWidth = 9.6;
inline constexpr double kDMPCellHeight = 17;

class TfrxDMPFont {
    Q_GADGET

public:
    enum TfrxDMPFontStyle {
        fsxBold = 0x1,
        fsxItalic = 0x2,
        fsxUnderline = 0x4,
        fsxSuperScript = 0x8,
        fsxSubScript = 0x10,
        fsxCondensed = 0x20,
        fsxWide = 0x40,
        fsx12cpi = 0x80,
        fsx15cpi = 0x100
    };
    Q_DECLARE_FLAGS(TfrxDMPFontStyles, TfrxDMPFontStyle)
    Q_FLAG(TfrxDMPFontStyles)

    // Courier New 12 with the styles the screen can show (bold, italic, underline), set without
    // the font's change notice (which would switch ParentFont off).
    static void Apply(plat::TFont& font, TfrxDMPFontStyles styles);
};
Q_DECLARE_OPERATORS_FOR_FLAGS(TfrxDMPFont::TfrxDMPFontStyles)

using TfrxDMPFontStyle = TfrxDMPFont::TfrxDMPFontStyle;
using TfrxDMPFontStyles = TfrxDMPFont::TfrxDMPFontStyles;

class TfrxDMPMemoView : public TfrxCustomMemoView {
    Q_OBJECT
    Q_PROPERTY(bool AutoWidth READ GetAutoWidth WRITE SetAutoWidth)
    Q_PROPERTY(bool AllowExpressions READ GetAllowExpressions WRITE SetAllowExpressions)
    Q_PROPERTY(QString DataField READ QDataField WRITE SetQDataField)
    Q_PROPERTY(report::TfrxDataSet* DataSet READ DataSet WRITE SetDataSet)
    Q_PROPERTY(QString DataSetName READ QDataSetName WRITE SetQDataSetName)
    Q_PROPERTY(report::TfrxFormat* DisplayFormat READ DisplayFormat WRITE SetDisplayFormat)
    Q_PROPERTY(QString ExpressionDelimiters READ QExpressionDelimiters WRITE SetQExpressionDelimiters)
    Q_PROPERTY(report::TfrxCustomMemoView* FlowTo READ FlowTo WRITE SetFlowTo)
    Q_PROPERTY(report::TfrxDMPFont::TfrxDMPFontStyles FontStyle READ FontStyle WRITE SetFontStyle)
    Q_PROPERTY(report::TfrxFrame* Frame READ Frame WRITE SetFrame)
    Q_PROPERTY(report::TfrxCustomMemoView::TfrxHAlign HAlign READ GetHAlign WRITE SetHAlign)
    Q_PROPERTY(bool HideZeros READ GetHideZeros WRITE SetHideZeros)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_PROPERTY(bool RTLReading READ GetRTLReading WRITE SetRTLReading)
    Q_PROPERTY(bool SuppressRepeated READ GetSuppressRepeated WRITE SetSuppressRepeated)
    Q_PROPERTY(bool TruncOutboundText READ TruncOutboundText WRITE SetTruncOutboundText)
    Q_PROPERTY(report::TfrxCustomMemoView::TfrxVAlign VAlign READ GetVAlign WRITE SetVAlign)
    Q_PROPERTY(bool WordWrap READ GetWordWrap WRITE SetWordWrap)
    Q_CLASSINFO("Default.AutoWidth", "False")
    Q_CLASSINFO("Default.AllowExpressions", "True")
    Q_CLASSINFO("Default.HAlign", "haLeft")
    Q_CLASSINFO("Default.HideZeros", "False")
    Q_CLASSINFO("Default.ParentFont", "True")
    Q_CLASSINFO("Default.RTLReading", "False")
    Q_CLASSINFO("Default.SuppressRepeated", "False")
    Q_CLASSINFO("Default.TruncOutboundText", "True")
    Q_CLASSINFO("Default.VAlign", "vaTop")
    Q_CLASSINFO("Default.WordWrap", "True")

public:
    explicit TfrxDMPMemoView(plat::TComponent* owner);

    TfrxDMPFontStyles FontStyle() const { return fontStyle_; }
    // Stores the styles, switches ParentFont off and applies the fixed font.
    void SetFontStyle(TfrxDMPFontStyles styles);
    bool TruncOutboundText() const { return truncOutboundText_; }
    void SetTruncOutboundText(bool v) { truncOutboundText_ = v; }

    std::string GetTypeDescription() const override;
    void SetLeft(double value) override;
    void SetTop(double value) override;
    void SetWidth(double value) override;
    void SetHeight(double value) override;
    // On, on a dot-matrix page: the page's styles.
    void SetParentFont(bool value) override;
    // The frame runs through the middle of the cells around the text.
    void PaintFrame() override;
    double CalcHeight() override;
    double CalcWidth() override;
    std::string DiffAttributes(TfrxComponent* reference) override;
    bool IsPropStored(std::string_view name) const override;

    FRX_MEMO_FIELD_ACCESSORS(bool, AutoWidth)
    FRX_MEMO_FIELD_ACCESSORS(bool, AllowExpressions)
    FRX_MEMO_FIELD_ACCESSORS(TfrxHAlign, HAlign)
    FRX_MEMO_FIELD_ACCESSORS(bool, HideZeros)
    FRX_MEMO_FIELD_ACCESSORS(bool, RTLReading)
    FRX_MEMO_FIELD_ACCESSORS(bool, SuppressRepeated)
    FRX_MEMO_FIELD_ACCESSORS(TfrxVAlign, VAlign)
    FRX_MEMO_FIELD_ACCESSORS(bool, WordWrap)

private:
    void ApplyFixedFont();

    TfrxDMPFontStyles fontStyle_;
    bool truncOutboundText_ = true;
};

class TfrxDMPLineView : public TfrxCustomLineView {
    Q_OBJECT
    Q_PROPERTY(report::TfrxDMPFont::TfrxDMPFontStyles FontStyle READ FontStyle WRITE SetFontStyle)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_CLASSINFO("Default.ParentFont", "True")

public:
    explicit TfrxDMPLineView(plat::TComponent* owner);

    TfrxDMPFontStyles FontStyle() const { return fontStyle_; }
    // Stores the styles and switches ParentFont off.
    void SetFontStyle(TfrxDMPFontStyles styles);

    std::string GetTypeDescription() const override;
    void SetLeft(double value) override;
    void SetTop(double value) override;
    void SetWidth(double value) override;
    void SetParentFont(bool value) override;
    std::string DiffAttributes(TfrxComponent* reference) override;
    bool IsPropStored(std::string_view name) const override;

private:
    TfrxDMPFontStyles fontStyle_;
};

// A raw command sent to the printer unchanged.
class TfrxDMPCommand : public TfrxView {
    Q_OBJECT
    Q_PROPERTY(QString Command READ QCommand WRITE SetQCommand)

public:
    explicit TfrxDMPCommand(plat::TComponent* owner) : TfrxView(owner) {}

    const std::string& Command() const { return command_; }
    void SetCommand(const std::string& v) { command_ = v; }
    FRX_TEXT_PROPERTY_ACCESSORS(Command)

    std::string GetTypeDescription() const override;
    void SetLeft(double value) override;
    void SetTop(double value) override;
    std::string DiffAttributes(TfrxComponent* reference) override;

private:
    std::string command_;
};

// The dot-matrix page and objects: the page with the class registry, the objects with the object
// registry (dot-matrix pages only). Idempotent.
void frxRegisterDMPClasses();
void frxUnregisterDMPClasses();

} // namespace report

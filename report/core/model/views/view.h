#pragma once
// TfrxView, the base of every visible report object, and TfrxStretcheable, the base of objects
// that grow with their content and split across pages. A view draws itself at a scale and offset:
// its pixel box is the rounded offset plus its absolute position times the scale; then its
// background (fill, hatch), its frame and drop shadow.
#include <QObject>
#include <QString>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/graphics/graphics_enums.h"
#include "platform/rtl/rounding.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/variant.h"
#include "report/core/model/component.h"
#include "report/core/model/datasets/dataset_link.h"
#include "report/core/model/views/frame.h"
#include "report/core/xml/xml_escape.h"

Q_MOC_INCLUDE("report/core/model/datasets/dataset.h")

namespace report {

class TfrxDataSet;
struct TfrxExpressionEntry;

// What the report keeps of one expression of an object between two evaluations: the expression
// cache's entry, valid while that cache stays in the same run (Run).
struct TfrxExpressionSlot {
    uint64_t Run = 0;
    TfrxExpressionEntry* Entry = nullptr;
};

// A place on a canvas rounded to a whole pixel, held within what a canvas can draw: an object far
// larger than any page (a size or place of 1e308) is drawn clipped instead of failing every paint.
int frxDrawPixel(double value);

// Evaluates an expression of a report object while the report is prepared; set by the engine.
// Without one, an expression cannot be evaluated and raises an error.
using TfrxExpressionEvaluator = std::function<plat::Variant(TfrxComponent& object, const std::string& expr)>;
TfrxExpressionEvaluator& frxExpressionEvaluator();
plat::Variant frxCalc(TfrxComponent& object, const std::string& expr);
// Replaces every "[...]" of the text by the text of its evaluated contents.
std::string frxExpandBracketExpressions(TfrxComponent& object, std::string text);

// The reference as the class of the object compared with it: a plain cast when both are of one
// class (a printed object and its source always are), else a checked one (none when it is not).
template <class T> T* frxCastLike(const T& self, TfrxComponent* reference)
{
    if (reference && reference->metaObject() == self.metaObject()) return static_cast<T*>(reference);
    return qobject_cast<T*>(reference);
}

class TfrxView : public TfrxReportComponent {
    Q_OBJECT
    Q_PROPERTY(report::TfrxView::TfrxAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(bool Printable READ Printable WRITE SetPrintable)
    Q_PROPERTY(report::TfrxView::TfrxShiftMode ShiftMode READ ShiftMode WRITE SetShiftMode)
    Q_PROPERTY(double Left READ Left WRITE SetLeft)
    Q_PROPERTY(double Top READ Top WRITE SetTop)
    Q_PROPERTY(double Width READ Width WRITE SetWidth)
    Q_PROPERTY(double Height READ Height WRITE SetHeight)
    Q_PROPERTY(int GroupIndex READ GroupIndex WRITE SetGroupIndex)
    Q_PROPERTY(report::TfrxComponent::TfrxRestrictions Restrictions READ Restrictions WRITE SetRestrictions)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(QString OnAfterData READ QOnAfterData WRITE SetQOnAfterData)
    Q_CLASSINFO("Type.OnAfterData", "TfrxNotifyEvent")
    Q_PROPERTY(QString OnAfterPrint READ QOnAfterPrint WRITE SetQOnAfterPrint)
    Q_CLASSINFO("Type.OnAfterPrint", "TfrxNotifyEvent")
    Q_PROPERTY(QString OnBeforePrint READ QOnBeforePrint WRITE SetQOnBeforePrint)
    Q_CLASSINFO("Type.OnBeforePrint", "TfrxNotifyEvent")
    Q_PROPERTY(QString OnPreviewClick READ QOnPreviewClick WRITE SetQOnPreviewClick)
    Q_CLASSINFO("Type.OnPreviewClick", "TfrxPreviewClickEvent")
    Q_PROPERTY(QString OnPreviewDblClick READ QOnPreviewDblClick WRITE SetQOnPreviewDblClick)
    Q_CLASSINFO("Type.OnPreviewDblClick", "TfrxPreviewClickEvent")
    Q_PROPERTY(QString Hint READ QHint WRITE SetQHint)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_CLASSINFO("Default.Align", "baNone")
    Q_CLASSINFO("Default.Printable", "True")
    Q_CLASSINFO("Default.ShiftMode", "smAlways")
    Q_CLASSINFO("Default.GroupIndex", "0")
    Q_CLASSINFO("Default.Restrictions", "[]")
    Q_CLASSINFO("Default.Visible", "True")
    Q_CLASSINFO("Default.ShowHint", "False")

public:
    enum TfrxAlign { baNone, baLeft, baRight, baCenter, baWidth, baBottom, baClient };
    Q_ENUM(TfrxAlign)
    enum TfrxShiftMode { smDontShift, smAlways, smWhenOverlapped };
    Q_ENUM(TfrxShiftMode)

    explicit TfrxView(plat::TComponent* owner);
    ~TfrxView() override;

    TfrxAlign Align() const { return align_; }
    void SetAlign(TfrxAlign v) { align_ = v; }
    plat::TBrushStyle BrushStyle() const { return brushStyle_; }
    void SetBrushStyle(plat::TBrushStyle v) { brushStyle_ = v; }
    plat::TColor Color() const { return color_; }
    virtual void SetColor(plat::TColor v) { color_ = v; }
    int Cursor() const { return cursor_; }
    void SetCursor(int v) { cursor_ = static_cast<int16_t>(v); }
    const std::string& DataField() const { return dataField_; }
    void SetDataField(const std::string& v) { dataField_ = v; }
    TfrxDataSet* DataSet() const { return dataSetLink_.DataSet(); }
    void SetDataSet(TfrxDataSet* v);
    std::string DataSetName() const;
    void SetDataSetName(const std::string& v);
    // The frame, made on first access: until then the view has a default frame (no sides), and
    // most views of prepared pages never get one of their own.
    TfrxFrame* Frame() const;
    void SetFrame(TfrxFrame* v) { if (v) Frame()->Assign(*v); }
    // How the frame looks, without making it (drawing and comparing only read it).
    const TfrxFrame& FrameLook() const;
    bool Printable() const { return printable_; }
    void SetPrintable(bool v) { printable_ = v; }
    TfrxShiftMode ShiftMode() const { return shiftMode_; }
    void SetShiftMode(TfrxShiftMode v) { shiftMode_ = v; }
    const std::string& TagStr() const { return tagStr_; }
    void SetTagStr(const std::string& v) { tagStr_ = v; }
    const std::string& URL() const { return url_; }
    void SetURL(const std::string& v) { url_ = v; }
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& v) { hint_ = v; }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool v) { showHint_ = v; }
    FRX_TEXT_PROPERTY_ACCESSORS(DataField)
    FRX_TEXT_PROPERTY_ACCESSORS(DataSetName)
    FRX_TEXT_PROPERTY_ACCESSORS(TagStr)
    FRX_TEXT_PROPERTY_ACCESSORS(URL)
    FRX_TEXT_PROPERTY_ACCESSORS(Hint)

    bool HasDataBinding() const { return DataSet() && !dataField_.empty(); }

    void DrawOnCanvas(plat::TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY) override;
    void PrepareForPrint() override;
    void FetchData() override;
    void RestoreAfterPrint() override;
    std::string DiffAttributes(TfrxComponent* reference) override;
    // The base and view differences (what DiffAttributes gives here), appended to the text given.
    void AppendDiffAttributes(std::string& out, TfrxComponent* reference) const;

    virtual void BeginDraw(plat::TCanvas* canvas, double scaleX, double scaleY, double offsetX, double offsetY);
    virtual void PaintBackground();
    virtual void PaintFrame();

    // Drawing state of the last BeginDraw.
    int DrawX = 0, DrawY = 0, DrawX1 = 0, DrawY1 = 0, DrawDX = 0, DrawDY = 0, DrawFrameWidth = 0;
    double DrawScaleX = 1, DrawScaleY = 1, DrawOffsetX = 0, DrawOffsetY = 0;
    plat::TCanvas* DrawCanvas = nullptr;

    // w one-pixel lines of the current pen side by side (w = 0 counts as 1).
    static void DrawThickLine(plat::TCanvas& canvas, int x1, int y1, int x2, int y2, int w);

protected:
    void Notification(plat::TComponent* component, plat::TOperation operation) override;
    void TakeStateOf(const TfrxView& other);
    // The view's differences from the reference, without the base ones (for descendants),
    // appended to the text given.
    void AppendViewDiffAttributes(std::string& out, const TfrxView& reference) const;

private:
    void SetFramePen(const TfrxLineLook& line);
    void DrawFrameSide(int x1, int y1, int x2, int y2, const TfrxLineLook& line, int side, bool startNeighbour,
                       bool endNeighbour);
    void DrawDottedSide(int x1, int y1, int x2, int y2, const TfrxLineLook& line, int w);

    TfrxAlign align_ = baNone;
    plat::TBrushStyle brushStyle_ = plat::bsSolid;
    plat::TColor color_ = clTransparent;
    int16_t cursor_ = 0;
    std::string dataField_;
    TfrxDataSetLink dataSetLink_{*this};
    mutable std::unique_ptr<TfrxFrame> frame_;
    bool printable_ = true;
    TfrxShiftMode shiftMode_ = smAlways;
    std::string tagStr_, savedTagStr_, url_, savedURL_, hint_;
    bool showHint_ = false;
};

using TfrxAlign = TfrxView::TfrxAlign;
using TfrxShiftMode = TfrxView::TfrxShiftMode;

class TfrxStretcheable : public TfrxView {
    Q_OBJECT
    Q_PROPERTY(report::TfrxStretcheable::TfrxStretchMode StretchMode READ StretchMode WRITE SetStretchMode)
    Q_CLASSINFO("Default.StretchMode", "smDontStretch")

public:
    enum TfrxStretchMode { smDontStretch, smActualHeight, smMaxHeight };
    Q_ENUM(TfrxStretchMode)

    explicit TfrxStretcheable(plat::TComponent* owner);

    TfrxStretchMode StretchMode() const { return stretchMode_; }
    void SetStretchMode(TfrxStretchMode v) { stretchMode_ = v; }

    virtual double CalcHeight() { return Height(); }
    virtual double FitPart() { return 0; }
    virtual void BeginParts() {}
    virtual bool HasMoreParts() { return false; }

protected:
    void TakeStateOf(const TfrxStretcheable& other);

private:
    TfrxStretchMode stretchMode_ = smDontStretch;
};

using TfrxStretchMode = TfrxStretcheable::TfrxStretchMode;


// Attribute texts of prepared pages: ` Name="value"` with the value escaped for XML.
std::string frxAttr(std::string_view name, std::string_view value);
// A float attribute (FloatToStr) appended to the text given.
void frxAppendAttrFloat(std::string& out, std::string_view name, double value);

// What difference writers share: each value compared with the reference's, and an attribute of
// its own value appended where they differ (floats within kFrxFloatDiff count as equal).
class TfrxDiffWriter {
public:
    explicit TfrxDiffWriter(std::string& out) : out_(out) {}
    void Flag(std::string_view name, bool value, bool reference) const
    {
        if (value != reference) frxAppendXMLAttribute(out_, name, value ? "1" : "0");
    }
    void Num(std::string_view name, int64_t value, int64_t reference) const
    {
        if (value != reference) frxAppendXMLAttribute(out_, name, value);
    }
    void Float(std::string_view name, double value, double reference) const
    {
        if (frxFloatDiffers(value, reference)) frxAppendAttrFloat(out_, name, value);
    }
    void Text(std::string_view name, const std::string& value, const std::string& reference) const
    {
        if (value != reference) frxAppendXMLAttribute(out_, name, value);
    }

private:
    std::string& out_;
};

} // namespace report

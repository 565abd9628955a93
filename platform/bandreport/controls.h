#pragma once
// Printable controls of a report band. Positions and sizes are millimetres within the band.
// A control is shown by its parent band (the band's Controls list) and may be owned by any
// component (by default the band), so a form can own every control under a unique name.
// A new control takes its band's font.
//
// A text control prints one line unless WordWrap is set: then its text breaks into the lines
// that fit its width, one below the other, as many as its height holds; with AutoStretch as well
// every line prints and the band grows to hold them. One line prints whole inside the box with a
// blank's width to spare, so that it stands apart from the texts of the boxes beside it: a line
// too long for that prints in a smaller size of the control's font.
#include <QRectF>
#include <memory>
#include <string>
#include <vector>

#include "platform/bandreport/expression.h"
#include "platform/bandreport/page_store.h"
#include "platform/component/component.h"

namespace plat {

class TBandReport;
class TReportBand;
class TReportTextMeasure;
class TDataSet;
class TField;

class TReportControl : public TComponent {
    Q_OBJECT
public:
    explicit TReportControl(TReportBand* parent, TComponent* owner = nullptr);
    ~TReportControl() override;

    TReportBand* ParentBand() const { return band_; }
    QRectF Bounds() const { return bounds_; }
    void SetBounds(double left, double top, double width, double height)
    {
        bounds_ = QRectF(left, top, width, height);
        wrappedLines_.clear();
    }
    TReportAlignment Alignment() const { return alignment_; }
    void SetAlignment(TReportAlignment a) { alignment_ = a; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v) { enabled_ = v; }
    const TReportFont& Font() const { return font_; }
    TReportFont& Font();
    void SetFont(const TReportFont& f) { Font() = f; }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v) { wordWrap_ = v; }
    bool AutoStretch() const { return autoStretch_; }
    void SetAutoStretch(bool v) { autoStretch_ = v; }

    // Called once before the report is prepared (resolve fields, clear running values).
    virtual void BeginPrepare(TBandReport& report);
    // The height the control takes when it prints now: its own, or more for a stretching text
    // of several lines.
    virtual double PrintHeight(TBandReport& report);
    // Records the control on the current page; `origin` is the band's top-left corner.
    virtual void Print(TBandReport& report, QPointF origin);

protected:
    // The text a text control prints.
    virtual std::string PrintText(TBandReport& report) { (void)report; return {}; }
    void RecordText(TBandReport& report, QPointF origin, const std::string& text);

private:
    friend class TReportBand;
    // The lines of a wrapped text (the last text wrapped is remembered).
    const std::vector<std::string>& WrappedLines(const std::string& text);
    const TReportTextMeasure& Measure();
    void RecordLine(TBandReport& report, const QRectF& box, const std::string& text, int font);
    // The index of the font a line prints in: the control's own, or a smaller size of it for a
    // line that does not fit the width (see above).
    int LineFont(TBandReport& report, const std::string& text, double widthMM);

    TReportBand* band_;
    QRectF bounds_{0, 0, 20, 5};
    TReportAlignment alignment_ = TReportAlignment::taLeftJustify;
    bool enabled_ = true;
    bool wordWrap_ = false;
    bool autoStretch_ = false;
    TReportFont font_;
    int fontIndex_ = -1;
    std::unique_ptr<TReportTextMeasure> measure_;  // made when a text first wraps
    std::string wrappedText_;
    std::vector<std::string> wrappedLines_;
};

// A fixed text.
class TReportLabel : public TReportControl {
    Q_OBJECT
public:
    using TReportControl::TReportControl;
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& s) { caption_ = s; }

protected:
    std::string PrintText(TBandReport&) override { return caption_; }

private:
    std::string caption_;
};

// Formats a value with a display mask: numbers through FormatFloat (Currency through FormatCurr,
// exact), dates through FormatDateTime; without a mask (or for texts) the value's own text.
std::string FormatMasked(const Variant& value, const std::string& mask);

// The value of a data set field at the current record. Without a mask the field's display
// text; with a mask the value formatted by it. The data set defaults to the report's.
class TReportDBText : public TReportControl {
    Q_OBJECT
public:
    using TReportControl::TReportControl;
    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* ds) { dataSet_ = ds; }
    const std::string& DataField() const { return dataField_; }
    void SetDataField(const std::string& s) { dataField_ = s; }
    const std::string& Mask() const { return mask_; }
    void SetMask(const std::string& s) { mask_ = s; }

    void BeginPrepare(TBandReport& report) override;

protected:
    std::string PrintText(TBandReport& report) override;

private:
    TDataSet* dataSet_ = nullptr;
    std::string dataField_;
    std::string mask_;
    TField* field_ = nullptr;
};

// The value of an expression. Aggregates (SUM, COUNT) add each detail record of the report;
// with ResetAfterPrint they start again after the control has printed.
class TReportExpr : public TReportControl {
    Q_OBJECT
public:
    using TReportControl::TReportControl;
    const std::string& Expression() const { return expression_.Text(); }
    void SetExpression(const std::string& s) { expression_.SetText(s); }
    const std::string& Mask() const { return mask_; }
    void SetMask(const std::string& s) { mask_ = s; }
    bool ResetAfterPrint() const { return resetAfterPrint_; }
    void SetResetAfterPrint(bool v) { resetAfterPrint_ = v; }

    Variant Value() const { return expression_.Value(); }
    void Reset() { expression_.Reset(); }
    bool HasAggregate() const { return expression_.HasAggregate(); }
    void Accumulate() { expression_.Accumulate(); }

    void BeginPrepare(TBandReport& report) override;
    void Print(TBandReport& report, QPointF origin) override;

protected:
    std::string PrintText(TBandReport& report) override;

private:
    TReportExpression expression_;
    std::string mask_;
    bool resetAfterPrint_ = false;
};

enum class TReportSysDataKind {
    sdDate,         // the date the report was prepared (short date format)
    sdTime,         // the time it was prepared (long time format)
    sdDateTime,
    sdPageNumber,
    sdPageCount,
    sdPageOfPages,  // page number, PageCountSeparator, page count
    sdReportTitle,
    sdDetailNo,     // running number of the detail record
};

// System data: Text (a prefix) followed by the value.
class TReportSysData : public TReportControl {
    Q_OBJECT
public:
    using TReportControl::TReportControl;
    TReportSysDataKind Data() const { return data_; }
    void SetData(TReportSysDataKind d) { data_ = d; }
    const std::string& Text() const { return text_; }
    void SetText(const std::string& s) { text_ = s; }
    const std::string& PageCountSeparator() const { return separator_; }
    void SetPageCountSeparator(const std::string& s) { separator_ = s; }

    void Print(TBandReport& report, QPointF origin) override;

protected:
    std::string PrintText(TBandReport& report) override;

private:
    TReportSysDataKind data_ = TReportSysDataKind::sdDate;
    std::string text_;
    std::string separator_ = " z  ";
};

enum class TReportShapeType { stHorzLine, stVertLine, stRectangle, stEllipse, stTopAndBottom };

// Lines and shapes inside the control's box (a horizontal line runs through its middle).
class TReportShape : public TReportControl {
    Q_OBJECT
public:
    using TReportControl::TReportControl;
    TReportShapeType Shape() const { return shape_; }
    void SetShape(TReportShapeType s) { shape_ = s; }
    double PenWidth() const { return penWidth_; }
    void SetPenWidth(double mm) { penWidth_ = mm; }
    int32_t PenColor() const { return penColor_; }
    void SetPenColor(int32_t c) { penColor_ = c; }

    void Print(TBandReport& report, QPointF origin) override;

private:
    TReportShapeType shape_ = TReportShapeType::stHorzLine;
    double penWidth_ = 0.2;
    int32_t penColor_ = 0;
};

} // namespace plat

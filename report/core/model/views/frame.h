#pragma once
// The border of a report object: TfrxFrame with one TfrxFrameLine per side. The frame's Color,
// Style and Width set all four lines at once; each line stores only what differs from its frame.
// A side's line object is made when it is first asked for: until then the side looks like the
// frame (most frames of a report never have a side of their own).
#include <QObject>
#include <cstdint>
#include <memory>

#include "platform/graphics/colors.h"
#include "report/core/model/persistent.h"
#include "report/core/util/numbers.h"

namespace report {

class TfrxFrame;

// The report's "no colour": nothing is painted.
constexpr plat::TColor clTransparent = 0x1FFFFFFF;

class TfrxFrameStyles : public QObject {
    Q_OBJECT
public:
    enum TfrxFrameStyle { fsSolid, fsDash, fsDot, fsDashDot, fsDashDotDot, fsDouble, fsAltDot, fsSquare };
    Q_ENUM(TfrxFrameStyle)
    enum TfrxFrameType { ftLeft = 1, ftRight = 2, ftTop = 4, ftBottom = 8 };
    Q_DECLARE_FLAGS(TfrxFrameTypes, TfrxFrameType)
    Q_FLAG(TfrxFrameTypes)
};
Q_DECLARE_OPERATORS_FOR_FLAGS(TfrxFrameStyles::TfrxFrameTypes)

using TfrxFrameStyle = TfrxFrameStyles::TfrxFrameStyle;
using TfrxFrameType = TfrxFrameStyles::TfrxFrameType;
using TfrxFrameTypes = TfrxFrameStyles::TfrxFrameTypes;

// How one side of a frame is drawn.
struct TfrxLineLook {
    plat::TColor Color;
    TfrxFrameStyle Style;
    double Width;
};

class TfrxFrameLine : public QObject, public IfrxPersistent {
    Q_OBJECT
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_CLASSINFO("Type.Color", "TColor")
    Q_PROPERTY(report::TfrxFrameStyles::TfrxFrameStyle Style READ Style WRITE SetStyle)
    Q_PROPERTY(double Width READ Width WRITE SetWidth)

public:
    explicit TfrxFrameLine(TfrxFrame* frame) : frame_(frame) {}
    void Assign(const TfrxFrameLine& source);
    TfrxLineLook Look() const { return {color_, style_, width_}; }
    void SetLook(const TfrxLineLook& look);

    plat::TColor Color() const { return color_; }
    void SetColor(plat::TColor v);
    TfrxFrameStyle Style() const { return style_; }
    void SetStyle(TfrxFrameStyle v);
    double Width() const { return width_; }
    void SetWidth(double v);
    TfrxFrame* Frame() const { return frame_; }

    // Stored only where the line differs from its frame.
    bool IsPropStored(std::string_view name) const override;

private:
    TfrxFrame* frame_;
    plat::TColor color_ = plat::clBlack;
    TfrxFrameStyle style_ = TfrxFrameStyles::fsSolid;
    double width_ = 1;
};

class TfrxFrame : public QObject, public IfrxPersistent {
    Q_OBJECT
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_CLASSINFO("Type.Color", "TColor")
    Q_PROPERTY(bool DropShadow READ DropShadow WRITE SetDropShadow)
    Q_PROPERTY(int ShadowColor READ ShadowColor WRITE SetShadowColor)
    Q_CLASSINFO("Type.ShadowColor", "TColor")
    Q_PROPERTY(double ShadowWidth READ ShadowWidth WRITE SetShadowWidth)
    Q_PROPERTY(report::TfrxFrameStyles::TfrxFrameStyle Style READ Style WRITE SetStyle)
    Q_PROPERTY(report::TfrxFrameStyles::TfrxFrameTypes Typ READ Typ WRITE SetTyp)
    Q_PROPERTY(double Width READ Width WRITE SetWidth)
    Q_PROPERTY(report::TfrxFrameLine* LeftLine READ LeftLine WRITE SetLeftLine)
    Q_PROPERTY(report::TfrxFrameLine* TopLine READ TopLine WRITE SetTopLine)
    Q_PROPERTY(report::TfrxFrameLine* RightLine READ RightLine WRITE SetRightLine)
    Q_PROPERTY(report::TfrxFrameLine* BottomLine READ BottomLine WRITE SetBottomLine)
    Q_CLASSINFO("Default.Color", "0")
    Q_CLASSINFO("Default.DropShadow", "False")
    Q_CLASSINFO("Default.ShadowColor", "0")
    Q_CLASSINFO("Default.Style", "fsSolid")

public:
    TfrxFrame();
    ~TfrxFrame() override;
    void Assign(const TfrxFrame& source);

    // The sides, in this order.
    enum TSide { sLeft, sTop, sRight, sBottom };

    TfrxFrameLine* LeftLine() const { return Line(sLeft); }
    TfrxFrameLine* TopLine() const { return Line(sTop); }
    TfrxFrameLine* RightLine() const { return Line(sRight); }
    TfrxFrameLine* BottomLine() const { return Line(sBottom); }
    void SetLeftLine(TfrxFrameLine* v) { if (v) Line(sLeft)->Assign(*v); }
    void SetTopLine(TfrxFrameLine* v) { if (v) Line(sTop)->Assign(*v); }
    void SetRightLine(TfrxFrameLine* v) { if (v) Line(sRight)->Assign(*v); }
    void SetBottomLine(TfrxFrameLine* v) { if (v) Line(sBottom)->Assign(*v); }
    // The side's line object, made (looking like the frame) on first access; it lives as long
    // as the frame.
    TfrxFrameLine* Line(TSide side) const;
    // How the side is drawn, without making its line object.
    TfrxLineLook LineLook(TSide side) const
    {
        const TfrxFrameLine* line = lines_[side].get();
        return line ? line->Look() : TfrxLineLook{color_, style_, width_};
    }

    plat::TColor Color() const { return color_; }
    void SetColor(plat::TColor v);
    bool DropShadow() const { return dropShadow_; }
    void SetDropShadow(bool v) { dropShadow_ = v; Touch(); }
    plat::TColor ShadowColor() const { return shadowColor_; }
    void SetShadowColor(plat::TColor v) { shadowColor_ = v; Touch(); }
    double ShadowWidth() const { return shadowWidth_; }
    void SetShadowWidth(double v) { shadowWidth_ = v; Touch(); }
    TfrxFrameStyle Style() const { return style_; }
    void SetStyle(TfrxFrameStyle v);
    TfrxFrameTypes Typ() const { return typ_; }
    void SetTyp(TfrxFrameTypes v) { typ_ = v; Touch(); }
    double Width() const { return width_; }
    void SetWidth(double v);

    bool IsPropStored(std::string_view name) const override;
    // Whether two frames look the same (every field and line). Printed objects are compared
    // with the same source frames over and over: two frames found the same and unchanged since
    // are the same again without a look at their fields.
    bool SameAs(const TfrxFrame& other) const
    {
        if (&other == sameAs_.Other && stamp_ == sameAs_.Stamp && other.stamp_ == sameAs_.OtherStamp) return true;
        return CompareLooks(other);
    }
    // Marks a change of the frame or of one of its lines (every setter does).
    void Touch() { stamp_ = NextStamp(); }

private:
    bool CompareLooks(const TfrxFrame& other) const;
    // A number no frame's state had before: frames made or changed get new ones.
    static uint64_t NextStamp();
    uint64_t stamp_ = NextStamp();
    // The frame last found the same as this one, and both frames' stamps then.
    struct TSameAs {
        const TfrxFrame* Other = nullptr;
        uint64_t Stamp = 0;
        uint64_t OtherStamp = 0;
    };
    mutable TSameAs sameAs_;
    mutable std::unique_ptr<TfrxFrameLine> lines_[4];
    plat::TColor color_ = plat::clBlack;
    bool dropShadow_ = false;
    plat::TColor shadowColor_ = plat::clBlack;
    double shadowWidth_ = 4;
    TfrxFrameStyle style_ = TfrxFrameStyles::fsSolid;
    TfrxFrameTypes typ_;
    double width_ = 1;
};

} // namespace report

#include "report/core/model/views/frame.h"

#include <atomic>

namespace report {

void TfrxFrameLine::SetColor(plat::TColor v)
{
    color_ = v;
    if (frame_) frame_->Touch();
}

void TfrxFrameLine::SetStyle(TfrxFrameStyle v)
{
    style_ = v;
    if (frame_) frame_->Touch();
}

void TfrxFrameLine::SetWidth(double v)
{
    width_ = v;
    if (frame_) frame_->Touch();
}

void TfrxFrameLine::Assign(const TfrxFrameLine& source)
{
    SetLook(source.Look());
}

void TfrxFrameLine::SetLook(const TfrxLineLook& look)
{
    color_ = look.Color;
    style_ = look.Style;
    width_ = look.Width;
    if (frame_) frame_->Touch();
}

bool TfrxFrameLine::IsPropStored(std::string_view name) const
{
    if (!frame_) return true;
    if (name == "Color") return color_ != frame_->Color();
    if (name == "Style") return style_ != frame_->Style();
    if (name == "Width") return frxFloatDiffers(width_, frame_->Width());
    return true;
}

uint64_t TfrxFrame::NextStamp()
{
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

TfrxFrame::TfrxFrame() = default;

TfrxFrame::~TfrxFrame() = default;

TfrxFrameLine* TfrxFrame::Line(TSide side) const
{
    std::unique_ptr<TfrxFrameLine>& line = lines_[side];
    if (!line) {
        line = std::make_unique<TfrxFrameLine>(const_cast<TfrxFrame*>(this));
        line->SetLook({color_, style_, width_});
    }
    return line.get();
}

void TfrxFrame::Assign(const TfrxFrame& source)
{
    color_ = source.color_;
    dropShadow_ = source.dropShadow_;
    shadowColor_ = source.shadowColor_;
    shadowWidth_ = source.shadowWidth_;
    style_ = source.style_;
    typ_ = source.typ_;
    width_ = source.width_;
    for (TSide side : {sLeft, sTop, sRight, sBottom})
        if (lines_[side] || source.lines_[side])
            Line(side)->SetLook(source.LineLook(side));
    Touch();
}

void TfrxFrame::SetColor(plat::TColor v)
{
    color_ = v;
    for (auto& line : lines_)
        if (line)
            line->SetColor(v);
    Touch();
}

void TfrxFrame::SetStyle(TfrxFrameStyle v)
{
    style_ = v;
    for (auto& line : lines_)
        if (line)
            line->SetStyle(v);
    Touch();
}

void TfrxFrame::SetWidth(double v)
{
    width_ = v;
    for (auto& line : lines_)
        if (line)
            line->SetWidth(v);
    Touch();
}

bool TfrxFrame::IsPropStored(std::string_view name) const
{
    // A side without its own line object looks like the frame: its line stores nothing.
    if (name == "LeftLine") return lines_[sLeft] != nullptr;
    if (name == "TopLine") return lines_[sTop] != nullptr;
    if (name == "RightLine") return lines_[sRight] != nullptr;
    if (name == "BottomLine") return lines_[sBottom] != nullptr;
    if (name == "ShadowWidth") return frxFloatDiffers(shadowWidth_, 4);
    if (name == "Typ") return typ_ != TfrxFrameTypes();
    if (name == "Width") return frxFloatDiffers(width_, 1);
    return true;
}

bool TfrxFrame::CompareLooks(const TfrxFrame& other) const
{
    if (this == &other) return true;
    if (color_ != other.color_ || dropShadow_ != other.dropShadow_ || shadowColor_ != other.shadowColor_ ||
        frxFloatDiffers(shadowWidth_, other.shadowWidth_) || style_ != other.style_ || typ_ != other.typ_ ||
        frxFloatDiffers(width_, other.width_))
        return false;
    const auto sameSide = [&](TSide side) {
        // Sides without a line of their own look like their frames, which are the same.
        if (!lines_[side] && !other.lines_[side]) return true;
        const TfrxLineLook a = LineLook(side);
        const TfrxLineLook b = other.LineLook(side);
        return a.Color == b.Color && a.Style == b.Style && !frxFloatDiffers(a.Width, b.Width);
    };
    if (!(sameSide(sLeft) && sameSide(sTop) && sameSide(sRight) && sameSide(sBottom))) return false;
    sameAs_ = {&other, stamp_, other.stamp_};
    return true;
}

} // namespace report

#include "report/core/model/views/frame.h"

namespace report {

void TfrxFrameLine::Assign(const TfrxFrameLine& source)
{
    color_ = source.color_;
    style_ = source.style_;
    width_ = source.width_;
}

bool TfrxFrameLine::IsPropStored(std::string_view name) const
{
    if (!frame_) return true;
    if (name == "Color") return color_ != frame_->Color();
    if (name == "Style") return style_ != frame_->Style();
    if (name == "Width") return frxFloatDiffers(width_, frame_->Width());
    return true;
}

TfrxFrame::TfrxFrame()
{
    for (auto& line : lines_)
        line = std::make_unique<TfrxFrameLine>(this);
}

TfrxFrame::~TfrxFrame() = default;

void TfrxFrame::Assign(const TfrxFrame& source)
{
    color_ = source.color_;
    dropShadow_ = source.dropShadow_;
    shadowColor_ = source.shadowColor_;
    shadowWidth_ = source.shadowWidth_;
    style_ = source.style_;
    typ_ = source.typ_;
    width_ = source.width_;
    for (int i = 0; i < 4; ++i)
        lines_[i]->Assign(*source.lines_[i]);
}

void TfrxFrame::SetColor(plat::TColor v)
{
    color_ = v;
    for (auto& line : lines_)
        line->SetColor(v);
}

void TfrxFrame::SetStyle(TfrxFrameStyle v)
{
    style_ = v;
    for (auto& line : lines_)
        line->SetStyle(v);
}

void TfrxFrame::SetWidth(double v)
{
    width_ = v;
    for (auto& line : lines_)
        line->SetWidth(v);
}

bool TfrxFrame::IsPropStored(std::string_view name) const
{
    if (name == "ShadowWidth") return frxFloatDiffers(shadowWidth_, 4);
    if (name == "Typ") return typ_ != TfrxFrameTypes();
    if (name == "Width") return frxFloatDiffers(width_, 1);
    return true;
}

bool TfrxFrame::SameAs(const TfrxFrame& other) const
{
    if (color_ != other.color_ || dropShadow_ != other.dropShadow_ || shadowColor_ != other.shadowColor_ ||
        frxFloatDiffers(shadowWidth_, other.shadowWidth_) || style_ != other.style_ || typ_ != other.typ_ ||
        frxFloatDiffers(width_, other.width_))
        return false;
    for (int i = 0; i < 4; ++i) {
        const auto& a = *lines_[i];
        const auto& b = *other.lines_[i];
        if (a.Color() != b.Color() || a.Style() != b.Style() || frxFloatDiffers(a.Width(), b.Width())) return false;
    }
    return true;
}

} // namespace report

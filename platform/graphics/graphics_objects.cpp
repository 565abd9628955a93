#include "platform/graphics/graphics_objects.h"

#include <QFontMetricsF>
#include <array>
#include <cmath>

#include "platform/graphics/bitmap.h"
#include "platform/rtl/sysutils.h"

namespace plat {

void TGraphicsObject::Changed()
{
    if (OnChange) OnChange(*this);
}


// ---- TFont ----

TFont::TFont() = default;

void TFont::Assign(const TFont& Source)
{
    if (&Source == this) return;
    charset_ = Source.charset_;
    color_ = Source.color_;
    height_ = Source.height_;
    name_ = Source.name_;
    pitch_ = Source.pitch_;
    style_ = Source.style_;
    escapement_ = Source.escapement_;
    Changed();
}

void TFont::SetCharset(int v) { SetField(charset_, v); }
void TFont::SetColor(TColor v) { SetField(color_, v); }
void TFont::SetHeight(int v) { SetField(height_, v); }
void TFont::SetName(const std::string& v) { SetField(name_, v); }
void TFont::SetPitch(TFontPitch v) { SetField(pitch_, v); }
void TFont::SetStyle(TFontStyles v) { SetField(style_, v); }
void TFont::SetEscapement(int v) { SetField(escapement_, v); }

int TFont::Size() const { return -MulDiv(height_, 72, kScreenPixelsPerInch); }

void TFont::SetSize(int v) { SetHeight(-MulDiv(v, kScreenPixelsPerInch, 72)); }

QFont TFont::ToQFont() const
{
    QFont f(QString::fromStdString(name_));
    f.setStyleStrategy(QFont::NoAntialias);
    f.setBold(style_.testFlag(fsBold));
    f.setItalic(style_.testFlag(fsItalic));
    f.setUnderline(style_.testFlag(fsUnderline));
    f.setStrikeOut(style_.testFlag(fsStrikeOut));
    if (pitch_ == fpFixed) {
        f.setFixedPitch(true);
        f.setStyleHint(QFont::TypeWriter, QFont::NoAntialias);
    }
    int pixels = 11;
    if (height_ < 0) {
        pixels = -height_;
    } else if (height_ > 0) {
        // A positive height is the whole cell; find the em that gives that cell.
        QFont probe = f;
        probe.setPixelSize(100);
        const QFontMetricsF m(probe);
        const double cellPer100 = m.ascent() + m.descent();
        pixels = cellPer100 > 0 ? static_cast<int>(std::lround(height_ * 100.0 / cellPer100)) : height_;
    }
    f.setPixelSize(std::max(1, pixels));
    return f;
}

// ---- TPen ----

void TPen::Assign(const TPen& Source)
{
    if (&Source == this) return;
    color_ = Source.color_;
    mode_ = Source.mode_;
    style_ = Source.style_;
    width_ = Source.width_;
    Changed();
}

void TPen::SetColor(TColor v) { SetField(color_, v); }
void TPen::SetMode(TPenMode v) { SetField(mode_, v); }
void TPen::SetStyle(TPenStyle v) { SetField(style_, v); }
void TPen::SetWidth(int v) { SetField(width_, std::max(1, v)); }

// ---- TBrush ----

TBrush::TBrush() = default;
TBrush::~TBrush() = default;

void TBrush::Assign(const TBrush& Source)
{
    if (&Source == this) return;
    color_ = Source.color_;
    style_ = Source.style_;
    if (Source.bitmap_) {
        bitmap_ = std::make_unique<TBitmap>();
        bitmap_->Assign(*Source.bitmap_);
    } else {
        bitmap_.reset();
    }
    Changed();
}

void TBrush::SetColor(TColor v)
{
    if (color_ == v && style_ != bsClear) return;
    color_ = v;
    if (style_ == bsClear) style_ = bsSolid;
    Changed();
}

void TBrush::SetStyle(TBrushStyle v) { SetField(style_, v); }

void TBrush::SetBitmap(const TBitmap* v)
{
    if (!v && !bitmap_) return;
    if (v) {
        bitmap_ = std::make_unique<TBitmap>();
        bitmap_->Assign(*v);
    } else {
        bitmap_.reset();
    }
    Changed();
}

// ---- pen modes ----

namespace {
constexpr std::array<int, 16> kPenModeRop2 = {
    R2_BLACK, R2_WHITE, R2_NOP, R2_NOT, R2_COPYPEN, R2_NOTCOPYPEN, R2_MERGEPENNOT, R2_MASKPENNOT,
    R2_MERGENOTPEN, R2_MASKNOTPEN, R2_MERGEPEN, R2_NOTMERGEPEN, R2_MASKPEN, R2_NOTMASKPEN,
    R2_XORPEN, R2_NOTXORPEN,
};
} // namespace

int PenModeToRop2(TPenMode mode)
{
    const int i = static_cast<int>(mode);
    return i >= 0 && i < 16 ? kPenModeRop2[static_cast<size_t>(i)] : R2_COPYPEN;
}

TPenMode Rop2ToPenMode(int rop2)
{
    for (size_t i = 0; i < kPenModeRop2.size(); ++i)
        if (kPenModeRop2[i] == rop2) return static_cast<TPenMode>(i);
    return pmCopy;
}

} // namespace plat

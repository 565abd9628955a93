#include "report/export/matrix/iem_items.h"

namespace report {

TfrxIEMStyle::TfrxIEMStyle() : Font(std::make_unique<plat::TFont>()), DisplayFormat(std::make_unique<TfrxFormat>()) {}

TfrxIEMStyle::~TfrxIEMStyle() = default;

void TfrxIEMStyle::CopyFrom(const TfrxIEMStyle& source)
{
    Font->Assign(*source.Font);
    Color = source.Color;
    HAlign = source.HAlign;
    VAlign = source.VAlign;
    LineSpacing = source.LineSpacing;
    GapX = source.GapX;
    GapY = source.GapY;
    ParagraphGap = source.ParagraphGap;
    CharSpacing = source.CharSpacing;
    WordBreak = source.WordBreak;
    WordWrap = source.WordWrap;
    Rotation = source.Rotation;
    BrushStyle = source.BrushStyle;
    DisplayFormat->Assign(*source.DisplayFormat);
    FrameSides = source.FrameSides;
    FrameLineWidth = source.FrameLineWidth;
    FrameLineColor = source.FrameLineColor;
    FrameLineStyle = source.FrameLineStyle;
    TextCharset = source.TextCharset;
}

bool TfrxIEMStyle::SameAs(const TfrxIEMStyle& o) const
{
    const TfrxFormat& f = *DisplayFormat;
    const TfrxFormat& of = *o.DisplayFormat;
    return Font->Size() == o.Font->Size() && HAlign == o.HAlign && VAlign == o.VAlign &&
           Font->Color() == o.Font->Color() && Font->Name() == o.Font->Name() && Font->Style() == o.Font->Style() &&
           FrameSides == o.FrameSides && FrameLineWidth == o.FrameLineWidth && FrameLineColor == o.FrameLineColor &&
           FrameLineStyle == o.FrameLineStyle && Color == o.Color && f.Kind() == of.Kind() &&
           f.DecimalSeparator == of.DecimalSeparator && f.FormatStr == of.FormatStr && LineSpacing == o.LineSpacing &&
           GapX == o.GapX && GapY == o.GapY && ParagraphGap == o.ParagraphGap && CharSpacing == o.CharSpacing &&
           TextCharset == o.TextCharset && WordBreak == o.WordBreak && Rotation == o.Rotation &&
           WordWrap == o.WordWrap && BrushStyle == o.BrushStyle;
}

TfrxIEMObject::TfrxIEMObject() = default;

TfrxIEMObject::~TfrxIEMObject() = default;

plat::TMetafile& TfrxIEMObject::Metafile()
{
    if (!metafile_)
        metafile_ = std::make_unique<plat::TMetafile>();
    return *metafile_;
}

void TfrxIEMObject::TakePicture(TfrxIEMObject& source)
{
    Bitmap = std::move(source.Bitmap);
    metafile_ = std::move(source.metafile_);
}

} // namespace report

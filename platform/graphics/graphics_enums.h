#pragma once
// Enumerations of the drawing objects, published through Qt's meta-object system so fonts, pens
// and brushes stream and show in the object inspector like any other property object.
#include <QObject>

namespace plat {
namespace gfx {
Q_NAMESPACE

enum TFontStyle { fsBold = 0x1, fsItalic = 0x2, fsUnderline = 0x4, fsStrikeOut = 0x8 };
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_FLAG_NS(TFontStyles)

enum TFontPitch { fpDefault, fpVariable, fpFixed };
Q_ENUM_NS(TFontPitch)

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
Q_ENUM_NS(TPenStyle)

// Raster operations of the pen (and of the brush of filled shapes); PenModeToRop2 gives the
// binary raster-operation code each stands for.
enum TPenMode {
    pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
    pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};
Q_ENUM_NS(TPenMode)

enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
Q_ENUM_NS(TBrushStyle)

enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
Q_ENUM_NS(TPixelFormat)

enum TTransparentMode { tmAuto, tmFixed };
Q_ENUM_NS(TTransparentMode)

} // namespace gfx

using namespace gfx;

} // namespace plat

Q_DECLARE_OPERATORS_FOR_FLAGS(plat::gfx::TFontStyles)

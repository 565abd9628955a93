#pragma once
// Enumerations of the control library's drawing objects and controls, published through Qt's
// meta-object system (the stored ordinal is the position in the list).
#include <QObject>

namespace kvc {
namespace kvcgfx {
Q_NAMESPACE

enum TKvcBevelStyle { bvNone, bvLowered, bvRaised, bvFrameLowered, bvFrameRaised, bvNormal, bvShadow };
Q_ENUM_NS(TKvcBevelStyle)
enum TKvcBevelMode { bmCustom, bmStandard, bmEdge, bmWindows };
Q_ENUM_NS(TKvcBevelMode)
enum TKvcBorderStyle {
    lsNone, lsSingle, lsLowered, lsRaised, lsRaisedspb, lsLoweredspb, lsRaisedExt, lsLoweredExt,
    lsFrameInset, lsFrameOffset, lsWindowBorder, lsSingleRaised, lsSingleLowered, lsDoubleRaised,
    lsDoubleLowered
};
Q_ENUM_NS(TKvcBorderStyle)
enum TKvcEdgeStyle {
    etRaisedInner, etRaisedOuter, etSunkenInner, etSunkenOuter, etBump, etEtched, etRaised, etSunken
};
Q_ENUM_NS(TKvcEdgeStyle)
// A set: bit n = value n.
enum TKvcFrameSide { fsBottom = 0x1, fsLeft = 0x2, fsRight = 0x4, fsTop = 0x8 };
Q_DECLARE_FLAGS(TKvcFrameSides, TKvcFrameSide)
Q_FLAG_NS(TKvcFrameSides)
enum TKvcAlignment {
    agTopLeft, agTopCenter, agTopRight, agCenterLeft, agCenter, agCenterRight, agBottomLeft,
    agBottomCenter, agBottomRight
};
Q_ENUM_NS(TKvcAlignment)
enum TKvcTextArrange { taLeft, taLeftTop, taRight, taRightTop, taTop, taTopLeft, taBottom, taBottomLeft };
Q_ENUM_NS(TKvcTextArrange)
enum TKvcArrowPosition { apRightText, apLeftText, apRightGlyph, apLeftGlyph };
Q_ENUM_NS(TKvcArrowPosition)
enum TKvcGradientStyle {
    gstHorizontal, gstVertical, gstSquare, gstElliptic, gstTopLeft, gstTopRight, gstBottomLeft,
    gstBottomRight
};
Q_ENUM_NS(TKvcGradientStyle)
enum TKvcThreeDStyle {
    tdNone, tdSunken, tdRaised, tdSunkenShadow, tdRaisedShadow, tdPColorSunken, tdPColorRaised, tdShadow
};
Q_ENUM_NS(TKvcThreeDStyle)
enum TKvcDisabledStyle { dsAuto, dsStandard, ds3d, dsNone };
Q_ENUM_NS(TKvcDisabledStyle)
enum TKvcFillStyle { sfNone, sfBrushBitmap, sfBrush, sfBitmap, sfBitmapList, sfGradient };
Q_ENUM_NS(TKvcFillStyle)
enum TKvcTileMode { tmNone, tmCenter, tmStretch, tmTile };
Q_ENUM_NS(TKvcTileMode)
enum TKvcFillOption { foFillInner = 0x1, foQuickDraw = 0x2, foGrUseBitmap = 0x4 };
Q_DECLARE_FLAGS(TKvcFillOptions, TKvcFillOption)
Q_FLAG_NS(TKvcFillOptions)
enum TKvcBitmapStyle {
    sbNone, sbAutosize, sbCenter, sbStretch, sbTile, sbKeepAspRatio, sbKeepWidth, sbKeepHeight
};
Q_ENUM_NS(TKvcBitmapStyle)
enum TKvcUserButtonStyle {
    ubsAutoDetect, ubsWin31, ubsWin40, ubsDelphi, ubsDelphiFlat, ubsFlat, ubsFlatUnColored,
    ubsNavigator, ubsExplorer, ubsExplorerColored, ubsIntegrated
};
Q_ENUM_NS(TKvcUserButtonStyle)
enum TKvcMeterDirection { mdHorizontal, mdVertical, mdHorizontalReverse, mdVerticalReverse };
Q_ENUM_NS(TKvcMeterDirection)
enum TKvcMeterTextOptions { toNoText, toCaption, toPercent };
Q_ENUM_NS(TKvcMeterTextOptions)
enum TKvcPaintMode { pcNone, pcControl, pcOwnerDraw };
Q_ENUM_NS(TKvcPaintMode)
enum TKvcJumpModes { jmInternet, jmApplication, jmNone, jmCustom };
Q_ENUM_NS(TKvcJumpModes)
enum TKvcLabelOption { loPathEllipsis = 0x1, loEndEllipsis = 0x2, loEditControl = 0x4 };
Q_DECLARE_FLAGS(TKvcLabelOptions, TKvcLabelOption)
Q_FLAG_NS(TKvcLabelOptions)
// Text alignment of meters.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
Q_ENUM_NS(TAlignment)

} // namespace kvcgfx

using namespace kvcgfx;

} // namespace kvc

Q_DECLARE_OPERATORS_FOR_FLAGS(kvc::kvcgfx::TKvcFrameSides)
Q_DECLARE_OPERATORS_FOR_FLAGS(kvc::kvcgfx::TKvcFillOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(kvc::kvcgfx::TKvcLabelOptions)

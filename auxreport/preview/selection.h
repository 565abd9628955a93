#pragma once
// What the preview and the designers share for a selection of rectangles: the resize handles
// (numbered 0 top-left, 1 top-middle, 2 top-right, 3 right-middle, 4 bottom-right,
// 5 bottom-middle, 6 bottom-left, 7 left-middle), their hit test and edge changes, the design
// grid, and the snapping and alignment enumerations.
//
// Handles are an overlay: the surface draws them last in its paint event, so nothing has to be
// saved and restored under them.
#include <QObject>
#include <QPixmap>
#include <QRegion>
#include <cstdint>
#include <functional>

#include "platform/graphics/types.h"

class QImage;
class QPainter;

namespace auxreport {

class TprSelectionEnums {
    Q_GADGET
public:
    enum TprStuckMode : uint8_t { prsmDisabled, prsmAlways, prsmCtrlButton };
    Q_ENUM(TprStuckMode)
    enum TprPreviewStuckOption { prpsoStuckOver = 1 };
    Q_DECLARE_FLAGS(TprPreviewStuckOptionsSet, TprPreviewStuckOption)
    Q_FLAG(TprPreviewStuckOptionsSet)
    enum TprAlignActionCode : uint8_t {
        aacHToLeft,
        aacHToRight,
        aacVToTop,
        aacVToBottom,
        aacHCenters,
        aacVCenters,
        aacHCenterInWindow,
        aacVCenterInWindow,
        aacWToSmall,
        aacWToLarge,
        aacHToSmall,
        aacHToLarge,
        aacAlignToGridLeftTop,
        aacAlignToGridAll,
        aacHSpaceEqually,
        aacVSpaceEqually
    };
    Q_ENUM(TprAlignActionCode)
};
Q_DECLARE_OPERATORS_FOR_FLAGS(TprSelectionEnums::TprPreviewStuckOptionsSet)

using TprStuckMode = TprSelectionEnums::TprStuckMode;
using TprAlignActionCode = TprSelectionEnums::TprAlignActionCode;
using TprPreviewStuckOptionsSet = TprSelectionEnums::TprPreviewStuckOptionsSet;

// The code of an alignment action named "a" + code without "aac" (aHToLeft); -1 when none.
int prAlignActionCodeByName(const std::string& actionName);

// Resize mask of a prepared page's object: every handle.
constexpr uint8_t kprAllHandles = 255;

// Paints the eight handles of every selected rectangle; the first rectangle's in blue.
class TprSelectionDrawObject {
public:
    std::function<int()> OnGetCount;
    std::function<plat::TRect(int index)> OnGetRect;
    std::function<uint8_t(int index)> OnGetResizeMask;

    // Draws the handles of the rectangles that meet the region (all when the region is empty).
    void Paint(QPainter& painter, const QRegion& region) const;
    // Draws the same pixels into a 32-bit image by writing them directly, only within the region
    // (the whole image when the region is empty).
    void PaintInto(QImage& image, const QRegion& region) const;
    // The area the handles of a rectangle cover (for repainting them).
    static QRegion HandlesRegion(const plat::TRect& rect);
    // The bounds of that area.
    static QRect HandlesBounds(const plat::TRect& rect);
};

// The handle points of a rectangle made inclusive (for drawing).
void prGetHandlePoints(const plat::TRect& rect, plat::TPoint points[8]);
bool prIsPointInHandle(int px, int py, int hx, int hy);
// The first handle of the rectangle (taken as it is) that holds the point.
bool prFindResizeHandle(int x, int y, const plat::TRect& rect, int& handle);
// Edge changes for a drag of a handle by (dx + correctionX, dy + correctionY).
void prGetResizeHandleDeltas(int dx, int dy, int handle, int& dTop, int& dLeft, int& dBottom, int& dRight,
                             int correctionX, int correctionY);
// The edges a handle moves: bit 0 left, 1 top, 2 right, 3 bottom; -1 (a move) gives all four.
int prHandleEdgeMask(int handle);
// (value div step) * step, truncating toward zero.
int prTruncToStep(int value, int step);

// The grid pattern: white, one black pixel at (0, 0) of each step x step tile. A null pixmap
// for a step below 1.
QPixmap prCreateGridBitmap(int stepX, int stepY);
// Fills the region with the grid whose tiles start at (orgX, orgY).
void prPaintGrid(QPainter& painter, const QRegion& region, const QPixmap& bitmap, int orgX, int orgY);

} // namespace auxreport

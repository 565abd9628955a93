#pragma once
// Small types the designer panels and their design boxes share: the snapping options, the mouse
// operations of the design box and the update record of the editing commands.
#include <QObject>
#include <QRegion>
#include <cstdint>

#include "auxreport/designer/update_region.h"

namespace auxreport {

class TprDesignerEnums {
    Q_GADGET
public:
    enum TprStuckOption { prsoStuckToBands = 1, prsoStuckToObjects = 2, prsoStuckOver = 4 };
    Q_DECLARE_FLAGS(TprStuckOptionsSet, TprStuckOption)
    Q_FLAG(TprStuckOptionsSet)
    // What the mouse is doing on the design box; one operation at a time.
    enum TprDesignerMouseState : uint8_t { msIdle, msSelectRect, msResize, msLink, msDrag, msInsertRect };
    Q_ENUM(TprDesignerMouseState)
};
Q_DECLARE_OPERATORS_FOR_FLAGS(TprDesignerEnums::TprStuckOptionsSet)

using TprStuckOptionsSet = TprDesignerEnums::TprStuckOptionsSet;
using TprDesignerMouseState = TprDesignerEnums::TprDesignerMouseState;

class TprDesignComponent;

// The area a command changed, gathered between BeginUpdate and EndUpdate of the design box, and
// what EndUpdate then tells once for the whole command: that the template changed, and the last
// component moved and the last one resized.
struct TprDesignerUpdate {
    TprUpdateRegion Region;
    int Flags = 0;
    bool TemplateChanged = false;
    TprDesignComponent* Dragged = nullptr;
    TprDesignComponent* Resized = nullptr;
};
constexpr int kprUpdateObjects = 2; // report objects changed: the region is repainted
constexpr int kprUpdateBands = 4;   // bands changed: the page arranges its bands, all is repainted

// Resize-handle masks: the sides of the eight handles (0 top-left, clockwise).
constexpr uint8_t kprLeftHandles = 193;
constexpr uint8_t kprTopHandles = 7;
constexpr uint8_t kprRightHandles = 28;
constexpr uint8_t kprBottomHandles = 112;

} // namespace auxreport

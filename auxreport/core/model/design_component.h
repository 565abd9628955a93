#pragma once
// The common base of report objects and bands: the design-time operations the designer and the
// editable preview call. The defaults allow nothing and change nothing.
#include <cstdint>

#include "auxreport/core/model/component_stream.h"
#include "platform/component/component.h"

class QMenu;

namespace auxreport {

class TprDesignComponent : public plat::TComponent, public IprStreamable {
    Q_OBJECT
public:
    using plat::TComponent::TComponent;

    // Bits 0-7: the eight resize handles, clockwise from the top-left corner.
    virtual uint8_t DsgnAllowResizeHandles() const { return 0; }
    // Draggable edges: 1 left, 2 top, 4 right, 8 bottom.
    virtual uint8_t DsgnAllowResizeSides() const { return 0; }
    virtual bool DsgnAllowDrag() const { return false; }
    virtual bool DsgnAllowInplaceEdit() const { return false; }
    virtual bool DsgnAllowLinkWith(const TprDesignComponent* other) const
    {
        (void)other;
        return false;
    }
    virtual bool DsgnIsTransparent() const { return false; }
    virtual void DsgnAddLink(TprDesignComponent* other, int linkType, bool& changed)
    {
        (void)other, (void)linkType, (void)changed;
    }
    virtual void DsgnMove(int dx, int dy, bool& changed) { (void)dx, (void)dy, (void)changed; }
    virtual void DsgnResize(int dTop, int dLeft, int dBottom, int dRight, bool& changed)
    {
        (void)dTop, (void)dLeft, (void)dBottom, (void)dRight, (void)changed;
    }
    // Frees the component.
    virtual void DsgnDelete() { delete this; }
    virtual void DsgnDefinePopupMenu(QMenu* menu) { (void)menu; }
};

} // namespace auxreport

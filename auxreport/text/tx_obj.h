#pragma once
// What the objects of text reports share: the start of their first pass, and drawing a placed
// record into the text device.
#include "auxreport/core/generation/report_obj.h"
#include "auxreport/text/tx_device.h"

namespace auxreport {

class TprTxReport;

// The designer's cell font: point size, face name and the cell in pixels.
struct TprTxCellFont {
    int Size = 14;
    std::string Name = "Courier New";
    int CharWidth = 0, CharHeight = 0;
};
// The cell font of that point size in the default face (14 points for 0), measured on screen.
TprTxCellFont prTxDesignCellFont(int pointSize);

// A record of a text object placed on a prepared page draws its chosen version into the device
// at its cell rectangle (relative to the page).
class IprTxDeviceDrawable {
public:
    virtual ~IprTxDeviceDrawable() = default;
    virtual void DrawToDevice(TprTextDevice& device, const TprTxCellRect& rect) = 0;
};

class TprTxObj : public TprObj {
    Q_OBJECT
public:
    using TprObj::TprObj;
    // The text report the object belongs to, or nullptr.
    TprTxReport* TxReport() const;
    // The design-time look; param is the point size of the designer's cell font.
    void DrawDesign(QPainter* painter, int param, const QRect& rect) override;
    // The kind's painting into the rectangle (pixels) with the designer's cell font.
    virtual void DrawDesignCells(QPainter& painter, const TprTxCellFont& font, const QRect& rect) = 0;
};

// The rectangle of a record.
inline TprTxCellRect prTxRecRect(const TprObjRec& rec)
{
    return {rec.Left, rec.Top, rec.Right, rec.Bottom};
}

} // namespace auxreport

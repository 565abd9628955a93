#pragma once
// What the objects of text reports share: the start of their first pass, and drawing a placed
// record into the text device.
#include "auxreport/core/generation/report_obj.h"
#include "auxreport/text/tx_device.h"

namespace auxreport {

class TprTxReport;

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
};

// The rectangle of a record.
inline TprTxCellRect prTxRecRect(const TprObjRec& rec)
{
    return {rec.Left, rec.Top, rec.Right, rec.Bottom};
}

} // namespace auxreport

#pragma once
// The drawing base of the banded report's objects: a version placed on a prepared page keeps
// its rectangle there (DrawRect, screen pixels) and the preview user data of its record, and
// draws itself; the record puts a copy of its chosen version on the page.
#include <QObject>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "auxreport/core/model/obj_rec.h"
#include "auxreport/core/model/preview_user_data.h"
#include "auxreport/core/generation/report_obj.h"
#include "platform/graphics/types.h"

namespace plat {
class TCanvas;
}

namespace auxreport {

class TprCustomReport;
class TprEndPage;

// One occurrence of the text the preview looks for: its rectangle in device pixels.
struct TprFindText {
    plat::TRect Rect;
};

// What the preview's find command asks of drawing: mode 0 nothing, 1 highlight every
// occurrence of Text, 2 highlight and record them in Found.
struct TprDrawFindInfo {
    uint8_t Mode = 0;
    std::string Text;
    bool MatchCase = false;
    std::vector<TprFindText> Found;
};

// The drawing context of every object version.
struct TprDrawInfo {
    double ZoomX = 1, ZoomY = 1;
    double PaperScaleX = 1, PaperScaleY = 1;
    double Reserved1 = 0, Reserved2 = 0;
    bool Printing = false;
    TprCustomReport* Report = nullptr;
    TprDrawFindInfo* FindInfo = nullptr;
};

class TprExObjRecVersion : public TprObjRecVersion, public IprStreamable {
    Q_OBJECT
public:
    explicit TprExObjRecVersion(plat::TCollection* collection = nullptr) : TprObjRecVersion(collection) {}

    TprPreviewUserData* PreviewUserData = nullptr; // owned by the report
    plat::TRect DrawRect;

    void Assign(const TprObjRecVersion* source) override;
    bool SameApartFromPlainData(const TprObjRecVersion& other) const override;
    // "DrawRect" (16 bytes, only when not all 0) and "PreviewUserData" (class name and data).
    void DefineProperties(TprPropertyDefiner& definer) override;
    void ScaleDrawRect(int screenX, int storedX, int screenY, int storedY);
    plat::TRect GetScaledDrawRect(const TprDrawInfo& info) const;
    // The user data read from a prepared report, for the report to own.
    std::unique_ptr<TprPreviewUserData> TakeLoadedUserData() { return std::move(loadedUserData_); }
    virtual void Draw(plat::TCanvas& canvas, const TprDrawInfo& info) = 0;
    virtual void InitDefaults() = 0;

private:
    std::unique_ptr<TprPreviewUserData> loadedUserData_; // read from a prepared report
};

class TprExObjRec : public TprObjRec {
    Q_OBJECT
public:
    using TprObjRec::TprObjRec;
    // The chosen version, when visible, with the record's user data and the rectangle, for a
    // prepared page; nullptr otherwise. The version leaves the record (the third pass frees
    // the record afterwards).
    std::unique_ptr<TprExObjRecVersion> TakeForEndPage(const plat::TRect& rect);
};

class TprExObj : public TprObj {
    Q_OBJECT
public:
    using TprObj::TprObj;
};

} // namespace auxreport

#pragma once
// The image-list button: a graphic push button whose whole face is a picture of an image list,
// one picture per button state, and which reacts to the mouse only where that picture is not of
// the face transparent colour. It shares the engine of the speed buttons (states, mouse, group,
// drop-down, glyph and caption).
//
// Form data besides the published properties (after the base control's "Internal"):
//   "ButtonFace"             the face list as a default-list reference, when it is one
//   "ButtonFaceIndices"      read only (older data): 7 pairs (list index, image index) as int32
//   "ButtonFaceIndicesNew"   14 int32: the list indexes of states 0..6, then their image indexes
//   "ButtonFaceIndices7"     2 int32: list index and image index of state 7 (disabled latched)
//   "ButtonFaceTransCol"     read only (older data): int32 face transparent colour
//   "ButtonFaceTransColNew"  the face transparent colour, 4 bytes little-endian
#include "controls/kvcbtn.h"

#include <array>
#include <utility>

namespace kvc {

// A persistent class without properties; nothing sets the button's field.
class TKvcButtonFace : public QObject {
    Q_OBJECT
};

class TKvcCustomMMButton : public TKvcBaseGraphicButton {
    Q_OBJECT
    Q_PROPERTY(bool AllowAllUp READ AllowAllUp WRITE SetAllowAllUp)
    Q_PROPERTY(bool AllowMouseOver READ AllowMouseOver WRITE SetAllowMouseOver)
    Q_PROPERTY(bool AllowTransparency READ AllowTransparency WRITE SetAllowTransparency)
    Q_PROPERTY(kvc::kvcgfx::TKvcBitmapStyle ButtonFaceStyle READ ButtonFaceStyle WRITE SetButtonFaceStyle)
    Q_PROPERTY(int CaptionDown READ CaptionDown WRITE SetCaptionDown)
    Q_PROPERTY(bool ForceTransparent READ ForceTransparent WRITE SetForceTransparent)
    Q_PROPERTY(int GroupIndex READ GroupIndex WRITE SetGroupIndex)
    Q_PROPERTY(bool QuickDraw READ QuickDraw WRITE SetQuickDraw)
    Q_PROPERTY(bool Pressed READ Pressed WRITE SetPressed)
    Q_PROPERTY(int DropDownIndent READ DropDownIndent WRITE SetDropDownIndent)
    Q_PROPERTY(bool DropDownRight READ DropDownRight WRITE SetDropDownRight)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_CLASSINFO("Default.AllowAllUp", "false")
    Q_CLASSINFO("Default.AllowTransparency", "true")
    Q_CLASSINFO("Default.ButtonFaceStyle", "sbNone")
    Q_CLASSINFO("Default.CaptionDown", "1")
    Q_CLASSINFO("Default.ForceTransparent", "true")
    Q_CLASSINFO("Default.GroupIndex", "0")
    Q_CLASSINFO("Default.QuickDraw", "false")
    Q_CLASSINFO("Default.Pressed", "false")
    Q_CLASSINFO("Default.DropDownIndent", "0")
    Q_CLASSINFO("Default.DropDownRight", "false")
    Q_CLASSINFO("Default.Transparent", "false")

public:
    explicit TKvcCustomMMButton(QWidget* Parent = nullptr);
    ~TKvcCustomMMButton() override;

    TKvcButtonFace* ButtonFace() const { return nullptr; }
    TKvcBitmapStyle ButtonFaceStyle() const { return faceStyle_; }
    void SetButtonFaceStyle(TKvcBitmapStyle Value);
    TKvcCustomImageList* ButtonFaceImageList() const { return faceList_; }
    void SetButtonFaceImageList(TKvcCustomImageList* Value);
    int CaptionDown() const { return captionDown_; }
    // Shows at the next repaint.
    void SetCaptionDown(int Value) { captionDown_ = Value; }
    bool ForceTransparent() const { return forceTransparent_; }
    void SetForceTransparent(bool Value);
    bool QuickDraw() const { return quickDraw_; }
    void SetQuickDraw(bool Value);

    // The picture (list index, image index) of a button state 0..7.
    std::pair<int, int> FaceIndices(uint8_t State) const { return pairs_.at(State); }
    void SetFaceIndices(uint8_t State, int ListIndex, int ImageIndex);
    TColor FaceTransparentColor() const { return faceTransColor_; }
    void SetFaceTransparentColor(TColor Value) { faceTransColor_ = Value; }
    // The area the face picture covered at the last paint.
    TRect FaceRect() const { return faceRect_; }

    virtual void FaceListChanged(QObject* Sender) { ControlChanged(); }
    bool WantsPlainPaint() const override { return !faceList_; }
    bool HitTest(int X, int Y) const override;
    void DeclareExtraProperties(TKvcFiler& Filer) override;

protected:
    void PaintClientArea(TCanvas& Canvas) override;
    bool IsImageListButton() const override { return true; }

private:
    bool HasPicture(std::pair<int, int> Pair) const;
    // The pair the state paints with (falling back to state 0 or 4); false when none.
    bool PaintPair(std::pair<int, int>& Pair) const;
    uint16_t FaceFlags() const;
    void ReadIndices(plat::TStream& Stream, bool Regrouped);
    void WriteIndices(plat::TStream& Stream);

    TKvcBitmapStyle faceStyle_ = sbNone;
    QPointer<TKvcCustomImageList> faceList_;
    QMetaObject::Connection faceListGone_;
    TKvcChangeLink faceLink_;
    int captionDown_ = 1;
    bool forceTransparent_ = true, quickDraw_ = false;
    std::array<std::pair<int, int>, 8> pairs_{};
    TColor faceTransColor_ = 0xFFFFFF;
    TRect faceRect_;
};

} // namespace kvc

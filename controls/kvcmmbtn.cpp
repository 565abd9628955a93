#include "controls/kvcmmbtn.h"

namespace kvc {

using namespace plat;

TKvcCustomMMButton::TKvcCustomMMButton(QWidget* Parent) : TKvcBaseGraphicButton(Parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    faceLink_.OnChange = [this](QObject* Sender) { FaceListChanged(Sender); };
}

TKvcCustomMMButton::~TKvcCustomMMButton()
{
    if (faceList_)
        faceList_->UnRegisterChanges(&faceLink_);
}

void TKvcCustomMMButton::SetButtonFaceImageList(TKvcCustomImageList* Value)
{
    if (faceList_) {
        faceList_->UnRegisterChanges(&faceLink_);
        disconnect(faceListGone_);
    }
    faceList_ = Value;
    if (Value) {
        Value->RegisterChanges(&faceLink_);
        faceListGone_ = connect(Value, &QObject::destroyed, this, [this] {
            faceList_ = nullptr;
            faceLink_.Sender = nullptr;
            FaceListChanged(nullptr);
        });
    }
    FaceListChanged(Value);
}

void TKvcCustomMMButton::SetButtonFaceStyle(TKvcBitmapStyle Value)
{
    if (Value == faceStyle_)
        return;
    faceStyle_ = Value;
    update();
}

void TKvcCustomMMButton::SetForceTransparent(bool Value)
{
    if (Value == forceTransparent_)
        return;
    forceTransparent_ = Value;
    update();
}

void TKvcCustomMMButton::SetQuickDraw(bool Value)
{
    if (Value == quickDraw_)
        return;
    quickDraw_ = Value;
    update();
}

void TKvcCustomMMButton::SetFaceIndices(uint8_t State, int ListIndex, int ImageIndex)
{
    pairs_.at(State) = {ListIndex, ImageIndex};
    update();
}

bool TKvcCustomMMButton::HasPicture(std::pair<int, int> Pair) const
{
    return faceList_ && faceList_->IsValidImage(Pair.first, Pair.second);
}

bool TKvcCustomMMButton::PaintPair(std::pair<int, int>& Pair) const
{
    const uint8_t state = State();
    if (state > bsDisabledLatched)
        return false;
    Pair = pairs_[state];
    if (HasPicture(Pair))
        return true;
    switch (state) {
    case bsDisabled:
    case bsHot:
    case 5: Pair = pairs_[bsUp]; return true;
    case bsLatched:
    case bsPushed:
    case bsDropped:
    case bsDisabledLatched: Pair = pairs_[bsPushed]; return true;
    default: return false; // up: nothing at all
    }
}

uint16_t TKvcCustomMMButton::FaceFlags() const
{
    uint16_t flags = quickDraw_ ? 0 : dbRealizePalette;
    switch (faceStyle_) {
    case sbCenter: flags |= dbCenter; break;
    case sbStretch: flags |= dbStretch; break;
    case sbTile: flags |= dbTile; break;
    case sbKeepAspRatio: flags |= dbStretch | dbFitHeight | dbFitWidth; break;
    case sbKeepWidth: flags |= dbStretch | dbFitHeight; break;
    case sbKeepHeight: flags |= dbStretch | dbFitWidth; break;
    default: break;
    }
    return flags;
}

void TKvcCustomMMButton::PaintClientArea(TCanvas& Canvas)
{
    if (Loading())
        return;
    faceRect_ = {};
    if (WantsPlainPaint()) {
        if (!Transparent())
            FillBackground(Canvas);
        if (Designing())
            DrawDesignFrame(Canvas);
        return;
    }
    if (faceStyle_ == sbAutosize) {
        int w = 0, h = 0;
        faceList_->GetImageSize(pairs_[std::min<int>(State(), 7)].first, w, h);
        w = w ? w : 20;
        h = h ? h : 20;
        if (w != width() || h != height()) {
            resize(w, h); // the resize paints it again
            return;
        }
    }
    std::pair<int, int> pair;
    if (!PaintPair(pair))
        return;
    const bool background = !Transparent();
    const bool picture = HasPicture(pair);
    // Without a background the work bitmap starts in a key colour that is left out at the end.
    const TColor key = ColorToRGB(picture ? faceList_->GetTransparentColor(pair.first, pair.second)
                                          : faceTransColor_);
    TBitmap work(width(), height());
    FillBitmap(&work, ClientRect(), background ? Color() : key);
    if (picture) {
        uint16_t flags = FaceFlags();
        if (!background || forceTransparent_)
            flags |= dbTransparent;
        faceList_->DrawInRect(work.Canvas(), ClientRect(), faceRect_, pair.first, pair.second, flags);
    }
    const uint8_t s = State();
    TRect content = ClientRect();
    if (s == bsLatched || s == bsPushed || s == bsDropped)
        content = OffsetRect(content, captionDown_, captionDown_);
    DrawContent(work.Canvas(), content);
    if (background) {
        Canvas.Draw(0, 0, work);
        return;
    }
    TRect covered;
    DrawBitmapExt(Canvas, ClientRect(), &work.Canvas(), ClientRect(), dbTransparent | dbRealizePalette, key,
                  nullptr, nullptr, covered);
}

bool TKvcCustomMMButton::HitTest(int X, int Y) const
{
    const uint8_t state = State();
    if (!faceList_ || state > bsDisabledLatched || !HasPicture(pairs_[state]))
        return false;
    if (X < faceRect_.Left || X >= faceRect_.Right || Y < faceRect_.Top || Y >= faceRect_.Bottom)
        return false;
    const auto [list, image] = pairs_[state];
    const TColor c = faceList_->GetPixelColor(plat::Point(X - faceRect_.Left, Y - faceRect_.Top), list, image);
    return ColorToRGB(c) != ColorToRGB(faceTransColor_);
}

void TKvcCustomMMButton::ReadIndices(plat::TStream& Stream, bool Regrouped)
{
    int values[14];
    for (int& v : values)
        v = Stream.ReadI32();
    for (int i = 0; i < 7; ++i)
        pairs_[size_t(i)] = Regrouped ? std::pair{values[i], values[7 + i]} : std::pair{values[2 * i], values[2 * i + 1]};
}

void TKvcCustomMMButton::WriteIndices(plat::TStream& Stream)
{
    for (int i = 0; i < 7; ++i)
        Stream.WriteI32(pairs_[size_t(i)].first);
    for (int i = 0; i < 7; ++i)
        Stream.WriteI32(pairs_[size_t(i)].second);
}

void TKvcCustomMMButton::DeclareExtraProperties(TKvcFiler& Filer)
{
    TKvcBaseGraphicButton::DeclareExtraProperties(Filer);
    DefineListReference(Filer, "ButtonFace", faceList_,
                        [this](TKvcCustomImageList* l) { SetButtonFaceImageList(l); });
    Filer.DefineBinaryProperty("ButtonFaceIndices", [this](TStream& s) { ReadIndices(s, false); }, nullptr, false);
    Filer.DefineBinaryProperty(
        "ButtonFaceIndicesNew", [this](TStream& s) { ReadIndices(s, true); },
        [this](TStream& s) { WriteIndices(s); }, true);
    // The disabled latched state's picture is kept too (older data lacks it: it stays 0, 0).
    Filer.DefineBinaryProperty(
        "ButtonFaceIndices7",
        [this](TStream& s) {
            const int list = s.ReadI32();
            pairs_[bsDisabledLatched] = {list, s.ReadI32()};
        },
        [this](TStream& s) {
            s.WriteI32(pairs_[bsDisabledLatched].first);
            s.WriteI32(pairs_[bsDisabledLatched].second);
        },
        true);
    const auto readColour = [this](TStream& s) { faceTransColor_ = s.ReadI32(); };
    Filer.DefineBinaryProperty("ButtonFaceTransCol", readColour, nullptr, false);
    Filer.DefineBinaryProperty("ButtonFaceTransColNew", readColour,
                               [this](TStream& s) { s.WriteI32(faceTransColor_); }, true);
}

} // namespace kvc

#include "report/core/model/objects/picture_view.h"

#include <filesystem>

#include "platform/graphics/canvas.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/datasets/dataset.h"
#include "report/core/png/draw_graphic.h"
#include "report/core/resources/frx_res.h"

namespace report {

TfrxPictureView::TfrxPictureView(plat::TComponent* owner)
    : TfrxView(owner), picture_(std::make_unique<TfrxPicture>())
{
    SetStyleFlags(StyleFlags() & ~TfrxStyleFlags(sfDiffFromDefault));
    SetColor(plat::clWhite);
    picture_->OnChange = [this](plat::TGraphicsObject&) { PictureChanged(); };
}

TfrxPictureView::~TfrxPictureView() { picture_->OnChange = nullptr; }

void TfrxPictureView::PictureChanged()
{
    SetAutoSize(autoSize_);
    PictureDirty = true;
}

void TfrxPictureView::SetAutoSize(bool v)
{
    autoSize_ = v;
    if (autoSize_ && picture_->Graphic()) {
        // The fields directly: the geometry setters of descendants are not involved.
        TfrxComponent::SetWidth(picture_->Width());
        TfrxComponent::SetHeight(picture_->Height());
    }
}

void TfrxPictureView::SetTransparent(bool v)
{
    transparent_ = v;
    SetColor(v ? clTransparent : plat::clWhite);
}

bool TfrxPictureView::IsPropStored(std::string_view name) const
{
    if (name == "ImageIndex") return IsImageIndexStored;
    if (name == "Picture") return IsPictureStored;
    return TfrxView::IsPropStored(name);
}

std::string TfrxPictureView::GetTypeDescription() const { return frxGetResources().Get("obPicture"); }

uint32_t TfrxPictureView::LoadPictureFromStream(plat::TStream& stream, bool fromStart)
{
    const uint32_t result = frxLoadPictureFromStream(*picture_, stream, fromStart);
    PictureChanged();
    return result;
}

void TfrxPictureView::DrawOnCanvas(plat::TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY)
{
    BeginDraw(&canvas, scaleX, scaleY, offsetX, offsetY);
    PaintBackground();
    plat::TRect r{DrawX, DrawY, DrawX1, DrawY1};
    plat::TGraphic* graphic = picture_->Graphic();
    if (graphic && !graphic->Empty() && picture_->Width() > 0 && picture_->Height() > 0) {
        const int pw = picture_->Width();
        const int ph = picture_->Height();
        if (stretched_) {
            if (keepAspectRatio_) {
                const double kx = double(DrawDX) / pw;
                const double ky = double(DrawDY) / ph;
                if (ky > kx)
                    r.Bottom = plat::RoundInt(ph * kx) + r.Top;
                else
                    r.Right = plat::RoundInt(pw * ky) + r.Left;
                if (center_) {
                    const int dx = (DrawDX + r.Left - r.Right) / 2;
                    const int dy = (DrawDY + r.Top - r.Bottom) / 2;
                    r = {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
                }
            }
            frxDrawGraphic(canvas, r, *graphic, IsPrinting(), hightQuality_, transparent_, transparentColor_);
        } else {
            const bool hadClip = canvas.HasClipRect();
            const plat::TRect savedClip = canvas.ClipRect();
            canvas.SetClipRect(r);
            if (center_) {
                const int dx = (DrawDX - plat::RoundInt(DrawScaleX * pw)) / 2;
                const int dy = (DrawDY - plat::RoundInt(DrawScaleY * ph)) / 2;
                r.Left += dx;
                r.Top += dy;
            }
            r.Right = plat::RoundInt(DrawScaleX * pw) + r.Left;
            r.Bottom = plat::RoundInt(DrawScaleY * ph) + r.Top;
            frxDrawGraphic(canvas, r, *graphic, IsPrinting(), hightQuality_, transparent_, transparentColor_);
            if (hadClip)
                canvas.SetClipRect(savedClip);
            else
                canvas.ClearClipRect();
        }
    }
    PaintFrame();
}

void TfrxPictureView::FetchData()
{
    TfrxView::FetchData();
    if (!fileLink_.empty()) {
        std::string file = fileLink_;
        if (file.find('[') != std::string::npos) file = frxExpandBracketExpressions(*this, file);
        if (std::filesystem::exists(file))
            picture_->LoadFromFile(file);
        else
            picture_->Clear();
        PictureChanged();
    } else if (HasDataBinding() && DataSet()->IsBlobField(DataField())) {
        plat::TMemoryStream blob;
        DataSet()->CopyBlobTo(DataField(), blob);
        LoadPictureFromStream(blob, true);
    }
}

std::string TfrxPictureView::DiffAttributes(TfrxComponent* reference)
{
    if (PictureDirty) {
        if (OnStorePicture) imageIndex_ = OnStorePicture(*this);
        PictureDirty = false;
    }
    std::string s = " " + TfrxView::DiffAttributes(reference);
    s += frxAttr("ImageIndex", std::to_string(imageIndex_));
    if (transparent_) s += frxAttr("Transparent", "1");
    if (transparentColor_ != plat::clWhite) s += frxAttr("TransparentColor", std::to_string(transparentColor_));
    return s;
}

} // namespace report

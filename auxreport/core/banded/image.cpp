#include "auxreport/core/banded/image.h"

#include <QMenu>

#include "auxreport/core/banded/report.h"
#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/text/draw_graphic.h"
#include "auxreport/core/text/text_measure.h"
#include "auxreport/core/util/geometry.h"
#include "auxreport/core/util/ui_texts.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/graphics/drawtext.h"
#include "platform/graphics/jpeg_image.h"
#include "platform/rtl/streams.h"

namespace auxreport {

namespace {

// A graphic of the class made by the factory read from the bytes; nullptr when they are not one.
template <class T>
std::unique_ptr<plat::TGraphic> ReadAs(const std::string& bytes)
{
    try {
        auto graphic = std::make_unique<T>();
        plat::TStringStream stream(bytes);
        graphic->LoadFromStream(stream);
        return graphic;
    } catch (const plat::Exception&) {
        return nullptr;
    }
}

// A field's bytes as a picture: a picture kind recognised by its signature, else a bitmap,
// else a JPEG image.
std::unique_ptr<plat::TGraphic> GraphicOfBlob(const std::string& bytes)
{
    const std::string kind = plat::TPicture::ClassOfData(bytes.substr(0, 16));
    if (!kind.empty()) {
        try {
            std::unique_ptr<plat::TGraphic> graphic = plat::TPicture::CreateGraphic(kind);
            plat::TStringStream stream(bytes);
            graphic->LoadFromStream(stream);
            return graphic;
        } catch (const plat::Exception&) {
            // not that kind after all: the fixed kinds below
        }
    }
    if (auto bitmap = ReadAs<plat::TBitmap>(bytes))
        return bitmap;
    return ReadAs<plat::TJPEGImage>(bytes);
}

std::unique_ptr<plat::TGraphic> FieldGraphic(const std::string& reference, TprCustomReport* report)
{
    const size_t dot = reference.rfind('.');
    if (!report || dot == std::string::npos)
        return nullptr;
    auto* dataset = qobject_cast<plat::TDataSet*>(report->GetDataSetByName(reference.substr(0, dot)));
    plat::TField* field = dataset ? dataset->FindField(reference.substr(dot + 1)) : nullptr;
    if (!field || !field->IsBlob() || field->IsNull())
        return nullptr;
    return GraphicOfBlob(field->AsString());
}

} // namespace

// ---- Picture face ----

void TprPictureHolder::DefineProperties(TprPropertyDefiner& definer)
{
    definer.DefineProperty(
        "Data",
        [this](TprComponentReader& r) {
            plat::TStringStream data(r.ReadBinary());
            picture_.ReadData(data);
        },
        [this](TprComponentWriter& w) {
            plat::TStringStream data;
            picture_.WriteData(data);
            w.WriteBinary(data.DataString());
        },
        !picture_.Empty());
}

// ---- Version ----

TprImageObjRecVersion::TprImageObjRecVersion(plat::TCollection* collection) : TprExObjRecVersion(collection) {}

TprPictureHolder* TprImageObjRecVersion::PictureHolder()
{
    if (!pictureFace_)
        pictureFace_ = std::make_unique<TprPictureHolder>(Picture);
    return pictureFace_.get();
}

void TprImageObjRecVersion::Assign(const TprObjRecVersion* source)
{
    if (auto* s = dynamic_cast<const TprImageObjRecVersion*>(source)) {
        ImageSource = s->ImageSource;
        Picture.Assign(s->Picture);
        FileName = s->FileName;
        DBFieldName = s->DBFieldName;
        DrawMode = s->DrawMode;
        FillColor = s->FillColor;
    }
    TprExObjRecVersion::Assign(source);
}

int TprImageObjRecVersion::GraphicDrawMode() const
{
    switch (DrawMode) {
    case prdmStretchProp: return vgrDrawFit;
    case prdmStretch:
    case prdmResizeHeightWidth: return vgrDrawStretch;
    case prdmCenter: break;
    }
    return vgrDrawCenter;
}

void TprImageObjRecVersion::Draw(plat::TCanvas& canvas, const TprDrawInfo& info)
{
    const plat::TRect r = GetScaledDrawRect(info);
    if (FillColor != static_cast<int>(plat::clNone) && FillColor != static_cast<int>(plat::clWhite)) {
        canvas.Brush().SetColor(vgrColorToRGB(FillColor));
        canvas.FillRect(r);
    }
    if (!Picture.Empty()) {
        vgrDrawGraphic(canvas, *Picture.Graphic(), r, info.ZoomX, info.ZoomY, GraphicDrawMode());
        return;
    }
    canvas.Pen().SetMode(plat::pmCopy);
    canvas.Pen().SetStyle(plat::psSolid);
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetColor(plat::clRed);
    canvas.Brush().SetColor(plat::clWhite);
    canvas.Rectangle(r);
    canvas.MoveTo(r.Left, r.Top);
    canvas.LineTo(r.Right, r.Bottom);
    canvas.MoveTo(r.Left, r.Bottom);
    canvas.LineTo(r.Right, r.Top);
}

// ---- Loading ----

std::unique_ptr<plat::TPicture> prLoadImageSource(const TprImageObjRecVersion& version, TprCustomReport* report)
{
    auto picture = std::make_unique<plat::TPicture>();
    if (version.ImageSource == TprImageObjRecVersion::isDBFieldName) {
        std::unique_ptr<plat::TGraphic> graphic = FieldGraphic(version.DBFieldName, report);
        if (!graphic)
            return nullptr;
        picture->SetGraphic(std::move(graphic));
        return picture;
    }
    if (version.ImageSource != TprImageObjRecVersion::isFileName)
        return nullptr;
    try {
        picture->LoadFromFile(version.FileName);
    } catch (const plat::Exception& e) {
        // The error names the file, so the user knows which picture stopped the report.
        if (e.Message().find(version.FileName) != std::string::npos)
            throw;
        throw plat::EInvalidGraphic(e.Message() + "\r\n" + prLoadStrFmt(-173, {version.FileName}));
    }
    return picture;
}

// ---- Object ----

TprImageObj::TprImageObj(plat::TComponent* owner) : TprExObj(owner) { InitDesignRec(); }

std::unique_ptr<TprObjRec> TprImageObj::CreateDesignRec()
{
    auto rec = std::make_unique<TprImageObjRec>(nullptr, this);
    rec->Versions()->Add();
    dynamic_cast<TprImageObjRecVersion*>(rec->Version(0))->InitDefaults();
    return rec;
}

void TprImageObj::FirstPass()
{
    const bool processed = BeginFirstPass();
    TprObjRec& a = *ARec();
    TprCustomReport* report = GetReport();
    if (!processed)
        for (int i = 0; i < a.Versions()->Count(); ++i) {
            auto* v = dynamic_cast<TprImageObjRecVersion*>(a.Version(i));
            if (v && v->ImageSource != TprImageObjRecVersion::isPicture)
                if (const std::unique_ptr<plat::TPicture> picture = prLoadImageSource(*v, report))
                    v->Picture.Assign(*picture);
        }
    a.SetRect(DRec()->Left, DRec()->Top, DRec()->Right, DRec()->Bottom);
    auto* chosen = dynamic_cast<TprImageObjRecVersion*>(a.Version(a.CurVersion));
    if (chosen && chosen->DrawMode == TprImageObjRecVersion::prdmResizeHeightWidth && chosen->Picture.Width() > 0 &&
        chosen->Picture.Height() > 0)
        a.SetRect(a.Left, a.Top, a.Left + chosen->Picture.Width(), a.Top + chosen->Picture.Height());
    TprExObj::FirstPass();
}

void TprImageObj::GetDesc(std::string& text) const
{
    const TprImageObjRecVersion* v = DefaultImageVersion();
    if (v && v->ImageSource == TprImageObjRecVersion::isFileName)
        text = prLoadStrFmt(-173, {v->FileName});
    else if (v && v->ImageSource == TprImageObjRecVersion::isDBFieldName)
        text = prLoadStrFmt(-174, {v->DBFieldName});
    else
        TprExObj::GetDesc(text);
}

void TprImageObj::DrawDesign(QPainter* painter, int param, const QRect& rect)
{
    (void)param;
    TprImageObjRecVersion* v = DefaultImageVersion();
    if (!painter || !v)
        return;
    plat::TCanvas canvas(painter);
    plat::TRect r{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
    canvas.Brush().SetColor(v->FillColor == static_cast<int>(plat::clNone) ? plat::clWhite
                                                                          : vgrColorToRGB(v->FillColor));
    canvas.FillRect(r);
    prDrawCornerTicks(canvas, r);
    if (v->ImageSource == TprImageObjRecVersion::isPicture) {
        if (!v->Picture.Empty())
            vgrDrawGraphic(canvas, *v->Picture.Graphic(), r, 1, 1, v->GraphicDrawMode());
        return;
    }
    std::string text;
    GetDesc(text);
    const std::unique_ptr<plat::TFont> font = prCreateArialFont(canvas, 8, plat::clBlack);
    canvas.SetFont(*font);
    canvas.SetBkMode(plat::TRANSPARENT);
    plat::DrawText(canvas, text, r, 0);
}

void TprImageObj::DsgnDefinePopupMenu(QMenu* menu)
{
    TprExObj::DsgnDefinePopupMenu(menu);
    TprImageObjRecVersion* v = DefaultImageVersion();
    if (!v)
        return;
    if (!menu->isEmpty())
        prAddPopupMenuItemByStrID(menu, nullptr, 0, "", nullptr, "", 0, true, false);
    for (int mode = 0; mode <= TprImageObjRecVersion::prdmResizeHeightWidth; ++mode)
        prAddPopupMenuItemByStrID(
            menu, nullptr, -7 - mode, "",
            [this, mode](QAction*) {
                DefaultImageVersion()->DrawMode = static_cast<TprImageObjRecVersion::TprImageDrawMode>(mode);
                NotifyChanged();
            },
            "", mode, true, v->DrawMode == mode);
}

} // namespace auxreport

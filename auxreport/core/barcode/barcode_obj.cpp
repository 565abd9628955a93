#include "auxreport/core/barcode/barcode_obj.h"

#include <QMetaEnum>
#include <cmath>

#include "auxreport/core/banded/report.h"
#include "auxreport/core/model/report_container.h"
#include "auxreport/core/text/draw_graphic.h"
#include "auxreport/core/text/text_measure.h"
#include "platform/graphics/metafile.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

namespace {

constexpr const char* kSampleText = "12345678";

bool IsOne(double v) { return std::fabs(v - 1) < 1e-9; }

// Whether the text can be encoded; the barcode's text is left as it was.
bool Encodable(TvgrBarcode& barcode)
{
    const std::string text = barcode.Text();
    const bool valid = !text.empty() && barcode.IsValid();
    barcode.SetText(text);
    return valid;
}

} // namespace

// ---- Version ----

TprBarCodeObjRecVersion::TprBarCodeObjRecVersion(plat::TCollection* collection) : TprExObjRecVersion(collection)
{
    SetBarCodeType(bcCode_2_5_interleaved);
    SetZoomFactor(1);
    SetShowTextType(bcoNone);
    plat::TFont& font = Barcode.Font();
    font.SetName("Courier New");
    font.SetSize(8);
    font.SetStyle({});
    font.SetCharset(1);
    SetTextPosition(stpBottomCenter);
    SetRotation(prbrNone);
    SetBackColor(static_cast<int>(plat::clWhite));
    SetForeColor(static_cast<int>(plat::clBlack));
    SetShowTextOverLines(false);
    Barcode.SetCheckSum(false);
    Barcode.SetCheckSumMethod(1);
}

TprBarcodeFont* TprBarCodeObjRecVersion::TextFontHolder()
{
    if (!fontFace_)
        fontFace_ = std::make_unique<TprBarcodeFont>(Barcode.Font());
    return fontFace_.get();
}

TprBarCodeObjRecVersion::TprBarcodeRotation TprBarCodeObjRecVersion::Rotation() const
{
    for (TprBarcodeRotation r : {prbr90, prbr180, prbr270})
        if (std::fabs(Barcode.Angle() - 90.0 * static_cast<int>(r)) < 1e-6)
            return r;
    return prbrNone;
}

void TprBarCodeObjRecVersion::Assign(const TprObjRecVersion* source)
{
    if (auto* s = dynamic_cast<const TprBarCodeObjRecVersion*>(source)) {
        AutoSize = s->AutoSize;
        Barcode.Assign(s->Barcode);
        DeferredText = s->DeferredText;
    }
    TprExObjRecVersion::Assign(source);
}

void TprBarCodeObjRecVersion::Draw(plat::TCanvas& canvas, const TprDrawInfo& info)
{
    DrawIn(canvas, GetScaledDrawRect(info), info, false);
}

void TprBarCodeObjRecVersion::DrawIn(plat::TCanvas& canvas, const plat::TRect& r, const TprDrawInfo& info, bool sample)
{
    const std::string text = Barcode.Text();
    const bool encodable = Encodable(Barcode);
    if (!encodable && sample)
        Barcode.SetText(kSampleText);
    const bool bars = encodable || (sample && Encodable(Barcode));
    const bool transparent = Barcode.Color == plat::clNone;
    if (bars && IsOne(info.ZoomX) && IsOne(info.ZoomY)) {
        Barcode.DrawBarcode(canvas, r);
    } else {
        if (!transparent && !(Barcode.Color == plat::clWhite && info.Printing)) {
            canvas.Brush().SetColor(vgrColorToRGB(Barcode.Color));
            canvas.FillRect(r);
        }
        // Drawn at the size of the object on the screen, then scaled: the bars keep their
        // proportions at every zoom.
        if (bars) {
            plat::TMetafile picture;
            picture.SetWidth(static_cast<int>(std::lround((r.Right - r.Left) / info.ZoomX)));
            picture.SetHeight(static_cast<int>(std::lround((r.Bottom - r.Top) / info.ZoomY)));
            {
                plat::TMetafileCanvas recorder(picture);
                Barcode.DrawBarcode(recorder, plat::TRect{0, 0, picture.Width(), picture.Height()});
            }
            vgrDrawGraphic(canvas, picture, r, 1, 1, vgrDrawFit);
        }
    }
    Barcode.SetText(text);
}

// ---- Record ----

void TprBarCodeObjRec::SelectVersionOnCalc(TprParser& parser)
{
    TprExObjRec::SelectVersionOnCalc(parser);
    for (int i = 0; i < Versions()->Count(); ++i) {
        auto* v = dynamic_cast<TprBarCodeObjRecVersion*>(Version(i));
        if (!v || !v->DeferredText || !Container)
            continue;
        std::string result;
        v->DeferredText = !Container->FormatTemplate(v->Barcode.Text(), result);
        v->Barcode.SetText(result);
    }
}

// ---- Object ----

TprBarCodeObj::TprBarCodeObj(plat::TComponent* owner) : TprExObj(owner) { InitDesignRec(); }

std::unique_ptr<TprObjRec> TprBarCodeObj::CreateDesignRec()
{
    auto rec = std::make_unique<TprBarCodeObjRec>(nullptr, this);
    dynamic_cast<TprBarCodeObjRecVersion*>(rec->Versions()->Add())->InitDefaults();
    return rec;
}

bool TprBarCodeObj::DsgnIsTransparent() const
{
    const TprBarCodeObjRecVersion* v = DefaultBarCodeVersion();
    return v && v->Barcode.Color == plat::clNone;
}

void TprBarCodeObj::GetDesc(std::string& text) const
{
    const TprBarCodeObjRecVersion* v = DefaultBarCodeVersion();
    if (!v) {
        TprExObj::GetDesc(text);
        return;
    }
    const QMetaEnum types = QMetaEnum::fromType<TvgrBarcodeType>();
    text = plat::Format("%s (%s)", {v->Barcode.Text(), std::string(types.valueToKey(v->BarCodeType()))});
}

void TprBarCodeObj::FirstPass()
{
    const bool processed = BeginFirstPass();
    TprObjRec& a = *ARec();
    TprCustomReport* report = GetReport();
    if (!processed && report)
        for (int i = 0; i < a.Versions()->Count(); ++i)
            if (auto* v = dynamic_cast<TprBarCodeObjRecVersion*>(a.Version(i))) {
                std::string result;
                v->DeferredText = !report->FormatTemplate(v->Barcode.Text(), result);
                v->Barcode.SetText(result);
            }
    const TprObjRec& d = *DRec();
    a.SetRect(d.Left, d.Top, d.Right, d.Bottom);
    // A text known only in the third pass cannot be measured yet: the object keeps its size.
    auto* v = dynamic_cast<TprBarCodeObjRecVersion*>(a.Version(a.CurVersion));
    if (v && v->AutoSize && !v->DeferredText) {
        const std::string text = v->Barcode.Text();
        const int width = v->Barcode.GetWidth(); // an unencodable text stops the generation here
        v->Barcode.SetText(text);
        const auto rotation = v->Rotation();
        if (rotation == TprBarCodeObjRecVersion::prbr90 || rotation == TprBarCodeObjRecVersion::prbr270)
            a.SetRect(a.Left, a.Top, a.Left + d.Width(), a.Top + width);
        else
            a.SetRect(a.Left, a.Top, a.Left + width, a.Top + d.Height());
    }
    TprExObj::FirstPass();
}

void TprBarCodeObj::DrawDesign(QPainter* painter, int param, const QRect& rect)
{
    (void)param;
    TprBarCodeObjRecVersion* v = DefaultBarCodeVersion();
    if (!painter || !v)
        return;
    plat::TCanvas canvas(painter);
    v->DrawIn(canvas, plat::TRect{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()},
              TprDrawInfo{}, true);
}

} // namespace auxreport

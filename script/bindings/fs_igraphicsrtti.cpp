#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/graphics/metafile.h"
#include "script/bindings/fs_bindings.h"
#include "script/bindings/fs_picture.h"
#include "script/fs_iclassesrtti.h"
#include "script/fs_objects.h"

#include <QPainter>
#include <QVariant>

namespace script {

namespace {

using plat::Variant;
namespace gfx = plat;

const TfsClassType* CanvasClass()
{
    static const TfsClassType* cls = [] {
        const TfsClassType* c = fsDefineClass("TCanvas", fsClassesTypes().Persistent);
        fsRegisterObjectDeleter(c, [](void* o) { delete static_cast<gfx::TCanvas*>(o); });
        return c;
    }();
    return cls;
}

// A canvas recording into a metafile: the recording is kept when the script frees it.
const TfsClassType* MetafileCanvasClass()
{
    static const TfsClassType* cls = fsDefineClass("TMetafileCanvas", CanvasClass());
    return cls;
}

gfx::TCanvas* CanvasOf(const TfsObjectRef& r) { return fsPlainObject<gfx::TCanvas>(r); }
gfx::TGraphic* GraphicOf(const Variant& v) { return qobject_cast<gfx::TGraphic*>(fsVariantToObject(v).AsQObject()); }
Variant CanvasHandle(gfx::TCanvas* canvas) { return Variant(fsPlainHandle(canvas, CanvasClass())); }
Variant KeptCanvasHandle(gfx::TCanvas* canvas, QObject* keeper)
{
    return Variant(fsPartHandle(canvas, CanvasClass(), keeper));
}

Variant MetafileCanvasMethods(const TfsObjectRef&, const TfsClassType*, const std::string& name, TfsMethodHelper* m)
{
    auto* metafile = qobject_cast<gfx::TMetafile*>(fsVariantToObject(m->GetParamValue(0)).AsQObject());
    if (name != "CREATE" || !metafile)
        throw plat::EInvalidGraphicOperation("A metafile canvas needs a metafile");
    // The reference device (the screen) adds nothing: the recording is device-independent.
    gfx::TCanvas* canvas = new gfx::TMetafileCanvas(*metafile);
    return Variant(fsPlainHandle(canvas, MetafileCanvasClass()));
}

Variant PictureMethods(const TfsObjectRef& instance, const TfsClassType*, const std::string& name, TfsMethodHelper* m)
{
    if (name == "CREATE")
        return Variant(fsObjectHandle(new TPicture));
    auto* picture = qobject_cast<TPicture*>(instance.AsQObject());
    if (!picture)
        return Variant(0);
    const std::string file = plat::VarToStr(m->GetParamValue(0));
    if (name == "LOADFROMFILE")
        picture->LoadFromFile(file);
    else if (name == "SAVETOFILE")
        picture->SaveToFile(file);
    return Variant(0);
}

Variant PictureProps(const TfsObjectRef& instance, const TfsClassType*, const std::string& name)
{
    auto* picture = qobject_cast<TPicture*>(instance.AsQObject());
    if (!picture)
        return Variant(0);
    return Variant(name == "WIDTH" ? picture->Width() : picture->Height());
}

Variant CanvasMethods(const TfsObjectRef& instance, const TfsClassType*, const std::string& name, TfsMethodHelper* m)
{
    auto arg = [m](int i) { return m->GetParamValue(i).AsInteger(); };
    if (name == "CREATE")
        return CanvasHandle(new gfx::TCanvas);
    gfx::TCanvas* c = CanvasOf(instance);
    if (!c)
        return Variant(0);
    if (name == "DRAW") {
        if (gfx::TGraphic* g = GraphicOf(m->GetParamValue(2)))
            c->Draw(arg(0), arg(1), *g);
    } else if (name == "STRETCHDRAW") {
        if (gfx::TGraphic* g = GraphicOf(m->GetParamValue(4)))
            c->StretchDraw(gfx::TRect{arg(0), arg(1), arg(2), arg(3)}, *g);
    } else if (name == "ELLIPSE")
        c->Ellipse(arg(0), arg(1), arg(2), arg(3));
    else if (name == "LINETO")
        c->LineTo(arg(0), arg(1));
    else if (name == "MOVETO")
        c->MoveTo(arg(0), arg(1));
    else if (name == "RECTANGLE")
        c->Rectangle(arg(0), arg(1), arg(2), arg(3));
    else if (name == "ROUNDRECT") {
        const int x1 = arg(0), y1 = arg(1), x2 = arg(2), y2 = arg(3), rx = arg(4) / 2, ry = arg(5) / 2;
        c->Paint([&](QPainter& p) {
            p.setPen(gfx::ToQColor(c->Pen().Color()));
            p.setBrush(c->Brush().Style() == gfx::bsClear ? QBrush() : QBrush(gfx::ToQColor(c->Brush().Color())));
            p.drawRoundedRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1), rx, ry);
        });
    } else if (name == "TEXTHEIGHT")
        return Variant(c->TextHeight(plat::VarToStr(m->GetParamValue(0))));
    else if (name == "TEXTWIDTH")
        return Variant(c->TextWidth(plat::VarToStr(m->GetParamValue(0))));
    else if (name == "TEXTOUT")
        c->TextOut(arg(0), arg(1), plat::VarToStr(m->GetParamValue(2)));
    else if (name == "PIXELS.GET")
        return Variant(static_cast<int>(c->Pixel(arg(0), arg(1))));
    else if (name == "PIXELS.SET")
        c->SetPixel(arg(0), arg(1), static_cast<gfx::TColor>(arg(2)));
    return Variant(0);
}

Variant CanvasProps(const TfsObjectRef& instance, const TfsClassType*, const std::string& name)
{
    gfx::TCanvas* c = CanvasOf(instance);
    if (!c)
        return Variant(0);
    if (name == "FONT")
        return Variant(fsObjectHandle(&c->Font()));
    if (name == "PEN")
        return Variant(fsObjectHandle(&c->Pen()));
    return Variant(fsObjectHandle(&c->Brush()));
}

Variant GraphicMethods(const TfsObjectRef& instance, const TfsClassType*, const std::string& name, TfsMethodHelper* m)
{
    if (name == "CREATE") {
        // The class being constructed decides: TBitmap.Create makes a bitmap.
        const TfsClassType* cls = instance.Class;
        if (cls && cls->InheritsFrom(fsClassOf<gfx::TBitmap>()))
            return Variant(fsObjectHandle(new gfx::TBitmap));
        if (cls && cls->InheritsFrom(fsClassOf<gfx::TMetafile>()))
            return Variant(fsObjectHandle(new gfx::TMetafile));
        if (cls && cls->InheritsFrom(fsClassOf<gfx::TFont>()))
            return Variant(fsObjectHandle(new gfx::TFont));
        if (cls && cls->InheritsFrom(fsClassOf<gfx::TPen>()))
            return Variant(fsObjectHandle(new gfx::TPen));
        if (cls && cls->InheritsFrom(fsClassOf<gfx::TBrush>()))
            return Variant(fsObjectHandle(new gfx::TBrush));
        return Variant(0);
    }
    auto* graphic = qobject_cast<gfx::TGraphic*>(instance.AsQObject());
    if (!graphic)
        return Variant(0);
    const std::string file = plat::VarToStr(m->GetParamValue(0));
    if (name == "LOADFROMFILE")
        graphic->LoadFromFile(file);
    else if (name == "SAVETOFILE")
        graphic->SaveToFile(file);
    return Variant(0);
}

Variant GraphicProps(const TfsObjectRef& instance, const TfsClassType*, const std::string& name)
{
    if (auto* bitmap = qobject_cast<gfx::TBitmap*>(instance.AsQObject()); bitmap && name == "CANVAS")
        return KeptCanvasHandle(&bitmap->Canvas(), bitmap);
    auto* graphic = qobject_cast<gfx::TGraphic*>(instance.AsQObject());
    if (!graphic)
        return Variant(0);
    return Variant(name == "WIDTH" ? graphic->Width() : graphic->Height());
}

void SetGraphicProp(const TfsObjectRef& instance, const TfsClassType*, const std::string& name, const Variant& value)
{
    auto* graphic = qobject_cast<gfx::TGraphic*>(instance.AsQObject());
    if (!graphic)
        return;
    if (name == "WIDTH")
        graphic->SetWidth(value.AsInteger());
    else
        graphic->SetHeight(value.AsInteger());
}

} // namespace

TfsGraphicsRTTI::TfsGraphicsRTTI(TfsScript* script) : TfsRTTIModule(script)
{
    TfsScript* s = script;
    const std::pair<const char*, int> colors[] = {
        {"clBlack", 0x000000}, {"clMaroon", 0x000080}, {"clGreen", 0x008000}, {"clOlive", 0x008080},
        {"clNavy", 0x800000},  {"clPurple", 0x800080}, {"clTeal", 0x808000},  {"clGray", 0x808080},
        {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},   {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
        {"clBlue", 0xFF0000},  {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00}, {"clWhite", 0xFFFFFF}};
    for (const auto& [name, value] : colors)
        s->AddConst(name, "Integer", Variant(value));
    const char* const system[] = {"clScrollBar",  "clBackground",   "clActiveCaption", "clInactiveCaption",
                                  "clMenu",       "clWindow",       "clWindowFrame",   "clMenuText",
                                  "clWindowText", "clCaptionText",  "clActiveBorder",  "clInactiveBorder",
                                  "clAppWorkSpace", "clHighlight",  "clHighlightText", "clBtnFace",
                                  "clBtnShadow",  "clGrayText",     "clBtnText",       "clInactiveCaptionText",
                                  "clBtnHighlight", "cl3DDkShadow", "cl3DLight",       "clInfoText",
                                  "clInfoBk"};
    for (int i = 0; i < 25; ++i)
        s->AddConst(system[i], "Integer", Variant(static_cast<int>(0x80000000u + static_cast<unsigned>(i))));
    s->AddConst("clNone", "Integer", Variant(0x1FFFFFFF));
    s->AddEnumSet("TFontStyles", "fsBold, fsItalic, fsUnderline, fsStrikeout");
    s->AddEnum("TFontPitch", "fpDefault, fpVariable, fpFixed");
    s->AddEnum("TPenStyle", "psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame");
    s->AddEnum("TPenMode", "pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot, "
                           "pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor");
    s->AddEnum("TBrushStyle", "bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross");

    const TfsHelperCallHandler canvas = CanvasMethods, graphic = GraphicMethods;
    for (const TfsClassType* cls : {fsClassOf<gfx::TFont>(), fsClassOf<gfx::TPen>(), fsClassOf<gfx::TBrush>()})
        s->AddClass(cls, "TPersistent")->AddConstructor("constructor Create", graphic);
    TfsClassVariable* c = s->AddClass(CanvasClass(), "TPersistent");
    c->AddConstructor("constructor Create", canvas);
    for (const char* syntax :
         {"procedure Draw(X, Y: Integer; Graphic: TGraphic)", "procedure Ellipse(X1, Y1, X2, Y2: Integer)",
          "procedure LineTo(X, Y: Integer)", "procedure MoveTo(X, Y: Integer)",
          "procedure Rectangle(X1, Y1, X2, Y2: Integer)", "procedure RoundRect(X1, Y1, X2, Y2, X3, Y3: Integer)",
          "procedure StretchDraw(X1, Y1, X2, Y2: Integer; Graphic: TGraphic)",
          "function TextHeight(const Text: string): Integer", "procedure TextOut(X, Y: Integer; const Text: string)",
          "function TextWidth(const Text: string): Integer"})
        c->AddMethod(syntax, canvas);
    c->AddIndexProperty("Pixels", "Integer, Integer", "TColor", canvas);
    c->AddProperty("Font", "TFont", CanvasProps);
    c->AddProperty("Pen", "TPen", CanvasProps);
    c->AddProperty("Brush", "TBrush", CanvasProps);
    c = s->AddClass(fsClassOf<gfx::TGraphic>(), "TPersistent");
    c->AddConstructor("constructor Create", graphic);
    c->AddMethod("procedure LoadFromFile(const Filename: string)", graphic);
    c->AddMethod("procedure SaveToFile(const Filename: string)", graphic);
    c->AddProperty("Height", "Integer", GraphicProps, SetGraphicProp);
    c->AddProperty("Width", "Integer", GraphicProps, SetGraphicProp);
    c = s->AddClass(fsClassOf<TPicture>(), "TPersistent");
    c->AddConstructor("constructor Create", PictureMethods);
    c->AddMethod("procedure LoadFromFile(const Filename: string)", PictureMethods);
    c->AddMethod("procedure SaveToFile(const Filename: string)", PictureMethods);
    c->AddProperty("Height", "Integer", PictureProps);
    c->AddProperty("Width", "Integer", PictureProps);
    s->AddClass(fsClassOf<gfx::TMetafile>(), "TGraphic");
    c = s->AddClass(MetafileCanvasClass(), "TCanvas");
    c->AddConstructor("constructor Create(AMetafile: TMetafile; ReferenceDevice: Integer)", MetafileCanvasMethods);
    c = s->AddClass(fsClassOf<gfx::TBitmap>(), "TGraphic");
    c->AddProperty("Canvas", "TCanvas", GraphicProps);
}

Variant fsCanvasHandle(plat::TCanvas* canvas, QObject* keeper) { return KeptCanvasHandle(canvas, keeper); }

} // namespace script

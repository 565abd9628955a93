#include "controls/kvccontrols.h"

#include <QKeySequence>
#include <QShortcut>

#include <QEnterEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QVariant>

#include <cmath>

namespace kvc {

using namespace plat;

// ---------------------------------------------------------------------------------------------
// TKvcBaseControl

TKvcBaseControl::TKvcBaseControl(QWidget* Parent) : QWidget(Parent)
{
    link_.OnChange = [this](QObject* Sender) { ImageListChanged(Sender); };
    font_.OnChange = [this](TGraphicsObject&) {
        if (!loading_)
            FontChanged();
    };
    setAttribute(Qt::WA_Hover);
}

TKvcBaseControl::~TKvcBaseControl()
{
    font_.OnChange = nullptr;
    if (imageList_)
        imageList_->UnRegisterChanges(&link_);
}

void TKvcBaseControl::SetImageList(TKvcCustomImageList* Value)
{
    if (imageList_) {
        imageList_->UnRegisterChanges(&link_);
        disconnect(listGone_);
    }
    imageList_ = Value;
    if (Value) {
        Value->RegisterChanges(&link_);
        // A freed list is forgotten (the pointer is only compared).
        listGone_ = connect(Value, &QObject::destroyed, this, [this] {
            imageList_ = nullptr;
            link_.Sender = nullptr;
            ImageListChanged(nullptr);
        });
    }
    ImageListChanged(Value);
}

void TKvcBaseControl::DeclareExtraProperties(TKvcFiler& Filer)
{
    DefineListReference(Filer, "Internal", imageList_, [this](TKvcCustomImageList* l) { SetImageList(l); });
}

void TKvcBaseControl::SetImageIndex(int Value)
{
    if (Value == imageIndex_ || Value < 0)
        return;
    imageIndex_ = Value;
    if (imageList_)
        ImageListChanged(imageList_);
}

void TKvcBaseControl::SetListIndex(int Value)
{
    if (Value == listIndex_ || Value < 0)
        return;
    listIndex_ = Value;
    if (imageList_)
        ImageListChanged(imageList_);
}

bool TKvcBaseControl::HasNoImage() const
{
    return !imageList_ || !imageList_->IsValidImage(listIndex_, imageIndex_);
}

TColor TKvcBaseControl::Color() const
{
    if (colorSet_)
        return color_;
    if (auto* p = parentWidget()) {
        if (auto* c = qobject_cast<TKvcBaseControl*>(p))
            return c->Color();
        const QVariant v = p->property("Color");
        if (v.isValid())
            return TColor(v.toInt());
    }
    return clBtnFace;
}

void TKvcBaseControl::SetColor(TColor Value)
{
    const bool changed = !colorSet_ || Value != color_;
    color_ = Value;
    colorSet_ = true;
    if (changed)
        ControlChanged();
}

void TKvcBaseControl::SetCaption(const std::string& Value)
{
    if (Value == caption_)
        return;
    caption_ = Value;
    UpdateAccelerator();
    if (!loading_)
        TextChanged();
}

char32_t TKvcBaseControl::AcceleratorOf(std::string_view Caption)
{
    const QString text = QString::fromUtf8(Caption.data(), qsizetype(Caption.size()));
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        const uint c = text.mid(i + 1).toUcs4().value(0);
        return char32_t(c);
    }
    return 0;
}

bool TKvcBaseControl::IsAccel(char32_t Char, std::string_view Caption)
{
    const char32_t accel = AcceleratorOf(Caption);
    return accel != 0 && Char != 0 && QChar::toUpper(uint(accel)) == QChar::toUpper(uint(Char));
}

void TKvcBaseControl::UpdateAccelerator()
{
    const char32_t accel = AcceleratorOf(caption_);
    if (!accel) {
        delete accelerator_;
        accelerator_ = nullptr;
        return;
    }
    if (!accelerator_) {
        accelerator_ = new QShortcut(this);
        accelerator_->setContext(Qt::WindowShortcut);
        connect(accelerator_, &QShortcut::activated, this, [this] { DialogChar(AcceleratorOf(caption_)); });
    }
    accelerator_->setKey(QKeySequence::mnemonic(QString::fromStdString(caption_)));
}

void TKvcBaseControl::SetBounds(int Left, int Top, int Width, int Height)
{
    int kind = 0;
    if (Left != x() || Top != y())
        kind |= 2;
    if (Width != width() || Height != height())
        kind |= 1;
    setGeometry(Left, Top, Width, Height);
    if (kind && !loading_)
        BoundsChanged(kind);
}

void TKvcBaseControl::BoundsChanged(int Kind)
{
    if (OnBoundsChange)
        OnBoundsChange(this, Kind);
}

void TKvcBaseControl::SetLoading(bool Value)
{
    if (Value == loading_)
        return;
    loading_ = Value;
    if (!Value)
        AfterLoad();
}

void TKvcBaseControl::ControlChanged()
{
    if (!loading_)
        update();
}

void TKvcBaseControl::MouseEnter()
{
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TKvcBaseControl::MouseExit()
{
    if (OnMouseExit)
        OnMouseExit(this);
}

void TKvcBaseControl::paintEvent(QPaintEvent*)
{
    if (painting_)
        return;
    QPainter painter(this);
    TCanvas canvas(&painter);
    canvas.SetFont(font_);
    painting_ = true;
    PaintClientArea(canvas);
    painting_ = false;
}

void TKvcBaseControl::enterEvent(QEnterEvent* Event)
{
    QWidget::enterEvent(Event);
    MouseEnter();
}

void TKvcBaseControl::leaveEvent(QEvent* Event)
{
    QWidget::leaveEvent(Event);
    MouseExit();
}

void TKvcBaseControl::changeEvent(QEvent* Event)
{
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::EnabledChange)
        EnabledChanged();
}

void TKvcBaseControl::DrawDesignFrame(TCanvas& Canvas)
{
    Canvas.Pen().SetStyle(psDash);
    Canvas.Pen().SetWidth(1);
    Canvas.Pen().SetColor(clBlack);
    Canvas.Pen().SetMode(pmCopy);
    Canvas.Brush().SetStyle(bsClear);
    Canvas.Rectangle(ClientRect());
    Canvas.Pen().SetStyle(psSolid);
}

void TKvcBaseControl::FillBackground(TCanvas& Canvas)
{
    Canvas.Brush().SetBitmap(nullptr);
    Canvas.Brush().SetStyle(bsSolid);
    Canvas.Brush().SetColor(Color());
    Canvas.FillRect(ClientRect());
}

// ---------------------------------------------------------------------------------------------
// TKvcBaseGraphicControl

TKvcBaseGraphicControl::TKvcBaseGraphicControl(QWidget* Parent) : TKvcBaseControl(Parent)
{
    resize(30, 30);
}

void TKvcBaseGraphicControl::Redraw()
{
    if (Loading())
        return;
    if (transparent_ || Designing() || Painting())
        update();
    else
        repaint();
}

void TKvcBaseGraphicControl::SetTransparentFlag(bool Value)
{
    transparent_ = Value;
    setAttribute(Qt::WA_OpaquePaintEvent, !Value);
}

void TKvcBaseGraphicControl::SetOpaque() { SetTransparentFlag(false); }

void TKvcBaseGraphicControl::PaintClientArea(TCanvas& Canvas)
{
    if (Designing())
        DrawDesignFrame(Canvas);
}

// ---------------------------------------------------------------------------------------------
// TKvcGraphicControl

TKvcGraphicControl::TKvcGraphicControl(QWidget* Parent)
    : TKvcBaseGraphicControl(Parent), bevel_(new TKvcBevel)
{
    bevel_->OnChange = [this](QObject*) { ControlChanged(); };
}

TKvcGraphicControl::~TKvcGraphicControl()
{
    bevel_->OnChange = nullptr;
    delete bevel_;
}

void TKvcGraphicControl::PaintClientArea(TCanvas& Canvas)
{
    if (Loading())
        return;
    if (WantsPlainPaint() && bevel_->Extent() == 0)
        TKvcBaseGraphicControl::PaintClientArea(Canvas);
    else
        bevel_->PaintBevel(Canvas, ClientRect(), Transparent());
}

// ---------------------------------------------------------------------------------------------
// TKvcBaseMeter

TKvcBaseMeter::TKvcBaseMeter(QWidget* Parent) : TKvcGraphicControl(Parent), font3D_(new TKvc3DCaption)
{
    font3D_->OnChange = [this](QObject*) { ControlChanged(); };
    SetOpaque();
    Bevel()->BeginUpdate();
    Bevel()->SetStyleOuter(bvLowered);
    Bevel()->EndUpdate(false);
    Bevel()->Change(); // recomputes the extent (the notice goes to the control, which repaints)
    resize(80, 20);
}

TKvcBaseMeter::~TKvcBaseMeter()
{
    font3D_->OnChange = nullptr;
    delete font3D_;
}

int TKvcBaseMeter::PercentOf(int Value) const
{
    const double p = std::nearbyint(double(Value - minValue_) / double(maxValue_ - minValue_) * 100.0);
    return int(std::clamp(p, 0.0, 100.0));
}

int TKvcBaseMeter::BarLength(int Percent, int Size)
{
    return std::min(Size, int(std::trunc(Percent * 0.01 * Size)));
}

void TKvcBaseMeter::SyncValues(bool FromPosition)
{
    if (FromPosition)
        userValue_ = minValue_ + int(std::nearbyint(position_ * 0.01 * (maxValue_ - minValue_)));
    else
        position_ = uint8_t(PercentOf(userValue_));
}

void TKvcBaseMeter::SetMaxValue(int Value)
{
    if (Value == maxValue_ || Value == minValue_)
        return;
    const int oldMin = minValue_;
    minValue_ = std::min(Value, oldMin);
    maxValue_ = std::max(Value, oldMin);
    if (userValue_ < minValue_ || userValue_ > maxValue_)
        userValue_ = maxValue_;
    SyncValues(false);
    Redraw();
}

void TKvcBaseMeter::SetMinValue(int Value)
{
    if (Value == minValue_ || Value == maxValue_)
        return;
    const int oldMax = maxValue_;
    minValue_ = std::min(Value, oldMax);
    maxValue_ = std::max(Value, oldMax);
    if (userValue_ < minValue_ || userValue_ > maxValue_)
        userValue_ = minValue_;
    SyncValues(false);
    Redraw();
}

void TKvcBaseMeter::PaintClientArea(TCanvas& Canvas)
{
    if (Loading() || CustomPaint())
        return;
    lastDrawn_ = 0;
    FillBackground(Canvas);
    barRect_ = Bevel()->PaintBevel(Canvas, ClientRect(), false);
    DrawBarOn(Canvas);
}

void TKvcBaseMeter::paintEvent(QPaintEvent* Event)
{
    if (!barOnly_) {
        TKvcGraphicControl::paintEvent(Event);
        return;
    }
    QPainter painter(this);
    TCanvas canvas(&painter);
    canvas.SetFont(Font());
    DrawBarOn(canvas);
}

bool TKvcBaseMeter::BarWanted(int P) const
{
    if (busy_ || Loading())
        return false;
    // The minimum change is one percent: a position above 0 equal to the last drawn one is
    // not drawn again.
    return !(P > 0 && P == lastDrawn_);
}

void TKvcBaseMeter::UpdateBar()
{
    if (!BarWanted(GetPosition()))
        return;
    if (Painting() || !isVisible() || IsRectEmpty(barRect_)) {
        if (!isVisible() || IsRectEmpty(barRect_))
            update();
        return;
    }
    barOnly_ = true;
    repaint(ToQRect(barRect_));
    barOnly_ = false;
}

void TKvcBaseMeter::DrawBarOn(TCanvas& Canvas)
{
    const int P = GetPosition();
    if (!BarWanted(P) || IsRectEmpty(barRect_))
        return;
    busy_ = true;
    struct Done {
        TKvcBaseMeter* m;
        int p;
        ~Done()
        {
            m->busy_ = false;
            m->lastDrawn_ = uint8_t(p);
        }
    } done{this, P};
    TBitmap bar;
    FillBitmap(&bar, barRect_, Color());
    const int w = barRect_.Width(), h = barRect_.Height();
    const TRect whole = plat::Rect(0, 0, w, h);
    TRect filled;
    switch (direction_) {
    case mdHorizontal: filled = plat::Rect(0, 0, BarLength(P, w), h); break;
    case mdVertical: filled = plat::Rect(0, 0, w, BarLength(P, h)); break;
    case mdHorizontalReverse: filled = plat::Rect(w - BarLength(P, w), 0, w, h); break;
    case mdVerticalReverse: filled = plat::Rect(0, h - BarLength(P, h), w, h); break;
    }
    const TRect rest = SubtractRect(whole, filled);
    bar.Canvas().SetFont(Font());
    DrawBar(bar.Canvas(), filled, rest, whole);
    Canvas.BitBlt(barRect_.Left, barRect_.Top, w, h, &bar.Canvas(), 0, 0, SRCCOPY);
    ++barDraws_;
}

void TKvcBaseMeter::DrawMeterText(TCanvas& Canvas, const TRect& Filled, const TRect& Whole,
                                  const TRect& Rest, TColor Colour, bool UseColour)
{
    if (optionsText_ == toNoText)
        return;
    Canvas.SetFont(Font());
    Canvas.Brush().SetColor(Color());
    Canvas.Brush().SetStyle(bsClear);
    const std::string text = optionsText_ == toCaption ? Caption() : std::to_string(GetPosition() & 0x7F) + "%";
    unsigned flags = alignment_ == taLeftJustify ? DT_LEFT : alignment_ == taRightJustify ? DT_RIGHT : DT_CENTER;
    flags |= DT_SINGLELINE | DT_VCENTER;
    if (layoutDirection() == Qt::RightToLeft)
        flags |= DT_RTLREADING;
    if (useFontColor_) {
        Draw3DText(Canvas, text, font3D_, Whole, flags, kTextEnabled, nullptr);
        return;
    }
    const TColor fontColour = Font().Color();
    Canvas.Font().SetColor(Color());
    Draw3DText(Canvas, text, font3D_, Whole, flags | 0x0008, kTextEnabled | kTextClip, &Filled);
    Canvas.Font().SetColor(UseColour ? Colour : fontColour);
    Draw3DText(Canvas, text, font3D_, Whole, flags | 0x0008, kTextEnabled | kTextClip, &Rest);
}

// ---------------------------------------------------------------------------------------------
// TKvcProgressFill

TKvcProgressFill::TKvcProgressFill(QWidget* Parent) : TKvcBaseMeter(Parent), fillObject_(new TKvcFillObject)
{
    fillObject_->OnChange = [this](QObject*) { ControlChanged(); };
}

TKvcProgressFill::~TKvcProgressFill()
{
    fillObject_->OnChange = nullptr;
    delete fillObject_;
}

void TKvcProgressFill::SetBar3D(TKvcBorderStyle Value)
{
    if (Value == bar3D_)
        return;
    bar3D_ = Value;
    Redraw();
}

void TKvcProgressFill::SetBrushBackColor(int Value)
{
    if (Value == brushBackColor_)
        return;
    brushBackColor_ = Value;
    Redraw();
}

void TKvcProgressFill::SetPosition(int Value)
{
    const uint8_t v = uint8_t(Value);
    if (v == position_)
        return;
    position_ = std::min<uint8_t>(v, 100);
    SyncValues(true);
    UpdateBar();
}

void TKvcProgressFill::SetUserValue(int Value)
{
    if (Value == userValue_ || Value < MinValue() || Value > MaxValue())
        return;
    userValue_ = Value;
    SyncValues(false);
    UpdateBar();
}

void TKvcProgressFill::ImageListChanged(QObject* Sender)
{
    if (HasNoImage()) {
        fillObject_->SetListBitmap(nullptr);
    } else {
        TBitmap b;
        ImageList()->CopyImage(ListIndex(), ImageIndex(), &b);
        fillObject_->SetListBitmap(&b);
    }
    TKvcBaseMeter::ImageListChanged(Sender);
}

void TKvcProgressFill::DrawBar(TCanvas& Canvas, const TRect& Filled, const TRect& Rest, const TRect& Whole)
{
    fillObject_->PaintFillClipped(Canvas, Filled, 0, brushBackColor_);
    if (Position() > 0) {
        TRect r = Filled;
        DrawBorderStyle(Canvas, r, bar3D_, 0);
    }
    DrawMeterText(Canvas, Filled, Whole, Rest, fillObject_->Brush().Color(), true);
}

} // namespace kvc

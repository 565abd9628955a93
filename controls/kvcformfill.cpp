#include "controls/kvcformfill.h"

#include "controls/kvcdraw.h"

#include <QEvent>
#include <QPainter>

namespace kvc {

using namespace plat;

TKvcWndProcComponent::TKvcWndProcComponent(plat::TComponent* Owner) : TKvcComponent(Owner)
{
    if (Owner)
        if (auto* w = qobject_cast<QWidget*>(Owner->Window()))
            target_ = w;
}

TKvcWndProcComponent::~TKvcWndProcComponent() { Unhook(); }

void TKvcWndProcComponent::SetTarget(QWidget* Value)
{
    Unhook();
    target_ = Value;
    if (!Loading() && !Designing())
        EnableHook();
}

bool TKvcWndProcComponent::Hook()
{
    if (!target_ || hooked_ || Designing())
        return false;
    target_->installEventFilter(this);
    hooked_ = true;
    return true;
}

bool TKvcWndProcComponent::Unhook()
{
    if (hooked_ && target_)
        target_->removeEventFilter(this);
    hooked_ = false;
    return true;
}

void TKvcWndProcComponent::EnableHook()
{
    if (enabled_ && !hooked_)
        Hook();
}

void TKvcWndProcComponent::SetEnabled(bool Value)
{
    if (Value == enabled_)
        return;
    enabled_ = Value;
    if (Designing())
        return;
    if (Value)
        EnableHook();
    else
        DisableHook();
}

void TKvcWndProcComponent::Loaded()
{
    TKvcComponent::Loaded();
    if (!Designing())
        EnableHook();
}

bool TKvcWndProcComponent::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == target_ && Event->type() == QEvent::Destroy)
        hooked_ = false;
    if (Watched == target_ && enabled_ && HookedEvent(Event))
        return true;
    return TKvcComponent::eventFilter(Watched, Event);
}

// ---------------------------------------------------------------------------------------------

TKvcBack::TKvcBack(plat::TComponent* Owner) : TKvcWndProcComponent(Owner)
{
    link_.OnChange = [this](QObject*) { Invalidate(); };
    EnableHook();
}

TKvcBack::~TKvcBack()
{
    if (imageList_)
        imageList_->UnRegisterChanges(&link_);
}

void TKvcBack::SetImageList(TKvcCustomImageList* Value)
{
    if (imageList_)
        imageList_->UnRegisterChanges(&link_);
    imageList_ = Value;
    if (Value) {
        Value->RegisterChanges(&link_);
        connect(Value, &QObject::destroyed, this, [this] {
            imageList_ = nullptr;
            link_.Sender = nullptr;
            Invalidate();
        });
    }
    Invalidate();
}

void TKvcBack::SetImageIndex(int Value)
{
    if (Value == imageIndex_ || Value < 0)
        return;
    imageIndex_ = Value;
    if (imageList_)
        Invalidate();
}

void TKvcBack::SetListIndex(int Value)
{
    if (Value == listIndex_ || Value < 0)
        return;
    listIndex_ = Value;
    if (imageList_)
        Invalidate();
}

void TKvcBack::SetPaintMode(TKvcPaintMode Value)
{
    if (Value == paintMode_)
        return;
    paintMode_ = Value;
    if (!Designing() && Enabled())
        Invalidate();
}

bool TKvcBack::HasNoImage() const
{
    return !imageList_ || !imageList_->IsValidImage(listIndex_, imageIndex_);
}

void TKvcBack::DeclareExtraProperties(TKvcFiler& Filer)
{
    DefineListReference(Filer, "Internal", imageList_, [this](TKvcCustomImageList* l) { SetImageList(l); });
}

void TKvcBack::Invalidate()
{
    if (Target())
        Target()->update();
}

void TKvcBack::EnableHook()
{
    if (!Enabled())
        return;
    TKvcWndProcComponent::EnableHook();
    if (!Loading())
        Invalidate();
}

void TKvcBack::DisableHook()
{
    if (!HasState(csDestroying))
        Invalidate();
}

TColor TKvcBack::FillColor() const
{
    if (Target()) {
        const QVariant v = Target()->property("Color");
        if (v.isValid())
            return TColor(v.toInt());
    }
    return clBtnFace;
}

bool TKvcBack::PaintBackground(TCanvas& Canvas)
{
    if (Loading() || !Target())
        return false;
    const TRect client = plat::Rect(0, 0, Target()->width(), Target()->height());
    if (paintMode_ == pcControl && !HasNoImage()) {
        imageList_->DrawFill(Canvas, client, listIndex_, imageIndex_, 0, 0, dbTile);
        return true;
    }
    if (paintMode_ == pcOwnerDraw && OnPaint) {
        if (defaultFill_) {
            Canvas.Brush().SetStyle(bsSolid);
            Canvas.Brush().SetColor(FillColor());
            Canvas.FillRect(client);
        }
        OnPaint(this, Canvas, client);
        return true;
    }
    return false;
}

bool TKvcBack::HookedEvent(QEvent* Event)
{
    switch (Event->type()) {
    case QEvent::Resize: Invalidate(); return false;
    case QEvent::Paint: {
        // The background goes first; the widget's own painting (if any) is replaced when the
        // background was painted here.
        QPainter painter(Target());
        TCanvas canvas(&painter);
        return PaintBackground(canvas);
    }
    default: return false;
    }
}

} // namespace kvc

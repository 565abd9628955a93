#include "controls/kvcbtn.h"

#include "controls/kvcapplication.h"
#include "platform/gui/form.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QToolTip>

namespace kvc {

using namespace plat;

std::function<bool()>& KvcApplicationActive()
{
    static std::function<bool()> query = [] {
        return QGuiApplication::applicationState() == Qt::ApplicationActive;
    };
    return query;
}

std::function<void(QMenu*, QPoint)>& KvcPopupMenu()
{
    static std::function<void(QMenu*, QPoint)> popup = [](QMenu* Menu, QPoint Position) { Menu->exec(Position); };
    return popup;
}

// ---------------------------------------------------------------------------------------------

TKvcBaseGraphicButton::TKvcBaseGraphicButton(QWidget* Parent)
    : TKvcBaseControl(Parent), layout_(new TKvcButtonLayout), fontFx_(new TKvcFxCaption)
{
    layout_->OnChange = [this](QObject*) { ControlChanged(); };
    fontFx_->OnChange = [this](QObject*) { FontChanged(); };
    glyph_.OnChange = [this] { ControlChanged(); };
    setMouseTracking(true);
    resize(25, 25);
}

TKvcBaseGraphicButton::~TKvcBaseGraphicButton()
{
    ReleaseTimer(0);
    ReleaseTimer(1);
    layout_->OnChange = nullptr;
    fontFx_->OnChange = nullptr;
    glyph_.OnChange = nullptr;
    delete layout_;
    delete fontFx_;
}

void TKvcBaseGraphicButton::SetGlyph(const TBitmap* Value)
{
    if (ImageList())
        SetImageList(nullptr);
    glyph_.SetBitmap(Value);
    ControlChanged();
}

void TKvcBaseGraphicButton::SetMultiLine(bool v)
{
    if (v == multiLine_)
        return;
    multiLine_ = v;
    ControlChanged();
}

void TKvcBaseGraphicButton::SetNumGlyphs(int v)
{
    glyph_.SetNumGlyphs(v);
    RepaintNow();
}

void TKvcBaseGraphicButton::SetRepeatingDelay(int v)
{
    // The timer pool only takes whole multiples of its period.
    const int period = KvcGlobalApplication().TimerPool()->MinInterval();
    const int rounded = std::max(period, (v + period / 2) / period * period);
    repeatingDelay_ = uint16_t(std::min(rounded, 65535 / period * period));
}

void TKvcBaseGraphicButton::SetAllowAllUp(bool v)
{
    if (v == allowAllUp_)
        return;
    allowAllUp_ = v;
    NotifyGroup();
}

void TKvcBaseGraphicButton::SetGroupIndex(int v)
{
    if (v == groupIndex_)
        return;
    groupIndex_ = v;
    NotifyGroup();
}

void TKvcBaseGraphicButton::SetPressed(bool v)
{
    if (groupIndex_ == 0)
        v = false;
    if (v == pressed_ || (pressed_ && !allowAllUp_))
        return;
    pressed_ = v;
    if (v) {
        SetState(isEnabled() ? bsLatched : bsDisabledLatched);
        update();
        NotifyGroup();
    } else {
        SetState(isEnabled() ? bsUp : bsDisabled);
        update();
    }
}

void TKvcBaseGraphicButton::NotifyGroup()
{
    if (groupIndex_ == 0 || !parentWidget())
        return;
    for (auto* b : parentWidget()->findChildren<TKvcBaseGraphicButton*>(Qt::FindDirectChildrenOnly))
        if (b != this)
            b->GroupButtonPressed(this);
}

void TKvcBaseGraphicButton::GroupButtonPressed(TKvcBaseGraphicButton* Sender)
{
    if (Sender->groupIndex_ != groupIndex_ || Sender == this)
        return;
    if (Sender->pressed_ && pressed_) {
        pressed_ = false;
        prevState_ = state_;
        state_ = isEnabled() ? bsUp : bsDisabled;
        update();
    }
    allowAllUp_ = Sender->allowAllUp_;
}

void TKvcBaseGraphicButton::SetDropDownMenu(QMenu* v)
{
    menu_ = v;
}

void TKvcBaseGraphicButton::SetDropDownCombo(bool v)
{
    if (v == dropDownCombo_)
        return;
    dropDownCombo_ = v;
    if (!Loading())
        resize(width() + (v ? comboWidth_ : -comboWidth_), height());
    ControlChanged();
}

void TKvcBaseGraphicButton::SetDropdownComboWidth(int v)
{
    if (v == comboWidth_)
        return;
    if (SplitPart())
        resize(width() + v - comboWidth_, height());
    comboWidth_ = v;
    ControlChanged();
}

void TKvcBaseGraphicButton::SetTransparent(bool v)
{
    transparent_ = v;
    setAttribute(Qt::WA_OpaquePaintEvent, !v);
    ControlChanged();
}

bool TKvcBaseGraphicButton::IsMdiOwned() const
{
    auto* form = qobject_cast<TForm*>(window());
    return form && (form->FormStyle() == fsMDIChild || form->FormStyle() == fsMDIForm);
}

bool TKvcBaseGraphicButton::HotLooksDifferent() const
{
    return glyph_.Grey() || glyph_.NumGlyphs() >= 3 || (enterColorChange_ && allowMouseOver_) ||
           IsImageListButton();
}

void TKvcBaseGraphicButton::RepaintNow()
{
    if (Loading() || !isVisible())
        return;
    if (transparent_ && !ParentBackgroundAvailable())
        update();
    else
        repaint();
}

void TKvcBaseGraphicButton::SetState(uint8_t NewState, bool FromTimer, bool FromEnable)
{
    if (!FromEnable && IsMdiOwned() && !KvcApplicationActive()()) {
        // Hover and presses wait for the application to become active; enabling and disabling
        // always show.
        if (!(FromTimer && NewState == bsHot))
            return;
        NewState = bsUp;
    }
    if (NewState == state_)
        return;
    const auto between = [&](uint8_t a, uint8_t b) {
        return (state_ == a && NewState == b) || (state_ == b && NewState == a);
    };
    bool repaint = true;
    if (between(bsUp, bsHot) && !HotLooksDifferent())
        repaint = false;
    if (between(bsHot, bsLatched) && glyph_.NumGlyphs() < 3)
        repaint = false;
    prevState_ = (NewState == bsHot && state_ != bsLatched) ? uint8_t{bsUp} : state_;
    const uint8_t old = state_;
    state_ = NewState;
    if (repaint)
        RepaintNow();
    if (allowMouseOver_) {
        if (old == bsHot)
            ReleaseTimer(0);
        else if (NewState == bsHot && !pressed_)
            AcquireTimer(0, 100, [this] { CheckMouseOutside(); });
    }
}

bool TKvcBaseGraphicButton::HitTest(int X, int Y) const
{
    return X >= 0 && X <= width() && Y >= 0 && Y <= height();
}

bool TKvcBaseGraphicButton::InsideForRelease(int X, int Y) const
{
    if (allowTransparency_)
        return HitTest(X, Y);
    return X >= 0 && X < width() && Y >= 0 && Y <= height();
}

bool TKvcBaseGraphicButton::DialogChar(char32_t Char)
{
    if (!IsAccel(Char, Caption()) || !isVisible() || !isEnabled() ||
        (parentWidget() && !parentWidget()->isEnabled()))
        return false;
    if (menu_) {
        if (state_ == bsDropped)
            SetState(bsHot);
        else
            DropDown();
    } else if (groupIndex_ != 0) {
        if (pressed_ && !allowAllUp_)
            return true; // a latched button of a group that must keep one down
        SetPressed(!pressed_);
        if (allowMouseOver_) {
            if (pressed_) {
                SetState(bsLatched);
                Click();
            } else {
                SetState(bsUp);
            }
        }
    } else {
        UpdateMouseInside(true);
        RepaintNow();
        Click();
        RepaintNow();
        const QPoint p = mapFromGlobal(QCursor::pos());
        if (!(p.x() > 0 && p.y() > 0 && p.x() < width() && p.y() < height())) {
            UpdateMouseInside(false);
            RepaintNow();
        }
    }
    return true;
}

void TKvcBaseGraphicButton::Click()
{
    if (OnClick)
        OnClick(this);
}

void TKvcBaseGraphicButton::RepeatClick()
{
    if (timers_[1])
        if (TKvcTimerItem* item = KvcGlobalApplication().GetTimer(timers_[1]))
            item->SetInterval(repeatingInterval_);
    Click();
}

void TKvcBaseGraphicButton::AcquireTimer(int Which, int Interval, std::function<void()> Handler)
{
    if (timers_[Which])
        return;
    auto& app = KvcGlobalApplication();
    const uint16_t ident = app.AddTimer(uint16_t(Interval), [Handler](QObject*) { Handler(); });
    if (ident == 0)
        throw EOutOfResources("Niewystarczająca ilość dostępnych obiektów timer");
    timers_[Which] = ident;
    if (TKvcTimerItem* item = app.GetTimer(ident))
        item->SetEnabled(true);
}

void TKvcBaseGraphicButton::ReleaseTimer(int Which)
{
    const uint16_t ident = timers_[Which];
    if (!ident)
        return;
    timers_[Which] = 0;
    auto& app = KvcGlobalApplication();
    if (TKvcTimerItem* item = app.GetTimer(ident)) {
        item->SetEnabled(false);
        item->Handler = nullptr;
        app.RemoveTimer(ident);
    }
}

void TKvcBaseGraphicButton::CheckMouseOutside()
{
    const QPoint p = mapFromGlobal(QCursor::pos());
    if (!InsideForRelease(p.x(), p.y()) && isEnabled())
        SetState(bsUp);
}

void TKvcBaseGraphicButton::UpdateMouseInside(bool Inside)
{
    if (Inside && !mouseInside_ && state_ == bsUp && allowMouseOver_) {
        TKvcBaseControl::MouseEnter();
        SetState(bsHot);
    } else if (!Inside && mouseInside_) {
        TKvcBaseControl::MouseExit();
    }
    const bool changed = Inside != mouseInside_;
    mouseInside_ = Inside;
    if (changed)
        if (auto* s = qobject_cast<TKvcCustomSpeedButton*>(this))
            if (s->Style() == ubsDelphiFlat || s->Style() == ubsFlat || s->Style() == ubsFlatUnColored ||
                s->Style() == ubsNavigator)
                RepaintNow();
}

void TKvcBaseGraphicButton::MouseEnter()
{
    if (allowTransparency_)
        return;
    TKvcBaseControl::MouseEnter();
    if (state_ == bsUp && isEnabled() && allowMouseOver_) {
        SetState(bsHot);
        UpdateMouseInside(true);
    }
}

void TKvcBaseGraphicButton::MouseExit()
{
    TKvcBaseControl::MouseExit();
    if (state_ == bsHot)
        SetState(prevState_);
    UpdateMouseInside(false);
    if (hideHint_)
        QToolTip::hideText();
}

void TKvcBaseGraphicButton::mousePressEvent(QMouseEvent* Event)
{
    const int x = Event->position().toPoint().x(), y = Event->position().toPoint().y();
    if (allowTransparency_ && !HitTest(x, y))
        return;
    if (!isEnabled() || Event->button() != Qt::LeftButton)
        return;
    if (menu_) {
        if (state_ == bsDropped) {
            SetState(bsHot);
            return;
        }
        if (!SplitPart() || x >= width() - comboWidth_) {
            DropDown();
            return;
        }
    }
    mouseDown_ = true;
    uint8_t next = state_;
    if (state_ == bsHot && prevState_ == bsLatched && groupIndex_ != 0) {
        next = bsLatched;
    } else if (!pressed_) {
        next = bsPushed;
        if (repeatedClick_) {
            RepeatClick();
            AcquireTimer(1, repeatingDelay_, [this] {
                if (mouseInside_)
                    RepeatClick();
            });
        }
    }
    SetState(next);
}

void TKvcBaseGraphicButton::mouseMoveEvent(QMouseEvent* Event)
{
    if (state_ == bsDropped || !isEnabled())
        return;
    const int x = Event->position().toPoint().x(), y = Event->position().toPoint().y();
    const bool inside = allowTransparency_ ? HitTest(x, y)
                                           : (x >= 0 && x <= width() && y >= 0 && y <= height());
    uint8_t next = state_;
    if (allowTransparency_ && !mouseDown_) {
        if (inside && allowMouseOver_ && !(pressed_ && groupIndex_ != 0))
            next = bsHot;
        else if (state_ == bsHot)
            next = prevState_;
    }
    if (mouseDown_) {
        if (inside)
            next = pressed_ ? bsLatched : bsPushed;
        else if (groupIndex_ == 0 || state_ == bsPushed)
            next = bsUp;
    }
    SetState(next);
    if (inside && !mouseInside_ && !allowTransparency_ && state_ == bsUp && allowMouseOver_)
        SetState(bsHot);
    UpdateMouseInside(inside);
}

void TKvcBaseGraphicButton::mouseReleaseEvent(QMouseEvent* Event)
{
    if (state_ == bsDropped || !mouseDown_)
        return;
    mouseDown_ = false;
    ReleaseTimer(1);
    const int x = Event->position().toPoint().x(), y = Event->position().toPoint().y();
    const bool inside = InsideForRelease(x, y);
    uint8_t target = isEnabled() ? uint8_t{bsUp} : state_;
    bool setByToggle = false;
    if (groupIndex_ != 0) {
        if (inside) {
            if (pressed_ && !allowAllUp_)
                return; // a latched button of the group stays latched, no click
            SetPressed(!pressed_);
            if (allowMouseOver_)
                target = pressed_ ? state_ : uint8_t{bsUp};
            else
                setByToggle = true;
        } else if (pressed_) {
            target = bsLatched;
        }
    } else if (inside && allowMouseOver_ && isEnabled()) {
        target = bsHot;
    }
    if (!inside) {
        SetState(target);
        return;
    }
    const bool rich = glyph_.NumGlyphs() >= 3 || glyph_.Grey();
    if (!rich && !setByToggle)
        SetState(target);
    if (!repeatedClick_)
        Click();
    if (rich && !setByToggle && isEnabled()) {
        const QPoint p = mapFromGlobal(QCursor::pos());
        if (InsideForRelease(p.x(), p.y()))
            SetState(target == bsUp ? uint8_t{bsHot} : target, true);
        else
            SetState(target);
    }
}

void TKvcBaseGraphicButton::mouseDoubleClickEvent(QMouseEvent* Event)
{
    // The second press of a double click counts as a press.
    mousePressEvent(Event);
}

void TKvcBaseGraphicButton::DropDown()
{
    if (!menu_ || state_ == bsDropped)
        return;
    SetState(bsDropped);
    if (OnDropDown)
        OnDropDown(this);
    const QPoint at = dropDownRight_ ? mapToGlobal(QPoint(width(), dropDownIndent_))
                                     : mapToGlobal(QPoint(dropDownIndent_, height()));
    QPointer<TKvcBaseGraphicButton> self(this);
    KvcPopupMenu()(menu_, at);
    if (!self)
        return;
    mouseDown_ = false;
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    SetState(bsHot);
}

void TKvcBaseGraphicButton::EnabledChanged()
{
    const bool e = isEnabled();
    SetState(e ? (pressed_ ? bsLatched : bsUp) : (pressed_ ? bsDisabledLatched : bsDisabled), false, true);
    update();
}

void TKvcBaseGraphicButton::FontChanged()
{
    if (Loading())
        return;
    if (fontFx_->Angle() != 0) {
        TCanvas probe;
        probe.SetFont(Font());
        if (!IsTrueTypeFont(probe))
            Font().SetName("Arial");
    }
    RepaintNow();
}

void TKvcBaseGraphicButton::TextChanged()
{
    if (transparent_)
        RepaintNow();
    else
        update();
}

void TKvcBaseGraphicButton::ImageListChanged(QObject*)
{
    if (!HasNoImage()) {
        TBitmap b;
        ImageList()->CopyImage(ListIndex(), ImageIndex(), &b);
        glyph_.SetBitmap(&b);
    } else {
        glyph_.SetBitmap(nullptr);
    }
    ControlChanged();
}

void TKvcBaseGraphicButton::DrawContent(TCanvas& Canvas, const TRect& Rect)
{
    Canvas.SetFont(Font());
    if (state_ >= bsHot && state_ <= bsDropped && allowMouseOver_ && enterColorChange_)
        Canvas.Font().SetColor(enterColor_);
    unsigned options = kTextSunkenDisabled | (isEnabled() ? unsigned{kTextEnabled} : 0u);
    const unsigned format = layoutDirection() == Qt::RightToLeft ? unsigned{DT_RTLREADING} : 0u;
    glyph_.Draw(Canvas, Caption(), format, multiLine_, options, layout_, state_, Rect, fontFx_);
}

// ---------------------------------------------------------------------------------------------

TKvcCustomSpeedButton::TKvcCustomSpeedButton(QWidget* Parent) : TKvcBaseGraphicButton(Parent)
{
    SetAllowMouseOver(true);
    SetAllowTransparency(false);
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    resize(23, 22);
}

void TKvcCustomSpeedButton::SetStyle(TKvcUserButtonStyle Value)
{
    if (Value == style_)
        return;
    const bool explorer = Value == ubsExplorer || Value == ubsExplorerColored;
    GlyphObject().SetStyle(Value == ubsFlatUnColored || Value == ubsNavigator || Value == ubsExplorer);
    style_ = Value;
    SetTransparent(explorer);
    RepaintNow();
}

bool TKvcCustomSpeedButton::HotLooksDifferent() const
{
    return TKvcBaseGraphicButton::HotLooksDifferent() || (style_ >= ubsDelphiFlat && style_ <= ubsExplorerColored);
}

int TKvcCustomSpeedButton::FrameWidth() const
{
    switch (ResolveButtonStyle(style_)) {
    case ubsWin31: return 3;
    case ubsWin40:
    case ubsDelphi:
    case ubsDelphiFlat:
    case ubsNavigator:
    case ubsIntegrated: return 2;
    default: return 1;
    }
}

void TKvcCustomSpeedButton::PaintClientArea(TCanvas& Canvas)
{
    if (Loading())
        return;
    const int frame = FrameWidth();
    TRect main = ClientRect(), split;
    const bool hasSplit = SplitPart();
    if (hasSplit) {
        split = plat::Rect(width() - DropdownComboWidth(), 0, width(), height());
        main.Right = split.Left + (frame > 1 ? 1 : 0);
    }
    const uint8_t s = State();
    const TColor colour = Color();
    if (Designing()) {
        DrawButtonFace(Canvas, MouseInside(), main, colour, bsHot, style_);
        if (hasSplit)
            DrawButtonFace(Canvas, MouseInside(), split, colour, bsHot, style_);
    } else {
        TRect face = main;
        DrawButtonFace(Canvas, MouseInside(), face, colour, hasSplit && s == bsDropped ? uint8_t{bsHot} : s, style_);
        if (hasSplit) {
            TRect sp = split;
            DrawButtonFace(Canvas, MouseInside(), sp, colour, s == bsPushed ? uint8_t{bsHot} : s, style_);
            DrawArrow(Canvas, split.Left + (DropdownComboWidth() - 3) / 2, (height() - 3) / 2, 3, clBlack, true,
                      isEnabled());
        }
    }
    TRect content = InflateRect(main, -frame, -frame);
    if (s == bsLatched || s == bsPushed || (s == bsDropped && !hasSplit))
        content = OffsetRect(content, 1, 1);
    DrawContent(Canvas, content);
}

TKvcOfficeButton::TKvcOfficeButton(QWidget* Parent) : TKvcCustomSpeedButton(Parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    SetStyle(ubsFlat);
}

} // namespace kvc

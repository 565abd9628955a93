#pragma once
// Graphic push buttons: the engine of states, mouse, group, repeat and drop-down behaviour
// (TKvcBaseGraphicButton), the speed buttons with their face styles (TKvcCustomSpeedButton,
// TKvcSpeedButton, TKvcOfficeButton).
//
// States: 0 up, 1 disabled, 2 hot, 3 latched, 4 pushed, 6 drop-down shown, 7 disabled latched.
#include "controls/kvccontrols.h"
#include "controls/kvcglyph.h"

#include <QMenu>
#include <QPointer>

#include <functional>

namespace kvc {

// Whether the application is active (buttons of multiple-document windows ignore hover while it
// is not). Replaceable, e.g. by tests; the default asks Qt.
std::function<bool()>& KvcApplicationActive();
// Shows a drop-down menu modally at a screen point. Replaceable; the default runs QMenu::exec.
std::function<void(QMenu* Menu, QPoint Position)>& KvcPopupMenu();

class TKvcBaseGraphicButton : public TKvcBaseControl {
    Q_OBJECT

public:
    explicit TKvcBaseGraphicButton(QWidget* Parent = nullptr);
    ~TKvcBaseGraphicButton() override;

    uint8_t State() const { return state_; }
    uint8_t PreviousState() const { return prevState_; }
    bool MouseInside() const { return mouseInside_; }

    TKvcButtonLayout* ButtonLayout() const { return layout_; }
    TKvcFxCaption* FontFx() const { return fontFx_; }
    TColor EnterColor() const { return enterColor_; }
    void SetEnterColor(TColor v) { enterColor_ = v; }
    bool EnterColorChange() const { return enterColorChange_; }
    void SetEnterColorChange(bool v) { enterColorChange_ = v; }
    TBitmap& Glyph() { return glyph_.Bitmap(); }
    // Clears the image list first.
    void SetGlyph(const TBitmap* Value);
    TKvcGlyph& GlyphObject() { return glyph_; }
    bool HideHint() const { return hideHint_; }
    void SetHideHint(bool v) { hideHint_ = v; }
    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool v);
    int NumGlyphs() const { return glyph_.NumGlyphs(); }
    void SetNumGlyphs(int v);
    bool RepeatedClick() const { return repeatedClick_; }
    void SetRepeatedClick(bool v) { repeatedClick_ = v; }
    int RepeatingInterval() const { return repeatingInterval_; }
    void SetRepeatingInterval(int v) { repeatingInterval_ = uint16_t(v); }
    int RepeatingDelay() const { return repeatingDelay_; }
    // Rounded to the timer pool's 50 ms period (at least one period).
    void SetRepeatingDelay(int v);
    TNotifyEvent OnDropDown;

    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool v);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int v);
    bool Pressed() const { return pressed_; }
    void SetPressed(bool v);
    QMenu* DropDownMenu() const { return menu_; }
    void SetDropDownMenu(QMenu* v);
    int DropDownIndent() const { return dropDownIndent_; }
    void SetDropDownIndent(int v) { dropDownIndent_ = v; }
    bool DropDownRight() const { return dropDownRight_; }
    void SetDropDownRight(bool v) { dropDownRight_ = v; }
    bool DropDownCombo() const { return dropDownCombo_; }
    void SetDropDownCombo(bool v);
    int DropdownComboWidth() const { return comboWidth_; }
    void SetDropdownComboWidth(int v);
    bool AllowMouseOver() const { return allowMouseOver_; }
    void SetAllowMouseOver(bool v) { allowMouseOver_ = v; }
    bool AllowTransparency() const { return allowTransparency_; }
    void SetAllowTransparency(bool v) { allowTransparency_ = v; }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v);
    bool SplitPart() const { return menu_ && dropDownCombo_; }

    // The state machine: every state change goes through here.
    void SetState(uint8_t NewState, bool FromTimer = false, bool FromEnable = false);
    virtual bool HitTest(int X, int Y) const;
    void Click();
    void RepeatClick();
    // Opens the drop-down menu (state 6 while it is shown, hot afterwards).
    void DropDown();
    // Hot-tracking timer handler: leaves the hot state when the cursor is outside.
    void CheckMouseOutside();
    // Ident of the hot-tracking (0) or repeat (1) timer, 0 when not held.
    uint16_t TimerIdent(int Which) const { return timers_[Which]; }

    void MouseEnter() override;
    void MouseExit() override;
    void ImageListChanged(QObject* Sender) override;
    // A button of the same group was pressed.
    void GroupButtonPressed(TKvcBaseGraphicButton* Sender);
    // The caption's accelerator: opens the drop-down menu, toggles a group button, or clicks.
    bool DialogChar(char32_t Char) override;

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void EnabledChanged() override;
    void FontChanged() override;
    void TextChanged() override;
    // Whether up and hot look different (the up/hot change then repaints).
    virtual bool HotLooksDifferent() const;
    virtual bool IsImageListButton() const { return false; }
    // Content: glyph, caption and arrow in the rectangle.
    void DrawContent(TCanvas& Canvas, const TRect& Rect);
    void NotifyGroup();
    void RepaintNow();

private:
    bool InsideForRelease(int X, int Y) const;
    void UpdateMouseInside(bool Inside);
    void AcquireTimer(int Which, int Interval, std::function<void()> Handler);
    void ReleaseTimer(int Which);
    bool IsMdiOwned() const;

    uint8_t state_ = 0, prevState_ = 0;
    bool mouseInside_ = false, mouseDown_ = false;
    uint16_t timers_[2] = {0, 0};
    TKvcButtonLayout* layout_;
    TKvcFxCaption* fontFx_;
    TKvcGlyph glyph_;
    TColor enterColor_ = plat::clCaptionText;
    bool enterColorChange_ = false, hideHint_ = true, multiLine_ = false, repeatedClick_ = false;
    uint16_t repeatingInterval_ = 100, repeatingDelay_ = 500;
    bool allowAllUp_ = false;
    int groupIndex_ = 0;
    bool pressed_ = false;
    QPointer<QMenu> menu_;
    int dropDownIndent_ = 0;
    bool dropDownRight_ = false, dropDownCombo_ = false;
    int comboWidth_ = 12;
    bool allowMouseOver_ = false, allowTransparency_ = true, transparent_ = false;
};

class TKvcCustomSpeedButton : public TKvcBaseGraphicButton {
    Q_OBJECT

public:
    explicit TKvcCustomSpeedButton(QWidget* Parent = nullptr);

    TKvcUserButtonStyle Style() const { return style_; }
    void SetStyle(TKvcUserButtonStyle Value);
    // Pixels of the face's frame for the style.
    int FrameWidth() const;

protected:
    void PaintClientArea(TCanvas& Canvas) override;
    bool HotLooksDifferent() const override;

private:
    TKvcUserButtonStyle style_ = ubsAutoDetect;
};

class TKvcSpeedButton : public TKvcCustomSpeedButton {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ QCaption WRITE SetQCaption)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(kvc::TKvcButtonLayout* ButtonLayout READ ButtonLayout)
    Q_PROPERTY(int EnterColor READ EnterColor WRITE SetEnterColor)
    Q_PROPERTY(bool EnterColorChange READ EnterColorChange WRITE SetEnterColorChange)
    Q_PROPERTY(kvc::TKvcFxCaption* FontFx READ FontFx)
    Q_PROPERTY(bool HideHint READ HideHint WRITE SetHideHint)
    Q_PROPERTY(bool MultiLine READ MultiLine WRITE SetMultiLine)
    Q_PROPERTY(int NumGlyphs READ NumGlyphs WRITE SetNumGlyphs)
    Q_PROPERTY(bool RepeatedClick READ RepeatedClick WRITE SetRepeatedClick)
    Q_PROPERTY(int RepeatingInterval READ RepeatingInterval WRITE SetRepeatingInterval)
    Q_PROPERTY(int RepeatingDelay READ RepeatingDelay WRITE SetRepeatingDelay)
    Q_PROPERTY(bool AllowAllUp READ AllowAllUp WRITE SetAllowAllUp)
    Q_PROPERTY(int GroupIndex READ GroupIndex WRITE SetGroupIndex)
    Q_PROPERTY(bool Pressed READ Pressed WRITE SetPressed)
    Q_PROPERTY(bool DropDownCombo READ DropDownCombo WRITE SetDropDownCombo)
    Q_PROPERTY(int DropdownComboWidth READ DropdownComboWidth WRITE SetDropdownComboWidth)
    Q_PROPERTY(int DropDownIndent READ DropDownIndent WRITE SetDropDownIndent)
    Q_PROPERTY(bool DropDownRight READ DropDownRight WRITE SetDropDownRight)
    Q_PROPERTY(kvc::kvcgfx::TKvcUserButtonStyle Style READ Style WRITE SetStyle)
    Q_CLASSINFO("Default.EnterColor", "-2147483639")
    Q_CLASSINFO("Default.EnterColorChange", "false")
    Q_CLASSINFO("Default.HideHint", "true")
    Q_CLASSINFO("Default.MultiLine", "false")
    Q_CLASSINFO("Default.NumGlyphs", "1")
    Q_CLASSINFO("Default.RepeatedClick", "false")
    Q_CLASSINFO("Default.RepeatingInterval", "100")
    Q_CLASSINFO("Default.RepeatingDelay", "500")
    Q_CLASSINFO("Default.AllowAllUp", "false")
    Q_CLASSINFO("Default.GroupIndex", "0")
    Q_CLASSINFO("Default.Pressed", "false")
    Q_CLASSINFO("Default.DropDownCombo", "false")
    Q_CLASSINFO("Default.DropdownComboWidth", "12")
    Q_CLASSINFO("Default.DropDownIndent", "0")
    Q_CLASSINFO("Default.DropDownRight", "false")
    Q_CLASSINFO("Default.Style", "ubsAutoDetect")

public:
    using TKvcCustomSpeedButton::TKvcCustomSpeedButton;
    QString QCaption() const { return QString::fromStdString(Caption()); }
    void SetQCaption(const QString& v) { SetCaption(v.toStdString()); }
};

class TKvcOfficeButton : public TKvcCustomSpeedButton {
    Q_OBJECT

public:
    explicit TKvcOfficeButton(QWidget* Parent = nullptr);
};

} // namespace kvc

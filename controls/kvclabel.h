#pragma once
// The simple label: a window-less text with caption effects, ellipses, automatic sizing and a
// jump link that opens a web address, a mail address or a program through the desktop.
#include "controls/kvccontrols.h"

#include <QUrl>

#include <functional>

namespace kvc {

// Opens a link target; false when the desktop cannot open it. Replaceable (tests must not open
// a browser); the default uses QDesktopServices::openUrl.
std::function<bool(const std::string& Target)>& KvcOpenLink();

class TKvcSimpleLabel : public TKvcBaseGraphicControl {
    Q_OBJECT
    Q_PROPERTY(kvc::kvcgfx::TKvcAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(kvc::TKvc3DCaption* Font3D READ Font3D)
    Q_PROPERTY(bool MultiLine READ MultiLine WRITE SetMultiLine)
    Q_PROPERTY(bool ShowAccelChar READ ShowAccelChar WRITE SetShowAccelChar)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(QString Caption READ QCaption WRITE SetQCaption)
    Q_PROPERTY(QString Jump READ QJump WRITE SetQJump)
    Q_PROPERTY(int ActiveColor READ ActiveColor WRITE SetActiveColor)
    Q_PROPERTY(int InActiveColor READ InActiveColor WRITE SetInActiveColor)
    Q_PROPERTY(bool JumpUnderline READ JumpUnderline WRITE SetJumpUnderline)
    Q_PROPERTY(kvc::kvcgfx::TKvcJumpModes JumpMode READ JumpMode WRITE SetJumpMode)
    Q_PROPERTY(kvc::kvcgfx::TKvcLabelOptions Options READ Options WRITE SetOptions)
    Q_CLASSINFO("Default.Alignment", "agTopLeft")
    Q_CLASSINFO("Default.AutoSize", "true")
    Q_CLASSINFO("Default.MultiLine", "false")
    Q_CLASSINFO("Default.ShowAccelChar", "true")
    Q_CLASSINFO("Default.Transparent", "true")
    Q_CLASSINFO("Default.ActiveColor", "8388736")
    Q_CLASSINFO("Default.InActiveColor", "16711680")
    Q_CLASSINFO("Default.JumpUnderline", "true")
    Q_CLASSINFO("Default.JumpMode", "jmNone")

public:
    explicit TKvcSimpleLabel(QWidget* Parent = nullptr);
    ~TKvcSimpleLabel() override;

    TKvcAlignment Alignment() const { return alignment_; }
    void SetAlignment(TKvcAlignment v);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool v);
    TKvc3DCaption* Font3D() const { return font3D_; }
    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool v);
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool v);
    void SetTransparent(bool v);
    TKvcLabelOptions Options() const { return options_; }
    void SetOptions(TKvcLabelOptions v);
    std::string Jump() const { return jump_; }
    void SetJump(const std::string& v) { jump_ = v; }
    TColor ActiveColor() const { return activeColor_; }
    void SetActiveColor(TColor v) { activeColor_ = v; }
    TColor InActiveColor() const { return inActiveColor_; }
    void SetInActiveColor(TColor v) { inActiveColor_ = v; }
    bool JumpUnderline() const { return jumpUnderline_; }
    void SetJumpUnderline(bool v) { jumpUnderline_ = v; }
    TKvcJumpModes JumpMode() const { return jumpMode_; }
    void SetJumpMode(TKvcJumpModes v);
    int PressCount() const { return presses_; }
    // The control that takes the focus by the caption's accelerator.
    QWidget* FocusControl() const { return focusControl_; }
    void SetFocusControl(QWidget* Value) { focusControl_ = Value; }
    bool DialogChar(char32_t Char) override;

    // The target a click opens in the current mode ("" for none).
    std::string LinkTarget() const;
    void AdjustSize();
    void ControlChanged() override;
    bool WantsPlainPaint() const override { return Transparent() && Caption().empty(); }
    void AfterLoad() override;

    QString QCaption() const { return QString::fromStdString(Caption()); }
    void SetQCaption(const QString& v) { SetCaption(v.toStdString()); }
    QString QJump() const { return QString::fromStdString(jump_); }
    void SetQJump(const QString& v) { jump_ = v.toStdString(); }

protected:
    void PaintClientArea(TCanvas& Canvas) override;
    void FontChanged() override { ControlChanged(); }
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    unsigned TextFormat() const;

private:
    void DoClick();

    TKvc3DCaption* font3D_;
    TKvcAlignment alignment_ = agTopLeft;
    bool autoSize_ = true, multiLine_ = false, showAccelChar_ = true;
    TKvcLabelOptions options_;
    std::string jump_;
    TColor activeColor_ = 0x800080, inActiveColor_ = 0xFF0000;
    bool jumpUnderline_ = true;
    TKvcJumpModes jumpMode_ = jmNone;
    int presses_ = 0;
    bool pressedHere_ = false;
    QPointer<QWidget> focusControl_;
};

} // namespace kvc

#include "controls/kvclabel.h"

#include <QDesktopServices>
#include <QMouseEvent>

namespace kvc {

using namespace plat;

std::function<bool(const std::string&)>& KvcOpenLink()
{
    static std::function<bool(const std::string&)> open = [](const std::string& Target) {
        return QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromStdString(Target)));
    };
    return open;
}

TKvcSimpleLabel::TKvcSimpleLabel(QWidget* Parent) : TKvcBaseGraphicControl(Parent), font3D_(new TKvc3DCaption)
{
    font3D_->OnChange = [this](QObject*) { FontChanged(); };
    SetTransparentFlag(true);
}

TKvcSimpleLabel::~TKvcSimpleLabel()
{
    font3D_->OnChange = nullptr;
    delete font3D_;
}

void TKvcSimpleLabel::SetAlignment(TKvcAlignment v) { alignment_ = v; ControlChanged(); }
void TKvcSimpleLabel::SetMultiLine(bool v) { multiLine_ = v; ControlChanged(); }
void TKvcSimpleLabel::SetOptions(TKvcLabelOptions v) { options_ = v; ControlChanged(); }
void TKvcSimpleLabel::SetAutoSize(bool v) { autoSize_ = v; AdjustSize(); }
void TKvcSimpleLabel::SetShowAccelChar(bool v) { showAccelChar_ = v; Redraw(); }

void TKvcSimpleLabel::SetTransparent(bool v)
{
    if (v == Transparent())
        return;
    SetTransparentFlag(v);
    Redraw();
}

void TKvcSimpleLabel::AfterLoad() { AdjustSize(); }

void TKvcSimpleLabel::ControlChanged()
{
    AdjustSize();
    Redraw();
}

void TKvcSimpleLabel::SetJumpMode(TKvcJumpModes v)
{
    if (v == jumpMode_)
        return;
    if (Loading() && v == jmNone) {
        jumpMode_ = v;
        return;
    }
    jumpMode_ = v;
    if (v != jmNone) {
        presses_ = 0;
        Font().SetColor(inActiveColor_);
        if (jumpUnderline_)
            Font().SetStyle(Font().Style() | fsUnderline);
        if (!Designing())
            setCursor(Qt::PointingHandCursor);
    } else {
        if (!Designing())
            unsetCursor();
        Font().SetColor(clBlack);
        if (jumpUnderline_)
            Font().SetStyle(Font().Style() & ~TFontStyles(fsUnderline));
    }
}

unsigned TKvcSimpleLabel::TextFormat() const
{
    unsigned f = layoutDirection() == Qt::RightToLeft ? unsigned{DT_RTLREADING} : 0u;
    if (options_ & loPathEllipsis) f |= DT_PATH_ELLIPSIS;
    if (options_ & loEndEllipsis) f |= DT_END_ELLIPSIS;
    if (options_ & loEditControl) f |= DT_EDITCONTROL;
    return f;
}

void TKvcSimpleLabel::AdjustSize()
{
    if (!autoSize_ || Loading())
        return;
    TRect r = plat::Rect(0, 0, width(), 0);
    MeasureText(Caption(), font3D_, r, Font(), multiLine_, showAccelChar_, 0, TextFormat());
    resize(r.Right, r.Bottom);
}

void TKvcSimpleLabel::PaintClientArea(TCanvas& Canvas)
{
    if (Loading())
        return;
    if (WantsPlainPaint()) {
        if (Designing())
            DrawDesignFrame(Canvas);
        return;
    }
    TRect R = ClientRect();
    if (!Transparent())
        FillBackground(Canvas);
    unsigned format = TextFormat();
    if (!multiLine_)
        format |= DT_SINGLELINE;
    else if (alignment_ > agTopRight)
        CalcTextRect(alignment_, Caption(), font3D_, R, Font(), true, showAccelChar_, format, R);
    format |= DT_EXPANDTABS | DT_WORDBREAK | AlignmentTextFlags(alignment_);
    if (!showAccelChar_)
        format |= DT_NOPREFIX;
    Canvas.Brush().SetColor(Color());
    Canvas.Font().SetColor(Font().Color());
    Draw3DText(Canvas, Caption(), font3D_, R, format, isEnabled() ? unsigned{kTextEnabled} : 0u, nullptr);
}

std::string TKvcSimpleLabel::LinkTarget() const
{
    if (jumpMode_ != jmInternet && jumpMode_ != jmApplication)
        return {};
    if (!TrimText(jump_).empty())
        return jump_;
    const std::string caption = Caption();
    if (jumpMode_ == jmInternet && caption.find('@') != std::string::npos)
        return "mailto:" + caption;
    return caption;
}

void TKvcSimpleLabel::mousePressEvent(QMouseEvent* Event)
{
    if (Event->button() == Qt::LeftButton) {
        pressedHere_ = true;
        if (jumpMode_ != jmNone) {
            ++presses_;
            Font().SetColor(activeColor_);
        }
    }
    QWidget::mousePressEvent(Event);
}

void TKvcSimpleLabel::mouseReleaseEvent(QMouseEvent* Event)
{
    QWidget::mouseReleaseEvent(Event);
    const bool click = pressedHere_ && Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint());
    pressedHere_ = false;
    if (click)
        DoClick();
}

bool TKvcSimpleLabel::DialogChar(char32_t Char)
{
    if (!showAccelChar_ || !focusControl_ || !isEnabled() || !IsAccel(Char, Caption()))
        return false;
    if (!focusControl_->isVisible() || !focusControl_->isEnabled() || focusControl_->focusPolicy() == Qt::NoFocus)
        return false;
    focusControl_->setFocus(Qt::ShortcutFocusReason);
    return true;
}

void TKvcSimpleLabel::DoClick()
{
    if (OnClick)
        OnClick(this);
    const std::string target = LinkTarget();
    if (target.empty())
        return;
    const bool opened = KvcOpenLink()(target);
    if (!opened && jumpMode_ == jmInternet) {
        // The link stays off for the rest of the label's life.
        jumpMode_ = jmNone;
        setEnabled(false);
    }
}

} // namespace kvc

#include "report/core/model/dialogs/dialog_control.h"

#include <QLabel>
#include <QAbstractButton>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/rounding.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/classes.h"
#include "report/core/model/pages/dialog_page.h"

namespace report {

namespace {

using plat::RoundInt;

std::unique_ptr<QWidget>& ParentFormHolder()
{
    static std::unique_ptr<QWidget> form;
    return form;
}

} // namespace

QWidget* frxParentForm()
{
    auto& form = ParentFormHolder();
    if (!form) {
        form = std::make_unique<QWidget>();
        form->setObjectName("frxParentForm");
        form->winId();
    }
    return form.get();
}

void frxReleaseParentForm()
{
    auto& form = ParentFormHolder();
    if (!form) return;
    for (QObject* child : form->children())
        if (auto* w = qobject_cast<QWidget*>(child)) w->setParent(nullptr);
    form.reset();
}

TfrxDialogControl::TfrxDialogControl(plat::TComponent* owner) : TfrxReportComponent(owner) {}

TfrxDialogControl::~TfrxDialogControl() { delete control_.data(); }

void TfrxDialogControl::SetControl(std::unique_ptr<QWidget> control)
{
    delete control_.data();
    control_ = control.release();
    if (!control_) return;
    AttachWindow();
    control_->setGeometry(RoundInt(Left()), RoundInt(Top()), RoundInt(Width()), RoundInt(Height()));
    control_->setFont(Font()->ToQFont());
    control_->setVisible(Visible());
}

std::string TfrxDialogControl::BaseName() const
{
    std::string name = frxClassName(this);
    if (auto p = name.find("Tfrx"); p != std::string::npos) name.erase(p, 4);
    if (auto p = name.find("Control"); p != std::string::npos) name.erase(p, 7);
    return name;
}

void TfrxDialogControl::SetName(const std::string& value)
{
    const bool captionIsName = control_ && !IsLoadingNow() && Caption() == Name();
    TfrxReportComponent::SetName(value);
    if (captionIsName) SetCaption(value);
}

void TfrxDialogControl::AttachWindow()
{
    if (!control_) return;
    QWidget* window = nullptr;
    if (auto* parentControl = qobject_cast<TfrxDialogControl*>(Parent()))
        window = parentControl->Control();
    else if (auto* page = qobject_cast<TfrxDialogPage*>(Parent()))
        window = page->Form();
    if (!window) window = frxParentForm();
    control_->setParent(window);
}

void TfrxDialogControl::SetParent(TfrxComponent* parent)
{
    TfrxReportComponent::SetParent(parent);
    AttachWindow();
}

void TfrxDialogControl::SetLeft(double value)
{
    TfrxReportComponent::SetLeft(value);
    if (control_) control_->move(RoundInt(Left()), control_->y());
}

void TfrxDialogControl::SetTop(double value)
{
    TfrxReportComponent::SetTop(value);
    if (control_) control_->move(control_->x(), RoundInt(Top()));
}

void TfrxDialogControl::SetWidth(double value)
{
    TfrxReportComponent::SetWidth(value);
    if (control_) control_->resize(RoundInt(Width()), control_->height());
}

void TfrxDialogControl::SetHeight(double value)
{
    TfrxReportComponent::SetHeight(value);
    if (control_) control_->resize(control_->width(), RoundInt(Height()));
}

void TfrxDialogControl::SetVisible(bool value)
{
    TfrxReportComponent::SetVisible(value);
    if (control_) control_->setVisible(value);
}

void TfrxDialogControl::SetParentFont(bool value)
{
    TfrxReportComponent::SetParentFont(value);
    if (control_) control_->setFont(Font()->ToQFont());
}

void TfrxDialogControl::FontChanged()
{
    TfrxReportComponent::FontChanged();
    if (control_) control_->setFont(Font()->ToQFont());
}

bool TfrxDialogControl::Enabled() const { return control_ ? control_->isEnabled() : enabledNoControl_; }

void TfrxDialogControl::SetEnabled(bool v)
{
    enabledNoControl_ = v;
    if (control_) control_->setEnabled(v);
}

std::string TfrxDialogControl::Hint() const { return control_ ? control_->toolTip().toStdString() : hintNoControl_; }

void TfrxDialogControl::SetHint(const std::string& v)
{
    hintNoControl_ = v;
    if (control_) control_->setToolTip(QString::fromStdString(v));
}

std::string TfrxDialogControl::Caption() const
{
    if (auto* label = qobject_cast<QLabel*>(control_.data())) return label->text().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(control_.data())) return button->text().toStdString();
    return control_ ? control_->windowTitle().toStdString() : std::string();
}

void TfrxDialogControl::SetCaption(const std::string& v)
{
    const QString text = QString::fromStdString(v);
    if (auto* label = qobject_cast<QLabel*>(control_.data()))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control_.data()))
        button->setText(text);
    else if (control_)
        control_->setWindowTitle(text);
}

void TfrxDialogControl::DrawOnCanvas(plat::TCanvas& canvas, double, double, double, double)
{
    const int w = RoundInt(Width());
    const int h = RoundInt(Height());
    if (w <= 0 || h <= 0) return;
    plat::TBitmap bitmap(w, h);
    bitmap.Canvas().Brush().SetColor(plat::clBtnFace);
    bitmap.Canvas().FillRect({0, 0, w, h});
    if (control_) {
        QImage* image = bitmap.Canvas().Image();
        if (image) control_->render(image, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    canvas.Draw(RoundInt(AbsLeft()), RoundInt(AbsTop()), bitmap);
}

void frxRegisterDialogClasses()
{
    // Only abstract bases live here; concrete controls register themselves.
}

} // namespace report

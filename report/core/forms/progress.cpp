#include "report/core/forms/progress.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>

#include "report/core/resources/frx_res.h"

namespace report {

TfrxProgress::TfrxProgress(QWidget* parent) : plat::TForm(parent)
{
    SetName("frxProgress");
    SetBorderStyle(plat::bsNone);
    SetClientWidth(271);
    SetClientHeight(101);
    plat::TForm::SetPosition(plat::poScreenCenter);
    setFont(QFont("MS Sans Serif", 8));
    setLayoutDirection(QApplication::layoutDirection());

    panel_ = new QFrame(this);
    panel_->setObjectName("Panel1");
    panel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel_->setLineWidth(2);
    panel_->setGeometry(0, 0, 271, 101);

    lMessage_ = new QLabel(panel_);
    lMessage_->setObjectName("LMessage");
    lMessage_->setGeometry(16, 11, 237, 20);
    lMessage_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lMessage_->setFont(QFont("Tahoma", 8));

    bar_ = new QProgressBar(panel_);
    bar_->setObjectName("Bar");
    bar_->setGeometry(16, 37, 237, 17);
    bar_->setTextVisible(false);
    bar_->setRange(0, 100);

    cancelB_ = new QPushButton(QString::fromStdString(frxGetResources().Get("2")), panel_);
    cancelB_->setObjectName("CancelB");
    cancelB_->setGeometry(100, 64, 75, 25);
    connect(cancelB_, &QPushButton::clicked, this, [this] { SetTerminated(true); });
    OnKeyPress = [this](plat::TForm*, char32_t& key) {
        if (key == 27 && cancelB_->isVisible())
            SetTerminated(true);
    };
    // A request to close the window (from the window system) stops the work as Cancel does;
    // without Cancel the work cannot be stopped, and the window stays with it.
    OnCloseQuery = [this](plat::TForm*, bool& canClose) {
        if (!terminated_ && !cancelB_->isHidden()) {
            terminated_ = true;
            if (OnTerminate)
                OnTerminate();
        }
        canClose = terminated_;
    };

    disabledWindow_ = QApplication::activeWindow();
    if (disabledWindow_ == this)
        disabledWindow_ = nullptr;
    if (disabledWindow_)
        disabledWindow_->setEnabled(false);
    SetPosition(0);
}

TfrxProgress::~TfrxProgress()
{
    EnableActiveWindow();
}

void TfrxProgress::EnableActiveWindow()
{
    if (disabledWindow_)
        disabledWindow_->setEnabled(true);
}

void TfrxProgress::ShowProgress(int maximum, const std::string& message, bool showCancel, bool showBar)
{
    terminated_ = false;
    cancelB_->setVisible(showCancel);
    SetShowBar(showBar);
    bar_->setRange(0, maximum);
    bar_->setValue(0);
    position_ = 0;
    SetMessage(message);
    // Over a modal window (a modal preview or designer where the work started) the window is that
    // window's own, or its Cancel and its close would be out of reach.
    KeepOverModalWindow();
    Show();
    QApplication::processEvents();
}

void TfrxProgress::Advance()
{
    if (position_ >= bar_->minimum() && position_ < bar_->maximum())
        SetPosition(position_ + 1);
}

void TfrxProgress::SetPosition(int value)
{
    position_ = value;
    bar_->setValue(std::clamp(value, bar_->minimum(), bar_->maximum()));
    raise();
    QApplication::processEvents();
}

void TfrxProgress::SetMessage(const std::string& text)
{
    message_ = text;
    lMessage_->setText(QString::fromStdString(text));
    lMessage_->repaint();
}

void TfrxProgress::SetShowBar(bool value)
{
    showBar_ = value;
    bar_->setVisible(value);
    lMessage_->move(lMessage_->x(), value ? 15 : 35);
}

void TfrxProgress::SetTerminated(bool value)
{
    terminated_ = value;
    if (value && OnTerminate)
        OnTerminate();
    if (value)
        Close();
}

void TfrxProgress::hideEvent(QHideEvent* event)
{
    EnableActiveWindow();
    plat::TForm::hideEvent(event);
}

// The window has no caption: it is dragged by any point of its client area.
void TfrxProgress::mousePressEvent(QMouseEvent* event)
{
    dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void TfrxProgress::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPosition().toPoint() - dragOffset_);
}

} // namespace report

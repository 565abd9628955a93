#include "app/windows/main/child_activation.h"

#include <QEvent>
#include <QMdiSubWindow>

#include "app/windows/main/child_windows.h"
#include "platform/gui/application.h"

namespace app {

namespace {

// Watches the form's first show, then follows the activation of its frame.
class ActivationWatch : public QObject {
public:
    ActivationWatch(plat::TForm* form, std::function<void()> activated)
        : QObject(form), form_(form), activated_(std::move(activated))
    {
        form->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == form_ && event->type() == QEvent::Show && !connected_)
            Connect();
        return false;
    }

private:
    void Connect()
    {
        QMdiSubWindow* frame = ChildFrame(form_);
        if (!frame)
            return;
        connected_ = true;
        QObject::connect(frame, &QMdiSubWindow::windowStateChanged, this,
                         [this](Qt::WindowStates oldState, Qt::WindowStates newState) {
                             if ((oldState & Qt::WindowActive) || !(newState & Qt::WindowActive) || !activated_)
                                 return;
                             try {
                                 activated_();
                             } catch (const std::exception& e) {
                                 plat::Application().HandleException(e, form_);
                             }
                         });
    }

    plat::TForm* form_;
    std::function<void()> activated_;
    bool connected_ = false;
};

} // namespace

void OnChildActivate(plat::TForm* form, std::function<void()> activated)
{
    new ActivationWatch(form, std::move(activated));
}

} // namespace app

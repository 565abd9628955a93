#include "app/windows/main/child_activation.h"

#include <QEvent>
#include <QMdiSubWindow>

#include "app/core/run_guarded.h"
#include "app/windows/main/child_windows.h"

namespace app {

namespace {

// Waits until the form is placed in its frame inside the main window (or first shown), then
// follows the activation of that frame, the first one included.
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
        if (watched == form_ && !connected_ && (event->type() == QEvent::ParentChange || event->type() == QEvent::Show))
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
                             RunGuarded(form_, activated_);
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

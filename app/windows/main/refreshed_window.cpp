#include "app/windows/main/refreshed_window.h"

#include <QApplication>
#include <utility>

#include "app/core/session.h"
#include "app/windows/main/child_activation.h"

namespace app {

TRefreshedWindow::TRefreshedWindow(TSession& session, std::string className, QWidget* parent)
    : TTaskWindow(session, std::move(className), parent)
{
    OnChildActivate(this, [this] { FormActivate(); });
}

void TRefreshedWindow::FormActivate()
{
    if (!NeedsRefresh || !CanRefresh())
        return;
    NeedsRefresh = false;
    Refresh();
    QApplication::processEvents();
}

void RequestRefresh(const TSession& session, const TRefreshedWindow* except)
{
    for (plat::TForm* form : session.OpenWindows())
        if (auto* window = qobject_cast<TRefreshedWindow*>(form); window && window != except)
            window->NeedsRefresh = true;
}

} // namespace app

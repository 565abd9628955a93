#include "report/designer/window/designer_debug.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include "platform/gui/application.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/designer/code/code_tab.h"

namespace report {

void frxWaitForDebugPreview(TfrxReport& report, QWidget& designer, TfrxCodeTab& codeTab)
{
    QPointer<TfrxCustomPreviewForm> form = report.PreviewForm();
    if (!form || !form->isVisible())
        return;
    // A designer shown modally must not block its own preview.
    if (QWindow* window = form->windowHandle())
        window->setTransientParent(designer.windowHandle());
    QPointer<QWidget> owner(&designer);
    QEventLoop loop;
    QObject::connect(form.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
    QObject::connect(&codeTab, &TfrxCodeTab::ScriptTerminated, &loop, [form] {
        if (form)
            form->Close();
    });
    // A preview hidden without being freed ends the wait as well.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start(100);
    designer.setEnabled(false);
    while (form && form->isVisible() && !plat::Application().Terminated())
        loop.exec();
    if (form && form->isVisible())
        form->Close();
    if (owner)
        owner->setEnabled(true);
}

void frxCloseAfterDebugRun(TfrxCodeTab& codeTab, TfrxCustomDesigner& designer)
{
    QPointer<TfrxCustomDesigner> window(&designer);
    codeTab.TerminateThen([window] {
        if (window)
            QMetaObject::invokeMethod(window, [window] { if (window) window->Close(); }, Qt::QueuedConnection);
    });
}

} // namespace report

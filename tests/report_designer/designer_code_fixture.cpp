#include "designer_code_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QVBoxLayout>

#include "report/core/resources/message_boxes.h"
#include "report/designer/startup.h"

namespace designertest {

TCodeTabWindow::TStartedUp::TStartedUp()
{
    report::frxStartUpDesigner();
}

TCodeTabWindow::TCodeTabWindow()
{
    report::frxSetMessageBoxHook([this](const std::string& text, const std::string&, int) {
        messages.push_back(text);
        return answer;
    });
    window = std::make_unique<QWidget>();
    window->setObjectName("frxDesignerForm");
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    tab = new report::TfrxCodeTab(*this, window.get());
    layout->addWidget(tab);
    window->resize(640, 400);
    watches = std::make_unique<report::TfrxWatchForm>();
    watches->SetScript(&fixture.report.Script());
    window->show();
    QApplication::setActiveWindow(window.get());
    tab->Memo()->setFocus();
    QApplication::processEvents();
}

TCodeTabWindow::~TCodeTabWindow()
{
    // The tab goes before the report it debugs.
    window.reset();
    report::frxSetMessageBoxHook(nullptr);
}

void TCodeTabWindow::LoadScript(const std::string& language, const std::string& text)
{
    fixture.report.SetScriptLanguage(language);
    fixture.report.ScriptText()->Lines().SetText(text);
    tab->LoadReportScript();
}

void TCodeTabWindow::Preview()
{
    ++previewsStarted;
    tab->StoreReportScript();
    if (fixture.report.BuildPreparedReport())
        ++previewsShown;
}

bool TCodeTabWindow::RunPauses(const std::function<void()>& command, std::vector<std::function<void()>> actions,
                               std::vector<int>* pausedLines)
{
    bool guarded = false;
    size_t next = 0;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!tab || !tab->Paused())
            return;
        if (pausedLines)
            pausedLines->push_back(Memo().ActiveLine());
        if (next < actions.size())
            actions[next++]();
        else
            tab->StopScript();
    });
    QElapsedTimer clock;
    clock.start();
    QTimer guard;
    guard.setInterval(200);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (clock.elapsed() > 20000 && tab && tab->Running()) {
            guarded = true;
            tab->StopScript();
        }
    });
    poll.start();
    guard.start();
    command();
    return !guarded && (!tab || (!tab->Running() && !tab->Paused()));
}

} // namespace designertest

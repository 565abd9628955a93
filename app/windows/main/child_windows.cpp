#include "app/windows/main/child_windows.h"

#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <exception>

#include "app/core/reg_settings.h"
#include "app/core/session.h"
#include "app/windows/main/f_glowny.h"
#include "platform/rtl/sysutils.h"

namespace app {

namespace {

std::string PrefsSection(const plat::TForm* form)
{
    return "WinPrefs\\" + form->Name();
}

void SetSessionChoiceEnabled(const TSession& session, bool enabled)
{
    if (TfGlowny* main = session.MainWindow()) {
        main->WybrBaza->setEnabled(enabled);
        main->WybrJK->setEnabled(enabled);
    }
}

// Applies one stored bound when it is there.
void ApplyStored(const std::string& section, const char* name, const std::function<void(int)>& apply)
{
    const std::string text = ReadRegString(section, name);
    if (text != RegMissing)
        apply(plat::StrToInt(text));
}

// The stored state, or the stored bounds of a window that was not maximised. Each bound is
// applied on its own, so the ones read before a bad one keep their place.
void RestoreChildBounds(plat::TForm* form, QMdiSubWindow* frame)
{
    const std::string section = PrefsSection(form);
    if (ReadRegString(section, "WindowState") == "wsMaximized") {
        form->SetWindowState(plat::wsMaximized);
        return;
    }
    const auto apply = [&](const char* name, const std::function<void(QRect&, int)>& set) {
        ApplyStored(section, name, [&](int v) {
            QRect bounds = frame->geometry();
            set(bounds, v);
            frame->setGeometry(bounds);
        });
    };
    apply("Position.Top", [](QRect& r, int v) { r.moveTop(v); });
    apply("Position.Left", [](QRect& r, int v) { r.moveLeft(v); });
    apply("Position.Width", [](QRect& r, int v) { r.setWidth(v); });
    apply("Position.Height", [](QRect& r, int v) { r.setHeight(v); });
}

// A window larger than the area of the child windows, or placed partly outside it, is brought
// inside, so on a small screen every part of it is in reach.
void FitInArea(QMdiSubWindow* frame, const QMdiArea* area)
{
    const QSize room = area->viewport()->size();
    if (room.isEmpty())
        return;
    QRect bounds = frame->geometry();
    bounds.setWidth(std::min(bounds.width(), room.width()));
    bounds.setHeight(std::min(bounds.height(), room.height()));
    bounds.moveLeft(std::max(0, std::min(bounds.left(), room.width() - bounds.width())));
    bounds.moveTop(std::max(0, std::min(bounds.top(), room.height() - bounds.height())));
    if (bounds != frame->geometry())
        frame->setGeometry(bounds);
}

} // namespace

QMdiSubWindow* ChildFrame(const plat::TForm* form)
{
    return form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
}

void OpenMDIChild(TSession& session, const std::string& className, const std::function<plat::TForm*()>& create)
{
    TfGlowny* main = session.MainWindow();
    if (!main)
        return;
    if (plat::TForm* open = session.OpenWindow(className)) {
        open->Show();
        return;
    }
    SetSessionChoiceEnabled(session, false);

    plat::TForm* form = create();
    // The form goes into a subwindow of the main window's area with its own client size.
    form->SetFormStyle(plat::fsMDIChild);
    QMdiSubWindow* frame = form->MDIFrame();
    Q_ASSERT(frame && frame->mdiArea() == main->MDIArea);
    if (!frame) {
        form->Show(); // no area registered: a window of its own
        return;
    }
    // Closing a task window ends it: the frame leaves the area at once.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    session.AddOpenWindow(className, form, frame);
    frame->move(8, 8);

    // A stored bound that is not a number is reported once the window is shown; the window
    // still opens, with the bounds that could be read, rather than staying hidden in the area.
    std::exception_ptr badBound;
    try {
        RestoreChildBounds(form, frame);
    } catch (const plat::EConvertError&) {
        badBound = std::current_exception();
    }
    FitInArea(frame, main->MDIArea);
    form->Show(); // shows and activates the subwindow too
    if (badBound)
        std::rethrow_exception(badBound);
    session.SetStatusLine("OK");
}

void SaveMDIChildPrefs(const TSession& session, plat::TForm* form)
{
    if (!form)
        return;
    const std::string section = PrefsSection(form);
    QMdiSubWindow* frame = ChildFrame(form);
    const QRect bounds = frame ? frame->geometry() : form->geometry();
    const bool maximized = frame ? frame->isMaximized() : form->WindowState() == plat::wsMaximized;
    WriteRegString(section, "Position.Top", std::to_string(bounds.top()));
    WriteRegString(section, "Position.Left", std::to_string(bounds.left()));
    WriteRegString(section, "Position.Width", std::to_string(bounds.width()));
    WriteRegString(section, "Position.Height", std::to_string(bounds.height()));
    WriteRegString(section, "WindowState", maximized ? "wsMaximized" : "wsNormal");
    session.SetStatusLine("Okno '" + form->Caption() + "' zostało zamknięte");
    EnableSessionChoice(session);
}

void CloseMDIChild(const TSession& session, plat::TForm* form)
{
    if (!form)
        return;
    SaveMDIChildPrefs(session, form);
    if (QMdiSubWindow* frame = ChildFrame(form))
        frame->close();
    else
        form->Close();
}

void EnableSessionChoice(const TSession& session)
{
    if (session.OpenWindows().size() == 1)
        SetSessionChoiceEnabled(session, true);
}

std::string FormatVersionText(const TSession& session)
{
    TfGlowny* main = session.MainWindow();
    const std::string program = main ? main->ProgramVersion : "";
    const std::string database = main ? main->DatabaseVersion : "";
    return "Vuskan v." + program + " / DB v." + database;
}

void SetPanelEnabled(QWidget* panel, bool enabled)
{
    if (panel)
        panel->setEnabled(enabled);
}

std::string RemoveDashes(const std::string& text)
{
    std::string result = plat::Trim(text);
    for (size_t at = result.find('-'); at != std::string::npos; at = result.find('-')) {
        result.erase(at, 1);
        result = plat::Trim(result);
    }
    return result;
}

} // namespace app

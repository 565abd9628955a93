#include "app/windows/main/task_windows.h"

#include <map>

#include "app/windows/main/child_windows.h"
#include "app/windows/main/task_window.h"

namespace app {

namespace {

const std::vector<TaskWindowInfo> kTaskWindows = {
    {"TfParametry", "fParametry", "Ustawienia programu"},
    {"TF_ChangePswrd", "F_ChangePswrd", "Zmień swoje hasło"},
    {"TfPrzychod", "fPrzychod", "Przychód wyposażenia"},
    {"TfRozchod", "fRozchod", "Rozchód wyposażenia"},
    {"TfZmMiejsca", "fZmMiejsca", "Zmiana miejsca użytkowania"},
    {"TfPrzeglDok", "fPrzeglDok", "Przeglądanie dokumentów"},
    {"TfKartoteki", "fKartoteki", "Kartoteki wyposażenia"},
    {"TfZestawienia", "fZestawienia", "Zestawienia"},
    {"TfJednKalk", "fJednKalk", "JEDNOSTKI"},
    {"TfObiekty", "fObiekty", "GRUPY WYPOSAŻENIA"},
    {"TfUzytkownicy", "fUzytkownicy", "Wykaz użytkowników"},
    {"TF_tsl_JM", "F_tsl_JM", "JEDNOSTKI MIARY"},
    {"TfOProgramie", "fOProgramie", "O programie..."},
    {"TF_MenuPr", "F_MenuPr", "Menu programu zapisane w bazie"},
};

std::map<std::string, TaskWindowFactory>& Factories()
{
    static std::map<std::string, TaskWindowFactory> factories;
    return factories;
}

std::map<std::string, ReportPreview>& Previews()
{
    static std::map<std::string, ReportPreview> previews;
    return previews;
}

plat::TForm* MakeEmptyWindow(TSession& session, const TaskWindowInfo& info)
{
    auto* form = new TTaskWindow(session, info.className);
    form->SetName(info.formName);
    form->SetCaption(info.caption);
    form->resize(480, 320);
    return form;
}

} // namespace

const std::vector<TaskWindowInfo>& TaskWindows()
{
    return kTaskWindows;
}

const TaskWindowInfo* FindTaskWindow(const std::string& className)
{
    for (const TaskWindowInfo& info : kTaskWindows)
        if (className == info.className)
            return &info;
    return nullptr;
}

void SetTaskWindowFactory(const std::string& className, TaskWindowFactory factory)
{
    if (factory)
        Factories()[className] = std::move(factory);
    else
        Factories().erase(className);
}

void OpenTaskWindow(TSession& session, const std::string& className)
{
    const TaskWindowInfo* info = FindTaskWindow(className);
    if (!info)
        return;
    auto factory = Factories().find(className);
    const TaskWindowFactory make = factory != Factories().end()
                                       ? factory->second
                                       : TaskWindowFactory([info](TSession& s) { return MakeEmptyWindow(s, *info); });
    OpenMDIChild(session, className, [&] { return make(session); });
}

void SetReportPreview(const std::string& formName, ReportPreview preview)
{
    Previews()[formName] = std::move(preview);
}

void PreviewReportForm(TSession& session, const std::string& formName)
{
    auto found = Previews().find(formName);
    if (found != Previews().end() && found->second)
        found->second(session);
}

} // namespace app

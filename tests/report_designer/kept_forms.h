#pragma once
// A template whose main block makes a helper form W, owned by the report, by the application, by
// another form O the run makes, or by nothing, with a button B and an edit E (owned by W, or made
// first with no owner when W has none), hands one of W's events to the procedure ControlEvent
// (B's click, W's activation and deactivation, E's exit, W's end) and shows W; with W's end as the
// event it also makes F (of the family given, owned as W is) and its child form G, whose OnDestroy
// (FreeOwner) frees F again, and frees F. ControlEvent tells its Sender's handle and the number of
// the run that made the procedure ("345@0": handles of objects a run left may be given again to
// the next run's), as a text, in frxGlobalVariables' "Sender"; each run puts its W beside the
// last one's, counting the runs in "Runs" (to be set to 0 before the first).
#include <string>
#include <vector>

#include "support/hostile_scripts.h"

namespace designertest {

enum class TKeptOwner { Report, Application, Form, None };
enum class TKeptEvent { Click, Activation, Exit, Destroy };

inline const char* const kHelperCaption = "Pomocnik";
inline const char* const kButtonCaption = "Przycisk";

inline std::string KeptFormScript(const std::string& language, TKeptOwner owner, TKeptEvent event,
                                  const std::string& family)
{
    std::vector<std::string> main;
    switch (owner) {
    case TKeptOwner::Report: main = {"W = TForm.Create(Report)", "E = TEdit.Create(W)"}; break;
    case TKeptOwner::Application: main = {"W = TForm.Create(Application)", "E = TEdit.Create(W)"}; break;
    // The edit is made before the form, and with no owner of its own: the form goes first.
    case TKeptOwner::Form: main = {"E = TEdit.Create(nil)", "O = TForm.Create(nil)", "W = TForm.Create(O)"}; break;
    case TKeptOwner::None: main = {"E = TEdit.Create(nil)", "W = TForm.Create(nil)"}; break;
    }
    main.insert(main.end(), {"R = frxGlobalVariables[\"Runs\"]", std::string("W.Caption = \"") + kHelperCaption + "\"",
                             "W.SetBounds(40 + 300 * frxGlobalVariables[\"Runs\"], 40, 260, 160)",
                             "frxGlobalVariables[\"Runs\"] = frxGlobalVariables[\"Runs\"] + 1",
                             "B = TButton.Create(W)", "B.Parent = W", std::string("B.Caption = \"") + kButtonCaption + "\"",
                             "B.SetBounds(10, 10, 120, 30)", "E.Parent = W", "E.SetBounds(10, 60, 120, 24)"});
    switch (event) {
    case TKeptEvent::Click: main.push_back("B.OnClick = \"ControlEvent\""); break;
    case TKeptEvent::Activation:
        main.insert(main.end(), {"W.OnActivate = \"ControlEvent\"", "W.OnDeactivate = \"ControlEvent\""});
        break;
    case TKeptEvent::Exit: main.push_back("E.OnExit = \"ControlEvent\""); break;
    case TKeptEvent::Destroy: main.push_back("W.OnDestroy = \"ControlEvent\""); break;
    }
    main.push_back("W.Show()");
    if (event == TKeptEvent::Exit)
        main.push_back("E.SetFocus()");
    if (event == TKeptEvent::Destroy) {
        const std::string ownerName = owner == TKeptOwner::Report        ? "Report"
                                      : owner == TKeptOwner::Application ? "Application"
                                      : owner == TKeptOwner::Form        ? "O"
                                                                         : "nil";
        main.insert(main.end(), {"F = " + family + ".Create(" + ownerName + ")", "G = TForm.Create(F)",
                                 "G.OnDestroy = \"FreeOwner\"", "F.Free()", "frxGlobalVariables[\"Freed\"] = 1"});
    }
    return testsupport::ProgramIn(language, "W, O, E, B, F, G, V, R",
                                  {{"ControlEvent", "TObject", {"V = Sender", "frxGlobalVariables[\"Sender\"] = IntToStr(V) + \"@\" + IntToStr(R)"}},
                                   {"FreeOwner", "TObject", {"F.Free()", "frxGlobalVariables[\"FreedAgain\"] = 1"}}},
                                  main);
}

} // namespace designertest

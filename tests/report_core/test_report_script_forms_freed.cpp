// A template whose script frees a form it made while the form's controls or events still work on
// it, previewed as a clerk previews it (the real modal preview, closed once the run has ended), in
// each language: a control whose form was freed ends with it, and its next use is the script's
// error on its line; a change handler that frees its form, and a form's OnShow that frees it
// during ShowModal, run to their ends. No signal ends the program; the report shows its pages.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include "engine_fixture.h"
#include "report/core/preview/preview_form.h"
#include "report/core/util/messages.h"
#include "script/bindings/fs_controls.h"
#include "script/fs_classes.h"
#include "script/fs_script.h"
#include "support/click_error.h"
#include "support/focus_keys.h"
#include "support/hostile_scripts.h"
#include "support/monkey.h"
#include "support/screens.h"
#include "support/script_languages.h"

using namespace report;
using namespace enginetest;

TEST(ScriptFormsFreedInTheReport, TheModalPreviewShowsTheErrorOrThePagesInEveryLanguage)
{
    TOneMemoList list({"N"}, {{plat::Variant(1)}, {plat::Variant(2)}}, "[DS.\"N\"]");
    TfrxReport& r = *list.r;
    frxRegisterPreviewForm();
    std::string shown;
    frxSetMessageBoxHook([&shown](const std::string& text, const std::string&, int) {
        shown += text;
        return IDOK;
    });
    r.EngineOptions()->SetNewSilentMode(TfrxEngineOptions::simMessageBoxes);
    r.PreviewOptions()->SetModal(true);
    r.PreviewOptions()->SetMaximized(false);
    for (const testsupport::TFormFreeingCase& c : testsupport::FormFreeingCases())
        for (const char* language : testsupport::kScriptLanguages) {
            SCOPED_TRACE(std::string(c.what) + ", " + language);
            const std::string script = testsupport::FormFreeingProgram(language, c);
            list.SetScript(language, script);
            shown.clear();
            // The clerk closes the preview once its run has ended, looking at its page first.
            QImage page;
            QTimer closer;
            closer.setInterval(20);
            QObject::connect(&closer, &QTimer::timeout, [&] {
                QWidget* form = r.PreviewForm();
                if (!form || !form->isVisible() || r.Preparing() || r.PreparationTimer().isActive())
                    return;
                page = testsupport::WindowShot(*form);
                form->close();
            });
            closer.start();
            r.ShowReport(true);
            closer.stop();
            if (c.failing.empty()) {
                EXPECT_EQ(shown, "") << script;
                EXPECT_EQ(r.PreviewPages()->GetCount(), 1);
                EXPECT_GT(testsupport::DistinctColours(page), 3) << "the page is drawn";
            } else {
                const std::string at = "Script error at " + std::to_string(testsupport::LineOf(script, c.failing)) + ":";
                EXPECT_NE(shown.find(at), std::string::npos) << "[" << shown << "]\n" << script;
                EXPECT_NE(shown.find(": Invalid object reference"), std::string::npos) << "[" << shown << "]";
            }
            testsupport::SaveShot(page, QString("%1_%2.png")
                                            .arg(&c - testsupport::FormFreeingCases().data())
                                            .arg(language)
                                            .replace('+', 'p'));
        }
    frxSetMessageBoxHook(nullptr);
}

namespace {

// A form a template's script shows in a window of its own, whose handlers free it (its button,
// an edit's change past three letters, its close), free the panel a button stands on (from that
// button's click) or free an edit (from the edit's own key press); each forgets what it freed.
const char* const kFormThatFreesItself = R"(var F, E, B, P, C: Variant;

procedure CloseClick(Sender: TObject);
begin
  F.Free;
  F := nil;
end;

procedure EditChange(Sender: TObject);
begin
  if Length(TEdit(Sender).Text) > 3 then
  begin
    F.Free;
    F := nil;
  end;
end;

procedure PanelClick(Sender: TObject);
begin
  P.Free;
  P := nil;
end;

procedure EditKey(Sender: TObject; var Key: Char);
begin
  if Key = 'z' then
  begin
    E.Free;
    E := nil;
  end;
end;

procedure FormClose(Sender: TObject; var Action: Integer);
begin
  Action := caFree;
end;

begin
  F := TForm.Create(nil);
  F.Caption := 'Formularz skryptu';
  F.ClientWidth := 320;
  F.ClientHeight := 220;
  E := TEdit.Create(F);
  E.Parent := F;
  E.SetBounds(10, 10, 200, 24);
  E.OnChange := 'EditChange';
  E.OnKeyPress := 'EditKey';
  B := TButton.Create(F);
  B.Parent := F;
  B.SetBounds(10, 50, 100, 30);
  B.Caption := 'Zamknij';
  B.OnClick := 'CloseClick';
  P := TPanel.Create(F);
  P.Parent := F;
  P.SetBounds(10, 90, 240, 110);
  C := TButton.Create(nil);
  C.Parent := P;
  C.SetBounds(10, 10, 140, 30);
  C.Caption := 'Usun panel';
  C.OnClick := 'PanelClick';
  F.OnClose := 'FormClose';
  F.Show;
end.)";

} // namespace

// Random keys, clicks and drags over that form (seeded; longer runs through VUSKAN_MONKEY_SECONDS):
// whatever its handlers free in the middle of its events, the program goes on; when the form is
// gone the report runs again and shows a new one.
TEST(ScriptFormsFreedInTheReport, RandomKeysClicksAndDragsOverAFormThatFreesItself)
{
    TOneMemoList list({"N"}, {{plat::Variant(1)}}, "[DS.\"N\"]");
    TfrxReport& r = *list.r;
    frxSetMessageBoxHook([](const std::string&, const std::string&, int) { return IDOK; });
    list.SetScript("PascalScript", kFormThatFreesItself);
    const auto shownForm = [&r, &list]() -> QWidget* {
        r.BuildPreparedReport();
        EXPECT_EQ(list.Errors(), "");
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->windowTitle() == "Formularz skryptu")
                return window;
        return nullptr;
    };
    QWidget* form = shownForm();
    ASSERT_NE(form, nullptr);
    const QImage first = testsupport::WindowShot(*form);
    testsupport::SaveShot(first, "form.png");
    EXPECT_GT(testsupport::DistinctColours(first), 3);
    const unsigned seed = testsupport::MonkeySeed(8901);
    // After each action the frees that waited for the end of an event are done, as the program's
    // event loop does them once the event's work has returned (processEvents alone leaves them).
    testsupport::Monkey monkey(seed, [&](int) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !::testing::Test::HasFailure();
    });
    const int done = monkey.Run(*form, 300, shownForm);
    EXPECT_GE(done, 300) << "seed " << seed;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->windowTitle() == "Formularz skryptu")
            delete window;
    frxSetMessageBoxHook(nullptr);
}

// An error of a handler of a form a template's script made names the handler's line as the
// report's other script errors do: fired by the window system after the run (a click on the
// form's button), its message says so where the program shows it; fired by a statement of the
// run (a change made by the main block), the run's error names it once.
TEST(ScriptFormHandlerErrors, NameTheHandlersLineAfterTheRunAndDuringIt)
{
    TOneMemoList list({"N"}, {{plat::Variant(1)}}, "[DS.\"N\"]");
    TfrxReport& r = *list.r;
    for (const char* language : testsupport::kScriptLanguages) {
        SCOPED_TRACE(language);
        const std::vector<testsupport::TScriptProc> handler{{"Handler", "TObject", {"RaiseException(\"Brak danych\")"}}};
        std::string script = testsupport::ProgramIn(
            language, "F, B, E",
            handler, {"F = TForm.Create(nil)", "B = TButton.Create(F)", "B.Parent = F", "B.OnClick = \"Handler\"",
                      "F.Show()"});
        const std::string at = "Script error at " + std::to_string(testsupport::LineOf(script, "RaiseException")) + ":";
        list.SetScript(language, script);
        ASSERT_TRUE(r.BuildPreparedReport()) << list.Errors();
        auto* button = qobject_cast<script::TButton*>(
            script::fsVariantToObject(r.Script().GetVariableValue("B")).AsQObject());
        ASSERT_NE(button, nullptr);
        const std::string message = testsupport::ErrorOfClick(*static_cast<QAbstractButton*>(button->Widget()));
        EXPECT_EQ(message.rfind(at, 0), 0u) << message << "\n" << script;
        EXPECT_NE(message.find(": Brak danych"), std::string::npos) << message;
        delete button->Parent();

        script = testsupport::ProgramIn(language, "F, B, E", handler,
                                        {"F = TForm.Create(nil)", "E = TEdit.Create(F)", "E.Parent = F",
                                         "E.OnChange = \"Handler\"", "E.Text = \"x\"", "F.Free()"});
        list.SetScript(language, script);
        EXPECT_FALSE(r.BuildPreparedReport());
        const std::string errors = list.Errors();
        EXPECT_EQ(errors.find(at), errors.rfind("Script error at")) << errors << "\n" << script;
        EXPECT_NE(errors.find(at), std::string::npos) << errors << "\n" << script;
        try {
            delete script::fsVariantToObject(r.Script().GetVariableValue("F")).AsQObject();
        } catch (const plat::Exception&) { // already freed with the run
        }
    }
}

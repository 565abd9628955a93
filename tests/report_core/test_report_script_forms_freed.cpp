// A template whose script frees a form it made while the form's controls or events still work on
// it, previewed as a clerk previews it (the real modal preview, closed once the run has ended), in
// each language: a control whose form was freed ends with it, and its next use is the script's
// error on its line; a change handler that frees its form, and a form's OnShow that frees it
// during ShowModal, run to their ends. No signal ends the program; the report shows its pages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "engine_fixture.h"
#include "report/core/preview/preview_form.h"
#include "report/core/util/messages.h"
#include "support/focus_keys.h"
#include "support/hostile_scripts.h"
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

// A template whose Memo1.OnBeforePrint, in any language, hangs the report's objects under an object
// the script made and frees it, or uses a handle of a part that outlived its object: the
// designer's Preview (Ctrl+P, the real modal preview) shows the script's error at its line, the
// designer goes on over the template as it was, and its page is drawn.
#include <gtest/gtest.h>

#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report_designer/designer_window_fixture.h"
#include "support/focus_keys.h"
#include "support/hostile_scripts.h"
#include "support/screens.h"

using namespace report;
using namespace designertest;

TEST(DesignerScriptHandles, PreviewShowsTheErrorAndTheDesignerKeepsTheTemplate)
{
    TDesignerWindowFixture f;
    for (const testsupport::TScriptHandleCase& c : testsupport::ScriptHandleCases())
        for (const char* language : testsupport::kScriptLanguages) {
            SCOPED_TRACE(std::string(c.what) + ", " + language);
            TfrxReport& report = f.Report();
            report.Clear();
            TfrxMemoView* memo1 = AddListPage(report);
            auto* band = qobject_cast<TfrxMasterData*>(memo1->Parent());
            band->SetRowCount(2);
            auto* memo2 = new TfrxMemoView(band);
            memo2->SetName("Memo2");
            memo2->SetBounds(300, 4, 200, 20);
            for (TfrxMemoView* memo : {memo1, memo2})
                memo->SetText(u"tekst");
            memo1->SetOnBeforePrint("Memo1OnBeforePrint");
            report.SetScriptLanguage(language);
            report.ScriptText()->Lines().SetText(testsupport::Memo1EventIn(language, c.lines));
            f.Boxes.clear();
            TfrxDesignerForm& w = f.Open();
            f.PreviewAndClose(w);
            EXPECT_EQ(f.PreviewRuns, 1);
            f.PreviewRuns = 0;
            std::string shown;
            for (const TShownBox& box : f.Boxes)
                shown += box.Text + "\n";
            const std::string at = "Script error at " + std::to_string(testsupport::kFirstEventLine + c.failing - 1) + ":";
            EXPECT_NE(shown.find(at), std::string::npos) << "[" << shown << "]";
            EXPECT_NE(shown.find(c.expected), std::string::npos) << "[" << shown << "]";

            // The designer goes on over the template as it was, and draws its page.
            EXPECT_TRUE(w.isVisible());
            TfrxComponent* shownBand = FindNamed(&report, "MasterData1");
            ASSERT_NE(shownBand, nullptr);
            EXPECT_EQ(shownBand->Parent(), FindNamed(&report, "Page1"));
            for (const char* name : {"Memo1", "Memo2"}) {
                ASSERT_NE(FindNamed(&report, name), nullptr) << name;
                EXPECT_EQ(FindNamed(&report, name)->Parent(), shownBand) << name;
            }
            const QImage shot = f.Shot();
            testsupport::SaveShot(shot, QString("%1_%2.png").arg(&c - testsupport::ScriptHandleCases().data())
                                            .arg(language)
                                            .replace('+', 'p'));
            EXPECT_GT(testsupport::DistinctColours(shot), 3);
            f.CloseWindow();
        }
}

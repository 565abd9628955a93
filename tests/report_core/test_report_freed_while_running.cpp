// A script that frees, in an event, an object it made while the band that holds the object is
// being printed: a text object under the band, a text object in its own event, the data set the
// band walks. Previewed in the real modal preview as a clerk previews a print, in every script
// language: the run ends without a signal, with no error or with the script's own, the freed
// object is printed no more, and the program goes on: the same report runs again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <string>

#include "engine_fixture.h"
#include "platform/rtl/strings.h"
#include "report/core/preview/preview_form.h"
#include "report/core/util/messages.h"
#include "support/freeing_scripts.h"

using namespace report;
using namespace enginetest;

namespace {

class FreedWhileRunning : public ::testing::Test, public TOneMemoList {
protected:
    FreedWhileRunning() : TOneMemoList({"N"}, {{plat::Variant(1)}, {plat::Variant(2)}}, "[Line]")
    {
        frxRegisterPreviewForm();
        frxSetMessageBoxHook([this](const std::string& text, const std::string&, int) {
            shown += text;
            return IDOK;
        });
        r->EngineOptions()->SetNewSilentMode(TfrxEngineOptions::simMessageBoxes);
        r->EngineOptions()->SetDestroyForms(true);
        r->PreviewOptions()->SetModal(true);
        r->PreviewOptions()->SetMaximized(false);
    }
    ~FreedWhileRunning() override { frxSetMessageBoxHook(nullptr); }

    // Shows the report in its modal preview; the user closes the preview once the run has ended.
    // The texts of its pages, read before the window closed.
    std::string ShowAndClose()
    {
        shown.clear();
        std::string texts;
        QTimer closer;
        closer.setInterval(20);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            const bool ended = !r->Preparing() && (r->PreviewPages()->GetCount() > 0 || !shown.empty());
            if (QWidget* form = r->PreviewForm(); ended && form && form->isVisible()) {
                texts = AllTexts(*r->PreviewPages());
                form->close();
            }
        });
        closer.start();
        r->ShowReport(true);
        closer.stop();
        QApplication::processEvents();
        return texts;
    }

    // Memo1's OnBeforePrint (the template is reloaded after each run: its objects are found again).
    void SetEvent(const std::string& handler)
    {
        auto* found = qobject_cast<TfrxMemoView*>(r->FindObject("Memo1"));
        ASSERT_NE(found, nullptr);
        found->SetOnBeforePrint(handler);
    }

    std::string shown;
};

} // namespace

TEST_F(FreedWhileRunning, TheRunEndsCleanlyAndTheFreedObjectIsPrintedNoMore)
{
    for (const testsupport::TFreeingScript& c : testsupport::FreeingScripts())
        for (const char* language : testsupport::kScriptLanguages) {
            SCOPED_TRACE(std::string(c.what) + ", " + language);
            SetScript(language, c.In(language));
            SetEvent("Memo1OnBeforePrint");
            const std::string texts = ShowAndClose();
            EXPECT_EQ(shown, "") << r->Errors().Text();
            EXPECT_EQ(texts, c.pages);
            EXPECT_EQ(r->PreviewForm(), nullptr);

            // The program goes on: the same report without the script shows its pages.
            SetScript("PascalScript", "begin\nend.");
            SetEvent("");
            EXPECT_EQ(ShowAndClose(), "1,2");
            EXPECT_EQ(shown, "");
        }
}

// Parts of the run take a band's (or a page's) objects aside while scripts run and put them back
// afterwards. What a script freed meanwhile is not put back: it is printed no more, and its end
// leaves no trace in the template (which the run then reloads, freeing the objects it held).
TEST_F(FreedWhileRunning, ABandSplitOverPagesLeavesOutTheObjectAPageFooterFreed)
{
    data->SetAllowSplit(true);
    data->SetStretched(true);
    std::string text;
    for (int i = 1; i <= 80; ++i)
        text += (i > 1 ? "\r\n" : "") + std::to_string(i);
    memo->SetText(plat::Utf8ToUtf16(text));
    memo->SetStretchMode(TfrxStretcheable::smActualHeight);
    ds->Rows().resize(1);
    auto* footer = AddBand<report::TfrxPageFooter>(page, "PageFooter1", 900, 20);
    AddMemo(footer, "Foot", 0, 0, 100, 18, "foot")->SetOnBeforePrint("FootOnBeforePrint");
    SetScript("PascalScript",
              "var M: TfrxMemoView;\n\nprocedure FootOnBeforePrint(Sender: TfrxComponent);\nbegin\n  M.Free;\n"
              "  M := nil;\nend;\n\nbegin\n  M := TfrxMemoView.Create(MasterData1);\n  M.SetBounds(300, 0, 100, 18);\n"
              "  M.Text := 'made';\nend.");
    const std::string texts = ShowAndClose();
    EXPECT_EQ(shown, "") << r->Errors().Text();
    ASSERT_GE(r->PreviewPages()->GetCount(), 2);
    // Printed with the first part, before the first page's footer freed it.
    const size_t made = texts.find("made");
    EXPECT_LT(made, texts.find('|')) << texts;
    EXPECT_EQ(texts.find("made", made + 1), std::string::npos) << texts;
    EXPECT_NE(texts.find("80,foot"), std::string::npos) << texts;
}

// The page is run twice: its own objects are shown in each run.
TEST_F(FreedWhileRunning, APagesObjectFreedInItsOwnEventIsPrintedNoMore)
{
    page->SetPageCount(2);
    SetScript("PascalScript",
              "var M: TfrxMemoView;\n\nprocedure MadeOnBeforePrint(Sender: TfrxComponent);\nbegin\n  Sender.Free;\n"
              "end;\n\nbegin\n  M := TfrxMemoView.Create(Page1);\n  M.SetBounds(500, 0, 100, 18);\n"
              "  M.Text := 'made';\n  M.OnBeforePrint := 'MadeOnBeforePrint';\nend.");
    const std::string texts = ShowAndClose();
    EXPECT_EQ(shown, "") << r->Errors().Text();
    EXPECT_EQ(texts, "1,2|1,2");
}

// The text search of the banded preview.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressBar>
#include <QScrollBar>
#include <QTimer>

#include "auxreport/core/util/messages.h"
#include "auxreport/preview/find_dialog.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include "preview_fixture.h"

using namespace auxreport;
using namespace testsupport;

namespace {

struct Answers {
    std::vector<std::string> Asked;
    int Reply = 6;
    Answers()
    {
        prSetMessageBoxHook([this](const std::string& text, const std::string&, int) {
            Asked.push_back(text);
            return Reply;
        });
    }
    ~Answers() { prSetMessageBoxHook(nullptr); }
};

class PreviewFind : public ::testing::Test {
protected:
    void SetUp() override { InitPreviewTests(); }
    TprReport report;
    Answers answers;
};

} // namespace

TEST_F(PreviewFind, OneResultPerLineSortedInViewSpace)
{
    TprEndPage& page = AddPreparedPage(report, 2100, 2970);
    AddPreparedMemo(page, "later total", plat::TRect{40, 300, 340, 320});
    AddPreparedMemo(page, "total and TOTAL", plat::TRect{40, 100, 340, 120});
    TprEndPage& second = AddPreparedPage(report, 2100, 2970);
    AddPreparedMemo(second, "Total", plat::TRect{40, 40, 240, 60});
    auto panel = MakePanel(report, 814, 600);
    panel->Find("total", false);
    ASSERT_EQ(panel->FindInfo().Mode, 1);
    const auto& found = panel->FindInfo().Found;
    ASSERT_EQ(found.size(), 3u);
    // Two occurrences on one line give one result; the page's results are sorted by Top.
    EXPECT_LT(found[0].Rect.Top, found[1].Rect.Top);
    EXPECT_GE(found[0].Rect.Top, 10 + 100);
    EXPECT_GE(found[2].Rect.Top, panel->PreviewPage(1)->PageRect.Top);
    EXPECT_EQ(panel->FoundIndex(), 0);
    EXPECT_EQ(panel->Box()->VertPosition(), std::min(found[0].Rect.Top, panel->Box()->verticalScrollBar()->maximum()));
    EXPECT_EQ(panel->FindInfo().Text, "TOTAL");
}

TEST_F(PreviewFind, WrapsWithAQuestionAndNotFoundSaysSo)
{
    TprEndPage& first = AddPreparedPage(report, 2100, 2970);
    AddPreparedMemo(first, "nothing here", plat::TRect{40, 40, 240, 60});
    TprEndPage& last = AddPreparedPage(report, 2100, 2970);
    AddPreparedMemo(last, "needle", plat::TRect{40, 40, 240, 60});
    auto panel = MakePanel(report, 814, 600);
    panel->Find("needle", true);
    EXPECT_EQ(panel->FoundIndex(), 0);
    EXPECT_TRUE(answers.Asked.empty());
    answers.Reply = 7;
    panel->FindNext();
    ASSERT_EQ(answers.Asked.size(), 1u);
    EXPECT_EQ(answers.Asked[0], "You go to end of report, continue find from beginning?");
    EXPECT_EQ(panel->FoundIndex(), 0);
    panel->FindPrior();
    EXPECT_EQ(answers.Asked.back(), "You go to start of report, continue find from ending?");

    panel->CancelFind();
    answers.Asked.clear();
    panel->Find("haystack", false);
    ASSERT_EQ(answers.Asked.size(), 1u);
    EXPECT_EQ(answers.Asked[0], "Text \"HAYSTACK\" not found");
    EXPECT_EQ(panel->FindInfo().Mode, 0);
}

TEST_F(PreviewFind, ZoomKeepsResultsAndALayoutResetDropsThem)
{
    FillPreparedReport(report);
    auto panel = MakePanel(report, 814, 600);
    panel->Find("total", false);
    const size_t count = panel->FindInfo().Found.size();
    ASSERT_GE(count, 3u);
    panel->FindNext();
    panel->SetPagesLayout(1, 2);
    EXPECT_EQ(panel->FindInfo().Mode, 1);
    EXPECT_EQ(panel->FindInfo().Found.size(), count);
    EXPECT_EQ(panel->FoundIndex(), 1);
    // Fewer results after the pages changed: the index stays inside the list.
    report.DeleteEndPage(2);
    report.DeleteEndPage(1);
    panel->ArrangePages();
    EXPECT_LT(panel->FoundIndex(), static_cast<int>(panel->FindInfo().Found.size()));
    answers.Reply = 6;
    panel->FindPrior();
    EXPECT_GE(panel->FoundIndex(), 0);
    panel->ResetLayout();
    EXPECT_EQ(panel->FindInfo().Mode, 0);
}

TEST_F(PreviewFind, ClosingTheWindowDuringTheSearchEndsIt)
{
    FillPreparedReport(report, 40);
    auto panel = MakePanel(report, 814, 600);
    QProgressBar bar;
    panel->SetProgressBar(&bar);
    // The report changes while the search lets events through.
    QTimer::singleShot(0, [&] { report.ClearPreparedReport(); });
    EXPECT_FALSE(panel->SearchText());
    EXPECT_EQ(panel->FindInfo().Mode, 0);
    EXPECT_EQ(bar.value(), 0);

    TprReport other;
    FillPreparedReport(other, 40);
    auto* doomed = MakePanel(other, 814, 600).release();
    doomed->SetProgressBar(&bar);
    QTimer::singleShot(0, [&] { delete doomed; });
    EXPECT_FALSE(doomed->SearchText());
}

TEST_F(PreviewFind, TheFindDialogGivesTextCaseAndDirection)
{
    TprEndPage& page = AddPreparedPage(report, 2100, 2970);
    AddPreparedMemo(page, "Needle and needle", plat::TRect{40, 40, 340, 60});
    AddPreparedMemo(page, "needle", plat::TRect{40, 140, 340, 160});
    auto panel = MakePanel(report, 814, 600);
    testsupport::AnswerNextModalOf<TprPreviewFindForm>([](TprPreviewFindForm* dialog) {
        dialog->findChild<QLineEdit*>("EDText")->setText("Needle");
        dialog->findChild<QCheckBox*>("CBMatchCase")->setChecked(true);
        ClickButton(dialog, "bOK");
    });
    panel->ShowFindDialog();
    ASSERT_EQ(panel->FindInfo().Mode, 1);
    EXPECT_EQ(panel->FindInfo().Text, "Needle");
    EXPECT_EQ(panel->FindInfo().Found.size(), 1u);
    // While results are shown the dialog steps; upwards from the first result asks to wrap.
    answers.Reply = 7;
    testsupport::AnswerNextModalOf<TprPreviewFindForm>([](TprPreviewFindForm* dialog) {
        dialog->findChild<QRadioButton*>("RBUp")->setChecked(true);
        ClickButton(dialog, "bOK");
    });
    panel->ShowFindDialog();
    ASSERT_EQ(answers.Asked.size(), 1u);
    EXPECT_EQ(answers.Asked[0], "You go to start of report, continue find from ending?");
}

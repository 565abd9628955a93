// The preview's text search reads whole lines as the text layout placed them: underlined and
// struck-out texts, justified and right-aligned lines, and a word twice on one line is found
// twice.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "prepared_fixture.h"
#include "report/core/preview/preview.h"
#include "report/core/preview/preview_dialog.h"
#include "report/core/preview/preview_workspace.h"
#include "report/core/preview/search_dialog.h"
#include "report/core/preview/text_recorder.h"

using namespace report;
using preparedtest::PreparedTest;
using preparedtest::Template;

namespace {

class FindWordsTest : public PreparedTest {
protected:
    void SetUp() override
    {
        PreparedTest::SetUp();
        t.title->SetStoredText("Zestawienie gęślą i gęślą");
        t.title->Font()->SetStyle(plat::fsUnderline);
        AddMemo("Skreślona pozycja", 0, 200, plat::fsStrikeOut, TfrxCustomMemoView::haLeft);
        AddMemo("Razem wartość", 20, 200, {}, TfrxCustomMemoView::haRight);
        AddMemo("Sprzęt biurowy przekazany do użytku w pokoju numer siedem na drugim piętrze budynku", 40, 260,
                plat::fsUnderline, TfrxCustomMemoView::haBlock);
        t.Run(3, 10);
    }
    void TearDown() override
    {
        frxPreviewModalHook() = nullptr;
        PreparedTest::TearDown();
    }

    void AddMemo(const char* text, double top, double width, plat::TFontStyles style, TfrxCustomMemoView::TfrxHAlign align)
    {
        auto* memo = new TfrxMemoView(t.header);
        memo->SetName("Extra" + std::to_string(++extras));
        memo->SetBounds(420, top, width, align == TfrxCustomMemoView::haBlock ? 80 : 20);
        memo->SetStoredText(text);
        memo->Font()->SetStyle(style);
        memo->SetHAlign(align);
    }

    // The runs holding the text.
    std::vector<TfrxTextRun> RunsWith(const QString& text)
    {
        std::vector<TfrxTextRun> found;
        for (const TfrxTextRun& run : frxPageTextRuns(t.Pages(), 0))
            if (run.Text.contains(text))
                found.push_back(run);
        return found;
    }

    Template t;
    int extras = 0;
};

} // namespace

TEST_F(FindWordsTest, RunsAreTheLinesTheLayoutPlaced)
{
    // One run per line, whatever its decoration or alignment.
    for (const char* line : {"Zestawienie gęślą i gęślą", "Skreślona pozycja", "Razem wartość"}) {
        const std::vector<TfrxTextRun> runs = RunsWith(line);
        ASSERT_EQ(runs.size(), 1U) << line;
        EXPECT_EQ(runs[0].Text.trimmed(), line);
        EXPECT_EQ(runs[0].CharBounds.size(), static_cast<size_t>(runs[0].Text.size()));
    }
    // The justified text: wide gaps between its words, still one run per line, every word whole.
    const std::vector<TfrxTextRun> first = RunsWith("Sprzęt biurowy");
    ASSERT_EQ(first.size(), 1U);
    EXPECT_TRUE(first[0].Text.startsWith("Sprzęt biurowy przekazany")) << first[0].Text.toStdString();
    for (const char* word : {"użytku", "pokoju", "siedem", "piętrze", "budynku"})
        EXPECT_EQ(RunsWith(word).size(), 1U) << word;
    // Nothing split a word into characters.
    for (const TfrxTextRun& run : frxPageTextRuns(t.Pages(), 0)) {
        EXPECT_TRUE(run.Text.trimmed().size() != 1 || run.Text.trimmed().at(0).isDigit()) << run.Text.toStdString();
    }
}

TEST_F(FindWordsTest, AWordTwiceOnALineIsFoundTwice)
{
    TfrxPreview preview;
    preview.resize(800, 600);
    t.report.SetPreview(&preview);
    preview.show();
    QApplication::processEvents();
    frxPreviewModalHook() = [](TfrxPreviewDialog& dialog) {
        auto& search = dynamic_cast<TfrxSearchDialog&>(dialog);
        search.TextE->setText("GĘŚLĄ");
        search.TopCB->setChecked(true);
        search.OkB->click();
    };
    preview.FindWithDialog();
    const TfrxSearchState& state = preview.Workspace()->Search();
    ASSERT_TRUE(state.Found);
    const plat::TRect first = state.FoundRect;
    preview.FindNext();
    ASSERT_TRUE(state.Found);
    const plat::TRect second = state.FoundRect;
    EXPECT_EQ(second.Top, first.Top);
    EXPECT_GE(second.Left, first.Right);
    // The highlight covers the word, not the line.
    const std::vector<TfrxTextRun> line = RunsWith("Zestawienie");
    ASSERT_EQ(line.size(), 1U);
    EXPECT_GT(first.Left, line[0].Bounds.Left);
    EXPECT_LT(second.Right - second.Left, (line[0].Bounds.Right - line[0].Bounds.Left) / 2);
    preview.FindNext();
    EXPECT_FALSE(state.Found);
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0], "Text not found");

    // Struck-out, right-aligned and justified words are found too.
    for (const char* word : {"skreślona", "wartość", "przekazany do", "piętrze"}) {
        frxPreviewModalHook() = [word](TfrxPreviewDialog& dialog) {
            auto& search = dynamic_cast<TfrxSearchDialog&>(dialog);
            search.TextE->setText(QString::fromUtf8(word));
            search.TopCB->setChecked(true);
            search.OkB->click();
        };
        preview.FindWithDialog();
        EXPECT_TRUE(state.Found) << word;
    }
    t.report.SetPreview(nullptr);
}

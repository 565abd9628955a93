// The find-and-replace window of the designer: search order and object texts, whole words and
// letter case, replacing with prompts, a property that refuses the new text, the refresh after a
// deletion, and the histories and column widths in the settings.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "auxreport/core/banded/memo.h"
#include "auxreport/core/banded/page.h"
#include "auxreport/core/generation/custom_page.h"
#include "auxreport/core/util/messages.h"
#include "auxreport/core/util/settings_store.h"
#include "auxreport/designer/template_find_form.h"
#include "designer_fixture.h"
#include "support/focus_keys.h"
#include "support/temp_dir.h"

using namespace auxreport;

namespace {

class FindWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        oldIni = prIniFileName();
        prSetIniFileName(dir.file("pr.ini"));
        detail = host.Panel->InsertBand(bthDetail);
        sum = host.AddMemo(detail, QRect(10, 5, 120, 22), "[Sum]");
        total = host.AddMemo(detail, QRect(150, 5, 120, 22), "Sum,Total");
        summary = host.AddMemo(detail, QRect(300, 5, 120, 22), "Summary");
        window = prCreateForm<TprTemplateFindForm>(host.Panel);
    }
    void TearDown() override
    {
        window.reset();
        prSetIniFileName(oldIni);
    }
    void Set(const char* text, bool whole, bool caseSensitive, bool prompt = false, const char* replace = "")
    {
        window->findChild<QComboBox*>("EDFindText")->setCurrentText(text);
        window->findChild<QComboBox*>("EDReplaceText")->setCurrentText(replace);
        window->findChild<QCheckBox*>("CBWholeWordsOnly")->setChecked(whole);
        window->findChild<QCheckBox*>("CBCaseSensitive")->setChecked(caseSensitive);
        window->findChild<QCheckBox*>("CBPromptOnReplace")->setChecked(prompt);
    }
    std::vector<std::string> FoundTexts() const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < window->Found().Count(); ++i)
            texts.push_back(window->GetFoundObjectText(i));
        return texts;
    }
    static std::string Text(TprObj* memo, int version = 0)
    {
        return static_cast<TprMemoObjRecVersion*>(memo->DRec()->Version(version))->Memo.Text();
    }
    dsgtest::Host host;
    testsupport::TempDir dir;
    std::string oldIni;
    TprBand* detail = nullptr;
    TprObj *sum = nullptr, *total = nullptr, *summary = nullptr;
    TprFormPtr<TprTemplateFindForm> window;
};

std::string MemoDesc(TprObj* memo)
{
    std::string text;
    memo->GetDesc(text);
    return text;
}

} // namespace

TEST_F(FindWindow, WholeWordsAndLetterCase)
{
    struct Case {
        const char* text;
        bool whole, caseSensitive;
        size_t found;
    };
    const Case cases[] = {{"Sum", true, false, 2}, {"Sum", false, false, 3}, {"sum", true, true, 0},
                          {"sum", false, false, 3}};
    dsgtest::Messages messages;
    for (const Case& c : cases) {
        Set(c.text, c.whole, c.caseSensitive);
        window->FindClick();
        size_t memos = 0;
        for (int i = 0; i < window->Found().Count(); ++i)
            memos += qobject_cast<TprObjRecVersion*>(window->FoundRoot(i)) != nullptr;
        EXPECT_EQ(memos, c.found) << c.text << c.whole << c.caseSensitive;
    }
    // Nothing found is told in an error box.
    EXPECT_EQ(messages.Texts, std::vector<std::string>{"String not found in template"});
    ASSERT_EQ(messages.Flags.size(), 1u);
    EXPECT_EQ(messages.Flags[0] & 0xF0, 16);
}

TEST_F(FindWindow, VersionMatchIsNumberedAndReplacedAlone)
{
    TprObjRec* rec = sum->DRec();
    TprObjRecVersion* second = rec->Versions()->Add();
    second->Assign(rec->Version(0));
    static_cast<TprMemoObjRecVersion*>(second)->Memo.Lines = {"Wartość"};
    Set("Wartość", false, false, false, "Kwota");
    window->FindClick();
    ASSERT_EQ(window->Found().Count(), 1);
    EXPECT_EQ(window->GetFoundObjectText(0), "2: " + MemoDesc(sum));
    EXPECT_EQ(window->GetFoundObjectGlyph(0), "TprMemoObj");
    host.Report.SetTemplateModified(false);
    window->ReplaceAllClick();
    EXPECT_EQ(Text(sum, 1), "Kwota");
    EXPECT_EQ(Text(sum, 0), "[Sum]");
    EXPECT_TRUE(host.Report.TemplateModified());
    EXPECT_EQ(window->findChild<QTabWidget*>("PageControl")->currentIndex(), 1);
    EXPECT_EQ(window->findChild<QTableWidget*>("Grid")->item(0, 2)->text().toStdString(), "2: " + MemoDesc(sum));
}

TEST_F(FindWindow, PromptNoThenCancelReplacesNothingButRefreshes)
{
    std::vector<int> answers{7, 2};
    std::vector<std::string> questions;
    prSetMessageBoxHook([&](const std::string& text, const std::string&, int) {
        questions.push_back(text);
        const int a = answers.front();
        answers.erase(answers.begin());
        return a;
    });
    Set("Sum", false, true, true, "Razem");
    host.Report.SetTemplateModified(false);
    window->ReplaceAllClick();
    prSetMessageBoxHook(nullptr);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0], "Replace text [Sum]\r\nwith text [Razem]?\r\n\r\nObject: [1: " + MemoDesc(sum) +
                                "]\r\nProperty: [Memo.Lines]");
    EXPECT_EQ(Text(sum), "[Sum]");
    EXPECT_EQ(Text(total), "Sum,Total");
    EXPECT_TRUE(host.Report.TemplateModified());
}

// Names are found like any text but Replace all leaves them (and asks nothing about them): it
// replaces in texts and expressions, marks the change, and says it passed the names over.
TEST_F(FindWindow, NamesAreFoundButReplaceAllChangesTextsOnly)
{
    sum->SetName("MemoSum");
    detail->SetName("SumBand");
    host.Report.Variables()->Add()->Name = "Sum";
    dsgtest::Messages messages;
    Set("Sum", false, true, false, "Koniec listy");
    window->FindClick();
    std::vector<std::string> paths;
    for (int i = 0; i < window->Found().Count(); ++i)
        paths.push_back(window->Found().GetItem(i).PropPath);
    EXPECT_GE(std::count(paths.begin(), paths.end(), "Name"), 3) << ::testing::PrintToString(paths);
    host.Report.SetTemplateModified(false);
    window->ReplaceAllClick();
    EXPECT_EQ(sum->Name(), "MemoSum");
    EXPECT_EQ(detail->Name(), "SumBand");
    EXPECT_EQ(host.Report.Variables()->Items(0)->Name, "Sum");
    EXPECT_EQ(Text(total), "Koniec listy,Total");
    EXPECT_EQ(Text(summary), "Koniec listymary");
    EXPECT_EQ(Text(sum), "[Koniec listy]");
    EXPECT_TRUE(host.Report.TemplateModified());
    // The names passed over are told, in an information box.
    EXPECT_EQ(messages.Texts, std::vector<std::string>{"Names are left unchanged: 3 matches in Name passed over."});
    ASSERT_EQ(messages.Flags.size(), 1u);
    EXPECT_EQ(messages.Flags[0] & 0xF0, 64);

    // With prompting, only the texts are asked about.
    std::vector<std::string> questions;
    prSetMessageBoxHook([&](const std::string& text, const std::string&, int) {
        questions.push_back(text);
        return 7;
    });
    Set("Koniec", false, true, true, "Sum");
    window->ReplaceAllClick();
    prSetMessageBoxHook(nullptr);
    EXPECT_EQ(questions.size(), 3u);
    for (const std::string& q : questions)
        EXPECT_EQ(q.find("Property: [Name]"), std::string::npos) << q;
}

TEST_F(FindWindow, DeletedObjectsLeaveTheListOnRefresh)
{
    host.Report.Title = "Sum of all";
    Set("Sum", false, true);
    window->FindClick();
    const int before = window->Found().Count();
    delete total;
    window->UpdateInfo();
    EXPECT_EQ(window->Found().Count(), before - 1);
    EXPECT_EQ(FoundTexts().front(), "Report");
    EXPECT_EQ(window->findChild<QTableWidget*>("Grid")->rowCount(), before - 1);
}

TEST_F(FindWindow, PageTextCarriesTheNumeroSign)
{
    host.Report.GetPage(0)->SetName("Strona");
    Set("Strona", false, false);
    window->FindClick();
    ASSERT_GE(window->Found().Count(), 1);
    EXPECT_EQ(window->GetFoundObjectText(0), "Page: \u2116 1 (Strona)");
}

TEST_F(FindWindow, HistoriesAndSettingsRoundTrip)
{
    dsgtest::Messages messages;
    for (const char* text : {"alfa", "beta", "ALFA"}) {
        Set(text, true, false, true);
        window->FindClick();
    }
    window->findChild<QTableWidget*>("Grid")->setColumnWidth(4, 99);
    window.reset();
    window = prCreateForm<TprTemplateFindForm>(host.Panel);
    auto* find = window->findChild<QComboBox*>("EDFindText");
    ASSERT_EQ(find->count(), 2);
    EXPECT_EQ(find->itemText(0), "alfa");
    EXPECT_EQ(find->itemText(1), "beta");
    EXPECT_TRUE(window->findChild<QCheckBox*>("CBWholeWordsOnly")->isChecked());
    EXPECT_EQ(window->findChild<QTableWidget*>("Grid")->columnWidth(4), 99);
    EXPECT_FALSE(window->findChild<QPushButton*>("bFind")->isEnabled());
}

TEST_F(FindWindow, KeysThroughTheEventLoopAndClickOnAResult)
{
    window->show();
    QApplication::setActiveWindow(window.get());
    auto* find = window->findChild<QComboBox*>("EDFindText");
    find->setFocus();
    testsupport::TypeToFocus(*window, "Sum");
    for (auto [key, mods] : {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_C, Qt::ControlModifier},
                             std::pair{Qt::Key_A, Qt::ControlModifier}}) {
        testsupport::KeyToFocus(*window, key, mods);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(find->currentText(), "Sum");
    }
    testsupport::KeyToFocus(*window, Qt::Key_Tab);
    window->findChild<QPushButton*>("bFind")->click();
    QApplication::processEvents();
    auto* grid = window->findChild<QTableWidget*>("Grid");
    ASSERT_GE(window->Found().Count(), 3);
    const QImage shot = testsupport::WindowShot(*window);
    EXPECT_TRUE(testsupport::SaveShot(shot, "find_results.png"));
    const QRect row = grid->visualItemRect(grid->item(1, 2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, row.center());
    QApplication::processEvents();
    EXPECT_EQ(host.Panel->GetSelectedCount(), 1);
    EXPECT_EQ(host.Panel->GetSelectedObject(0), window->Found().GetItem(1).Owner.data());
}

// Replace all never renames: the designer's own find window, opened by Ctrl+F and driven by keys
// and clicks, says so at the end, whether names were found beside texts or alone.
TEST(FindWindowInTheDesigner, ReplaceAllSaysItPassedOverNames)
{
    dsgtest::WindowHost host;
    dsgtest::WindowHost::BuildTemplate(host.Report);
    TprBand* summary = host.Report.GetPage(0)->Bands().GetItem(1);
    TprObj* nazwa = summary->Objects().GetItem(0);
    nazwa->SetName("NazwaTowaru");
    host.Design();
    ASSERT_NE(host.Form, nullptr);
    host.Key(Qt::Key_F, Qt::ControlModifier);
    TprTemplateFindForm* window = host.Panel()->FindForm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }, 10000));
    QApplication::setActiveWindow(window);
    window->ActivateFirstControl();
    auto* find = window->findChild<QComboBox*>("EDFindText");
    auto* replace = window->findChild<QComboBox*>("EDReplaceText");
    auto* prompt = window->findChild<QCheckBox*>("CBPromptOnReplace");
    auto* replaceAll = window->findChild<QPushButton*>("bReplaceAll");
    ASSERT_TRUE(find && replace && prompt && replaceAll);
    ASSERT_TRUE(find->hasFocus() || find->isAncestorOf(QApplication::focusWidget()));
    auto type = [&](QComboBox* combo, const QString& text) {
        combo->setFocus();
        testsupport::KeyToFocus(*window, Qt::Key_A, Qt::ControlModifier);
        testsupport::TypeToFocus(*window, text);
        ASSERT_EQ(combo->currentText(), text);
    };
    auto clickReplaceAll = [&] {
        QTest::mouseClick(replaceAll, Qt::LeftButton, {}, replaceAll->rect().center());
        QApplication::processEvents();
    };

    // "Nazwa" is the memo's text and part of its name: the text is asked about and replaced, and
    // the end message counts the name passed over.
    {
        dsgtest::Messages messages;
        messages.Answers = {6};
        type(find, "Nazwa");
        type(replace, "Towar");
        ASSERT_TRUE(prompt->isChecked());
        clickReplaceAll();
        ASSERT_EQ(messages.Texts.size(), 2u) << ::testing::PrintToString(messages.Texts);
        EXPECT_NE(messages.Texts[0].find("Property: [Memo.Lines]"), std::string::npos) << messages.Texts[0];
        EXPECT_EQ(messages.Texts[1], "Names are left unchanged: 1 match in Name passed over.");
        EXPECT_EQ(messages.Flags[1] & 0xF0, 64);
    }
    EXPECT_EQ(nazwa->Name(), "NazwaTowaru");
    EXPECT_EQ(static_cast<TprMemoObjRecVersion*>(nazwa->DRec()->Version(0))->Memo.Text(), "Towar");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->findChild<QTabWidget*>("PageControl")->currentIndex(), 1);

    // "Towaru" stands only in the name: nothing is replaced, and that is said, with or without
    // prompting (nothing is asked about a name).
    for (const bool asking : {false, true}) {
        dsgtest::Messages messages;
        window->findChild<QTabWidget*>("PageControl")->setCurrentIndex(0);
        if (prompt->isChecked() != asking)
            QTest::mouseClick(prompt, Qt::LeftButton, {}, QPoint(6, prompt->height() / 2));
        ASSERT_EQ(prompt->isChecked(), asking);
        type(find, "Towaru");
        type(replace, "X");
        clickReplaceAll();
        ASSERT_EQ(messages.Texts.size(), 1u) << ::testing::PrintToString(messages.Texts);
        EXPECT_EQ(messages.Texts[0],
                  "Nothing replaced: the text was found only in names (1 match), and Replace all leaves names "
                  "unchanged.");
        EXPECT_EQ(nazwa->Name(), "NazwaTowaru");
    }
    const QImage shot = testsupport::WindowShot(*window);
    EXPECT_TRUE(testsupport::SaveShot(shot, "replace_all_names.png"));
    EXPECT_GT(testsupport::DistinctColours(shot), 2);
}

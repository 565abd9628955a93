// The text export parameters dialog driven through its hook: what it shows for the text, the
// radios the edits select, the file name's extension, the checks on OK and what it writes back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "auxreport/core/util/messages.h"
#include "auxreport/text/tx_export_form.h"
#include "platform/gui/file_dialog.h"
#include "support/focus_keys.h"
#include "support/screens.h"
#include "support/temp_dir.h"
#include "tx_options_fixture.h"

using namespace auxreport;

namespace {

const std::vector<TprTxExportFormat> kFormats = {{"TprTxTXTExportFilter", "txt", "Text file"},
                                                 {"TprOtherFilter", "prn", "Printer file"}};
// Three form-feed pages over five lines.
const std::vector<std::string> kFormLines = {"a\x1b=", "b", "c\x1b=", "d", "e"};

void Type(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

class TxExportFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        prSetMessageBoxHook([this](const std::string& text, const std::string& caption, int) {
            messages_.push_back(caption + ": " + text);
            return 1;
        });
    }
    void TearDown() override
    {
        prSetMessageBoxHook(nullptr);
        prSetTxExportParamsFormHook(nullptr);
        plat::SetFileDialogHook(nullptr);
    }

    bool Edit(TprTxExportSettings& settings, const std::vector<std::string>& lines,
              const std::function<void(TprTxExportParamsForm&)>& drive)
    {
        prSetTxExportParamsFormHook([&](TprTxExportParamsForm& f) {
            drive(f);
            return f.ModalResult();
        });
        auto form = prCreateForm<TprTxExportParamsForm>();
        return form->Edit(testsupport::ShippedTxOptions(), kFormats, lines, settings);
    }

    testsupport::TempDir dir_;
    std::vector<std::string> messages_;
};

} // namespace

TEST_F(TxExportFormTest, ShowsTheSettingsAndWritesThemBack)
{
    TprTxExportSettings s;
    s.ExportFilter = "tprothERFILTER";
    s.Params.FileName = "/tmp/report.prn";
    s.Params.PagesMode = TprTxPrintPagesMode::ppmPagesList;
    s.Params.Pages = "1,3";
    s.Params.FromLine = 2;
    s.Params.UseESCModel = true;
    s.Params.ESCModelName = "HP printers";
    s.Params.CodePage = TprTxCodePage::prtxcpWIN1251;
    ASSERT_TRUE(Edit(s, kFormLines, [&](TprTxExportParamsForm& f) {
        f.show();
        QApplication::processEvents();
        const QImage shot = f.grab().toImage();
        EXPECT_TRUE(testsupport::SaveShot(shot, "tx_export_form.png"));

        EXPECT_EQ(f.findChild<QComboBox*>("EDExportFilter")->currentText(), "Printer file");
        EXPECT_EQ(f.EDExportESCModelName->currentText(), "HP printers");
        EXPECT_EQ(f.EDExportESCModelName->itemText(0), "Not use ESC commands");
        EXPECT_EQ(f.EDExportCodePage->currentText(), "Windows");
        EXPECT_TRUE(f.RBPagesList->isChecked());
        EXPECT_EQ(f.EDExportFromLine->text(), "2");
        EXPECT_EQ(f.EDExportToLine->text(), ""); // -1 shows nothing
        EXPECT_TRUE(f.RBLinesRange->isEnabled());

        // Choosing a format changes the file name's extension.
        f.EDExportFilter->setCurrentIndex(0);
        emit f.EDExportFilter->activated(0);
        EXPECT_EQ(f.EDExportFileName->text(), "/tmp/report.txt");

        // Typing in an edit selects its radio; the page edits' radio takes their numbers.
        Type(f.EDExportToPage, "3");
        EXPECT_TRUE(f.RBPagesRange->isChecked());
        Type(f.EDExportFromPage, "2");
        f.EDExportESCModelName->setCurrentIndex(0);
        f.EDExportCodePage->setCurrentIndex(0);
        QTest::mouseClick(f.bOK, Qt::LeftButton);
    }));
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(s.ExportFilter, "TprTxTXTExportFilter");
    EXPECT_EQ(s.Params.FileName, "/tmp/report.txt");
    EXPECT_EQ(s.Params.PagesMode, TprTxPrintPagesMode::ppmPagesRange);
    EXPECT_FALSE(s.Params.LinesRange);
    EXPECT_EQ(s.Params.FromPage, 2);
    EXPECT_EQ(s.Params.ToPage, 3);
    EXPECT_EQ(s.Params.FromLine, 0);
    EXPECT_EQ(s.Params.ToLine, 0);
    EXPECT_FALSE(s.Params.UseESCModel);
    EXPECT_EQ(s.Params.ESCModelName, "");
    EXPECT_EQ(s.Params.CodePage, TprTxCodePage::prtxcpDOS866);

    // The lines radio keeps the pages mode and adds the lines range.
    ASSERT_TRUE(Edit(s, kFormLines, [](TprTxExportParamsForm& f) {
        Type(f.EDExportFromLine, "2");
        Type(f.EDExportToLine, "5");
        EXPECT_TRUE(f.RBLinesRange->isChecked());
        f.EDExportESCModelName->setCurrentIndex(1);
        QTest::mouseClick(f.bOK, Qt::LeftButton);
    }));
    EXPECT_TRUE(s.Params.LinesRange);
    EXPECT_EQ(s.Params.PagesMode, TprTxPrintPagesMode::ppmPagesRange);
    EXPECT_EQ(s.Params.FromPage, 0);
    EXPECT_EQ(s.Params.FromLine, 2);
    EXPECT_EQ(s.Params.ToLine, 5);
    EXPECT_TRUE(s.Params.UseESCModel);
    EXPECT_EQ(s.Params.ESCModelName, "Epson printers");
}

// Keys go to the focused control as a user presses them: a click into the page list, the list
// typed, keys the dialog does not handle change nothing, Tab moves on; OK keeps the list.
TEST_F(TxExportFormTest, KeysThroughTheFocusedControl)
{
    const testsupport::SteadyCursor steady;
    TprTxExportSettings s;
    s.Params.FileName = dir_.file("wykaz.txt");
    ASSERT_TRUE(Edit(s, kFormLines, [&](TprTxExportParamsForm& f) {
        f.show();
        testsupport::SweepKeysOnEdit(f, f.EDExportPages, "3,1", "tx_export_form_list.png");
        EXPECT_TRUE(f.RBPagesList->isChecked()); // typing chose the list
        EXPECT_TRUE(messages_.empty());
        QTest::mouseClick(f.bOK, Qt::LeftButton);
    }));
    EXPECT_EQ(s.Params.PagesMode, TprTxPrintPagesMode::ppmPagesList);
    EXPECT_EQ(s.Params.Pages, "3,1");
}

TEST_F(TxExportFormTest, OnePageDisablesThePageControlsAndSelectsAll)
{
    TprTxExportSettings s;
    s.Params.FileName = "x.txt";
    s.Params.PagesMode = TprTxPrintPagesMode::ppmPagesRange;
    const TprTxExportSettings before = s;
    EXPECT_FALSE(Edit(s, {"one", "two"}, [](TprTxExportParamsForm& f) {
        EXPECT_TRUE(f.RBAll->isChecked());
        for (QWidget* w : std::initializer_list<QWidget*>{f.RBPagesRange, f.RBPagesList, f.EDExportPages,
                                                          f.EDExportFromPage, f.EDExportToPage})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(f.RBLinesRange->isEnabled());
        EXPECT_EQ(f.EDExportFilter->currentText(), "Text file"); // no filter named: the first
        QTest::mouseClick(f.bCancel, Qt::LeftButton);
    }));
    EXPECT_EQ(s.Params.PagesMode, before.Params.PagesMode);

    EXPECT_FALSE(Edit(s, {"only"}, [](TprTxExportParamsForm& f) {
        EXPECT_FALSE(f.RBLinesRange->isEnabled());
        QTest::mouseClick(f.bCancel, Qt::LeftButton);
    }));
}

TEST_F(TxExportFormTest, ChecksOnOkFocusTheControlAndKeepTheDialogOpen)
{
    struct Case {
        const char* name;
        std::function<void(TprTxExportParamsForm&)> change;
        const char* message;
        const char* focused;
    };
    const std::vector<Case> cases = {
        {"no format", [](TprTxExportParamsForm& f) { f.EDExportFilter->setCurrentIndex(-1); }, "Select file for export",
         "EDExportFilter"},
        {"blank file", [](TprTxExportParamsForm& f) { Type(f.EDExportFileName, "  "); }, "Select file for export",
         "EDExportFileName"},
        {"from page", [](TprTxExportParamsForm& f) { Type(f.EDExportFromPage, "0"); Type(f.EDExportToPage, "2"); },
         "Pages range is not valid", "EDExportFromPage"},
        {"to page", [](TprTxExportParamsForm& f) { Type(f.EDExportFromPage, "1"); Type(f.EDExportToPage, "4"); },
         "Pages range is not valid", "EDExportToPage"},
        {"pages reversed", [](TprTxExportParamsForm& f) { Type(f.EDExportFromPage, "3"); Type(f.EDExportToPage, "2"); },
         "Pages range is not valid", "EDExportFromPage"},
        {"list does not parse", [](TprTxExportParamsForm& f) { Type(f.EDExportPages, "1,a"); },
         "Pages list is not valid", "EDExportPages"},
        {"list outside", [](TprTxExportParamsForm& f) { Type(f.EDExportPages, "2-4"); }, "Pages list is not valid",
         "EDExportPages"},
        {"lines", [](TprTxExportParamsForm& f) { Type(f.EDExportFromLine, "x"); Type(f.EDExportToLine, "2"); },
         "Lines range is not valid", "EDExportFromLine"},
        {"to line", [](TprTxExportParamsForm& f) { Type(f.EDExportFromLine, "1"); Type(f.EDExportToLine, "6"); },
         "Lines range is not valid", "EDExportToLine"},
    };
    for (const Case& c : cases) {
        messages_.clear();
        TprTxExportSettings s;
        s.Params.FileName = "x.txt";
        EXPECT_FALSE(Edit(s, kFormLines, [&](TprTxExportParamsForm& f) {
            f.show();
            c.change(f);
            QTest::mouseClick(f.bOK, Qt::LeftButton);
            EXPECT_EQ(f.ModalResult(), plat::mrNone) << c.name;
            EXPECT_EQ(f.focusWidget() ? f.focusWidget()->objectName().toStdString() : "", c.focused) << c.name;
            QTest::mouseClick(f.bCancel, Qt::LeftButton);
        })) << c.name;
        EXPECT_EQ(messages_, std::vector<std::string>{std::string("Error: ") + c.message}) << c.name;
    }
}

TEST_F(TxExportFormTest, TheFileButtonTakesTheChosenNameAndFormat)
{
    struct Case {
        const char* chosen;
        int filter; // index of the name filter chosen
        const char* fileName;
        const char* format;
    };
    const Case cases[] = {
        {"/tmp/a.PRN", 1, "/tmp/a.PRN", "Printer file"}, // extension decides the format
        {"/tmp/b", 0, "/tmp/b", "Text file"},            // "*.*": unchanged
        {"/tmp/c", 2, "/tmp/c.prn", "Printer file"},     // the filter's format and extension
    };
    for (const Case& c : cases) {
        QString preselected;
        plat::SetFileDialogHook([&](const plat::TFileDialogRequest& request) {
            preselected = request.selectedFilter;
            return plat::TFileChoice{true, c.chosen, request.nameFilters.at(c.filter)};
        });
        TprTxExportSettings s;
        s.Params.FileName = "/tmp/x.txt";
        ASSERT_TRUE(Edit(s, kFormLines, [](TprTxExportParamsForm& f) {
            QTest::mouseClick(f.bFileName, Qt::LeftButton);
            QTest::mouseClick(f.bOK, Qt::LeftButton);
        }));
        EXPECT_EQ(preselected, "Text file (*.txt)");
        EXPECT_EQ(s.Params.FileName, c.fileName);
        EXPECT_EQ(s.ExportFilter, c.format == std::string("Text file") ? "TprTxTXTExportFilter" : "TprOtherFilter");
    }
}

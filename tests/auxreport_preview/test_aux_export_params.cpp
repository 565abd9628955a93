// The export parameters dialog: what it shows for a report, its checks on OK, the file box,
// asking before an existing file is replaced, and its look against a golden picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <fstream>

#include "auxreport/core/util/messages.h"
#include "auxreport/core/util/settings_store.h"
#include "auxreport/preview/xls/export_filters.h"
#include "auxreport/preview/xls/export_params.h"
#include "inventory_fixture.h"
#include "platform/gui/desktop_open.h"
#include "platform/gui/file_dialog.h"
#include "support/focus_keys.h"
#include "support/goldens.h"
#include "support/temp_dir.h"
#include "xls_fixture.h"

using namespace auxreport;
using namespace exporttest;

namespace {

class ExportParamsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        prInitSpreadsheetExport();
        prSetIniFileName(dir.file("pr.ini"));
        prSetMessageBoxHook([this](const std::string& text, const std::string&, int flags) {
            messages.push_back(text);
            return (flags & 0xF) == 4 ? answer : 1;
        });
        plat::SetOpenFileHook([](const std::string&) {});
        SetPages(5);
        report.ExportFileName = dir.file("raport.txt");
    }
    void TearDown() override
    {
        TprExportParamsForm::SetShowHook(nullptr);
        plat::SetFileDialogHook(nullptr);
        prSetMessageBoxHook(nullptr);
        plat::SetOpenFileHook(nullptr);
    }
    void SetPages(int count)
    {
        report.ClearEndPages();
        for (int i = 0; i < count; ++i)
            AddMemo(AddEndPage(report), 0, 0, 100, 20, "strona " + std::to_string(i + 1));
    }
    // Runs the dialog for the report with the person's part played by act; returns its result.
    bool Edit(const std::function<void(TprExportParamsForm&)>& act)
    {
        TprExportParamsForm::SetShowHook([&](TprExportParamsForm& form) {
            form.show();
            QApplication::setActiveWindow(&form);
            QApplication::processEvents();
            act(form);
            return form.ModalResult();
        });
        auto* form = new TprExportParamsForm;
        QPointer<TprExportParamsForm> alive(form);
        const bool ok = form->EditExportParams(&report);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(alive.isNull()) << "the dialog frees itself";
        return ok;
    }

    testsupport::TempDir dir;
    TprReport report;
    std::vector<std::string> messages;
    int answer = plat::mrYes;
};

} // namespace

TEST_F(ExportParamsTest, ShowsTheReportsSettings)
{
    report.ExportFilter = "TPRHTMLEXPORTFILTER";
    report.ExportPagesMode = TprCustomReport::ppmPagesRange;
    report.ExportFromPage = 2;
    report.ExportToPage = -1;
    report.ExportPages = "1,3";
    report.ExportPrecision = report.ExportPrecisionNormal;
    EXPECT_FALSE(Edit([](TprExportParamsForm& f) {
        EXPECT_EQ(f.windowTitle(), "Export parameters");
        EXPECT_GE(f.ClientWidth(), 302);
        EXPECT_GE(f.Label3->width(), f.Label3->sizeHint().width()); // the label is not cut
        EXPECT_EQ(f.ClientHeight(), 320);
        ASSERT_EQ(f.EDExportFilter->count(), 2);
        EXPECT_EQ(f.EDExportFilter->itemText(0), "Excel workbook");
        EXPECT_EQ(f.EDExportFilter->currentText(), "Web page");
        EXPECT_EQ(f.EDExportFromPage->text(), "2");
        EXPECT_EQ(f.EDExportToPage->text(), "");
        EXPECT_EQ(f.EDExportPages->text(), "1,3");
        EXPECT_TRUE(f.RBPagesRange->isChecked());
        EXPECT_TRUE(f.RBPagesList->isEnabled());
        EXPECT_TRUE(f.CBShowAfterGenerate->isChecked()); // the report's default options
        EXPECT_EQ(f.PrecisionIndex(), 1);
        EXPECT_EQ(QApplication::focusWidget(), f.EDExportFilter);
        // Tab order: the named controls in the focus chain, in this order.
        const std::vector<std::string> expected = {"EDExportFilter", "EDExportFileName", "RBAll", "RBPagesRange",
                                                   "EDExportFromPage", "EDExportToPage", "RBPagesList", "EDExportPages",
                                                   "RGExportPrecision0", "CBShowAfterGenerate", "bOK", "bCancel"};
        size_t matched = 1;
        QWidget* w = f.EDExportFilter;
        for (int i = 0; i < 40 && matched < expected.size(); ++i) {
            w = w->nextInFocusChain();
            if (w->objectName().toStdString() == expected[matched])
                ++matched;
        }
        EXPECT_EQ(matched, expected.size()) << "tab order breaks before " << expected[std::min(matched, expected.size() - 1)];
        f.bCancel->click();
    }));
    EXPECT_EQ(report.ExportFilter, "TPRHTMLEXPORTFILTER"); // cancelled: unchanged

    // One page: no page choice, and All whatever the report says.
    SetPages(1);
    report.ExportPagesMode = TprCustomReport::ppmPagesList;
    report.ExportFilter = "TprUnknown";
    report.ExportPrecision = 7;
    Edit([](TprExportParamsForm& f) {
        EXPECT_TRUE(f.RBAll->isChecked());
        for (QWidget* w : std::initializer_list<QWidget*>{f.RBPagesRange, f.Label2, f.RBPagesList, f.EDExportPages,
                                                          f.EDExportFromPage, f.EDExportToPage})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_EQ(f.EDExportFilter->currentIndex(), 0); // none named: the first
        EXPECT_EQ(f.PrecisionIndex(), -1);
        f.bOK->click();
    });
    EXPECT_EQ(report.ExportPrecision, 7);
    EXPECT_EQ(report.ExportPagesMode, TprCustomReport::ppmAll);
    EXPECT_EQ(report.ExportFilter, "TprXLSExportFilter");
}

TEST_F(ExportParamsTest, TheFormatDecidesTheExtension)
{
    EXPECT_TRUE(Edit([](TprExportParamsForm& f) {
        EXPECT_EQ(f.EDExportFilter->currentText(), "Excel workbook");
        f.EDExportFilter->setCurrentIndex(1);
        emit f.EDExportFilter->activated(1);
        EXPECT_TRUE(f.EDExportFileName->text().endsWith("/raport.htm"));
        f.EDExportFilter->setCurrentIndex(0);
        f.EDExportFileName->setText(QString::fromStdString(" " + f.EDExportFileName->text().toStdString() + " "));
        f.bOK->click();
    }));
    EXPECT_EQ(report.ExportFileName, dir.file("raport.xls"));
    EXPECT_EQ(report.ExportFilter, "TprXLSExportFilter");

    // The file box: an extension picks the format; a bare name gets the chosen filter's.
    const std::pair<QString, QString> choices[] = {
        {"a.htm", "*.* (*)"},
        {"b", "Excel workbook (*.xls)"},
        {"c", "*.* (*)"},
    };
    std::vector<std::string> seen;
    Edit([&](TprExportParamsForm& f) {
        for (const auto& [name, filter] : choices) {
            plat::SetFileDialogHook([&](const plat::TFileDialogRequest& request) {
                EXPECT_FALSE(request.confirmOverwrite); // asked on OK instead
                EXPECT_EQ(request.nameFilters.size(), 3);
                return plat::TFileChoice{true, QString::fromStdString(dir.file(name.toStdString())), filter};
            });
            f.bFileName->click();
            seen.push_back(f.EDExportFilter->currentText().toStdString() + " " +
                           QFileInfo(f.EDExportFileName->text()).fileName().toStdString());
        }
        f.bCancel->click();
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"Web page a.htm", "Excel workbook b.xls", "Excel workbook c"}));
}

TEST_F(ExportParamsTest, OKChecksInOrderAndChangesNothingUntilAllPass)
{
    struct Case {
        std::function<void(TprExportParamsForm&)> set;
        const char* message;
        const char* focus;
    };
    const Case cases[] = {
        {[](TprExportParamsForm& f) { f.EDExportFileName->setText("  "); }, "Select file for export", "EDExportFileName"},
        {[](TprExportParamsForm& f) {
             f.EDExportFromPage->setText("3");
             emit f.EDExportFromPage->textEdited("3");
             f.EDExportToPage->setText("2");
         },
         "Pages range is not valid", "EDExportFromPage"},
        {[](TprExportParamsForm& f) {
             f.RBPagesRange->setChecked(true);
             f.EDExportFromPage->setText("1");
             f.EDExportToPage->setText("6");
         },
         "Pages range is not valid", "EDExportToPage"},
        {[](TprExportParamsForm& f) {
             f.RBPagesRange->setChecked(true);
             f.EDExportFromPage->setText("x");
             f.EDExportToPage->setText("2");
         },
         "Pages range is not valid", "EDExportFromPage"},
        {[](TprExportParamsForm& f) {
             f.EDExportPages->setText("2,9");
             emit f.EDExportPages->textEdited("2,9");
         },
         "Pages list is not valid", "EDExportPages"},
        {[](TprExportParamsForm& f) {
             f.RBPagesList->setChecked(true);
             f.EDExportPages->setText("");
         },
         "Pages list is not valid", "EDExportPages"},
    };
    for (const Case& c : cases) {
        messages.clear();
        EXPECT_FALSE(Edit([&](TprExportParamsForm& f) {
            f.SetPrecisionIndex(0);
            c.set(f);
            f.bOK->click();
            EXPECT_EQ(f.ModalResult(), plat::mrNone) << c.message;
            EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "",
                      c.focus);
            f.bCancel->click();
        }));
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        EXPECT_EQ(report.ExportPrecision, 1) << "nothing changed";
        EXPECT_EQ(report.ExportFilter, "");
    }

    // Every check passes: the settings go to the report.
    EXPECT_TRUE(Edit([](TprExportParamsForm& f) {
        f.EDExportPages->setText("1,3-4");
        emit f.EDExportPages->textEdited("1,3-4");
        f.CBShowAfterGenerate->setChecked(false);
        f.SetPrecisionIndex(0);
        f.bOK->click();
    }));
    EXPECT_EQ(report.ExportPagesMode, TprCustomReport::ppmPagesList);
    EXPECT_EQ(report.ExportPages, "1,3-4");
    EXPECT_EQ(report.ExportFromPage, 0);
    EXPECT_EQ(report.ExportToPage, 0);
    EXPECT_FALSE(report.ExportOptions() & TprCustomReport::preoShowAfterGenerate);
    EXPECT_EQ(report.ExportPrecision, report.ExportPrecisionLow);
    EXPECT_TRUE(Edit([](TprExportParamsForm& f) {
        f.RBPagesRange->click();
        EXPECT_EQ(QApplication::focusWidget(), f.EDExportFromPage);
        f.EDExportFromPage->setText("2");
        f.EDExportToPage->setText("5");
        f.bOK->click();
    }));
    EXPECT_EQ(report.ExportPagesMode, TprCustomReport::ppmPagesRange);
    EXPECT_EQ(report.ExportFromPage, 2);
    EXPECT_EQ(report.ExportToPage, 5);
}

// Keys go to the focused control as a user presses them: a click into the page list, the list
// typed, keys the dialog does not handle change nothing, Tab moves on; OK keeps the list.
TEST_F(ExportParamsTest, KeysThroughTheFocusedControl)
{
    const testsupport::SteadyCursor steady;
    EXPECT_TRUE(Edit([&](TprExportParamsForm& f) {
        testsupport::SweepKeysOnEdit(f, f.EDExportPages, "4,2", "aux_export_params_list.png");
        EXPECT_TRUE(f.RBPagesList->isChecked()); // typing chose the list
        EXPECT_TRUE(messages.empty());
        QTest::mouseClick(f.bOK, Qt::LeftButton);
    }));
    EXPECT_EQ(report.ExportPagesMode, TprCustomReport::ppmPagesList);
    EXPECT_EQ(report.ExportPages, "4,2");
}

TEST_F(ExportParamsTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo)
{
    const std::string target = dir.file("raport.xls");
    std::ofstream(target) << "older export";
    answer = plat::mrNo;
    EXPECT_FALSE(Edit([](TprExportParamsForm& f) {
        f.bOK->click();
        EXPECT_EQ(f.ModalResult(), plat::mrNone);
        EXPECT_EQ(QApplication::focusWidget(), f.EDExportFileName);
        f.bCancel->click();
    }));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("raport.xls] already exists"), std::string::npos) << messages[0];
    EXPECT_EQ(report.ExportFileName, dir.file("raport.txt"));

    answer = plat::mrYes;
    EXPECT_TRUE(Edit([](TprExportParamsForm& f) { f.bOK->click(); }));
    EXPECT_EQ(report.ExportFileName, target);
}

TEST_F(ExportParamsTest, TheReportShowsTheDialogByClassNameBeforeExporting)
{
    report.ExportFileName = dir.file("z_dialogu.htm");
    TprExportParamsForm::SetShowHook([](TprExportParamsForm& f) {
        f.EDExportFilter->setCurrentIndex(1);
        f.CBShowAfterGenerate->setChecked(false);
        f.bOK->click();
        return f.ModalResult();
    });
    report.ExportPreparedReport();
    EXPECT_EQ(report.ExportFilter, "TprHTMLExportFilter");
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(dir.file("z_dialogu_files/Sheet0.htm"))));

    TprExportParamsForm::SetShowHook([](TprExportParamsForm& f) { return f.ModalResult(); }); // closed
    report.ExportFileName = dir.file("nie.htm");
    report.ExportPreparedReport();
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(dir.file("nie.htm"))));
}

TEST_F(ExportParamsTest, LooksAsTheGoldenPicture)
{
    report.ExportFileName = "/dane/raport.xls";
    report.ExportPrecision = report.ExportPrecisionHigh;
    Edit([](TprExportParamsForm& f) {
        EXPECT_TRUE(testsupport::MatchesGoldenImage("tests/auxreport_preview/golden/export_params.png", f.grab().toImage()));
        f.bCancel->click();
    });
}

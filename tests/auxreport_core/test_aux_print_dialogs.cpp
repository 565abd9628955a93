// The banded report's print dialog and its paper question, driven with Qt Test: the page-list
// rules and their messages, what the dialog stores in the report, the paper question's
// controls, and offscreen screenshots of both.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QTest>

#include "auxreport/core/banded/paper_size_form.h"
#include "auxreport/core/banded/print_dialog.h"
#include "auxreport/core/startup.h"
#include "auxreport/core/util/messages.h"
#include "print_fixture.h"
#include "support/focus_keys.h"

using namespace auxreport;

namespace {

struct Message {
    std::string Text, Caption;
    int Flags = 0;
};

class Dialogs : public ::testing::Test {
protected:
    Dialogs()
    {
        prInitReportCore();
        report.SetScreenPixelsPerInch(96, 96);
        for (int i = 0; i < 2; ++i)
            printtest::AddEndPage(report, 2100, 2970);
        prSetMessageBoxHook([this](const std::string& text, const std::string& caption, int flags) {
            messages.push_back({text, caption, flags});
            return 1;
        });
    }
    ~Dialogs() override
    {
        prSetMessageBoxHook(nullptr);
        prSetPrintDialogHook(nullptr);
    }

    printtest::PdfPrinterFolder folder;
    TprReport report;
    std::vector<Message> messages;
};

// Grabs the shown window and tells whether it shows more than a plain surface.
bool Screenshot(QWidget& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, 10000))
        return false;
    const QImage image = window.grab().toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    return image.width() > 200 && image.height() > 100 && colours.size() > 4;
}

} // namespace

TEST_F(Dialogs, PageListRulesKeepTheDialogOpenWithTheirMessages)
{
    TprPrintDialog dialog(nullptr, &report);
    dialog.show();
    const struct {
        const char* List;
        const char* Message; // empty: accepted
    } cases[] = {
        {"", "Enter list of pages that need to print"},
        {"a", "Enter list of pages that need to print"},
        {"1,,2", "Enter list of pages that need to print"},
        {"0,2", "List of pages that you entered is invalid, valid range is from 1 to 2"},
        {"1-3", "List of pages that you entered is invalid, valid range is from 1 to 2"},
        {"2,1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.List);
        messages.clear();
        dialog.PageListEdit->clear();
        QTest::keyClicks(dialog.PageListEdit, c.List);
        if (c.List[0] == '\0')
            dialog.PageList->click();
        EXPECT_TRUE(dialog.PageList->isChecked()); // typing in the list chooses it
        QTest::mouseClick(dialog.bOK, Qt::LeftButton);
        if (c.Message[0] == '\0') {
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        } else {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].Text, c.Message);
            EXPECT_EQ(messages[0].Caption, "Attention");
            EXPECT_EQ(messages[0].Flags, 48);
            EXPECT_TRUE(dialog.isVisible());
        }
    }
    EXPECT_EQ(report.PrintPagesMode, TprCustomReport::ppmPagesList);
    EXPECT_EQ(report.PrintPages(), "2,1");
}

TEST_F(Dialogs, SetupPrintParamsStoresTheAnswer)
{
    report.Copies = 0;
    report.FromPage = 7;
    report.ToPage = 2;
    report.PrintPagesMode = TprCustomReport::ppmPagesList;
    report.SetPrintPages("2");
    std::vector<bool> closed;
    report.OnCloseSetupDialog = [&](TprCustomReport*, bool ok) { closed.push_back(ok); };
    prSetPrintDialogHook([](TprPrintDialog& dialog) {
        // What the report held, within the pages there are.
        EXPECT_EQ(dialog.Copies->value(), 1);
        EXPECT_EQ(dialog.FromPage->value(), 2);
        EXPECT_TRUE(dialog.PageList->isChecked());
        EXPECT_EQ(dialog.PageListEdit->text(), "2");
        EXPECT_EQ(dialog.Printer->currentText(), "Vuskan PDF");
        dialog.Copies->setValue(3);
        dialog.Collate->setChecked(true);
        dialog.ToPage->setValue(1); // a range typed backwards
        EXPECT_TRUE(dialog.PageRange->isChecked());
        dialog.accept();
        return dialog.result();
    });
    EXPECT_TRUE(report.SetupPrintParams());
    EXPECT_EQ(report.Copies, 3);
    EXPECT_TRUE(report.Collate);
    EXPECT_EQ(report.FromPage, 1);
    EXPECT_EQ(report.ToPage, 2);
    EXPECT_EQ(report.PrintPagesMode, TprCustomReport::ppmPagesRange);
    EXPECT_EQ(report.GetPrinterName(), "Vuskan PDF");
    ASSERT_NE(report.Printer().DevMode(), nullptr);
    EXPECT_EQ(report.Printer().DevMode()->Copies, 1); // the print run makes the copies

    prSetPrintDialogHook([](TprPrintDialog& dialog) {
        dialog.reject();
        return dialog.result();
    });
    EXPECT_FALSE(report.SetupPrintParams());
    EXPECT_EQ(closed, (std::vector<bool>{true, false}));
}

TEST_F(Dialogs, PrintDialogScreenshot)
{
    TprPrintDialog dialog(nullptr, &report);
    EXPECT_TRUE(Screenshot(dialog));
    for (const char* name : {"ctl1139", "ctl1154", "ctl1041", "ctl1056", "ctl1058", "ctl1152", "ctl1153", "ctl1000",
                             "ctl1001", "ctl1", "ctl2"})
        EXPECT_NE(dialog.findChild<QWidget*>(name), nullptr) << name;
}

// Keys go to the focused control as a user presses them: a click into the list, the list typed,
// keys the dialog does not handle change nothing, Tab moves on, Enter confirms; the list keeps
// the order typed.
TEST_F(Dialogs, PrintDialogKeysThroughTheFocusedControl)
{
    const testsupport::SteadyCursor steady;
    TprPrintDialog dialog(nullptr, &report);
    dialog.show();
    testsupport::SweepKeysOnEdit(dialog, dialog.PageListEdit, "2,1", "aux_print_dialog_list.png");
    EXPECT_TRUE(dialog.PageList->isChecked()); // typing chose the list
    EXPECT_TRUE(messages.empty());
    testsupport::KeyToFocus(dialog, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(report.PrintPagesMode, TprCustomReport::ppmPagesList);
    EXPECT_EQ(report.PrintPagesList().Pages(), (std::vector<int>{2, 1}));

    TprPrintDialog again(nullptr, &report);
    again.show();
    QApplication::setActiveWindow(&again);
    again.PageListEdit->setFocus();
    testsupport::TypeToFocus(again, ",7");
    testsupport::KeyToFocus(again, Qt::Key_Escape);
    EXPECT_FALSE(again.isVisible());
    EXPECT_EQ(again.result(), QDialog::Rejected);
    EXPECT_EQ(report.PrintPages(), "2,1");
}

TEST_F(Dialogs, PaperQuestionOffersThePrintersPapersAndReadsTheSizes)
{
    TprEndPage& page = printtest::AddEndPage(report, 2104, 2966);
    auto form = prCreateForm<TprSelectPrintPaperSizeForm>();
    form->Fill(&report, &page);
    EXPECT_EQ(form->Caption(), "Not supported paper size");
    EXPECT_EQ(form->Label1->text().toStdString(),
              "Printer:   Vuskan PDF\nnot support paper size 210mm x 296mm, selected for page № 3:");
    const int count = form->EDPaperSize->count();
    EXPECT_EQ(count, 67);
    EXPECT_EQ(form->EDPaperSize->itemText(count - 1), "Other");
    EXPECT_EQ(form->EDPaperSize->currentData().toInt(), 9);
    EXPECT_EQ(form->EDPageWidth->text(), "210,0");
    EXPECT_EQ(form->EDPageHeight->text(), "297,0");
    EXPECT_TRUE(form->RBPortrait->isChecked());
    EXPECT_TRUE(form->RBScale->isChecked());
    EXPECT_TRUE(form->CBDontAsk->isChecked());

    // A size typed turned finds the paper and its orientation; an unknown size is "Other".
    form->EDPageWidth->setText("297");
    form->EDPageHeight->setText("210.");
    EXPECT_EQ(form->EDPaperSize->currentData().toInt(), 9);
    EXPECT_TRUE(form->RBLandscape->isChecked());
    form->EDPageWidth->setText("123,5");
    EXPECT_EQ(form->EDPaperSize->currentText(), "Other");
    // Turning an own size swaps the edits.
    form->RBPortrait->click();
    EXPECT_EQ(form->EDPageWidth->text(), "123,5");
    EXPECT_EQ(form->EDPageHeight->text(), "210.");
    form->RBLandscape->click();
    EXPECT_EQ(form->EDPageWidth->text(), "210.");
    EXPECT_EQ(form->EDPageHeight->text(), "123,5");
    // Letters do not get in; OK waits for a number in both edits.
    QTest::keyClicks(form->EDPageWidth, "x");
    EXPECT_EQ(form->EDPageWidth->text(), "210.");
    form->EDPageHeight->clear();
    EXPECT_FALSE(form->bOK->isEnabled());
    form->EDPageHeight->setText(",");
    EXPECT_FALSE(form->bOK->isEnabled());
    form->EDPageHeight->setText("99,95");
    EXPECT_TRUE(form->bOK->isEnabled());

    TprPaperSubstitution answer;
    form->Store(answer);
    EXPECT_EQ(answer.Action, 0);
    EXPECT_EQ(answer.PaperCode, -1);
    EXPECT_TRUE(answer.Landscape);
    EXPECT_EQ(answer.Width, 2100);
    EXPECT_EQ(answer.Height, 1000);
    EXPECT_TRUE(answer.Remember);

    // Choosing a paper from the list puts its size in the edits; skipping needs no size.
    form->EDPaperSize->setCurrentIndex(form->EDPaperSize->findData(11));
    emit form->EDPaperSize->activated(form->EDPaperSize->currentIndex());
    EXPECT_EQ(form->EDPageWidth->text(), "210,0");
    EXPECT_EQ(form->EDPageHeight->text(), "148,0");
    form->EDPageHeight->clear();
    form->RBSkip->click();
    EXPECT_TRUE(form->bOK->isEnabled());
    EXPECT_FALSE(form->EDPaperSize->isEnabled());
    EXPECT_FALSE(form->RBLandscape->isEnabled());
    form->Store(answer);
    EXPECT_EQ(answer.Action, 1);
}

TEST_F(Dialogs, PaperQuestionScreenshot)
{
    TprEndPage& page = printtest::AddEndPage(report, 60000, 30000);
    auto form = prCreateForm<TprSelectPrintPaperSizeForm>();
    form->Fill(&report, &page);
    EXPECT_TRUE(Screenshot(*form));
    for (const char* name : {"Label1", "RBScale", "RBSkip", "RBPortrait", "RBLandscape", "EDPaperSize", "EDPageWidth",
                             "EDPageHeight", "CBDontAsk", "bOK", "bCancel"})
        EXPECT_NE(form->findChild<QWidget*>(name), nullptr) << name;
}

TEST(PaperQuestion, SizesInMillimetres)
{
    const struct {
        const char* Text;
        int Tenths;
    } cases[] = {{"210", 2100}, {"210,5", 2105}, {"210.55", 2106}, {"297.", 2970}, {" 12 ", 120},
                 {"", -1},      {",", -1},       {"1.2.3", -1},     {"0", -1},       {"0,04", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(TprSelectPrintPaperSizeForm::ParseMM(c.Text), c.Tenths) << c.Text;
}

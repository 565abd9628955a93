// The text print dialog driven through its hook: what it shows, the exclusive paper groups,
// the checks on OK with their messages, and the settings it writes back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>

#include "auxreport/core/util/messages.h"
#include "auxreport/text/tx_print_dialog.h"
#include "platform/printing/printers.h"
#include "support/focus_keys.h"
#include "support/screens.h"
#include "support/temp_dir.h"
#include "tx_options_fixture.h"

using namespace auxreport;

namespace {

template <class T>
T* Ctl(QWidget& dialog, int id)
{
    T* w = dialog.findChild<T*>(QString("ctl%1").arg(id));
    EXPECT_NE(w, nullptr) << id;
    return w;
}

void SetText(QWidget& dialog, int id, const QString& text)
{
    QLineEdit* edit = Ctl<QLineEdit>(dialog, id);
    edit->selectAll();
    QTest::keyClicks(edit, text.isEmpty() ? QString() : text);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
}

class TxPrintDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::SetVirtualPrinterDir(dir_.path());
        prSetMessageBoxHook([this](const std::string& text, const std::string& caption, int flags) {
            messages_.push_back(caption + ": " + text);
            EXPECT_EQ(flags, 48);
            return 1;
        });
    }
    void TearDown() override
    {
        prSetMessageBoxHook(nullptr);
        prSetTxPrintDialogHook(nullptr);
        plat::SetVirtualPrinterDir("");
    }

    testsupport::TempDir dir_;
    std::vector<std::string> messages_;
};

} // namespace

TEST_F(TxPrintDialogTest, ShowsTheSettingsAndWritesThemBack)
{
    TprTxPrintParams params;
    params.ESCModelName = "HP printers";
    params.Copies = 0;
    params.FromPage = 9;
    params.ToLine = -1;
    params.WrapAfterColumn = -1;
    params.PagesMode = TprTxPrintPagesMode::ppmPagesRange;
    prSetTxPrintDialogHook([&](TprTxPrintDialog& d) {
        d.show();
        QApplication::processEvents();
        const QImage shot = d.grab().toImage();
        EXPECT_FALSE(shot.isNull());
        EXPECT_TRUE(testsupport::SaveShot(shot, "tx_print_dialog.png"));

        EXPECT_EQ(d.objectName(), "prTxPrintDialog");
        EXPECT_EQ(Ctl<QComboBox>(d, 1139)->currentText().toStdString(), plat::kVirtualPrinterName);
        EXPECT_EQ(Ctl<QComboBox>(d, 1002)->currentText(), "HP printers");
        EXPECT_EQ(Ctl<QComboBox>(d, 1002)->count(), 2);
        EXPECT_EQ(Ctl<QLabel>(d, 1098)->text().toStdString(), plat::kVirtualPrinterName);
        EXPECT_EQ(Ctl<QLineEdit>(d, 1154)->text(), "1");
        EXPECT_EQ(Ctl<QLineEdit>(d, 1152)->text(), "3"); // clamped to the pages
        EXPECT_EQ(Ctl<QLineEdit>(d, 1156)->text(), "40");
        EXPECT_EQ(Ctl<QLineEdit>(d, 1005)->text(), "0");
        EXPECT_TRUE(Ctl<QRadioButton>(d, 1007)->isChecked());
        EXPECT_TRUE(Ctl<QRadioButton>(d, 1058)->isChecked());
        EXPECT_FALSE(Ctl<QRadioButton>(d, 1057)->isEnabled());

        // the two groups exclude each other
        QTest::mouseClick(Ctl<QRadioButton>(d, 1060), Qt::LeftButton);
        EXPECT_TRUE(Ctl<QRadioButton>(d, 1008)->isChecked());
        EXPECT_FALSE(Ctl<QRadioButton>(d, 1007)->isChecked());
        EXPECT_FALSE(Ctl<QRadioButton>(d, 1058)->isChecked());
        SetText(d, 1001, "1,3");
        EXPECT_TRUE(Ctl<QRadioButton>(d, 1000)->isChecked());
        EXPECT_TRUE(Ctl<QRadioButton>(d, 1007)->isChecked());
        EXPECT_FALSE(Ctl<QRadioButton>(d, 1060)->isChecked());
        EXPECT_FALSE(Ctl<QRadioButton>(d, 1008)->isChecked());

        SetText(d, 1003, "4");
        SetText(d, 1154, "2");
        QTest::mouseClick(Ctl<QCheckBox>(d, 1009), Qt::LeftButton);
        QTest::mouseClick(Ctl<QPushButton>(d, 1), Qt::LeftButton);
        return d.result();
    });
    ASSERT_TRUE(prTxEditPrintParams(nullptr, testsupport::ShippedTxOptions(), 3, 40, params));
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(params.PagesMode, TprTxPrintPagesMode::ppmPagesList);
    EXPECT_EQ(params.PageList.Pages(), (std::vector<int>{1, 3}));
    EXPECT_EQ(params.PageListText, "1,3");
    EXPECT_EQ(params.LeftSpaces, 4);
    EXPECT_EQ(params.Copies, 2);
    EXPECT_TRUE(params.EjectPageAfterPrint);
    EXPECT_EQ(params.PaperType, TprTxPaperType::ptPage);
    EXPECT_EQ(params.PrinterName, plat::kVirtualPrinterName);
}

TEST_F(TxPrintDialogTest, ChecksOnOkKeepTheDialogOpen)
{
    struct Case { const char* name; std::function<void(QWidget&)> change; std::vector<std::string> messages; };
    const std::vector<Case> cases = {
        {"no model", [](QWidget& d) { Ctl<QComboBox>(d, 1002)->setCurrentIndex(-1); },
         {"Attention: ESC model of printer is invalid"}},
        {"rows reversed", [](QWidget& d) { SetText(d, 1155, "5"); SetText(d, 1156, "2"); },
         {"Attention: Lines range is invalid"}},
        {"rows outside", [](QWidget& d) { SetText(d, 1155, "0"); SetText(d, 1156, "50"); },
         {"Attention: Lines range is invalid, valid range is from 1 to 40"}},
        {"rows both", [](QWidget& d) { SetText(d, 1155, "45"); SetText(d, 1156, "41"); },
         {"Attention: Lines range is invalid", "Attention: Lines range is invalid, valid range is from 1 to 40"}},
        {"list does not parse", [](QWidget& d) { SetText(d, 1001, "1,a"); },
         {"Attention: Enter list of pages that need to print"}},
        {"list blank", [](QWidget& d) { QTest::mouseClick(Ctl<QRadioButton>(d, 1000), Qt::LeftButton); },
         {"Attention: Enter list of pages that need to print"}},
        {"list outside", [](QWidget& d) { SetText(d, 1001, "2-4"); },
         {"Attention: List of pages that you entered is invalid, valid range is from 1 to 3"}},
        {"rows on page", [](QWidget& d) { QTest::mouseClick(Ctl<QCheckBox>(d, 1004), Qt::LeftButton); SetText(d, 1157, "0"); },
         {"Attention: Invalid defined rows on page"}},
    };
    for (const Case& c : cases) {
        messages_.clear();
        TprTxPrintParams params;
        params.ESCModelName = "Epson printers";
        params.PaperType = TprTxPaperType::ptRulon;
        params.RulonMode = TprTxPrintRulonMode::prmLinesRange;
        const TprTxPrintParams before = params;
        prSetTxPrintDialogHook([&](TprTxPrintDialog& d) {
            c.change(d);
            QTest::mouseClick(Ctl<QPushButton>(d, 1), Qt::LeftButton);
            EXPECT_EQ(d.result(), QDialog::Rejected) << c.name; // still open
            QTest::mouseClick(Ctl<QPushButton>(d, 2), Qt::LeftButton);
            return d.result();
        });
        EXPECT_FALSE(prTxEditPrintParams(nullptr, testsupport::ShippedTxOptions(), 3, 40, params)) << c.name;
        EXPECT_EQ(messages_, c.messages) << c.name;
        EXPECT_EQ(params.ESCModelName, before.ESCModelName) << c.name;
    }
}

// Keys go to the focused control as a user presses them: the click puts the focus into the page
// list, typing chooses the list, keys the dialog does not handle change nothing, Tab moves on and
// Enter confirms. The list keeps the order typed, and prints in it.
TEST_F(TxPrintDialogTest, KeysThroughTheFocusedControlAndAListInTheOrderTyped)
{
    const testsupport::SteadyCursor steady;
    TprTxPrintParams params;
    params.ESCModelName = "Epson printers";
    prSetTxPrintDialogHook([&](TprTxPrintDialog& d) {
        d.show();
        testsupport::SweepKeysOnEdit(d, Ctl<QLineEdit>(d, 1001), "3,1", "tx_print_dialog_list.png");
        EXPECT_TRUE(Ctl<QRadioButton>(d, 1000)->isChecked()); // typing chose the list
        EXPECT_TRUE(Ctl<QRadioButton>(d, 1007)->isChecked());
        testsupport::KeyToFocus(d, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    ASSERT_TRUE(prTxEditPrintParams(nullptr, testsupport::ShippedTxOptions(), 3, 40, params));
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(params.PagesMode, TprTxPrintPagesMode::ppmPagesList);
    EXPECT_EQ(params.PageList.Pages(), (std::vector<int>{3, 1}));
    TprTxPrintProgress progress;
    EXPECT_EQ(prTxBuildPrintJob(testsupport::ShippedTxOptions(), {"one\x1b=", "two\x1b=", "three"}, params, nullptr,
                                progress),
              "three\r\n\f" "one\r\n\f");

    // Escape leaves everything as it was.
    prSetTxPrintDialogHook([&](TprTxPrintDialog& d) {
        d.show();
        QApplication::setActiveWindow(&d);
        Ctl<QLineEdit>(d, 1001)->setFocus();
        testsupport::TypeToFocus(d, ",2");
        testsupport::KeyToFocus(d, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    EXPECT_FALSE(prTxEditPrintParams(nullptr, testsupport::ShippedTxOptions(), 3, 40, params));
    EXPECT_EQ(params.PageListText, "3,1");
}

// A list may name more pages than the text has, by repeating them: every one is printed, none
// is dropped on the way.
TEST_F(TxPrintDialogTest, AListOfMoreThanAHundredThousandPagesIsKeptWhole)
{
    std::string text = "100";
    for (int i = 0; i < 1000; ++i)
        text += ",1-100";
    std::vector<std::string> lines;
    for (int i = 1; i <= 100; ++i)
        lines.push_back("p" + std::to_string(i) + "\x1b=");
    TprTxPrintParams params;
    params.ESCModelName = "Epson printers";
    prSetTxPrintDialogHook([&](TprTxPrintDialog& d) {
        Ctl<QLineEdit>(d, 1001)->setText(QString::fromStdString(text));
        QTest::mouseClick(Ctl<QRadioButton>(d, 1000), Qt::LeftButton);
        QTest::mouseClick(Ctl<QPushButton>(d, 1), Qt::LeftButton);
        return d.result();
    });
    ASSERT_TRUE(prTxEditPrintParams(nullptr, testsupport::ShippedTxOptions(), 100, 100, params));
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(params.PageList.Count(), 100001);
    TprTxPrintProgress progress;
    const std::string job = prTxBuildPrintJob(testsupport::ShippedTxOptions(), lines, params, nullptr, progress);
    EXPECT_EQ(std::count(job.begin(), job.end(), '\f'), 100001);
    EXPECT_EQ(job.substr(0, 12), "p100\r\n\f" "p1\r\n\f");
}

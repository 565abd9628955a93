// The print dialog over the program's PDF printer and a queue of a private CUPS scheduler:
// what it shows of the options, what OK writes, the sheet box across print modes and printers,
// Cancel, the properties dialog, print to file, and entries refused on OK.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

#include "platform/gui/file_dialog.h"
#include "platform/printing/printers.h"
#include "report/core/printing/print_dialog.h"
#include "report/core/printing/printers.h"
#include "report/core/util/messages.h"
#include "support/cups_server.h"
#include "support/focus_keys.h"
#include "support/screens.h"
#include "support/temp_dir.h"

using namespace report;
using testsupport::CupsServer;

namespace {

CupsServer& PrintDialogServer()
{
    static CupsServer server;
    return server;
}

class PrintDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!PrintDialogServer().Available())
            return;
        CupsServer::Queue queue;
        queue.Name = "office";
        queue.Location = "Room 12";
        queue.InputSlots = {"Auto", "Upper"};
        queue.Duplex = true;
        PrintDialogServer().AddQueue(queue);
    }
    void SetUp() override
    {
        if (!PrintDialogServer().Available())
            GTEST_SKIP() << PrintDialogServer().SkipReason();
        plat::SetVirtualPrinterDir(dir.path());
        frxResetPrinterList();
        frxSetMessageBoxHook([this](const std::string& text, const std::string&, int) {
            messages.push_back(text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        frxSetMessageBoxHook({});
        frxSetPrinterPropertiesHook({});
        plat::SetVirtualPrinterDir("");
        frxResetPrinterList();
    }
    // A shown dialog over the options.
    std::unique_ptr<TfrxPrintDialog> Open(int currentPage = 1)
    {
        auto dialog = std::make_unique<TfrxPrintDialog>();
        dialog->SetOptions(&options);
        dialog->SetCurrentPage(currentPage);
        dialog->SetPageCount(10);
        dialog->show();
        return dialog;
    }
    template <class W>
    static W* Get(QWidget& dialog, const char* name)
    {
        W* widget = dialog.findChild<W*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static void Choose(QWidget& dialog, const char* box, int index)
    {
        Get<QComboBox>(dialog, box)->setCurrentIndex(index);
    }
    static std::string PaperName(int code)
    {
        TfrxCustomPrinter* printer = frxGetPrinterList().GetSelectedPrinter();
        return printer->Papers()[static_cast<size_t>(printer->IndexOfPaper(code))].Name;
    }

    testsupport::TempDir dir;
    TfrxPrintOptionValues options;
    std::vector<std::string> messages;
};

} // namespace

TEST_F(PrintDialog, ShowsTheOptionsAndOkWritesThem)
{
    options.Copies = 3;
    options.Collate = false;
    options.PageNumbers = "2,4";
    options.PrintPages = TfrxPrintPages::ppEven;
    options.Reverse = true;
    options.PrintMode = TfrxPrintMode::pmScale;
    options.PrintOnSheet = 8;
    options.Duplex = TfrxDuplexMode::dmHorizontal;
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), "Print");
    EXPECT_EQ(Get<QComboBox>(*dialog, "PrintersCB")->currentText(), "Vuskan PDF");
    EXPECT_EQ(Get<QLabel>(*dialog, "WhereL1")->text().toStdString(), dir.path());
    EXPECT_EQ(Get<QLineEdit>(*dialog, "CopiesE")->text(), "3");
    EXPECT_FALSE(Get<QCheckBox>(*dialog, "CollateCB")->isChecked());
    EXPECT_TRUE(Get<QRadioButton>(*dialog, "PageNumbersRB")->isChecked());
    EXPECT_EQ(Get<QLineEdit>(*dialog, "PageNumbersE")->text(), "2,4");
    EXPECT_EQ(Get<QComboBox>(*dialog, "PrintPagesCB")->currentText(), "Even pages");
    EXPECT_EQ(Get<QComboBox>(*dialog, "OrderCB")->currentText(), "Reverse (9-1)");
    EXPECT_EQ(Get<QComboBox>(*dialog, "DuplexCB")->currentText(), "Horizontal");
    EXPECT_EQ(Get<QComboBox>(*dialog, "PrintModeCB")->currentText(), "Scale");
    QComboBox* sheet = Get<QComboBox>(*dialog, "PagPageSizeCB");
    EXPECT_TRUE(sheet->isEnabled());
    EXPECT_EQ(sheet->currentText().toStdString(), PaperName(8));
    EXPECT_EQ(sheet->itemText(0), "Default");

    const QImage shot = dialog->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    EXPECT_TRUE(testsupport::SaveShot(shot, "print_dialog.png"));
    EXPECT_GT(shot.width(), 300);

    Choose(*dialog, "OrderCB", 0);
    Get<QLineEdit>(*dialog, "CopiesE")->setText("5");
    Get<QCheckBox>(*dialog, "CollateCB")->setChecked(true);
    Choose(*dialog, "PrintPagesCB", 1);
    Get<QPushButton>(*dialog, "OkB")->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(options.Copies, 5);
    EXPECT_TRUE(options.Collate);
    EXPECT_EQ(options.PageNumbers, "2,4");
    EXPECT_EQ(options.PrintPages, TfrxPrintPages::ppOdd);
    EXPECT_FALSE(options.Reverse);
    EXPECT_EQ(options.PrintMode, TfrxPrintMode::pmScale);
    EXPECT_EQ(options.PrintOnSheet, 8);
    EXPECT_EQ(options.Duplex, TfrxDuplexMode::dmHorizontal);
    EXPECT_EQ(options.Printer, "Vuskan PDF");
    EXPECT_TRUE(messages.empty());
}

TEST_F(PrintDialog, PrintModeMovesTheSheetBox)
{
    auto dialog = Open();
    QComboBox* sheet = Get<QComboBox>(*dialog, "PagPageSizeCB");
    EXPECT_EQ(sheet->currentIndex(), 0);
    EXPECT_FALSE(sheet->isEnabled());
    Choose(*dialog, "PrintModeCB", 1);
    dialog->PrintModeCBClick();
    EXPECT_TRUE(sheet->isEnabled());
    EXPECT_EQ(sheet->currentText().toStdString(), PaperName(9));
    Choose(*dialog, "PrintModeCB", 0);
    dialog->PrintModeCBClick();
    EXPECT_EQ(sheet->currentText(), "Default");
    EXPECT_FALSE(sheet->isEnabled());
    Get<QPushButton>(*dialog, "OkB")->click();
    EXPECT_EQ(options.PrintMode, TfrxPrintMode::pmDefault);
    EXPECT_EQ(options.PrintOnSheet, 256);
}

TEST_F(PrintDialog, SwitchingPrintersKeepsOnlySheetsTheyHaveAndCancelRestores)
{
    auto dialog = Open();
    TfrxPrinters& printers = frxGetPrinterList();
    const int office = printers.IndexOf("office");
    ASSERT_GT(office, 0);
    Choose(*dialog, "PrintModeCB", 2);
    dialog->PrintModeCBClick();
    QComboBox* sheet = Get<QComboBox>(*dialog, "PagPageSizeCB");
    sheet->setCurrentText(QString::fromStdString(PaperName(9)));
    // A4 is offered by both printers; A3 only by the PDF printer.
    Choose(*dialog, "PrintersCB", office);
    dialog->PrintersCBClick();
    EXPECT_EQ(printers.SelectedIndex(), office);
    EXPECT_EQ(Get<QLabel>(*dialog, "WhereL1")->text(), "Room 12");
    EXPECT_EQ(sheet->currentText().toStdString(), PaperName(9));
    Choose(*dialog, "PrintersCB", 0);
    dialog->PrintersCBClick();
    sheet->setCurrentText(QString::fromStdString(PaperName(8)));
    Choose(*dialog, "PrintersCB", office);
    dialog->PrintersCBClick();
    EXPECT_EQ(sheet->currentIndex(), 0);

    Get<QPushButton>(*dialog, "CancelB")->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(printers.SelectedIndex(), 0);
    EXPECT_EQ(options.PrintMode, TfrxPrintMode::pmDefault);
}

TEST_F(PrintDialog, PropertiesChooseTheDuplexMode)
{
    auto dialog = Open();
    TfrxPrinters& printers = frxGetPrinterList();
    Choose(*dialog, "PrintersCB", printers.IndexOf("office"));
    dialog->PrintersCBClick();
    std::vector<int> offered;
    frxSetPrinterPropertiesHook([&offered](TfrxCustomPrinter& printer) {
        for (const auto& bin : printer.Bins())
            offered.push_back(bin.Code);
        return std::optional<TfrxPrinterChoice>(TfrxPrinterChoice{1, 2});
    });
    Get<QPushButton>(*dialog, "PropButton")->click();
    EXPECT_EQ(offered, (std::vector<int>{7, 1}));
    EXPECT_EQ(Get<QComboBox>(*dialog, "DuplexCB")->currentText(), "Vertical");
    EXPECT_EQ(printers.GetSelectedPrinter()->ChosenBin(), 1);
    Get<QPushButton>(*dialog, "OkB")->click();
    EXPECT_EQ(options.Duplex, TfrxDuplexMode::dmVertical);
    EXPECT_EQ(options.Printer, "office");
}

TEST_F(PrintDialog, CurrentPageIsWrittenAsItsNumber)
{
    options.PageNumbers = "1-3";
    auto dialog = Open(4);
    Get<QRadioButton>(*dialog, "CurPageRB")->setChecked(true);
    Get<QPushButton>(*dialog, "OkB")->click();
    EXPECT_EQ(options.PageNumbers, "4");
    dialog = Open();
    Get<QRadioButton>(*dialog, "AllRB")->setChecked(true);
    Get<QPushButton>(*dialog, "OkB")->click();
    EXPECT_EQ(options.PageNumbers, "");
}

TEST_F(PrintDialog, BadEntriesKeepTheDialogOpen)
{
    auto dialog = Open();
    QLineEdit* copies = Get<QLineEdit>(*dialog, "CopiesE");
    QLineEdit* pages = Get<QLineEdit>(*dialog, "PageNumbersE");
    QPushButton* ok = Get<QPushButton>(*dialog, "OkB");
    copies->setText("");
    ok->click();
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "'' is not a valid integer value");
    EXPECT_EQ(options.Copies, 1);

    copies->setText("2");
    Get<QRadioButton>(*dialog, "PageNumbersRB")->setChecked(true);
    for (const char* range : {"1,x", "2-b", "1;3"}) {
        pages->setText(range);
        ok->click();
        EXPECT_TRUE(dialog->isVisible()) << range;
    }
    EXPECT_EQ(messages.size(), 4u);
    EXPECT_EQ(options.PageNumbers, "");

    pages->setText(" 1, 3-5, 8-");
    ok->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(options.Copies, 2);
    EXPECT_EQ(options.PageNumbers, " 1, 3-5, 8-");
}

// A range typed with keys through the focused edit, up to a page far beyond the report, is
// checked without spelling out its pages; keys the dialog does not handle change nothing.
TEST_F(PrintDialog, AHugeRangeIsCheckedAtOnce)
{
    const testsupport::SteadyCursor steady;
    auto dialog = Open();
    dialog->SetPageCount(0);
    testsupport::SweepKeysOnEdit(*dialog, Get<QLineEdit>(*dialog, "PageNumbersE"), "3,1-2000000000",
                                 "print_dialog_range.png");
    QTest::mouseClick(Get<QPushButton>(*dialog, "OkB"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(options.PageNumbers, "3,1-2000000000");
}

TEST_F(PrintDialog, PrintToFileAsksForTheFile)
{
    auto dialog = Open();
    Get<QCheckBox>(*dialog, "FileCB")->setChecked(true);
    const std::string chosen = dir.file("wydruk.txt");
    plat::SetFileDialogHook(
        [&chosen](const plat::TFileDialogRequest&) { return plat::TFileChoice{true, QString::fromStdString(chosen), {}}; });
    const auto forget = qScopeGuard([] { plat::SetFileDialogHook(nullptr); });
    Get<QPushButton>(*dialog, "OkB")->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(frxGetPrinterList().GetSelectedPrinter()->FileName(), dir.file("wydruk.prn"));

    // A cancelled file dialog cancels printing; the printer chosen stays chosen.
    options.Copies = 1;
    dialog = Open();
    TfrxPrinters& printers = frxGetPrinterList();
    Choose(*dialog, "PrintersCB", printers.IndexOf("office"));
    dialog->PrintersCBClick();
    Get<QCheckBox>(*dialog, "FileCB")->setChecked(true);
    Get<QLineEdit>(*dialog, "CopiesE")->setText("7");
    plat::SetFileDialogHook([](const plat::TFileDialogRequest&) { return plat::TFileChoice{}; });
    Get<QPushButton>(*dialog, "OkB")->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(printers.SelectedIndex(), printers.IndexOf("office"));
    EXPECT_EQ(printers.GetSelectedPrinter()->FileName(), "");
    EXPECT_EQ(options.Copies, 1);
}

TEST_F(PrintDialog, TheNamedPicturesAndTheFileDialogAreItsOwn)
{
    auto dialog = Open();
    // The pictures of collated and uncollated copies are hidden; the paint box shows the one the
    // box asks for.
    QLabel* collate = Get<QLabel>(*dialog, "CollateImg");
    QLabel* nonCollate = Get<QLabel>(*dialog, "NonCollateImg");
    QLabel* copies = Get<QLabel>(*dialog, "CopiesPB");
    ASSERT_TRUE(collate && nonCollate && copies);
    EXPECT_FALSE(collate->isVisible());
    EXPECT_FALSE(nonCollate->isVisible());
    EXPECT_NE(collate->pixmap().toImage(), nonCollate->pixmap().toImage());
    for (bool on : {false, true}) {
        Get<QCheckBox>(*dialog, "CollateCB")->setChecked(on);
        EXPECT_EQ(copies->pixmap().toImage(), (on ? collate : nonCollate)->pixmap().toImage()) << on;
    }
    // One picture per print mode, beside the mode's name.
    auto* modes = dialog->findChild<TfrxPrintModeImages*>("PrintModeIL");
    ASSERT_NE(modes, nullptr);
    QComboBox* modeBox = Get<QComboBox>(*dialog, "PrintModeCB");
    ASSERT_EQ(modes->Count(), modeBox->count());
    for (int i = 0; i < modes->Count(); ++i) {
        EXPECT_FALSE(modeBox->itemIcon(i).isNull()) << i;
        for (int j = 0; j < i; ++j)
            EXPECT_NE(modes->Image(i).toImage(), modes->Image(j).toImage()) << i << " " << j;
    }
    // Print to file asks through FileDlg, whose title and filter are the dialog's texts.
    const QString chosen = QString::fromStdString(dir.file("plik.txt"));
    std::vector<plat::TFileDialogRequest> asked;
    plat::SetFileDialogHook([&](const plat::TFileDialogRequest& request) {
        asked.push_back(request);
        return plat::TFileChoice{true, chosen, {}};
    });
    Get<QCheckBox>(*dialog, "FileCB")->setChecked(true);
    Get<QPushButton>(*dialog, "OkB")->click();
    plat::SetFileDialogHook(nullptr);
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0].name, "FileDlg");
    EXPECT_EQ(asked[0].owner, dialog.get());
    EXPECT_EQ(asked[0].kind, plat::TFileDialogKind::Save);
    EXPECT_EQ(asked[0].caption, "Print to file");
    EXPECT_EQ(asked[0].nameFilters, QStringList{"Printer file (*.prn)"});
    EXPECT_EQ(asked[0].defaultSuffix, "prn");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(frxGetPrinterList().GetSelectedPrinter()->FileName(), dir.file("plik.prn"));
}

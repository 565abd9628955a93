// The preview call, the default preview window (its save answered through the file-dialog hook),
// printing to the virtual printer and the printer set-up hook.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include "bandreport/report_fixture.h"
#include "platform/bandreport/preview.h"
#include "platform/gui/file_dialog.h"
#include "platform/printing/printers.h"
#include "support/temp_dir.h"

using namespace plat;
using namespace bandtest;

namespace {

// A preview that closes itself once the pages are finished, or at the first page.
class ClosingPreview : public TReportPreviewInterface {
public:
    explicit ClosingPreview(bool atFirstPage) : atFirstPage_(atFirstPage) {}
    void Show(TReportPrinter& printer) override
    {
        ++shown;
        QObject::connect(&printer, &TReportPrinter::PageAvailable, &printer, [this, &printer] {
            if (atFirstPage_ || printer.Finished())
                QTimer::singleShot(0, &printer, [&printer] { printer.ClosePreview(); });
        });
    }
    void ShowModal(TReportPrinter& printer) override
    {
        ++shownModal;
        finishedWhenShown = printer.Finished();
        printer.ClosePreview();
    }
    int shown = 0;
    int shownModal = 0;
    bool finishedWhenShown = false;

private:
    bool atFirstPage_;
};

struct PreviewTest : ::testing::Test {
    void TearDown() override { SetPreviewInterface(nullptr); }
};

std::string ReadPrintedFile(const std::string& name)
{
    QFile f(QString::fromStdString(name));
    f.open(QIODevice::ReadOnly);
    return f.readAll().toStdString();
}

} // namespace

TEST_F(PreviewTest, PreviewReturnsWhenItsWindowCloses)
{
    auto preview = std::make_shared<ClosingPreview>(false);
    SetPreviewInterface(preview);
    StockReport r(Numbered(300, 1000));
    r.report->Preview();
    EXPECT_EQ(preview->shown, 1);
    EXPECT_EQ(r.Pages().Count(), 7);
    EXPECT_TRUE(r.report->Printer().PreviewClosed());

    r.report->PreviewModal();
    EXPECT_EQ(preview->shownModal, 1);
    EXPECT_TRUE(preview->finishedWhenShown);
}

TEST_F(PreviewTest, ClosingThePreviewStopsThePreparation)
{
    SetPreviewInterface(std::make_shared<ClosingPreview>(true));
    StockReport r(Numbered(300, 1000));
    r.report->Preview();
    EXPECT_TRUE(r.report->Printer().Cancelled());
    EXPECT_LT(r.Pages().Count(), 7);
    EXPECT_FALSE(r.report->Preparing());
}

TEST_F(PreviewTest, DefaultWindowShowsPagesAndReturnsOnClose)
{
    StockReport r(Numbered(120, 1000));
    std::string status;
    int pageShown = 0;
    std::function<void()> check = [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<TDefaultPreviewWindow*>(w);
            if (!window || !window->isVisible())
                continue;
            if (!r.report->Printer().Finished()) {
                QTimer::singleShot(10, check);
                return;
            }
            window->PreviewControl().SetPageNumber(99);
            pageShown = window->PreviewControl().PageNumber();
            status = window->findChildren<QLabel*>().front()->text().toStdString();
            window->close();
            return;
        }
        QTimer::singleShot(10, check);
    };
    QTimer::singleShot(0, check);
    r.report->Preview();
    EXPECT_EQ(pageShown, 3);
    EXPECT_EQ(status, "Strona  3 z  3");
}

TEST_F(PreviewTest, DefaultWindowSavesWhereTheFileDialogHookSays)
{
    testsupport::TempDir dir;
    const std::string file = dir.path() + "/stan.QRP";
    std::vector<std::string> asked;
    SetFileDialogHook([&](const TFileDialogRequest& request) {
        asked.push_back(request.caption.toStdString());
        return TFileChoice{true, QString::fromStdString(file), request.nameFilters.value(0)};
    });
    StockReport r(Numbered(120, 1000));
    std::function<void()> save = [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<TDefaultPreviewWindow*>(w);
                window && window->isVisible() && r.report->Printer().Finished()) {
                for (QAction* action : window->findChild<QToolBar*>()->actions())
                    if (action->text() == QString::fromUtf8("Zapisz raport"))
                        action->trigger();
                window->close();
                return;
            }
        QTimer::singleShot(10, save);
    };
    QTimer::singleShot(0, save);
    r.report->Preview();
    SetFileDialogHook(nullptr);
    EXPECT_EQ(asked, std::vector<std::string>{"Zapisz raport"});
    EXPECT_FALSE(ReadPrintedFile(file).empty());
}

TEST_F(PreviewTest, PrintsToTheVirtualPrinter)
{
    testsupport::TempDir dir;
    SetVirtualPrinterDir(dir.path());
    StockReport r(Numbered(120, 1000));
    const std::string file = r.report->Print();
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file.rfind(dir.path(), 0), 0u);
    const std::string pdf = ReadPrintedFile(file);
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
    EXPECT_NE(pdf.find("/Count 3"), std::string::npos);

    r.report->Printer().Settings().FromPage = 2;
    r.report->Printer().Settings().ToPage = 9;
    const std::string part = r.report->Printer().Print();
    EXPECT_NE(part, file);
    EXPECT_NE(ReadPrintedFile(part).find("/Count 2"), std::string::npos);
    SetVirtualPrinterDir("");
}

TEST_F(PreviewTest, PrinterSetupUsesTheDialogGiven)
{
    StockReport r(Numbered(1, 1));
    SetPrinterSetupDialog([](TPrinterSettings& s, QWidget*) {
        s.Copies = 2;
        s.PrinterName = "Laser";
        return true;
    });
    EXPECT_TRUE(r.report->PrinterSetup());
    EXPECT_EQ(r.report->Printer().Settings().Copies, 2);
    EXPECT_EQ(r.report->Printer().Settings().PrinterName, "Laser");
    SetPrinterSetupDialog([](TPrinterSettings& s, QWidget*) {
        s.Copies = 5;
        return false;
    });
    EXPECT_FALSE(r.report->PrinterSetup());
    SetPrinterSetupDialog(nullptr);
}

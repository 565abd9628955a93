// The report preview window: it opens for a report's preview call (which returns when it
// closes), pages, zoom and progress texts, printing on the virtual printer, saving to the
// prepared-report file and every export format, and loading a prepared report back.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "app/windows/main/f_dialog.h"
#include "app/reports/f_moje_preview.h"
#include "app/core/global_settings.h"
#include "platform/bandreport/export_filter.h"
#include "platform/gui/file_dialog.h"
#include "platform/printing/printers.h"
#include "report_support.h"
#include "support/focus_keys.h"
#include "support/monkey.h"
#include "support/screens.h"
#include "support/temp_dir.h"

using namespace reporttest;
using plat::TFieldType;

namespace {

class ReportPreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app::InitGlobalSettings();
        plat::SetVirtualPrinterDir(printed_.path());
        plat::RegisterStandardExportFilters();
        plat::SetPreviewInterface(std::make_shared<app::TQRMDIPreviewInterface>());
        std::vector<std::vector<plat::Variant>> rows;
        for (int i = 0; i < 120; ++i)
            rows.push_back({"G" + std::to_string(i), "Grupa " + std::to_string(i), 1.0});
        list_ = MakeList({{"Grupa", TFieldType::ftString}, {"Nazwa", TFieldType::ftString}, {"Ilosc", TFieldType::ftFloat}},
                         rows);
        form_ = app::CreateReportForm("TrStan1", {});
        form_->FormCreate(list_.get(), "Firma", "Jednostka");
    }
    void TearDown() override
    {
        plat::SetFileDialogHook(nullptr);
        plat::SetPreviewInterface(nullptr);
        plat::SetVirtualPrinterDir("");
        app::FreeMessageWindow();
    }

    // A preview window over the prepared pages.
    app::TfMojePreview* OpenWindow()
    {
        form_->qRep->Prepare();
        auto* window = app::TfMojePreview::CreatePreview(nullptr, form_->qRep->Printer());
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->ShowPreview();
        QApplication::processEvents();   // let the window settle at its size
        return window;
    }

    testsupport::TempDir printed_;
    testsupport::TempDir files_;
    std::unique_ptr<plat::TClientDataSet> list_;
    std::unique_ptr<app::TReportForm> form_;
};

// Answers the window's file dialogs from now on with a file name and the filter of that index.
void AnswerFileDialog(const std::string& fileName, int filterIndex = 0)
{
    plat::SetFileDialogHook([fileName, filterIndex](const plat::TFileDialogRequest& request) {
        return plat::TFileChoice{true, QString::fromStdString(fileName), request.nameFilters.value(filterIndex)};
    });
}

TEST_F(ReportPreviewTest, PreviewCallShowsTheWindowAndReturnsWhenItCloses)
{
    std::string pageText;
    bool printEnabled = false;
    QTimer::singleShot(0, [&] {
        QTimer* poll = new QTimer;
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, [&, poll] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* window = qobject_cast<app::TfMojePreview*>(w); window && window->isVisible() &&
                                                                         window->Printer()->Finished()) {
                    pageText = window->PanelText(1);
                    printEnabled = window->Print->isEnabled() && window->PrintSetup->isEnabled();
                    EXPECT_TRUE(window->isWindow());
                    EXPECT_EQ(window->Caption(), "Podgląd wydruku"); // the list forms carry no report title
                    window->ExitButton->click();
                    poll->deleteLater();
                    return;
                }
        });
        poll->start();
    });
    form_->Preview();   // returns once the window has closed
    EXPECT_EQ(pageText, "Strona  1 z  3");
    EXPECT_TRUE(printEnabled);
}

// On a screen of 800 x 600 every button of the tool bar is inside the window, uncovered, and a
// click at its place runs it: Print prints, Save writes the file, Open loads it, Close closes.
TEST_F(ReportPreviewTest, AtEightHundredBySixHundredEveryButtonIsReachedByAClick)
{
    app::TfMojePreview* w = OpenWindow();
    w->showNormal();
    w->setGeometry(0, 0, 800, 600);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->size() == QSize(800, 600); }, 10000));
    QApplication::processEvents();
    const QImage shot = w->grab().toImage();
    EXPECT_TRUE(testsupport::SaveShot(shot, "fMojePreview-800x600.png"));
    const QRect inside = w->rect();
    for (QToolButton* b : {w->ZoomFit, w->Zoom100, w->ZoomToWidth, w->FirstPage, w->PreviousPage, w->NextPage,
                           w->LastPage, w->PrintSetup, w->Print, w->SaveReport, w->LoadReport, w->ExitButton}) {
        ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString();
        const QRect at(b->mapTo(w, QPoint(0, 0)), b->size());
        EXPECT_TRUE(inside.contains(at)) << b->objectName().toStdString();
        EXPECT_EQ(w->childAt(at.center()), b) << b->objectName().toStdString() << " is covered";
        // The button is painted: its text is on the window's picture.
        EXPECT_GT(testsupport::DistinctColours(shot.copy(at)), 1) << b->objectName().toStdString();
    }
    // The page below the buttons keeps most of the window.
    EXPECT_GT(w->QRPreview->height(), 400);
    EXPECT_GE(w->QRPreview->mapTo(w, QPoint(0, 0)).y(), w->ExitButton->mapTo(w, QPoint(0, 0)).y() + w->ExitButton->height());

    const auto click = [&](QToolButton* b) {
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, b->mapTo(w, b->rect().center()));
        QApplication::processEvents();
    };
    click(w->Print);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QDir(QString::fromStdString(printed_.path())).entryList({"*.pdf"}, QDir::Files).size() == 1; }, 10000));
    const std::string qrp = files_.path() + "/maly.QRP";
    AnswerFileDialog(qrp, 0);
    click(w->SaveReport);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(qrp)));
    click(w->LastPage);
    EXPECT_EQ(w->PanelText(1), "Strona  3 z  3");
    AnswerFileDialog(qrp);
    click(w->LoadReport);
    EXPECT_EQ(w->PanelText(1), "Strona  1 z  3");
    EXPECT_FALSE(w->PrintSetup->isEnabled());
    QPointer<app::TfMojePreview> alive(w);
    click(w->ExitButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !alive || !alive->isVisible(); }, 10000));
}

TEST_F(ReportPreviewTest, PagesZoomAndProgressTexts)
{
    app::TfMojePreview* w = OpenWindow();
    EXPECT_EQ(w->PanelText(1), "Strona  1 z  3");
    w->LastPageClick();
    EXPECT_EQ(w->PanelText(1), "Strona  3 z  3");
    w->NextPageClick();
    EXPECT_EQ(w->PanelText(1), "Strona  3 z  3");
    w->PrevPageClick();
    EXPECT_EQ(w->PanelText(1), "Strona  2 z  3");
    w->FirstPageClick();
    EXPECT_EQ(w->PanelText(1), "Strona  1 z  3");
    EXPECT_TRUE(w->ZoomToWidth->isChecked());

    struct ZoomCase {
        const char* typed;
        int zoom;
    };
    for (const ZoomCase& c : std::vector<ZoomCase>{{"150", 150}, {"250", 200}, {"abc", 200}, {"5", 20}}) {
        w->EdZoom->setText(c.typed);
        w->EdZoomKeyPress();
        EXPECT_EQ(w->QRPreview->Zoom(), c.zoom) << c.typed;
    }
    w->ZoomTo100Click();
    EXPECT_EQ(w->QRPreview->Zoom(), 100);
    EXPECT_EQ(w->EdZoom->text(), "100");

    w->LastProgress = 0;
    struct ProgressCase {
        int progress;
        const char* shown;
    };
    for (const ProgressCase& c : std::vector<ProgressCase>{{0, ""}, {3, ""}, {7, "7%"}, {12, "12%"}, {100, ""}}) {
        w->QRPreviewProgressUpdate(c.progress);
        EXPECT_EQ(w->PanelText(0), c.shown) << c.progress;
    }
    w->close();
}

TEST_F(ReportPreviewTest, PrintsSavesExportsAndLoadsAgain)
{
    app::TfMojePreview* w = OpenWindow();
    ASSERT_TRUE(w->Print->isEnabled());
    w->PrintClick();
    EXPECT_EQ(QDir(QString::fromStdString(printed_.path())).entryList({"*.pdf"}, QDir::Files).size(), 1);

    bool setupAsked = false;
    plat::SetPrinterSetupDialog([&](plat::TPrinterSettings&, QWidget*) { return setupAsked = true; });
    w->PrintSetupClick();
    plat::SetPrinterSetupDialog(nullptr);
    EXPECT_TRUE(setupAsked);

    // Filter 0 is the prepared-report file, then one per export format.
    const std::string qrp = files_.path() + "/stan.QRP";
    AnswerFileDialog(qrp, 0);
    w->SaveClick();
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(qrp)));
    const auto& filters = plat::ExportFilters();
    ASSERT_GE(filters.size(), 5u);
    for (size_t i = 0; i < filters.size(); ++i) {
        const std::string file = files_.path() + "/stan." + filters[i].Extension;
        AnswerFileDialog(file, static_cast<int>(i) + 1);
        w->SaveClick();
        const std::string text = ReadText(file);
        EXPECT_NE(text.find("Grupa 119"), std::string::npos) << filters[i].Description;
    }

    // Loading: the pages come from the file; printer set-up off, printing on.
    w->LastPageClick();
    AnswerFileDialog(qrp);
    w->LoadClick();
    EXPECT_EQ(w->PanelText(1), "Strona  1 z  3");
    EXPECT_FALSE(w->PrintSetup->isEnabled());
    EXPECT_TRUE(w->Print->isEnabled());
    EXPECT_TRUE(HasText(w->Printer()->Pages(), 2, "Grupa 119"));

    // A file that is not there.
    std::string message;
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        app::TfDialog& d = app::fDialog();
        if (d.isVisible() && (d.FormState() & plat::fsModal)) {
            message = d.TXT->toPlainText().toStdString();
            d.BitBtn6->click();
        }
    });
    answer.start();
    AnswerFileDialog(files_.path() + "/brak.QRP");
    w->LoadClick();
    EXPECT_EQ(message, "Zbiór nie istnieje");
    w->close();
}

} // namespace

// A seeded random run of keys, clicks and drags over the list preview (Escape and "&Zamknij" close
// it: it is opened again): whenever shown it is captioned with the list's title and names a page
// of the list's three. VUSKAN_MONKEY_SECONDS makes the run that long, VUSKAN_MONKEY_SEED replays a
// run. Seeds 74 and 239 met a window that the letter of its "&Zamknij" button (Alt+Z) closes a
// moment after the key: in the middle of a drag over it, or while it was being shown again.
TEST_F(ReportPreviewTest, ARandomRunOfKeysClicksAndDragsKeepsTheCaptionAndAPageOfTheList)
{
    plat::SetFileDialogHook([](const plat::TFileDialogRequest&) { return plat::TFileChoice{}; });
    const std::vector<unsigned> seeds = qEnvironmentVariableIsSet("VUSKAN_MONKEY_SEED")
                                            ? std::vector<unsigned>{testsupport::MonkeySeed(62)}
                                            : std::vector<unsigned>{62, 74, 239};
    for (const unsigned seed : seeds) {
        QPointer<app::TfMojePreview> window = OpenWindow();
        testsupport::Monkey monkey(seed, [&](int step) {
            if (window && window->isVisible()) {
                EXPECT_EQ(window->Caption(), "Podgląd wydruku") << "seed " << seed << ", step " << step;
                const std::string page = window->PanelText(1);
                EXPECT_TRUE(page == "Strona  1 z  3" || page == "Strona  2 z  3" || page == "Strona  3 z  3")
                    << page << ", seed " << seed << ", step " << step;
            }
            return !HasFailure();
        });
        const int steps = monkey.Run(*window, 300, [&] {
            // A closed preview frees itself, a moment after the close when Alt+Z clicked its
            // "&Zamknij" button: the next one is made once it has gone, never shown again meanwhile.
            if (window && !window->isVisible()) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 10000))
                    << "a closed preview stays, seed " << seed;
            }
            if (!window) {
                window = app::TfMojePreview::CreatePreview(nullptr, form_->qRep->Printer());
                window->ShowPreview();
            }
            window->show();
            QApplication::processEvents();
            return window.data();
        });
        EXPECT_GE(steps, 300) << "seed " << seed;
        delete window.data();
    }
}

// Every window of the register on a screen of 800 x 600: the main window with each task window
// opened in it as a clerk opens it, every button of the task window inside the screen and
// uncovered, so a click at its place reaches it. The pictures are kept to look at.
#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "app/reports/f_moje_preview.h"
#include "app/widgets/vusk_dbgrid.h"
#include "app/windows/main/child_windows.h"
#include "document_window_support.h"
#include "support/focus_keys.h"
#include "support/monkey.h"
#include "support/screens.h"
#include "support/xvfb_rerun.h"

using namespace doctest;

namespace {

const char* const kWindows[] = {"TfKartoteki",   "TfPrzeglDok", "TfPrzychod", "TfRozchod",     "TfZmMiejsca",
                                "TfZestawienia", "TfJednKalk",  "TfObiekty",  "TfUzytkownicy", "TF_tsl_JM"};

class SmallScreen : public DocumentFixture {
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        app::RegisterDictionaryWindows();
        main_->showNormal();
        main_->setGeometry(0, 0, 800, 600);
        // Under a window manager the frame may take part of the screen: the window gets what is left.
        (void)QTest::qWaitFor([&] { return main_->size() == QSize(800, 600); }, 10000);
    }

    // Opens a task window as the main window's menu does (the summaries in their document list).
    plat::TForm* OpenWindow(const char* name)
    {
        if (std::string(name) == "TfZestawienia")
            main_->ShowSummaries(11);
        else
            sessiontest::AsEvent([&] { app::OpenTaskWindow(Session(), name); });
        QApplication::processEvents();
        return Session().OpenWindow(name);
    }

    // The buttons of a window that a clerk sees (shown, on a shown page), each with what is
    // wrong with its place, or "" when it is inside the main window and a click there reaches it.
    std::vector<std::string> Unreachable(QWidget* window)
    {
        std::vector<std::string> wrong;
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            if (!b->isVisible() || b->objectName().isEmpty() || b->objectName().startsWith("qt_"))
                continue;
            const QRect at(b->mapTo(main_.get(), QPoint(0, 0)), b->size());
            const std::string name = b->objectName().toStdString();
            if (!main_->rect().contains(at))
                wrong.push_back(name + " leaves the window");
            else if (QWidget* hit = main_->childAt(at.center()); hit != b && !b->isAncestorOf(hit))
                wrong.push_back(name + " is covered by " + (hit ? hit->metaObject()->className() : std::string("nothing")));
        }
        return wrong;
    }
};

TEST_F(SmallScreen, EveryRegisterWindowKeepsItsButtonsOnTheScreen)
{
    testsupport::ParkMouse();
    for (const char* name : kWindows) {
        plat::TForm* window = OpenWindow(name);
        ASSERT_NE(window, nullptr) << name;
        QMdiSubWindow* frame = app::ChildFrame(window);
        ASSERT_NE(frame, nullptr) << name;
        QApplication::processEvents();
        const QImage shot = testsupport::WindowShot(*main_);
        EXPECT_TRUE(testsupport::SaveShot(shot, QString(name) + "-800x600.png"));
        EXPECT_GT(testsupport::DistinctColours(shot), 8) << name;
        // The frame is whole inside the area of the child windows.
        const QRect frameAt(frame->mapTo(main_.get(), QPoint(0, 0)), frame->size());
        EXPECT_TRUE(main_->rect().contains(frameAt)) << name << ": " << frameAt.width() << "x" << frameAt.height();
        const std::vector<std::string> wrong = Unreachable(window);
        EXPECT_TRUE(wrong.empty()) << name << ": " << ::testing::PrintToString(wrong);
        // The window's own closing button, at the foot of the window, answers a click at its place.
        QAbstractButton* closing = nullptr;
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            if (b->isVisible() && QStringList{"Zakończ", "Porzuć", "Nie"}.contains(b->text().remove('&')))
                closing = b;
        // (The document browser has none: its frame's close button closes it.)
        EXPECT_EQ(closing != nullptr, std::string(name) != "TfPrzeglDok") << name;
        if (closing) {
            sessiontest::DialogAnswerer answerer;
            QTest::mouseClick(main_->windowHandle(), Qt::LeftButton, {}, closing->mapTo(main_.get(), closing->rect().center()));
            EXPECT_TRUE(QTest::qWaitFor([&] { return Session().OpenWindow(name) == nullptr; }, 10000))
                << name << ": " << closing->text().toStdString() << " does not close it";
        }
        delete Session().OpenWindow(name);
        QApplication::processEvents();
    }
    // The main window's own buttons.
    const std::vector<std::string> wrong = Unreachable(main_.get());
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
}

// The register's largest amounts in the lists a clerk reads them in, on the small screen: a card
// of a thousand pieces at the largest price, worth nearly the largest value. Every amount is shown
// whole: no cell of the card list, its documents or the document browser is cut short.
TEST_F(SmallScreen, TheListsShowTheLargestAmountsWhole)
{
    Sql("SELECT * FROM qx_PrzychodZapisz(1, '0202', 'SRV-01', 'Serwer', 'szt', 999999999.99, '2024-05-01', 'P9/2024', "
        "'2024-05-01', NULL, 1000, 999999999.99, 'MAG')");
    testsupport::ParkMouse();
    struct List {
        const char* window;
        const char* grid;
        const char* tab;   // the tab the list is on, or ""
    };
    const List lists[] = {{"TfKartoteki", "DBGrid1", ""}, {"TfKartoteki", "DBGrid2", "Ts2"}, {"TfPrzeglDok", "DBGrid2", ""}};
    for (const List& list : lists) {
        SCOPED_TRACE(std::string(list.window) + " " + list.grid);
        plat::TForm* window = OpenWindow(list.window);
        ASSERT_NE(window, nullptr);
        if (auto* cards = qobject_cast<app::TfKartoteki*>(window)) {
            cards->GoToCard(Sql("SELECT '{' || upper(UID::text) || '}' FROM qxKartoteki WHERE Symbol = 'SRV-01'"));
            if (*list.tab)
                cards->PC->setCurrentWidget(cards->findChild<QWidget*>(list.tab));
        }
        QApplication::processEvents();
        auto* grid = window->findChild<app::TVuskDBGrid*>(list.grid);
        ASSERT_NE(grid, nullptr);
        ASSERT_GT(grid->Model()->rowCount(), 0);
        const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
        int amounts = 0;
        for (int column = 0; column < grid->Model()->columnCount(); ++column) {
            if (grid->isColumnHidden(column))
                continue;
            for (int row = 0; row < grid->Model()->rowCount(); ++row) {
                const QString text = QString::fromStdString(grid->CellText(row, column));
                if (!text.contains(QRegularExpression("^-?[0-9 ]+,[0-9]+$")))
                    continue;
                ++amounts;
                EXPECT_LE(grid->fontMetrics().horizontalAdvance(text) + margins, grid->columnWidth(column))
                    << grid->Model()->headerData(column, Qt::Horizontal).toString().toStdString() << ": "
                    << text.toStdString() << " is cut short";
            }
        }
        EXPECT_GT(amounts, 0);
        EXPECT_TRUE(testsupport::SaveShot(testsupport::WindowShot(*main_),
                                          QString("%1-%2-800x600.png").arg(list.window, list.grid)));
        delete window;
        QApplication::processEvents();
    }
}

// A seeded random run of keys (the numeric keypad's among them), clicks and drags over the main
// window with each register window in turn open in it, filling the screen of 800 x 600; a window
// the input closes is opened again. The program stays alive and its main window shown.
// VUSKAN_MONKEY_SECONDS runs that long per window, VUSKAN_MONKEY_SEED replays a run; seeds that
// once found a fault are run each time.
TEST_F(SmallScreen, ARandomRunOverEveryRegisterWindowLeavesTheProgramAlive)
{
    // Message boxes the input brings up are answered as a clerk would close them; a list preview a
    // summary opens (its report waits until it closes) is closed as a clerk closes it.
    sessiontest::DialogAnswerer answerer;
    QTimer previews;
    QObject::connect(&previews, &QTimer::timeout, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* preview = qobject_cast<app::TfMojePreview*>(w); preview && preview->isVisible())
                preview->close();
    });
    previews.start(200);
    for (unsigned seed : {testsupport::MonkeySeed(70)}) {
        for (const char* name : kWindows) {
            // The window, maximised in the main window; opened again whenever the input closed it
            // (the main window itself stays, so the run never ends for want of a window).
            int opened = 0;
            const auto openAgain = [&] {
                if (Session().OpenWindow(name))
                    return;
                QMdiSubWindow* frame = app::ChildFrame(OpenWindow(name));
                ASSERT_NE(frame, nullptr) << name;
                frame->showMaximized();
                ++opened;
            };
            openAgain();
            testsupport::Monkey monkey(seed, [&](int step) {
                EXPECT_TRUE(main_->isVisible()) << name << ", seed " << seed << ", step " << step;
                if (!HasFailure())
                    openAgain();
                return !HasFailure();
            });
            monkey.UseKeypad();
            const int steps = monkey.Run(*main_, 60, [&]() -> QWidget* {
                main_->show();
                openAgain();
                return main_.get();
            });
            EXPECT_GE(steps, 1) << name << ", seed " << seed;
            if (qEnvironmentVariableIntValue("VUSKAN_MONKEY_SECONDS") > 0)
                std::fprintf(stderr, "%s opened %d times\n", name, opened);
            // Whatever the run left open goes before the next window.
            while (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
                QApplication::processEvents();
            }
            for (const char* open : kWindows)
                if (plat::TForm* form = Session().OpenWindow(open))
                    delete form;
            QApplication::processEvents();
        }
    }
}

// The same under a real X server with a window manager, a Polish keyboard, at 800 x 600.
TEST(SmallScreenUnderX, TheRegisterWindowsUnderXvfbWithAWindowManagerAndAPolishKeyboard)
{
    testsupport::XDisplayOptions options;
    options.screen = QSize(800, 600);
    options.keyboardLayout = "pl";
    const int perWindow = qEnvironmentVariableIntValue("VUSKAN_MONKEY_SECONDS");
    const int timeout = 240000 + perWindow * 1000 * int(std::size(kWindows)) * 2;
    const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb("SmallScreen.*", 0, timeout, options);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
    if (perWindow > 0)   // a long run tells what it did
        std::fprintf(stderr, "%s\n", run.why.c_str());
}

} // namespace

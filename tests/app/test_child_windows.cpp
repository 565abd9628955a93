// Task windows inside the main window: first placement, stored bounds and state, the lock of
// the database and unit choice, and the end of the program.
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "app/windows/main/child_windows.h"
#include "app/core/reg_settings.h"
#include "app/windows/main/task_window.h"
#include "app/windows/main/task_windows.h"
#include "session_support.h"

using namespace sessiontest;

namespace {

class ChildWindowTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        main_->setEnabled(true); // as after a login; the windows open as plain task windows
    }

    QMdiSubWindow* Open(const std::string& className)
    {
        AsEvent([&] { app::OpenTaskWindow(Session(), className); });
        plat::TForm* form = Session().OpenWindow(className);
        return form ? app::ChildFrame(form) : nullptr;
    }
};

TEST_F(ChildWindowTest, FirstOpeningPlacesTheWindowAtEightEightInNormalState)
{
    QMdiSubWindow* frame = Open("TfObiekty");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->pos(), QPoint(8, 8));
    EXPECT_FALSE(frame->isMaximized());
    EXPECT_FALSE(frame->isMinimized());
    EXPECT_EQ(Session().StatusLine(), "OK");
    EXPECT_FALSE(main_->WybrBaza->isEnabled());
}

TEST_F(ChildWindowTest, MaximisedWindowComesBackMaximised)
{
    QMdiSubWindow* frame = Open("TfKartoteki");
    ASSERT_NE(frame, nullptr);
    frame->showMaximized();
    app::CloseMDIChild(Session(), Session().OpenWindow("TfKartoteki"));
    QApplication::processEvents();
    EXPECT_EQ(app::ReadRegString("WinPrefs\\fKartoteki", "WindowState"), "wsMaximized");
    EXPECT_EQ(Session().StatusLine(), "Okno 'Kartoteki wyposażenia' zostało zamknięte");
    EXPECT_TRUE(main_->WybrBaza->isEnabled());
    EXPECT_TRUE(main_->WybrJK->isEnabled());

    frame = Open("TfKartoteki");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isMaximized());
}

TEST_F(ChildWindowTest, ChoiceStaysLockedUntilTheLastWindowCloses)
{
    ASSERT_NE(Open("TfObiekty"), nullptr);
    ASSERT_NE(Open("TF_tsl_JM"), nullptr);
    app::CloseMDIChild(Session(), Session().OpenWindow("TfObiekty"));
    QApplication::processEvents();
    EXPECT_FALSE(main_->WybrBaza->isEnabled());
    // A window closed from its frame stores its preferences too.
    app::ChildFrame(Session().OpenWindow("TF_tsl_JM"))->close();
    QApplication::processEvents();
    EXPECT_TRUE(main_->WybrBaza->isEnabled());
    EXPECT_EQ(Session().OpenWindow("TF_tsl_JM"), nullptr);
    EXPECT_EQ(app::ReadRegString("WinPrefs\\F_tsl_JM", "WindowState"), "wsNormal");
}

TEST_F(ChildWindowTest, StoredPositionThatIsNotANumberIsReportedAndTheWindowStillOpens)
{
    DialogAnswerer answerer;
    app::WriteRegString("WinPrefs\\fObiekty", "Position.Left", "dużo");
    app::WriteRegString("WinPrefs\\fObiekty", "Position.Top", "40");
    QMdiSubWindow* frame = Open("TfObiekty");
    ASSERT_EQ(answerer.shown().size(), 1u);
    EXPECT_EQ(answerer.shown()[0].title, "Błąd lokalny !");
    EXPECT_EQ(answerer.shown()[0].text, "Nieprawidłowa wartość");
    // The window is open and shown all the same, with the bound that could be read.
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->pos(), QPoint(8, 40));
}

TEST_F(ChildWindowTest, EndingTheProgramAsksFirst)
{
    struct Case {
        int answer;
        bool ends;
    };
    for (const Case& c : std::vector<Case>{{app::mbTak, true}, {app::mbZamknij, false}}) {
        DialogAnswerer answerer(c.answer);
        EXPECT_EQ(main_->ConfirmClose(), c.ends);
        ASSERT_EQ(answerer.shown().size(), 1u);
        EXPECT_EQ(answerer.shown()[0].title, "U W A G A !!!");
    }
}

// A plain form of the given client size opened as a task window (freed when closed, as every
// task window is).
plat::TForm* OpenPlain(app::TSession& session, QSize client)
{
    plat::TForm* opened = nullptr;
    AsEvent([&] {
        app::OpenMDIChild(session, "TfProba", [&] {
            opened = new plat::TForm;
            opened->SetName("fProba");
            opened->SetClientWidth(client.width());
            opened->SetClientHeight(client.height());
            opened->OnClose = [](plat::TForm*, plat::TCloseAction& action) { action = plat::caFree; };
            return opened;
        });
    });
    return opened;
}

QSize Margins(const QMdiSubWindow* frame)
{
    const QMargins m = frame->contentsMargins();
    return QSize(m.left() + m.right(), m.top() + m.bottom());
}

TEST_F(ChildWindowTest, TaskWindowKeepsItsClientSizeInItsOwnSubwindow)
{
    plat::TForm* form = OpenPlain(Session(), QSize(300, 200));
    ASSERT_NE(form, nullptr);
    QMdiSubWindow* frame = form->MDIFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(app::ChildFrame(form), frame);
    EXPECT_EQ(form->FormStyle(), plat::fsMDIChild);
    EXPECT_EQ(main_->MDIArea->subWindowList(), QList<QMdiSubWindow*>{frame});
    EXPECT_EQ(main_->MDIArea->activeSubWindow(), frame);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->size(), QSize(300, 200));
    EXPECT_EQ(frame->geometry(), QRect(QPoint(8, 8), QSize(300, 200) + Margins(frame)));
    EXPECT_GT(frame->contentsMargins().top(), frame->contentsMargins().bottom()); // the title bar

    // Opening the class again brings the same window forward, shown again when it was hidden.
    form->Hide();
    EXPECT_EQ(OpenPlain(Session(), QSize(300, 200)), nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(main_->MDIArea->subWindowList().size(), 1);

    // Closing it ends it: its frame leaves the area at once.
    QPointer<plat::TForm> alive(form);
    frame->close();
    EXPECT_TRUE(main_->MDIArea->subWindowList().isEmpty());
    EXPECT_EQ(Session().OpenWindow("TfProba"), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

TEST_F(ChildWindowTest, StoredBoundsAreTheSubwindowsOuterBounds)
{
    for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{
             {"Position.Top", "40"}, {"Position.Left", "30"}, {"Position.Width", "420"}, {"Position.Height", "310"}})
        app::WriteRegString("WinPrefs\\fProba", name, value);
    plat::TForm* form = OpenPlain(Session(), QSize(300, 200));
    ASSERT_NE(form, nullptr);
    QMdiSubWindow* frame = form->MDIFrame();
    EXPECT_EQ(frame->geometry(), QRect(30, 40, 420, 310));
    EXPECT_EQ(form->size(), QSize(420, 310) - Margins(frame));
    EXPECT_EQ(form->Width(), 420);
    EXPECT_EQ(form->Height(), 310);
}

TEST_F(ChildWindowTest, OnlyShownTaskWindowsKeepTheProgramOpen)
{
    plat::TForm* form = OpenPlain(Session(), QSize(200, 100));
    ASSERT_NE(form, nullptr);
    {
        DialogAnswerer answerer(app::mbTak);
        EXPECT_FALSE(main_->ConfirmClose());
        ASSERT_EQ(answerer.shown().size(), 1u);
        EXPECT_EQ(answerer.shown()[0].title, " U W A G A !!!");
        EXPECT_NE(answerer.shown()[0].text.find("Zamknij wszystkie okna"), std::string::npos);
    }
    form->SetWindowState(plat::wsMinimized); // minimised is still open
    {
        DialogAnswerer answerer(app::mbTak);
        EXPECT_FALSE(main_->ConfirmClose());
        ASSERT_EQ(answerer.shown().size(), 1u);
        EXPECT_EQ(answerer.shown()[0].title, " U W A G A !!!");
    }
    form->Hide();
    {
        DialogAnswerer answerer(app::mbTak);
        EXPECT_TRUE(main_->ConfirmClose());
        ASSERT_EQ(answerer.shown().size(), 1u);
        EXPECT_EQ(answerer.shown()[0].title, "U W A G A !!!");
    }
}

TEST(ChildWindowTools, RemoveDashes)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {" 525-000-11-22 ", "5250001122"}, {"- 12 -", "12"}, {"", ""}, {"---", ""}, {"12 - 3", "12  3"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(app::RemoveDashes(text), expected) << text;
}

} // namespace

// Task windows inside the main window: first placement, stored bounds and state, the lock of
// the database and unit choice, and the end of the program.
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>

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
        main_->setEnabled(true); // as after a login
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
    Open("TfObiekty");
    Open("TF_tsl_JM");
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

TEST_F(ChildWindowTest, StoredPositionThatIsNotANumberIsReported)
{
    DialogAnswerer answerer;
    app::WriteRegString("WinPrefs\\fObiekty", "Position.Top", "dużo");
    Open("TfObiekty");
    ASSERT_EQ(answerer.shown().size(), 1u);
    EXPECT_EQ(answerer.shown()[0].title, "Błąd lokalny !");
    EXPECT_EQ(answerer.shown()[0].text, "Nieprawidłowa wartość");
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

TEST(ChildWindowTools, RemoveDashes)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {" 525-000-11-22 ", "5250001122"}, {"- 12 -", "12"}, {"", ""}, {"---", ""}, {"12 - 3", "12  3"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(app::RemoveDashes(text), expected) << text;
}

} // namespace

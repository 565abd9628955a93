// Termination ends every event loop of the process for good (a modal wait or the run loop
// started after it returns at once), so each case runs in a process of its own: this program
// again with only that case. The cases after it in this process keep working event loops.
#include <gtest/gtest.h>

#include <QTimer>

#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "support/own_process.h"

using namespace plat;
using testsupport::InAProcessOfItsOwn;

TEST(Terminate, EndsModalWaitsAndTheRunLoop)
{
    if (!InAProcessOfItsOwn())
        return;
    TForm* main = Application().CreateForm<TForm>();
    EXPECT_EQ(Application().MainForm(), main);
    TForm* second = Application().CreateForm<TForm>();
    EXPECT_EQ(Application().MainForm(), main); // the first form stays the main form

    TForm dialog;
    QTimer::singleShot(0, &dialog, [] { Application().Terminate(); });
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
    EXPECT_TRUE(Application().Terminated());
    EXPECT_EQ(Application().Run(), 0); // returns at once
    EXPECT_EQ(dialog.ShowModal(), mrCancel);

    delete second;
    delete main;
    EXPECT_EQ(Application().MainForm(), nullptr);
}

TEST(Terminate, ClosingTheMainFormTerminates)
{
    if (!InAProcessOfItsOwn())
        return;
    TForm* main = new TForm;
    Application().SetMainForm(main);
    main->Show();
    main->Close();
    EXPECT_TRUE(Application().Terminated());
    delete main;
}

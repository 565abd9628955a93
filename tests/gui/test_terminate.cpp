// Termination ends every event loop for good, so it is tested in a program of its own.
#include <gtest/gtest.h>

#include <QTimer>

#include "platform/gui/application.h"
#include "platform/gui/form.h"

using namespace plat;

TEST(Terminate, EndsModalWaitsAndTheRunLoop)
{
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
    TForm* main = new TForm;
    Application().SetMainForm(main);
    main->Show();
    main->Close();
    EXPECT_TRUE(Application().Terminated());
    delete main;
}

// The window a box is over while a modal form waits: the modal form, or a window of its own (a
// tool window it keeps), whatever window the program last heard to be active. Under X the window
// manager's word that the modal form is active may still be on its way when the box comes, and a
// box over the window under the modal form would wait behind it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "platform/gui/form.h"
#include "platform/gui/message_box_hook.h"
#include "support/focus_keys.h"
#include "support/modal_answer.h"

using namespace plat;

TEST(BoxOwner, ABoxRaisedWhileAModalFormWaitsIsOverItOrOverAWindowOfIt)
{
    TForm main;
    main.SetCaption("Okno główne");
    main.SetBounds(40, 40, 600, 400);
    main.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main, 10000));
    const struct {
        const char* what;
        bool fromTool;
    } rows[] = {{"the program still holds the window under the modal form active", false},
                {"a tool window of the modal form is active", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TForm modal;
        modal.SetCaption("Okno modalne");
        modal.SetBorderStyle(bsDialog);
        modal.SetBounds(120, 120, 300, 200);
        QPointer<TForm> tool = new TForm(&modal);
        tool->SetCaption("Narzędzia");
        tool->SetBorderStyle(bsToolWindow);
        tool->SetBounds(450, 120, 160, 120);
        QWindow* expected = nullptr;
        QWindow* over = nullptr;
        QTimer::singleShot(0, [&] {
            QWidget* active = &main;
            if (row.fromTool) {
                tool->Show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(tool.data(), 10000));
                active = tool;
            }
            QApplication::setActiveWindow(active);
            expected = row.fromTool ? tool->windowHandle() : modal.windowHandle();
            testsupport::AnswerNextModalOf<QMessageBox>([&](QMessageBox& box) {
                over = box.windowHandle() ? box.windowHandle()->transientParent() : nullptr;
                testsupport::KeyToFocus(box, Qt::Key_Escape);
            });
            ShowMessageBox("Zapisano zmiany.", "Uwaga", 64);
            modal.Close();
        });
        modal.ShowModal();
        EXPECT_NE(expected, nullptr);
        EXPECT_EQ(over, expected);
    }
}

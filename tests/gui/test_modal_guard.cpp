// The tests' guard against modal dialogs nobody answers: the running test fails with the
// dialog's name and the dialog is closed, whatever kind of modal window it is. A dialog whose
// process keeps working is slow, not unanswered: the guard leaves it alone.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gui/form.h"
#include "support/modal_guard.h"

using namespace plat;

namespace {

TEST(ModalGuard, AnUnansweredModalWindowFailsTheTestAndIsClosed)
{
    testsupport::ModalGuard* guard = testsupport::ModalGuard::instance();
    ASSERT_NE(guard, nullptr) << "the tests' main makes the guard";
    EXPECT_EQ(guard->limit(), 30000);
    const int limit = guard->limit();
    guard->setLimit(200);

    // Each kind: a plain dialog, a message box without an escape button, a form's modal wait.
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"QDialog \"zwykly\"", [] {
             QDialog dialog;
             dialog.setObjectName("zwykly");
             EXPECT_EQ(dialog.exec(), QDialog::Rejected);
         }},
        {"QMessageBox \"pytanie\"", [] {
             QMessageBox box(QMessageBox::Question, "Pytanie", "Czy na pewno?", QMessageBox::Yes);
             box.setObjectName("pytanie");
             box.exec();
             EXPECT_FALSE(box.isVisible());
         }},
        {"plat::TForm \"formularz\"", [] {
             TForm form;
             form.setObjectName("formularz");
             EXPECT_EQ(form.ShowModal(), mrCancel);
         }},
    };
    for (const auto& [name, wait] : cases) {
        ::testing::TestPartResultArray failures;
        QElapsedTimer waited;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            waited.start();
            wait();
        }
        EXPECT_LT(waited.elapsed(), 10000) << name;
        ASSERT_EQ(failures.size(), 1) << name;
        const std::string message = failures.GetTestPartResult(0).message();
        EXPECT_NE(message.find(name), std::string::npos) << message;
        EXPECT_NE(message.find("unanswered"), std::string::npos) << message;
    }
    guard->setLimit(limit);
}

TEST(ModalGuard, AModalWindowOfAProcessAtWorkIsLeftAlone)
{
    testsupport::ModalGuard* guard = testsupport::ModalGuard::instance();
    ASSERT_NE(guard, nullptr);
    const int limit = guard->limit();
    guard->setLimit(500);
    QDialog dialog;
    dialog.setObjectName("pracuje");
    // The process works all the while, letting the window system in every 20 ms as a long run
    // does, and the dialog is answered after three times the limit of the clock.
    QTimer work;
    QObject::connect(&work, &QTimer::timeout, [] {
        QElapsedTimer step;
        step.start();
        while (step.elapsed() < 20) {}
    });
    work.start(0);
    QElapsedTimer open;
    open.start();
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (open.elapsed() >= 3 * 500)
            dialog.accept();
    });
    answer.start(50);
    ::testing::TestPartResultArray failures;
    int result = QDialog::Rejected;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        result = dialog.exec();
    }
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(failures.size(), 0) << (failures.size() ? failures.GetTestPartResult(0).message() : "");
    guard->setLimit(limit);
}

} // namespace

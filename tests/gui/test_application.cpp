#include <gtest/gtest.h>

#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>
#include <atomic>
#include <thread>

#include "platform/gui/application.h"
#include "platform/gui/synchronize.h"
#include "platform/rtl/exceptions.h"

using namespace plat;

namespace {

struct Caught {
    std::string message;
    QObject* sender = nullptr;
    int count = 0;
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application().SetOnException([this](const std::exception& e, QObject* sender) {
            caught.message = e.what();
            caught.sender = sender;
            ++caught.count;
        });
    }
    void TearDown() override { Application().SetOnException(nullptr); }
    Caught caught;
};

class ThrowingWidget : public QWidget {
protected:
    void keyPressEvent(QKeyEvent*) override { throw EConvertError("'x' is not a valid integer value"); }
};

} // namespace

TEST_F(ApplicationTest, DelayZeroProcessesWhatIsPendingOnce)
{
    QObject context;
    int ran = 0;
    QMetaObject::invokeMethod(&context, [&] { ++ran; }, Qt::QueuedConnection);
    QTimer::singleShot(0, &context, [&] { ++ran; });
    Delay(0);
    EXPECT_EQ(ran, 2);
    Delay(-5); // a negative wait is a single pass too
    EXPECT_EQ(ran, 2);
}

TEST_F(ApplicationTest, DelayWaitsWhileTimersRun)
{
    QObject context;
    bool fired = false;
    QTimer::singleShot(10, &context, [&] { fired = true; });
    const std::uint32_t start = GetTickCount();
    Delay(40);
    EXPECT_GE(static_cast<std::int32_t>(GetTickCount() - start), 40);
    EXPECT_TRUE(fired);
}

TEST_F(ApplicationTest, ExceptionsEscapingEventHandlersReachTheHook)
{
    QObject context;
    // The hook hears of an error once the handling of the event has returned: the pass after it.
    QTimer::singleShot(0, &context, [] { throw EConvertError("bad number"); });
    Delay(0);
    EXPECT_EQ(caught.count, 0);
    Delay(0);
    EXPECT_EQ(caught.count, 1);
    EXPECT_EQ(caught.message, "bad number");
    EXPECT_EQ(caught.sender, &context);

    QTimer::singleShot(0, &context, [] { throw std::runtime_error("plain"); });
    QTimer::singleShot(0, &context, [] { throw EAbort("silent"); }); // never reported
    QTimer::singleShot(0, &context, [] { throw 42; });
    Delay(0);
    Delay(0);
    EXPECT_EQ(caught.count, 3);
    EXPECT_EQ(caught.message, "Unknown exception");

    ThrowingWidget w;
    w.show();
    QTest::keyClick(&w, Qt::Key_A); // delivered through the application: caught there
    EXPECT_EQ(caught.count, 3);
    Delay(0);
    EXPECT_EQ(caught.count, 4);
    EXPECT_EQ(caught.message, "'x' is not a valid integer value");
    EXPECT_EQ(caught.sender, &w);
}

TEST_F(ApplicationTest, DefaultHandlerPrintsWhenThereIsNoScreenAndAFailingHandlerIsContained)
{
    Application().SetOnException(nullptr);
    Application().SetTitle("Vuskan");
    EXPECT_EQ(Application().Title(), "Vuskan");
    QObject context;
    QTimer::singleShot(0, &context, [] { throw EConvertError("shown"); });
    testing::internal::CaptureStderr();
    Delay(0);
    Delay(0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Vuskan: shown\n");

    Application().SetOnException([](const std::exception&, QObject*) { throw std::runtime_error("handler"); });
    QTimer::singleShot(0, &context, [] { throw EConvertError("first"); });
    testing::internal::CaptureStderr();
    Delay(0);
    Delay(0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Vuskan: first (handler)\n");
}

TEST_F(ApplicationTest, SynchronizeRunsOnTheGuiThreadAndPassesExceptionsBack)
{
    QThread* gui = QThread::currentThread();
    int value = 0;
    EXPECT_NO_THROW(Synchronize([&] { value = 1; })); // direct on the gui thread
    EXPECT_EQ(value, 1);

    std::atomic<bool> done = false;
    bool ranOnGui = false;
    std::string error;
    std::thread worker([&] {
        Synchronize([&] { ranOnGui = QThread::currentThread() == gui; });
        try {
            Synchronize([] { throw EConvertError("from the gui thread"); });
        } catch (const EConvertError& e) {
            error = e.Message();
        }
        done = true;
    });
    while (!done)
        Delay(1);
    worker.join();
    EXPECT_TRUE(ranOnGui);
    EXPECT_EQ(error, "from the gui thread");
    EXPECT_EQ(caught.count, 0); // not the application's error
}

// An X11 clipboard whose owner has exited hands out data without any format; Qt's own text
// boxes crash pasting it. The program's boxes paste nothing then, and paste text as usual.
TEST(ApplicationPaste, TextBoxesPasteNothingFromAClipboardWithoutAFormatAndTextAsUsual)
{
    QPlainTextEdit plain;
    QTextEdit rich;
    const std::vector<QAbstractScrollArea*> boxes = {&plain, &rich};
    for (QAbstractScrollArea* box : boxes) {
        SCOPED_TRACE(box->metaObject()->className());
        auto text = [box] {
            auto* p = qobject_cast<QPlainTextEdit*>(box);
            return p ? p->toPlainText() : static_cast<QTextEdit*>(box)->toPlainText();
        };
        box->resize(200, 100);
        box->show();
        QApplication::setActiveWindow(box);
        box->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), box);
        QGuiApplication::clipboard()->setMimeData(new QMimeData);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert, Qt::ShiftModifier);
        QTest::mouseClick(box->viewport(), Qt::MiddleButton, {}, QPoint(20, 20));
        EXPECT_EQ(text(), "");
        QGuiApplication::clipboard()->setText("Biurko");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(text(), "Biurko");
        box->hide();
    }
}

// A chain of boxes: boxes that one handler of a window raises one after another (a replace that
// asks before each match, a message followed by a question or a modal form), each answered
// through the X server as a clerk answers it (XTest: Enter once the box has the keyboard, the
// pace of a person or at once). Once the last is answered the keys are back in the window that
// raised the first, and what is typed next goes into its edit, never into the window under it.
// That window is a window of its own, or a tool window of a main window, as the designers' find
// windows are (a window manager gives the keyboard back to ordinary windows only), raised by Enter
// in it or by a click on its button while the main window has the keys. Under Xvfb with openbox,
// and under a bare X server, where the keyboard stays wherever it was put.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <functional>
#include <memory>
#include <string>

#include "platform/gui/form.h"
#include "platform/gui/message_box_hook.h"
#include "support/screens.h"
#include "support/x_frame_offer.h"
#include "support/x_input.h"
#include "support/x_window.h"
#include "support/xvfb_rerun.h"

using namespace plat;
using namespace testsupport;

namespace {

// Whether the shown window has the keys: under a window manager as XHasTheKeys says; under a bare
// X server the X server hands it the keyboard and the program knows it as its active window.
bool ChainKeysAt(const QWidget& window)
{
    if (!WindowManagerOfThisRun().empty())
        return XHasTheKeys(window);
    return XKeyboardWindow() == XId(window) && QApplication::activeWindow() == &window;
}

// A window with an edit the user types in and a button (which keeps the focus in the edit).
struct TChainWindow {
    std::unique_ptr<TForm> form;
    QLineEdit* edit = nullptr;
    QPushButton* button = nullptr;
};

TChainWindow MakeChainWindow(const char* name, QWidget* parent, bool tool, QRect bounds, const QString& text)
{
    TChainWindow w{std::make_unique<TForm>(parent), nullptr};
    w.form->setObjectName(name);
    w.form->SetCaption(name);
    if (tool)
        w.form->SetBorderStyle(bsSizeToolWin);
    w.form->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    auto* layout = new QVBoxLayout(w.form.get());
    w.edit = new QLineEdit(text, w.form.get());
    w.edit->setObjectName(QString(name) + "Edit");
    layout->addWidget(w.edit);
    w.button = new QPushButton("Zamień wszystko", w.form.get());
    w.button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(w.button);
    return w;
}

// Shows the window and gives it the keys, with its edit focused.
bool ShowWithTheKeys(TForm& form, QLineEdit* edit)
{
    form.Show();
    if (!QTest::qWaitForWindowExposed(&form, 10000))
        return false;
    form.activateWindow();
    edit->setFocus();
    return QTest::qWaitFor([&] { return ChainKeysAt(form) && QApplication::focusWidget() == edit; }, 10000);
}

// Answers every box and modal form that comes, through the X server, with Enter once it has the
// keyboard; `waitMs` after it has it (0: at once, as a quick clerk does).
class TEnterOnEachModal : public QObject {
public:
    explicit TEnterOnEachModal(int waitMs) : waitMs_(waitMs)
    {
        connect(&timer_, &QTimer::timeout, this, [this] { Look(); });
        timer_.start(5);
    }
    int answered = 0;
    std::vector<std::string> texts;

private:
    void Look()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == last_ || XKeyboardWindow() != XId(*modal))
            return;
        if (!seen_.isValid() || seenFor_ != modal) {
            seenFor_ = modal;
            seen_.start();
        }
        if (seen_.elapsed() < waitMs_)
            return;
        last_ = modal;
        auto* box = qobject_cast<QMessageBox*>(modal);
        texts.push_back(box ? box->text().toStdString() : modal->objectName().toStdString());
        XPressKey("Return");
        ++answered;
    }

    const int waitMs_;
    QTimer timer_;
    QPointer<QWidget> last_;
    QPointer<QWidget> seenFor_;
    QElapsedTimer seen_;
};

// A modal form with an OK button that Enter presses.
int ModalFormAnsweredByEnter()
{
    TForm form;
    form.setObjectName("Formularz");
    form.SetCaption("Formularz");
    form.SetClientWidth(280);
    form.SetClientHeight(90);
    auto* ok = new QPushButton("OK", &form);
    ok->setDefault(true);
    ok->setGeometry(100, 30, 80, 30);
    QObject::connect(ok, &QPushButton::clicked, &form, [&form] { form.SetModalResult(mrOk); });
    return form.ShowModal();
}

enum class TRaiser { OwnWindow, ToolWindow };

struct TChainCase {
    const char* what;
    TRaiser raiser;
    int boxes;        // questions asked one after another
    bool thenAForm;   // and a modal form after them
    int paceMs;       // how long each waits before Enter
    bool byAClick = false; // raised by a click on the window's button while the main window has the keys
};

void RunChain(const TChainCase& c)
{
    SCOPED_TRACE(c.what);
    TChainWindow main = MakeChainWindow("Glowne", nullptr, false, {60, 60, 560, 380}, "Łódź");
    ASSERT_TRUE(ShowWithTheKeys(*main.form, main.edit));
    TChainWindow tool;
    if (c.raiser == TRaiser::ToolWindow) {
        tool = MakeChainWindow("Szukaj", main.form.get(), true, {700, 120, 320, 120}, "Biurko");
        ASSERT_TRUE(ShowWithTheKeys(*tool.form, tool.edit));
    }
    TChainWindow& raiser = c.raiser == TRaiser::ToolWindow ? tool : main;
    if (c.raiser == TRaiser::OwnWindow)
        main.edit->setText("Biurko");
    const QString underText = main.edit->text();
    int asked = 0;
    const auto ask = [&] {
        for (int i = 0; i < c.boxes; ++i)
            asked += ShowMessageBox("Zamienić tekst [Biurko] na [Biurko]? (" + std::to_string(i + 1) + ")",
                                    "Uwaga", 3 | 32) == 6;
        if (c.thenAForm)
            asked += ModalFormAnsweredByEnter() == mrOk;
    };
    QObject::connect(raiser.edit, &QLineEdit::returnPressed, raiser.form.get(), ask);
    QObject::connect(raiser.button, &QPushButton::clicked, raiser.form.get(), ask);
    if (c.byAClick) {
        // The clerk gives the main window the keys with a click into it (the window manager may
        // refuse the program's own request while the tool window has them), again when a click on
        // a busy machine came to nothing.
        const QPoint into = main.edit->mapToGlobal(main.edit->rect().center());
        for (int click = 0; click < 3 && !ChainKeysAt(*main.form); ++click) {
            XClickAt(into);
            (void)QTest::qWaitFor([&] { return ChainKeysAt(*main.form); }, 5000);
        }
        ASSERT_TRUE(ChainKeysAt(*main.form)) << XWhereTheKeysAre();
    }
    TEnterOnEachModal answers(c.paceMs);
    if (c.byAClick)
        XClickAt(raiser.button->mapToGlobal(raiser.button->rect().center()));
    else
        XPressKey("Return");
    const int expected = c.boxes + (c.thenAForm ? 1 : 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked == expected && !QApplication::activeModalWidget(); }, 30000))
        << asked << " of " << expected << " answered Yes";
    EXPECT_TRUE(QTest::qWaitFor([&] { return ChainKeysAt(*raiser.form); }, 10000))
        << "the keys did not come back to " << raiser.form->objectName().toStdString() << "; " << XWhereTheKeysAre();
    XMovePointer(QPoint(2, 1020)); // a corner no window covers
    const QImage before = c.raiser == TRaiser::ToolWindow ? WindowShot(*main.form) : QImage();
    // The clerk goes on typing: two letters taken back, one deleted at the end, two Polish ones.
    XPressKey("End");
    XPressKey("BackSpace");
    XPressKey("BackSpace");
    XPressKey("Delete");
    EXPECT_TRUE(XType("ąb")) << "a letter with no key on the keyboard";
    EXPECT_TRUE(QTest::qWaitFor([&] { return raiser.edit->text() == "Biurąb"; }, 10000))
        << raiser.edit->text().toStdString() << "; " << XWhereTheKeysAre();
    (void)XSettle(*main.form);
    if (c.raiser == TRaiser::ToolWindow) {
        EXPECT_EQ(main.edit->text(), underText) << "the keys went to the window under it";
        EXPECT_EQ(WindowShot(*main.form), before) << "the keys changed the window under it";
    }
    SaveShot(SteadyScreen(), QString(c.what) + ".png");
}

} // namespace

TEST(BoxChainsUnderX, AChainOfBoxesGivesTheKeysBackToTheWindowThatRaisedTheFirst)
{
    if (!UnderX())
        GTEST_SKIP() << "needs an X server";
    if (!XInputAvailable())
        GTEST_SKIP() << "needs the X server's XTest";
    const TChainCase cases[] = {
        {"tool window, two boxes", TRaiser::ToolWindow, 2, false, 300},
        {"tool window, three boxes at once", TRaiser::ToolWindow, 3, false, 0},
        {"tool window, three boxes", TRaiser::ToolWindow, 3, false, 300},
        {"tool window, a box then a modal form", TRaiser::ToolWindow, 1, true, 100},
        {"own window, two boxes at once", TRaiser::OwnWindow, 2, false, 0},
        {"own window, three boxes", TRaiser::OwnWindow, 3, false, 300},
        {"tool window clicked while the main window has the keys, one box", TRaiser::ToolWindow, 1, false, 0, true},
        {"tool window clicked while the main window has the keys, two boxes", TRaiser::ToolWindow, 2, false, 300,
         true},
    };
    for (const TChainCase& c : cases)
        RunChain(c);
}

TEST(BoxChainsWindowManager, UnderXvfbWithOpenboxAndAPolishKeyboard)
{
    XDisplayOptions options;
    options.keyboardLayout = "pl";
    const XvfbRerun run = RerunUnderXvfb("BoxChainsUnderX.*", 1, 240000, options);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}

TEST(BoxChainsWindowManager, UnderABareXServerWithAPolishKeyboard)
{
    XDisplayOptions options;
    options.keyboardLayout = "pl";
    options.windowManager = false;
    const XvfbRerun run = RerunUnderXvfb("BoxChainsUnderX.*", 1, 240000, options);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}

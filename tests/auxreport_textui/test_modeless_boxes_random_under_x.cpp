// Seeded random runs of keys, clicks and drags sent through the X server (XTest, x_input.h) over
// the text designer with "Find in template" and over the text preview with its find dialog,
// under Xvfb with openbox and a Polish keyboard. Finds of texts that are not there and Replace all
// with its questions bring boxes up, one or a chain of them (Replace all asks before each of the
// matches, and the template holds a word several times; the preview's messages are told as a chain
// of one to three boxes), which are answered at random with Enter, Escape or a click on one of
// their buttons. After every box the window the run's last key or click reached before it (the
// window it was raised from) has the keys again, unless that window has gone, and the windows stay
// alive. VUSKAN_MONKEY_SEED and VUSKAN_MONKEY_SECONDS (for each window) run one seed for that
// long; VUSKAN_MONKEY_LOG=1 prints every action.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "auxreport/core/util/settings_store.h"
#include "auxreport/designer/custom_designer_box.h"
#include "auxreport/designer/template_find_form.h"
#include "auxreport/preview/find_dialog.h"
#include "auxreport/text/tx_memo.h"
#include "auxreport/text/tx_print_dialog.h"
#include "auxreport/textui/tx_preview_box.h"
#include "auxreport/textui/tx_preview_form.h"
#include "auxreport/textui/tx_preview_panel.h"
#include "platform/gui/file_dialog.h"
#include "platform/gui/message_box_hook.h"
#include "platform/gui/modal_window.h"
#include "support/monkey.h"
#include "support/temp_dir.h"
#include "support/x_input.h"
#include "support/x_window.h"
#include "support/x_window_props.h"
#include "support/xvfb_rerun.h"
#include "textui_fixture.h"
#include "txdesigner_fixture.h"
#include "x_keys_fixture.h"

using namespace auxreport;
using namespace testsupport;

namespace {

// A box answered, and the window the run's last input reached before it came: the window it was
// raised from, or, in a chain, the window the first box of the chain was raised from.
struct TAnsweredBox {
    QPointer<QWidget> raisedFrom;
    bool named = false; // the run knew where its last input went
    std::string text;
    std::string how;
};


// Answers what comes up while the run waits: each box at random through the X server once it has
// the keys (Enter, Escape or a click on one of its buttons), any other modal window and any popup
// closed.
class TRandomAnswers : public QObject {
public:
    explicit TRandomAnswers(std::mt19937& random) : random_(random)
    {
        qApp->installEventFilter(this);
        connect(&timer_, &QTimer::timeout, this, [this] { Look(); });
        timer_.start(20);
    }
    ~TRandomAnswers() override { qApp->removeEventFilter(this); }

    // The boxes answered since the last call, in order.
    std::vector<TAnsweredBox> TakeAnswered() { return std::exchange(answered_, {}); }
    int Boxes() const { return boxes_; }
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous())
            if (auto* box = qobject_cast<QMessageBox*>(watched))
                raisedFrom_[box] = {inputTo_, inputNamed_};
        // The window each key and click of the run reaches, as the program hands it on; those that
        // answer boxes are no input of the run's.
        const QEvent::Type type = event->type();
        if (event->spontaneous() && (type == QEvent::KeyPress || type == QEvent::MouseButtonPress) &&
            watched->isWidgetType()) {
            QWidget* window = static_cast<QWidget*>(watched)->window();
            if (window->windowType() == Qt::Popup && window->parentWidget())
                window = window->parentWidget()->window(); // a menu's item acts for its window
            if (!qobject_cast<QMessageBox*>(window)) {
                inputTo_ = window;
                inputNamed_ = true;
            }
        }
        return false;
    }

private:
    void Look()
    {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            modal->close();
            return;
        }
        // Once sent, an answer is given time to arrive; one the box took no notice of (Escape on
        // a box without a button for it) is followed by a click.
        const bool again = sentTo_ == box && sent_.elapsed() > 3000;
        if ((sentTo_ == box && !again) || XKeyboardWindow() != XId(*box))
            return;
        const QList<QAbstractButton*> buttons = box->buttons();
        int how = again || buttons.isEmpty() ? 2 : int(random_() % 3);
        const auto from = raisedFrom_.find(box);
        TAnsweredBox answer{from == raisedFrom_.end() ? nullptr : from->second.first,
                            from != raisedFrom_.end() && from->second.second, box->text().toStdString(), ""};
        if (how == 0) {
            answer.how = "Enter";
            XPressKey("Return");
        } else if (how == 1) {
            answer.how = "Escape";
            XPressKey("Escape");
        } else if (!buttons.isEmpty()) {
            QAbstractButton* button = buttons[int(random_() % unsigned(buttons.size()))];
            answer.how = "a click on " + button->text().toStdString();
            XClickAt(MiddleOf(*button));
        }
        sentTo_ = box;
        sent_.start();
        // Answered once: a second answer to the same box (a click after an Escape it took no
        // notice of) is not another box.
        if (!again)
            answered_.push_back(answer);
        boxes_ += !again;
    }

    std::mt19937& random_;
    QTimer timer_;
    // Each box shown, with the window of the input before it and whether there was one.
    std::map<QPointer<QMessageBox>, std::pair<QPointer<QWidget>, bool>> raisedFrom_;
    QPointer<QWidget> inputTo_;
    bool inputNamed_ = false;
    QPointer<QMessageBox> sentTo_;
    QElapsedTimer sent_;
    std::vector<TAnsweredBox> answered_;
    int boxes_ = 0;
};

// The preview's messages told as chains: each shown as one to three boxes (at random) from the
// handler that tells it, each a message box of the platform's.
class TChainedPreviewMessages {
public:
    explicit TChainedPreviewMessages(std::mt19937& random)
    {
        plat::SetMessageBoxHook([&random](const std::string& text, const std::string& caption, int flags) {
            EXPECT_EQ(flags & 0x0F, 0) << "a question in the preview: " << text;
            const int count = 1 + int(random() % 3);
            for (int i = 1; i <= count; ++i) {
                QMessageBox box(QMessageBox::Warning, QString::fromStdString(caption),
                                QString::fromStdString(text) + QString(" (%1/%2)").arg(i).arg(count), QMessageBox::Ok);
                plat::ExecBox(box);
            }
            return 1;
        });
    }
    ~TChainedPreviewMessages() { plat::SetMessageBoxHook(nullptr); }
    TChainedPreviewMessages(const TChainedPreviewMessages&) = delete;
    TChainedPreviewMessages& operator=(const TChainedPreviewMessages&) = delete;
};

// The words searched for: most are in neither the template nor the report; "Srodki." is in three
// of the template's memos, so that Replace all asks three questions in a row.
const char* const kWords[] = {"zzq", "źdźbło", "Łąka", "xyz", "Biurko", "ścienn", "aaa", "Srodki."};
const char kThreeTimes[] = "Srodki.";

// The word searched for three times over in three memos of the fixture's template.
void PutThreeTimes(TprTxReport& report)
{
    for (const char* name : {"Naglowek", "Nazwa", "Miasto"})
        if (auto* memo = qobject_cast<TprTxMemoObj*>(report.FindComponent(name)))
            memo->DefaultMemoVersion()->Memo.SetText(std::string(kThreeTimes) + " " + name);
    report.SetTemplateModified(false);
}

// A run over one window with its find window: the window kept open (opened again when the run
// closed it), the keys, clicks and drags of the run, and the check after every box.
class TBoxesRandomRun {
public:
    TBoxesRandomRun(uint32_t seed, bool designer) : seed_(seed), designer_(designer), random_(seed)
    {
        InitTextUiTests();
        prSetIniFileName(dir_.file("pr.ini"));
        plat::SetFileDialogHook([](const plat::TFileDialogRequest&) { return plat::TFileChoice{}; });
        prSetTxPrintDialogHook([](TprTxPrintDialog&) { return 0; });
        Open();
    }
    ~TBoxesRandomRun()
    {
        Close();
        prSetTxPrintDialogHook(nullptr);
        plat::SetFileDialogHook(nullptr);
        prSetIniFileName({});
    }

    void Run(int actions, double seconds)
    {
        ASSERT_TRUE(Under()) << "the window did not open";
        TRandomAnswers answers(random_);
        std::optional<TChainedPreviewMessages> chained;
        if (!designer_)
            chained.emplace(random_);
        QElapsedTimer clock;
        clock.start();
        int step = 0;
        for (; seconds > 0 ? clock.elapsed() < seconds * 1000 : step < actions; ++step) {
            if (designer_ && step > 0 && step % 150 == 0)
                Renew(step);
            if (!Under() || !Under()->isVisible())
                Open();
            ASSERT_TRUE(Under()) << "seed " << seed_ << ", step " << step << ": the window did not open again";
            Act(step);
            Settle();
            for (const TAnsweredBox& box : answers.TakeAnswered())
                CheckKeysCameBack(box, step);
            if (::testing::Test::HasFatalFailure())
                break;
        }
        std::cerr << "seed " << seed_ << ": " << step << " actions, " << answers.Boxes() << " boxes answered, "
                  << checked_ << " of them checked, " << gone_ << " raised from a window gone since" << std::endl;
    }

private:
    QWidget* Under() const
    {
        return designer_ ? static_cast<QWidget*>(designer_host_.Form.data()) : static_cast<QWidget*>(preview_.data());
    }

    void Open()
    {
        if (designer_) {
            BuildPolishTemplate(designer_host_.Report);
            PutThreeTimes(designer_host_.Report);
            designer_host_.Design();
            if (designer_host_.Form)
                designer_host_.Form->SetBounds(60, 60, 860, 620);
        } else {
            FillPolishReport(report_);
            report_.PreviewPreparedReport(false);
            preview_ = qobject_cast<TprTxPreviewForm*>(report_.PreviewForm());
            if (preview_)
                preview_->SetBounds(60, 60, 760, 560);
        }
        if (Under())
            (void)WaitForTheKeys(*Under());
    }

    void Close()
    {
        if (designer_ && designer_host_.Form)
            designer_host_.Report.SetTemplateModified(false);
        if (plat::TForm* form = designer_ ? static_cast<plat::TForm*>(designer_host_.Form.data()) : preview_.data())
            form->Close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The template brought back, in a designer opened anew, so that a long run keeps something to
    // delete and find.
    void Renew(int step)
    {
        Log(step, "renew");
        Close();
        Open();
    }

    void Log(int step, const std::string& what) const
    {
        if (qEnvironmentVariableIsSet("VUSKAN_MONKEY_LOG"))
            std::cerr << "step " << step << ": " << what << std::endl;
    }

    QWidget* FindWindow() const
    {
        if (designer_) {
            TprCustomDesignerPanel* panel = designer_host_.Panel();
            return panel && panel->FindFormVisible() ? panel->FindForm() : nullptr;
        }
        QWidget* find = preview_ ? preview_->Preview()->FindForm() : nullptr;
        return find && find->isVisible() ? find : nullptr;
    }

    QWidget* Surface() const
    {
        if (designer_)
            return designer_host_.Panel() ? designer_host_.Panel()->DesignerBox()->viewport() : nullptr;
        return preview_ ? preview_->Preview()->Box()->viewport() : nullptr;
    }

    // A point inside the widget, at random.
    QPoint PointIn(const QWidget& widget)
    {
        const int x = 2 + int(random_() % unsigned(std::max(1, widget.width() - 4)));
        const int y = 2 + int(random_() % unsigned(std::max(1, widget.height() - 4)));
        return widget.mapToGlobal(QPoint(x, y));
    }

    // A click on the control, and a wait until its window has the keys.
    bool ClickInto(QWidget& control)
    {
        XClickAt(MiddleOf(control));
        return QTest::qWaitFor([&] { return XHasTheKeys(*control.window()); }, 10000);
    }

    void Act(int step)
    {
        const unsigned what = random_() % 100;
        QWidget* find = FindWindow();
        if (what < 35)
            Key(step);
        else if (what < 55) {
            QWidget* target = find && random_() % 2 ? find : Surface();
            if (target) {
                Log(step, "click in " + target->objectName().toStdString());
                XClickAt(PointIn(*target));
            }
        } else if (what < 65) {
            if (QWidget* surface = Surface()) {
                Log(step, "drag");
                XDrag(PointIn(*surface), PointIn(*surface));
            }
        } else if (!find) {
            // Ctrl+F where the window has the keys: the find window comes.
            if (XHasTheKeys(*Under())) {
                Log(step, "Ctrl+F");
                XPressKey("f", true);
            }
        } else if (what < 88 || !designer_) {
            Find(step, *find);
        } else {
            ReplaceAll(step, *find);
        }
    }

    void Key(int step)
    {
        static const char* const plain[] = {"a",     "z",  "1",    "space", "BackSpace", "Delete", "Tab",    "Left",
                                            "Right", "Up", "Down", "Home",  "End",       "Return", "Escape", "F3"};
        // Ctrl+A, Ctrl+C, Ctrl+F, Shift+Tab, Shift+F3, Alt+Enter.
        struct TChord {
            const char* name;
            bool control, shift, alt;
        };
        static const TChord chords[] = {{"a", true, false, false},  {"c", true, false, false},
                                        {"f", true, false, false},  {"Tab", false, true, false},
                                        {"F3", false, true, false}, {"Return", false, false, true}};
        const unsigned pick = random_() % 26;
        if (pick < 4) {
            Log(step, "ą typed");
            XType("ą");
        } else if (pick < 20) {
            Log(step, plain[pick - 4]);
            XPressKey(plain[pick - 4]);
        } else {
            const TChord& c = chords[pick - 20];
            Log(step,
                std::string(c.control ? "Ctrl+" : "") + (c.shift ? "Shift+" : "") + (c.alt ? "Alt+" : "") + c.name);
            XPressKey(c.name, c.control, c.shift, c.alt);
        }
    }

    // The find window's text typed anew and Enter (Find): a text not there brings a box.
    void Find(int step, QWidget& find)
    {
        auto* pages = find.findChild<QTabWidget*>("PageControl");
        if (pages && pages->currentIndex() != 0) {
            XClickAt(pages->tabBar()->mapToGlobal(pages->tabBar()->tabRect(0).center()));
            if (!QTest::qWaitFor([&] { return pages->currentIndex() == 0; }, 10000))
                return;
        }
        QWidget* text = designer_ ? find.findChild<QWidget*>("EDFindText") : find.findChild<QWidget*>("EDText");
        if (!text || !text->isVisible() || !ClickInto(*text))
            return;
        const char* word = kWords[random_() % (sizeof kWords / sizeof kWords[0])];
        Log(step, std::string("find ") + word);
        XPressKey("a", true);
        XType(QString::fromUtf8(word));
        XPressKey("Return");
    }

    // Replace all with its question for each match: the find and the replacement typed, then
    // the button clicked.
    void ReplaceAll(int step, QWidget& find)
    {
        auto* pages = find.findChild<QTabWidget*>("PageControl");
        if (pages->currentIndex() != 0) {
            XClickAt(pages->tabBar()->mapToGlobal(pages->tabBar()->tabRect(0).center()));
            if (!QTest::qWaitFor([&] { return pages->currentIndex() == 0; }, 10000))
                return;
        }
        const unsigned pick = random_() % 3;
        const char* word = pick == 0   ? "Biurko"
                           : pick == 1 ? kThreeTimes
                                       : kWords[random_() % (sizeof kWords / sizeof kWords[0])];
        Log(step, std::string("replace all ") + word);
        for (const char* name : {"EDFindText", "EDReplaceText"}) {
            auto* box = find.findChild<QComboBox*>(name);
            if (!box || !ClickInto(*box))
                return;
            XPressKey("a", true);
            XType(QString::fromUtf8(word));
        }
        if (auto* button = find.findChild<QPushButton*>("bReplaceAll"); button && button->isEnabled())
            XClickAt(MiddleOf(*button));
    }

    // The input sent taken in, and whatever it brought up answered.
    void Settle()
    {
        if (QWidget* under = Under(); under && under->isVisible())
            (void)XSettle(*under);
        EXPECT_TRUE(QTest::qWaitFor(
            [] { return !QApplication::activeModalWidget() && !QApplication::activePopupWidget(); }, 30000))
            << "seed " << seed_ << ": a window stays up";
    }

    // The box raised by the run's input: the window that input reached has the keys again, unless
    // it has gone since.
    void CheckKeysCameBack(const TAnsweredBox& box, int step)
    {
        Log(step, "box \"" + box.text + "\" answered with " + box.how);
        EXPECT_TRUE(box.named) << "seed " << seed_ << ", step " << step << ": the box \"" << box.text
                               << "\" came though no input of the run had reached the program";
        QWidget* window = box.raisedFrom;
        if (!window || !window->isVisible() || window->isMinimized()) {
            gone_ += box.named;
            return;
        }
        ++checked_;
        EXPECT_TRUE(QTest::qWaitFor([&] { return XHasTheKeys(*window); }, 10000))
            << "seed " << seed_ << ", step " << step << ": the box \"" << box.text << "\", answered with " << box.how
            << ", left the keys away from " << window->objectName().toStdString() << "; " << XWhereTheKeysAre();
    }

    const uint32_t seed_;
    const bool designer_;
    std::mt19937 random_;
    TempDir dir_;
    TxDesignerHost designer_host_;
    TprTxReport report_;
    QPointer<TprTxPreviewForm> preview_;
    int checked_ = 0;                  // boxes whose window was checked for the keys
    int gone_ = 0;                     // boxes whose window had gone once they were answered
};

// The seed VUSKAN_MONKEY_SEED (else the one given) for VUSKAN_MONKEY_SECONDS (else the actions).
void RunTheSeed(uint32_t seed, int actions, bool designer)
{
    if (!UnderX() || WindowManagerOfThisRun().empty())
        GTEST_SKIP() << "needs an X server with its window manager";
    if (!XInputAvailable())
        GTEST_SKIP() << "needs the X server's XTest";
    const int seconds = qEnvironmentVariableIntValue("VUSKAN_MONKEY_SECONDS");
    TBoxesRandomRun run(MonkeySeed(seed), designer);
    run.Run(seconds > 0 ? 0 : actions, seconds);
}

} // namespace

TEST(ModelessBoxesRandomUnderX, TheTextDesignerWithFindInTemplate)
{
    RunTheSeed(2611, 120, true);
}

TEST(ModelessBoxesRandomUnderX, TheTextPreviewWithItsFindDialog)
{
    RunTheSeed(2612, 120, false);
}

TEST(ModelessBoxesRandomWindowManager, UnderXvfbWithOpenboxAndAPolishKeyboard)
{
    XDisplayOptions options;
    options.keyboardLayout = "pl";
    const int seconds = qEnvironmentVariableIntValue("VUSKAN_MONKEY_SECONDS");
    const XvfbRerun run = RerunUnderXvfb("ModelessBoxesRandomUnderX.*", 2, 240000 + 2 * 1000 * seconds, options);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}

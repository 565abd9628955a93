// An answer or a key sweep armed while a modal window is up (the designer a dialog is opened from)
// is given to the dialog opened after it was armed, however late that comes on a busy machine,
// never to the window under it: the window under stays up and gets no key.
#include <gtest/gtest.h>

#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "support/key_sweep.h"
#include "support/modal_answer.h"

namespace {

// A modal window that keeps every key it is given.
class KeptKeysDialog : public QDialog {
    Q_OBJECT
public:
    explicit KeptKeysDialog(const QString& name, QWidget* parent = nullptr) : QDialog(parent)
    {
        setObjectName(name);
        resize(200, 120);
    }
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        ++keys;
        QDialog::keyPressEvent(event);
    }
};

// Another class of modal window, for the answers that pick by class.
class OtherDialog : public KeptKeysDialog {
    Q_OBJECT
public:
    using KeptKeysDialog::KeptKeysDialog;
};

struct ArmedAnswer {
    const char* name;
    // Arms the answer; it closes the window it is given. Returns what tells which window that was.
    std::function<std::function<QWidget*()>()> arm;
    bool targetOfTheUndersClass; // the dialog is of the class (and name) of the window under it
};

// An answer that closes the window it is given, and what tells which one that was.
struct Closing {
    std::shared_ptr<QPointer<QWidget>> got = std::make_shared<QPointer<QWidget>>();
    void operator()(QWidget& dialog) const
    {
        *got = &dialog;
        static_cast<QDialog&>(dialog).reject();
    }
    std::function<QWidget*()> Given() const
    {
        return [got = got] { return got->data(); };
    }
};

const ArmedAnswer kArmedAnswers[] = {
    {"AnswerNextModal",
     [] {
         Closing closing;
         testsupport::AnswerNextModal(closing);
         return closing.Given();
     },
     false},
    {"AnswerNextModal by name",
     [] {
         Closing closing;
         testsupport::AnswerNextModal(QString("Same"), closing);
         return closing.Given();
     },
     true},
    {"AnswerNextModalOf",
     [] {
         Closing closing;
         testsupport::AnswerNextModalOf<KeptKeysDialog>([closing](QWidget& d) { closing(d); });
         return closing.Given();
     },
     true},
    {"AnswerModalsOf",
     [] {
         Closing closing;
         testsupport::AnswerModalsOf<KeptKeysDialog>([closing](QWidget& d) {
             closing(d);
             return true;
         });
         return closing.Given();
     },
     true},
    {"SweepNextModal",
     [] {
         auto sweep = testsupport::SweepNextModal(testsupport::HarmlessDialogKeys(), {Qt::Key_Escape});
         return std::function<QWidget*()>([sweep] { return sweep->done ? sweep->window.data() : nullptr; });
     },
     false},
};

} // namespace

TEST(ModalAnswers, AnAnswerArmedOverAModalWindowIsGivenToTheDialogOpenedAfterIt)
{
    for (const ArmedAnswer& c : kArmedAnswers) {
        SCOPED_TRACE(c.name);
        KeptKeysDialog under("Same");
        std::unique_ptr<KeptKeysDialog> target;
        if (c.targetOfTheUndersClass)
            target = std::make_unique<KeptKeysDialog>("Same", &under);
        else
            target = std::make_unique<OtherDialog>("Other", &under);
        std::function<QWidget*()> given;
        bool underShownWhileTheDialogWas = false, targetClosed = false;
        QTimer::singleShot(0, &under, [&] {
            given = c.arm();
            // The dialog comes a while after the answer was armed, as on a busy machine: the
            // answer's timer looks at the window under it meanwhile.
            QTimer::singleShot(100, &under, [&] {
                if (!under.isVisible())
                    return; // the answer took the window under it
                // An answer that never comes fails the case rather than hangs it.
                QTimer::singleShot(10000, target.get(), [&] { target->done(2); });
                EXPECT_EQ(target->exec(), QDialog::Rejected) << "the dialog was not answered";
                underShownWhileTheDialogWas = under.isVisible();
                targetClosed = true;
                under.accept();
            });
        });
        under.exec();
        EXPECT_TRUE(targetClosed) << "the window under the dialog was closed before it came";
        EXPECT_TRUE(underShownWhileTheDialogWas);
        EXPECT_EQ(given(), target.get());
        EXPECT_EQ(under.keys, 0);
    }
}

#include "test_modal_answers.moc"

// A refused value met while the main menu handles an Alt shortcut: the receipt window under a
// real X server with a window manager (the menu bar's shortcuts, the message box's modal wait and
// the focus moves as on a clerk's desktop). The box comes once the menu bar is done with the key;
// answered with Enter, the program is alive and goes on answering keys.
#include <QMenu>
#include <QTest>

#include "document_window_support.h"
#include "enter_answerer.h"
#include "support/focus_keys.h"
#include "support/screens.h"
#include "support/xvfb_rerun.h"

using namespace doctest;

namespace {

class AltShortcutErrorTest : public DocumentFixture {
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        if (QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "needs an X server";
        main_->resize(800, 600);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main_.get(), 10000));
        receipt_ = Open<app::TfPrzychod>("TfPrzychod");
        ASSERT_NE(receipt_, nullptr);
        ASSERT_TRUE(MainHasTheKeyboard());
    }

    // Waits until the window manager has given the main window the keyboard: keys typed before
    // go to the window that has it.
    bool MainHasTheKeyboard()
    {
        return QTest::qWaitFor(
            [&] { return !app::fDialog().isVisible() && QGuiApplication::focusWindow() == main_->windowHandle(); },
            10000);
    }

    // Clicks into the field, selects what it holds with Ctrl+A and types the text.
    void TypeInto(QLineEdit* field, const QString& text)
    {
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, field->height() / 2));
        (void)QTest::qWaitFor([&] { return QApplication::focusWidget() == field; }, 10000);
        ASSERT_EQ(QApplication::focusWidget(), field);
        testsupport::KeyToFocus(*main_, Qt::Key_A, Qt::ControlModifier);
        testsupport::TypeToFocus(*main_, text);
    }

    // The key to the focused widget, then a menu it opened closed again with Escape.
    // `refused`: the key leaves a field holding a value it refuses, and the box must come.
    void AltKey(Qt::Key key, bool refused = false)
    {
        testsupport::KeyToFocus(*main_, key, Qt::AltModifier);
        (void)QTest::qWaitFor([&] { return answerer_.shown().size() > answered_; }, refused ? 10000 : 3000);
        (void)QTest::qWaitFor([&] { return !app::fDialog().isVisible(); }, 10000);
        EXPECT_FALSE(answerer_.answeredUnfocused_) << "the box did not get the keyboard";
        answered_ = answerer_.shown().size();
        for (int i = 0; i < 3 && QApplication::activePopupWidget(); ++i)
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QApplication::processEvents();
    }

    // The program still answers: the receipt window is shown, and a digit typed reaches the
    // field that has the focus after a click into the remarks (the remarks, or the field that
    // refuses to be left with what it holds, a price among them: a digit is what both take).
    void ExpectAlive()
    {
        ASSERT_NE(Session().OpenWindow("TfPrzychod"), nullptr);
        EXPECT_TRUE(receipt_->isVisible());
        ASSERT_TRUE(MainHasTheKeyboard());
        QTest::mouseClick(receipt_->xUwagi, Qt::LeftButton, {}, QPoint(5, receipt_->xUwagi->height() / 2));
        (void)QTest::qWaitFor(
            [&] {
                auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                return !app::fDialog().isVisible() && QGuiApplication::focusWindow() == main_->windowHandle() && edit &&
                       receipt_->isAncestorOf(edit);
            },
            10000);
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(receipt_->isAncestorOf(field));
        testsupport::KeyToFocus(*main_, Qt::Key_End);
        testsupport::TypeToFocus(*main_, "7");
        EXPECT_TRUE(field->text().endsWith("7")) << field->objectName().toStdString() << ": "
                                                 << field->text().toStdString();
        testsupport::SaveShot(testsupport::WindowShot(*main_), "alive.png");
    }

    // The text typed into the field, then the letter of a menu that no control of the window
    // underlines: the menu bar takes the focus from the field, which refuses the text, and the
    // program lives on.
    void ExpectRefusedOnTheMenusLetter(QLineEdit* field, const QString& text, Qt::Key key)
    {
        TypeInto(field, text);
        AltKey(key, true);
        ASSERT_GE(answerer_.shown().size(), 1u);
        EXPECT_EQ(answerer_.shown()[0].title, "Błąd lokalny !");
        ExpectAlive();
    }

    app::TfPrzychod* receipt_ = nullptr;
    sessiontest::EnterAnswerer answerer_;
    size_t answered_ = 0;
};

} // namespace

TEST_F(AltShortcutErrorTest, AWrongDateLeftWithAltDIsRefusedAndTheProgramLives)
{
    ExpectRefusedOnTheMenusLetter(receipt_->xDataDok, "99-99-2026", Qt::Key_D);
}

TEST_F(AltShortcutErrorTest, AWrongPriceLeftWithAltZTwiceIsRefusedAndTheProgramLives)
{
    for (const char* price : {"999999999999999,99", "12,,5x"}) {
        TypeInto(receipt_->xCena, price);
        AltKey(Qt::Key_Z, true);
        AltKey(Qt::Key_Z);
        EXPECT_GE(answerer_.shown().size(), 1u) << price;
        ExpectAlive();
    }
}

// Alt+Z belongs to the window's "&Zapisz"; "&Kartoteki" is the menu's alone.
TEST_F(AltShortcutErrorTest, AWrongPriceLeftWithTheMenusAltKIsRefusedAndTheProgramLives)
{
    ExpectRefusedOnTheMenusLetter(receipt_->xCena, "12,,5x", Qt::Key_K);
}

TEST(AltShortcutErrors, UnderXvfbWithOpenboxAndAPolishKeyboard)
{
    testsupport::XDisplayOptions options;
    options.keyboardLayout = "pl";
    const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb("AltShortcutErrorTest.*", 3, 240000, options);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}

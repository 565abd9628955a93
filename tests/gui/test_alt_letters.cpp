// Alt letters shared by the controls of a child window and the main window's menu bar: a main
// form with a menu bar and an MDI area, and a child form in it whose button, label, tab and
// self-drawn control underline letters the menu's titles underline too. Each letter does one thing
// at every press: the control of the window that holds the focus takes it, else the menu opens.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <string>
#include <vector>

#include "platform/gui/application.h"
#include "platform/gui/form.h"

using namespace plat;

namespace {

class AltLettersOfAChildWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&main_);
        auto* bar = new QMenuBar(&main_);
        layout->setMenuBar(bar);
        for (const char* title : {"&Program", "&Dokumenty", "&Kartoteki", "&Zestawienia", "&Inne"})
            bar->addMenu(QString::fromUtf8(title))->setObjectName(QString::fromUtf8(title).remove('&'));
        outside_ = new QLineEdit(&main_);
        outside_->setObjectName("outside");
        layout->addWidget(outside_);
        area_ = new QMdiArea(&main_);
        layout->addWidget(area_);
        Application().SetMDIArea(area_);

        auto* body = new QVBoxLayout(&child_);
        inside_ = new QLineEdit(&child_);
        inside_->setObjectName("inside");
        body->addWidget(inside_);
        for (const char* caption : {"&Dodaj", "&Drukuj", "&Usuń", "&Zapisz"}) {
            auto* button = new QPushButton(QString::fromUtf8(caption), &child_);
            button->setObjectName(QString::fromUtf8(caption).remove('&'));
            QObject::connect(button, &QPushButton::clicked,
                             [this, button] { Note("click " + button->objectName().toStdString()); });
            body->addWidget(button);
        }
        child_.findChild<QPushButton*>("Zapisz")->hide(); // shown only while editing
        auto* code = new QLineEdit(&child_);
        code->setObjectName("code");
        auto* label = new QLabel("&Kod", &child_);
        label->setBuddy(code);
        body->addWidget(label);
        body->addWidget(code);
        tabs_ = new QTabWidget(&child_);
        tabs_->addTab(new QWidget, "&1. Opis");
        tabs_->addTab(new QWidget, "&Parametry");
        QObject::connect(tabs_, &QTabWidget::currentChanged,
                         [this](int index) { Note("tab " + std::to_string(index)); });
        body->addWidget(tabs_);
        // A control that draws its caption itself holds a shortcut of its window for the letter.
        auto* drawn = new QWidget(&child_);
        auto* accelerator = new QShortcut(QKeySequence::mnemonic("&Informacja"), drawn);
        accelerator->setContext(Qt::WindowShortcut);
        QObject::connect(accelerator, &QShortcut::activated, [this] { Note("drawn Informacja"); });
        body->addWidget(drawn);
        child_.SetFormStyle(fsMDIChild);

        main_.resize(640, 480);
        main_.show();
        child_.Show();
        QApplication::setActiveWindow(&main_);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main_, 10000));
    }

    void TearDown() override { Application().SetMDIArea(nullptr); }

    void Note(const std::string& what) { done_.push_back(what); }

    // What the letter did, pressed on the focused control: the clicks, focus moves and tabs it
    // caused, and the menu it opened (closed again with Escape).
    std::string Press(char letter)
    {
        done_.clear();
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus, Qt::Key(letter), Qt::AltModifier);
        std::string did;
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            did = "menu " + menu->objectName().toStdString();
            QTest::keyClick(menu, Qt::Key_Escape);
            if (QWidget* bar = QApplication::focusWidget(); qobject_cast<QMenuBar*>(bar))
                QTest::keyClick(bar, Qt::Key_Escape);
        }
        // A button pressed by a key is let go, and clicked, a moment later.
        for (QPushButton* button : child_.findChildren<QPushButton*>()) {
            if (button->isDown()) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return !button->isDown(); }, 10000));
            }
        }
        for (const std::string& d : done_)
            did += (did.empty() ? "" : ", ") + d;
        if (QWidget* now = QApplication::focusWidget(); now != focus)
            did += (did.empty() ? "" : ", ") + ("focus " + (now ? now->objectName().toStdString() : "none"));
        return did.empty() ? "nothing" : did;
    }

    QWidget main_;
    TForm child_;
    QMdiArea* area_ = nullptr;
    QLineEdit* outside_ = nullptr;
    QLineEdit* inside_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    std::vector<std::string> done_;
};

} // namespace

TEST_F(AltLettersOfAChildWindow, TheChildWindowsControlTakesALetterItSharesWithTheMenuAtEveryPress)
{
    struct Case {
        char letter;
        const char* does;
    };
    const Case cases[] = {
        {'D', "click Dodaj"},      // two buttons and a menu: the first button
        {'U', "click Usuń"},       // the button's alone
        {'K', "focus code"},       // a label's field before the menu
        {'P', "tab 1"},            // a tab before the menu
        {'I', "drawn Informacja"}, // a self-drawn control before the menu
        {'Z', "menu Zestawienia"}, // the button that underlines it is hidden: the menu's
    };
    for (const Case& c : cases) {
        for (int press = 1; press <= 3; ++press) {
            inside_->setFocus();
            tabs_->setCurrentIndex(0);
            ASSERT_EQ(QApplication::focusWidget(), inside_);
            EXPECT_EQ(Press(c.letter), c.does) << "Alt+" << c.letter << ", press " << press;
        }
    }
}

TEST_F(AltLettersOfAChildWindow, OutsideTheChildWindowTheMenuTakesTheLetterAtEveryPress)
{
    for (int press = 1; press <= 3; ++press) {
        outside_->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), outside_);
        EXPECT_EQ(Press('D'), "menu Dokumenty") << press;
        EXPECT_EQ(Press('K'), "menu Kartoteki") << press;
    }
}

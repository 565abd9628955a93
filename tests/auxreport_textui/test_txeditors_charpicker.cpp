// The OEM character picker: the code kept the same in grid, hexadecimal and decimal boxes, codes
// outside 0-255 never chosen, and the button that drops it down and shows the chosen character.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "auxreport/text/tx_char_grid.h"
#include "auxreport/textui/tx_char_select.h"
#include "support/focus_keys.h"
#include "textui_fixture.h"
#include "txeditors_fixture.h"

using namespace auxreport;
using namespace txedtest;

namespace {

// Selects the box's text and types over it.
void TypeInto(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QApplication::processEvents();
}

class TxCharPicker : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::InitTextUiTests();
        window.resize(200, 100);
        button = new TprOemCharSelectButton(&window);
        button->setObjectName("FbTest");
        button->move(20, 20);
        window.show();
        QApplication::setActiveWindow(&window);
    }
    TprOemCharSelectForm* Open()
    {
        ClickOn(button);
        TprOemCharSelectForm* form = button->SelectForm();
        EXPECT_NE(form, nullptr);
        return form;
    }
    QWidget window;
    TprOemCharSelectButton* button = nullptr;
};

TEST_F(TxCharPicker, CodesStayWithinAByteAndBoxesFollowEachOther)
{
    TprOemCharSelectForm* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->size(), QSize(388, 248));
    struct Case {
        bool Hex;
        QString Typed;
        int Code;
        QString Other;
    };
    const Case cases[] = {
        {false, "300", 0, "00"}, {false, "x", 0, "00"},    {false, "-1", 0, "00"}, {false, "255", 255, "FF"},
        {false, "65", 65, "41"}, {true, "c4", 196, "196"}, {true, "F", 15, "15"},  {true, "G1", 0, "0"},
        {true, "7", 7, "7"},
    };
    for (const Case& c : cases) {
        TypeInto(c.Hex ? form->CodeHex() : form->CodeDec(), c.Typed);
        EXPECT_EQ(form->GetSelectedCode(), c.Code) << c.Typed.toStdString();
        EXPECT_EQ(form->Grid()->currentRow(), c.Code / 16) << c.Typed.toStdString();
        EXPECT_EQ(form->Grid()->currentColumn(), c.Code % 16) << c.Typed.toStdString();
        EXPECT_EQ((c.Hex ? form->CodeDec() : form->CodeHex())->text(), c.Other) << c.Typed.toStdString();
    }
    EXPECT_EQ(form->CodeHex()->text(), "7");
    // The decimal box takes three characters, the hexadecimal one two, in upper case.
    TypeInto(form->CodeDec(), "1234");
    EXPECT_EQ(form->CodeDec()->text(), "123");
    TypeInto(form->CodeHex(), "abc");
    EXPECT_EQ(form->CodeHex()->text(), "AB");
    EXPECT_EQ(form->GetSelectedCode(), 0xAB);
    form->Close();
    QApplication::processEvents();
    EXPECT_EQ(button->SelectForm(), nullptr);
    EXPECT_FALSE(button->HasChar());
}

TEST_F(TxCharPicker, OkGivesTheButtonTheCodeCancelDoesNot)
{
    EXPECT_FALSE(button->HasChar());
    EXPECT_EQ(button->size(), QSize(40, 28));
    const QImage empty = testsupport::WindowShot(window);
    TprOemCharSelectForm* form = Open();
    ASSERT_NE(form, nullptr);
    // Moving in the grid with the keys shows the code in both boxes.
    form->Grid()->setFocus();
    form->Grid()->SetSelectedChar(0xC9);
    QTest::keyClick(form->Grid(), Qt::Key_Right);
    EXPECT_EQ(form->CodeHex()->text(), "CA");
    EXPECT_EQ(form->CodeDec()->text(), "202");
    QTest::mouseClick(form->findChild<QPushButton*>("bCancel"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(button->HasChar());

    form = Open();
    ASSERT_NE(form, nullptr);
    TypeInto(form->CodeHex(), "C9");
    testsupport::SaveShot(form->grab().toImage(), "char_picker.png");
    QTest::mouseClick(form->findChild<QPushButton*>("bOk"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(button->HasChar());
    EXPECT_EQ(button->SelectedChar(), 0xC9);
    const QImage shown = testsupport::WindowShot(window);
    EXPECT_NE(shown, empty);
    // Reopening starts on the button's code; moving with the keys and Enter chooses.
    form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetSelectedCode(), 0xC9);
    form->Grid()->setFocus();
    QTest::keyClick(form->Grid(), Qt::Key_Up);
    QTest::keyClick(form->Grid(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(button->SelectedChar(), 0xB9);
    EXPECT_EQ(button->SelectForm(), nullptr);
}

TEST_F(TxCharPicker, ZeroIsDrawnAsNothingWhenAskedTo)
{
    const QImage none = testsupport::WindowShot(window);
    button->SetZeroIsEmpty(true);
    button->SetSelectedChar(0);
    EXPECT_TRUE(button->HasChar());
    EXPECT_EQ(testsupport::WindowShot(window), none);
    button->SetZeroIsEmpty(false);
    button->SetSelectedChar('A');
    EXPECT_NE(testsupport::WindowShot(window), none);
    button->SetHasChar(false);
    EXPECT_EQ(testsupport::WindowShot(window), none);
}

} // namespace

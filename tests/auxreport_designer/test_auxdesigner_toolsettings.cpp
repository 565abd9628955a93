// The designer's tool windows keep their own settings when the designer window is closed: the
// unit of the position and size window, the find window's options, histories and column widths
// come back when the designer is opened again. Everything goes through the window: tool bar
// buttons, keys to the focused widget, mouse clicks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>

#include "auxreport/core/banded/page.h"
#include "auxreport/core/banded/report.h"
#include "auxreport/core/generation/custom_page.h"
#include "auxreport/core/util/settings_store.h"
#include "auxreport/designer/custom_designer_box.h"
#include "auxreport/designer/pos_size_form.h"
#include "auxreport/designer/template_find_form.h"
#include "designer_fixture.h"
#include "platform/rtl/inifiles.h"
#include "support/focus_keys.h"

using namespace auxreport;

namespace {

// Clicks the tool bar button of the window's action.
void ClickActionButton(TprDesignerForm& form, const char* bar, const char* action)
{
    QWidget* button = form.ToolBarByName(bar)->widgetForAction(form.Action(action));
    ASSERT_NE(button, nullptr) << action;
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
}

void ClickMiddle(QWidget* widget)
{
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    QApplication::processEvents();
}

// Selects the combo's text and types a new one, as a user does.
void TypeInto(QWidget& window, QComboBox* combo, const QString& text)
{
    ClickMiddle(combo->lineEdit());
    testsupport::KeyToFocus(window, Qt::Key_A, Qt::ControlModifier);
    testsupport::TypeToFocus(window, text);
}

// Drags the right edge of a header section by dx.
void DragSectionEdge(QHeaderView* header, int section, int dx)
{
    const int edge = header->sectionViewportPosition(section) + header->sectionSize(section) - 1;
    const QPoint from(edge, header->height() / 2);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, from);
    for (int i = 1; i <= 4; ++i)
        QTest::mouseMove(header->viewport(), from + QPoint(dx * i / 4, 0));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, from + QPoint(dx, 0));
    QApplication::processEvents();
}

class DesignerToolSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        dsgtest::WindowHost::BuildTemplate(host.Report);
        host.Design();
        ASSERT_NE(host.Form, nullptr);
    }
    // Clicks the memo "Nazwa" in the design box, so the position and size apply to it.
    void SelectFirstMemo()
    {
        TprBand* summary = host.Report.GetPage(0)->Bands().GetItem(1);
        const QRect r = plat::ToQRect(host.Panel()->GetComponentRect(summary->Objects().GetItem(0)));
        QTest::mouseClick(host.Panel()->DesignerBox()->viewport(), Qt::LeftButton, {}, r.center());
        QApplication::processEvents();
        ASSERT_EQ(host.Panel()->GetSelectedCount(), 1);
    }
    TprObjectPosSizeForm* PosSize() const { return host.Panel()->findChild<TprObjectPosSizeForm*>(); }
    TprTemplateFindForm* Find() const { return host.Panel()->findChild<TprTemplateFindForm*>(); }
    // The designer window active again, the design box focused.
    void FocusBox()
    {
        QApplication::setActiveWindow(host.Form);
        host.Panel()->DesignerBox()->setFocus();
        QApplication::processEvents();
    }
    dsgtest::WindowHost host;
    dsgtest::Messages messages;
};

} // namespace

TEST_F(DesignerToolSettings, TheUnitTheFindOptionsAndHistoriesComeBackAfterTheDesignerIsClosed)
{
    // The position and size window from the Object tool bar: its unit list has the focus, and
    // two steps down choose centimetres.
    SelectFirstMemo();
    ClickActionButton(*host.Form, "tbObject", "aPosSize");
    TprObjectPosSizeForm* posSize = PosSize();
    ASSERT_NE(posSize, nullptr);
    ASSERT_TRUE(posSize->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), posSize->UnitsBox());
    testsupport::KeyToFocus(*posSize, Qt::Key_Down);
    testsupport::KeyToFocus(*posSize, Qt::Key_Down);
    ASSERT_EQ(posSize->UnitsBox()->currentIndex(), 2);
    const QString widthInCm = posSize->Edit(4)->text();
    EXPECT_TRUE(widthInCm.contains(',') || widthInCm.contains('.')) << widthInCm.toStdString();
    // Keys the window does not handle leave it shown, in centimetres.
    const QImage before = testsupport::WindowShot(*posSize);
    for (auto [key, mods] : {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_C, Qt::ControlModifier},
                             std::pair{Qt::Key_A, Qt::ControlModifier}, std::pair{Qt::Key_X, Qt::NoModifier}}) {
        testsupport::KeyToFocus(*posSize, key, mods);
        ASSERT_TRUE(posSize->isVisible());
    }
    EXPECT_EQ(posSize->UnitsBox()->currentIndex(), 2);
    EXPECT_EQ(testsupport::WindowShot(*posSize), before);
    EXPECT_TRUE(testsupport::SaveShot(before, "pos_size_centimetres.png"));
    testsupport::KeyToFocus(*posSize, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), posSize->Edit(0));
    testsupport::KeyToFocus(*posSize, Qt::Key_Escape);
    EXPECT_FALSE(posSize->isVisible());

    // The find window from Ctrl+F in the design box: options clicked, a search, a replacement,
    // a wider object column.
    FocusBox();
    host.Key(Qt::Key_F, Qt::ControlModifier);
    TprTemplateFindForm* find = Find();
    ASSERT_NE(find, nullptr);
    ASSERT_TRUE(find->isVisible());
    auto* findText = find->findChild<QComboBox*>("EDFindText");
    auto* replaceText = find->findChild<QComboBox*>("EDReplaceText");
    auto* pages = find->findChild<QTabWidget*>("PageControl");
    ASSERT_EQ(QApplication::focusWidget(), findText)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    testsupport::TypeToFocus(*find, "Nazwa");
    for (const char* name : {"CBWholeWordsOnly", "CBCaseSensitive", "CBPromptOnReplace"}) {
        auto* box = find->findChild<QCheckBox*>(name);
        const bool was = box->isChecked();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        ASSERT_NE(box->isChecked(), was) << name;
    }
    ClickMiddle(find->findChild<QPushButton*>("bFind"));
    EXPECT_EQ(pages->currentIndex(), 1);
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(0).center());
    QApplication::processEvents();
    ASSERT_EQ(pages->currentIndex(), 0);
    // Nothing found for Replace all: both texts still go to the histories.
    TypeInto(*find, findText, "Razem");
    TypeInto(*find, replaceText, "Suma");
    ClickMiddle(find->findChild<QPushButton*>("bReplaceAll"));
    EXPECT_EQ(messages.Texts, std::vector<std::string>{"String not found in template"});
    EXPECT_EQ(pages->currentIndex(), 0);
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(1).center());
    QApplication::processEvents();
    auto* grid = find->findChild<QTableWidget*>("Grid");
    const int objectWidth = grid->columnWidth(2);
    DragSectionEdge(grid->horizontalHeader(), 2, 30);
    ASSERT_EQ(grid->columnWidth(2), objectWidth + 30);

    ASSERT_TRUE(host.CloseWindow());

    host.Design();
    ASSERT_NE(host.Form, nullptr);
    SelectFirstMemo();
    ClickActionButton(*host.Form, "tbObject", "aPosSize");
    ASSERT_NE(PosSize(), nullptr);
    EXPECT_EQ(PosSize()->UnitsBox()->currentIndex(), 2);
    EXPECT_EQ(PosSize()->Edit(4)->text(), widthInCm);

    FocusBox();
    host.Key(Qt::Key_F, Qt::ControlModifier);
    find = Find();
    ASSERT_NE(find, nullptr);
    findText = find->findChild<QComboBox*>("EDFindText");
    ASSERT_EQ(findText->count(), 2);
    EXPECT_EQ(findText->itemText(0), "Nazwa");
    EXPECT_EQ(findText->itemText(1), "Razem");
    replaceText = find->findChild<QComboBox*>("EDReplaceText");
    ASSERT_EQ(replaceText->count(), 1);
    EXPECT_EQ(replaceText->itemText(0), "Suma");
    EXPECT_TRUE(find->findChild<QCheckBox*>("CBWholeWordsOnly")->isChecked());
    EXPECT_TRUE(find->findChild<QCheckBox*>("CBCaseSensitive")->isChecked());
    EXPECT_FALSE(find->findChild<QCheckBox*>("CBPromptOnReplace")->isChecked());
    EXPECT_EQ(find->findChild<QTableWidget*>("Grid")->columnWidth(2), objectWidth + 30);
    EXPECT_TRUE(testsupport::SaveShot(testsupport::WindowShot(*find), "find_settings_back.png"));
}

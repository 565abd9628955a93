// The page options, data band, group and lines editors, answered from a timer through the event
// loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "designer_dialogs_fixture.h"
#include "report/core/controls/combo_edit.h"
#include "report/core/model/bands/subreport.h"
#include "report/core/model/published_strings.h"
#include "report/core/util/messages.h"
#include "report/designer/dialogs/databand_editor.h"
#include "report/designer/dialogs/group_editor.h"
#include "report/designer/dialogs/page_editor.h"
#include "report/designer/dialogs/strings_editor.h"
#include "support/focus_keys.h"
#include "support/key_sweep.h"
#include "support/temp_dir.h"

using namespace report;
using dialogtest::AnswerNextModal;
using dialogtest::ClickControl;

namespace {

QStringList PositionLines(const QPlainTextEdit* memo)
{
    return memo->toPlainText().split('\n');
}

} // namespace

TEST(DesignerDialogsPage, PageOptionsShowSizesInTheUnitAndLandscape)
{
    dialogtest::TDialogsReport t;
    TfrxPageEditorForm form(t.designer.get());
    AnswerNextModal("frxPageEditorForm", [&](QWidget&) {
        EXPECT_EQ(form.WidthE->text(), "21");
        EXPECT_EQ(form.HeightE->text(), "29,70");
        EXPECT_EQ(form.MarginLeftE->text(), "1");
        dialogtest::DialogShot(form, "page_options_paper.png");
        ClickControl(form.LandscapeRB);
        EXPECT_EQ(form.WidthE->text(), "29,70");
        EXPECT_EQ(form.HeightE->text(), "21");
        EXPECT_TRUE(form.LandscapeImg->isVisible());
        EXPECT_FALSE(form.PortraitImg->isVisible());
        ClickControl(form.CancelB);
    });
    EXPECT_FALSE(form.Execute());
    EXPECT_EQ(t.page->Orientation(), TfrxReportPage::poPortrait);
    EXPECT_DOUBLE_EQ(t.page->PaperWidth(), 210);
}

// Three columns on 210 mm less two margins of 10 mm: 6,33 cm each, at 0, 6,33 and 12,67; written
// to the page and to the page of a subreport on it.
TEST(DesignerDialogsPage, PageOptionsColumnsReachSubreportPages)
{
    dialogtest::TDialogsReport t;
    auto* subPage = new TfrxReportPage(t.report.get());
    subPage->SetName("Page2");
    auto* subreport = new TfrxSubreport(t.masterData);
    subreport->SetName("Subreport1");
    subreport->SetPage(subPage);
    TfrxPageEditorForm form(t.designer.get());
    AnswerNextModal("frxPageEditorForm", [&](QWidget&) {
        form.PageControl->setCurrentIndex(1);
        form.ColumnsNumberE->setFocus();
        testsupport::KeyToFocus(form, Qt::Key_Up);
        testsupport::KeyToFocus(form, Qt::Key_Up);
        testsupport::KeyToFocus(form, Qt::Key_Up);
        EXPECT_EQ(form.ColumnsNumberE->value(), 3);
        EXPECT_EQ(form.ColumnWidthE->text(), "6,33");
        EXPECT_EQ(PositionLines(form.ColumnPositionsM), QStringList({"0", "6,33", "12,67"}));
        ClickControl(form.MirrorMarginsCB);
        dialogtest::DialogShot(form, "page_options_other.png");
        ClickControl(form.OkB);
    });
    EXPECT_TRUE(form.Execute());
    for (TfrxReportPage* page : {t.page, subPage}) {
        EXPECT_EQ(page->Columns(), 3) << page->Name();
        EXPECT_NEAR(page->ColumnWidth(), 63.3, 1e-9) << page->Name();
        EXPECT_EQ(page->ColumnPositions()->Lines().Text(), "0\r\n63,30\r\n126,70\r\n") << page->Name();
        EXPECT_TRUE(page->MirrorMargins()) << page->Name();
    }
}

// A box that holds no number is named before anything is written, and the dialog stays open.
TEST(DesignerDialogsPage, PageOptionsRefuseABadNumberAndWriteNothing)
{
    dialogtest::TDialogsReport t;
    dialogtest::TDialogMessages messages;
    TfrxPageEditorForm form(t.designer.get());
    bool stayedOpen = false;
    AnswerNextModal("frxPageEditorForm", [&](QWidget&) {
        ClickControl(form.LandscapeRB);
        form.MarginLeftE->setText("2");
        form.MarginBottomE->setText("abc");
        ClickControl(form.OkB);
        stayedOpen = form.isVisible();
        form.MarginBottomE->setText("1,5");
        ClickControl(form.OkB);
    });
    EXPECT_TRUE(form.Execute());
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].find("Bottom"), std::string::npos) << messages.texts[0];
    EXPECT_EQ(t.page->Orientation(), TfrxReportPage::poLandscape);
    EXPECT_DOUBLE_EQ(t.page->LeftMargin(), 20);
    EXPECT_DOUBLE_EQ(t.page->BottomMargin(), 15);

    // Cancelled after a refusal: the page keeps everything.
    TfrxPageEditorForm again(t.designer.get());
    AnswerNextModal("frxPageEditorForm", [&](QWidget&) {
        again.MarginLeftE->setText("5");
        again.MarginBottomE->setText("x");
        ClickControl(again.OkB);
        ClickControl(again.CancelB);
    });
    EXPECT_FALSE(again.Execute());
    EXPECT_DOUBLE_EQ(t.page->LeftMargin(), 20);
}

TEST(DesignerDialogsPage, PageOptionsSurviveKeysTheyDoNotHandle)
{
    dialogtest::TDialogsReport t;
    TfrxPageEditorForm form(t.designer.get());
    auto sweep = testsupport::SweepNextModal(testsupport::UnhandledDialogKeys(), {Qt::Key_Escape});
    EXPECT_FALSE(form.Execute());
    EXPECT_EQ(sweep->survived, static_cast<int>(testsupport::UnhandledDialogKeys().size()));
    EXPECT_DOUBLE_EQ(t.page->PaperWidth(), 210);
    EXPECT_DOUBLE_EQ(t.page->LeftMargin(), 10);
}

TEST(DesignerDialogsPage, DataBandEditorChoosesAndClearsTheDataSet)
{
    dialogtest::TDialogsReport t;
    TfrxDataBandEditorForm form(t.designer.get(), t.masterData);
    AnswerNextModal("frxDataBandEditorForm", [&](QWidget&) {
        ASSERT_EQ(form.DatasetsLB->count(), 3);
        EXPECT_EQ(form.DatasetsLB->item(0)->text(), "[not assigned]");
        EXPECT_EQ(form.DatasetsLB->item(1)->text(), "Customers");
        EXPECT_EQ(form.DatasetsLB->currentRow(), 2);
        form.RecordsE->setValue(5);
        const QRect row = form.DatasetsLB->visualItemRect(form.DatasetsLB->item(1));
        QTest::mouseClick(form.DatasetsLB->viewport(), Qt::LeftButton, {}, row.center());
        EXPECT_EQ(form.RecordsE->value(), 0);
        dialogtest::DialogShot(form, "databand_editor.png");
        ClickControl(form.OkB);
    });
    EXPECT_TRUE(form.Execute());
    EXPECT_EQ(t.masterData->DataSet(), t.customers);

    TfrxDataBandEditorForm clear(t.designer.get(), t.masterData);
    AnswerNextModal("frxDataBandEditorForm", [&](QWidget&) {
        clear.DatasetsLB->setCurrentRow(0);
        clear.RecordsE->setValue(7);
        ClickControl(clear.OkB);
    });
    EXPECT_TRUE(clear.Execute());
    EXPECT_EQ(t.masterData->DataSet(), nullptr);
    EXPECT_EQ(t.masterData->RowCount(), 7);

    TfrxDataBandEditorForm cancel(t.designer.get(), t.masterData);
    AnswerNextModal("frxDataBandEditorForm", [&](QWidget&) {
        cancel.DatasetsLB->setCurrentRow(1);
        testsupport::KeyToFocus(cancel, Qt::Key_Escape);
    });
    EXPECT_FALSE(cancel.Execute());
    EXPECT_EQ(t.masterData->DataSet(), nullptr);
    EXPECT_EQ(t.masterData->RowCount(), 7);
}

TEST(DesignerDialogsPage, GroupEditorOpensOnFieldOrExpressionAndWritesOutline)
{
    dialogtest::TDialogsReport t;
    auto* group = new TfrxGroupHeader(t.page);
    group->SetName("GroupHeader1");
    group->SetCondition("Customers.\"Country\"");
    TfrxGroupEditorForm form(t.designer.get(), group);
    AnswerNextModal("frxGroupEditorForm", [&](QWidget&) {
        EXPECT_TRUE(form.DataFieldRB->isChecked());
        EXPECT_EQ(form.DataSetCB->currentText(), "Customers");
        EXPECT_EQ(form.DataFieldCB->currentText(), "Country");
        EXPECT_FALSE(form.ExpressionE->isEnabled());
        ClickControl(form.OutlineCB);
        ClickControl(form.KeepGroupTogetherCB);
        dialogtest::DialogShot(form, "group_editor.png");
        ClickControl(form.OkB);
    });
    EXPECT_TRUE(form.Execute());
    EXPECT_EQ(group->Condition(), "Customers.\"Country\"");
    EXPECT_EQ(group->OutlineText(), "Customers.\"Country\"");
    EXPECT_TRUE(group->KeepTogether());

    group->SetCondition("<Customers.\"Country\"> + 'x'");
    t.designer->expressionAnswer = "<Orders.\"Number\">";
    TfrxGroupEditorForm expression(t.designer.get(), group);
    AnswerNextModal("frxGroupEditorForm", [&](QWidget&) {
        EXPECT_TRUE(expression.ExpressionRB->isChecked());
        EXPECT_EQ(expression.ExpressionE->currentText(), "<Customers.\"Country\"> + 'x'");
        EXPECT_TRUE(expression.OutlineCB->isChecked());
        EXPECT_TRUE(expression.ExpressionE->Button()->isEnabled());
        EXPECT_TRUE(expression.ExpressionE->Button()->isVisible());
        ClickControl(expression.ExpressionE->Button());
        EXPECT_EQ(t.designer->expressionAsked, "<Customers.\"Country\"> + 'x'");
        EXPECT_EQ(expression.ExpressionE->currentText(), "<Orders.\"Number\">");
        ClickControl(expression.OutlineCB);
        ClickControl(expression.OkB);
    });
    EXPECT_TRUE(expression.Execute());
    EXPECT_EQ(group->Condition(), "<Orders.\"Number\">");
    EXPECT_EQ(group->OutlineText(), "");

    TfrxGroupEditorForm cancel(t.designer.get(), group);
    AnswerNextModal("frxGroupEditorForm", [&](QWidget&) {
        ClickControl(cancel.DataFieldRB);
        ClickControl(cancel.StartNewPageCB);
        ClickControl(cancel.CancelB);
    });
    EXPECT_FALSE(cancel.Execute());
    EXPECT_EQ(group->Condition(), "<Orders.\"Number\">");
    EXPECT_FALSE(group->StartNewPage());
}

TEST(DesignerDialogsPage, LinesEditorClosesWithCtrlEnterOrEscape)
{
    dialogtest::TDialogsReport t;
    for (bool ok : {true, false}) {
        plat::TStringList lines;
        lines.SetText("Jeden\nDwa\n");
        TfrxStringsEditorForm form(t.designer.get());
        form.SetLines(lines);
        AnswerNextModal("frxStringsEditorForm", [&](QWidget&) {
            form.Memo->setFocus();
            form.Memo->moveCursor(QTextCursor::End);
            testsupport::KeyToFocus(form, Qt::Key_Return);
            testsupport::TypeToFocus(form, "Trzy");
            for (auto [key, mods] : {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_C, Qt::ControlModifier},
                                     std::pair{Qt::Key_Tab, Qt::NoModifier}})
                testsupport::KeyToFocus(form, key, mods);
            EXPECT_TRUE(form.isVisible());
            if (ok)
                dialogtest::DialogShot(form, "lines_editor.png");
            form.Memo->setFocus();
            testsupport::KeyToFocus(form, ok ? Qt::Key_Return : Qt::Key_Escape, ok ? Qt::ControlModifier : Qt::NoModifier);
        });
        EXPECT_EQ(form.Execute(), ok);
        if (ok) {
            form.GetLines(lines);
            EXPECT_EQ(lines.Text(), "Jeden\r\nDwa\r\nTrzy\t\r\n");
        }
    }
}

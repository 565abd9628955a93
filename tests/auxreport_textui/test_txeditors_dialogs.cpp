// The text designer's dialogs: page parameters with the design size following the page size,
// report parameters with the recode table, the position and size window in cells with values
// outside the page refused, and the panel options.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "auxreport/preview/vgr_buttons.h"
#include "auxreport/textui/tx_designer_dialogs.h"
#include "support/focus_keys.h"
#include "textui_fixture.h"
#include "txeditors_fixture.h"

using namespace auxreport;
using namespace txedtest;

namespace {

// Types a number over the text of a spin box's edit.
void TypeNumber(QSpinBox* spin, int value)
{
    QLineEdit* edit = spin->findChild<QLineEdit*>();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QString::number(value));
    QApplication::processEvents();
}

void Press(QWidget* dialog, const char* button)
{
    auto* b = dialog->findChild<QPushButton*>(button);
    ASSERT_NE(b, nullptr) << button;
    QTest::mouseClick(b, Qt::LeftButton);
}

class TxDialogs : public ::testing::Test {
protected:
    EditorHost host;
};

TEST_F(TxDialogs, PageDesignSizeFollowsThePageAtTheUsersDistance)
{
    host.Page->SetColNum(80);
    host.Page->SetDsgnColNum(100);
    host.Page->DefFont.Options.Add(prTxReportOptions().FindTxFontOption("tfoWide"));
    host.Page->DefFont.Options.Add(prTxReportOptions().FindTxFontOption("tfoBold"));
    TprTxPageParamsForm form;
    form.AfterCreate();
    testsupport::AnswerNextModal([&](QWidget* dialog) {
        EXPECT_EQ(dialog, &form);
        EXPECT_EQ(form.DsgnColDelta, 20);
        TypeNumber(form.ColNum(), 60);
        EXPECT_EQ(form.DsgnColNum()->value(), 80);
        TypeNumber(form.DsgnColNum(), 90);
        EXPECT_EQ(form.DsgnColDelta, 30);
        TypeNumber(form.ColNum(), 50);
        EXPECT_EQ(form.DsgnColNum()->value(), 80);
        TypeNumber(form.LineNum(), 30);
        EXPECT_EQ(form.DsgnLineNum()->value(), 30);
        auto* type = form.findChild<QComboBox*>("EDPageType");
        EXPECT_EQ(type->itemText(1), "tptRoll");
        type->setCurrentIndex(1);
        form.findChild<QComboBox*>("EDDefTxFontStyle")->setCurrentIndex(2);
        auto* options = form.findChild<QListWidget*>("EDDefTxFontOptions");
        EXPECT_EQ(options->item(1)->checkState(), Qt::Checked);
        options->item(0)->setCheckState(Qt::Checked);
        host.Shot(&form, "page_params.png");
        Press(&form, "bOK");
    });
    ASSERT_TRUE(form.EditPage(host.Page));
    EXPECT_EQ(host.Page->ColNum(), 50);
    EXPECT_EQ(host.Page->DsgnColNum(), 80);
    EXPECT_EQ(host.Page->LineNum(), 30);
    EXPECT_EQ(host.Page->DsgnLineNum(), 30);
    EXPECT_EQ(host.Page->PageType, TprTxPageType::tptRoll);
    EXPECT_EQ(host.Page->DefFont.Style, &prTxReportOptions().TxFontStyles(2));
    // Replaced by the checked options in list order.
    ASSERT_EQ(host.Page->DefFont.Options.Count(), 3);
    EXPECT_EQ(host.Page->DefFont.Options.Items(0)->Name, "tfoCondensed");
    EXPECT_EQ(host.Page->DefFont.Options.Items(1)->Name, "tfoBold");
    EXPECT_EQ(host.Page->DefFont.Options.Items(2)->Name, "tfoWide");
}

TEST_F(TxDialogs, PageCancelLeavesThePage)
{
    host.Page->SetColNum(80);
    host.Page->SetDsgnColNum(100);
    TprTxPageParamsForm form;
    form.AfterCreate();
    testsupport::AnswerNextModal([&](QWidget*) {
        TypeNumber(form.ColNum(), 60);
        form.findChild<QCheckBox*>("CBVisible")->setChecked(false);
        Press(&form, "bCancel");
    });
    EXPECT_FALSE(form.EditPage(host.Page));
    EXPECT_EQ(host.Page->ColNum(), 80);
    EXPECT_EQ(host.Page->DsgnColNum(), 100);
    EXPECT_TRUE(host.Page->Visible);
}

TEST_F(TxDialogs, ReportParamsWithAnUnknownTableOfferNone)
{
    host.Report.Title = "Zestawienie";
    host.Report.SetRecodeTableName("Polish_Auto_852_to_1250");
    {
        TprTxReportParamsForm form;
        form.AfterCreate();
        testsupport::AnswerNextModal([&](QWidget*) {
            auto* tables = form.findChild<QComboBox*>("edRecodeTable");
            EXPECT_EQ(tables->itemText(0), "(none)");
            EXPECT_EQ(tables->currentText(), "Polish 852(OEM) to 1250(ANSI)");
            auto* title = form.findChild<QLineEdit*>("EDTitle");
            EXPECT_EQ(title->text(), "Zestawienie");
            title->setFocus();
            title->selectAll();
            QTest::keyClicks(title, "Spis");
            tables->setCurrentIndex(tables->findText("Russian DOS866 and Windows 1251"));
            host.Shot(&form, "report_params.png");
            // Both labels are shown whole beside the longest table's name.
            for (QLabel* label : form.findChildren<QLabel*>())
                EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
            Press(&form, "bOK");
        });
        ASSERT_TRUE(form.EditReportParams(&host.Report));
    }
    EXPECT_EQ(host.Report.Title, "Spis");
    EXPECT_EQ(host.Report.RecodeTableName(), "Russian866and1251");
    // A name the catalogue lacks shows "(none)", and OK clears it.
    host.Report.SetRecodeTableName("Nieznana");
    TprTxReportParamsForm form;
    form.AfterCreate();
    testsupport::AnswerNextModal([&](QWidget*) {
        EXPECT_EQ(form.findChild<QComboBox*>("edRecodeTable")->currentIndex(), 0);
        Press(&form, "bOK");
    });
    ASSERT_TRUE(form.EditReportParams(&host.Report));
    EXPECT_EQ(host.Report.RecodeTableName(), "");
}

class TxPosSize : public TxDialogs {
protected:
    TprTxObjectPosSizeForm* Show()
    {
        host.Panel->SetPosSizeFormVisible(true);
        auto* form = dynamic_cast<TprTxObjectPosSizeForm*>(host.Panel->PosSizeForm());
        EXPECT_NE(form, nullptr);
        form->UpdateInfo();
        EXPECT_TRUE(WaitActive(form));
        return form;
    }
    // Types the text into an edit and presses Enter, through the event loop.
    void Enter(TprTxObjectPosSizeForm* form, int index, const QString& text)
    {
        QLineEdit* edit = form->Edit(index);
        edit->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([edit] { return QApplication::focusWidget() == edit; }, 5000));
        edit->selectAll();
        testsupport::TypeToFocus(*form, text);
        testsupport::KeyToFocus(*form, Qt::Key_Return);
    }
};

TEST_F(TxPosSize, TypedValuesMoveAndSizeInCellsAndOutsideThePageAreRefused)
{
    TprTxMemoObj* memo = host.AddMemo("Tekst", 2, 1, 10, 2);
    host.Select({memo});
    TprTxObjectPosSizeForm* form = Show();
    EXPECT_EQ(form->windowTitle(), "Sizes and position");
    EXPECT_EQ(form->Edit(prpsvWidth)->text(), "10");
    EXPECT_EQ(form->Edit(prpsvLeft)->text(), "2");

    Enter(form, prpsvWidth, "x");
    EXPECT_EQ(memo->DRec()->Right - memo->DRec()->Left, 10);
    Enter(form, prpsvWidth, "12");
    EXPECT_EQ(memo->DRec()->Left, 2);
    EXPECT_EQ(memo->DRec()->Right, 14);
    Enter(form, prpsvTop, "3");
    EXPECT_EQ(memo->DRec()->Top, 3);
    EXPECT_EQ(memo->DRec()->Bottom, 5);
    host.Shot(form, "pos_size.png");

    // Past the page's 40 columns, or before its start: refused with a message, window open.
    MessageLog messages;
    Enter(form, prpsvLeft, "35");
    Enter(form, prpsvWidth, "0");
    Enter(form, prpsvRight, "-1");
    ASSERT_EQ(messages.Texts.size(), 3u);
    EXPECT_EQ(messages.Texts[0], "Wartość 35 wykracza poza stronę (40 kolumn, 20 wierszy).");
    EXPECT_EQ(memo->DRec()->Left, 2);
    EXPECT_EQ(memo->DRec()->Right, 14);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->Edit(prpsvRight)->text(), "-1");

    // Esc closes the tool window.
    testsupport::KeyToFocus(*form, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(TxPosSize, ABandOffersOnlyItsHeightAndSeveralShowOnlyCommonValues)
{
    host.Select({host.Band});
    TprTxObjectPosSizeForm* form = Show();
    for (int i = 0; i < kPosSizeValueCount; ++i) {
        EXPECT_EQ(form->Edit(i)->isEnabled(), i == prpsvHeight) << i;
        EXPECT_EQ(form->Label(i)->isEnabled(), i == prpsvHeight) << i;
    }
    EXPECT_EQ(form->Edit(prpsvHeight)->text(), "8");
    host.Shot(form, "pos_size_band.png");

    TprTxMemoObj* a = host.AddMemo("A", 1, 1, 5, 1);
    TprTxMemoObj* b = host.AddMemo("B", 1, 3, 7, 1);
    host.Select({a, b});
    form->UpdateInfo();
    EXPECT_EQ(form->Edit(prpsvLeft)->text(), "1");
    EXPECT_TRUE(form->Edit(prpsvWidth)->text().isEmpty());
    EXPECT_EQ(form->Edit(prpsvHeight)->text(), "1");
}

TEST_F(TxDialogs, OptionsDialogGivesBackWhatWasChosen)
{
    TprTxDesignerPanelOptions options;
    options.FontName = "No such font";
    TprTxDesignerPanelOptionsForm form;
    form.AfterCreate();
    testsupport::AnswerNextModal([&](QWidget*) {
        EXPECT_EQ(form.findChild<TvgrFontComboBox*>("EDFontName")->currentIndex(), -1);
        TypeNumber(form.findChild<QSpinBox*>("UDFontSize"), 12);
        TypeNumber(form.findChild<QSpinBox*>("UDOpacityPosSizeForm"), 70);
        TypeNumber(form.findChild<QSpinBox*>("UDHorizontalRulerStep"), 10);
        TypeNumber(form.findChild<QSpinBox*>("UDVerticalRulerStep"), 250);
        form.findChild<QCheckBox*>("CBVerticalRulerVisible")->setChecked(false);
        form.findChild<QCheckBox*>("CBHorizontalBandsCaptionsVisible")->setChecked(false);
        host.Shot(&form, "panel_options.png");
        Press(&form, "bOK");
    });
    ASSERT_TRUE(form.EditOptions(options));
    EXPECT_EQ(options.FontName, "No such font");
    EXPECT_EQ(options.FontSize, 12);
    EXPECT_EQ(options.OpacityPosSizeForm, 70);
    EXPECT_EQ(options.OpacityFindForm, 100);
    EXPECT_EQ(options.HorRulerStep, 10);
    EXPECT_EQ(options.VerRulerStep, 25); // the third digit does not fit the range
    EXPECT_FALSE(options.VerRulerVisible);
    EXPECT_TRUE(options.HorRulerVisible);
    EXPECT_FALSE(options.HorBandsCaptionsVisible);
    EXPECT_TRUE(options.VerBandsCaptionsVisible);
}

} // namespace

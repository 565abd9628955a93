// The page parameters dialog: the printer list with its papers and minimal margins, papers
// matched to typed sizes, orientation exchanges, the question about margins under the printer's
// minimum, and the predetermined scale paper.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <vector>

#include "auxreport/core/banded/printer.h"
#include "auxreport/core/util/messages.h"
#include "auxreport/core/util/settings_store.h"
#include "auxreport/preview/page_params_form.h"
#include "preview_fixture.h"
#include "support/temp_dir.h"

using namespace auxreport;
using namespace testsupport;

namespace {

class PageParams : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitPreviewTests();
        prSetIniFileName(dir.file("pr.ini"));
        page = &AddPreparedPage(report, 2100, 2970);
        page->PageInfo().SetPaperSize(plat::kPaperA4);
    }
    void TearDown() override { prSetMessageBoxHook(nullptr); }
    // Runs the dialog on the page with the virtual printer; the answer acts on the shown dialog.
    bool Run(std::function<void(TprPageParamsForm*)> answer, TprPageDesignParams* design = nullptr)
    {
        testsupport::AnswerNextModalOf<TprPageParamsForm>(std::move(answer));
        TprFormPtr<TprPageParamsForm> form = prCreateForm<TprPageParamsForm>();
        return form->EditPageParams(page->PageInfo(), page->ScaleInfo(), 0, design);
    }
    // Whether the dialog's tab of that object name can be seen.
    static bool TabVisible(QWidget* dialog, const char* name)
    {
        auto* tabs = dialog->findChild<QTabWidget*>();
        return tabs->isTabVisible(tabs->indexOf(Find<QWidget>(dialog, name)));
    }
    template <class W>
    static W* Find(QWidget* dialog, const char* name)
    {
        W* widget = dialog->findChild<W*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static QString Text(QWidget* dialog, const char* name) { return Find<QLineEdit>(dialog, name)->text(); }
    // Types the text as the user would (so the edit's handlers run).
    static void Type(QWidget* dialog, const char* name, const char* text)
    {
        QLineEdit* edit = Find<QLineEdit>(dialog, name);
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    TempDir dir;
    TprReport report;
    TprEndPage* page = nullptr;
};

TEST_F(PageParams, PrinterListPapersAndMinimalMargins)
{
    Run([](TprPageParamsForm* dialog) {
        const TprPrinter& printer = dialog->Printer();
        auto* printers = Find<QComboBox>(dialog, "EDPrinter");
        ASSERT_EQ(printers->count(), static_cast<int>(printer.PrinterNames().size()));
        EXPECT_EQ(printers->itemText(0), "Virtual printer");
        EXPECT_EQ(printers->currentIndex(), 0);
        for (const char* list : {"EDPaperSize", "EDScalePaperSize"}) {
            auto* papers = Find<QComboBox>(dialog, list);
            ASSERT_EQ(papers->count(), printer.PaperCount() + 1) << list;
            EXPECT_EQ(papers->itemText(papers->count() - 1), "Other");
        }
        EXPECT_EQ(Find<QComboBox>(dialog, "EDPaperSize")->currentData().toInt(), plat::kPaperA4);
        for (const char* name : {"EDLeftMin", "EDTopMin", "EDRightMin", "EDBottomMin"}) {
            EXPECT_EQ(Text(dialog, name), "5") << name;
            EXPECT_TRUE(Find<QLineEdit>(dialog, name)->isReadOnly());
        }
        ClickButton(dialog, "bCancel");
    });
}

TEST_F(PageParams, TypedSizesChooseThePaperAndItsOrientation)
{
    Run([](TprPageParamsForm* dialog) {
        auto* paper = Find<QComboBox>(dialog, "EDPaperSize");
        Type(dialog, "EDPageWidth", "297.0");
        Type(dialog, "EDPageHeight", "210,0");
        EXPECT_EQ(paper->currentData().toInt(), plat::kPaperA4);
        EXPECT_TRUE(Find<QRadioButton>(dialog, "RBLandscape")->isChecked());
        EXPECT_TRUE(Find<QLabel>(dialog, "iPageLandscape")->isVisible());
        EXPECT_FALSE(Find<QLabel>(dialog, "iPagePortrait")->isVisible());

        Type(dialog, "EDPageWidth", "123.4");
        EXPECT_EQ(paper->currentText(), "Other");
        // With "Other", Portrait exchanges a width larger than the height.
        Type(dialog, "EDPageWidth", "300.0");
        Type(dialog, "EDPageHeight", "200.0");
        Find<QRadioButton>(dialog, "RBPortrait")->click();
        EXPECT_EQ(Text(dialog, "EDPageWidth"), "200,0");
        EXPECT_EQ(Text(dialog, "EDPageHeight"), "300,0");
        EXPECT_TRUE(Find<QLabel>(dialog, "iPagePortrait")->isVisible());
        ClickButton(dialog, "bOK");
    });
    EXPECT_EQ(page->PageInfo().PaperSize(), -1);
    EXPECT_EQ(page->PageInfo().Width(), 2000);
    EXPECT_EQ(page->PageInfo().Height(), 3000);
    EXPECT_EQ(page->PageInfo().Orientation(), TprPrinterOrientation::poPortrait);
}

TEST_F(PageParams, PaperThePrinterLacksOpensAsOther)
{
    page->PageInfo().SetPaperSize(31999);
    page->PageInfo().SetWidth(1234);
    page->PageInfo().SetHeight(2345);
    Run([](TprPageParamsForm* dialog) {
        EXPECT_EQ(Find<QComboBox>(dialog, "EDPaperSize")->currentText(), "Other");
        EXPECT_EQ(Text(dialog, "EDPageWidth"), "123,4");
        EXPECT_EQ(Text(dialog, "EDPageHeight"), "234,5");
        ClickButton(dialog, "bCancel");
    });
}

TEST_F(PageParams, MarginsUnderTheMinimumAskFirst)
{
    std::vector<std::string> questions;
    bool openAfterNo = false;
    QWidget* shown = nullptr;
    prSetMessageBoxHook([&](const std::string& text, const std::string& caption, int flags) {
        questions.push_back(caption + ": " + text);
        EXPECT_EQ(flags, 4 + 48);
        if (questions.size() > 1)
            return 6;
        // No: the dialog stays; OK is pressed again and answered Yes.
        QTimer::singleShot(0, [&] {
            openAfterNo = shown->isVisible();
            ClickButton(shown, "bOK");
        });
        return 7;
    });
    const bool ok = Run([&](TprPageParamsForm* dialog) {
        shown = dialog;
        Type(dialog, "EDLeft", "1.0");
        ClickButton(dialog, "bOK");
    });
    EXPECT_TRUE(ok);
    EXPECT_TRUE(openAfterNo);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0], "Attention: Entered page margins less then minimal margins for selected printer");
    EXPECT_DOUBLE_EQ(page->PageInfo().lMargin(), 1.0);
}

TEST_F(PageParams, MarginsAtTheMinimumOrCancelAskNothing)
{
    int questions = 0;
    prSetMessageBoxHook([&](const std::string&, const std::string&, int) { return ++questions, 6; });
    EXPECT_TRUE(Run([](TprPageParamsForm* dialog) {
        Type(dialog, "EDTop", "5");
        ClickButton(dialog, "bOK");
    }));
    EXPECT_FALSE(Run([](TprPageParamsForm* dialog) {
        Type(dialog, "EDTop", "0.5");
        ClickButton(dialog, "bCancel");
    }));
    EXPECT_EQ(questions, 0);
    EXPECT_DOUBLE_EQ(page->PageInfo().tMargin(), 5.0);
}

TEST_F(PageParams, ScalePaperIsUsedOnlyForThePredeterminedMode)
{
    page->ScaleInfo().ScaleMode = TprPageScaleInfo::psmToNearest;
    Run([](TprPageParamsForm* dialog) {
        auto* mode = Find<QComboBox>(dialog, "EDScaleMode");
        const char* controls[] = {"EDScalePaperSize", "EDScalePageWidth", "EDScalePageHeight", "RBScalePortrait",
                                  "RBScaleLandscape"};
        for (const char* name : controls)
            EXPECT_FALSE(Find<QWidget>(dialog, name)->isEnabled()) << name;
        mode->setCurrentIndex(TprPageScaleInfo::psmToDefined);
        for (const char* name : controls)
            EXPECT_TRUE(Find<QWidget>(dialog, name)->isEnabled()) << name;
        Type(dialog, "EDScalePageWidth", "210");
        Type(dialog, "EDScalePageHeight", "148");
        Find<QRadioButton>(dialog, "RBScaleLandscape")->click();
        EXPECT_EQ(Text(dialog, "EDScalePageWidth"), "210,0");
        EXPECT_EQ(Text(dialog, "EDScalePageHeight"), "148,0");
        // The page's own paper is left as it was.
        EXPECT_EQ(Find<QComboBox>(dialog, "EDPaperSize")->currentData().toInt(), plat::kPaperA4);
        ClickButton(dialog, "bOK");
    });
    const TprPageScaleInfo& scale = page->ScaleInfo();
    EXPECT_EQ(scale.ScaleMode, TprPageScaleInfo::psmToDefined);
    EXPECT_EQ(scale.Orientation, TprPageScaleInfo::poLandscape);
    EXPECT_EQ(scale.PageWidth, 2100);
    EXPECT_EQ(scale.PageHeight, 1480);
}

TEST_F(PageParams, PreparedPagesHaveNoDesignTabNorVisibleCheck)
{
    Run([](TprPageParamsForm* dialog) {
        EXPECT_FALSE(TabVisible(dialog, "PDesign"));
        EXPECT_TRUE(TabVisible(dialog, "TabSheet3"));
        EXPECT_FALSE(Find<QWidget>(dialog, "CBVisible")->isVisible());
        ClickButton(dialog, "bCancel");
    });
}

TEST_F(PageParams, DesignSizeFollowsThePageSizeAndIsTypedOnItsOwn)
{
    TprPageDesignParams design{true, true, true, 2200, 3070};
    Run(
        [](TprPageParamsForm* dialog) {
            EXPECT_TRUE(TabVisible(dialog, "PDesign"));
            EXPECT_TRUE(Find<QWidget>(dialog, "CBVisible")->isVisible());
            EXPECT_EQ(Text(dialog, "EDDsgnWidth"), "220,0");
            // 10 mm more page width: 10 mm more design width.
            Type(dialog, "EDPageWidth", "220");
            EXPECT_EQ(Text(dialog, "EDDsgnWidth"), "230,0");
            EXPECT_EQ(Text(dialog, "EDDsgnHeight"), "307,0");
            // A typed design height keeps its new distance from the page height.
            Type(dialog, "EDDsgnHeight", "400");
            Type(dialog, "EDPageHeight", "300");
            EXPECT_EQ(Text(dialog, "EDDsgnHeight"), "403,0");
            Find<QCheckBox>(dialog, "CBVisible")->setChecked(false);
            ClickButton(dialog, "bOK");
        },
        &design);
    EXPECT_EQ(design.DesignWidth, 2300);
    EXPECT_EQ(design.DesignHeight, 4030);
    EXPECT_FALSE(design.Visible);
    EXPECT_EQ(page->PageInfo().Width(), 2200);
}

} // namespace

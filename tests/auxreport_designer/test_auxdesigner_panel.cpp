// The banded designer panel: page tabs, rulers in the five units, grid and handles on screen,
// its settings, and its options, report-parameters and page-parameters dialogs driven from a
// timer the way a user answers them.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>

#include "auxreport/core/banded/page.h"
#include "auxreport/designer/designer_forms.h"
#include "designer_fixture.h"
#include "auxreport/core/banded/printer.h"
#include "platform/rtl/inifiles.h"
#include "support/key_sweep.h"
#include "support/temp_dir.h"

using namespace auxreport;

namespace {

class DesignerPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        title = host.Panel->InsertBand(bthTitle);
        detail = host.Panel->InsertBand(bthDetail);
        memo = host.AddMemo(detail, QRect(100, 5, 120, 22), "Nazwa środka trwałego");
        host.AddMemo(title, QRect(200, 8, 300, 24), "Ewidencja wyposażenia");
    }
    dsgtest::Host host;
    testsupport::TempDir dir;
    TprBand* title = nullptr;
    TprBand* detail = nullptr;
    TprObj* memo = nullptr;
};

TEST_F(DesignerPanel, TabsNameThePagesAndRulersRelabelByUnit)
{
    host.Panel->InsertPage(0);
    QTabBar* tabs = host.Panel->findChild<QTabBar*>("PageTabs");
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1).toStdString(), "2 (" + host.Report.GetPage(1)->Name() + ")");
    host.Panel->PriorPage();
    host.Panel->PriorPage();
    EXPECT_EQ(host.Panel->ActivePageIndex(), 1);
    host.Panel->NextPage();
    EXPECT_EQ(host.Panel->ActivePageIndex(), 0);
    host.Panel->SetActivePageIndex(0);
    host.Panel->SetShowGrid(true);
    host.Panel->SelectOnly(memo);
    auto* ruler = static_cast<TprDesignerRuler*>(host.Panel->HorRuler());
    const int steps[] = {30, 38, 38, 48, 38};
    const char* names[] = {"pixels", "mm", "cm", "inch", "m"};
    QImage previous;
    for (int u = prpsuPixels; u <= prpsuM; ++u) {
        host.Panel->HorRulerOptions().SetRulerUnits(static_cast<TprPosSizeUnits>(u));
        host.Panel->VerRulerOptions().SetRulerUnits(static_cast<TprPosSizeUnits>(u));
        EXPECT_EQ(ruler->GetStepPixels(), steps[u]) << names[u];
        const QImage rulerShot = ruler->grab().toImage();
        EXPECT_NE(rulerShot, previous) << names[u];
        previous = rulerShot;
        EXPECT_TRUE(testsupport::SaveShot(host.Window->grab().toImage(), QString("panel_%1.png").arg(names[u])));
    }
    EXPECT_NE(host.Panel->VerRuler()->width(), 0);
}

TEST_F(DesignerPanel, SettingsGoToTheSettingsFileAndMissingKeysKeepValues)
{
    plat::TMemIniFile ini("");
    host.Panel->SetGridSize(12);
    host.Panel->SetUseGrid(true);
    host.Panel->StuckMode = TprSelectionEnums::prsmAlways;
    host.Panel->StuckOptions = TprDesignerEnums::prsoStuckOver;
    host.Panel->HorRulerOptions().SetRulerUnits(prpsuInch);
    host.Panel->VerRulerOptions().SetVisible(false);
    host.Panel->SetOpacityFindForm(40);
    host.Panel->SaveToIni(ini, "TprDesignerForm");
    EXPECT_EQ(ini.ReadInteger("TprDesignerForm", "HorRulerOptionsRulerUnits", -1), prpsuInch);
    EXPECT_TRUE(ini.ReadBool("TprDesignerForm", "StuckOptionsprsoStuckOver", false));
    dsgtest::Host other;
    other.Panel->LoadFromIni(ini, "TprDesignerForm");
    EXPECT_EQ(other.Panel->GridSize(), 12);
    EXPECT_TRUE(other.Panel->GetUseGrid());
    EXPECT_EQ(other.Panel->StuckMode, TprSelectionEnums::prsmAlways);
    EXPECT_EQ(other.Panel->StuckOptions, TprStuckOptionsSet(TprDesignerEnums::prsoStuckOver));
    EXPECT_EQ(other.Panel->HorRulerOptions().RulerUnits(), prpsuInch);
    EXPECT_FALSE(other.Panel->VerRuler()->isVisibleTo(other.Panel));
    EXPECT_EQ(other.Panel->OpacityFindForm(), 40);
    dsgtest::Host fresh;
    fresh.Panel->LoadFromIni(plat::TMemIniFile(""), "TprDesignerForm");
    EXPECT_EQ(fresh.Panel->GridSize(), 8);
    EXPECT_EQ(fresh.Panel->StuckOffs, 10);
    EXPECT_EQ(fresh.Panel->OpacityObjectLinksForm(), 100);
}

TEST_F(DesignerPanel, TheOptionsDialogWritesBackOnOkOnly)
{
    for (bool ok : {false, true}) {
        testsupport::AnswerNextModal([&](QWidget* dialog) {
            EXPECT_TRUE(testsupport::SaveShot(dialog->grab().toImage(), "options_dialog.png"));
            dialog->findChild<QCheckBox*>("CBShowGrid")->setChecked(true);
            dialog->findChild<QSpinBox*>("UDGridSize")->setValue(16);
            dialog->findChild<QComboBox*>("CBHorRulerUnits")->setCurrentIndex(prpsuMM);
            dialog->findChild<QPushButton*>(ok ? "bOK" : "bCancel")->click();
        });
        EXPECT_EQ(host.Panel->ShowOptionsDialog(), ok);
        EXPECT_EQ(host.Panel->GetShowGrid(), ok);
        EXPECT_EQ(host.Panel->GridSize(), ok ? 16 : 8);
        EXPECT_EQ(host.Panel->HorRulerOptions().RulerUnits(), ok ? prpsuMM : prpsuSm);
    }
    // Keys a user presses in it leave it up; Esc closes it.
    auto sweep = testsupport::SweepNextModal(testsupport::UnhandledDialogKeys(), {Qt::Key_Escape});
    EXPECT_FALSE(host.Panel->ShowOptionsDialog());
    EXPECT_TRUE(sweep->done);
}

TEST_F(DesignerPanel, TheReportParametersDialogListsThePrinters)
{
    testsupport::AnswerNextModal([&](QWidget* dialog) {
        auto* printers = dialog->findChild<QComboBox*>("CBPrinter");
        ASSERT_NE(printers, nullptr);
        const std::vector<std::string>& names = host.Report.Printer().PrinterNames();
        ASSERT_EQ(printers->count(), static_cast<int>(names.size()));
        for (int i = 0; i < printers->count(); ++i)
            EXPECT_EQ(printers->itemText(i).toStdString(), names[static_cast<size_t>(i)]);
        EXPECT_EQ(printers->currentIndex(), host.Report.Printer().PrinterIndex());
        dialog->findChild<QLineEdit*>("EDTitle")->setText("Karta wyposażenia");
        EXPECT_TRUE(testsupport::SaveShot(dialog->grab().toImage(), "report_params_dialog.png"));
        dialog->findChild<QPushButton*>("bOK")->click();
    });
    host.Report.SetTemplateModified(false);
    host.Panel->EditReportParams();
    EXPECT_EQ(host.Report.Title, "Karta wyposażenia");
    EXPECT_TRUE(host.Report.TemplateModified());
}

TEST_F(DesignerPanel, CtrlEOpensThePageParametersWithTheDesignTab)
{
    auto* page = host.Report.GetPage(0);
    const int width = page->DsgnWidth();
    auto sweep = testsupport::SweepNextModal({}, {Qt::Key_Return});
    host.Report.SetTemplateModified(false);
    host.Key(Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(sweep->done);
    ASSERT_TRUE(sweep->window.isNull() || !sweep->window->isVisible());
    EXPECT_EQ(page->DsgnWidth(), width);
    EXPECT_TRUE(host.Report.TemplateModified());
}

} // namespace

// The designer options dialog over the designer window: every control round-trips through the
// designer's settings store, "Restore defaults" shows the defaults before OK writes them, dialog
// forms keep their units, steps of 0 keep the old step, bad numbers are named and nothing is
// written, Cancel changes nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "platform/gui/color_dialog.h"
#include "report/core/model/pages/dialog_page.h"
#include "report/designer/code/syntax_memo.h"
#include "report/designer/window/options_editor.h"
#include "report/designer/workspace/designer_workspace.h"
#include "report_designer/designer_dialogs_fixture.h"
#include "report_designer/designer_window_fixture.h"
#include "support/focus_keys.h"

using namespace report;
using designertest::TDesignerWindowFixture;
using dialogtest::AnswerNextModal;
using dialogtest::ClickControl;

namespace {

// The colour dialog answers with the colours queued, in turn.
struct OptionsColorAnswers {
    explicit OptionsColorAnswers(std::vector<plat::TColor> colors) : queue(std::move(colors))
    {
        plat::SetColorDialogHook([this](plat::TColor& color) {
            if (queue.empty())
                return false;
            color = queue.front();
            queue.erase(queue.begin());
            return true;
        });
    }
    ~OptionsColorAnswers() { plat::SetColorDialogHook({}); }
    std::vector<plat::TColor> queue;
};

QRgb SamplePixel(QLabel* sample, int x, int y)
{
    return sample->pixmap().toImage().pixel(x, y);
}

// Options that differ from the defaults in every member.
TfrxDesignerOptions OtherOptions()
{
    TfrxDesignerOptions o;
    o.Units = 2;
    o.Grid = {0.5, 0.25, 8, 6};
    o.ShowGrid = o.GridAlign = false;
    o.ScriptFontName = "Times New Roman";
    o.ScriptFontSize = 12;
    o.MemoFontName = "Courier New";
    o.MemoFontSize = 14;
    o.UseObjectFont = false;
    o.WorkspaceColor = 0x00C0FF;
    o.ToolsColor = 0x808000;
    o.GridLCD = true;
    o.EditAfterInsert = false;
    o.FreeBands = true;
    o.BandsGap = 9;
    o.ShowBandCaptions = o.DropFields = o.ShowStartup = false;
    return o;
}

} // namespace

// Each control set in the dialog reaches the designer on OK, is written to the settings store
// when the window closes, and is shown again by the dialog of a window opened afterwards.
TEST(DesignerOptionsDialog, EveryControlRoundTripsThroughTheSettings)
{
    struct Case {
        const char* control;
        const char* text; // typed into an edit; none: the box or button is clicked
        std::function<bool(const TfrxDesignerOptions&)> reached;
    };
    const std::vector<Case> cases = {
        {"InchesRB", nullptr, [](auto& o) { return o.Units == 1; }},
        {"CME", "0,25", [](auto& o) { return o.Grid[0] == 0.25; }},
        {"InchesE", "0.5", [](auto& o) { return o.Grid[1] == 0.5; }},
        {"PixelsE", "8", [](auto& o) { return o.Grid[2] == 8; }},
        {"DialogFormE", "6", [](auto& o) { return o.Grid[3] == 6; }},
        {"ShowGridCB", nullptr, [](auto& o) { return !o.ShowGrid; }},
        {"AlignGridCB", nullptr, [](auto& o) { return !o.GridAlign; }},
        {"CodeFontCB", "Times New Roman", [](auto& o) { return o.ScriptFontName == "Times New Roman"; }},
        {"CodeSizeCB", "12", [](auto& o) { return o.ScriptFontSize == 12; }},
        {"MemoFontCB", "Courier New", [](auto& o) { return o.MemoFontName == "Courier New"; }},
        {"MemoSizeCB", "14", [](auto& o) { return o.MemoFontSize == 14; }},
        {"ObjectFontCB", nullptr, [](auto& o) { return !o.UseObjectFont; }},
        {"WorkspaceB", nullptr, [](auto& o) { return o.WorkspaceColor == 0x00C0FF; }},
        {"ToolsB", nullptr, [](auto& o) { return o.ToolsColor == 0x808000; }},
        {"LCDCB", nullptr, [](auto& o) { return o.GridLCD; }},
        {"EditAfterInsertCB", nullptr, [](auto& o) { return !o.EditAfterInsert; }},
        {"FreeBandsCB", nullptr, [](auto& o) { return o.FreeBands; }},
        {"GapE", "9", [](auto& o) { return o.BandsGap == 9; }},
        {"BandCaptionsCB", nullptr, [](auto& o) { return !o.ShowBandCaptions; }},
        {"DropFieldsCB", nullptr, [](auto& o) { return !o.DropFields; }},
        {"StartupCB", nullptr, [](auto& o) { return !o.ShowStartup; }},
    };
    TfrxDesigner component; // standalone: the startup switch is offered
    component.SetStandalone(true);
    TDesignerWindowFixture f;
    dialogtest::TDialogMessages messages;
    OptionsColorAnswers colors({0x00C0FF, 0x808000});
    TfrxDesignerForm& w = f.Open();
    ASSERT_EQ(w.Options(), TfrxDesignerForm::DefaultOptions());

    TfrxDesignerOptions reached;
    // The dialog goes before the window does.
    {
        TfrxOptionsEditor dialog(&w);
        AnswerNextModal("frxOptionsEditor", [&](QWidget&) {
            for (const Case& c : cases) {
                auto* control = dialog.findChild<QWidget*>(c.control);
                ASSERT_NE(control, nullptr) << c.control;
                EXPECT_TRUE(control->isVisible()) << c.control;
                if (c.text)
                    dialogtest::TypeInto(dialog, control, c.text);
                else
                    ClickControl(control);
            }
            dialogtest::DialogShot(dialog, "options_changed.png");
            ClickControl(dialog.OkB);
        });
        ASSERT_TRUE(dialog.Execute());
        EXPECT_TRUE(messages.texts.empty());
        reached = w.Options();
        for (const Case& c : cases)
            EXPECT_TRUE(c.reached(reached)) << c.control;
        EXPECT_EQ(w.Units(), 1);
        EXPECT_EQ(w.CodeEditor()->TextFont().family(), "Times New Roman");
        EXPECT_EQ(w.CodeEditor()->TextFont().pointSize(), 12);
    }

    // Written when the window closes, read by the next one, shown by its dialog.
    f.CloseWindow();
    TfrxDesignerForm& again = f.Open();
    EXPECT_EQ(again.Options(), reached);
    TfrxOptionsEditor second(&again);
    AnswerNextModal("frxOptionsEditor", [&](QWidget&) {
        EXPECT_TRUE(second.InchesRB->isChecked());
        EXPECT_EQ(second.CME->text(), "0,25");
        EXPECT_EQ(second.InchesE->text(), "0,5");
        EXPECT_EQ(second.GapE->text(), "9");
        EXPECT_EQ(second.CodeFontCB->currentText(), "Times New Roman");
        EXPECT_EQ(second.MemoSizeCB->currentText(), "14");
        EXPECT_FALSE(second.StartupCB->isChecked());
        EXPECT_EQ(SamplePixel(second.WorkspaceSample, 80, 10), plat::ToQColor(0x00C0FF).rgb());
        ClickControl(second.OkB);
    });
    ASSERT_TRUE(second.Execute());
    EXPECT_EQ(again.Options(), reached);
}

// Restore defaults fills the controls with the defaults, which the user sees; Cancel still
// changes nothing; OK restores the default layout and writes them.
TEST(DesignerOptionsDialog, RestoreDefaultsShowsTheDefaultsBeforeOkWritesThem)
{
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = f.Open();
    w.SetOptions(OtherOptions(), true);
    ASSERT_EQ(w.Options(), OtherOptions());

    TfrxOptionsEditor cancelled(&w);
    AnswerNextModal("frxOptionsEditor", [&](QWidget&) {
        EXPECT_EQ(cancelled.GapE->text(), "9");
        ClickControl(cancelled.RestoreDefaultsB);
        EXPECT_TRUE(cancelled.isVisible());
        EXPECT_TRUE(cancelled.CMRB->isChecked());
        EXPECT_EQ(cancelled.CME->text(), "0,1");
        EXPECT_EQ(cancelled.PixelsE->text(), "4");
        EXPECT_EQ(cancelled.DialogFormE->text(), "4");
        EXPECT_EQ(cancelled.GapE->text(), "4");
        EXPECT_EQ(cancelled.CodeFontCB->currentText(), "Courier New");
        EXPECT_EQ(cancelled.MemoFontCB->currentText(), "Arial");
        EXPECT_TRUE(cancelled.ShowGridCB->isChecked());
        EXPECT_TRUE(cancelled.EditAfterInsertCB->isChecked()); // the default layout switches it on
        EXPECT_EQ(SamplePixel(cancelled.ToolsSample, 80, 10), plat::ToQColor(plat::clWindow).rgb());
        dialogtest::DialogShot(cancelled, "options_defaults.png");
        ClickControl(cancelled.CancelB);
    });
    EXPECT_FALSE(cancelled.Execute());
    EXPECT_EQ(w.Options(), OtherOptions());

    TfrxOptionsEditor dialog(&w);
    AnswerNextModal("frxOptionsEditor", [&](QWidget&) {
        ClickControl(dialog.RestoreDefaultsB);
        dialogtest::TypeInto(dialog, dialog.GapE, "5"); // a change after restoring is kept
        ClickControl(dialog.OkB);
    });
    ASSERT_TRUE(dialog.Execute());
    TfrxDesignerOptions expected = TfrxDesignerForm::DefaultOptions();
    expected.BandsGap = 5;
    EXPECT_EQ(w.Options(), expected);
    EXPECT_EQ(w.Units(), 0);
}

// A dialog form in front: the unit controls are disabled, and OK keeps the units and the three
// unit steps; the dialog-form step reaches the workspace. A step of 0 keeps the old step.
TEST(DesignerOptionsDialog, DialogFormKeepsUnitsAndZeroStepsKeepTheOldOnes)
{
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = f.Open();
    auto* dialogPage = new TfrxDialogPage(&f.Report());
    dialogPage->SetName("Dialog1");
    w.ReloadReport();
    w.SetCurrentPage(dialogPage);
    ASSERT_EQ(w.Workspace()->GridKind(), 3);
    const TfrxDesignerOptions before = w.Options();

    TfrxOptionsEditor dialog(&w);
    AnswerNextModal("frxOptionsEditor", [&](QWidget&) {
        for (QWidget* unit : std::initializer_list<QWidget*>{dialog.CMRB, dialog.InchesRB, dialog.PixelsRB, dialog.CME,
                                                             dialog.InchesE, dialog.PixelsE})
            EXPECT_FALSE(unit->isEnabled()) << unit->objectName().toStdString();
        EXPECT_TRUE(dialog.DialogFormE->isEnabled());
        dialog.PixelsRB->setChecked(true); // even so: disabled controls are not written
        dialog.CME->setText("2");
        dialogtest::TypeInto(dialog, dialog.DialogFormE, "8");
        dialogtest::DialogShot(dialog, "options_dialog_form.png");
        ClickControl(dialog.OkB);
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(w.Options().Units, before.Units);
    EXPECT_EQ(w.GridStep(0), before.Grid[0]);
    EXPECT_EQ(w.GridStep(3), 8);
    EXPECT_EQ(w.Workspace()->GridX, 8);
    EXPECT_EQ(w.Workspace()->GridY, 8);

    TfrxOptionsEditor zero(&w);
    AnswerNextModal("frxOptionsEditor", [&](QWidget&) {
        dialogtest::TypeInto(zero, zero.DialogFormE, "0");
        ClickControl(zero.OkB);
    });
    ASSERT_TRUE(zero.Execute());
    EXPECT_EQ(w.GridStep(3), 8);

    w.SetCurrentPage(f.Report().GetPage(1));
    TfrxOptionsEditor onReport(&w);
    AnswerNextModal("frxOptionsEditor", [&](QWidget&) {
        EXPECT_TRUE(onReport.CME->isEnabled());
        dialogtest::TypeInto(onReport, onReport.CME, "0");
        dialogtest::TypeInto(onReport, onReport.PixelsE, "-3");
        ClickControl(onReport.OkB);
    });
    ASSERT_TRUE(onReport.Execute());
    EXPECT_EQ(w.GridStep(0), before.Grid[0]);
    EXPECT_EQ(w.GridStep(2), before.Grid[2]);
}

// Bad numbers: the first is named and takes the focus, the dialog stays open and nothing is
// written (not even the switches before it); Cancel after a changed colour changes nothing.
TEST(DesignerOptionsDialog, BadNumbersAreNamedAndCancelChangesNothing)
{
    TDesignerWindowFixture f;
    dialogtest::TDialogMessages messages;
    OptionsColorAnswers colors({0x0000FF});
    TfrxDesignerForm& w = f.Open();
    const TfrxDesignerOptions before = w.Options();

    TfrxOptionsEditor dialog(&w);
    std::vector<bool> stayedOpen;
    AnswerNextModal("frxOptionsEditor", [&](QWidget&) {
        ClickControl(dialog.ShowGridCB);
        ClickControl(dialog.WorkspaceB);
        EXPECT_EQ(SamplePixel(dialog.WorkspaceSample, 80, 10), qRgb(0xFF, 0, 0));
        EXPECT_EQ(SamplePixel(dialog.WorkspaceSample, 0, 0), qRgb(0x80, 0x80, 0x80));
        EXPECT_EQ(SamplePixel(dialog.WorkspaceSample, 160, 20), qRgb(0x80, 0x80, 0x80));
        dialogtest::TypeInto(dialog, dialog.CME, "x");
        dialogtest::TypeInto(dialog, dialog.GapE, "1,5");
        dialogtest::TypeInto(dialog, dialog.CodeSizeCB, "duzy");
        ClickControl(dialog.OkB);
        stayedOpen.push_back(dialog.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), dialog.CME);
        dialogtest::TypeInto(dialog, dialog.CME, "0,2");
        ClickControl(dialog.OkB);
        stayedOpen.push_back(dialog.isVisible());
        dialogtest::TypeInto(dialog, dialog.GapE, "6");
        ClickControl(dialog.OkB);
        stayedOpen.push_back(dialog.isVisible());
        dialogtest::DialogShot(dialog, "options_bad_number.png");
        ClickControl(dialog.CancelB);
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(stayedOpen, std::vector<bool>({true, true, true}));
    ASSERT_EQ(messages.texts.size(), 3u);
    EXPECT_NE(messages.texts[0].find("\"Centimeters\""), std::string::npos) << messages.texts[0];
    EXPECT_NE(messages.texts[1].find("\"Gap between bands\""), std::string::npos) << messages.texts[1];
    EXPECT_NE(messages.texts[2].find("\"Size\""), std::string::npos) << messages.texts[2];
    EXPECT_EQ(w.Options(), before);
}

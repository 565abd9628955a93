// The text preview's and text designer's modal windows under a real X server with openbox and a
// Polish keyboard (see xvfb_rerun.h), opened as a user opens them (F9, the tool bar, the main
// menu): each waits over its window, offers neither minimising nor maximising, and stands on the
// screen again with its window after the window manager was asked to minimise it; the window
// hears clicks and keys once it is closed. The text preview's find dialog stays in front, off
// each match, until it is closed, and its "not found" box waits over it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "auxreport/core/util/messages.h"
#include "auxreport/core/util/settings_store.h"
#include "auxreport/designer/custom_designer_box.h"
#include "auxreport/designer/objects_props_form.h"
#include "auxreport/preview/find_dialog.h"
#include "auxreport/textui/tx_designer_form.h"
#include "auxreport/textui/tx_designer_panel.h"
#include "auxreport/textui/tx_preview_box.h"
#include "auxreport/textui/tx_preview_form.h"
#include "auxreport/textui/tx_preview_panel.h"
#include "platform/printing/printers.h"
#include "support/focus_keys.h"
#include "support/modal_answer.h"
#include "support/temp_dir.h"
#include "support/x_frame_offer.h"
#include "support/x_modal_windows.h"
#include "support/x_window.h"
#include "textui_fixture.h"
#include "txdesigner_fixture.h"

using namespace auxreport;
using namespace testsupport;

namespace {

// Types the text into the focused widget as the Polish keyboard gives it: each letter its own key
// with its text (ś with AltGr is the key of Ś).
void TypePolish(QWidget& window, const QString& text)
{
    for (const QChar c : text) {
        QWidget* target = QApplication::focusWidget();
        QTest::sendKeyEvent(QTest::Click, target && target->window() == &window ? target : &window,
                            Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
    QApplication::processEvents();
}

class TextPreviewUnderX : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!UnderX())
            GTEST_SKIP() << "needs an X server";
        InitTextUiTests();
        prSetIniFileName(dir.file("pr.ini"));
        FillPolishReport(report);
        report.PreviewPreparedReport(false);
        form = qobject_cast<TprTxPreviewForm*>(report.PreviewForm());
        ASSERT_TRUE(form);
        form->SetBounds(80, 60, 700, 520);
        SettledBounds(*form);
        QApplication::setActiveWindow(form);
        Box()->setFocus();
    }
    void TearDown() override
    {
        if (form)
            form->Close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        prSetIniFileName({});
    }
    TprTxPreviewPanel* Panel() const { return form->Preview(); }
    TprTxPreviewBox* Box() const { return Panel()->Box(); }

    TempDir dir;
    TprTxReport report;
    QPointer<TprTxPreviewForm> form;
};

} // namespace

TEST_F(TextPreviewUnderX, EachModalWindowWaitsOverThePreviewAndCannotBeLost)
{
    ExpectModalWindowsKeptOver(*form, *Box(),
                               {{"print"}, {"export", form->Action("aExportToTXT")}, {"font", form->Action("aProperties")}});
}

// Ctrl+F, a word typed and Enter: the match is shown and the dialog stays in front, off it;
// Enter again finds the next match; a word the report lacks brings "not found" over the dialog;
// Escape closes the dialog, and the preview has the keys again.
TEST_F(TextPreviewUnderX, TheFindDialogStaysInFrontOffEachMatch)
{
    KeyToFocus(*form, Qt::Key_F, Qt::ControlModifier);
    TprPreviewFindForm* find = Panel()->FindForm();
    ASSERT_NE(find, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(find, 10000));
    EXPECT_FALSE(find->isModal());
    EXPECT_EQ(XTransientFor(*find), XId(*form));
    ExpectNoMinimiseOffered(*find, "find");
    QApplication::setActiveWindow(find);
    ASSERT_EQ(QApplication::focusWidget(), find->findChild<QLineEdit*>("EDText"));
    TypePolish(*find, "ścienn");
    // The match on screen, in the box's cells.
    auto matchOnScreen = [&] {
        const QRect cells = Box()->CellsToClientRect(Box()->FoundRect());
        return QRect(Box()->viewport()->mapToGlobal(cells.topLeft()), cells.size());
    };
    const struct {
        const char* shot;
        int line;
    } matches[] = {{"first_match", 11}, {"second_match", 20}};
    for (const auto& match : matches) {
        SCOPED_TRACE(match.shot);
        KeyToFocus(*find, Qt::Key_Return);
        ASSERT_TRUE(Panel()->HasFoundText());
        EXPECT_EQ(Box()->FoundRect().Top, match.line);
        ASSERT_TRUE(find->isVisible()) << "the dialog closed after a match";
        const QRect shown = SettledBounds(*find);
        EXPECT_FALSE(shown.intersects(matchOnScreen())) << "the dialog covers the match";
        (void)QTest::qWaitFor([&] { return XAbove(*find, *form); }, 10000);
        EXPECT_TRUE(XAbove(*find, *form)) << "the dialog went under the preview";
        EXPECT_TRUE(SaveShot(SteadyScreen(), QString(match.shot) + "_screen.png"));
    }
    QLineEdit* text = find->findChild<QLineEdit*>("EDText");
    text->selectAll();
    TypeToFocus(*find, "nieobecne");
    EXPECT_TRUE(MessageBoxKeptOver(*find, "Text \"nieobecne\" not found", "not_found",
                                   [&] { KeyToFocus(*find, Qt::Key_Return); }));
    ASSERT_TRUE(find->isVisible());
    EXPECT_FALSE(Panel()->HasFoundText());
    QApplication::setActiveWindow(find);
    text->setFocus();
    KeyToFocus(*find, Qt::Key_Escape);
    EXPECT_FALSE(find->isVisible());
    ASSERT_TRUE(form && form->isVisible());
    EXPECT_TRUE(HearsAClickAndAKey(*form, *Box())) << "the preview stays deaf";
    // Open when the preview closes, it goes with it.
    QApplication::setActiveWindow(form);
    Box()->setFocus();
    KeyToFocus(*form, Qt::Key_F, Qt::ControlModifier);
    QPointer<QWidget> open = Panel()->FindForm();
    ASSERT_TRUE(open && open->isVisible());
    form->Close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!open || !open->isVisible());
}

TEST(TextDesignerUnderX, EachModalWindowWaitsOverTheDesignerAndCannotBeLost)
{
    if (!UnderX())
        GTEST_SKIP() << "needs an X server";
    InitTextUiTests();
    TxDesignerHost host;
    BuildPolishTemplate(host.Report);
    // Without the detail band, which has no data set to run over: F9 prepares the report and asks.
    delete host.Report.FindComponent("Detail");
    host.Report.SetTemplateModified(false);
    TempDir printed;
    plat::SetVirtualPrinterDir(printed.path());
    host.Design();
    ASSERT_TRUE(host.Form);
    host.Form->SetBounds(80, 60, 860, 640);
    SettledBounds(*host.Form);
    auto action = [&](const char* name) { return host.Form->Action(name); };
    ExpectModalWindowsKeptOver(*host.Form, *host.Panel()->DesignerBox(),
                               {{"print"},
                                {"report_params", action("aReportParams")},
                                {"page_params", action("aPageParams")},
                                {"groups", action("aGroups")},
                                {"aggregate_values", action("aFunc")},
                                {"variables", action("aVariables")},
                                {"options", action("aOptions")}});
    plat::SetVirtualPrinterDir("");

    // The DOS memo editor, from the properties window of a memo: over that window.
    auto* memo = qobject_cast<TprDesignComponent*>(host.Report.FindComponent("Naglowek"));
    ASSERT_NE(memo, nullptr);
    QApplication::setActiveWindow(host.Form);
    host.Click(host.Middle(memo));
    ASSERT_EQ(host.Panel()->GetSelectedCount(), 1);
    KeyToFocus(*host.Form, Qt::Key_Return, Qt::AltModifier);
    QWidget* props = host.Panel()->ObjectsPropsForm();
    ASSERT_NE(props, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(props, 10000));
    auto* lines = props->findChild<QPushButton*>("bLinesEditor");
    ASSERT_NE(lines, nullptr);
    QApplication::setActiveWindow(props);
    EXPECT_TRUE(ModalWindowKeptOver(*props, "memo_lines", [&] { QTest::mouseClick(lines, Qt::LeftButton); }));
    EXPECT_TRUE(XStandsOnScreen(*props));
    EXPECT_TRUE(XStandsOnScreen(*host.Form));
}

TEST(TextWindowsModalUnderXvfb, UnderXvfbWithOpenboxAndAPolishKeyboard)
{
    XDisplayOptions options;
    options.keyboardLayout = "pl";
    const XvfbRerun run = RerunUnderXvfb("TextPreviewUnderX.*:TextDesignerUnderX.*", 3, 300000, options);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}

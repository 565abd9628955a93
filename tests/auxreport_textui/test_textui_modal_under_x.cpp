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
#include <QTest>

#include "auxreport/core/util/messages.h"
#include "auxreport/core/util/settings_store.h"
#include "auxreport/designer/custom_designer_box.h"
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

struct TModalRow {
    const char* what;
    const char* action; // none: F9 on the window's view
};

// Opens every window of the rows over `window` and checks it; the view then hears a click and a
// key.
void CheckModalWindows(plat::TForm& window, QWidget& view, const std::function<QAction*(const char*)>& action,
                       std::initializer_list<TModalRow> rows)
{
    for (const TModalRow& row : rows) {
        SCOPED_TRACE(row.what);
        QApplication::setActiveWindow(&window);
        view.setFocus();
        EXPECT_TRUE(ModalWindowKeptOver(window, row.what, [&] {
            if (row.action)
                ClickAction(window, *action(row.action));
            else
                KeyToFocus(window, Qt::Key_F9);
        })) << "no modal window came, or it stayed";
        EXPECT_TRUE(XStandsOnScreen(window));
        EXPECT_TRUE(HearsAClickAndAKey(window, view)) << "the window stays deaf";
    }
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
    CheckModalWindows(*form, *Box(), [&](const char* name) { return form->Action(name); },
                      {{"print", nullptr}, {"export", "aExportToTXT"}, {"font", "aProperties"}});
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
    CheckModalWindows(*host.Form, *host.Panel()->DesignerBox(), [&](const char* name) { return host.Form->Action(name); },
                      {{"print", nullptr},
                       {"report_params", "aReportParams"},
                       {"page_params", "aPageParams"},
                       {"groups", "aGroups"},
                       {"aggregate_values", "aFunc"},
                       {"variables", "aVariables"},
                       {"options", "aOptions"}});
    plat::SetVirtualPrinterDir("");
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

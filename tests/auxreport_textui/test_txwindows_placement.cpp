// The text report's windows under a real X server with a window manager (Xvfb + openbox, see
// xvfb_rerun.h): the text designer and the text preview keep one place and size over three
// opens; the memo editor's expression builder opens over and above the properties window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "auxreport/designer/format_expression_form.h"
#include "auxreport/designer/objects_props_form.h"
#include "auxreport/textui/tx_memo_editor.h"
#include "auxreport/textui/tx_preview_form.h"
#include "auxreport/core/util/settings_store.h"
#include "support/modal_answer.h"
#include "support/screens.h"
#include "support/x_window.h"
#include "support/x_window_props.h"
#include "support/xvfb_rerun.h"
#include "textui_fixture.h"
#include "txdesigner_fixture.h"
#include "txeditors_fixture.h"

using namespace auxreport;

using testsupport::SettledBounds;
using testsupport::UnderX;
using testsupport::WholeOnScreen;

TEST(TxWindowsPlacement, TheTextDesignerKeepsOnePlaceAndSizeOverThreeOpens)
{
    if (!UnderX())
        GTEST_SKIP() << "needs an X server";
    testsupport::TxDesignerHost host;
    testsupport::BuildPolishTemplate(host.Report);
    std::vector<QRect> seen;
    for (int open = 1; open <= 3; ++open) {
        host.Design();
        ASSERT_NE(host.Form, nullptr);
        seen.push_back(SettledBounds(*host.Form));
        EXPECT_TRUE(WholeOnScreen(*host.Form)) << "open " << open;
        if (open == 3)
            testsupport::SaveShot(QApplication::primaryScreen()->grabWindow(0).toImage(), "third_open.png");
        ASSERT_TRUE(host.CloseWindow());
    }
    EXPECT_EQ(seen[1], seen[0]) << testsupport::WindowManagerOfThisRun();
    EXPECT_EQ(seen[2], seen[0]) << testsupport::WindowManagerOfThisRun();
}

TEST(TxWindowsPlacement, TheTextPreviewKeepsOnePlaceAndSizeOverThreeOpens)
{
    if (!UnderX())
        GTEST_SKIP() << "needs an X server";
    testsupport::InitTextUiTests();
    testsupport::TempDir dir;
    auxreport::prSetIniFileName(dir.file("pr.ini"));
    TprTxReport report;
    testsupport::FillPolishReport(report);
    std::vector<QRect> seen;
    for (int open = 1; open <= 3; ++open) {
        report.PreviewPreparedReport(false);
        QPointer<TprTxPreviewForm> form = qobject_cast<TprTxPreviewForm*>(report.PreviewForm());
        ASSERT_NE(form, nullptr);
        seen.push_back(SettledBounds(*form));
        EXPECT_TRUE(WholeOnScreen(*form)) << "open " << open;
        if (open == 3)
            testsupport::SaveShot(QApplication::primaryScreen()->grabWindow(0).toImage(), "third_open.png");
        form->Close();
        (void)QTest::qWaitFor(
            [&] {
                QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return form.isNull();
            },
            10000);
        ASSERT_TRUE(form.isNull());
    }
    auxreport::prSetIniFileName({});
    EXPECT_EQ(seen[1], seen[0]) << testsupport::WindowManagerOfThisRun();
    EXPECT_EQ(seen[2], seen[0]) << testsupport::WindowManagerOfThisRun();
}

TEST(TxWindowsPlacement, TheMemoEditorsExpressionBuilderOpensOverAndAboveThePropertiesWindow)
{
    if (!UnderX())
        GTEST_SKIP() << "needs an X server";
    txedtest::EditorHost host;
    host.Window->show();
    TprTxMemoObj* memo = host.AddMemo("Łódź", 1, 1, 20, 3);
    host.Select({memo});
    auto* editor = host.Editor<TprTxMemoEditorForm>();
    ASSERT_NE(editor, nullptr);
    auto* props = qobject_cast<plat::TForm*>(editor->window());
    ASSERT_NE(props, nullptr);
    SettledBounds(*props);
    EXPECT_TRUE(WholeOnScreen(*props));
    auto* button = editor->findChild<QPushButton*>("bDBFieldName");
    ASSERT_NE(button, nullptr);
    bool checked = false;
    testsupport::AnswerModalsOf<TprFormatExpressionForm>([&](TprFormatExpressionForm& builder) {
        if (!builder.windowHandle() || !builder.windowHandle()->isExposed())
            return false;
        SettledBounds(builder);
        (void)QTest::qWaitFor([&] { return testsupport::XAbove(builder, *props); }, 10000);
        EXPECT_TRUE(testsupport::XAbove(builder, *props)) << "the builder is hidden under the properties window";
        EXPECT_EQ(testsupport::XTransientFor(builder), testsupport::XId(*props));
        EXPECT_TRUE(WholeOnScreen(builder));
        testsupport::SaveShot(QApplication::primaryScreen()->grabWindow(0).toImage(), "builder_over_props.png");
        checked = true;
        builder.Close();
        return true;
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(checked);
}

TEST(TxWindowsPlacementUnderX, UnderXvfbWithOpenbox)
{
    const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb("TxWindowsPlacement.*", 3);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}

TEST(TxWindowsPlacementUnderX, ThreeOpensUnderXvfbWithoutAWindowManager)
{
    testsupport::XDisplayOptions bare;
    bare.windowManager = false;
    const testsupport::XvfbRerun run =
        testsupport::RerunUnderXvfb("TxWindowsPlacement.TheText*", 2, 240000, bare);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}

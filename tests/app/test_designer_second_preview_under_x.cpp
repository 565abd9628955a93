// A template whose script shows a second report in a window of its own, run by the designer's
// Ctrl+P where "Edycja wydruku" opens the designer (modal over the register's window), under a real
// X server with openbox (see xvfb_rerun.h): after each of three Previews the second report's
// preview, shown while two modal windows waited, is a window the user reaches (the window manager
// activates it and its clicks and keys reach it) and closes through the window manager; none is
// left behind, and the designer answers again.
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "designer_register_support.h"
#include "report/core/xml/xml_escape.h"
#include "support/focus_keys.h"
#include "support/list_report.h"
#include "support/open_previews.h"
#include "support/report_preparation.h"
#include "support/screens.h"
#include "support/second_reports.h"
#include "support/x_close.h"
#include "support/x_frame_offer.h"
#include "support/x_requests.h"
#include "support/x_window_props.h"
#include "support/xvfb_rerun.h"

using namespace dicttest;

namespace {

using DesignerSecondPreviewUnderX = DesignerFromRegisterX;

// The document template's script, its own handler kept, with a main block that shows the file in
// a window of its own.
std::string ShowingInAWindowOfItsOwn(const std::string& file)
{
    return "var R: TfrxReport;\r\n\r\n"
           "procedure Child1OnBeforePrint(Sender: TfrxComponent);\r\n"
           "begin\r\n"
           "  Child1.Visible := Trim(<frxDok.\"Opis\">) <> '';\r\n"
           "end;\r\n\r\n"
           "begin\r\n"
           "  R := TfrxReport.Create(nil);\r\n"
           "  R.LoadFromFile('" + file + "');\r\n"
           "  R.PreviewOptions.Modal := False;\r\n"
           "  R.ShowReport;\r\n"
           "end.";
}

// The previews of another report than the one given, open on the screen.
std::vector<report::TfrxPreviewForm*> OtherPreviews(const report::TfrxReport* own)
{
    std::vector<report::TfrxPreviewForm*> others;
    for (report::TfrxPreviewForm* form : testsupport::OpenPreviews())
        if (form->Report() != own)
            others.push_back(form);
    return others;
}

} // namespace

TEST_F(DesignerSecondPreviewUnderX, TheSecondReportsWindowIsReachedAndClosedAfterEachPreview)
{
    const std::string second = printed_.file("druga.zu3");
    testsupport::SaveListTemplate(second, "Druga [Line]", 3, "PascalScript", "begin\nend.");
    const std::string copy = printed_.file("Dok.zu3");
    app::TfZestawienia* summaries = OpenDocumentTemplateCopy(copy);
    ASSERT_NE(summaries, nullptr);
    {
        // The script written into the copy's text, the rest of it as it stands.
        QFile file(QString::fromStdString(copy));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        std::string text = file.readAll().toStdString();
        file.close();
        const size_t from = text.find(" ScriptText.Text=\""), to = text.find('"', from + 18);
        ASSERT_NE(from, std::string::npos);
        text.replace(from, to + 1 - from, report::frxXMLAttribute("ScriptText.Text", ShowingInAWindowOfItsOwn(second)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.data(), qint64(text.size()));
    }
    summaries->kZamknij->setChecked(false); // the window stays for "Edycja wydruku"

    // The designer's own preview is closed once its pages are made and the second report's
    // preview stands made beside it (looked at again and again: a wait here would hold up the run
    // it waits for, which lets the event loop in).
    int ownShown = 0;
    UsePreviewWindows([&](report::TfrxPreviewForm* form) {
        WhenPagesMade(form, [&, form] {
            if (!(form->FormState() & plat::fsModal))
                return;
            auto* look = new QTimer(form);
            QObject::connect(look, &QTimer::timeout, form, [&, form, look] {
                const std::vector<report::TfrxPreviewForm*> others = OtherPreviews(form->Report());
                if (others.size() != 1 || !testsupport::PreparationOver(*others.front()->Report()) ||
                    others.front()->Preview()->Running())
                    return;
                look->stop();
                ++ownShown;
                form->CancelB->click();
            });
            look->start(20);
        });
    });

    Design(*summaries, [&](report::TfrxDesignerForm& w) {
        for (int run = 1; run <= 3; ++run) {
            SCOPED_TRACE("Preview " + std::to_string(run));
            ClickPage(w);
            testsupport::KeyToFocus(w, Qt::Key_P, Qt::ControlModifier); // returns once the preview closed
            ASSERT_EQ(ownShown, run) << "the designer's preview did not come";
            const std::vector<report::TfrxPreviewForm*> others = OtherPreviews(w.Report());
            ASSERT_EQ(others.size(), 1u) << "windows of second reports left open";
            QPointer<report::TfrxPreviewForm> shown(others.front());
            ASSERT_TRUE(QTest::qWaitForWindowExposed(shown.data(), 10000));
            // A window of its own on the screen: the window manager neither keeps it over the
            // designer nor hides it with the designer.
            EXPECT_EQ(testsupport::XTransientFor(*shown), 0ul);
            // The user brings it to the front (a click on its button in a panel does the same).
            ASSERT_TRUE(testsupport::XAskToActivate(testsupport::XId(*shown)));
            EXPECT_TRUE(QTest::qWaitForWindowActive(shown.data(), 10000)) << "the window manager cannot activate it";
            EXPECT_TRUE(testsupport::HearsAClickAndAKey(*shown, *shown->Preview())) << "clicks and keys do not reach it";
            const QImage before = testsupport::WindowShot(*shown);
            testsupport::SaveShot(testsupport::SteadyScreen(), QString("second_preview_%1_screen.png").arg(run));
            EXPECT_GT(testsupport::DistinctColours(before), 3) << "the second report's page is not shown";
            testsupport::KeyToFocus(*shown, Qt::Key_Q); // a key it does not take
            ASSERT_TRUE(shown);
            EXPECT_TRUE(shown->isVisible());
            // Closed as the window manager's close button closes it.
            ASSERT_TRUE(testsupport::XCloseByWindowManager(*shown));
            EXPECT_TRUE(QTest::qWaitFor([&] { return !shown || !shown->isVisible(); }, 10000))
                << "the window manager cannot close it";
            EXPECT_TRUE(testsupport::XStandsOnScreen(w));
        }
        EXPECT_TRUE(OtherPreviews(w.Report()).empty()) << "windows of second reports piled up";
        ClickPage(w);
        EXPECT_TRUE(testsupport::HearsAClickAndAKey(w, *w.Workspace())) << "the designer stays deaf";
    });
    EXPECT_TRUE(OtherPreviews(nullptr).empty());
    EXPECT_TRUE(main_->isEnabled());
}

TEST(DesignerSecondPreviewWindowManager, UnderXvfbWithOpenbox)
{
    const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb("DesignerSecondPreviewUnderX.*", 1);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}

// A click on a text object in the preview whose handler lets the window system in, while the
// preview window is closed (by the user, or by a timer of the program): the window stays until
// the click has been handled, then goes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <string>

#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/core/model/views/view.h"
#include "report/core/preview/preview.h"
#include "report/core/preview/preview_form.h"
#include "report/core/preview/preview_workspace.h"
#include "report/core/startup.h"
#include "support/hostile_scripts.h"
#include "support/open_previews.h"
#include "support/report_preparation.h"
#include "support/script_languages.h"
#include "support/second_reports.h"

namespace {

// Found by the fuzzer of script sequences: the window closed from inside the handler's
// Application.ProcessMessages was freed there, under the click, which went on with it (use after
// free in the status texts of the click, "member access within address ... which does not point
// to an object of type TfrxPreview"). Each language's handler lets the window system in twice.
TEST(PreviewClickClose, TheWindowClosedWhileTheClickHandlerLetsEventsInGoesOnceTheClickIsHandled)
{
    report::frxStartUp();
    report::frxRegisterPreviewForm();
    for (const char* language : testsupport::kScriptLanguages) {
        SCOPED_TRACE(language);
        report::TfrxReport report;
        testsupport::BuildListReport(
            report, "Wiersz [Line]", 2, language,
            testsupport::ProgramIn(language, "K",
                                   {{"Memo1OnPreviewClick",
                                     "TfrxComponent",
                                     {"Application.ProcessMessages()", "Application.ProcessMessages()"}}},
                                   {}));
        qobject_cast<report::TfrxMemoView*>(report.FindObject("Memo1"))->SetOnPreviewClick("Memo1OnPreviewClick");
        report.PreviewOptions()->SetModal(false);
        report.ShowReport();
        ASSERT_TRUE(testsupport::WaitForPreparation(report));
        const QPointer<report::TfrxPreviewForm> form = dynamic_cast<report::TfrxPreviewForm*>(report.PreviewForm());
        ASSERT_TRUE(form);
        const QPoint at = testsupport::ClickableMemoPoint(*form);
        ASSERT_GE(at.x(), 0);
        int clicks = 0;
        bool shownAfterHandler = false;
        // Called once the script's handler has returned, by the same click.
        report.OnClickObject = [&](report::TfrxView*, Qt::MouseButton, Qt::KeyboardModifiers, bool&) {
            ++clicks;
            shownAfterHandler = !form.isNull() && form->isVisible();
        };
        // The close comes while the handler lets the window system in.
        QTimer::singleShot(0, form.data(), [form] { form->close(); });
        QTest::mouseClick(form->Preview()->Workspace()->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(clicks, 1);
        EXPECT_FALSE(shownAfterHandler); // closed
        EXPECT_FALSE(form.isNull());     // not freed under the click
        for (int turn = 0; turn < 50 && form; ++turn) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_TRUE(form.isNull()); // freed once the click was handled
        report.OnClickObject = nullptr;
    }
}

} // namespace

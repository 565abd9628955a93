// The windows of a report (the banded and the text report's preview and designer) closed, which
// frees them once control is back in the event loop, and asked for again by the report at once,
// as a program that shows a report modally and then leaves it open does: the report opens a new
// window, which stays when the closed one is freed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <functional>

#include "auxreport/core/banded/report.h"
#include "auxreport/core/util/settings_store.h"
#include "auxreport/designer/designer_window.h"
#include "platform/gui/form.h"
#include "support/banded_template.h"
#include "support/modal_answer.h"
#include "support/temp_dir.h"
#include "textui_fixture.h"
#include "txdesigner_fixture.h"

using namespace auxreport;

TEST(ReportWindowsReopened, AWindowClosedAndAskedForAtOnceIsANewOneThatStays)
{
    testsupport::InitTextUiTests();
    prInitDesigner();
    testsupport::TempDir dir;
    prSetIniFileName(dir.file("pr.ini"));
    TprReport banded;
    banded.SetScreenPixelsPerInch(96, 96);
    testsupport::BuildBandedTemplate(banded);
    ASSERT_TRUE(banded.PrepareReport());
    TprTxReport text;
    testsupport::BuildPolishTemplate(text);
    testsupport::FillPolishReport(text);
    using TOpen = std::function<void(bool modal)>;
    using TWindow = std::function<QWidget*()>;
    const struct {
        const char* what;
        TOpen open;
        TWindow window;
    } rows[] = {
        {"banded preview", [&](bool modal) { banded.PreviewPreparedReport(modal); },
         [&] { return banded.PreviewForm(); }},
        {"banded designer", [&](bool modal) { banded.DesignReport(modal); }, [&] { return banded.DesignerForm(); }},
        {"text preview", [&](bool modal) { text.PreviewPreparedReport(modal); }, [&] { return text.PreviewForm(); }},
        {"text designer", [&](bool modal) { text.DesignReport(modal); }, [&] { return text.DesignerForm(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QPointer<QWidget> closed;
        testsupport::AnswerNextModal([&](QWidget& window) {
            closed = &window;
            static_cast<plat::TForm&>(window).Close();
        });
        row.open(true);
        ASSERT_TRUE(closed) << "no modal window came";
        row.open(false);
        QPointer<QWidget> shown = row.window();
        ASSERT_TRUE(shown);
        EXPECT_NE(shown.data(), closed.data()) << "the closed window was shown again";
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(closed.isNull()) << "the closed window was not freed";
        ASSERT_TRUE(shown) << "the window shown was freed";
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(row.window(), shown.data());
        static_cast<plat::TForm*>(shown.data())->Close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(shown.isNull());
        EXPECT_EQ(row.window(), nullptr);
    }
    prSetIniFileName({});
}

// The report library's preview as the clerk and the author see it under a real X server with
// openbox (see xvfb_rerun.h), where the window paints while the report runs: the print of a
// receipt (mode 7, "Tak") and the designer's Ctrl+P, from "Edycja wydruku", each show the page
// once it is made. What the screen shows of the page, once it has stopped changing, is the page
// drawn afresh, and that holds ink (not the blank sheet of a page still being written).
#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "designer_register_support.h"
#include "support/focus_keys.h"
#include "support/screens.h"
#include "support/x_frame_offer.h"
#include "support/xvfb_rerun.h"

using namespace dicttest;

namespace {

class PreviewAfterRunUnderX : public DesignerFromRegisterX {
protected:
    // Each preview the test opens is looked at once its pages are made, then closed.
    void WatchPreviews(const char* what)
    {
        UsePreviewWindows([this, what](report::TfrxPreviewForm* form) {
            WhenPagesMade(form, [this, form, what] {
                ExpectPageShownAsMade(*form, what);
                ++seen_;
                form->CancelB->click();
            });
        });
    }

    // Dark pixels inside the rectangle (the page within its frame).
    static int InkedPixels(const QImage& image, const QRect& inside)
    {
        int inked = 0;
        const QRect area = inside.intersected(image.rect());
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                inked += qGray(image.pixel(x, y)) < 128;
        return inked;
    }

    static void ExpectPageShownAsMade(report::TfrxPreviewForm& form, const std::string& what)
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, 10000)) << what;
        report::TfrxPreviewWorkspace& workspace = *form.Preview()->Workspace();
        QWidget* view = workspace.viewport();
        const plat::TRect r = workspace.ClientPageRect(0);
        const QRect page = QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom)).adjusted(4, 4, -4, -4);
        const QImage screen = testsupport::SteadyScreen()
                                  .copy(QRect(view->mapToGlobal(QPoint(0, 0)), view->size()))
                                  .convertToFormat(QImage::Format_RGB32);
        const QImage fresh = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        testsupport::SaveShot(screen, QString::fromStdString(what + "_screen.png"));
        testsupport::SaveShot(fresh, QString::fromStdString(what + "_drawn_afresh.png"));
        ASSERT_EQ(screen.size(), fresh.size()) << what;
        EXPECT_GT(InkedPixels(fresh, page), 500) << what << ": the page drawn afresh holds no text";
        int differing = 0;
        for (int y = 0; y < fresh.height(); ++y)
            for (int x = 0; x < fresh.width(); ++x)
                differing += screen.pixel(x, y) != fresh.pixel(x, y);
        EXPECT_EQ(differing, 0) << what << ": the screen does not show the page made (ink on the screen "
                                << InkedPixels(screen, page) << " pixels, drawn afresh " << InkedPixels(fresh, page)
                                << ")";
    }

    int seen_ = 0;
};

} // namespace

TEST_F(PreviewAfterRunUnderX, TheReceiptsPrintAndTheDesignersPreviewShowThePageMade)
{
    app::TfZestawienia* summaries = OpenDocumentTemplateCopy(printed_.file("Dok.zu3"));
    ASSERT_NE(summaries, nullptr);
    summaries->kZamknij->setChecked(false); // the window stays for "Edycja wydruku"

    WatchPreviews("receipt_print");
    Run(summaries);
    EXPECT_EQ(seen_, 1) << "no preview of the receipt's print";

    WatchPreviews("designer_preview");
    Design(*summaries, [&](report::TfrxDesignerForm& w) {
        ClickPage(w);
        testsupport::KeyToFocus(w, Qt::Key_P, Qt::ControlModifier); // returns once the preview closed
        EXPECT_TRUE(w.isVisible());
    });
    EXPECT_EQ(seen_, 2) << "no preview of the designer's Ctrl+P";
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
}

TEST(PreviewAfterRunWindowManager, UnderXvfbWithOpenbox)
{
    const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb("PreviewAfterRunUnderX.*", 1);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}

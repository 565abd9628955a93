// Escape or the title bar's close arriving while the objects of a long band are being prepared,
// as a clerk stops a print: the run lets the window system in during the band, not only between
// its rows, and stops at the next object: the rest of the band is neither prepared nor printed,
// and the preview closes. A preparation of the same report started meanwhile (by anything the
// window system or a host does while the run goes on) is refused and leaves the run's pages alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <string>

#include "preview_run_fixture.h"

using namespace report;
using namespace enginetest;
using plat::Variant;

namespace {

constexpr int kCells = 20000;

class BandStop : public TPreviewRunTest {
protected:
    BandStop() : TPreviewRunTest({"N"}, {{Variant(1)}, {Variant(2)}}, "[DS.\"N\"]", true)
    {
        for (int i = 0; i < kCells; ++i)
            AddMemo(data, "Cell" + std::to_string(i), (i % 40) * 18, (i / 40) % 19, 16, 1, "x");
    }

    // Text objects of the band printed on the prepared pages.
    int PrintedCells()
    {
        int cells = 0;
        for (int i = 0; i < r->PreviewPages()->GetCount(); ++i)
            for (const TPlaced& placed : PageObjects(*r->PreviewPages(), i))
                cells += placed.name.starts_with("Cell") ? 1 : 0;
        return cells;
    }
};

bool IsCell(const TfrxComponent* object) { return object->objectName().startsWith("Cell"); }

struct Stop {
    const char* what;
    // Asks the preview to stop, as the window system would deliver it: queued, handled when the
    // run lets the window system in.
    std::function<void(TfrxPreviewForm&)> post;
};

} // namespace

TEST_F(BandStop, EscapeOrTheCloseButtonStopsTheBandAtTheNextObject)
{
    const Stop stops[] = {
        {"Escape", [](TfrxPreviewForm& form) {
             QWidget* focus = QApplication::focusWidget();
             QWidget* target = focus && form.isAncestorOf(focus) ? focus : &form;
             QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
         }},
        {"the title bar's close button", [](TfrxPreviewForm& form) {
             QTimer::singleShot(0, &form, [&form] { form.windowHandle()->close(); });
         }},
    };
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.what);
        // The first text object of the band asks to stop and takes a while to prepare; the
        // objects after it are prepared only while the run goes on.
        int prepared = 0;
        r->OnBeforePrint = [&](TfrxReportComponent* object) {
            if (!IsCell(object) || ++prepared > 1)
                return;
            auto* form = dynamic_cast<TfrxPreviewForm*>(r->PreviewForm());
            ASSERT_NE(form, nullptr);
            stop.post(*form);
            QElapsedTimer slow;
            slow.start();
            while (slow.elapsed() < 25) {
            }
        };
        // A run the stop does not end is ended 20 s later, so that the test fails instead of hanging.
        bool rescued = false;
        QTimer rescue;
        rescue.setSingleShot(true);
        QObject::connect(&rescue, &QTimer::timeout, [&] {
            rescued = true;
            r->SetTerminated(true);
        });
        rescue.start(20000);
        r->ShowReport(true); // returns when the modal preview has closed
        rescue.stop();
        EXPECT_FALSE(rescued);
        EXPECT_TRUE(r->Terminated());
        EXPECT_EQ(r->PreviewForm(), nullptr);
        EXPECT_EQ(prepared, 1) << "objects prepared after the stop";
        EXPECT_EQ(PrintedCells(), 0);
        r->OnBeforePrint = nullptr;
        QApplication::processEvents();
    }
}

TEST(BandStopReentry, APreparationStartedWhileTheReportRunsIsRefused)
{
    TOneMemoList t({"N"}, {{Variant(1)}, {Variant(2)}, {Variant(3)}}, "[DS.\"N\"]");
    int tries = 0;
    bool nested = true;
    t.r->OnBeforePrint = [&](TfrxReportComponent* object) {
        if (object != t.memo || tries++ > 0)
            return;
        nested = t.r->BuildPreparedReport(true);
        t.r->ShowReport(true);
    };
    ASSERT_TRUE(t.r->BuildPreparedReport(true)) << t.Errors();
    EXPECT_FALSE(nested);
    EXPECT_EQ(AllTexts(*t.r->PreviewPages()), "1,2,3");
    EXPECT_EQ(t.r->PreviewForm(), nullptr);
}

// Seeded random runs of keys, clicks and drags over the designer window holding a page of many
// objects, the way a restless user works it: keys to the widget that has the focus, clicks and
// drags on the page and on the inspector's rows, with and without Shift, Ctrl and Alt. After
// every step the window is still there and shows its page or its code, and the inspector lists
// what is selected. A dialog a step opens is closed at once. VUSKAN_RANDOM_STEPS and
// VUSKAN_RANDOM_SEED run longer or other sequences (the seed of a failing run is printed).
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "report/core/model/bands/band.h"
#include "report/core/model/objects/line_view.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/designer/inspector/object_inspector.h"
#include "report/designer/workspace/designer_workspace.h"
#include "report_designer/designer_window_fixture.h"
#include "report_designer/designer_workspace_fixture.h"
#include "support/focus_keys.h"

using namespace report;

namespace {

int EnvNumber(const char* name, int byDefault)
{
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : byDefault;
}

// Closes whatever modal window a step opened, as soon as it shows.
class DialogCloser {
public:
    DialogCloser()
    {
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        timer_.start(10);
    }

private:
    QTimer timer_;
};

void Mouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons,
           Qt::KeyboardModifiers mods)
{
    QMouseEvent event(type, QPointF(p), QPointF(w->mapToGlobal(p)), button, buttons, mods);
    QApplication::sendEvent(w, &event);
}

// A page of a master band and a footer holding rows of text objects, a line and a memo on the
// page itself.
void FillPage(TfrxReport& report)
{
    auto* page = new TfrxReportPage(&report);
    page->SetName("Page1");
    page->SetPaperSize(9);
    auto* master = new TfrxMasterData(page);
    master->SetName("MasterData1");
    master->SetBounds(0, 60, 718, 200);
    auto* footer = new TfrxPageFooter(page);
    footer->SetName("PageFooter1");
    footer->SetBounds(0, 400, 718, 40);
    for (int i = 0; i < 60; ++i) {
        auto* memo = new TfrxMemoView(i < 50 ? static_cast<TfrxComponent*>(master) : footer);
        memo->SetName("Memo" + std::to_string(i + 1));
        memo->SetBounds((i % 10) * 70, (i % 50 / 10) * 22, 66, 20);
        const std::string text = "Poz. " + std::to_string(i);
        memo->SetText(std::u16string(text.begin(), text.end()));
    }
    auto* line = new TfrxLineView(page);
    line->SetName("Line1");
    line->SetBounds(20, 300, 200, 0);
}

struct TStep {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
};

const std::vector<TStep>& Keys()
{
    static const std::vector<TStep> keys = {
        {Qt::Key_Left, {}}, {Qt::Key_Right, {}}, {Qt::Key_Up, {}}, {Qt::Key_Down, {}},
        {Qt::Key_Right, Qt::ControlModifier}, {Qt::Key_Down, Qt::ControlModifier},
        {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier},
        {Qt::Key_Up, Qt::ShiftModifier}, {Qt::Key_Down, Qt::AltModifier}, {Qt::Key_Left, Qt::AltModifier},
        {Qt::Key_Tab, {}}, {Qt::Key_Return, {}}, {Qt::Key_Delete, {}}, {Qt::Key_Escape, {}},
        {Qt::Key_A, Qt::ControlModifier}, {Qt::Key_C, Qt::ControlModifier}, {Qt::Key_V, Qt::ControlModifier},
        {Qt::Key_X, Qt::ControlModifier}, {Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_Y, Qt::ControlModifier},
        {Qt::Key_Q, {}}, {Qt::Key_5, {}}, {Qt::Key_F1, {}}, {Qt::Key_Space, {}}, {Qt::Key_PageDown, {}},
        {Qt::Key_Home, {}},
    };
    return keys;
}

void RunSequence(unsigned seed, int steps)
{
    SCOPED_TRACE("seed " + std::to_string(seed));
    designertest::TDesignerWindowFixture f;
    FillPage(f.Report());
    TfrxDesignerForm& w = f.Open();
    DialogCloser closer;
    std::mt19937 random(seed);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const Qt::KeyboardModifiers mods[] = {Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier,
                                          Qt::AltModifier};
    for (int i = 0; i < steps; ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        QPointer<TDesignerWorkspace> ws = w.Workspace();
        ASSERT_TRUE(ws);
        const QPoint at(pick(std::max(1, std::min(ws->width(), 760))), pick(std::max(1, std::min(ws->height(), 500))));
        const Qt::KeyboardModifiers m = mods[pick(5)];
        switch (pick(6)) {
        case 0:
        case 1: {
            const TStep& k = Keys()[static_cast<size_t>(pick(static_cast<int>(Keys().size())))];
            testsupport::KeyToFocus(w, k.key, k.mods);
            break;
        }
        case 2:
            Mouse(ws, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, m);
            Mouse(ws, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, m);
            Mouse(ws, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, m);
            break;
        case 3: {
            Mouse(ws, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, m);
            Mouse(ws, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, m);
            const QPoint by(pick(81) - 40, pick(81) - 40);
            for (int s = 1; s <= 4; ++s)
                Mouse(ws, QEvent::MouseMove, at + by * s / 4, Qt::NoButton, Qt::LeftButton, m);
            Mouse(ws, QEvent::MouseButtonRelease, at + by, Qt::LeftButton, Qt::NoButton, m);
            break;
        }
        case 4:
            if (QWidget* rows = w.Inspector()->findChild<QWidget*>("PB"); rows && rows->height() > 0) {
                const QPoint p(pick(std::max(1, rows->width())), pick(std::max(1, std::min(rows->height(), 400))));
                QTest::mouseClick(rows, Qt::LeftButton, {}, p);
            }
            break;
        default:
            Mouse(ws, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, m);
            break;
        }
        QApplication::processEvents();
        ASSERT_TRUE(w.isVisible());
        ASSERT_TRUE(w.Page() == nullptr || ws->isVisible());
        if (w.Inspector()->RowCount() > 0) {
            EXPECT_FALSE(w.Inspector()->RowName(0).empty());
        }
    }
    designertest::KeepShot(f.Shot(), QString("designer_random_%1.png").arg(seed));
}

} // namespace

TEST(DesignerWindowRandom, SeededRunsOfKeysClicksAndDragsLeaveAWorkingWindow)
{
    const int steps = EnvNumber("VUSKAN_RANDOM_STEPS", 150);
    const int seed = EnvNumber("VUSKAN_RANDOM_SEED", 0);
    for (unsigned s : seed ? std::vector<unsigned>{static_cast<unsigned>(seed)} : std::vector<unsigned>{1, 2, 3})
        RunSequence(s, steps);
}

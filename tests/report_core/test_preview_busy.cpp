// The preview's commands on its pages while the report is being made again: a click on Save or on
// the Designer button while the report's script runs before its engine, or while "Expand all"
// makes the report again, does nothing (the buttons are disabled until the pages are finished),
// and the buttons work again once they are; the page then shown is the page drawn alone, and keys
// the preview does not handle leave it open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <string>
#include <utility>

#include "platform/gui/file_dialog.h"
#include "preview_run_fixture.h"
#include "report/core/preview/preview.h"
#include "support/screens.h"

using namespace report;
using namespace enginetest;

namespace {

// When the button is clicked: while the script's main block runs (before the engine), or while
// the window makes its report again.
enum class ClickMoment { WhileTheScriptRuns, WhileRefreshing };

struct BusyCase {
    const char* name;
    ClickMoment moment;
    const char* button;
};

// Keys the preview does not handle: a letter, the clipboard keys, help and Tab.
const std::pair<Qt::Key, Qt::KeyboardModifiers> UnhandledKeys[] = {
    {Qt::Key_X, Qt::NoModifier}, {Qt::Key_C, Qt::ControlModifier}, {Qt::Key_A, Qt::ControlModifier},
    {Qt::Key_F1, Qt::NoModifier}, {Qt::Key_Tab, Qt::NoModifier}};

struct BusyClick {
    bool clicked = false;      // the click was made at the moment asked for
    bool enabledThen = true;   // the button was enabled at that moment
    bool commandRan = false;   // its command began while the report was being made
    bool enabledAfter = false; // the button was enabled once the pages were finished
    int mismatch = -2;         // pixels of the page shown then that differ from the page drawn alone
    bool aliveAfterKeys = false; // the window was still shown after keys it does not handle
};

class PreviewBusy : public TPreviewRunTest {
protected:
    PreviewBusy() : TPreviewRunTest({"N"}, NumberedRows(3000), "[DS.\"N\"]", true) {}

    BusyClick ShowAndClick(const BusyCase& c)
    {
        BusyClick seen;
        bool refreshAsked = false, done = false;
        plat::SetFileDialogHook([&](const plat::TFileDialogRequest&) {
            seen.commandRan = seen.commandRan || r->Preparing();
            return plat::TFileChoice{};
        });
        frxSetMessageBoxHook([&](const std::string&, const std::string&, int) {
            seen.commandRan = seen.commandRan || r->Preparing();
            return IDOK;
        });
        const auto unhook = qScopeGuard([] {
            plat::SetFileDialogHook(nullptr);
            frxSetMessageBoxHook([](const std::string&, const std::string&, int) { return IDOK; });
        });
        QTimer poll;
        poll.setInterval(2);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* form = dynamic_cast<TfrxPreviewForm*>(r->PreviewForm());
            if (done || !form || !form->isVisible())
                return;
            auto* button = form->findChild<QToolButton*>(c.button);
            ASSERT_NE(button, nullptr);
            const bool over = !r->PreparationTimer().isActive() && !r->Preparing();
            if (!seen.clicked) {
                const bool scriptRuns = r->Preparing() && !form->Preview()->Running() && r->PreviewPages()->GetCount() == 0;
                const bool refreshing = form->Preview()->Refreshing() && r->PreviewPages()->GetCount() >= 5;
                const bool now = c.moment == ClickMoment::WhileTheScriptRuns ? scriptRuns : refreshing;
                if (now) {
                    seen.clicked = true;
                    seen.enabledThen = button->isEnabled();
                    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
                    testsupport::SaveShot(form->grab().toImage(), "busy.png");
                } else if (c.moment == ClickMoment::WhileRefreshing && over && !refreshAsked &&
                           r->PreviewPages()->GetCount() > 0) {
                    refreshAsked = true;
                    QTimer::singleShot(0, form, [form] { form->ExpandAllClick(); });
                }
                return;
            }
            if (!over)
                return;
            done = true;
            seen.enabledAfter = button->isEnabled();
            seen.mismatch = PageMismatch(*r, *form, "after.png");
            for (const auto& [key, modifiers] : UnhandledKeys)
                if (QWidget* target = QApplication::focusWidget(); target && target->window() == form)
                    QTest::keyClick(target, key, modifiers);
            seen.aliveAfterKeys = r->PreviewForm() == form && form->isVisible();
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && focus->window() == form ? focus : form, Qt::Key_Escape);
        });
        poll.start();
        r->ShowReport(true); // the modal preview returns when it has closed
        poll.stop();
        return seen;
    }
};

} // namespace

TEST_F(PreviewBusy, PageCommandsWaitForTheReportBeingMade)
{
    r->PreviewOptions()->SetAllowEdit(true);
    const BusyCase cases[] = {
        {"Save while the script runs", ClickMoment::WhileTheScriptRuns, "SaveB"},
        {"Designer while the script runs", ClickMoment::WhileTheScriptRuns, "DesignerB"},
        {"Save while refreshing", ClickMoment::WhileRefreshing, "SaveB"},
        {"Designer while refreshing", ClickMoment::WhileRefreshing, "DesignerB"},
    };
    for (const BusyCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetScript("PascalScript", c.moment == ClickMoment::WhileTheScriptRuns
                                      ? "var i: Integer;\nbegin\n  i := 0;\n  while i < 3000000 do\n    i := i + 1;\nend."
                                      : "begin\nend.");
        const BusyClick seen = ShowAndClick(c);
        ASSERT_TRUE(seen.clicked) << "the moment was never seen";
        EXPECT_FALSE(seen.enabledThen);
        EXPECT_FALSE(seen.commandRan);
        EXPECT_TRUE(seen.enabledAfter);
        EXPECT_EQ(seen.mismatch, 0);
        EXPECT_TRUE(seen.aliveAfterKeys);
        EXPECT_EQ(r->PreviewForm(), nullptr);
    }
}

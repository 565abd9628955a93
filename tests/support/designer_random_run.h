#pragma once
// A seeded random run over a designer window of the auxiliary generator (banded or text): the
// design box's keys among the run's, the mouse over the design box, the box's clock stepped per
// action, and afterwards the window alive and its box showing what a full repaint draws.
// VUSKAN_MONKEY_LOG=1 prints every action. Header only: the tests that include it link the
// designer libraries, Qt Widgets and Qt Test.
#include "support/monkey.h"
#include "support/random_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "auxreport/core/util/messages.h"
#include "auxreport/designer/custom_designer_box.h"
#include "auxreport/designer/custom_designer_panel.h"
#include "platform/gui/file_dialog.h"

namespace testsupport {

// The keys of the design box and of the designer windows (besides those of every run).
inline std::vector<SweepKey> DesignBoxKeys()
{
    const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier,
                                alt = Qt::AltModifier;
    std::vector<SweepKey> keys;
    for (Qt::Key arrow : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
        for (Qt::KeyboardModifiers m : {none, shift, ctrl})
            keys.push_back({arrow, m});
    for (const SweepKey& k : std::initializer_list<SweepKey>{
             {Qt::Key_Delete, none}, {Qt::Key_Delete, shift}, {Qt::Key_Delete, ctrl}, {Qt::Key_X, ctrl},
             {Qt::Key_C, ctrl}, {Qt::Key_V, ctrl}, {Qt::Key_Insert, shift}, {Qt::Key_Insert, ctrl},
             {Qt::Key_Return, ctrl}, {Qt::Key_Return, alt}, {Qt::Key_G, ctrl}, {Qt::Key_G, ctrl | alt},
             {Qt::Key_G, ctrl | alt | shift}, {Qt::Key_F, ctrl}, {Qt::Key_PageDown, ctrl}, {Qt::Key_PageUp, ctrl},
             {Qt::Key_PageDown, none}, {Qt::Key_PageUp, none}, {Qt::Key_Home, none}, {Qt::Key_End, none},
             {Qt::Key_A, ctrl}, {Qt::Key_E, ctrl}})
        keys.push_back(k);
    return keys;
}

// While it lives, questions are cancelled (answered Cancel) and file dialogs too.
class DesignerDialogsCancelled {
public:
    DesignerDialogsCancelled() { Cancel(); }
    ~DesignerDialogsCancelled()
    {
        auxreport::prSetMessageBoxHook(nullptr);
        plat::SetFileDialogHook(nullptr);
    }
    DesignerDialogsCancelled(const DesignerDialogsCancelled&) = delete;
    DesignerDialogsCancelled& operator=(const DesignerDialogsCancelled&) = delete;
    static void Cancel()
    {
        auxreport::prSetMessageBoxHook([](const std::string&, const std::string&, int) { return 2; });
        plat::SetFileDialogHook([](const plat::TFileDialogRequest&) { return plat::TFileChoice{}; });
    }
    // The template file opened through the window's own Open command, a changed template
    // dropped (No to the question).
    static void Open(const std::function<void()>& openCommand, const std::string& fileName)
    {
        auxreport::prSetMessageBoxHook([](const std::string&, const std::string&, int) { return 7; });
        plat::SetFileDialogHook([fileName](const plat::TFileDialogRequest&) {
            return plat::TFileChoice{true, QString::fromStdString(fileName), {}};
        });
        openCommand();
        Cancel();
    }
};

// What a run may add to the designer's own: keys sent besides (a key given again is sent more
// often), and a check made after every action.
struct DesignerRunExtras {
    std::vector<SweepKey> Keys;
    std::function<void()> AfterAction;
};

// Runs the seed over the window whose panel the getter gives (nullptr once the window went);
// the box's clock steps 0.4 s an action, so slow second clicks start in-place editing now and
// then. Seconds above 0: actions until that time is up, else the number of actions given.
// Renew, when given, brings the template back every thousand actions.
inline void RunDesignerRandomly(QWidget& window, const std::function<auxreport::TprCustomDesignerPanel*()>& panel,
                                uint32_t seed, int actions, double seconds, std::function<void()> renew = {},
                                const DesignerRunExtras& extras = {})
{
    auto now = std::make_shared<uint32_t>(100000);
    panel()->DesignerBox()->TickCount = [now] { return *now; };
    RandomRunOptions options;
    options.Seed = seed;
    options.Actions = actions;
    options.Seconds = seconds;
    options.Keys = DesignBoxKeys();
    options.Keys.insert(options.Keys.end(), extras.Keys.begin(), extras.Keys.end());
    options.Surface = [panel]() -> QWidget* { return panel() ? panel()->DesignerBox()->viewport() : nullptr; };
    const bool print = qEnvironmentVariableIsSet("VUSKAN_MONKEY_LOG");
    options.Log = [print](const std::string& line) {
        if (print)
            std::cerr << line << std::endl;
    };
    options.AfterAction = [now, check = extras.AfterAction] {
        *now += 400;
        if (check)
            check();
    };
    options.RenewEvery = 1000;
    options.Renew = std::move(renew);
    QPointer<QWidget> alive(&window);
    const int done = RandomRun(window, options).Run();
    ASSERT_TRUE(alive && window.isVisible()) << "seed " << seed << " after " << done << " actions";
    // What the box shows is what it draws afresh.
    auxreport::TprCustomDesignerPanel* p = panel();
    ASSERT_NE(p, nullptr);
    auxreport::TprCustomDesignerBox* box = p->DesignerBox();
    if (p->IsInplaceEditing())
        p->EndInplaceEdit();
    QApplication::processEvents();
    const QImage shown = box->BackingImage();
    box->RepaintAll();
    const QImage fresh = box->BackingImage();
    ASSERT_EQ(fresh.size(), shown.size()) << "seed " << seed;
    int differing = 0;
    for (int y = 0; y < fresh.height(); ++y)
        for (int x = 0; x < fresh.width(); ++x)
            differing += fresh.pixel(x, y) != shown.pixel(x, y);
    EXPECT_EQ(differing, 0) << "seed " << seed << ": pixels shown that a repaint does not draw";
}

// Each seed run for the number of actions on a designer of its own (a class whose Run takes the
// seed, the actions and the seconds).
template <class Designer>
void RunSeeds(std::initializer_list<uint32_t> seeds, int actions)
{
    for (uint32_t seed : seeds) {
        Designer designer;
        designer.Run(seed, actions, 0);
    }
}

// The seed VUSKAN_MONKEY_SEED (else the one given) for VUSKAN_MONKEY_SECONDS (else for the
// number of actions given), as the other random runs of the tests take them.
template <class Designer>
void RunSeedAsked(uint32_t seed, int actions)
{
    const int seconds = qEnvironmentVariableIntValue("VUSKAN_MONKEY_SECONDS");
    Designer designer;
    designer.Run(MonkeySeed(seed), seconds > 0 ? 0 : actions, seconds);
}

} // namespace testsupport

// Runs of Ctrl+arrow steps in the designer window: every key held or tapped leaves the design box
// showing what a repaint of the whole box shows, whether the step was composed from kept images or
// drawn; and keys the box does not handle, sent during a run, leave the window showing the same.
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "auxreport/core/banded/memo.h"
#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/generation/custom_page.h"
#include "auxreport/designer/custom_designer_box.h"
#include "designer_fixture.h"
#include "platform/graphics/colors.h"
#include "support/focus_keys.h"
#include "support/random_steps.h"

using namespace auxreport;

namespace {

// A title band of two memos, coloured (fills, frames, fonts) when asked, then three detail bands
// of plain memos; the last memo of each detail band near the right edge of the view.
void BuildPage(TprReport& report, bool coloured)
{
    report.ClearTemplate();
    TprCustomPage* page = report.InsertPage(0);
    page->SetName("Page1");
    auto band = [&](TprBandType type, int height) {
        auto* b = qobject_cast<TprCustomHBand*>(plat::CreateComponent(TprReport::GetBandClass(type), &report));
        b->SetName(prMakeUniqueComponentName(b));
        b->Height = height;
        b->SetPage(page);
        return b;
    };
    auto memo = [&](TprBand* b, QRect r, const std::string& text) {
        auto* m = new TprMemoObj(&report);
        m->SetName(prMakeUniqueComponentName(m));
        m->SetBand(b);
        m->DRec()->SetRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
        m->DefaultMemoVersion()->Memo.Lines = {text};
        return m->DefaultMemoVersion();
    };
    TprBand* title = band(bthTitle, 60);
    TprMemoObjRecVersion* v = memo(title, QRect(10, 8, 150, 30), "Wykaz sprzętu");
    TprMemoObjRecVersion* w = memo(title, QRect(200, 8, 120, 30), "Przezroczyste");
    if (coloured) {
        v->FillColor = plat::clYellow;
        v->Font().SetColor(plat::clRed);
        for (TprFrameLineData* line : {&v->lBorder, &v->tBorder, &v->rBorder, &v->bBorder}) {
            line->Show = true;
            line->Width = 2;
            line->Color = plat::clBlue;
        }
        w->FillColor = static_cast<int>(plat::clNone);
        w->Font().SetColor(plat::clGreen);
        w->bBorder.Show = true;
        w->bBorder.Color = plat::clRed;
    }
    for (int b = 0; b < 3; ++b) {
        TprBand* detail = band(bthDetail, 40);
        for (int i = 0; i < 4; ++i)
            memo(detail, QRect(10 + i * 110, 4, 100, 28), "Poz. " + std::to_string(b * 4 + i));
        memo(detail, QRect(560, 4, 90, 28), "Kraj " + std::to_string(b));
    }
    page->ArrangeBands();
    report.SetTemplateModified(false);
}

// A key of a run: tapped (pressed and released), or held down for that many presses (the first,
// then releases and presses marked as its repeats), then let go.
struct TStepKey {
    Qt::Key Key;
    int Presses = 0; // 0: a tap
};

struct TMoveCase {
    const char* Name;
    // Sets the window up (grid, scroll) and selects what the run moves, as the user does.
    std::function<void(dsgtest::WindowHost&)> Select;
    // Whether some step is expected to be composed from the kept images.
    bool Composed;
    // The title's memos coloured.
    bool Coloured = true;
};

TprCustomDesignerBox* Box(dsgtest::WindowHost& host)
{
    return host.Panel()->DesignerBox();
}

QPoint CentreOf(dsgtest::WindowHost& host, TprDesignComponent* c)
{
    const plat::TRect r = host.Panel()->GetComponentRect(c);
    return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

std::vector<TprObj*> MemosOf(dsgtest::WindowHost& host, int band)
{
    std::vector<TprObj*> memos;
    for (TprObj* o : host.Panel()->GetActivePage()->Bands().GetItem(band)->Objects())
        memos.push_back(o);
    return memos;
}

// Clicks the memos, the first alone and the others with Shift.
void ClickMemos(dsgtest::WindowHost& host, const std::vector<TprObj*>& memos)
{
    QWidget* surface = Box(host)->viewport();
    for (size_t i = 0; i < memos.size(); ++i)
        testsupport::SendClick(surface, CentreOf(host, memos[i]), i ? Qt::ShiftModifier : Qt::NoModifier);
    QApplication::processEvents();
}

// A rubber band from the empty end of the last band to the top-left corner of the view.
void SelectAll(dsgtest::WindowHost& host)
{
    QWidget* surface = Box(host)->viewport();
    TprCustomPage* page = host.Panel()->GetActivePage();
    const plat::TRect r = host.Panel()->GetComponentRect(page->Bands().GetItem(page->Bands().Count() - 1));
    const QPoint from(r.Right - 5, r.Bottom - 3);
    testsupport::SendMouse(surface, QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton, {});
    testsupport::SendMouse(surface, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, {});
    testsupport::SendMouse(surface, QEvent::MouseMove, QPoint(1, 1), Qt::NoButton, Qt::LeftButton, {});
    testsupport::SendMouse(surface, QEvent::MouseButtonRelease, QPoint(1, 1), Qt::LeftButton, Qt::NoButton, {});
    QApplication::processEvents();
}

void Wheel(QWidget* surface, int delta)
{
    const QPoint at(surface->width() / 2, surface->height() / 2);
    QWheelEvent event(at, surface->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(surface, &event);
    QApplication::processEvents();
}

const std::vector<TStepKey>& StepKeys()
{
    static const std::vector<TStepKey> keys = {
        {Qt::Key_Right}, {Qt::Key_Right}, {Qt::Key_Down, 3}, {Qt::Key_Left}, {Qt::Key_Up, 3},
        // Down and out of the band, into the next one.
        {Qt::Key_Down, 10},
        // Right past the margin the kept images reach, and past the view's right edge.
        {Qt::Key_Right, 70},
        {Qt::Key_Left}, {Qt::Key_Up, 2}, {Qt::Key_Left, 4},
    };
    return keys;
}

struct TRun {
    std::vector<QImage> Shots;
    std::vector<int> Drawn;
    std::vector<std::vector<QRect>> Places;
};

// Opens the page in the window, selects, then sends the keys to the focused widget; after each
// press, repeat and let-go, the box as shown (with the whole box repainted first when afresh).
TRun RunMoves(const TMoveCase& c, bool afresh)
{
    TRun run;
    dsgtest::WindowHost host;
    BuildPage(host.Report, c.Coloured);
    host.Design();
    host.Form->resize(760, 560);
    QApplication::processEvents();
    c.Select(host);
    Box(host)->setFocus();
    QApplication::processEvents();
    auto record = [&] {
        QApplication::processEvents();
        if (afresh)
            Box(host)->RepaintAll();
        run.Shots.push_back(Box(host)->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32));
        run.Drawn.push_back(Box(host)->DrawnCount());
        std::vector<QRect> places;
        for (int b = 0; b < host.Panel()->GetActivePage()->Bands().Count(); ++b)
            for (TprObj* o : MemosOf(host, b))
                places.push_back(plat::ToQRect(host.Panel()->GetComponentRect(o)));
        run.Places.push_back(places);
    };
    auto send = [](QEvent::Type type, Qt::Key key, bool repeat) {
        QKeyEvent event(type, key, Qt::ControlModifier, QString(), repeat);
        QApplication::sendEvent(QApplication::focusWidget(), &event);
    };
    record();
    for (const TStepKey& k : StepKeys()) {
        if (k.Presses == 0) {
            QTest::keyClick(QApplication::focusWidget(), k.Key, Qt::ControlModifier);
            record();
            continue;
        }
        for (int i = 0; i < k.Presses; ++i) {
            if (i > 0)
                send(QEvent::KeyRelease, k.Key, true);
            send(QEvent::KeyPress, k.Key, i > 0);
            record();
        }
        send(QEvent::KeyRelease, k.Key, false);
        record();
    }
    host.Shot(std::string("move_run_") + c.Name + (afresh ? "_full" : "_run"));
    return run;
}

const std::vector<TMoveCase>& MoveCases()
{
    static const std::vector<TMoveCase> cases = {
        {"all", [](dsgtest::WindowHost& host) { SelectAll(host); }, true},
        {"all_grid",
         [](dsgtest::WindowHost& host) {
             host.Panel()->SetShowGrid(true);
             host.Panel()->SetUseGrid(true); // steps of the grid
             SelectAll(host);
         },
         true},
        // Drawn after everything that stays, over few colours.
        {"last_band", [](dsgtest::WindowHost& host) { ClickMemos(host, MemosOf(host, 3)); }, true, false},
        // Memos of later bands stay and are drawn after them: each step is drawn.
        {"first_band", [](dsgtest::WindowHost& host) { ClickMemos(host, MemosOf(host, 1)); }, false},
        // What stays shows the title's colours, more than the layers take: each step is drawn.
        {"colours_beneath",
         [](dsgtest::WindowHost& host) {
             std::vector<TprObj*> memos = MemosOf(host, 2);
             for (TprObj* o : MemosOf(host, 3))
                 memos.push_back(o);
             ClickMemos(host, memos);
         },
         false},
        // The view scrolled down by the wheel until the title's memos are cut at the top edge:
        // what moves is cut, and each step is drawn.
        {"scrolled",
         [](dsgtest::WindowHost& host) {
             SelectAll(host);
             auto top = [&host] { return host.Panel()->GetComponentRect(MemosOf(host, 0).front()).Top; };
             for (int turns = 0; turns < 100 && top() > -14; ++turns)
                 Wheel(Box(host)->viewport(), -120);
             EXPECT_LE(top(), -14);
             EXPECT_GT(top(), -30);
         },
         false},
    };
    return cases;
}

} // namespace

TEST(AuxDesignerMoveRun, EveryStepShowsWhatARepaintOfTheWholeBoxShows)
{
    testsupport::ParkMouse();
    for (const TMoveCase& c : MoveCases()) {
        SCOPED_TRACE(c.Name);
        const TRun steps = RunMoves(c, false);
        const TRun full = RunMoves(c, true);
        ASSERT_EQ(steps.Shots.size(), full.Shots.size());
        EXPECT_EQ(steps.Places, full.Places) << "the same keys move the same memos";
        EXPECT_NE(steps.Places.front(), steps.Places.back()) << "the keys moved something";
        int mismatches = 0;
        for (size_t i = 0; i < steps.Shots.size(); ++i) {
            EXPECT_EQ(steps.Shots[i], full.Shots[i]) << "after key event " << i;
            if (steps.Shots[i] != full.Shots[i] && mismatches++ < 3) {
                testsupport::SaveShot(steps.Shots[i], QString("move_run_%1_%2_run.png").arg(c.Name).arg(i));
                testsupport::SaveShot(full.Shots[i], QString("move_run_%1_%2_full.png").arg(c.Name).arg(i));
            }
        }
        const bool composed = std::find(steps.Drawn.begin(), steps.Drawn.end(), 0) != steps.Drawn.end();
        EXPECT_EQ(composed, c.Composed) << "some step was composed from the kept images";
    }
}

// Keys the box does not handle, sent in the middle of a run of composed steps, end the run and
// leave the window alive, showing what a repaint shows; the steps after them are right again.
TEST(AuxDesignerMoveRun, KeysTheBoxDoesNotHandleDuringARunLeaveTheRepaintedPicture)
{
    testsupport::ParkMouse();
    dsgtest::WindowHost host;
    BuildPage(host.Report, true);
    host.Design();
    host.Form->resize(760, 560);
    QApplication::processEvents();
    testsupport::ModalCloser closer;
    SelectAll(host);
    TprCustomDesignerBox* box = Box(host);
    auto shown = [&] {
        QApplication::processEvents();
        return box->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    auto repainted = [&] {
        box->RepaintAll();
        return shown();
    };
    const std::pair<Qt::Key, Qt::KeyboardModifiers> others[] = {{Qt::Key_Q, Qt::NoModifier},
                                                                {Qt::Key_C, Qt::ControlModifier},
                                                                {Qt::Key_A, Qt::ControlModifier},
                                                                {Qt::Key_F1, Qt::NoModifier},
                                                                {Qt::Key_Tab, Qt::NoModifier}};
    for (const auto& [key, mods] : others) {
        SCOPED_TRACE(QKeySequence(QKeyCombination(mods, key)).toString().toStdString());
        box->setFocus();
        QApplication::processEvents();
        for (int i = 0; i < 3; ++i)
            host.Key(Qt::Key_Right, Qt::ControlModifier);
        EXPECT_EQ(box->DrawnCount(), 0) << "the run's third step was composed";
        const QImage before = shown();
        EXPECT_EQ(before, repainted());
        host.Key(key, mods);
        ASSERT_TRUE(host.Form);
        ASSERT_TRUE(host.Form->isVisible());
        const QImage after = shown();
        EXPECT_EQ(after, repainted());
        EXPECT_GT(testsupport::DistinctColours(after), 3);
        host.Key(Qt::Key_Left, Qt::ControlModifier);
        const QImage stepped = shown();
        EXPECT_EQ(stepped, repainted());
    }
    host.Shot("move_run_other_keys");
}


// Runs of Ctrl+arrow steps in the designer window: every key held or tapped leaves the design box
// showing what a repaint of the whole box shows, whether the step was composed from kept images or
// drawn; and keys the box does not handle, sent during a run, leave the window showing the same.
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "auxreport/core/banded/memo.h"
#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/generation/custom_page.h"
#include "auxreport/designer/custom_designer_box.h"
#include "auxreport/designer/custom_designer_panel.h"
#include "auxreport/preview/selection.h"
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
    auto band = [&](TprBandType type, int height) { return dsgtest::AddPageBand(report, page, type, height); };
    auto memo = [&](TprBand* b, QRect r, const std::string& text) { return dsgtest::AddPageMemo(report, b, r, text); };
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

// Opens the page in the designer window, at the size the runs were made for.
void OpenPage(dsgtest::WindowHost& host, bool coloured)
{
    BuildPage(host.Report, coloured);
    host.Design();
    host.Form->resize(760, 560);
    QApplication::processEvents();
}

// The box as shown once the events waiting are handled.
QImage Shown(TprCustomDesignerBox* box)
{
    QApplication::processEvents();
    return box->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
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
    // Whether the first step is composed (from the images made when the selection was shown).
    bool FirstComposed = false;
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

size_t MemoCount(dsgtest::WindowHost& host)
{
    size_t count = 0;
    for (int b = 0; b < host.Panel()->GetActivePage()->Bands().Count(); ++b)
        count += MemosOf(host, b).size();
    return count;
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
    OpenPage(host, c.Coloured);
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
        // The few memos of the page stand for the many whose images are made when the selection
        // is shown: the first step is composed too.
        {"all_prepared",
         [](dsgtest::WindowHost& host) {
             Box(host)->PreparedRunObjects = 1;
             SelectAll(host);
         },
         true, true, true},
        {"all_grid_prepared",
         [](dsgtest::WindowHost& host) {
             Box(host)->PreparedRunObjects = 1;
             host.Panel()->SetShowGrid(true);
             host.Panel()->SetUseGrid(true);
             SelectAll(host);
         },
         true, true, true},
        // Everything chosen again after a run of it: the images are made again for the new choice.
        {"all_chosen_again",
         [](dsgtest::WindowHost& host) {
             Box(host)->PreparedRunObjects = 1;
             SelectAll(host);
             Box(host)->setFocus();
             host.Key(Qt::Key_Right, Qt::ControlModifier);
             host.Key(Qt::Key_Left, Qt::ControlModifier);
             SelectAll(host);
         },
         true, true, true},
        // Everything, then a few memos (too few to prepare), then everything again.
        {"all_after_fewer",
         [](dsgtest::WindowHost& host) {
             Box(host)->PreparedRunObjects = MemoCount(host);
             SelectAll(host);
             Box(host)->setFocus();
             host.Key(Qt::Key_Right, Qt::ControlModifier);
             ClickMemos(host, MemosOf(host, 2));
             host.Key(Qt::Key_Right, Qt::ControlModifier);
             SelectAll(host);
         },
         true, true, true},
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
        // what moves is cut, and each step is drawn, however large the selection.
        {"scrolled",
         [](dsgtest::WindowHost& host) {
             Box(host)->PreparedRunObjects = 1;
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
        EXPECT_EQ(steps.Drawn.at(1) == 0, c.FirstComposed) << "the first step was composed";
    }
}

// Keys the box does not handle, sent in the middle of a run of composed steps, end the run and
// leave the window alive, showing what a repaint shows; the steps after them are right again. So
// too when the selection's images were made as it was shown.
TEST(AuxDesignerMoveRun, KeysTheBoxDoesNotHandleDuringARunLeaveTheRepaintedPicture)
{
    testsupport::ParkMouse();
    for (const bool prepared : {false, true}) {
        SCOPED_TRACE(prepared ? "prepared" : "made by the second step");
        dsgtest::WindowHost host;
        OpenPage(host, true);
        testsupport::ModalCloser closer;
        TprCustomDesignerBox* box = Box(host);
        if (prepared)
            box->PreparedRunObjects = 1;
        SelectAll(host);
        auto repainted = [&] {
            box->RepaintAll();
            return Shown(box);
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
            const QImage before = Shown(box);
            EXPECT_EQ(before, repainted());
            host.Key(key, mods);
            ASSERT_TRUE(host.Form);
            ASSERT_TRUE(host.Form->isVisible());
            const QImage after = Shown(box);
            EXPECT_EQ(after, repainted());
            EXPECT_GT(testsupport::DistinctColours(after), 3);
            host.Key(Qt::Key_Left, Qt::ControlModifier);
            const QImage stepped = Shown(box);
            EXPECT_EQ(stepped, repainted());
        }
        host.Shot(prepared ? "move_run_other_keys_prepared" : "move_run_other_keys");
    }
}


// Where two images of one size differ: how many pixels, and the first of them (row by row).
std::string PixelsDiffering(const QImage& a, const QImage& b)
{
    int count = 0;
    QPoint first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0)
                first = QPoint(x, y);
    if (count == 0)
        return "none";
    return std::to_string(count) + " pixels, the first at " + std::to_string(first.x()) + "," +
           std::to_string(first.y());
}

namespace {

// Counts the paint events a widget gets.
class TPaintCounter : public QObject {
public:
    explicit TPaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        Count += event->type() == QEvent::Paint;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// Steps that move the selected memos within their bands leave the band strips as they were: no
// band, caption or selection they show changed, so they are not painted again.
TEST(AuxDesignerMoveRun, StepsWithinTheBandsLeaveTheBandStripsAlone)
{
    testsupport::ParkMouse();
    dsgtest::WindowHost host;
    OpenPage(host, true);
    for (const char* name : {"all", "one band"}) {
        SCOPED_TRACE(name);
        if (std::string(name) == "all")
            SelectAll(host);
        else
            ClickMemos(host, MemosOf(host, 2));
        TprCustomDesignerBox* box = Box(host);
        box->setFocus();
        QApplication::processEvents();
        for (const char* strip : {"HorBandsCaptions", "VerBandsCaptions"}) {
            SCOPED_TRACE(strip);
            auto* widget = host.Form->findChild<QWidget*>(strip);
            ASSERT_TRUE(widget);
            const QImage before = widget->grab().toImage();
            TPaintCounter paints(widget);
            for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right})
                host.Key(key, Qt::ControlModifier);
            const QImage moved = Shown(box);
            EXPECT_EQ(paints.Count, 0);
            EXPECT_EQ(widget->grab().toImage(), before);
            box->RepaintAll();
            EXPECT_EQ(Shown(box), moved) << "the box shows the moved memos";
        }
    }
    host.Shot("move_run_strips");
}

// The box shows its backing image with the link lines inverted over it and the handles drawn
// over both, as a painter on the box draws them, during a run and after it.
TEST(AuxDesignerMoveRun, TheBoxShowsLinkLinesAndHandlesAsAPainterDrawsThem)
{
    testsupport::ParkMouse();
    dsgtest::WindowHost host;
    OpenPage(host, true);
    TprCustomDesignerPanel* panel = host.Panel();
    // A memo placed after another, and a band that grows with a memo.
    const std::vector<TprObj*> memos = MemosOf(host, 1);
    memos[1]->LeftObjs.Add(memos[0]);
    TprBand* band = panel->GetActivePage()->Bands().GetItem(2);
    band->ResizeObjs.Add(MemosOf(host, 2)[1]);
    TprCustomDesignerBox* box = Box(host);
    box->RepaintAll();
    auto expected = [&] {
        auto rect = [&](const TprDesignComponent* c) { return panel->GetComponentRect(c); };
        auto rightMiddle = [](const plat::TRect& r) { return QPoint(r.Right, r.Top + (r.Bottom - r.Top) / 2); };
        auto leftMiddle = [](const plat::TRect& r) { return QPoint(r.Left, r.Top + (r.Bottom - r.Top) / 2); };
        auto bottomCentre = [](const plat::TRect& r) { return QPoint(r.Left + (r.Right - r.Left) / 2, r.Bottom); };
        QImage image = box->BackingImage().copy();
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawLine(bottomCentre(rect(MemosOf(host, 2)[1])), bottomCentre(rect(band)));
        painter.drawLine(leftMiddle(rect(memos[1])), rightMiddle(rect(memos[0])));
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        TprSelectionDrawObject handles;
        handles.OnGetCount = [&] { return panel->GetSelectedCount(); };
        handles.OnGetRect = [&](int i) { return panel->GetSelectedComponentRect(i); };
        handles.OnGetResizeMask = [&](int i) { return panel->GetSelectedObject(i)->DsgnAllowResizeHandles(); };
        handles.Paint(painter, QRegion());
        return image;
    };
    QWidget* surface = box->viewport();
    for (const char* name : {"all", "two bands"}) {
        SCOPED_TRACE(name);
        if (std::string(name) == "all") {
            SelectAll(host);
        } else {
            // A click on a band's empty part selects the band alone, then the memos are clicked.
            const plat::TRect last = panel->GetComponentRect(panel->GetActivePage()->Bands().GetItem(3));
            testsupport::SendClick(surface, QPoint(last.Right - 5, last.Bottom - 3), Qt::NoModifier);
            std::vector<TprObj*> chosen = MemosOf(host, 1);
            for (TprObj* o : MemosOf(host, 2))
                chosen.push_back(o);
            ClickMemos(host, chosen);
            EXPECT_EQ(panel->GetSelectedCount(), static_cast<int>(chosen.size()));
        }
        // The mouse leaves the memos, so that no link button stands over the box.
        testsupport::SendMouse(surface, QEvent::MouseMove, QPoint(surface->width() - 5, surface->height() - 5),
                               Qt::NoButton, Qt::NoButton, {});
        box->setFocus();
        const Qt::Key keys[] = {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Right, Qt::Key_Up};
        for (size_t i = 0; i <= std::size(keys); ++i) {
            SCOPED_TRACE("after key " + std::to_string(i));
            if (i > 0)
                host.Key(keys[i - 1], Qt::ControlModifier);
            const QImage shown = Shown(box);
            const QImage wanted = expected();
            if (shown != wanted) {
                testsupport::SaveShot(shown, QString("move_run_links_%1_shown.png").arg(i));
                testsupport::SaveShot(wanted, QString("move_run_links_%1_wanted.png").arg(i));
            }
            EXPECT_EQ(PixelsDiffering(shown, wanted), "none");
        }
    }
    host.Shot("move_run_links");
}


namespace {

// Fifteen detail bands of 68 narrow memos, 1,020 in all, every one within the page's width and the
// view of a window of 1,000 x 800: a selection of them all is large enough to have its images made when it is chosen.
void OpenManyMemos(dsgtest::WindowHost& host)
{
    TprReport& report = host.Report;
    report.ClearTemplate();
    TprCustomPage* page = report.InsertPage(0);
    page->SetName("Page1");
    for (int b = 0; b < 15; ++b) {
        auto* band =
            qobject_cast<TprCustomHBand*>(plat::CreateComponent(TprReport::GetBandClass(bthDetail), &report));
        band->SetName(prMakeUniqueComponentName(band));
        band->Height = 30;
        band->SetPage(page);
        for (int i = 0; i < 68; ++i) {
            auto* m = new TprMemoObj(&report);
            m->SetName(prMakeUniqueComponentName(m));
            m->SetBand(band);
            m->DRec()->SetRect(4 + i * 10, 3, 4 + i * 10 + 9, 27);
            m->DefaultMemoVersion()->Memo.Lines = {std::to_string(i % 10)};
        }
    }
    page->ArrangeBands();
    report.SetTemplateModified(false);
    host.Design();
    host.Form->resize(1000, 800);
    // Under a window manager the size comes when it has been granted.
    QWidget* view = Box(host)->viewport();
    const QRect last = plat::ToQRect(host.Panel()->GetComponentRect(page->Bands().GetItem(14)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->rect().contains(last.bottomRight()); }, 10000))
        << "the view shows every band";
}

// A seeded random run of steps over the page open: Ctrl+arrows held and tapped, mixed with clicks,
// Shift+clicks, rubber bands and drags on the box, each repainting part of it; now and then (not
// after every step, which would end every run) the box is compared with a repaint of the whole
// box. Gives the number of arrow steps composed from kept images.
int RandomMoveRun(dsgtest::WindowHost& host, unsigned seed, int steps)
{
    std::mt19937 random(seed);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    int composed = 0;
    testsupport::ModalCloser closer;
    SelectAll(host);
    TprCustomDesignerBox* box = Box(host);
    QWidget* surface = box->viewport();
    const Qt::Key arrows[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
    // Under a window manager the window may lose the focus between two events of a held key: the
    // key then goes to the box, as it would once the window is active again.
    auto send = [box](QEvent::Type type, Qt::Key key, bool repeat) {
        QKeyEvent event(type, key, Qt::ControlModifier, QString(), repeat);
        QWidget* focus = QApplication::focusWidget();
        QApplication::sendEvent(focus ? focus : box, &event);
    };
    for (int i = 0; i < steps; ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        const Qt::Key key = arrows[pick(4)];
        const QPoint at(pick(surface->width()), pick(surface->height()));
        bool keyed = false;
        switch (pick(10)) {
        case 0: // a click, with Shift now and then
            testsupport::SendClick(surface, at, pick(3) ? Qt::NoModifier : Qt::ShiftModifier);
            break;
        case 1: // a rubber band or a drag
            testsupport::SendMouse(surface, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, {});
            testsupport::SendMouse(surface, QEvent::MouseMove, at + QPoint(pick(41) - 20, pick(41) - 20),
                                   Qt::NoButton, Qt::LeftButton, {});
            testsupport::SendMouse(surface, QEvent::MouseButtonRelease, at + QPoint(pick(41) - 20, pick(41) - 20),
                                   Qt::LeftButton, Qt::NoButton, {});
            break;
        case 2:
            SelectAll(host);
            break;
        case 3:
        case 4: // held down
            send(QEvent::KeyPress, key, false);
            for (int r = pick(6); r > 0; --r) {
                send(QEvent::KeyRelease, key, true);
                send(QEvent::KeyPress, key, true);
                QApplication::processEvents();
            }
            send(QEvent::KeyRelease, key, false);
            keyed = true;
            break;
        default: // tapped
            host.Key(key, Qt::ControlModifier);
            keyed = true;
            break;
        }
        if (!host.Form || !host.Form->isVisible()) {
            ADD_FAILURE() << "the window went";
            return composed;
        }
        QApplication::processEvents();
        composed += keyed && box->DrawnCount() == 0;
        if (!QApplication::focusWidget())
            box->setFocus();
        if (pick(8) == 0) {
            const QImage before = Shown(box);
            box->RepaintAll();
            const QImage after = Shown(box);
            if (before != after) {
                testsupport::SaveShot(before, QString("move_run_random_%1_%2_shown.png").arg(seed).arg(i));
                testsupport::SaveShot(after, QString("move_run_random_%1_%2_full.png").arg(seed).arg(i));
            }
            EXPECT_EQ(PixelsDiffering(before, after), "none");
            if (before != after)
                return composed;
        }
    }
    return composed;
}

} // namespace

// Seeded random runs over the small page. The seeds include runs where a dotted band edge
// repainted by region overwrote the page outline beside the region. VUSKAN_RANDOM_STEPS and
// VUSKAN_RANDOM_SEED run longer or other sequences.
TEST(AuxDesignerMoveRun, SeededRandomRunsShowWhatARepaintShows)
{
    testsupport::ParkMouse();
    const int steps = testsupport::RandomRunSteps(300);
    int composed = 0;
    for (unsigned seed : testsupport::RandomRunSeeds({1, 2, 5, 6, 9})) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        dsgtest::WindowHost host;
        OpenPage(host, seed % 2 != 0);
        composed += RandomMoveRun(host, seed, steps);
        host.Shot("move_run_random_" + std::to_string(seed));
    }
    EXPECT_GT(composed, 0) << "some steps were composed from the kept images";
}

// The same over a page of a thousand-odd memos, where choosing all of them makes the images of a
// run at once (the designer's own threshold), so that even the first step is composed.
TEST(AuxDesignerMoveRun, SeededRandomRunsOverAThousandMemosShowWhatARepaintShows)
{
    testsupport::ParkMouse();
    const int steps = testsupport::RandomRunSteps(60);
    int composed = 0;
    for (unsigned seed : testsupport::RandomRunSeeds({3, 4})) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        dsgtest::WindowHost host;
        OpenManyMemos(host);
        ASSERT_GE(MemoCount(host), Box(host)->PreparedRunObjects);
        composed += RandomMoveRun(host, seed, steps);
        host.Shot("move_run_random_many_" + std::to_string(seed));
    }
    EXPECT_GT(composed, 0) << "some steps were composed from the kept images";
}

// Choosing all the memos of such a page makes the images at once: the first Ctrl+arrow step after
// it is composed, and shows what a repaint shows.
TEST(AuxDesignerMoveRun, AThousandMemosChosenHaveEvenTheirFirstStepComposed)
{
    testsupport::ParkMouse();
    dsgtest::WindowHost host;
    OpenManyMemos(host);
    TprCustomDesignerBox* box = Box(host);
    // The window active and the box focused first: under a window manager their coming repaints
    // the box, which would drop the images made for the selection.
    box->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == box; }, 10000));
    SelectAll(host);
    ASSERT_EQ(static_cast<size_t>(host.Panel()->GetSelectedCount()), MemoCount(host));
    const QImage chosen = Shown(box);
    host.Key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(box->DrawnCount(), 0) << "the step was composed";
    const QImage shown = Shown(box);
    EXPECT_NE(PixelsDiffering(shown, chosen), "none") << "the memos moved";
    box->RepaintAll();
    EXPECT_EQ(PixelsDiffering(shown, Shown(box)), "none");
    host.Shot("move_run_many_first_step");
}

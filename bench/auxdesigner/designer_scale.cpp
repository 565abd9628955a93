#include "auxdesigner/designer_scale.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <vector>

#include "auxreport/core/banded/memo.h"
#include "auxreport/core/banded/page.h"
#include "auxreport/core/banded/report.h"
#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/generation/custom_page.h"
#include "auxreport/designer/custom_designer_box.h"
#include "auxreport/designer/custom_designer_panel.h"
#include "auxreport/designer/designer_window.h"
#include "bench_util.h"
#include "designer_scale_util.h"
#include "platform/gui/file_dialog.h"

namespace auxbench {

using namespace auxreport;

namespace {

// The page's layout for a number of memos: bands of memos side by side, the memos filling 600
// pixels of each band's width (a drag leaves them inside it) and the bands 1,000 pixels of the
// page's height.
struct TLayout {
    int Bands, PerBand, MemoWidth, BandHeight;
    explicit TLayout(int objects)
        : Bands(objects <= 500 ? 20 : objects <= 2000 ? 40 : 80), PerBand(objects / Bands),
          MemoWidth(600 / PerBand), BandHeight(1000 / Bands)
    {
    }
};

void WriteTemplate(const std::string& file, int objects)
{
    const TLayout layout(objects);
    TprReport report;
    report.SetScreenPixelsPerInch(96, 96);
    TprCustomPage* page = report.InsertPage(0);
    page->SetName("prPage1");
    for (int b = 0; b < layout.Bands; ++b) {
        auto* band = qobject_cast<TprCustomHBand*>(
            prCreateObjectByClassName(TprReport::GetBandClass(bthDetail), &report));
        band->SetName(prMakeUniqueComponentName(band));
        band->Height = layout.BandHeight;
        band->SetPage(page);
        for (int i = 0; i < layout.PerBand; ++i) {
            auto* memo = new TprMemoObj(&report);
            memo->SetName(prMakeUniqueComponentName(memo));
            memo->SetBand(band);
            memo->DRec()->SetRect(i * layout.MemoWidth, 1, (i + 1) * layout.MemoWidth - 1, layout.BandHeight - 1);
            memo->DefaultMemoVersion()->Memo.Lines = {std::to_string(b * layout.PerBand + i)};
        }
    }
    report.SaveTemplateToFile(file, false);
}

void Mouse(QWidget* surface, QEvent::Type type, QPoint p, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, p, surface->mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(surface, &event);
    QApplication::processEvents();
}

void Key(int key, Qt::KeyboardModifiers modifiers)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus) {
        std::fprintf(stderr, "no widget has the focus\n");
        std::exit(1);
    }
    QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
    QApplication::processEvents();
}

// A key held down with Ctrl: its press, the releases and presses the window system reports as its
// repeats, and its release when let go.
void HeldKey(int key, QEvent::Type type, bool repeat)
{
    QKeyEvent event(type, key, Qt::ControlModifier, QString(), repeat);
    QApplication::sendEvent(QApplication::focusWidget(), &event);
    QApplication::processEvents();
}


} // namespace

int RunDesignerScale(int objects, int turns, const std::string& profiled, const std::string& windowSize)
{
    QTemporaryDir folder;
    const std::string file = QDir(folder.path()).filePath("memos.prt").toStdString();
    WriteTemplate(file, objects);
    const TLayout layout(objects);

    plat::SetFileDialogHook([&file](const plat::TFileDialogRequest&) { return plat::TFileChoice{true, QString::fromStdString(file), {}}; });
    TprReport report;
    report.SetScreenPixelsPerInch(96, 96);
    report.DesignReport(false);
    auto* window = qobject_cast<TprDesignerForm*>(report.DesignerForm());
    if (!window) {
        std::fprintf(stderr, "the designer did not open\n");
        return 1;
    }
    if (windowSize == kMaximised) {
        window->SetWindowState(plat::wsMaximized);
    } else {
        int width = 0, height = 0;
        if (std::sscanf(windowSize.c_str(), "%dx%d", &width, &height) != 2 || width < 200 || height < 200) {
            std::fprintf(stderr, "no window size in \"%s\"\n", windowSize.c_str());
            return 1;
        }
        window->resize(width, height);
    }
    QApplication::processEvents();
    report.SetTemplateModified(false); // the empty page the window made asks nothing
    // The template opened afresh, as the author opens it, nothing chosen.
    auto open = [&] {
        report.SetTemplateModified(false);
        const bool opened = window->OpenTemplate();
        QApplication::processEvents();
        return opened;
    };
    if (!open()) {
        std::fprintf(stderr, "the template did not open\n");
        return 1;
    }
    TprCustomDesignerPanel* panel = window->GetDesignerPanel();
    TprCustomDesignerBox* box = panel->DesignerBox();
    QWidget* surface = box->viewport();
    const long openKiB = benchutil::ResidentKiB();

    auto page = [&] { return panel->GetActivePage(); };
    auto memo = [&](int i) { return page()->Bands().GetItem(i / layout.PerBand)->Objects().GetItem(i % layout.PerBand); };
    const QSize area = box->BackingImage().size();
    auto drawPageOnce = [&] {
        QImage image(area, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        for (TprBand* band : page()->Bands())
            for (TprObj* obj : band->Objects()) {
                const TprObjRec* r = obj->DRec();
                obj->DrawDesign(&painter, 0, QRect(band->Left + r->Left, band->Top + r->Top, r->Width(), r->Height()));
            }
    };
    // A rubber band from the empty end of band b (right of its memos) to the top-left corner.
    auto selectBands = [&](int bands) {
        const plat::TRect r = panel->GetComponentRect(page()->Bands().GetItem(bands - 1));
        const QPoint from(r.Right - 3, r.Bottom - 2);
        Mouse(surface, QEvent::MouseButtonPress, from, Qt::LeftButton);
        Mouse(surface, QEvent::MouseMove, QPoint(1, 1), Qt::LeftButton);
        Mouse(surface, QEvent::MouseButtonRelease, QPoint(1, 1), Qt::NoButton);
    };
    auto countMemos = [&] {
        int n = 0;
        for (TprBand* band : page()->Bands())
            n += band->Objects().Count();
        return n;
    };
    auto focusBox = [&] {
        box->setFocus();
        QApplication::processEvents();
    };

    benchutil::TScaleFigures figures(profiled);
    long selectKiB = 0;
    // The mouse moves of a drag: the release that follows makes it 50 steps.
    constexpr int kDragSteps = 49;
    std::vector<double> dragTurns; // a whole drag's mean step, as a ratio to the core's page
    for (int turn = 0; turn <= turns; ++turn) {
        const bool timed = turn > 0; // the first turn warms fonts and caches
        const double coreTime = benchutil::CpuSeconds(drawPageOnce);
        figures.BeginTurn(coreTime, timed);
        focusBox();
        auto step = [&](const char* name, auto&& f) { return figures.Step(name, f); };

        step("select all", [&] { selectBands(layout.Bands); });
        if (panel->GetSelectedCount() != objects) {
            std::fprintf(stderr, "the rubber band chose %d objects\n", panel->GetSelectedCount());

            return 1;
        }
        if (turn == 0)
            selectKiB = benchutil::ResidentKiB();
        focusBox();
        // Ctrl+Right held down (the press and two repeats, each a step; letting go timed apart),
        // then Ctrl+Left the same, then a tap of each.
        const int left = memo(0)->DRec()->Left;
        int moved = left;
        for (int key : {Qt::Key_Right, Qt::Key_Left}) {
            benchutil::HeldArrowSteps(step, [&](bool press, bool repeat) {
                HeldKey(key, press ? QEvent::KeyPress : QEvent::KeyRelease, repeat);
            });
            if (key == Qt::Key_Right)
                moved = memo(0)->DRec()->Left;
        }
        step("arrow tap", [&] { Key(Qt::Key_Right, Qt::ControlModifier); });
        step("arrow tap", [&] { Key(Qt::Key_Left, Qt::ControlModifier); });
        if (moved == left || memo(0)->DRec()->Left != left || memo(objects - 1)->DRec()->Left == 0) {
            std::fprintf(stderr, "the arrows did not move the selection there and back\n");
            return 1;
        }

        // A tenth of the memos (the first bands) dragged by one of them, right and back in turns.
        selectBands(layout.Bands / 10);
        if (panel->GetSelectedCount() != objects / 10) {
            std::fprintf(stderr, "the rubber band chose %d objects, not %d\n", panel->GetSelectedCount(), objects / 10);
            return 1;
        }
        const plat::TRect grip = panel->GetComponentRect(memo(layout.PerBand / 2));
        const QPoint from((grip.Left + grip.Right) / 2, (grip.Top + grip.Bottom) / 2);
        const int direction = turn % 2 ? -1 : 1, before = memo(layout.PerBand / 2)->DRec()->Left;
        Mouse(surface, QEvent::MouseMove, from, Qt::NoButton);
        Mouse(surface, QEvent::MouseButtonPress, from, Qt::LeftButton);
        // Sideways: the memos stay in their bands.
        auto to = [&](int s) { return from + QPoint(direction * s, 0); };
        double dragTime = 0;
        for (int s = 1; s <= kDragSteps; ++s)
            dragTime += step("drag step", [&] { Mouse(surface, QEvent::MouseMove, to(s), Qt::LeftButton); });
        dragTime += step("drag release",
                         [&] { Mouse(surface, QEvent::MouseButtonRelease, to(kDragSteps + 1), Qt::NoButton); });
        if (timed)
            dragTurns.push_back(dragTime / (kDragSteps + 1) / coreTime);
        if (memo(layout.PerBand / 2)->DRec()->Left == before) {
            std::fprintf(stderr, "the drag did not move the memos\n");
            return 1;
        }
        step("repaint", [&] {
            box->RepaintAll();
            QApplication::processEvents();
        });
        focusBox();
        step("save", [&] { Key(Qt::Key_S, Qt::ControlModifier); });
        if (report.TemplateModified()) {
            std::fprintf(stderr, "the save did not save\n");
            return 1;
        }

        // Taps of a tenth chosen by a rubber band: three to the right and three back, the first
        // after the selection timed apart.
        selectBands(layout.Bands / 10);
        focusBox();
        const int tenthLeft = memo(0)->DRec()->Left;
        for (int key : {Qt::Key_Right, Qt::Key_Left})
            for (int t = 0; t < 3; ++t)
                step(key == Qt::Key_Right && t == 0 ? "first tenth tap" : "tenth tap",
                     [&] { Key(key, Qt::ControlModifier); });
        if (memo(0)->DRec()->Left != tenthLeft) {
            std::fprintf(stderr, "the taps did not move the tenth there and back\n");
            return 1;
        }
        // Everything moved left (the first memo of each band stands at its left edge) and back.
        selectBands(layout.Bands);
        focusBox();
        for (int key : {Qt::Key_Left, Qt::Key_Right})
            for (int t = 0; t < 3; ++t)
                step(key == Qt::Key_Left && t == 0 ? "first all tap" : "all left tap",
                     [&] { Key(key, Qt::ControlModifier); });
        // A drag of everything by one of the memos, sideways and back to where it began.
        {
            const plat::TRect g = panel->GetComponentRect(memo(layout.PerBand / 2));
            const QPoint at((g.Left + g.Right) / 2, (g.Top + g.Bottom) / 2);
            Mouse(surface, QEvent::MouseMove, at, Qt::NoButton);
            Mouse(surface, QEvent::MouseButtonPress, at, Qt::LeftButton);
            for (int s = 1; s <= 10; ++s)
                step("drag all step", [&] { Mouse(surface, QEvent::MouseMove, at + QPoint(s % 2 ? 3 : 6, 0), Qt::LeftButton); });
            Mouse(surface, QEvent::MouseButtonRelease, at, Qt::NoButton);
        }
        if (panel->GetSelectedCount() != objects) {
            std::fprintf(stderr, "the drag of everything lost the selection\n");
            return 1;
        }

        // Paste: everything, then a tenth, copied and pasted (Ctrl+V until the box has
        // repainted); Delete then removes the pasted memos, timed until repainted too.
        for (const bool all : {true, false}) {
            selectBands(all ? layout.Bands : layout.Bands / 10);
            focusBox();
            const int part = panel->GetSelectedCount();
            Key(Qt::Key_C, Qt::ControlModifier);
            step(all ? "paste all" : "paste tenth", [&] { Key(Qt::Key_V, Qt::ControlModifier); });
            if (panel->GetSelectedCount() != part) {
                std::fprintf(stderr, "the paste chose %d memos, not %d\n", panel->GetSelectedCount(), part);
                return 1;
            }
            step(all ? "delete pasted all" : "delete pasted tenth", [&] { Key(Qt::Key_Delete, Qt::NoModifier); });
            if (panel->GetSelectedCount() != 0 || memo(objects - 1)->Band() == nullptr) {
                std::fprintf(stderr, "the delete did not remove the pasted memos alone\n");
                return 1;
            }
        }
        // Delete of a tenth and of everything chosen by a rubber band, each until repainted, the
        // template opened again after each (untimed).
        for (const bool all : {false, true}) {
            selectBands(all ? layout.Bands : layout.Bands / 10);
            focusBox();
            step(all ? "delete all" : "delete tenth", [&] { Key(Qt::Key_Delete, Qt::NoModifier); });
            const int left = objects - (all ? objects : objects / 10);
            if (countMemos() != left || panel->GetSelectedCount() != 0) {
                std::fprintf(stderr, "the delete did not leave %d memos\n", left);
                return 1;
            }
            if (!open()) {
                std::fprintf(stderr, "the template did not open again\n");
                return 1;
            }
        }
    }
    plat::SetFileDialogHook(nullptr);
    std::printf("  a drag of %d memos, its %d mouse steps with the release: %.3fx a page paint per step (min %.3f, "
                "max %.3f)%s\n",
                objects / 10, kDragSteps + 1, benchutil::Median(dragTurns), benchutil::Min(dragTurns),
                benchutil::Max(dragTurns), objects == 2000 ? " (target (b) at most 0.25x)" : "");
    const QSize shown = box->viewport()->size();
    std::printf("  the window %s, the box's view %d x %d\n", windowSize.c_str(), shown.width(), shown.height());
    figures.Print("memos on one page in the designer window", objects, turns,
                  {"select all", "arrow step", "arrow let go", "arrow tap", "drag step", "drag release", "repaint", "save",
                   "first tenth tap", "tenth tap", "first all tap", "all left tap", "drag all step", "paste all", "paste tenth",
                   "delete pasted all", "delete pasted tenth", "delete tenth", "delete all"},
                  openKiB, selectKiB);

    window->close();
    QApplication::processEvents();
    return 0;
}

} // namespace auxbench

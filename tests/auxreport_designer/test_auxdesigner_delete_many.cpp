// Delete, Shift+Delete and Ctrl+X of hundreds of memos chosen by a rubber band in the designer
// window: exactly those go, each once, whatever else the report owns is told of every one, and the
// box shows what a repaint of the whole box shows.
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <set>
#include <string>
#include <vector>

#include "auxreport/core/banded/memo.h"
#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/generation/custom_page.h"
#include "auxreport/designer/custom_designer_box.h"
#include "auxreport/designer/custom_designer_panel.h"
#include "auxreport/designer/designer_clipboard.h"
#include "designer_fixture.h"
#include "platform/component/component.h"
#include "support/random_steps.h"
#include "support/screens.h"

using namespace auxreport;

namespace {

constexpr int kDetailBands = 3, kRows = 3, kPerRow = 40;

// A component of the report that notes every removal its owner passes on.
class TRemovalProbe : public plat::TComponent {
public:
    using plat::TComponent::TComponent;
    std::vector<const plat::TComponent*> Removed;
    void Notification(plat::TComponent* component, plat::TOperation operation) override
    {
        plat::TComponent::Notification(component, operation);
        if (operation == plat::opRemove)
            Removed.push_back(component);
    }
};

// A title band of two memos, then detail bands of small memos in rows, 120 a band.
void BuildPage(TprReport& report)
{
    report.ClearTemplate();
    TprCustomPage* page = report.InsertPage(0);
    page->SetName("Page1");
    auto band = [&](TprBandType type, int height) { return dsgtest::AddPageBand(report, page, type, height); };
    auto memo = [&](TprBand* b, QRect r, const std::string& text) { return dsgtest::AddPageMemo(report, b, r, text); };
    TprBand* title = band(bthTitle, 50);
    memo(title, QRect(10, 8, 150, 30), "Wykaz sprzętu");
    memo(title, QRect(200, 8, 120, 30), "Ilość");
    for (int b = 0; b < kDetailBands; ++b) {
        TprBand* detail = band(bthDetail, 40);
        for (int row = 0; row < kRows; ++row)
            for (int i = 0; i < kPerRow; ++i)
                memo(detail, QRect(6 + i * 12, 2 + row * 12, 10, 10), std::to_string(i % 10));
    }
    page->ArrangeBands();
    report.SetTemplateModified(false);
}

TprCustomDesignerBox* Box(dsgtest::WindowHost& host)
{
    return host.Panel()->DesignerBox();
}

QImage Shown(TprCustomDesignerBox* box)
{
    QApplication::processEvents();
    return box->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A rubber band from the empty end of the last band up to the left edge of the second detail
// band: the memos of the last two detail bands.
void SelectLastDetails(dsgtest::WindowHost& host)
{
    QWidget* surface = Box(host)->viewport();
    TprCustomPage* page = host.Panel()->GetActivePage();
    const int last = page->Bands().Count() - 1;
    const plat::TRect r = host.Panel()->GetComponentRect(page->Bands().GetItem(last));
    const plat::TRect top = host.Panel()->GetComponentRect(page->Bands().GetItem(last - 1));
    const QPoint from(r.Right - 5, r.Bottom - 3), to(top.Left + 1, top.Top + 1);
    testsupport::SendMouse(surface, QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton, {});
    testsupport::SendMouse(surface, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, {});
    testsupport::SendMouse(surface, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, {});
    testsupport::SendMouse(surface, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, {});
    QApplication::processEvents();
}

struct TDeleteKey {
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Mods;
    bool ToClipboard;
};

TEST(DesignerDeleteMany, ARubberBandOfHundredsGoesExactlyAndEveryRemovalIsTold)
{
    const TDeleteKey keys[] = {
        {"delete", Qt::Key_Delete, Qt::NoModifier, false},
        {"shift_delete", Qt::Key_Delete, Qt::ShiftModifier, true},
        {"ctrl_x", Qt::Key_X, Qt::ControlModifier, true},
    };
    for (const TDeleteKey& k : keys) {
        SCOPED_TRACE(k.Name);
        dsgtest::WindowHost host;
        BuildPage(host.Report);
        auto* probe = new TRemovalProbe(&host.Report);
        host.Design();
        host.Form->resize(760, 560);
        QApplication::processEvents();
        TprCustomPage* page = host.Panel()->GetActivePage();
        std::vector<QPointer<TprObj>> kept, chosen;
        for (int b = 0; b < page->Bands().Count(); ++b)
            for (TprObj* o : page->Bands().GetItem(b)->Objects())
                (b >= page->Bands().Count() - 2 ? chosen : kept).push_back(o);
        ASSERT_EQ(chosen.size(), size_t(2 * kRows * kPerRow));
        const std::set<const plat::TComponent*> chosenSet(chosen.begin(), chosen.end());
        const int components = host.Report.ComponentCount();

        SelectLastDetails(host);
        ASSERT_EQ(host.Panel()->GetSelectedCount(), int(chosen.size()));
        const QImage before = Shown(Box(host));
        host.Key(k.Key, k.Mods);

        for (const QPointer<TprObj>& o : chosen)
            EXPECT_TRUE(o.isNull());
        for (const QPointer<TprObj>& o : kept)
            ASSERT_FALSE(o.isNull());
        EXPECT_EQ(host.Report.ComponentCount(), components - int(chosen.size()));
        std::vector<TprObj*> left;
        for (int b = 0; b < page->Bands().Count(); ++b)
            for (TprObj* o : page->Bands().GetItem(b)->Objects())
                left.push_back(o);
        EXPECT_EQ(left, std::vector<TprObj*>(kept.begin(), kept.end()));
        EXPECT_EQ(page->Bands().Count(), 1 + kDetailBands);
        EXPECT_EQ(host.Panel()->GetSelectedCount(), 0);
        EXPECT_TRUE(host.Report.TemplateModified());
        // The probe learnt of each memo that went, once, and of nothing else.
        EXPECT_EQ(probe->Removed.size(), chosen.size());
        EXPECT_EQ(std::set<const plat::TComponent*>(probe->Removed.begin(), probe->Removed.end()), chosenSet);
        if (k.ToClipboard) {
            EXPECT_EQ(prReadDesignerObjects(prClipboardDesignerObjects()).size(), chosen.size());
        }

        // The box shows the page without them, as a repaint of the whole box does.
        const QImage after = Shown(Box(host));
        host.Shot(std::string("after_") + k.Name);
        EXPECT_NE(after, before);
        Box(host)->RepaintAll();
        EXPECT_EQ(Shown(Box(host)), after);
        // Keys the box leaves alone change nothing shown.
        for (auto [key, mods] : {std::pair{Qt::Key_A, Qt::KeyboardModifiers()},
                                 std::pair{Qt::Key_C, Qt::KeyboardModifiers(Qt::ControlModifier)},
                                 std::pair{Qt::Key_Delete, Qt::KeyboardModifiers()}})
            host.Key(key, mods);
        ASSERT_FALSE(host.Form.isNull());
        EXPECT_EQ(Shown(Box(host)), after);
        EXPECT_EQ(host.Report.ComponentCount(), components - int(chosen.size()));
        host.Report.SetTemplateModified(false);
    }
}

} // namespace

// Delete, Shift+Delete and Ctrl+X of hundreds of memos chosen by a rubber band in the designer
// window: exactly those go, each once, whatever else the report owns is told of every one, and the
// box shows what a repaint of the whole box shows. Copies of a selection pasted and deleted again,
// everything deleted, links to an object that goes, and everything chosen then dragged: the page
// keeps exactly the objects it should, shows what a repaint shows, and no link is left to an
// object that went. Pasted copies keep their links to the objects that stay, in the saved
// template too.
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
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
#include "platform/gui/file_dialog.h"
#include "platform/rtl/streams.h"
#include "support/random_steps.h"
#include "support/screens.h"

using namespace auxreport;

namespace {

constexpr int kDetailBands = 4, kRows = 3, kPerRow = 40;
// The detail bands a rubber band chooses in the first test: more memos than the report lets go
// of one by one.
constexpr int kChosenBands = 3;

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

// A title band of two memos, then detail bands of small memos in rows, 120 a band; in each detail
// band the second memo's left side is linked to the first and the third memo stretches the band,
// as a template read with links holds them. Without memos: the bands alone.
void BuildPage(TprReport& report, bool memos = true)
{
    report.ClearTemplate();
    TprCustomPage* page = report.InsertPage(0);
    page->SetName("Page1");
    auto band = [&](TprBandType type, int height) { return dsgtest::AddPageBand(report, page, type, height); };
    auto memo = [&](TprBand* b, QRect r, const std::string& text) { return dsgtest::AddPageMemo(report, b, r, text); };
    TprBand* title = band(bthTitle, 50);
    if (memos) {
        memo(title, QRect(10, 8, 150, 30), "Wykaz sprzętu");
        memo(title, QRect(200, 8, 120, 30), "Ilość");
    }
    for (int b = 0; b < kDetailBands; ++b) {
        TprBand* detail = band(bthDetail, 40);
        if (!memos)
            continue;
        for (int row = 0; row < kRows; ++row)
            for (int i = 0; i < kPerRow; ++i)
                memo(detail, QRect(6 + i * 12, 2 + row * 12, 10, 10), std::to_string(i % 10));
        detail->Objects().GetItem(1)->LinkList(TprObj::ltLeft).Add(detail->Objects().GetItem(0));
        detail->ResizeObjs.Add(detail->Objects().GetItem(2));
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

TprBand* BandAt(dsgtest::WindowHost& host, int index)
{
    return host.Panel()->GetActivePage()->Bands().GetItem(index);
}

int BandCount(dsgtest::WindowHost& host)
{
    return host.Panel()->GetActivePage()->Bands().Count();
}

// A rubber band from the empty end of the last band up to the left edge of the band `first`.
void SelectFromBand(dsgtest::WindowHost& host, int first)
{
    QWidget* surface = Box(host)->viewport();
    const plat::TRect r = host.Panel()->GetComponentRect(BandAt(host, BandCount(host) - 1));
    const plat::TRect top = host.Panel()->GetComponentRect(BandAt(host, first));
    const QPoint from(r.Right - 5, r.Bottom - 3), to(top.Left + 1, top.Top + 1);
    testsupport::SendMouse(surface, QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton, {});
    testsupport::SendMouse(surface, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, {});
    testsupport::SendMouse(surface, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, {});
    testsupport::SendMouse(surface, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, {});
    QApplication::processEvents();
}

std::string SavedText(TprReport& report)
{
    plat::TMemoryStream stream;
    report.SaveTemplateToStream(stream, false);
    return std::string(reinterpret_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

// The report's QObject children that are components, in their order.
std::vector<plat::TComponent*> ComponentChildren(TprReport& report)
{
    std::vector<plat::TComponent*> list;
    for (QObject* child : report.children())
        if (auto* component = qobject_cast<plat::TComponent*>(child))
            list.push_back(component);
    return list;
}

std::vector<plat::TComponent*> Components(TprReport& report)
{
    std::vector<plat::TComponent*> list;
    for (int i = 0; i < report.ComponentCount(); ++i)
        list.push_back(report.Components(i));
    return list;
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
                (b >= page->Bands().Count() - kChosenBands ? chosen : kept).push_back(o);
        ASSERT_EQ(chosen.size(), size_t(kChosenBands * kRows * kPerRow));
        const std::set<const plat::TComponent*> chosenSet(chosen.begin(), chosen.end());
        const int components = host.Report.ComponentCount();

        // The memos of the last two detail bands.
        SelectFromBand(host, BandCount(host) - kChosenBands);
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
        // The bands that lost their stretching memo stretch by none; the others keep theirs.
        for (int b = 1; b < page->Bands().Count(); ++b) {
            const TprBand* band = page->Bands().GetItem(b);
            EXPECT_EQ(band->ResizeObjs.Count(), b < page->Bands().Count() - kChosenBands ? 1 : 0) << b;
            if (band->ResizeObjs.Count() == 1) {
                EXPECT_EQ(band->ResizeObjs.GetItem(0), band->Objects().GetItem(2));
            }
        }
        // What stays is found by name, Qt's way too, in the order it had.
        EXPECT_EQ(ComponentChildren(host.Report), Components(host.Report));
        EXPECT_EQ(host.Report.findChild<TprObj*>(QString::fromStdString(kept.back()->Name())), kept.back().data());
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

// What a repaint of the whole box shows.
QImage Repainted(TprCustomDesignerBox* box)
{
    box->RepaintAll();
    return Shown(box);
}

// Every object of the page, band by band in drawing order.
std::vector<TprObj*> PageObjects(dsgtest::WindowHost& host)
{
    std::vector<TprObj*> all;
    for (int b = 0; b < BandCount(host); ++b)
        for (TprObj* o : BandAt(host, b)->Objects())
            all.push_back(o);
    return all;
}

void OpenPage(dsgtest::WindowHost& host, bool memos)
{
    BuildPage(host.Report, memos);
    host.Design();
    host.Form->resize(760, 560);
    QApplication::processEvents();
}

struct TPasteCase {
    const char* Name;
    int FirstBand; // the rubber band reaches from the last band up to this one
    int Copied;
};

TEST(DesignerDeletePasted, PastedCopiesDeletedLeaveThePageAsItWasThenEverythingGoes)
{
    const TPasteCase cases[] = {
        {"everything", 0, 2 + kDetailBands * kRows * kPerRow},
        {"last_band", kDetailBands, kRows * kPerRow},
    };
    // The page's bands without a memo, as the window shows them.
    QImage bare;
    {
        dsgtest::WindowHost empty;
        OpenPage(empty, false);
        bare = Shown(Box(empty));
    }
    for (const TPasteCase& c : cases) {
        SCOPED_TRACE(c.Name);
        dsgtest::WindowHost host;
        OpenPage(host, true);
        const std::vector<TprObj*> objects = PageObjects(host);
        const std::vector<QPointer<TprObj>> kept(objects.begin(), objects.end());
        const int components = host.Report.ComponentCount();
        const QImage plain = Shown(Box(host));
        ASSERT_EQ(plain, Repainted(Box(host)));

        SelectFromBand(host, c.FirstBand);
        ASSERT_EQ(host.Panel()->GetSelectedCount(), c.Copied);
        host.Key(Qt::Key_C, Qt::ControlModifier);
        host.Key(Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(host.Panel()->GetSelectedCount(), c.Copied);
        ASSERT_EQ(host.Report.ComponentCount(), components + c.Copied);
        std::vector<QPointer<TprObj>> pasted;
        for (int i = 0; i < c.Copied; ++i)
            pasted.emplace_back(qobject_cast<TprObj*>(host.Panel()->GetSelectedObject(i)));
        host.Shot(std::string("pasted_") + c.Name);
        EXPECT_NE(Shown(Box(host)), plain);

        host.Key(Qt::Key_Delete);
        for (const QPointer<TprObj>& o : pasted)
            EXPECT_TRUE(o.isNull());
        for (const QPointer<TprObj>& o : kept)
            ASSERT_FALSE(o.isNull());
        EXPECT_EQ(PageObjects(host), objects);
        EXPECT_EQ(host.Report.ComponentCount(), components);
        EXPECT_EQ(host.Panel()->GetSelectedCount(), 0);
        for (int b = 1; b < BandCount(host); ++b) {
            const TprObjs& band = BandAt(host, b)->Objects();
            EXPECT_EQ(band.GetItem(1)->LeftObjs.Count(), 1);
            EXPECT_TRUE(band.GetItem(1)->LeftObjs.Contains(band.GetItem(0)));
            ASSERT_EQ(BandAt(host, b)->ResizeObjs.Count(), 1);
            EXPECT_EQ(BandAt(host, b)->ResizeObjs.GetItem(0), band.GetItem(2));
        }
        EXPECT_EQ(ComponentChildren(host.Report), Components(host.Report));
        // The originals show as they did before the paste, as a repaint shows them.
        const QImage after = Shown(Box(host));
        host.Shot(std::string("deleted_") + c.Name);
        EXPECT_EQ(after, plain);
        EXPECT_EQ(Repainted(Box(host)), plain);

        // Then everything, with the links among what goes.
        SelectFromBand(host, 0);
        ASSERT_EQ(host.Panel()->GetSelectedCount(), int(objects.size()));
        host.Key(Qt::Key_Delete);
        for (const QPointer<TprObj>& o : kept)
            EXPECT_TRUE(o.isNull());
        EXPECT_TRUE(PageObjects(host).empty());
        EXPECT_EQ(BandCount(host), 1 + kDetailBands);
        for (int b = 0; b < BandCount(host); ++b)
            EXPECT_TRUE(BandAt(host, b)->ResizeObjs.Empty()) << b;
        EXPECT_EQ(SavedText(host.Report).find("ResizeObjs"), std::string::npos);
        EXPECT_EQ(ComponentChildren(host.Report), Components(host.Report));
        EXPECT_EQ(host.Report.ComponentCount(), components - int(objects.size()));
        host.Shot(std::string("everything_deleted_") + c.Name);
        EXPECT_EQ(Shown(Box(host)), bare);
        EXPECT_EQ(Repainted(Box(host)), bare);
        // Keys the box leaves alone, and Delete with nothing chosen, change nothing shown.
        for (auto [key, mods] : {std::pair{Qt::Key_A, Qt::KeyboardModifiers()},
                                 std::pair{Qt::Key_C, Qt::KeyboardModifiers(Qt::ControlModifier)},
                                 std::pair{Qt::Key_F1, Qt::KeyboardModifiers()},
                                 std::pair{Qt::Key_Delete, Qt::KeyboardModifiers()}})
            host.Key(key, mods);
        ASSERT_FALSE(host.Form.isNull());
        EXPECT_EQ(Shown(Box(host)), bare);
        host.Report.SetTemplateModified(false);
    }
}

// The detail band of the link page: A, B and C side by side, B's and C's left sides linked to A.
struct TLinkPage {
    TprObj *A, *B, *C;
};

TLinkPage OpenLinkPage(dsgtest::WindowHost& host)
{
    host.Report.ClearTemplate();
    TprCustomPage* page = host.Report.InsertPage(0);
    page->SetName("Page1");
    TprBand* detail = dsgtest::AddPageBand(host.Report, page, bthDetail, 40);
    for (auto [left, text] : {std::pair{100, "A"}, std::pair{250, "B"}, std::pair{400, "C"}})
        dsgtest::AddPageMemo(host.Report, detail, QRect(left, 5, 60, 20), text);
    page->ArrangeBands();
    host.Report.SetTemplateModified(false);
    host.Design();
    host.Form->resize(760, 560);
    QApplication::processEvents();
    const TprObjs& objs = detail->Objects();
    return {objs.GetItem(0), objs.GetItem(1), objs.GetItem(2)};
}

QRect RectOf(dsgtest::WindowHost& host, const TprDesignComponent* c)
{
    return plat::ToQRect(host.Panel()->GetComponentRect(c));
}

// The user's link: the object chosen by a click, then a drag from its left link zone to the
// target.
void LinkLeft(dsgtest::WindowHost& host, TprObj* from, TprObj* to)
{
    QWidget* surface = Box(host)->viewport();
    testsupport::SendClick(surface, RectOf(host, from).center(), {});
    QApplication::processEvents();
    const QPoint zone(RectOf(host, from).left(), RectOf(host, from).top() + 5);
    testsupport::SendDrag(surface, zone, RectOf(host, to).center() - zone, {});
    QApplication::processEvents();
}

struct TLinkCase {
    const char* Name;
    bool PasteCopies; // copies of B and C pasted and deleted first
    Qt::Key Key;
    Qt::KeyboardModifiers Mods;
};

TEST(DesignerDeletePasted, ALinkGoesWithTheObjectItLinksTo)
{
    const TLinkCase cases[] = {
        {"delete", false, Qt::Key_Delete, Qt::NoModifier},
        {"shift_delete", false, Qt::Key_Delete, Qt::ShiftModifier},
        {"ctrl_x", false, Qt::Key_X, Qt::ControlModifier},
        {"copies_pasted_and_deleted_first", true, Qt::Key_Delete, Qt::NoModifier},
    };
    for (const TLinkCase& c : cases) {
        SCOPED_TRACE(c.Name);
        dsgtest::WindowHost host;
        const auto [a, b, linkedC] = OpenLinkPage(host);
        const QImage unlinked = Shown(Box(host));
        LinkLeft(host, b, a);
        LinkLeft(host, linkedC, a);
        ASSERT_TRUE(b->LeftObjs.Contains(a));
        ASSERT_TRUE(linkedC->LeftObjs.Contains(a));
        const std::vector<QPointer<TprObj>> linked{b, linkedC};
        if (c.PasteCopies) {
            const int components = host.Report.ComponentCount();
            testsupport::SendClick(Box(host)->viewport(), RectOf(host, b).center(), {});
            testsupport::SendClick(Box(host)->viewport(), RectOf(host, linkedC).center(), Qt::ShiftModifier);
            ASSERT_EQ(host.Panel()->GetSelectedCount(), 2);
            host.Key(Qt::Key_C, Qt::ControlModifier);
            host.Key(Qt::Key_V, Qt::ControlModifier);
            ASSERT_EQ(host.Panel()->GetSelectedCount(), 2);
            ASSERT_EQ(host.Report.ComponentCount(), components + 2);
            host.Key(Qt::Key_Delete);
            ASSERT_EQ(host.Panel()->GetSelectedCount(), 0);
            ASSERT_EQ(host.Report.ComponentCount(), components);
            ASSERT_TRUE(b->LeftObjs.Contains(a));
            ASSERT_TRUE(linkedC->LeftObjs.Contains(a));
        }
        QPointer<TprObj> target(a);
        testsupport::SendClick(Box(host)->viewport(), RectOf(host, a).center(), {});
        ASSERT_EQ(host.Panel()->GetSelectedCount(), 1);
        host.Key(c.Key, c.Mods);
        ASSERT_TRUE(target.isNull());
        for (const QPointer<TprObj>& o : linked) {
            ASSERT_FALSE(o.isNull());
            EXPECT_TRUE(o->LeftObjs.Empty());
        }
        // Nothing names it in the saved template, and no link line is left on the box.
        const std::string saved = SavedText(host.Report);
        EXPECT_EQ(saved.find("LeftObjs"), std::string::npos) << saved;
        const QImage after = Shown(Box(host));
        host.Shot(std::string("after_") + c.Name);
        EXPECT_EQ(Repainted(Box(host)), after);
        // Only A is gone from the page as it was before the links.
        const QRect stay = RectOf(host, b).united(RectOf(host, linkedC));
        const QRect left(0, 0, stay.left(), unlinked.height());
        EXPECT_EQ(after.copy(stay), unlinked.copy(stay));
        EXPECT_NE(after.copy(left), unlinked.copy(left));
        host.Report.SetTemplateModified(false);
    }
}

TEST(DesignerDeletePasted, EverythingChosenThenDraggedMovesEveryObjectAlike)
{
    dsgtest::WindowHost host;
    OpenPage(host, true);
    const std::vector<TprObj*> objects = PageObjects(host);
    std::vector<QRect> before;
    for (TprObj* o : objects)
        before.push_back(RectOf(host, o));
    SelectFromBand(host, 0);
    ASSERT_EQ(host.Panel()->GetSelectedCount(), int(objects.size()));
    // A drag by one of the memos, sideways and down a little: the memos stay in their bands.
    TprObj* grip = BandAt(host, 2)->Objects().GetItem(5);
    QWidget* surface = Box(host)->viewport();
    testsupport::SendDrag(surface, RectOf(host, grip).center(), QPoint(24, 1), {});
    QApplication::processEvents();
    ASSERT_EQ(host.Panel()->GetSelectedCount(), int(objects.size()));
    ASSERT_EQ(PageObjects(host), objects);
    const QPoint moved = RectOf(host, objects.front()).topLeft() - before.front().topLeft();
    EXPECT_GT(moved.x(), 0);
    for (size_t i = 0; i < objects.size(); ++i)
        EXPECT_EQ(RectOf(host, objects[i]), before[i].translated(moved)) << i;
    EXPECT_TRUE(host.Report.TemplateModified());
    const QImage after = Shown(Box(host));
    host.Shot("dragged_everything");
    EXPECT_EQ(Repainted(Box(host)), after);
    // Ctrl+Right, then a key the box does not handle: a step of everything, shown as a repaint is.
    host.Key(Qt::Key_Right, Qt::ControlModifier);
    host.Key(Qt::Key_A);
    const int step = RectOf(host, objects.front()).left() - before.front().left() - moved.x();
    EXPECT_GT(step, 0);
    for (size_t i = 0; i < objects.size(); ++i)
        ASSERT_EQ(RectOf(host, objects[i]), before[i].translated(moved + QPoint(step, 0))) << i;
    const QImage stepped = Shown(Box(host));
    EXPECT_NE(stepped, after);
    EXPECT_EQ(Repainted(Box(host)), stepped);
}

} // namespace

// The names each object's links hold in a saved template, as "object: link kind: names".
std::vector<std::string> SavedLinks(TprReport& report)
{
    std::vector<std::string> links;
    for (TprBand* band : report.GetPage(0)->Bands())
        for (TprObj* obj : band->Objects())
            for (int type : {TprObj::ltLeft, TprObj::ltTop, TprObj::ltWidth, TprObj::ltHeight})
                for (const std::string& name : obj->LinkNames(type))
                    links.push_back(obj->Name() + ": " + std::to_string(type) + ": " + name);
    return links;
}

// Copies of B (linked to A) and C (linked to B) pasted into their band keep their links to the
// objects that stay, A and B; once A is deleted, no link names it. The template saved by Ctrl+S
// links only objects of its own bands, and read back holds the same links.
TEST(DesignerPastedLinks, PastedCopiesKeepTheirLinksToObjectsThatStay)
{
    dsgtest::WindowHost host;
    const auto [a, b, c] = OpenLinkPage(host);
    LinkLeft(host, b, a);
    LinkLeft(host, c, b);
    ASSERT_TRUE(b->LeftObjs.Contains(a));
    ASSERT_TRUE(c->LeftObjs.Contains(b));
    testsupport::SendClick(Box(host)->viewport(), RectOf(host, b).center(), {});
    testsupport::SendClick(Box(host)->viewport(), RectOf(host, c).center(), Qt::ShiftModifier);
    ASSERT_EQ(host.Panel()->GetSelectedCount(), 2);
    host.Key(Qt::Key_C, Qt::ControlModifier);
    host.Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(host.Panel()->GetSelectedCount(), 2);
    QPointer<TprObj> bCopy = qobject_cast<TprObj*>(host.Panel()->GetSelectedObject(0));
    QPointer<TprObj> cCopy = qobject_cast<TprObj*>(host.Panel()->GetSelectedObject(1));
    ASSERT_TRUE(bCopy && cCopy);
    ASSERT_NE(bCopy.data(), b);
    EXPECT_EQ(bCopy->LinkNames(TprObj::ltLeft), std::vector<std::string>{a->Name()});
    EXPECT_EQ(cCopy->LinkNames(TprObj::ltLeft), std::vector<std::string>{b->Name()});
    const QImage pasted = Shown(Box(host));
    host.Shot("pasted_linked");
    EXPECT_EQ(Repainted(Box(host)), pasted);

    // A goes: its links go with it, B's and its copy's alike.
    const std::string aName = a->Name();
    testsupport::SendClick(Box(host)->viewport(), RectOf(host, a).center(), {});
    ASSERT_EQ(host.Panel()->GetSelectedCount(), 1);
    host.Key(Qt::Key_Delete);
    ASSERT_TRUE(bCopy && cCopy);
    EXPECT_TRUE(b->LeftObjs.Empty());
    EXPECT_TRUE(bCopy->LeftObjs.Empty());
    EXPECT_EQ(cCopy->LinkNames(TprObj::ltLeft), std::vector<std::string>{b->Name()});

    // Saved through the window, and read back.
    const std::string file = host.Dir.file("linked.prt");
    plat::SetFileDialogHook([&](const plat::TFileDialogRequest&) {
        return plat::TFileChoice{true, QString::fromStdString(file), {}};
    });
    host.Key(Qt::Key_S, Qt::ControlModifier);
    plat::SetFileDialogHook(nullptr);
    ASSERT_FALSE(host.Report.TemplateModified()) << "not saved";
    TprReport saved;
    saved.LoadTemplateFromFile(file);
    const std::vector<std::string> links = SavedLinks(saved);
    EXPECT_EQ(links, SavedLinks(host.Report));
    EXPECT_EQ(links, (std::vector<std::string>{c->Name() + ": 0: " + b->Name(), cCopy->Name() + ": 0: " + b->Name()}));
    // Every name a link list of the file holds is an object of the file.
    QFile text(QString::fromStdString(file));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(text.readAll());
    QStringList objects;
    static const QRegularExpression object("object (\\w+):");
    for (auto it = object.globalMatch(content); it.hasNext();)
        objects << it.next().captured(1);
    std::vector<std::string> linked;
    static const QRegularExpression list("(?:Left|Top|Width|Height)Objs = \\(([^)]*)\\)");
    static const QRegularExpression quoted("'([^']*)'");
    for (auto it = list.globalMatch(content); it.hasNext();)
        for (auto name = quoted.globalMatch(it.next().captured(1)); name.hasNext();)
            linked.push_back(name.next().captured(1).toStdString());
    EXPECT_EQ(linked, (std::vector<std::string>{b->Name(), b->Name()}));
    for (const std::string& name : linked)
        EXPECT_TRUE(objects.contains(QString::fromStdString(name))) << name << " is linked and is no object of the file";
    EXPECT_FALSE(objects.contains(QString::fromStdString(aName)));
    host.Report.SetTemplateModified(false);
}

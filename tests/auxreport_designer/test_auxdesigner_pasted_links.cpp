// Links of objects copied or cut in the designer window and pasted, driven as a user drives the
// window: clicks to choose and to place memos, drags from an object's link zones, Ctrl+C, Ctrl+X,
// Delete and Ctrl+V to the widget that has the focus. A pasted object keeps a link only to the
// object the link was made to: the one that stays, else its copy pasted with it; never to an
// object that took the name of one that went. After every case the window shows what a repaint of
// its design box shows. A record of links that does not fit the objects on the clipboard links
// nothing.
#include <QApplication>
#include <QClipboard>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <string>
#include <vector>

#include "auxreport/core/banded/memo.h"
#include "auxreport/core/banded/page.h"
#include "auxreport/core/generation/custom_page.h"
#include "auxreport/designer/custom_designer_box.h"
#include "auxreport/designer/custom_designer_panel.h"
#include "auxreport/designer/designer_clipboard.h"
#include "designer_fixture.h"
#include "platform/gui/file_dialog.h"
#include "support/random_steps.h"

using namespace auxreport;

namespace {

// The designer window on a detail band of eight memos, "A" to "H" (prMemoObj1 to prMemoObj8), in
// two rows of four.
struct TLinkedMemos {
    dsgtest::WindowHost Host;
    TprBand* Detail = nullptr;
    std::vector<TprObj*> Memo;

    TLinkedMemos()
    {
        BuildInto(Host.Report);
        Host.Design();
        Host.Form->resize(760, 560);
        QApplication::processEvents();
        Detail = Host.Report.GetPage(0)->Bands().GetItem(0);
        Memo.assign(Detail->Objects().begin(), Detail->Objects().end());
    }

    static void BuildInto(TprReport& report, const char* first = "A")
    {
        report.ClearTemplate();
        TprCustomPage* page = report.InsertPage(0);
        page->SetName("Page1");
        TprBand* detail = dsgtest::AddPageBand(report, page, bthDetail, 150);
        for (int i = 0; i < 8; ++i)
            dsgtest::AddPageMemo(report, detail, QRect(20 + (i % 4) * 120, 10 + (i / 4) * 50, 60, 20),
                                 std::string(1, char(first[0] + i)));
        page->ArrangeBands();
        report.SetTemplateModified(false);
    }

    TprCustomDesignerPanel* Panel() const { return Host.Panel(); }
    QWidget* Surface() const { return Panel()->DesignerBox()->viewport(); }
    QRect RectOf(const TprDesignComponent* c) const { return plat::ToQRect(Panel()->GetComponentRect(c)); }

    void Click(const TprDesignComponent* c, Qt::KeyboardModifiers mods = {})
    {
        testsupport::SendClick(Surface(), RectOf(c).center(), mods);
        QApplication::processEvents();
    }
    // Chooses the objects by clicks, the first alone, the others with Shift.
    void Choose(const std::vector<TprObj*>& objects)
    {
        for (size_t i = 0; i < objects.size(); ++i)
            Click(objects[i], i == 0 ? Qt::NoModifier : Qt::ShiftModifier);
        ASSERT_EQ(Panel()->GetSelectedCount(), int(objects.size()));
    }
    // Chooses `from` and drags from its link zone of the kind onto `to`.
    void Link(TprObj* from, int kind, TprObj* to)
    {
        Click(from);
        const QRect r = RectOf(from);
        const QPoint zones[4] = {{r.left(), r.top() + 5}, {r.left() + 15, r.top()},
                                 {r.left() + r.width(), r.top() + 5}, {r.left() + 15, r.top() + r.height()}};
        testsupport::SendDrag(Surface(), zones[kind], RectOf(to).center() - zones[kind], {});
        QApplication::processEvents();
        ASSERT_TRUE(from->LinkList(kind).Contains(to)) << from->Name() << " " << kind << " " << to->Name();
    }
    // Places a new memo with the memo button of the window's tool bar and a click into the band.
    TprObj* PlaceMemo(QPoint inBand)
    {
        auto* bar = Host.Form->findChild<QToolBar*>("tbObjects");
        QAction* memo = bar ? bar->findChild<QAction*>("bTprMemoObj") : nullptr;
        EXPECT_NE(memo, nullptr);
        if (!memo)
            return nullptr;
        QTest::mouseClick(bar->widgetForAction(memo), Qt::LeftButton);
        const int before = Detail->Objects().Count();
        testsupport::SendClick(Surface(), RectOf(Detail).topLeft() + inBand, {});
        QApplication::processEvents();
        EXPECT_EQ(Detail->Objects().Count(), before + 1);
        return Detail->Objects().Count() == before + 1 ? Detail->Objects().GetItem(before) : nullptr;
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = {}) { Host.Key(key, mods); }
    // A linked to H with a link of the kind, then A alone copied (Ctrl+C).
    void CopyALinkedToH(int kind)
    {
        Link(Memo[0], kind, Memo[7]);
        Click(Memo[0]);
        Key(Qt::Key_C, Qt::ControlModifier);
    }
    // The same, then H deleted (Delete): its name is free again.
    void CopyALinkedToHThenDeleteH(int kind)
    {
        CopyALinkedToH(kind);
        Click(Memo[7]);
        Key(Qt::Key_Delete);
    }
    // Ctrl+V with the band chosen by a click on its empty part; the objects pasted.
    std::vector<TprObj*> PasteIntoTheBand()
    {
        testsupport::SendClick(Surface(), RectOf(Detail).topLeft() + QPoint(600, 130), {});
        EXPECT_EQ(Panel()->GetSelectedCount(), 1);
        return Paste();
    }
    // Ctrl+V; the objects pasted (the selection after it).
    std::vector<TprObj*> Paste()
    {
        const int before = Detail->Objects().Count();
        Key(Qt::Key_V, Qt::ControlModifier);
        std::vector<TprObj*> pasted;
        for (int i = 0; i < Panel()->GetSelectedCount(); ++i)
            pasted.push_back(qobject_cast<TprObj*>(Panel()->GetSelectedObject(i)));
        EXPECT_EQ(Detail->Objects().Count(), before + int(pasted.size()));
        return pasted;
    }
    // Every link of the object, "kind>name".
    static std::vector<std::string> LinksOf(TprObj* obj)
    {
        std::vector<std::string> links;
        for (int kind : {TprObj::ltLeft, TprObj::ltTop, TprObj::ltWidth, TprObj::ltHeight})
            for (TprObj* to : obj->LinkList(kind))
                links.push_back(std::to_string(kind) + ">" + to->Name());
        return links;
    }
    static std::vector<std::string> Links(std::initializer_list<std::pair<int, TprObj*>> links)
    {
        std::vector<std::string> list;
        for (const auto& [kind, to] : links)
            list.push_back(std::to_string(kind) + ">" + to->Name());
        return list;
    }
};

using TLinksCheck = std::function<void(TLinkedMemos&)>;

struct TPastedLinksCase {
    const char* Name;
    TLinksCheck Run;
};

const TPastedLinksCase kPastedLinksCases[] = {
    // A's copy is pasted twice after its target H went: the first copy takes H's name, and the
    // second copy must not link to it.
    {"copy_target_deleted_name_taken_by_the_first_paste",
     [](TLinkedMemos& s) {
         s.CopyALinkedToHThenDeleteH(TprObj::ltLeft);
         s.Click(s.Memo[1]);
         const std::vector<TprObj*> first = s.Paste();
         ASSERT_EQ(first.size(), 1u);
         EXPECT_EQ(first[0]->Name(), "prMemoObj8");
         const std::vector<TprObj*> second = s.Paste();
         ASSERT_EQ(second.size(), 1u);
         EXPECT_EQ(TLinkedMemos::LinksOf(first[0]), std::vector<std::string>{});
         EXPECT_EQ(TLinkedMemos::LinksOf(second[0]), std::vector<std::string>{});
     }},
    // The freed name goes to a memo placed with clicks; the copy pasted then links to nothing.
    {"copy_target_deleted_name_taken_by_a_placed_memo",
     [](TLinkedMemos& s) {
         s.CopyALinkedToHThenDeleteH(TprObj::ltTop);
         TprObj* placed = s.PlaceMemo(QPoint(500, 110));
         ASSERT_NE(placed, nullptr);
         EXPECT_EQ(placed->Name(), "prMemoObj8");
         s.Click(s.Memo[1]);
         const std::vector<TprObj*> pasted = s.Paste();
         ASSERT_EQ(pasted.size(), 1u);
         EXPECT_EQ(TLinkedMemos::LinksOf(pasted[0]), std::vector<std::string>{});
     }},
    // Four memos with five links, four among them and one to a memo that stays, are cut and
    // pasted back: every link comes back, among the pasted memos and to the one that stayed.
    {"cut_of_four_linked_memos_pasted_back",
     [](TLinkedMemos& s) {
         TprObj *a = s.Memo[0], *b = s.Memo[1], *c = s.Memo[2], *d = s.Memo[3], *stays = s.Memo[4];
         s.Link(a, TprObj::ltWidth, d);
         s.Link(b, TprObj::ltLeft, a);
         s.Link(c, TprObj::ltLeft, b);
         s.Link(c, TprObj::ltHeight, a);
         s.Link(d, TprObj::ltTop, stays);
         s.Choose({a, b, c, d});
         s.Key(Qt::Key_X, Qt::ControlModifier);
         ASSERT_EQ(s.Detail->Objects().Count(), 4);
         const std::vector<TprObj*> p = s.PasteIntoTheBand();
         ASSERT_EQ(p.size(), 4u);
         EXPECT_EQ(TLinkedMemos::LinksOf(p[0]), TLinkedMemos::Links({{TprObj::ltWidth, p[3]}}));
         EXPECT_EQ(TLinkedMemos::LinksOf(p[1]), TLinkedMemos::Links({{TprObj::ltLeft, p[0]}}));
         EXPECT_EQ(TLinkedMemos::LinksOf(p[2]), TLinkedMemos::Links({{TprObj::ltLeft, p[1]}, {TprObj::ltHeight, p[0]}}));
         EXPECT_EQ(TLinkedMemos::LinksOf(p[3]), TLinkedMemos::Links({{TprObj::ltTop, stays}}));
     }},
    // While its target stays, each copy pasted links to the target itself; a copy of the target
    // pasted with it changes nothing.
    {"copy_pasted_while_the_target_stays",
     [](TLinkedMemos& s) {
         s.CopyALinkedToH(TprObj::ltLeft);
         s.Click(s.Memo[1]);
         for (int paste = 0; paste < 2; ++paste) {
             const std::vector<TprObj*> pasted = s.Paste();
             ASSERT_EQ(pasted.size(), 1u);
             EXPECT_EQ(TLinkedMemos::LinksOf(pasted[0]), TLinkedMemos::Links({{TprObj::ltLeft, s.Memo[7]}}));
         }
         s.Choose({s.Memo[0], s.Memo[7]});
         s.Key(Qt::Key_C, Qt::ControlModifier);
         const std::vector<TprObj*> both = s.Paste();
         ASSERT_EQ(both.size(), 2u);
         EXPECT_EQ(TLinkedMemos::LinksOf(both[0]), TLinkedMemos::Links({{TprObj::ltLeft, s.Memo[7]}}));
     }},
    // A copy pasted into another template opened in the window, whose memo has the target's name,
    // links to nothing.
    {"copy_pasted_into_another_template_with_the_name",
     [](TLinkedMemos& s) {
         s.CopyALinkedToH(TprObj::ltLeft);
         TprReport other;
         TLinkedMemos::BuildInto(other, "P");
         const std::string file = s.Host.Dir.file("other.prt");
         other.SaveTemplateToFile(file, false);
         plat::SetFileDialogHook([&](const plat::TFileDialogRequest&) {
             return plat::TFileChoice{true, QString::fromStdString(file), {}};
         });
         dsgtest::Messages no;
         no.Answers = {7};
         s.Key(Qt::Key_O, Qt::ControlModifier);
         plat::SetFileDialogHook(nullptr);
         TprBand* detail = s.Host.Report.GetPage(0)->Bands().GetItem(0);
         ASSERT_EQ(detail->Objects().Count(), 8);
         s.Detail = detail;
         s.Click(detail->Objects().GetItem(1));
         const std::vector<TprObj*> pasted = s.Paste();
         ASSERT_EQ(pasted.size(), 1u);
         EXPECT_EQ(TLinkedMemos::LinksOf(pasted[0]), std::vector<std::string>{});
     }},
};

TEST(DesignerPastedLinks, APastedObjectLinksOnlyToTheObjectItsLinkWasMadeTo)
{
    for (const TPastedLinksCase& c : kPastedLinksCases) {
        SCOPED_TRACE(c.Name);
        TLinkedMemos scene;
        ASSERT_NE(scene.Host.Form, nullptr);
        c.Run(scene);
        ASSERT_FALSE(scene.Host.Form.isNull());
        EXPECT_TRUE(scene.Host.Form->isVisible());
        // What the box shows is what it draws afresh.
        TprCustomDesignerBox* box = scene.Panel()->DesignerBox();
        QApplication::processEvents();
        const QImage shown = box->BackingImage();
        scene.Host.Shot(c.Name);
        box->RepaintAll();
        EXPECT_EQ(box->BackingImage(), shown);
        scene.Host.Report.SetTemplateModified(false);
    }
}

// Puts the block with the record of links beside it (none when empty) on the clipboard.
void PutCopiedObjects(const std::string& block, const QByteArray& links)
{
    auto* data = new QMimeData;
    data->setData(kprDesignerObjectsMimeType, QByteArray(block.data(), static_cast<qsizetype>(block.size())));
    if (!links.isEmpty())
        data->setData(kprDesignerLinksMimeType, links);
    QApplication::clipboard()->setMimeData(data);
}

// The record of links with one change made to it.
QByteArray ChangedRecord(const std::string& links, const std::function<void(QJsonObject&)>& change)
{
    QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(links)).object();
    change(root);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// B, linked to A (left side) and to C (top), is copied with A and pasted beside them, with the
// record of links as it was written, changed, or missing: only the record as written links B's
// copy to the memos that stay; one of another run of the program links it to A's copy alone; any
// other links nothing, and the paste goes on.
TEST(DesignerPastedLinks, ARecordOfLinksThatDoesNotFitTheBlockLinksNothing)
{
    TLinkedMemos s;
    TprObj *a = s.Memo[0], *b = s.Memo[1], *c = s.Memo[2];
    s.Link(b, TprObj::ltLeft, a);
    s.Link(b, TprObj::ltTop, c);
    s.Choose({a, b});
    s.Key(Qt::Key_C, Qt::ControlModifier);
    const std::string block = prClipboardDesignerObjects();
    const std::string links = prClipboardDesignerLinks();
    ASSERT_FALSE(links.empty());
    const auto setObjects = [](QJsonValue value) { return [value](QJsonObject& r) { r["objects"] = value; }; };
    const auto firstObject = [](const std::function<void(QJsonObject&)>& change) {
        return [change](QJsonObject& r) {
            QJsonArray objects = r["objects"].toArray();
            QJsonObject first = objects[0].toObject();
            change(first);
            objects[0] = first;
            r["objects"] = objects;
        };
    };
    struct TRecord {
        const char* Name;
        QByteArray Links;
        bool ToTheStaying, ToTheCopy;
    };
    const TRecord records[] = {
        {"as_written", QByteArray::fromStdString(links), true, false},
        {"another_run", ChangedRecord(links, [](QJsonObject& r) { r["run"] = "inny"; }), false, true},
        {"none", QByteArray(), false, false},
        {"not_json", "{\"objects\": [", false, false},
        {"another_block", ChangedRecord(links, [](QJsonObject& r) { r["block"] = "00"; }), false, false},
        {"one_object_short", ChangedRecord(links, setObjects(QJsonArray{})), false, false},
        {"serial_as_text", ChangedRecord(links, firstObject([](QJsonObject& o) { o["serial"] = "1"; })), false, false},
        {"negative_serial", ChangedRecord(links, firstObject([](QJsonObject& o) { o["serial"] = -5; })), false, false},
        {"three_link_kinds", ChangedRecord(links, firstObject([](QJsonObject& o) { o["links"] = QJsonArray{{}, {}, {}}; })),
         false, false},
    };
    for (const TRecord& r : records) {
        SCOPED_TRACE(r.Name);
        PutCopiedObjects(block, r.Links);
        s.Click(s.Memo[3]);
        const std::vector<TprObj*> pasted = s.Paste();
        ASSERT_EQ(pasted.size(), 2u);
        std::vector<std::string> expected;
        if (r.ToTheStaying)
            expected = TLinkedMemos::Links({{TprObj::ltLeft, a}, {TprObj::ltTop, c}});
        if (r.ToTheCopy)
            expected = TLinkedMemos::Links({{TprObj::ltLeft, pasted[0]}});
        EXPECT_EQ(TLinkedMemos::LinksOf(pasted[1]), expected);
        EXPECT_EQ(TLinkedMemos::LinksOf(pasted[0]), std::vector<std::string>{});
    }
    ASSERT_FALSE(s.Host.Form.isNull());
    TprCustomDesignerBox* box = s.Panel()->DesignerBox();
    QApplication::processEvents();
    const QImage shown = box->BackingImage();
    s.Host.Shot("after_records");
    box->RepaintAll();
    EXPECT_EQ(box->BackingImage(), shown);
    s.Host.Report.SetTemplateModified(false);
}

} // namespace

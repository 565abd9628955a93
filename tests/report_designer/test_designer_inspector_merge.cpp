// The common property list of a selection of several objects, built class by class: it must be
// the list that a list per object, merged object after object, gives: the same rows in the same
// order, the same values, and every editor editing the same objects in the same order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QObject>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "designer_trees_fixture.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/objects/line_view.h"
#include "report/core/model/objects/picture_view.h"
#include "report/core/model/views/shape_view.h"
#include "report/designer/inspector/object_inspector.h"
#include "report/designer/inspector/property_editor.h"
#include "report/designer/inspector/property_list.h"
#include "report/designer/startup.h"
#include "support/stub_designer.h"

using namespace report;

namespace {

// Parts a component of the tests holds: of two classes, or none.
class TMergePart : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Size READ Size WRITE SetSize)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

public:
    int Size() const { return size_; }
    void SetSize(int v) { size_ = v; }
    QString Caption() const { return caption_; }
    void SetCaption(const QString& v) { caption_ = v; }

private:
    int size_ = 0;
    QString caption_;
};

class TMergeWidePart : public TMergePart {
    Q_OBJECT
    Q_PROPERTY(int Width READ Width WRITE SetWidth)

public:
    int Width() const { return width_; }
    void SetWidth(int v) { width_ = v; }

private:
    int width_ = 0;
};

// A component whose part may be missing or of either class: objects of one class whose lists
// differ below the top level.
class TMergeHolder : public TfrxComponent {
    Q_OBJECT
    Q_PROPERTY(TMergePart* Part READ Part)
    Q_PROPERTY(double Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)

public:
    enum class Kind { None, Plain, Wide };
    TMergeHolder(plat::TComponent* owner, Kind kind) : TfrxComponent(owner) { ReplacePart(kind); }
    TMergePart* Part() const { return part_.get(); }
    // The part freed first, then a new one made (it may take the old one's place in memory).
    void ReplacePart(Kind kind)
    {
        part_.reset();
        if (kind == Kind::Plain)
            part_ = std::make_unique<TMergePart>();
        else if (kind == Kind::Wide)
            part_ = std::make_unique<TMergeWidePart>();
    }

private:
    std::unique_ptr<TMergePart> part_;
};

// The common list as the plain rule makes it: a list per object; the first keeps what it shares
// with each other list; each other list, cut to what it shares with the first, gives its objects
// to the first list's editors, sub-lists of held objects cut and merged the same way and a set's
// elements paired by position.
void MergeInto(TfrxPropertyList& mine, const TfrxPropertyList& theirs)
{
    for (int i = 0; i < mine.Count(); ++i) {
        TfrxPropertyItem& item = mine.Items(i);
        const TfrxPropertyItem* match = nullptr;
        for (int j = 0; j < theirs.Count() && !match; ++j) {
            const plat::TPropInfo& p = theirs.Items(j).Editor->GetPropInfo();
            if (p.Name == item.Editor->GetPropInfo().Name && p.Kind == item.Editor->GetPropInfo().Kind)
                match = &theirs.Items(j);
        }
        if (!match)
            continue;
        item.Editor->AddObject(match->Editor->GetInstance(), match->Editor->GetPropInfo());
        if (!item.SubProperty || !match->SubProperty)
            continue;
        TfrxPropertyList& subMine = *item.SubProperty;
        const TfrxPropertyList& subTheirs = *match->SubProperty;
        if (item.Editor->GetPropInfo().Kind == plat::TPropKind::Set) {
            for (int e = 0; e < std::min(subMine.Count(), subTheirs.Count()); ++e)
                subMine.Items(e).Editor->AddObject(subTheirs.Items(e).Editor->GetInstance(),
                                                   subTheirs.Items(e).Editor->GetPropInfo());
        } else {
            subMine.Intersect(subTheirs);
            MergeInto(subMine, subTheirs);
        }
    }
}

std::unique_ptr<TfrxPropertyList> ListObjectByObject(const std::vector<QObject*>& objects,
                                                     TfrxCustomDesigner* designer)
{
    auto first = std::make_unique<TfrxPropertyList>(designer);
    first->SetComponent(objects.front());
    std::vector<std::unique_ptr<TfrxPropertyList>> others;
    for (size_t i = 1; i < objects.size(); ++i) {
        others.push_back(std::make_unique<TfrxPropertyList>(designer));
        others.back()->SetComponent(objects[i]);
        first->Intersect(*others.back());
    }
    for (auto& other : others) {
        other->Intersect(*first);
        MergeInto(*first, *other);
    }
    return first;
}

// Every row of the list, sub-lists expanded, as "level name = value | objects edited".
void Describe(const TfrxPropertyList& list, int level, std::vector<std::string>& rows)
{
    for (int i = 0; i < list.Count(); ++i) {
        const TfrxPropertyItem& item = list.Items(i);
        const TfrxPropertyEditor& editor = *item.Editor;
        std::string row = std::to_string(level) + " " + editor.GetName() + " = " + editor.GetValue() + " [" +
                          std::to_string(editor.GetAttributes()) + "] |";
        for (int o = 0; o < editor.ObjectCount(); ++o)
            row += " " + std::to_string(reinterpret_cast<uintptr_t>(editor.GetObject(o)));
        rows.push_back(row);
        if (item.SubProperty)
            Describe(*item.SubProperty, level + 1, rows);
    }
}

std::vector<std::string> Rows(const TfrxPropertyList& list)
{
    std::vector<std::string> rows;
    Describe(list, 0, rows);
    return rows;
}

class InspectorMerge : public ::testing::Test {
protected:
    void SetUp() override
    {
        frxStartUpDesigner();
        designer = std::make_unique<designertest::TTreesDesigner>(data.report.get());
        auto place = [](TfrxComponent* c, const char* name, double left) {
            c->SetName(name);
            c->SetBounds(left, 4, 30 + left / 10, 12);
            return c;
        };
        memo2 = static_cast<TfrxMemoView*>(place(new TfrxMemoView(data.data), "Memo2", 140));
        memo2->Font()->SetStyle(plat::gfx::fsItalic);
        memo2->Frame()->SetWidth(3);
        picture = place(new TfrxPictureView(data.data), "Picture1", 200);
        line = place(new TfrxLineView(data.data), "Line1", 260);
        shape = place(new TfrxShapeView(data.data), "Shape1", 300);
        using K = TMergeHolder::Kind;
        for (auto [kind, name] : {std::pair{K::Plain, "Plain1"}, {K::Wide, "Wide1"}, {K::None, "None1"},
                                  {K::Plain, "Plain2"}, {K::Wide, "Wide2"}})
            holders.push_back(static_cast<TMergeHolder*>(place(new TMergeHolder(data.data, kind), name, 7)));
        holders[0]->Part()->SetSize(5);
        holders[1]->Part()->SetCaption("szeroka");
    }

    designertest::TTreesReport data;
    std::unique_ptr<designertest::TTreesDesigner> designer;
    TfrxMemoView* memo2 = nullptr;
    TfrxComponent* picture = nullptr;
    TfrxComponent* line = nullptr;
    TfrxComponent* shape = nullptr;
    std::vector<TMergeHolder*> holders;
};

} // namespace

TEST_F(InspectorMerge, EveryMixedSelectionGivesTheListObjectByObjectGives)
{
    TfrxComponent* name = data.name;
    TfrxComponent* title = data.title;
    TfrxComponent* band = data.data;
    const std::vector<std::vector<TfrxComponent*>> selections = {
        {name, title},
        {name, memo2, title, memo2},
        {name, picture, title, line, memo2, shape},
        {picture, name, shape, line, title},
        {band, name, picture},
        {line, shape, line},
        {holders[0], holders[3]},
        {holders[0], holders[1], holders[3], holders[4]},
        {holders[1], holders[2], holders[0], holders[4]},
        {holders[2], holders[0]},
        {holders[4], name, holders[0], title},
        {name, holders[2], memo2, holders[3], picture, holders[1]},
    };
    for (size_t s = 0; s < selections.size(); ++s) {
        std::vector<QObject*> objects;
        for (TfrxComponent* c : selections[s])
            if (c)
                objects.push_back(c);
        const auto merged = frxCreatePropertyList(objects, designer.get());
        const auto reference = ListObjectByObject(objects, designer.get());
        ASSERT_TRUE(merged);
        EXPECT_EQ(Rows(*merged), Rows(*reference)) << "selection " << s;
        EXPECT_GT(merged->Count(), 0) << "selection " << s;
    }
}

TEST_F(InspectorMerge, AValueTypedOnceReachesEveryObjectThatHasTheProperty)
{
    const std::vector<QObject*> objects = {data.name, picture, memo2, holders[0], data.title, line};
    const auto list = frxCreatePropertyList(objects, designer.get());
    ASSERT_TRUE(list);
    list->Find("Left")->Editor->SetValue("1");
    for (QObject* o : objects)
        EXPECT_DOUBLE_EQ(qobject_cast<TfrxComponent*>(o)->Left(), 96 / 2.54) << o->objectName().toStdString();
    // The three text objects share their font: a style typed once reaches each object's own font
    // (the first object's set with the element, as a set value is written).
    const auto memos = frxCreatePropertyList({data.name, memo2, data.title}, designer.get());
    TfrxPropertyList* style = memos->Find("Font")->SubProperty->Find("Style")->SubProperty.get();
    style->Find("fsBold")->Editor->SetValue("True");
    for (TfrxMemoView* memo : {data.name, memo2, data.title})
        EXPECT_TRUE(memo->Font()->Style() & plat::gfx::fsBold) << memo->Name();
    memos->Find("Frame")->SubProperty->Find("Width")->Editor->SetValue("2");
    for (TfrxMemoView* memo : {data.name, memo2, data.title})
        EXPECT_EQ(memo->Frame()->Width(), 2) << memo->Name();
    // Holders with parts of both classes share the part's common rows, and a size typed once
    // reaches every part; the one without a part keeps none.
    const auto parts = frxCreatePropertyList({holders[0], holders[1], holders[2], holders[4]}, designer.get());
    TfrxPropertyList* part = parts->Find("Part")->SubProperty.get();
    ASSERT_TRUE(part);
    EXPECT_FALSE(part->Find("Width")); // the wide parts' only
    part->Find("Size")->Editor->SetValue("9");
    for (TMergeHolder* h : {holders[0], holders[1], holders[4]})
        EXPECT_EQ(h->Part()->Size(), 9) << h->Name();
}

namespace {

// What the inspector's rows show.
std::vector<std::string> Shown(const TfrxObjectInspector& inspector)
{
    std::vector<std::string> rows;
    for (int r = 0; r < inspector.RowCount(); ++r)
        rows.push_back(inspector.RowName(r) + " = " + inspector.RowValue(r));
    return rows;
}

void ExpandRow(TfrxObjectInspector& inspector, const std::string& name)
{
    QWidget* rows = inspector.findChild<QWidget*>("PB");
    const int h = inspector.RowHeight();
    QTest::mouseClick(rows, Qt::LeftButton, {}, QPoint(5, inspector.RowIndexOf(name) * h + h / 2));
    QApplication::processEvents();
}

} // namespace

// The designer tells the inspector of every change; for the same selection it keeps its lists,
// yet shows what lists made again show: the new values, no row expanded; and an object's part
// that was replaced is the one its rows then edit, never the one freed.
TEST_F(InspectorMerge, TheSameSelectionAfterAChangeShowsWhatListsMadeAgainShow)
{
    testsupport::TStubDesigner owner(data.report.get(), false);
    auto* inspector = new TfrxObjectInspector(&owner); // owned by the designer
    inspector->show();
    owner.SelectedObjects() = {holders[0], holders[3], holders[1]};
    inspector->SetSelectedObjects(&owner.SelectedObjects());
    const auto afresh = [&] {
        TfrxObjectList again = owner.SelectedObjects();
        TfrxObjectInspector fresh(&owner);
        fresh.show();
        fresh.SetSelectedObjects(&again);
        return Shown(fresh);
    };
    ExpandRow(*inspector, "Part");
    ASSERT_EQ(inspector->RowName(inspector->RowIndexOf("Part") + 2), "Size");
    holders[0]->SetTag(3);
    holders[0]->Part()->SetSize(7);
    inspector->UpdateProperties();
    EXPECT_EQ(Shown(*inspector), afresh()) << "moved";
    ExpandRow(*inspector, "Part");
    EXPECT_EQ(inspector->RowValue(inspector->RowIndexOf("Part") + 2), "7");

    holders[0]->ReplacePart(TMergeHolder::Kind::Wide);
    holders[0]->Part()->SetSize(11);
    inspector->UpdateProperties();
    EXPECT_EQ(Shown(*inspector), afresh()) << "replaced";
    ExpandRow(*inspector, "Part");
    const int size = inspector->RowIndexOf("Part") + 2;
    ASSERT_EQ(inspector->RowName(size), "Size");
    EXPECT_EQ(inspector->RowValue(size), "11");
    // A value typed into the row reaches every selected object's own part.
    inspector->SetItemIndex(size);
    auto* edit = inspector->findChild<QLineEdit*>("Edit1");
    edit->setText("13");
    edit->setModified(true);
    inspector->SetItemIndex(size - 1);
    for (TMergeHolder* h : {holders[0], holders[3], holders[1]})
        EXPECT_EQ(h->Part()->Size(), 13) << h->Name();
}

#include "test_designer_inspector_merge.moc"

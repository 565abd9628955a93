// Entries of the data tree dropped on the workspace: text objects bound to the field and named
// after it (a second drop numbers the name), variables shown in brackets, captions above fields;
// nothing accepted when the designer forbids inserting.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>

#include "report/core/model/datasets/dataset.h"
#include "report_designer/designer_workspace_fixture.h"
#include "support/focus_keys.h"

using namespace report;
using designertest::TFixturePage;
using designertest::TWorkspaceWindow;

namespace {

struct TTreeStandIn : TfrxDataTreeSource {
    std::string text;
    bool field = true, caption = false, dataPage = true;
    std::string SelectedItemText() const override { return text; }
    bool InsertFieldChecked() const override { return field; }
    bool InsertCaptionChecked() const override { return caption; }
    bool OnDataPage() const override { return dataPage; }
};

struct TDataFixture : TFixturePage {
    TDataFixture()
    {
        // Data sets of a report live outside its report pages.
        dataSet = std::make_unique<TfrxUserDataSet>(nullptr);
        ds = dataSet.get();
        ds->SetName("KlienciDS");
        ds->SetUserName("Klienci");
        plat::TStringList fields;
        fields.Add("Nazwa");
        fields.Add("Miasto");
        ds->SetFields(fields);
        report.DataSets().AddDataSet(ds);
    }
    ~TDataFixture() { report.DataSets().Clear(); }
    std::unique_ptr<TfrxUserDataSet> dataSet;
    TfrxUserDataSet* ds;
};

TfrxMemoView* DropAt(TWorkspaceWindow& view, const TTreeStandIn& tree, QPoint at)
{
    TDesignerWorkspace& ws = view.Workspace();
    EXPECT_TRUE(ws.DataTreeDragOver(tree, at.x(), at.y()));
    const size_t before = view.Host().objects.size();
    ws.DataTreeDrop(tree, at.x(), at.y());
    EXPECT_EQ(ws.InsertState(), 0);
    if (view.Host().objects.size() == before)
        return nullptr;
    return qobject_cast<TfrxMemoView*>(view.Host().objects.back());
}

} // namespace

TEST(DesignerDrops, FieldsBecomeBoundTextObjectsNamedAfterThem)
{
    TDataFixture f;
    TWorkspaceWindow view(f);
    TTreeStandIn tree;
    tree.text = "<Klienci.\"Nazwa\">";
    const QPoint overMaster = view.At(300, f.master->Top() + 20);
    TfrxMemoView* first = DropAt(view, tree, overMaster);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "KlienciNazwa");
    EXPECT_EQ(first->DataSet(), f.ds);
    EXPECT_EQ(first->DataField(), "Nazwa");
    EXPECT_EQ(first->Parent(), f.master) << "arranged into the band under it";
    EXPECT_TRUE(first->IsDesigning());
    // Width from the field's display width (10 characters) in whole grid steps.
    const double grid = view.Workspace().GridX;
    EXPECT_NEAR(first->Width(), std::nearbyint(80 / grid) * grid, 1e-6);
    EXPECT_EQ(view.Host().selected, TfrxObjectList{first});
    EXPECT_EQ(view.Host().modifiedCount, 1);

    TfrxMemoView* second = DropAt(view, tree, view.At(300, 600));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Name(), "KlienciNazwa1");
}

TEST(DesignerDrops, VariablesAndCaptions)
{
    TDataFixture f;
    TWorkspaceWindow view(f);
    TTreeStandIn variable;
    variable.text = "<Okres>";
    variable.dataPage = false;
    TfrxMemoView* memo = DropAt(view, variable, QPoint(400, 600));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->Name(), "Okres");
    EXPECT_EQ(memo->Text(), u"[Okres]\r\n");
    EXPECT_EQ(memo->DataSet(), nullptr);

    // With "Create caption" a second object above the field shows the field's name.
    TTreeStandIn withCaption;
    withCaption.text = "<Klienci.\"Miasto\">";
    withCaption.caption = true;
    TfrxMemoView* caption = DropAt(view, withCaption, QPoint(100, 800));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->Text(), u"Miasto\r\n");
    ASSERT_EQ(view.Host().selected.size(), 2u);
    auto* field = qobject_cast<TfrxMemoView*>(view.Host().selected[0]);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->DataField(), "Miasto");
    EXPECT_NEAR(caption->AbsTop() + caption->Height(), field->AbsTop(), 1e-6);

    // Only the caption: the field object is not kept.
    withCaption.field = false;
    const size_t count = view.Host().objects.size();
    DropAt(view, withCaption, QPoint(100, 900));
    EXPECT_EQ(view.Host().objects.size(), count + 1);
}

TEST(DesignerDrops, NamesOfDroppedTexts)
{
    const std::pair<const char*, const char*> cases[] = {
        {"<Klienci.\"Nazwa\">", "KlienciNazwa"},
        {"<Date>", "Date"},
        {"<1Pole>", "Pole"},
        {"<a.\"b c d e\">", "Memo"},
        {"", "Memo"},
    };
    for (auto [text, name] : cases)
        EXPECT_EQ(TDesignerWorkspace::NameOfDroppedText(text), name) << text;
}

TEST(DesignerDrops, FieldListOfATextObjectInADataBand)
{
    TDataFixture f;
    f.master->SetDataSet(f.ds);
    TWorkspaceWindow view(f);
    view.Host().dropFields = true;
    TDesignerWorkspace& ws = view.Workspace();
    view.MoveTo(view.At(f.memo1->AbsLeft() + 30, f.memo1->AbsTop() + 10), Qt::NoModifier, false);
    ASSERT_EQ(ws.FieldListTarget(), f.memo1);
    // The drop-down button at the object's right edge, with its black triangle.
    const QImage shot = view.Shot();
    const int right = qRound(f.memo1->AbsLeft() + f.memo1->Width()), top = qRound(f.memo1->AbsTop()) + 2;
    EXPECT_LT(qGray(shot.pixel(right - 16 + 7, top + 7)), 60);
    testsupport::SaveShot(testsupport::WindowShot(view.Window()), "field_list_button.png");

    view.Click(QPoint(right - 8, top + 8));
    QListWidget* list = ws.FieldList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), "Miasto");
    EXPECT_EQ(list->height(), 162);
    testsupport::SaveShot(list->grab().toImage(), "field_list.png");
    QTest::keyClick(list, Qt::Key_F1);
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    ASSERT_NE(ws.FieldList(), nullptr);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QApplication::processEvents();
    EXPECT_EQ(f.memo1->DataField(), "Miasto");
    EXPECT_EQ(f.memo1->DataSet(), f.ds);
    EXPECT_EQ(view.Host().modifiedCount, 1);
    EXPECT_TRUE(ws.FieldList() == nullptr || !ws.FieldList()->isVisible());
}

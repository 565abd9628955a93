// The designer's data tree: the data sets with their fields, the variables by category, the
// functions and classes of the script built when first shown, the texts a drop inserts, the
// collapsed data sets a designer remembers, and the window driven by the user.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "designer_trees_fixture.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "report/core/resources/frx_res.h"
#include "report/designer/trees/data_tree.h"
#include "report/designer/trees/tree_nodes.h"
#include "report_designer/designer_window_fixture.h"
#include "support/focus_keys.h"
#include "support/screens.h"
#include "support/temp_dir.h"

namespace {

using namespace report;
using designertest::TTreesDesigner;
using designertest::TTreesReport;

std::string Res(const char* key)
{
    return frxGetResources().Get(key);
}

// The texts of a node's children.
std::vector<std::string> ChildTexts(const QTreeWidgetItem* node)
{
    std::vector<std::string> texts;
    for (int i = 0; node && i < node->childCount(); ++i)
        texts.push_back(frxNodeText(node->child(i)));
    return texts;
}

std::vector<std::string> TopTexts(const QTreeWidget* tree)
{
    std::vector<std::string> texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts.push_back(frxNodeText(tree->topLevelItem(i)));
    return texts;
}

// The first node whose text passes the test.
QTreeWidgetItem* FindNode(QTreeWidget* tree, const std::function<bool(const std::string&)>& test)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (test(frxNodeText(*it)))
            return *it;
    return nullptr;
}

QTreeWidgetItem* FindNode(QTreeWidget* tree, const std::string& text)
{
    return FindNode(tree, [&](const std::string& t) { return t == text; });
}

// What selecting the node would insert.
std::string Inserts(TfrxDataTreeForm& form, QTreeWidget* tree, QTreeWidgetItem* node)
{
    tree->setCurrentItem(node);
    return form.SelectedItemText();
}

// A data set that cannot list its fields.
class TBrokenDataSet : public TfrxUserDataSet {
public:
    using TfrxUserDataSet::TfrxUserDataSet;
    void GetFieldList(plat::TStringList&) override { throw plat::Exception("connection lost"); }
};

struct DataTree : ::testing::Test {
    DataTree() { frxCollapsedDataSets().clear(); }
    ~DataTree() override { frxCollapsedDataSets().clear(); }
    TTreesReport fx;
};

TEST_F(DataTree, DataSetsFieldsAndVariablesWithTheirInsertionTexts)
{
    TfrxDataTreeForm form(nullptr);
    form.SetReport(fx.report.get());
    form.RebuildItems();

    ASSERT_EQ(TopTexts(form.DataTree), std::vector<std::string>{"Data"});
    QTreeWidgetItem* root = form.DataTree->topLevelItem(0);
    EXPECT_EQ(ChildTexts(root), (std::vector<std::string>{"Customers", "Orders"}));
    EXPECT_EQ(ChildTexts(root->child(0)), (std::vector<std::string>{"Name", "City", "Account"}));
    EXPECT_EQ(ChildTexts(root->child(1)), (std::vector<std::string>{"Number", "Date"}));
    EXPECT_TRUE(root->isExpanded() && root->child(0)->isExpanded() && root->child(1)->isExpanded());
    EXPECT_TRUE(root->font(0).bold() && root->child(1)->font(0).bold());
    EXPECT_FALSE(root->child(1)->child(0)->font(0).bold());
    EXPECT_FALSE(form.NoDataPn->isVisibleTo(&form));

    EXPECT_EQ(Inserts(form, form.DataTree, root->child(0)->child(1)), "<Customers.\"City\">");
    EXPECT_EQ(Inserts(form, form.DataTree, root->child(1)->child(1)), "<Orders.\"Date\">");
    EXPECT_EQ(Inserts(form, form.DataTree, root->child(1)), "");
    EXPECT_EQ(Inserts(form, form.DataTree, root), "");
    // What the workspace asks of the tree a drag comes from.
    const TfrxDataTreeSource& source = form;
    form.DataTree->setCurrentItem(root->child(0)->child(0));
    EXPECT_EQ(source.SelectedItemText(), "<Customers.\"Name\">");
    EXPECT_TRUE(source.OnDataPage());
    EXPECT_TRUE(source.InsertFieldChecked());
    EXPECT_FALSE(source.InsertCaptionChecked());
    form.InsFieldCB->setChecked(false);
    form.InsCaptionCB->setChecked(true);
    EXPECT_FALSE(source.InsertFieldChecked());
    EXPECT_TRUE(source.InsertCaptionChecked());
    // A data set without fields is a leaf, but no field.
    designertest::AddDataSet(*fx.report, fx.dataPage, "Empty", "");
    form.UpdateDataTree();
    root = form.DataTree->topLevelItem(0);
    ASSERT_EQ(frxNodeText(root->child(2)), "Empty");
    EXPECT_EQ(root->child(2)->childCount(), 0);
    EXPECT_EQ(Inserts(form, form.DataTree, root->child(2)), "");

    form.ShowPage(TfrxDataTreeForm::pgVariables);
    EXPECT_EQ(form.ActivePageIndex(), 1);
    EXPECT_FALSE(form.IsDataPageActive());
    EXPECT_FALSE(source.OnDataPage());
    ASSERT_EQ(TopTexts(form.VariablesTree), (std::vector<std::string>{"Variables", "System variables"}));
    QTreeWidgetItem* vars = form.VariablesTree->topLevelItem(0);
    EXPECT_EQ(ChildTexts(vars), (std::vector<std::string>{"Firma", "Okres", "Puste"}));
    EXPECT_EQ(ChildTexts(vars->child(0)), (std::vector<std::string>{"NazwaFirmy", "NIP"}));
    EXPECT_EQ(ChildTexts(vars->child(1)), (std::vector<std::string>{"DataOd"}));
    EXPECT_EQ(ChildTexts(form.VariablesTree->topLevelItem(1)),
              (std::vector<std::string>{"Date", "Time", "Page", "Page#", "TotalPages", "TotalPages#", "Line", "Line#",
                                        "CopyName#"}));
    EXPECT_EQ(Inserts(form, form.VariablesTree, vars->child(0)->child(1)), "<NIP>");
    EXPECT_EQ(Inserts(form, form.VariablesTree, vars->child(2)), "<Puste>") << "an empty category is a leaf";
    EXPECT_EQ(Inserts(form, form.VariablesTree, vars->child(0)), "");
    EXPECT_EQ(Inserts(form, form.VariablesTree, form.VariablesTree->topLevelItem(1)->child(3)), "<Page#>");
    EXPECT_FALSE(vars->child(2)->font(0).bold());
    EXPECT_TRUE(vars->child(1)->font(0).bold());

    // Every node shows its kind's picture of the designer's buttons.
    struct Image {
        QTreeWidgetItem* node;
        int index;
    };
    for (const Image& i : {Image{root, 53}, Image{root->child(0), 72}, Image{root->child(0)->child(0), 54},
                           Image{vars, 66}, Image{vars->child(0), 66}, Image{vars->child(0)->child(0), 80},
                           Image{form.VariablesTree->topLevelItem(1), 66},
                           Image{form.VariablesTree->topLevelItem(1)->child(0), 80}})
        EXPECT_TRUE(designertest::ShowsImage(i.node, frxGetResources().GetDesignerButtonImages(), i.index))
            << frxNodeText(i.node);

    // Variables without categories hang under the root.
    fx.report->Variables().Clear();
    fx.report->Variables().Add()->SetName("Rok");
    form.UpdateVariablesTree();
    EXPECT_EQ(ChildTexts(form.VariablesTree->topLevelItem(0)), std::vector<std::string>{"Rok"});
    EXPECT_EQ(Inserts(form, form.VariablesTree, form.VariablesTree->topLevelItem(0)->child(0)), "<Rok>");
}

TEST_F(DataTree, ADataSetThatCannotListItsFieldsShowsNone)
{
    auto* broken = new TBrokenDataSet(fx.dataPage);
    broken->SetUserName("Broken");
    fx.report->DataSets().AddDataSet(broken);
    TfrxDataTreeForm form(nullptr);
    form.SetReport(fx.report.get());
    form.RebuildItems();
    QTreeWidgetItem* root = form.DataTree->topLevelItem(0);
    EXPECT_EQ(ChildTexts(root), (std::vector<std::string>{"Customers", "Orders", "Broken"}));
    EXPECT_EQ(root->child(2)->childCount(), 0);
    EXPECT_EQ(ChildTexts(root->child(1)), (std::vector<std::string>{"Number", "Date"}));
}

TEST_F(DataTree, SortingOrdersDataSetsAndFieldsByName)
{
    designertest::AddDataSet(*fx.report, fx.dataPage, "Accounts", "Zip\nAmount");
    TfrxDataTreeForm form(nullptr);
    form.SetReport(fx.report.get());
    form.CBPanel->show();
    form.show();
    form.RebuildItems();
    QTreeWidgetItem* root = form.DataTree->topLevelItem(0);
    EXPECT_EQ(ChildTexts(root), (std::vector<std::string>{"Customers", "Orders", "Accounts"}));
    QTest::mouseClick(form.SortCB, Qt::LeftButton, {}, QPoint(6, form.SortCB->height() / 2));
    EXPECT_TRUE(form.SortCB->isChecked());
    root = form.DataTree->topLevelItem(0);
    EXPECT_EQ(ChildTexts(root), (std::vector<std::string>{"Accounts", "Customers", "Orders"}));
    EXPECT_EQ(ChildTexts(root->child(0)), (std::vector<std::string>{"Amount", "Zip"}));
    EXPECT_EQ(ChildTexts(root->child(1)), (std::vector<std::string>{"Account", "City", "Name"}));
}

TEST_F(DataTree, WithoutDataSetsTheNoDataTextShowsAndTakesDoubleClicks)
{
    fx.report->DataSets().Clear();
    TfrxDataTreeForm form(nullptr);
    int clicks = 0;
    form.OnDblClick = [&](TfrxDataTreeForm* sender) {
        EXPECT_EQ(sender, &form);
        ++clicks;
    };
    form.SetReport(fx.report.get());
    form.resize(240, 360);
    form.show();
    form.RebuildItems();
    QApplication::processEvents();
    EXPECT_EQ(form.DataTree->topLevelItemCount(), 0);
    EXPECT_TRUE(form.NoDataPn->isVisible());
    EXPECT_EQ(form.NoDataL->text().toStdString(),
              Res("dtNoData") + "\n\n" + Res("dtNoData1")); // two lines apart, as the texts say
    EXPECT_NE(Res("dtNoData"), "dtNoData");
    EXPECT_EQ(form.NoDataPn->geometry(), QRect(10, 20, form.DataPn->width() - 20, 140));
    designertest::DoubleClick(form.NoDataL, QPoint(10, 5));
    EXPECT_EQ(clicks, 1);

    // A data set added later: the tree comes back; a double click on a node fires the same.
    designertest::AddDataSet(*fx.report, fx.dataPage, "Late", "X");
    form.UpdateDataTree();
    EXPECT_FALSE(form.NoDataPn->isVisible());
    QApplication::processEvents();
    QTreeWidgetItem* field = form.DataTree->topLevelItem(0)->child(0)->child(0);
    const QRect r = form.DataTree->visualItemRect(field);
    designertest::DoubleClick(form.DataTree->viewport(), r.center());
    EXPECT_EQ(clicks, 2);
}

TEST_F(DataTree, FunctionAndClassPagesAreBuiltWhenFirstShown)
{
    TfrxDataTreeForm form(nullptr);
    // Shown before it has a report, a page waits for one.
    form.ShowPage(TfrxDataTreeForm::pgFunctions);
    form.ShowPage(TfrxDataTreeForm::pgClasses);
    form.ShowPage(TfrxDataTreeForm::pgData);
    form.SetReport(fx.report.get());
    form.RebuildItems();
    EXPECT_EQ(form.FunctionsTree->topLevelItemCount(), 0);
    EXPECT_EQ(form.ClassesTree->topLevelItemCount(), 0);

    form.ShowPage(TfrxDataTreeForm::pgFunctions);
    EXPECT_EQ(form.ClassesTree->topLevelItemCount(), 0);
    ASSERT_EQ(TopTexts(form.FunctionsTree), std::vector<std::string>{"Functions"});
    QTreeWidgetItem* top = form.FunctionsTree->topLevelItem(0);
    ASSERT_GT(top->childCount(), 0);
    EXPECT_TRUE(top->child(0)->font(0).bold());
    EXPECT_EQ(FindNode(form.FunctionsTree, [](const std::string& t) { return plat::SameText(t, "hidden"); }), nullptr);

    // The shown texts leave out the word function or procedure; the inserted calls keep one
    // comma between each two parameters.
    struct Case {
        const char* name;
        const char* inserts;
    };
    for (const Case& c : {Case{"IntToStr(", "IntToStr()"}, Case{"Copy(", "Copy(,,)"}, Case{"Pos(", "Pos(,)"},
                          Case{"FormatFloat(", "FormatFloat(,)"}, Case{"Now:", "Now"},
                          Case{"Randomize", "Randomize"}}) {
        QTreeWidgetItem* node =
            FindNode(form.FunctionsTree, [&](const std::string& t) { return t.starts_with(c.name); });
        ASSERT_NE(node, nullptr) << c.name;
        EXPECT_EQ(Inserts(form, form.FunctionsTree, node), c.inserts) << frxNodeText(node);
        EXPECT_EQ(form.FunctionNameL->text().toStdString().find(frxNodeText(node)), form.FunctionNameL->text().size() -
                                                                                          frxNodeText(node).size())
            << "the full declaration ends with the shown text";
        EXPECT_NE(form.FunctionNameL->text().toStdString(), frxNodeText(node));
        EXPECT_FALSE(form.FunctionDescL->text().isEmpty());
    }
    form.FunctionsTree->setCurrentItem(top);
    EXPECT_EQ(form.FunctionNameL->text(), "");
    EXPECT_EQ(form.FunctionDescL->text(), "");

    form.ShowPage(TfrxDataTreeForm::pgClasses);
    ASSERT_EQ(TopTexts(form.ClassesTree), std::vector<std::string>{"Classes"});
    QTreeWidgetItem* classes = form.ClassesTree->topLevelItem(0);
    ASSERT_GT(classes->childCount(), 0);
    EXPECT_TRUE(classes->isExpanded());
    EXPECT_TRUE(classes->font(0).bold());
    QTreeWidgetItem* cls = classes->child(0);
    EXPECT_FALSE(cls->font(0).bold());
    EXPECT_EQ(ChildTexts(cls), std::vector<std::string>{"more..."});
    // Opening a class node replaces the placeholder by the members, once.
    QTreeWidgetItem* withMembers = nullptr;
    for (int i = 0; i < classes->childCount() && !withMembers; ++i) {
        classes->child(i)->setExpanded(true);
        if (classes->child(i)->childCount() > 0)
            withMembers = classes->child(i);
    }
    ASSERT_NE(withMembers, nullptr);
    const std::vector<std::string> members = ChildTexts(withMembers);
    EXPECT_NE(members, std::vector<std::string>{"more..."});
    const TfrxImageList& images = frxGetResources().GetDesignerButtonImages();
    EXPECT_TRUE(designertest::ShowsImage(withMembers, images, 78));
    for (int i = 0; i < withMembers->childCount(); ++i) {
        const std::string text = frxNodeText(withMembers->child(i));
        const int image = text.starts_with("property") ? 73 : text.starts_with("event") ? 79 : 74;
        EXPECT_TRUE(designertest::ShowsImage(withMembers->child(i), images, image)) << text;
    }
    withMembers->setExpanded(false);
    withMembers->setExpanded(true);
    EXPECT_EQ(ChildTexts(withMembers), members);
    EXPECT_EQ(Inserts(form, form.ClassesTree, withMembers->child(0)), "");
    EXPECT_EQ(form.ActivePageIndex(), 3);
    form.ShowPage(4);
    form.ShowPage(-1);
    EXPECT_EQ(form.ActivePageIndex(), 3);
}

TEST_F(DataTree, ADesignerRemembersItsCollapsedDataSets)
{
    auto designer = std::make_unique<TTreesDesigner>(fx.report.get());
    auto* form = new TfrxDataTreeForm(designer.get());
    form->SetReport(fx.report.get());
    form->RebuildItems();
    form->DataTree->topLevelItem(0)->child(1)->setExpanded(false); // Orders
    form->UpdateDataTree();
    EXPECT_FALSE(form->DataTree->topLevelItem(0)->child(1)->isExpanded()) << "kept through a rebuild";
    EXPECT_TRUE(form->DataTree->topLevelItem(0)->child(0)->isExpanded());
    designer.reset();
    EXPECT_EQ(frxCollapsedDataSets(), "Orders,");

    // A window that is not a designer's leaves the remembered names alone.
    {
        TfrxDataTreeForm loose(nullptr);
        loose.SetReport(fx.report.get());
        loose.RebuildItems();
    }
    EXPECT_EQ(frxCollapsedDataSets(), "Orders,");

    // The next designer, on another report, opens with a data set of that name collapsed; names
    // that only end or begin alike stay open.
    TTreesReport other;
    designertest::AddDataSet(*other.report, other.dataPage, "ers", "A");
    designertest::AddDataSet(*other.report, other.dataPage, "OrdersOld", "A");
    designer = std::make_unique<TTreesDesigner>(other.report.get());
    form = new TfrxDataTreeForm(designer.get());
    form->SetReport(other.report.get());
    form->RebuildItems();
    QTreeWidgetItem* root = form->DataTree->topLevelItem(0);
    ASSERT_EQ(ChildTexts(root), (std::vector<std::string>{"Customers", "Orders", "ers", "OrdersOld"}));
    EXPECT_TRUE(root->child(0)->isExpanded());
    EXPECT_FALSE(root->child(1)->isExpanded());
    EXPECT_TRUE(root->child(2)->isExpanded());
    EXPECT_TRUE(root->child(3)->isExpanded());
}

TEST_F(DataTree, ARemovedDataSetLeavesTheOpenDesignersTree)
{
    TfrxDesignerClass saved = frxDesignerClass();
    TTreesDesigner* designer = nullptr;
    frxDesignerClass() = [&](TfrxReport* report, bool) {
        auto made = std::make_unique<TTreesDesigner>(report);
        designer = made.get();
        return std::unique_ptr<TfrxCustomDesigner>(std::move(made));
    };
    fx.report->DesignReport(false, false);
    frxDesignerClass() = saved;
    ASSERT_NE(designer, nullptr);
    ASSERT_EQ(fx.report->Designer(), designer);
    auto* form = new TfrxDataTreeForm(designer);
    designer->dataTree = form;
    form->SetReport(fx.report.get());
    form->RebuildItems();
    ASSERT_EQ(ChildTexts(form->DataTree->topLevelItem(0)), (std::vector<std::string>{"Customers", "Orders"}));

    // The designer's only selected object is a data set: its node is selected on the data page.
    designer->SelectedObjects() = {fx.customers};
    form->SelectDataSetOfSelection();
    EXPECT_EQ(frxNodeText(form->DataTree->currentItem()), "Customers");
    designer->SelectedObjects() = {fx.customers, fx.orders};
    form->SelectDataSetOfSelection();
    EXPECT_EQ(form->DataTree->currentItem(), nullptr);
    designer->SelectedObjects() = {fx.name};
    form->SelectDataSetOfSelection();
    EXPECT_EQ(form->DataTree->currentItem(), nullptr);

    delete fx.orders;
    EXPECT_EQ(designer->dataTreeUpdates, 1);
    EXPECT_EQ(ChildTexts(form->DataTree->topLevelItem(0)), std::vector<std::string>{"Customers"});
    delete designer;
    EXPECT_EQ(fx.report->Designer(), nullptr);
}

TEST_F(DataTree, ViewStateAndBorrowedPages)
{
    for (int i = 0; i < 30; ++i)
        fx.report->Variables().AddVariable("Okres", "Zmienna" + std::to_string(i), plat::Variant(int64_t(i)));
    TfrxDataTreeForm form(nullptr);
    form.SetReport(fx.report.get());
    form.resize(220, 200);
    form.show();
    form.RebuildItems();
    form.ShowPage(TfrxDataTreeForm::pgVariables);
    QApplication::processEvents();
    QTreeWidgetItem* deep = FindNode(form.VariablesTree, "Zmienna20");
    form.VariablesTree->scrollToItem(deep, QAbstractItemView::PositionAtTop);
    const auto state = form.SaveViewState();
    EXPECT_EQ(state.first, 1);
    EXPECT_EQ(state.second, frxAbsoluteIndex(deep));
    form.ShowPage(TfrxDataTreeForm::pgData);
    form.RebuildItems();
    form.RestoreViewState(state);
    EXPECT_EQ(form.ActivePageIndex(), 1);
    EXPECT_EQ(frxNodeText(form.VariablesTree->itemAt(0, 0)), "Zmienna20");

    // An editor borrows the pages: they fill its panel, and either may go first.
    for (bool panelFirst : {false, true}) {
        auto* borrower = new TfrxDataTreeForm(nullptr);
        borrower->SetReport(fx.report.get());
        auto panel = std::make_unique<QWidget>();
        panel->resize(300, 250);
        borrower->MoveControlsTo(panel.get());
        panel->show();
        borrower->RebuildItems();
        QApplication::processEvents();
        EXPECT_EQ(borrower->DataTree->window(), panel.get());
        EXPECT_EQ(borrower->PageTabs()->geometry(), QRect(0, 0, 300, 22));
        EXPECT_EQ(borrower->DataPn->geometry(), QRect(0, 20, 300, 230));
        panel->resize(320, 300);
        QApplication::processEvents();
        EXPECT_EQ(borrower->DataPn->geometry(), QRect(0, 20, 320, 280));
        if (panelFirst) {
            panel.reset();
            delete borrower;
        } else {
            delete borrower;
            EXPECT_EQ(panel->findChildren<QTreeWidget*>().size(), 4u);
        }
    }
}

TEST_F(DataTree, TheUserBrowsesThePagesWithMouseAndKeys)
{
    testsupport::SteadyCursor steady;
    TfrxDataTreeForm form(nullptr);
    form.SetReport(fx.report.get());
    form.CBPanel->show();
    form.resize(240, 380);
    form.show();
    QApplication::setActiveWindow(&form);
    form.RebuildItems();
    QApplication::processEvents();
    EXPECT_EQ(form.objectName(), "frxDataTreeForm");
    EXPECT_EQ(form.Caption(), "Data Tree");
    EXPECT_EQ(form.InsFieldCB->text(), "Create field");
    EXPECT_TRUE(form.InsFieldCB->isChecked());
    EXPECT_EQ(form.InsCaptionCB->text(), "Create caption");
    EXPECT_EQ(form.SortCB->text(), "Sort by Name");
    ASSERT_EQ(form.PageTabs()->count(), 4);
    EXPECT_EQ(form.PageTabs()->tabText(0), "Data");
    EXPECT_EQ(form.PageTabs()->tabText(1), "Variables");
    EXPECT_EQ(form.PageTabs()->tabText(2), "Functions");
    EXPECT_EQ(form.PageTabs()->tabText(3), "Classes");
    EXPECT_EQ(form.PageTabs()->geometry(), QRect(0, 0, 240, 22));

    // A click on a field selects it.
    QTreeWidgetItem* city = FindNode(form.DataTree, "City");
    QTest::mouseClick(form.DataTree->viewport(), Qt::LeftButton, {}, form.DataTree->visualItemRect(city).center());
    ASSERT_EQ(QApplication::focusWidget(), form.DataTree);
    EXPECT_EQ(form.DataTree->currentItem(), city);
    EXPECT_EQ(form.SelectedItemText(), "<Customers.\"City\">");
    testsupport::KeyToFocus(form, Qt::Key_Down);
    EXPECT_EQ(form.SelectedItemText(), "<Customers.\"Account\">");
    QImage shot = testsupport::WindowShot(form);
    EXPECT_TRUE(testsupport::SaveShot(shot, "data_tree_data.png"));
    // The selected row is highlighted, and the tree shows text.
    const QRect row = form.DataTree->visualItemRect(form.DataTree->currentItem())
                          .translated(form.DataTree->viewport()->mapTo(&form, QPoint(0, 0)));
    const QColor highlight = form.DataTree->palette().color(QPalette::Active, QPalette::Highlight);
    EXPECT_TRUE(designertest::NearColor(shot.pixelColor(row.right() - 3, row.center().y()), highlight));
    int dark = 0;
    for (int y = 25; y < 60; ++y)
        for (int x = 5; x < 100; ++x)
            dark += qGray(shot.pixel(x, y)) < 100;
    EXPECT_GT(dark, 20);

    // Keys the tree does not handle change nothing; Tab goes on to the check boxes.
    for (auto [key, modifiers] : {std::pair{Qt::Key_Q, Qt::NoModifier}, std::pair{Qt::Key_C, Qt::ControlModifier},
                                  std::pair{Qt::Key_A, Qt::ControlModifier}, std::pair{Qt::Key_F1, Qt::NoModifier}}) {
        testsupport::KeyToFocus(form, key, modifiers);
        EXPECT_TRUE(form.isVisible()) << key;
        EXPECT_EQ(form.SelectedItemText(), "<Customers.\"Account\">") << key;
        EXPECT_EQ(testsupport::WindowShot(form), shot) << key;
    }
    testsupport::KeyToFocus(form, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.InsFieldCB);
    testsupport::KeyToFocus(form, Qt::Key_Space);
    EXPECT_FALSE(form.InsFieldCB->isChecked());

    // The tabs: a click shows the page, built on first showing.
    auto clickTab = [&](int index) {
        QTest::mouseClick(form.PageTabs(), Qt::LeftButton, {}, form.PageTabs()->tabRect(index).center());
        QApplication::processEvents();
    };
    clickTab(1);
    EXPECT_TRUE(form.VariablesPn->isVisible());
    EXPECT_FALSE(form.DataPn->isVisible());
    EXPECT_TRUE(testsupport::SaveShot(testsupport::WindowShot(form), "data_tree_variables.png"));
    clickTab(2);
    EXPECT_TRUE(form.FunctionsPn->isVisible());
    ASSERT_GT(form.FunctionsTree->topLevelItemCount(), 0);
    QTreeWidgetItem* pos = FindNode(form.FunctionsTree, [](const std::string& t) { return t.starts_with("Pos("); });
    ASSERT_NE(pos, nullptr);
    form.FunctionsTree->scrollToItem(pos);
    QApplication::processEvents();
    QTest::mouseClick(form.FunctionsTree->viewport(), Qt::LeftButton, {},
                      form.FunctionsTree->visualItemRect(pos).center());
    EXPECT_EQ(form.SelectedItemText(), "Pos(,)");
    EXPECT_FALSE(form.FunctionNameL->text().isEmpty());
    EXPECT_TRUE(form.HintPanel->isVisible());
    EXPECT_TRUE(testsupport::SaveShot(testsupport::WindowShot(form), "data_tree_functions.png"));
    for (auto key : {Qt::Key_Q, Qt::Key_F1})
        testsupport::KeyToFocus(form, key);
    EXPECT_EQ(form.SelectedItemText(), "Pos(,)");
    clickTab(3);
    EXPECT_TRUE(form.ClassesPn->isVisible());
    EXPECT_GT(form.ClassesTree->topLevelItemCount(), 0);
    EXPECT_TRUE(testsupport::SaveShot(testsupport::WindowShot(form), "data_tree_classes.png"));
    EXPECT_TRUE(form.isVisible());

    // The designer's tools colour fills the trees.
    form.SetTreeColor(0xE0FFFF);
    clickTab(0);
    const QImage coloured = testsupport::WindowShot(form);
    const QPoint below = form.DataTree->mapTo(&form, QPoint(form.DataTree->width() / 2, form.DataTree->height() - 10));
    EXPECT_EQ(designertest::PixelColor(coloured, below.x(), below.y()), 0xE0FFFF);
}

} // namespace

namespace {

// The name a node of the functions or classes tree shows: its text up to the parameters, the
// result type or the ancestor.
std::string ShownName(const std::string& text)
{
    return text.substr(0, text.find_first_of("(: "));
}

std::vector<std::string> ShownChildNames(const QTreeWidgetItem* node)
{
    std::vector<std::string> names;
    for (int i = 0; i < node->childCount(); ++i)
        names.push_back(ShownName(frxNodeText(node->child(i))));
    return names;
}

// Each name sorts after the one before it, or equals it.
::testing::AssertionResult Sorted(const std::vector<std::string>& names)
{
    for (size_t i = 1; i < names.size(); ++i)
        if (plat::AnsiCompareText(names[i - 1], names[i]) > 0)
            return ::testing::AssertionFailure() << names[i - 1] << " before " << names[i] << " (at " << i << ")";
    return ::testing::AssertionSuccess();
}

void ClickTab(TfrxDataTreeForm& tree, int index)
{
    QTabBar* tabs = tree.PageTabs();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    ASSERT_EQ(tree.ActivePageIndex(), index);
}

} // namespace

// The designer opened as "Edycja wydruku" opens it: its data tree's Functions and Classes tabs,
// chosen with the mouse, list the script's functions in each category and its classes sorted by
// name, as the script's table of names reads (without case, as the locale compares texts).
TEST(DesignerDataTreeOrder, FunctionsAndClassesTabsListTheirEntriesSortedByName)
{
    designertest::TDesignerWindowFixture f;
    designertest::BuildPlacementReport(f.Report());
    f.DesignModally([&](TfrxDesignerForm& w) {
        auto* tree = w.findChild<TfrxDataTreeForm*>("frxDataTreeForm");
        ASSERT_TRUE(tree);

        ClickTab(*tree, TfrxDataTreeForm::pgFunctions);
        ASSERT_EQ(tree->FunctionsTree->topLevelItemCount(), 1);
        const QTreeWidgetItem* functions = tree->FunctionsTree->topLevelItem(0);
        ASSERT_GT(functions->childCount(), 3);
        const QTreeWidgetItem* strings = nullptr;
        for (int i = 0; i < functions->childCount(); ++i) {
            const QTreeWidgetItem* category = functions->child(i);
            EXPECT_TRUE(Sorted(ShownChildNames(category))) << frxNodeText(category);
            for (const std::string& name : ShownChildNames(category))
                if (name == "Copy")
                    strings = category;
        }
        ASSERT_TRUE(strings);
        EXPECT_EQ(ShownChildNames(strings),
                  (std::vector<std::string>{"Chr", "CompareText", "Copy", "Delete", "DeleteStr", "Insert", "Length",
                                            "Lowercase", "NameCase", "Ord", "Pos", "SetLength", "Trim", "Uppercase"}));
        tree->FunctionsTree->scrollToItem(strings->child(0), QAbstractItemView::PositionAtTop);
        testsupport::SaveShot(testsupport::WindowShot(w), "functions.png");

        ClickTab(*tree, TfrxDataTreeForm::pgClasses);
        ASSERT_EQ(tree->ClassesTree->topLevelItemCount(), 1);
        const std::vector<std::string> classes = ShownChildNames(tree->ClassesTree->topLevelItem(0));
        ASSERT_GT(classes.size(), 10u);
        EXPECT_TRUE(Sorted(classes));
        const auto at = [&classes](const std::string& name) {
            return std::find(classes.begin(), classes.end(), name) - classes.begin();
        };
        EXPECT_LT(at("TCollectionItem"), at("TObject"));
        EXPECT_LT(at("TObject"), at("TPersistent"));
        EXPECT_LT(at("TPersistent"), static_cast<std::ptrdiff_t>(classes.size()));
        testsupport::SaveShot(testsupport::WindowShot(w), "classes.png");
    });
}

// The designer's report tree: the report's objects as nodes with their images, the selection
// kept in step both ways, Delete handed to the workspace, and the window driven by the user.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "designer_trees_fixture.h"
#include "report/core/model/objects/dmp_objects.h"
#include "report/core/model/registries.h"
#include "report/core/resources/frx_res.h"
#include "report/designer/designer.h"
#include "report/designer/trees/report_tree.h"
#include "report/designer/trees/tree_nodes.h"
#include "support/focus_keys.h"
#include "support/goldens.h"
#include "support/temp_dir.h"

namespace {

using namespace report;
using designertest::TTreesDesigner;
using designertest::TTreesReport;

std::vector<std::string> Names(const TfrxReportTreeForm& form)
{
    std::vector<std::string> names;
    for (QTreeWidgetItem* node : form.Nodes())
        names.push_back(frxNodeText(node));
    return names;
}

struct ReportTree : ::testing::Test {
    ReportTree()
    {
        designer.SelectedObjects() = {fx.page};
        form = new TfrxReportTreeForm(&designer);
        form->OnSelectionChanged = [this](QObject* sender) {
            EXPECT_EQ(sender, form);
            ++selectionNotices;
        };
    }
    QTreeWidgetItem* NodeOf(const TfrxComponent* object) const
    {
        const auto& objects = form->Objects();
        const auto at = std::find(objects.begin(), objects.end(), object);
        return at == objects.end() ? nullptr : form->Nodes()[static_cast<size_t>(at - objects.begin())];
    }

    TTreesReport fx;
    TTreesDesigner designer{fx.report.get()};
    TfrxReportTreeForm* form = nullptr; // the designer owns it
    int selectionNotices = 0;
};

TEST_F(ReportTree, NodesFollowTheReportWithTheirImages)
{
    auto* stray = new TfrxMemoView(fx.dataPage); // not a data component: left out
    stray->SetName("Stray");
    auto* dmp = new TfrxDMPMemoView(fx.data); // a class of the object registry
    dmp->SetName("DMPMemo");
    form->UpdateItems();
    EXPECT_EQ(Names(*form),
              (std::vector<std::string>{"Report", "Data", "CustomersDS", "OrdersDS", "Page1", "PageHeader1", "Title",
                                        "MasterData1", "CustomerName", "DMPMemo", "Page2", "ReportSummary1", "Total",
                                        "DialogPage1"}));
    EXPECT_EQ(form->Objects().front(), fx.report.get());
    EXPECT_EQ(form->Tree->topLevelItemCount(), 1);
    EXPECT_EQ(NodeOf(fx.title)->parent(), NodeOf(fx.header));
    EXPECT_EQ(NodeOf(fx.customers)->parent(), NodeOf(fx.dataPage));
    EXPECT_TRUE(NodeOf(fx.total)->parent()->isExpanded() && NodeOf(fx.page2)->isExpanded());

    const TfrxImageList& images = frxGetResources().GetObjectImages();
    EXPECT_TRUE(designertest::ShowsImage(NodeOf(fx.report.get()), images, 34));
    EXPECT_TRUE(designertest::ShowsImage(NodeOf(fx.page), images, 35));
    EXPECT_TRUE(designertest::ShowsImage(NodeOf(fx.dialog), images, 36));
    EXPECT_TRUE(designertest::ShowsImage(NodeOf(fx.dataPage), images, 37));
    EXPECT_TRUE(designertest::ShowsImage(NodeOf(fx.header), images, 40));
    EXPECT_TRUE(designertest::ShowsImage(NodeOf(fx.data), images, 40));
    int dmpImage = -2;
    const TfrxObjectCollection& registry = frxGetObjectRegistry();
    for (int i = 0; i < registry.Count() && dmpImage == -2; ++i)
        if (registry.GetItem(i).ClassRef.Meta == &TfrxDMPMemoView::staticMetaObject)
            dmpImage = registry.GetItem(i).ButtonImageIndex;
    ASSERT_EQ(dmpImage, 2);
    EXPECT_FALSE(NodeOf(dmp)->icon(0).isNull());
    EXPECT_TRUE(designertest::ShowsImage(NodeOf(dmp), images, dmpImage));
    // The designer's start-up lists the memo with image 2; classes outside the registry have no image.
    EXPECT_TRUE(designertest::ShowsImage(NodeOf(fx.title), images, 2));
    EXPECT_TRUE(NodeOf(fx.customers)->icon(0).isNull());
}

TEST_F(ReportTree, ARestrictedDesignerLeavesTheDataPageOut)
{
    {
        TfrxDesigner component;
        component.SetRestrictions(TfrxDesigner::drDontEditInternalDatasets | TfrxDesigner::drDontDeletePage);
        form->UpdateItems();
        EXPECT_EQ(Names(*form), (std::vector<std::string>{"Report", "Page1", "PageHeader1", "Title", "MasterData1",
                                                          "CustomerName", "Page2", "ReportSummary1", "Total",
                                                          "DialogPage1"}));
        component.SetRestrictions(TfrxDesigner::drDontDeletePage);
        form->UpdateItems();
        EXPECT_EQ(Names(*form).size(), 13u);
        component.SetRestrictions(TfrxDesigner::drDontEditInternalDatasets);
        form->UpdateItems();
    }
    // Without the component nothing is restricted.
    form->UpdateItems();
    EXPECT_EQ(Names(*form)[1], "Data");
}

TEST_F(ReportTree, SelectionKeptInStepBothWays)
{
    form->UpdateItems();
    EXPECT_EQ(form->Tree->currentItem(), NodeOf(fx.page));
    designer.SelectedObjects() = {fx.name, fx.title};
    form->ShowSelection();
    EXPECT_EQ(form->Tree->currentItem(), NodeOf(fx.name));
    EXPECT_EQ(selectionNotices, 0) << "the designer's own selection is no user selection";
    designer.SelectedObjects().clear();
    form->ShowSelection();
    EXPECT_EQ(form->Tree->currentItem(), NodeOf(fx.name));
    designer.SelectedObjects() = {fx.name};

    // The user's choice becomes the designer's selection, alone.
    form->show();
    QApplication::processEvents();
    QTreeWidgetItem* total = NodeOf(fx.total);
    QTest::mouseClick(form->Tree->viewport(), Qt::LeftButton, {}, form->Tree->visualItemRect(total).center());
    EXPECT_EQ(designer.SelectedObjects(), TfrxObjectList{fx.total});
    EXPECT_EQ(selectionNotices, 1);
    testsupport::KeyToFocus(*form, Qt::Key_Up);
    EXPECT_EQ(designer.SelectedObjects(), TfrxObjectList{fx.page2->Objects().front()});
    EXPECT_EQ(selectionNotices, 2);
}

TEST_F(ReportTree, DeleteGoesToTheWorkspace)
{
    int deletes = 0;
    form->OnWorkspaceKeyDown = [&](QKeyEvent& key) {
        EXPECT_EQ(key.key(), Qt::Key_Delete);
        ++deletes;
        // What the workspace does: the selection goes and the windows are told.
        for (TfrxComponent* object : designer.SelectedObjects())
            delete object;
        designer.SelectedObjects() = {fx.page};
        form->UpdateItems();
    };
    form->show();
    QApplication::setActiveWindow(form);
    form->UpdateItems();
    QApplication::processEvents();
    QTest::mouseClick(form->Tree->viewport(), Qt::LeftButton, {},
                      form->Tree->visualItemRect(NodeOf(fx.title)).center());
    ASSERT_EQ(QApplication::focusWidget(), form->Tree);
    testsupport::KeyToFocus(*form, Qt::Key_Delete);
    EXPECT_EQ(deletes, 1);
    const std::vector<std::string> names = Names(*form);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Title"), 0);
    EXPECT_EQ(form->Tree->currentItem(), NodeOf(fx.page));
}

TEST_F(ReportTree, TheUserDrivesTheWindowWithKeys)
{
    testsupport::SteadyCursor steady;
    form->resize(220, 330);
    form->show();
    QApplication::setActiveWindow(form);
    QApplication::processEvents();
    EXPECT_EQ(form->objectName(), "frxReportTreeForm");
    EXPECT_EQ(form->Tree->objectName(), "Tree");
    EXPECT_EQ(form->Caption(), "Report Tree");
    QTest::mouseClick(form->Tree->viewport(), Qt::LeftButton, {},
                      form->Tree->visualItemRect(NodeOf(fx.name)).center());
    ASSERT_EQ(QApplication::focusWidget(), form->Tree);
    const QImage shot = testsupport::WindowShot(*form);
    EXPECT_TRUE(testsupport::SaveShot(shot, "report_tree.png"));
    const QRect row = form->Tree->visualItemRect(NodeOf(fx.name))
                          .translated(form->Tree->viewport()->mapTo(form, QPoint(0, 0)));
    EXPECT_TRUE(designertest::NearColor(shot.pixelColor(row.right() - 3, row.center().y()),
                                        form->Tree->palette().color(QPalette::Active, QPalette::Highlight)));

    // Keys the tree does not handle leave the window and the selection as they were (Delete
    // without a workspace too).
    const int notices = selectionNotices;
    for (auto [key, modifiers] : {std::pair{Qt::Key_Q, Qt::NoModifier}, std::pair{Qt::Key_C, Qt::ControlModifier},
                                  std::pair{Qt::Key_A, Qt::ControlModifier}, std::pair{Qt::Key_F1, Qt::NoModifier},
                                  std::pair{Qt::Key_Delete, Qt::NoModifier}, std::pair{Qt::Key_Tab, Qt::NoModifier}}) {
        testsupport::KeyToFocus(*form, key, modifiers);
        EXPECT_TRUE(form->isVisible()) << key;
        EXPECT_EQ(designer.SelectedObjects(), TfrxObjectList{fx.name}) << key;
        EXPECT_EQ(testsupport::WindowShot(*form), shot) << key;
    }
    EXPECT_EQ(selectionNotices, notices);

    // The tools colour fills the tree.
    form->SetTreeColor(0xE0FFFF);
    QApplication::processEvents();
    const QImage coloured = testsupport::WindowShot(*form);
    EXPECT_TRUE(testsupport::SaveShot(coloured, "report_tree_colour.png"));
    EXPECT_EQ(designertest::PixelColor(coloured, form->width() - 10, form->height() - 10), 0xE0FFFF);
    EXPECT_EQ(form->Tree->currentItem(), NodeOf(fx.name));
}

} // namespace

// The designer asks for the nodes at every change: a report whose nodes are the same keeps them
// (opened out again, the current node kept); a renamed object or a new one gets the tree built
// anew, in the report's order.
TEST_F(ReportTree, SameNodesAreKeptAndAChangedReportIsShownAnew)
{
    form->show();
    form->UpdateItems();
    const std::vector<QTreeWidgetItem*> nodes = form->Nodes();
    NodeOf(fx.page)->setExpanded(false);
    designer.SelectedObjects() = {fx.name};
    form->UpdateItems();
    EXPECT_EQ(form->Nodes(), nodes);
    EXPECT_TRUE(NodeOf(fx.page)->isExpanded());
    EXPECT_EQ(form->Tree->currentItem(), NodeOf(fx.name));
    EXPECT_EQ(selectionNotices, 0);

    fx.title->SetName("Heading");
    auto* extra = new TfrxMemoView(fx.data);
    extra->SetName("Extra");
    form->UpdateItems();
    EXPECT_EQ(frxNodeText(NodeOf(fx.title)), "Heading");
    ASSERT_TRUE(NodeOf(extra));
    EXPECT_EQ(NodeOf(extra)->parent(), NodeOf(fx.data));
    EXPECT_EQ(Names(*form)[9], "Extra");
    EXPECT_EQ(form->Tree->currentItem(), NodeOf(fx.name));
    EXPECT_TRUE(NodeOf(fx.page)->isExpanded());
}

// Rows are taken as all of the first one's height only where they are (every node with its
// image): the tree shows the same pixels as when it asks each row for its height, with the data
// sets' imageless nodes and without them.
TEST_F(ReportTree, RowsTakenAsOfOneHeightOnlyWhereTheyAre)
{
    auto* dmp = new TfrxDMPMemoView(fx.data);
    dmp->SetName("DMPMemo");
    form->resize(220, 420);
    form->show();
    auto check = [&](const char* what, bool uniform) {
        form->UpdateItems();
        form->Tree->scrollToTop();
        QApplication::processEvents();
        EXPECT_EQ(form->Tree->uniformRowHeights(), uniform) << what;
        const QImage own = form->grab().toImage();
        std::vector<int> heights;
        for (QTreeWidgetItem* node : form->Nodes())
            heights.push_back(form->Tree->visualItemRect(node).height());
        form->Tree->setUniformRowHeights(false);
        QApplication::processEvents();
        EXPECT_EQ(testsupport::DifferingPixels(own, form->grab().toImage()).count, 0) << what;
        for (size_t i = 0; i < heights.size(); ++i)
            EXPECT_EQ(heights[i], form->Tree->visualItemRect(form->Nodes()[i]).height()) << what << Names(*form)[i];
    };
    check("with the data sets", false);
    TfrxDesigner component;
    component.SetRestrictions(TfrxDesigner::drDontEditInternalDatasets);
    check("without them", true);
}

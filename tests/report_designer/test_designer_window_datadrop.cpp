// Entries of the designer window's data tree dragged onto the page with the system's drag and
// drop: the drag carries the data tree's own drag data (what the tree gives for its selected
// node), goes to the control under the mouse that takes drops, and a field dropped over a band
// becomes a bound text object (with its caption when asked) in that band, one undo step; the
// drag is refused where nothing may be inserted. Also the page grid with margins of 0.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <cmath>
#include <memory>

#include "report/core/model/bands/band.h"
#include "report/core/model/datasets/dataset.h"
#include "report/core/model/objects/dmp_objects.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/dialog_page.h"
#include "report/core/model/pages/dmp_page.h"
#include "report/core/model/pages/report_page.h"
#include "report/designer/designer.h"
#include "report/designer/trees/data_tree.h"
#include "report/designer/trees/tree_nodes.h"
#include "report/designer/undo/undo_buffer.h"
#include "report/designer/workspace/designer_workspace.h"
#include "report_designer/designer_window_fixture.h"
#include "support/focus_keys.h"

using namespace report;
using designertest::TDesignerWindowFixture;

namespace {

// The designer window over a one-band template whose report has the data set "Klienci" with
// the fields "Nazwa" and "Miasto".
struct TDatadropWindow {
    // A dot-matrix report has a dot-matrix page of the same names, its text object "DMPMemo1".
    explicit TDatadropWindow(bool dotMatrix = false)
    {
        if (dotMatrix)
            f.MakeDotMatrixReport();
        else
            f.Report().LoadFromFile(f.WriteTemplate("dane.zu3"));
        dataSet = std::make_unique<TfrxUserDataSet>(nullptr);
        dataSet->SetName("KlienciDS");
        dataSet->SetUserName("Klienci");
        plat::TStringList fields;
        fields.Add("Nazwa");
        fields.Add("Miasto");
        dataSet->SetFields(fields);
        f.Report().DataSets().AddDataSet(dataSet.get());
    }
    ~TDatadropWindow()
    {
        f.CloseWindow();
        f.Report().DataSets().Clear();
    }
    TfrxDesignerForm& Open()
    {
        TfrxDesignerForm& w = f.Open();
        Tree()->RebuildItems();
        QApplication::processEvents();
        return w;
    }
    TfrxDataTreeForm* Tree() { return f.Window().findChild<TfrxDataTreeForm*>("frxDataTreeForm"); }

    TDesignerWindowFixture f;
    std::unique_ptr<TfrxUserDataSet> dataSet;
};

// Selects the node of that text in the tree, as a click on it does.
void DatadropSelect(QTreeWidget* tree, const QString& text)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (frxNodeText(*it) == text.toStdString()) {
            tree->setCurrentItem(*it);
            return;
        }
    std::string all;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        all += frxNodeText(*it) + "|";
    ADD_FAILURE() << "no node " << text.toStdString() << " in " << all;
}

// What the tree gives to the drag of its selected node.
std::unique_ptr<QMimeData> DatadropDragData(QTreeWidget* tree)
{
    return std::unique_ptr<QMimeData>(tree->model()->mimeData(tree->selectionModel()->selectedIndexes()));
}

// The control that takes drops under the point of the workspace (as the system's drag finds it).
QWidget* DatadropTargetAt(TDesignerWorkspace* ws, QPoint at)
{
    QWidget* window = ws->window();
    QWidget* under = window->childAt(window->mapFromGlobal(ws->mapToGlobal(at)));
    while (under && !under->acceptDrops())
        under = under->parentWidget();
    return under;
}

// The drag enters the workspace at the point, moves there and is let go: whether the workspace
// took the drag (the drop is sent only then, as the system does).
bool DatadropDrag(TDesignerWorkspace* ws, const QMimeData& data, QPoint at)
{
    const QPointF p(at);
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ws, &enter);
    QDragMoveEvent move(at + QPoint(2, 1), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ws, &move);
    QDragMoveEvent last(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ws, &last);
    QApplication::processEvents();
    if (!enter.isAccepted() || !last.isAccepted()) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(ws, &leave);
        return false;
    }
    EXPECT_EQ(last.dropAction(), Qt::CopyAction) << "a drop copies: the tree keeps its node";
    QDropEvent drop(p, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ws, &drop);
    QApplication::processEvents();
    EXPECT_TRUE(drop.isAccepted());
    return true;
}

QImage DatadropGrab(QWidget* widget)
{
    QApplication::processEvents();
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void DatadropKeepShot(QWidget& window, const QString& name)
{
    const QImage shot = testsupport::WindowShot(window);
    EXPECT_TRUE(testsupport::SaveShot(shot, name));
}

// The memos of the page that the test did not have before.
std::vector<TfrxMemoView*> DatadropNewMemos(TfrxComponent* page, const std::vector<TfrxComponent*>& before)
{
    std::vector<TfrxMemoView*> added;
    for (TfrxComponent* c : page->GetAllObjects())
        if (auto* memo = qobject_cast<TfrxMemoView*>(c); memo && std::find(before.begin(), before.end(), c) == before.end())
            added.push_back(memo);
    return added;
}

} // namespace

TEST(DesignerWindowDataDrop, AFieldDraggedOntoABandBecomesABoundTextObjectWithItsCaption)
{
    testsupport::SteadyCursor steady;
    TDatadropWindow d;
    TfrxDesignerForm& w = d.Open();
    TDesignerWorkspace* ws = w.Workspace();
    TfrxDataTreeForm* tree = d.Tree();
    ASSERT_TRUE(tree);
    tree->ShowPage(TfrxDataTreeForm::pgData);
    tree->InsCaptionCB->setChecked(true);
    DatadropSelect(tree->DataTree, "Nazwa");
    ASSERT_EQ(tree->SelectedItemText(), "<Klienci.\"Nazwa\">");
    const std::unique_ptr<QMimeData> data = DatadropDragData(tree->DataTree);
    ASSERT_TRUE(data);

    auto* band = qobject_cast<TfrxBand*>(designertest::FindNamed(&d.f.Report(), "MasterData1"));
    ASSERT_TRUE(band);
    const QPoint at(qRound(120 * ws->Scale()), qRound((band->Top() + 24) * ws->Scale()));
    EXPECT_EQ(DatadropTargetAt(ws, at), ws) << "the system's drag finds the workspace under the mouse";
    const std::vector<TfrxComponent*> before = w.Page()->GetAllObjects();
    const size_t memos = DatadropNewMemos(w.Page(), {}).size();
    const int undoSteps = w.UndoBuffer().UndoCount();
    const QImage empty = DatadropGrab(ws);

    ASSERT_TRUE(DatadropDrag(ws, *data, at));
    EXPECT_EQ(ws->InsertState(), 0);
    const std::vector<TfrxMemoView*> added = DatadropNewMemos(w.Page(), before);
    ASSERT_EQ(added.size(), 2u);
    auto* field = qobject_cast<TfrxMemoView*>(designertest::FindNamed(w.Page(), "KlienciNazwa"));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->DataSet(), d.dataSet.get());
    EXPECT_EQ(field->DataField(), "Nazwa");
    EXPECT_EQ(field->Parent(), band) << "arranged into the band under the drop";
    // The frame follows the mouse 8 pixels up and left of it, in whole grid steps.
    EXPECT_LT(std::abs(field->AbsLeft() - (at.x() - 8) / ws->Scale()), ws->GridX + 1e-6);
    TfrxMemoView* caption = added[0] == field ? added[1] : added[0];
    EXPECT_EQ(designertest::MemoText(caption), u"Nazwa");
    EXPECT_NEAR(caption->AbsTop() + caption->Height(), field->AbsTop(), 1e-6) << "the caption stands above the field";
    EXPECT_EQ(w.SelectedObjects().size(), 2u);
    EXPECT_EQ(w.UndoBuffer().UndoCount(), undoSteps + 1) << "one undo step";
    EXPECT_TRUE(w.Modified());
    int nodes = 0;
    for (QTreeWidgetItemIterator it(tree->DataTree); *it; ++it)
        nodes += frxNodeText(*it) == "Nazwa";
    EXPECT_EQ(nodes, 1) << "the field stays in the tree";

    // The page shows the new text object where it was dropped.
    const QImage dropped = DatadropGrab(ws);
    const QRect shown(qRound(field->AbsLeft() * ws->Scale()), qRound(field->AbsTop() * ws->Scale()),
                      qRound(field->Width() * ws->Scale()), qRound(field->Height() * ws->Scale()));
    EXPECT_NE(dropped.copy(shown), empty.copy(shown));
    DatadropKeepShot(w, "datadrop_field_and_caption.png");

    // One Undo takes both objects back.
    w.Action("UndoCmd")->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(designertest::FindNamed(w.Page(), "KlienciNazwa"));
    EXPECT_EQ(DatadropNewMemos(w.Page(), {}).size(), memos);
    EXPECT_EQ(w.UndoBuffer().UndoCount(), undoSteps);
}

// On a dot-matrix page the dropped field and its caption are dot-matrix text objects and take the
// sample format as a text object drawn there does: the alignments and frame of the last text
// object formatted.
TEST(DesignerWindowDataDrop, AFieldDroppedOnADotMatrixPageTakesTheSampleFormat)
{
    testsupport::SteadyCursor steady;
    TDatadropWindow d(true);
    TfrxDesignerForm& w = d.Open();
    TDesignerWorkspace* ws = w.Workspace();
    ASSERT_TRUE(qobject_cast<TfrxDMPPage*>(w.Page()));
    auto* formatted = qobject_cast<TfrxDMPMemoView*>(designertest::FindNamed(w.Page(), "DMPMemo1"));
    ASSERT_TRUE(formatted);
    const QPoint middle(qRound((formatted->AbsLeft() + formatted->Width() / 2) * ws->Scale()),
                        qRound((formatted->AbsTop() + formatted->Height() / 2) * ws->Scale()));
    QTest::mouseClick(ws, Qt::LeftButton, {}, middle);
    QApplication::processEvents();
    ASSERT_EQ(w.SelectedObjects().front(), formatted);
    for (const char* button : {"TextAlignRightB", "TextAlignBottomB", "FrameAllB"}) {
        auto* b = w.findChild<QToolButton*>(button);
        ASSERT_TRUE(b && b->isEnabled()) << button;
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    ASSERT_EQ(formatted->HAlign, TfrxCustomMemoView::haRight);

    TfrxDataTreeForm* tree = d.Tree();
    tree->ShowPage(TfrxDataTreeForm::pgData);
    tree->InsCaptionCB->setChecked(true);
    DatadropSelect(tree->DataTree, "Miasto");
    const std::unique_ptr<QMimeData> data = DatadropDragData(tree->DataTree);
    ASSERT_TRUE(data);
    const std::vector<TfrxComponent*> before = w.Page()->GetAllObjects();
    auto* band = designertest::FindNamed(w.Page(), "MasterData1");
    ASSERT_TRUE(band);
    const QPoint at(qRound(300 * ws->Scale()), qRound((band->AbsTop() + 26) * ws->Scale()));
    ASSERT_TRUE(DatadropDrag(ws, *data, at));

    std::vector<TfrxDMPMemoView*> added;
    for (TfrxComponent* c : w.Page()->GetAllObjects())
        if (std::find(before.begin(), before.end(), c) == before.end())
            added.push_back(qobject_cast<TfrxDMPMemoView*>(c));
    ASSERT_EQ(added.size(), 2u) << "the field and its caption";
    for (TfrxDMPMemoView* memo : added) {
        ASSERT_TRUE(memo) << "dot-matrix text objects";
        SCOPED_TRACE(memo->Name());
        EXPECT_EQ(memo->HAlign, TfrxCustomMemoView::haRight);
        EXPECT_EQ(memo->VAlign, TfrxCustomMemoView::vaBottom);
        EXPECT_EQ(memo->Frame()->Typ(), formatted->Frame()->Typ());
        EXPECT_NE(memo->Frame()->Typ(), TfrxFrameTypes{});
    }
    EXPECT_EQ(added[0]->DataField().empty() ? added[1]->DataField() : added[0]->DataField(), "Miasto");
    DatadropKeepShot(w, "datadrop_dot_matrix.png");
}

TEST(DesignerWindowDataDrop, AVariableDroppedShowsItInBracketsAndKeysLeaveTheWindowAlive)
{
    testsupport::SteadyCursor steady;
    TDatadropWindow d;
    TfrxDesignerForm& w = d.Open();
    // A variable without category, under the root of the variables page.
    w.Report()->Variables().Add()->SetName("Rok");
    TfrxDataTreeForm* tree = d.Tree();
    tree->RebuildItems();
    tree->ShowPage(TfrxDataTreeForm::pgVariables);
    DatadropSelect(tree->VariablesTree, "Rok");
    const std::unique_ptr<QMimeData> data = DatadropDragData(tree->VariablesTree);
    ASSERT_TRUE(data);
    TDesignerWorkspace* ws = w.Workspace();
    const QPoint at(300, 400);
    ASSERT_TRUE(DatadropDrag(ws, *data, at));
    auto* memo = qobject_cast<TfrxMemoView*>(designertest::FindNamed(w.Page(), "Rok"));
    ASSERT_TRUE(memo);
    EXPECT_EQ(designertest::MemoText(memo), u"[Rok]");
    EXPECT_EQ(memo->Parent(), w.Page()) << "no band under the drop";
    DatadropKeepShot(w, "datadrop_variable.png");

    QApplication::setActiveWindow(&w);
    QTest::mouseClick(ws, Qt::LeftButton, {}, QPoint(3, 3));
    QApplication::processEvents();
    const QRect shown(qRound(memo->AbsLeft() * ws->Scale()), qRound(memo->AbsTop() * ws->Scale()),
                      qRound(memo->Width() * ws->Scale()), qRound(memo->Height() * ws->Scale()));
    const QImage still = DatadropGrab(ws).copy(shown);
    for (auto [key, modifiers] :
         {std::pair{Qt::Key_Q, Qt::NoModifier}, std::pair{Qt::Key_C, Qt::ControlModifier},
          std::pair{Qt::Key_F1, Qt::NoModifier}}) {
        SCOPED_TRACE(key);
        testsupport::KeyToFocus(w, key, modifiers);
        ASSERT_TRUE(w.isVisible());
        EXPECT_EQ(DatadropGrab(ws).copy(shown), still) << "the dropped object is still shown";
    }
    for (auto [key, modifiers] : {std::pair{Qt::Key_A, Qt::ControlModifier}, std::pair{Qt::Key_Tab, Qt::NoModifier}}) {
        SCOPED_TRACE(key);
        testsupport::KeyToFocus(w, key, modifiers);
        ASSERT_TRUE(w.isVisible());
        EXPECT_TRUE(designertest::FindNamed(w.Page(), "Rok"));
    }
    DatadropKeepShot(w, "datadrop_after_keys.png");
}

TEST(DesignerWindowDataDrop, TheDragIsRefusedWhereNothingMayBeInserted)
{
    enum Where { Restricted, DialogPage, CodeTab, NoEntry, StaleDrag };
    for (const Where where : {Restricted, DialogPage, CodeTab, NoEntry, StaleDrag}) {
        SCOPED_TRACE(where);
        TDatadropWindow d;
        std::unique_ptr<TfrxDesigner> component;
        if (where == Restricted) {
            component = std::make_unique<TfrxDesigner>();
            component->SetRestrictions(TfrxDesigner::drDontInsertObject);
        }
        TfrxDialogPage* dialog = nullptr;
        if (where == DialogPage) {
            dialog = new TfrxDialogPage(&d.f.Report());
            dialog->SetName("DialogPage1");
        }
        TfrxDesignerForm& w = d.Open();
        TDesignerWorkspace* ws = w.Workspace();
        TfrxDataTreeForm* tree = d.Tree();
        tree->ShowPage(TfrxDataTreeForm::pgData);
        DatadropSelect(tree->DataTree, where == NoEntry ? "Klienci" : "Nazwa");
        const std::unique_ptr<QMimeData> data = DatadropDragData(tree->DataTree);
        ASSERT_TRUE(data);
        if (where == StaleDrag)
            DatadropSelect(tree->DataTree, "Miasto");
        if (where == DialogPage)
            w.SetCurrentPage(dialog);
        else
            w.SetCurrentPage(qobject_cast<TfrxPage*>(designertest::FindNamed(&d.f.Report(), "Page1")));
        if (where == CodeTab)
            w.MakeCodeTabCurrent();
        QApplication::processEvents();
        const size_t objects = d.f.Report().GetAllObjects().size();
        const int undoSteps = w.UndoBuffer().UndoCount();

        EXPECT_FALSE(DatadropDrag(ws, *data, QPoint(300, 60)));
        EXPECT_EQ(ws->InsertState(), 0);
        EXPECT_EQ(d.f.Report().GetAllObjects().size(), objects);
        EXPECT_EQ(w.UndoBuffer().UndoCount(), undoSteps);
        // A drop sent all the same inserts nothing.
        QDropEvent drop(QPointF(300, 60), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(ws, &drop);
        QApplication::processEvents();
        EXPECT_EQ(d.f.Report().GetAllObjects().size(), objects);
        EXPECT_TRUE(w.isVisible());
    }
}

TEST(DesignerWindowDataDrop, TheGridOfAPageWithoutMarginsStaysOnThePaper)
{
    TDesignerWindowFixture f;
    f.Report().LoadFromFile(f.WriteTemplate("bez_marginesow.zu3"));
    auto* page = qobject_cast<TfrxReportPage*>(designertest::FindNamed(&f.Report(), "Page1"));
    ASSERT_TRUE(page);
    page->SetLeftMargin(0);
    page->SetRightMargin(0);
    page->SetTopMargin(0);
    page->SetBottomMargin(0);
    TfrxDesignerForm& w = f.Open();
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        w.SetScale(scale);
        QApplication::processEvents();
        TDesignerWorkspace* ws = w.Workspace();
        QWidget* holder = ws->parentWidget();
        ASSERT_TRUE(holder);
        auto* paper = holder->findChild<TMarginsPanel*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_TRUE(paper);
        // The paper's right and bottom edges, in the workspace's parent.
        const QImage shot = DatadropGrab(holder);
        const QRect sheet = paper->geometry();
        EXPECT_EQ(ws->pos(), sheet.topLeft());
        EXPECT_LE(ws->geometry().right(), sheet.right()) << "the workspace stays on the paper";
        EXPECT_LE(ws->geometry().bottom(), sheet.bottom());
        // Right of the paper's edge no grid line is drawn: the column just outside the sheet
        // is the same all the way down.
        const int outside = sheet.right() + 1;
        ASSERT_LT(outside, shot.width());
        const QRgb first = shot.pixel(outside, sheet.top() + 5);
        for (int y = sheet.top() + 5; y < std::min(sheet.bottom(), shot.height()) - 5; ++y)
            ASSERT_EQ(shot.pixel(outside, y), first) << "y " << y;
        EXPECT_NE(first, QColor(Qt::white).rgb()) << "the background beside the paper, not the page";
        testsupport::SaveShot(shot.copy(sheet.right() - 80, sheet.top(), 100, 240),
                              QString("datadrop_right_edge_%1.png").arg(scale));
    }
    DatadropKeepShot(w, "datadrop_no_margins.png");
}

// The button at the right edge of a text object in a data band with a data set opens the list
// of the set's fields: a window 140 by 162 filled by the list, under the button and ending at
// the object's right edge; keys it does not handle leave it open, a click on a field binds the
// object to it.
TEST(DesignerWindowDataDrop, TheFieldListOpensAsASmallWindowFilledByTheList)
{
    testsupport::SteadyCursor steady;
    TDatadropWindow d;
    auto* band = qobject_cast<TfrxDataBand*>(designertest::FindNamed(&d.f.Report(), "MasterData1"));
    ASSERT_TRUE(band);
    band->SetDataSet(d.dataSet.get());
    TfrxDesignerForm& w = d.Open();
    auto* memo = qobject_cast<TfrxMemoView*>(designertest::FindNamed(w.Page(), "Memo1"));
    ASSERT_TRUE(memo);
    TDesignerWorkspace* ws = w.Workspace();
    const double scale = ws->Scale();
    const int right = qRound((memo->AbsLeft() + memo->Width()) * scale), top = qRound(memo->AbsTop() * scale);
    ASSERT_GE(right, 140);
    QTest::mouseMove(ws, QPoint(right - 30, top + 8));
    QApplication::processEvents();
    ASSERT_EQ(ws->FieldListTarget(), memo);
    QTest::mouseClick(ws, Qt::LeftButton, {}, QPoint(right - 8, top + 8));
    QApplication::processEvents();
    QListWidget* list = ws->FieldList();
    ASSERT_TRUE(list && list->isVisible());
    QWidget* popup = list->window();
    ASSERT_NE(popup, &w);
    EXPECT_EQ(popup->size(), QSize(140, 162));
    EXPECT_EQ(popup->geometry().topLeft(), ws->mapToGlobal(QPoint(right - 140, top + 18)));
    EXPECT_EQ(list->geometry(), popup->rect());
    // What the window shows is the list, to its last pixel.
    const QImage shown = testsupport::WindowShot(*popup).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, list->grab().toImage().convertToFormat(QImage::Format_RGB32));
    DatadropKeepShot(*popup, "field_list_window.png");
    DatadropKeepShot(w, "field_list_over_the_page.png");

    for (auto [key, modifiers] : {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_C, Qt::ControlModifier},
                                  std::pair{Qt::Key_Q, Qt::NoModifier}}) {
        SCOPED_TRACE(key);
        testsupport::KeyToFocus(*popup, key, modifiers);
        ASSERT_EQ(ws->FieldList(), list);
        EXPECT_EQ(popup->size(), QSize(140, 162));
    }
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QApplication::processEvents();
    EXPECT_EQ(memo->DataField(), "Miasto");
    EXPECT_EQ(memo->DataSet(), d.dataSet.get());
    EXPECT_TRUE(w.isVisible());
}

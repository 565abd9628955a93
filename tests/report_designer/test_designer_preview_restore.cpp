// The designer's Preview (Ctrl+P, the real modal preview) over a template of some hundreds of
// objects, opened as the register opens it (modal), with the user's own view of it: an object
// selected, a band's node closed in the report tree. Whatever the report's script does to the
// template during the run (nothing, another text, objects moved, a property given, objects made
// and freed), afterwards the template is as it was before, the window shows it pixel for pixel as
// before, and the tree keeps its closed node and the selection.
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "platform/rtl/streams.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report_designer/designer_window_fixture.h"
#include "report/designer/inspector/object_inspector.h"
#include "report/designer/trees/report_tree.h"
#include "report/designer/workspace/scroll_box.h"
#include "support/focus_keys.h"
#include "support/goldens.h"
#include "support/screens.h"

using namespace report;
using namespace designertest;

namespace {

// Page1: a title band with ten text objects, a master band (one row) with 300 in rows of ten, a
// page footer with ten; plain texts.
void BuildRestoreReport(TfrxReport& report)
{
    auto* page = new TfrxReportPage(&report);
    page->SetName("Page1");
    page->SetPaperSize(9);
    struct Band {
        TfrxBand* band;
        int objects;
    };
    auto* title = new TfrxReportTitle(page);
    title->SetName("ReportTitle1");
    title->SetBounds(0, 20, 718, 30);
    auto* master = new TfrxMasterData(page);
    master->SetName("MasterData1");
    master->SetBounds(0, 80, 718, 680);
    master->SetRowCount(1);
    auto* footer = new TfrxPageFooter(page);
    footer->SetName("PageFooter1");
    footer->SetBounds(0, 790, 718, 30);
    int made = 0;
    for (const Band& b : {Band{title, 10}, Band{master, 300}, Band{footer, 10}})
        for (int i = 0; i < b.objects; ++i) {
            auto* memo = new TfrxMemoView(b.band);
            memo->SetName("Memo" + std::to_string(++made));
            memo->SetBounds((i % 10) * 71, (i / 10) * 22, 66, 20);
            const std::string text = "Pole " + std::to_string(made);
            memo->SetText(std::u16string(text.begin(), text.end()));
        }
    report.SetScriptLanguage("PascalScript");
}

std::string Written(TfrxReport& report)
{
    plat::TStringStream stream;
    report.SaveToStream(stream, true);
    return stream.DataString();
}

// The texts of the tree's closed nodes.
std::vector<std::string> ClosedNodes(QTreeWidget& tree)
{
    std::vector<std::string> closed;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        if ((*it)->childCount() > 0 && !(*it)->isExpanded())
            closed.push_back((*it)->text(0).toStdString());
    return closed;
}

std::vector<std::string> SelectedNames(TfrxDesignerForm& w)
{
    std::vector<std::string> names;
    for (TfrxComponent* object : w.SelectedObjects())
        names.push_back(object->Name());
    return names;
}

QTreeWidgetItem* NodeOf(QTreeWidget& tree, const QString& text)
{
    const QList<QTreeWidgetItem*> found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.size() == 1 ? found.front() : nullptr;
}

// A click on the node, as the user gives it (scrolled to it first).
void ClickNode(QTreeWidget& tree, QTreeWidgetItem* node)
{
    ASSERT_NE(node, nullptr);
    tree.scrollToItem(node);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(node).center());
    QApplication::processEvents();
}

struct TRunCase {
    const char* what;
    const char* main; // the script's main block
};

const TRunCase kRunCases[] = {
    {"nothing", ""},
    {"another text", "  Memo120.Text := 'Zmieniony tekst';"},
    {"objects moved, a band made higher", "  Memo130.Left := Memo130.Left + 40;\r\n  Memo5.Top := 3;\r\n"
                                          "  ReportTitle1.Height := 50;"},
    {"a property given", "  Memo120.Color := clRed;"},
    {"objects made and freed", "  M := TfrxMemoView.Create(MasterData1);\r\n  M.Name := 'Nowy';\r\n"
                               "  M.Text := 'nowy';\r\n  M := TfrxMemoView.Create(MasterData1);\r\n"
                               "  M.Name := 'Drugi';\r\n  M.Free;\r\n  M := TfrxMemoView.Create(nil);\r\n  M.Free;"},
};

} // namespace

TEST(DesignerPreviewRestore, TheTemplateTheWindowAndTheTreeAreAsBeforeWhateverTheRunChanged)
{
    for (const TRunCase& c : kRunCases) {
        SCOPED_TRACE(c.what);
        TDesignerWindowFixture f;
        BuildRestoreReport(f.Report());
        f.Report().ScriptText()->Lines().SetText(std::string("var M: TfrxMemoView;\r\n\r\nbegin\r\n") + c.main +
                                                 "\r\nend.");
        f.DesignModally([&](TfrxDesignerForm& w) {
            auto* treeForm = w.findChild<TfrxReportTreeForm*>();
            ASSERT_NE(treeForm, nullptr);
            QTreeWidget& tree = *treeForm->Tree;
            // The user closes the title band's node and picks an object of the master band.
            ClickNode(tree, NodeOf(tree, "ReportTitle1"));
            QTest::keyClick(&tree, Qt::Key_Left);
            ClickNode(tree, NodeOf(tree, "Memo125"));
            ASSERT_EQ(ClosedNodes(tree), std::vector<std::string>{"ReportTitle1"});
            ASSERT_EQ(SelectedNames(w), std::vector<std::string>{"Memo125"});
            // Ctrl+P is pressed on the page (the focus comes back there when the preview closes).
            w.ScrollBox()->setFocus();
            ASSERT_TRUE(testsupport::WaitForFocusIn(*w.ScrollBox()));
            const std::string template_ = Written(f.Report());
            QImage before = testsupport::WindowShot(w);
            const int scrolled = tree.verticalScrollBar()->value();

            f.PreviewAndClose(w);
            ASSERT_EQ(f.PreviewRuns, 1);
            EXPECT_TRUE(f.Boxes.empty()) << f.Boxes.front().Text;

            EXPECT_TRUE(Written(f.Report()) == template_) << "the template is not as it was";
            EXPECT_EQ(ClosedNodes(tree), std::vector<std::string>{"ReportTitle1"});
            EXPECT_EQ(SelectedNames(w), std::vector<std::string>{"Memo125"});
            EXPECT_EQ(tree.verticalScrollBar()->value(), scrolled);
            QImage after = testsupport::WindowShot(w);
            testsupport::SaveShot(before, QString("before_%1.png").arg(c.what));
            testsupport::SaveShot(after, QString("after_%1.png").arg(c.what));
            // The inspector's edit box is left out: the Preview takes its text as an edit to commit
            // as it starts and shows it again unselected (as it always has).
            for (QLineEdit* edit : w.Inspector()->findChildren<QLineEdit*>())
                if (edit->isVisible())
                    for (QImage* shot : {&before, &after})
                        QPainter(shot).fillRect(QRect(edit->mapTo(&w, QPoint(0, 0)), edit->size()), Qt::black);
            const testsupport::PixelDifference difference = testsupport::DifferingPixels(before, after);
            EXPECT_EQ(difference.count, 0) << "the window does not show what it showed, in " << difference.box.x()
                                           << "," << difference.box.y() << " " << difference.box.width() << "x"
                                           << difference.box.height();
            // The window answers: a key moves the selected object, Ctrl+Z takes it back.
            testsupport::KeyToFocus(w, Qt::Key_Right, Qt::ControlModifier);
            EXPECT_FALSE(Written(f.Report()) == template_) << "Ctrl+Right moved nothing";
            testsupport::KeyToFocus(w, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_TRUE(Written(f.Report()) == template_) << "Ctrl+Z did not take the move back";
        });
    }
}

// The designer window's first start on a 1280-pixel screen: the tool windows are wide enough for
// what they show (the inspector's names and the values of a text object's properties, the data
// tree's tabs, the report tree's bands), and a stored layout is kept as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "platform/rtl/inifiles.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/designer/inspector/object_inspector.h"
#include "report/designer/trees/data_tree.h"
#include "report/designer/trees/report_tree.h"
#include "report/designer/window/dock_site.h"
#include "report/designer/workspace/designer_workspace.h"
#include "report_designer/designer_author_fixture.h"
#include "report_designer/designer_window_fixture.h"
#include "support/focus_keys.h"

using namespace report;
using designertest::TDesignerWindowFixture;

namespace {

// The window at 1280 x 994 (a 1280 x 1024 screen less a panel), not maximised.
TfrxDesignerForm& LayoutOpen(TDesignerWindowFixture& f)
{
    TfrxMemoView* memo = designertest::BuildGroupedPage(f.Report());
    TfrxDesignerForm& w = f.Make();
    f.ShowWindow();
    w.setWindowState(Qt::WindowNoState);
    w.setGeometry(0, 0, 1280, 994);
    QApplication::processEvents();
    designertest::ClickObject(w, memo);
    return w;
}

} // namespace

TEST(DesignerAuthorLayout, TheFirstStartShowsWholeNamesValuesAndTabs)
{
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = LayoutOpen(f);
    TfrxObjectInspector& inspector = *w.Inspector();
    QFont bold = inspector.font();
    bold.setBold(true);
    const QFontMetrics plain(inspector.font()), strong(bold);
    const int valuesWidth = inspector.findChild<QWidget*>("PB")->width() - inspector.NameColumnWidth() - 2;
    // The rows of a text object, of a band and of the page.
    for (const char* object : {"Memo1", "GroupHeader1", "Page1"}) {
        if (std::string(object) == "Page1")
            designertest::ClickAt(w.Workspace(), QPoint(w.Workspace()->width() - 5, w.Workspace()->height() - 5));
        else
            designertest::ClickObject(w, designertest::FindNamed(&f.Report(), object),
                                      std::string(object) == "Memo1" ? QPoint(5, 3) : QPoint(300, 3));
        ASSERT_EQ(w.SelectedObjects().front()->Name(), object);
        ASSERT_GT(inspector.RowCount(), 20);
        for (int i = 0; i < inspector.RowCount(); ++i) {
            const QString name = QString::fromStdString(inspector.RowName(i));
            // Name, Left, Top, Width and Height are drawn bold.
            const bool isBold = QStringList{"Name", "Left", "Top", "Width", "Height"}.contains(name);
            EXPECT_LE(13 + (isBold ? strong : plain).horizontalAdvance(name), inspector.NameColumnWidth() - 1)
                << object << "." << name.toStdString();
            // A Boolean's value has its check box before it.
            const QString value = QString::fromStdString(inspector.RowValue(i));
            const int box = value == "True" || value == "False" ? inspector.RowHeight() : 0;
            EXPECT_LE(box + plain.horizontalAdvance(value), valuesWidth)
                << object << "." << name.toStdString() << " = " << value.toStdString();
        }
    }
    auto* dataTree = w.findChild<TfrxDataTreeForm*>("frxDataTreeForm");
    QTabBar* tabs = dataTree->PageTabs();
    EXPECT_LE(tabs->sizeHint().width(), tabs->width()) << "the four tabs whole";
    QTreeWidget* reportTree = w.findChild<TfrxReportTreeForm*>("frxReportTreeForm")->Tree;
    for (QTreeWidgetItemIterator it(reportTree); *it; ++it) {
        const QRect place = reportTree->visualItemRect(*it);
        const int textRight = place.left() + reportTree->iconSize().width() + 8 +
                              reportTree->fontMetrics().horizontalAdvance((*it)->text(0));
        EXPECT_LE(textRight, reportTree->viewport()->width()) << (*it)->text(0).toStdString();
    }
    EXPECT_LE(w.DockSites()[1]->width() + w.DockSites()[2]->width(), 1280 / 2) << "the page keeps most of the screen";
    testsupport::SaveShot(f.Shot(), "author_first_start.png");
}

TEST(DesignerAuthorLayout, AStoredLayoutIsKept)
{
    TDesignerWindowFixture f;
    {
        plat::TIniFile ini(f.Temp.file("designer.ini"));
        ini.WriteFloat("Form4.TfrxDesignerForm", "Scale", 1);
        ini.WriteInteger("Form4.TfrxObjectInspector", "SplitPos", 60);
        ini.WriteInteger("Dock4.LeftDockSite2", "Width", 180);
        ini.WriteString("Dock4.LeftDockSite2", "Data", "");
    }
    TfrxDesignerForm& w = LayoutOpen(f);
    EXPECT_EQ(w.Inspector()->NameColumnWidth(), 60);
    EXPECT_EQ(w.DockSites()[1]->SiteSize(), 180);
}

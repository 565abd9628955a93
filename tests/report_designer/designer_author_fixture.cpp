#include "report_designer/designer_author_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QTest>

#include "platform/rtl/streams.h"
#include "platform/rtl/strings.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/designer/inspector/object_inspector.h"
#include "report/designer/window/designer_form.h"
#include "report/designer/workspace/designer_workspace.h"

using namespace report;

namespace designertest {

void ClickAt(QWidget* widget, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    QApplication::processEvents();
    QTest::mouseClick(widget, button, modifiers, at);
    QApplication::processEvents();
}

void ClickTab(QTabBar* tabs, int index)
{
    ClickAt(tabs, tabs->tabRect(index).center());
}

void ClickPageTab(TfrxDesignerForm& window, const std::string& pageName)
{
    QTabBar* tabs = window.PageTabs();
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i).toStdString() == pageName) {
            ClickTab(tabs, i);
            return;
        }
    ADD_FAILURE() << "no page tab " << pageName;
}

void ClickObject(TfrxDesignerForm& window, TfrxComponent* object, QPoint offset)
{
    TDesignerWorkspace* workspace = window.Workspace();
    const double scale = workspace->Scale();
    const QPointF inside = offset.x() < 0 ? QPointF(object->AbsLeft() + object->Width() / 2, object->AbsTop() + object->Height() / 2)
                                          : QPointF(object->AbsLeft() + offset.x(), object->AbsTop() + offset.y());
    ClickAt(workspace, QPoint(qRound(inside.x() * scale), qRound(inside.y() * scale)));
}

int InspectorRow(TfrxObjectInspector& inspector, const std::string& name)
{
    for (int i = 0; i < inspector.RowCount(); ++i)
        if (inspector.RowName(i) == name)
            return i;
    return -1;
}

void ClickInspectorRow(TfrxObjectInspector& inspector, int tab, const std::string& name)
{
    auto* tabs = inspector.findChild<QTabBar*>("Tabs");
    if (tabs->currentIndex() != tab)
        ClickTab(tabs, tab);
    const int row = InspectorRow(inspector, name);
    ASSERT_GE(row, 0) << "no row " << name;
    ClickAt(inspector.findChild<QWidget*>("PB"), QPoint(20, row * inspector.RowHeight() + inspector.RowHeight() / 2));
}

void DoubleClickInspectorRow(TfrxObjectInspector& inspector, int tab, const std::string& name)
{
    ClickInspectorRow(inspector, tab, name);
    QWidget* edit = inspector.findChild<QWidget*>("Edit1");
    QTest::mouseDClick(edit, Qt::LeftButton, {}, QPoint(10, edit->height() / 2));
    QApplication::processEvents();
}

TfrxMemoView* BuildGroupedPage(TfrxReport& report)
{
    auto* page = new TfrxReportPage(&report);
    page->SetName("Page1");
    page->SetPaperSize(9);
    auto* group = new TfrxGroupHeader(page);
    group->SetName("GroupHeader1");
    group->SetBounds(0, 20, 700, 30);
    auto* data = new TfrxMasterData(page);
    data->SetName("MasterData1");
    data->SetBounds(0, 80, 700, 60);
    auto* memo = new TfrxMemoView(data);
    memo->SetName("Memo1");
    memo->SetBounds(10, 5, 150, 20);
    memo->SetText(u"Stary tekst");
    return memo;
}

std::string PreparedTexts(TfrxReport& report)
{
    plat::TMemoryStream stream;
    report.SaveToStream(stream);
    TfrxReport copy;
    copy.SetIniFile(report.IniFile());
    stream.SetPosition(0);
    copy.LoadFromStream(stream);
    for (TfrxComponent* c : TfrxObjectList(copy.GetAllObjects()))
        if (auto* band = qobject_cast<TfrxMasterData*>(c); band && !band->DataSet())
            band->SetRowCount(1);
    copy.EngineOptions()->SetNewSilentMode(TfrxEngineOptions::simSilent);
    if (!copy.BuildPreparedReport())
        return "error: " + copy.Errors().Text();
    std::string texts;
    std::shared_ptr<TfrxReportPage> page = copy.PreviewPages()->GetPage(0);
    for (TfrxComponent* c : TfrxObjectList(page->GetAllObjects()))
        if (auto* memo = qobject_cast<TfrxCustomMemoView*>(c))
            texts += (texts.empty() ? "" : "|") + plat::Trim(plat::Utf16ToUtf8(memo->Text()));
    return texts;
}

} // namespace designertest

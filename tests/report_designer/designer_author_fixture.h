#pragma once
// The real designer window driven the way a report author drives it: objects picked by clicks on
// the page, the inspector's rows clicked and double-clicked, tabs clicked, keys sent to the
// widget that has the focus. Nothing here calls a handler of the window in the user's place.
#include <QImage>
#include <QPoint>
#include <string>

class QTabBar;
class QWidget;

namespace report {
class TfrxComponent;
class TfrxMemoView;
class TfrxDesignerForm;
class TfrxObjectInspector;
class TfrxReport;
} // namespace report

namespace designertest {

// A mouse click at a point of a widget, through the event loop.
void ClickAt(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Clicks a tab of a tab bar.
void ClickTab(QTabBar* tabs, int index);
// Makes the page tab of the page (or the Code tab for none) current with a click on it.
void ClickPageTab(report::TfrxDesignerForm& window, const std::string& pageName);
// Clicks the object on the current page (in its middle, or at offset from its top-left corner).
void ClickObject(report::TfrxDesignerForm& window, report::TfrxComponent* object, QPoint offset = QPoint(-1, -1));
// The inspector's row of that name (-1 when it shows none).
int InspectorRow(report::TfrxObjectInspector& inspector, const std::string& name);
// Clicks the name column of the inspector's row (its Properties or Events tab chosen first).
void ClickInspectorRow(report::TfrxObjectInspector& inspector, int tab, const std::string& name);
// Double-clicks the value of the inspector's row, as a user opens its editor.
void DoubleClickInspectorRow(report::TfrxObjectInspector& inspector, int tab, const std::string& name);
// Builds "Page1" (A4) in the report: the group header "GroupHeader1" (top 20, 30 high), the
// master band "MasterData1" (top 80, 60 high) and in it "Memo1" (10, 5, 150 x 20, "Stary tekst").
report::TfrxMemoView* BuildGroupedPage(report::TfrxReport& report);
// A report whose template was saved and loaded again, prepared with every master data band
// printing one row; the texts of its first page's text objects, joined by "|".
std::string PreparedTexts(report::TfrxReport& report);

} // namespace designertest

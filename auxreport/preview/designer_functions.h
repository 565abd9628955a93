#pragma once
// What the preview and the designers' editor forms share: the common value of a property over
// several selected objects (through the published-property adapter, by path such as
// "Font.Name" or "lBorder.Show"), and the insert-object menu and tool bar built from the
// object registry.
#include <QVariant>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QMenu;
class QObject;
class QToolBar;

namespace auxreport {

class TprCustomReport;
enum TprBandType : uint8_t;

// The value every object that has the property holds, or def when they differ or none has it.
QVariant prGetObjectsPropValueDef(const std::vector<QObject*>& objects, const std::string& path, const QVariant& def);
// Writes the value into every object that has the property (nothing when skip).
void prSetObjectsPropValue(const std::vector<QObject*>& objects, const std::string& path, const QVariant& value,
                           bool skip = false);

// "Cancel insert object" (tag 1, checked without a current class), then, for a report, one item
// per object kind registered for it (tag = registry index + 2, checked for the current class).
void prFillInsertObjectMenu(QMenu* menu, const TprCustomReport* report, const std::string& currentClass,
                            const std::function<void(int tag)>& onClick);
// One grouped check button per object kind registered for the report (data = registry index).
void prFillInsertObjectToolBar(const TprCustomReport* report, QToolBar* toolBar,
                               const std::function<void(int index)>& onClick);
// One item per band kind in kind order, captioned with the kind's name and showing its picture
// (tag = the kind), enabled only where the report has a band class for the kind.
void prFillInsertBandMenu(QMenu* menu, const std::function<bool(TprBandType)>& hasBandClass,
                          const std::function<void(TprBandType)>& onClick);
void prSetToolBarEnabled(QToolBar* toolBar, bool enabled);

} // namespace auxreport

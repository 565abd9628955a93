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

class QCheckBox;
class QComboBox;
class QMenu;
class QObject;
class QSpinBox;
class QToolBar;

namespace auxreport {

class TprCustomReport;
class TprDesignComponent;
class TprObjRecVersion;
class TvgrColorButton;
enum TprBandType : uint8_t;

// True when at least one object has the property and all that have it hold the same value
// (strings compared exactly); value is then that value.
bool prGetObjectsCommonPropValue(const std::vector<QObject*>& objects, const std::string& path, QVariant& value);

// The same for several paths in one pass over the objects, which ends once every path differs:
// one value per path, Common as prGetObjectsCommonPropValue answers.
struct TprCommonPropValue {
    bool Common = false;
    QVariant Value;
};
std::vector<TprCommonPropValue> prGetObjectsCommonPropValues(const std::vector<QObject*>& objects,
                                                             const std::vector<std::string>& paths);

// The value every object that has the property holds, or def when they differ or none has it.
QVariant prGetObjectsPropValueDef(const std::vector<QObject*>& objects, const std::string& path, const QVariant& def);
// Writes the value into every object that has the property (nothing when skip).
void prSetObjectsPropValue(const std::vector<QObject*>& objects, const std::string& path, const QVariant& value,
                           bool skip = false);
// The state of a check box for a boolean property: Qt::PartiallyChecked unless common.
int prGetObjectsBoolPropState(const std::vector<QObject*>& objects, const std::string& path);
// The default version of every report object of the list (bands are skipped).
void prGetObjectsDefVersions(const std::vector<TprDesignComponent*>& objects, std::vector<TprObjRecVersion*>& versions);

// Editor controls.
void prInitColorButtons(const std::vector<TvgrColorButton*>& buttons);
// The four properties prefix + "Border.Show", ".Style", ".Width", ".Color": a grayed box, no
// style, width 0 and the values-differ colour where the objects differ; applying skips those.
void prLoadBorderControls(const std::vector<QObject*>& objects, QCheckBox* show, QComboBox* style, QSpinBox* width,
                          TvgrColorButton* color, const std::string& prefix);
// A control given as nullptr is left alone (editors pass only the controls the user changed).
void prApplyBorderControls(const std::vector<QObject*>& objects, QCheckBox* show, QComboBox* style, QSpinBox* width,
                           TvgrColorButton* color, const std::string& prefix);
// Lists whose item 0 stands for no value: the common text selects its item (item 0 when empty),
// differing values select none.
void prSelectComboByObjectsProp(QComboBox* combo, const std::vector<QObject*>& objects, const std::string& path);
// The selected item's text; empty with none or item 0 selected.
std::string prGetComboSelectedText(const QComboBox* combo);
// The object attached to the selected item (item 0 included), nullptr with none.
QObject* prGetComboSelectedObject(const QComboBox* combo);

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

#pragma once
// Popup-menu items, bitmap resources "PR_" + name, component naming and creation by class name.
#include <QPixmap>
#include <functional>
#include <string>

class QAction;
class QMenu;
class QWidget;

namespace plat {
class TComponent;
}

namespace auxreport {

// Adds an item under parent (a submenu of menu), or at menu's top level when parent is null.
// The caption "-" makes a separator and nothing else is set; a caption longer than 40
// characters shows its first 40 and "...".
QAction* prAddPopupMenuItem(QMenu* menu, QMenu* parent, const std::string& caption, const std::string& bitmapName,
                            std::function<void(QAction*)> onClick, const std::string& shortCutText, int tag,
                            bool enabled, bool checked);
// The caption is UI text id; id 0 makes a separator.
QAction* prAddPopupMenuItemByStrID(QMenu* menu, QMenu* parent, int id, const std::string& bitmapName,
                                   std::function<void(QAction*)> onClick, const std::string& shortCutText, int tag,
                                   bool enabled, bool checked);
void prClearPopupMenu(QMenu* menu);

// Loads the bitmap resource "PR_" + name (":/auxreport/PR_<NAME>.png"); the bitmap stays as it
// was when there is none. Returns whether it loaded.
bool prLoadResBitmap(QPixmap& bitmap, const std::string& name);
bool prLoadResBitmapDef(QPixmap& bitmap, const std::string& name, const std::string& defaultName);

// Every action of the form, and every tool button without an action (separators excepted),
// gets the bitmap resource "PR_" + its object name without the first letter, in upper case,
// when there is one.
void prLoadFormButtonImages(QWidget* form);

// The class name without its first letter followed by the lowest number from 1 that no
// component of the owner has as name; empty without an owner.
std::string prMakeUniqueComponentName(const plat::TComponent* component);
// A component of the class registered under that name; "Error get class by name [%s],
// possibly not registered" for an unknown name.
plat::TComponent* prCreateObjectByClassName(const std::string& className, plat::TComponent* owner = nullptr);

} // namespace auxreport

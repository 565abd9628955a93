#pragma once
// Qt's own windows and menus (the file dialogs, a text field's context menu, the standard
// buttons of message boxes) in a language of the program's choice, from the translations
// installed with Qt.
#include <QLocale>

namespace plat {

// Loads Qt's translation for the locale's language and puts it in place of one loaded before;
// false, and Qt keeps its texts as they were, when none is installed. Needs the application
// object.
bool LoadQtTranslation(const QLocale& locale);

} // namespace plat

#include "platform/gui/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <memory>

namespace plat {

bool LoadQtTranslation(const QLocale& locale)
{
    Q_ASSERT(QCoreApplication::instance());
    // The one in place, owned by the application object.
    static QPointer<QTranslator> loaded;
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(locale, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    if (loaded) {
        QCoreApplication::removeTranslator(loaded);
        delete loaded.data();
    }
    QCoreApplication::installTranslator(translator.get());
    loaded = translator.release();
    return true;
}

} // namespace plat

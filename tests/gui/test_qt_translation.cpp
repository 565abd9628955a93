// Qt's own texts in the language asked for, from the translations installed with Qt; a language
// with none installed leaves the texts as they were.
#include <QCoreApplication>
#include <QLineEdit>
#include <QLocale>
#include <gtest/gtest.h>

#include "platform/gui/qt_translation.h"

namespace {

QString LookIn() { return QCoreApplication::translate("QFileDialog", "Look in:"); }

TEST(QtTranslation, QtsOwnTextsSpeakTheLanguageLoadedAndKeepItWhenNoneIsInstalled)
{
    ASSERT_EQ(LookIn(), "Look in:");
    ASSERT_TRUE(plat::LoadQtTranslation(QLocale(QLocale::Polish, QLocale::Poland)));
    EXPECT_EQ(LookIn(), "Szukaj w:");
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "Select All"), "Zaznacz wszystko");
    // Loaded again, one translation stays in place.
    ASSERT_TRUE(plat::LoadQtTranslation(QLocale(QLocale::Polish, QLocale::Poland)));
    EXPECT_EQ(LookIn(), "Szukaj w:");
    EXPECT_FALSE(plat::LoadQtTranslation(QLocale(QLocale::Yoruba)));
    EXPECT_EQ(LookIn(), "Szukaj w:");
}

} // namespace

// The designer window's Language menu, driven with the mouse through the menus: one item per
// language file of the text table's folder (fixture files in a temporary folder), the choice
// loaded into the text table and the window captioned again, and remembered under the user's
// "Resources" key only when that key exists.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <map>

#include "platform/settings/registry.h"
#include "report/core/resources/frx_res.h"
#include "report/designer/workspace/designer_workspace.h"
#include "report_designer/designer_window_fixture.h"
#include "support/focus_keys.h"

using namespace report;
using designertest::TDesignerWindowFixture;

namespace {

const char* const kLanguageTestKey = "\\Software\\Zizo Davedav\\Resources";

// Language files in a folder of their own and the user's registry in another; the text table
// lists that folder while it lives and gets its English texts back at the end.
class TLanguageFolder {
public:
    explicit TLanguageFolder(TDesignerWindowFixture& f) : folder_(f.Temp.file("languages")), registry_(f.Temp.file("registry"))
    {
        QDir().mkpath(QString::fromStdString(folder_));
        QDir().mkpath(QString::fromStdString(registry_));
        qputenv("VUSKAN_REGISTRY_DIR", QByteArray::fromStdString(registry_));
        for (const char* key : {"2378", "2379", "2419", "2475", "dsCode"})
            english_[key] = frxGetResources().Get(key);
    }
    ~TLanguageFolder()
    {
        for (const auto& [key, text] : english_)
            frxGetResources().Add(key, text);
        frxGetResources().SetLanguageFolder(frxGetResources().LanguageFolder() == folder_ + "/" ? std::string() : frxGetResources().LanguageFolder());
        qunsetenv("VUSKAN_REGISTRY_DIR");
    }
    void Write(const std::string& file, const std::string& content) const
    {
        QFile out(QString::fromStdString(folder_ + "/" + file));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content.data(), static_cast<qint64>(content.size()));
    }
    void List() const { frxGetResources().SetLanguageFolder(folder_); }

private:
    std::string folder_, registry_;
    std::map<std::string, std::string> english_;
};

std::string LanguageTable(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    std::string xml = "<?xml version=\"1.1\" encoding=\"utf-8\"?>\n<Resources CodePage=\"1250\">\n";
    for (const auto& [key, text] : entries)
        xml += std::string("<StrRes Name=\"") + key + "\" Text=\"" + text + "\"/>\n";
    return xml + "</Resources>\n";
}

// Waits (bounded) until the menu is shown.
bool LanguageMenuShown(QMenu* menu)
{
    return QTest::qWaitFor([menu] { return menu->isVisible(); }, 10000);
}

// Opens View, then its Language submenu, and clicks the item of that caption.
void LanguageChoose(TfrxDesignerForm& w, const QString& caption)
{
    auto* bar = w.findChild<QMenuBar*>("MainMenu");
    QAction* view = bar->actions().at(3);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(view).center());
    ASSERT_TRUE(LanguageMenuShown(view->menu()));
    auto* languages = w.findChild<QMenu*>("LanguageMenu");
    ASSERT_TRUE(languages);
    QTest::mouseClick(view->menu(), Qt::LeftButton, {}, view->menu()->actionGeometry(languages->menuAction()).center());
    ASSERT_TRUE(LanguageMenuShown(languages));
    QAction* item = nullptr;
    for (QAction* a : languages->actions())
        if (a->text() == caption)
            item = a;
    ASSERT_TRUE(item) << caption.toStdString();
    QTest::mouseClick(languages, Qt::LeftButton, {}, languages->actionGeometry(item).center());
    QApplication::processEvents();
}

QString LanguageChecked(TfrxDesignerForm& w)
{
    for (QAction* a : w.findChild<QMenu*>("LanguageMenu")->actions())
        if (a->isChecked())
            return a->text();
    return {};
}

std::string LanguageStored()
{
    plat::TRegistry registry;
    if (!registry.OpenKeyReadOnly(kLanguageTestKey) || !registry.ValueExists("Language"))
        return "(none)";
    return registry.ReadString("Language");
}

const std::string kPolish = LanguageTable({{"2378", "&amp;Plik"}, {"2419", "Nowy raport"}, {"2475", "Język"},
                                           {"dsCode", "Kod"}});

} // namespace

TEST(DesignerWindowLanguage, WithoutLanguageFilesTheViewMenuHasNoLanguageEntry)
{
    TDesignerWindowFixture f;
    TLanguageFolder languages(f);
    languages.List();
    TfrxDesignerForm& w = f.Open();
    EXPECT_FALSE(w.findChild<QMenu*>("LanguageMenu"));
}

TEST(DesignerWindowLanguage, ChoosingALanguageCaptionsTheWindowAgainAndIsRemembered)
{
    testsupport::SteadyCursor steady;
    TDesignerWindowFixture f;
    TLanguageFolder languages(f);
    languages.Write("polski.zrc", kPolish);
    languages.Write("DEUTSCH.zrc", LanguageTable({{"2378", "&amp;Datei"}}));
    languages.List();
    {
        plat::TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(kLanguageTestKey, true));
        registry.WriteString("Language", "deutsch");
    }
    TfrxDesignerForm& w = f.Open();
    auto* menu = w.findChild<QMenu*>("LanguageMenu");
    ASSERT_TRUE(menu);
    QStringList items;
    for (QAction* a : menu->actions())
        items << a->text();
    EXPECT_EQ(items, (QStringList{"Deutsch", "Polski"}));
    EXPECT_EQ(LanguageChecked(w), "Deutsch") << "the stored choice, whatever its letter case";

    LanguageChoose(w, "Polski");
    auto* bar = w.findChild<QMenuBar*>("MainMenu");
    EXPECT_EQ(bar->actions().at(0)->text(), "&Plik");
    EXPECT_EQ(bar->actions().at(1)->text(), "&Edit") << "a key the file lacks keeps its English text";
    EXPECT_EQ(w.Action("NewReportCmd")->text(), "Nowy raport");
    EXPECT_EQ(menu->title(), "Język");
    EXPECT_EQ(w.PageTabs()->tabText(0), "Kod");
    EXPECT_EQ(LanguageChecked(w), "Polski");
    EXPECT_EQ(LanguageStored(), "Polski");
    const QImage shot = testsupport::WindowShot(w);
    EXPECT_TRUE(testsupport::SaveShot(shot, "language_polski.png"));

    // Keys the window does not handle change nothing on it.
    QTest::mouseClick(w.Workspace(), Qt::LeftButton, {}, QPoint(3, 3));
    const QImage before = testsupport::WindowShot(w);
    for (auto [key, modifiers] : {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_Z, Qt::NoModifier},
                                  std::pair{Qt::Key_C, Qt::ControlModifier}}) {
        testsupport::KeyToFocus(w, key, modifiers);
        EXPECT_TRUE(w.isVisible());
    }
    EXPECT_EQ(testsupport::WindowShot(w), before);
}

TEST(DesignerWindowLanguage, WithoutTheKeyTheChoiceIsNotRememberedAndABadFileChangesNothing)
{
    TDesignerWindowFixture f;
    TLanguageFolder languages(f);
    languages.Write("polski.zrc", kPolish);
    languages.Write("zepsuty.zrc", "<Resources CodePage=\"1250\"><StrRes Name=");
    languages.List();
    TfrxDesignerForm& w = f.Open();
    EXPECT_EQ(LanguageChecked(w), "");
    LanguageChoose(w, "Polski");
    EXPECT_EQ(w.Action("NewReportCmd")->text(), "Nowy raport");
    EXPECT_EQ(LanguageStored(), "(none)");
    EXPECT_FALSE(plat::TRegistry().KeyExists(kLanguageTestKey));

    LanguageChoose(w, "Zepsuty");
    ASSERT_EQ(f.Boxes.size(), 1u) << "the broken file is named in a message";
    EXPECT_EQ(LanguageChecked(w), "Polski");
    EXPECT_EQ(w.Action("NewReportCmd")->text(), "Nowy raport");
    EXPECT_TRUE(w.isVisible());
}

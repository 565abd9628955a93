// The application's settings under "\Software\Kolvina\<title>": sentinel, key creation, forms.
#include <gtest/gtest.h>

#include "app/core/reg_settings.h"
#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "platform/rtl/exceptions.h"
#include "platform/settings/registry.h"
#include "support/temp_dir.h"

namespace {

class RegSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("VUSKAN_REGISTRY_DIR", QByteArray::fromStdString(dir_.path()));
        plat::Application().SetTitle("Vuskan");
    }
    void TearDown() override { qunsetenv("VUSKAN_REGISTRY_DIR"); }

    static bool KeyExists(const std::string& key)
    {
        plat::TRegistry reg;
        return reg.KeyExists(key);
    }

    testsupport::TempDir dir_;
};

TEST_F(RegSettingsTest, MissingOrEmptyValuesReadAsSentinel)
{
    EXPECT_EQ(app::ReadRegString("LoginPrefs", "ServerName"), "PREFIKS_OPERACJA_ERROR");
    EXPECT_FALSE(KeyExists("\\Software\\Kolvina\\Vuskan\\LoginPrefs")); // reading creates nothing

    ASSERT_TRUE(app::WriteRegString("LoginPrefs\\ServerList", "Server1", ""));
    EXPECT_TRUE(KeyExists("\\Software\\Kolvina\\Vuskan\\LoginPrefs\\ServerList"));
    EXPECT_EQ(app::ReadRegString("LoginPrefs\\ServerList", "Server1"), "PREFIKS_OPERACJA_ERROR");
    EXPECT_EQ(app::ReadRegString("LoginPrefs\\ServerList", "Server2"), "PREFIKS_OPERACJA_ERROR");

    ASSERT_TRUE(app::WriteRegString("DataBase", "Current", "EWID"));
    EXPECT_EQ(app::ReadRegString("DataBase", "Current"), "EWID");
}

TEST_F(RegSettingsTest, TitleNamesTheKey)
{
    app::WriteRegString("JednKalk", "Current", "3");
    plat::Application().SetTitle("Inny");
    EXPECT_EQ(app::ReadRegString("JednKalk", "Current"), "PREFIKS_OPERACJA_ERROR");
    plat::Application().SetTitle("Vuskan");
    EXPECT_EQ(app::ReadRegString("JednKalk", "Current"), "3");
}

TEST_F(RegSettingsTest, ValueOfAnotherTypeRaises)
{
    plat::TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\Kolvina\\Vuskan\\WinPrefs", true));
    reg.WriteInteger("Liczba", 5);
    EXPECT_THROW(app::ReadRegString("WinPrefs", "Liczba"), plat::ERegistryException);
}

TEST_F(RegSettingsTest, FormPositionAndSizeRoundTrip)
{
    plat::TForm form;
    form.SetName("fSearch");
    app::RestoreFormPosition(form, "WinPrefs", 11, 22);
    app::RestoreFormSize(form, "WinPrefs", 300, 200);
    EXPECT_EQ(form.Left(), 11);
    EXPECT_EQ(form.Top(), 22);
    EXPECT_EQ(form.Width(), 300);
    EXPECT_EQ(form.Height(), 200);

    form.SetBounds(40, 50, 320, 240);
    app::SaveFormPosition(form, "WinPrefs");
    app::SaveFormSize(form, "WinPrefs");
    EXPECT_EQ(app::ReadRegString("WinPrefs\\fSearch", "Position.Left"), "40");
    EXPECT_EQ(app::ReadRegString("WinPrefs\\fSearch", "Height"), "240");

    plat::TForm other;
    other.SetName("fSearch");
    app::RestoreFormPosition(other, "WinPrefs", 0, 0);
    app::RestoreFormSize(other, "WinPrefs", 10, 10);
    EXPECT_EQ(other.Left(), 40);
    EXPECT_EQ(other.Top(), 50);
    EXPECT_EQ(other.Width(), 320);
    EXPECT_EQ(other.Height(), 240);
}

TEST_F(RegSettingsTest, StoredPositionThatIsNotANumberRaises)
{
    app::WriteRegString("WinPrefs\\fSearch", "Position.Top", "abc");
    plat::TForm form;
    form.SetName("fSearch");
    EXPECT_THROW(app::RestoreFormPosition(form, "WinPrefs", 0, 0), plat::EConvertError);
}

} // namespace
